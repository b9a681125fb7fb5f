/*
 * Finds the HTML guide for the interface language and shows it in one shared window. ShowHelpTopic
 * does the work: HelpFileFor picks the file, HelpTopicAnchor the place in it, and HelpWindow
 * supplies the window, created on first use. Finding a path does not prove that the file exists,
 * so ShowHelpTopic checks that before it touches the window.
 */
#include "catalogue/ui/help_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "catalogue/ui/app_name.h"
#include "catalogue/ui/help_window.h"
#include "common/qt_language/ui_translations.h"
#include "lib/program_data.h"

namespace {

// Gives the free functions here a tr() with the translation context "HelpFile".
struct THelpText {
  Q_DECLARE_TR_FUNCTIONS(HelpFile)
};

// The program's one help window; it goes when the application quits.
THelpWindow& HelpWindow() {
  // QPointer turns null when the window is deleted, so a later call creates a new one instead of
  // using a dangling pointer.
  static QPointer<THelpWindow> window;
  if (window.isNull()) {
    window = new THelpWindow;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
                     &QObject::deleteLater);
  }
  return *window;
}

}  // namespace

QString HelpFile() {
  const QString name = AppName() + ".html";
  const std::string found = FindProgramData(AppName().toStdString(), name.toStdString());
  if (!found.empty()) return QString::fromStdString(found);
  // An unchecked fallback beside the executable; HelpMissingText shows this path when no guide was
  // found.
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString HelpFileFor(TUiLanguage Language) {
  const QString chinese = HelpFile();
  if (Language == TUiLanguage::Chinese) return chinese;
  const QFileInfo info(chinese);
  const QString english =
      info.dir().filePath(info.completeBaseName() + QStringLiteral(".en.") + info.suffix());
  return QFileInfo::exists(english) ? english : chinese;
}

QString HelpTopicAnchor(int Topic) {
  return Topic > 0 ? QStringLiteral("topic-%1").arg(Topic) : QString();
}

bool ShowHelpContents() {
  return ShowHelpTopic(0);
}

bool ShowHelpTopic(int Topic) {
  const QString guide = HelpFileFor(InstalledUiLanguage());
  if (!QFileInfo::exists(guide)) return false;
  THelpWindow& window = HelpWindow();
  window.ShowGuide(guide, HelpTopicAnchor(Topic));
  // Asked from a modal dialog (the about box), the help must take input
  // too: it becomes modal above the dialog until it is closed.
  const Qt::WindowModality modality =
      QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != &window
          ? Qt::ApplicationModal
          : Qt::NonModal;
  if (window.windowModality() != modality) {
    // A changed modality takes effect only when a window is shown anew, so a visible one is hidden
    // first.
    window.hide();
    window.setWindowModality(modality);
  }
  window.show();
  window.raise();
  window.activateWindow();
  return true;
}

void ShowHelpTopicOrTellMissing(QWidget* Parent, int Topic) {
  if (ShowHelpTopic(Topic)) return;
  QMessageBox::information(Parent, QCoreApplication::applicationName(), HelpMissingText());
}

QString HelpMissingText() {
  return THelpText::tr("找不到帮助文件 %1").arg(QDir::toNativeSeparators(HelpFile()));
}
