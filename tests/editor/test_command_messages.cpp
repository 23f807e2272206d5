// The reason a failed file operation gives the user: a Japanese line chosen by the
// error number, then the file layer's own detail.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "db/error_number.h"
#include "db/file_writer.h"
#include "db/skill_database.h"
#include "editor/commands/command_messages.h"

namespace {

// The cases cover three ways a reason is built. A FileError with a known number gets that number's
// own line. Number 4242 has no line of its own, so it falls back to the general one but still
// shows the number. A plain runtime_error gets the general line with no number at all, while
// bad_alloc is reported under number 7. In each case the text of what() follows after "\r\n".
TEST(FailureReason, NamesTheCauseInJapaneseAndKeepsTheDetail) {
  struct Case {
    // An exception_ptr keeps the thrown type, so one table can hold FileError, bad_alloc and
    // runtime_error without slicing them to std::exception.
    std::exception_ptr failure;
    std::string reason;
  };
  const Case cases[] = {
      {std::make_exception_ptr(db::FileError(db::kDiskFull, "No space left on device")),
       "ディスクの空き容量が足りません(エラー番号 61)\r\nNo space left on device"},
      {std::make_exception_ptr(db::FileError(db::kFileAccess, "read-only")),
       "ファイルに書き込めないか、読み込めません(読み取り専用またはアクセス権がありません)"
       "(エラー番号 75)\r\nread-only"},
      {std::make_exception_ptr(db::FileError(db::kInputPastEnd, "ends inside record 4")),
       "ファイルの形式が不正です(レコードの途中で終わっています)(エラー番号 62)\r\nends inside "
       "record 4"},
      {std::make_exception_ptr(
           db::FileError(db::kSaveBackupLeft, "skill_npc_db.txt.save-backup is left")),
       "前回の保存が途中で終わったため、元の内容の控え skill_npc_db.txt.save-backup "
       "が作業フォルダに残っています。skill_npc_db.txt が壊れていれば、エディタを閉じてから"
       "控えの内容を写して戻し(cp skill_npc_db.txt.save-backup skill_npc_db.txt)、控えを"
       "削除してください。壊れていなければ控えを削除してください(エラー番号 1007)\r\n"
       "skill_npc_db.txt.save-backup is left"},
      {std::make_exception_ptr(db::FileError(4242, "odd")),
       "ファイル操作に失敗しました(エラー番号 4242)\r\nodd"},
      {std::make_exception_ptr(std::bad_alloc()),
       "メモリが足りません(エラー番号 7)\r\nstd::bad_alloc"},
      {std::make_exception_ptr(std::runtime_error("something else")),
       "ファイル操作に失敗しました\r\nsomething else"},
  };
  for (const Case& c : cases) {
    try {
      std::rethrow_exception(c.failure);
    } catch (const std::exception& e) {
      // The exception arrives as a std::exception reference, so failureReason has to find the
      // error number from the object's dynamic type.
      EXPECT_EQ(editor::failureReason(e), c.reason);
    }
  }
}

// The kept copy's name the message gives, and the command that restores from it,
// are those of the copy the writer makes beside the database.
TEST(FailureReason, ALeftCopyIsNamedAsTheWriterNamesIt) {
  const std::string copy = db::saveBackupOf(db::kSkillDatabaseFile).string();
  const std::string reason =
      editor::failureReason(db::FileError(db::kSaveBackupLeft, "left from an earlier save"));
  // The space after the name is part of the search, so a longer name that merely begins with this
  // one does not match.
  EXPECT_NE(reason.find("控え " + copy + " "), std::string::npos) << reason;
  EXPECT_NE(reason.find("cp " + copy + " " + db::kSkillDatabaseFile), std::string::npos) << reason;
}

TEST(FailureReason, StandsInTheMessageBetweenWhatFailedAndWhatWasKept) {
  const std::string reason =
      editor::failureReason(db::FileError(db::kDiskFull, "No space left on device"));
  // The reason already holds a "\r\n" of its own, so the whole message has four lines: what
  // failed, the Japanese cause, the detail, and what was kept.
  EXPECT_EQ(editor::saveFailed(reason).text,
            "skill_npc_db.txt を保存できませんでした\r\n" + reason +
                "\r\nファイルは元のままです。編集内容は保持しています");
}

}  // namespace
