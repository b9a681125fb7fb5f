#include "servermanager/net/server_manager.h"

#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <filesystem>

#include "lib/binary_streamer.h"
#include "lib/directory_reader.h"
#include "servermanager/core/client_file.h"
#include "servermanager/net/client_columns.h"
#include "servermanager/net/qt_text.h"
#include "servermanager/net/server_registry_settings.h"

namespace {

bool IsDirectory(const std::string& Dir) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(Dir), ec);
}

}  // namespace

TServerManager::TServerManager(TServerRegistrySettings& Settings, TServerManagerOptions Options)
    : FSettings(Settings), FOptions(std::move(Options)) {
  FConnection = std::make_unique<TUDPConnection>(FSettings.DefaultPortNo(), FOptions.Connection);
  FConnection->SetOnLogMethod([this](const std::string& Text, TLogMsgType Kind) {
    emit LogLine(QString::fromStdString(Text), Kind);
  });
  FConnection->SetOnHostError(
      [this](const std::u16string& IP, int32_t Port) { HandleHostError(IP, Port); });
  FConnection->SetOnReceiveFromMethod(
      [this](std::unique_ptr<TUDPMessage> AMsg, const std::u16string& PeerIP, int32_t PeerPort) {
        HandleMessage(std::move(AMsg), PeerIP, PeerPort);
      });
  FConnection->SetOnDatagramSent([this](const std::u16string& IP, int32_t Port, int32_t MessageID) {
    HandleSent(IP, Port, MessageID);
  });
}

TServerManager::~TServerManager() {
  // No tick and no socket event may reach the manager once it is going: the
  // refresh tick stops first, then the connection forgets the manager before
  // it flushes and closes (flushing lets the event loop run).
  FTimer.reset();
  FChangePending = false;
  FConnection->SetOnReceiveFromMethod({});
  FConnection->SetOnHostError({});
  FConnection->SetOnDatagramSent({});
  FConnection->SetOnLogMethod({});
  FConnection.reset();
}

bool TServerManager::Start() {
  if (!FConnection->SetupConnection()) return false;
  if (!FConnection->Active()) {
    const int32_t first = FSettings.DefaultPortNo();
    ReportError(tr("所有 %1 个端口 (%2 至 %3) 都无法打开, 不能与计算机连接")
                    .arg(TUDPConnection::kPortsTried)
                    .arg(first)
                    .arg(first + TUDPConnection::kPortsTried - 1));
  }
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

bool TServerManager::ShareDirIsTemporary() {
  return FSettings.ShareDir() == TServerRegistrySettings::DefaultShareDir();
}

void TServerManager::ReportError(const QString& Text) {
  FLastError = Text;
  emit LogLine(Text, TLogMsgType::lmtError);
  emit ErrorReported(Text);
}

void TServerManager::SendInfoRequest(const TEndpoint& Dest) {
  // One request per endpoint at a time: one still queued or just sent is
  // not doubled, so the queue cannot grow by itself.
  if (FPending.Contains(Dest) || !FConnection->Active()) return;
  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, kClientInfoParam);
  FPending.Add(Dest, request->MessageID());
  FConnection->SendMessage(*request, Dest.IP, Dest.Port);
}

std::string TServerManager::ReadableClientDir() {
  const std::string wanted = FSettings.ConfiguredShareDir();
  const bool existed = IsDirectory(wanted);
  const std::string clientDir = FSettings.ClientDir();
  const std::string used = FSettings.ConfiguredShareDir();
  if (used != wanted)
    ReportError(tr("无法建立共享的目录 %1, 改用 %2")
                    .arg(QString::fromStdString(wanted), QString::fromStdString(used)));
  else if (!existed)
    emit LogLine(tr("已建立共享的目录 %1").arg(QString::fromStdString(wanted)),
                 TLogMsgType::lmtInfo);
  if (!IsDirectory(clientDir)) {
    ReportError(tr("无法建立客户端目录 %1").arg(QString::fromStdString(clientDir)));
    return {};
  }
  if (::access(clientDir.c_str(), R_OK | X_OK) != 0) {
    ReportError(tr("无法读取客户端目录 %1").arg(QString::fromStdString(clientDir)));
    return {};
  }
  return clientDir;
}

void TServerManager::FindNewClients() {
  const std::string clientDir = ReadableClientDir();
  if (clientDir.empty()) return;
  TDirectoryReader reader(clientDir);
  for (const TDirectoryFile& file : reader.FilesByExtension(TClientFile::kExtension)) {
    const std::unique_ptr<TClientFile> clientFile = ReadClientFile(file.Name);
    if (!clientFile) {
      ReportError(tr("跳过无法读取的登记档案 %1").arg(QString::fromStdString(file.Name)));
      continue;
    }
    const TEndpoint owner{clientFile->OwnerIP(), clientFile->OwnerPort()};
    if (IsListed(owner)) continue;
    SendInfoRequest(owner);
  }
}

