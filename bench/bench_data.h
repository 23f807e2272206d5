#pragma once
// Where a benchmark finds its data: the folder named by SKILLDB_BENCH_DATA, which
// holds the three files of the editor (run-benchmarks generates it).
#include <filesystem>

namespace bench {

// Exits with a message when the variable is unset or the folder lacks a file.
std::filesystem::path dataDir();

}  // namespace bench
