#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "catalogue/print/preview_window.h"
#include "catalogue/ui/auto_pos_form.h"

class QAction;
class QPrinter;
class QLabel;
class QPainter;
class QScrollArea;
class QToolBar;
class QStatusBar;
class TPreviewPaintBox;
class TPrintJob;

// The print preview: the pages a preview job recorded, one at a time, scaled
// to the window in one of three zoom modes, with page navigation and a print
// command. Modal; the job learns from Execute whether the user chose to print.
// Remembers its placement (section "TFrmPrintPreview").
class TFrmPrintPreview : public TStorePosForm, public IPreviewWindow {
  Q_OBJECT

 public:
  enum eZooms { ZoomPage, ZoomWidth, ZoomTwiceWidth };

  explicit TFrmPrintPreview(QWidget* AOwner);
  ~TFrmPrintPreview() override;

  // IPreviewWindow
  void SetWidth(int AValue) override { FPrintWidth = AValue; }
  void SetHeight(int AValue) override { FPrintHeight = AValue; }
  void SetBtPrint(bool ABool) override;
  void AddPage(const TRecordedPicture& AValue) override;
  bool Execute() override;

  void SetActivePage(int n);
  void SetZoomMode(eZooms AMode);
  void LayoutPage();

  int ActivePage() const { return FActivePage; }
  int PageCount() const { return static_cast<int>(FMetaFiles.size()); }
  eZooms ZoomMode() const { return FZoomMode; }
  QWidget* PaintBox() const;
  QScrollArea* ScrollArea() const { return FScrollArea; }
  QAction* Action(const char* Name) const;
  QString StatusText() const;

  // Paints the page into Rect: the recorded picture stretched to fill it.
  virtual void DrawPage(QPainter& Canvas, const QRect& Rect, const TRecordedPicture& Page);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class TPreviewPaintBox;
  void PaintPage(QPainter& Canvas, int w, int h);
  void UpdateNavigation();
  void ZoomIn();
  void ZoomOut();
  void ScrollBy(int dx, int dy);

  int FPrintHeight = 0;
  int FPrintWidth = 0;
  int FActivePage = -1;
  eZooms FZoomMode = ZoomPage;
  int FScrollbarHeight = 0;
  int FScrollbarWidth = 0;
  std::vector<const TRecordedPicture*> FMetaFiles;  // not owned: the job keeps the pages

  QToolBar* FToolBar = nullptr;
  QScrollArea* FScrollArea = nullptr;
  QWidget* FCanvasArea = nullptr;
  TPreviewPaintBox* FPaintBox = nullptr;
  QStatusBar* FStatusBar = nullptr;
  QLabel* FPagePanel = nullptr;
  QLabel* FSecondPanel = nullptr;
  QAction* aliPrint = nullptr;
  QAction* aliCancel = nullptr;
  QAction* aliFirstPage = nullptr;
  QAction* aliPreviousPage = nullptr;
  QAction* aliNextPage = nullptr;
  QAction* aliLastPage = nullptr;
  QAction* aliZoomNormal = nullptr;
  QAction* aliZoomAndHalf = nullptr;
  QAction* aliZoomTwice = nullptr;
};

// Records the pages Fill prints, measured on Reference (nothing is drawn
// there), and shows them in a preview owned by Owner. True when the user
// chose to print from the preview.
bool PreviewPrint(QWidget* Owner, QPrinter& Reference, const std::function<void(TPrintJob&)>& Fill);
