#include "db/skill_database.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "db/cp932.h"
#include "db/failure_translation.h"
#include "db/file_writer.h"
#include "db/parallel_cut.h"
#include "db/record_loop.h"
#include "db/utf8.h"

namespace db {
namespace {

// Refuses, before anything is written, a value that would not read back as the
// same one item.
void checkWritable(const SkillRecord& values, const std::string& where) {
  for (int field = 0; field < kSkillFieldCount; ++field) {
    const std::string reason = unwritableReason(values[field]);
    if (reason.empty()) continue;
    const int number = cp932::canEncode(values[field]) ? kUnwritableValue : kNotEncodable;
    throw FileError(number, where + ", field " + std::string(fieldName(field)) + ": " + reason);
  }
}

std::string encodeFor(const std::filesystem::path& file, std::string_view text) {
  try {
    return cp932::encode(text);
  } catch (const FileError& error) {
    throw FileError(error.number(), file.string() + " was not written: " + error.what());
  }
}

// How much of text to take so that a UTF-8 character is not split: at most limit
// bytes, or the whole text when it is shorter.
size_t cutBefore(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t cut = limit;
  while (cut > 0 && utf8::isContinuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}

// Whether lead begins the codes among which some characters have a second code:
// NEC's row 13 and the IBM extensions, in both of their places.
bool hasCharactersOfTwoCodes(unsigned char lead) {
  return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
}

// Appends checked code page 932 bytes as a save writes their text: what the
// encoder would write again as it stands, and each stretch with a character that
// may have two codes decoded and encoded again, so that such a character is
// written with its usual code, as from decoded text.
void appendAsSaved(std::string_view bytes, std::string& out, cp932::Encoder& encoder) {
  size_t at = 0;
  while (at < bytes.size()) {
    size_t other = at;
    for (uint64_t word = 0; other + 8 <= bytes.size(); other += 8) {
      std::memcpy(&word, bytes.data() + other, 8);
      if (word & 0x8080808080808080ull) break;
    }
    while (other < bytes.size() && static_cast<unsigned char>(bytes[other]) < 0x80) ++other;
    out.append(bytes.substr(at, other - at));
    size_t end = other;
    bool mayHaveTwoCodes = false;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) {
      const auto lead = static_cast<unsigned char>(bytes[end]);
      mayHaveTwoCodes = mayHaveTwoCodes || hasCharactersOfTwoCodes(lead);
      end += cp932::isLeadByte(lead) ? 2 : 1;
    }
    end = std::min(end, bytes.size());
    const std::string_view stretch = bytes.substr(other, end - other);
    if (mayHaveTwoCodes)
      encoder.append(cp932::decode(stretch));
    else
      out.append(stretch);  // every character of it has one code, the one it has
    at = end;
  }
}

FileIdentity loadInOnePass(const std::filesystem::path& file, SkillTable& loaded) {
  std::string text;
  RecordStarts recordStarts;
  const FileIdentity identity =
      forEachRecordInFile(file, text, kSkillFieldCount, [&](const std::string_view* items) {
        const auto start = static_cast<size_t>(items[0].data() - text.data());
        if (start >= std::numeric_limits<uint32_t>::max()) {
          throw FileError(kOutOfMemory, file.string() + " is too large to hold (4 GiB or more)");
        }
        recordStarts.add(static_cast<uint32_t>(start));
      });
  loaded.adoptRecords(std::move(text), std::move(recordStarts));
  return identity;
}

}  // namespace

FileIdentity loadSkillTable(const std::filesystem::path& file, SkillTable& table) {
  return translatingOutOfMemory(file.string() + " does not fit in memory", [&] {
    SkillTable loaded;
    FileIdentity identity;
    if (std::optional<CutFile> cut = cutFileInParallel(file, kSkillFieldCount)) {
      identity = cut->identity;
      loaded.adoptCodePage932Records(std::move(cut->bytes), std::move(cut->recordStarts));
    } else {
      identity = loadInOnePass(file, loaded);
    }
    // The table is moved in only when the whole file has loaded.
    table = std::move(loaded);
    return identity;
  });
}

FileIdentity saveSkillTable(const std::filesystem::path& file, const SkillTable& table,
                            const FileIdentity* known) {
  // Loaded records hold what the file held and read back as they are; only values
  // held whole (set or added) need the check, the first in the order named.
  std::vector<std::pair<int32_t, RecordId>> heldWhole;
  table.forEachHeldWhole(
      [&](RecordId id, const SkillRecord&) { heldWhole.emplace_back(table.numberOf(id), id); });
  std::sort(heldWhole.begin(), heldWhole.end());
  for (const auto& [record, id] : heldWhole) {
    checkWritable(table.record(id),
                  file.string() + " was not written: record " + std::to_string(record));
  }
  // Encoded a block at a time and handed to the writer, never whole in memory.
  return replaceFileContents(
      file,
      [&](const ByteSink& sink) {
        constexpr size_t kBlock = 1 << 20;
        std::string block;
        block.reserve(kBlock + 4096);
        try {
          cp932::Encoder encoder(block);
          table.forEachSavePiece([&](std::string_view piece, bool codePage932) {
            while (codePage932 && !piece.empty()) {
              // Cut after a line end, which no character of two bytes holds.
              size_t part = piece.size();
              if (part > kBlock) {
                const size_t lineEnd = piece.rfind('\n', kBlock);
                if (lineEnd != std::string_view::npos) part = lineEnd + 1;
              }
              appendAsSaved(piece.substr(0, part), block, encoder);
              piece.remove_prefix(part);
              if (block.size() >= kBlock) {
                sink(block);
                block.clear();
              }
            }
            while (!piece.empty()) {
              // Cut at a line end or a character's start: the encoder takes whole characters.
              std::string_view part = piece.substr(0, cutBefore(piece, kBlock));
              encoder.append(part);
              piece.remove_prefix(part.size());
              if (block.size() >= kBlock) {
                sink(block);
                block.clear();
              }
            }
          });
        } catch (const FileError& error) {
          throw FileError(error.number(), file.string() + " was not written: " + error.what());
        }
        sink(block);
      },
      known);
}

AppendedFile appendSkillRecord(const std::filesystem::path& file, const SkillRecord& values,
                               const FileIdentity* known, AppendWhen when) {
  checkWritable(values, file.string() + " was not appended to");
  // Appending to a database that has gone would make a file of one record, which
  // is no database: the user's file must be put back, not replaced by a stub.
  std::error_code error;
  if (!std::filesystem::exists(file, error))
    throw FileError(kFileNotFound,
                    file.filename().string() + " does not exist; nothing was appended");
  std::string line = joinFields(values);
  line += "\r\n";
  return appendLinesToFile(file, encodeFor(file, line), known, when);
}

}  // namespace db
