/*
 * Shows recorded pages one at a time in a modal window and reports whether the user chose to
 * print. The page size and the pages come in first, then Execute selects page 0 and runs the
 * dialog. Toolbar actions and keys both end in SetActivePage, SetZoomMode or ScrollBy, which keep
 * the active page and the zoom mode. LayoutPage derives the size and place of the paint box from
 * the zoom mode and the window size, and the paint box calls back into PaintPage to draw the
 * active page.
 */
#include "catalogue/ui/frm_print_preview.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "catalogue/print/preview_job.h"
#include "catalogue/print/qt/qt_picture_replay.h"
#include "catalogue/print/qt/qt_printer_device.h"

namespace {
constexpr int kPageMargin = 20;  // px around the page
constexpr QSize kDesignClientSize{683, 479};
constexpr QSize kMinimumClientSize{400, 300};
}  // namespace

// The white page of the preview; paints through its window.
class TPreviewPaintBox : public QWidget {
 public:
  TPreviewPaintBox(TFrmPrintPreview& AOwner, QWidget* AParent) : QWidget(AParent), FOwner(AOwner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    FOwner.PaintPage(p, width(), height());
  }

 private:
  // The owner is also an ancestor in the widget tree, so the box is destroyed along with it.
  TFrmPrintPreview& FOwner;
};

