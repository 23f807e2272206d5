#pragma once
// What the record commands ask and tell the user.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "editor/form/untouched_fields.h"
#include "ui/message_box.h"

namespace editor {

// The program's name: the title of messages that have none of their own.
inline constexpr std::string_view kProgramName = "skill-npc-editor";
// The title of the editor's own warnings and questions: the window's name in Japanese.
inline constexpr std::string_view kDialogTitle = "モンスタースキルDB 編集";

// The add command's question and its information message.
ui::Message addQuestion();
ui::Message addedInformation();

// The delete command's question, naming the page, the monster and the skill as
// the window shows them (a name, then the code in brackets; the code alone where
// the lists have no name for it): yes, or no (the default) and nothing changes.
ui::Message deleteQuestion(int32_t page, std::string_view monsterName, std::string_view monsterLink,
                           std::string_view skillName, std::string_view skillId);
// Records the delete command keeps: the header record, and the one record left.
ui::Message headerNotDeletable();
ui::Message onlyRecordNotDeletable();
// The record asked about changed while the delete question was open: nothing is deleted.
ui::Message deletionOvertaken(int32_t page);
// The record an update asked about changed while its question was open, and the
// window no longer holds the values typed for it: nothing is stored.
ui::Message updateOvertaken(int32_t page);

// The question before closing the window with updates the file does not hold.
ui::Message closeQuestion();

// A field whose value the line format cannot carry; nothing was stored or written.
ui::Message refusedUpdate(std::string_view fieldCaption, std::string_view reason);
ui::Message refusedAdd(std::string_view fieldCaption, std::string_view reason);
ui::Message refusedInsert(std::string_view fieldCaption, std::string_view reason);
// すべて置換: a value no record can take, the records that cannot take it, no
// match, the question before it acts, and the table changed while it ran.
struct RefusedRecord {
  int32_t page;
  std::string reason;
};
ui::Message refusedReplacement(std::string_view fieldCaption, std::string_view value,
                               std::string_view reason);
ui::Message refusedRecords(std::string_view fieldCaption, std::string_view value,
                           const std::vector<RefusedRecord>& refused);
ui::Message nothingToReplace(std::string_view searchedCaption, std::string_view found);
struct ReplaceQuestion {
  std::string_view searchedCaption;  // the field searched, or all fields
  std::string_view found;            // the text searched for
  std::string_view fieldCaption;     // the field replaced
  std::string_view oldValue;         // what it holds now, quoted, or what says it varies
  std::string_view value;            // the new value
  int64_t records;
};
ui::Message replaceQuestion(const ReplaceQuestion& q);
ui::Message replacementOvertaken();
// The file was saved or appended to while a replacement ran.
ui::Message replacementOvertakenByFile();

// Nothing goes before the header record.
ui::Message headerPlaceNotInsertable();

// Before an update of page that would store, in fields the user did not touch,
// other values than the record's own (values the window cannot show): each field
// by its caption with the stored value and the window's. Save, the default, keeps
// the stored values of those fields; Discard stores what the window shows;
// Cancel stores nothing.
ui::Message untouchedFieldsQuestion(int32_t page, const std::vector<RewrittenField>& fields);

// The reason of a failed file operation for the user: a Japanese line chosen by the
// error number, then the file layer's own detail.
std::string failureReason(const std::exception& failure);

// Before a save over a file that another program changed since the editor read or
// wrote it: overwrite, or cancel (the default) and write nothing.
ui::Message changedByAnotherProgram();

// Before an add to a file that another program changed, when changes not saved
// yet cannot be placed onto the file read again (their records changed or are
// gone; changes names each in the window's words, change_text.h): add and lose
// them, or No (the default) and write nothing.
ui::Message changesNotPlacedBeforeAdd(const std::vector<std::string>& changes);
// After the add's re-read, for changes (those made while it ran too) that cannot
// be placed onto the file as read: Yes shows the file and loses them, No (the
// default) keeps the table as it was before the re-read.
ui::Message changesNotPlacedAfterRead(const std::vector<std::string>& changes);

// Failures of the file operations, with the reason.
ui::Message saveFailed(std::string_view reason);
ui::Message appendFailed(std::string_view reason);
ui::Message reloadFailed(std::string_view reason);

}  // namespace editor
