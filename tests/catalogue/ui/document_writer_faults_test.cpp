// Every document the programs write for the user, from the command line and
// from the windows, against the faults of the disk: a full file system (a
// small tmpfs in a mount namespace of this test process when it runs as
// root, else a file-size limit) and a target that is a named pipe. A failed
// write leaves the old file byte for byte and no temporary file, and says
// why; a successful one removes what an ended process left. Every case runs
// with unnamed temporary files and with the named fallback.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QLineSeries>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/calc/comparison_series.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/comparison_window.h"
#include "catalogue/ui/file_messages/file_error_text.h"
#include "catalogue/ui/file_messages/system_reason_text.h"
#include "catalogue/ui/frm_print_wt.h"
#include "catalogue/ui/layout_window.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "catalogue/ui/printer_job.h"
#include "catalogue/print/qt/comparison_pdf.h"
#include "common/qt_text/qt_text.h"
#include "controls/vesk_combo_box.h"
#include "lib/atomic_file.h"
#include "lib/stream_errors.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace fs = std::filesystem;

namespace {

// Set by main(): whether this process has a mount namespace of its own in
// which it may mount a small tmpfs.
bool OwnMountNamespace = false;

std::string ReadAll(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& File, const std::string& Bytes) {
  std::ofstream out(File, std::ios::binary | std::ios::trunc);
  out << Bytes;
  ASSERT_TRUE(out.good()) << File;
}

// The inputs every writer reads, in an ordinary directory.
struct TInputs {
  std::string Catalogue;  // two products and a measurement entry
  std::string Json;       // the same as dump writes it
  std::string Table;      // a manufacturer's table for import-csv
  std::string Layout;     // the demo layout, the demo catalogue beside it
};

// A directory removed again at the end of the run.
struct TInputDir {
  fs::path Path = fs::temp_directory_path() / ("writer-inputs-" + std::to_string(::getpid()));
  TInputDir() { fs::create_directories(Path); }
  ~TInputDir() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }
};

const TInputs& Inputs() {
  static const TInputDir inputDir;
  static const TInputs inputs = [] {
    const fs::path& dir = inputDir.Path;
    TInputs made;
    made.Catalogue = (dir / "catalogue.wt").string();
    TTurbineDatabase db;
    for (const char16_t* name : {u"风机 A", u"B"}) {
      auto product = std::make_unique<TTurbineProductInformation>(9, 2);
      product->SetName(name);
      db.Add(std::move(product));
    }
    auto measurement = std::make_unique<TTurbineMeasurementInformation>(9);
    measurement->SetName(u"M");
    db.Add(std::move(measurement));
    db.SaveToFile(made.Catalogue);
    std::ostringstream out, err;
    TCliStreams io{out, err, false};
    made.Json = (dir / "catalogue.json").string();
    RunVelmoraCli({"dump", made.Catalogue, "-o", made.Json}, io);
    made.Table = (dir / "HV 150.csv").string();
    WriteAll(made.Table, "v;Std;P\r\n3;93,5;120\r\n4;95;300\r\n");
    made.Layout = (dir / "demo.wtl").string();
    fs::copy_file(VELMORA_DEMO_LAYOUT, made.Layout, fs::copy_options::overwrite_existing);
    fs::copy_file(VELMORA_DEMO_CATALOGUE, dir / "Velmora.wt", fs::copy_options::overwrite_existing);
    return made;
  }();
  return inputs;
}

// What a writer said: whether it wrote, its exit status (command line) and
// the messages the user was shown.
struct TOutcome {
  bool Written = false;
  int Status = 0;
  std::string Message;
};

TOutcome RunCli(const std::vector<std::string>& Args) {
  std::ostringstream out, err;
  TCliStreams io{out, err, false};
  TOutcome outcome;
  outcome.Status = RunVelmoraCli(Args, io);
  outcome.Written = outcome.Status == 0;
  outcome.Message = err.str();
  return outcome;
}

