#include "servermanager/net/server_manager.h"

#include <unistd.h>

#include <QNetworkInterface>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "common/qt_text/qt_text.h"
#include "lib/binary_streamer.h"
#include "lib/directory_reader.h"
#include "lib/text.h"
#include "servermanager/core/client_file.h"
#include "servermanager/core/outside_text.h"
#include "servermanager/core/unicast_address.h"
#include "servermanager/net/client_columns.h"
#include "servermanager/net/server_registry_settings.h"

namespace {

bool IsDirectory(const std::string& Dir) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(Dir), ec);
}

QString Escaped(const std::u16string& Text) {
  return ToQString(EscapeOutsideText(Text));
}

QString EscapedUtf8(const std::string& Text) {
  return QString::fromStdString(EscapeOutsideUtf8(Text));
}

// The broadcast addresses of the local IPv4 subnets, dotted.
std::vector<std::u16string> SystemBroadcasts() {
  std::vector<std::u16string> broadcasts;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull())
        broadcasts.push_back(entry.broadcast().toString().toStdU16String());
  return broadcasts;
}

}  // namespace

TServerManager::TServerManager(TServerRegistrySettings& Settings, TServerManagerOptions Options)
    : FSettings(Settings), FOptions(std::move(Options)) {
  FConnection = std::make_unique<TUDPConnection>(FSettings.DefaultPortNo(), FOptions.Connection);
  connect(FConnection.get(), &TUDPConnection::LogLine, this,
          [this](const std::string& Text, TLogMsgType Kind) {
            Q_EMIT LogLine(QString::fromStdString(Text), Kind);
          });
  connect(FConnection.get(), &TUDPConnection::HostError, this, &TServerManager::HandleHostError);
  connect(FConnection.get(), &TUDPConnection::MessageReceived, this,
          &TServerManager::HandleMessage);
  connect(FConnection.get(), &TUDPConnection::DatagramSent, this, &TServerManager::HandleSent);
  // Losses are told once per refresh tick (RefreshTick); here only the
  // status is brought up to date.
  connect(FConnection.get(), &TUDPConnection::DatagramsLost, this,
          [this] { ScheduleClientsChanged(); });
  connect(FConnection.get(), &TUDPConnection::DatagramRefused, this,
          [this](const std::u16string& IP, int32_t Port, const std::string& Reason) {
            LogFromOutside(
                IP,
                [&] {
                  return tr("拒绝 %1:%2 的数据报: %3")
                      .arg(ToQString(IP))
                      .arg(Port)
                      .arg(QString::fromStdString(Reason));
                },
                TLogMsgType::lmtNetError);
          });
}

TServerManager::~TServerManager() {
  // The last commands go out while everything the connection's signals
  // reach still lives; no refresh tick runs meanwhile.
  FTimer.reset();
  FConnection->CloseConnection();
}

bool TServerManager::Start() {
  if (!FConnection->SetupConnection()) return false;
  if (!FConnection->Active()) {
    // The ports tried stop at the highest port number.
    const int32_t first = FSettings.DefaultPortNo();
    const int32_t last = std::min(first + TUDPConnection::kPortsTried - 1, 65535);
    ReportError(tr("所有 %n 个端口 (%1 至 %2) 都无法打开, 不能与计算机连接", nullptr,
                   last - first + 1)
                    .arg(first)
                    .arg(last));
  }
  FLocalBroadcasts = FOptions.LocalBroadcasts ? *FOptions.LocalBroadcasts : SystemBroadcasts();
  FTimer = std::make_unique<TServerTimer>([this] { RefreshTick(); }, FOptions.RefreshInterval);
  FindNewClients();
  FLastFind = FOptions.Clock();
  return true;
}

