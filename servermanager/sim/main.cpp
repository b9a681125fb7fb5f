// calcclient-sim: a simulated calculation client for trying Ostrel.
//   calcclient-sim --share DIR [--port P] [--name N] [--ip ADDRESS]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkInterface>
#include <cstdio>

#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/termination_signals/termination_signals.h"
#include "lib/text.h"
#include "servermanager/net/headless_session.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/sim/client_simulator.h"

namespace {

// The first IPv4 address other than the loopback one, else the loopback.
QHostAddress FirstLocalAddress() {
  // Addresses are tried in the order Qt lists them, so with several network interfaces the result
  // depends on that order; --ip settles the choice.
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
      return address;
  return QHostAddress(QHostAddress::LocalHost);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("calcclient-sim");
  SetUpUiLanguage(nullptr, QStringLiteral("ostrel"));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "A simulated calculation client: registers itself in the share directory, answers "
      "information requests and prints the commands it receives.");
  // Must be set before process(), which prints the version and exits when --version is given.
  QCoreApplication::setApplicationVersion(OstrelVersion());
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(LanguageOption());
  const QCommandLineOption share("share", "Share directory (the file goes into its Clients_V4).",
                                 "DIR");
  const QCommandLineOption port("port", "UDP port to listen on (default: any free port).", "P",
                                "0");
  const QCommandLineOption name("name", "Client name to show (default: computer:user).", "N");
  const QCommandLineOption ip("ip",
                              "Own address to announce and listen on (default: the first "
                              "non-loopback IPv4 address, listening on all).",
                              "ADDRESS");
  parser.addOptions({share, port, name, ip});
  // Handles --help, --version and unknown options itself by ending the program, so the checks
  // below see only options that were declared above.
  parser.process(app);
  // Exit code 2 stands for a wrong command line, 1 for a simulator that could not start.
  if (!parser.isSet(share)) {
    std::fprintf(stderr, "calcclient-sim: --share DIR is required\n");
    return 2;
  }
  bool portOk = false;
  const int portNo = parser.value(port).toInt(&portOk);
  // Text such as "abc" fails in toInt and 65536 fails the range test, while 0 passes and means any
  // free port.
  if (!portOk || portNo < 0 || portNo > 65535) {
    std::fprintf(stderr, "calcclient-sim: invalid port %s\n", qPrintable(parser.value(port)));
    return 2;
  }

  InstallLocalMachineSource();
  TClientSimulator::TOptions options;
  options.ShareDir = parser.value(share).toStdString();
  options.Port = portNo;
  options.Name = parser.value(name).toStdU16String();
  if (parser.isSet(ip)) {
    options.Address = QHostAddress(parser.value(ip));
    // Text that is no address gives a null QHostAddress. An IPv6 address such as ::1 is refused
    // too, since the simulator looks its clients up by IPv4 address.
    if (options.Address.isNull() || options.Address.protocol() != QAbstractSocket::IPv4Protocol) {
      std::fprintf(stderr, "calcclient-sim: invalid address %s\n", qPrintable(parser.value(ip)));
      return 2;
    }
    options.BindAddress = options.Address;
  } else {
    options.Address = FirstLocalAddress();
    // Here the announced address and the bound one differ: one address is registered, but requests
    // arriving at any local IPv4 address are received.
    options.BindAddress = QHostAddress(QHostAddress::AnyIPv4);
  }

  TClientSimulator simulator(options);
  // No cleanup is needed on failure, because Start has already removed its files and closed the
  // socket.
  if (!simulator.Start()) {
    std::fprintf(stderr, "calcclient-sim: %s\n", simulator.ErrorText().c_str());
    return 1;
  }
  // Setting the handler after Start loses no command, as datagrams are read only once exec() runs
  // the event loop.
  simulator.SetOnCommand([](const std::u16string& Command, const std::u16string& Parameter) {
    std::printf("Command %s, parameter \"%s\"\n", ToUtf8(Command).c_str(),
                ToUtf8(Parameter).c_str());
    // Flushed after each command so that the line appears at once even when the output goes to a
    // pipe or file.
    std::fflush(stdout);
  });
  // Prints the port really bound, which is the only way to learn it here when --port was left at
  // 0.
  std::printf("calcclient-sim listening on %s:%d, registered as %s\n",
              ToUtf8(simulator.Address()).c_str(), simulator.Port(), simulator.FileName().c_str());
  std::fflush(stdout);

  // SIGINT and SIGTERM end the event loop, so the file is removed below.
  QuitOnTerminationSignals(app);
  const int result = QCoreApplication::exec();
  // The destructor calls Stop again, which then finds no file and no socket and does nothing.
  simulator.Stop();  // removes the registration file
  return result;
}
