// What the recovery journal is told of each change of the document: the record's
// number in the file, the record as the file holds it (also after a save wrote it
// otherwise), the values, and whether the file now holds everything or the user
// gave it up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document_steps.h"
#include "editor/document/skill_document.h"
#include "editor/listeners/journal_feed.h"
#include "journal/change_journal.h"
#include "linked_records.h"
#include "named_cases.h"

namespace {

using editor::SkillDocument;
using testsupport::PrintTo;

// Each call as a word: K fileKnown, U<n>:<file's link>><values' link> recordUpdated,
// D<n>:<link> recordDeleted, R<n>:<link> recordRestored, I<n>:<link>><values' link>
// recordInserted, B batchApplied, B+ and
// B- batchStepped done and undone, W<entries> rewrite, S allSaved, G givenUp.
class JournalLog : public journal::ChangeJournal {
 public:
  void fileKnown(const db::FileIdentity&) override { say("K"); }
  void recordUpdated(int32_t record, const db::SkillRecord& asRead,
                     const db::SkillRecord& values) override {
    say("U" + std::to_string(record) + ":" + asRead.monsterLink + ">" + values.monsterLink);
  }
  void recordDeleted(int32_t record, const db::SkillRecord& asRead) override {
    say("D" + std::to_string(record) + ":" + asRead.monsterLink);
  }
  void recordRestored(int32_t record, const db::SkillRecord& asRead) override {
    say("R" + std::to_string(record) + ":" + asRead.monsterLink);
  }
  void recordInserted(int32_t record, const db::SkillRecord& asRead,
                      const db::SkillRecord& values) override {
    say("I" + std::to_string(record) + ":" + asRead.monsterLink + ">" + values.monsterLink);
  }
  void batchApplied(std::shared_ptr<const journal::BatchChange>) override { say("B"); }
  void batchStepped(uint64_t, bool done) override { say(done ? "B+" : "B-"); }
  std::function<void()> durableWait() override {
    return [] {};
  }
  void rewrite(const db::FileIdentity&,
               const std::vector<journal::JournalEntry>& entries) override {
    say("W" + std::to_string(entries.size()));
  }
  void allSaved() override { say("S"); }
  void givenUp() override { say("G"); }

  std::string words;

 private:
  void say(const std::string& word) { words += (words.empty() ? "" : " ") + word; }
};

// Steps as DocumentSteps takes them.
struct FeedCase {
  const char* name;
  const char* steps;
  const char* told;  // after the load's "K S"
};

class Feed : public testing::TestWithParam<FeedCase> {};

TEST_P(Feed, TellsTheJournalWhatTheFileHoldsAndWhatChanged) {
  const FeedCase& c = GetParam();
  SkillDocument document;
  JournalLog log;
  editor::JournalFeed feed(document, log);
  document.adopt(testsupport::tableOfLinks({"H", "A", "B", "C", "D"}), db::FileIdentity{});
  fixture::DocumentSteps run(document);
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) ASSERT_TRUE(run.run(step)) << step;
  EXPECT_EQ(log.words, "K S" + std::string(*c.told ? " " : "") + c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Feed,
    testing::Values(
        FeedCase{"ASaveOfTheSameBytesIsASave", "u3=X s", "U3:B>X S"},
        FeedCase{"GivingUpIsNoSave", "u3=X g", "U3:B>X G"},
        FeedCase{"ASaveLeavingAChangeRewritesIt", "u3=X S u4=Y F", "U3:B>X U4:C>Y W1"},
        FeedCase{"ARemovalUndone", "d2 z", "D2:A R2:A"},
        FeedCase{"AfterASaveTheFileHoldsWhatItWrote", "u2=X s u2=Y", "U2:A>X S U2:X>Y"},
        FeedCase{"AnAddKeepsWhatTheSaveWrote", "u2=X s a=N u2=Y d2", "U2:A>X S U2:X>Y D2:X"},
        FeedCase{"AnUndoIsToldWithTheValuesItGivesBack", "u2=X u2=Y z", "U2:A>X U2:A>Y U2:A>X"},
        FeedCase{"ABatchNotNamedAsChangesOfTheFileIsWrittenWhole", "m=Z z y", "W4 W0 W4"},
        // An insert is an entry naming the record of the file it follows; one before
        // another record the file lacks, or after one, writes the journal whole, as
        // does the undo of an insert (a record the file lacks leaves).
        FeedCase{"AnInsertIsAnEntryAfterTheRecordItFollows", "i3=X u2=Y i6=Z",
                 "I2:A>X U2:A>Y I4:C>Z"},
        FeedCase{"AnInsertAtTheEndOrAfterTheHeader", "i6=X i2=Y", "I5:D>X I1:H>Y"},
        FeedCase{"AnInsertNextToAnotherTheFileLacks", "i3=X i3=Y i5=Z", "I2:A>X W2 W3"},
        FeedCase{"AnInsertUndoneAndRedone", "i3=X z y", "I2:A>X W0 I2:A>X"}),
    testsupport::caseName);

}  // namespace
