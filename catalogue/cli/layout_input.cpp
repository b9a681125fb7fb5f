#include "catalogue/cli/layout_input.h"

#include <QString>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/immission/layout_file.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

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

}  // namespace

TLayoutInput ReadLayoutInput(const std::string& File, TCliStreams& Io) {
  TLayoutInput Input;
  Input.Status = kExitCannotRead;
  try {
    Input.Layout = ReadLayoutFile(QString::fromStdString(File));
  } catch (const ELayoutFileError& e) {
    Io.Err << "velmora-cli: " << e.what() << '\n';
    return Input;
  }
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
  TLoadedCatalogue loaded = LoadCatalogueFile(Input.Layout.CatalogueFile(), Io.Err);
  Input.Status = loaded.Status;
  Input.Catalogue = std::move(loaded.Db);
  return Input;
}
