#pragma once
// Builds one widget for each visible control of the layout table, in its place,
// with its font, colours, caption and accessible name, each mirroring its control.
// The hidden frame of the shown record (Frame1D), its controls and the page holder
// get none.
#include <QWidget>
#include <map>
#include <string>
#include <string_view>

#include "ui/fr_skill_npc.h"
#include "view/twips_scale.h"

namespace view {

using WidgetsByName = std::map<std::string, QWidget*, std::less<>>;

// Creates the widgets as children of client, the window's area below the menu
// bar, and chains the focus in the form's tab order.
WidgetsByName buildFormWidgets(ui::FrSkillNPC& form, QWidget* client, const TwipsScale& scale);

// Whether the control or a frame that holds it is hidden in the design.
bool hiddenByDesign(const ui::LayoutEntry& entry);

}  // namespace view
