#include "servermanager/net/udp_connection.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include "common/qt_text/qt_text.h"
#include "lib/text.h"
#include "servermanager/core/outside_text.h"

namespace {

constexpr char kInvalidPortText[] = "在无效的端口尝试建立互联网连接";
// Datagrams read per readiness signal before the event loop gets a turn; the
// socket stays readable, so the rest follow at once.
constexpr int kMaxReadsPerSignal = 256;
// Error-queue entries read at once.
constexpr int kMaxErrorsPerDrain = 1024;
constexpr int32_t kHighestPort = 0xFFFF;
constexpr int kFlushWaitSlice = 10;  // ms

int32_t gSendThreshold = TUDPConnection::kInitialSendThreshold;

// Adds without the undefined behaviour of signed overflow: the statistics
// are 32-bit and are never reset, so they wrap after 2 GiB.
void AddWrapping(int32_t& Total, int64_t Amount) {
  Total = static_cast<int32_t>(static_cast<uint32_t>(Total) + static_cast<uint32_t>(Amount));
}

std::string SendDescription(const TUDPMessage& AMsg, const std::u16string& DestIP) {
  const char* pattern = nullptr;
  switch (AMsg.MsgType()) {
    case TUDPMessageType::umtRequest:
      pattern = "要求 [%s] 至 IP %s";
      break;
    case TUDPMessageType::umtInfo:
      pattern = "信息 [%s] 至 IP %s";
      break;
    case TUDPMessageType::umtCancel:
      pattern = "取消 [%s] 至 IP %s";
      break;
    case TUDPMessageType::umtCommand:
      pattern = "指令 [%s] 至 IP %s";
      break;
    case TUDPMessageType::umtNotify:
      pattern = "通知 [%s] 至 IP %s";
      break;
    default:
      return {};
  }
  return Format(pattern, ToUtf8(AMsg.MsgParam()).c_str(), ToUtf8(DestIP).c_str());
}

const char* StatusName(int32_t Status) {
  static const std::array<const char*, 9> kNames = {
      "Resolving IP",         "Opening Connection",   "Connected",
      "Disconnecting",        "Disconnected",         "Status",
      "FTP Transfer started", "FTP Connection ready", "FTP Transfer aborted"};
  if (Status < 0 || Status >= static_cast<int32_t>(kNames.size())) return "";
  return kNames[static_cast<size_t>(Status)];
}

// The status value a socket state corresponds to (-1: none).
int32_t StatusOfState(QAbstractSocket::SocketState State) {
  switch (State) {
    case QAbstractSocket::HostLookupState:
      return 0;
    case QAbstractSocket::ConnectingState:
      return 1;
    case QAbstractSocket::BoundState:
    case QAbstractSocket::ConnectedState:
      return 2;
    case QAbstractSocket::ClosingState:
      return 3;
    case QAbstractSocket::UnconnectedState:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

int32_t SendThreshold() {
  return gSendThreshold;
}

TUDPConnection::TUDPConnection(int32_t DefaultPort, TUDPConnectionOptions Options)
    : FDefaultPort(DefaultPort), FOptions(std::move(Options)) {
  if (DefaultPort <= 0 || DefaultPort > kHighestPort) throw EInvalidOperation(kInvalidPortText);
  FSendTimer = std::make_unique<TServerTimer>([this] { SendQueuedData(); }, FOptions.SendInterval);
}

TUDPConnection::~TUDPConnection() {
  try {
    CloseConnection();
  } catch (const std::exception&) {
    // Closing logs its own errors; nothing may leave a destructor.
  }
  FSendTimer.reset();  // no tick after this
  FSendQueue.clear();
}

bool TUDPConnection::FindLocalAddresses() {
  if (FLocalAddresses.empty()) {
    if (!FOptions.LocalAddresses.empty()) {
      FLocalAddresses = FOptions.LocalAddresses;
    } else {
      // IPv4 only (the messages carry a dotted address); the loopback
      // address, which Linux lists first, goes last, so that the address put
      // into every message is one that other machines can answer to.
      std::vector<std::u16string> loopback;
      for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
        (address.isLoopback() ? loopback : FLocalAddresses)
            .push_back(address.toString().toStdU16String());
      }
      FLocalAddresses.insert(FLocalAddresses.end(), loopback.begin(), loopback.end());
    }
    for (const std::u16string& address : FLocalAddresses)
      LogMessage("Local IP Address found -> " + ToUtf8(address), TLogMsgType::lmtNetwork);
  }
  return !FLocalAddresses.empty();
}

bool TUDPConnection::SetupConnection() {
  if (FActive) return true;
  if (!FindLocalAddresses()) return false;
  LogMessage("设定 IP 连接", TLogMsgType::lmtNetwork);
  // The ten after the default stop at the highest port; they never wrap
  // round to the low ones.
  int32_t port = FDefaultPort;
  const int32_t lastPort = std::min(FDefaultPort + kPortsTried - 1, kHighestPort);
  while (!FActive) {
    auto socket = std::make_unique<QUdpSocket>();
    connect(socket.get(), &QUdpSocket::readyRead, this, &TUDPConnection::HandleReadyRead);
    connect(socket.get(), &QUdpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState State) {
              const int32_t status = StatusOfState(State);
              if (status >= 0) HandleUDPStatus(status, "");
            });
    const auto port16 = static_cast<quint16>(port);
    // DontShareAddress: without it Qt sets SO_REUSEADDR on Unix, and two
    // programs could then bind the same UDP port and steal each other's
    // datagrams instead of moving on to the next port.
    if (socket->bind(FOptions.BindAddress, port16, QAbstractSocket::DontShareAddress)) {
      const int fd = static_cast<int>(socket->socketDescriptor());
      // Without IP_RECVERR Linux never reports an ICMP "port unreachable"
      // on an unconnected UDP socket; with it the error waits in the error
      // queue with the address it concerns (read in DrainErrorQueue).
      const int on = 1;
      // The errors are only ever a hint (any host can forge one): the
      // receiver counts them as a missed answer, never as proof.
      setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof(on));
      const int asked = FOptions.ReceiveBufferBytes;
      setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof(asked));
      int granted = 0;
      socklen_t length = sizeof(granted);
      if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0) granted = asked;
      FReceiveBufferBytes = granted;
      if (granted < asked)
        LogMessage(Format("接收缓冲区只有 %d 字节 (要求 %d); 每次传送的要求相应减少 "
                          "(net.core.rmem_max 可以提高上限)",
                          granted, asked),
                   TLogMsgType::lmtNetwork);
      FMsgsLost = 0;
      FSocket = std::move(socket);
      FActive = true;
    } else {
      // The line names the port counted, also past 65535 where the socket
      // was handed its low 16 bits.
      LogMessage(Format("Connecting on port %d failed with exception -> %s", port,
                        socket->errorString().toStdString().c_str()),
                 TLogMsgType::lmtNetwork);
      socket->disconnect(this);
    }
    ++port;
    if (!FActive && port > lastPort) {
      LogMessage("Failed to connect on 10 ports. Aborting trying to connect.",
                 TLogMsgType::lmtNetError);
      break;
    }
  }
  return true;
}

