/*
 * Prints how each immission level comes about at one wind speed, receiver by receiver and turbine
 * by turbine. The evaluator works out the propagation path, PathLevels combines it with the
 * turbine's sound power, and the outcome becomes one summary line and a table with a column per
 * octave band. The turbine index addresses both the layout and the sources, so the two must be in
 * the same order and of the same length.
 */
#include "catalogue/print/immission_appendix.h"

#include <cmath>
#include <cstdio>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/report_tables.h"
#include "catalogue/print/report_format.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

constexpr double kRowLabelColumn = 2.2;  // cm
constexpr double kBandColumn = 1.5;      // cm

// Band names from 1000 Hz up are shortened to k: 31.5 stays "31.5", 500 stays "500" and 2000
// becomes "2k".
std::u16string BandHeader(double ANominal) {
  char buffer[16];
  if (ANominal >= 1000.0)
    std::snprintf(buffer, sizeof buffer, "%gk", ANominal / 1000.0);
  else
    std::snprintf(buffer, sizeof buffer, "%g", ANominal);
  return FromUtf8(buffer);
}

std::u16string Metres(double AValue) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f m", AValue);
  return FromUtf8(buffer);
}

}  // namespace

std::u16string AppendixNumber(double AValue) {
  // The finite test is needed beside the comparison, because NaN compares false with kNoValue and
  // would be printed as a number.
  if (!std::isfinite(AValue) || AValue <= kNoValue) return texts::kNoValueText;
  char buffer[48];
  // The format is chosen before rounding: 0.347 gives "0.35" and -12.34 gives "-12.3", but 9.996
  // gives "10.00".
  std::snprintf(buffer, sizeof buffer, std::fabs(AValue) < 10.0 ? "%.2f" : "%.1f", AValue);
  return FromUtf8(buffer);
}

void PrintImmissionAppendix(const TImmissionReport& AReport, const std::vector<int>& ADetail,
                            int AWindSpeed, TPrintJob& AJob, const TPrintFont& AFont) {
  const TImmissionLayout& layout = AReport.Layout;
  AJob.NewPage();
  PrintHeading(AJob, texts::AppendixSection(AWindSpeed));
  AJob.WriteLn(texts::AppendixTerms());
  if (static_cast<int>(ADetail.size()) < layout.ReceiverCount())
    AJob.WriteLn(texts::DetailReceiversNote(static_cast<int>(ADetail.size()),
                                            layout.ReceiverCount()));
  const TImmissionEvaluator evaluator(layout, AReport.Sources);
  for (const int r : ADetail) {
    const TLayoutReceiver& receiver = layout.Receiver(r);
    PrintHeading(AJob, std::u16string(texts::Receiver()) + u" " + receiver.Name);
    for (int t = 0; t < layout.TurbineCount(); ++t) {
      const TTurbineSoundPower& source = AReport.Sources[static_cast<size_t>(t)];
      const TPathBreakdown path = evaluator.Path(t, receiver);
      const TPathLevels levels = PathLevels(source, path, AWindSpeed);
      std::u16string line = layout.Turbine(t).Name + u": d = " + Metres(path.Distance) +
                            u", dp = " + Metres(path.GroundDistance) + u", hs = " +
                            Metres(path.SourceHeight) + u", hr = " + Metres(path.ReceiverHeight) +
                            u", Cmet = " + AppendixNumber(path.Cmet) + u" dB, LAT = " +
                            AppendixNumber(levels.Total) + u" dB(A)";
      // The numbers are printed even when the sound power is not usable in full; the reason is
      // added in brackets behind them.
      if (source.StatusAt(AWindSpeed) != TSoundPowerStatus::spOk)
        line += u" (" + texts::Incomplete() + u": " +
                SoundPowerStatusText(source.StatusAt(AWindSpeed)) + u")";
      // Widths and header cells grow in the same loop, so the table gets one label column and one
      // column per nominal band.
      std::vector<double> widths{kRowLabelColumn};
      TPrintTableRow head{u"f [Hz]"};
      for (double nominal : kPropagationBandNominal) {
        widths.push_back(kBandColumn);
        head.push_back(BandHeader(nominal));
      }
      TPrintTableData table = ReportTable(AFont, widths, true);
      table.AddHeaderRow(head);
      TPrintTableRow adiv{u"Adiv [dB]"}, aatm{u"Aatm [dB]"}, agr{u"Agr [dB]"},
          lft{u"LfT [dB(A)]"};
      // The four rows are filled side by side from one band index, so path.Bands and
      // levels.ImmissionA must follow the order of the header's bands.
      for (size_t b = 0; b < path.Bands.size(); ++b) {
        adiv.push_back(AppendixNumber(path.Bands[b].Adiv));
        aatm.push_back(AppendixNumber(path.Bands[b].Aatm));
        agr.push_back(AppendixNumber(path.Bands[b].Agr()));
        lft.push_back(AppendixNumber(levels.ImmissionA[b]));
      }
      for (auto* row : {&adiv, &aatm, &agr, &lft}) table.AddRow(*row);
      // A path's line stays with its table.
      if (!AJob.TableFits(table) || AJob.LinesLeft() < 7) AJob.NewPage();
      AJob.WriteLn(line);
      PrintFittedTable(AJob, table);
    }
  }
}
