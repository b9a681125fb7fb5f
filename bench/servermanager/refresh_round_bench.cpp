// One refresh round of Ostrel's window against 2,000 simulated clients on
// 127.0.0.1, beside bare QUdpSocket exchanges of the same datagrams.
//
// The clients live in one process, on a thread of their own, so that they
// answer while the window's thread is busy, as remote machines would. The
// figures: the round's time from the first request on the wire to the last
// answer shown, the largest delay of the window thread's event loop during
// it (a 1 ms probe timer), and how many clients answered or were dropped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUdpSocket>
#include <cstdio>
#include <memory>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/net/local_machine_info.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "servermanager/ui/frm_server_manager.h"

namespace {

constexpr int kClients = 2000;
constexpr int32_t kRefreshInterval = 10000;       // ms, the program's tick
constexpr int32_t kManualInterval = 3600 * 1000;  // ms: the benchmark runs the ticks
constexpr int kProbeInterval = 1;                 // ms
constexpr int kFilesPerClient = 1;                // one socket each
constexpr rlim_t kSpareFiles = 256;
constexpr int kReceiveQueueBytes = 4 * 1024 * 1024;
constexpr TDateTime kMinuteAndMore = 61.0 / 86400;  // days

// The window's clock; a round that is to include the minute's scan of the
// client directory moves it on first.
TDateTime gNow = 46000.5;

// The simulated clients, created, used and destroyed on their own thread.
class TSimulatorFarm : public QObject {
 public:
  void Start(const std::string& ShareDir) {
    for (int i = 0; i < kClients; ++i) {
      TClientSimulator::TOptions options;
      options.ShareDir = ShareDir;
      options.Name = u"Client " + std::u16string(QString::number(i).toStdU16String());
      auto simulator = std::make_unique<TClientSimulator>(options);
      simulator->Info().SetCPUSpeed(2000 + i % 7 * 100);
      simulator->Info().SetNrCores(1 + i % 16);
      simulator->Info().SetCurrentJob(u"Job " + QString::number(i).toStdU16String());
      if (!simulator->Start()) {
        std::fprintf(stderr, "simulator %d: %s\n", i, simulator->ErrorText().c_str());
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

struct TWorld {
  QTemporaryDir Scratch;
  QThread FarmThread;
  TSimulatorFarm Farm;
  std::unique_ptr<TServerRegistrySettings> Settings;
  std::unique_ptr<TfrmServerManager> Window;
  double DiscoveryMs = 0;
  double DiscoveryLatencyMs = 0;

  TWorld() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch.filePath("config"));
    qputenv("TEMP", Scratch.filePath("temp").toUtf8());
    InstallLocalMachineSource();
    Farm.moveToThread(&FarmThread);
    FarmThread.start();
    const std::string share = Scratch.filePath("share").toStdString();
    QMetaObject::invokeMethod(
        &Farm, [this, share] { Farm.Start(share); }, Qt::BlockingQueuedConnection);

    Settings = std::make_unique<TServerRegistrySettings>();
    Settings->SetShareDir(share);
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    Settings->SetDefaultPortNo(probe.localPort());
    probe.close();

    // The discovery: the window's first scan asks all 2,000 files.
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
    while (Window->lvClients()->model()->rowCount() < kClients &&
           clock.elapsed() < kRefreshInterval)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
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
};

// Made by the first benchmark, destroyed by main while Qt still runs.
std::unique_ptr<TWorld> gWorld;

TWorld& World() {
  if (!gWorld) gWorld = std::make_unique<TWorld>();
  return *gWorld;
}

void BM_DiscoveryRound(benchmark::State& state) {
  TWorld& world = World();
  for (auto _ : state) state.SetIterationTime(world.DiscoveryMs / 1000);
  state.counters["rows"] = world.Window->lvClients()->model()->rowCount();
  state.counters["latency_max_ms"] = world.DiscoveryLatencyMs;
}

void RefreshRound(benchmark::State& state, bool WithScan) {
  TWorld& world = World();
  TfrmServerManager& window = *world.Window;
  int answered = 0;
  int dropped = 0;
  double latencyMax = 0;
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
    window.RefreshTick();
    QElapsedTimer deadline;
    deadline.start();
    while ((window.Manager().PendingCount() > 0 || window.Manager().ChangePending()) &&
           deadline.elapsed() < kRefreshInterval)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double elapsed = onWire ? clock.nsecsElapsed() / 1e9 : 0;
    latencyMax = std::max(latencyMax, latency.Stop());
    state.SetIterationTime(elapsed);
    // What the next tick would drop: the requests left unanswered.
    dropped += window.Manager().PendingCount();
    answered += kClients - window.Manager().PendingCount();
  }
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
  state.counters["dropped"] = benchmark::Counter(dropped, benchmark::Counter::kAvgIterations);
  state.counters["rows"] = window.lvClients()->model()->rowCount();
  state.counters["latency_max_ms"] = latencyMax;
}

void BM_RefreshRound(benchmark::State& state) {
  RefreshRound(state, false);
}
// The tick of every minute also reads the 2,000 registration files.
void BM_RefreshRoundWithScan(benchmark::State& state) {
  RefreshRound(state, true);
}

// The same request datagrams from a bare socket, all at once (Paced false)
// or under the connection's budget of 128 KiB per 500 ms tick (Paced true);
// the round ends with the last answer received.
void BareExchange(benchmark::State& state, bool Paced) {
  TWorld& world = World();
  std::vector<std::pair<QByteArray, quint16>> requests;
  QUdpSocket socket;
  socket.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress);
  socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveQueueBytes);
  for (int32_t i = 0; i < world.Window->Manager().ClientList().Count(); ++i) {
    const TClientInfo& client = world.Window->Manager().ClientList().GetClientInfo(i);
    auto request = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
    request->SetSenderIP(u"127.0.0.1");
    request->SetSenderPort(socket.localPort());
    TMemoryStream bytes;
    request->WriteToStream(bytes);
    requests.emplace_back(QByteArray(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size()),
                          static_cast<quint16>(client.IPPort()));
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
      socket.writeDatagram(requests[next].first, QHostAddress(QHostAddress::LocalHost),
                           requests[next].second);
      ++next;
    }
  };
  QTimer paceTimer;
  paceTimer.setInterval(TUDPConnection::kSendInterval);
  QObject::connect(&paceTimer, &QTimer::timeout, sendTick);
  int answered = 0;
  double latencyMax = 0;
  for (auto _ : state) {
    received = 0;
    next = 0;
    TLatencyProbe latency;
    latency.Start();
    QElapsedTimer clock;
    clock.start();
    sendTick();
    if (Paced) paceTimer.start();
    while (received < static_cast<int>(requests.size()) && clock.elapsed() < kRefreshInterval)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    paceTimer.stop();
    latencyMax = std::max(latencyMax, latency.Stop());
    answered += received;
  }
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
  state.counters["latency_max_ms"] = latencyMax;
}

void BM_BareSocketBaseline_Burst(benchmark::State& state) {
  BareExchange(state, false);
}
void BM_BareSocketBaseline_Paced(benchmark::State& state) {
  BareExchange(state, true);
}

BENCHMARK(BM_DiscoveryRound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshRound)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshRoundWithScan)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSocketBaseline_Paced)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSocketBaseline_Burst)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 2,000 sockets and their registration files need that many descriptors.
void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t needed = kClients * kFilesPerClient + kSpareFiles;
  if (limit.rlim_cur >= needed) return;
  limit.rlim_cur = std::min(needed, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  RaiseFileLimit();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  gWorld.reset();
  benchmark::Shutdown();
  return 0;
}
