#include "catalogue/print/report_sections.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTitleSize = 11.0;        // points
constexpr double kTextSize = 8.0;          // points
constexpr double kTitleRuleWidth = 100.0;  // cm; limited to the text area
constexpr double kTitleRuleHeight = 0.1;   // cm

}  // namespace

void PrintRule(TPrintJob& AJob) {
  int width = 0;
  int height = 0;
  TDrawSurface& area = AJob.StartGraphics(kTitleRuleWidth, kTitleRuleHeight,
                                          TPrintAlignment::paCenter, width, height);
  area.MoveTo(0, 0);
  area.LineTo(width, 0);
  AJob.EndGraphics();
}

void PrintTitleLine(TPrintJob& AJob, const std::u16string& ATitle) {
  AJob.Font().Size = kTitleSize;
  AJob.Font().Style |= fsBold;
  AJob.WriteLn(ATitle);
  AJob.Font().Style &= ~static_cast<unsigned>(fsBold);
  AJob.Font().Size = kTextSize;
}

void PrintReportTitle(TPrintJob& AJob, const std::u16string& ATitle) {
  PrintTitleLine(AJob, ATitle);
  PrintRule(AJob);
  AJob.WriteLn(u"");
}

namespace {

// The height of a picture section's caption line, px.
int CaptionHeight(TDrawSurface& ASurface) {
  return ASurface.TextMetrics().Height * 3 / 2;
}

// A section that takes the rest of the page goes to a new page when the
// rest is too low for the picture across the width and a new page has more
// room: a picture shrunk into the foot of a page is too small to read.
void BreakIfTheRestIsTooLow(TPrintJob& AJob, const TPicture& APicture) {
  const TPrintPoint free = AJob.FreeArea();
  const int needed = CaptionHeight(AJob.Canvas()) +
                     static_cast<int>(std::lround(static_cast<double>(free.x) * APicture.Height() /
                                                  APicture.Width()));
  if (needed <= free.y) return;
  TDrawSurface* canvas = nullptr;
  TPrintRect body;
  AJob.GetCanvasAndRect(canvas, body);
  const int fullPage = body.Bottom - body.Top - TPrintJob::kAreaGap;
  if (free.y < fullPage) AJob.NewPage();
}

}  // namespace

void PrintPictureSection(TPrintJob& AJob, const TPicture& APicture, const std::u16string& ACaption,
                         double AHeight) {
  if (APicture.Empty()) return;
  if (AHeight == 0) BreakIfTheRestIsTooLow(AJob, APicture);
  // The caption is drawn in the picture's area, so that the page break the
  // area may need takes both to the next page together.
  int width = 0;
  int height = 0;
  TDrawSurface& area = AJob.StartGraphics(0, AHeight, TPrintAlignment::paLeft, width, height);
  const TTextMetrics metrics = area.TextMetrics();
  const int captionHeight = CaptionHeight(area);
  area.TextOut(0, metrics.Ascent, ACaption);  // y is the baseline
  // Across the width when the height allows it, else as high as there is
  // room for; the proportions kept either way.
  const int room = std::max(height - captionHeight, 0);
  const double ratio = static_cast<double>(APicture.Width()) / APicture.Height();
  int drawnWidth = width;
  int drawnHeight = static_cast<int>(std::lround(width / ratio));
  if (drawnHeight > room) {
    drawnHeight = room;
    drawnWidth = static_cast<int>(std::lround(room * ratio));
  }
  area.CopyBitmap(TPrintRect{0, captionHeight, drawnWidth, captionHeight + drawnHeight}, APicture,
                  TPrintRect{0, 0, APicture.Width(), APicture.Height()});
  AJob.EndGraphics();
}
