/*
 * Drives the editor through its form's controls and cuts shown messages to their first lines.
 */
#include "editor_session.h"

namespace fault {

void EditorSession::updateRate(std::string_view page, std::string_view rate) {
  form.Text0.userEdit(page);
  form.Text1P.userEdit(rate);
  form.Command1.click();
}

// Text without CR LF comes back whole, since npos reaches to the end.
std::string firstLine(const std::string& text) {
  return text.substr(0, text.find("\r\n"));
}

std::vector<std::string> firstLines(const std::vector<ui::Message>& shown) {
  std::vector<std::string> lines;
  for (const ui::Message& m : shown) lines.push_back(firstLine(m.text));
  return lines;
}

}  // namespace fault
