// One QApplication for the tests, as the launcher makes it, with HOME and
// XDG_CONFIG_HOME in a folder of the run's own, so that no test reads or writes the
// user's settings; none when only listing the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <memory>

#include "test_files.h"
#include "view/qt_translation.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const testsupport::TempDir home;
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
  QApplication application(argc, argv);
  view::installQtTranslation(application);
  return RUN_ALL_TESTS();
}
