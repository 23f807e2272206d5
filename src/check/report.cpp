#include "check/report.h"

#include "check/messages.h"
#include "db/skill_record.h"
#include "editor/current_values.h"

namespace check {
namespace {

void write(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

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

Report::Report(std::FILE* out, std::string folderPrefix, bool json)
    : out_(out), prefix_(std::move(folderPrefix)), json_(json) {
  if (json_) write(out_, "{\n  \"findings\": [");
}

void Report::add(const Finding& f) {
  const std::string file = prefix_ + f.file;
  const std::string message = messageOf(f);
  if (!json_) {
    std::string line = file;
    if (f.line > 0) line += ":" + std::to_string(f.line);
    line += ": " + message + "\n";
    write(out_, line);
    return;
  }
  auto number = [](int64_t n) { return n > 0 ? std::to_string(n) : std::string("null"); };
  const bool inRecord = f.field >= 0;
  std::string item = first_ ? "\n    {" : ",\n    {";
  first_ = false;
  item += "\"file\": " + jsonString(file);
  item += ", \"line\": " + number(f.line);
  item += ", \"code\": " + jsonString(codeOf(f.kind));
  item += ", \"record\": " + number(f.record);
  item += ", \"page\": " + number(f.page);
  item += ", \"field\": " + (inRecord ? jsonString(db::fieldName(f.field)) : "null");
  item += ", \"caption\": " + (inRecord ? jsonString(editor::fieldCaption(f.field)) : "null");
  item += ", \"value\": " + jsonString(f.value);
  item += ", \"shown\": " + jsonString(f.shown);
  item += ", \"stored\": " + jsonString(f.stored);
  item += ", \"detail\": " + jsonString(f.detail);
  item += ", \"firstLine\": " + number(f.firstLine);
  item += ", \"offset\": " + (f.byteOffset ? std::to_string(*f.byteOffset) : "null");
  item += ", \"errorNumber\": " + number(f.errorNumber);
  item += ", \"message\": " + jsonString(message) + "}";
  write(out_, item);
}

void Report::finish(const Summary& s) {
  const std::string summary = summaryOf(s);
  if (!json_) {
    write(out_, summary + "\n");
    return;
  }
  std::string tail = first_ ? "]" : "\n  ]";
  tail += ",\n  \"summary\": {\"records\": " + std::to_string(s.records) +
          ", \"findings\": " + std::to_string(s.findings) +
          ", \"recordsWithFindings\": " + std::to_string(s.recordsWithFindings) +
          ", \"fileErrors\": " + std::to_string(s.fileErrors) +
          ", \"exitStatus\": " + std::to_string(exitStatusOf(s)) +
          ", \"message\": " + jsonString(summary) + "}\n}\n";
  write(out_, tail);
}

}  // namespace check
