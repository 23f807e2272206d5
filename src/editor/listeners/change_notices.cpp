/*
 * Turns each change of the document into one sentence for the user and has the window announce it.
 * The listener asks the document whether the changed record still differs from the file; a
 * function without state of its own then picks the wording from that answer, the kind of change
 * and its clean flag. Where it gives no sentence, nothing is announced.
 */
#include "editor/listeners/change_notices.h"

#include "editor/listeners/unsaved_marks.h"

namespace editor {

namespace {
// Record 1 is the header's row, so record 5 is announced as page 4.
std::string pageOf(const DocumentChange& change) {
  return std::to_string(change.number - 1) + "ページのレコード";
}

const char* stillUnsaved(bool clean) {
  return clean ? "保存していない変更はありません" : "保存していない変更がほかにもあります";
}
}  // namespace

std::optional<std::string> changeNotice(const DocumentChange& change, bool recordDiffersFromFile) {
  // A restore of unsaved work at the start: its question said what it does.
  if (change.partOfRebase) return std::nullopt;
  switch (change.kind) {
    case DocumentChangeKind::Read:
    case DocumentChangeKind::Rebased:
      return std::nullopt;
    case DocumentChangeKind::Updated:
    case DocumentChangeKind::Restored: {
      // An undo can bring the record back to what the file holds. The unsaved mark would then be
      // wrong, so the sentence says it equals the file, and clean decides whether other changes
      // are still mentioned.
      std::string notice = pageOf(change);
      notice += change.kind == DocumentChangeKind::Restored ? "を元に戻しました。" : "：";
      if (recordDiffersFromFile) return notice + std::string(kUnsavedRowMark);
      return notice + "ファイルの内容と同じです。" + stillUnsaved(change.clean);
    }
    case DocumentChangeKind::Inserted:
      return pageOf(change) + "として新しいレコードを挿入しました。" + std::string(kUnsavedRowMark);
    case DocumentChangeKind::UpdatedMany:
      return std::string("複数のレコードを変更しました。") +
             (change.clean ? "保存していない変更はありません" : std::string(kUnsavedRowMark));
    case DocumentChangeKind::Removed:
      return pageOf(change) + "を削除しました。" +
             (change.clean ? "保存していない変更はありません" : "この削除はまだ保存されていません");
    case DocumentChangeKind::Added:
      return std::string("新しいレコードを") + std::to_string(change.number - 1) +
             "ページに追加し、ファイルに書き込みました";
    case DocumentChangeKind::GivenUp:
      // 保存せずに閉じる: the window goes, and nothing was saved to be told of.
      return std::nullopt;
    case DocumentChangeKind::Saved:
      return change.clean ? "すべての変更が保存されています"
                          : "保存しました。保存していない変更がまだあります";
  }
  return std::nullopt;
}

ChangeNotices::ChangeNotices(SkillDocument& document, ui::FrSkillNPC& form)
    : AttachedListener(document), form_(form) {}

void ChangeNotices::documentChanged(const DocumentChange& change) {
  // A change of no single record has no id, so that is tested before it is dereferenced. A removal
  // is not asked about, as its sentence depends on clean alone.
  const bool differs = change.record && change.kind != DocumentChangeKind::Removed &&
                       document_.differsFromFile(*change.record);
  if (const auto notice = changeNotice(change, differs)) form_.window.announce(*notice);
}

}  // namespace editor
