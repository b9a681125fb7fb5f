// Refresh rounds of Ostrel's window against simulated clients on 127.0.0.0/8,
// beside bare QUdpSocket exchanges of the same request datagrams, and the
// headless `ostrel-cli list` of 2,000 clients.
//
// The clients live in one process, on a thread of their own, so that they
// answer while the window's thread is busy, as remote machines would; one
// simulator socket answers for up to 1,000 addresses 127.1.x.y on its port.
// Two farms: 2,000 clients, and as many as the send budget carries in one
// round (20 send ticks of 128 KiB per 10 s round, divided by the size of a
// request with a LAN address and this machine's sender name).
//
// The figures of a round: its time from the first request on the wire to the
// last answer taken in, the CPU time of Ostrel's own thread during it (the
// simulators' thread left out), the largest delay of that thread's event
// loop (a 1 ms probe timer), and how many clients answered or were dropped.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUdpSocket>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/bench_goal.h"
#include "lib/memory_stream.h"
#include "servermanager/cli/ostrel_cli.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "servermanager/ui/frm_server_manager.h"

namespace {

constexpr int kSmallFarm = 2000;
constexpr int kAddressesPerSocket = 1000;
constexpr int32_t kRefreshInterval = 10000;       // ms, the program's tick
constexpr int32_t kManualInterval = 3600 * 1000;  // ms: the benchmark runs the ticks
constexpr int kProbeInterval = 1;                 // ms
constexpr int kReceiveQueueBytes = 4 * 1024 * 1024;
constexpr TDateTime kMinuteAndMore = 61.0 / 86400;  // days
// The first client address: 127.1.0.1, then on.
constexpr quint32 kFirstClientAddress = (127u << 24) | (1u << 16) | 1u;
// A LAN address as long as they come, for the size of a realistic request.
constexpr char16_t kLanAddress[] = u"192.168.100.200";

// Goals.
constexpr double kLinearCpuGoal = 1.5;  // CPU per client at the budget / at 2,000
constexpr double kRoundTimeGoal = 1.1;  // round / paced bare exchange
constexpr double kCpuGoal = 3.0;        // Ostrel's CPU per round / the paced bare exchange's
constexpr double kHeadlessGoal = 1.5;   // headless list / paced bare exchange

// CPU time of the calling thread, s.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Bytes of one information request as Ostrel sends it on a LAN.
int32_t RealisticRequestSize() {
  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  request->SetSenderIP(kLanAddress);
  request->SetSenderPort(20000);
  TMemoryStream bytes;
  request->WriteToStream(bytes);
  return static_cast<int32_t>(bytes.Size());
}

// As many clients as one round's send ticks carry.
int BudgetFarm() {
  const int64_t roundBytes =
      int64_t{kRefreshInterval} / TUDPConnection::kSendInterval * TUDPConnection::kSendBudget;
  return static_cast<int>(roundBytes / RealisticRequestSize());
}

// The window's clock; a round that is to include the minute's scan of the
// client directory moves it on first.
TDateTime gNow = 46000.5;

// The simulated clients, created, used and destroyed on their own thread.
class TSimulatorFarm : public QObject {
 public:
  void Start(const std::string& ShareDir, int Clients) {
    for (int first = 0; first < Clients; first += kAddressesPerSocket) {
      TClientSimulator::TOptions options;
      options.ShareDir = ShareDir;
      options.Name = u"calc-node-" + QString::number(first).toStdU16String() + u":calcuser";
      options.Address = QHostAddress(kFirstClientAddress + static_cast<quint32>(first));
      options.BindAddress = QHostAddress(QHostAddress::AnyIPv4);
      for (int i = first + 1; i < std::min(Clients, first + kAddressesPerSocket); ++i)
        options.MoreAddresses.emplace_back(kFirstClientAddress + static_cast<quint32>(i));
      auto simulator = std::make_unique<TClientSimulator>(options);
      for (size_t i = 0; i < simulator->ClientCount(); ++i) {
        const int n = first + static_cast<int>(i);
        simulator->Info(i).SetCPUSpeed(2000 + n % 7 * 100);
        simulator->Info(i).SetNrCores(1 + n % 16);
        simulator->Info(i).SetCurrentJob(u"Job " + QString::number(n).toStdU16String());
      }
      if (!simulator->Start()) {
        std::fprintf(stderr, "simulator %d: %s\n", first, simulator->ErrorText().c_str());
        std::exit(1);
      }
      Simulators.push_back(std::move(simulator));
    }
  }
  void Stop() { Simulators.clear(); }
  std::vector<std::unique_ptr<TClientSimulator>> Simulators;
};

// Largest lateness of a 1 ms timer on this thread while it runs, ms.
class TLatencyProbe {
 public:
  TLatencyProbe() {
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(kProbeInterval);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      const double gap = FClock.nsecsElapsed() / 1e6;
      FClock.restart();
      FMaxLate = std::max(FMaxLate, gap - kProbeInterval);
      if (OnTick) OnTick();
    });
  }
  void Start() {
    FMaxLate = 0;
    FClock.start();
    FTimer.start();
  }
  double Stop() {
    FTimer.stop();
    return FMaxLate;
  }
  std::function<void()> OnTick;

 private:
  QTimer FTimer;
  QElapsedTimer FClock;
  double FMaxLate = 0;
};

