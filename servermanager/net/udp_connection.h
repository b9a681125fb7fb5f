#pragma once

#include <QHostAddress>
#include <QObject>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/udp_message.h"
#include "servermanager/net/server_timer.h"

class QUdpSocket;

// An operation that cannot be carried out with the given values.
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Kind of a log line of the connection.
enum class TLogMsgType {
  lmtInfo,
  lmtWarning,
  lmtError,
  lmtErrFile,
  lmtNetwork,
  lmtNetReceive,
  lmtAction,
  lmtNetSend,
  lmtNetError,
};

// One queued datagram.
struct TSendData {
  std::unique_ptr<TMemoryStream> Stream;  // the serialized message
  std::u16string IP;                      // destination address
  int32_t Port = 0;                       // destination port
  std::string Desc;                       // what it is, for log lines
  int32_t MessageID = 0;                  // of the message it holds
  bool ExpectsAnswer = false;             // a request: its answer needs room in the receive queue
  int32_t Size() const { return static_cast<int32_t>(Stream->Size()); }
};

// The queue length above which SendMessage warns; 200 at start, raised by 20
// at every warning. One value for the process, used on the main thread.
int32_t SendThreshold();

// Settings that tests and the simulator change; the program uses the
// defaults.
struct TUDPConnectionOptions {
  // Interval of the send tick, ms.
  int32_t SendInterval = 500;
  // Address the socket is bound to. The program listens on all IPv4
  // addresses; tests bind to the loopback address only.
  QHostAddress BindAddress = QHostAddress(QHostAddress::AnyIPv4);
  // The local addresses to use instead of asking the system (the first is
  // ConnectionIP, written into every message sent). Empty: ask the system.
  std::vector<std::u16string> LocalAddresses;
  // Receive queue asked of the kernel, bytes: room for the answers of one
  // send tick. The kernel caps it at net.core.rmem_max; what it granted is
  // read back (ReceiveBufferBytes) and paces the requests.
  int32_t ReceiveBufferBytes = 4 * 1024 * 1024;
};

