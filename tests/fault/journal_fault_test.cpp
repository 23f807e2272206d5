// A journal that cannot be written (its file system full, a file size limit) never
// stops an update or a replacement across records: the user is told once, the
// changes are made, and what is left of the journal still reads as one, ending on
// a whole entry.
#include <gtest/gtest.h>

#include "child_process.h"
#include "editor/skill_editor.h"
#include "fault_files.h"
#include "full_file_system.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "records_by_number.h"
#include "ui/background_work.h"

namespace {

namespace fs = std::filesystem;

struct JournalFault {
  const char* name;
  bool fullFileSystem;  // else a file size limit just above the journal's header
  fault::ChildOptions options;
};

// What the session does with the journal that cannot be written; "" when it was
// made, else what went wrong.
using Changes = std::string (*)(ui::FrSkillNPC& form, editor::SkillEditor& editor,
                                ui::ScriptedMessageBoxes& messages);

std::string threeUpdates(ui::FrSkillNPC& form, editor::SkillEditor& editor,
                         ui::ScriptedMessageBoxes&) {
  // Pages whose records' values all show: an update of them asks nothing.
  for (const char* page : {"6", "7", "8"}) {
    form.Text0.userEdit(page);
    form.Text1P.userEdit(std::string("77") + page);
    form.Command1.click();
  }
  for (int32_t record : {7, 8, 9})
    if (testsupport::recordAt(editor.table(), record).rate != "77" + std::to_string(record - 1))
      return "an update was not made";
  return "";
}

std::string aReplacement(ui::FrSkillNPC& form, editor::SkillEditor& editor,
                         ui::ScriptedMessageBoxes& messages) {
  ui::FindForm& w = form.findWindow;
  w.text.userEdit("BERSERK_ST");
  w.field.userSelect(1 + db::kState);
  w.replaceField.userSelect(db::kRate);
  w.replaceText.userEdit("77");
  messages.answers = {ui::MessageResult::Yes};
  w.replaceAll.click();
  if (messages.shown.empty()) return "the replacement asked nothing";
  messages.shown.erase(messages.shown.begin());  // the question
  if (editor.replacement().running()) return "the replacement did not end";
  if (!editor.document().canUndo()) return "the replacement was not made";
  if (w.notice.caption().find("にしました") == std::string::npos)
    return "the replacement's notice: " + w.notice.caption();
  return "";
}

std::string changeWithAJournalThatCannotBeWritten(const fs::path& data, const fs::path& state,
                                                  Changes changes) {
  const fs::path journals = state / "skill-npc-editor";
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  ui::InlineBackgroundWork inlineWork;
  editor::SkillEditor editor(form, messages, data, inlineWork, journals);
  editor.startup();
  if (editor.offerRecovery() != editor::RecoveryOutcome::NoJournal) return "a journal was found";
  if (const std::string failed = changes(form, editor, messages); !failed.empty()) return failed;
  if (messages.shown.size() != 1) return std::to_string(messages.shown.size()) + " messages shown";
  if (messages.shown[0].text.find("編集の控え") == std::string::npos)
    return "the message does not name the journal: " + messages.shown[0].text;
  const fs::path file =
      journals / journal::journalFileName(journal::databaseRealPath(data / "skill_npc_db.txt"));
  if (fs::exists(file)) {
    const auto reading = journal::readJournal(fault::readBytes(file));
    if (!reading.readable || reading.tornTail) return "the journal left does not end on an entry";
  }
  return "";
}

TEST(JournalFault, AJournalThatCannotBeWrittenIsToldOnceAndTheChangesAreMade) {
  const JournalFault faults[] = {
      {"its file system full", true, {}},
      {"a file size limit", false, {.fileSizeLimit = 200}},
  };
  const std::pair<const char*, Changes> sessions[] = {{"three updates", threeUpdates},
                                                      {"a replacement", aReplacement}};
  for (const auto& [changesName, changes] : sessions)
    for (const JournalFault& f : faults) {
      SCOPED_TRACE(std::string(f.name) + ", " + changesName);
      fault::TempDir temp;
      const fs::path data = temp / "data", state = temp / "state";
      fs::create_directories(data);
      fs::create_directories(state);
      fault::writeFiles(data, fault::readExampleData());
      fault::giveToUnprivilegedUser(temp.path().string());
      const std::string result = fault::runInChild(
          [&]() -> std::string {
            if (f.fullFileSystem) {
              const std::string mounted = fault::mountFullTmpfs(state);
              if (!mounted.empty()) return mounted;
              fault::fillFileSystem(state);
            }
            return changeWithAJournalThatCannotBeWritten(data, state, changes);
          },
          f.options);
      if (result.rfind("skip:", 0) == 0) {
        std::cout << f.name << ": " << result << "\n";
        continue;
      }
      EXPECT_EQ(result, "");
    }
}

}  // namespace
