#include "servermanager/ui/frm_server_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "common/language_menu/language_menu.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "lib/binary_streamer.h"
#include "lib/directory_reader.h"
#include "lib/memory_stream.h"
#include "lib/text.h"
#include "servermanager/core/client_file.h"
#include "servermanager/core/format_thousands.h"
#include "servermanager/net/qt_text.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/ui/language_store.h"

namespace {

// Window settings: HKEY_CURRENT_USER\Software\vesk\Quorvane\Settings\OstrelForm
// on Windows, ~/.config/vesk/Quorvane.conf group [Settings/OstrelForm] here.
constexpr char kSettingsOrganization[] = "vesk";
constexpr char kSettingsApplication[] = "Quorvane";
constexpr char kSettingsGroup[] = "Settings/OstrelForm";
constexpr char kColumnValue[] = "COL";
constexpr char kWidthValue[] = "WIDTH";
constexpr char kHeightValue[] = "HEIGHT";

constexpr char kSelectQueueTitle[] = "Select Queue Directory";
constexpr char16_t kRestartParam[] = u"Restart";
constexpr char16_t kShutDownParam[] = u"Shut_Down";
constexpr char16_t kInfoParam[] = u"Client_Info";

struct TColumn {
  const char* Caption;
  int Width;  // pixels, at first start
};
constexpr TColumn kColumns[TfrmServerManager::kColumnCount] = {
    {"客户端名称", 100}, {"CPU 速度", 75}, {"OS 版本", 120},
    {"激活的工作", 100}, {"工作完成", 75}, {"位置", 150}};

constexpr int kCommandRestart = 0;
constexpr int kCommandShutDown = 1;
const char* const kCommands[] = {"重启", "关掉"};

std::unique_ptr<QSettings> OpenWindowSettings() {
  auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              kSettingsOrganization, kSettingsApplication);
  settings->beginGroup(kSettingsGroup);
  return settings;
}

char16_t ThousandsSeparator() {
  const QString separator = QLocale().groupSeparator();
  return separator.isEmpty() ? u',' : separator.at(0).unicode();
}

// Larger than any registration file: header, two strings of at most 8192
// characters and two integers.
constexpr off_t kMaxRegistrationBytes = 64 * 1024;

// A registration file, read whole with one call instead of one per field
// (a scan reads every client's file each minute). Null when it is not a
// regular file, is too large, cannot be read or holds no registration.
// O_NONBLOCK: a pipe planted in the directory must not stall the window.
std::unique_ptr<TClientFile> ReadRegistrationFile(const std::string& FileName) {
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status {};
  std::vector<uint8_t> bytes;
  bool complete = false;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_size <= kMaxRegistrationBytes) {
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    complete = true;
  }
  ::close(fd);
  if (!complete) return nullptr;
  TMemoryStream stream(std::move(bytes));
  return ReadClientFile(stream);
}

void SetCellText(QTreeWidgetItem& Row, int Column, const QString& Text) {
  // Unchanged texts are left alone, so that a refresh repaints nothing.
  if (Row.text(Column) != Text) Row.setText(Column, Text);
}

}  // namespace

TfrmServerManager::TfrmServerManager(TServerRegistrySettings& Settings,
                                     TServerManagerOptions Options, QWidget* Parent)
    : QWidget(Parent), FSettings(Settings), FOptions(std::move(Options)) {
  CreateControls();
  FormCreate();
}

TfrmServerManager::~TfrmServerManager() {
  FormDestroy();
  // Nothing may reach the window once it is going: the refresh tick is
  // stopped first, then the connection forgets the window before it flushes
  // and closes (flushing lets the event loop run).
  FTimer.reset();
  FShowPending = false;
  if (FConnection) {
    FConnection->SetOnReceiveMethod({});
    FConnection->SetOnHostError({});
    FConnection.reset();
  }
}

