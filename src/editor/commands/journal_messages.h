#pragma once
// What the recovery journal asks and tells the user.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/record_changes.h"
#include "ui/message_box.h"

namespace editor {

// At startup, a journal of this database brings back changed records and deleted
// ones (net of what was undone), the last made at lastChangeNs: 復元する (Save),
// 破棄する (Discard), or Escape (Cancel), which keeps the journal for the next start.
ui::Message recoveryQuestion(size_t changed, size_t deleted, int64_t lastChangeNs);

// The journal cannot be kept or read (the reason says why); the work goes on.
ui::Message journalProblem(std::string_view reason);

// A journal that does not read as one was set aside under setAsideName.
ui::Message journalSetAside(std::string_view why, std::string_view setAsideName);

// Changes of a restore that did not fit the file as it is now: the list, and the
// file that keeps them (empty when it could not be written: the journal keeps them).
ui::Message unplacedChanges(const std::vector<db::RecordChange>& unplaced,
                            const std::string& keptIn);

// The text file of those changes: every field of each, with its caption.
std::string unplacedChangesText(const std::vector<db::RecordChange>& unplaced,
                                std::string_view databasePath);

// A wall-clock time as the user reads it ("2026/12/25 10:15:30", local time).
std::string localTimeText(int64_t ns);

}  // namespace editor
