#include "catalogue/cli/layout_run.h"

#include <QString>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/immission/layout_file.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

std::string U8(const std::u16string& Text) {
  return ToUtf8(Text);
}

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

}  // namespace

TLayoutRun LoadLayoutRun(const std::string& Input, TCliStreams& Io) {
  TLayoutRun run;
  TImmissionLayout& layout = run.Layout;
  run.Status = kExitCannotRead;
  try {
    layout = ReadLayoutFile(QString::fromStdString(Input));
  } catch (const ELayoutFileError& e) {
    Io.Err << "velmora-cli: " << e.what() << '\n';
    return run;
  }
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

  TLoadedCatalogue loaded = LoadCatalogueFile(layout.CatalogueFile(), Io.Err);
  run.Status = loaded.Status;
  if (!loaded.Db) return run;
  run.Sources = LayoutSoundPowers(layout, *loaded.Db);
  for (int t = 0; t < layout.TurbineCount(); ++t) {
    const TTurbineSoundPower& source = run.Sources[static_cast<size_t>(t)];
    if (source.Status == TSoundPowerStatus::spOk) continue;
    const TLayoutTurbine& turbine = layout.Turbine(t);
    // The levels of the others are still output, but they are not the
    // farm's: the run ends as one with damage.
    Io.Err << "velmora-cli: " << U8(texts::Warning()) << ": " << Input << ": "
           << U8(texts::Turbine()) << " " << U8(turbine.Name) << " (" << U8(turbine.Entry.Name)
           << ", " << U8(turbine.Entry.Type) << "): " << U8(SoundPowerStatusText(source.Status))
           << '\n';
    run.Status = kExitDamaged;
  }
  run.Evaluable = true;
  return run;
}
