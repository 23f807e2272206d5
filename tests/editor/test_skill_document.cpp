// The document's history and order: sequences of edits, undo, redo and saves,
// checked against the records in their order, the clean state and what each
// listener is told.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "document_steps.h"
#include "editor/document/skill_document.h"
#include "linked_records.h"
#include "named_cases.h"

namespace {

using editor::DocumentChange;
using editor::DocumentChangeKind;
using editor::SkillDocument;
using testsupport::linked;
using testsupport::linksOf;
using testsupport::PrintTo;

// The header H and the records A B C D, one line each: records 1 … 5.
db::SkillTable loadedTable() {
  return testsupport::tableOfLinks({"H", "A", "B", "C", "D"});
}

// Each notification as a word: the kind's letter, the record's number, "c" when
// the document is clean afterwards.
class ChangeLog : public editor::DocumentListener {
 public:
  void documentChanged(const DocumentChange& change) override {
    static const char kLetters[] = {'L', 'U', 'D', 'R', 'A', 'C', 'G', 'B', 'I', 'M'};
    if (!words.empty()) words += ' ';
    words += kLetters[static_cast<int>(change.kind)];
    if (change.record) words += std::to_string(change.number);
    if (change.clean) words += 'c';
  }
  std::string words;
};

// Each notification carries the values its record had before and has after, as
// its kind says, and they are what the document held then and holds now.
class ValuesCheck : public editor::DocumentListener {
 public:
  explicit ValuesCheck(const SkillDocument& document) : document_(document) { note(); }
  void documentChanged(const DocumentChange& change) override {
    using Kind = editor::DocumentChangeKind;
    const Kind k = change.kind;
    const bool hasBefore = k == Kind::Updated || k == Kind::Removed;
    const bool hasAfter =
        k == Kind::Updated || k == Kind::Restored || k == Kind::Inserted || k == Kind::Added;
    EXPECT_EQ(change.before.has_value(), hasBefore) << static_cast<int>(k);
    EXPECT_EQ(change.after.has_value(), hasAfter) << static_cast<int>(k);
    // A change of many records names them, each standing in the order.
    EXPECT_EQ(change.records != nullptr, k == Kind::UpdatedMany) << static_cast<int>(k);
    if (change.records) {
      EXPECT_FALSE(change.records->empty());
      for (db::RecordId id : *change.records)
        EXPECT_NE(document_.table().numberOf(id), 0) << "a changed record stands in the order";
    }
    if (change.before) {
      ASSERT_TRUE(change.record);
      ASSERT_TRUE(held_.count(*change.record));
      EXPECT_EQ(*change.before, held_.at(*change.record)) << static_cast<int>(k);
    }
    if (change.after) {
      ASSERT_TRUE(change.record);
      EXPECT_EQ(*change.after, document_.valuesOf(*change.record)) << static_cast<int>(k);
    }
    note();
  }

 private:
  // Every record's values now, those taken out of the order too.
  void note() {
    held_.clear();
    for (uint32_t i = 0; document_.table().has(db::RecordId{i}); ++i)
      held_.emplace(db::RecordId{i}, document_.valuesOf(db::RecordId{i}));
  }

