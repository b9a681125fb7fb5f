#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/print/draw_surface.h"

// A page or a table part recorded as a list of drawing operations (the
// print code's metafile). It replays onto any surface; drawn onto a surface
// with a scaling transform (see the Qt adapters) it replays at any scale.
class TRecordedPicture {
 public:
  struct TFontOp {
    TPrintFont Font;
  };
  struct TPenOp {
    TPrintPen Pen;
  };
  struct TTextOp {
    int x, y;
    std::u16string Text;
  };
  struct TMoveOp {
    int x, y;
  };
  struct TLineOp {
    int x, y;
  };
  struct TSaveOp {};
  struct TRestoreOp {};
  struct TShiftOp {
    int dx, dy;
  };
  struct TClipOp {
    TPrintRect Rect;
  };
  struct TBitmapOp {
    TPrintRect Dest;
    std::shared_ptr<const TPicture> Bitmap;  // shared by copies of the operation
    TPrintRect Source;
  };
  using TOperation = std::variant<TFontOp, TPenOp, TTextOp, TMoveOp, TLineOp, TSaveOp, TRestoreOp,
                                  TShiftOp, TClipOp, TBitmapOp>;

  TRecordedPicture(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}

  // Size in pixels of the reference device the picture was recorded on.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  const std::vector<TOperation>& Operations() const { return FOperations; }

  // Plays every operation onto ATarget at its current origin; the target's
  // drawing state is the same afterwards as before.
  void Replay(TDrawSurface& ATarget) const;

 private:
  friend class TRecordingSurface;
  int FWidth;
  int FHeight;
  std::vector<TOperation> FOperations;
};

// Records drawing into a TRecordedPicture. Text is measured on the reference
// device (the printer), so what is recorded lays out exactly as it would
// there; device measures are the reference's as well.
class TRecordingSurface : public TDrawSurface {
 public:
  // AReference must outlive this surface.
  TRecordingSurface(TDrawSurface& AReference, int AWidth, int AHeight);

  // Completes the picture and hands it over; later drawing starts an empty
  // picture of the same size.
  std::unique_ptr<TRecordedPicture> TakePicture();

  TTextMetrics TextMetrics() override;
  int TextExtent(std::u16string_view AText, std::size_t ACount) override;
  void TextOut(int x, int y, std::u16string_view AText) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void ShiftOrigin(int dx, int dy) override;
  void IntersectClip(const TPrintRect& ARect) override;
  void CopyBitmap(const TPrintRect& ADest, const TPicture& ABitmap,
                  const TPrintRect& ASource) override;
  // Copies the picture's operations into this one, so that it stays valid
  // after APicture is gone.
  void DrawPicture(int x, int y, const TRecordedPicture& APicture) override;

  int HorzRes() const override { return FReference.HorzRes(); }
  int VertRes() const override { return FReference.VertRes(); }
  int HorzSizeMM() const override { return FReference.HorzSizeMM(); }
  int VertSizeMM() const override { return FReference.VertSizeMM(); }
  int LogPixelsY() const override { return FReference.LogPixelsY(); }

 protected:
  void DoSaveState() override;
  void DoRestoreState() override;

 private:
  // Appends an operation (one of the TRecordedPicture::T...Op, or a whole
  // TOperation), built in place in the list: a temporary variant moved into
  // it makes GCC 14 report the move as reading members never written.
  template <typename TOp>
  void Emit(TOp&& AOperation) {
    FPicture->FOperations.emplace_back(std::forward<TOp>(AOperation));
  }
  void SyncFont();
  void SyncPen();

  TDrawSurface& FReference;
  std::unique_ptr<TRecordedPicture> FPicture;
  // Font and pen as the replay will have them at the end of the recording
  // so far, with their values at every open save.
  struct TEmitted {
    bool HasFont = false;
    TPrintFont Font;
    bool HasPen = false;
    TPrintPen Pen;
  };
  TEmitted FEmitted;
  std::vector<TEmitted> FEmittedSaved;
};
