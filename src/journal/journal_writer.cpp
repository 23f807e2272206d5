/*
 * Writes journal entries at the offset length_ and has a second thread sync them. append encodes
 * and writes on the caller's thread, then requestSync wakes syncLoop; appendBatch only queues, and
 * syncLoop both writes and syncs the batch. mutex_ guards the queue, the flags and the changes of
 * file_ that the thread must see. The offset and the cut flag rest on order instead: callers pass
 * waitForBatches before touching them, so the two threads do not write at once. setHeader has to
 * come before the first write, which puts the header in front.
 */
#include "journal/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "journal/journal_folder.h"

namespace journal {
namespace {

[[noreturn]] void failWith(const std::string& what, int error) {
  throw JournalProblem("編集の控えを" + what + ": " + db::systemReason(error));
}

}  // namespace

// Members are initialised in declaration order, so file_ is set before keptLength_ reads it, and
// length_ follows. With 900 bytes kept of a 950-byte file, cutPending_ makes the first write cut
// the file to 900 and go on there.
JournalWriter::JournalWriter(db::UniqueFd folder, std::string fileName, db::UniqueFd file,
                             uint64_t keptLength, bool removeOnClear)
    : folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      file_(file.valid() ? std::make_shared<db::UniqueFd>(std::move(file)) : nullptr),
      keptLength_(file_ ? keptLength : 0),
      length_(keptLength_),
      removeOnClear_(removeOnClear),
      cutPending_(file_ != nullptr) {}

// stopping_ ends syncLoop only once no batch and no sync is left, so the join waits for all of
// that work. The mutex is released first because the thread needs it to finish.
JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (syncThread_.joinable()) syncThread_.join();
}

// Each failure is thrown once, as exchange empties it. With both kinds waiting, the batch's goes
// first and the sync's stays for a later call.
void JournalWriter::waitForBatches() {
  std::unique_lock lock(mutex_);
  synced_.wait(lock, [this] { return batches_.empty() && !writingBatch_; });
  if (!batchFailure_.empty()) throw JournalProblem(std::exchange(batchFailure_, {}));
  if (const int failure = std::exchange(syncFailure_, 0))
    failWith("ディスクに書き込めません", failure);
}

std::string JournalWriter::takeFailure() {
  try {
    waitForBatches();
  } catch (const JournalProblem& problem) {
    return problem.what();
  }
  return {};
}

bool JournalWriter::makeFile() {
  if (file_) return false;
  db::UniqueFd fd = openJournalFile(folder_.get(), fileName_, true);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) failWith("調べられません", errno);
  // Another editor on the same database wrote one meanwhile: it is not ours to cut.
  if (status.st_size != 0)
    throw JournalProblem("同じデータベースの編集の控えをほかの編集プログラムが書いています");
  // syncLoop copies file_ under this mutex. writeBatch also gets here on that thread, so it must
  // run with the mutex released.
  std::lock_guard lock(mutex_);
  file_ = std::make_shared<db::UniqueFd>(std::move(fd));
  length_ = 0;
  cutPending_ = false;
  return true;
}

bool JournalWriter::write(std::string bytes) {
  const bool made = makeFile();
  // Also after a first write that failed: the journal begins with its header.
  if (length_ == 0) bytes.insert(0, encodeHeader(header_));
  // Never a journal that the next start would refuse as too large.
  if (length_ + bytes.size() > kLargestJournal)
    throw JournalProblem("編集の控えが大きくなりすぎました。保存すると控えは空になります");
  const int fd = file_->get();
  // A torn entry left by a crash, or by a failed write, is cut off before the next
  // entry follows it.
  if (cutPending_) {
    if (::ftruncate(fd, static_cast<off_t>(length_)) != 0) failWith("書き込めません", errno);
    cutPending_ = false;
  }
  if (const int error = db::writeFully(fd, bytes, static_cast<off_t>(length_))) {
    // What was written of the entry goes again now if it can, else before the next.
    cutPending_ = ::ftruncate(fd, static_cast<off_t>(length_)) != 0;
    failWith("書き込めません", error);
  }
  // Moved on only after the whole write: a failure leaves length_ at the end of the last good
  // entry, where the next one starts.
  length_ += bytes.size();
  return made;
}

void JournalWriter::append(const JournalEntry& entry) {
  // Waiting first keeps the journal in the order of the changes; an earlier failure is thrown
  // here, before this entry is encoded.
  waitForBatches();
  std::string bytes = encodeEntry(entry);
  if (bytes.size() > kLargestEntry) throw JournalProblem("編集の控えに書けないほど大きな値です");
  requestSync(write(std::move(bytes)));
}

void JournalWriter::appendBatch(std::shared_ptr<const BatchChange> batch, int64_t timeNs) {
  {
    std::lock_guard lock(mutex_);
    if (!batchFailure_.empty()) throw JournalProblem(std::exchange(batchFailure_, {}));
    batches_.emplace_back(std::move(batch), timeNs);
  }
  startThread();
  wake_.notify_one();
}