TFrmPrintPreview::TFrmPrintPreview(QWidget* AOwner) : TStorePosForm(AOwner) {
  setObjectName(QStringLiteral("FrmPrintPreview"));
  setWindowTitle(tr("预览打印"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinimumClientSize);
  resize(kDesignClientSize);

  // The object name given here is the key by which Action finds the command, so renaming one
  // breaks its lookup.
  const auto makeAction = [this](QAction*& Target, const char* Name, const QString& Caption,
                                 const QString& Hint, QStyle::StandardPixmap Icon) {
    Target = new QAction(style()->standardIcon(Icon), Caption, this);
    Target->setObjectName(QString::fromLatin1(Name));
    Target->setToolTip(Hint);
    Target->setStatusTip(Hint);
  };
  makeAction(aliPrint, "aliPrint", tr("打印(&P)"), tr("打印"), QStyle::SP_DialogSaveButton);
  aliPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  makeAction(aliCancel, "aliCancel", tr("取消"), tr("取消"), QStyle::SP_DialogCancelButton);
  aliCancel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  makeAction(aliFirstPage, "aliFirstPage", tr("第一页"), tr("第一页"),
             QStyle::SP_MediaSkipBackward);
  makeAction(aliPreviousPage, "aliPreviousPage", tr("上一页"), tr("上一页"),
             QStyle::SP_MediaSeekBackward);
  makeAction(aliNextPage, "aliNextPage", tr("下一页"), tr("下一页"), QStyle::SP_MediaSeekForward);
  makeAction(aliLastPage, "aliLastPage", tr("最后一页"), tr("最后一页"),
             QStyle::SP_MediaSkipForward);
  makeAction(aliZoomNormal, "aliZoomNormal", QString(), tr("显示全页"),
             QStyle::SP_TitleBarNormalButton);
  makeAction(aliZoomAndHalf, "aliZoomAndHalf", QString(), tr("显示每页的宽度"),
             QStyle::SP_TitleBarMaxButton);
  makeAction(aliZoomTwice, "aliZoomTwice", QString(), tr("细节显示"),
             QStyle::SP_FileDialogContentsView);
  // The zoom commands show their hint where a caption would stand.
  aliZoomNormal->setIconText(aliZoomNormal->toolTip());
  aliZoomAndHalf->setIconText(aliZoomAndHalf->toolTip());
  aliZoomTwice->setIconText(aliZoomTwice->toolTip());
  // The group is exclusive: checking one zoom command unchecks the others.
  auto* zoomGroup = new QActionGroup(this);
  for (QAction* a : {aliZoomNormal, aliZoomAndHalf, aliZoomTwice}) {
    a->setCheckable(true);
    zoomGroup->addAction(a);
  }
  // Matches the initial FZoomMode. setChecked does not emit triggered, so no layout runs from
  // here.
  aliZoomNormal->setChecked(true);

  connect(aliPrint, &QAction::triggered, this, [this] {
    if (aliPrint->isEnabled()) accept();
  });
  connect(aliCancel, &QAction::triggered, this, &QDialog::reject);
  // The page commands may ask for a page out of range, since SetActivePage clamps the number.
  connect(aliFirstPage, &QAction::triggered, this, [this] { SetActivePage(0); });
  connect(aliPreviousPage, &QAction::triggered, this, [this] { SetActivePage(FActivePage - 1); });
  connect(aliNextPage, &QAction::triggered, this, [this] { SetActivePage(FActivePage + 1); });
  connect(aliLastPage, &QAction::triggered, this, [this] { SetActivePage(PageCount() - 1); });
  connect(aliZoomNormal, &QAction::triggered, this, [this] { SetZoomMode(ZoomPage); });
  connect(aliZoomAndHalf, &QAction::triggered, this, [this] { SetZoomMode(ZoomWidth); });
  connect(aliZoomTwice, &QAction::triggered, this, [this] { SetZoomMode(ZoomTwiceWidth); });

  FToolBar = new QToolBar(this);
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  FToolBar->addAction(aliPrint);
  FToolBar->addAction(aliCancel);
  FToolBar->addSeparator();
  FToolBar->addActions({aliFirstPage, aliPreviousPage, aliNextPage, aliLastPage});
  FToolBar->addSeparator();
  FToolBar->addActions({aliZoomNormal, aliZoomAndHalf, aliZoomTwice});

  FScrollArea = new QScrollArea(this);
  // LayoutPage sizes the canvas itself; a resizable widget would be stretched to the viewport
  // instead.
  FScrollArea->setWidgetResizable(false);
  // With the focus, the scroll area would take the arrow and page keys before keyPressEvent saw
  // them.
  FScrollArea->setFocusPolicy(Qt::NoFocus);
  // Created without a parent, because setWidget below hands its ownership to the scroll area.
  FCanvasArea = new QWidget;
  FPaintBox = new TPreviewPaintBox(*this, FCanvasArea);
  FPaintBox->move(kPageMargin, kPageMargin);
  FScrollArea->setWidget(FCanvasArea);
  // Wheel events over the page are not handled by the page or the canvas and arrive at the
  // viewport, where eventFilter takes them.
  FScrollArea->viewport()->installEventFilter(this);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setSizeGripEnabled(false);
  // A placeholder until the first SetActivePage writes the real numbers.
  FPagePanel = new QLabel(tr("第1页共 N页"), FStatusBar);
  FPagePanel->setAlignment(Qt::AlignCenter);
  FPagePanel->setFixedWidth(100);
  FSecondPanel = new QLabel(FStatusBar);
  FSecondPanel->setFixedWidth(50);
  FStatusBar->addWidget(FPagePanel);
  FStatusBar->addWidget(FSecondPanel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(FScrollArea, 1);
  layout->addWidget(FStatusBar);

  FScrollbarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  FScrollbarWidth = FScrollbarHeight;
  UpdateNavigation();
}

TFrmPrintPreview::~TFrmPrintPreview() = default;

QWidget* TFrmPrintPreview::PaintBox() const {
  return FPaintBox;
}

// Returns null when no action has that name.
QAction* TFrmPrintPreview::Action(const char* Name) const {
  return findChild<QAction*>(QString::fromLatin1(Name));
}

QString TFrmPrintPreview::StatusText() const {
  return FPagePanel->text();
}

void TFrmPrintPreview::SetBtPrint(bool ABool) {
  aliPrint->setEnabled(ABool);
}

// Only the address is kept, so the picture must stay alive and in place as long as the window can
// paint it. The page total in the status bar is not refreshed here but at the next page change.
void TFrmPrintPreview::AddPage(const TRecordedPicture& AValue) {
  FMetaFiles.push_back(&AValue);
  UpdateNavigation();
}

bool TFrmPrintPreview::Execute() {
  // With nothing to show, the window never opens and the answer is "do not print".
  if (FMetaFiles.empty()) return false;
  SetActivePage(0);
  const int result = exec();
  return result == QDialog::Accepted && aliPrint->isEnabled();
}

void TFrmPrintPreview::SetActivePage(int n) {
  // With three pages, 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 for
  // an empty list, as clamp requires a range that is not reversed.
  n = std::clamp(n, 0, std::max(PageCount() - 1, 0));
  if (n == FActivePage) return;
  FActivePage = n;
  FPagePanel->setText(tr("第 %1 页, 共 %2 页").arg(FActivePage + 1).arg(PageCount()));
  UpdateNavigation();
  FPaintBox->update();
}

// Before any page is added FActivePage is -1 and the last index is also -1, so all four commands
// are disabled.
void TFrmPrintPreview::UpdateNavigation() {
  aliFirstPage->setEnabled(FActivePage > 0);
  aliPreviousPage->setEnabled(FActivePage > 0);
  aliLastPage->setEnabled(FActivePage < PageCount() - 1);
  aliNextPage->setEnabled(FActivePage < PageCount() - 1);
}

void TFrmPrintPreview::SetZoomMode(eZooms AMode) {
  if (AMode != FZoomMode) {
    FZoomMode = AMode;
    LayoutPage();
  }
  // Set even when the mode stays the same, so the check marks agree with FZoomMode whether a key
  // or the toolbar asked.
  aliZoomNormal->setChecked(FZoomMode == ZoomPage);
  aliZoomAndHalf->setChecked(FZoomMode == ZoomWidth);
  aliZoomTwice->setChecked(FZoomMode == ZoomTwiceWidth);
}

void TFrmPrintPreview::LayoutPage() {
  // Nothing is laid out until both print sizes are set; this also keeps the divisions below away
  // from zero.
  if (FPrintWidth <= 0 || FPrintHeight <= 0) return;
  // Only the proportion of the print sizes matters, not their unit: 1000 by 1500 gives 1.5.
  const double ratio = static_cast<double>(FPrintHeight) / FPrintWidth;
  const int W = width();
  const int H = height() - FStatusBar->height() - FToolBar->height();
  int pageWidth = 0;
  int pageHeight = 0;
  // With ratio 1.5, W 683 and H 440, the whole page is 400 high and 266 wide, the width mode gives
  // 643 by 964, and the double width 1326 by 1989.
  switch (FZoomMode) {
    case ZoomPage:
      pageHeight = H - 2 * kPageMargin;
      pageWidth = static_cast<int>(pageHeight / ratio);
      break;
    case ZoomWidth:
      pageWidth = W - 2 * kPageMargin;
      pageHeight = static_cast<int>(pageWidth * ratio);
      break;
    case ZoomTwiceWidth:
      pageWidth = 2 * W - 2 * kPageMargin;
      pageHeight = static_cast<int>(pageWidth * ratio);
      break;
  }
  // A window no larger than the two margins would otherwise give a size of zero or less.
  pageWidth = std::max(pageWidth, 1);
  pageHeight = std::max(pageHeight, 1);
  FPaintBox->resize(pageWidth, pageHeight);

  // The canvas is as large as the scroll range; without scrolling it is the
  // visible area and the page is centred in it.
  const QSize visible = FScrollArea->maximumViewportSize();
  int left = 0;
  int top = 0;
  int rangeWidth = visible.width();
  int rangeHeight = visible.height();
  // In width mode the page is exactly W - 40 wide, so it counts as fitting: with W 683 and 16 px
  // scroll bars it lies at (683 - 643 - 16) / 2 = 12.
  if (W - 2 * kPageMargin < pageWidth) {
    rangeWidth = pageWidth + FScrollbarWidth + kPageMargin;
    left = kPageMargin;
  } else {
    left = (W - pageWidth - FScrollbarWidth) / 2;
  }
  // A page 964 high in H 440 does not fit: it starts at 20 and the canvas becomes 964 + 16 + 20 =
  // 1000 high, which leaves 16 px below the page.
  if (H - 2 * kPageMargin < pageHeight) {
    rangeHeight = pageHeight + FScrollbarHeight + kPageMargin;
    top = kPageMargin;
  } else {
    top = (H - pageHeight - FScrollbarHeight) / 2;
  }
  FCanvasArea->resize(std::max(rangeWidth, left + pageWidth),
                      std::max(rangeHeight, top + pageHeight));
  FPaintBox->move(left, top);
  // Each new layout, also one after a resize, starts again at the top left corner of the page.
  FScrollArea->horizontalScrollBar()->setValue(0);
  FScrollArea->verticalScrollBar()->setValue(0);
  FPaintBox->update();
}

// Paper and frame come first and the recorded picture is drawn over them, filling the whole box. w
// and h are the size of the paint box, so the picture scales with the zoom.
void TFrmPrintPreview::PaintPage(QPainter& Canvas, int w, int h) {
  Canvas.fillRect(0, 0, w, h, Qt::white);
  Canvas.setPen(Qt::black);
  // A frame whose right and bottom edges are doubled, like a shadow.
  Canvas.drawLine(0, 0, w - 1, 0);
  Canvas.drawLine(w - 1, 0, w - 1, h - 1);
  Canvas.drawLine(w - 1, h - 1, 0, h - 1);
  Canvas.drawLine(0, h - 1, 0, 0);
  Canvas.drawLine(w - 2, 0, w - 2, h - 2);
  Canvas.drawLine(w - 2, h - 2, 0, h - 2);
  // FActivePage is -1 before the first selection and can be 0 with an empty list; both leave the
  // page blank.
  if (FActivePage >= 0 && FActivePage < PageCount())
    DrawPage(Canvas, QRect(0, 0, w, h), *FMetaFiles[static_cast<size_t>(FActivePage)]);
}

// Virtual, so a derived window can draw the page differently while PaintPage keeps the paper, the
// frame and the choice of page.
void TFrmPrintPreview::DrawPage(QPainter& Canvas, const QRect& Rect, const TRecordedPicture& Page) {
  DrawRecordedPicture(Canvas, Page, QRectF(Rect));
}

// Steps from whole page to width to double width and stops there; ZoomOut goes the same way back.
void TFrmPrintPreview::ZoomIn() {
  if (FZoomMode == ZoomPage)
    SetZoomMode(ZoomWidth);
  else if (FZoomMode == ZoomWidth)
    SetZoomMode(ZoomTwiceWidth);
}

void TFrmPrintPreview::ZoomOut() {
  if (FZoomMode == ZoomTwiceWidth)
    SetZoomMode(ZoomWidth);
  else if (FZoomMode == ZoomWidth)
    SetZoomMode(ZoomPage);
}

// The scroll bars limit the values to their range, so a step past an edge stops at the edge.
void TFrmPrintPreview::ScrollBy(int dx, int dy) {
  QScrollBar* h = FScrollArea->horizontalScrollBar();
  QScrollBar* v = FScrollArea->verticalScrollBar();
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
}

void TFrmPrintPreview::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_PageUp:
      SetActivePage(FActivePage - 1);
      return;
    case Qt::Key_PageDown:
      SetActivePage(FActivePage + 1);
      return;
    case Qt::Key_End:
      SetActivePage(PageCount() - 1);
      return;
    case Qt::Key_Home:
      SetActivePage(0);
      return;
    case Qt::Key_Left:
      // An arrow key moves by half the window: 341 px at a width of 683.
      ScrollBy(-width() / 2, 0);
      return;
    case Qt::Key_Right:
      ScrollBy(width() / 2, 0);
      return;
    case Qt::Key_Up:
      ScrollBy(0, -height() / 2);
      return;
    case Qt::Key_Down:
      ScrollBy(0, height() / 2);
      return;
    case Qt::Key_Plus:
      ZoomIn();
      return;
    case Qt::Key_Minus:
      ZoomOut();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter gives the OK result, which prints only when printing is enabled.
      accept();
      return;
    default:
      TStorePosForm::keyPressEvent(Event);  // Escape: the Cancel result
  }
}

