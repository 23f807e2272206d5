#include "editor/commands/record_commands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "editor/commands/busy_hints.h"
#include "editor/commands/change_text.h"
#include "editor/commands/command_messages.h"
#include "editor/document/file_change_check.h"
#include "editor/form/current_values.h"
#include "editor/form/form_roles.h"
#include "rules/field_rules.h"
#include "rules/fields.h"

#include "editor/form/record_list.h"
#include "editor/form/untouched_fields.h"
#include "editor/listeners/save_commands.h"
#include "rules/number_text.h"

namespace editor {
namespace {

// The reason of a failure caught in the background, for its message.
std::string reasonOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return failureReason(e);
  } catch (...) {
    return failureReason(std::runtime_error("(no detail)"));
  }
}

// Runs work and keeps what it throws for the finishing part.
template <class Work>
void keepFailure(std::exception_ptr& failure, Work&& work) {
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
}

// Whether the user agrees to lose the changes that cannot be placed (none: yes),
// asked by question naming each.
bool agreedToLose(ui::MessageBoxes& messages, const std::vector<db::RecordChange>& lost,
                  ui::Message (*question)(const std::vector<std::string>& changes)) {
  return lost.empty() || messages.show(question(changeTexts(lost))) == ui::MessageResult::Yes;
}

// The changes of changes that agreed does not hold.
std::vector<db::RecordChange> notIn(std::vector<db::RecordChange> changes,
                                    const std::vector<db::RecordChange>& agreed) {
  std::erase_if(changes, [&](const db::RecordChange& change) {
    return std::find(agreed.begin(), agreed.end(), change) != agreed.end();
  });
  return changes;
}

}  // namespace

struct RecordCommands::Added {
  db::SkillRecord values;
  db::AppendedFile file;
  bool againstTable = true;  // appended to the file as the table holds it
  // Changes the user agreed to lose before the append: not asked about again.
  std::vector<db::RecordChange> agreedLost;
  std::exception_ptr failure;
};

struct RecordCommands::SaveResult {
  std::shared_ptr<const db::SkillTable> snapshot;
  SkillDocument::SaveMark written;   // the state the snapshot holds
  FileCheck check;                   // the file before the write
  bool wrote = false;                // not cancelled at the question
  SkillDocument::SaveResult result;  // the bytes written, the records written whole
  std::exception_ptr failure;
};

RecordCommands::RecordCommands(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                               SkillDocument& document, PageNavigation& pages,
                               std::filesystem::path databaseFile, ui::BackgroundWork& background)
    : form_(form),
      messages_(messages),
      document_(document),
      pages_(pages),
      databaseFile_(std::move(databaseFile)),
      background_(background) {}

void RecordCommands::connect(Connections& connections) {
  connections.connect(updateButton(form_).Click, [this] { update(); });
  connections.connect(addButton(form_).Click, [this] { add(); });
  connections.connect(saveEntry(form_).Click, [this] { save(); });
  connections.connect(saveButton(form_).Click, [this] { save(); });
}

void RecordCommands::update() {
  // Saving is enabled first, also when the command stops below.
  enableSaveCommands(form_);
  if (pageBox(form_).text().empty()) return;

  const int32_t record = pages_.shownRecord();

  db::SkillRecord values = currentValues(form_);
  // A value the line format cannot carry would break the file at the next save:
  // the record is refused whole and nothing is stored.
  if (const auto bad = rules::firstUnwritableField(values)) {
    messages_.show(refusedUpdate(rules::fieldCaption(bad->field), bad->reason));
    return;
  }
  switch (settleUntouchedFields(record, values)) {
    case Settled::Store:
      document_.update(record, values);
      return;
    case Settled::Cancelled:
      return;
    case Settled::RecordChanged:
      // A job that showed another page, or showed this one again, took the values
      // the user typed out of the window: the user is told, not asked about others.
      if (pages_.shownRecord() != record || currentValues(form_) != values) {
        messages_.show(updateOvertaken(rules::pageOfRecord(record)));
        return;
      }
      update();  // on the record as it is now, and the window as it is now
      return;
  }
}