// One farm with its window.
struct TWorld {
  int Clients;
  QTemporaryDir Scratch;
  std::string Share;
  QThread FarmThread;
  TSimulatorFarm Farm;
  std::unique_ptr<TServerRegistrySettings> Settings;
  std::unique_ptr<TfrmServerManager> Window;
  double DiscoveryMs = 0;
  double DiscoveryLatencyMs = 0;

  explicit TWorld(int Count) : Clients(Count) {
    Farm.moveToThread(&FarmThread);
    FarmThread.start();
    Share = Scratch.filePath("share").toStdString();
    QMetaObject::invokeMethod(
        &Farm, [this] { Farm.Start(Share, Clients); }, Qt::BlockingQueuedConnection);

    Settings = std::make_unique<TServerRegistrySettings>();
    Settings->SetShareDir(Share);
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    Settings->SetDefaultPortNo(probe.localPort());
    probe.close();

    // The discovery: the window's first scan asks every file.
    TServerManagerOptions options;
    options.RefreshInterval = kManualInterval;
    options.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
    options.Connection.LocalAddresses = {u"127.0.0.1"};
    options.Clock = [] { return gNow; };
    TLatencyProbe latency;
    latency.Start();
    QElapsedTimer clock;
    clock.start();
    Window = std::make_unique<TfrmServerManager>(*Settings, options);
    Window->show();
    while (Rows() < Clients && clock.elapsed() < 2 * kRefreshInterval)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    DiscoveryMs = clock.nsecsElapsed() / 1e6;
    DiscoveryLatencyMs = latency.Stop();
  }
  ~TWorld() {
    Window.reset();
    QMetaObject::invokeMethod(
        &Farm, [this] { Farm.Stop(); }, Qt::BlockingQueuedConnection);
    FarmThread.quit();
    FarmThread.wait();
  }
  int Rows() const { return Window->lvClients()->model()->rowCount(); }
};

// Made by the first benchmark that needs them, destroyed by main while Qt
// still runs; one farm at a time, so that the other's answers do not load
// the machine.
std::map<int, std::unique_ptr<TWorld>> gWorlds;

TWorld& World(int Clients) {
  auto& world = gWorlds[Clients];
  if (!world) {
    for (auto& [count, other] : gWorlds)
      if (count != Clients) other.reset();
    world = std::make_unique<TWorld>(Clients);
  }
  return *world;
}

// Figures gathered for the goals at the end, by benchmark name.
struct TFigures {
  double Seconds = 0;     // per round
  double CpuSeconds = 0;  // of this thread, per round
  double Dropped = 0;     // per round
  int Clients = 0;
};
std::map<std::string, TFigures> gFigures;

std::string Key(const char* Kind, int Clients) {
  return std::string(Kind) + "/" + std::to_string(Clients);
}

