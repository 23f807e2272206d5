// One QApplication for all tests of this program; none when only listing them.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "qt_texts/qt_translation.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) {
    app = std::make_unique<QApplication>(argc, argv);
    // As the program does: Qt's own texts in Japanese.
    qt_texts::installQtTranslation(*app);
  }
  return RUN_ALL_TESTS();
}
