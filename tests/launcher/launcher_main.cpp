// One QApplication for the tests, as the launcher makes it, with HOME and
// XDG_CONFIG_HOME in a folder of the run's own, so that no test reads or writes the
// user's settings; none when only listing the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <memory>

#include "qt_texts/qt_translation.h"
#include "test_files.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const testsupport::TempDir home;
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
  QApplication application(argc, argv);
  qt_texts::installQtTranslation(application);
  return RUN_ALL_TESTS();
}
