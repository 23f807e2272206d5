#pragma once
// Appends entries to one journal. Each entry is written (write(2)) before append
// returns, so a process killed right after a change keeps it; it reaches the disk
// (fdatasync) on a thread of its own within moments, so the window never waits for
// the disk. Nothing is written until the first entry: the file is made then, header
// and entry in one write.
//
// A batch (a million records changed at once) is written on that thread too, its
// parts and then its end, and synced: appendBatch returns at once, and whatever
// comes after it (an entry, a clear, a rewrite) waits until the batch is written,
// so the journal holds its changes in the order they were made. Until its end is
// written a batch is not in the journal: a crash before gives back nothing of it.
#include <condition_variable>
#include <cstdint>
#include <deque>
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
  // append. A clear goes back to keptLength (at 0 the journal is removed), or with
  // removeOnClear removes it: its entries are this session's own.
  JournalWriter(db::UniqueFd folder, std::string fileName, db::UniqueFd file = {},
                uint64_t keptLength = 0, bool removeOnClear = false);
  ~JournalWriter();  // syncs what was written and keeps the journal
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // The header a journal made from now on begins with (the file state its
  // changes apply to).
  void setHeader(JournalHeader header) { header_ = std::move(header); }
  // Throws JournalProblem when the entry could not be written (or an earlier sync,
  // or a batch, failed).
  void append(const JournalEntry& entry);
  // Hands a batch over to be written and synced; throws JournalProblem for an
  // earlier failure.
  void appendBatch(std::shared_ptr<const BatchChange> batch, int64_t timeNs);
  // The file holds every change, or the user gave them up. Throws JournalProblem.
  void clear();
  // Replaces the journal by one holding these entries after header, through a
  // new file renamed over it (a crash leaves the old or the new one whole).
  void rewrite(const JournalHeader& header, const std::vector<JournalEntry>& entries);
  // Waits until every batch handed over is written and everything written is on
  // the disk (a batch's command ends, the program is ending).
  void syncNow();
  // Why writing a batch or syncing failed on the journal's thread, since the last
  // call that threw it; empty when nothing failed. Taken: the next call is clear.
  std::string takeFailure();
  // The bytes the journal holds now.
  uint64_t length() const { return length_; }

 private:
  void requestSync(bool folderToo);
  void startThread();
  void syncLoop();
  // Waits until no batch waits or is being written; throws what writing one met.
  void waitForBatches();
  // The file made when there is none yet; returns whether it was made now.
  bool makeFile();
  // Writes bytes after what the journal holds (the header first, when it holds
  // nothing); returns whether the file was made for them. Throws JournalProblem.
  bool write(std::string bytes);
  void writeBatch(const BatchChange& batch, int64_t timeNs);

  db::UniqueFd folder_;
  std::string fileName_;
  std::shared_ptr<db::UniqueFd> file_;
  uint64_t keptLength_;
  uint64_t length_;
  bool removeOnClear_;
  bool cutPending_;  // bytes past length_ may follow: cut them before the next entry
  JournalHeader header_;

  std::mutex mutex_;
  std::condition_variable wake_, synced_;
  bool syncWanted_ = false, folderSyncWanted_ = false, syncing_ = false, stopping_ = false;
  int syncFailure_ = 0;
  std::deque<std::pair<std::shared_ptr<const BatchChange>, int64_t>> batches_;
  bool writingBatch_ = false;
  std::string batchFailure_;  // why a batch could not be written, for the next call
  std::thread syncThread_;
};

}  // namespace journal
