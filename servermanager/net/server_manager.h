#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lib/date_time.h"
#include "servermanager/core/client_list.h"
#include "servermanager/core/endpoint.h"
#include "servermanager/core/pending_requests.h"
#include "servermanager/core/source_log_limiter.h"
#include "servermanager/net/server_timer.h"
#include "servermanager/net/udp_connection.h"

class TServerRegistrySettings;

// What tests and tools change; the programs use the defaults.
struct TServerManagerOptions {
  // Interval of the refresh tick, ms.
  int32_t RefreshInterval = 10000;
  // Options of the connection (send tick, bound address, own address).
  TUDPConnectionOptions Connection;
  // The current time; the programs use the clock.
  std::function<TDateTime()> Clock = [] { return Now(); };
  // A steady clock in ms, for the grace time of requests just sent and for
  // holding back repeated log lines.
  std::function<int64_t()> SteadyClock;
  // The broadcast addresses of the local subnets, dotted; empty: ask the
  // system at Start. Registrations naming one are refused.
  std::optional<std::vector<std::u16string>> LocalBroadcasts;
};

// The commands a client may be sent.
enum class TClientCommand { ccRestart, ccShutDown, ccOther };

// The session of Ostrel, without a window: finds the calculation clients
// through their registration files in the share directory, asks every known
// client for its information at every refresh tick, drops those that did
// not answer, and sends commands to the clients chosen. The window, the
// headless mode and the command line are fronts on it. Lives on the main
// thread, which must run a Qt event loop.
//
// A client's record is kept under the endpoint that was asked (the one of
// its registration file, which must name one unicast IPv4 endpoint),
// whatever address the record it sends names, and only answers that
// TPendingRequests ties to a request really sent count. A client is dropped
// only for silence: a request that went out and stayed unanswered until the
// next refresh tick (a host error counts as such a silence, never more).
// Everything that comes from outside is escaped before it is logged, and a
// source is logged at most once a minute.
class TServerManager : public QObject {
  Q_OBJECT

 public:
  // Scan the client directory again on the first tick after this, days (one
  // minute).
  static constexpr TDateTime kFindInterval = 0.0006944444444444444;
  // A request sent less than this before a tick is judged at the next one, ms.
  static constexpr int64_t kAnswerGrace = 2000;
  static constexpr char16_t kClientInfoParam[] = u"Client_Info";
  static constexpr char16_t kRestartParam[] = u"Restart";
  static constexpr char16_t kShutDownParam[] = u"Shut_Down";

  // Settings must outlive the manager. Nothing happens before Start.
  explicit TServerManager(TServerRegistrySettings& Settings, TServerManagerOptions Options = {});
  ~TServerManager() override;

  // Opens the connection, starts the refresh tick and scans once. False
  // only when the machine has no local address.
  bool Start();

