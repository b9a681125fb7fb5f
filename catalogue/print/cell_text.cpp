#include "catalogue/print/cell_text.h"

#include <algorithm>

namespace {

const std::u16string kEllipsis = u"...";

int AlignedX(const TPrintRect& ARect, int ATextWidth, TPrintAlignment AAlignment) {
  switch (AAlignment) {
    case TPrintAlignment::paRight:
      return ARect.Right - ATextWidth;
    case TPrintAlignment::paCenter:
      return ARect.Left + (ARect.Width() - ATextWidth) / 2;
    case TPrintAlignment::paLeft:
      break;
  }
  return ARect.Left;
}

// Longest count of code units of AText whose extent is at most AWidth.
std::size_t FittingCount(TDrawSurface& ASurface, std::u16string_view AText, int AWidth) {
  std::size_t count = AText.size();
  while (count > 0 && ASurface.TextExtent(AText, count) > AWidth) --count;
  if (count > 0 && count < AText.size() && AText[count] >= 0xDC00 && AText[count] <= 0xDFFF) {
    --count;  // never split a surrogate pair
  }
  return count;
}

}  // namespace

std::u16string EllipsizeEnd(TDrawSurface& ASurface, std::u16string_view AText, int AWidth) {
  if (ASurface.TextWidth(AText) <= AWidth) return std::u16string(AText);
  const int ellipsisWidth = ASurface.TextWidth(kEllipsis);
  if (ellipsisWidth > AWidth) {
    return kEllipsis.substr(0, FittingCount(ASurface, kEllipsis, AWidth));
  }
  const std::size_t count = FittingCount(ASurface, AText, AWidth - ellipsisWidth);
  return std::u16string(AText.substr(0, count)) + kEllipsis;
}

std::vector<std::u16string> WrapWords(TDrawSurface& ASurface, std::u16string_view AText,
                                      int AWidth) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start <= AText.size()) {
    std::size_t end = AText.find(u'\n', start);
    if (end == std::u16string_view::npos) end = AText.size();
    std::u16string_view paragraph = AText.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);

    std::u16string line;
    std::size_t pos = 0;
    bool any = false;
    while (pos < paragraph.size()) {
      const std::size_t wordEnd = std::min(paragraph.find(u' ', pos), paragraph.size());
      const std::u16string_view word = paragraph.substr(pos, wordEnd - pos);
      pos = wordEnd + 1;
      if (word.empty()) continue;
      std::u16string candidate =
          line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
      if (line.empty() || ASurface.TextWidth(candidate) <= AWidth) {
        line = std::move(candidate);
      } else {
        lines.push_back(std::move(line));
        line = std::u16string(word);
      }
      any = true;
    }
    if (any || lines.empty() || end < AText.size()) lines.push_back(std::move(line));
    if (end >= AText.size()) break;
    start = end + 1;
  }
  return lines;
}

int WrappedTextHeight(TDrawSurface& ASurface, std::u16string_view AText, int AWidth) {
  const int lineHeight = ASurface.TextMetrics().Height;
  return static_cast<int>(WrapWords(ASurface, AText, AWidth).size()) * lineHeight;
}

void DrawCellText(TDrawSurface& ASurface, const TPrintRect& ARect, std::u16string_view AText,
                  TPrintAlignment AAlignment, bool AMultiline) {
  if (AText.empty()) return;
  const TTextMetrics metrics = ASurface.TextMetrics();
  if (!AMultiline) {
    const std::u16string shown = EllipsizeEnd(ASurface, AText, ARect.Width());
    if (shown.empty()) return;
    const int width = ASurface.TextWidth(shown);
    const int top = ARect.Top + (ARect.Height() - metrics.Height) / 2;
    const bool clip = width > ARect.Width() || metrics.Height > ARect.Height();
    if (clip) {
      ASurface.SaveState();
      ASurface.IntersectClip(ARect);
    }
    ASurface.TextOut(AlignedX(ARect, width, AAlignment), top + metrics.Ascent, shown);
    if (clip) ASurface.RestoreState();
    return;
  }
  const std::vector<std::u16string> lines = WrapWords(ASurface, AText, ARect.Width());
  ASurface.SaveState();
  ASurface.IntersectClip(ARect);
  int top = ARect.Top;
  for (const std::u16string& line : lines) {
    if (top >= ARect.Bottom) break;
    const std::u16string shown = EllipsizeEnd(ASurface, line, ARect.Width());
    if (!shown.empty()) {
      ASurface.TextOut(AlignedX(ARect, ASurface.TextWidth(shown), AAlignment), top + metrics.Ascent,
                       shown);
    }
    top += metrics.Height;
  }
  ASurface.RestoreState();
}
