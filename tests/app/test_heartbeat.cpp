// The heartbeat of the benchmarks: which gaps between beats count, and the report
// lines it appends when asked, by a call or by SIGUSR1.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "app/heartbeat.h"
#include "app/heartbeat_gaps.h"

namespace {

using namespace std::chrono_literals;
using Clock = app::HeartbeatGaps::Clock;

// Each case replays its steps and then asks at askedAt. The expected answer is the larger of the
// longest finished gap and the time since the last beat or restart: beats at 5, 45 and 50 ms asked
// at 52 give gaps of 5, 40 and 5 with 2 still running, so 40.
TEST(HeartbeatGaps, TheLongestGapSinceTheRestartCountsTheOneStillRunning) {
  struct Step {
    enum { Beat, Restart } kind;
    std::chrono::milliseconds at;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    // Not earlier than the last step in any case, so the running gap is never negative.
    std::chrono::milliseconds askedAt;
    std::chrono::milliseconds longest;
  } cases[] = {
      {"regular beats", {{Step::Restart, 0ms}, {Step::Beat, 5ms}, {Step::Beat, 10ms}}, 10ms, 5ms},
      {"one late beat among regular ones",
       {{Step::Restart, 0ms}, {Step::Beat, 5ms}, {Step::Beat, 45ms}, {Step::Beat, 50ms}},
       52ms,
       40ms},
      {"the beat after a block has not come yet",
       {{Step::Restart, 0ms}, {Step::Beat, 5ms}},
       85ms,
       80ms},
      {"no beat since the restart", {{Step::Restart, 0ms}}, 12ms, 12ms},
      {"a gap before the restart is gone",
       {{Step::Restart, 0ms}, {Step::Beat, 100ms}, {Step::Restart, 101ms}, {Step::Beat, 106ms}},
       107ms,
       5ms},
      {"a gap across the restart counts from the restart",
       {{Step::Restart, 0ms}, {Step::Beat, 5ms}, {Step::Restart, 20ms}, {Step::Beat, 50ms}},
       51ms,
       30ms},
      {"beats before any restart count from the first",
       {{Step::Beat, 3ms}, {Step::Beat, 9ms}},
       10ms,
       6ms},
      {"nothing at all", {}, 10ms, 0ms},
  };
  // Only differences from this point matter. No real clock is read, so the expected gaps are
  // exact.
  const Clock::time_point start{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app::HeartbeatGaps gaps;
    for (const Step& step : c.steps) {
      if (step.kind == Step::Beat)
        gaps.beat(start + step.at);
      else
        gaps.restart(start + step.at);
    }
    EXPECT_EQ(gaps.longest(start + c.askedAt), c.longest);
  }
}

// A file that cannot be opened gives no lines, so callers need not tell a log that does not exist
// yet from an empty one.
QList<QByteArray> lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> found = file.readAll().split('\n');
  // Splitting "a\nb\n" leaves an empty third piece, which is no line. An unfinished last line is
  // kept and counts.
  if (!found.isEmpty() && found.last().isEmpty()) found.removeLast();
  return found;
}

// Runs the event loop until the file holds that many lines (or the deadline passes).
QList<QByteArray> waitForLines(const QString& path, qsizetype count) {
  // The deadline bounds a failing run only. The result may hold fewer or more lines than asked
  // for, so callers check its size.
  QDeadlineTimer deadline(60s);
  while (lines(path).size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return lines(path);
}

// The environment belongs to the whole process: SetUp names a log in a fresh folder before a test
// calls fromEnvironment, and TearDown removes the variable so that no later test inherits it.
class HeartbeatReports : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv(app::kHeartbeatLogVariable, log_.toLocal8Bit());
  }
  void TearDown() override { qunsetenv(app::kHeartbeatLogVariable); }

  QTemporaryDir dir_;
  // Built from dir_, so it must stay declared after it. The file itself is not created here.
  const QString log_ = dir_.filePath("heartbeat.log");
};

TEST_F(HeartbeatReports, EachReportIsOneNumberedLineWithTheGapAndTheBusyState) {
  // Captured by reference, so changing it between the two reports changes the last word of the
  // second line.
  bool busy = true;
  auto heartbeat = app::Heartbeat::fromEnvironment([&busy] { return busy; });
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_TRUE(lines(log_).isEmpty()) << "a line before any report";
  heartbeat->report();
  busy = false;
  ::raise(SIGUSR1);
  const QList<QByteArray> found = waitForLines(log_, 2);
  ASSERT_EQ(found.size(), 2) << "SIGUSR1 gave no report";
  for (qsizetype i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(found[i].toStdString());
    const QList<QByteArray> items = found[i].split(' ');
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].toInt(), i + 1);
    bool isNumber = false;
    // toLongLong gives 0 for text that is no number, which would pass this check; isNumber catches
    // that.
    EXPECT_GE(items[1].toLongLong(&isNumber), 0);
    EXPECT_TRUE(isNumber);
    EXPECT_EQ(items[2], i == 0 ? "busy" : "idle");
  }
}

TEST_F(HeartbeatReports, ALaterHeartbeatAppendsAndAnswersTheSignalAgain) {
  // This heartbeat is a temporary and is gone at the end of the statement, before the second one
  // is made.
  app::Heartbeat::fromEnvironment([] { return false; })->report();
  auto second = app::Heartbeat::fromEnvironment([] { return true; });
  ASSERT_NE(second, nullptr);
  ::raise(SIGUSR1);
  const QList<QByteArray> found = waitForLines(log_, 2);
  ASSERT_EQ(found.size(), 2);
  // Both lines start with 1 because the numbering belongs to a heartbeat, not to the file; the
  // idle line still being there shows that the second one appended.
  EXPECT_TRUE(found[0].startsWith("1 ") && found[0].endsWith(" idle")) << found[0].toStdString();
  EXPECT_TRUE(found[1].startsWith("1 ") && found[1].endsWith(" busy")) << found[1].toStdString();
}

TEST_F(HeartbeatReports, NoneWithoutTheVariableOrWithAFileItCannotAppendTo) {
  qunsetenv(app::kHeartbeatLogVariable);
  EXPECT_EQ(app::Heartbeat::fromEnvironment([] { return false; }), nullptr);
  // Opening a folder for writing fails for root too, whereas root could still write to a file
  // without write permission.
  qputenv(app::kHeartbeatLogVariable, dir_.path().toLocal8Bit());  // a folder
  EXPECT_EQ(app::Heartbeat::fromEnvironment([] { return false; }), nullptr);
}

}  // namespace