  // The refresh tick (also run by tests, which set a long interval).
  void RefreshTick();
  // Reads the registration files and asks the endpoints not yet known.
  // Reask: also those whose request went out unanswered (a new request in
  // its place).
  void FindNewClients(bool Reask = false);
  // Asks every known client for its information; Reask as above.
  void RequestClientInfo(bool Reask = false);
  // Sends one command message with the parameter text to each endpoint
  // that is a known client, then asks all clients for their information.
  // Returns how many endpoints it went to.
  int32_t SendCommand(TClientCommand Command, const std::u16string& Parameter,
                      const std::vector<TEndpoint>& To);
  // Empties the client list, uses Dir (made absolute) as the share directory
  // for this run and scans it.
  void ChangeShareDir(const std::string& Dir);

  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value) { FAutoRefresh = Value; }

  const TClientList& ClientList() const { return FClientList; }
  bool IsListed(const TEndpoint& Client) const { return FByEndpoint.count(Client) != 0; }
  // Counts the changes of which clients are listed (one added, dropped or
  // all cleared); the same number means the same clients in the same order.
  uint64_t Membership() const { return FMembership; }
  // The listed clients whose records were updated in place since the last
  // ClientsChanged; valid while that signal is delivered.
  const std::vector<TEndpoint>& UpdatedClients() const { return FUpdated; }
  // The endpoint a listed client is kept under (its registered one).
  static TEndpoint EndpointOf(const TClientInfo& Client) {
    return {Client.IPAddress(), Client.IPPort()};
  }
  // When the client at that endpoint last answered; 0 when never.
  TDateTime LastAnswer(const TEndpoint& Client) const;
  int32_t PendingCount() const { return FPending.Count(); }
  // A change of the list waits to be announced (answers come in bursts).
  bool ChangePending() const { return FChangePending; }
  TUDPConnection& Connection() { return *FConnection; }
  const TUDPConnection& Connection() const { return *FConnection; }
  // When the last refresh tick ran; 0 before the first.
  TDateTime LastRefresh() const { return FLastRefresh; }
  // The last error reported, in the user's words; empty when none.
  const QString& LastError() const { return FLastError; }
  // The share directory in use is the temporary default, whose files are
  // removed when Ostrel ends.
  bool ShareDirIsTemporary() const;
  // The configured share could not be used at the last scan (the temporary
  // default stood in); it is tried again at every refresh tick.
  bool ShareUnavailable() const { return FShareUnavailable; }
  // Registration files refused at the last scan (no unicast endpoint).
  int32_t RefusedRegistrations() const { return FRefusedRegistrations; }
  // Answers counted, and datagrams the kernel dropped for want of receive
  // queue, since Start.
  int64_t AnswersReceived() const { return FAnswersReceived; }
  int64_t AnswersLost() const { return FConnection->MsgsLost(); }

 Q_SIGNALS:
  // The client list changed; announced once per burst of answers.
  void ClientsChanged();
  // The list was emptied for another share directory: what a view held
  // about its clients (check marks) is void, even for an endpoint that the
  // new share registers too.
  void ListCleared();
  void ClientAdded(const QString& Name, const QString& Endpoint);
  void ClientDropped(const QString& Name, const QString& Endpoint);
  // Every log line of the connection and of the session.
  void LogLine(const QString& Text, TLogMsgType Kind);
  // A failure the user must see (also logged).
  void ErrorReported(const QString& Text);

 private:
  void HandleMessage(const std::shared_ptr<TUDPMessage>& AMsg, const std::u16string& PeerIP,
                     int32_t PeerPort);
  void HandleHostError(const std::u16string& IP, int32_t Port, const std::string& Reason);
  void HandleSent(const std::u16string& IP, int32_t Port, int32_t MessageID);
  // A line about something from outside, held back when that source had
  // one in the last minute (Text is escaped already).
  void LogFromOutside(const std::u16string& Source, const std::function<QString()>& Text,
                      TLogMsgType Kind);
  void SendInfoRequest(const TEndpoint& Dest, bool Reask);
  int32_t UnusedMessageID() const;
  void DropClient(const TEndpoint& Client);
  void ReportError(const QString& Text);
  void ScheduleClientsChanged();
  int64_t SteadyNow() const;
  // The client directory to scan; empty (with the error reported) when it
  // cannot be read.
  std::string ReadableClientDir();
  // Whether the registration file's endpoint may be asked; a refusal is
  // logged once per file and endpoint.
  bool AcceptRegistration(const std::string& FileName, const TEndpoint& Owner);

  TServerRegistrySettings& FSettings;
  TServerManagerOptions FOptions;
  TClientList FClientList;
  TPendingRequests FPending;
  // The listed records by the endpoint they are kept under (owned by
  // FClientList), so that an answer finds its record at once.
  std::unordered_map<TEndpoint, TClientInfo*, TEndpointHash> FByEndpoint;
  std::unordered_map<TEndpoint, TDateTime, TEndpointHash> FLastAnswer;
  TDateTime FLastFind = 0;
  TDateTime FLastRefresh = 0;
  uint64_t FMembership = 0;
  std::vector<TEndpoint> FUpdated;
  bool FAutoRefresh = true;
  bool FChangePending = false;
  QString FLastError;
  bool FShareUnavailable = false;
  QString FShareError;  // the error reported when the share became unusable
  bool FUsingTemporaryShare = false;
  int32_t FRefusedRegistrations = 0;
  std::unordered_set<std::string> FRefusalsLogged;  // file name and endpoint
  std::vector<std::u16string> FLocalBroadcasts;
  int64_t FAnswersReceived = 0;
  int64_t FLostLogged = 0;  // datagrams lost that the log has told of
  TSourceLogLimiter FLogLimiter;
  std::unique_ptr<TUDPConnection> FConnection;
  std::unique_ptr<TServerTimer> FTimer;
};
