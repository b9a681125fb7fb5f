#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

// One QApplication for all widget tests, on the offscreen platform unless
// another is asked for, in the C locale so that numbers use ".".
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale::c());
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
