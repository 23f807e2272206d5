/*
 * Gives the find window its captions and its starting state, with searching and replacing disabled
 * until other code enables them.
 */
#include "ui/find_form.h"

namespace ui {

FindForm::FindForm() {
  window.setCaption(kFindWindowCaption);
  // No observer is set during construction, so these changes reach no view; one that attaches
  // later has to read the state itself.
  window.setVisible(false);
  textCaption.setCaption("検索する文字列(&T):");
  fieldCaption.setCaption("検索する項目(&I):");
  findNext.setCaption("次を検索(&N)");
  findPrevious.setCaption("前を検索(&P)");
  close.setCaption("閉じる");
  findAll.setCaption("すべて検索(&A)");
  replaceCaption.setCaption("置換後の値(&W):");
  replaceFieldCaption.setCaption("置換する項目(&O):");
  replaceAll.setCaption("すべて置換(&L)");
  cancel.setCaption("中止(&C)");
  results.setVisible(false);  // until すべて検索 makes the list
  progress.setVisible(false);
  cancel.setVisible(false);
  // Nothing to find yet.
  findNext.setEnabled(false);
  findPrevious.setEnabled(false);
  findAll.setEnabled(false);
  replaceAll.setEnabled(false);
}

}  // namespace ui
