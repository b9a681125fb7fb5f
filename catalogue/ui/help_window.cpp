/*
 * Shows an HTML guide in a text browser with a contents list, history buttons and a search field.
 * The browser's source is the shared state: ShowGuide, a contents entry and a link to a local file
 * all set it, and its sourceChanged signal rebuilds the contents through FillContents. The
 * connections are made in the constructor, so the first ShowGuide already fills the list.
 */
#include "catalogue/ui/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

namespace {

constexpr int kWidth = 900;          // px at first show
constexpr int kHeight = 650;         // px
constexpr int kContentsWidth = 240;  // px of the contents beside the text
constexpr int kAnchorRole = Qt::UserRole;

// The anchor a heading block starts with ("topic-1100"), empty when none.
QString BlockAnchor(const QTextBlock& Block) {
  // An anchor belongs to the character format of a text fragment, not to the block, so the
  // fragments are searched in order and the first name found wins.
  for (auto it = Block.begin(); !it.atEnd(); ++it) {
    const QStringList names = it.fragment().charFormat().anchorNames();
    if (!names.isEmpty()) return names.first();
  }
  return QString();
}

}  // namespace

THelpWindow::THelpWindow(QWidget* Parent) : QMainWindow(Parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  // Closing only hides the window, so the same object can be shown again with its history.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(kWidth, kHeight);

  auto* splitter = new QSplitter(this);
  FContents = new QTreeWidget(splitter);
  FContents->setObjectName(QStringLiteral("HelpContents"));
  FContents->setHeaderLabel(tr("目录"));
  FContents->setRootIsDecorated(false);
  FBrowser = new QTextBrowser(splitter);
  FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
  // Stops the browser from following links by itself; the anchorClicked handler below decides
  // where each one opens.
  FBrowser->setOpenLinks(false);
  splitter->addWidget(FContents);
  splitter->addWidget(FBrowser);
  // Extra width goes to the text at index 1, while the contents keep theirs.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({kContentsWidth, kWidth - kContentsWidth});
  setCentralWidget(splitter);

  QToolBar* bar = addToolBar(tr("帮助"));
  bar->setObjectName(QStringLiteral("HelpToolBar"));
  bar->setMovable(false);
  FBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("后退(&B)"));
  FBack->setObjectName(QStringLiteral("actHelpBack"));
  FBack->setShortcut(QKeySequence::Back);
  FBack->setEnabled(false);
  FForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("前进(&F)"));
  FForward->setObjectName(QStringLiteral("actHelpForward"));
  FForward->setShortcut(QKeySequence::Forward);
  FForward->setEnabled(false);
  QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("目录(&C)"));
  home->setObjectName(QStringLiteral("actHelpHome"));
  bar->addSeparator();
  auto* searchLabel = new QLabel(tr("查找(&S):"), bar);
  FSearch = new QLineEdit(bar);
  FSearch->setObjectName(QStringLiteral("HelpSearch"));
  FSearch->setClearButtonEnabled(true);
  FSearch->setMaximumWidth(kContentsWidth);
  searchLabel->setBuddy(FSearch);
  bar->addWidget(searchLabel);
  bar->addWidget(FSearch);
  QAction* find = new QAction(this);
  find->setShortcut(QKeySequence::Find);
  connect(find, &QAction::triggered, FSearch, [this] {
    FSearch->setFocus();
    FSearch->selectAll();
  });
  // The action has no button or menu entry; adding it to the window is what makes its shortcut
  // work.
  addAction(find);

  connect(FBack, &QAction::triggered, FBrowser, &QTextBrowser::backward);
  connect(FForward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
  connect(home, &QAction::triggered, FBrowser, &QTextBrowser::home);
  connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QAction::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QAction::setEnabled);
  connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] { FillContents(); });
  connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& Link) {
    // Links within the guide's files stay here; others (the maker's site,
    // mail) open outside.
    const QUrl target = FBrowser->source().resolved(Link);
    if (target.isLocalFile())
      FBrowser->setSource(target);
    else
      QDesktopServices::openUrl(target);
  });
  connect(FContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* Item) {
    QUrl url = FBrowser->source();
    // Read the anchor before calling setSource: the source change runs FillContents, which deletes
    // Item along with the rest of the list. Item must not be used after that call.
    url.setFragment(Item->data(0, kAnchorRole).toString());
    FBrowser->setSource(url);
  });
  // Lets a single click navigate also where the platform activates items by double click.
  connect(FContents, &QTreeWidget::itemClicked, FContents, &QTreeWidget::itemActivated);
  connect(FSearch, &QLineEdit::returnPressed, this, [this] {
    // returnPressed does not tell which modifiers were held, so Shift is asked for separately.
    const bool backward = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    Find(FSearch->text(), backward);
  });
}

bool THelpWindow::ShowGuide(const QString& GuideFile, const QString& Anchor) {
  if (!QFileInfo::exists(GuideFile)) return false;
  QUrl url = QUrl::fromLocalFile(QFileInfo(GuideFile).absoluteFilePath());
  if (!Anchor.isEmpty()) url.setFragment(Anchor);
  FBrowser->setSource(url);
  // The title belongs to the loaded document, so it can be read only after setSource.
  const QString title = FBrowser->documentTitle();
  setWindowTitle(title.isEmpty() ? tr("帮助") : title);
  return true;
}

bool THelpWindow::Find(const QString& Text, bool Backward) {
  if (Text.isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      Backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  // A hit becomes the browser's selection, so the next call continues from it. The search ignores
  // case, as no case flag is set.
  if (FBrowser->find(Text, flags)) return true;
  // Once round from the other end.
  QTextCursor cursor = FBrowser->textCursor();
  // Forward search restarts at the top, backward search at the end. If the only match lies above
  // the cursor, the first forward search fails and the second finds it. Without any match the
  // cursor stays at that end.
  cursor.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
  FBrowser->setTextCursor(cursor);
  return FBrowser->find(Text, flags);
}

void THelpWindow::FillContents() {
  FContents->clear();
  const QTextDocument* document = FBrowser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // Ordinary paragraphs have level 0. Levels 1 and 2 both become top-level items, so the list is
    // flat.
    if (level < 1 || level > 2) continue;
    const QString anchor = BlockAnchor(block);
    // Without an anchor the entry would have nowhere to lead.
    if (anchor.isEmpty()) continue;
    auto* item = new QTreeWidgetItem(FContents, {block.text().trimmed()});
    item->setData(0, kAnchorRole, anchor);
  }
}