void TUDPConnection::DestroySocket() {
  if (!FSocket) return;
  FSocket->disconnect(this);
  FSocket->close();
  if (FReadDepth > 0)
    FClosedSocket = std::move(FSocket);  // its read handler is still running
  else
    FSocket.reset();
}

void TUDPConnection::CloseConnection() {
  if (!FActive) return;
  FlushMessages();
  FActive = false;
  FReceiveBufferBytes = 0;
  try {
    DestroySocket();
  } catch (const std::exception& e) {
    LogMessage(std::string("Closing connection generated error: ") + e.what(),
               TLogMsgType::lmtWarning);
  }
}

void TUDPConnection::FlushMessages() {
  QElapsedTimer clock;
  clock.start();
  while (!FSendQueue.empty() && clock.elapsed() <= kFlushTimeout) {
    // The send tick is posted by its thread and runs among these events;
    // the loop sleeps between them instead of spinning.
    QEventLoop slice;
    QTimer::singleShot(kFlushWaitSlice, &slice, &QEventLoop::quit);
    slice.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

std::u16string TUDPConnection::ConnectionIP() const {
  return FLocalAddresses.empty() ? std::u16string() : FLocalAddresses.front();
}

int32_t TUDPConnection::ConnectionPort() const {
  return FSocket ? static_cast<int32_t>(FSocket->localPort()) : -1;
}

void TUDPConnection::SendMessage(TUDPMessage& AMsg, const std::u16string& DestIP,
                                 int32_t DestPort) {
  if (!FActive) return;
  const std::string description = SendDescription(AMsg, DestIP);
  try {
    AMsg.SetSenderIP(ConnectionIP());
    AMsg.SetSenderPort(ConnectionPort());
    TSendData data;
    data.Stream = std::make_unique<TMemoryStream>();
    AMsg.WriteToStream(*data.Stream);
    data.IP = DestIP;
    data.Port = DestPort;
    data.Desc = description;
    data.MessageID = AMsg.MessageID();
    data.ExpectsAnswer = AMsg.MsgType() == TUDPMessageType::umtRequest;
    FSendQueue.push_back(std::move(data));
  } catch (const std::exception& e) {
    LogMessage(Format("传送信息 (%s) 提高例外 (%s)", description.c_str(), e.what()),
               TLogMsgType::lmtNetError);
    return;
  }
  if (static_cast<int64_t>(FSendQueue.size()) > gSendThreshold) {
    LogMessage(Format("警告: 连接超上限, 多于 %d 信息正在列队", gSendThreshold),
               TLogMsgType::lmtNetwork);
    gSendThreshold += kSendThresholdStep;
  }
}

void TUDPConnection::ReplyToMessage(const TUDPMessage& AMsg, TUDPMessageType Answer) {
  auto answer = CreateUDPMessage(Answer, u"");
  answer->SetReplyID(AMsg.MessageID());
  SendMessage(*answer, AMsg.SenderIP(), AMsg.SenderPort());
}

int32_t TUDPConnection::RequestsPerTick() const {
  return std::max(1, FReceiveBufferBytes / kAnswerQueueCost);
}

void TUDPConnection::SendQueuedData() {
  if (FSendQueue.empty()) return;
  // The answers to the last tick's requests are read before more go out:
  // on a busy machine this tick can come round before the socket's read
  // notification, and a second tick's answers on top of the first's would
  // overflow the receive queue the requests are paced to.
  if (FSocket && FSocket->hasPendingDatagrams()) HandleReadyRead();
  if (FSendQueue.empty()) return;
  int64_t total = 0;  // bytes sent in this tick
  int32_t requests = 0;
  const int32_t requestLimit = RequestsPerTick();
  size_t dealtWith = 0;
  // Reported once the queue is consistent again: a callback may queue more.
  std::vector<std::pair<std::u16string, int32_t>> refused;
  std::string refusal = "destination refused";
  std::vector<size_t> sent;
  for (size_t i = 0; i < FSendQueue.size(); ++i) {
    TSendData& data = FSendQueue[i];
    if (data.Size() > kMaxDatagramSize) {
      LogMessage(Format("信息 (%s, %d bytes) 太大传送. 最大的尺寸是 %d", data.Desc.c_str(),
                        data.Size(), kMaxDatagramSize),
                 TLogMsgType::lmtNetError);
      dealtWith = i + 1;
      break;
    }
    if (total + data.Size() > kSendBudget) break;
    if (data.ExpectsAnswer && requests >= requestLimit) break;
    total += data.Size();
    if (data.ExpectsAnswer) ++requests;
    const TSendResult result = SendDatagram(*data.Stream, data.IP, data.Port);
    if (result == TSendResult::srRetry) break;
    if (result == TSendResult::srRefused)
      refused.emplace_back(data.IP, data.Port);
    else
      sent.push_back(i);
    dealtWith = i + 1;
  }
  std::vector<TSendData> done(
      std::make_move_iterator(FSendQueue.begin()),
      std::make_move_iterator(FSendQueue.begin() + static_cast<std::ptrdiff_t>(dealtWith)));
  FSendQueue.erase(FSendQueue.begin(), FSendQueue.begin() + static_cast<std::ptrdiff_t>(dealtWith));
  for (const size_t i : sent) Q_EMIT DatagramSent(done[i].IP, done[i].Port, done[i].MessageID);
  for (const auto& [ip, port] : refused) Q_EMIT HostError(ip, port, refusal);
}

TUDPConnection::TSendResult TUDPConnection::SendDatagram(TMemoryStream& Stream,
                                                         const std::u16string& IP, int32_t Port) {
  if (!FActive || !FSocket) return TSendResult::srRetry;
  const QByteArray bytes(reinterpret_cast<const char*>(Stream.Memory()),
                         static_cast<qsizetype>(Stream.Size()));
  const QHostAddress address(ToQString(IP));
  const auto port16 = static_cast<quint16>(Port > 0 && Port <= kHighestPort ? Port : 0);
  const auto logFailure = [&](const char* Reason) {
    LogMessage(Format("Sending data to %s:%d generated exception -> %s",
                      ToUtf8(EscapeOutsideText(IP)).c_str(), Port, Reason),
               TLogMsgType::lmtError);
  };
  if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol || port16 == 0) {
    // The socket is IPv4: such a datagram can never be sent, and retrying
    // it would block the queue for every other client for good.
    logFailure("invalid IPv4 destination, datagram dropped");
    return TSendResult::srRefused;
  }
  // One datagram reaches one machine: multicast, the limited broadcast and
  // the reserved ranges are never a destination (the broadcast address of
  // a local subnet the kernel refuses itself, SO_BROADCAST being off).
  const quint32 value = address.toIPv4Address();
  if ((value >> 24) == 0 || (value >> 24) >= 224) {
    logFailure("not a unicast destination, datagram dropped");
    return TSendResult::srRefused;
  }
  // One send; errno says why it failed.
  int sendErrno = 0;
  const auto send = [&] {
    errno = 0;
    const qint64 result = FSocket->writeDatagram(bytes, address, port16);
    sendErrno = errno;
    return result;
  };
  qint64 written = send();
  // An ICMP error from an earlier datagram is reported by the next send on
  // the socket and fails it; read the error (which reports that peer) and
  // send once more.
  if (written < 0 && DrainErrorQueue() && FSocket) written = send();
  if (!FSocket) {
    // A host error read above closed the connection.
    logFailure("socket closed");
    return TSendResult::srRetry;
  }
  if (written < 0) {
    // Full kernel buffers pass; anything else (no route, a refused
    // destination) stays so however often it is tried.
    const bool passing = FSocket->error() == QAbstractSocket::TemporaryError ||
                         sendErrno == EAGAIN || sendErrno == EWOULDBLOCK || sendErrno == ENOBUFS ||
                         sendErrno == EINTR;
    logFailure(FSocket->errorString().toStdString().c_str());
    return passing ? TSendResult::srRetry : TSendResult::srRefused;
  }
  AddWrapping(FBytesSent, written);
  AddWrapping(FMsgsSent, 1);
  return TSendResult::srSent;
}

void TUDPConnection::HandleReadyRead() {
  ++FReadDepth;
  DrainErrorQueue();
  for (int i = 0; i < kMaxReadsPerSignal && FSocket; ++i) {
    // Every read re-arms Qt's read notification, also one that finds
    // nothing. One byte more than the largest datagram tells an oversized
    // one from one of the largest size.
    const QNetworkDatagram datagram = FSocket->receiveDatagram(kMaxDatagramSize + 1);
    if (!datagram.isValid()) {
      // Nothing more, or a pending socket error: read the errors and go on
      // when there were any.
      if (DrainErrorQueue()) continue;
      break;
    }
    const std::u16string peerIP = datagram.senderAddress().toString().toStdU16String();
    const int32_t peerPort = datagram.senderPort();
    try {
      HandleUDPRead(datagram.data(), peerIP, peerPort);
    } catch (const std::exception& e) {
      HandleUDPException(peerIP, peerPort, e.what());
    }
  }
  ReadLossCount();
  --FReadDepth;
  if (FReadDepth == 0) FClosedSocket.reset();
}

void TUDPConnection::ReadLossCount() {
  if (!FSocket) return;
  const int fd = static_cast<int>(FSocket->socketDescriptor());
  // The kernel's count of datagrams dropped for this socket (a full receive
  // queue, mostly); the same counter SO_RXQ_OVFL attaches to each datagram,
  // read here without taking the reads out of Qt's hands.
  std::array<uint32_t, SK_MEMINFO_VARS> info{};
  socklen_t length = sizeof(info);
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_MEMINFO, info.data(), &length) != 0) return;
  const int64_t total = info[SK_MEMINFO_DROPS];
  if (total <= FMsgsLost) return;
  const int64_t added = total - FMsgsLost;
  FMsgsLost = total;
  Q_EMIT DatagramsLost(added, total);
}