void JournalWriter::writeBatch(const BatchChange& batch, int64_t timeNs) {
  const uint64_t before = length_;
  bool made = false;
  try {
    // Its parts and its end go in writes of a few megabytes: a batch costs the
    // journal's bytes once, not a second copy of them.
    std::string bytes;
    encodeBatch(batch, timeNs, [&](std::string_view entry) {
      bytes.append(entry);
      // write stands before made, so it runs even when made is already true. Whole entries are
      // gathered, so each write ends where an entry ends.
      if (bytes.size() >= (size_t{4} << 20)) made = write(std::exchange(bytes, {})) || made;
    });
    if (!bytes.empty()) made = write(std::move(bytes)) || made;
  } catch (const JournalProblem&) {
    // Parts without their end give nothing back; they go now if they can, else
    // before the next entry.
    if (length_ > before) {
      // Earlier pieces have already moved length_ on. If a batch began at 500 and its third piece
      // fails, length_ returns to 500 and the next entry goes there.
      length_ = before;
      cutPending_ = ::ftruncate(file_->get(), static_cast<off_t>(before)) != 0;
    }
    throw;
  }
  std::lock_guard lock(mutex_);
  // Already on the sync thread, so setting the flags is enough: syncLoop looks at them on its next
  // round.
  syncWanted_ = true;
  folderSyncWanted_ = folderSyncWanted_ || made;
}

void JournalWriter::clear() {
  waitForBatches();
  if (!file_) return;
  if (keptLength_ == 0 || removeOnClear_) {
    if (::unlinkat(folder_.get(), fileName_.c_str(), 0) != 0 && errno != ENOENT)
      failWith("消せません", errno);
    std::lock_guard lock(mutex_);
    // The sync thread may hold its own copy of the pointer; the descriptor then stays open until
    // its fdatasync is over.
    file_.reset();
    length_ = 0;
  } else {
    if (::ftruncate(file_->get(), static_cast<off_t>(keptLength_)) != 0)
      failWith("元に戻せません", errno);
    length_ = keptLength_;
    cutPending_ = false;
  }
  // A removal changes the folder, so that is synced too; a cut needs only the file.
  requestSync(file_ == nullptr);
}

void JournalWriter::rewrite(const JournalHeader& header, const std::vector<JournalEntry>& entries) {
  waitForBatches();
  // From here a clear removes the journal rather than cutting it, including the clear called
  // below.
  keptLength_ = 0;
  if (entries.empty()) {
    if (!file_) {
      if (::unlinkat(folder_.get(), fileName_.c_str(), 0) != 0 && errno != ENOENT)
        failWith("消せません", errno);
      return;
    }
    clear();
    return;
  }
  std::string bytes = encodeHeader(header);
  for (const JournalEntry& entry : entries) bytes += encodeEntry(entry);
  const std::string newName = fileName_ + ".new";
  db::UniqueFd fd(::openat(folder_.get(), newName.c_str(),
                           O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) failWith("書き直せません", errno);
  if (const int error = db::writeFully(fd.get(), bytes, 0)) failWith("書き直せません", error);
  // The bytes must be on the disk before the rename, or a crash could leave the journal's name on
  // an incomplete file.
  if (::fdatasync(fd.get()) != 0) failWith("書き直せません", errno);
  if (::renameat(folder_.get(), newName.c_str(), folder_.get(), fileName_.c_str()) != 0)
    failWith("書き直せません", errno);
  {
    std::lock_guard lock(mutex_);
    file_ = std::make_shared<db::UniqueFd>(std::move(fd));
    length_ = bytes.size();
  }
  cutPending_ = false;
  header_ = header;
  requestSync(true);
}

void JournalWriter::syncNow() {
  // A written batch still has syncWanted_ set, so this waits for its sync as well. Failures are
  // not thrown but kept for takeFailure or the next call.
  std::unique_lock lock(mutex_);
  synced_.wait(lock,
               [this] { return batches_.empty() && !writingBatch_ && !syncWanted_ && !syncing_; });
}

void JournalWriter::requestSync(bool folderToo) {
  {
    std::lock_guard lock(mutex_);
    syncWanted_ = true;
    folderSyncWanted_ = folderSyncWanted_ || folderToo;
  }
  startThread();
  wake_.notify_one();
}

void JournalWriter::startThread() {
  // syncThread_ is checked without the mutex, so the calls that lead here must come from one
  // thread.
  if (!syncThread_.joinable()) syncThread_ = std::thread([this] { syncLoop(); });
}

void JournalWriter::syncLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || syncWanted_ || !batches_.empty(); });
    if (!batches_.empty()) {
      // Written before anything after it: append and the rest wait for it.
      const auto [batch, timeNs] = std::move(batches_.front());
      batches_.pop_front();
      // The batch has left the queue but is not written yet; this flag keeps the waiters waiting
      // meanwhile.
      writingBatch_ = true;
      lock.unlock();
      std::string failure;
      try {
        writeBatch(*batch, timeNs);
      } catch (const JournalProblem& problem) {
        failure = problem.what();
      }
      lock.lock();
      writingBatch_ = false;
      if (!failure.empty() && batchFailure_.empty()) batchFailure_ = std::move(failure);
      synced_.notify_all();
      continue;
    }
    if (!syncWanted_) return;  // stopping, with nothing left to sync
    const std::shared_ptr<db::UniqueFd> file = file_;
    const bool folderToo = std::exchange(folderSyncWanted_, false);
    // Taken down before the sync: an entry written while fdatasync runs sets it again and gets a
    // round of its own.
    syncWanted_ = false;
    syncing_ = true;
    lock.unlock();
    int failure = 0;
    if (file && ::fdatasync(file->get()) != 0) failure = errno;
    if (folderToo && ::fsync(folder_.get()) != 0 && failure == 0) failure = errno;
    lock.lock();
    syncing_ = false;
    if (failure != 0) syncFailure_ = failure;
    synced_.notify_all();
  }
}

}  // namespace journal
