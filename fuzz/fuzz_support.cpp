/*
 * Gives the fuzz targets one folder per process, made on first use, and sends each failed check or
 * file error through fail, which aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

namespace {
std::filesystem::path makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skilldb-fuzz-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) fail("cannot make a temporary folder");
  return pattern;
}

void removeTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(processTempDir(), ignored);
}
}  // namespace

const std::filesystem::path& processTempDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path made = makeTempDir();
    std::atexit(removeTempDir);
    return made;
  }();
  return dir;
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write error that shows up only then is still caught by the
  // test below.
  out.close();
  if (!out) fail("cannot write the input file");
}

void fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort skips the atexit handlers, so the temporary folder stays behind after a failure.
  std::abort();
}

void expectNumber(const db::FileError& error, std::initializer_list<int> allowed) {
  for (int number : allowed)
    if (error.number() == number) return;
  fail("FileError with an unexpected number " + std::to_string(error.number()) + ": " +
       error.what());
}

}  // namespace fuzz