int64_t TServerManager::SteadyNow() const {
  if (FOptions.SteadyClock) return FOptions.SteadyClock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TDateTime TServerManager::LastAnswer(const TEndpoint& Client) const {
  const auto found = FLastAnswer.find(Client);
  return found == FLastAnswer.end() ? 0 : found->second;
}

bool TServerManager::ShareDirIsTemporary() const {
  return FUsingTemporaryShare || FSettings.ShareDir() == TServerRegistrySettings::DefaultShareDir();
}

void TServerManager::ReportError(const QString& Text) {
  FLastError = Text;
  Q_EMIT LogLine(Text, TLogMsgType::lmtError);
  Q_EMIT ErrorReported(Text);
}

void TServerManager::LogFromOutside(const std::u16string& Source,
                                    const std::function<QString()>& Text, TLogMsgType Kind) {
  // The line is only made when it is written: a flood costs no text.
  const std::optional<int64_t> heldBack = FLogLimiter.Admit(ToUtf8(Source), SteadyNow());
  if (!heldBack) return;
  if (*heldBack > 0)
    Q_EMIT LogLine(tr("%1 (此前一分钟内另有 %2 个同源的未记录)").arg(Text()).arg(*heldBack), Kind);
  else
    Q_EMIT LogLine(Text(), Kind);
}

int32_t TServerManager::UnusedMessageID() const {
  // -1 means "no answer" on the wire; a number already waiting would tie
  // one answer to two requests.
  int32_t id = RandomMessageID();
  while (id == TUDPMessage::kNoReply || FPending.HasMessageID(id)) id = RandomMessageID();
  return id;
}

void TServerManager::SendInfoRequest(const TEndpoint& Dest, bool Reask) {
  if (!FConnection->Active()) return;
  // One request per endpoint at a time: one still queued or just sent is
  // not doubled, so the queue cannot grow by itself. Re-asking replaces a
  // request that went out; one still queued is on its way anyway.
  if (FPending.Contains(Dest) && !(Reask && FPending.IsSent(Dest))) return;
  const int32_t id = UnusedMessageID();
  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, kClientInfoParam, id);
  FPending.Replace(Dest, id);
  FConnection->SendMessage(*request, Dest.IP, Dest.Port);
}

std::string TServerManager::ReadableClientDir() {
  const TServerRegistrySettings::TShareDirs dirs = FSettings.EnsureDirectories();
  const bool wasUnavailable = FShareUnavailable;
  FShareUnavailable = !dirs.Configured;
  FUsingTemporaryShare = !dirs.Configured;
  const QString configured = EscapedUtf8(FSettings.ShareDir());
  if (FShareUnavailable && !wasUnavailable) {
    FShareError = tr("无法使用共享的目录 %1, 暂时改用 %2; 每次刷新时再试")
                      .arg(configured, EscapedUtf8(dirs.ShareDir));
    ReportError(FShareError);
  }
  if (!FShareUnavailable && wasUnavailable) {
    Q_EMIT LogLine(tr("共享的目录 %1 又可以使用").arg(configured), TLogMsgType::lmtInfo);
    // The outage's error goes with it; a later error of another kind stays.
    if (FLastError == FShareError) FLastError.clear();
  }
  if (!IsDirectory(dirs.ClientDir)) {
    ReportError(tr("无法建立客户端目录 %1").arg(EscapedUtf8(dirs.ClientDir)));
    return {};
  }
  if (::access(dirs.ClientDir.c_str(), R_OK | X_OK) != 0) {
    ReportError(tr("无法读取客户端目录 %1").arg(EscapedUtf8(dirs.ClientDir)));
    return {};
  }
  return dirs.ClientDir;
}

bool TServerManager::AcceptRegistration(const std::string& FileName, const TEndpoint& Owner) {
  const TEndpointRefusal refusal = CheckClientEndpoint(Owner.IP, Owner.Port, FLocalBroadcasts);
  if (refusal == TEndpointRefusal::erNone) return true;
  ++FRefusedRegistrations;
  // Once per file and endpoint: a scan a minute must not repeat it.
  const std::string key = FileName + '\n' + ToUtf8(Owner.IP) + ':' + std::to_string(Owner.Port);
  if (FRefusalsLogged.insert(key).second)
    Q_EMIT LogLine(tr("登记档案 %1 拒绝: %2:%3 是 %4")
                     .arg(EscapedUtf8(FileName), Escaped(Owner.IP))
                     .arg(Owner.Port)
                     .arg(QString::fromLatin1(RefusalText(refusal))),
                 TLogMsgType::lmtWarning);
  return false;
}

