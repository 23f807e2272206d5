#pragma once
// What every fuzz target shares: a private temporary folder for the process, and
// the rule that a failure may only be a FileError with a number the data layer defines.
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "db/error_number.h"

namespace fuzz {

// A folder of this process's own, removed when the process ends.
const std::filesystem::path& processTempDir();

// Replaces path by exactly these bytes.
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

// Prints what went wrong and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(std::string_view what);

// Aborts unless error carries one of the numbers allowed.
void expectNumber(const db::FileError& error, std::initializer_list<int> allowed);

}  // namespace fuzz
