// The binding table ties each field's descriptor to the controls that show it: the
// label beside a field is captioned with the field's own caption, and the lists that
// show a field are the ones its descriptor says label it.
#include <gtest/gtest.h>

#include <string>

#include "editor/form/field_bindings.h"
#include "ui/form_layout.h"

namespace {

using rules::FieldKind;
using rules::LabelList;

TEST(FieldBindings, EachFieldsCaptionLabelShowsItsCaption) {
  for (const editor::FieldBinding& b : editor::kFieldBindings) {
    SCOPED_TRACE(std::string(b.captionLabel));
    const ui::LayoutEntry* label = ui::findLayout(b.captionLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, ui::ControlKind::Label);
    EXPECT_EQ(label->caption, b.descriptor().caption);
  }
}

TEST(FieldBindings, TheControlsOfAFieldAreTheOnesItsKindNeeds) {
  ui::FrSkillNPC form;
  for (const editor::FieldBinding& b : editor::kFieldBindings) {
    const rules::FieldDescriptor& d = b.descriptor();
    SCOPED_TRACE(std::string(d.caption));
    // Shown by labels exactly when the descriptor names a label list.
    EXPECT_EQ(b.labelList != nullptr, d.labels != LabelList::None);
    // Only the monster group shows ids beside its names.
    EXPECT_EQ(b.idList != nullptr, d.labels == LabelList::MonsterNames);
    // A number and free text are edited in a box of their own.
    if (d.kind == FieldKind::Number || d.kind == FieldKind::Text || d.kind == FieldKind::Level) {
      EXPECT_NE(b.valueBox, nullptr);
    }
    // Every field is written somewhere when a page is shown.
    EXPECT_TRUE(b.valueBox || b.codeList);
    // No two fields share a control.
    for (const editor::FieldBinding& other : editor::kFieldBindings) {
      if (&other == &b) continue;
      if (b.valueBox && other.valueBox) {
        EXPECT_NE(&(form.*b.valueBox), &(form.*other.valueBox));
      }
      if (b.codeList && other.codeList) {
        EXPECT_NE(&(form.*b.codeList), &(form.*other.codeList));
      }
      if (b.labelList && other.labelList) {
        EXPECT_NE(&(form.*b.labelList), &(form.*other.labelList));
      }
      EXPECT_NE(b.captionLabel, other.captionLabel);
    }
  }
}

}  // namespace