  const SkillDocument& document_;
  std::unordered_map<db::RecordId, db::SkillRecord> held_;
};

// Steps, separated by blanks, as DocumentSteps takes them.
struct HistoryCase {
  const char* name;
  const char* steps;
  const char* links;  // each record's link, in order, after the steps
  bool clean;
  bool canUndo;
  bool canRedo;
  const char* told;  // the notifications after the load
};

class DocumentHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(DocumentHistory, EndsInTheOrderAndCleanStateOfItsSteps) {
  const HistoryCase& c = GetParam();
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  ChangeLog log;
  document.addListener(log);
  ValuesCheck values(document);
  document.addListener(values);
  fixture::DocumentSteps run(document);
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) ASSERT_TRUE(run.run(step)) << step;
  EXPECT_EQ(linksOf(document.table()), c.links);
  EXPECT_EQ(document.isClean(), c.clean);
  EXPECT_EQ(document.canUndo(), c.canUndo);
  EXPECT_EQ(document.canRedo(), c.canRedo);
  EXPECT_EQ(log.words, c.told);
  // A save writes the records in their order, with their values.
  EXPECT_EQ(testsupport::savedLinks(document.table()), c.links);
  document.removeListener(values);
  document.removeListener(log);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DocumentHistory,
    testing::Values(
        HistoryCase{"AsLoaded", "", "HABCD", true, false, false, ""},
        HistoryCase{"AnUpdateUndoneIsCleanAgain", "u3=X z", "HABCD", true, false, true, "U3 U3c"},
        HistoryCase{"AnUpdateRedone", "u3=X z y", "HAXCD", false, true, false, "U3 U3c U3"},
        HistoryCase{"TheSameValuesStoredAreAnEdit", "u2=A", "HABCD", false, true, false, "U2"},
        HistoryCase{"TheSaveIsTheCleanPoint", "u2=X s u3=Y z", "HXBCD", true, true, true,
                    "U2 Cc U3 U3c"},
        HistoryCase{"UndoneBelowTheSaveIsUnsaved", "u2=X s z", "HABCD", false, false, true,
                    "U2 Cc U2"},
        HistoryCase{"AnEditAfterUndoingPastTheSaveLosesTheCleanPoint", "u2=X s z u3=Y z", "HABCD",
                    false, false, true, "U2 Cc U2 U3 U3"},
        HistoryCase{"ARemovalUndonePutsTheRecordBack", "d3 z", "HABCD", true, false, true,
                    "D3 R3c"},
        HistoryCase{"ARemovedRecordRestoredElsewhere", "d2 p5", "HBCDA", false, true, false,
                    "D2 R5"},
        HistoryCase{"UndoneBackToTheLoad", "d2 p5 z z", "HABCD", true, false, true, "D2 R5 D5 R2c"},
        HistoryCase{"AnUpdateFollowsItsRecordAcrossARemoval", "u4=X d2 z z y y", "HBXD", false,
                    true, false, "U4 D2 R2 U4c U4 D2"},
        HistoryCase{"AnUpdateOfAMovedRecordUndone", "d2 u3=X z", "HBCD", false, true, true,
                    "D2 U3 U3"},
        HistoryCase{"AnEditDuringASaveStaysUnsaved", "u2=X S u3=Y F", "HXYCD", false, true, false,
                    "U2 U3 C"},
        HistoryCase{"UndoingTheEditMadeDuringASave", "u2=X S u3=Y F z", "HXBCD", true, true, true,
                    "U2 U3 C U3c"},
        HistoryCase{"AnAppendKeepsTheCleanState", "a=N", "HABCDN", true, false, false, "A6c"},
        HistoryCase{"AnAppendAfterAnUnsavedRemoval", "u3=X s d2 a=N", "HXCDN", false, true, false,
                    "U3 Cc D2 A5"},
        HistoryCase{"TheRemovalBeforeAnAppendUndone", "u3=X s d2 a=N z", "HAXCDN", true, true, true,
                    "U3 Cc D2 A5 R2c"},
        HistoryCase{"ARemovalOfTheLastUndoneAfterAnAppend", "d5 a=N z", "HABCDN", true, false, true,
                    "D5 A5 R5c"},
        HistoryCase{"GivingUpIsClean", "u2=X g", "HXBCD", true, true, false, "U2 Gc"},
        HistoryCase{"AnInsertUndoneAndRedone", "i3=X z y", "HAXBCD", false, true, false,
                    "I3 D3c I3"},
        HistoryCase{"AnInsertSavedInItsPlace", "i2=X s d3 z", "HXABCD", true, true, true,
                    "I2 Cc D3 R3c"},
        HistoryCase{"AnInsertAfterARemoval", "d2 i2=X z z", "HABCD", true, false, true,
                    "D2 I2 D2 R2c"},
        HistoryCase{"ABatchIsOneStep", "m=Z u3=Y z z y", "HZZZZ", false, true, true,
                    "M U3 U3 Mc M"},
        HistoryCase{"ABatchUndoneAfterAnAppendKeepsTheAppended", "m=Z a=N z", "HABCDN", true, false,
                    true, "M A6 Mc"},
        HistoryCase{"ABatchOverAnInsertAndARemoval", "i3=X d2 m=Z z z z", "HABCD", true, false,
                    true, "I3 D2 M M R2 D3c"}),
    testsupport::caseName);

// A batch prepared on a copy of the document's table now: record 2 linked to Z.
SkillDocument::PreparedBatch batchOfTheFirstRecord(const SkillDocument& document) {
  SkillDocument::PreparedBatch batch{std::make_shared<db::SkillTable>(*document.snapshot()),
                                     document.saveMark(),
                                     {},
                                     document.fileSide()};
  batch.table->setValues(batch.table->idAt(2), linked("Z"));
  batch.records.push_back(batch.table->idAt(2));
  return batch;
}

// A batch prepared on a copy is refused once the document changed after the copy:
// it would drop that change.
TEST(DocumentEdits, ABatchPreparedBeforeAnotherEditChangesNothing) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  SkillDocument::PreparedBatch batch = batchOfTheFirstRecord(document);
  document.update(3, linked("X"));
  EXPECT_FALSE(document.applyPrepared(std::move(batch)));
  EXPECT_EQ(linksOf(document.table()), "HAXCD");
  ASSERT_TRUE(document.undo());
  EXPECT_FALSE(document.canUndo()) << "the refused batch is no step of the history";
}

// The same once the file gained a record (an add) while the batch was prepared: the
// copy lacks that record, and the batch names records as the file held them before.
TEST(DocumentEdits, ABatchPreparedBeforeTheFileChangedChangesNothing) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  SkillDocument::PreparedBatch batch = batchOfTheFirstRecord(document);
  document.appendWritten(linked("E"), db::FileIdentity{});
  EXPECT_FALSE(document.applyPrepared(std::move(batch)));
  EXPECT_EQ(linksOf(document.table()), "HABCDE") << "the appended record is kept";
  EXPECT_FALSE(document.canUndo());
}

