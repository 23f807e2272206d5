// Edits and file jobs in random interleavings, against what must hold after every
// step: updates, deletions, undo and redo, saves, adds, another program appending
// to the file or rewriting a record of it, and the background work of the save,
// the add and its re-read ending at random moments, with random answers to every
// question. After each step that is not the user's own edit, every change the
// user had not saved is still in the table, in the file, or named in a message
// shown during that step (or during the file job it ended); and the journal, read as the next start
// reads it, holds exactly what is unsaved. At the end the editor is killed and the next start gives
// the table back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "db/record_changes.h"
#include "editor/document/file_change_check.h"
#include "editor/skill_editor.h"
#include "editor_harness.h"
#include "journal/journal_folder.h"
#include "journal/placement.h"
#include "records_by_number.h"
#include "ui/background_work.h"

namespace {

namespace fs = std::filesystem;
using ui::MessageResult;

// Answers the questions that start a command yes (the add's, the deletion's) and
// every other one at random, keeping what each step was shown.
class RandomAnswers final : public ui::MessageBoxes {
 public:
  explicit RandomAnswers(std::mt19937& random) : random_(random) {}
  MessageResult show(const ui::Message& message) override {
    shown.push_back(message.text);
    const bool either = std::bernoulli_distribution(0.5)(random_);
    switch (message.buttons) {
      case ui::MessageButtons::YesNo:
        if (message.title == "新規項目追加" || message.title == "レコードの削除")
          return MessageResult::Yes;
        return either ? MessageResult::Yes : MessageResult::No;
      case ui::MessageButtons::OverwriteCancel:
        return either ? MessageResult::Overwrite : MessageResult::Cancel;
      case ui::MessageButtons::SaveDiscardCancel:
        return MessageResult::Save;
      default:
        return message.defaultButton;
    }
  }
  std::vector<std::string> shown;

 private:
  std::mt19937& random_;
};

// A record whose every code has its entry: an update changes its rate alone.
fixture::Items recordWithRate(int rate) {
  return {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", std::to_string(rate),
          "0",          "5000",    "0",         "0", "0"};
}

// The rates of the file's data records, in file order (empty when it does not read).
std::vector<std::string> fileRates(const fs::path& file) {
  std::vector<std::string> rates;
  const std::string bytes = fs::exists(file) ? fixture::readBytes(file) : std::string();
  size_t at = bytes.find("\r\n");  // after the header
  while (at != std::string::npos && at + 2 < bytes.size()) {
    const size_t begin = at + 2, end = bytes.find("\r\n", begin);
    std::string line = bytes.substr(begin, end - begin);
    size_t item = 0;
    for (int f = 0; f < db::kRate; ++f) item = line.find(',', item) + 1;
    rates.push_back(line.substr(item, line.find(',', item) - item));
    at = end;
  }
  return rates;
}

// The changes in one order, to compare the journal with the document.
std::vector<db::RecordChange> sorted(std::vector<db::RecordChange> changes) {
  const auto key = [](const db::RecordChange& c) {
    std::vector<std::string> k{std::to_string(int(c.kind)), std::to_string(c.record)};
    for (int f = 0; f < db::kSkillFieldCount; ++f) k.push_back(c.asRead[f]);
    for (int f = 0; f < db::kSkillFieldCount; ++f) k.push_back(c.values[f]);
    return k;
  };
  std::sort(changes.begin(), changes.end(),
            [&](const auto& a, const auto& b) { return key(a) < key(b); });
  return changes;
}

struct Session {
  explicit Session(std::mt19937& random) : messages(random) {
    h.journalFolder = h.dir / "journals";
    fixture::Records records{fixture::standardHeader()};
    for (int r = 1; r <= 6; ++r) records.push_back(recordWithRate(r));
    fixture::writeItemFile(h.databaseFile(), records);
  }
  void start() {
    editor = std::make_unique<editor::SkillEditor>(h.form, messages, h.data, work, h.journalFolder);
    editor->startup();
  }
  fs::path journalFile() const {
    return h.journalFolder / journal::journalFileName(journal::databaseRealPath(h.databaseFile()));
  }
  std::vector<db::RecordChange> journalled() const {
    if (!fs::exists(journalFile())) return {};
    const journal::JournalReading reading = journal::readJournal(fixture::readBytes(journalFile()));
    EXPECT_TRUE(reading.readable) << reading.rejection;
    return journal::netChanges(reading.entries);
  }
  const editor::SkillDocument& document() const { return editor->document(); }
  // The rates of records the file does not hold as the table does.
  std::set<std::string> unsavedRates() const {
    std::set<std::string> rates;
    const db::SkillTable& table = document().table();
    for (int32_t r = 2; r <= table.recordCount(); ++r)
      if (document().differsFromFile(table.idAt(r)))
        rates.insert(std::string(testsupport::fieldAt(table, r, db::kRate)));
    for (const db::RecordChange& removal : document().unsavedRemovals())
      rates.insert("-" + removal.asRead[db::kRate]);
    return rates;
  }
  std::vector<std::string> tableRates() const {
    std::vector<std::string> rates;
    const db::SkillTable& table = document().table();
    for (int32_t r = 2; r <= table.recordCount(); ++r)
      rates.emplace_back(testsupport::fieldAt(table, r, db::kRate));
    return rates;
  }

