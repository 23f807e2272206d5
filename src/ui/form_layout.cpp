/*
 * Builds the fixed tables that describe a form: its controls with their containers, places and
 * looks, its menus, and its tab order. Small helpers fill in what similar controls share, and
 * makeLayout adjusts single entries and appends them to one list. The list and the other tables
 * are built on the first request and handed out by reference afterwards. Names tie everything
 * together: containers, parent menus and the tab order refer to entries by name, so a renamed
 * control has to be renamed in each place.
 */
#include "ui/form_layout.h"

#include "db/skill_record.h"
#include "rules/fields.h"

namespace ui {

namespace {
using K = ControlKind;
constexpr std::string_view W = kWindowName;
constexpr std::string_view F1 = "Frame1";
constexpr std::string_view FD = kModelFrameName;
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kRed = rgb(255, 0, 0);

// The text is right-aligned so that it ends just before its editor: Label0(1) ends at 210 + 1335 =
// 1545, and Combo1N starts at 1650.
LayoutEntry label(std::string_view name, int l, int t, int w, int h, std::string_view caption) {
  LayoutEntry e{name, K::Label, F1, l, t, w, h, caption};
  e.fontSize = 11.25;
  e.align = Align::Right;
  return e;
}
// The height of 315 is the one numberBox uses, so a drop-down and a box in the same row line up,
// as Combo1C and Text1CM do at 870.
LayoutEntry dropDown(std::string_view name, int l, int t, int w) {
  LayoutEntry e{name, K::DropDownList, F1, l, t, w, 315, {}};
  e.fontSize = 9.75;
  return e;
}
LayoutEntry numberBox(std::string_view name, int l, int t, int w, int maxLength) {
  LayoutEntry e{name, K::TextBox, F1, l, t, w, 315, {}};
  e.fontSize = 11.25;
  e.maxLength = maxLength;
  return e;
}
// Buttons belong to the window and share one row at 3510, which is 45 below the bottom of Frame1
// at 3465.
LayoutEntry button(std::string_view name, int l, int w, std::string_view caption) {
  LayoutEntry e{name, K::PushButton, W, l, 3510, w, 285, caption};
  e.fontSize = 9;
  return e;
}
// Controls of the hidden frame: lists and boxes at left 90, labels at left 120.
LayoutEntry hidden(std::string_view name, K kind, int top, int height) {
  // A label starts 30 further right and is 30 narrower, so both kinds end at the same edge: 120 +
  // 1485 = 90 + 1515 = 1605, inside the frame's width of 1695.
  const bool isLabel = kind == K::Label;
  return LayoutEntry{name, kind, FD, isLabel ? 120 : 90, top, isLabel ? 1485 : 1515, height, {}};
}

// Appending copies the entry, so every adjustment to one has to come before its push_back. Both
// frames are appended before the controls they contain.
std::vector<LayoutEntry> makeLayout() {
  std::vector<LayoutEntry> v;
  LayoutEntry frame1{"Frame1", K::Frame, W,    0,
                     0,        8955,     3465, "モンスタースキルDB 編集(skill_npc_db.txt)"};
  frame1.fontSize = 9;
  v.push_back(frame1);

  LayoutEntry pageCaption = label("Label0(0)", 120, 3540, 1155, 255, "ページ番号");
  // label() puts its entry into Frame1, but this caption stands beside Text0 in the row below that
  // frame.
  pageCaption.container = W;
  pageCaption.transparent = true;
  v.push_back(pageCaption);
  LayoutEntry text0{"Text0", K::TextBox, W, 1350, 3510, 705, 285, {}};
  text0.fontSize = 9.75;
  text0.maxLength = 5;
  v.push_back(text0);
  v.push_back(button("Command1D", 2250, 675, "<<"));
  v.push_back(button("Command1F", 2970, 675, ">>"));
  v.push_back(button("Command1", 3840, 675, "更新"));
  LayoutEntry save = button("Command3", 4740, 2025, "データベースへ保存");
  save.disabled = true;
  v.push_back(save);
  v.push_back(button("Command2", 6930, 1875, "新しい項目を追加"));
  // The negative left edge does not show, because the slider is hidden.
  LayoutEntry slider{"Slider0", K::Slider, W, -150, 3510, 645, 300, {}};
  slider.hidden = true;
  v.push_back(slider);
  LayoutEntry frame1d{kModelFrameName, K::Frame, W, 8940, 0, 1695, 4215, kModelFrameName};
  // Hiding the frame hides its children too, which keep working, so the entries placed in it carry
  // no hidden flag of their own.
  frame1d.hidden = true;
  v.push_back(frame1d);

  // Inside Frame1, in reading order: each caption label before its editor.
  v.push_back(label("Label0(1)", 210, 270, 1335, 255, rules::fieldCaption(db::kMonsterLink)));
  v.push_back(dropDown("Combo1N", 1650, 210, 3645));
  // This caption and those of Label0(5) and Label0(12) are written out here. The other Label0
  // captions in Frame1 come from rules::fieldCaption, so a change there reaches these labels as
  // well.
  v.push_back(label("Label0(13)", 5340, 240, 435, 255, "ＩＤ"));
  v.push_back(dropDown("Combo1ID", 5850, 210, 825));
  v.push_back(label("Label0(2)", 6660, 270, 675, 255, rules::fieldCaption(db::kState)));
  v.push_back(dropDown("Combo1A", 7440, 210, 1425));
  // The list fills the left side down to 600 + 2535 = 3135 and ends at 90 + 3465 = 3555; the
  // labels beside it start at 3630 or further right.
  LayoutEntry list1n{kRecordListControl, K::ListBox, F1, 90, 600, 3465, 2535, {}};
  list1n.fontSize = 8.25;
  list1n.foreground = kBlue;
  v.push_back(list1n);
  v.push_back(label("Label0(3)", 4350, 600, 1245, 255, rules::fieldCaption(db::kSkillId)));
  // The last editor of each row ends at 8865, here 5670 + 3195. Keep left plus width at that sum
  // when moving or resizing one.
  v.push_back(dropDown("Combo1B", 5670, 540, 3195));
  v.push_back(label("Label0(4)", 4050, 930, 1545, 255, rules::fieldCaption(db::kSkillLevel)));
  v.push_back(dropDown("Combo1C", 5670, 870, 675));
  v.push_back(label("Label0(5)", 6390, 930, 2025, 255, "スキル最大レベル"));
  LayoutEntry maxLevel = numberBox("Text1CM", 8490, 870, 375, 2);
  // The user cannot type here, yet the box keeps its place in tabOrder.
  maxLevel.readOnly = true;
  v.push_back(maxLevel);
  v.push_back(label("Label0(6)", 3750, 1260, 1845, 255, rules::fieldCaption(db::kRate)));
  v.push_back(numberBox("Text1P", 5670, 1200, 795, 5));
  v.push_back(label("Label0(7)", 6810, 1260, 1155, 255, rules::fieldCaption(db::kCastTime)));
  v.push_back(numberBox("Text1CT", 8070, 1200, 795, 5));
  v.push_back(label("Label0(8)", 3630, 1590, 4065, 255, rules::fieldCaption(db::kDelay)));
  v.push_back(numberBox("Text1CD", 7800, 1530, 1065, 7));
  v.push_back(label("Label0(9)", 5520, 1920, 2505, 255, rules::fieldCaption(db::kCancelable)));
  v.push_back(dropDown("Combo1D", 8100, 1860, 765));
  v.push_back(label("Label0(10)", 3720, 2250, 1275, 255, rules::fieldCaption(db::kCondition)));
  v.push_back(dropDown("Combo1E", 5070, 2190, 3795));
  v.push_back(label("Label0(11)", 3720, 2580, 1275, 255, rules::fieldCaption(db::kConditionValue)));
  LayoutEntry value = numberBox("Text1F", 5070, 2520, 3795, 0);
  // Replaces the 11.25 set by numberBox with the font size the drop-downs use.
  value.fontSize = 9.75;
  v.push_back(value);
  v.push_back(label("Label0(12)", 3660, 2910, 2175, 255, "条件２用スキルリスト"));
  v.push_back(dropDown("Combo1F", 5910, 2850, 2955));
  // Built without label(), which would right-align it. It starts without a caption, 45 below the
  // record list.
  LayoutEntry preview{"Label1NA", K::Label, F1, 120, 3180, 8715, 225, {}};
  preview.fontSize = 11.25;
  preview.foreground = kRed;
  preview.background = kButtonTextColour;
  v.push_back(preview);

  // Inside the hidden frame.
  v.push_back(hidden("List1N2", K::ListBox, 180, 240));
  v.push_back(hidden("Text1N2", K::TextBox, 420, 285));
  LayoutEntry label1n = hidden("Label1N", K::Label, 720, 195);
  // The same colours as Label1NA in the visible frame.
  label1n.foreground = kRed;
  label1n.background = kButtonTextColour;
  v.push_back(label1n);
  v.push_back(hidden("List1A", K::ListBox, 930, 240));
  v.push_back(hidden("List1B", K::ListBox, 1170, 240));
  v.push_back(hidden("Text1B", K::TextBox, 1410, 285));
  LayoutEntry label1b = hidden("Label1B", K::Label, 1710, 195);
  label1b.foreground = kRed;
  label1b.background = kButtonTextColour;
  v.push_back(label1b);
  v.push_back(hidden("Text1C", K::TextBox, 1920, 285));
  v.push_back(hidden("List1C", K::ListBox, 2190, 240));
  v.push_back(hidden("List1D", K::ListBox, 2460, 240));
  v.push_back(hidden("Text1D", K::TextBox, 2700, 285));
  v.push_back(hidden("List1E", K::ListBox, 3000, 240));
  v.push_back(hidden("Text1E", K::TextBox, 3240, 285));
  // Ends at 3540 + 240 = 3780, which leaves 435 of the frame's height of 4215 for further
  // controls.
  v.push_back(hidden("List1F", K::ListBox, 3540, 240));
  return v;
}
}  // namespace

// The static list is built once and is const, so references and pointers into it stay valid while
// the program runs.
const std::vector<LayoutEntry>& formLayout() {
  static const std::vector<LayoutEntry> layout = makeLayout();
  return layout;
}

// A row without a parent is a menu of its own, and the others name the menu they belong to. Rows
// without name and caption separate the groups of the edit menu.
const std::vector<MenuLayout>& menuLayout() {
  static const std::vector<MenuLayout> menus = {
      {"MunFile", {}, "ファイル", {}},
      {"MunFileSave", "MunFile", "上書き保存(&W)", "Ctrl+W"},
      // The edit menu. Its shortcuts are none of the other menus' (Ctrl+W, F, D,
      // S) and none of a text box's own keys: a text box keeps Ctrl+Z and Ctrl+Y
      // while it has the focus, and Ctrl+Shift with F, Insert or Delete means nothing to it.
      // Undo, redo and delete are disabled until the document can do them.
      {"mnuEdit", {}, "編集(&E)", {}},
      {"mnuEditUndo", "mnuEdit", "元に戻す(&U)", "Ctrl+Z", true},
      {"mnuEditRedo", "mnuEdit", "やり直し(&R)", "Ctrl+Y", true},
      {{}, "mnuEdit", {}, {}},
      {"mnuEditFind", "mnuEdit", "検索(&F)...", "Ctrl+Shift+F"},
      {"mnuEditFindNext", "mnuEdit", "次を検索(&N)", "F3", true},
      {"mnuEditFindPrevious", "mnuEdit", "前を検索(&P)", "Shift+F3", true},
      {{}, "mnuEdit", {}, {}},
      {"mnuEditInsert", "mnuEdit", "このレコードの後に挿入(&I)", "Ctrl+Shift+Ins", true},
      {"mnuEditDelete", "mnuEdit", "このレコードを削除(&D)", "Ctrl+Shift+Del", true},
      {"mnuKinou", {}, "機能", {}},
      {"mnuNext", "mnuKinou", "次の候補へ移動", "Ctrl+F"},
      {"mnuBack", "mnuKinou", "前の候補へ移動", "Ctrl+D"},
      {"mnuRenw", "mnuKinou", "現在の編集結果を反映させる(&S)", "Ctrl+S"},
  };
  return menus;
}

// This order differs from the order of the layout: Combo1ID stands in the first row of Frame1 but
// comes last here. The slider and the controls of the hidden frame are left out.
const std::vector<std::string_view>& tabOrder() {
  static const std::vector<std::string_view> order = {
      "List1N",    "Combo1N", "Combo1A",  "Combo1B",  "Combo1C",  "Text1P",  "Text1CT",
      "Text1CD",   "Combo1D", "Combo1E",  "Text1F",   "Combo1F",  "Text0",   "Command1D",
      "Command1F", "Text1CM", "Command1", "Command2", "Command3", "Combo1ID"};
  return order;
}

// Compares exact names in list order and returns the first match, or nullptr, which callers have
// to expect: menu entries, for instance, are not in this list.
const LayoutEntry* findLayout(std::string_view name) {
  for (const LayoutEntry& e : formLayout())
    if (e.name == name) return &e;
  return nullptr;
}

// The bracket in the prefix matters: "Label0(13)" is a caption label, while Label1NA, Label1N and
// Label1B, which start with empty captions, are not.
bool isCaptionLabel(const LayoutEntry& entry) {
  return entry.kind == ControlKind::Label && entry.name.starts_with("Label0(");
}

}  // namespace ui
