// velmora-cli export: sound power per entry, mode and hub-height wind speed,
// or the band spectra of the entries, as CSV.

#include <algorithm>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/command_output.h"
#include "catalogue/cli/csv_text.h"
#include "catalogue/cli/progress.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/text.h"

namespace {

// The plain form (no options) keeps the columns and precision that scripts
// read. The spreadsheet form opens correctly in common spreadsheet programs:
// a UTF-8 byte order mark, CRLF line ends, units in the header and values
// rounded to 0.01.
struct TExportForm {
  bool Excel = false;
  const char* LineEnd() const { return Excel ? "\r\n" : "\n"; }
  TCsvForm Text() const { return Excel ? TCsvForm::Spreadsheet : TCsvForm::Plain; }
};

std::string FrequencyText(double Hz) {
  return Hz >= 1000.0 ? ShortNumber(Hz / 1000.0) + " kHz" : ShortNumber(Hz) + " Hz";
}

// The columns every row starts with, for entry Index (from 0).
std::string LeadFields(int Index, const TTurbineInfo& Entry, const TExportForm& Form) {
  const TCsvForm text = Form.Text();
  return std::to_string(Index + 1) + "," + CsvTextField(ToUtf8(Entry.Name()), text) + "," +
         CsvTextField(ToUtf8(Entry.Manufacturer()), text) + "," +
         CsvTextField(ToUtf8(Entry.WTTYpe()), text) + "," +
         (Entry.Kind() == ekProduct ? "product" : "measurement") + "," +
         ShortNumber(Entry.HubHeight());
}

std::string LevelsHeader(const TExportForm& Form) {
  std::string header = Form.Excel ? "entry,name,manufacturer,type,kind,hub height [m],mode"
                                  : "entry,name,manufacturer,type,kind,hubHeight,mode";
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    header += Form.Excel ? ",Lw [dB(A)] at " : ",";
    header.append(std::to_string(v)).append(" m/s");
  }
  return header + Form.LineEnd();
}

void AppendLevelRows(int Index, const TTurbineInfo& Entry, const TExportForm& Form, std::string& Out) {
  const std::string lead = LeadFields(Index, Entry, Form) + ",";
  auto row = [&](int Mode, const TWindSpeeds& Levels) {
    Out += lead + std::to_string(Mode);
    for (const double level : Levels.Values()) Out.append(",").append(CsvLevel(level, Form.Excel));
    Out += Form.LineEnd();
  };
  if (Entry.Kind() == ekProduct) {
    const auto& modes = static_cast<const TTurbineProductInformation&>(Entry).ModeInformationList();
    for (int m = 0; m < modes.Count(); ++m) row(m + 1, modes[m].LwHubHeight());
  } else {
    row(1, static_cast<const TTurbineMeasurementInformation&>(Entry).Lw());
  }
}

// Band columns are the third-octave centre frequencies; an octave entry
// fills the columns of its nine octave bands and leaves the others empty.
const std::vector<double>& SpectrumColumns() {
  static const std::vector<double> columns = TTurbineInfo::CentreFrequencies(kThirdOctaveBandCount);
  return columns;
}

std::string SpectraHeader(const TExportForm& Form) {
  std::string header = Form.Excel ? "entry,name,manufacturer,type,kind,hub height [m],bands"
                                  : "entry,name,manufacturer,type,kind,hubHeight,bands";
  for (const double hz : SpectrumColumns())
    header.append(",").append(FrequencyText(hz)).append(Form.Excel ? " [dB]" : "");
  return header + Form.LineEnd();
}

void AppendSpectrumRow(int Index, const TTurbineInfo& Entry, const TExportForm& Form,
                       std::string& Out) {
  Out += LeadFields(Index, Entry, Form) + "," + std::to_string(Entry.SpectrumSize());
  const std::vector<double>& bandHz = Entry.FreqSpectrum();
  for (const double hz : SpectrumColumns()) {
    Out += ',';
    const auto band = std::find(bandHz.begin(), bandHz.end(), hz);
    if (band == bandHz.end()) continue;
    const size_t b = static_cast<size_t>(band - bandHz.begin());
    if (b < Entry.Spectrum().size()) Out += CsvLevel(Entry.Spectrum()[b], Form.Excel);
  }
  Out += Form.LineEnd();
}

}  // namespace

int RunExport(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  TTurbineDatabase& db = *loaded.Db;
  const TExportForm form{A.Excel};
  std::string buffer = form.Excel ? "\xEF\xBB\xBF" : "";
  buffer += A.Spectra ? SpectraHeader(form) : LevelsHeader(form);
  TProgress progress(ProgressStream(Io), "export", static_cast<size_t>(db.Count()));
  for (int i = 0; i < db.Count(); ++i) {
    TTurbineInfo& entry = *db.GetItems(i);
    EvaluateEntry(entry);
    if (A.Spectra) {
      AppendSpectrumRow(i, entry, form, buffer);
    } else {
      AppendLevelRows(i, entry, form, buffer);
    }
    if (buffer.size() >= kOutputChunkBytes) FlushOutput(buffer, Io.Out);
    progress.Step(static_cast<size_t>(i + 1));
  }
  progress.Finish();
  FlushOutput(buffer, Io.Out);
  Io.Out.flush();
  DoneWithCatalogue(std::move(loaded.Db));
  return loaded.Status;
}