void TServerManager::FindNewClients(bool Reask) {
  const std::string clientDir = ReadableClientDir();
  if (clientDir.empty()) return;
  FRefusedRegistrations = 0;
  TDirectoryReader reader(clientDir);
  for (const TDirectoryFile& file : reader.FilesByExtension(TClientFile::kExtension)) {
    const std::unique_ptr<TClientFile> clientFile = ReadClientFile(file.Name);
    if (!clientFile) {
      if (FRefusalsLogged.insert(file.Name).second)
        Q_EMIT LogLine(tr("跳过无法读取的登记档案 %1").arg(EscapedUtf8(file.Name)),
                     TLogMsgType::lmtWarning);
      ++FRefusedRegistrations;
      continue;
    }
    const TEndpoint owner{clientFile->OwnerIP(), clientFile->OwnerPort()};
    if (!AcceptRegistration(file.Name, owner)) continue;
    if (IsListed(owner)) continue;
    SendInfoRequest(owner, Reask);
  }
}

void TServerManager::RequestClientInfo(bool Reask) {
  for (int32_t i = 0; i < FClientList.Count(); ++i)
    SendInfoRequest(EndpointOf(FClientList.GetClientInfo(i)), Reask);
}

void TServerManager::HandleSent(const std::u16string& IP, int32_t Port, int32_t MessageID) {
  FPending.MarkSent(TEndpoint{IP, Port}, MessageID, SteadyNow());
}

void TServerManager::HandleMessage(const std::shared_ptr<TUDPMessage>& AMsg,
                                   const std::u16string& PeerIP, int32_t PeerPort) {
  const auto refuse = [&](const char* Why) {
    LogFromOutside(
        PeerIP,
        [&] {
          return tr("拒绝 %1:%2 的信息 [%3] (%4)")
              .arg(ToQString(PeerIP))
              .arg(PeerPort)
              .arg(Escaped(AMsg->MsgParam()), tr(Why));
        },
        TLogMsgType::lmtNetReceive);
  };
  if (AMsg->MsgType() != TUDPMessageType::umtInfo || AMsg->MsgParam() != kClientInfoParam) {
    refuse(QT_TR_NOOP("不是信息答复"));
    return;
  }
  auto record = std::make_unique<TClientInfo>();
  AMsg->MsgContents().SetPosition(0);
  // Only a complete record counts: a damaged one would rewrite the fields
  // before the damage. Judged before the request is taken, so that a cut
  // answer leaves the request for a whole one.
  if (!record->ReadFromStream(AMsg->MsgContents())) {
    refuse(QT_TR_NOOP("记录不完整"));
    return;
  }
  // Only an answer to a request of ours that really went out, from where it
  // was sent, counts; it answers that request once.
  const std::optional<TEndpoint> asked = FPending.TakeAnswer(PeerIP, PeerPort, AMsg->ReplyID());
  if (!asked) {
    refuse(QT_TR_NOOP("没有要求等待这个答复"));
    return;
  }
  ++FAnswersReceived;
  // Kept under the endpoint asked: commands go where the registration file
  // says, not where a record claims.
  record->SetIPAddress(asked->IP);
  record->SetIPPort(asked->Port);
  FLastAnswer[*asked] = FOptions.Clock();
  const auto known = FByEndpoint.find(*asked);
  if (known == FByEndpoint.end()) {
    const QString name = Escaped(record->Name());
    FByEndpoint[*asked] = record.get();
    FClientList.AddClient(std::move(record));
    ++FMembership;
    const QString endpoint = ClientColumns::EndpointText(*asked);
    Q_EMIT LogLine(tr("计算机 %1 (%2) 已加入").arg(name, endpoint), TLogMsgType::lmtAction);
    Q_EMIT ClientAdded(name, endpoint);
  } else {
    // Updated in place from the same, complete bytes: the record keeps its place.
    AMsg->MsgContents().SetPosition(0);
    TClientInfo& client = *known->second;
    client.ReadFromStream(AMsg->MsgContents());
    client.SetIPAddress(asked->IP);
    client.SetIPPort(asked->Port);
    FUpdated.push_back(*asked);
  }
  ScheduleClientsChanged();
}

void TServerManager::DropClient(const TEndpoint& Client) {
  FPending.Forget(Client);
  if (!IsListed(Client)) return;
  FByEndpoint.erase(Client);
  const int32_t index = FClientList.ClientIndex(Client.IP, Client.Port);
  if (index == -1) return;
  const QString name = Escaped(FClientList.GetClientInfo(index).Name());
  FClientList.DeleteClient(index);
  ++FMembership;
  std::erase(FUpdated, Client);
  FLastAnswer.erase(Client);
  const QString endpoint = ClientColumns::EndpointText(Client);
  Q_EMIT LogLine(tr("计算机 %1 (%2) 已删除").arg(name, endpoint), TLogMsgType::lmtAction);
  Q_EMIT ClientDropped(name, endpoint);
  ScheduleClientsChanged();
}

