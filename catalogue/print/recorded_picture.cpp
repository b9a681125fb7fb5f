/*
 * Records drawing calls as a list of operations and plays such a list back onto another surface.
 * While recording, a font or pen operation is written only just before a text or line that needs
 * it, by comparing the current value with the one a replay would hold at that point. That
 * knowledge is saved and restored together with the drawing state, so the two stay in step. Text
 * is measured on the reference surface, which borrows the recorder's font for the call.
 */
#include "catalogue/print/recorded_picture.h"

#include <type_traits>

void TRecordedPicture::Replay(TDrawSurface& ATarget) const {
  ATarget.SaveState();
  int openSaves = 0;
  for (const TOperation& op : FOperations) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, TFontOp>) {
            ATarget.Font() = o.Font;
          } else if constexpr (std::is_same_v<T, TPenOp>) {
            ATarget.Pen() = o.Pen;
          } else if constexpr (std::is_same_v<T, TTextOp>) {
            ATarget.TextOut(o.x, o.y, o.Text);
          } else if constexpr (std::is_same_v<T, TMoveOp>) {
            ATarget.MoveTo(o.x, o.y);
          } else if constexpr (std::is_same_v<T, TLineOp>) {
            ATarget.LineTo(o.x, o.y);
          } else if constexpr (std::is_same_v<T, TSaveOp>) {
            ATarget.SaveState();
            ++openSaves;
          } else if constexpr (std::is_same_v<T, TRestoreOp>) {
            // A restore without its save would undo the caller's state.
            if (openSaves > 0) {
              ATarget.RestoreState();
              --openSaves;
            }
          } else if constexpr (std::is_same_v<T, TShiftOp>) {
            ATarget.ShiftOrigin(o.dx, o.dy);
          } else if constexpr (std::is_same_v<T, TClipOp>) {
            ATarget.IntersectClip(o.Rect);
          } else if constexpr (std::is_same_v<T, TBitmapOp>) {
            ATarget.CopyBitmap(o.Dest, *o.Bitmap, o.Source);
          }
        },
        op);
  }
  // Closes saves the recording left open. The operations save, save, restore leave openSaves at 1,
  // so one restore runs here before the outer one returns the target to its first state.
  for (; openSaves > 0; --openSaves) ATarget.RestoreState();
  ATarget.RestoreState();
}

TRecordingSurface::TRecordingSurface(TDrawSurface& AReference, int AWidth, int AHeight)
    : FReference(AReference), FPicture(std::make_unique<TRecordedPicture>(AWidth, AHeight)) {
  Font() = AReference.Font();
  // A font operation stores the whole font, so this resolution travels into the picture with it.
  Font().PixelsPerInch = AReference.LogPixelsY();
}

std::unique_ptr<TRecordedPicture> TRecordingSurface::TakePicture() {
  auto done = std::move(FPicture);
  FPicture = std::make_unique<TRecordedPicture>(done->Width(), done->Height());
  // The new list holds no font or pen operation yet. Without this reset its first text in an
  // unchanged font would be recorded without one.
  FEmitted = TEmitted{};
  FEmittedSaved.clear();
  return done;
}

TTextMetrics TRecordingSurface::TextMetrics() {
  const TPrintFont saved = FReference.Font();
  FReference.Font() = Font();
  const TTextMetrics metrics = FReference.TextMetrics();
  FReference.Font() = saved;
  return metrics;
}

int TRecordingSurface::TextExtent(std::u16string_view AText, std::size_t ACount) {
  const TPrintFont saved = FReference.Font();
  FReference.Font() = Font();
  const int extent = FReference.TextExtent(AText, ACount);
  FReference.Font() = saved;
  return extent;
}

void TRecordingSurface::SyncFont() {
  // HasFont is false while the replay's font is unknown, which forces an operation even for a
  // default font. Three texts in one font give a single font operation.
  if (FEmitted.HasFont && FEmitted.Font == Font()) return;
  Emit(TRecordedPicture::TFontOp{Font()});
  FEmitted.HasFont = true;
  FEmitted.Font = Font();
}

void TRecordingSurface::SyncPen() {
  // Only LineTo asks for this, so a pen that is changed but draws no line leaves nothing in the
  // list.
  if (FEmitted.HasPen && FEmitted.Pen == Pen()) return;
  Emit(TRecordedPicture::TPenOp{Pen()});
  FEmitted.HasPen = true;
  FEmitted.Pen = Pen();
}

void TRecordingSurface::TextOut(int x, int y, std::u16string_view AText) {
  SyncFont();
  Emit(TRecordedPicture::TTextOp{x, y, std::u16string(AText)});
}

void TRecordingSurface::MoveTo(int x, int y) {
  Emit(TRecordedPicture::TMoveOp{x, y});
}

void TRecordingSurface::LineTo(int x, int y) {
  SyncPen();
  Emit(TRecordedPicture::TLineOp{x, y});
}

void TRecordingSurface::ShiftOrigin(int dx, int dy) {
  Emit(TRecordedPicture::TShiftOp{dx, dy});
}

void TRecordingSurface::IntersectClip(const TPrintRect& ARect) {
  Emit(TRecordedPicture::TClipOp{ARect});
}

void TRecordingSurface::CopyBitmap(const TPrintRect& ADest, const TPicture& ABitmap,
                                   const TPrintRect& ASource) {
  // The bitmap is copied once, so the caller's may go away afterwards.
  Emit(TRecordedPicture::TBitmapOp{ADest, std::make_shared<const TPicture>(ABitmap), ASource});
}

void TRecordingSurface::DrawPicture(int x, int y, const TRecordedPicture& APicture) {
  // The copied operations set font and pen themselves; afterwards the replay
  // state is back to what it was, which the save/restore pair guarantees.
  SaveState();
  ShiftOrigin(x, y);
  // Emit alone does not update FEmitted, so the fonts and pens of the copied operations go
  // unnoticed. Both count as unknown until RestoreState brings back the values from before the
  // copy.
  FEmitted.HasFont = false;
  FEmitted.HasPen = false;
  int openSaves = 0;
  for (const auto& op : APicture.Operations()) {
    if (std::holds_alternative<TRecordedPicture::TSaveOp>(op)) {
      ++openSaves;
    } else if (std::holds_alternative<TRecordedPicture::TRestoreOp>(op)) {
      // A stray restore would close the save made above and undo the shift for the remaining
      // operations.
      if (openSaves == 0) continue;
      --openSaves;
    }
    Emit(op);
  }
  for (; openSaves > 0; --openSaves) Emit(TRecordedPicture::TRestoreOp{});
  RestoreState();
}

void TRecordingSurface::DoSaveState() {
  Emit(TRecordedPicture::TSaveOp{});
  FEmittedSaved.push_back(FEmitted);
}

void TRecordingSurface::DoRestoreState() {
  Emit(TRecordedPicture::TRestoreOp{});
  // With no save open, FEmitted stays as it is, which matches Replay skipping such a restore.
  if (!FEmittedSaved.empty()) {
    FEmitted = FEmittedSaved.back();
    FEmittedSaved.pop_back();
  }
}
