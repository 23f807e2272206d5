#pragma once
// The fixed vocabularies (rules/choices.h) in the form's lists.
#include "rules/choices.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// Pours the tables into the state's labels and codes, the level labels, the
// interruption flag's labels and codes and the condition's labels and codes, in
// that order, each list wholly before the next. Entries are set one past
// the last (which appends); then the selection is set to -1, which the lists
// already have, so no Click is raised and no handler runs.
void fillChoiceLists(ui::FrSkillNPC& form);

}  // namespace editor
