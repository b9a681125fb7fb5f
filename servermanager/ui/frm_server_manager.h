#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "lib/date_time.h"
#include "servermanager/core/client_list.h"
#include "servermanager/core/udp_message_list.h"
#include "servermanager/net/server_timer.h"
#include "servermanager/net/udp_connection.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TServerRegistrySettings;

// What tests and tools change; the program uses the defaults.
struct TServerManagerOptions {
  // Interval of the refresh tick, ms.
  int32_t RefreshInterval = 10000;
  // Options of the connection (send tick, bound address, own address).
  TUDPConnectionOptions Connection;
  // The current time; the program uses the clock.
  std::function<TDateTime()> Clock = [] { return Now(); };
};

// Ostrel's window: finds the calculation clients through their registration
// files in the share directory, asks every known client for its information
// at every refresh tick, drops those that did not answer, lists them with
// check boxes and sends a command with a parameter to the checked ones.
//
// Only clients that were asked are accepted: an information answer counts
// when its sender has an unanswered request in FMsgList or was sent a
// request by the scan of registration files since the last refresh tick.
class TfrmServerManager : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kCaption[] = "服务器管理";
  static constexpr int kClientWidth = 679;
  static constexpr int kClientHeight = 395;
  static constexpr int kMinimumSize = 300;
  static constexpr int kColumnCount = 6;
  static constexpr int kMinColumnWidth = 30;
  // Scan the client directory again on the first tick after this, days (one
  // minute).
  static constexpr TDateTime kFindInterval = 0.0006944444444444444;
  static constexpr char kClientInfoParam[] = "Client_Info";

  // Settings must outlive the window.
  explicit TfrmServerManager(TServerRegistrySettings& Settings, TServerManagerOptions Options = {},
                             QWidget* Parent = nullptr);
  ~TfrmServerManager() override;

  // The connection found no local address: the program ends at once,
  // silently and with exit code 0, instead of showing the window.
  bool QuitRequested() const { return FQuitRequested; }

  // The refresh tick (also run by tests, which set a long interval).
  void RefreshTick();
  // The event handlers of the controls.
  void btnSelQueueClick();
  void btnSelDirClick();
  void btnSelFileClick();
  void btnExecuteClick();
  void btnSelectAllClick();
  void btnRefreshClick();
  void btnCloseClick();

  // For tests and tools.
  // Answers arrive in bursts; the list is redrawn once after each burst.
  bool ShowPending() const { return FShowPending; }
  const TClientList& ClientList() const { return FClientList; }
  const TUDPMessageList& MsgList() const { return FMsgList; }
  TUDPConnection& Connection() { return *FConnection; }
  QTreeWidget* lvClients() const { return FlvClients; }
  QCheckBox* chkAutoRefresh() const { return FchkAutoRefresh; }
  QComboBox* cbCommand() const { return FcbCommand; }
  QLineEdit* edParam() const { return FedParam; }
  QLineEdit* edShareDir() const { return FedShareDir; }
  QPushButton* btnExecute() const { return FbtnExecute; }

 protected:
  // The folder and file dialogs; empty when cancelled. Tests replace them.
  virtual QString ChooseDirectory(const QString& Title);
  virtual QString ChooseFile();

 private:
  void CreateControls();
  void FormCreate();
  void FormDestroy();
  void LoadWindowSettings();
  void SyncListRows();
  void ShowClients();
  // ShowClients once the event loop has handled the datagrams at hand.
  void ScheduleShowClients();
  void HandleHostError(const std::u16string& IP, int32_t Port);
  void HandleMessage(std::unique_ptr<TUDPMessage> AMsg);
  void RequestClientInfo();
  void FindNewClients();
  void SendInfoRequest(const std::u16string& IP, int32_t Port);
  void AppendToParam(const QString& Text);

  TServerRegistrySettings& FSettings;
  TServerManagerOptions FOptions;
  TClientList FClientList;
  TDateTime FLastFind = 0;
  TUDPMessageList FMsgList;
  // Endpoints the registration-file scan asked since the last refresh tick.
  std::set<std::pair<std::u16string, int32_t>> FScanRequests;
  std::unique_ptr<TUDPConnection> FConnection;
  std::unique_ptr<TServerTimer> FTimer;
  bool FQuitRequested = false;
  bool FShowPending = false;

  QGroupBox* FGroupBox1 = nullptr;
  QLineEdit* FedShareDir = nullptr;
  QPushButton* FbtnShareDir = nullptr;
  QTreeWidget* FlvClients = nullptr;
  QPushButton* FbtnSelectAll = nullptr;
  QCheckBox* FchkAutoRefresh = nullptr;
  QPushButton* FbtnRefresh = nullptr;
  QGroupBox* FGroupBox2 = nullptr;
  QComboBox* FcbCommand = nullptr;
  QLabel* FLabel2 = nullptr;
  QLineEdit* FedParam = nullptr;
  QPushButton* FbtnSelDir = nullptr;
  QPushButton* FbtnSelFile = nullptr;
  QPushButton* FbtnExecute = nullptr;
  QPushButton* FbtnClose = nullptr;
};
