#pragma once
// The next start gives the work back: when the three files have loaded and a
// journal of this database holds updates, the user is asked to restore them or
// discard them; Escape keeps the journal and opens the file as it is, so the
// question comes again at the next start.
//
// Restore puts every change whose record still holds what it was made on into
// the document as an unsaved edit (an update, or the record's removal); the
// others are listed in a message and kept in a text file next to the journal,
// never written over another program's change.
#include "db/file_identity.h"
#include "editor/journal_feed.h"
#include "editor/skill_document.h"
#include "editor/work_journal.h"
#include "ui/message_box.h"

namespace editor {

enum class RecoveryOutcome { NoJournal, Restored, Discarded, Kept, SetAside };

// document's table is as read from the file, whose identity is fileNow; what comes
// back is not told to the journal again through feed (the journal keeps it).
RecoveryOutcome offerRecovery(WorkJournal& journal, SkillDocument& document, JournalFeed& feed,
                              ui::MessageBoxes& messages, const db::FileIdentity& fileNow);

}  // namespace editor
