# Sourced by scripts/run and scripts/test.

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# configure BUILD_DIR [cmake options...]: Ninja on first use; an existing build
# folder keeps its generator and cache.
configure() {
  local build_dir=$1
  shift
  local generator=()
  [[ -f "$build_dir/CMakeCache.txt" ]] || generator=(-G Ninja)
  cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# build BUILD_DIR [targets...]: everything when no target is named.
build() {
  local build_dir=$1
  shift
  local targets=()
  (($# == 0)) || targets=(--target "$@")
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}
