/*
 * Sets the captions on construction and hides the window; both search buttons start disabled,
 * while the close button is left enabled-state untouched.
 */
#include "ui/find_form.h"

namespace ui {

FindForm::FindForm() {
  window.setCaption(kFindWindowCaption);
  window.setVisible(false);
  textCaption.setCaption("検索する文字列(&T):");
  fieldCaption.setCaption("検索する項目(&I):");
  findNext.setCaption("次を検索(&N)");
  findPrevious.setCaption("前を検索(&P)");
  close.setCaption("閉じる");
  // Nothing to find yet.
  findNext.setEnabled(false);
  findPrevious.setEnabled(false);
}

}  // namespace ui
