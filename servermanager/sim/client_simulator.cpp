/*
 * Plays one or more calculation clients over a single UDP socket. The constructor builds a record
 * for each address, Start binds the socket and then writes a registration file per client, and
 * Stop takes both away again. Arriving datagrams go from HandleReadyRead to HandleDatagram, which
 * picks the client by the address the request was sent to and either answers with that client's
 * record or passes a command to the callback. Nothing is received unless the owning thread runs an
 * event loop after Start.
 */
#include "servermanager/sim/client_simulator.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>
#include <filesystem>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/text.h"
#include "servermanager/core/client_file.h"
#include "servermanager/core/udp_message.h"

namespace {

constexpr char16_t kClientInfoParam[] = u"Client_Info";
// At most 64 datagrams are handled per signal, so that a burst does not hold up the rest of the
// event loop.
constexpr int kMaxReadsPerSignal = 64;
constexpr int kReceiveQueueBytes = 4 * 1024 * 1024;

}  // namespace

TClientSimulator::TClientSimulator(TOptions Options) : FOptions(std::move(Options)) {
  std::vector<QHostAddress> addresses{FOptions.Address};
  addresses.insert(addresses.end(), FOptions.MoreAddresses.begin(), FOptions.MoreAddresses.end());
  // Index 0 keeps the plain name and the others get their index appended: "sim" with two further
  // addresses gives "sim", "sim 1" and "sim 2". An empty Name leaves the records with the name
  // they start with.
  for (size_t i = 0; i < addresses.size(); ++i) {
    TClient client{addresses[i], std::make_unique<TClientInfo>(), {}};
    if (!FOptions.Name.empty())
      client.Info->SetName(i == 0 ? FOptions.Name
                                  : FOptions.Name + u" " + QString::number(i).toStdU16String());
    client.Info->SetExeLocation(QCoreApplication::applicationFilePath().toStdU16String());
    FByAddress[addresses[i].toIPv4Address()] = i;
    FClients.push_back(std::move(client));
  }
}

TClientSimulator::~TClientSimulator() {
  Stop();
}

std::u16string TClientSimulator::Address() const {
  return FOptions.Address.toString().toStdU16String();
}

std::string TClientSimulator::ClientFileName(const std::string& ClientDir,
                                             const QHostAddress& Address, int32_t Port) {
  return ClientDir + "calcclient-sim-" + Address.toString().toStdString() + "-" +
         std::to_string(Port) + TClientFile::kExtension;
}

bool TClientSimulator::Start() {
  FSocket = std::make_unique<QUdpSocket>();
  if (!FSocket->bind(FOptions.BindAddress, static_cast<quint16>(FOptions.Port),
                     QAbstractSocket::DontShareAddress)) {
    FErrorText = "cannot listen on port " + std::to_string(FOptions.Port) + ": " +
                 FSocket->errorString().toStdString();
    FSocket.reset();
    return false;
  }
  // Read back from the socket because Port 0 lets the system choose; the files, records and
  // answers below must carry the real port.
  FPort = FSocket->localPort();
  // A send tick's worth of requests (128 KiB) may arrive before the event
  // loop reads any.
  FSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveQueueBytes);
  connect(FSocket.get(), &QUdpSocket::readyRead, this, &TClientSimulator::HandleReadyRead);

  std::string clientDir = FOptions.ShareDir;
  if (!clientDir.empty() && clientDir.back() != '/') clientDir += '/';
  clientDir += std::string(TClientFile::kClientDirName) + "/";
  std::error_code ec;
  // The error code is not looked at here: if the directory is missing afterwards, Create fails
  // below and supplies the error text.
  std::filesystem::create_directories(clientDir, ec);
  for (TClient& client : FClients) {
    const std::u16string address = client.Address.toString().toStdU16String();
    client.Info->SetIPAddress(address);
    client.Info->SetIPPort(FPort);
    TClientFile file(address, FPort);
    TMemoryStream bytes;
    file.WriteToStream(bytes);
    client.File = std::make_unique<TRegistrationFile>();
    if (!client.File->Create(ClientFileName(clientDir, client.Address, FPort),
                             std::string(bytes.Memory(), bytes.Memory() + bytes.Size()),
                             FErrorText)) {
      // Takes back the files already made for earlier clients and closes the socket, so a failed
      // Start leaves nothing registered.
      Stop();
      return false;
    }
  }
  return true;
}

void TClientSimulator::Stop() {
  for (TClient& client : FClients) client.File.reset();  // removes the file it made
  if (FSocket) {
    FSocket->disconnect(this);
    FSocket->close();
    FSocket.reset();
  }
}

void TClientSimulator::HandleReadyRead() {
  for (int i = 0; i < kMaxReadsPerSignal && FSocket; ++i) {
    const QNetworkDatagram datagram = FSocket->receiveDatagram(TUDPMessage::kMaxDatagramSize);
    if (!datagram.isValid()) break;
    HandleDatagram(datagram.data(), datagram.senderAddress(),
                   static_cast<quint16>(datagram.senderPort()), datagram.destinationAddress());
  }
}

void TClientSimulator::HandleDatagram(const QByteArray& Data, const QHostAddress& Peer,
                                      quint16 PeerPort, const QHostAddress& Destination) {
  TMemoryStream stream(std::vector<uint8_t>(Data.begin(), Data.end()));
  TUDPMessage message;
  // Datagrams that do not decode as a message are dropped without an answer or a count.
  if (!message.ReadFromStream(stream)) return;
  // The client the request was sent to; the first when the system does not
  // tell or the address is none of ours.
  size_t index = 0;
  if (FClients.size() > 1) {
    const auto found = FByAddress.find(Destination.toIPv4Address());
    if (found != FByAddress.end()) index = found->second;
  }
  TClient& client = FClients[index];
  if (message.MsgType() == TUDPMessageType::umtRequest && message.MsgParam() == kClientInfoParam) {
    // Only information requests are ignored while answering is off; commands are still counted and
    // reported.
    if (!FAnswering) return;
    auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, kClientInfoParam);
    answer->SetSenderIP(client.Address.toString().toStdU16String());
    answer->SetSenderPort(FPort);
    // Carries the request's number back, so that the asker can match the answer even if it leaves
    // from another address.
    answer->SetReplyID(message.MessageID());
    client.Info->WriteToStream(answer->MsgContents());
    TMemoryStream out;
    answer->WriteToStream(out);
    // Answered to where the request really came from.
    FSocket->writeDatagram(reinterpret_cast<const char*>(out.Memory()), out.Size(), Peer, PeerPort);
    ++FRequestsAnswered;
  } else if (message.MsgType() == TUDPMessageType::umtCommand) {
    ++FCommandsReceived;
    // Parameter text is read from the start of the contents, wherever decoding left the position.
    message.MsgContents().SetPosition(0);
    TBinaryStreamer streamer(&message.MsgContents());
    const std::u16string parameter = streamer.StreamString();
    // A command whose text cannot be read is still reported, with an empty parameter.
    if (FOnCommand) FOnCommand(message.MsgParam(), streamer.ErrorEncountered() ? u"" : parameter);
  }
}