void BM_DiscoveryRound(benchmark::State& state) {
  TWorld& world = World(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(world.DiscoveryMs / 1000);
  state.counters["rows"] = world.Rows();
  state.counters["latency_max_ms"] = world.DiscoveryLatencyMs;
}

// Lets the event loop run (the probe timer wakes it every ms) until the
// requests of the round are answered and taken in, at most Limit ms.
void RunUntilAnswered(TfrmServerManager& Window, int Limit) {
  TServerManager& manager = Window.Manager();
  QElapsedTimer deadline;
  deadline.start();
  while ((manager.PendingCount() > 0 || manager.ChangePending() ||
          Window.Connection().QueuedCount() > 0) &&
         deadline.elapsed() < Limit)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RefreshRound(benchmark::State& state, bool WithScan) {
  TWorld& world = World(static_cast<int>(state.range(0)));
  TfrmServerManager& window = *world.Window;
  TServerManager& manager = window.Manager();
  int answered = 0;
  int dropped = 0;
  double latencyMax = 0;
  double cpu = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int32_t sentBefore = window.Connection().MsgsSent();
    QElapsedTimer clock;
    bool onWire = false;
    TLatencyProbe latency;
    // The round starts with the first request on the wire.
    latency.OnTick = [&] {
      if (!onWire && window.Connection().MsgsSent() != sentBefore) {
        onWire = true;
        clock.start();
      }
    };
    latency.Start();
    if (WithScan) gNow += kMinuteAndMore;
    const double cpuStart = ThreadCpuSeconds();
    // The tick judges the round before: what it drops went unanswered.
    const int before = manager.ClientList().Count();
    window.RefreshTick();
    dropped += before - manager.ClientList().Count();
    const int asked = manager.PendingCount();
    // The answers to the last send ticks come in after the next refresh
    // tick would run; they count for this round all the same (requests
    // that recent are judged a round later).
    RunUntilAnswered(window, kRefreshInterval + static_cast<int>(TServerManager::kAnswerGrace));
    cpu += ThreadCpuSeconds() - cpuStart;
    const double elapsed = onWire ? clock.nsecsElapsed() / 1e9 : 0;
    seconds += elapsed;
    latencyMax = std::max(latencyMax, latency.Stop());
    state.SetIterationTime(elapsed);
    answered += asked - manager.PendingCount();
  }
  // The tick after the last round judges it.
  {
    TLatencyProbe wake;
    wake.Start();
    const int before = manager.ClientList().Count();
    window.RefreshTick();
    dropped += before - manager.ClientList().Count();
    RunUntilAnswered(window, kRefreshInterval + static_cast<int>(TServerManager::kAnswerGrace));
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
  state.counters["dropped"] = benchmark::Counter(dropped, benchmark::Counter::kAvgIterations);
  state.counters["rows"] = world.Rows();
  state.counters["cpu_ms"] = cpu / rounds * 1e3;
  state.counters["cpu_us_per_client"] = cpu / rounds / world.Clients * 1e6;
  state.counters["latency_max_ms"] = latencyMax;
  gFigures[Key(WithScan ? "refresh_scan" : "refresh", world.Clients)] = {
      seconds / rounds, cpu / rounds, dropped / rounds, world.Clients};
}

void BM_RefreshRound(benchmark::State& state) {
  RefreshRound(state, false);
}
// The tick of every minute also reads every registration file.
void BM_RefreshRoundWithScan(benchmark::State& state) {
  RefreshRound(state, true);
}

// The same request datagrams from a bare socket, all at once (Paced false:
// the unpaced floor) or under the connection's budget of 128 KiB per 500 ms
// tick (Paced true); the round ends with the last answer received.
void BareExchange(benchmark::State& state, bool Paced) {
  TWorld& world = World(static_cast<int>(state.range(0)));
  std::vector<std::pair<QByteArray, TEndpoint>> requests;
  QUdpSocket socket;
  socket.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress);
  socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveQueueBytes);
  const TClientList& list = world.Window->Manager().ClientList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    auto request = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
    request->SetSenderIP(u"127.0.0.1");
    request->SetSenderPort(socket.localPort());
    TMemoryStream bytes;
    request->WriteToStream(bytes);
    requests.emplace_back(QByteArray(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size()),
                          TServerManager::EndpointOf(list.GetClientInfo(i)));
  }
  int received = 0;
  QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
    for (;;) {
      const QNetworkDatagram datagram = socket.receiveDatagram(TUDPConnection::kMaxDatagramSize);
      if (!datagram.isValid()) break;
      ++received;
    }
  });
  size_t next = 0;
  auto sendTick = [&] {
    int64_t budget = 0;
    while (next < requests.size()) {
      if (Paced && budget + requests[next].first.size() > TUDPConnection::kSendBudget) break;
      budget += requests[next].first.size();
      const TEndpoint& to = requests[next].second;
      if (socket.writeDatagram(requests[next].first, QHostAddress(QString::fromStdU16String(to.IP)),
                               static_cast<quint16>(to.Port)) < 0)
        break;  // the kernel's queue is full: the rest follows at the next turn
      ++next;
    }
  };
  QTimer paceTimer;
  paceTimer.setInterval(Paced ? TUDPConnection::kSendInterval : 1);
  QObject::connect(&paceTimer, &QTimer::timeout, sendTick);
  int answered = 0;
  double latencyMax = 0;
  double cpu = 0;
  double seconds = 0;
  for (auto _ : state) {
    received = 0;
    next = 0;
    TLatencyProbe latency;
    latency.Start();
    const double cpuStart = ThreadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    sendTick();
    paceTimer.start();
    while (received < static_cast<int>(requests.size()) && clock.elapsed() < kRefreshInterval)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    cpu += ThreadCpuSeconds() - cpuStart;
    paceTimer.stop();
    latencyMax = std::max(latencyMax, latency.Stop());
    answered += received;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = cpu / rounds * 1e3;
  state.counters["latency_max_ms"] = latencyMax;
  gFigures[Key(Paced ? "paced" : "burst", world.Clients)] = {
      seconds / rounds, cpu / rounds, static_cast<double>(requests.size()) - answered / rounds,
      world.Clients};
}

