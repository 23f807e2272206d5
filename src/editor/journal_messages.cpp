/*
 * Turns what the recovery journal reports into finished message boxes and one plain text, without
 * showing or writing either. Each box is built by withText, which sets the shared title and icon;
 * recoveryQuestion then adds its own buttons. A change that could not be restored is rendered by
 * pageText and fieldsText for the box and the file text alike, so the two name it in the same
 * words.
 */
#include "editor/journal_messages.h"

#include <time.h>

#include "editor/command_messages.h"
#include "editor/current_values.h"
#include "editor/page_navigation.h"

namespace editor {
namespace {

// At most this many updates are listed in a message; the file holds every one.
constexpr size_t kListedInMessage = 10;

ui::Message withText(std::string text, ui::MessageIcon icon) {
  ui::Message m;
  m.text = std::move(text);
  m.title = kProgramName;
  m.icon = icon;
  return m;
}

// Records count from the file's header, so a change to record 2 reads "ページ 1", the number the user
// sees in the editor.
std::string pageText(const journal::PlacedChange& change) {
  return "ページ " + std::to_string(pageOfRecord(change.record));
}

// The fields of a change, "caption=value" joined by "、".
std::string fieldsText(const journal::PlacedChange& change) {
  if (change.deleted) return "(削除)";
  std::string text;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    // Once a field is written text holds at least its "=", so the separator is right even when the
    // values are empty.
    if (!text.empty()) text += "、";
    text += std::string(fieldCaption(f)) + "=" + change.values[f];
  }
  return text;
}

}  // namespace

std::string localTimeText(int64_t ns) {
  const time_t seconds = static_cast<time_t>(ns / 1'000'000'000);
  struct tm local {};
  // Stays empty when localtime_r fails, so the caller then gets an empty string rather than
  // leftover bytes.
  char text[64] = "";
  if (localtime_r(&seconds, &local)) strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

ui::Message recoveryQuestion(size_t updates, int64_t lastUpdateNs) {
  ui::Message m = withText(
      ui::messageLines({"前回保存されなかった更新が " + std::to_string(updates) +
                            " 件、作業の記録に残っています"
                            "(最後の更新: " +
                            localTimeText(lastUpdateNs) + ")。",
                        "", "「復元する」: 更新を表に戻します(まだ保存されていない更新として)。",
                        "「破棄する」: 記録を消し、ファイルのままで開きます。",
                        "Esc: 記録を残したままファイルのままで開きます(次の起動でまた尋ねます)。"}),
      ui::MessageIcon::Exclamation);
  m.buttons = ui::MessageButtons::SaveDiscardCancel;
  // The default is the choice that loses nothing: discarding has to be picked deliberately.
  m.defaultButton = ui::MessageResult::Save;
  m.saveCaption = "復元する(&R)";
  m.discardCaption = "破棄する(&D)";
  return m;
}

ui::Message journalProblem(std::string_view reason) {
  return withText(
      ui::messageLines({"作業の記録(保存前の更新の控え)を使えません。", reason,
                        "保存するまでの更新は、プログラムが異常終了すると失われます。"}),
      ui::MessageIcon::Exclamation);
}

ui::Message journalSetAside(std::string_view why, std::string_view setAsideName) {
  return withText(ui::messageLines({"作業の記録を読めないため、使わずに別の名前で残しました。", why,
                                    std::string("残したファイル: ") + std::string(setAsideName),
                                    "ファイルはそのままの内容で開きます。"}),
                  ui::MessageIcon::Exclamation);
}

ui::Message unplacedUpdates(const std::vector<journal::PlacedChange>& unplaced,
                            const std::string& keptIn) {
  std::string text = "次の " + std::to_string(unplaced.size()) +
                     " 件の更新は、その項目がほかのプログラムによって変更されたか無くなったため、"
                     "戻しませんでした:";
  for (size_t i = 0; i < unplaced.size() && i < kListedInMessage; ++i)
    text += "\r\n" + pageText(unplaced[i]) + ": " + fieldsText(unplaced[i]);
  // With 12 updates, ten are listed and this line reports the other 2; with exactly ten it is left
  // out.
  if (unplaced.size() > kListedInMessage)
    text += "\r\nほか " + std::to_string(unplaced.size() - kListedInMessage) + " 件";
  text += keptIn.empty() ? "\r\nこれらの更新をファイルに残せませんでした。"
                         : "\r\nすべての更新を次のファイルに残しました: " + keptIn;
  return withText(std::move(text), ui::MessageIcon::Exclamation);
}

// Unlike the box, this lists every update without a limit and ends lines with "\n" alone.
std::string unplacedUpdatesText(const std::vector<journal::PlacedChange>& unplaced,
                                std::string_view databasePath) {
  std::string text = "戻せなかった更新 (" + std::string(databasePath) + ")\n";
  for (const journal::PlacedChange& change : unplaced)
    text += pageText(change) + ": " + fieldsText(change) + "\n";
  return text;
}

}  // namespace editor
