#pragma once
// Appends entries to one journal. Each entry is written (write(2)) before append
// returns, so a process killed right after a change keeps it; it reaches the disk
// (fdatasync) on a thread of its own within moments, so the window never waits for
// the disk. Nothing is written until the first entry: the file is made then, header
// and entry in one write.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "db/system_file.h"
#include "journal/journal_format.h"

namespace journal {

class JournalWriter {
 public:
  // folder is the checked journal folder; file, when valid, an existing journal to
  // append to, cut back to keptLength (its last complete entry) before the first
  // append. A clear goes back to keptLength; at 0 the journal is removed.
  JournalWriter(db::UniqueFd folder, std::string fileName, db::UniqueFd file = {},
                uint64_t keptLength = 0);
  ~JournalWriter();  // syncs what was written and keeps the journal
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // The header a journal made from now on begins with (the file state its
  // changes apply to).
  void setHeader(JournalHeader header) { header_ = std::move(header); }
  // Throws JournalProblem when the entry could not be written (or an earlier sync failed).
  void append(const JournalEntry& entry);
  // The file holds every change, or the user gave them up. Throws JournalProblem.
  void clear();
  // Replaces the journal by one holding these entries after header, through a
  // new file renamed over it (a crash leaves the old or the new one whole).
  void rewrite(const JournalHeader& header, const std::vector<JournalEntry>& entries);
  // Waits until everything written is on the disk (the program is ending).
  void syncNow();
  // The bytes the journal holds now.
  uint64_t length() const { return length_; }

 private:
  void requestSync(bool folderToo);
  void syncLoop();

  db::UniqueFd folder_;
  std::string fileName_;
  std::shared_ptr<db::UniqueFd> file_;
  uint64_t keptLength_;
  uint64_t length_;
  bool cutPending_;  // bytes past length_ may follow: cut them before the next entry
  JournalHeader header_;

  std::mutex mutex_;
  std::condition_variable wake_, synced_;
  bool syncWanted_ = false, folderSyncWanted_ = false, syncing_ = false, stopping_ = false;
  int syncFailure_ = 0;
  std::thread syncThread_;
};

}  // namespace journal
