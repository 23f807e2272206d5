// A failure escaping an event handler is reported with its number and the
// program goes on; it never unwinds through the event loop.
#include <gtest/gtest.h>

#include <QEvent>
#include <new>
#include <stdexcept>

#include "app/guarded_application.h"
#include "app/startup.h"
#include "db/error_number.h"

namespace {

// Throws from inside event delivery: a User event runs failure before the base class sees the
// event, and other event types go straight to QObject::event. Set failure before sending a User
// event, because calling an empty std::function throws std::bad_function_call itself.
class ThrowingObject : public QObject {
 public:
  std::function<void()> failure;
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) failure();
    return QObject::event(event);
  }
};

// The cast holds because main builds a GuardedApplication before any test runs; under a plain
// QCoreApplication it would be undefined behaviour.
app::GuardedApplication* application() {
  return static_cast<app::GuardedApplication*>(qApp);
}

struct FailureCase {
  const char* name;
  std::function<void()> failure;
  std::string numberLine;
  std::string what;  // the lines after the empty one
  // Without this, a failing case would be printed as raw bytes instead of its name.
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class EscapingFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EscapingFailure, IsReportedWithItsNumberAndTheProgramGoesOn) {
  ui::ScriptedMessageBoxes messages;
  application()->setMessageBoxes(&messages);
  ThrowingObject object;
  object.failure = GetParam().failure;
  QEvent event(QEvent::User);

  // The application outlives every case, so its count already holds earlier failures and only the
  // difference is checked.
  const int before = application()->failuresReported();
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  EXPECT_EQ(application()->failuresReported(), before + 1);

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "不明なエラー");
  EXPECT_EQ(messages.shown[0].text, "不明なエラーが発生しました\r\n" + GetParam().numberLine +
                                        "\r\n\r\n" + GetParam().what);
  EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);

  // Events are still delivered afterwards.
  object.failure = [] {};
  // QObject::event returns true for a User event, so true shows that the handler ran to its end,
  // unlike the false above.
  EXPECT_TRUE(QCoreApplication::sendEvent(&object, &event));
  // The application outlives messages, a local, and must not keep a pointer to it.
  application()->setMessageBoxes(nullptr);
}

// The number line and the last line can differ: a missing file is reported under 51, while its own
// sentence still says 53.
INSTANTIATE_TEST_SUITE_P(
    Failures, EscapingFailure,
    ::testing::Values(
        FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, "エラー番号 7",
                    "ファイルを読んでいる間にメモリが足りなくなりました (エラー番号 7)"},
        FailureCase{"FileError", [] { throw db::FileError(db::kFileAccess, "x"); }, "エラー番号 75",
                    "ファイルを読めません (エラー番号 75): x"},
        // A file error that the startup dialog names would read as a startup problem.
        FailureCase{"MissingFile", [] { throw db::FileError(db::kFileNotFound, "x"); },
                    "エラー番号 51", "ファイルがありません (エラー番号 53)"},
        FailureCase{"Other", [] { throw std::logic_error("x"); }, "エラー番号 51",
                    "プログラムの内部のエラーです: x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  // Qt picks the platform plugin while the application object is built, so this has to come first;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  app::GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
