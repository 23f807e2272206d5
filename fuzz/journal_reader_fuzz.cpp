// The recovery journal's reader on arbitrary bytes: it refuses with a reason or
// reads, never past the end; what it reads is the header and whole entries that,
// written again, give the very bytes up to the last whole entry; the entries'
// net changes then place on a table without failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/record_changes.h"
#include "db/skill_database.h"
#include "fuzz_support.h"
#include "journal/journal_format.h"
#include "journal/placement.h"

namespace {

const db::SkillTable& smallTable() {
  static const db::SkillTable table = [] {
    const auto file = fuzz::processTempDir() / "skill_npc_db.txt";
    fuzz::writeBytes(file, "h,h,h,h,h,h,h,h,h,h\r\na,b,c,d,e,f,g,h,i,j\r\nk,l,m,n,o,p,q,r,s,t\r\n");
    db::SkillTable loaded;
    db::loadSkillTable(file, loaded);
    return loaded;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const journal::JournalReading reading = journal::readJournal(bytes);
  if (!reading.readable) {
    if (reading.rejection.empty()) fuzz::fail("a refusal without a reason");
    return 0;
  }
  if (bytes.empty()) return 0;
  if (reading.completeLength > bytes.size()) fuzz::fail("whole entries past the end");
  if (reading.tornTail != (reading.completeLength < bytes.size()))
    fuzz::fail("bytes after the last whole entry that are not called torn");
  std::string again = journal::encodeHeader(reading.header);
  for (const journal::JournalEntry& entry : reading.entries) {
    if (entry.record < 2) fuzz::fail("an entry for the header record");
    again += journal::encodeEntry(entry);
  }
  if (again != bytes.substr(0, reading.completeLength))
    fuzz::fail("the entries read do not write back to the bytes they came from");
  std::vector<db::RecordChange> changes = journal::netChanges(reading.entries);
  if (changes.size() > reading.entries.size()) fuzz::fail("more changes than the journal holds");
  const size_t given = changes.size();
  const db::ChangePlacement placement = db::placeChanges(smallTable(), std::move(changes));
  if (placement.placed.size() + placement.unplaced.size() > given)
    fuzz::fail("more changes placed than were given");
  return 0;
}
