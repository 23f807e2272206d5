/*
 * Lowers ASCII letters in a copy of the text; the first byte at or above 0x80 abandons that copy,
 * and Qt folds the whole original instead.
 */
#include "db/case_fold.h"

#include <QString>

namespace db {

std::string foldCase(std::string_view utf8) {
  std::string folded(utf8);
  bool ascii = true;
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ascii) return folded;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return text.toCaseFolded().toStdString();
}

}  // namespace db
