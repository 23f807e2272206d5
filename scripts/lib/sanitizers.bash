# Sourced by scripts/test and the extra checks that run sanitized programs.

# leak_detection_works [COMPILER]: whether LeakSanitizer can run here. Leak checks
# need ptrace-like access to the process; LeakSanitizer says so and fails when it
# has none, so they are switched on only where a probe built with COMPILER (g++ by
# default) shows they work.
leak_detection_works() {
  local compiler=${1:-g++} probe works
  probe=$(mktemp -d)
  printf 'int main() { return 0; }\n' >"$probe/probe.cpp"
  "$compiler" -fsanitize=address "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null &&
    ASAN_OPTIONS=detect_leaks=1 "$probe/probe" >/dev/null 2>&1
  works=$?
  rm -rf "$probe"
  return $works
}