bool TFrmPrintPreview::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FScrollArea->viewport() && Event->type() == QEvent::Wheel) {
    // Turning the wheel away from the user (a positive delta) scrolls up.
    ScrollBy(0, -static_cast<QWheelEvent*>(Event)->angleDelta().y());
    // Keeps the scroll area from handling the same wheel event and scrolling again.
    return true;
  }
  return TStorePosForm::eventFilter(Watched, Event);
}

void TFrmPrintPreview::resizeEvent(QResizeEvent* Event) {
  TStorePosForm::resizeEvent(Event);
  LayoutPage();
}

// SetWidth and SetHeight only store their values; this layout applies them even if no resize
// follows.
void TFrmPrintPreview::showEvent(QShowEvent* Event) {
  TStorePosForm::showEvent(Event);
  LayoutPage();
}

bool PreviewPrint(QWidget* Owner, QPrinter& Reference,
                  const std::function<void(TPrintJob&)>& Fill) {
  // Declared before the job that refers to it, so it is destroyed after the job.
  TQtPrinterDevice device(Reference);
  TPreviewJob job(device, [Owner] { return std::make_unique<TFrmPrintPreview>(Owner); });
  // Runs to its end before the preview starts, so the pages are recorded by then.
  Fill(job);
  return job.Preview(true);
}
