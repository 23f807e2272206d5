#pragma once
#include <string>
#include <string_view>

namespace db {

// The text with letter case removed, for comparisons that ignore it. ASCII texts
// (codes, link keys, ids) take a fast path; others use full Unicode case folding,
// so full-width letters fold as well.
std::string foldCase(std::string_view utf8);

}  // namespace db
