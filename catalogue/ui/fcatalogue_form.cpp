/*
 * Runs the main window: menus and tool bar, the tabbed pages of one entry, the entry list below
 * them, and the questions asked before work is lost. Most commands first let the focused field
 * write its text, then act on FSession (files, layouts, recovery) or on its document FDocument
 * (entries, undo). Added, removed and changed entries come back as document signals, which update
 * the list and the pages. A row chosen in the list goes the other way: RowChanged selects the
 * entry in the document, and ShowCurrentEntry then fills the pages. List and pages point to
 * entries the catalogue owns, so CleanItemList has to run before a catalogue goes.
 */
#include "catalogue/ui/fcatalogue_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <exception>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/document/catalogue_session.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/busy_cursor.h"
#include "catalogue/ui/catalogue_drop.h"
#include "catalogue/ui/catalogue_merge_dialog.h"
#include "catalogue/ui/choice_box.h"
#include "catalogue/ui/comparison_window.h"
#include "catalogue/ui/data_path.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/file_messages/file_error_text.h"
#include "catalogue/ui/frm_about_wt.h"
#include "catalogue/ui/frm_print_wt.h"
#include "catalogue/ui/help_file.h"
#include "catalogue/ui/language_store.h"
#include "catalogue/ui/layout_window.h"
#include "catalogue/ui/pages/adjust_form.h"
#include "catalogue/ui/pages/background_level_form.h"
#include "catalogue/ui/pages/chart_enlarger.h"
#include "catalogue/ui/pages/general_form.h"
#include "catalogue/ui/pages/measure_form.h"
#include "catalogue/ui/pages/measure_wind_result_form.h"
#include "catalogue/ui/pages/product_info_form.h"
#include "catalogue/ui/pages/wind_result_form.h"
#include "catalogue/ui/recent_files.h"
#include "catalogue/ui/registry_section.h"
#include "catalogue/ui/table_import.h"
#include "catalogue/ui/ui_texts.h"
#include "common/language_menu/language_menu.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/qt_text/qt_text.h"

namespace {

// The desktop theme's icon Name where the theme has one (a print icon that
// looks like one), else the style's own.
QIcon ThemedIcon(const QStyle& Style, const char* Name, QStyle::StandardPixmap Fallback) {
  return QIcon::fromTheme(QString::fromLatin1(Name), Style.standardIcon(Fallback));
}

// A function rather than a constant, so that the text is translated at each call, when the
// translators are installed, and not while static data is being set up.
QString FileFilter() {
  return QCoreApplication::translate("TFCatalogueForm", "风力发电机数据库档案 (*.wt)");
}
constexpr int kPageAreaHeight = 310;  // px the page area keeps of the window
constexpr int kMinimumWidth = 800;    // px
// The mode count handed to each new product entry, octave or third octave; measurement entries
// take no such count.
constexpr int kNewProductModes = 3;
// The band count given to a new entry's constructor. An octave holds three third-octave bands, so
// the matching third-octave count below is 3 * 9 = 27.
constexpr int kOctave = 9;
constexpr int kThirdOctave = 27;

}  // namespace

QString TFCatalogueForm::DisplayName() {
  return UiText::kProgramName + QLatin1Char(' ') + UiText::kVersionNumber;
}

