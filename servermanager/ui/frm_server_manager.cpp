#include "servermanager/ui/frm_server_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/language_menu/language_menu.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/qt_text/qt_text.h"
#include "servermanager/net/client_columns.h"
#include "servermanager/net/log_book.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/ui/client_list_model.h"
#include "servermanager/ui/elided_label.h"
#include "servermanager/ui/user_settings.h"

namespace {

constexpr char kColumnValue[] = "COL";
constexpr char kWidthValue[] = "WIDTH";
constexpr char kHeightValue[] = "HEIGHT";

constexpr char kSelectQueueTitle[] = "Select Queue Directory";

constexpr int kCommandRestart = 0;
constexpr int kCommandShutDown = 1;
const char* const kCommands[] = {QT_TRANSLATE_NOOP("TfrmServerManager", "重启"),
                                 QT_TRANSLATE_NOOP("TfrmServerManager", "关掉")};

constexpr int kLogWidth = 900;
constexpr int kLogHeight = 500;

}  // namespace

TfrmServerManager::TfrmServerManager(TServerRegistrySettings& Settings,
                                     TServerManagerOptions Options, TLogBook* Log, QWidget* Parent)
    : QWidget(Parent),
      FSettings(Settings),
      FLog(Log),
      FManager(std::make_unique<TServerManager>(Settings, std::move(Options))) {
  CreateControls();
  FormCreate();
}

TfrmServerManager::~TfrmServerManager() {
  FormDestroy();
  // The session goes first: nothing of it may reach the controls after this
  // (closing its connection lets the event loop run while the queue drains).
  if (FStatusTimer) FStatusTimer->stop();
  FManager->disconnect(this);
  FlvClients->setModel(nullptr);
  delete FSorted;
  delete FModel;
  FManager.reset();
}

