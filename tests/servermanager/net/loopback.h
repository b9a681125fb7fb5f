#pragma once

// Helpers of the network tests: everything stays on 127.0.0.1.
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/client_info.h"
#include "servermanager/core/udp_message.h"
#include "servermanager/net/udp_connection.h"

namespace loopback {

constexpr char16_t kAddress[] = u"127.0.0.1";
// Long enough never to fire during a test: the test runs the ticks itself.
constexpr int32_t kManualInterval = 3600 * 1000;  // ms
constexpr int kWaitMs = 5000;
constexpr int kReceiveQueueBytes = 4 * 1024 * 1024;

inline TUDPConnectionOptions Options(int32_t SendInterval = kManualInterval) {
  TUDPConnectionOptions options;
  options.SendInterval = SendInterval;
  options.BindAddress = QHostAddress(QHostAddress::LocalHost);
  options.LocalAddresses = {kAddress};
  return options;
}

// A socket on 127.0.0.1 that keeps every datagram it receives.
class TReceiver {
 public:
  TReceiver() {
    FSocket.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress);
    // A whole send tick (128 KiB) arrives at once.
    FSocket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveQueueBytes);
    QObject::connect(&FSocket, &QUdpSocket::readyRead, [this] {
      while (FSocket.hasPendingDatagrams()) FDatagrams.push_back(FSocket.receiveDatagram());
    });
  }
  int32_t Port() const { return FSocket.localPort(); }
  const std::vector<QNetworkDatagram>& Datagrams() const { return FDatagrams; }
  bool WaitFor(size_t Count) {
    return QTest::qWaitFor([&] { return FDatagrams.size() >= Count; }, kWaitMs);
  }
  // The datagram decoded as a message (null when it is none).
  static std::unique_ptr<TUDPMessage> Decode(const QNetworkDatagram& Datagram) {
    const QByteArray data = Datagram.data();
    TMemoryStream stream(std::vector<uint8_t>(data.begin(), data.end()));
    auto message = std::make_unique<TUDPMessage>();
    if (!message->ReadFromStream(stream)) return nullptr;
    return message;
  }
  QUdpSocket& Socket() { return FSocket; }

 private:
  QUdpSocket FSocket;
  std::vector<QNetworkDatagram> FDatagrams;
};

// Log lines of a connection.
struct TLog {
  std::vector<std::pair<std::string, TLogMsgType>> Lines;
  void Attach(TUDPConnection& Connection) {
    QObject::connect(
        &Connection, &TUDPConnection::LogLine,
        [this](const std::string& Text, TLogMsgType Kind) { Lines.emplace_back(Text, Kind); });
  }
  size_t Count(const std::string& Text) const {
    size_t n = 0;
    for (const auto& line : Lines) n += line.first == Text ? 1 : 0;
    return n;
  }
  bool Has(const std::string& Text, TLogMsgType Kind) const {
    for (const auto& line : Lines)
      if (line.first == Text && line.second == Kind) return true;
    return false;
  }
};

// An information answer as a client written from the message format alone
// would send it: its record, the sender fields and ReplyID as given.
inline QByteArray InfoAnswer(const std::u16string& SenderIP, int32_t SenderPort, int32_t ReplyID,
                             const std::u16string& RecordIP, int32_t RecordPort,
                             const std::u16string& Name) {
  auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  answer->SetSenderIP(SenderIP);
  answer->SetSenderPort(SenderPort);
  answer->SetReplyID(ReplyID);
  TClientInfo record;
  record.SetIPAddress(RecordIP);
  record.SetIPPort(RecordPort);
  record.SetName(Name);
  record.SetCPUSpeed(9999);
  record.SetNrCores(64);
  record.WriteToStream(answer->MsgContents());
  TMemoryStream bytes;
  answer->WriteToStream(bytes);
  return QByteArray(reinterpret_cast<const char*>(bytes.Memory()),
                    static_cast<qsizetype>(bytes.Size()));
}

// A port on 127.0.0.1 where nobody listens (it was free a moment ago).
inline int32_t ClosedPort() {
  QUdpSocket socket;
  socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return socket.localPort();
}

// A registered client whose every move the test makes: it keeps the
// requests it receives and answers only when told.
class TManualPeer {
 public:
  TManualPeer() {
    FSocket.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress);
    QObject::connect(&FSocket, &QUdpSocket::readyRead, [this] {
      while (FSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = FSocket.receiveDatagram();
        if (auto message = TReceiver::Decode(datagram))
          if (message->MsgType() == TUDPMessageType::umtRequest)
            FRequests.push_back(message->MessageID());
      }
    });
  }
  int32_t Port() const { return FSocket.localPort(); }
  const std::vector<int32_t>& Requests() const { return FRequests; }
  bool WaitForRequests(size_t Count) {
    return QTest::qWaitFor([&] { return FRequests.size() >= Count; }, kWaitMs);
  }
  // An answer from this socket (the registered endpoint) to port To.
  void Answer(int32_t ReplyID, const std::u16string& Name, int32_t To) {
    const QByteArray datagram =
        InfoAnswer(u"127.0.0.1", Port(), ReplyID, u"127.0.0.1", Port(), Name);
    FSocket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                          static_cast<quint16>(To));
  }
  QUdpSocket& Socket() { return FSocket; }

 private:
  QUdpSocket FSocket;
  std::vector<int32_t> FRequests;
};

}  // namespace loopback
