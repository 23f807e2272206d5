#pragma once
// Find: 検索 opens the find window, whose next and previous buttons (and the
// menu's 次を検索 F3 and 前を検索 Shift+F3, with the window open or closed) show the
// next or previous matching page from the shown one. The page is shown as a typed
// page number shows it: the number goes into the page box and showPage does the rest. The
// find window tells how many records match and which of them is shown, that the
// search went round an end, or that nothing matched; it asks nothing.
#include <cstdint>

#include "db/skill_table.h"
#include "editor/form/connections.h"
#include "editor/form/record_matcher.h"
#include "editor/form/record_search.h"
#include "editor/listeners/match_list.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The find window's field list: entry 0 searches every field, entry 1 + f field f,
// and the last one (kUnsavedEntry) finds the records that differ from the file.
inline constexpr std::string_view kAllFieldsEntry = "すべての項目";

// Next, previous and すべて検索 act with something to find, すべて置換 with a text
// to find (not with the choice of the records not saved).
void enableFindButtons(ui::FrSkillNPC& form);

class FindCommands {
 public:
  // matches is the find window's list of every match; all must outlive this.
  FindCommands(ui::FrSkillNPC& form, const SkillDocument& document, const PageNavigation& pages,
               MatchList& matches);

  // Connects mnuEditFind, mnuEditFindNext, mnuEditFindPrevious and the find
  // window's text, field choice, buttons and close.
  void connect(Connections& connections);

  // mnuEditFind: opens the find window (or brings it forward), its last text kept.
  void openFindWindow();
  // Shows the next or previous matching page; with no text to find, nothing.
  void find(SearchDirection direction);

 private:
  // Next, previous and すべて検索 can act only with something to find; the list of
  // every match is of the search before and goes.
  void searchChanged();
  // The pages that match the find window's text and field choice.
  std::vector<int32_t> matchingPages();

  ui::FrSkillNPC& form_;
  const PageNavigation& pages_;
  const SkillDocument& document_;
  MatchList& matches_;
  FoldedLabels labels_;
};

}  // namespace editor
