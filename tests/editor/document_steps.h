#pragma once
// Steps on a document, each a word, for tests that run a history and look at what
// was told:
//   u3=X  update record 3 to link X      d3  remove record 3
//   p2    put the record removed last back as record 2
//   z     undo                           y   redo
//   s     save at once                   S   a save takes its snapshot   F  it has written it
//   a=N   the file gained record N       g   give up what is unsaved
//   i3=X  insert a record linked X as record 3
//   m=X   every record after the header linked X, prepared on a copy, in one edit
// Saves and appends write bytes of the same identity, as a save of the same text does.
#include <memory>
#include <string>
#include <vector>

#include "editor/document/skill_document.h"
#include "linked_records.h"

namespace fixture {

class DocumentSteps {
 public:
  explicit DocumentSteps(editor::SkillDocument& document) : document_(document) {}

  // Runs step; false when it is no step or could not be taken (nothing to undo).
  bool run(const std::string& step) {
    using testsupport::linked;
    const std::string link = step.substr(step.find('=') + 1);
    const auto number = [&] { return std::stoi(step.substr(1)); };
    switch (step.empty() ? ' ' : step[0]) {
      case 'u':
        document_.update(number(), linked(link));
        return true;
      case 'd':
        removed_.push_back(document_.removeAt(number()));
        return true;
      case 'p':
        if (removed_.empty()) return false;
        document_.restoreAt(number(), removed_.back());
        removed_.pop_back();
        return true;
      case 'z':
        return document_.undo().has_value();
      case 'y':
        return document_.redo().has_value();
      case 's':
        document_.saved(document_.saveMark(), resultOf(*document_.snapshot()));
        return true;
      case 'S':
        running_ = document_.saveMark();
        snapshot_ = document_.snapshot();
        return true;
      case 'F':
        if (!snapshot_) return false;
        document_.saved(running_, resultOf(*snapshot_));
        return true;
      case 'a':
        document_.appendWritten(linked(link), db::FileIdentity{});
        return true;
      case 'g':
        document_.giveUpUnsaved();
        return true;
      case 'i':
        document_.insertAt(number(), linked(link));
        return true;
      case 'm': {
        editor::SkillDocument::PreparedBatch batch{
            std::make_shared<db::SkillTable>(*document_.snapshot()),
            document_.saveMark(),
            {},
            document_.fileSide()};
        for (int32_t record = 2; record <= batch.table->recordCount(); ++record) {
          batch.table->setValues(batch.table->idAt(record), linked(link));
          batch.records.push_back(batch.table->idAt(record));
        }
        return document_.applyPrepared(std::move(batch));
      }
      default:
        return false;
    }
  }

  // What a save of snapshot hands the document: the records it wrote whole.
  static editor::SkillDocument::SaveResult resultOf(const db::SkillTable& snapshot) {
    editor::SkillDocument::SaveResult result;
    snapshot.forEachHeldWhole([&](db::RecordId id, const db::SkillRecord& values) {
      result.wroteWhole.emplace_back(id, values);
    });
    result.order = snapshot.order();
    return result;
  }

 private:
  editor::SkillDocument& document_;
  std::vector<db::RecordId> removed_;
  editor::SkillDocument::SaveMark running_;
  std::shared_ptr<const db::SkillTable> snapshot_;
};

}  // namespace fixture
