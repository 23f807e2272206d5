#include <algorithm>
#include <cstdio>
#include <string>

#include "db/cp932.h"
#include "db/skill_database.h"
#include "db/utf8.h"

namespace db {
namespace {

// The C0 controls U+0000 … U+001F and DEL U+007F: a tab would read as a blank
// and a NUL cuts the line for most readers; neither can be seen in the editor.
bool isControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7F;
}

std::string controlName(char c) {
  switch (c) {
    case '\t':
      return "タブ";
    case '\0':
      return "NUL";
    default:
      break;
  }
  char code[8];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

bool isPlainlyWritable(std::string_view value) {
  if (!value.empty() && value.front() == '"') return false;
  bool plain = true;
  for (const char c : value) {
    const auto code = static_cast<unsigned char>(c);
    plain &= code >= 0x20 && code < 0x7F && c != ',';
  }
  return plain;
}

std::string unwritableReason(std::string_view value) {
  if (value.find(',') != std::string_view::npos) {
    return "「,」(カンマ)は項目の区切りになるため書き込めません";
  }
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    return "改行は書き込めません";
  }
  if (const auto control = std::find_if(value.begin(), value.end(), isControl);
      control != value.end()) {
    return "制御文字(" + controlName(*control) + ")は書き込めません";
  }
  if (!value.empty() && value.front() == '"') {
    return "先頭の「\"」(二重引用符)は書き込めません";
  }
  if (cp932::canEncode(value)) return {};
  // Name the first character that has no code of its own.
  for (size_t pos = 0; pos < value.size();) {
    const size_t length = utf8::characterLength(value, pos);
    if (length == 0) break;  // no character: the general reason below
    const std::string_view character = value.substr(pos, length);
    if (!cp932::canEncode(character)) {
      return "「" + std::string(character) +
             "」はシフトJIS(コードページ932)で書けない文字のため書き込めません";
    }
    pos += length;
  }
  return "シフトJIS(コードページ932)で書けない文字があるため書き込めません";
}

}  // namespace db
