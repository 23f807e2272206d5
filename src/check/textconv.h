#pragma once
// A data file as git's diff shows it (diff.<driver>.textconv): UTF-8 text, one
// record a line, and in a skill database the monster and skill names beside their
// codes, so that a reviewer reads what a change means:
//
//   BLUE_MOCHI (青いモチモチ),IDLE_ST,WP_STRIKE (強打),5,1000,0,5000,0,0,0
//
// The names come from the reference tables of one folder (the current one unless
// another is named), the same for both sides of a diff: git hands over the old side
// as a temporary copy far from its folder. Bytes that are not code page 932 are
// kept readable: a UTF-8 line as it is, other bytes as \xNN. Never fails on what the
// file holds; only a file that cannot be read at all is an error.
#include <cstdio>
#include <filesystem>
#include <string>

namespace check {

// Writes the text of file to out; false (with the reason in why) when the file
// cannot be read.
bool writeTextconv(const std::filesystem::path& file, const std::filesystem::path& tablesFolder,
                   std::FILE* out, std::string& why);

}  // namespace check