RecordCommands::Settled RecordCommands::settleUntouchedFields(int32_t record,
                                                              db::SkillRecord& values) {
  // Fields whose stored value the window cannot show hold another value there; the
  // user decides what becomes of those not touched before anything is stored.
  const db::SkillRecord* displayed = pages_.displayedValues(record);
  if (!displayed) return Settled::Store;
  const db::SkillTable& asked = document_.table();
  const db::SkillRecord stored = asked.record(asked.idAt(record));
  const std::vector<RewrittenField> rewrites = untouchedRewrites(form_, stored, *displayed, values);
  if (rewrites.empty()) return Settled::Store;
  const ui::MessageResult answer =
      messages_.show(untouchedFieldsQuestion(rules::pageOfRecord(record), rewrites));
  if (answer != ui::MessageResult::Save && answer != ui::MessageResult::Discard)
    return Settled::Cancelled;
  // The window answers other events while the question is open: a file job that ends
  // then may have changed the table, and the answer was given for the record as it was.
  const db::SkillTable& table = document_.table();
  if (record > table.recordCount() || table.record(table.idAt(record)) != stored)
    return Settled::RecordChanged;
  if (answer == ui::MessageResult::Save) values = keepingStored(std::move(values), rewrites);
  return Settled::Store;
}

void RecordCommands::runInBackground(std::string_view hint, std::function<void()> work,
                                     std::function<void()> finished) {
  jobs_.hold();
  form_.window.setBusyHint(hint);
  background_.run(std::move(work),
                  [self = std::weak_ptr<RecordCommands*>(self_), finished = std::move(finished)] {
                    const auto alive = self.lock();
                    if (!alive) return;
                    (*alive)->form_.window.setBusyHint({});
                    finished();
                  });
}

void RecordCommands::runHoldingFile(const std::function<void()>& job) {
  jobs_.hold();
  struct Release {
    JobQueue& jobs;
    ~Release() { jobs.release(); }
  } release{jobs_};
  job();
}

void RecordCommands::save() {
  saveThen({});
}

void RecordCommands::startSave() {
  jobs_.saveStarting();
  // The table as it stands now; updates made while it is written stay unsaved.
  auto save = std::make_shared<SaveResult>();
  save->snapshot = document_.snapshot();
  save->written = document_.saveMark();
  const std::optional<db::FileIdentity>& known = document_.knownFile();
  if (!known) {
    writeSnapshot(save, std::nullopt);
    return;
  }
  // Whether another program changed the file: its bytes are read and hashed in the
  // background; the question, if any, comes on the window's thread, then the write.
  runInBackground(
      kSavingHint,
      [file = databaseFile_, known = *known, save] { save->check = checkFileSince(file, known); },
      [this, save] {
        std::optional<db::FileIdentity> overwritable = document_.knownFile();
        if (save->check.since == FileSince::Changed) {
          // Cancel writes nothing and keeps every update in memory.
          if (messages_.show(changedByAnotherProgram()) != ui::MessageResult::Overwrite) {
            finishSave(*save);
            return;
          }
          overwritable = save->check.now;
        } else if (save->check.since == FileSince::Gone) {
          overwritable.reset();  // written anew from the table
        }
        writeSnapshot(save, overwritable);
      });
}

void RecordCommands::writeSnapshot(const std::shared_ptr<SaveResult>& save,
                                   std::optional<db::FileIdentity> overwritable) {
  save->wrote = true;
  runInBackground(
      kSavingHint,
      [file = databaseFile_, save, overwritable = std::move(overwritable)] {
        keepFailure(save->failure, [&] {
          save->result.identity =
              db::saveSkillTable(file, *save->snapshot, overwritable ? &*overwritable : nullptr);
          save->snapshot->forEachHeldWhole([&](RecordId id, const db::SkillRecord& values) {
            save->result.wroteWhole.emplace_back(id, values);
          });
          save->result.order = save->snapshot->order();
        });
        save->snapshot.reset();  // its copies go here, not on the window's thread
      },
      [this, save] { finishSave(*save); });
}

void RecordCommands::finishSave(const SaveResult& save) {
  const bool saved = save.wrote && !save.failure;
  if (save.failure) {
    // The old file stays as it was and the table in memory, so the user can try again.
    messages_.show(saveFailed(reasonOf(save.failure)));
  } else if (saved) {
    document_.saved(save.written, save.result);
  }
  jobs_.saveEnded(saved);
}