void TfrmServerManager::CreateControls() {
  setWindowTitle(QString::fromUtf8(kCaption));
  setMinimumSize(kMinimumSize, kMinimumSize);

  FGroupBox1 = new QGroupBox(QString::fromUtf8("共享的目录"), this);
  FGroupBox1->setObjectName("GroupBox1");
  FedShareDir = new QLineEdit(FGroupBox1);
  FedShareDir->setObjectName("edShareDir");
  FedShareDir->setReadOnly(true);
  FbtnShareDir = new QPushButton(FGroupBox1);
  FbtnShareDir->setObjectName("btnShareDir");
  FbtnShareDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  auto* shareLayout = new QHBoxLayout(FGroupBox1);
  shareLayout->addWidget(FedShareDir, 1);
  shareLayout->addWidget(FbtnShareDir);

  FlvClients = new QTreeWidget(this);
  FlvClients->setObjectName("lvClients");
  FlvClients->setColumnCount(kColumnCount);
  QStringList captions;
  for (const TColumn& column : kColumns) captions << QString::fromUtf8(column.Caption);
  FlvClients->setHeaderLabels(captions);
  for (int i = 0; i < kColumnCount; ++i) FlvClients->setColumnWidth(i, kColumns[i].Width);
  FlvClients->setRootIsDecorated(false);
  FlvClients->setItemsExpandable(false);
  FlvClients->setUniformRowHeights(true);
  FlvClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  FlvClients->setSelectionMode(QAbstractItemView::SingleSelection);
  FlvClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FlvClients->header()->setStretchLastSection(false);

  FbtnSelectAll = new QPushButton(QString::fromUtf8("选择全部"), this);
  FbtnSelectAll->setObjectName("btnSelectAll");
  FchkAutoRefresh = new QCheckBox(QString::fromUtf8("自动刷新"), this);
  FchkAutoRefresh->setObjectName("chkAutoRefresh");
  FchkAutoRefresh->setChecked(true);
  FbtnRefresh = new QPushButton(QString::fromUtf8("现在刷新"), this);
  FbtnRefresh->setObjectName("btnRefresh");
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(FbtnSelectAll);
  listButtons->addWidget(FchkAutoRefresh);
  listButtons->addStretch(1);
  listButtons->addWidget(FbtnRefresh);

  FGroupBox2 = new QGroupBox(QString::fromUtf8("行动"), this);
  FGroupBox2->setObjectName("GroupBox2");
  FcbCommand = new QComboBox(FGroupBox2);
  FcbCommand->setObjectName("cbCommand");
  FcbCommand->setEditable(true);
  FcbCommand->setInsertPolicy(QComboBox::NoInsert);
  for (const char* command : kCommands) FcbCommand->addItem(QString::fromUtf8(command));
  FLabel2 = new QLabel(QString::fromUtf8("指令的参数:"), FGroupBox2);
  FLabel2->setObjectName("Label2");
  FedParam = new QLineEdit(FGroupBox2);
  FedParam->setObjectName("edParam");
  FLabel2->setBuddy(FedParam);
  FbtnSelDir = new QPushButton(QString::fromUtf8("选择 Dir"), FGroupBox2);
  FbtnSelDir->setObjectName("btnSelDir");
  FbtnSelFile = new QPushButton(QString::fromUtf8("选择挡案"), FGroupBox2);
  FbtnSelFile->setObjectName("btnSelFile");
  FbtnExecute = new QPushButton(QString::fromUtf8("执行指令"), FGroupBox2);
  FbtnExecute->setObjectName("btnExecute");
  auto* commandLayout = new QHBoxLayout(FGroupBox2);
  commandLayout->addWidget(FcbCommand);
  commandLayout->addWidget(FLabel2);
  commandLayout->addWidget(FedParam, 1);
  commandLayout->addWidget(FbtnSelDir);
  commandLayout->addWidget(FbtnSelFile);
  commandLayout->addWidget(FbtnExecute);

  FbtnClose = new QPushButton(QString::fromUtf8("关闭"), this);
  FbtnClose->setObjectName("btnClose");
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(FbtnClose);

  auto* layout = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  menuBar->setObjectName("MenuBar");
  AddLanguageMenu(menuBar, InstalledUiLanguage(),
                  [](TUiLanguage Language) { StoreLanguage(*OpenLanguageStore(), Language); });
  layout->setMenuBar(menuBar);
  layout->addWidget(FGroupBox1);
  layout->addWidget(FlvClients, 1);
  layout->addLayout(listButtons);
  layout->addWidget(FGroupBox2);
  layout->addLayout(closeRow);

  connect(FbtnShareDir, &QPushButton::clicked, this, [this] { btnSelQueueClick(); });
  connect(FbtnSelDir, &QPushButton::clicked, this, [this] { btnSelDirClick(); });
  connect(FbtnSelFile, &QPushButton::clicked, this, [this] { btnSelFileClick(); });
  connect(FbtnExecute, &QPushButton::clicked, this, [this] { btnExecuteClick(); });
  connect(FbtnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
  connect(FbtnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
  connect(FbtnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  resize(kClientWidth, kClientHeight);
}

void TfrmServerManager::FormCreate() {
  // 1. Sizeable: a plain top-level widget is.
  // 2.-3.
  FConnection = std::make_unique<TUDPConnection>(FSettings.DefaultPortNo(), FOptions.Connection);
  FConnection->SetOnHostError(
      [this](const std::u16string& IP, int32_t Port) { HandleHostError(IP, Port); });
  FConnection->SetOnReceiveMethod(
      [this](std::unique_ptr<TUDPMessage> AMsg) { HandleMessage(std::move(AMsg)); });
  // 4. No local address at all: the program ends without a word.
  if (!FConnection->SetupConnection()) {
    FQuitRequested = true;
    return;
  }
  // 5.
  FTimer = std::make_unique<TServerTimer>([this] { RefreshTick(); }, FOptions.RefreshInterval);
  // 6.-8.
  FindNewClients();
  LoadWindowSettings();
  FLastFind = FOptions.Clock();
  FcbCommand->setCurrentIndex(kCommandRestart);
  FedParam->clear();
}

void TfrmServerManager::LoadWindowSettings() {
  const auto settings = OpenWindowSettings();
  for (int i = 0; i < kColumnCount; ++i) {
    const QString name = QString::fromLatin1(kColumnValue) + QString::number(i);
    if (settings->contains(name)) FlvClients->setColumnWidth(i, settings->value(name).toInt());
  }
  QSize size = this->size();
  if (settings->contains(kWidthValue)) size.setWidth(settings->value(kWidthValue).toInt());
  if (settings->contains(kHeightValue)) size.setHeight(settings->value(kHeightValue).toInt());
  resize(size);
  // Item views paint through a back buffer already (double-buffered).
  FlvClients->header()->setMinimumSectionSize(kMinColumnWidth);
  for (int i = 0; i < kColumnCount; ++i)
    if (FlvClients->columnWidth(i) < kMinColumnWidth)
      FlvClients->setColumnWidth(i, kMinColumnWidth);
  FedShareDir->setText(QString::fromStdString(FSettings.ShareDir()));
  QPalette palette = FedShareDir->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  FedShareDir->setPalette(palette);
}

void TfrmServerManager::FormDestroy() {
  if (FQuitRequested) return;  // the window never came up
  const auto settings = OpenWindowSettings();
  for (int i = 0; i < kColumnCount; ++i)
    settings->setValue(QString::fromLatin1(kColumnValue) + QString::number(i),
                       FlvClients->columnWidth(i));
  // The size stored is the one restored (the window without its frame), so
  // a frame added by the window manager does not grow the window each start.
  settings->setValue(kWidthValue, width());
  settings->setValue(kHeightValue, height());
  settings->sync();
}

void TfrmServerManager::SendInfoRequest(const std::u16string& IP, int32_t Port) {
  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, kInfoParam);
  FConnection->SendMessage(*request, IP, Port);
}

void TfrmServerManager::FindNewClients() {
  // The known endpoints, looked up once per file (the same answer as
  // ClientIndex != -1, without walking the list for every file).
  std::set<std::pair<std::u16string, int32_t>> known;
  for (int32_t i = 0; i < FClientList.Count(); ++i) {
    const TClientInfo& client = FClientList.GetClientInfo(i);
    known.emplace(client.IPAddress(), client.IPPort());
  }
  TDirectoryReader reader(FSettings.ClientDir());
  for (const TDirectoryFile& file : reader.FilesByExtension(TClientFile::kExtension)) {
    // Read in place: a registration file is small, read whole at once and
    // never locked here, so a temporary copy would only cost a file copy
    // per client and scan. An unreadable file is skipped.
    const std::unique_ptr<TClientFile> clientFile = ReadRegistrationFile(file.Name);
    if (!clientFile) continue;
    if (known.count({clientFile->OwnerIP(), clientFile->OwnerPort()}) != 0) continue;
    SendInfoRequest(clientFile->OwnerIP(), clientFile->OwnerPort());
    FScanRequests.emplace(clientFile->OwnerIP(), clientFile->OwnerPort());
  }
}

void TfrmServerManager::RequestClientInfo() {
  for (int32_t i = 0; i < FClientList.Count(); ++i) {
    const TClientInfo& client = FClientList.GetClientInfo(i);
    auto request = CreateUDPMessage(TUDPMessageType::umtRequest, kInfoParam);
    TUDPMessage& sent = *request;
    FMsgList.AddMessage(std::move(request), client.IPAddress(), client.IPPort());
    FConnection->SendMessage(sent, client.IPAddress(), client.IPPort());
  }
}

void TfrmServerManager::HandleMessage(std::unique_ptr<TUDPMessage> AMsg) {
  // The message is destroyed on return, whatever its kind.
  if (AMsg->MsgType() != TUDPMessageType::umtInfo) return;
  const std::u16string& ip = AMsg->SenderIP();
  const int32_t port = AMsg->SenderPort();
  bool asked = false;
  for (int32_t i = FMsgList.Count() - 1; i >= 0; --i) {
    const TUDPMessageInfo& entry = FMsgList.GetMessage(i);
    if (entry.DestPort() == port && entry.DestIP() == ip) {
      FMsgList.DeleteMsg(i);
      asked = true;
    }
  }
  // An answer nobody asked for would let any host on the network plant
  // clients in the list (or rewrite a known one); it is ignored.
  if (!asked && FScanRequests.count({ip, port}) == 0) return;
  if (AMsg->MsgParam() != kInfoParam) return;
  const int32_t index = FClientList.ClientIndex(ip, port);
  AMsg->MsgContents().SetPosition(0);
  auto client = std::make_unique<TClientInfo>();
  // Only a complete record counts: a damaged one would rewrite the fields
  // before the damage, the client's address among them.
  if (!client->ReadFromStream(AMsg->MsgContents())) return;
  if (index == -1) {
    FClientList.AddClient(std::move(client));
  } else {
    // Updated in place from the same, complete bytes: the record keeps its row.
    AMsg->MsgContents().SetPosition(0);
    FClientList.GetClientInfo(index).ReadFromStream(AMsg->MsgContents());
  }
  ScheduleShowClients();
}

void TfrmServerManager::HandleHostError(const std::u16string& IP, int32_t Port) {
  const int32_t index = FClientList.ClientIndex(IP, Port);
  if (index != -1) FClientList.DeleteClient(index);
  ScheduleShowClients();
}

void TfrmServerManager::ScheduleShowClients() {
  // Redrawing all rows for every answer would cost rows x answers per
  // refresh; once per burst shows the same.
  if (FShowPending) return;
  FShowPending = true;
  QTimer::singleShot(0, this, [this] {
    if (FShowPending) ShowClients();
  });
}

void TfrmServerManager::RefreshTick() {
  // 1. A client that left its request unanswered is dropped.
  if (FMsgList.Count() > 0) {
    for (int32_t i = 0; i < FMsgList.Count(); ++i) {
      const TUDPMessageInfo& entry = FMsgList.GetMessage(i);
      const int32_t index = FClientList.ClientIndex(entry.DestIP(), entry.DestPort());
      if (index != -1) FClientList.DeleteClient(index);
    }
    ShowClients();
  }
  // 2.
  FMsgList.Clear();
  FScanRequests.clear();
  // 3.
  if (FchkAutoRefresh->isChecked()) RequestClientInfo();
  // 4.
  const TDateTime now = FOptions.Clock();
  if (now - FLastFind > kFindInterval) {
    FindNewClients();
    FLastFind = now;
  }
}

void TfrmServerManager::SyncListRows() {
  while (FlvClients->topLevelItemCount() > FClientList.Count())
    delete FlvClients->takeTopLevelItem(FlvClients->topLevelItemCount() - 1);
  if (FlvClients->topLevelItemCount() < FClientList.Count()) {
    QList<QTreeWidgetItem*> rows;
    for (int32_t i = FlvClients->topLevelItemCount(); i < FClientList.Count(); ++i) {
      auto* row = new QTreeWidgetItem(QStringList(QString()) << QString() << QString() << QString()
                                                             << QString() << QString());
      row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                    Qt::ItemNeverHasChildren);
      row->setCheckState(0, Qt::Unchecked);
      rows.append(row);
    }
    FlvClients->addTopLevelItems(rows);
  }
}

void TfrmServerManager::ShowClients() {
  FShowPending = false;
  SyncListRows();
  const char16_t separator = ThousandsSeparator();
  for (int32_t i = 0; i < FClientList.Count(); ++i) {
    const TClientInfo& client = FClientList.GetClientInfo(i);
    QTreeWidgetItem& row = *FlvClients->topLevelItem(i);
    SetCellText(row, 0, ToQ(client.Name()));
    SetCellText(row, 1, ToQ(FormatCPUSpeed(client.CPUSpeed(), separator)));
    SetCellText(row, 2, ToQ(client.OSVersion()));
    SetCellText(row, 3, ToQ(client.CurrentJob()));
    SetCellText(row, 4, QString::number(client.NrJobsDone()));
    SetCellText(row, 5, ToQ(client.ExeLocation()));
  }
}

QString TfrmServerManager::ChooseDirectory(const QString& Title) {
  return QFileDialog::getExistingDirectory(this, Title, FedShareDir->text());
}

QString TfrmServerManager::ChooseFile() {
  return QFileDialog::getOpenFileName(this);
}

void TfrmServerManager::btnSelQueueClick() {
  const QString folder = ChooseDirectory(QString::fromLatin1(kSelectQueueTitle));
  if (folder.isEmpty()) return;
  FClientList.Clear();
  FlvClients->clear();
  FShowPending = false;
  FSettings.SetShareDir(folder.toStdString());
  FedShareDir->setText(folder);
  FindNewClients();
}

void TfrmServerManager::AppendToParam(const QString& Text) {
  if (FedParam->text().isEmpty())
    FedParam->setText(Text);
  else
    FedParam->setText(FedParam->text() + QLatin1Char(' ') + Text);
}

void TfrmServerManager::btnSelDirClick() {
  QString folder = ChooseDirectory(QString::fromLatin1(kSelectQueueTitle));
  if (folder.isEmpty()) return;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  AppendToParam(folder);
}

void TfrmServerManager::btnSelFileClick() {
  const QString file = ChooseFile();
  if (!file.isEmpty()) AppendToParam(file);
}

void TfrmServerManager::btnExecuteClick() {
  // 1. The command chosen; text typed into the box that is neither item
  // leaves "EMPTY".
  auto command = CreateUDPMessage(TUDPMessageType::umtCommand, TUDPMessage::kDefaultParam);
  const QString chosen = FcbCommand->currentText();
  if (chosen == FcbCommand->itemText(kCommandRestart))
    command->SetMsgParam(kRestartParam);
  else if (chosen == FcbCommand->itemText(kCommandShutDown))
    command->SetMsgParam(kShutDownParam);
  // 2.
  TBinaryStreamer streamer(&command->MsgContents());
  streamer.SetStreamString(FedParam->text().toStdU16String());
  // 3. One message, one MessageID, for every checked row.
  const int rows = std::min<int>(FlvClients->topLevelItemCount(), FClientList.Count());
  for (int i = 0; i < rows; ++i) {
    if (FlvClients->topLevelItem(i)->checkState(0) != Qt::Checked) continue;
    const TClientInfo& client = FClientList.GetClientInfo(i);
    FConnection->SendMessage(*command, client.IPAddress(), client.IPPort());
  }
  // 4.
  command.reset();
  RequestClientInfo();
}

void TfrmServerManager::btnSelectAllClick() {
  const int rows = FlvClients->topLevelItemCount();
  bool allChecked = true;
  for (int i = 0; i < rows && allChecked; ++i)
    allChecked = FlvClients->topLevelItem(i)->checkState(0) == Qt::Checked;
  const Qt::CheckState state = allChecked ? Qt::Unchecked : Qt::Checked;
  for (int i = 0; i < rows; ++i) FlvClients->topLevelItem(i)->setCheckState(0, state);
}

void TfrmServerManager::btnRefreshClick() {
  FindNewClients();
  RequestClientInfo();
}

void TfrmServerManager::btnCloseClick() {
  close();
}
