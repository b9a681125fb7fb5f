// Ostrel: the server manager of the calculation clients.
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "common/chinese_fonts/chinese_fonts.h"
#include "common/qt_language/ui_translations.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/net/termination_signals.h"
#include "servermanager/ui/frm_server_manager.h"
#include "servermanager/ui/language_store.h"

namespace {

// A debug aid for looking at the window without a desktop: when set, the
// window grabs itself into this PNG file once it has shown its first clients.
constexpr char kScreenshotVariable[] = "OSTREL_SCREENSHOT";
constexpr int kScreenshotDelay = 3000;  // ms after start

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QuitOnTerminationSignals(app);
  SetUpUiLanguage(OpenLanguageStore().get(), QStringLiteral("ostrel"));
  NameChineseFonts(QApplication::font().families());
  int result = 0;
  try {
    InstallLocalMachineSource();
    SetServerSettings(std::make_unique<TServerRegistrySettings>());
    {
      TfrmServerManager window(*ServerSettings());
      if (window.QuitRequested()) {
        SetServerSettings(nullptr);
        return 0;
      }
      window.show();
      const QString screenshot = qEnvironmentVariable(kScreenshotVariable);
      if (!screenshot.isEmpty())
        QTimer::singleShot(kScreenshotDelay, &window,
                           [&window, screenshot] { window.grab().save(screenshot); });
      result = QApplication::exec();
    }
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QString::fromUtf8(TfrmServerManager::kCaption),
                          QString::fromUtf8(e.what()));
    result = 1;
  }
  SetServerSettings(nullptr);
  return result;
}
