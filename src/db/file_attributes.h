#pragma once
// What a file is besides its bytes: owner, group, mode bits, ACLs and the other
// extended attributes. A replacement file is given all of them before it takes the
// old file's place; when one cannot be given, the replacement would change what
// the file is, and the writer writes into the old file instead.
#include <sys/stat.h>

#include <string>

namespace db {

// Gives the file behind to the owner, group and mode of original, and copies every
// extended attribute of the file behind from (system.posix_acl_access included).
// Returns an empty text when to now matches original in all of them, else what
// could not be given ("owner 1000:1000: Operation not permitted").
std::string giveSameAttributes(int from, const struct stat& original, int to);

// Sets the mode bits of original again: a write by anyone without CAP_FSETID, the
// owner included, clears setuid and setgid. The same texts.
std::string giveSameMode(int to, const struct stat& original);

}  // namespace db
