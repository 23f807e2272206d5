/*
 * Plays a random user on the form: step draws one action, carries it out through the controls and
 * returns a description for the failure trail. Each choice comes from random_, so an added or
 * removed draw changes the walk that follows for the same seed. focused_ remembers which text box
 * has the focus; moveFocus alone changes it in these methods, so that leaving and entering
 * handlers run in the order a user would cause.
 */
#include "user_actions.h"

#include <array>
#include <string_view>

namespace property {

namespace {
// What the user types: digits most, then letters, blanks, signs and wide characters.
constexpr std::array<std::string_view, 24> kKeys = {
    "0", "1", "2", "3", "5", "7", "9", "0", "1",      "4",      "6",      "8",
    "a", "Z", "x", " ", " ", "-", ".", "+", "\u3000", "\u3042", "\uff11", "e"};

// The byte offset of the first units UTF-16 code units of an UTF-8 text.
size_t byteOffset(std::string_view text, int units) {
  // The lead byte tells a character's length; a four-byte one takes two units. In "aあ5", 2 units
  // end at byte 4. The loop moves by whole characters, and a count of zero or less gives 0.
  size_t i = 0;
  while (i < text.size() && units > 0) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units -= length == 4 ? 2 : 1;
    i += length;
  }
  return std::min(i, text.size());
}

// Continuation bytes are skipped, so "aあ" with its 4 bytes counts as 2 units.
int utf16Length(std::string_view text) {
  int units = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  return units;
}
}  // namespace

// An empty list gives -1, which also keeps the modulo from dividing by zero. Three draws in eight
// go to the special entries; the rest spread over the whole list, those entries included.
int32_t UserActions::randomIndex(int32_t count) {
  if (count <= 0) return -1;
  // The first two entries and the last are special (headers, "無条件", the end).
  switch (random_() % 8) {
    case 0:
      return 0;
    case 1:
      return std::min(1, count - 1);
    case 2:
      return count - 1;
    default:
      return static_cast<int32_t>(random_() % count);
  }
}

std::string UserActions::randomText() {
  std::string text;
  const int keys = 1 + static_cast<int>(random_() % 6);
  // Half of the table's entries are plain digits, and repeated entries come up more often.
  for (int i = 0; i < keys; ++i) text += kKeys[random_() % kKeys.size()];
  return text;
}

// A null target means that the focus goes to something other than a text box. Moving to the box
// that already has it runs no handler and returns an empty text.
std::string UserActions::moveFocus(ui::TextBox* to) {
  if (focused_ == to) return {};
  std::string what;
  if (focused_) {
    what += "leave " + focused_->name() + "; ";
    ui::TextBox* left = focused_;
    // Cleared before the handler runs, so no box counts as focused while the old one is being
    // left.
    focused_ = nullptr;
    left->focusOut();
  }
  if (to) {
    focused_ = to;
    what += "enter " + to->name() + "; ";
    to->focusIn();
  }
  return what;
}

std::string UserActions::pick(ui::ListBox& list) {
  std::string what = moveFocus(nullptr);  // the list takes the focus
  // Counted after the focus has moved, because a leaving handler may change the list.
  const int32_t i = randomIndex(list.count());
  list.userSelect(i);
  return what + "pick " + std::to_string(i) + " in " + list.name();
}

std::string UserActions::click(ui::Command& command) {
  std::string what;
  // Menu commands leave the focus where it is, so their handlers run without the edited box having
  // been left.
  if (command.kind() == ui::ControlKind::PushButton) what = moveFocus(nullptr);
  command.click();
  return what + "click " + command.name();
}

// Typing replaces the selection, or goes where the cursor stands; the box takes no
// more characters than its limit, as the window's box does.
std::string UserActions::type(ui::TextBox& box) {
  // The focus moves first: an entering handler may change the text or the selection, which are
  // read below.
  std::string what = moveFocus(&box);
  const std::string old = box.text();
  std::string typed;
  std::string text;
  int cursor = 0;
  switch (random_() % 6) {
    case 0:  // delete everything
      what += "clear " + box.name();
      break;
    case 1: {  // backspace at the end
      text = old;
      if (!text.empty()) text.erase(byteOffset(text, utf16Length(text) - 1));
      cursor = utf16Length(text);
      what += "backspace in " + box.name();
      break;
    }
    default: {
      typed = randomText();
      // The selection is counted in UTF-16 units, the string in bytes. In "12あ4" with start 2 and
      // length 1, bytes 2 to 5 are replaced; typing "9" gives "1294" with the cursor at 3.
      const size_t start = byteOffset(old, box.selStart());
      const size_t end = byteOffset(old, box.selStart() + box.selLength());
      text = old.substr(0, start) + typed + old.substr(end);
      cursor = box.selStart() + utf16Length(typed);
      // The excess is cut from the end: with a limit of 5, "67" typed at 2 in "12345" becomes
      // "12673", cursor at 4. A limit of 0 cuts nothing.
      if (box.maxLength() > 0 && utf16Length(text) > box.maxLength()) {
        text = text.substr(0, byteOffset(text, box.maxLength()));
        cursor = std::min(cursor, box.maxLength());
      }
      what += "type \"" + typed + "\" into " + box.name();
    }
  }
  box.userEdit(text);
  box.setSelection(cursor, 0);
  // The text is read back after the edit, so the trail also shows what the handlers made of it.
  return what + " -> \"" + box.text() + "\"";
}

