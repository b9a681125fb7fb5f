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

}  // namespace

std::size_t FirstCharacterLength(std::u16string_view AText) {
  if (AText.empty()) return 0;
  return AText.size() > 1 && AText[1] >= 0xDC00 && AText[1] <= 0xDFFF ? 2 : 1;
}

// Extents grow with the count, so a search finds it: doubling counts from 1
// until one does not fit, then halving between the last two. Measuring a
// count costs in proportion to it, so the search costs about the count that
// fits (times its logarithm), never the length of a long text: wrapping a
// text of n characters over many lines stays close to linear in n.
std::size_t FittingCount(TDrawSurface& ASurface, std::u16string_view AText, int AWidth) {
  std::size_t low = 0;  // fits (0 always "fits")
  std::size_t high = 1;
  while (high < AText.size() && ASurface.TextExtent(AText, high) <= AWidth) {
    low = high;
    high *= 2;
  }
  if (high >= AText.size()) {
    high = AText.size();
    if (ASurface.TextExtent(AText, high) <= AWidth) return high;
  }
  // low fits, high does not.
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    if (ASurface.TextExtent(AText, mid) <= AWidth) {
      low = mid;
    } else {
      high = mid;
    }
  }
  std::size_t count = low;
  if (count > 0 && AText[count] >= 0xDC00 && AText[count] <= 0xDFFF) {
    --count;  // never split a surrogate pair
  }
  return count;
}

namespace {

// How many code units of Rest fit after Lead on a line of AWidth pixels,
// measured as one text (as it is drawn). Only a part of Rest is copied
// beside Lead, doubled while all of it fits, so that breaking a long word
// costs about the characters of the line, not the rest of the word.
std::size_t FittingAfter(TDrawSurface& ASurface, const std::u16string& Lead,
                         std::u16string_view Rest, int AWidth) {
  constexpr std::size_t kFirstPart = 64;  // code units; most lines hold fewer
  std::size_t part = std::min(Rest.size(), kFirstPart);
  for (;;) {
    const std::u16string joined = Lead + std::u16string(Rest.substr(0, part));
    std::size_t count = FittingCount(ASurface, joined, AWidth);
    count = count > Lead.size() ? count - Lead.size() : 0;
    if (count < part || part == Rest.size()) return count;
    part = std::min(Rest.size(), part * 2);
  }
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
      any = true;
      std::u16string candidate =
          line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
      if (ASurface.TextWidth(candidate) <= AWidth) {
        line = std::move(candidate);
        continue;
      }
      if (ASurface.TextWidth(word) <= AWidth) {
        lines.push_back(std::move(line));
        line = std::u16string(word);
        continue;
      }
      // Wider than a whole line (a run of Chinese text has no spaces): it
      // breaks at the last character that fits, starting on this line.
      std::u16string_view rest = word;
      while (!rest.empty()) {
        const std::u16string lead = line.empty() ? std::u16string() : line + u' ';
        std::size_t count = FittingAfter(ASurface, lead, rest, AWidth);
        if (count == 0 && !line.empty()) {
          lines.push_back(std::move(line));
          line.clear();
          continue;
        }
        // Not one character fits a fresh line: it stands there anyway, so
        // that the text ends.
        if (count == 0) count = FirstCharacterLength(rest);
        line = lead + std::u16string(rest.substr(0, count));
        rest.remove_prefix(count);
        if (!rest.empty()) {
          lines.push_back(std::move(line));
          line.clear();
        }
      }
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
