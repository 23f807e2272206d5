/*
 * Builds the message boxes for adding, updating, saving and reloading as plain values; showing
 * them is left to the caller. Refusals and failures go through warning, which gives them the same
 * title, icon and single OK button, while the add question and its confirmation fill in their own.
 * The caller's reason or field caption is set between fixed sentences that tell the user what
 * became of the file and the edits.
 */
#include "editor/command_messages.h"

#include <initializer_list>

#include "db/skill_database.h"

namespace editor {
namespace {

// The separator depends on the text so far, not on the part's position: an empty first part adds
// no line, but an empty part later on leaves a blank one.
std::string lines(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (!text.empty()) text += "\r\n";
    text += part;
  }
  return text;
}

ui::Message warning(std::string text) {
  ui::Message m;
  m.text = std::move(text);
  m.title = kProgramName;
  m.buttons = ui::MessageButtons::Ok;
  m.icon = ui::MessageIcon::Exclamation;
  m.defaultButton = ui::MessageResult::Ok;
  return m;
}

std::string quoted(std::string_view caption) {
  return "「" + std::string(caption) + "」";
}

const std::string kFile = db::kSkillDatabaseFile;

}  // namespace

ui::Message addQuestion() {
  ui::Message m;
  m.text =
      lines({"現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます",
             "現在編集されている項目内容を新たに追加します。よろしいですか？"});
  m.title = "新規項目追加";
  m.buttons = ui::MessageButtons::YesNo;
  m.icon = ui::MessageIcon::None;
  m.defaultButton = ui::MessageResult::Yes;
  return m;
}

ui::Message addedInformation() {
  ui::Message m;
  m.text = lines({"skill_npc_db.txt へ", "現在の編集内容で新たにモンスターを配置しました"});
  m.title = kProgramName;
  m.buttons = ui::MessageButtons::Ok;
  m.icon = ui::MessageIcon::None;
  m.defaultButton = ui::MessageResult::Ok;
  return m;
}

ui::Message refusedUpdate(std::string_view fieldCaption, std::string_view reason) {
  return warning(lines({quoted(fieldCaption) + " の値はデータベースに書き込めません", reason,
                        "この項目は更新していません"}));
}

ui::Message refusedAdd(std::string_view fieldCaption, std::string_view reason) {
  return warning(lines({quoted(fieldCaption) + " の値はデータベースに書き込めません", reason,
                        "項目は追加していません"}));
}

ui::Message saveFailed(std::string_view reason) {
  return warning(lines({kFile + " を保存できませんでした", reason,
                        "ファイルは元のままです。編集内容は保持しています"}));
}

ui::Message appendFailed(std::string_view reason) {
  return warning(
      lines({kFile + " へ項目を追加できませんでした", reason, "ファイルは元のままです"}));
}

// Only for a failure after the append has succeeded, since the text says that the new record is
// already at the end of the file.
ui::Message reloadFailed(std::string_view reason) {
  return warning(lines({kFile + " を読み直せませんでした", reason,
                        "追加した項目はファイルの末尾に書き込まれています",
                        "表示中のデータは追加前のままです"}));
}

}  // namespace editor