void RecordCommands::add() {
  if (jobs_.busy()) {
    // Clicked while the file is being written: the command runs once it is done.
    whenIdle([this] { add(); });
    return;
  }
  const db::SkillRecord values = currentValues(form_);
  // Refused before the question: there is nothing to confirm.
  if (const auto bad = rules::firstUnwritableField(values)) {
    messages_.show(refusedAdd(rules::fieldCaption(bad->field), bad->reason));
    return;
  }
  if (messages_.show(addQuestion()) != ui::MessageResult::Yes) return;

  jobs_.fileChanging();
  auto added = std::make_shared<Added>();
  added->values = values;
  // Changes not saved yet must find their records again in a file that another
  // program changed: then nothing is appended until it is known which can be
  // placed, and the user has agreed to lose the others.
  const db::AppendWhen when =
      document_.isClean() ? db::AppendWhen::Always : db::AppendWhen::OnlyIfKnown;
  runInBackground(
      kAddingHint,
      [file = databaseFile_, known = document_.knownFile(), added, when] {
        keepFailure(added->failure, [&] {
          added->file = db::appendSkillRecord(file, added->values, known ? &*known : nullptr, when);
        });
      },
      [this, added] {
        if (!added->failure && !added->file.appended)
          placeOrAsk(added);
        else
          finishAdd(*added);
      });
}

void RecordCommands::placeOrAsk(const std::shared_ptr<Added>& added) {
  auto reread = std::make_shared<Reread>();
  readAgain(reread, [this, added, reread] {
    // A file that does not read as a table holds none of the records: the append
    // (and the reload after it) tells why it cannot go on.
    std::vector<db::RecordChange> unplaced =
        reread->failure
            ? document_.unsavedChanges()
            : db::placeChanges(reread->loaded.table, document_.unsavedChanges()).unplaced;
    // Nothing is written, and the table keeps every change, unless each loss is agreed to.
    if (!agreedToLose(messages_, unplaced, changesNotPlacedBeforeAdd)) {
      jobs_.release();
      return;
    }
    added->againstTable = false;
    added->agreedLost = std::move(unplaced);
    std::optional<db::FileIdentity> known;
    if (!reread->failure) known = reread->loaded.identity;
    runInBackground(
        kAddingHint,
        [file = databaseFile_, known, added, reread] {
          reread->loaded = {};  // its memory goes here, not on the window's thread
          keepFailure(added->failure, [&] {
            added->file = db::appendSkillRecord(file, added->values, known ? &*known : nullptr);
          });
        },
        [this, added] { finishAdd(*added); });
  });
}

void RecordCommands::readAgain(const std::shared_ptr<Reread>& reread,
                               std::function<void()> finished) {
  runInBackground(
      kReloadingHint,
      [file = databaseFile_, reread] {
        keepFailure(reread->failure, [&] { reread->loaded = rules::readSkillDatabase(file); });
      },
      std::move(finished));
}

void RecordCommands::finishAdd(const Added& added) {
  if (added.failure) {
    // Nothing was appended; table and display stay, and there is nothing to reload.
    messages_.show(appendFailed(reasonOf(added.failure)));
    jobs_.release();
    return;
  }
  // Until the box is closed the table and the display are the old ones.
  messages_.show(addedInformation());
  // The file is the bytes the table holds plus the line: the table knows the rest.
  if (added.againstTable && added.file.wasKnown && !added.file.lineEndAdded)
    addToTable(added.values, added.file.identity);
  else
    startReload(added.agreedLost);
}

void RecordCommands::addToTable(const db::SkillRecord& values, const db::FileIdentity& identity) {
  // Every update not saved yet stays so: the file holds what it held, plus the line.
  document_.appendWritten(values, identity);
  showLastPage();
  jobs_.release();
}

void RecordCommands::startReload(std::vector<db::RecordChange> agreedLost) {
  auto reread = std::make_shared<Reread>();
  readAgain(reread, [this, reread, agreedLost = std::move(agreedLost)] {
    if (reread->failure) {
      // The file holds the appended line but no longer reads as a table (another
      // program changed it): keep the table, its changes and the display the
      // editor has.
      messages_.show(reloadFailed(reasonOf(reread->failure)));
      jobs_.release();
      return;
    }
    // What is unsaved now, those made while the add ran too, goes onto the
    // file as read; what cannot is asked about, and No keeps the table as it was.
    db::ChangePlacement placement =
        db::placeChanges(reread->loaded.table, document_.unsavedChanges());
    if (agreedToLose(messages_, notIn(std::move(placement.unplaced), agreedLost),
                     changesNotPlacedAfterRead)) {
      document_.rebase(std::move(reread->loaded.table), reread->loaded.identity, placement.placed);
      showLastPage();
    }
    jobs_.release();
  });
}

void RecordCommands::showLastPage() {
  pages_.setUpPages();
  pages_.showPageAgain(rules::pageOfRecord(document_.table().recordCount()));
}

}  // namespace editor