// Answers the dialogs a window opens on its own: a file dialog gets File, a
// message box is read and closed. It looks whenever the event loop of a
// modal dialog runs, so it waits on the dialog, not on time.
class TModalAnswerer {
 public:
  explicit TModalAnswerer(QString File) : FFile(std::move(File)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
    FTimer.start(0);
  }
  const std::string& Messages() const { return FMessages; }

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      chooser->selectFile(FFile);
      // Accepted without the question before an existing file is replaced.
      QMetaObject::invokeMethod(chooser, "done", Q_ARG(int, QDialog::Accepted));
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      FMessages += (box->text() + u'\n').toStdString();
      box->done(QMessageBox::Ok);
    }
  }
  QString FFile;
  QTimer FTimer;
  std::string FMessages;
};

// The layout window on the demo layout and catalogue; Write acts on it
// with Target the file its dialogs are answered with. Written: what Write
// returned and that no message box came up.
TOutcome WithLayoutWindow(const std::string& Target,
                          const std::function<bool(TLayoutWindow& Window)>& Write) {
  TCatalogueDocument document;
  auto db = std::make_unique<TTurbineDatabase>();
  db->LoadFromFile((fs::path(Inputs().Layout).parent_path() / "Velmora.wt").string());
  document.SetCatalogue(std::move(db), QStringLiteral("Velmora.wt"));
  TLayoutWindow window(document, nullptr);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(window.OpenFile(QFile::decodeName(Inputs().Layout.c_str()), true));
  TModalAnswerer answerer(QFile::decodeName(Target.c_str()));
  TOutcome outcome;
  const bool written = Write(window);
  outcome.Message = answerer.Messages();
  outcome.Written = written && outcome.Message.empty();
  return outcome;
}

// The words in which a writer gives the reason: the system's (the command
// line's English detail) or the window's own.
enum class TWords { System, Window };

struct TWriter {
  const char* Name;
  const char* FileName;  // the target in the directory under test
  TWords Words;
  bool Cli;  // velmora-cli: a failure exits with status 1
  std::function<TOutcome(const std::string& Target)> Write;
};

