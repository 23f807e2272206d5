#pragma once
// The next start gives the work back: when the three files have loaded and a
// journal of this database holds changes that bring something back, the user is
// asked to restore them or discard them; Escape keeps the journal and opens the
// file as it is, so the question comes again at the next start.
//
// Restore places every change whose record still holds, in all ten items, what it
// was made on (db::placeChanges, the rule an add's re-read uses too) into the
// document as unsaved edits, through the document alone: the journal hears them
// as it hears every change, and is rewritten once they are all in. The others are
// listed in a message and kept in a text file next to the journal, never written
// over another program's change.
//
// A journal made on the very file as it reads now, whose batches (すべて置換) touch
// records nothing else in it touches, comes back cheaper: each batch as the one
// edit it was, and the journal goes on as it is, as it already holds all of it.
#include "db/file_identity.h"
#include "editor/commands/work_journal.h"
#include "editor/document/skill_document.h"
#include "ui/message_box.h"

namespace editor {

enum class RecoveryOutcome { NoJournal, Restored, Discarded, Kept, SetAside };

// document's table is as read from the file, whose identity is fileNow.
RecoveryOutcome offerRecovery(WorkJournal& journal, SkillDocument& document,
                              ui::MessageBoxes& messages, const db::FileIdentity& fileNow);

}  // namespace editor
