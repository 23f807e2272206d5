#pragma once
// The file operations on skill_npc_db.txt. They return results or throw FileError;
// they never show anything.
#include <filesystem>
#include <string_view>

#include "db/file_identity.h"
#include "db/file_writer.h"
#include "db/skill_record.h"
#include "db/skill_table.h"

namespace db {

inline constexpr const char* kSkillDatabaseFile = "skill_npc_db.txt";

// Reads the whole file into table, a large file cut over several threads, and
// returns the identity of exactly the bytes it read (hashed while reading). Throws
// kFileNotFound, kInputPastEnd, kOverflow, kOutOfMemory, kFileAccess, kNotCodePage932,
// kFileChanged (the file changed while it was read), kNotRegularFile (not a regular
// file); a failed load leaves table as it was.
FileIdentity loadSkillTable(const std::filesystem::path& file, SkillTable& table);

// Replaces the file by records 1 … recordCount, one line each, all or nothing,
// encoding and writing a block at a time (replaceFileContents: owner, mode and
// attributes kept, links followed, locked while written). Uses nothing but the
// table it is given, so it may run on a worker thread with a copy of the table.
// known: the file as the editor last read or wrote it (or as the user agreed to
// overwrite it): a file another program changed meanwhile is not written (kChangedOnDisk).
// Returns the identity of the bytes written. Throws with the reason; the old file
// then stays.
FileIdentity saveSkillTable(const std::filesystem::path& file, const SkillTable& table,
                            const FileIdentity* known = nullptr);

// Adds one line at the end of the file; nothing is left of a failed append. With
// known, tells whether the file was exactly that before, and with
// AppendWhen::OnlyIfKnown writes nothing otherwise (appendLinesToFile).
AppendedFile appendSkillRecord(const std::filesystem::path& file, const SkillRecord& values,
                               const FileIdentity* known = nullptr,
                               AppendWhen when = AppendWhen::Always);

// Why a value cannot be written as one item of a line, or an empty text when it can:
// a comma, a line end, a leading double quote, or a character code page 932 lacks.
std::string unwritableReason(std::string_view value);
// Whether value is plain printable ASCII that can be written: no comma, not led by a
// double quote. When it is, unwritableReason gives an empty text; a value that is not
// may be writable too (ask unwritableReason). One pass, for a check of every field.
bool isPlainlyWritable(std::string_view value);

}  // namespace db