std::vector<TWriter> Writers() {
  // The inputs are made when a writer first runs, not when the cases are
  // listed.
  std::vector<TWriter> writers = {
      {"convert", "out.wt", TWords::System, true,
       [](const std::string& T) { return RunCli({"convert", Inputs().Catalogue, T}); }},
      {"build", "out.wt", TWords::System, true,
       [](const std::string& T) { return RunCli({"build", Inputs().Json, T}); }},
      {"report", "out.pdf", TWords::System, true,
       [](const std::string& T) { return RunCli({"report", Inputs().Catalogue, "--all", "-o", T}); }},
      {"compare_pdf", "out.pdf", TWords::System, true,
       [](const std::string& T) {
         return RunCli({"compare", Inputs().Catalogue, "--entry", "1,3", "-o", T});
       }},
      {"compare_csv", "out.csv", TWords::System, true,
       [](const std::string& T) {
         return RunCli({"compare", Inputs().Catalogue, "--entry", "1-3", "-o", T});
       }},
      {"predict_report", "out.pdf", TWords::System, true,
       [](const std::string& T) { return RunCli({"predict", Inputs().Layout, "--report", T}); }},
      {"predict_csv", "out.csv", TWords::System, true,
       [](const std::string& T) { return RunCli({"predict", Inputs().Layout, "--csv", "-o", T}); }},
      {"predict_json", "out.json", TWords::System, true,
       [](const std::string& T) { return RunCli({"predict", Inputs().Layout, "--json", "-o", T}); }},
      {"predict_table", "out.txt", TWords::System, true,
       [](const std::string& T) { return RunCli({"predict", Inputs().Layout, "-o", T}); }},
      {"dump", "out.json", TWords::System, true,
       [](const std::string& T) { return RunCli({"dump", Inputs().Catalogue, "-o", T}); }},
      {"info", "out.txt", TWords::System, true,
       [](const std::string& T) { return RunCli({"info", Inputs().Catalogue, "-o", T}); }},
      {"export", "out.csv", TWords::System, true,
       [](const std::string& T) {
         return RunCli({"export", "--csv", "--excel", Inputs().Catalogue, "-o", T});
       }},
      // import-csv replaces the catalogue it adds to: the old file is that
      // catalogue (see OldBytes).
      {"import_csv", "catalogue.wt", TWords::System, true,
       [](const std::string& T) { return RunCli({"import-csv", T, Inputs().Table}); }},
      {"window_pdf", "out.pdf", TWords::Window, false,
       [](const std::string& T) {
         TTurbineProductInformation entry(9, 2);
         entry.SetName(u"风机 A");
         TfrmPrintWT dialog(nullptr);
         dialog.SetProject(&entry, QString(), TPicture(), QString());
         dialog.DcbPrinterSelection->setCurrentIndex(dialog.DcbPrinterSelection->count() - 1);
         dialog.ChoosePdfFile = [&] { return QFile::decodeName(T.c_str()); };
         TOutcome outcome;
         dialog.ShowError = [&](const QString& Text) { outcome.Message += Text.toStdString(); };
         dialog.DoPrint();
         outcome.Written = outcome.Message.empty();
         return outcome;
       }},
      {"comparison_csv", "out.csv", TWords::Window, false,
       [](const std::string& T) {
         TTurbineDatabase db;
         db.LoadFromFile(Inputs().Catalogue);
         TComparisonWindow window(db, {0, 2}, nullptr);
         window.ChooseCsvFile = [&](const QString&) { return QFile::decodeName(T.c_str()); };
         TOutcome outcome;
         window.ShowError = [&](const QString& Text) { outcome.Message += Text.toStdString(); };
         outcome.Written = window.ExportCsvClick();
         return outcome;
       }},
      {"layout_save", "out.wtl", TWords::System, false,
       [](const std::string& T) {
         return WithLayoutWindow(T, [&](TLayoutWindow& Window) {
           return Window.SaveToFile(QFile::decodeName(T.c_str()), false);
         });
       }},
      {"layout_csv", "out.csv", TWords::Window, false,
       [](const std::string& T) {
         return WithLayoutWindow(T, [](TLayoutWindow& Window) {
           Window.findChild<QAction*>(QStringLiteral("actLayoutCsv"))->trigger();
           return true;  // the menu's export says nothing when it wrote
         });
       }},
  };
  for (const char* suffix : {"png", "svg"})
    writers.push_back({suffix[0] == 'p' ? "chart_png" : "chart_svg",
                       suffix[0] == 'p' ? "out.png" : "out.svg", TWords::Window, false,
                       [suffix](const std::string& T) {
                         QChartView view;
                         TChartExportMenu menu(
                             view,
                             [](QChart& Chart) {
                               auto* series = new QLineSeries;
                               for (int x = 0; x < 10; ++x) series->append(x, x * x);
                               Chart.addSeries(series);
                               Chart.createDefaultAxes();
                             },
                             [] { return QStringLiteral("Lw"); });
                         menu.ChooseSize = [](QSize) { return QSize(320, 200); };
                         menu.ChooseFile = [&](const QString&, const QString&) {
                           return QFile::decodeName(T.c_str());
                         };
                         TOutcome outcome;
                         menu.ShowError = [&](const QString& Text) {
                           outcome.Message += Text.toStdString();
                         };
                         outcome.Written = suffix[0] == 'p' ? menu.ExportPng() : menu.ExportSvg();
                         return outcome;
                       }});
  return writers;
}

enum class TFault {
  FullDisk,      // not a byte more fits (or the file-size limit stops the write)
  Fifo,          // the target is a named pipe
  StaleTemporary  // no fault: a temporary file of an ended process lies beside the target
};

struct TCase {
  std::string Writer;
  TFault Fault;
  bool Unnamed;  // unnamed temporary files allowed
};

std::string CaseName(const testing::TestParamInfo<TCase>& Info) {
  const char* fault = Info.param.Fault == TFault::FullDisk ? "FullDisk"
                      : Info.param.Fault == TFault::Fifo   ? "Fifo"
                                                           : "StaleTemporary";
  return Info.param.Writer + "_" + fault + (Info.param.Unnamed ? "_Unnamed" : "_Named");
}

void PrintTo(const TCase& Case, std::ostream* Out) {
  *Out << Case.Writer;
}

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  for (const TWriter& writer : Writers())
    for (const TFault fault : {TFault::FullDisk, TFault::Fifo, TFault::StaleTemporary})
      for (const bool unnamed : {true, false}) {
        // import-csv reads the file it writes: a pipe there is an input
        // that never ends, which is the reader's matter, not the writer's.
        if (fault == TFault::Fifo && std::string(writer.Name) == "import_csv") continue;
        cases.push_back({writer.Name, fault, unnamed});
      }
  return cases;
}

