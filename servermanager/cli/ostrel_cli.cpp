#include "servermanager/cli/ostrel_cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "common/qt_language/language_choice.h"
#include "common/qt_text/qt_text.h"
#include "servermanager/core/unicast_address.h"
#include "servermanager/net/client_columns.h"
#include "servermanager/net/headless_session.h"
#include "servermanager/net/server_registry_settings.h"

namespace {

constexpr int kWakeInterval = 50;  // ms between looks at the round's end

// Lets the session run until every endpoint asked has answered (or been
// judged) and the answers are taken in, at most Timeout ms.
void RunRound(TServerManager& Manager, int32_t Timeout) {
  QElapsedTimer clock;
  clock.start();
  // Sleeps between events; the timer makes sure the end is looked at.
  QTimer wake;
  wake.start(kWakeInterval);
  while ((Manager.PendingCount() > 0 || Manager.ChangePending() ||
          Manager.Connection().QueuedCount() > 0) &&
         clock.elapsed() < Timeout)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString CsvField(const QString& Text) {
  if (!Text.contains(QLatin1Char(',')) && !Text.contains(QLatin1Char('"')) &&
      !Text.contains(QLatin1Char('\n')))
    return Text;
  QString quoted = Text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// What machine-readable output gives for a column: its value, the last
// answer as ISO 8601 local time.
QVariant ExportValue(const TClientInfo& Client, TDateTime Answered, int Column) {
  if (Column == ClientColumns::colLastAnswer) return ClientColumns::IsoDateTime(Answered);
  return ClientColumns::Value(Client, Answered, Column);
}

// Columns a text takes on a terminal: East Asian wide characters (the
// Chinese captions and names) take two.
qsizetype DisplayWidth(const QString& Text) {
  qsizetype width = 0;
  for (const char32_t c : Text.toUcs4())
    width += (c >= 0x1100 && (c <= 0x115F || (c >= 0x2E80 && c <= 0xA4CF) ||
                              (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                              (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                              (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD)))
                 ? 2
                 : 1;
  return width;
}

void PrintList(TServerManager& Manager, const QString& Format, QTextStream& Out) {
  const TClientList& list = Manager.ClientList();
  if (Format == QLatin1String("json")) {
    QJsonArray clients;
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TClientInfo& client = list.GetClientInfo(i);
      const TDateTime answered = Manager.LastAnswer(TServerManager::EndpointOf(client));
      QJsonObject object;
      for (int column = 0; column < ClientColumns::kCount; ++column)
        object.insert(ClientColumns::Key(column),
                      QJsonValue::fromVariant(ExportValue(client, answered, column)));
      object.insert(QStringLiteral("cores"), client.NrCores());
      object.insert(QStringLiteral("job_queue_length"), client.JobQueueLength());
      clients.append(object);
    }
    Out << QJsonDocument(clients).toJson(QJsonDocument::Indented);
    return;
  }
  const bool csv = Format == QLatin1String("csv");
  std::vector<QStringList> rows;
  QStringList header;
  for (int column = 0; column < ClientColumns::kCount; ++column)
    header << (csv ? ClientColumns::Key(column) : ClientColumns::Caption(column));
  rows.push_back(header);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TClientInfo& client = list.GetClientInfo(i);
    const TDateTime answered = Manager.LastAnswer(TServerManager::EndpointOf(client));
    QStringList row;
    for (int column = 0; column < ClientColumns::kCount; ++column)
      row << (csv ? ExportValue(client, answered, column).toString()
                  : ClientColumns::Text(client, answered, column));
    rows.push_back(row);
  }
  if (csv) {
    for (const QStringList& row : rows) {
      QStringList fields;
      for (const QString& field : row) fields << CsvField(field);
      Out << fields.join(QLatin1Char(',')) << '\n';
    }
    return;
  }
  std::vector<qsizetype> widths(ClientColumns::kCount, 0);
  for (const QStringList& row : rows)
    for (int column = 0; column < ClientColumns::kCount; ++column)
      widths[static_cast<size_t>(column)] =
          std::max(widths[static_cast<size_t>(column)], DisplayWidth(row[column]));
  for (const QStringList& row : rows) {
    QString line;
    for (int column = 0; column < ClientColumns::kCount; ++column) {
      if (column > 0) line += QLatin1String("  ");
      line += row[column];
      if (column + 1 < ClientColumns::kCount)
        line += QString(widths[static_cast<size_t>(column)] - DisplayWidth(row[column]),
                        QLatin1Char(' '));
    }
    Out << line << '\n';
  }
}

// The endpoint "ADDRESS:PORT" the text spells (a dotted quad and a
// decimal port), if it is one.
std::optional<TEndpoint> SpelledEndpoint(const QString& Target) {
  const qsizetype colon = Target.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return std::nullopt;
  bool isPort = false;
  const int port = Target.mid(colon + 1).toInt(&isPort);
  const std::optional<std::u16string> address = CanonicalDottedQuad(ToU16(Target.left(colon)));
  if (!isPort || !address) return std::nullopt;
  return TEndpoint{*address, port};
}

// The clients one --to value names: an endpoint names the client listed
// there and nothing else; any other text every client of that name.
std::vector<TEndpoint> ClientsNamed(const TServerManager& Manager, const QString& Target) {
  if (const std::optional<TEndpoint> endpoint = SpelledEndpoint(Target)) {
    if (Manager.IsListed(*endpoint)) return {*endpoint};
    return {};
  }
  std::vector<TEndpoint> named;
  const TClientList& list = Manager.ClientList();
  for (int32_t i = 0; i < list.Count(); ++i)
    if (ToQString(list.GetClientInfo(i).Name()) == Target)
      named.push_back(TServerManager::EndpointOf(list.GetClientInfo(i)));
  return named;
}

bool ParseCommand(const QString& Text, TClientCommand& Command) {
  if (Text == QLatin1String("Restart") ||
      Text == QCoreApplication::translate("ostrel-cli", "重启")) {
    Command = TClientCommand::ccRestart;
    return true;
  }
  if (Text == QLatin1String("Shut_Down") ||
      Text == QCoreApplication::translate("ostrel-cli", "关掉")) {
    Command = TClientCommand::ccShutDown;
    return true;
  }
  return false;
}

int Send(TServerManager& Manager, const QCommandLineParser& Parser, const QStringList& Arguments,
         QTextStream& Out, QTextStream& Err) {
  TClientCommand command = TClientCommand::ccOther;
  if (Arguments.size() != 3 || !ParseCommand(Arguments[1], command)) {
    Err << QCoreApplication::translate("ostrel-cli",
                                       "用法: send Restart|Shut_Down 参数 --to 计算机... | --all")
        << '\n';
    return esUsage;
  }
  const bool all = Parser.isSet(QStringLiteral("all"));
  const QStringList targets = Parser.values(QStringLiteral("to"));
  if (all == !targets.isEmpty()) {
    Err << QCoreApplication::translate("ostrel-cli", "请给 --to 或 --all 其中之一") << '\n';
    return esUsage;
  }
  std::vector<TEndpoint> to;
  if (all) {
    for (int32_t i = 0; i < Manager.ClientList().Count(); ++i)
      to.push_back(TServerManager::EndpointOf(Manager.ClientList().GetClientInfo(i)));
  }
  for (const QString& target : targets) {
    const std::vector<TEndpoint> named = ClientsNamed(Manager, target);
    if (named.empty()) {
      Err << (SpelledEndpoint(target)
                  ? QCoreApplication::translate("ostrel-cli", "%1 没有列出的计算机").arg(target)
                  : QCoreApplication::translate("ostrel-cli", "没有计算机叫 %1").arg(target))
          << '\n';
      return esNoMatch;
    }
    if (named.size() > 1 && !Parser.isSet(QStringLiteral("every-match"))) {
      Err << QCoreApplication::translate("ostrel-cli",
                                         "%1 台计算机叫 %2; 用 地址:端口 或 --every-match")
                 .arg(named.size())
                 .arg(target)
          << '\n';
      return esAmbiguous;
    }
    for (const TEndpoint& endpoint : named)
      if (std::find(to.begin(), to.end(), endpoint) == to.end()) to.push_back(endpoint);
  }
  const int32_t sent = Manager.SendCommand(command, ToU16(Arguments[2]), to);
  Manager.Connection().FlushMessages();
  Out << QCoreApplication::translate("ostrel-cli", "指令 %1 已发送至 %n 台计算机", nullptr, sent)
             .arg(Arguments[1])
      << '\n';
  return esOK;
}

int Watch(TServerManager& Manager, QTextStream& Out) {
  auto print = [&Out](const char* Sign, const QString& Name, const QString& Endpoint) {
    Out << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << ' '
        << Sign << ' ' << Name << ' ' << Endpoint << Qt::endl;
  };
  QObject::connect(
      &Manager, &TServerManager::ClientAdded,
      [print](const QString& Name, const QString& Endpoint) { print("+", Name, Endpoint); });
  QObject::connect(
      &Manager, &TServerManager::ClientDropped,
      [print](const QString& Name, const QString& Endpoint) { print("-", Name, Endpoint); });
  QCoreApplication::exec();
  return esOK;
}

}  // namespace

int RunOstrelCli(const QStringList& Arguments, TServerRegistrySettings& Settings,
                 const TCliEnvironment& Environment, QTextStream& Out, QTextStream& Err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "ostrel-cli",
      "Ostrel 的命令行.\n"
      "  list [--json|--csv]                 扫描一次, 刷新一次, 然后列出计算机\n"
      "  send 指令 参数 --to 计算机...        发送 Restart 或 Shut_Down (计算机: 名称或 "
      "地址:端口)\n"
      "  send 指令 参数 --all                 发送至全部计算机\n"
      "  watch                               列出加入和删除的计算机, 直到 SIGTERM 或 SIGINT\n"
      "结束状态: 0 成功, 1 失败 (没有网络地址, 端口无法打开), 2 命令行错误,\n"
      "3 没有这样的计算机, 4 名称指多台计算机, 5 有答复丢失 (接收缓冲区满)"));
  const QCommandLineOption help(QStringList{"h", "help"},
                                QCoreApplication::translate("ostrel-cli", "显示这个说明."));
  const QCommandLineOption version(QStringList{"v", "version"},
                                   QCoreApplication::translate("ostrel-cli", "显示版本."));
  const QCommandLineOption json("json",
                                QCoreApplication::translate("ostrel-cli", "list 以 JSON 输出."));
  const QCommandLineOption csv("csv",
                               QCoreApplication::translate("ostrel-cli", "list 以 CSV 输出."));
  const QCommandLineOption to(
      "to", QCoreApplication::translate("ostrel-cli", "send 的目标: 名称或 地址:端口 (可多次)."),
      "CLIENT");
  const QCommandLineOption all("all",
                               QCoreApplication::translate("ostrel-cli", "send 至全部计算机."));
  const QCommandLineOption everyMatch(
      "every-match", QCoreApplication::translate("ostrel-cli", "名称指多台计算机时, 发送至全部."));
  const QCommandLineOption share(
      "share", QCoreApplication::translate("ostrel-cli", "本次使用的共享的目录."), "DIR");
  const QCommandLineOption timeout(
      "timeout",
      QCoreApplication::translate("ostrel-cli",
                                  "最长等候答复的秒数 (默认 10); 全部回答后立刻结束."),
      "S");
  parser.addOptions(
      {help, version, json, csv, to, all, everyMatch, share, timeout, LanguageOption()});
  parser.addPositionalArgument("command",
                               QCoreApplication::translate("ostrel-cli", "list, send 或 watch"));
  if (!parser.parse(Arguments)) {
    // Qt's reason, then where the usage is (as velmora-cli's usage errors do).
    Err << parser.errorText() << '\n'
        << QCoreApplication::translate("ostrel-cli", "运行 ostrel-cli --help 显示用法") << '\n';
    return esUsage;
  }
  if (parser.isSet(help)) {
    Out << parser.helpText();
    return esOK;
  }
  if (parser.isSet(version)) {
    Out << "ostrel-cli " << OstrelVersion() << '\n';
    return esOK;
  }
  const QStringList positional = parser.positionalArguments();
  const QString command = positional.value(0);
  if (command != QLatin1String("list") && command != QLatin1String("send") &&
      command != QLatin1String("watch")) {
    Err << QCoreApplication::translate("ostrel-cli",
                                       "请给指令 list, send 或 watch (--help 显示说明)")
        << '\n';
    return esUsage;
  }
  if (parser.isSet(json) && parser.isSet(csv)) {
    Err << QCoreApplication::translate("ostrel-cli", "--json 和 --csv 只能给一个") << '\n';
    return esUsage;
  }
  int32_t roundTimeout = Environment.RoundTimeout;
  if (parser.isSet(timeout)) {
    bool isNumber = false;
    const double seconds = parser.value(timeout).toDouble(&isNumber);
    constexpr double kLongestTimeout = 3600;  // s
    if (!isNumber || !(seconds > 0) || seconds > kLongestTimeout) {
      Err << QCoreApplication::translate("ostrel-cli", "--timeout 需要大于 0 且不超过 3600 的秒数")
          << '\n';
      return esUsage;
    }
    roundTimeout = static_cast<int32_t>(seconds * 1000);
  }
  if (parser.isSet(share)) Settings.SetShareDir(parser.value(share).toStdString());

