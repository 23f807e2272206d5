// The field descriptors hold together: a code field names its code list and the
// labels that show it, a number field a limit whose digits say its value, and every
// field a caption of its own that the messages can name it by.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/fields.h"

namespace {

using rules::CodeList;
using rules::FieldKind;
using rules::LabelList;

TEST(Fields, EachKindCarriesWhatItsRulesNeed) {
  for (const rules::FieldDescriptor& d : rules::kFields) {
    SCOPED_TRACE(std::string(d.caption));
    EXPECT_EQ(d.codes != CodeList::None, d.kind == FieldKind::Code);
    // A code and a level are shown by their labels; a number and free text by themselves.
    EXPECT_EQ(d.labels != LabelList::None, d.kind == FieldKind::Code || d.kind == FieldKind::Level);
    EXPECT_EQ(rules::numberLimit(d.field) != nullptr, d.kind == FieldKind::Number);
    if (d.kind == FieldKind::Number) {
      EXPECT_GT(d.limit.value, 0u);
      EXPECT_EQ(d.limit.digits, std::to_string(d.limit.value));
    }
  }
}

TEST(Fields, TheNumberLimitsAreTheBoxesLimits) {
  struct Case {
    int field;
    uint32_t limit;
  };
  const Case cases[] = {{db::kRate, 10000}, {db::kCastTime, 10000}, {db::kDelay, 3600000}};
  for (const Case& c : cases) {
    ASSERT_NE(rules::numberLimit(c.field), nullptr) << c.field;
    EXPECT_EQ(rules::numberLimit(c.field)->value, c.limit) << c.field;
  }
  for (int field : {db::kMonsterLink, db::kSkillLevel, db::kConditionValue})
    EXPECT_EQ(rules::numberLimit(field), nullptr) << field;
}

TEST(Fields, EveryFieldHasACaptionOfItsOwn) {
  std::set<std::string_view> captions;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    EXPECT_FALSE(rules::fieldCaption(f).empty()) << f;
    EXPECT_TRUE(captions.insert(rules::fieldCaption(f)).second) << rules::fieldCaption(f);
  }
  // The two condition fields differ only in a full-width digit.
  EXPECT_EQ(rules::fieldCaption(db::kCondition), "使用条件\uFF11");
  EXPECT_EQ(rules::fieldCaption(db::kConditionValue), "使用条件\uFF12");
}

}  // namespace