void TfrmServerManager::CreateControls() {
  setWindowTitle(QString::fromUtf8(kCaption));
  setMinimumSize(kMinimumSize, kMinimumSize);

  FGroupBox1 = new QGroupBox(tr("共享的目录"), this);
  FGroupBox1->setObjectName("GroupBox1");
  FedShareDir = new QLineEdit(FGroupBox1);
  FedShareDir->setObjectName("edShareDir");
  FedShareDir->setReadOnly(true);
  FedShareDir->setAccessibleName(tr("共享的目录"));
  FbtnShareDir = new QPushButton(FGroupBox1);
  FbtnShareDir->setObjectName("btnShareDir");
  FbtnShareDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  FbtnShareDir->setAccessibleName(tr("选择共享的目录"));
  FbtnShareDir->setToolTip(FbtnShareDir->accessibleName());
  FbtnSaveShareDir = new QPushButton(tr("保存为默认(&S)"), FGroupBox1);
  FbtnSaveShareDir->setObjectName("btnSaveShareDir");
  auto* shareLayout = new QHBoxLayout(FGroupBox1);
  shareLayout->addWidget(FedShareDir, 1);
  shareLayout->addWidget(FbtnShareDir);
  shareLayout->addWidget(FbtnSaveShareDir);

  FModel = new TClientListModel(*FManager);
  FSorted = new QSortFilterProxyModel;
  FSorted->setSourceModel(FModel);
  FSorted->setSortRole(TClientListModel::kSortRole);
  FSorted->setDynamicSortFilter(true);
  FlvClients = new QTreeView(this);
  FlvClients->setAccessibleName(tr("计算机"));
  FlvClients->setObjectName("lvClients");
  FlvClients->setModel(FSorted);
  for (int i = 0; i < ClientColumns::kCount; ++i)
    FlvClients->setColumnWidth(i, ClientColumns::InitialWidth(i));
  FlvClients->setRootIsDecorated(false);
  FlvClients->setItemsExpandable(false);
  FlvClients->setUniformRowHeights(true);
  FlvClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  FlvClients->setSelectionMode(QAbstractItemView::SingleSelection);
  FlvClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FlvClients->header()->setStretchLastSection(false);
  // In the list's own order (largest capacity first) until a header is
  // clicked.
  FlvClients->header()->setSortIndicator(-1, Qt::AscendingOrder);
  FlvClients->setSortingEnabled(true);

  FbtnSelectAll = new QPushButton(tr("选择全部(&A)"), this);
  FbtnSelectAll->setObjectName("btnSelectAll");
  FchkAutoRefresh = new QCheckBox(tr("自动刷新(&U)"), this);
  FchkAutoRefresh->setObjectName("chkAutoRefresh");
  FchkAutoRefresh->setChecked(true);
  FbtnRefresh = new QPushButton(tr("现在刷新(&R)"), this);
  FbtnRefresh->setObjectName("btnRefresh");
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(FbtnSelectAll);
  listButtons->addWidget(FchkAutoRefresh);
  listButtons->addStretch(1);
  listButtons->addWidget(FbtnRefresh);

  FGroupBox2 = new QGroupBox(tr("行动"), this);
  FGroupBox2->setObjectName("GroupBox2");
  FcbCommand = new QComboBox(FGroupBox2);
  FcbCommand->setAccessibleName(tr("指令"));
  FcbCommand->setObjectName("cbCommand");
  FcbCommand->setEditable(true);
  FcbCommand->setInsertPolicy(QComboBox::NoInsert);
  for (const char* command : kCommands) FcbCommand->addItem(tr(command));
  FLabel2 = new QLabel(tr("指令的参数(&P):"), FGroupBox2);
  FLabel2->setObjectName("Label2");
  FedParam = new QLineEdit(FGroupBox2);
  FedParam->setObjectName("edParam");
  FLabel2->setBuddy(FedParam);
  FbtnSelDir = new QPushButton(tr("选择目录(&D)"), FGroupBox2);
  FbtnSelDir->setObjectName("btnSelDir");
  FbtnSelFile = new QPushButton(tr("选择挡案(&F)"), FGroupBox2);
  FbtnSelFile->setObjectName("btnSelFile");
  FbtnExecute = new QPushButton(tr("执行指令(&E)"), FGroupBox2);
  FbtnExecute->setObjectName("btnExecute");
  auto* commandLayout = new QHBoxLayout(FGroupBox2);
  commandLayout->addWidget(FcbCommand);
  commandLayout->addWidget(FLabel2);
  commandLayout->addWidget(FedParam, 1);
  commandLayout->addWidget(FbtnSelDir);
  commandLayout->addWidget(FbtnSelFile);
  commandLayout->addWidget(FbtnExecute);

  FbtnLog = new QPushButton(tr("日志(&G)"), this);
  FbtnLog->setObjectName("btnLog");
  FbtnClose = new QPushButton(tr("关闭(&C)"), this);
  FbtnClose->setObjectName("btnClose");
  auto* closeRow = new QHBoxLayout;
  closeRow->addWidget(FbtnLog);
  closeRow->addStretch(1);
  closeRow->addWidget(FbtnClose);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName("StatusBar");
  FStatusBar->setSizeGripEnabled(false);
  FStatusLabel = new TElidedLabel(FStatusBar);
  FStatusLabel->setObjectName("StatusLabel");
  // A long line (an error, the temporary share directory) is cut short with
  // "…" on one line (the whole of it in the tooltip): it neither widens the
  // window nor, by wrapping, moves the buttons above it.
  FStatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  FStatusBar->addWidget(FStatusLabel, 1);
  FMessageLabel = new QLabel(FStatusBar);
  FMessageLabel->setObjectName("MessageLabel");
  FStatusBar->addPermanentWidget(FMessageLabel);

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
  layout->addWidget(FStatusBar);

  connect(FbtnShareDir, &QPushButton::clicked, this, [this] { btnSelQueueClick(); });
  connect(FbtnSaveShareDir, &QPushButton::clicked, this, [this] { btnSaveShareDirClick(); });
  connect(FbtnSelDir, &QPushButton::clicked, this, [this] { btnSelDirClick(); });
  connect(FbtnSelFile, &QPushButton::clicked, this, [this] { btnSelFileClick(); });
  connect(FbtnExecute, &QPushButton::clicked, this, [this] { btnExecuteClick(); });
  connect(FbtnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
  connect(FbtnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
  connect(FbtnLog, &QPushButton::clicked, this, [this] { btnLogClick(); });
  connect(FbtnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  connect(FchkAutoRefresh, &QCheckBox::toggled, this,
          [this](bool Checked) { FManager->SetAutoRefresh(Checked); });

  resize(kClientWidth, kClientHeight);
}

void TfrmServerManager::FormCreate() {
  if (FLog)
    connect(FManager.get(), &TServerManager::LogLine, this,
            [this](const QString& Text, TLogMsgType Kind) { FLog->Add(Text, Kind); });
  connect(FManager.get(), &TServerManager::ClientsChanged, this, [this] { UpdateStatus(); });
  connect(FManager.get(), &TServerManager::ErrorReported, this, [this] { UpdateStatus(); });
  // No local address at all: the program ends without a word.
  if (!FManager->Start()) {
    FQuitRequested = true;
    return;
  }
  LoadWindowSettings();
  FcbCommand->setCurrentIndex(kCommandRestart);
  FedParam->clear();
  FStatusTimer = new QTimer(this);
  FStatusTimer->setInterval(kStatusInterval);
  connect(FStatusTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
  FStatusTimer->start();
  UpdateStatus();
}

void TfrmServerManager::ShowShareDir() {
  FedShareDir->setText(QString::fromStdString(FSettings.ShareDir()));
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
  for (int i = 0; i < ClientColumns::kCount; ++i)
    if (FlvClients->columnWidth(i) < kMinColumnWidth)
      FlvClients->setColumnWidth(i, kMinColumnWidth);
  ShowShareDir();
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

QString TfrmServerManager::StatusText() const {
  return FStatusLabel->FullText();
}

QString TfrmServerManager::MessageText() const {
  return FMessageLabel->text();
}

void TfrmServerManager::UpdateStatus() {
  TUDPConnection& connection = FManager->Connection();
  QStringList parts;
  parts << tr("本机 %1:%2")
               .arg(QString::fromStdU16String(connection.ConnectionIP()))
               .arg(connection.ConnectionPort());
  parts << (connection.Active() ? tr("已连接") : tr("未连接"));
  parts << tr("%n 台计算机", nullptr, FManager->ClientList().Count());
  const QString refreshed = ClientColumns::TimeOfDay(FManager->LastRefresh());
  parts << tr("上次刷新 %1").arg(refreshed.isEmpty() ? tr("无") : refreshed);
  parts << tr("列队 %1").arg(connection.QueuedCount());
  if (FManager->ShareUnavailable())
    parts << tr("共享的目录无法使用, 暂时改用临时目录; 每次刷新时再试");
  else if (FManager->ShareDirIsTemporary())
    parts << tr("共享的目录是临时目录, 其中的登记档案在 Ostrel 结束时删除");
  if (FManager->AnswersLost() > 0)
    parts << tr("接收缓冲区满, %n 个答复丢失", nullptr, TrCount(FManager->AnswersLost()));
  if (FManager->RefusedRegistrations() > 0)
    parts << tr("%n 个登记档案被拒绝 (见日志)", nullptr, TrCount(FManager->RefusedRegistrations()));
  if (!FManager->LastError().isEmpty()) parts << tr("错误: %1").arg(FManager->LastError());
  const QString text = parts.join(QStringLiteral(" | "));
  if (FStatusLabel->FullText() != text) {
    FStatusLabel->SetFullText(text);
    FStatusLabel->setToolTip(text);
  }
}

QString TfrmServerManager::ChooseDirectory(const QString& Title) {
  return QFileDialog::getExistingDirectory(this, Title, FedShareDir->text());
}

QString TfrmServerManager::ChooseFile() {
  return QFileDialog::getOpenFileName(this);
}

bool TfrmServerManager::ConfirmCommand(const QString& Question) {
  return QMessageBox::question(this, windowTitle(), Question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TfrmServerManager::btnSelQueueClick() {
  const QString folder = ChooseDirectory(QString::fromLatin1(kSelectQueueTitle));
  if (folder.isEmpty()) return;
  FManager->ChangeShareDir(folder.toStdString());
  // What is shown is what "保存为默认" stores.
  ShowShareDir();
  UpdateStatus();
}

void TfrmServerManager::btnSaveShareDirClick() {
  FSettings.Write();
  FMessageLabel->setText(
      tr("共享的目录 %1 已保存为默认").arg(QString::fromStdString(FSettings.ShareDir())));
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
  const QString chosen = FcbCommand->currentText();
  TClientCommand command = TClientCommand::ccOther;
  if (chosen == FcbCommand->itemText(kCommandRestart)) command = TClientCommand::ccRestart;
  if (chosen == FcbCommand->itemText(kCommandShutDown)) command = TClientCommand::ccShutDown;
  std::vector<TEndpoint> checked = FModel->CheckedClients();
  // Restarting or shutting down machines is asked first; a no sends
  // nothing and asks nobody.
  if (command != TClientCommand::ccOther && !checked.empty() &&
      !ConfirmCommand(tr("向 %n 台计算机发送 %1?", nullptr, TrCount(static_cast<int64_t>(checked.size()))).arg(chosen)))
    return;
  const int32_t sent = FManager->SendCommand(command, FedParam->text().toStdU16String(), checked);
  if (!checked.empty())
    FMessageLabel->setText(tr("指令 %1 已发送至 %n 台计算机", nullptr, sent).arg(chosen));
}

void TfrmServerManager::btnSelectAllClick() {
  FModel->ToggleAll();
}

void TfrmServerManager::btnRefreshClick() {
  // Asked now also those whose request went out unanswered (a first
  // request to a client just started among them).
  FManager->FindNewClients(true);
  FManager->RequestClientInfo(true);
}

void TfrmServerManager::btnCloseClick() {
  close();
}

void TfrmServerManager::btnLogClick() {
  QDialog dialog(this);
  dialog.setWindowTitle(tr("日志"));
  auto* text = new QPlainTextEdit(&dialog);
  text->setObjectName("LogText");
  text->setAccessibleName(tr("日志"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (FLog) {
    QStringList lines(FLog->Recent().begin(), FLog->Recent().end());
    text->setPlainText(lines.join(QLatin1Char('\n')));
  }
  auto* file = new QLabel(FLog && !FLog->FileName().empty()
                              ? tr("日志档案: %1").arg(QString::fromStdString(FLog->FileName()))
                              : tr("没有日志档案"),
                          &dialog);
  file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(file);
  layout->addWidget(text, 1);
  layout->addWidget(buttons);
  dialog.resize(kLogWidth, kLogHeight);
  text->moveCursor(QTextCursor::End);
  dialog.exec();
}
