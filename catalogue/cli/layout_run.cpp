/*
 * Prepares a layout for a calculation by reading it, checking it, loading its catalogue and
 * deriving the turbines' sound powers, in that order because each step needs the result of the one
 * before. One result object is filled along the way, and an early return hands it back as far as
 * it got, with its flag still false and its status saying how to end. The warning about turbines
 * left out is a separate step for the caller, once it knows which ones lack a level.
 */
#include "catalogue/cli/layout_run.h"

#include <QDir>
#include <QString>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/immission/layout_file.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

std::string U8(const std::u16string& Text) {
  return ToUtf8(Text);
}

// Picks the list that the problem's index belongs to; calling Turbine with a receiver's index
// would name the wrong object or none. For an unlisted kind the text is empty and the index is not
// used.
std::string ProblemSubject(const TImmissionLayout& Layout, const TLayoutProblem& Problem) {
  switch (Problem.Kind) {
    case TLayoutProblemKind::lpTurbineHubHeight:
    case TLayoutProblemKind::lpTurbineMode:
    case TLayoutProblemKind::lpTurbineNotFinite:
      return U8(texts::Turbine()) + " " + U8(Layout.Turbine(Problem.Index).Name) + ": ";
    case TLayoutProblemKind::lpReceiverHeight:
    case TLayoutProblemKind::lpReceiverNotFinite:
      return U8(texts::Receiver()) + " " + U8(Layout.Receiver(Problem.Index).Name) + ": ";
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
    if (!ReadInputBytes(File, bytes, Err)) return false;
    // The second argument stands in for the path of the layout, which a stream lacks: "-" inside
    // the working directory.
    Layout = LayoutFromJson(bytes, QDir::current().filePath(QStringLiteral("-")));
    return true;
  } catch (const ELayoutFileError& e) {
    Err << "velmora-cli: " << (File == "-" ? "-: " : "") << e.what() << '\n';
    return false;
  }
}

}  // namespace

TLayoutRun LoadLayoutRun(const std::string& Input, TCliStreams& Io) {
  TLayoutRun run;
  TImmissionLayout& layout = run.Layout;
  if (!ReadLayout(Input, layout, Io.Err)) return run;
  // An empty list is the condition for going on. Otherwise each problem is printed on its own line
  // before the return, so one run shows them all.
  const std::vector<TLayoutProblem> problems = LayoutProblems(layout);
  for (const TLayoutProblem& problem : problems)
    Io.Err << "velmora-cli: " << Input << ": " << U8(texts::CannotEvaluate()) << ": "
           << ProblemSubject(layout, problem) << U8(LayoutProblemText(problem.Kind)) << '\n';
  if (!problems.empty()) return run;
  if (layout.CatalogueFile().empty()) {
    Io.Err << "velmora-cli: " << Input << ": " << U8(texts::CannotEvaluate()) << ": "
           << U8(texts::Catalogue()) << " --\n";
    return run;
  }

  run.Catalogue = LoadCatalogueFile(layout.CatalogueFile(), Io.Err, TCatalogueName::InFile);
  // From here the loader's status replaces the initial kExitCannotRead, for a missing catalogue as
  // well as for a damaged one.
  run.Status = run.Catalogue.Status;
  if (!run.Catalogue.Db) return run;
  run.Sources = LayoutSoundPowers(layout, *run.Catalogue.Db);
  // Set last, so that a true flag implies both a catalogue and computed sources.
  run.Evaluable = true;
  return run;
}

bool WarnLeftOutTurbines(const std::string& Input, const TImmissionLayout& Layout,
                         const std::vector<TLeftOutTurbine>& LeftOut, TCliStreams& Io) {
  // With an empty list nothing is written and the result is false, so the caller can keep its
  // status.
  for (const TLeftOutTurbine& left : LeftOut) {
    const TLayoutTurbine& turbine = Layout.Turbine(left.Turbine);
    // The levels of the others are still output, marked as incomplete, but
    // they are not the farm's: the run ends as one with damage.
    Io.Err << "velmora-cli: " << U8(texts::Warning()) << ": " << Input << ": "
           << U8(texts::Turbine()) << " " << U8(turbine.Name) << " (" << U8(turbine.Entry.Name)
           << ", " << U8(turbine.Entry.Type) << "): " << U8(SoundPowerStatusText(left.Reason));
    // The speeds are added for this reason alone, because here the turbine may be missing at some
    // wind speeds and present at others.
    if (left.Reason == TSoundPowerStatus::spNoLevelInRange)
      Io.Err << " (" << U8(texts::LeftOutAtSpeeds()) << ": "
             << U8(texts::SpeedRangesText(left.Speeds)) << ")";
    Io.Err << '\n';
  }
  return !LeftOut.empty();
}
