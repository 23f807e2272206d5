#pragma once
// Whether a text is plain ASCII, every byte below 0x80: such text is the same in
// UTF-8 and in code page 932, and folds and converts without any table.
#include <string_view>

namespace db {

bool isAscii(std::string_view text);

}  // namespace db
