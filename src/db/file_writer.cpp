#include "db/file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <string>

#include "db/error_number.h"

namespace db {
namespace {

QString qtName(const std::filesystem::path& path) {
  return QFile::decodeName(path.c_str());
}

// A write that ran out of room is 61; every other write failure is 75.
int writeErrorNumber(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? kDiskFull : kFileAccess;
}

void refuseDirectory(const QFileInfo& info, const std::string& shown) {
  if (info.isDir()) throw FileError(kFileAccess, shown + " cannot be written: it is a directory");
}

}  // namespace

void replaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  const std::string shown = path.string();
  const QString name = qtName(path);
  QFileInfo info(name);
  refuseDirectory(info, shown);
  // The temporary file and the rename need only the folder's permission; a
  // read-only file is still not to be replaced.
  if (info.exists() && !info.isWritable()) {
    throw FileError(kFileAccess, shown + " cannot be replaced: the file is read-only");
  }
  const bool existed = info.exists();
  const QFileDevice::Permissions oldPermissions = info.permissions();

  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    throw FileError(kFileAccess, shown + " cannot be written: " + file.errorString().toStdString());
  }
  errno = 0;
  const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  // QSaveFile buffers: the last bytes reach the temporary file only when it is
  // flushed, and commit() would ignore a failed flush and put a short file in place.
  const bool flushed = written == static_cast<qint64>(bytes.size()) && file.flush();
  int error = errno;
  if (!flushed) {
    const std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    throw FileError(writeErrorNumber(error),
                    shown + " was not written: " + reason + "; the old file is unchanged");
  }
  errno = 0;
  if (!file.commit()) {
    error = errno;
    throw FileError(writeErrorNumber(error),
                    shown + " was not written: " + file.errorString().toStdString() +
                        "; the old file is unchanged");
  }
  if (existed && QFileInfo(name).permissions() != oldPermissions) {
    QFile::setPermissions(name, oldPermissions);
  }
}

void appendLinesToFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::string shown = path.string();
  const QString name = qtName(path);
  refuseDirectory(QFileInfo(name), shown);

  QFile file(name);
  constexpr auto kAppend = QIODevice::Append | QIODevice::Unbuffered;
  // Reading is only needed to look at the last byte; a write-only file still appends.
  const bool readable = file.open(QIODevice::ReadWrite | kAppend);
  if (!readable && !file.open(QIODevice::WriteOnly | kAppend)) {
    throw FileError(kFileAccess,
                    shown + " cannot be opened for appending: " + file.errorString().toStdString());
  }
  const qint64 oldSize = file.size();
  bool lastLineOpen = false;
  if (readable && oldSize > 0 && file.seek(oldSize - 1)) {
    char last = 0;
    lastLineOpen = file.read(&last, 1) == 1 && last != '\r' && last != '\n';
  }
  file.seek(oldSize);

  std::string joined;
  std::string_view data = bytes;
  if (lastLineOpen) {
    joined.reserve(bytes.size() + 2);
    joined.append("\r\n").append(bytes);
    data = joined;
  }
  errno = 0;
  const qint64 written = file.write(data.data(), static_cast<qint64>(data.size()));
  const int error = errno;
  if (written != static_cast<qint64>(data.size()) || !file.flush()) {
    const std::string reason = file.errorString().toStdString();
    const bool cutBack = file.resize(oldSize);
    file.close();
    throw FileError(writeErrorNumber(error),
                    shown + " was not appended to: " + reason +
                        (cutBack ? "; the file is back at its old length"
                                 : "; it could not be cut back to its old length"));
  }
  file.close();
}

}  // namespace db
