// Velmora: the wind-turbine noise catalogue.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/language_store.h"
#include "catalogue/ui/program_icon.h"
#include "catalogue/ui/ui_texts.h"
#include "common/chinese_fonts/chinese_fonts.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "lib/atomic_file.h"

int main(int argc, char** argv) {
  // A save beyond the file-size limit then fails with EFBIG and is reported
  // like a full disk instead of killing the program with the unsaved edits.
  IgnoreFileSizeSignal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(UiText::kProgramName);
  QApplication::setApplicationDisplayName(UiText::kProgramName);
  QApplication::setWindowIcon(ProgramIcon());
  NameChineseFonts(QApplication::font().families());
  SetUpUiLanguage(OpenLanguageStore().get(), QStringLiteral("velmora"));

  // A catalogue named on the command line (as a file manager passes it)
  // opens instead of the default catalogue beside the program.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Velmora, the wind-turbine noise catalogue"));
  parser.addHelpOption();
  parser.addOption(LanguageOption());
  parser.addPositionalArgument(QStringLiteral("catalogue"),
                               QStringLiteral("a catalogue file (*.wt)"),
                               QStringLiteral("[catalogue.wt]"));
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  const QString start = !files.isEmpty()
                            ? QFileInfo(files.first()).absoluteFilePath()
                            : QDir(QCoreApplication::applicationDirPath()).filePath("Velmora.wt");
  TFCatalogueForm window(start);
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
