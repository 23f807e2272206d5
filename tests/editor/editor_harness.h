#pragma once
// A started editor on real files: the standard data set below (or one of the
// test's own), the form, scripted message boxes and the editor itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/skill_editor.h"
#include "fixture_files.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace fixture {

// The skill name table: ids, names, maximum levels (entry k of the skill lists).
//   0 WP_STRIKE 10, 1 FR_FIREBALL 10, 2 LT_MEND 5, 3 MB_CALLPACK 1,
//   4 MB_WOBBLE "不明" (not a number), 5 MB_SPLIT 2.5
Records standardSkillNames();
// The monster table: 0 the header (link "monsterLink"), 1 BLUE_MOCHI, 2 STINGER, 3 LEAF_WORM.
Records standardMonsters();
// The skill database: the header, then one record for each case the tests show.
// Page numbers of the cases:
enum StandardPage : int32_t {
  kExactCodes = 1,       // BLUE_MOCHI IDLE_ST WP_STRIKE 5, condition "0"
  kOtherExactCodes,      // STINGER BERSERK_ST FR_FIREBALL 3, NO_DISPEL IF_HP 50
  kSmallLetters,         // leaf_worm rmove_st lt_mend 2, no_dispel if_hp 30
  kNoMatch,              // NOBODY BOGUS_ST NO_SKILL 4, MAYBE IF_NOTHING zz
  kLinkOfEntry0,         // monsterLink: the link key of the monster table's header
  kLevelAboveMaximum,    // LT_MEND (maximum 5) at level 9
  kLevel8,               // WP_STRIKE at level 8
  kSameLevelOtherSkill,  // LT_MEND at level 8: the same level text as the page before
  kOwnConditionValue,    // condition "0" with the value 77, after IF_HP
  kMaximumNotANumber,    // MB_WOBBLE at level 7
  kFractionalMaximum,    // MB_SPLIT (maximum 2.5) at level 3
  kStandardLastPage = kFractionalMaximum
};
Records standardSkillDatabase();
Items standardHeader();

class EditorHarness {
 public:
  // Writes the standard data set; a test may overwrite any file before start().
  EditorHarness();
  ~EditorHarness();

  void start();  // constructs the editor and runs its startup

  std::filesystem::path databaseFile() const { return data / "skill_npc_db.txt"; }
  std::filesystem::path skillNameFile() const { return data / "skillnametable.dat"; }
  std::filesystem::path monsterFile() const { return data / "mob_stat_db.txt"; }
  const db::SkillTable& table() const { return editor->table(); }
  void showPage(int32_t page) { form.Text0.userEdit(std::to_string(page)); }

  TempDir dir;
  std::filesystem::path data;  // the data directory, inside dir
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  // The message boxes the editor uses when set before start(); without, messages.
  ui::MessageBoxes* boxes = nullptr;
  // Where the editor's background work runs; set before start(). Without one it
  // runs at once, inside each command.
  ui::BackgroundWork* background = nullptr;
  // Where the editor keeps its recovery journals; set before start(). Without one
  // it keeps none.
  std::filesystem::path journalFolder;
  std::unique_ptr<editor::SkillEditor> editor;
};

// Message boxes that run meanwhile once, under the first message whose text holds
// under (any message when under is empty), after its answer is chosen: what a file
// job does when it ends while a question is open, as the window's event loop runs on
// under a question.
class BoxesWhileAJobEnds : public ui::ScriptedMessageBoxes {
 public:
  ui::MessageResult show(const ui::Message& message) override;
  std::function<void()> meanwhile;
  std::string under;
};

// Starts h's editor with boxes and with background work held until the test runs
// it, and runs the startup's.
void startHeld(EditorHarness& h, ui::MessageBoxes& boxes, ui::ScriptedBackgroundWork& background);

// The user types rate into Text1P of page, leaves the box and clicks 更新.
void enterRateAndUpdate(EditorHarness& h, int32_t page, const char* rate);

// The find window set for a replacement: the text found in a field, the field
// replaced and its new value.
void prepareReplacement(EditorHarness& h, const char* text, int searchField, int field,
                        const char* value);

// The ten fields of a table record joined by one blank, as the preview line shows them.
std::string previewOf(const db::SkillTable& table, int32_t record);

// What holds after every completed cascade: paired lists on equal indexes, the
// monster group never on entry 0, Text1CM showing List1C's text, a page in range
// held by Slider0 and selected in List1N, the preview line showing its record.
void expectInvariants(const ui::FrSkillNPC& form, const db::SkillTable& table);

// What the field editors hold; unset members are not checked. Group indexes are
// checked on one list of the group, the invariants check the others.
struct Shown {
  std::optional<int32_t> monster{};  // List1N2, Combo1N, Combo1ID
  std::optional<std::string> label1N{};
  std::optional<int32_t> state{};  // List1A, Combo1A
  std::optional<std::string> stateLabel{};
  std::optional<int32_t> skill{};         // List1B, Combo1B, List1C
  std::optional<std::string> maxLevel{};  // Text1CM
  std::optional<std::string> label1B{};
  std::optional<int32_t> level{};               // Combo1C
  std::optional<std::string> levelText{};       // Text1C
  std::optional<int32_t> cancel{};              // List1D, Combo1D
  std::optional<int32_t> condition{};           // List1E, Combo1E
  std::optional<std::string> conditionValue{};  // Text1F
};
void expectShown(const ui::FrSkillNPC& form, const Shown& shown);

}  // namespace fixture
