#pragma once
// The main window FrSkillNPC: every control by its name, in its design state.
// The form holds state only; the editor connects the notification handlers and
// the Qt view mirrors the visible controls.
#include <array>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/find_form.h"
#include "ui/form_layout.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

namespace ui {

class FrSkillNPC {
 public:
  FrSkillNPC();
  FrSkillNPC(const FrSkillNPC&) = delete;
  FrSkillNPC& operator=(const FrSkillNPC&) = delete;

  Window window{std::string(kWindowName)};

  // On the window itself.
  Frame Frame1{"Frame1"};
  std::array<Label, 14> Label0{makeLabel0()};
  TextBox Text0{"Text0"};
  PushButton Command1D{"Command1D"}, Command1F{"Command1F"}, Command1{"Command1"},
      Command3{"Command3"}, Command2{"Command2"};
  Slider Slider0{"Slider0"};
  Frame Frame1D{"Frame1D"};

  // Inside Frame1.
  DropDownList Combo1N{"Combo1N"}, Combo1ID{"Combo1ID"}, Combo1A{"Combo1A"}, Combo1B{"Combo1B"},
      Combo1C{"Combo1C"}, Combo1D{"Combo1D"}, Combo1E{"Combo1E"}, Combo1F{"Combo1F"};
  ListBox List1N{"List1N"};
  TextBox Text1CM{"Text1CM"}, Text1P{"Text1P"}, Text1CT{"Text1CT"}, Text1CD{"Text1CD"},
      Text1F{"Text1F"};
  Label Label1NA{"Label1NA"};

  // Inside the hidden Frame1D: the code lists and value boxes of the shown record.
  ListBox List1N2{"List1N2"}, List1A{"List1A"}, List1B{"List1B"}, List1C{"List1C"},
      List1D{"List1D"}, List1E{"List1E"}, List1F{"List1F"};
  TextBox Text1N2{"Text1N2"}, Text1B{"Text1B"}, Text1C{"Text1C"}, Text1D{"Text1D"},
      Text1E{"Text1E"};
  Label Label1N{"Label1N"}, Label1B{"Label1B"};

  // The menu bar.
  MenuEntry MunFile{"MunFile"}, MunFileSave{"MunFileSave"}, mnuKinou{"mnuKinou"},
      mnuNext{"mnuNext"}, mnuBack{"mnuBack"}, mnuRenw{"mnuRenw"};
  // The edit menu, between ファイル and 機能.
  MenuEntry mnuEdit{"mnuEdit"}, mnuEditUndo{"mnuEditUndo"}, mnuEditRedo{"mnuEditRedo"},
      mnuEditFind{"mnuEditFind"}, mnuEditFindNext{"mnuEditFindNext"},
      mnuEditFindPrevious{"mnuEditFindPrevious"}, mnuEditInsert{"mnuEditInsert"},
      mnuEditDelete{"mnuEditDelete"};

  // The find window, opened by mnuEditFind.
  FindForm findWindow;

  // A control by its name ("Text0", "Label0(3)", "MunFileSave", "FrSkillNPC"), or nullptr.
  Control* control(std::string_view name);
  // Every control and menu entry, in layout order, the window first.
  const std::vector<Control*>& controls() const { return controls_; }

 private:
  static std::array<Label, 14> makeLabel0();
  void applyDesign();

  std::vector<Control*> controls_;
};

}  // namespace ui