  TServerManager manager(Settings, Environment.Manager);
  QObject::connect(&manager, &TServerManager::ErrorReported,
                   [&Err](const QString& Text) { Err << Text << Qt::endl; });
  if (!manager.Start() || !manager.Connection().Active()) {
    if (manager.LastError().isEmpty())
      Err << QCoreApplication::translate("ostrel-cli", "本机没有网络地址") << '\n';
    return esFailure;
  }
  if (command == QLatin1String("watch")) return Watch(manager, Out);
  RunRound(manager, roundTimeout);
  // Answers the kernel dropped make the list incomplete: said, and the exit
  // status tells a script (a send still goes to the clients listed).
  const auto reportLost = [&](int Status) {
    if (manager.AnswersLost() == 0) return Status;
    Err << QCoreApplication::translate(
               "ostrel-cli", "%n 个数据报因接收缓冲区满而丢失; 列表可能不完整 (net.core.rmem_max)",
               nullptr, TrCount(manager.AnswersLost()))
        << '\n';
    return Status == esOK ? static_cast<int>(esAnswersLost) : Status;
  };
  if (command == QLatin1String("send"))
    return reportLost(Send(manager, parser, positional, Out, Err));
  PrintList(manager, parser.isSet(json) ? "json" : parser.isSet(csv) ? "csv" : "text", Out);
  return reportLost(esOK);
}
