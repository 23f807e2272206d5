// A journal that cannot be written (its file system full, a file size limit) never
// stops an update: the user is told once, the updates are made, and what is left of
// the journal still reads as one, ending on a whole entry.
#include <gtest/gtest.h>

#include "child_process.h"
#include "editor/skill_editor.h"
#include "fault_files.h"
#include "full_file_system.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "ui/background_work.h"

namespace {

namespace fs = std::filesystem;

struct JournalFault {
  const char* name;
  bool fullFileSystem;  // else a file size limit just above the journal's header
  fault::ChildOptions options;
};

std::string updateWithAJournalThatCannotBeWritten(const fs::path& data, const fs::path& state) {
  const fs::path journals = state / "skill-npc-editor";
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  ui::InlineBackgroundWork inlineWork;
  editor::SkillEditor editor(form, messages, data, inlineWork, journals);
  editor.startup();
  if (editor.offerRecovery() != editor::RecoveryOutcome::NoJournal) return "a journal was found";
  // Pages whose records' values all show: an update of them asks nothing.
  for (const char* page : {"6", "7", "8"}) {
    form.Text0.userEdit(page);
    form.Text1P.userEdit(std::string("77") + page);
    form.Command1.click();
  }
  for (int32_t record : {7, 8, 9})
    if (editor.table().record(record).rate != "77" + std::to_string(record - 1))
      return "an update was not made";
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

TEST(JournalFault, AJournalThatCannotBeWrittenIsToldOnceAndTheUpdatesAreMade) {
  const JournalFault faults[] = {
      {"its file system full", true, {}},
      {"a file size limit", false, {.fileSizeLimit = 200}},
  };
  for (const JournalFault& f : faults) {
    SCOPED_TRACE(f.name);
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
          return updateWithAJournalThatCannotBeWritten(data, state);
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
