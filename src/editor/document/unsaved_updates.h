#pragma once
// Whether the table holds updates that the file does not: the document is not at
// its clean point (see skill_document.h). An update made while a save runs stays
// unsaved, since the save names the state its snapshot was taken at.
#include "editor/document/skill_document.h"

namespace editor {

class UnsavedUpdates {
 public:
  explicit UnsavedUpdates(const SkillDocument& document) : document_(document) {}
  bool any() const { return !document_.isClean(); }

 private:
  const SkillDocument& document_;
};

}  // namespace editor
