/*
 * Reads a layout and then the catalogue it names, giving up at the first stage that fails. Control
 * runs from the file or standard input to the check for problems, and only a layout without
 * problems gets as far as loading a catalogue. Callers tell the outcome by the catalogue pointer:
 * while it is null, the status is the exit code to end with.
 */
#include "catalogue/cli/layout_input.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/immission/layout_file.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

// Whether the index counts turbines or receivers depends on the kind, so the kind has to be
// settled before the index is used. Kinds not listed give an empty subject and the message then
// speaks of the layout as a whole.
std::string ProblemSubject(const TImmissionLayout& Layout, const TLayoutProblem& Problem) {
  switch (Problem.Kind) {
    case TLayoutProblemKind::lpTurbineHubHeight:
    case TLayoutProblemKind::lpTurbineMode:
    case TLayoutProblemKind::lpTurbineNotFinite:
      return ToUtf8(texts::Turbine()) + " " + ToUtf8(Layout.Turbine(Problem.Index).Name) + ": ";
    case TLayoutProblemKind::lpReceiverHeight:
    case TLayoutProblemKind::lpReceiverNotFinite:
      return ToUtf8(texts::Receiver()) + " " + ToUtf8(Layout.Receiver(Problem.Index).Name) + ": ";
    default:
      return {};
  }
}

// The layout of File, or of standard input for "-" (its catalogue then
// relative to the working directory). False, with the message on Err, when
// it cannot be read.
bool ReadLayout(const std::string& File, TImmissionLayout& Layout, std::ostream& Err) {
  try {
    if (File != "-") {
      Layout = ReadLayoutFile(QString::fromStdString(File));
      return true;
    }
    QByteArray bytes;
    if (!ReadInputBytes(File, bytes, Err, kMaxLayoutFileBytes)) return false;
    // Bytes from a stream have no path, so a file named "-" in the working directory takes its
    // place; run in /data, that is /data/-.
    Layout = LayoutFromJson(bytes, QDir::current().filePath(QStringLiteral("-")));
    return true;
  } catch (const ELayoutFileError& e) {
    Err << "velmora-cli: " << (File == "-" ? "-: " : "") << e.what() << '\n';
    return false;
  }
}

}  // namespace

TLayoutInput ReadLayoutInput(const std::string& File, TCliStreams& Io) {
  TLayoutInput Input;
  // Set before anything can fail, so that each early return below already carries the failing
  // status.
  Input.Status = kExitCannotRead;
  if (!ReadLayout(File, Input.Layout, Io.Err)) return Input;
  const std::vector<TLayoutProblem> problems = LayoutProblems(Input.Layout);
  for (const TLayoutProblem& problem : problems)
    Io.Err << "velmora-cli: " << File << ": " << ToUtf8(texts::CannotEvaluate()) << ": "
           << ProblemSubject(Input.Layout, problem) << ToUtf8(LayoutProblemText(problem.Kind))
           << '\n';
  if (!problems.empty()) return Input;
  if (Input.Layout.CatalogueFile().empty()) {
    Io.Err << "velmora-cli: " << File << ": " << ToUtf8(texts::CannotEvaluate()) << ": "
           << ToUtf8(texts::Catalogue()) << " --\n";
    return Input;
  }
  TLoadedCatalogue loaded =
      LoadCatalogueFile(Input.Layout.CatalogueFile(), Io.Err, TCatalogueName::InFile);
  // Taken over even when no catalogue came back, since the loader's status then says why.
  Input.Status = loaded.Status;
  Input.Catalogue = std::move(loaded.Db);
  return Input;
}
