#pragma once
// Conversion between code page 932 bytes and the program's own UTF-8 text.
// Strict in both directions: a byte sequence that is not code page 932, or a
// character that code page 932 cannot hold, is a failure, never a substitution.
//
// The converter is glibc's iconv under the name "CP932" (Microsoft's table: 0x8160
// is U+FF5E, 0x8740 is U+2460), never "SHIFT_JIS", which maps those bytes otherwise.
// Text is converted in large blocks: bytes below 0x80 are the same in both
// encodings and are copied; each stretch between them goes through one iconv call.
// A character that iconv writes but that reads back as another character (U+301C,
// U+2212, U+00A5, ...) counts as one that code page 932 cannot hold, so every
// encoded text decodes to exactly the text it came from.
#include <optional>
#include <string>
#include <string_view>

namespace db::cp932 {

// Throws FileError(kNotCodePage932) naming the byte offset of the first bad sequence.
std::string decode(std::string_view bytes);

// Decodes bytes that arrive in pieces (a file read in chunks), appending to out.
// A two-byte character split between two pieces is joined; finish() refuses one
// that the last piece left unfinished. Offsets in errors count from the first piece.
class Decoder {
 public:
  explicit Decoder(std::string& out) : out_(out) {}
  void append(std::string_view bytes);
  void finish();
  // Whether the last piece ended with the first byte of a two-byte character.
  bool midCharacter() const { return hasPending_; }
  // Counts count bytes that the caller took as they are (plain ASCII, with no
  // character left open before them), so that later offsets stay right.
  void skip(size_t count) { offset_ += count; }

 private:
  void convertPiece(std::string_view bytes);
  [[noreturn]] void fail(int error, std::string_view bytes, size_t at) const;

  std::string& out_;
  size_t offset_ = 0;  // bytes taken before the current piece
  char pending_ = 0;   // a lead byte whose trail byte is in the next piece
  bool hasPending_ = false;
};

// Counts the bytes that decoding gives, without decoding, for bytes that arrive in
// pieces: exactly what Decoder appends for code page 932 text. Bytes that are not
// code page 932 are counted somehow; their decoding fails, and tells.
class DecodedLength {
 public:
  void add(std::string_view bytes);
  size_t length() const { return length_; }
  // Whether the last piece ended with the first byte of a two-byte character.
  bool midCharacter() const { return hasLead_; }

 private:
  size_t length_ = 0;
  unsigned char lead_ = 0;
  bool hasLead_ = false;
};

// How far decodeByTable got: the bytes it took and the bytes it wrote.
struct TableDecoding {
  size_t taken = 0;
  size_t written = 0;
};

// Decodes bytes into out[0, room) from the table of characters alone, for a
// reader that knows the decoded size and writes each piece straight into its
// place. A lead byte at the end, whose trail byte comes with the next piece, is
// not taken. Empty where a byte is no character of the table or out has no room:
// the strict decoding above then decides, and names the byte.
std::optional<TableDecoding> decodeByTable(std::string_view bytes, char* out, size_t room);

// Checks bytes against the table of characters alone, as decodeByTable decodes
// them, writing nothing: the bytes taken (a lead byte at the end, whose trail byte
// comes with the next piece, is not taken), or empty where a byte is no character
// of the table; the strict decoding then decides, and names the byte.
std::optional<size_t> checkByTable(std::string_view bytes);

// The same; hands the buffer itself back when the bytes are plain ASCII.
std::string decode(std::string&& bytes);

// Throws FileError(kNotEncodable) naming the first character that has no code.
std::string encode(std::string_view utf8);

// Encodes text that comes in pieces, each ending at a character's end, appending
// to out. Offsets in errors count from the first piece.
class Encoder {
 public:
  explicit Encoder(std::string& out) : out_(out) {}
  void append(std::string_view utf8);

 private:
  std::string& out_;
  size_t offset_ = 0;
};

// True when encode() would succeed.
bool canEncode(std::string_view utf8);

// Whether byte begins a character of two bytes (0x81 … 0x9F, 0xE0 … 0xFC); any
// other byte is a character of one byte, or none. Plain ASCII, the same in both
// encodings, is db/ascii.h.
constexpr bool isLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace db::cp932
