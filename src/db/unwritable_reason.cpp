#include <string>

#include "db/cp932.h"
#include "db/skill_database.h"

namespace db {
namespace {

size_t utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string unwritableReason(std::string_view value) {
  if (value.find(',') != std::string_view::npos) {
    return "「,」(カンマ)は項目の区切りになるため書き込めません";
  }
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    return "改行は書き込めません";
  }
  if (!value.empty() && value.front() == '"') {
    return "先頭の「\"」(二重引用符)は書き込めません";
  }
  if (cp932::canEncode(value)) return {};
  // Name the first character that has no code of its own.
  for (size_t pos = 0; pos < value.size();) {
    const size_t length = utf8Length(static_cast<unsigned char>(value[pos]));
    const std::string_view character = value.substr(pos, length);
    if (!cp932::canEncode(character)) {
      if (character.size() < length) break;
      return "「" + std::string(character) +
             "」はシフトJIS(コードページ932)で書けない文字のため書き込めません";
    }
    pos += length;
  }
  return "シフトJIS(コードページ932)で書けない文字があるため書き込めません";
}

}  // namespace db