// The order of the steps matters. The callbacks and the session's connections come first, then
// actions and widgets, then the document's signals, which write to both. A catalogue is opened or
// started last, because showing it needs the list, the pages and the actions in place.
TFCatalogueForm::TFCatalogueForm(const QString& DefaultCatalogue, QWidget* Parent)
    : QMainWindow(Parent),
      FSession(new TCatalogueSession(TCatalogueRecovery::DefaultDirectory(), this)),
      FDocument(&FSession->Document()),
      FPageStore(new QWidget(this)) {
  // FPageStore is never shown: it is the parent of the pages that are built but not in the tab
  // widget, so they stay alive and owned between uses.
  FPageStore->hide();
  setObjectName(QStringLiteral("FCatalogueForm"));
  // Every question, file choice and message of the window goes through these function members.
  // They can be replaced after construction, and the session's callbacks follow the replacement
  // because they look the member up at each call.
  Ask = [this](const QString& Question, QMessageBox::StandardButtons Buttons) {
    return QMessageBox::question(this, DisplayName(), Question, Buttons);
  };
  ChooseOpenFile = [this](const QString& Directory, const QString&) {
    return QFileDialog::getOpenFileName(this, QString(), Directory, FileFilter());
  };
  // Only the file name of Proposed is used, put into Directory: with Directory "/data" and
  // Proposed "/old/farm.wt" the dialog starts at "/data/farm.wt". An empty Proposed starts in the
  // folder with no name filled in.
  ChooseSaveFile = [this](const QString& Directory, const QString& Proposed) {
    const QString start =
        Proposed.isEmpty() ? Directory : QDir(Directory).filePath(QFileInfo(Proposed).fileName());
    // With DontConfirmOverwrite the dialog returns the name of an existing file without a question
    // of its own.
    return QFileDialog::getSaveFileName(this, QString(), start, FileFilter(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  ShowMessage = [this](QMessageBox::Icon Icon, const QString& Text) {
    QMessageBox box(Icon, DisplayName(), Text, QMessageBox::Ok, this);
    box.exec();
  };
  Choose = [this](const QString& Text, const QStringList& Buttons) {
    return ChooseInBox(this, DisplayName(), Text, Buttons);
  };
  ConnectSession();

  // An enlarged chart comes back at its last size, kept in the settings.
  TEnlargedChartWindow::ReadSize = [] {
    // With nothing stored yet both values are 0 and the size returned is 0 x 0. The two functions
    // belong to the chart window's class and capture nothing of this window, so they stay valid
    // after it is gone.
    const TRegistrySection store(QStringLiteral("TEnlargedChartWindow"));
    return QSize(store.ReadInteger(QStringLiteral("Width"), 0),
                 store.ReadInteger(QStringLiteral("Height"), 0));
  };
  TEnlargedChartWindow::WriteSize = [](QSize Size) {
    TRegistrySection store(QStringLiteral("TEnlargedChartWindow"));
    store.WriteInteger(QStringLiteral("Width"), Size.width());
    store.WriteInteger(QStringLiteral("Height"), Size.height());
  };

  setWindowTitle(DisplayName());
  setMinimumWidth(kMinimumWidth);
  CreateActions();
  CreateLayout();

  // Comes after CreateActions: connecting also sets the text and state of the undo and redo
  // actions at once, so both must exist.
  ConnectDocument();
  new TCatalogueDrop(
      *this, [this](const QString& File) { OpenFile(File); },
      [this](const QString& File) { OpenLayoutFile(File); });
  // Fields with nothing of their own to undo pass Ctrl+Z to the document.
  qApp->installEventFilter(this);

  // Stays false when no default catalogue is given, its file is missing or it fails to open; the
  // window then starts with a new catalogue, so the document is not left without one.
  bool opened = false;
  if (!DefaultCatalogue.isEmpty() && QFileInfo::exists(DefaultCatalogue)) {
    // Messages come once the window is up.
    opened =
        OpenCatalogueFile(DefaultCatalogue, [this](QMessageBox::Icon Icon, const QString& Text) {
          QTimer::singleShot(0, this, [this, Icon, Text] { ShowMessage(Icon, Text); });
        });
  }
  if (!opened) StartNewCatalogue();
}

TFCatalogueForm::~TFCatalogueForm() {
  // The application outlives this window. Deleting pages and windows below sends events, and these
  // must not come back to a filter that is being torn down.
  qApp->removeEventFilter(this);
  // The pages refer to entries of the catalogue: they go first. The
  // document (a child) goes after this window's own part; its undo stack,
  // emptied then, must not reach the undo texts of a window already gone.
  disconnect(FDocument, nullptr, this, nullptr);
  // This cuts only the signals from the session to the window. Each layout window's destroyed
  // signal goes to the session itself and stays connected, so deleting a window below still takes
  // its layout out of the session.
  disconnect(FSession, nullptr, this, nullptr);
  // The layout windows show layouts of the session: they go before it.
  for (TLayoutWindow* window : findChildren<TLayoutWindow*>(Qt::FindDirectChildrenOnly))
    delete window;
  // Makes the list forget its entry pointers and the pages let go of their entry while the
  // catalogue, which goes with the session, still exists.
  CleanItemList();
  DeletePages();
  // The layout windows (children) show layout documents the session owns:
  // they go before it, or their views would read a layout already gone.
  qDeleteAll(findChildren<TLayoutWindow*>(Qt::FindDirectChildrenOnly));
  // The session and its document go while the window is whole: the
  // document's commands may still refer to it as they go.
  delete FSession;
}

TCatalogueRecovery& TFCatalogueForm::Recovery() const {
  return FSession->Recovery();
}

// Gives the session its way to the user. The session asks and reports through these callbacks
// without knowing any widget; each one turns the window's answer into the session's own type.
void TFCatalogueForm::ConnectSession() {
  // The session's questions are the window's, which tests may answer.
  FSession->Choose = [this](const QString& Text, const QStringList& Buttons) {
    return Choose(Text, Buttons);
  };
  FSession->Tell = [this](TCatalogueSession::TMessage Kind, const QString& Text) {
    ShowMessage(Kind == TCatalogueSession::TMessage::mWarning ? QMessageBox::Warning
                                                              : QMessageBox::Critical,
                Text);
  };
  FSession->ChooseSaveFile = [this](const QString& Proposed) {
    return ChooseSaveFile(ReadDataPath(), Proposed);
  };
  FSession->AskSaveCatalogue = [this] {
    switch (Ask(tr("保存当前数据库?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes:
        return TCatalogueSession::TSaveAnswer::saSave;
      case QMessageBox::No:
        return TCatalogueSession::TSaveAnswer::saDiscard;
      // Takes Cancel and also a box that ended without an answer, for example because the program
      // is ending. Neither may count as leave to drop the changes.
      default:
        return TCatalogueSession::TSaveAnswer::saCancel;
    }
  };
  FSession->AskSaveLayout = [this](TLayoutDocument& Layout) {
    TLayoutWindow* window = LayoutWindowOf(Layout);
    // A layout without a window has nobody to ask about it and is let go.
    if (!window) return TCatalogueSession::TSaveAnswer::saDiscard;
    // The window may be hidden or behind others; it comes to the front first so that the user sees
    // which layout the question is about.
    window->show();
    window->raise();
    switch (window->AskSave(false)) {
      case TLayoutWindow::TAnswer::aSave:
        return TCatalogueSession::TSaveAnswer::saSave;
      case TLayoutWindow::TAnswer::aCancel:
        return TCatalogueSession::TSaveAnswer::saCancel;
      default:
        return TCatalogueSession::TSaveAnswer::saDiscard;
    }
  };
  FSession->SaveLayout = [this](TLayoutDocument& Layout) {
    TLayoutWindow* window = LayoutWindowOf(Layout);
    // A layout without a window counts as not saved, as does a save that SaveClick reports as
    // failed.
    return window && window->SaveClick();
  };
  FSession->ShowBusy = [](bool Busy) {
    if (Busy)
      BeginBusyCursor();
    else
      EndBusyCursor();
  };
  // The pages and the list show entries of the catalogue: they let go of
  // them before it goes.
  connect(FSession, &TCatalogueSession::CatalogueReplacing, this, [this] { CleanItemList(); });
}

// Opens a window on Layout, or on a layout newly added to the session when Layout is null. A given
// layout, such as one restored from a recovery copy, is shown with its contents; only an added one
// is set up on the current catalogue.
TLayoutWindow* TFCatalogueForm::OpenLayoutWindow(TLayoutDocument* Layout) {
  TLayoutDocument& document = Layout ? *Layout : FSession->AddLayout();
  auto* window = new TLayoutWindow(*FDocument, this, &document);
  // A quit asked for in a layout window closes the main window, so closeEvent puts the questions
  // for all layouts and the catalogue in one go.
  connect(window, &TLayoutWindow::QuitRequested, this, &QWidget::close);
  if (!Layout) window->NewLayoutOnCatalogue();
  // The layout stays the session's while its window shows it.
  connect(window, &QObject::destroyed, FSession,
          [session = FSession, &document] { session->RemoveLayout(document); });
  window->show();
  return window;
}

void TFCatalogueForm::StartedOnFile(const QString& FileName) {
  if (!FileName.isEmpty() && CurrentFileName() == FileName) TRecentFiles().Add(FileName);
}

void TFCatalogueForm::OpenLayoutFile(const QString& FileName) {
  // The window is made before the file is read, because reading is the window's own work. When
  // that fails the new window is closed again, so that no empty layout stays on the screen.
  TLayoutWindow* window = OpenLayoutWindow();
  if (!window->OpenFile(FileName)) window->close();
}

// Finds the window by the address of the document it shows, not by its contents, so two layouts
// with equal contents are still told apart. Returns nullptr when no window shows Layout.
TLayoutWindow* TFCatalogueForm::LayoutWindowOf(const TLayoutDocument& Layout) const {
  for (TLayoutWindow* window : findChildren<TLayoutWindow*>(Qt::FindDirectChildrenOnly))
    if (&window->Document() == &Layout) return window;
  return nullptr;
}

// The windows come in the order of the session's layouts; a layout without a window is skipped.
// The result is a separate vector, so a caller may close windows while going through it.
std::vector<TLayoutWindow*> TFCatalogueForm::LayoutWindows() const {
  std::vector<TLayoutWindow*> windows;
  for (TLayoutDocument* layout : FSession->Layouts())
    if (TLayoutWindow* window = LayoutWindowOf(*layout)) windows.push_back(window);
  return windows;
}

const TTurbineDatabase* TFCatalogueForm::Catalogue() const {
  return FDocument->Catalogue();
}

TTurbineInfo* TFCatalogueForm::CurrentEntry() const {
  return FDocument->CurrentEntry();
}

const QString& TFCatalogueForm::CurrentFileName() const {
  return FDocument->FileName();
}

// Makes the document the one source of changes to the entries shown: a handler here brings the
// list and pages up to date, whatever command made the change.
void TFCatalogueForm::ConnectDocument() {
  connect(FDocument, &TCatalogueDocument::CurrentEntryChanged, this,
          &TFCatalogueForm::ShowCurrentEntry);
  connect(FDocument, &TCatalogueDocument::EntryChanged, this, &TFCatalogueForm::EntryChanged);
  connect(FDocument, &TCatalogueDocument::EntryAdded, this, &TFCatalogueForm::EntryAdded);
  connect(FDocument, &TCatalogueDocument::EntryRemoving, this, &TFCatalogueForm::EntryRemoving);
  connect(FDocument, &TCatalogueDocument::ModifiedChanged, this, &QWidget::setWindowModified);
  // The undo and redo actions name the command they would take back or do again.
  const auto showCommands = [this] {
    // Joins the verb and the command's name: with the undo text "增加测量数据" the action reads "撤销
    // 增加测量数据". With no command to name, the verb stands alone.
    const auto show = [](QAction* Action, const QString& Verb, const QString& Text, bool Can) {
      Action->setText(Text.isEmpty() ? Verb : Verb + u' ' + Text);
      Action->setEnabled(Can);
    };
    show(FUndoAction, tr("撤销"), FDocument->UndoText(), FDocument->CanUndo());
    show(FRedoAction, tr("重做"), FDocument->RedoText(), FDocument->CanRedo());
  };
  connect(FDocument, &TCatalogueDocument::HistoryChanged, this, showCommands);
  // HistoryChanged comes only with a change, so the first state has to be set by hand.
  showCommands();
}

// Sees the events of the whole application. Qt sends ShortcutOverride before it runs a shortcut,
// and a widget that accepts it keeps the key as ordinary input. Returning true here keeps the
// event from the field, which then cannot accept it, and the menu's shortcut runs.
bool TFCatalogueForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::ShortcutOverride) return QMainWindow::eventFilter(Watched, Event);
  auto* widget = qobject_cast<QWidget*>(Watched);
  // Fields in dialogs and layout windows keep Qt's usual handling; the document's undo is offered
  // only to widgets of this window.
  if (widget == nullptr || widget->window() != this) return false;
  const auto* key = static_cast<QKeyEvent*>(Event);
  const bool undo = key->matches(QKeySequence::Undo);
  // Ctrl+Y is tested by itself because the platform's standard redo key may be another one, such
  // as Ctrl+Shift+Z, while the menu takes Ctrl+Y everywhere.
  const bool redo = key->matches(QKeySequence::Redo) ||
                    QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
  if (!undo && !redo) return false;
  // A field that can undo or redo its own typing keeps the key; one that
  // cannot lets the menu's command have it.
  bool own = false;
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    own = !edit->isReadOnly() && (undo ? edit->isUndoAvailable() : edit->isRedoAvailable());
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
    own = !memo->isReadOnly() &&
          (undo ? memo->document()->isUndoAvailable() : memo->document()->isRedoAvailable());
  else
    return false;
  // An example: Ctrl+Z in a line edit with typed text to undo gives own = true and false is
  // returned, so the field undoes its typing. In a field just filled by the program, with no undo
  // of its own, true is returned and the document's command runs.
  return !own;
}

void TFCatalogueForm::UndoClick() {
  // Text still standing in a field is written to the entry first. Otherwise the undo would work on
  // the state before it, and the field could write its old text over the result later.
  CommitPendingEdit();
  FDocument->Undo();
}

void TFCatalogueForm::RedoClick() {
  CommitPendingEdit();
  FDocument->Redo();
}

// Finds an action by the object name CreateActions gave it and returns nullptr for an unknown
// name. The names are therefore part of the contract: renaming one breaks the lookup without a
// compile error.
QAction* TFCatalogueForm::Action(const char* Name) const {
  return findChild<QAction*>(QString::fromLatin1(Name));
}

void TFCatalogueForm::CreateActions() {
  // Makes an action that the window owns and that calls one of its methods without arguments. An
  // empty Key leaves the action without a shortcut.
  const auto make = [this](const char* Name, const QString& Text, const QKeySequence& Key,
                           void (TFCatalogueForm::*Handler)()) {
    auto* action = new QAction(Text, this);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Key.isEmpty()) action->setShortcut(Key);
    connect(action, &QAction::triggered, this, Handler);
    return action;
  };
  QAction* newAction = make("actNew", tr("新建(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N),
                            &TFCatalogueForm::NewClick);
  newAction->setToolTip(tr("建立新的数据库"));
  newAction->setIcon(ThemedIcon(*style(), "document-new", QStyle::SP_FileIcon));
  QAction* openAction = make("actOpen", tr("打开(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                             &TFCatalogueForm::OpenClick);
  openAction->setToolTip(tr("打开目前的数据库"));
  openAction->setIcon(ThemedIcon(*style(), "document-open", QStyle::SP_DialogOpenButton));
  QAction* saveAction = make("actSave", tr("保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S),
                             &TFCatalogueForm::SaveClick);
  saveAction->setToolTip(tr("保存当前的数据库"));
  saveAction->setIcon(ThemedIcon(*style(), "document-save", QStyle::SP_DialogSaveButton));
  QAction* saveAsAction =
      make("actSaveAs", tr("另存为(&A)..."), QKeySequence::SaveAs, &TFCatalogueForm::SaveAsClick);
  QAction* printAction =
      make("actPrint", tr("打印(&P)"), QKeySequence::Print, &TFCatalogueForm::PrintButtonClick);
  printAction->setIcon(ThemedIcon(*style(), "document-print", QStyle::SP_FileDialogDetailedView));
  // Made by hand, because close() belongs to QWidget and returns a bool, which does not fit the
  // handler type that make takes. The merge and layout actions run lambdas and are made by hand
  // for the same reason.
  QAction* quitAction = new QAction(tr("退出(&X)"), this);
  quitAction->setObjectName(QStringLiteral("actQuit"));
  quitAction->setShortcut(QKeySequence::Quit);
  connect(quitAction, &QAction::triggered, this, &QWidget::close);

  QAction* addOctave = make("actAddOctave", tr("倍频程(&O)"), QKeySequence(Qt::CTRL | Qt::Key_I),
                            &TFCatalogueForm::btnAddFullOctaveClick);
  QAction* addThird = make("actAddThirdOctave", tr("1/3 倍频程(&T)"), {},
                           &TFCatalogueForm::btnAddOneThirdOctaveClick);
  QAction* addMeasOctave =
      make("actAddMeasurementOctave", tr("倍频程(&O)"), QKeySequence(Qt::CTRL | Qt::Key_M),
           &TFCatalogueForm::btnAddFullOctaveMeasurementClick);
  QAction* addMeasThird = make("actAddMeasurementThirdOctave", tr("1/3 倍频程(&T)"), {},
                               &TFCatalogueForm::btnAddOneThirdOctaveMeasurementClick);
  QAction* removeAction =
      make("actRemove", tr("删除项目(&D)"), {}, &TFCatalogueForm::btnRemoveClick);
  removeAction->setToolTip(tr("删除当前的输入"));
  removeAction->setIcon(ThemedIcon(*style(), "edit-delete", QStyle::SP_TrashIcon));
  QAction* copyAction = make("actCopy", tr("复制项目(&C)"), {}, &TFCatalogueForm::CloneItem);
  copyAction->setToolTip(tr("复制当前的项目"));
  copyAction->setIcon(ThemedIcon(*style(), "edit-copy", QStyle::SP_FileLinkIcon));
  QAction* importTableAction =
      make("actImportTable", tr("从表格导入..."), {}, &TFCatalogueForm::ImportTableClick);
  QAction* mergeAction = new QAction(tr("从其他目录导入项目..."), this);
  mergeAction->setObjectName(QStringLiteral("actMergeCatalogue"));
  connect(mergeAction, &QAction::triggered, this, [this] {
    // The merge works on the document as it stands, so an edit still open in a field has to be in
    // it beforehand.
    CommitPendingEdit();
    MergeOtherCatalogue(this, *FDocument, ReadDataPath(), ShowMessage, Ask);
  });
  QAction* compareAction =
      make("actCompare", tr("比较所选项目"), {}, &TFCatalogueForm::CompareClick);
  compareAction->setToolTip(tr("比较所选项目"));
  compareAction->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  QAction* helpAction =
      make("actHelp", tr("帮助(&H)"), QKeySequence(Qt::Key_F1), &TFCatalogueForm::Help1Click);
  QAction* aboutAction = make("actAbout", tr("关于(&A)..."), {}, &TFCatalogueForm::About1Click);

  QAction* layoutAction = new QAction(tr("噪声预测..."), this);
  layoutAction->setObjectName(QStringLiteral("actImmission"));
  connect(layoutAction, &QAction::triggered, this, [this] { OpenLayoutWindow(); });

  QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
  file->addActions({newAction, openAction, saveAction, saveAsAction, printAction});
  file->addSeparator();
  file->addAction(layoutAction);
  file->addMenu(new TRecentFilesMenu([this](const QString& File) { OpenFile(File); }, file));
  file->addSeparator();
  file->addAction(quitAction);
  // The text given here is only the bare verb; ConnectDocument later adds the command's name and
  // enables the action when there is something to undo.
  FUndoAction =
      make("actUndo", tr("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TFCatalogueForm::UndoClick);
  FUndoAction->setIcon(ThemedIcon(*style(), "edit-undo", QStyle::SP_ArrowBack));
  FRedoAction =
      make("actRedo", tr("重做"), QKeySequence(Qt::CTRL | Qt::Key_Y), &TFCatalogueForm::RedoClick);
  // Replaces the single shortcut that make set by two, so that both common redo keys work.
  FRedoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  FRedoAction->setIcon(ThemedIcon(*style(), "edit-redo", QStyle::SP_ArrowForward));

  QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
  edit->addActions({FUndoAction, FRedoAction});
  edit->addSeparator();
  QMenu* addProduct = edit->addMenu(tr("增加产品信息(&P)"));
  addProduct->addActions({addOctave, addThird});
  QMenu* addMeasurement = edit->addMenu(tr("增加测量数据(&M)"));
  addMeasurement->addActions({addMeasOctave, addMeasThird});
  edit->addActions({removeAction, copyAction, importTableAction, mergeAction});
  edit->addSeparator();
  edit->addAction(compareAction);
  AddLanguageMenu(menuBar(), InstalledUiLanguage(),
                  [](TUiLanguage Language) { StoreLanguage(*OpenLanguageStore(), Language); });
  QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
  help->addActions({helpAction, aboutAction});

  // Tool bar: the add button only drops down the two product commands; the
  // measurement button adds an octave measurement entry when clicked.
  QToolBar* bar = addToolBar(tr("工具栏"));
  bar->setObjectName(QStringLiteral("MainToolBar"));
  bar->setMovable(false);
  bar->addActions({newAction, openAction, saveAction});
  bar->addSeparator();
  auto* addButton = new QToolButton(bar);
  addButton->setObjectName(QStringLiteral("btnAdd"));
  addButton->setText(tr("增加"));
  addButton->setToolTip(tr("增加"));
  addButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  // These entries are actions of their own without shortcuts. They call the same handlers as the
  // edit menu's, so both ways add the same kind of entry.
  auto* addMenu = new QMenu(addButton);
  addMenu->addAction(tr("倍频程"), this, &TFCatalogueForm::btnAddFullOctaveClick);
  addMenu->addAction(tr("1/3倍频程"), this, &TFCatalogueForm::btnAddOneThirdOctaveClick);
  addButton->setMenu(addMenu);
  addButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(addButton);
  auto* measurementButton = new QToolButton(bar);
  measurementButton->setObjectName(QStringLiteral("btnAddMeasurement"));
  measurementButton->setText(tr("增加测量数据"));
  measurementButton->setToolTip(tr("增加测量数据"));
  measurementButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  auto* measurementMenu = new QMenu(measurementButton);
  measurementMenu->addAction(tr("倍频程"), this,
                             &TFCatalogueForm::btnAddFullOctaveMeasurementClick);
  measurementMenu->addAction(tr("1/3 倍频程"), this,
                             &TFCatalogueForm::btnAddOneThirdOctaveMeasurementClick);
  measurementButton->setMenu(measurementMenu);
  measurementButton->setPopupMode(QToolButton::MenuButtonPopup);
  connect(measurementButton, &QToolButton::clicked, this,
          &TFCatalogueForm::btnAddFullOctaveMeasurementClick);
  bar->addWidget(measurementButton);
  bar->addActions({removeAction, copyAction});
  bar->addSeparator();
  bar->addActions({FUndoAction, FRedoAction});
  bar->addSeparator();
  bar->addAction(printAction);
  bar->addAction(compareAction);
}

void TFCatalogueForm::CreateLayout() {
  FSplitter = new QSplitter(Qt::Vertical, this);
  FPages = new QTabWidget(FSplitter);
  FPages->setObjectName(QStringLiteral("PageControl"));
  FEntryList = new TEntryList(FSplitter);
  FEntryList->setObjectName(QStringLiteral("ItemList"));
  FEntryList->setAccessibleName(tr("项目"));
  FEntryList->setEnabled(false);  // until a catalogue is loaded or created
  // The order sets the places in the vertical splitter: index 0 is the page area on top, index 1
  // the list below. resizeEvent hands out its sizes in that order.
  FSplitter->addWidget(FPages);
  FSplitter->addWidget(FEntryList);
  // Keeps the user from dragging either part down to nothing.
  FSplitter->setChildrenCollapsible(false);
  setCentralWidget(FSplitter);

  // RowChosen goes to RowChanged, which only notes the row and tells the document. The pages
  // follow from the document's signal, not from the list.
  connect(FEntryList, &TEntryList::RowChosen, this, [this](int Row) { RowChanged(Row); });
  connect(FEntryList, &TEntryList::Sorted, this, &TFCatalogueForm::ListSorted);
  connect(FEntryList, &TEntryList::DeletePressed, this, &TFCatalogueForm::btnRemoveClick);
  connect(FPages, &QTabWidget::currentChanged, this, &TFCatalogueForm::TabChanged);
  resize(1000, 720);
}

void TFCatalogueForm::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  // The page area keeps about 310 pixels; the list takes the rest.
  const int total = FSplitter->height();
  // The splitter has no height before its first layout, and there is nothing to share out yet.
  if (total <= 0) return;
  // The share is taken from the window's height but applied to the splitter's. With a window 720
  // px high it is 43 percent; a splitter of 650 px then gives the pages 650 * 43 / 100 = 279 px
  // and the list 371.
  const int percent = static_cast<int>(std::lround(kPageAreaHeight * 100.0 / height()));
  // In a window lower than 310 px the percentage passes 100; the limit keeps the list's size from
  // turning negative.
  const int top = std::min(total, total * percent / 100);
  FPages->setMinimumHeight(std::min(top, kPageAreaHeight));
  FSplitter->setSizes({top, total - top});
}

void TFCatalogueForm::SetCaption(const QString& Name) {
  // "[*]" is where the window shows its modified mark.
  setWindowTitle(DisplayName() + QStringLiteral(" - ") + Name + QStringLiteral("[*]"));
  // Set after the title, since Qt shows the mark in place of the "[*]" and warns when the title
  // has none.
  setWindowModified(FDocument->IsModified());
}

// -- the catalogue ----------------------------------------------------------

bool TFCatalogueForm::AskToSave() {
  // A copy is needed: saving may give the document a new name, and the two are compared afterwards
  // to see whether caption and recent files have to follow. False means the user cancelled or the
  // save failed, and the caller must stop.
  const QString before = FDocument->FileName();
  if (!FSession->AskToSave()) return false;
  if (FDocument->FileName() != before) SavedUnderNewName();
  return true;
}

// Does not ask about unsaved changes; a caller with a catalogue open has to go through AskToSave
// first.
void TFCatalogueForm::StartNewCatalogue() {
  FSession->New();
  // Switches the pages off, as there is no entry to edit. The list is enabled all the same, ready
  // for the first entry.
  SetItemCount(0);
  SetCaption(QString());
  FEntryList->setEnabled(true);
}

// Fills the list from the document's catalogue and selects the last row. The list gets plain
// pointers; the catalogue keeps the ownership.
void TFCatalogueForm::ListCatalogue() {
  FEntryList->setEnabled(true);
  std::vector<TTurbineInfo*> entries;
  entries.reserve(static_cast<size_t>(FDocument->Catalogue()->Count()));
  for (const auto& entry : *FDocument->Catalogue()) entries.push_back(entry.get());
  FEntryList->SetEntries(entries);
  SetItemCount(FDocument->Catalogue()->Count());
  // With 12 entries this is row 11. An empty catalogue gives -1, which RowChanged notes without
  // selecting an entry.
  SelectRow(FDocument->Catalogue()->Count() - 1);
}

void TFCatalogueForm::NewClick() {
  // Comes before AskToSave, so that text still being typed counts as a change and the question is
  // not left out. OpenClick, OpenFile and RestoreCopy keep the same order.
  CommitPendingEdit();
  if (!AskToSave()) return;
  StartNewCatalogue();
}

void TFCatalogueForm::OpenClick() {
  CommitPendingEdit();
  if (!AskToSave()) return;
  const QString chosen = ChooseOpenFile(ReadDataPath(), QString());
  // A cancelled choice leaves the present catalogue open and untouched.
  if (chosen.isEmpty()) return;
  // The catalogues the user opened count as recent, not the one at start-up.
  if (OpenCatalogueFile(chosen, ShowMessage) && CurrentFileName() == chosen)
    TRecentFiles().Add(chosen);
}

void TFCatalogueForm::OpenFile(const QString& FileName) {
  CommitPendingEdit();
  // Tested before AskToSave, so that the user is not asked to save for a file that cannot be
  // opened. A missing file also leaves the recent list, where it may have come from.
  if (!QFileInfo(FileName).isFile()) {
    ShowMessage(QMessageBox::Warning,
                tr("档案 %1 不存在。").arg(QDir::toNativeSeparators(FileName)));
    TRecentFiles().Remove(FileName);
    return;
  }
  if (!AskToSave()) return;
  if (OpenCatalogueFile(FileName, ShowMessage) && CurrentFileName() == FileName)
    TRecentFiles().Add(FileName);
}

// Opens FileName through the session and reports problems through Tell, so the constructor can
// delay its messages. False means that nothing new is shown here. The inner callback holds Tell by
// reference and is valid only during this call.
bool TFCatalogueForm::OpenCatalogueFile(const QString& FileName, const TShowMessage& Tell) {
  const bool opened =
      FSession->Open(FileName, [&Tell](TCatalogueSession::TMessage Kind, const QString& Text) {
        Tell(Kind == TCatalogueSession::TMessage::mWarning ? QMessageBox::Warning
                                                           : QMessageBox::Critical,
             Text);
      });
  if (!opened) return false;
  ShowOpenedCatalogue();
  return true;
}

void TFCatalogueForm::ShowOpenedCatalogue() {
  // The session may report success and still leave a catalogue without a file name; the window
  // then looks as it does for a new one.
  if (FDocument->FileName().isEmpty()) {
    SetItemCount(0);
    SetCaption(QString());
    FEntryList->setEnabled(true);
    return;
  }
  ListCatalogue();
  SetCaption(FSession->Caption());
}

void TFCatalogueForm::SaveClick() {
  CommitPendingEdit();
  SaveCatalogue();
}

void TFCatalogueForm::SaveAsClick() {
  CommitPendingEdit();
  SaveCatalogueAs();
}

bool TFCatalogueForm::SaveCatalogue() {
  // Saving a catalogue that has no name yet can ask for one, so the name is compared here as well.
  // SaveCatalogueAs needs no comparison and always runs the follow-up after a successful save.
  const QString before = FDocument->FileName();
  if (!FSession->Save()) return false;
  if (FDocument->FileName() != before) SavedUnderNewName();
  return true;
}

bool TFCatalogueForm::SaveCatalogueAs() {
  if (!FSession->SaveAs()) return false;
  SavedUnderNewName();
  return true;
}

void TFCatalogueForm::SavedUnderNewName() {
  const QString file = FDocument->FileName() + QStringLiteral(".wt");
  SetCaption(FSession->Caption());
  WriteDataPath(QFileInfo(file).absolutePath());
  TRecentFiles().Add(file);
}

// -- the list and the pages --------------------------------------------------

void TFCatalogueForm::AddNewTurbine(TTurbineInfo* NewItem) {
  FEntryList->AddEntry(NewItem);
}

void TFCatalogueForm::SetItemCount(int ItemCount) {
  FPages->setEnabled(ItemCount > 0);
}

void TFCatalogueForm::CommitPendingEdit() {
  // Fields that write into the entry when the focus leaves them (notes,
  // heights, distances, open grid cells) have not done so when a command
  // comes from a key or the tool bar, which take no focus: let them now.
  QWidget* focused = QApplication::focusWidget();
  // Only fields on the pages hold unwritten entry data; the focus in the list or another window is
  // left alone. A second call right after the first finds no such focus and does nothing.
  if (focused != nullptr && FPages->isAncestorOf(focused)) {
    focused->clearFocus();
    // Delivers events posted by the loss of focus now. Otherwise they would wait for the event
    // loop, and the command that called this would run ahead of them.
    QCoreApplication::sendPostedEvents();
  }
}

// Empties the tab widget without deleting a page. Afterwards no page refers to an entry, and
// FShownSet is -1, so that the next ShowPageSet puts a set in again even when it is of the same
// kind.
void TFCatalogueForm::RemovePages() {
  {
    // The tabs going are no tab the user chose (TabChanged).
    const QSignalBlocker quiet(FPages);
    // The pages stay, out of sight, for the next entry of their kind.
    while (FPages->count() > 0) {
      QWidget* page = FPages->widget(FPages->count() - 1);
      FPages->removeTab(FPages->count() - 1);
      // removeTab takes only the tab away and leaves the page a child of the tab widget; the new
      // parent hides it and keeps it for later.
      page->setParent(FPageStore);
    }
  }
  for (IDisplayForm* form : FDisplayList) form->DisplayItem(nullptr);
  FDisplayList.clear();
  FShownSet = -1;
}

void TFCatalogueForm::DeletePages() {
  // FDisplayList points to the pages, so it is emptied before they are deleted.
  RemovePages();
  for (TPageSet& set : FPageSets) {
    for (QWidget* page : set.Pages) delete page;
    // An empty set tells ShowPageSet to build the pages anew; the old pointers would otherwise be
    // put into tabs again.
    set = TPageSet{};
  }
}

// Ends all use of the present entries by the window. It runs when the catalogue is about to be
// replaced, when the last entry goes and when the window is destroyed.
void TFCatalogueForm::CleanItemList() {
  FEntryList->Clear();
  RemovePages();
  FCurrentRow = -1;
}

void TFCatalogueForm::SelectRow(int Row) {
  FEntryList->SetCurrentRow(Row);
  // Called directly, not left to the list's signal: after a sort the row number can be the same
  // while another entry stands in it, and the document still has to be told.
  RowChanged(Row);
}

void TFCatalogueForm::RowChanged(int Row) {
  // Noted before SelectEntry: when the document's signal then reaches ShowCurrentEntry, the row
  // already matches and the list is not set a second time.
  FCurrentRow = Row;
  if (Row < 0) return;
  TTurbineInfo* entry = FEntryList->EntryAt(Row);
  if (entry != nullptr) FDocument->SelectEntry(entry);
}

void TFCatalogueForm::ShowCurrentEntry(TTurbineInfo* Entry) {
  if (Entry == nullptr) {
    RemovePages();
    return;
  }
  // The row of the entry becomes the list's current row (an undo may have
  // made another entry current).
  const int row = FEntryList->RowOf(Entry);
  if (row >= 0 && row != FCurrentRow) {
    FEntryList->SetCurrentRow(row);
    FCurrentRow = row;
  }
  DisplayTurbine(Entry);
}

void TFCatalogueForm::EntryChanged(TTurbineInfo* Entry) {
  const int row = FEntryList->RowOf(Entry);
  // The entry may have no row in the list; then there is nothing to update.
  if (row < 0) return;
  // The pages observe the document themselves; the list row is the window's.
  FEntryList->UpdateTexts(row);
  FEntryList->UpdateMinMax(row);
}

void TFCatalogueForm::EntryAdded(TTurbineInfo* Entry) {
  AddNewTurbine(Entry);
  SetItemCount(FDocument->Catalogue()->Count());
  // The row is looked up by its entry rather than taken as the last one, so the right entry is
  // selected wherever the list put it.
  SelectRow(FEntryList->RowOf(Entry));
}

void TFCatalogueForm::EntryRemoving(TTurbineInfo* Entry) {
  const int row = FEntryList->RowOf(Entry);
  if (row < 0) return;
  FEntryList->RemoveRow(row);
  // The entry is still counted until it is out.
  SetItemCount(FDocument->Catalogue()->Count() - 1);
  // With no row left, the list and pages are cleared. This return also keeps the clamp below
  // valid, since its upper bound would be -1.
  if (FEntryList->RowCount() == 0) {
    CleanItemList();
    return;
  }
  if (FDocument->CurrentEntry() != nullptr) {
    // Another entry stays shown; only its row number may have moved.
    FCurrentRow = FEntryList->RowOf(FDocument->CurrentEntry());
    return;
  }
  // The list's own selection decides which entry is shown next.
  SelectRow(std::clamp(FEntryList->CurrentRow(), 0, FEntryList->RowCount() - 1));
}

void TFCatalogueForm::ListSorted() {
  CommitPendingEdit();
  // The current row stays where it was (the list's selection would follow
  // the moved entry); the current entry is the one that now stands in it.
  if (FCurrentRow < 0 || FCurrentRow >= FEntryList->RowCount()) return;
  SelectRow(FCurrentRow);
}

void TFCatalogueForm::DisplayTurbine(TTurbineInfo* Item) {
  // Painting stays off while tabs are exchanged and pages filled, so the user sees one change and
  // no steps between. Each way out of this method has to turn it on again.
  setUpdatesEnabled(false);
  // Both values are read before ShowPageSet, which may change the tabs. With no tabs the index is
  // -1 and becomes 0, so the first page is chosen.
  const int oldIndex = std::max(FPages->currentIndex(), 0);
  const int oldCount = FPages->count();

  {
    // The tab set and its current tab are the window's doing, and every
    // page is filled here: no tab the user chose (TabChanged).
    const QSignalBlocker quiet(FPages);
    ShowPageSet(Item);
    for (IDisplayForm* page : FDisplayList) page->DisplayItem(Item);

    // The first tab stays first and the last stays last, though the sets differ in length: from
    // index 4 of the 5 measurement pages to index 2 of the 3 product pages. A tab in between leads
    // to index 1.
    int newIndex = 1;
    if (oldIndex == 0)
      newIndex = 0;
    else if (oldIndex == oldCount - 1)
      newIndex = FPages->count() - 1;
    FPages->setCurrentIndex(std::min(newIndex, FPages->count() - 1));
  }

  ShowMinMaxResults();
  setUpdatesEnabled(true);
}

void TFCatalogueForm::ShowPageSet(const TTurbineInfo* Item) {
  // Products use set 0 and every other kind set 1. Entries of the same kind share the pages, which
  // are only filled anew.
  const int kind = Item->Kind() == ekProduct ? 0 : 1;
  if (kind == FShownSet) return;
  RemovePages();
  TPageSet& set = FPageSets[kind];
  // A set is built when an entry of its kind is first shown and is reused after that.
  if (set.Pages.empty()) BuildPageSet(Item->Kind(), set);
  for (size_t tab = 0; tab < set.Pages.size(); ++tab)
    FPages->addTab(set.Pages[tab], set.Captions[tab]);
  // Set after RemovePages, which empties the list. Its order is that of the tabs, so a tab's index
  // finds its form in TabChanged.
  FDisplayList = set.Forms;
  FShownSet = kind;
}

// Makes the pages of one kind and notes widget, form and caption at the same index in three
// vectors. The results page has to be added last: printing takes its graph and text from the last
// form.
void TFCatalogueForm::BuildPageSet(TEntryKind Kind, TPageSet& Set) {
  TBusyCursorScope busy;
  const auto addPage = [&Set](QWidget* Page, IDisplayForm* Form, const QString& Caption) {
    Set.Pages.push_back(Page);
    Set.Forms.push_back(Form);
    Set.Captions.push_back(Caption);
  };
  auto* general = new TGeneralForm(*FDocument, FPageStore);
  addPage(general, general, tr("一般"));

  if (Kind == ekProduct) {
    auto* product = new TProductInfoForm(*FDocument, FPageStore);
    addPage(product, product, tr("Lw以及功率"));
    auto* results = new TWindResultForm(*FDocument, FPageStore);
    addPage(results, results, tr("结果"));
    return;
  }
  auto* measure = new TMeasureForm(*FDocument, FPageStore);
  auto* background = new TBackgroundLevelForm(*FDocument, FPageStore);
  auto* adjust = new TAdjustForm(*FDocument, FPageStore);
  auto* results = new TMeasureWindResultForm(*FDocument, FPageStore);
  addPage(measure, measure, tr("测量数据"));
  addPage(background, background, tr("背景数据"));
  addPage(adjust, adjust, tr("方向性"));
  addPage(results, results, tr("结果"));
}

void TFCatalogueForm::TabChanged(int Index) {
  TTurbineInfo* entry = FDocument->CurrentEntry();
  if (entry == nullptr) return;
  // Qt gives -1 when no tab is left, and the upper test keeps the index within the forms now
  // shown.
  if (Index >= 0 && Index < static_cast<int>(FDisplayList.size()))
    FDisplayList[static_cast<size_t>(Index)]->DisplayItem(entry);
}

void TFCatalogueForm::ShowMinMaxResults() {
  TTurbineInfo* entry = FDocument->CurrentEntry();
  if (entry == nullptr) return;
  const int row = FEntryList->RowOf(entry);
  // The row can be missing while the list is being filled or emptied; the entry then has nothing
  // to update there.
  if (row >= 0) FEntryList->UpdateMinMax(row);
}

// -- entries -------------------------------------------------------------------

void TFCatalogueForm::AddEntry(std::unique_ptr<TTurbineInfo> Entry, const QString& Name) {
  // The pending text belongs to the entry still shown. It has to be written before the new entry
  // becomes current and the pages turn to that one.
  CommitPendingEdit();
  FDocument->AddEntry(std::move(Entry), Name);
}

void TFCatalogueForm::btnAddFullOctaveClick() {
  AddEntry(std::make_unique<TTurbineProductInformation>(kOctave, kNewProductModes),
           tr("增加产品信息"));
}

void TFCatalogueForm::btnAddOneThirdOctaveClick() {
  AddEntry(std::make_unique<TTurbineProductInformation>(kThirdOctave, kNewProductModes),
           tr("增加产品信息"));
}

void TFCatalogueForm::btnAddFullOctaveMeasurementClick() {
  AddEntry(std::make_unique<TTurbineMeasurementInformation>(kOctave), tr("增加测量数据"));
}

void TFCatalogueForm::btnAddOneThirdOctaveMeasurementClick() {
  AddEntry(std::make_unique<TTurbineMeasurementInformation>(kThirdOctave), tr("增加测量数据"));
}

void TFCatalogueForm::CloneItem() {
  // Runs before CloneEntry, so that the copy holds what the user has just typed and not the state
  // before it.
  CommitPendingEdit();
  if (TTurbineInfo* entry = FDocument->CurrentEntry())
    AddEntry(entry->CloneEntry(), tr("复制项目"));
}

void TFCatalogueForm::btnRemoveClick() {
  CommitPendingEdit();
  if (FDocument->Catalogue() == nullptr || FDocument->Catalogue()->Count() == 0) return;
  // The entry shown, also when further rows are selected for a comparison.
  const int selected = FEntryList->CurrentRow();
  if (selected < 0) return;
  // Anything but OK, including a closed box, keeps the entry.
  if (Ask(tr("移除选择的项?"), QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) return;
  // The entry is found from its row: sorting changes the rows, not the catalogue.
  if (TTurbineInfo* entry = FEntryList->EntryAt(selected))
    FDocument->RemoveEntry(*entry, tr("删除项目"));
}

// -- printing, help, closing ----------------------------------------------------

TPicture TFCatalogueForm::getCurrentGraph() {
  if (FDisplayList.empty()) return {};
  // The results page is the last of both page sets. Its graph is taken whichever tab is in front;
  // a last page that offers no results gives an empty picture.
  auto* results = dynamic_cast<IResultsPage*>(FDisplayList.back());
  return results != nullptr ? results->CurrentGraph() : TPicture();
}

QString TFCatalogueForm::getCurrentTxt() const {
  if (FDisplayList.empty()) return {};
  // The same lookup for the text that goes with the graph; without a results page the text is
  // empty.
  const auto* results = dynamic_cast<const IResultsPage*>(FDisplayList.back());
  return results != nullptr ? results->PrintedTxt() : QString();
}

void TFCatalogueForm::PrintButtonClick() {
  CommitPendingEdit();
  // Without a current entry there is nothing to print.
  if (FDocument->CurrentEntry() == nullptr) return;
  TfrmPrintWT dialog(this);
  // Entry, graph and text are handed over together after the pending edit was written.
  dialog.SetProject(FDocument->CurrentEntry(),
                    QCoreApplication::applicationDirPath() + QDir::separator(), getCurrentGraph(),
                    getCurrentTxt());
  dialog.exec();
}

void TFCatalogueForm::ImportTableClick() {
  CommitPendingEdit();
  const QString file = QFileDialog::getOpenFileName(this, tr("从表格导入"), ReadDataPath(),
                                                    tr("表格 (*.csv *.txt)"));
  if (file.isEmpty()) return;
  TTableImportDialog options(file, this);
  // The dialog only gathers the options; the import itself is a separate method that works without
  // a file or option dialog.
  if (options.exec() == QDialog::Accepted) ImportTable(file, options.Options());
}

void TFCatalogueForm::ImportTable(const QString& File, const TProductTableOptions& Options) {
  TTableImport table = ImportProductTable(File, Options);
  // A null Entry is the sign of failure, and Error then says why. The catalogue has not been
  // touched at that point.
  if (!table.Entry) {
    ShowMessage(QMessageBox::Warning, table.Error);
    return;
  }
  AddEntry(std::move(table.Entry), tr("从表格导入"));
}

void TFCatalogueForm::CompareClick() {
  CommitPendingEdit();
  ShowComparison(*FDocument->Catalogue(), FEntryList->SelectedEntries(), this);
}

void TFCatalogueForm::Help1Click() {
  if (!ShowHelpContents()) ShowMessage(QMessageBox::Information, HelpMissingText());
}

void TFCatalogueForm::About1Click() {
  TfrmAboutWT about(this);
  about.exec();
}

void TFCatalogueForm::closeEvent(QCloseEvent* Event) {
  // Once the session is ending its questions are over, so the window closes without asking again.
  // EndBySignal leads here without an answer from the user.
  if (FSession->Ending()) {
    Event->accept();
    return;
  }
  CommitPendingEdit();
  // Every open layout is asked first, then the catalogue; the answers count
  // only when the whole quit goes ahead.
  if (!FSession->Quit()) {
    // A cancelled question or failed save stops the quit: the window stays open and so do all
    // layout windows.
    Event->ignore();
    return;
  }
  // The layouts were saved or let go: their windows close without asking,
  // so that no window (and no process) is left behind.
  for (TLayoutWindow* window : LayoutWindows()) window->CloseAnswered();
  Event->accept();
}

// -- ending and recovery -------------------------------------------------------

int TFCatalogueForm::EndBySignal() {
  // On a repeated call the pending text has been written already, and the fields are left alone.
  if (!FSession->Ending()) CommitPendingEdit();
  const int status = FSession->EndBySignal();
  // Every event loop ends, a question box's too; its caller then sees no
  // answer (AskToSave keeps the changes).
  QCoreApplication::exit(status);
  return status;
}

// Goes through the catalogue copies first and then the layout copies, one question each. Copies
// not reached, because the program is ending, stay on disk for the next start.
void TFCatalogueForm::OfferRecoveryCopies() {
  // One question per copy: Untitled and Named word it (Named takes the file
  // name), Restore opens it. False once the program is ending.
  const auto offer = [this](const TRecoveryCopy& Copy, const QString& Untitled,
                            const QString& Named, const std::function<void()>& Restore) {
    if (FSession->Ending()) return false;
    // The copy's time is turned into local time and written in the user's short format, so that it
    // can be compared with a clock.
    const QString time = QLocale().toString(Copy.Time.toLocalTime(), QLocale::ShortFormat);
    const QString pid = QString::number(Copy.Pid);
    // A copy of an unnamed document has no origin file, and its text takes two values, not three.
    // All values go into one arg call, which replaces them in a single pass, so a "%1" within a
    // file name stays as it is.
    const QString question =
        Copy.Origin.FileName.isEmpty()
            ? Untitled.arg(pid, time)
            : Named.arg(pid, QDir::toNativeSeparators(Copy.Origin.FileName), time);
    // The answer is the index of the button: 0 restores, 1 deletes. Any other value, also that of
    // a closed box, keeps the copy.
    switch (Choose(question + RecoveryChoices(), {tr("恢复"), tr("删除"), tr("以后再说")})) {
      case 0:
        Restore();
        break;
      case 1:
        TCatalogueRecovery::Discard(Copy);
        break;
      default:
        break;  // kept for the next start
    }
    return true;
  };
  for (const TRecoveryCopy& copy : TCatalogueRecovery::FindLeftBehind(Recovery().Directory())) {
    // There is one catalogue at a time, so restoring a second copy replaces the first; RestoreCopy
    // asks about saving before it does.
    if (!offer(copy,
               tr("Velmora（进程 %1）没有正常结束，一个未命名的数据库在 %2 "
                  "的未保存修改留在一份恢复副本中。"),
               tr("Velmora（进程 %1）没有正常结束，数据库 %2 在 %3 的未保存修改留在一份恢复副本中。"),
               [&] { RestoreCopy(copy); }))
      return;
  }
  for (const TRecoveryCopy& copy : FSession->LayoutCopiesLeftBehind()) {
    if (!offer(copy,
               tr("Velmora（进程 %1）没有正常结束，一个未命名的布局在 %2 "
                  "的未保存修改留在一份恢复副本中。"),
               tr("Velmora（进程 %1）没有正常结束，布局 %2 在 %3 的未保存修改留在一份恢复副本中。"),
               [&] {
                 // The null test matters: OpenLayoutWindow takes null as a request for a new
                 // layout and would open an empty window after a failed restore. Restored layouts
                 // get a window each and do not replace one another.
                 if (TLayoutDocument* layout = FSession->RestoreLayoutCopy(copy))
                   OpenLayoutWindow(layout);
               }))
      return;
  }
}

QString TFCatalogueForm::RecoveryChoices() {
  return tr("\n\n恢复：以原来的名称打开这些修改（尚未保存）。\n删除：丢弃这些修改。\n以后再说：保留"
            "副本，下次启动时再问。");
}

// Replaces the open catalogue by the recovered one. False means that the user cancelled or the
// copy could not be restored, and the list and caption are then not renewed here.
bool TFCatalogueForm::RestoreCopy(const TRecoveryCopy& Copy) {
  CommitPendingEdit();
  if (!AskToSave()) return false;
  if (!FSession->RestoreCopy(Copy)) return false;
  ListCatalogue();
  // Follows the restore because the caption and the modified mark are read from the session and
  // document as they now stand.
  SetCaption(FSession->Caption());
  return true;
}
