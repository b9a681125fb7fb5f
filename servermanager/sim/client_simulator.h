#pragma once

#include <QHostAddress>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "servermanager/core/client_info.h"
#include "servermanager/sim/registration_file.h"

class QUdpSocket;

// A stand-in for a calculation client, for tests, benchmarks and for trying
// Ostrel without the real clients. It leaves its registration file in the
// client directory of the share directory, answers "Client_Info" requests
// with its client record, and reports the commands it receives. It lives on
// the thread that created it, which must run a Qt event loop.
//
// Given more Addresses, one socket (bound to all addresses, so that it gets
// what is sent to each of them) stands in for one client per address, all
// on the same port: each has its own record and registration file and is
// answered for by the address a request was sent to. The answers leave from
// the address the system picks and carry the request's number as ReplyID,
// as a client with several addresses would send them.
class TClientSimulator : public QObject {
  Q_OBJECT

 public:
  struct TOptions {
    std::string ShareDir;  // UTF-8; the file goes into <ShareDir>/Clients_V4/
    // Port to listen on; 0 lets the system choose a free one.
    int32_t Port = 0;
    // Shown as the client's name; empty: "<computer>:<user>".
    std::u16string Name;
    // The address the simulator gives as its own (in its file, its record
    // and the sender fields of its answers).
    QHostAddress Address = QHostAddress(QHostAddress::LocalHost);
    // The address bound; the simulator listens there.
    QHostAddress BindAddress = QHostAddress(QHostAddress::LocalHost);
    // Further addresses answered for on the same port (BindAddress must
    // then take them in, e.g. QHostAddress::AnyIPv4); their names are Name
    // followed by " " and their number, from 1.
    std::vector<QHostAddress> MoreAddresses;
  };
  // A command received: its parameter ("Restart", "Shut_Down", ...) and the
  // text it carries.
  using TOnCommand =
      std::function<void(const std::u16string& Command, const std::u16string& Parameter)>;

  explicit TClientSimulator(TOptions Options);
  // Removes the registration file.
  ~TClientSimulator() override;

  // Opens the socket and writes the registration file; false with a reason
  // in ErrorText when either fails.
  bool Start();
  // Removes the file and closes the socket.
  void Stop();

  // While false, requests are received but not answered.
  void SetAnswering(bool Value) { FAnswering = Value; }
  void SetOnCommand(TOnCommand Method) { FOnCommand = std::move(Method); }

  // The record sent in every answer; change it to show other values.
  TClientInfo& Info() { return *FClients.front().Info; }
  // The record of client Index (0: the one at Address, then MoreAddresses).
  TClientInfo& Info(size_t Index) { return *FClients.at(Index).Info; }
  size_t ClientCount() const { return FClients.size(); }
  int32_t Port() const { return FPort; }
  std::u16string Address() const;
  // The registration file of the first client; empty while there is none.
  std::string FileName() const {
    return FClients.front().File ? FClients.front().File->FileName() : std::string();
  }
  const std::string& ErrorText() const { return FErrorText; }
  int32_t RequestsAnswered() const { return FRequestsAnswered; }
  int32_t CommandsReceived() const { return FCommandsReceived; }

  // The name of a registration file.
  static std::string ClientFileName(const std::string& ClientDir, const QHostAddress& Address,
                                    int32_t Port);

 private:
  void HandleReadyRead();
  void HandleDatagram(const QByteArray& Data, const QHostAddress& Peer, quint16 PeerPort,
                      const QHostAddress& Destination);

  struct TClient {
    QHostAddress Address;
    std::unique_ptr<TClientInfo> Info;
    std::unique_ptr<TRegistrationFile> File;  // the registration file while it exists
  };

  TOptions FOptions;
  std::unique_ptr<QUdpSocket> FSocket;
  std::vector<TClient> FClients;
  std::unordered_map<quint32, size_t> FByAddress;  // IPv4 address -> client
  int32_t FPort = 0;
  std::string FErrorText;
  bool FAnswering = true;
  int32_t FRequestsAnswered = 0;
  int32_t FCommandsReceived = 0;
  TOnCommand FOnCommand;
};
