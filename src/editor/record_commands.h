#pragma once
// The commands on whole records: update (Command1), add (Command2) and save
// (MunFileSave and Command3). After loading, only these change the table or write
// skill_npc_db.txt. None of them lets a failure end the program or lose the file:
// each failure is told in a message and the table stays as it was.
#include <filesystem>
#include <optional>

#include "db/file_identity.h"

#include "db/skill_table.h"
#include "editor/connections.h"
#include "editor/page_navigation.h"
#include "editor/unsaved_updates.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace editor {

class RecordCommands {
 public:
  RecordCommands(ui::FrSkillNPC& form, ui::MessageBoxes& messages, db::SkillTable& table,
                 PageNavigation& pages, std::filesystem::path databaseFile)
      : form_(form),
        messages_(messages),
        table_(table),
        pages_(pages),
        databaseFile_(std::move(databaseFile)) {}

  // Connects Command1, Command2, MunFileSave and Command3. mnuRenw has no handler.
  void connect(Connections& connections);

  // Enables saving, then copies the ten current values into the shown record.
  void update();
  // Asks, appends the current values to the file, tells, reloads, shows the new last page.
  void add();
  // Writes the whole table over the file; asks first when another program changed
  // the file since the editor last read or wrote it.
  void save();

  // The file as the editor read it at startup.
  void knowFile(const db::FileIdentity& identity) { knownFile_ = identity; }

  // The updates that the file does not hold yet.
  const UnsavedUpdates& unsaved() const { return unsaved_; }
  // The user chose to close without saving them.
  void giveUpUnsaved() { unsaved_.dropped(); }

 private:
  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  db::SkillTable& table_;
  PageNavigation& pages_;
  std::filesystem::path databaseFile_;
  UnsavedUpdates unsaved_;
  // What the editor last read or wrote; a save compares the file with it.
  std::optional<db::FileIdentity> knownFile_;
};

}  // namespace editor