  fixture::EditorHarness h;
  RandomAnswers messages;
  ui::ScriptedBackgroundWork work;
  std::unique_ptr<editor::SkillEditor> editor;
};

bool contains(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

void updateRate(Session& s, int32_t page, int rate) {
  s.h.showPage(page);
  s.h.form.Text1P.focusIn();
  s.h.form.Text1P.userEdit(std::to_string(rate));
  s.h.form.Text1P.focusOut();
  s.h.form.Command1.click();
}

// Another program rewrites the rate of one data record of the file.
void theyRewrite(Session& s, size_t dataRecord, int rate) {
  std::string bytes = fixture::readBytes(s.h.databaseFile());
  size_t begin = bytes.find("\r\n") + 2;
  for (size_t i = 0; i < dataRecord && begin < bytes.size(); ++i)
    begin = bytes.find("\r\n", begin) + 2;
  if (begin >= bytes.size()) return;
  const size_t end = bytes.find("\r\n", begin);
  bytes.replace(begin, end - begin, db::joinFields([&] {
                  db::SkillRecord values;
                  const fixture::Items items = recordWithRate(rate);
                  for (int f = 0; f < db::kSkillFieldCount; ++f) values[f] = items[f];
                  return values;
                }()));
  fixture::writeBytes(s.h.databaseFile(), bytes);
}

TEST(EditModel, NoChangeIsLostInAnyInterleavingOfEditsAndFileJobs) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Session s(random);
    s.start();
    int nextRate = 1000;
    std::string steps;
    for (int step = 0; step < 120 && !testing::Test::HasFailure(); ++step) {
      const std::set<std::string> unsavedBefore = s.unsavedRates();
      // A loss agreed to during a job takes effect when the job ends: what the
      // user was told counts from the job's start.
      if (!s.editor->commands().busy()) s.messages.shown.clear();
      const int32_t pages = s.document().table().recordCount() - 1;
      const int32_t page = std::uniform_int_distribution<int32_t>(1, pages)(random);
      const int what = std::uniform_int_distribution<int>(0, 99)(random);
      bool usersEdit = false;
      if (what < 25) {
        updateRate(s, page, ++nextRate);
        usersEdit = true, steps += 'u';
      } else if (what < 32) {
        s.editor->edits().deleteRecord(page + 1);
        usersEdit = true, steps += 'd';
      } else if (what < 38) {
        s.h.form.mnuEditUndo.click();
        usersEdit = true, steps += 'z';
      } else if (what < 42) {
        s.h.form.mnuEditRedo.click();
        usersEdit = true, steps += 'y';
      } else if (what < 48) {
        s.h.form.Command3.click();
        steps += 's';
      } else if (what < 54 && !s.editor->commands().busy()) {
        // The record added has a rate of its own: typed, not stored by an update.
        s.h.showPage(page);
        s.h.form.Text1P.focusIn();
        s.h.form.Text1P.userEdit(std::to_string(++nextRate));
        s.h.form.Text1P.focusOut();
        s.h.form.Command2.click();
        steps += 'a';
      } else if (what < 58) {
        fixture::writeBytes(s.h.databaseFile(), fixture::readBytes(s.h.databaseFile()) +
                                                    fixture::lineBytes(recordWithRate(++nextRate)));
        steps += 'A';
      } else if (what < 62) {
        theyRewrite(s, static_cast<size_t>(page - 1), ++nextRate);
        steps += 'R';
      } else {
        s.work.finishNext();
        steps += '.';
      }
      SCOPED_TRACE(steps);
      if (!usersEdit) {
        const std::vector<std::string> inTable = s.tableRates();
        const std::vector<std::string> inFile = fileRates(s.h.databaseFile());
        for (const std::string& rate : unsavedBefore) {
          const bool removal = rate.front() == '-';
          const std::string value = removal ? rate.substr(1) : rate;
          const bool kept = removal ? !contains(inTable, value) || s.unsavedRates().count(rate)
                                    : contains(inTable, value) || contains(inFile, value);
          const bool told = std::any_of(
              s.messages.shown.begin(), s.messages.shown.end(),
              [&](const std::string& text) { return text.find(value) != std::string::npos; });
          EXPECT_TRUE(kept || told) << "rate " << rate << " lost silently; shown:\n"
                                    << testing::PrintToString(s.messages.shown);
        }
      }
      EXPECT_EQ(sorted(s.journalled()), sorted(s.document().unsavedChanges()));
    }
    // The editor is killed; the next start gives back what was unsaved.
    const std::vector<std::string> before = s.tableRates();
    const bool unsaved = !s.document().isClean();
    // The file as the editor knows it: the journal's changes are made on those bytes.
    const bool fileKnown =
        editor::checkFileSince(s.h.databaseFile(), *s.document().knownFile()).since ==
        editor::FileSince::Unchanged;
    s.editor.reset();
    Session next(random);
    next.h.data = s.h.data;
    next.h.journalFolder = s.h.journalFolder;
    next.start();
    next.editor->offerRecovery();
    if (unsaved && fileKnown) {
      EXPECT_EQ(next.tableRates(), before);
      EXPECT_EQ(next.messages.shown.size(), 1u);  // the question alone: nothing unplaced
    }
  }
}

}  // namespace
