// The reason a failed file operation gives the user: a Japanese line chosen by the
// error number, then the file layer's own detail.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "db/error_number.h"
#include "editor/command_messages.h"

namespace {

TEST(FailureReason, NamesTheCauseInJapaneseAndKeepsTheDetail) {
  struct Case {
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
      EXPECT_EQ(editor::failureReason(e), c.reason);
    }
  }
}

TEST(FailureReason, StandsInTheMessageBetweenWhatFailedAndWhatWasKept) {
  const std::string reason =
      editor::failureReason(db::FileError(db::kDiskFull, "No space left on device"));
  EXPECT_EQ(editor::saveFailed(reason).text,
            "skill_npc_db.txt を保存できませんでした\r\n" + reason +
                "\r\nファイルは元のままです。編集内容は保持しています");
}

}  // namespace
