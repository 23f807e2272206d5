#pragma once
// すべて置換: the find window's replace value goes into the chosen field of every
// record that matches the find window's text in that field.
//
// First the value is checked by the rules of the window's editors (ReplaceRules):
// a value no record can take, or a record that cannot take it, changes nothing,
// and the message says which and why. Then the command asks, naming the field,
// the text found, the new value and how many records change. The search, the check
// and the change itself run on a copy of the table away from the window's thread,
// in parts, so that the window answers meanwhile; past a third of a second the find
// window shows a progress bar and 中止, which drops the copy: the table stays as it
// was. The copy then takes the table's place as one edit of the document (one undo
// step), unsaved like an update. When the table or the file changed meanwhile,
// nothing is replaced and the message says so.
//
// The journal gets the replacement as one entry, made beside the change (each
// record's number in the file, the record as the file holds it, what the field
// held before) and written on the journal's own thread; the replacement ends, its
// notice shown, once that entry is on the disk.
#include <chrono>
#include <memory>
#include <string>

#include "editor/document/skill_document.h"
#include "editor/form/connections.h"
#include "editor/form/page_navigation.h"
#include "editor/form/record_matcher.h"
#include "journal/change_journal.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace editor {

// After this long a replacement shows its progress and its cancel.
inline constexpr std::chrono::milliseconds kReplaceProgressAfter{333};

class ReplaceCommand {
 public:
  // All must outlive the command.
  ReplaceCommand(ui::FrSkillNPC& form, ui::MessageBoxes& messages, SkillDocument& document,
                 PageNavigation& pages, ui::BackgroundWork& background,
                 journal::ChangeJournal& journal);
  ~ReplaceCommand();
  ReplaceCommand(const ReplaceCommand&) = delete;
  ReplaceCommand& operator=(const ReplaceCommand&) = delete;

  // Connects the find window's すべて置換 and 中止 (FindCommands enables them).
  void connect(Connections& connections);

  void replaceAll();
  // 中止: the replacement running stops at its next part, the table unchanged.
  void cancel();
  bool running() const { return job_ != nullptr; }

  struct Job;

 private:
  void searched();
  void step();
  void finish();
  void journalled(std::string notice);
  void end(std::string_view notice);

  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  SkillDocument& document_;
  PageNavigation& pages_;
  ui::BackgroundWork& background_;
  journal::ChangeJournal& journal_;
  FoldedLabels labels_;
  std::shared_ptr<Job> job_;
  std::shared_ptr<ReplaceCommand*> self_;
};

}  // namespace editor
