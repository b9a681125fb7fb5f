#pragma once

#include <QHostAddress>
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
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

// A received message; the callee owns it.
using TOnReceiveUDPMessage = std::function<void(std::unique_ptr<TUDPMessage> AMsg)>;
// A received message with the address and port the datagram really came
// from (not the sender fields it carries); the callee owns it.
using TOnReceiveUDPMessageFrom = std::function<void(
    std::unique_ptr<TUDPMessage> AMsg, const std::u16string& PeerIP, int32_t PeerPort)>;
// A datagram left the send queue for that destination: MessageID is the
// number of the message it holds.
using TOnDatagramSent =
    std::function<void(const std::u16string& DestIP, int32_t DestPort, int32_t MessageID)>;
// A log line (UTF-8) and its kind.
using TOnMessageString = std::function<void(const std::string& AStr, TLogMsgType AMsgType)>;
// A socket error concerning the peer at that address and port.
using TOnHostError = std::function<void(const std::u16string& AIPNo, int32_t APortNo)>;

// One queued datagram.
struct TSendData {
  std::unique_ptr<TMemoryStream> Stream;  // the serialized message
  std::u16string IP;                      // destination address
  int32_t Port = 0;                       // destination port
  std::string Desc;                       // what it is, for log lines
  int32_t MessageID = 0;                  // of the message it holds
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
};

// Ostrel's one UDP endpoint: opens a socket on the default port or one of
// the ten after it, decodes every datagram into a TUDPMessage for the receive
// callback, and sends messages through a queue that a send tick drains under
// a size budget. Everything runs on the thread that created it (the main
// thread), which must run a Qt event loop.
class TUDPConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr int32_t kSendInterval = 500;  // ms
  // Bytes that one send tick may move.
  static constexpr int32_t kSendBudget = 131072;
  // The largest datagram sent, and the receive size, in bytes.
  static constexpr int32_t kMaxDatagramSize = TUDPMessage::kMaxDatagramSize;
  // The default port and the ten after it.
  static constexpr int32_t kPortsTried = 11;
  static constexpr int32_t kInitialSendThreshold = 200;
  static constexpr int32_t kSendThresholdStep = 20;
  // FlushMessages waits at most this long, ms.
  static constexpr int32_t kFlushTimeout = 5000;

  // An inactive connection; the send tick starts at once. Raises
  // EInvalidOperation "在无效的端口尝试建立互联网连接" for a port of 0 or less.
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

  void SetOnReceiveMethod(TOnReceiveUDPMessage Method) { FOnReceive = std::move(Method); }
  // Takes the place of the receive method while installed.
  void SetOnReceiveFromMethod(TOnReceiveUDPMessageFrom Method) {
    FOnReceiveFrom = std::move(Method);
  }
  void SetOnDatagramSent(TOnDatagramSent Method) { FOnSent = std::move(Method); }
  void SetOnLogMethod(TOnMessageString Method) { FOnLog = std::move(Method); }
  void SetOnHostError(TOnHostError Method) { FOnHostError = std::move(Method); }

  // The first local address; empty when none was found.
  std::u16string ConnectionIP() const;
  // The bound port; -1 without a socket.
  int32_t ConnectionPort() const;
  bool Active() const { return FActive; }
  int32_t BytesSent() const { return FBytesSent; }
  int32_t MsgsSent() const { return FMsgsSent; }
  int32_t BytesReceived() const { return FBytesReceived; }
  int32_t MsgsReceived() const { return FMsgsReceived; }
  // Datagrams waiting in the send queue.
  int32_t QueuedCount() const { return static_cast<int32_t>(FSendQueue.size()); }
  const std::vector<std::u16string>& LocalAddresses() const { return FLocalAddresses; }

  // The send tick: sends queued datagrams, oldest first, up to 128 KiB; an
  // oversized datagram is dropped. One that fails for a passing reason (the
  // kernel's buffers full) stays at the head for the next tick; one that
  // can never be sent (an address of another family, a destination the
  // system refuses) is dropped with its log line and reported through the
  // host-error callback, so that the queue always moves on.
  void SendQueuedData();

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
  void DoReceiveMessage(std::unique_ptr<TUDPMessage> AMsg, const std::u16string& PeerIP,
                        int32_t PeerPort);
  void DoHostError(const std::u16string& IP, int32_t Port);
  void DestroySocket();

  std::unique_ptr<QUdpSocket> FSocket;
  // A socket closed while its own read handler runs; deleted when the
  // handler returns.
  std::unique_ptr<QUdpSocket> FClosedSocket;
  int32_t FReadDepth = 0;  // read handlers running (re-entered through FlushMessages)
  bool FActive = false;
  std::vector<std::u16string> FLocalAddresses;
  int32_t FDefaultPort;
  TOnReceiveUDPMessage FOnReceive;
  TOnReceiveUDPMessageFrom FOnReceiveFrom;
  TOnDatagramSent FOnSent;
  TOnMessageString FOnLog;
  TOnHostError FOnHostError;
  int32_t FBytesSent = 0;
  int32_t FMsgsSent = 0;
  int32_t FBytesReceived = 0;
  int32_t FMsgsReceived = 0;
  std::deque<TSendData> FSendQueue;
  TUDPConnectionOptions FOptions;
  std::unique_ptr<TServerTimer> FSendTimer;
};
