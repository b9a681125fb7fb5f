// velmora-cli: the catalogue from the command line (see UsageText).

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "catalogue/cli/cli_commands.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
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

  // The report is drawn through Qt's print surfaces and its chart through
  // Qt Charts, which need an application object but never a window: it runs on the offscreen
  // platform unless the user names another one. A display named by DISPLAY is not used, so that an
  // unreachable one (a stale ssh forwarding) cannot abort the run. The other commands need only the
  // core application, for the translations.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments += QString::fromLocal8Bit(argv[i]);
  arguments = WithoutLanguageArgument(arguments);
  // predict, optimise and compare print their reports when asked to,
  // noise-map draws its picture (--png).
  const bool report = arguments.size() > 1 && (arguments[1] == QLatin1String("report") ||
                                               arguments[1] == QLatin1String("predict") ||
                                               arguments[1] == QLatin1String("optimise") ||
                                               arguments[1] == QLatin1String("compare") ||
                                               (arguments[1] == QLatin1String("noise-map") &&
                                                arguments.contains(QLatin1String("--png"))));
  std::unique_ptr<QCoreApplication> app;
  if (report) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  // Messages and help follow --lang or the system's languages; the field
  // names of JSON and CSV never change.
  SetUpUiLanguage(nullptr, QStringLiteral("velmora"));
  std::vector<std::string> args;
  for (const QString& argument : arguments.mid(1))
    args.push_back(argument.toLocal8Bit().toStdString());

  TCliStreams io{std::cout, std::cerr, isatty(STDERR_FILENO) != 0};
  // The catalogue of a one-shot command stays until the process ends (its
  // outputs are committed by then: files replaced, standard output flushed
  // below): the system takes back its memory at once, where freeing it
  // would visit every entry. Held through a static pointer, it stays
  // reachable, so that a leak checker reports nothing.
  static auto* kept = new std::vector<std::unique_ptr<TTurbineDatabase>>;
  KeepCataloguesUntilExit(
      [](std::unique_ptr<TTurbineDatabase> Db) { kept->push_back(std::move(Db)); });
  const int status = RunVelmoraCli(args, io);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "velmora-cli: cannot write the output\n";
    return status == 0 ? 1 : status;
  }
  return status;
}