bool TUDPConnection::DrainErrorQueue() {
  if (!FSocket) return false;
  const int fd = static_cast<int>(FSocket->socketDescriptor());
  if (fd < 0) return false;
  bool any = false;
  for (int i = 0; i < kMaxErrorsPerDrain; ++i) {
    sockaddr_in offender{};
    std::array<char, 512> control{};
    char data = 0;
    iovec part{&data, sizeof(data)};
    msghdr header{};
    header.msg_name = &offender;
    header.msg_namelen = sizeof(offender);
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control.data();
    header.msg_controllen = control.size();
    if (recvmsg(fd, &header, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) break;
    any = true;
    int error = 0;
    for (cmsghdr* entry = CMSG_FIRSTHDR(&header); entry; entry = CMSG_NXTHDR(&header, entry)) {
      if (entry->cmsg_level == IPPROTO_IP && entry->cmsg_type == IP_RECVERR) {
        sock_extended_err extended{};
        std::memcpy(&extended, CMSG_DATA(entry), sizeof(extended));
        error = static_cast<int>(extended.ee_errno);
      }
    }
    // msg_name is the destination of the datagram that failed: the peer.
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, &offender.sin_addr, text.data(), text.size());
    // Not logged here: a forged flood of them would fill the log. The
    // receiver decides how often it is worth a line.
    Q_EMIT HostError(FromUtf8(text.data()), ntohs(offender.sin_port),
                   std::generic_category().message(error));
    if (!FSocket) break;
  }
  return any;
}

