// skill-npc-check [--format=text|json|github] [PATH...]: every problem of a skill
// database, found at once; see command_line.h.
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "check/command_line.h"
#include "check/database_check.h"
#include "check/messages.h"
#include "check/report.h"
#include "check/translation.h"

int main(int argc, char** argv) {
  // Qt installs translators on the application object, so it has to exist before the translation
  // is loaded.
  QCoreApplication app(argc, argv);
  // Messages in the user's language when there is a translation for it, else English.
  check::installTranslation(QLocale());

  const check::CommandLine line =
      check::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case check::CommandLine::Action::Help:
      std::fputs(check::usageText().c_str(), stdout);
      return 0;
    case check::CommandLine::Action::Version:
      std::printf("skill-npc-check %s\n", SKILLDB_VERSION);
      return 0;
    case check::CommandLine::Action::Wrong:
      // Goes to stderr, so that a program reading the report from stdout does not get this text
      // mixed in.
      std::fprintf(stderr, "%s\n", check::commandLineError(line).c_str());
      return check::kCommandLineStatus;
    case check::CommandLine::Action::Check:
      break;
  }

  check::Report report(stdout, line.format, static_cast<int>(line.folders.size()));
  try {
    for (const check::DataFolder& folder : line.folders) {
      report.beginFolder(folder.prefix);
      // checkFolder runs while the argument is evaluated, so the folder's findings reach the
      // report after beginFolder and before endFolder receives the summary.
      report.endFolder(check::checkFolder(
          folder.folder, [&report](const check::Finding& finding) { report.add(finding); }));
    }
    return report.finish();
  } catch (const std::exception& error) {
    // The report may still sit in the buffer of stdout; flushing it first keeps it ahead of the
    // error message when both streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "skill-npc-check: %s\n", error.what());
    return 2;
  }
}
