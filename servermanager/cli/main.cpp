// ostrel-cli: Ostrel's session for scripts (see ostrel_cli.h).
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "common/qt_language/ui_translations.h"
#include "common/termination_signals/termination_signals.h"
#include "lib/file_utilities.h"
#include "servermanager/cli/ostrel_cli.h"
#include "servermanager/net/headless_session.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/net/server_registry_settings.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("ostrel-cli");
  QCoreApplication::setApplicationVersion(OstrelVersion());
  SetUpUiLanguage(nullptr, QStringLiteral("ostrel"));
  SetProgramTempName(kOstrelTempName);
  QuitOnTerminationSignals(app);
  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    InstallLocalMachineSource();
    TServerRegistrySettings settings;
    return RunOstrelCli(QCoreApplication::arguments(), settings, {}, out, err);
  } catch (const std::exception& e) {
    err << "ostrel-cli: " << e.what() << '\n';
    return esFailure;
  }
}
