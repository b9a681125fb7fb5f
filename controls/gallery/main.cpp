#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstring>
#include <memory>

#include "controls/gallery/gallery_window.h"

#ifndef GALLERY_VERSION
#error "GALLERY_VERSION comes from the build"
#endif

namespace {

// True when the command line only asks for text (help, version, a wrong
// option), so that no display is opened for it.
bool OnlyText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

// Shows the program's input controls. With --screenshot FILE the window is
// shown with a field and a cell in their error states, saved as FILE (PNG)
// and closed.
int main(int argc, char** argv) {
  // QApplication needs a display; --help and --version must work without.
  std::unique_ptr<QCoreApplication> App = OnlyText(argc, argv)
                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                              : std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("controls-gallery"));
  QCoreApplication::setApplicationVersion(QStringLiteral(GALLERY_VERSION));
  QCommandLineParser Parser;
  Parser.setApplicationDescription(QStringLiteral("Shows the program's input controls."));
  Parser.addHelpOption();
  Parser.addVersionOption();
  const QCommandLineOption Screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window with error states as FILE."),
                                      QStringLiteral("FILE"));
  Parser.addOption(Screenshot);
  Parser.process(*App);  // --help and --version print and end here

  TGalleryWindow Window;
  Window.resize(1180, 720);
  Window.show();
  if (!Parser.isSet(Screenshot)) return App->exec();

  const QString File = Parser.value(Screenshot);
  int Result = 1;
  Window.activateWindow();
  // Give the window time to be mapped and activated before typing.
  constexpr int kSettleMs = 300;
  QTimer::singleShot(kSettleMs, &Window, [&Window] { Window.ShowErrorStates(); });
  QTimer::singleShot(2 * kSettleMs, &Window, [&Window, &File, &Result] {
    Result = Window.grab().save(File, "PNG") ? 0 : 1;
    QApplication::quit();
  });
  App->exec();
  return Result;
}
