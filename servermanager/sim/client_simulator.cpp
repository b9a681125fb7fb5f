#include "servermanager/sim/client_simulator.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <filesystem>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/text.h"
#include "servermanager/core/client_file.h"
#include "servermanager/core/udp_message.h"

namespace {

constexpr char16_t kClientInfoParam[] = u"Client_Info";
constexpr int kMaxReadsPerSignal = 64;

}  // namespace

TClientSimulator::TClientSimulator(TOptions Options)
    : FOptions(std::move(Options)), FInfo(std::make_unique<TClientInfo>()) {
  if (!FOptions.Name.empty()) FInfo->SetName(FOptions.Name);
  FInfo->SetExeLocation(QCoreApplication::applicationFilePath().toStdU16String());
}

TClientSimulator::~TClientSimulator() {
  Stop();
}

std::u16string TClientSimulator::Address() const {
  return FOptions.Address.toString().toStdU16String();
}

std::string TClientSimulator::ClientFileName(const std::string& ClientDir, int32_t Port) {
  return ClientDir + "calcclient-sim-" + std::to_string(Port) + TClientFile::kExtension;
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
  FPort = FSocket->localPort();
  connect(FSocket.get(), &QUdpSocket::readyRead, this, &TClientSimulator::HandleReadyRead);
  FInfo->SetIPAddress(Address());
  FInfo->SetIPPort(FPort);

  std::string clientDir = FOptions.ShareDir;
  if (!clientDir.empty() && clientDir.back() != '/') clientDir += '/';
  clientDir += std::string(TClientFile::kClientDirName) + "/";
  std::error_code ec;
  std::filesystem::create_directories(clientDir, ec);
  const std::string fileName = ClientFileName(clientDir, FPort);
  try {
    TClientFile file(Address(), FPort);
    SaveClientFile(file, fileName);
  } catch (const std::exception& e) {
    FErrorText = e.what();
    FSocket.reset();
    return false;
  }
  FFileName = fileName;
  return true;
}

void TClientSimulator::Stop() {
  if (!FFileName.empty()) {
    std::error_code ec;
    std::filesystem::remove(FFileName, ec);
    FFileName.clear();
  }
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
                   static_cast<quint16>(datagram.senderPort()));
  }
}

void TClientSimulator::HandleDatagram(const QByteArray& Data, const QHostAddress& Peer,
                                      quint16 PeerPort) {
  TMemoryStream stream(std::vector<uint8_t>(Data.begin(), Data.end()));
  TUDPMessage message;
  if (!message.ReadFromStream(stream)) return;
  if (message.MsgType() == TUDPMessageType::umtRequest && message.MsgParam() == kClientInfoParam) {
    if (!FAnswering) return;
    auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, kClientInfoParam);
    answer->SetSenderIP(Address());
    answer->SetSenderPort(FPort);
    answer->SetReplyID(message.MessageID());
    FInfo->WriteToStream(answer->MsgContents());
    TMemoryStream out;
    answer->WriteToStream(out);
    // Answered to where the request really came from.
    FSocket->writeDatagram(reinterpret_cast<const char*>(out.Memory()), out.Size(), Peer, PeerPort);
    ++FRequestsAnswered;
  } else if (message.MsgType() == TUDPMessageType::umtCommand) {
    message.MsgContents().SetPosition(0);
    TBinaryStreamer streamer(&message.MsgContents());
    const std::u16string parameter = streamer.StreamString();
    if (FOnCommand) FOnCommand(message.MsgParam(), streamer.ErrorEncountered() ? u"" : parameter);
  }
}
