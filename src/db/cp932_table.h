#pragma once
// The UTF-8 form of the code page 932 characters beyond ASCII, asked of the
// converter once per lead byte, the first time a character of its row is met: text
// that is code page 932 then decodes without a converter call, and bytes that are
// not go to the converter, which names them.
#include <cstdint>

namespace db::cp932 {

// The character lead, trail as UTF-8: its length (1 to 3) in the low byte and its
// bytes above, first byte first; 0 when the two bytes are no character.
uint32_t twoByteCharacter(unsigned char lead, unsigned char trail);

// The same for the one-byte characters at or above 0x80 (the half-width katakana).
uint32_t oneByteCharacter(unsigned char byte);

}  // namespace db::cp932
