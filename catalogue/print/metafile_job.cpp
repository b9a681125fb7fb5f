/*
 * Records pages as pictures: the base class lays out and draws as usual, but FCanvas points at wm,
 * a recording surface created against the printer's canvas. PageBreak and EndJob move the finished
 * picture into WmList, and NewPagePicture sets up the surface for the next page.
 */
#include "catalogue/print/metafile_job.h"

namespace {
const std::u16string kPageFontName = u"Courier New";
constexpr double kPageFontSize = 11.0;  // points
}  // namespace

// The base constructor is told to skip InitJob, because a virtual call made there would not reach
// the overrides here; this body calls it once wm and WmList exist.
TMetaFileJob::TMetaFileJob(TPrinterDevice& APrinter) : TPrintJob(APrinter, TDeferInit{}) {
  FSwapXY = false;
  InitJob();
  FOrientation = APrinter.Orientation();
}

TMetaFileJob::~TMetaFileJob() {
  try {
    TMetaFileJob::EndJob();
  } catch (...) {
    // A destructor must not throw; callers that care call EndJob first.
  }
}

void TMetaFileJob::InitJob() {
  WmList.clear();
  Cur = {0, 0};
  if (FPageWidthPx == 0 && FPageHeightPx == 0) {
    FPageWidthPx = FPrinter.PageWidth();
    FPageHeightPx = FPrinter.PageHeight();
  }
  Finish = {FPageWidthPx, FPageHeightPx};
  NewPagePicture();
  BeginDocument();
  FCreated = Now();
  SetMargins(kDefaultMargins);
}

void TMetaFileJob::NewPagePicture() {
  const int width = FSwapXY ? FPageHeightPx : FPageWidthPx;
  const int height = FSwapXY ? FPageWidthPx : FPageHeightPx;
  TDrawSurface& printer = FPrinter.Canvas();
  auto page = std::make_unique<TRecordingSurface>(printer, width, height);
  if (wm) page->Font() = wm->Font();
  wm = std::move(page);
  FCanvas = wm.get();
  FCanvas->Font().PixelsPerInch = printer.LogPixelsY();
  FCanvas->Font().Name = kPageFontName;
  FCanvas->Font().Size = kPageFontSize;
}

void TMetaFileJob::PageBreak() {
  if (FDirectPrinting) return;
  PrintFooter();
  Cur = {FMarginsPxl.Left, FMarginsPxl.Top};
  // NewPagePicture resets the font's name and size to the defaults, so the current ones are
  // carried across the break by hand.
  const std::u16string name = FCanvas->Font().Name;
  const double size = FCanvas->Font().Size;
  WmList.push_back(wm->TakePicture());
  NewPagePicture();
  FCanvas->Font().Name = name;
  FCanvas->Font().Size = size;
  PrintHeader();
  NotifyNewPage();
}

void TMetaFileJob::EndJob() {
  if (FEnded) return;
  FEnded = true;
  if (FPrinting) {
    PrintFooter();
    FPrinting = false;
    WmList.push_back(wm->TakePicture());
  }
  // The job keeps a surface to measure on for callers that still ask.
}

const TRecordedPicture* TMetaFileJob::GetMetaFile(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return WmList[static_cast<std::size_t>(AIndex)].get();
}

void TMetaFileJob::SetOrientation(TPrinterOrientation AValue) {
  if (AValue == FOrientation) return;
  FOrientation = AValue;
  // Takes effect when NewPagePicture next runs; the page being recorded keeps its size.
  FSwapXY = !FSwapXY;
}
