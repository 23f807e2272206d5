/*
 * Walks the form's layout table once, pairing caption labels with the editors that follow them,
 * and keeps the resulting map for later calls.
 */
#include "view/accessible_names.h"

#include "ui/form_layout.h"

namespace view {

namespace {
bool isEditor(ui::ControlKind kind) {
  return kind == ui::ControlKind::TextBox || kind == ui::ControlKind::ListBox ||
         kind == ui::ControlKind::DropDownList;
}

std::map<std::string, EditorCaption, std::less<>> makeCaptions() {
  std::map<std::string, EditorCaption, std::less<>> captions;
  const ui::LayoutEntry* pendingCaption = nullptr;
  for (const ui::LayoutEntry& e : ui::formLayout()) {
    // Skipping leaves pendingCaption as it is, so a label still reaches its editor across a hidden
    // entry between them.
    if (e.hidden || e.container == ui::kModelFrameName) continue;
    if (ui::isCaptionLabel(e)) {
      pendingCaption = &e;
      continue;
    }
    if (isEditor(e.kind)) {
      if (pendingCaption && pendingCaption->container == e.container)
        captions.emplace(std::string(e.name), EditorCaption{std::string(pendingCaption->name),
                                                            std::string(pendingCaption->caption)});
      else if (e.name == ui::kRecordListControl)
        captions.emplace(std::string(e.name), EditorCaption{{}, std::string(kRecordListName)});
    }
    // An entry that gets here uses the label up, editor or not: a label followed by two text boxes
    // names only the first.
    pendingCaption = nullptr;
  }
  return captions;
}
}  // namespace

const std::map<std::string, EditorCaption, std::less<>>& editorCaptions() {
  // Built on the first call; the returned reference stays valid until static objects are destroyed
  // at exit.
  static const auto captions = makeCaptions();
  return captions;
}

}  // namespace view
