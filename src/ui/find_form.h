#pragma once
// The find window: a window of its own beside FrSkillNPC that stays open while the
// user goes on working (not modal). The editor fills and connects it; the view
// mirrors it as a dialog. It starts hidden; setting its window visible opens it.
#include <string_view>

#include "ui/control.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

namespace ui {

inline constexpr std::string_view kFindWindowCaption = "検索";

class FindForm {
 public:
  FindForm();
  FindForm(const FindForm&) = delete;
  FindForm& operator=(const FindForm&) = delete;

  Window window{"FindWindow"};
  Label textCaption{"FindTextCaption"};
  TextBox text{"FindText"};  // what to find; kept while the window is closed
  Label fieldCaption{"FindFieldCaption"};
  DropDownList field{"FindField"};  // entry 0 all fields, then one field by its caption
  PushButton findNext{"FindNext"}, findPrevious{"FindPrevious"}, close{"FindClose"};
  Label count{"FindCount"};    // "12 件中 3 件目"
  Label notice{"FindNotice"};  // the search went round, or found nothing

  // Every match at once: one row a matching record, kept current while the table
  // changes; picking a row shows its page.
  PushButton findAll{"FindAll"};
  ListBox results{"FindResults"};

  // Replacing one field (replaceField, entry f field f) of every matching record
  // with one value.
  Label replaceCaption{"FindReplaceCaption"};
  TextBox replaceText{"FindReplaceText"};
  Label replaceFieldCaption{"FindReplaceFieldCaption"};
  DropDownList replaceField{"FindReplaceField"};
  PushButton replaceAll{"FindReplaceAll"};
  // Shown while a long replacement runs; cancel takes it back whole.
  ProgressBar progress{"FindProgress"};
  PushButton cancel{"FindCancel"};
};

}  // namespace ui
