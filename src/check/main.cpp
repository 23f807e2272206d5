// skill-npc-check [OPTION]... [PATH...]: every problem of a skill database, found at
// once; see command_line.h.
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "check/command_line.h"
#include "check/database_check.h"
#include "check/fix_run.h"
#include "check/messages.h"
#include "check/report.h"
#include "check/textconv.h"
#include "check/translation.h"

namespace {

// The policy of each folder: its configuration file under what the command line
// says. False, with the complaint written, when a configuration file is wrong.
bool resolvePolicies(const check::CommandLine& line, std::vector<check::Policy>& policies) {
  // Pushes one policy a folder in the order of line.folders, since main pairs the two by index.
  for (const check::DataFolder& folder : line.folders) {
    check::Policy policy;
    if (const auto file = check::configFileFor(folder.folder)) {
      const check::ConfigRead read = check::readConfigFile(*file);
      if (read.problem) {
        std::fprintf(stderr, "%s\n", check::configProblemText(*read.problem).c_str());
        return false;
      }
      policy = read.policy;
    }
    // A folder without a configuration file starts from the default policy, and the command line
    // still goes over it.
    policies.push_back(policy.overriddenBy(line.policy));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Messages in the user's language when there is a translation for it, else English.
  check::installTranslation(QLocale());

  // argv[0], the program's own name, is left out.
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
      std::fprintf(stderr, "%s\n", check::commandLineError(line).c_str());
      return check::kCommandLineStatus;
    case check::CommandLine::Action::Textconv: {
      std::string why;
      if (check::writeTextconv(line.textconvFile, line.tablesFolder, stdout, why)) return 0;
      std::fprintf(stderr, "skill-npc-check: %s: %s\n", line.textconvFile.c_str(), why.c_str());
      return 2;
    }
    // Diff and Fix, among others, go on below, where the folders' policies are needed.
    default:
      break;
  }

  std::vector<check::Policy> policies;
  // Every configuration file is read before the first folder is touched, so a wrong one in the
  // last folder stops the run before --fix has written anything.
  if (!resolvePolicies(line, policies)) return check::kCommandLineStatus;
  try {
    // Ends the run with the mending's own status; no record is checked.
    if (line.action == check::CommandLine::Action::Diff) return check::showMendings(line, stdout);
    int mendStatus = 0;
    // Mending comes before the checks, so that the report tells of the files as they are
    // afterwards. Its notes go to stderr and stay out of the report on stdout.
    if (line.action == check::CommandLine::Action::Fix)
      mendStatus = check::mendFolders(line, stderr);
    check::Report report(stdout, line.format, static_cast<int>(line.folders.size()));
    for (size_t i = 0; i < line.folders.size(); ++i) {
      const check::DataFolder& folder = line.folders[i];
      report.beginFolder(folder.prefix, policies[i]);
      // checkFolder runs before endFolder is entered, as its argument, so each finding is added
      // between beginFolder and endFolder.
      report.endFolder(check::checkFolder(
          folder.folder, [&report](const check::Finding& finding) { report.add(finding); }));
    }
    // The worse status wins: a report that ends in 0 still gives 2 when a file could not be
    // mended.
    return std::max(report.finish(), mendStatus);
  } catch (const std::exception& error) {
    // Puts out what stdout still buffers first, so that the error follows the part of the report
    // already made.
    std::fflush(stdout);
    std::fprintf(stderr, "skill-npc-check: %s\n", error.what());
    return 2;
  }
}