void TServerManager::HandleHostError(const std::u16string& IP, int32_t Port,
                                     const std::string& Reason) {
  const TEndpoint peer{IP, Port};
  // Any host can forge an ICMP error: it counts as this round's missed
  // answer (the client stays when it answers all the same), never as a
  // drop. A request that could not even be sent is judged like one that
  // went out unanswered.
  if (!FPending.Contains(peer)) return;
  FPending.MarkRefused(peer, SteadyNow());
  const QString endpoint = ClientColumns::EndpointText(peer);
  const QString text = tr("无法与 %1 通讯: %2").arg(endpoint, EscapedUtf8(Reason));
  const bool listed = IsListed(peer);
  const std::optional<int64_t> heldBack = FLogLimiter.Admit(ToUtf8(IP), SteadyNow());
  if (!heldBack) return;
  // A registered endpoint never reached is worth the user's eye; a listed
  // client that goes is announced by its drop.
  if (listed)
    Q_EMIT LogLine(text, TLogMsgType::lmtNetError);
  else
    ReportError(text);
}

void TServerManager::ScheduleClientsChanged() {
  // Redrawing all rows for every answer would cost rows x answers per
  // refresh; once per burst shows the same.
  if (FChangePending) return;
  FChangePending = true;
  QTimer::singleShot(0, this, [this] {
    if (!FChangePending) return;
    FChangePending = false;
    Q_EMIT ClientsChanged();
    FUpdated.clear();
  });
}

void TServerManager::RefreshTick() {
  // A client whose request went out in time and stayed unanswered is
  // dropped; requests still queued or just sent wait for the next tick.
  for (const TEndpoint& missed : FPending.TakeMissed(SteadyNow(), kAnswerGrace)) DropClient(missed);
  const int64_t lost = FConnection->MsgsLost();
  if (lost > FLostLogged) {
    Q_EMIT LogLine(tr("接收缓冲区满, 内核丢弃了 %n 个数据报 (共 %1); 缺少的答复算作没有答复",
                      nullptr, TrCount(lost - FLostLogged))
                     .arg(lost),
                 TLogMsgType::lmtNetError);
    FLostLogged = lost;
  }
  if (FAutoRefresh) RequestClientInfo();
  const TDateTime now = FOptions.Clock();
  FLastRefresh = now;
  // The configured share is looked at every round: while it is away the
  // round scans (the stand-in) and tries it again.
  if (now - FLastFind > kFindInterval || FShareUnavailable || !IsDirectory(FSettings.ClientDir())) {
    FindNewClients();
    FLastFind = now;
  }
  ScheduleClientsChanged();
}

int32_t TServerManager::SendCommand(TClientCommand Command, const std::u16string& Parameter,
                                    const std::vector<TEndpoint>& To) {
  // One message, one MessageID, for every recipient; typed text that is no
  // known command leaves "EMPTY".
  auto message = CreateUDPMessage(TUDPMessageType::umtCommand, TUDPMessage::kDefaultParam);
  if (Command == TClientCommand::ccRestart) message->SetMsgParam(kRestartParam);
  if (Command == TClientCommand::ccShutDown) message->SetMsgParam(kShutDownParam);
  TBinaryStreamer streamer(&message->MsgContents());
  streamer.SetStreamString(Parameter);
  int32_t sent = 0;
  std::unordered_set<TEndpoint, TEndpointHash> done;
  for (const TEndpoint& client : To) {
    // Each machine once, however often it is named.
    if (!IsListed(client) || !done.insert(client).second) continue;
    FConnection->SendMessage(*message, client.IP, client.Port);
    ++sent;
  }
  message.reset();
  RequestClientInfo();
  return sent;
}

void TServerManager::ChangeShareDir(const std::string& Dir) {
  FClientList.Clear();
  ++FMembership;
  FUpdated.clear();
  FByEndpoint.clear();
  FLastAnswer.clear();
  FPending.Clear();
  FRefusalsLogged.clear();
  FShareUnavailable = false;
  FSettings.SetShareDir(Dir);
  Q_EMIT ListCleared();
  ScheduleClientsChanged();
  FindNewClients();
}
