#pragma once
// The next start gives the work back: when the three files have loaded and a
// journal of this database holds updates, the user is asked to restore them or
// discard them; Escape keeps the journal and opens the file as it is, so the
// question comes again at the next start.
//
// Restore puts every update whose record still holds what it was made on into
// the table as an unsaved update; the others are listed in a message and kept in a
// text file next to the journal, never written over another program's change.
#include "db/file_identity.h"
#include "db/skill_table.h"
#include "editor/record_commands.h"
#include "editor/work_journal.h"
#include "ui/message_box.h"

namespace editor {

enum class RecoveryOutcome { NoJournal, Restored, Discarded, Kept, SetAside };

// table is as read from the file, whose identity is fileNow.
RecoveryOutcome offerRecovery(WorkJournal& journal, RecordCommands& commands,
                              const db::SkillTable& table, ui::MessageBoxes& messages,
                              const db::FileIdentity& fileNow);

}  // namespace editor