void BM_BareSocketBaseline_Paced(benchmark::State& state) {
  BareExchange(state, true);
}
void BM_BareSocketBaseline_Burst(benchmark::State& state) {
  BareExchange(state, false);
}

// `ostrel-cli list --json` in process: its own session scans the farm's
// registration files, asks every client once and prints the table.
void BM_HeadlessList(benchmark::State& state) {
  TWorld& world = World(static_cast<int>(state.range(0)));
  double seconds = 0;
  int listed = 0;
  for (auto _ : state) {
    TServerRegistrySettings settings;
    settings.SetShareDir(world.Share);
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    settings.SetDefaultPortNo(probe.localPort());
    probe.close();
    TCliEnvironment environment;
    environment.Manager.RefreshInterval = kManualInterval;
    environment.Manager.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
    environment.Manager.Connection.LocalAddresses = {u"127.0.0.1"};
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    QElapsedTimer clock;
    clock.start();
    const int status =
        RunOstrelCli({"ostrel-cli", "list", "--json"}, settings, environment, out, err);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (status != 0) state.SkipWithError(errors.toStdString().c_str());
    out.flush();
    listed = static_cast<int>(output.count(QStringLiteral("\"endpoint\"")));
  }
  state.counters["listed"] = listed;
  gFigures[Key("headless_list", world.Clients)] = {
      seconds / static_cast<double>(state.iterations()), 0,
      static_cast<double>(world.Clients - listed), world.Clients};
}

