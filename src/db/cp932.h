#pragma once
// Conversion between code page 932 bytes and the program's own UTF-8 text.
// Strict in both directions: a byte sequence that is not code page 932, or a
// character that code page 932 cannot hold, is a failure, never a substitution.
#include <string>
#include <string_view>

namespace db::cp932 {

// Throws FileError(kNotCodePage932) naming the byte offset of the first bad sequence.
std::string decode(std::string_view bytes);

// Throws FileError(kNotEncodable) naming the first character that has no code.
std::string encode(std::string_view utf8);

// True when encode() would succeed.
bool canEncode(std::string_view utf8);

}  // namespace db::cp932
