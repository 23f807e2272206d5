// skill-npc-check [--json] [FOLDER]: every problem of a skill database, found at once.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "check/database_check.h"
#include "check/messages.h"
#include "check/report.h"

namespace {

constexpr int kCommandLineStatus = 2;

// The folder as the user wrote it, before each file name.
std::string prefixOf(const std::string& folder) {
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Messages in the user's language when there is a translation for it, else English.
  QTranslator translator;
  if (translator.load(QLocale(), "skill-npc-check", "_", ":/i18n"))
    app.installTranslator(&translator);

  bool json = false;
  std::string folder;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::fputs(check::usageText().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("skill-npc-check %s\n", SKILLDB_VERSION);
      return 0;
    }
    if (argument == "--json") {
      json = true;
    } else if (argument == "--" && i + 1 == argc - 1 && !haveFolder) {
      folder = argv[++i];
      haveFolder = true;
    } else if (!argument.starts_with("-") && !haveFolder) {
      folder = argument;
      haveFolder = true;
    } else {
      std::fprintf(stderr, "%s\n", check::commandLineError(argument).c_str());
      return kCommandLineStatus;
    }
  }

  check::Report report(stdout, prefixOf(folder), json);
  try {
    const check::Summary summary =
        check::checkFolder(haveFolder ? std::filesystem::path(folder) : std::filesystem::path(),
                           [&report](const check::Finding& finding) { report.add(finding); });
    report.finish(summary);
    std::fflush(stdout);
    return check::exitStatusOf(summary);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "skill-npc-check: %s\n", error.what());
    return kCommandLineStatus;
  }
}
