/*
 * Builds the texts about the journal of unsaved updates: the question whether to restore it,
 * warnings that it cannot be used or was set aside, and the report of changes that could not be
 * put back. The functions only compose text and choose buttons; showing a message, acting on the
 * answer and writing a file are left to the caller. Messages start from withText, and those that
 * need another title or other buttons overwrite these afterwards.
 */
#include "editor/commands/journal_messages.h"

#include <time.h>

#include "editor/commands/change_text.h"
#include "editor/commands/command_messages.h"
#include "editor/form/current_values.h"
#include "editor/form/page_navigation.h"

namespace editor {
namespace {

// At most this many updates are listed in a message; the file holds every one.
constexpr size_t kListedInMessage = 10;

ui::Message withText(std::string text, ui::MessageIcon icon) {
  ui::Message m;
  m.text = std::move(text);
  m.title = kDialogTitle;
  m.icon = icon;
  return m;
}

}  // namespace

// Whole seconds are enough for display, so the division drops the fraction: 1,500,000,000 ns
// becomes second 1. If the time cannot be converted, the result is an empty string.
std::string localTimeText(int64_t ns) {
  const time_t seconds = static_cast<time_t>(ns / 1'000'000'000);
  struct tm local {};
  char text[64] = "";
  if (localtime_r(&seconds, &local)) strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

ui::Message recoveryQuestion(size_t changed, size_t deleted, int64_t lastChangeNs) {
  std::string counted;
  // Each part appears only when its count is above zero, and the separator only when both do: 2
  // and 1 give "変更したレコード 2 件、削除したレコード 1 件".
  if (changed > 0) counted = "変更したレコード " + std::to_string(changed) + " 件";
  if (deleted > 0)
    counted += (counted.empty() ? "" : "、") + std::string("削除したレコード ") +
               std::to_string(deleted) + " 件";
  ui::Message m =
      withText(ui::messageLines(
                   {"前回保存されなかった作業(" + counted +
                        ")が編集の控えに残っています"
                        "(最後の変更: " +
                        localTimeText(lastChangeNs) + ")。",
                    "", "「復元する」: 変更を表に戻します(まだ保存されていない変更として)。",
                    "「破棄する」: 編集の控えを消し、ファイルのままで開きます。",
                    "「キャンセル」: "
                    "編集の控えを残したまま、ファイルのままで開きます(次の起動でまた尋ねます)。"}),
               ui::MessageIcon::Exclamation);
  m.title = "保存されなかった作業の復元";
  m.buttons = ui::MessageButtons::SaveDiscardCancel;
  // Restoring is the default answer, so confirming without choosing does not discard the work.
  m.defaultButton = ui::MessageResult::Save;
  m.saveCaption = "復元する(&R)";
  m.discardCaption = "破棄する(&D)";
  return m;
}

ui::Message journalProblem(std::string_view reason) {
  return withText(
      ui::messageLines({"編集の控え(保存前の更新の控え)を使えません。", reason,
                        "保存するまでの更新は、プログラムが異常終了すると失われます。"}),
      ui::MessageIcon::Exclamation);
}

ui::Message journalSetAside(std::string_view why, std::string_view setAsideName) {
  return withText(ui::messageLines({"編集の控えを読めないため、使わずに別の名前で残しました。", why,
                                    std::string("残したファイル: ") + std::string(setAsideName),
                                    "ファイルはそのままの内容で開きます。"}),
                  ui::MessageIcon::Exclamation);
}

// An empty keptIn means the changes could not be written to a file of their own; the closing line
// then says that they remain in the journal.
ui::Message unplacedChanges(const std::vector<db::RecordChange>& unplaced,
                            const std::string& keptIn) {
  std::string text =
      "次の " + std::to_string(unplaced.size()) +
      " 件の変更は、そのレコードがほかのプログラムによって変更されたか無くなったため、"
      "戻しませんでした:";
  for (size_t i = 0; i < unplaced.size() && i < kListedInMessage; ++i)
    text += "\r\n" + changeText(unplaced[i]);
  // With 12 changes, ten are listed and this line adds "ほか 2 件"; with exactly ten it is left out.
  if (unplaced.size() > kListedInMessage)
    text += "\r\nほか " + std::to_string(unplaced.size() - kListedInMessage) + " 件";
  text += keptIn.empty() ? "\r\nこれらの変更をファイルに残せなかったため、編集の控えに残しました。"
                         : "\r\n戻さなかったこれらの変更を次のファイルに残しました: " + keptIn;
  ui::Message m = withText(std::move(text), ui::MessageIcon::Exclamation);
  m.title = "戻せなかった変更";
  return m;
}

// Unlike the message, this text lists every change without a limit, each as its description
// followed by an indented line of its fields, and ends lines with a bare line feed.
std::string unplacedChangesText(const std::vector<db::RecordChange>& unplaced,
                                std::string_view databasePath) {
  std::string text = "戻せなかった変更 (" + std::string(databasePath) + ")\n";
  for (const db::RecordChange& change : unplaced)
    text += changeText(change) + "\n  " + fieldsText(change) + "\n";
  return text;
}

}  // namespace editor
