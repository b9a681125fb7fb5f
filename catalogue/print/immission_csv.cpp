/*
 * Writes the results of an immission check as CSV rows, one group per receiver. The rows are
 * gathered in a string buffer that goes to the stream between receivers once it is large enough,
 * and once more at the end. Turbine contributions are read from the result if it holds them;
 * otherwise an evaluator fills one vector that is reused for each receiver.
 */
#include "catalogue/print/immission_csv.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/calc/immission_texts.h"
#include "lib/text.h"

namespace {

// The size is tested after a whole receiver, so the buffer can grow beyond this value.
constexpr size_t kChunkBytes = 1 << 16;  // handed to the stream once this much is made

// The shortest decimal form that reads back as Value.
std::string ExactNumber(double Value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so the conversion cannot run out of room.
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

// Holds references and a span, not copies, so the layout, sources, result and stream must outlive
// the writer.
class TImmissionCsvWriter {
 public:
  TImmissionCsvWriter(const TImmissionLayout& Layout, std::span<const TTurbineSoundPower> Sources,
                      const TImmissionResult& Result, TCsvForm Form, std::ostream& Out)
      : FLayout(Layout), FSources(Sources), FResult(Result), FForm(Form), FOut(Out) {}

  void Write() {
    // A spreadsheet program takes UTF-8 for what it is only after a byte
    // order mark, and expects CRLF.
    FBuffer = FForm == TCsvForm::Spreadsheet ? "\xEF\xBB\xBFreceiver,kind,turbine" : "receiver,kind,turbine";
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
      FBuffer.append(",").append(std::to_string(V)).append(" m/s");
    FBuffer += LineEnd();
    std::optional<TImmissionEvaluator> Evaluator;
    std::vector<double> Contributions;
    if (!FResult.HasContributions()) {
      // Without the sound powers (a layout that could not be evaluated) the
      // contributions stay empty.
      Contributions.assign(static_cast<size_t>(FLayout.TurbineCount()) * kWindSpeedCount, kNoValue);
      // Sources are looked up by turbine index, so a count that differs rules the evaluator out.
      // The vector then keeps kNoValue throughout, which Level turns into empty cells.
      if (FSources.size() == static_cast<size_t>(FLayout.TurbineCount()))
        Evaluator.emplace(FLayout, FSources);
    }
    for (int R = 0; R < FResult.ReceiverCount(); ++R) {
      // Overwrites the previous receiver's values, kWindSpeedCount per turbine. With speeds 1 to
      // 25, turbine 2 at 5 m/s is at 2 * 25 + 4 = 54.
      if (Evaluator) Evaluator->ReceiverLevels(FLayout.Receiver(R), Contributions.data());
      WriteReceiver(R, Contributions);
      if (FBuffer.size() >= kChunkBytes) Flush();
    }
    // Also sends the header line when there are no receivers.
    Flush();
  }

 private:
  std::string Text(const std::u16string& Value) const {
    return CsvTextField(ToUtf8(Value), FForm);
  }
  const char* LineEnd() const { return FForm == TCsvForm::Spreadsheet ? "\r\n" : "\n"; }
  std::string Level(double Value) const {
    // The negated comparison makes NaN an empty cell too.
    if (!(Value > kNoValue)) return {};
    return FForm == TCsvForm::Plain ? ExactNumber(Value) : ToUtf8(immission_texts::LevelText(Value));
  }

  // Receiver and Turbine go in unchanged, so callers pass them already escaped. Cell is called
  // once per wind speed in the order of the header's columns.
  template <typename TCell>
  void Row(const std::string& Receiver, const char* Kind, const std::string& Turbine, TCell Cell) {
    FBuffer.append(Receiver).append(",").append(Kind).append(",").append(Turbine);
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) FBuffer.append(",").append(Cell(V));
    FBuffer += LineEnd();
  }

  // An empty Computed means that the result kept the contributions. It is also empty for a layout
  // without turbines, but then the loop over them does not run.
  void WriteReceiver(int R, const std::vector<double>& Computed) {
    const std::string Receiver = Text(FLayout.Receiver(R).Name);
    Row(Receiver, "level", "", [&](int V) {
      std::string Cell = Level(FResult.Level(R, V));
      if (FForm == TCsvForm::Spreadsheet && FResult.OverLimit(R, V))
        Cell += ToUtf8(immission_texts::kOverLimitMark);
      return Cell;
    });
    Row(Receiver, "limit", "", [&](int V) {
      const std::optional<double> Limit = FResult.Limit(R, V);
      return Limit ? Level(*Limit) : std::string();
    });
    Row(Receiver, "complete", "",
        [&](int V) { return std::string(FResult.Complete(R, V) ? "true" : "false"); });
    for (int T = 0; T < FLayout.TurbineCount(); ++T) {
      const double* Stored =
          Computed.empty() ? nullptr : &Computed[static_cast<size_t>(T) * kWindSpeedCount];
      Row(Receiver, "contribution", Text(FLayout.Turbine(T).Name), [&](int V) {
        return Level(Stored ? Stored[V - kMinWindSpeed] : FResult.Contribution(R, T, V));
      });
    }
    for (const TLeftOutTurbine& LeftOut : FResult.LeftOut())
      Row(Receiver, "leftOut", Text(FLayout.Turbine(LeftOut.Turbine).Name), [&](int V) {
        return LeftOut.At(V) ? std::string(SoundPowerStatusKey(LeftOut.Reason)) : std::string();
      });
  }

  void Flush() {
    FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
    FBuffer.clear();
  }

  const TImmissionLayout& FLayout;
  std::span<const TTurbineSoundPower> FSources;
  const TImmissionResult& FResult;
  TCsvForm FForm;
  std::ostream& FOut;
  std::string FBuffer;
};

}  // namespace

void WriteImmissionCsv(const TImmissionLayout& Layout, std::span<const TTurbineSoundPower> Sources,
                       const TImmissionResult& Result, TCsvForm Form, std::ostream& Out) {
  TImmissionCsvWriter(Layout, Sources, Result, Form, Out).Write();
}
