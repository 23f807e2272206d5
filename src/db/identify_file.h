#pragma once
// The identity of a file learnt by reading it whole: a reading of its own
// (RegularFileReader) hashes its bytes and tells whether it changed meanwhile.
#include <filesystem>

#include "db/file_identity.h"

namespace db {

// The identity of the file as it stands now (links followed), its bytes read and
// hashed in one pass. Throws kFileNotFound when it does not exist, kNotRegularFile when it is a
// pipe, device or socket (never blocks on one), kFileAccess when it cannot be read (a folder too),
// kFileChanged when it changed while it was read.
FileIdentity identifyFile(const std::filesystem::path& file);

// The same for a file already open (a descriptor that may be read), read from its
// first byte without moving its offset; file is its name, for errors and for the
// check that the name still leads to it.
FileIdentity identifyOpenFile(int descriptor, const std::filesystem::path& file);

}  // namespace db
