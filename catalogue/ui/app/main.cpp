// Velmora: the wind-turbine noise catalogue.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>
#include <cstring>

#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/ui/data_path.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/language_store.h"
#include "catalogue/ui/program_icon.h"
#include "catalogue/ui/ui_texts.h"
#include "common/chinese_fonts/chinese_fonts.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/termination_signals/termination_signals.h"
#include "lib/atomic_file.h"
#include "program_version.h"

namespace {

// A catalogue named on the command line (as a file manager passes it)
// opens instead of the default catalogue.
void DescribeCommandLine(QCommandLineParser& Parser) {
  Parser.setApplicationDescription(
      QCoreApplication::translate("Velmora", "Velmora, 风力发电机及其噪声排放的目录"));
  Parser.addHelpOption();
  Parser.addVersionOption();
  Parser.addOption(LanguageOption());
  Parser.addPositionalArgument(QStringLiteral("catalogue"),
                               QCoreApplication::translate("Velmora", "数据库文件 (*.wt)"),
                               QStringLiteral("[catalogue.wt]"));
}

// --help and --version only print a text; they are answered without a
// window system, so that they work without a display.
bool AsksOnlyForText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A save beyond the file-size limit then fails with EFBIG and is reported
  // like a full disk instead of killing the program with the unsaved edits.
  IgnoreFileSizeSignal();
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  if (AsksOnlyForText(argc, argv)) {
    QCoreApplication text(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    SetUpUiLanguage(OpenLanguageStore().get(), QStringLiteral("velmora"));
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(text);  // prints and ends the process
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(UiText::kProgramName);
  // No display name: the platform would add it to every caption, which
  // already begins with the program's name.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
  NameChineseFonts(QApplication::font().families());
  SetUpUiLanguage(OpenLanguageStore().get(), QStringLiteral("velmora"));

  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  const QString start =
      !files.isEmpty() ? QFileInfo(files.first()).absoluteFilePath() : DefaultCatalogueFile();
  // A termination signal (the session ends, the system shuts down, kill)
  // keeps the unsaved catalogue as a recovery copy and ends without a
  // question. The handler is there before the window takes the lock of its
  // file; a signal while the window is being made (a question of the
  // opening) ends the program as soon as the window exists.
  TFCatalogueForm* shown = nullptr;
  bool ended = false;
  OnTerminationSignals(app, [&shown, &ended] {
    ended = true;
    if (shown != nullptr)
      shown->EndBySignal();
    else
      QCoreApplication::exit(0);
  });
  TFCatalogueForm window(start);
  shown = &window;
  // A file named on the command line (as a file manager opens one) counts
  // as one the user opened.
  if (!files.isEmpty()) window.StartedOnFile(start);
  // For tests: VELMORA_RECOVERY_DELAY_MS=N writes the recovery copy N ms
  // after a change instead of the usual half minute.
  bool delayGiven = false;
  const int delay = qEnvironmentVariableIntValue("VELMORA_RECOVERY_DELAY_MS", &delayGiven);
  if (delayGiven) window.Recovery().SetDelay(delay);
  if (ended) return window.EndBySignal();
  window.show();
  // The copies that ended sessions left are offered once the window is up.
  QTimer::singleShot(0, &window, [&window] { window.OfferRecoveryCopies(); });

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
