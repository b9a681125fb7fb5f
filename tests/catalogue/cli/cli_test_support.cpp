/*
 * Runs the command line inside the test process, builds the catalogues it works on, and puts its
 * JSON before an external validator. The fixtures nest: entry builders fill single entries,
 * MixedCatalogue gathers four of them, and FixtureCatalogues adds that catalogue to an empty one,
 * a products-only one and the model samples. A test saves such a catalogue under a TScratchDir
 * path, passes the path to RunCli and compares the status and the two captured texts. Message
 * language is process-wide state, which TEnglishMessages switches for its own lifetime.
 */
#include "cli_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "common/qt_language/ui_translations.h"
#include "lib/date_time.h"
#include "lib/translation.h"
#include "tests/catalogue/model/sample_entries.h"

// Both streams are strings, so a test can compare normal output and messages separately. They are
// copied out only after the command has returned.
TCliRun RunCli(const std::vector<std::string>& Args) {
  std::ostringstream out;
  std::ostringstream err;
  TCliStreams io{out, err, false};
  TCliRun run;
  run.Status = RunVelmoraCli(Args, io);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// The process id keeps test programs running at the same time apart, and the counter keeps objects
// within one process apart: the second object of process 4711 gets velmora_cli_test_4711_1.
TScratchDir::TScratchDir() {
  static std::atomic<int> counter{0};
  FPath = std::filesystem::temp_directory_path() /
          ("velmora_cli_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  // Process ids come round again, so a run that was killed may have left a directory of this name.
  // Its files must not show up in a new test.
  std::filesystem::remove_all(FPath);
  std::filesystem::create_directories(FPath);
}

TScratchDir::~TScratchDir() {
  // With the error code, a failed removal is ignored. The throwing form would end the whole test
  // program, since a destructor is noexcept by default.
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

// A file that cannot be opened reads as an empty string, so a comparison cannot tell it from an
// empty file.
std::string ReadBytes(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& File, const std::string& Bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the caller hands its path on.
  std::ofstream(File, std::ios::binary) << Bytes;
}

namespace {

// Gives each picture a repeatable pattern. The unsigned arithmetic wraps, the mask keeps the low
// 24 bits and the top byte is set to FF: seed 0 gives 0xFF009E37 at x = 1, y = 0.
TPicture SmallPicture(int Width, int Height, uint32_t Seed) {
  TPicture picture(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      picture.SetPixel(x, y,
                       0xFF000000u | ((Seed * 2654435761u + x * 40503u + y * 9973u) & 0xFFFFFFu));
  return picture;
}

}  // namespace

// The spectrum size also picks the variant: 9 gives A-weighted, input type 0 and a picture, other
// sizes give linear, input type 1 and no picture.
std::unique_ptr<TTurbineProductInformation> ProductFixture(int SpectrumSize, int Modes) {
  auto entry = std::make_unique<TTurbineProductInformation>(SpectrumSize, Modes);
  // One name has quotes and Chinese characters, the other a comma, which are the characters that
  // CSV and JSON writers must quote, escape or encode.
  entry->SetName(SpectrumSize == 9 ? u"NW 3.2-126 \"标准\"" : u"Ostwind, 2 MW");
  entry->SetManufacturer(u"Nordwind Anlagenbau");
  entry->SetWTTYpe(u"NW126/3200");
  entry->SetHubHeight(117.5);
  entry->SetRotorWidth(126.0);
  entry->SetCutInSpeed(3);
  entry->SetCutOutSpeed(22);
  entry->SetRoughness(0.1);
  entry->SetResultType(SpectrumSize == 9 ? mtAWeighted : mtLinear);
  entry->SetModified(EncodeDate(2024, 2, 29));
  entry->SetNotes({u"第一行", u"second line, with \\ and \t tab", u""});
  entry->SetInputType(SpectrumSize == 9 ? 0 : 1);
  // Thirds have no finite binary or decimal form, so band 1, at -19.666..., survives a round trip
  // through text only if enough digits are written.
  for (int b = 0; b < SpectrumSize; ++b) entry->Spectrum()[b] = -20.0 + b / 3.0;
  for (int m = 0; m < entry->ModeInformationList().Count(); ++m) {
    TModeInfo& mode = entry->ModeInformationList()[m];
    // Only speeds 4 to 12 are filled here, fewer than the cut-in and cut-out speeds span. Mode 1
    // at speed 8 gets a level of 92 + 8.8 - 2 = 98.8 and a power of 2000 - 100 = 1900.
    for (int v = 4; v <= 12; ++v) {
      mode.Lw()[v] = 92.0 + v * 1.1 - m * 2.0;
      mode.Power()[v] = v * 250 - m * 100;
    }
    mode.Lw()[13] = 0.0;  // a level of exactly 0
  }
  if (SpectrumSize == 9) entry->SetEntryImage(SmallPicture(5, 3, 7));
  return entry;
}

std::unique_ptr<TTurbineMeasurementInformation> MeasurementFixture(int SpectrumSize) {
  auto entry = std::make_unique<TTurbineMeasurementInformation>(SpectrumSize);
  entry->SetName(u"Messung Holtby 2025");
  entry->SetManufacturer(u"Hallvik Energy");
  entry->SetWTTYpe(u"HV110");
  entry->SetHubHeight(95.0);
  entry->SetRoughness(0.05);
  entry->SetCutInSpeed(3);
  entry->SetCutOutSpeed(20);
  entry->SetModified(EncodeDate(2025, 9, 24));
  entry->SetNotes({u"IEC 61400-11"});
  entry->SetTemp(281.65);
  entry->SetPressure(100.6);
  entry->SetNrOfPoints(2);
  entry->SetVMax(7);
  entry->SetBackgroundCorrectionType(2);
  // Six points from 4.0 to 8.5 m/s, with overall levels from 48.0 to 56.5.
  for (int i = 0; i < 6; ++i) {
    TMeasurement point(SpectrumSize);
    point.SetV10(4.0 + i * 0.9);
    point.SetLw(48.0 + i * 1.7);
    for (int b = 0; b < SpectrumSize; ++b) {
      // The band term starts again every nine bands, and the added seventh gives long decimals:
      // point 1, band 10 is 38 + 1.7 - 0.7 + 0.142857... = 39.142857...
      point.LwSpectrum()[b] = 38.0 + i * 1.7 - (b % 9) * 0.7 + 1.0 / 7.0;
      // Bands 0, 4, 8 and so on have no corrected level, so gaps lie between real values in each
      // point.
      point.CorrectedLw()[b] = b % 4 == 0 ? kNoValue : point.LwSpectrum()[b] - 0.25;
    }
    entry->MeasurementList().Add(point);
  }
  // Doubles that JSON has no numbers for (the overall level takes no part in
  // the evaluation).
  entry->MeasurementList()[0].SetLw(std::numeric_limits<double>::quiet_NaN());
  entry->MeasurementList()[1].SetLw(-std::numeric_limits<double>::infinity());
  for (int i = 0; i < 3; ++i) {
    TBackgroundMeasurement point(SpectrumSize);
    point.SetV10(3.0 + i * 2.0);
    point.SetLw(34.0 + i * 2.5);
    for (int b = 0; b < SpectrumSize; ++b) point.LwSpectrum()[b] = 25.0 + i * 2.5 - b * 0.1;
    entry->BackgroundList().Add(point);
  }
  // The rows must exist before they are set by index. The second is given no background level, so
  // a partly filled row is covered too.
  entry->DeltaLList().Resize(2);
  entry->DeltaLList()[0].SetDistance(150.0);
  entry->DeltaLList()[0].SetLAeq(55.8);
  entry->DeltaLList()[0].SetBGLAeq(38.2);
  entry->DeltaLList()[1].SetDistance(185.0);
  entry->DeltaLList()[1].SetLAeq(54.1);
  for (int v = 3; v <= 20; ++v) entry->Lw()[v] = 95.0 + v * 0.3;
  entry->SetDirectionCorrection(0.8);
  for (int b = 0; b < SpectrumSize; ++b) entry->Spectrum()[b] = -14.2 - b * 0.01;
  // Here the larger spectrum has the picture, the reverse of ProductFixture, so a mixed catalogue
  // has each kind both with and without one.
  if (SpectrumSize == 27) entry->SetEntryImage(SmallPicture(4, 6, 3));
  return entry;
}

std::unique_ptr<TTurbineDatabase> MixedCatalogue() {
  auto db = std::make_unique<TTurbineDatabase>();
  db->SetDBName(u"Testkatalog 测试");
  db->Add(ProductFixture(9, 2));
  db->Add(ProductFixture(27, 3));
  db->Add(MeasurementFixture(9));
  db->Add(MeasurementFixture(27));
  return db;
}

std::vector<std::unique_ptr<TTurbineDatabase>> FixtureCatalogues() {
  std::vector<std::unique_ptr<TTurbineDatabase>> catalogues;
  catalogues.push_back(std::make_unique<TTurbineDatabase>());  // empty, no name
  catalogues.push_back(MixedCatalogue());
  auto products = std::make_unique<TTurbineDatabase>();
  products->SetDBName(u"只有产品");
  // Modes 1, 2 and 3 go with spectrum sizes 9, 27 and 9.
  for (int modes = 1; modes <= 3; ++modes)
    products->Add(ProductFixture(modes == 2 ? 27 : 9, modes));
  catalogues.push_back(std::move(products));
  // The entries of the model's own tests, in shapes from empty to full.
  auto samples = std::make_unique<TTurbineDatabase>();
  samples->SetDBName(u"model samples");
  samples->Add(MakeProduct(9, 6));
  samples->Add(MakeProduct(27, 0));
  samples->Add(MakeMeasurement(27, 20, 10, 3));
  samples->Add(MakeMeasurement(9, 0, 0, 0));
  samples->Add(MakeMeasurement(9, 1, 0, 1));
  catalogues.push_back(std::move(samples));
  return catalogues;
}

// Two of these must not overlap: the first to go would put Chinese back while the other still
// lives.
TEnglishMessages::TEnglishMessages() {
  InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora"));
}

// The translator and the default locale are cleared after the install, so they have the last word
// and no English setting reaches a later test.
TEnglishMessages::~TEnglishMessages() {
  InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
  SetTranslator(nullptr);
  QLocale::setDefault(QLocale::c());
}

TSchemaValidation ValidateAgainstSchema(const std::string& Schema, const std::string& JsonFile) {
  // The quotes keep a path with spaces in one argument. Error output is folded in, so a validator
  // that fails to start leaves its reason in Output.
  const std::string command = std::string(SCHEMA_PYTHON) + " '" + SCHEMA_VALIDATOR + "' '" +
                              Schema + "' '" + JsonFile + "' 2>&1";
  TSchemaValidation result;
  FILE* pipe = popen(command.c_str(), "r");
  // Status is still -1 here, which matches neither the valid nor the invalid result a test
  // expects.
  if (pipe == nullptr) return result;
  // A line of more than 511 characters arrives in pieces, which the appending joins again.
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.Output += buffer;
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself. A validator ended by a signal has no
  // exit code and gives -1.
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
