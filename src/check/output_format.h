#pragma once
// The forms the check's output takes (check/report.h writes them): plain text
// lines, one JSON document, or GitHub Actions workflow commands.
namespace check {

enum class Format { Text, Json, Github };

}  // namespace check
