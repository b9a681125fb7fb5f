#include "catalogue/optimise/glpk_speed_solver.h"

#include <glpk.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <optional>
#include <vector>

namespace {

// kW: the most the energy term of the objective may weigh (half the smallest
// step between plans of whole-kilowatt power).
constexpr double kTieShare = 0.5;

// glp_error ends the process unless its hook leaves by longjmp; the hook
// returns to the guard below. Between the setjmp and GLPK only plain data
// lives on the stack, so the jump skips no destructor.
struct TGlpkGuard {
  std::jmp_buf Jump;
};

extern "C" void LeaveGlpkOnError(void* Info) {
  std::longjmp(static_cast<TGlpkGuard*>(Info)->Jump, 1);
}

// Everything the solve reads and writes, allocated before the guard.
struct TMipData {
  const TSpeedProblem* Problem = nullptr;
  int TimeLimit = 0;                        // ms
  const std::atomic<bool>* Stop = nullptr;  // set: end the search
  // kW; when given, the least summed energy over the rows among the
  // selections of at least this power instead of the most power.
  std::optional<double> PowerFloor;
  // kW per unit of summed energy taken off the power in the objective, so
  // that of plans of equal power the quieter wins; small enough that all
  // of it stays below the smallest power step (0 when there is no such step).
  double EnergyWeight = 0.0;
  // The constraint matrix in GLPK's 1-based triplets.
  std::vector<int> Rows, Columns;
  std::vector<double> Values;
  std::vector<double> StartValues;  // 1-based column values of Start
  std::vector<double> Solution;     // 1-based column values found
  bool StartGiven = false;
  double RootBound = 0.0;  // kW, the relaxation at the root
  double Bound = 0.0;      // kW, the best active node's, at most RootBound
  int Status = 0;          // glp_mip_status
  int Result = 0;          // glp_intopt's return
  bool Done = false;
};

// The columns of turbine I start at Offset[I] + 1.
int ColumnCount(const TSpeedProblem& P) {
  int N = 0;
  for (const TChoiceTurbine& T : P.Turbines) N += static_cast<int>(T.Options.size());
  return N;
}

void OnSearchEvent(glp_tree* Tree, void* Info) {
  auto* Data = static_cast<TMipData*>(Info);
  if (Data->Stop && Data->Stop->load(std::memory_order_relaxed)) {
    glp_ios_terminate(Tree);
    return;
  }
  switch (glp_ios_reason(Tree)) {
    case GLP_IHEUR:
      if (!Data->StartGiven) {
        Data->StartGiven = true;
        glp_ios_heur_sol(Tree, Data->StartValues.data());
      }
      break;
    case GLP_ISELECT:
    case GLP_IBINGO: {
      // A node whose relaxation is not solved yet bounds nothing (GLPK gives
      // it +DBL_MAX); every bound lies below the root relaxation's.
      const int Node = glp_ios_best_node(Tree);
      if (Node != 0) Data->Bound = std::min(Data->RootBound, glp_ios_node_bound(Tree, Node));
      break;
    }
    default:
      break;
  }
}

// The GLPK part, under the guard: plain data only.
void RunMip(TMipData& Data) {
  const TSpeedProblem& P = *Data.Problem;
  const int Turbines = static_cast<int>(P.Turbines.size());
  const int Limits = static_cast<int>(P.Rows.size());
  const int Columns = ColumnCount(P);
  glp_term_out(GLP_OFF);
  glp_prob* Mip = glp_create_prob();
  glp_set_obj_dir(Mip, Data.PowerFloor ? GLP_MIN : GLP_MAX);
  glp_add_rows(Mip, Turbines + Limits + (Data.PowerFloor ? 1 : 0));
  for (int T = 1; T <= Turbines; ++T) glp_set_row_bnds(Mip, T, GLP_FX, 1.0, 1.0);
  for (int R = 1; R <= Limits; ++R) glp_set_row_bnds(Mip, Turbines + R, GLP_UP, 0.0, 1.0);
  if (Data.PowerFloor) glp_set_row_bnds(Mip, Turbines + Limits + 1, GLP_LO, *Data.PowerFloor, 0.0);
  glp_add_cols(Mip, Columns);
  int Column = 0;
  for (int T = 0; T < Turbines; ++T) {
    for (const TModeOption& Option : P.Turbines[static_cast<size_t>(T)].Options) {
      ++Column;
      glp_set_col_kind(Mip, Column, GLP_BV);
      double Energy = 0.0;
      for (const double E : Option.Energy) Energy += E;
      glp_set_obj_coef(Mip, Column,
                       Data.PowerFloor ? Energy : Option.Power - Data.EnergyWeight * Energy);
      // An option that alone breaks a row can never be chosen.
      for (int R = 0; R < Limits; ++R)
        if (P.Rows[static_cast<size_t>(R)].Capacity <= 0.0 &&
            Option.Energy[static_cast<size_t>(R)] > 0.0)
          glp_set_col_bnds(Mip, Column, GLP_FX, 0.0, 0.0);
    }
  }
  glp_load_matrix(Mip, static_cast<int>(Data.Values.size()) - 1, Data.Rows.data(),
                  Data.Columns.data(), Data.Values.data());
  glp_scale_prob(Mip, GLP_SF_AUTO);

  glp_smcp Simplex;
  glp_init_smcp(&Simplex);
  Simplex.msg_lev = GLP_MSG_OFF;
  Simplex.tm_lim = Data.TimeLimit;
  if (glp_simplex(Mip, &Simplex) == 0 && glp_get_status(Mip) == GLP_OPT) {
    glp_iocp Search;
    glp_init_iocp(&Search);
    Search.msg_lev = GLP_MSG_OFF;
    Search.tm_lim = Data.TimeLimit;
    Search.cb_func = OnSearchEvent;
    Search.cb_info = &Data;
    Data.RootBound = Data.Bound = glp_get_obj_val(Mip);  // bounds every integer plan
    Data.Result = glp_intopt(Mip, &Search);
    Data.Status = glp_mip_status(Mip);
    if (Data.Status == GLP_OPT || Data.Status == GLP_FEAS)
      for (int C = 1; C <= Columns; ++C)
        Data.Solution[static_cast<size_t>(C)] = glp_mip_col_val(Mip, C);
    Data.Done = true;
  }
  glp_delete_prob(Mip);
}

}  // namespace