// What an add must carry onto a file read again: each record whose values differ
// from what the file holds, by its number in the file, with both values.
TEST(DocumentEdits, UnsavedUpdatesNameTheirRecordsByTheirNumberInTheFile) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  document.update(3, linked("X"));
  document.saved(document.saveMark(), fixture::DocumentSteps::resultOf(*document.snapshot()));
  document.update(3, linked("Y"));  // B, saved as X
  document.removeAt(2);             // A: no update
  document.update(4, linked("Z"));  // D, now record 4, record 5 in the file
  document.update(3, linked("C"));  // C as the file holds it: nothing to carry
  document.appendWritten(linked("N"), db::FileIdentity{});
  document.update(5, linked("M"));  // the added one, record 6 in the file
  const std::vector<db::RecordChange> updates = document.unsavedUpdates();
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_EQ(updates[0].record, 3);
  EXPECT_EQ(updates[0].asRead, linked("X"));
  EXPECT_EQ(updates[0].values, linked("Y"));
  EXPECT_EQ(updates[1].record, 5);
  EXPECT_EQ(updates[1].asRead, linked("D"));
  EXPECT_EQ(updates[1].values, linked("Z"));
  EXPECT_EQ(updates[2].record, 6);
  EXPECT_EQ(updates[2].asRead, linked("N"));
  EXPECT_EQ(updates[2].values, linked("M"));
}

// The removals an add must carry, and the records that differ from the file (the
// rows the record list marks): by the file's numbers, through removals of
// neighbours, a restore, a save and an undo past it.
TEST(DocumentEdits, UnsavedRemovalsAndRecordsThatDifferFromTheFile) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});  // H A B C D
  auto removedInFile = [&] {
    std::string words;
    for (const db::RecordChange& r : document.unsavedRemovals())
      words += std::to_string(r.record) + r.asRead.monsterLink + " ";
    return words;
  };
  const db::RecordId a = document.table().idAt(2), b = document.table().idAt(3);
  document.removeAt(3);  // B
  document.removeAt(2);  // A
  document.removeAt(3);  // D
  EXPECT_EQ(linksOf(document.table()), "HC");
  EXPECT_EQ(removedInFile(), "2A 3B 5D ");
  document.undo();  // D back
  EXPECT_EQ(removedInFile(), "2A 3B ");
  EXPECT_FALSE(document.differsFromFile(document.table().idAt(3)));
  document.update(2, linked("Y"));  // C
  EXPECT_TRUE(document.differsFromFile(document.table().idAt(2)));
  document.saved(document.saveMark(),
                 fixture::DocumentSteps::resultOf(*document.snapshot()));  // H Y D
  EXPECT_EQ(removedInFile(), "");
  EXPECT_FALSE(document.differsFromFile(document.table().idAt(2)));
  document.undo();  // C again: the file holds Y
  EXPECT_TRUE(document.differsFromFile(document.table().idAt(2)));
  document.undo();  // A back, which the file no longer holds
  EXPECT_EQ(linksOf(document.table()), "HACD");
  EXPECT_TRUE(document.differsFromFile(a));
  EXPECT_FALSE(document.differsFromFile(b)) << "not in the order";
  EXPECT_EQ(removedInFile(), "");
}

TEST(DocumentEdits, RefusedOnesChangeNothing) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  ChangeLog log;
  document.addListener(log);
  EXPECT_FALSE(document.undo());
  EXPECT_FALSE(document.redo());
  EXPECT_THROW(document.restoreAt(2, document.table().idAt(3)), std::invalid_argument);
  EXPECT_THROW(document.removeAt(6), std::out_of_range);
  EXPECT_THROW(document.update(0, linked("X")), std::out_of_range);
  const db::RecordId a = document.removeAt(2);
  EXPECT_EQ(document.valuesOf(a), linked("A"));
  EXPECT_THROW(document.restoreAt(6, a), std::out_of_range);
  EXPECT_EQ(linksOf(document.table()), "HBCD");
  EXPECT_EQ(log.words, "D2");
  EXPECT_TRUE(document.undo());
  EXPECT_FALSE(document.canUndo());
  document.removeListener(log);
}

// A new read starts the history anew: nothing to undo, clean, told as a read.
TEST(DocumentEdits, AReadStartsTheHistoryAnew) {
  SkillDocument document;
  document.adopt(loadedTable(), db::FileIdentity{});
  document.update(2, linked("X"));
  document.removeAt(3);
  ChangeLog log;
  document.addListener(log);
  db::FileIdentity identity;
  identity.size = 42;
  document.adopt(loadedTable(), identity);
  EXPECT_EQ(linksOf(document.table()), "HABCD");
  EXPECT_TRUE(document.isClean());
  EXPECT_FALSE(document.canUndo());
  EXPECT_EQ(document.knownFile(), identity);
  EXPECT_EQ(log.words, "Lc");
  document.removeListener(log);
}

}  // namespace
