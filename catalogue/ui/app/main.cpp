// Velmora: the wind-turbine noise catalogue.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/program_icon.h"
#include "catalogue/ui/ui_texts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(UiText::kProgramName);
  QApplication::setApplicationDisplayName(UiText::kProgramName);
  QApplication::setWindowIcon(ProgramIcon());

  // The default catalogue lives beside the program.
  TFCatalogueForm window(QDir(QCoreApplication::applicationDirPath()).filePath("Velmora.wt"));
  window.show();

  // For documentation and checks: VELMORA_SCREENSHOT=file.png saves a picture
  // of the window once it has settled, then quits.
  const QString screenshot = qEnvironmentVariable("VELMORA_SCREENSHOT");
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(1500, &window, [&window, screenshot] {
      window.grab().save(screenshot);
      QApplication::quit();
    });
  }
  return QApplication::exec();
}
