#include "db/cp932_table.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <memory>

namespace db::cp932 {
namespace {

using Row = std::array<uint32_t, 256>;

// What the converter makes of bytes that should be exactly one character; 0 when
// they are not, or when it takes more than three bytes.
uint32_t convertOne(iconv_t cd, const char* bytes, size_t size) {
  char in[2] = {bytes[0], size > 1 ? bytes[1] : '\0'};
  unsigned char out[8];
  char* inPtr = in;
  size_t inLeft = size;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) return 0;
  const size_t length = sizeof out - outLeft;
  if (length == 0 || length > 3) return 0;
  uint32_t packed = static_cast<uint32_t>(length);
  for (size_t i = 0; i < length; ++i) packed |= uint32_t{out[i]} << (8 * (i + 1));
  return packed;
}

// Row 0 holds the one-byte characters; row L the characters with lead byte L.
std::unique_ptr<Row> makeRow(unsigned char lead) {
  auto row = std::make_unique<Row>();
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    row->fill(0);  // every character goes to the converter, which says why
    return row;
  }
  for (int second = 0; second < 256; ++second) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(second)};
    (*row)[static_cast<size_t>(second)] =
        lead == 0 ? (second >= 0x80 ? convertOne(cd, bytes + 1, 1) : 0) : convertOne(cd, bytes, 2);
  }
  iconv_close(cd);
  return row;
}

const Row& rowOf(unsigned char lead) {
  static std::array<std::atomic<const Row*>, 256> rows{};
  const Row* row = rows[lead].load(std::memory_order_acquire);
  if (row != nullptr) return *row;
  std::unique_ptr<Row> made = makeRow(lead);
  // Threads that meet the row at once each make it; the first one's stays.
  if (rows[lead].compare_exchange_strong(row, made.get(), std::memory_order_acq_rel))
    return *made.release();
  return *row;
}

}  // namespace

uint32_t twoByteCharacter(unsigned char lead, unsigned char trail) {
  if (lead < 0x81) return 0;
  return rowOf(lead)[trail];
}

uint32_t oneByteCharacter(unsigned char byte) {
  return rowOf(0)[byte];
}

}  // namespace db::cp932
