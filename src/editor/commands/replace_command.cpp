#include "editor/commands/replace_command.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editor/commands/command_messages.h"
#include "editor/commands/find_commands.h"
#include "editor/commands/replace_rules.h"
#include "editor/form/form_roles.h"
#include "rules/fields.h"

#include "editor/form/record_search.h"

namespace editor {

namespace {

// One part of the change, run away from the window's thread between two turns of
// its event loop.
constexpr size_t kRecordsPerStep = 32768;

using Clock = std::chrono::steady_clock;

}  // namespace

struct ReplaceCommand::Job {
  std::shared_ptr<const ReplaceRules> rules;
  std::shared_ptr<const RecordMatcher> matcher;
  std::string found;  // the text searched for
  int searchField = kAllFields;
  // What the records to change hold in the field now: one value, or how many.
  std::string oldValue;
  size_t oldValues = 0;
  std::shared_ptr<db::SkillTable> copy;
  SkillDocument::SaveMark state;
  std::vector<int32_t> pages;                            // the records to change, by page
  std::vector<std::pair<int32_t, std::string>> refused;  // page, why
  std::vector<RecordId> changed;
  // The change as the journal names it, against the file as it was when it began.
  std::shared_ptr<const FileSide> file;
  std::shared_ptr<journal::BatchChange> asFileChange = std::make_shared<journal::BatchChange>();
  bool nameable = true;  // every record stands in the file
  size_t done = 0;
  bool cancelled = false;
  Clock::time_point started = Clock::now();
};

ReplaceCommand::ReplaceCommand(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                               SkillDocument& document, PageNavigation& pages,
                               ui::BackgroundWork& background, journal::ChangeJournal& journal)
    : form_(form),
      messages_(messages),
      document_(document),
      pages_(pages),
      background_(background),
      journal_(journal),
      self_(std::make_shared<ReplaceCommand*>(this)) {}

ReplaceCommand::~ReplaceCommand() = default;

void ReplaceCommand::connect(Connections& connections) {
  ui::FindForm& w = form_.findWindow;
  connections.connect(w.replaceAll.Click, [this] { replaceAll(); });
  connections.connect(w.cancel.Click, [this] { cancel(); });
}

void ReplaceCommand::replaceAll() {
  if (running()) return;
  ui::FindForm& w = form_.findWindow;
  const int32_t choice = w.field.listIndex();
  if (choice == kUnsavedEntryIndex || w.text.text().empty()) return;
  const int field = std::max(w.replaceField.listIndex(), 0);
  auto rules = std::make_shared<const ReplaceRules>(form_, field, w.replaceText.text());
  if (!rules->valueRefusal().empty()) {
    messages_.show(
        refusedReplacement(rules::fieldCaption(field), rules->value(), rules->valueRefusal()));
    return;
  }
  auto job = std::make_shared<Job>();
  job->rules = std::move(rules);
  job->found = w.text.text();
  job->searchField = choice <= 0 ? kAllFields : choice - 1;
  job->matcher =
      std::make_shared<const RecordMatcher>(form_, labels_, job->found, job->searchField);
  job->copy = std::make_shared<db::SkillTable>(document_.table());
  job->state = document_.saveMark();
  job->file = document_.fileSide();
  job->asFileChange->serial = static_cast<uint64_t>(journal::wallClockNs());
  job->asFileChange->field = job->rules->field();
  job->asFileChange->value = job->rules->value();
  job_ = job;
  w.replaceAll.setEnabled(false);
  w.findAll.setEnabled(false);
  w.notice.setCaption("置換するレコードを探しています…");
  background_.run(
      [job] {
        job->pages = matchingPages(*job->matcher, *job->copy);
        const int field = job->rules->field();
        std::unordered_set<std::string_view> olds;
        for (const int32_t page : job->pages) {
          const auto fields = job->copy->fields(job->copy->idAt(rules::recordOfPage(page)));
          if (olds.size() < 2 && olds.insert(fields[static_cast<size_t>(field)]).second)
            job->oldValue = fields[static_cast<size_t>(field)];
          if (!job->rules->checksRecords()) continue;
          std::string why = job->rules->recordRefusal(fields);
          if (!why.empty()) job->refused.emplace_back(page, std::move(why));
        }
        job->oldValues = olds.size();
      },
      [self = std::weak_ptr<ReplaceCommand*>(self_)] {
        if (const auto alive = self.lock()) (*alive)->searched();
      });
}

void ReplaceCommand::searched() {
  Job& job = *job_;
  const std::string_view caption = rules::fieldCaption(job.rules->field());
  const std::string_view searched =
      job.searchField == kAllFields ? kAllFieldsEntry : rules::fieldCaption(job.searchField);
  if (job.cancelled) return end("置換を中止しました。レコードは変わっていません");
  if (!job.refused.empty()) {
    std::vector<RefusedRecord> refused;
    for (const auto& [page, why] : job.refused) refused.push_back({page, why});
    messages_.show(refusedRecords(caption, job.rules->value(), refused));
    return end({});
  }
  if (job.pages.empty()) {
    messages_.show(nothingToReplace(searched, job.found));
    return end({});
  }
  const std::string oldValue = job.oldValues == 1 ? "「" + job.oldValue + "」" : "レコードごとの値";
  const ui::MessageResult answer =
      messages_.show(replaceQuestion({searched, job.found, caption, oldValue, job.rules->value(),
                                      static_cast<int64_t>(job.pages.size())}));
  if (answer != ui::MessageResult::Yes) return end({});
  job.started = Clock::now();
  job.changed.reserve(job.pages.size());
  step();
}

void ReplaceCommand::step() {
  ui::FindForm& w = form_.findWindow;
  Job& job = *job_;
  if (job.cancelled) return end("置換を中止しました。レコードは変わっていません");
  if (job.done == job.pages.size()) return finish();
  if (Clock::now() - job.started >= kReplaceProgressAfter) {
    w.progress.setVisible(true);
    w.cancel.setVisible(true);
  }
  w.progress.setProgress(static_cast<int64_t>(job.done), static_cast<int64_t>(job.pages.size()));
  background_.run(
      [job = job_] {
        const size_t last = std::min(job->pages.size(), job->done + kRecordsPerStep);
        const int field = job->rules->field();
        db::SkillTable& copy = *job->copy;
        for (size_t i = job->done; i < last; ++i) {
          const int32_t record = rules::recordOfPage(job->pages[i]);
          const RecordId id = copy.idAt(record);
          db::SkillRecord values = copy.record(id);
          if (const int32_t inFile = job->file->numberOf(id))
            job->asFileChange->records.add(inFile, job->file->formOf(id, copy), values[field]);
          else
            job->nameable = false;  // a record the file lacks: the journal takes all
          values[field] = job->rules->value();
          copy.setValues(id, values);
          job->changed.push_back(id);
        }
        job->done = last;
      },
      [self = std::weak_ptr<ReplaceCommand*>(self_)] {
        if (const auto alive = self.lock()) (*alive)->step();
      });
}

void ReplaceCommand::finish() {
  ui::FindForm& w = form_.findWindow;
  Job& job = *job_;
  const std::string caption(rules::fieldCaption(job.rules->field()));
  const std::string value = job.rules->value();
  const size_t count = job.changed.size();
  const bool tableAsBefore = job.state.state == document_.saveMark().state;
  auto asFileChange =
      job.nameable ? std::shared_ptr<const journal::BatchChange>(job.asFileChange) : nullptr;
  if (!document_.applyPrepared(
          {job.copy, job.state, std::move(job.changed), job.file, std::move(asFileChange)})) {
    messages_.show(tableAsBefore ? replacementOvertakenByFile() : replacementOvertaken());
    return end({});
  }
  pages_.showPageAgain(pages_.shownPage());
  // Made: nothing to cancel any more, only the journal to wait for.
  w.cancel.setVisible(false);
  w.progress.setProgress(static_cast<int64_t>(count), static_cast<int64_t>(count));
  w.notice.setCaption("編集の控えに書いています…");
  std::string notice =
      std::to_string(count) + " 件のレコードの「" + caption + "」を「" + value + "」にしました";
  background_.run([wait = journal_.durableWait()] { wait(); },
                  [self = std::weak_ptr<ReplaceCommand*>(self_), notice = std::move(notice)] {
                    if (const auto alive = self.lock()) (*alive)->journalled(notice);
                  });
}

void ReplaceCommand::journalled(std::string notice) {
  journal_.tellLaterProblems();
  end(notice);
}

void ReplaceCommand::cancel() {
  if (job_) job_->cancelled = true;
}

void ReplaceCommand::end(std::string_view notice) {
  ui::FindForm& w = form_.findWindow;
  if (job_ && job_->copy) {
    // A copy holding a million changed records takes a while to free.
    background_.run([copy = std::move(job_->copy)]() mutable { copy.reset(); }, [] {});
  }
  job_.reset();
  w.progress.setVisible(false);
  w.cancel.setVisible(false);
  w.progress.setProgress(0, 0);
  w.notice.setCaption(notice);
  enableFindButtons(form_);
}

}  // namespace editor
