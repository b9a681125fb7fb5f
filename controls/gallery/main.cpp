#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "controls/gallery/gallery_window.h"

// Shows the program's input controls. With --screenshot FILE the window is
// shown with a field and a cell in their error states, saved as FILE (PNG)
// and closed.
int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QCommandLineParser Parser;
  Parser.addHelpOption();
  const QCommandLineOption Screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window with error states as FILE."),
                                      QStringLiteral("FILE"));
  Parser.addOption(Screenshot);
  Parser.process(App);

  TGalleryWindow Window;
  Window.resize(1180, 720);
  Window.show();
  if (!Parser.isSet(Screenshot)) return App.exec();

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
  App.exec();
  return Result;
}