// Ostrel's one UDP endpoint: opens a socket on the default port or one of
// the ten after it, decodes every datagram into a TUDPMessage (signal
// MessageReceived), and sends messages through a queue that a send tick
// drains under a size budget and at a pace the receive queue can take the
// answers of. Everything runs on the thread that created it (the main
// thread), which must run a Qt event loop.
//
// Received datagrams are counted, not logged: what comes from outside is
// handed on with its real source address, and the receiver decides what is
// worth a word (and how often).
class TUDPConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr int32_t kSendInterval = 500;  // ms
  // Bytes that one send tick may move.
  static constexpr int32_t kSendBudget = 131072;
  // The largest datagram sent, and the receive size, in bytes.
  static constexpr int32_t kMaxDatagramSize = TUDPMessage::kMaxDatagramSize;
  // Receive-queue bytes one answer takes: the kernel charges a datagram's
  // whole buffer (payload, headers and bookkeeping, about 2 KiB for an
  // answer of a few hundred bytes), not its payload.
  static constexpr int32_t kAnswerQueueCost = 2304;
  // The default port and the ten after it.
  static constexpr int32_t kPortsTried = 11;
  static constexpr int32_t kInitialSendThreshold = 200;
  static constexpr int32_t kSendThresholdStep = 20;
  // FlushMessages waits at most this long, ms.
  static constexpr int32_t kFlushTimeout = 5000;

  // An inactive connection; the send tick starts at once. Raises
  // EInvalidOperation "在无效的端口尝试建立互联网连接" for a port outside
  // 1..65535.
  explicit TUDPConnection(int32_t DefaultPort, TUDPConnectionOptions Options = {});
  // CloseConnection, stop the send tick; queued datagrams are dropped.
  ~TUDPConnection() override;

  // Opens the socket on the first port of the eleven that can be bound.
  // False only when the machine has no local address. True otherwise, also
  // when no port could be opened (Active then stays false).
  bool SetupConnection();
  // Sends what is queued (FlushMessages) and closes the socket.
  void CloseConnection();
  // Lets the event loop run (send ticks included) until the queue is empty,
  // at most 5 s. User input is not processed meanwhile.
  void FlushMessages();
  // Queues AMsg (which is stamped with this endpoint's address and port);
  // nothing when the connection is not active. The caller keeps AMsg.
  void SendMessage(TUDPMessage& AMsg, const std::u16string& DestIP, int32_t DestPort);
  // Answers AMsg with a new message of kind Answer.
  void ReplyToMessage(const TUDPMessage& AMsg, TUDPMessageType Answer);

  // The first local address; empty when none was found.
  std::u16string ConnectionIP() const;
  // The bound port; -1 without a socket.
  int32_t ConnectionPort() const;
  bool Active() const { return FActive; }
  int32_t BytesSent() const { return FBytesSent; }
  int32_t MsgsSent() const { return FMsgsSent; }
  int32_t BytesReceived() const { return FBytesReceived; }
  int32_t MsgsReceived() const { return FMsgsReceived; }
  // Datagrams the kernel dropped because the receive queue was full (its
  // own count for this socket), since the socket was opened.
  int64_t MsgsLost() const { return FMsgsLost; }
  // The receive queue the kernel granted, bytes (0 without a socket).
  int32_t ReceiveBufferBytes() const { return FReceiveBufferBytes; }
  // Requests one send tick may send: their answers fit the receive queue.
  int32_t RequestsPerTick() const;
  // Datagrams waiting in the send queue.
  int32_t QueuedCount() const { return static_cast<int32_t>(FSendQueue.size()); }
  const std::vector<std::u16string>& LocalAddresses() const { return FLocalAddresses; }

  // The send tick: sends queued datagrams, oldest first, up to 128 KiB and
  // RequestsPerTick requests; an oversized datagram is dropped. One that
  // fails for a passing reason (the kernel's buffers full) stays at the
  // head for the next tick; one that can never be sent (an address of
  // another family, a destination the system refuses) is dropped with its
  // log line and reported as HostError, so that the queue always moves on.
  void SendQueuedData();

 Q_SIGNALS:
  // A datagram decoded as a message, with the address and port it really
  // came from (not the sender fields it carries). Its fields are outside
  // text: escape them before showing or logging them.
  void MessageReceived(std::shared_ptr<TUDPMessage> AMsg, const std::u16string& PeerIP,
                       int32_t PeerPort);
  // A datagram that is no message (empty, too large, undecodable).
  void DatagramRefused(const std::u16string& PeerIP, int32_t PeerPort, const std::string& Reason);
  // A datagram left the send queue for that destination: MessageID is the
  // number of the message it holds.
  void DatagramSent(const std::u16string& DestIP, int32_t DestPort, int32_t MessageID);
  // The system reported an error concerning that peer (an ICMP error read
  // from the error queue, which any host can forge, or a destination the
  // system refuses).
  void HostError(const std::u16string& IP, int32_t Port, const std::string& Reason);
  // The kernel dropped datagrams for want of receive queue: Added since the
  // last report, Total since the socket was opened.
  void DatagramsLost(int64_t Added, int64_t Total);
  // A log line (UTF-8) of the connection's own doings.
  void LogLine(const std::string& Text, TLogMsgType Kind);

 private:
  bool FindLocalAddresses();
  enum class TSendResult { srSent, srRetry, srRefused };
  TSendResult SendDatagram(TMemoryStream& Stream, const std::u16string& IP, int32_t Port);
  void HandleReadyRead();
  void HandleUDPRead(const QByteArray& Data, const std::u16string& PeerIP, int32_t PeerPort);
  void HandleUDPException(const std::u16string& PeerIP, int32_t PeerPort, const std::string& Text);
  void HandleUDPStatus(int32_t Status, const std::string& Text);
  // Reads the socket's error queue and reports each error with the peer it
  // concerns. True when at least one error was read.
  bool DrainErrorQueue();
  void LogMessage(const std::string& Text, TLogMsgType Kind);
  void ReadLossCount();
  void DestroySocket();

  std::unique_ptr<QUdpSocket> FSocket;
  // A socket closed while its own read handler runs; deleted when the
  // handler returns.
  std::unique_ptr<QUdpSocket> FClosedSocket;
  int32_t FReadDepth = 0;  // read handlers running (re-entered through FlushMessages)
  bool FActive = false;
  std::vector<std::u16string> FLocalAddresses;
  int32_t FDefaultPort;
  int32_t FBytesSent = 0;
  int32_t FMsgsSent = 0;
  int32_t FBytesReceived = 0;
  int32_t FMsgsReceived = 0;
  int64_t FMsgsLost = 0;
  int32_t FReceiveBufferBytes = 0;
  std::deque<TSendData> FSendQueue;
  TUDPConnectionOptions FOptions;
  std::unique_ptr<TServerTimer> FSendTimer;
};
