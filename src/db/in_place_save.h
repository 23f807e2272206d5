#pragma once
// A save that writes into the file itself, for files that a replacement would
// change (another user's file, other hard links). A complete copy of the old
// bytes is put on disk beside the file first and stays there until the new bytes
// are: a crash at any moment leaves the old bytes, the new ones, or the old ones
// in that copy.
#include <string>

#include "db/byte_producer.h"
#include "db/file_identity.h"
#include "db/file_target.h"

namespace db {

// why: what keeps the save from replacing the file, for a refusal. Throws FileError.
// Returns the identity of the bytes written.
FileIdentity saveInPlace(FileTarget& target, const ByteProducer& produce, const std::string& why);

}  // namespace db
