/*
 * Turns a caught startup failure into an error number, and that number into the dialog's title and
 * text. The number is the only link between the two steps, so failures that share one get the same
 * message here.
 */
#include "app/startup_error.h"

#include <string>

#include "db/error_number.h"
#include "db/failure_translation.h"

namespace app {

// Rethrows the failure to learn its type, so the pointer must hold an exception.
int errorNumberOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    const int number = db::errorNumberOf(error);
    // Zero from the db lookup means the exception has no number of its own. It becomes 51, which
    // ends in the default case below as "エラー番号 51".
    return number != 0 ? number : kInternalErrorNumber;
  } catch (...) {
    return kInternalErrorNumber;
  }
}

ui::Message startupErrorMessage(int errorNumber) {
  ui::Message message;
  message.buttons = ui::MessageButtons::Ok;
  message.icon = ui::MessageIcon::Exclamation;
  message.defaultButton = ui::MessageResult::Ok;
  switch (errorNumber) {
    case db::kFileNotFound:
      message.title = "ファイルオープンエラー";
      message.text = ui::messageLines({"プログラム起動に必要なデータベースファイルが見つかりません",
                                       "必要なデータベース全てを実行フォルダへ用意して下さい"});
      break;
    case db::kInputPastEnd:
      message.title = "ファイルオープンエラー";
      message.text =
          ui::messageLines({"データベースファイル形式が不正です",
                            "空白行や//で始まる行、または未入力項目や適正値超過・入力列超過",
                            "などが\u3000データベース内に存在するとプログラムを起動出来ません"});
      break;
    default:
      message.title = "不明なエラー";
      message.text = ui::messageLines(
          {"不明なエラーが発生しました", "エラー番号 " + std::to_string(errorNumber)});
      // The numbers that name a situation the user can mend say which it is.
      if (errorNumber == db::kFileChanged)
        message.text += "\r\n" + std::string(db::kFileChangedReason);
      if (errorNumber == db::kNotRegularFile)
        message.text += "\r\n" + std::string(db::kNotRegularFileReason);
      break;
  }
  return message;
}

}  // namespace app