// A process id that has ended: a child that exited and was reaped.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class DocumentWriterFaults : public testing::TestWithParam<TCase> {
 protected:
  void SetUp() override {
    // The shared inputs are made at their first use: here, before a case
    // limits the size of the files this process may write.
    Inputs();
    IgnoreFileSizeSignal();
    SetUnnamedTemporaryFilesAllowed(GetParam().Unnamed);
    FDir = fs::temp_directory_path() /
           ("writer-faults-" + std::to_string(::getpid()) + "-" + std::to_string(++FCounter));
    fs::create_directories(FDir);
    if (GetParam().Fault == TFault::FullDisk && OwnMountNamespace) {
      ASSERT_EQ(::mount("writer-faults", FDir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=512k,nr_inodes=64"),
                0)
          << std::strerror(errno);
      FMounted = true;
    }
  }
  void TearDown() override {
    if (FLimited) {
      const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    SetUnnamedTemporaryFilesAllowed(true);
    if (FMounted) ::umount2(FDir.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(FDir, ignored);
  }

  // Fills the file system under test up to its last byte.
  void FillTheDisk() {
    const int fd = ::open((FDir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }

  // No more than Bytes may be written to any file from now on (EFBIG).
  void LimitFileSize(rlim_t Bytes) {
    const rlimit limit{Bytes, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    FLimited = true;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path FDir;
  bool FMounted = false;
  bool FLimited = false;
  static inline int FCounter = 0;
};

const TWriter& WriterNamed(const std::string& Name) {
  static const std::vector<TWriter> writers = Writers();
  for (const TWriter& writer : writers)
    if (Name == writer.Name) return writer;
  throw std::logic_error("no writer " + Name);
}

TEST_P(DocumentWriterFaults, FailureKeepsTheOldFileAndSaysWhySuccessClearsEndedTemporaries) {
  const TWriter& writer = WriterNamed(GetParam().Writer);
  const std::string target = (FDir / writer.FileName).string();
  const bool importing = std::string(writer.Name) == "import_csv";
  // The old file: a catalogue where the writer adds to it, else bytes that
  // no writer produces.
  const std::string old = importing ? ReadAll(Inputs().Catalogue)
                                    : std::string("old document, byte for byte\n") +
                                          std::string(3000, 'o');

  switch (GetParam().Fault) {
    case TFault::FullDisk: {
      WriteAll(target, old);
      const std::vector<std::string> before = [&] {
        if (FMounted) FillTheDisk();
        return Entries();
      }();
      int reason = ENOSPC;
      if (!FMounted) {
        reason = EFBIG;
        LimitFileSize(64);
      }
      const TOutcome outcome = writer.Write(target);
      if (FLimited) {
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        FLimited = false;
      }
      EXPECT_FALSE(outcome.Written) << outcome.Message;
      if (writer.Cli) {
        EXPECT_EQ(outcome.Status, 1) << outcome.Message;
      }
      EXPECT_EQ(ReadAll(target), old);
      EXPECT_EQ(Entries(), before) << "a temporary file was left";
      // The command line and the windows give the system's reason in the
      // same words, the interface language's.
      const std::string why = SystemReasonText(reason).toStdString();
      EXPECT_NE(outcome.Message.find(why), std::string::npos) << outcome.Message;
      EXPECT_NE(outcome.Message.find(writer.FileName), std::string::npos) << outcome.Message;
      break;
    }
    case TFault::Fifo: {
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
      const TOutcome outcome = writer.Write(target);
      EXPECT_FALSE(outcome.Written) << outcome.Message;
      if (writer.Cli) {
        EXPECT_EQ(outcome.Status, 1) << outcome.Message;
      }
      struct stat info {};
      ASSERT_EQ(::lstat(target.c_str(), &info), 0);
      EXPECT_TRUE(S_ISFIFO(info.st_mode));
      EXPECT_EQ(Entries(), std::vector<std::string>{writer.FileName});
      const std::string why =
          writer.Words == TWords::System
              ? std::string("FIFO")
              : SaveErrorText(ENotRegularFileError("", ENotRegularFileError::nkFifo, 0),
                              QFile::decodeName(target.c_str()))
                    .toStdString();
      EXPECT_NE(outcome.Message.find(why), std::string::npos) << outcome.Message;
      break;
    }
    case TFault::StaleTemporary: {
      WriteAll(target, old);
      const std::string stale = (FDir / ("." + std::string(writer.FileName) + ".velmora-" +
                                         std::to_string(EndedProcess()) + "-AbC123"))
                                    .string();
      WriteAll(stale, "half a document");
      const TOutcome outcome = writer.Write(target);
      EXPECT_TRUE(outcome.Written) << outcome.Message;
      EXPECT_TRUE(outcome.Message.empty()) << outcome.Message;
      const std::string written = ReadAll(target);
      EXPECT_NE(written, old);
      EXPECT_GT(written.size(), 0u);
      EXPECT_EQ(Entries(), std::vector<std::string>{writer.FileName});
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, DocumentWriterFaults, testing::ValuesIn(Cases()), CaseName);

// The Title of a PDF's document information, as pdfinfo reads it.
std::string PdfTitle(const std::string& Pdf) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {QFile::decodeName(Pdf.c_str())});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return "(unreadable)";
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(process.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).trimmed().toStdString() : std::string();
}

// Every PDF, from the command line and from the windows, carries the title
// of its document, as a viewer's title bar and a printer queue show it.
TEST(PdfDocumentTitle, EveryPdfCarriesTheTitleOfItsDocument) {
  struct TTitleCase {
    const char* Writer;
    std::string Title;
    std::function<TOutcome(const std::string& Target)> Write;
  };
  const std::string layoutReport = "噪声预测 - demo.wtl";
  const std::vector<TTitleCase> cases = {
      {"report", "风力发电机摘要 - 风机 A", WriterNamed("report").Write},
      {"compare_pdf", "风力发电机比较", WriterNamed("compare_pdf").Write},
      {"predict_report", layoutReport, WriterNamed("predict_report").Write},
      {"optimise_report", "运行模式优化 - demo.wtl",
       [](const std::string& T) {
         TOutcome outcome = RunCli({"optimise", Inputs().Layout, "--report", T});
         outcome.Written = outcome.Status == 0 || outcome.Status == 3;  // 3: a speed without a plan
         return outcome;
       }},
      {"window_pdf", "风力发电机摘要 - 风机 A", WriterNamed("window_pdf").Write},
      {"layout_pdf", layoutReport,
       [](const std::string& T) {
         return WithLayoutWindow(T, [](TLayoutWindow& Window) {
           Window.findChild<QAction*>(QStringLiteral("actLayoutPdf"))->trigger();
           return true;
         });
       }},
      // "Print to file" of the system's print dialog (the layout and the
      // comparison windows print through it).
      {"print_to_file", "风力发电机比较",
       [](const std::string& T) {
         TTurbineDatabase db;
         db.LoadFromFile(Inputs().Catalogue);
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(QFile::decodeName(T.c_str()));
         const std::vector<TComparisonSeries> series =
             ComparisonSeries(db, {0, 2}, TWindSpeedReference::wsHubHeight);
         TOutcome outcome;
         outcome.Message = RunPrintJob(printer, QString::fromUtf8("风力发电机比较"),
                                       [&](TPrintJob& Job) { FillComparisonJob(Job, series, false); })
                               .toStdString();
         outcome.Written = outcome.Message.empty();
         return outcome;
       }},
  };
  const fs::path dir = fs::temp_directory_path() / ("pdf-titles-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const TTitleCase& c : cases) {
    SCOPED_TRACE(c.Writer);
    const std::string target = (dir / (std::string(c.Writer) + ".pdf")).string();
    const TOutcome outcome = c.Write(target);
    ASSERT_TRUE(outcome.Written) << outcome.Message;
    EXPECT_EQ(PdfTitle(target), c.Title);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace

// A mount namespace of its own (as root), so that the small file systems the
// cases mount are seen by this process alone; then the one QApplication.
int main(int argc, char** argv) {
  if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
    OwnMountNamespace = true;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SettingsSandbox sandbox;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