std::string UserActions::typePageNumber() {
  const int last = form_.Slider0.Max();
  static const std::array<const char*, 7> kOdd = {"0", "", "-1", "1.5", "abc", " 7", "99999"};
  std::string text;
  switch (random_() % 5) {
    case 0:
      text = kOdd[random_() % kOdd.size()];
      break;
    // Draws the last page or one of the two numbers just past it.
    case 1:
      text = std::to_string(last + static_cast<int>(random_() % 3));
      break;
    default:
      // At least 1 as divisor, in case the slider's maximum is 0.
      text = std::to_string(1 + random_() % std::max(1, last));
      break;
  }
  // These texts are plain ASCII, so bytes and characters are the same here and for the cursor
  // below.
  if (text.size() > 5) text.resize(5);
  std::string what = moveFocus(&form_.Text0);
  form_.Text0.userEdit(text);
  form_.Text0.setSelection(static_cast<int>(text.size()), 0);
  return what + "set Text0 to \"" + text + "\" -> \"" + form_.Text0.text() + "\"";
}

// A search from the find window or the edit menu: a text typed or the last one
// again, then the next or the previous match.
std::string UserActions::find() {
  ui::FindForm& w = form_.findWindow;
  std::string what;
  // With no earlier text to repeat, one is always typed. The edit goes straight to the find
  // window's box, without moveFocus.
  if (random_() % 2 || w.text.text().empty()) {
    w.text.userEdit(randomText());
    what = "find \"" + w.text.text() + "\"; ";
  }
  if (random_() % 4 == 0) w.field.userSelect(randomIndex(w.field.count()));
  ui::Command* commands[] = {&w.findNext, &w.findPrevious, &form_.mnuEditFindNext,
                             &form_.mnuEditFindPrevious};
  return what + click(*commands[random_() % std::size(commands)]) + " -> page " +
         form_.Text0.text();
}

std::string UserActions::step() {
  ui::FrSkillNPC& f = form_;
  // Cases 9 to 11 all type into fields, which makes typing more frequent than any single pick.
  switch (random_() % 21) {
    case 0:
      return pick(f.Combo1N);
    case 1:
      return pick(f.Combo1ID);
    case 2:
      return pick(f.Combo1A);
    case 3:
      return pick(f.Combo1B);
    case 4:
      return pick(f.Combo1C);
    case 5:
      return pick(f.Combo1D);
    case 6:
      return pick(f.Combo1E);
    case 7:
      return pick(f.Combo1F);
    case 8:
      return pick(f.List1N);
    case 9: {
      ui::TextBox* boxes[] = {&f.Text1P, &f.Text1CT, &f.Text1CD, &f.Text1F, &f.Text1CM, &f.Text0};
      return type(*boxes[random_() % std::size(boxes)]);
    }
    case 10:
      return type(random_() % 2 ? f.Text1P : f.Text1CD);
    case 11:
      return type(random_() % 2 ? f.Text1CT : f.Text1F);
    case 12:
      return typePageNumber();
    case 13: {
      ui::TextBox* boxes[] = {&f.Text1P,  &f.Text1CT, &f.Text1CD, &f.Text1F,
                              &f.Text1CM, &f.Text0,   nullptr};
      // The draw may hit the box that already has the focus, or null when none has it; then
      // nothing happens and the trail says so.
      const std::string what = moveFocus(boxes[random_() % std::size(boxes)]);
      return what.empty() ? "focus stays" : what;
    }
    case 14:
      return click(f.Command1F);
    case 15:
      return click(f.Command1D);
    case 16:
      return click(f.mnuNext);
    case 17:
      return click(f.mnuBack);
    case 18:
      return click(f.Command1);
    case 19:
      return find();
    default:
      // The menu command here is the rarest action, one step in 84 on average (1/21 × 1/4); the
      // other draws give Command1F extra weight.
      if (random_() % 4) return click(f.Command1F);
      return click(f.mnuRenw);
  }
}

}  // namespace property