void ReportGoals() {
  const int budget = BudgetFarm();
  auto figures = [](const std::string& Name) -> const TFigures* {
    const auto found = gFigures.find(Name);
    return found == gFigures.end() ? nullptr : &found->second;
  };
  char detail[240];
  if (const TFigures* round = figures(Key("refresh", budget))) {
    std::snprintf(detail, sizeof detail, "%d clients (send budget of a round), %.3g s per round",
                  round->Clients, round->Seconds);
    ReportGoal("ostrel_refresh_budget_farm_dropped", round->Dropped, 0, detail);
    if (const TFigures* base = figures(Key("refresh", kSmallFarm))) {
      const double perClient = round->CpuSeconds / round->Clients;
      const double basePerClient = base->CpuSeconds / base->Clients;
      std::snprintf(detail, sizeof detail, "CPU per client %.3g us at %d, %.3g us at %d",
                    perClient * 1e6, round->Clients, basePerClient * 1e6, base->Clients);
      ReportGoal("ostrel_refresh_cpu_linear_in_clients", perClient / basePerClient, kLinearCpuGoal,
                 detail);
    }
  }
  const TFigures* round = figures(Key("refresh", kSmallFarm));
  const TFigures* paced = figures(Key("paced", kSmallFarm));
  const TFigures* burst = figures(Key("burst", kSmallFarm));
  if (round && paced) {
    std::snprintf(detail, sizeof detail, "round %.4g ms, paced bare exchange %.4g ms",
                  round->Seconds * 1e3, paced->Seconds * 1e3);
    ReportGoal("ostrel_refresh_2000_vs_paced_baseline", round->Seconds / paced->Seconds,
               kRoundTimeGoal, detail);
  }
  if (round && paced && burst) {
    // Both paced runs last as long and carry the same probe timer; the
    // unpaced exchange is the floor of the socket work alone.
    std::snprintf(detail, sizeof detail,
                  "Ostrel's thread %.4g ms CPU per round, paced bare exchange %.4g ms, unpaced "
                  "floor %.4g ms",
                  round->CpuSeconds * 1e3, paced->CpuSeconds * 1e3, burst->CpuSeconds * 1e3);
    ReportGoal("ostrel_refresh_2000_cpu_vs_paced_baseline", round->CpuSeconds / paced->CpuSeconds,
               kCpuGoal, detail);
  }
  const TFigures* headless = figures(Key("headless_list", kSmallFarm));
  if (headless && paced) {
    // The list's first requests leave with the first send tick, one send
    // interval after its connection opens; the bare exchange sends at once.
    const double baseline = paced->Seconds + TUDPConnection::kSendInterval / 1e3;
    std::snprintf(detail, sizeof detail,
                  "list %.4g ms (%g unlisted), paced bare exchange %.4g ms + first send tick %d ms",
                  headless->Seconds * 1e3, headless->Dropped, paced->Seconds * 1e3,
                  TUDPConnection::kSendInterval);
    ReportGoal("ostrel_cli_list_2000_vs_paced_baseline",
               headless->Dropped > 0 ? 1e300 : headless->Seconds / baseline, kHeadlessGoal, detail);
  }
}

void Register() {
  for (const int clients : {kSmallFarm}) {
    benchmark::RegisterBenchmark("BM_DiscoveryRound", BM_DiscoveryRound)
        ->Arg(clients)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    using TBenchmark = void (*)(benchmark::State&);
    const std::pair<const char*, TBenchmark> rounds[] = {
        {"BM_RefreshRound", BM_RefreshRound},
        {"BM_RefreshRoundWithScan", BM_RefreshRoundWithScan},
        {"BM_BareSocketBaseline_Paced", BM_BareSocketBaseline_Paced},
        {"BM_BareSocketBaseline_Burst", BM_BareSocketBaseline_Burst},
        {"BM_HeadlessList", BM_HeadlessList}};
    for (const auto& [name, function] : rounds)
      benchmark::RegisterBenchmark(name, function)
          ->Arg(clients)
          ->Iterations(3)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  }
  const int budget = BudgetFarm();
  benchmark::RegisterBenchmark("BM_DiscoveryRound", BM_DiscoveryRound)
      ->Arg(budget)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RefreshRound", BM_RefreshRound)
      ->Arg(budget)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
  qputenv("TEMP", scratch.filePath("temp").toUtf8());
  InstallLocalMachineSource();
  benchmark::Initialize(&argc, argv);
  Register();
  std::printf("request of %d bytes with a LAN address: %d clients fill one round's send budget\n",
              RealisticRequestSize(), BudgetFarm());
  benchmark::RunSpecifiedBenchmarks();
  gWorlds.clear();
  ReportGoals();
  benchmark::Shutdown();
  return 0;
}
