#pragma once
// A large file read, checked and cut into records over several threads. The file
// is split just after line ends into one range per thread (an LF byte is never
// part of a two-byte character, and ends an item), each range is read straight
// into its place in one buffer of the file's size, checked to be code page 932 and
// cut into records there, on its own: the file's bytes are held once, as they are,
// and nothing is decoded (the table decodes a field when it is read). The bytes
// held are hashed in file order as they come into place, so the identity is that
// of exactly those bytes, as a reading from front to back would hash them.
//
// Only the plain case is taken: every range must hold whole records and end with
// an ordinary line end. Anything else (a record across two ranges, a blank line
// at a range's end, bytes that are not code page 932, a file too small to split)
// gives no result, and the caller reads the file in one pass, which reports
// exactly what is wrong, where.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/file_identity.h"
#include "db/record_starts.h"
#include "db/shared_text.h"

namespace db {

struct CutFile {
  SharedText bytes;           // the file's code page 932 bytes
  RecordStarts recordStarts;  // where each record's first item begins in bytes
  FileIdentity identity;      // of the bytes read
};

struct SplitPlan {
  unsigned threads = 1;
  size_t minimumRangeBytes = 1;  // a file is split into ranges of at least this size
};

// The plan of the program: the threads of SplitWork::Load (usable_processors.h);
// ranges of at least 1 MiB.
SplitPlan defaultSplitPlan();

// The file's bytes and record starts, or nothing where the plain case does not hold
// or no thread can be had. Throws kFileChanged when the file changed while it was read,
// kOutOfMemory when memory runs out.
std::optional<CutFile> cutFileInParallel(const std::filesystem::path& file, int itemsPerRecord,
                                         const SplitPlan& plan = defaultSplitPlan());

}  // namespace db
