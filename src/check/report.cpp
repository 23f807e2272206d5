/*
 * Turns findings into text lines, GitHub commands or JSON and writes each as it arrives, keeping
 * only counts. For each folder the order is beginFolder, add for its findings, then endFolder,
 * which judges the folder and adds its counts to the total; finish comes once at the end. In JSON
 * the constructor opens the document and finish closes it, and the folder summaries wait in a
 * string because they follow the findings array.
 */
#include "check/report.h"

#include <algorithm>

#include "check/messages.h"
#include "db/skill_record.h"
#include "rules/fields.h"

namespace check {
namespace {

// The length is passed because a string_view need not end in a zero byte.
void write(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays UTF-8.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// The percent sign is escaped as well, or a literal "%0A" in the text would be read as a line
// break. "5%" becomes "5%25".
std::string githubData(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The general escapes come first: done the other way round, the percent sign of "%3A" would be
// escaped again. "a:b" becomes "a%3Ab".
std::string githubProperty(std::string_view text) {
  std::string out;
  for (const char c : githubData(text)) {
    if (c == ':')
      out += "%3A";
    else if (c == ',')
      out += "%2C";
    else
      out += c;
  }
  return out;
}

namespace {

std::string_view severityWord(const Finding& f) {
  return severityOf(f.kind) == Severity::Error ? "error" : "warning";
}

// A column is written only after a line number, so a finding about a whole file reads "FILE:
// error: ..." without numbers.
std::string textLine(const std::string& file, const Finding& f, const std::string& message) {
  std::string line = file;
  if (f.line > 0) line += ":" + std::to_string(f.line);
  if (f.line > 0 && f.column > 0) line += ":" + std::to_string(f.column);
  line += ": ";
  line += severityWord(f);
  line += ": " + message + " [" + std::string(codeOf(f.kind)) + "]\n";
  return line;
}

std::string githubLine(const std::string& file, const Finding& f, const std::string& message) {
  std::string line = "::";
  line += severityWord(f);
  line += " file=" + githubProperty(file);
  if (f.line > 0) line += ",line=" + std::to_string(f.line);
  if (f.line > 0 && f.column > 0) line += ",col=" + std::to_string(f.column);
  line += ",title=" + githubProperty("skill-npc-check [" + std::string(codeOf(f.kind)) + "]");
  line += "::" + githubData(message) + "\n";
  return line;
}

// Zero and negative numbers stand for "not known" and become null, so this suits values that count
// from 1.
std::string jsonNumber(int64_t n) {
  return n > 0 ? std::to_string(n) : std::string("null");
}

// A negative field index marks a finding that is not about a field, and its name and caption
// become null. The byte offset is an optional and does not go through jsonNumber, since 0 is a
// real offset there.
std::string jsonItem(const std::string& file, const Finding& f, const std::string& message) {
  const bool inRecord = f.field >= 0;
  std::string item = "{\"file\": " + jsonString(file);
  item += ", \"line\": " + jsonNumber(f.line);
  item += ", \"column\": " + jsonNumber(f.column);
  item += ", \"severity\": " + jsonString(severityWord(f));
  item += ", \"code\": " + jsonString(codeOf(f.kind));
  item += ", \"record\": " + jsonNumber(f.record);
  item += ", \"page\": " + jsonNumber(f.page);
  item += ", \"field\": " + (inRecord ? jsonString(db::fieldName(f.field)) : "null");
  item += ", \"caption\": " + (inRecord ? jsonString(rules::fieldCaption(f.field)) : "null");
  item += ", \"value\": " + jsonString(f.value);
  item += ", \"shown\": " + jsonString(f.shown);
  item += ", \"stored\": " + jsonString(f.stored);
  item += ", \"detail\": " + jsonString(f.detail);
  item += ", \"firstLine\": " + jsonNumber(f.firstLine);
  item += ", \"lastLine\": " + jsonNumber(f.lastLine);
  item += ", \"items\": " + jsonNumber(f.items);
  item += ", \"itemsPerRecord\": " + jsonNumber(f.itemsPerRecord);
  item += ", \"offset\": " + (f.byteOffset ? std::to_string(*f.byteOffset) : "null");
  item += ", \"errorNumber\": " + jsonNumber(f.errorNumber);
  item += ", \"message\": " + jsonString(message) + "}";
  return item;
}

// Warnings are what is left after the errors: 5 findings with 2 errors give 3 warnings.
std::string jsonSummary(const Summary& s, int exitStatus, const std::string& message) {
  return "{\"records\": " + std::to_string(s.records) +
         ", \"findings\": " + std::to_string(s.findings) +
         ", \"errors\": " + std::to_string(s.fileErrors) +
         ", \"warnings\": " + std::to_string(s.findings - s.fileErrors) +
         ", \"recordsWithFindings\": " + std::to_string(s.recordsWithFindings) +
         ", \"fileErrors\": " + std::to_string(s.fileErrors) +
         ", \"exitStatus\": " + std::to_string(exitStatus) +
         ", \"message\": " + jsonString(message) + "}";
}

}  // namespace

Report::Report(std::FILE* out, Format format, int folders)
    : out_(out), format_(format), folders_(folders) {
  // Starts true because endFolder combines it with each folder's value by "and"; one folder whose
  // records were not checked makes it false for good.
  total_.recordsChecked = true;
  if (format_ == Format::Json) write(out_, "{\n  \"findings\": [");
}

void Report::beginFolder(std::string folderPrefix, const Policy& policy) {
  prefix_ = std::move(folderPrefix);
  policy_ = policy;
  folder_ = Summary{};
  // Without this, a record with the same number as the last one reported in the previous folder
  // would not be counted.
  lastRecord_ = 0;
}

void Report::add(const Finding& f) {
  // What keeps the editor from starting is told whatever the policy: a check that
  // fails says why.
  const bool explainsFailedLoad = f.errorNumber != 0;
  if (!explainsFailedLoad && !policy_.reports(f.kind)) return;
  ++folder_.findings;
  if (severityOf(f.kind) == Severity::Error) ++folder_.fileErrors;
  // A record's findings come together: a record counts once.
  if (f.page > 0 && f.record != lastRecord_) {
    // Findings for records 7, 7 and 9 count two records.
    ++folder_.recordsWithFindings;
    lastRecord_ = f.record;
  }
  const std::string file = prefix_ + f.file;
  const std::string message = messageOf(f);
  switch (format_) {
    case Format::Text:
      write(out_, textLine(file, f, message));
      break;
    case Format::Github:
      write(out_, githubLine(file, f, message));
      break;
    case Format::Json:
      // The separator goes before the item, since it is not known yet whether another follows.
      // firstFinding_ is not reset between folders, because they share one array.
      write(out_, (firstFinding_ ? "\n    " : ",\n    ") + jsonItem(file, f, message));
      firstFinding_ = false;
      break;
  }
}

// The insertion point is the length of the program's name and colon, so the line from summaryOf
// must begin with them.
std::string Report::summaryLine(const Summary& s) const {
  std::string line = summaryOf(s);
  // "skill-npc-check: data/: ..." when the report covers several folders.
  if (folders_ > 1)
    line.insert(std::string_view("skill-npc-check: ").size(),
                (prefix_.empty() ? "./" : prefix_) + ": ");
  return line;
}

// The status is judged on the findings that passed the policy, not on the counts in checked. It
// uses the policy and prefix set by beginFolder, so it must run before the next folder begins.
void Report::endFolder(const Summary& checked) {
  Summary s = folder_;
  s.records = checked.records;
  s.recordsChecked = checked.recordsChecked;
  const int status = exitStatusOf(s, policy_.failsOn());
  // The highest status of the folders wins: 0, 2, 1 gives 2.
  exitStatus_ = std::max(exitStatus_, status);
  total_.records += s.records;
  total_.findings += s.findings;
  total_.recordsWithFindings += s.recordsWithFindings;
  total_.fileErrors += s.fileErrors;
  total_.recordsChecked = total_.recordsChecked && s.recordsChecked;
  const std::string line = summaryLine(s);
  if (format_ != Format::Json) {
    write(out_, line + "\n");
    return;
  }
  folderSummaries_ += folderSummaries_.empty() ? "\n    " : ",\n    ";
  folderSummaries_ += "{\"folder\": " + jsonString(prefix_.empty() ? "./" : prefix_) +
                      ", \"summary\": " + jsonSummary(s, status, line) + "}";
}

int Report::finish() {
  if (format_ == Format::Json) {
    // Without findings the array closes at once as "[]"; otherwise the bracket goes on its own
    // line after the last item.
    std::string tail = firstFinding_ ? "]" : "\n  ]";
    // One folder: its own summary line; several: the folders' lines together.
    const std::string message = folders_ == 1 ? summaryOf(total_) : std::string();
    tail += ",\n  \"summary\": " + jsonSummary(total_, exitStatus_, message);
    tail += ",\n  \"folders\": [" + folderSummaries_ + "\n  ]\n}\n";
    write(out_, tail);
  }
  // Pushes out what stdio still buffers before the caller gets the status.
  std::fflush(out_);
  return exitStatus_;
}

}  // namespace check
