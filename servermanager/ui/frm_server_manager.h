#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "servermanager/net/server_manager.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStatusBar;
class QTimer;
class QTreeView;
class TClientListModel;
class TElidedLabel;
class TLogBook;
class TServerRegistrySettings;

// Ostrel's window: a view of a session (TServerManager) that lists the
// clients with check boxes, in a sortable table, and sends a command with a
// parameter to the checked ones after asking the user. A status bar shows
// the endpoint, the connection, the number of clients, the last refresh,
// the queue and the last error.
class TfrmServerManager : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kCaption[] = "服务器管理";
  static constexpr int kClientWidth = 679;
  static constexpr int kClientHeight = 395;
  static constexpr int kMinimumSize = 300;
  // The columns whose widths are stored (the list view's six).
  static constexpr int kColumnCount = 6;
  static constexpr int kMinColumnWidth = 30;
  static constexpr int kStatusInterval = 1000;  // ms between status-bar updates

  // Settings (and Log, when given) must outlive the window.
  explicit TfrmServerManager(TServerRegistrySettings& Settings, TServerManagerOptions Options = {},
                             TLogBook* Log = nullptr, QWidget* Parent = nullptr);
  ~TfrmServerManager() override;

  // The connection found no local address: the program ends at once,
  // silently and with exit code 0, instead of showing the window.
  bool QuitRequested() const { return FQuitRequested; }

  // The refresh tick (also run by tests, which set a long interval).
  void RefreshTick() { FManager->RefreshTick(); }
  // The event handlers of the controls.
  void btnSelQueueClick();
  void btnSaveShareDirClick();
  void btnSelDirClick();
  void btnSelFileClick();
  void btnExecuteClick();
  void btnSelectAllClick();
  void btnRefreshClick();
  void btnCloseClick();
  void btnLogClick();

  // For tests and tools.
  TServerManager& Manager() { return *FManager; }
  TUDPConnection& Connection() { return FManager->Connection(); }
  TClientListModel& Model() { return *FModel; }
  QSortFilterProxyModel& SortedModel() { return *FSorted; }
  QTreeView* lvClients() const { return FlvClients; }
  QCheckBox* chkAutoRefresh() const { return FchkAutoRefresh; }
  QComboBox* cbCommand() const { return FcbCommand; }
  QLineEdit* edParam() const { return FedParam; }
  QLineEdit* edShareDir() const { return FedShareDir; }
  QPushButton* btnExecute() const { return FbtnExecute; }
  QStatusBar* StatusBar() const { return FStatusBar; }
  // The status bar's fixed line as it stands.
  QString StatusText() const;
  // The status bar's line of the last thing done.
  QString MessageText() const;
  void UpdateStatus();

 protected:
  // The folder and file dialogs; empty when cancelled. Tests replace them.
  virtual QString ChooseDirectory(const QString& Title);
  virtual QString ChooseFile();
  // Asks before a command is sent; true to send. Tests replace it.
  virtual bool ConfirmCommand(const QString& Question);

 private:
  void CreateControls();
  void FormCreate();
  void FormDestroy();
  void LoadWindowSettings();
  void ShowShareDir();
  void AppendToParam(const QString& Text);

  TServerRegistrySettings& FSettings;
  TLogBook* FLog;
  std::unique_ptr<TServerManager> FManager;
  TClientListModel* FModel = nullptr;
  QSortFilterProxyModel* FSorted = nullptr;
  bool FQuitRequested = false;

  QGroupBox* FGroupBox1 = nullptr;
  QLineEdit* FedShareDir = nullptr;
  QPushButton* FbtnShareDir = nullptr;
  QPushButton* FbtnSaveShareDir = nullptr;
  QTreeView* FlvClients = nullptr;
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
  QPushButton* FbtnLog = nullptr;
  QPushButton* FbtnClose = nullptr;
  QStatusBar* FStatusBar = nullptr;
  TElidedLabel* FStatusLabel = nullptr;
  QLabel* FMessageLabel = nullptr;  // the last thing done (command sent, directory saved)
  QTimer* FStatusTimer = nullptr;
};
