#pragma once
// What the recovery journal asks and tells the user.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "journal/placement.h"
#include "ui/message_box.h"

namespace editor {

// At startup, a journal of this database holds updates: 復元する (Save), 破棄する
// (Discard), or Escape (Cancel), which keeps the journal for the next start.
ui::Message recoveryQuestion(size_t updates, int64_t lastUpdateNs);

// The journal cannot be kept or read (the reason says why); the work goes on.
ui::Message journalProblem(std::string_view reason);

// A journal that does not read as one was set aside under setAsideName.
ui::Message journalSetAside(std::string_view why, std::string_view setAsideName);

// Updates of a restore that did not fit the file as it is now: the list, and the
// file that keeps them (empty when it could not be written).
ui::Message unplacedUpdates(const std::vector<journal::PlacedChange>& unplaced,
                            const std::string& keptIn);

// The text file of those updates: every field of each, with its caption.
std::string unplacedUpdatesText(const std::vector<journal::PlacedChange>& unplaced,
                                std::string_view databasePath);

// A wall-clock time as the user reads it ("2026/12/25 10:15:30", local time).
std::string localTimeText(int64_t ns);

}  // namespace editor