void TUDPConnection::HandleUDPRead(const QByteArray& Data, const std::u16string& PeerIP,
                                   int32_t PeerPort) {
  if (!FActive) return;
  if (Data.isEmpty()) {
    Q_EMIT DatagramRefused(PeerIP, PeerPort, "empty datagram");
    return;
  }
  // Counted as read, also when refused below.
  AddWrapping(FMsgsReceived, 1);
  AddWrapping(FBytesReceived, Data.size());
  if (Data.size() > kMaxDatagramSize) {
    Q_EMIT DatagramRefused(PeerIP, PeerPort, "datagram larger than 8192 bytes");
    return;
  }
  TMemoryStream stream(std::vector<uint8_t>(Data.begin(), Data.end()));
  auto message = std::make_shared<TUDPMessage>();
  if (!message->ReadFromStream(stream)) {
    Q_EMIT DatagramRefused(PeerIP, PeerPort, "not a message");
    return;
  }
  Q_EMIT MessageReceived(std::move(message), PeerIP, PeerPort);
}

void TUDPConnection::HandleUDPException(const std::u16string& PeerIP, int32_t PeerPort,
                                        const std::string& Text) {
  std::vector<std::string> lines;
  for (const QString& line : QString::fromStdString(Text).split(QRegularExpression("\r\n|\n|\r")))
    lines.push_back(line.toStdString());
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    LogMessage(
        Format("Server Exception [%s:%d] -> %s", ToUtf8(PeerIP).c_str(), PeerPort, line->c_str()),
        TLogMsgType::lmtNetError);
  Q_EMIT HostError(PeerIP, PeerPort, Text);
}

void TUDPConnection::HandleUDPStatus(int32_t Status, const std::string& Text) {
  LogMessage(std::string(StatusName(Status)) + " - " + Text, TLogMsgType::lmtNetwork);
}

void TUDPConnection::LogMessage(const std::string& Text, TLogMsgType Kind) {
  if (!Text.empty()) Q_EMIT LogLine(Text, Kind);
}
