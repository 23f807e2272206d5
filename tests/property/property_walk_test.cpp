// From startup on the example data, a seeded random walk of user actions on the form
// without a display. After every action the field editors' invariants hold; a step
// that does not finish within the watchdog's time aborts the run with its action.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <random>

#include "editor/skill_editor.h"
#include "form_invariants.h"
#include "test_files.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"
#include "user_actions.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSteps = 100000;
constexpr unsigned kStepSeconds = 10;

// The watchdog: what the current step is doing, for the message when it hangs.
char watchedAction[512] = "startup";

void stepHung(int) {
  static const char kPrefix[] = "property walk: a step did not finish (a loop?): ";
  ssize_t ignored = ::write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
  ignored = ::write(STDERR_FILENO, watchedAction, std::strlen(watchedAction));
  ignored = ::write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  std::abort();
}

void watch(const std::string& action) {
  std::snprintf(watchedAction, sizeof watchedAction, "%s", action.c_str());
  ::alarm(kStepSeconds);
}

// Values at and past every limit of the field editors: levels that are not numbers
// or lie outside 0 … 10, maximum levels that are not whole numbers, codes and keys
// that match nothing or match only when letter case is ignored, the monster table's
// header key used by a record.
constexpr const char* kHostileSkillNames =
    "1,Bash,10\r\n2,Odd,abc\r\n3,Half,2.5\r\n4,Below,-3\r\n5,Huge,99999\r\n6,None,\r\n"
    "7,Zero,0\r\n";
constexpr const char* kHostileSkillDatabase =
    "//"
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue\r\n"
    "NOBODY,IDLE_ST,1,5,100,0,0,0,0,0\r\n"
    "blue_mochi,idle_st,2,abc,abc,,-5,no_dispel,if_hp,50\r\n"
    "LINK,ATTACK_ST,3,11,99999,1.5,3600001,NO_DISPEL,IF_SKILLUSE,3\r\n"
    "RED_MOCHI,WALK_ST,4,-1,10000,10000,3600000,x,y,z\r\n"
    "BLUE_MOCHI,CHASE_ST,5,2.5,0,0,0,0,0, padded \r\n"
    "RED_MOCHI,DEAD_ST,6,,1,1,1,0,IF_HP,\r\n"
    "BLUE_MOCHI,IDLE_ST,7,-2,1,1,1,0,0,0\r\n"
    "BLUE_MOCHI,IDLE_ST,99,10,1,1,1,0,0,0\r\n"
    "BLUE_MOCHI,IDLE_ST,1,99999,1,1,1,0,0,0\r\n";

std::string monsterLine(const std::string& id, const std::string& link, const std::string& name) {
  std::string line = id + "," + link + "," + name;
  for (int i = 3; i < 29; ++i) line += ",0";
  return line + "\r\n";
}

enum class DataSet { Examples, Hostile };

// The three files of a data set in a temporary folder of their own.
struct TempDataSet {
  explicit TempDataSet(DataSet set) {
    if (set == DataSet::Examples) {
      for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
        fs::copy_file(fs::path(SKILLDB_EXAMPLES_DIR) / name, path / name);
      return;
    }
    testsupport::writeBytes(path / "skillnametable.dat", kHostileSkillNames);
    testsupport::writeBytes(path / "skill_npc_db.txt", kHostileSkillDatabase);
    testsupport::writeBytes(path / "mob_stat_db.txt",
                            monsterLine("monsterId", "LINK", "monsterName") +
                                monsterLine("1002", "BLUE_MOCHI", "Blue mochi") +
                                monsterLine("1113", "RED_MOCHI", "Red mochi") +
                                monsterLine("1114", "blue_mochi", "Blue mochi again"));
  }

  testsupport::TempDir folder;
  const fs::path& path = folder.path();
};

// Each seed is a walk of its own; a failure names its seed and its last actions.
class PropertyWalk : public testing::TestWithParam<std::tuple<DataSet, uint64_t>> {};

TEST_P(PropertyWalk, InvariantsHoldAfterEveryUserAction) {
  const uint64_t kSeed = std::get<1>(GetParam());
  TempDataSet data(std::get<0>(GetParam()));
  const std::string fileBefore = testsupport::readBytes(data.path / "skill_npc_db.txt");
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  // The walk's one question: an update of a record that holds values the window
  // cannot show, in fields left alone. Each is answered at random, every way.
  std::mt19937_64 answers(kSeed);
  constexpr ui::MessageResult kAnswers[] = {ui::MessageResult::Save, ui::MessageResult::Discard,
                                            ui::MessageResult::Cancel};
  for (int i = 0; i < kSteps; ++i) messages.answers.push_back(kAnswers[answers() % 3]);
  editor::SkillEditor editor(form, messages, data.path);
  ::signal(SIGALRM, stepHung);
  watch("startup");
  editor.startup();
  ::alarm(0);

  bool monsterShown = form.List1N2.listIndex() >= 1;
  ASSERT_EQ(property::brokenInvariant(form, editor.table(), monsterShown), "") << "after startup";

  property::UserActions user(form, kSeed);
  std::deque<std::string> recent;
  const auto started = std::chrono::steady_clock::now();
  for (int step = 1; step <= kSteps; ++step) {
    watch("step " + std::to_string(step));
    const std::string action = user.step();
    ::alarm(0);
    recent.push_back(std::to_string(step) + ": " + action);
    if (recent.size() > 25) recent.pop_front();
    monsterShown = monsterShown || form.List1N2.listIndex() >= 1;
    const std::string broken = property::brokenInvariant(form, editor.table(), monsterShown);
    if (!broken.empty()) {
      std::string trail;
      for (const std::string& line : recent) trail += "  " + line + "\n";
      FAIL() << "seed " << kSeed << ", after step " << step << ": " << broken << "\nlast actions:\n"
             << trail;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << kSteps << " user actions (seed " << kSeed << ") in " << seconds << " s\n";
  RecordProperty("seconds", std::to_string(seconds));

  // The walk never saves or adds: the file is as it was, and nothing was refused;
  // each question about untouched fields names at least one.
  EXPECT_EQ(testsupport::readBytes(data.path / "skill_npc_db.txt"), fileBefore);
  for (const ui::Message& m : messages.shown)
    if (m.title != "変更していない項目" || m.text.find("\r\n・") == std::string::npos)
      ADD_FAILURE() << "unexpected message: " << m.text;
}

std::string walkName(const testing::TestParamInfo<std::tuple<DataSet, uint64_t>>& info) {
  return "seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(ExampleData, PropertyWalk,
                         testing::Combine(testing::Values(DataSet::Examples),
                                          testing::Values(6, 1871, 40213, 977351)),
                         walkName);
INSTANTIATE_TEST_SUITE_P(HostileData, PropertyWalk,
                         testing::Combine(testing::Values(DataSet::Hostile),
                                          testing::Values(6, 1871)),
                         walkName);

}  // namespace
