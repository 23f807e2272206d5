/*
 * Builds the texts, buttons and default answers of the editor's command messages; it shows nothing
 * and changes no data. Plain notices go through warning and questions that may cost work through
 * warningQuestion, while the add question and its confirmation set their own fields. Failures are
 * first turned into a reason by failureReason, which a caller can hand to saveFailed, appendFailed
 * or reloadFailed. Several texts state what happened to the file or the table, so each must be
 * used only at the point where that is true.
 */
#include "editor/commands/command_messages.h"

#include "db/error_number.h"
#include "db/failure_translation.h"
#include "db/skill_database.h"
#include "rules/fields.h"

namespace editor {
namespace {

ui::Message warning(std::string text) {
  ui::Message m;
  m.text = std::move(text);
  m.title = kDialogTitle;
  m.buttons = ui::MessageButtons::Ok;
  m.icon = ui::MessageIcon::Exclamation;
  m.defaultButton = ui::MessageResult::Ok;
  return m;
}

std::string quoted(std::string_view caption) {
  return "「" + std::string(caption) + "」";
}

// Built when the program starts, so no message function that uses it may be called from the
// initialiser of a global in another source file.
const std::string kFile = db::kSkillDatabaseFile;

// Any number without a case of its own gets the general sentence, so a new error number still
// yields a readable message before it is given a reason here.
std::string_view reasonOfNumber(int number) {
  switch (number) {
    case db::kFileNotFound:
      return "ファイルが見つかりません";
    case db::kDiskFull:
      return "ディスクの空き容量が足りません";
    case db::kInputPastEnd:
      return "ファイルの形式が不正です(レコードの途中で終わっています)";
    case db::kFileAccess:
      return "ファイルに書き込めないか、読み込めません(読み取り専用またはアクセス権がありません)";
    case db::kOutOfMemory:
      return "メモリが足りません";
    case db::kOverflow:
      return "レコード数が上限を超えています";
    case db::kNotCodePage932:
      return "シフトJIS(コードページ932)として読めないバイトがあります";
    case db::kNotEncodable:
      return "シフトJIS(コードページ932)で書けない文字があります";
    case db::kFileLocked:
      return "ほかのプログラムがファイルをロックしています("
             "しばらく待ちましたが解除されませんでした)";
    case db::kNotRegularFile:
      return db::kNotRegularFileReason;
    case db::kChangedOnDisk:
      return "保存の直前にほかのプログラムがファイルを変更しました";
    case db::kFileChanged:
      return db::kFileChangedReason;
    case db::kSaveBackupLeft:
      return "前回の保存が途中で終わったため、元の内容の控え skill_npc_db.txt.save-backup "
             "が作業フォルダに残っています。skill_npc_db.txt が壊れていれば、エディタを閉じてから"
             "控えの内容を写して戻し(cp skill_npc_db.txt.save-backup skill_npc_db.txt)、控えを"
             "削除してください。壊れていなければ控えを削除してください";
    default:
      return "ファイル操作に失敗しました";
  }
}

// A question before something that may lose someone's work.
ui::Message warningQuestion(std::string text, ui::MessageButtons buttons,
                            ui::MessageResult defaultButton) {
  ui::Message m;
  m.text = std::move(text);
  m.title = kDialogTitle;
  m.buttons = buttons;
  m.icon = ui::MessageIcon::Exclamation;
  m.defaultButton = defaultButton;
  return m;
}

}  // namespace

// Gives the reason for the number on one line and the exception's own text on the next, so the
// details stay visible even when the reason is only the general one. With number 0 the bracketed
// error number is left out.
std::string failureReason(const std::exception& failure) {
  const int number = db::errorNumberOf(failure);
  std::string reason(reasonOfNumber(number));
  if (number != 0) reason += "(エラー番号 " + std::to_string(number) + ")";
  return ui::messageLines({reason, failure.what()});
}

ui::Message addQuestion() {
  ui::Message m;
  m.text = ui::messageLines(
      {"現在更新中のデータがあり、まだデータ保存していない場合も、その更新と削除は保存して"
       "いない変更として残ります(ファイルに書き込むのは追加するレコードだけです)",
       "現在編集されている項目内容を新たに追加します。よろしいですか？"});
  m.title = "新規項目追加";
  m.buttons = ui::MessageButtons::YesNo;
  m.icon = ui::MessageIcon::None;
  m.defaultButton = ui::MessageResult::Yes;
  return m;
}

ui::Message addedInformation() {
  ui::Message m;
  m.text =
      ui::messageLines({"skill_npc_db.txt へ", "現在の編集内容で新たにモンスターを配置しました"});
  m.title = kProgramName;
  m.buttons = ui::MessageButtons::Ok;
  m.icon = ui::MessageIcon::None;
  m.defaultButton = ui::MessageResult::Ok;
  return m;
}

namespace {

// "名前 (CODE)", or the code alone without a name.
std::string namedCode(std::string_view name, std::string_view code) {
  if (name.empty()) return std::string(code);
  return std::string(name) + " (" + std::string(code) + ")";
}

}  // namespace

// No is the default, so confirming without reading deletes nothing. Either name may be empty, in
// which case its code stands alone.
ui::Message deleteQuestion(int32_t page, std::string_view monsterName, std::string_view monsterLink,
                           std::string_view skillName, std::string_view skillId) {
  ui::Message m = warningQuestion(
      ui::messageLines({"ページ " + std::to_string(page) + " のレコードを削除します",
                        "モンスター: " + namedCode(monsterName, monsterLink),
                        "スキル: " + namedCode(skillName, skillId),
                        "削除は保存するまでファイルに書き込まれず、「元に戻す」で取り消せます",
                        "削除してよろしいですか？"}),
      ui::MessageButtons::YesNo, ui::MessageResult::No);
  m.title = "レコードの削除";
  return m;
}

ui::Message headerNotDeletable() {
  return warning(
      ui::messageLines({"1 行目の見出しのレコードは削除できません",
                        "見出しはファイルの形式の一部です。レコードは削除していません"}));
}

ui::Message onlyRecordNotDeletable() {
  return warning(ui::messageLines({"見出しのほかにレコードがひとつしかないため、削除できません",
                                   "データベースには見出しのほかに少なくともひとつのレコードが必要"
                                   "です。レコードは削除していません"}));
}

// For a record that changed while the question was open: the answer was given for other contents,
// so the caller must have dropped the deletion before showing this.
ui::Message deletionOvertaken(int32_t page) {
  return warning(ui::messageLines(
      {"確認の間にページ " + std::to_string(page) + " のレコードが変わったため、削除をやめました",
       "ファイルが読み直されるなどして、答えたときのレコードではなくなりました",
       "ページを確かめて、もう一度「このレコードを削除」を選んでください",
       "レコードは削除していません"}));
}

ui::Message updateOvertaken(int32_t page) {
  return warning(ui::messageLines(
      {"確認の間にページ " + std::to_string(page) + " のレコードが変わったため、更新をやめました",
       "ファイルが読み直されるなどして、画面の値も入れ替わりました",
       "ページ " + std::to_string(page) + " を表示して確かめ、もう一度入力してください",
       "レコードは更新していません"}));
}

ui::Message closeQuestion() {
  // The three buttons come back as Save, Discard and Cancel whatever their captions say, and
  // askBeforeClosing switches on those results.
  ui::Message m = warningQuestion(
      ui::messageLines({kFile + " へ保存していない更新があります",
                        "保存してから閉じますか？保存せずに閉じると、その更新は失われます"}),
      ui::MessageButtons::SaveDiscardCancel, ui::MessageResult::Save);
  m.saveCaption = "保存して閉じる(&S)";
  m.discardCaption = "保存せずに閉じる(&N)";
  return m;
}

// Cancel is the default because overwriting loses the other program's changes, while cancelling
// keeps both the file and the edits.
ui::Message changedByAnotherProgram() {
  ui::Message m = warningQuestion(
      ui::messageLines({kFile + " は、読み込んだ後(または最後に保存した後)"
                                "にほかのプログラムによって変更されています",
                        "上書きすると、ほかのプログラムによる変更は失われます。上書きしますか？",
                        "キャンセルすると何も書き込まず、編集内容はそのまま保持します"}),
      ui::MessageButtons::OverwriteCancel, ui::MessageResult::Cancel);
  m.overwriteCaption = "上書きする(&O)";
  return m;
}

namespace {

// At most this many changes are named in a question; the count names them all.
constexpr size_t kNamedInQuestion = 10;

// The changes, one a line, after how many there are.
std::vector<std::string> namedChanges(const std::vector<std::string>& changes) {
  // The count is of all changes, not just those listed below. With 12 changes this line says 12,
  // ten are named, and a last line says that there are 2 more.
  std::vector<std::string> lines{"保存していない変更のうち " + std::to_string(changes.size()) +
                                 " 件は、そのレコードがほかのプログラムによって変更されたか"
                                 "なくなったため、読み直した内容に移せません:"};
  for (size_t i = 0; i < changes.size() && i < kNamedInQuestion; ++i)
    lines.push_back("  " + changes[i]);
  // Strictly greater, so exactly ten changes are all named and no line about zero others follows.
  if (changes.size() > kNamedInQuestion)
    lines.push_back("  ほか " + std::to_string(changes.size() - kNamedInQuestion) + " 件");
  return lines;
}

// Shared by the questions before an add and after a reading. The caller supplies the two sentences
// that explain yes and no, because their consequences differ; No is the default in both, as it is
// the answer that keeps the changes.
ui::Message notPlacedQuestion(const std::vector<std::string>& changes, std::string yes,
                              std::string no) {
  std::vector<std::string> lines{kFile +
                                 " は、読み込んだ後(または最後に保存した後)"
                                 "にほかのプログラムによって変更されています"};
  for (std::string& line : namedChanges(changes)) lines.push_back(std::move(line));
  lines.push_back(std::move(yes));
  lines.push_back(std::move(no));
  std::string text;
  // Joined by hand because the number of lines is known only at run time, while the other messages
  // pass a fixed list.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return warningQuestion(std::move(text), ui::MessageButtons::YesNo, ui::MessageResult::No);
}

}  // namespace

ui::Message changesNotPlacedBeforeAdd(const std::vector<std::string>& changes) {
  return notPlacedQuestion(changes, "追加すると、これらの変更は失われます。追加しますか？",
                           "いいえを選ぶと何も書き込まず、変更はそのまま保持します");
}

// The record is already in the file by now, so unlike in the question before an add, No cannot
// promise that nothing was written; it only keeps the table as it was.
ui::Message changesNotPlacedAfterRead(const std::vector<std::string>& changes) {
  return notPlacedQuestion(
      changes, "はいを選ぶと読み直した内容を表示し、これらの変更は失われます。",
      "いいえを選ぶと表を読み直す前のまま保持します(追加したレコードはファイルの末尾にあります)");
}

namespace {
// The common form of the three refusals below; only the last sentence, which says what was not
// done, differs between them.
ui::Message unwritableValue(std::string_view fieldCaption, std::string_view reason,
                            std::string_view outcome) {
  return warning(ui::messageLines(
      {quoted(fieldCaption) + " の値はデータベースに書き込めません", reason, outcome}));
}
}  // namespace

ui::Message refusedUpdate(std::string_view fieldCaption, std::string_view reason) {
  return unwritableValue(fieldCaption, reason, "このレコードは更新していません");
}

ui::Message refusedAdd(std::string_view fieldCaption, std::string_view reason) {
  return unwritableValue(fieldCaption, reason, "レコードは追加していません");
}

ui::Message refusedInsert(std::string_view fieldCaption, std::string_view reason) {
  return unwritableValue(fieldCaption, reason, "レコードは挿入していません");
}

namespace {
constexpr std::string_view kNothingReplaced = "何も置換していません";
constexpr size_t kRefusalsNamed = 5;  // the message names the first few
}  // namespace

// For a value that is refused for the field as such, so one reason is enough; refusedRecords is
// for reasons that differ from record to record.
ui::Message refusedReplacement(std::string_view fieldCaption, std::string_view value,
                               std::string_view reason) {
  return warning(
      ui::messageLines({quoted(fieldCaption) + "には" + quoted(value) + "を入れられません", reason,
                        kNothingReplaced}));
}

ui::Message refusedRecords(std::string_view fieldCaption, std::string_view value,
                           const std::vector<RefusedRecord>& refused) {
  // The total comes first because only five records are named: with 7 refused, five pages are
  // listed with their reasons and the last count is 2.
  std::string text = std::to_string(refused.size()) + " 件のレコードは" + quoted(fieldCaption) +
                     "に" + quoted(value) + "を入れられません";
  for (size_t i = 0; i < refused.size() && i < kRefusalsNamed; ++i)
    text += "\r\nページ " + std::to_string(refused[i].page) + ": " + refused[i].reason;
  if (refused.size() > kRefusalsNamed)
    text += "\r\nほかに " + std::to_string(refused.size() - kRefusalsNamed) + " 件";
  return warning(text + "\r\n" + std::string(kNothingReplaced));
}

ui::Message nothingToReplace(std::string_view searchedCaption, std::string_view found) {
  return warning(ui::messageLines(
      {quoted(searchedCaption) + "で" + quoted(found) + "に一致するレコードはありません",
       kNothingReplaced}));
}

// The old value goes in without quotation marks, unlike the captions, the searched text and the
// new value, so the caller must pass it in the form in which it is to be read.
ui::Message replaceQuestion(const ReplaceQuestion& q) {
  ui::Message m = warningQuestion(
      ui::messageLines(
          {quoted(q.searchedCaption) + "で" + quoted(q.found) + "に一致する " +
               std::to_string(q.records) + " 件のレコードの" + quoted(q.fieldCaption) + "を、" +
               std::string(q.oldValue) + "から" + quoted(q.value) + "にします",
           "置換は保存するまでファイルに書き込まれず、「元に戻す」でまとめて取り消せます",
           "置換してよろしいですか？"}),
      ui::MessageButtons::YesNo, ui::MessageResult::No);
  m.title = "すべて置換";
  return m;
}

ui::Message replacementOvertaken() {
  return warning(ui::messageLines({"置換の間にレコードが変わったため、置換をやめました",
                                   "もう一度「すべて置換」を押してください", kNothingReplaced}));
}

// Separate from replacementOvertaken because here the file was saved or appended to during the
// replacement, rather than a record changing; in both cases nothing may have been replaced.
ui::Message replacementOvertakenByFile() {
  return warning(
      ui::messageLines({"置換の間にファイルが保存されたか書き足されたため、置換をやめました",
                        "もう一度「すべて置換」を押してください", kNothingReplaced}));
}

ui::Message headerPlaceNotInsertable() {
  return warning(
      ui::messageLines({"1 行目の見出しの位置にはレコードを挿入できません",
                        "見出しはファイルの形式の一部です。レコードは挿入していません"}));
}

namespace {

// A value as the question names it: quoted, or said to be empty.
std::string valueText(std::string_view value) {
  // Without this an empty value would appear as a bare pair of brackets, which is easy to overlook
  // beside the arrow.
  return value.empty() ? std::string("(空)") : quoted(value);
}

}  // namespace

// Lists the fields the user did not touch but whose shown value differs from the stored one, so
// that an update would change them unnoticed. A stored 5 shown as nothing reads 「5」 → (空).
ui::Message untouchedFieldsQuestion(int32_t page, const std::vector<RewrittenField>& fields) {
  std::string text = ui::messageLines(
      {"ページ " + std::to_string(page) + " のレコードには、画面に表示できない値があります",
       "次の項目は変更されていませんが、画面のまま更新すると値が変わります"});
  for (const RewrittenField& field : fields)
    text += "\r\n・" + std::string(rules::fieldCaption(field.field)) + ": レコードの値 " +
            valueText(field.stored) + " → 画面の値 " + valueText(field.shown);
  text += "\r\n" + ui::messageLines({"",
                                     "「レコードの値を残す」: これらの項目はレコードの値のまま、"
                                     "変更した項目を更新します",
                                     "「画面の値で更新」: 画面に表示されている値で更新します",
                                     "「キャンセル」: 何も更新しません"});
  // The save and discard buttons are borrowed under other captions: Save means keep the record's
  // values, Discard means write the shown ones. The caller must read the results that way; neither
  // saves a file or discards edits here.
  ui::Message m = warningQuestion(std::move(text), ui::MessageButtons::SaveDiscardCancel,
                                  ui::MessageResult::Save);
  m.title = "変更していない項目";
  m.saveCaption = "レコードの値を残す(&K)";
  m.discardCaption = "画面の値で更新(&W)";
  return m;
}

// The text promises that the file is unchanged and the edits are kept, so it fits only a save that
// left both that way.
ui::Message saveFailed(std::string_view reason) {
  return warning(ui::messageLines({kFile + " を保存できませんでした", reason,
                                   "ファイルは元のままです。編集内容は保持しています"}));
}

ui::Message appendFailed(std::string_view reason) {
  return warning(ui::messageLines(
      {kFile + " へレコードを追加できませんでした", reason, "ファイルは元のままです"}));
}

// Only for a reading that fails after the append was written. The table then lacks a record that
// the file has, and the text says so to keep the user from adding it twice.
ui::Message reloadFailed(std::string_view reason) {
  return warning(ui::messageLines({kFile + " を読み直せませんでした", reason,
                                   "追加したレコードはファイルの末尾に書き込まれています",
                                   "表示中のデータは追加前のままです"}));
}

}  // namespace editor