void TServerManager::RequestClientInfo() {
  for (int32_t i = 0; i < FClientList.Count(); ++i)
    SendInfoRequest(EndpointOf(FClientList.GetClientInfo(i)));
}

void TServerManager::HandleSent(const std::u16string& IP, int32_t Port, int32_t MessageID) {
  FPending.MarkSent(TEndpoint{IP, Port}, MessageID, SteadyNow());
}

void TServerManager::HandleMessage(std::unique_ptr<TUDPMessage> AMsg, const std::u16string& PeerIP,
                                   int32_t PeerPort) {
  // The message is destroyed on return, whatever its kind.
  if (AMsg->MsgType() != TUDPMessageType::umtInfo || AMsg->MsgParam() != kClientInfoParam) return;
  // Only an answer to a request of ours, from where it was sent, counts; it
  // answers that request once.
  const std::optional<TEndpoint> asked = FPending.TakeAnswer(PeerIP, PeerPort, AMsg->ReplyID());
  if (!asked) return;
  auto record = std::make_unique<TClientInfo>();
  AMsg->MsgContents().SetPosition(0);
  // Only a complete record counts: a damaged one would rewrite the fields
  // before the damage.
  if (!record->ReadFromStream(AMsg->MsgContents())) return;
  // Kept under the endpoint asked: commands go where the registration file
  // says, not where a record claims.
  record->SetIPAddress(asked->IP);
  record->SetIPPort(asked->Port);
  FLastAnswer[*asked] = FOptions.Clock();
  const auto known = FByEndpoint.find(*asked);
  if (known == FByEndpoint.end()) {
    const QString name = ToQ(record->Name());
    FByEndpoint[*asked] = record.get();
    FClientList.AddClient(std::move(record));
    ++FMembership;
    const QString endpoint = ClientColumns::EndpointText(*asked);
    emit LogLine(tr("计算机 %1 (%2) 已加入").arg(name, endpoint), TLogMsgType::lmtAction);
    emit ClientAdded(name, endpoint);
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
  if (!IsListed(Client)) return;
  FByEndpoint.erase(Client);
  const int32_t index = FClientList.ClientIndex(Client.IP, Client.Port);
  if (index == -1) return;
  const QString name = ToQ(FClientList.GetClientInfo(index).Name());
  FClientList.DeleteClient(index);
  ++FMembership;
  std::erase(FUpdated, Client);
  FLastAnswer.erase(Client);
  const QString endpoint = ClientColumns::EndpointText(Client);
  emit LogLine(tr("计算机 %1 (%2) 已删除").arg(name, endpoint), TLogMsgType::lmtAction);
  emit ClientDropped(name, endpoint);
  ScheduleClientsChanged();
}

void TServerManager::HandleHostError(const std::u16string& IP, int32_t Port) {
  const TEndpoint peer{IP, Port};
  // A registered endpoint that cannot be reached or not even be sent to is
  // worth a word; a listed client that goes is announced by its drop.
  if (FPending.Contains(peer) && !IsListed(peer))
    ReportError(tr("无法与 %1 通讯, 已跳过").arg(ClientColumns::EndpointText(peer)));
  FPending.Remove(peer);
  DropClient(peer);
}

void TServerManager::ScheduleClientsChanged() {
  // Redrawing all rows for every answer would cost rows x answers per
  // refresh; once per burst shows the same.
  if (FChangePending) return;
  FChangePending = true;
  QTimer::singleShot(0, this, [this] {
    if (!FChangePending) return;
    FChangePending = false;
    emit ClientsChanged();
    FUpdated.clear();
  });
}

void TServerManager::RefreshTick() {
  // A client whose request went out in time and stayed unanswered is
  // dropped; requests still queued or just sent wait for the next tick.
  for (const TEndpoint& missed : FPending.TakeMissed(SteadyNow(), kAnswerGrace)) DropClient(missed);
  if (FAutoRefresh) RequestClientInfo();
  const TDateTime now = FOptions.Clock();
  FLastRefresh = now;
  if (now - FLastFind > kFindInterval) {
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
  for (const TEndpoint& client : To) {
    if (!IsListed(client)) continue;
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
  FSettings.SetShareDir(Dir);
  ScheduleClientsChanged();
  FindNewClients();
}
