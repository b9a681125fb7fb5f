// Ostrel: the server manager of the calculation clients.
//   ostrel [--share DIR]               the window
//   ostrel --headless [--share DIR]    the same session without a window
//   ostrel --help | --version
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "common/chinese_fonts/chinese_fonts.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/termination_signals/termination_signals.h"
#include "lib/file_utilities.h"
#include "servermanager/net/headless_session.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/net/log_book.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/ui/frm_server_manager.h"
#include "servermanager/ui/user_settings.h"

namespace {

// A debug aid for looking at the window without a desktop: when set, the
// window grabs itself into this PNG file once it has shown its first clients.
constexpr char kScreenshotVariable[] = "OSTREL_SCREENSHOT";
constexpr int kScreenshotDelay = 3000;  // ms after start

// True when the command line asks for something that needs no window, so
// that no display is opened for it.
bool WithoutWindow(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"--headless", "--help", "-h", "--help-all", "--version", "-v"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

struct TOptions {
  bool Headless = false;
  QString ShareDir;
};

// Parses the command line of App; --help and --version print and end here.
TOptions ParseCommandLine(QCoreApplication& App) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "Ostrel",
      "Ostrel, 计算机的服务器管理.\n"
      "结束状态: 0 正常结束, 1 没有网络地址或端口无法打开, 2 命令行错误."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption headless(
      "headless", QCoreApplication::translate(
                      "Ostrel", "不开窗口运行, 日志写到标准错误; SIGTERM 或 SIGINT 结束."));
  const QCommandLineOption share(
      "share",
      QCoreApplication::translate("Ostrel", "本次使用的共享的目录 (其 Clients_V4 存放登记档案)."),
      "DIR");
  parser.addOptions({headless, share, LanguageOption()});
  parser.process(App);
  return {parser.isSet(headless), parser.value(share)};
}

int RunWindow(QApplication& App, TLogBook& Log) {
  TfrmServerManager window(*ServerSettings(), {}, &Log);
  if (window.QuitRequested()) return 0;
  window.show();
  const QString screenshot = qEnvironmentVariable(kScreenshotVariable);
  if (!screenshot.isEmpty())
    QTimer::singleShot(kScreenshotDelay, &window,
                       [&window, screenshot] { window.grab().save(screenshot); });
  return App.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::unique_ptr<QCoreApplication> app;
  if (WithoutWindow(argc, argv))
    app = std::make_unique<QCoreApplication>(argc, argv);
  else
    app = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName("ostrel");
  QCoreApplication::setApplicationVersion(OstrelVersion());
  SetUpUiLanguage(OpenLanguageStore().get(), QStringLiteral("ostrel"));
  if (auto* gui = qobject_cast<QApplication*>(app.get())) NameChineseFonts(gui->font().families());
  const TOptions options = ParseCommandLine(*app);
  SetProgramTempName(kOstrelTempName);
  int result = 0;
  try {
    InstallLocalMachineSource();
    SetServerSettings(std::make_unique<TServerRegistrySettings>());
    if (!options.ShareDir.isEmpty()) ServerSettings()->SetShareDir(options.ShareDir.toStdString());
    // Every front writes its log to standard error and the log file.
    TLogBook log(TLogBook::DefaultFileName(), true);
    if (options.Headless) {
      result = RunHeadless(*app, *ServerSettings(), {}, log);
    } else {
      QuitOnTerminationSignals(*app);
      result = RunWindow(static_cast<QApplication&>(*app), log);
    }
  } catch (const std::exception& e) {
    if (options.Headless) {
      std::fprintf(stderr, "ostrel: %s\n", e.what());
    } else {
      QMessageBox::critical(nullptr, QString::fromUtf8(TfrmServerManager::kCaption),
                            QString::fromUtf8(e.what()));
    }
    result = esFailure;
  }
  SetServerSettings(nullptr);
  return result;
}
