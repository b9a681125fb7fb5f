// velmora-cli: the catalogue from the command line (see UsageText).

#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "catalogue/cli/cli_commands.h"
#include "lib/atomic_file.h"

namespace {

// Qt's own chatter on the offscreen platform (for example that no runtime
// directory is set) is no concern of a command-line user; real failures of
// the report come back as errors and are reported by the command.
void QuietQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
  if (Type == QtDebugMsg || Type == QtInfoMsg) return;
  if (Type == QtWarningMsg && Message.startsWith(QLatin1String("QStandardPaths:"))) return;
  std::cerr << "velmora-cli: " << Message.toStdString() << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  // A write beyond the file-size limit then fails with EFBIG and is
  // reported like a full disk instead of killing the program.
  IgnoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);

  // The report is drawn through Qt's print surfaces, which need a GUI
  // application but never a window: it runs on the offscreen platform unless
  // the user names another one. A display named by DISPLAY is not used, so
  // that an unreachable one (a stale ssh forwarding) cannot abort the run.
  std::unique_ptr<QGuiApplication> app;
  if (!args.empty() && args[0] == "report") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    app = std::make_unique<QGuiApplication>(argc, argv);
  }

  TCliStreams io{std::cout, std::cerr, isatty(STDERR_FILENO) != 0};
  const int status = RunVelmoraCli(args, io);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "velmora-cli: cannot write the output\n";
    return status == 0 ? 1 : status;
  }
  return status;
}
