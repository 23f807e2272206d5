/*
 * Gives tests two ways to the check: called in-process, with its findings gathered in a list, or
 * run as a separate program whose exit status and output are captured. Either way the input is a
 * folder on disk, which a test fills first and may then damage. The functions keep no state
 * between calls.
 */
#include "check_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <sstream>

#include "editor_harness.h"

namespace checkfixture {

Checked checkFolder(const std::filesystem::path& folder) {
  Checked checked;
  checked.summary = check::checkFolder(
      folder, [&checked](const check::Finding& f) { checked.findings.push_back(f); });
  return checked;
}

void writeStandardFolder(const std::filesystem::path& folder, const fixture::Records& database) {
  std::filesystem::create_directories(folder);
  fixture::writeItemFile(folder / "skill_npc_db.txt", database);
  fixture::writeItemFile(folder / "skillnametable.dat", fixture::standardSkillNames());
  fixture::writeItemFile(folder / "mob_stat_db.txt", fixture::standardMonsters());
}

// "a\n\nb\n" gives "a", "" and "b": blank lines count, but the final line end adds no empty entry.
std::vector<std::string> Run::lines() const {
  std::vector<std::string> result;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

Run runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingDirectory,
               const std::map<std::string, std::string>& environment) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Goes before the loop below, so that a caller can still set a locale of its own.
  for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(name);
  for (const auto& [name, value] : environment) {
    if (value.empty())
      env.remove(QString::fromStdString(name));
    else
      env.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QString::fromStdString(program), args);
  Run run;
  // False after two minutes, and also when the program never started; either way exitStatus keeps
  // its initial -1 and out stays empty.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    run.err = program + " did not end, or could not be started";
    return run;
  }
  // A crash has no meaningful exit code, so it too becomes -1.
  run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

Run runCheck(const std::vector<std::string>& arguments,
             const std::filesystem::path& workingDirectory,
             const std::map<std::string, std::string>& environment) {
  return runProgram(SKILL_NPC_CHECK, arguments, workingDirectory, environment);
}

std::string joinedAtRandom(const std::vector<std::string>& pieces, int most, std::mt19937& random) {
  std::string joined;
  // With most 11 the remainder is 0 to 11, so the result may be empty. pieces must not be empty,
  // and a piece can repeat. The same seed gives the same strings again.
  const unsigned count = random() % static_cast<unsigned>(most + 1);
  for (unsigned i = 0; i < count; ++i) joined += pieces[random() % pieces.size()];
  return joined;
}

std::filesystem::path checkerFolder() {
  return std::filesystem::path(SKILL_NPC_CHECK).parent_path();
}

}  // namespace checkfixture
