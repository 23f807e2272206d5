#include "db/decoded_file_reader.h"

#include "db/error_number.h"

namespace db {
namespace {

constexpr size_t kPieceSize = size_t{1} << 20;

}  // namespace

DecodedFileReader::DecodedFileReader(const std::filesystem::path& file, std::string& text)
    : file_(file), reader_(file), decoder_(text) {
  // A two-byte character takes three bytes decoded; mostly the text is shorter.
  const auto size = static_cast<size_t>(reader_.sizeAtOpen());
  text.reserve(text.size() + size + size / 2 + 64);
  piece_.resize(kPieceSize);
}

bool DecodedFileReader::next() {
  const size_t got = reader_.read(piece_.data(), piece_.size());
  try {
    if (got == 0) {
      // A file that changed while it was read says so before its cut last bytes do.
      identity_ = reader_.finish();
      decoder_.finish();
      return false;
    }
    decoder_.append(std::string_view(piece_.data(), got));
  } catch (const FileError& error) {
    if (error.number() != kNotCodePage932) throw;
    throw FileError(error.number(), file_.string() + ": " + error.what(), error.byteOffset());
  }
  return true;
}

}  // namespace db
