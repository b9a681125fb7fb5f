#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/print/draw_surface.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/printer_device.h"
#include "catalogue/print/recorded_picture.h"
#include "lib/text.h"

// A surface with fixed metrics, recording what is drawn in absolute page
// pixels: every character is 10 pixels wide, lines are 20 pixels high.
// The device is 1000 x 1400 pixels on 100 x 140 mm (10 pixels per mm).
class TFakeSurface : public TDrawSurface {
 public:
  static constexpr int kCharWidth = 10;
  static constexpr int kLineHeight = 20;
  static constexpr int kAscent = 16;
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 1400;

  struct TText {
    int Page;
    int x, y;  // baseline start, absolute
    std::string Text;
    TPrintFont Font;
    bool Visible;  // inside the clip when drawn
  };
  struct TLine {
    int Page;
    int x1, y1, x2, y2;
    TPrintPen Pen;
  };
  struct TBitmap {
    int Page;
    TPrintRect Dest;  // absolute
  };

  TFakeSurface() { Font().PixelsPerInch = LogPixelsY(); }

  TTextMetrics TextMetrics() override { return {kLineHeight, kAscent, AveCharWidth}; }
  int TextExtent(std::u16string_view AText, std::size_t ACount) override {
    return CharWidth * static_cast<int>(std::min(ACount, AText.size()));
  }
  // Width of every character in extents, and the average width of the
  // metrics (tabs); both 10 unless a test changes them.
  int CharWidth = kCharWidth;
  int AveCharWidth = kCharWidth;
  void TextOut(int x, int y, std::u16string_view AText) override {
    const int ax = x + FState.OriginX;
    const int ay = y + FState.OriginY;
    const bool visible =
        !FState.Clip || (ax >= FState.Clip->Left && ay - kAscent >= FState.Clip->Top &&
                         ax + TextExtent(AText, AText.size()) <= FState.Clip->Right &&
                         ay - kAscent + kLineHeight <= FState.Clip->Bottom);
    Texts.push_back({Page, ax, ay, ToUtf8(AText), Font(), visible});
  }
  void MoveTo(int x, int y) override { FCurrent = {x + FState.OriginX, y + FState.OriginY}; }
  void LineTo(int x, int y) override {
    const TPrintPoint to{x + FState.OriginX, y + FState.OriginY};
    Lines.push_back({Page, FCurrent.x, FCurrent.y, to.x, to.y, Pen()});
    FCurrent = to;
  }
  void ShiftOrigin(int dx, int dy) override {
    FState.OriginX += dx;
    FState.OriginY += dy;
  }
  void IntersectClip(const TPrintRect& ARect) override {
    TPrintRect r{ARect.Left + FState.OriginX, ARect.Top + FState.OriginY,
                 ARect.Right + FState.OriginX, ARect.Bottom + FState.OriginY};
    if (FState.Clip) {
      r.Left = std::max(r.Left, FState.Clip->Left);
      r.Top = std::max(r.Top, FState.Clip->Top);
      r.Right = std::min(r.Right, FState.Clip->Right);
      r.Bottom = std::min(r.Bottom, FState.Clip->Bottom);
    }
    FState.Clip = r;
    Clips.push_back(r);
  }
  void CopyBitmap(const TPrintRect& ADest, const TPicture&, const TPrintRect&) override {
    Bitmaps.push_back(
        {Page, TPrintRect{ADest.Left + FState.OriginX, ADest.Top + FState.OriginY,
                          ADest.Right + FState.OriginX, ADest.Bottom + FState.OriginY}});
  }
  int HorzRes() const override { return kWidth; }
  int VertRes() const override { return kHeight; }
  int HorzSizeMM() const override { return 100; }
  int VertSizeMM() const override { return 140; }
  int LogPixelsY() const override { return 254; }

  // Texts of a page as lines: items on one baseline, left to right, joined by "|".
  std::vector<std::string> PageLines(int APage) const {
    std::map<int, std::vector<const TText*>> byY;
    for (const TText& t : Texts) {
      if (t.Page == APage) byY[t.y].push_back(&t);
    }
    std::vector<std::string> lines;
    for (auto& [y, items] : byY) {
      std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
      std::string line;
      for (const TText* t : items) line += (line.empty() ? "" : "|") + t->Text;
      lines.push_back(line);
    }
    return lines;
  }
  std::vector<const TText*> Find(const std::string& AText) const {
    std::vector<const TText*> found;
    for (const TText& t : Texts) {
      if (t.Text == AText) found.push_back(&t);
    }
    return found;
  }

  int Page = 1;
  std::vector<TText> Texts;
  std::vector<TLine> Lines;
  std::vector<TBitmap> Bitmaps;
  std::vector<TPrintRect> Clips;
  int DepthAtEnd() const { return static_cast<int>(FSaved.size()); }

 protected:
  void DoSaveState() override { FSaved.push_back(FState); }
  void DoRestoreState() override {
    FState = FSaved.back();
    FSaved.pop_back();
  }

 private:
  struct TState {
    int OriginX = 0;
    int OriginY = 0;
    std::optional<TPrintRect> Clip;
  };
  TState FState;
  std::vector<TState> FSaved;
  TPrintPoint FCurrent;
};

// A printer over a fake surface that counts pages and document calls.
class TFakePrinter : public TPrinterDevice {
 public:
  int PageWidth() const override { return TFakeSurface::kWidth; }
  int PageHeight() const override { return TFakeSurface::kHeight; }
  void BeginDoc() override {
    ++BeginCount;
    FSurface.Page = 1;
  }
  void NewPage() override { ++FSurface.Page; }
  void EndDoc() override { ++EndCount; }
  int PageNumber() const override { return FSurface.Page; }
  TPrinterOrientation Orientation() const override { return FOrientation; }
  void SetOrientation(TPrinterOrientation AValue) override { FOrientation = AValue; }
  void SetCopies(int ACopies) override { Copies = ACopies; }
  std::vector<std::u16string> FixedPitchFonts() const override { return {u"Courier New"}; }
  TDrawSurface& Canvas() override { return FSurface; }
  TPicture LoadPicture(const std::string& AFileName) override {
    if (PictureError) throw std::runtime_error(*PictureError);
    (void)AFileName;
    return Picture;
  }

  TFakeSurface& Surface() { return FSurface; }
  int BeginCount = 0;
  int EndCount = 0;
  int Copies = 0;
  TPicture Picture;
  std::optional<std::string> PictureError;

 private:
  TFakeSurface FSurface;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
};

// Replays every page of a metafile job onto one fake surface, page by page.
template <typename TJob>
TFakeSurface ReplayPages(const TJob& AJob) {
  TFakeSurface surface;
  for (int i = 0; i < AJob.Count(); ++i) {
    surface.Page = i + 1;
    AJob.GetMetaFile(i)->Replay(surface);
  }
  return surface;
}

// Moves the job's cursor down by a graphics area ACm centimetres high (100
// pixels per cm on the fake device); printing starts if it has not.
inline void MoveCursorDown(TPrintJob& AJob, double ACm) {
  int width = 0;
  int height = 0;
  AJob.StartGraphics(1.0, ACm, TPrintAlignment::paLeft, width, height);
  AJob.EndGraphics();
}
