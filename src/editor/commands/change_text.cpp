/*
 * Puts record changes into words in two forms: changeText is the short one for messages and
 * fieldsText the complete one. An update lists the fields that differ between asRead and values, a
 * removal describes the record from asRead, and an insertion lists every field of values. Captions
 * and page numbers come from the rules.
 */
#include "editor/commands/change_text.h"

#include "rules/fields.h"

#include "editor/form/page_navigation.h"

namespace editor {
namespace {

std::string pageText(int32_t record) {
  return "ページ " + std::to_string(rules::pageOfRecord(record));
}

// "caption=value" of the given fields, joined by "、".
std::string valuesText(const db::SkillRecord& values, std::initializer_list<int> fields) {
  std::string text;
  for (int f : fields) {
    if (!text.empty()) text += "、";
    text += std::string(rules::fieldCaption(f)) + "=" + values[f];
  }
  return text;
}

std::string allValuesText(const db::SkillRecord& values) {
  std::string text;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    if (!text.empty()) text += "、";
    text += std::string(rules::fieldCaption(f)) + "=" + values[f];
  }
  return text;
}

}  // namespace

std::string changeText(const db::RecordChange& change) {
  using Kind = db::RecordChange::Kind;
  switch (change.kind) {
    case Kind::Update: {
      std::string text = pageText(change.record) + " の更新: ";
      // A flag is needed because text already starts with the page, so its being empty cannot mark
      // the first field. When no field differs, the text ends after the colon.
      bool first = true;
      for (int f = 0; f < db::kSkillFieldCount; ++f) {
        if (change.values[f] == change.asRead[f]) continue;
        text += (first ? "" : "、") + std::string(rules::fieldCaption(f)) + " " + change.asRead[f] +
                " → " + change.values[f];
        first = false;
      }
      return text;
    }
    case Kind::Removal:
      return pageText(change.record) +
             " の削除: " + valuesText(change.asRead, {db::kMonsterLink, db::kSkillId, db::kRate});
    // An insertion leaves the switch for the return at the end, so every path returns a text.
    case Kind::Insertion:
      break;
  }
  return pageText(change.record) + " の後に戻すレコード: " + allValuesText(change.values);
}

std::vector<std::string> changeTexts(const std::vector<db::RecordChange>& changes) {
  std::vector<std::string> texts;
  texts.reserve(changes.size());
  for (const db::RecordChange& change : changes) texts.push_back(changeText(change));
  return texts;
}

std::string fieldsText(const db::RecordChange& change) {
  // Checked first because a removal leaves no record whose values could be listed.
  if (change.kind == db::RecordChange::Kind::Removal) return "(削除)";
  return allValuesText(change.values);
}

}  // namespace editor