bool RunUnderGlpkGuard(void (*Body)(void*), void* Data) {
  TGlpkGuard Guard;
  glp_error_hook(LeaveGlpkOnError, &Guard);
  if (setjmp(Guard.Jump)) {
    // The environment is unusable after an error; freeing it also frees the
    // problem the error left behind, and the hook with it.
    glp_free_env();
    return false;
  }
  Body(Data);
  glp_error_hook(nullptr, nullptr);
  return true;
}

TMipOutcome SolveSpeedMip(const TSpeedProblem& Problem, const TSelection& Start, double Seconds,
                          std::optional<double> PowerFloor, const std::atomic<bool>* Stop) {
  TMipData Data;
  Data.Stop = Stop;
  Data.PowerFloor = PowerFloor;
  // Whole kilowatts differ by at least 1 kW between plans of unequal power:
  // an energy term below half of that decides the ties in the same solve.
  bool WholeKilowatts = true;
  double LoudestEnergy = 0.0;
  for (const TChoiceTurbine& Choice : Problem.Turbines) {
    double Loudest = 0.0;
    for (const TModeOption& Option : Choice.Options) {
      WholeKilowatts = WholeKilowatts && Option.Power == std::round(Option.Power);
      double Energy = 0.0;
      for (const double E : Option.Energy) Energy += E;
      Loudest = std::max(Loudest, Energy);
    }
    LoudestEnergy += Loudest;
  }
  if (!PowerFloor && WholeKilowatts && LoudestEnergy > 0.0)
    Data.EnergyWeight = kTieShare / LoudestEnergy;
  Data.Problem = &Problem;
  Data.TimeLimit =
      static_cast<int>(std::clamp(Seconds * 1000.0, 1.0, static_cast<double>(INT_MAX)));
  const int Turbines = static_cast<int>(Problem.Turbines.size());
  const int Columns = ColumnCount(Problem);
  Data.StartValues.assign(static_cast<size_t>(Columns) + 1, 0.0);
  Data.Solution.assign(static_cast<size_t>(Columns) + 1, 0.0);
  // Index 0 of GLPK's triplets is unused.
  Data.Rows.push_back(0);
  Data.Columns.push_back(0);
  Data.Values.push_back(0.0);
  int Column = 0;
  for (int T = 0; T < Turbines; ++T) {
    const TChoiceTurbine& Choice = Problem.Turbines[static_cast<size_t>(T)];
    for (size_t O = 0; O < Choice.Options.size(); ++O) {
      ++Column;
      if (static_cast<int>(O) == Start[static_cast<size_t>(T)])
        Data.StartValues[static_cast<size_t>(Column)] = 1.0;
      Data.Rows.push_back(T + 1);
      Data.Columns.push_back(Column);
      Data.Values.push_back(1.0);
      if (PowerFloor && Choice.Options[O].Power != 0.0) {
        Data.Rows.push_back(Turbines + static_cast<int>(Problem.Rows.size()) + 1);
        Data.Columns.push_back(Column);
        Data.Values.push_back(Choice.Options[O].Power);
      }
      for (size_t R = 0; R < Problem.Rows.size(); ++R) {
        const double E = Choice.Options[O].Energy[R];
        const double Capacity = Problem.Rows[R].Capacity;
        if (!(E > 0.0) || !(Capacity > 0.0)) continue;
        Data.Rows.push_back(Turbines + static_cast<int>(R) + 1);
        Data.Columns.push_back(Column);
        Data.Values.push_back(E / Capacity);
      }
    }
  }

  TMipOutcome Outcome;
  const auto Run = [](void* Data) { RunMip(*static_cast<TMipData*>(Data)); };
  if (!RunUnderGlpkGuard(Run, &Data) || !Data.Done) return Outcome;
  Outcome.Solved = true;
  Outcome.TiesDecided = Data.EnergyWeight > 0.0;
  // The objective's energy term lowers the bound by less than kTieShare.
  Outcome.Bound = Data.Bound + (Outcome.TiesDecided ? kTieShare : 0.0);
  if (Data.Status != GLP_OPT && Data.Status != GLP_FEAS) return Outcome;
  Outcome.Proven = Data.Result == 0 && Data.Status == GLP_OPT;
  TSelection Selection(static_cast<size_t>(Turbines), 0);
  Column = 0;
  for (int T = 0; T < Turbines; ++T) {
    const size_t Count = Problem.Turbines[static_cast<size_t>(T)].Options.size();
    double Best = -1.0;
    for (size_t O = 0; O < Count; ++O) {
      const double X = Data.Solution[static_cast<size_t>(++Column)];
      if (X > Best) {
        Best = X;
        Selection[static_cast<size_t>(T)] = static_cast<int>(O);
      }
    }
  }
  // The solver's rows hold within its tolerance; the plan must hold exactly.
  if (SelectionKeepsLimits(Problem, Selection)) Outcome.Selection = std::move(Selection);
  return Outcome;
}

void ReleaseSolverEnvironment() {
  glp_free_env();
}
