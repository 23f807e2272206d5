// The startup error dialog: title and text by error number, exclamation icon, OK.
#include <gtest/gtest.h>

#include "app/startup_error.h"

namespace {

// Runs a table of error numbers through app::startupErrorMessage and compares each message with
// the expected title and text. Numbers 53 and 62 have wording of their own; the others share one
// title and a text ending in the number, such as 75, to which 1004 and 1005 add a line with the
// reason. Icon, button and default button must be the same for every number.
TEST(StartupErrorDialog, TitleAndTextFollowTheErrorNumber) {
  const struct {
    int number;
    const char* title;
    const char* text;
  } cases[] = {
      {53, "ファイルオープンエラー",
       "プログラム起動に必要なデータベースファイルが見つかりません\r\n"
       "必要なデータベース全てを実行フォルダへ用意して下さい"},
      {62, "ファイルオープンエラー",
       "データベースファイル形式が不正です\r\n"
       "空白行や//で始まる行、または未入力項目や適正値超過・入力列超過\r\n"
       "などが\xE3\x80\x80データベース内に存在するとプログラムを起動出来ません"},
      {75, "不明なエラー", "不明なエラーが発生しました\r\nエラー番号 75"},
      {7, "不明なエラー", "不明なエラーが発生しました\r\nエラー番号 7"},
      {1001, "不明なエラー", "不明なエラーが発生しました\r\nエラー番号 1001"},
      {0, "不明なエラー", "不明なエラーが発生しました\r\nエラー番号 0"},
      {1004, "不明なエラー",
       "不明なエラーが発生しました\r\nエラー番号 1004\r\n"
       "読み込み中にファイルが他のプログラムによって変更されました("
       "読み直しても変更が続いています)"},
      {1005, "不明なエラー",
       "不明なエラーが発生しました\r\nエラー番号 1005\r\n"
       "通常のファイルではありません(名前付きパイプ、デバイスまたはソケットです)"},
  };
  for (const auto& c : cases) {
    // A failed EXPECT does not stop the loop, so the trace tells which number it belongs to.
    SCOPED_TRACE(c.number);
    const ui::Message message = app::startupErrorMessage(c.number);
    EXPECT_EQ(message.title, c.title);
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(message.buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(message.defaultButton, ui::MessageResult::Ok);
  }
}

}  // namespace
