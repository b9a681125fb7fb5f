/*
 * Turns a turbine layout into one discrete choice problem per whole wind speed, then weighs and
 * searches selections for it. BuildModePlanProblem runs the immission evaluation once for the
 * layout as it stands and once per mode number, and splits the results into a fixed background, a
 * remaining energy capacity per limited receiver, and the energy each option brings there. The
 * functions after it read just the resulting TSpeedProblem. They share three conventions: a
 * selection holds one option index per entry of Turbines, the options stand loudest first with
 * shutdown last, and Energy of an option runs parallel to Rows.
 */
#include "catalogue/calc/mode_plan_problem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/hub_height_recalculation.h"
#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/wind_profile.h"

namespace {

constexpr double kNoPowerValue = -1.0;  // kW; "no power" in the reference-speed series

// Zero is a real power, for example below the speed where production starts; negative values mean
// none, and NaN fails the test too.
bool HasPower(double Power) {
  return Power >= 0.0;
}

// WindSpeed must lie in kMinWindSpeed..kMaxWindSpeed; nothing is checked here, and a lower speed
// would wrap to a huge index.
size_t SpeedIndex(int WindSpeed) {
  return static_cast<size_t>(WindSpeed - kMinWindSpeed);
}

// 64-bit FNV-1a over the bytes handed to Add.
class TFingerprint {
 public:
  void Add(const void* Data, size_t Size) {
    const auto* Bytes = static_cast<const unsigned char*>(Data);
    for (size_t I = 0; I < Size; ++I) {
      FHash ^= Bytes[I];
      FHash *= kPrime;
    }
  }
  // Hashes the bytes of the object itself, so T must be a plain number or enum: padding or
  // pointers would make equal data hash differently. Even 0.0 and -0.0 give different results.
  template <typename T>
  void Add(const T& Value) {
    Add(&Value, sizeof(T));
  }
  // The length goes in first so that adjacent texts cannot run together: "ab" then "c" differs
  // from "a" then "bc".
  void Add(const std::u16string& Text) {
    Add(Text.size());
    Add(Text.data(), Text.size() * sizeof(char16_t));
  }
  std::string Hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string Text(16, '0');
    // The lowest four bits fill the last character and the highest the first, so the text is 16
    // characters long with its leading zeros kept.
    for (int I = 0; I < 16; ++I)
      Text[static_cast<size_t>(15 - I)] = kDigits[(FHash >> (4 * I)) & 15];
    return Text;
  }

 private:
  static constexpr uint64_t kPrime = 1099511628211ULL;
  uint64_t FHash = 14695981039346656037ULL;
};

bool IsProduct(const TTurbineInfo* Entry) {
  return Entry && Entry->Kind() == ekProduct;
}

// The cast is unchecked, so callers establish IsProduct first; a turbine with the role prChoice
// has passed that test.
const TTurbineProductInformation& AsProduct(const TTurbineInfo& Entry) {
  return static_cast<const TTurbineProductInformation&>(Entry);
}

int ModeCount(const TTurbineInfo& Entry) {
  return AsProduct(Entry).ModeInformationList().Count();
}

// Options loudest first; of equal Lw the more productive first.
void SortOptions(std::vector<TModeOption>& Options) {
  // A stable sort leaves modes equal in both level and power in their catalogue order, which keeps
  // option indices reproducible between runs.
  std::stable_sort(Options.begin(), Options.end(), [](const TModeOption& A, const TModeOption& B) {
    // The comparison is exact on purpose: a tolerance here would not be a valid ordering for the
    // sort.
    if (A.Lw != B.Lw) return A.Lw > B.Lw;
    return A.Power > B.Power;
  });
}

// The tolerance is relative for large values and absolute below 1: about 5e-9 at 5000, 1e-12 at
// 0.3. It absorbs the rounding of sums whose terms differ.
bool NearlyEqual(double A, double B) {
  return std::fabs(A - B) <= 1e-12 * std::max({1.0, std::fabs(A), std::fabs(B)});
}

}  // namespace

// Speed and DroppedRows are left out, so two wind speeds that pose the same choices under the same
// rows compare equal.
bool SameChoices(const TSpeedProblem& A, const TSpeedProblem& B) {
  return A.Turbines == B.Turbines && A.Rows == B.Rows;
}

namespace {

// Values entered per speed index (negative for none) at the whole speeds of
// Reference: placed on the entry's hub-height speeds, read linearly between
// two entered values at the whole hub-height speeds (none outside them and
// outside cut-in to cut-out), then for the 10 m reference read at each
// speed carried to the hub.
std::array<double, kWindSpeedCount> EnteredAtReferenceSpeeds(
    const TTurbineProductInformation& Entry, const std::array<double, kWindSpeedCount>& Entered,
    double HubHeight, TWindSpeedReference Reference) {
  // 1. The entered values at their hub-height speeds, ascending.
  const TWindSpeeds Speeds = HubHeightSpeeds(Entry, HubHeight);
  std::vector<std::pair<double, double>> Points;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    if (HasPower(Entered[SpeedIndex(V)])) Points.emplace_back(Speeds[V], Entered[SpeedIndex(V)]);
  // 2. Read at the whole hub-height speeds between cut-in and cut-out.
  std::array<double, kWindSpeedCount> Hub;
  // Speeds that no step below fills stay without a value: nothing is extrapolated past the first
  // or last entered point.
  Hub.fill(kNoPowerValue);
  for (int U = kMinWindSpeed; U <= kMaxWindSpeed; ++U) {
    if (U < Entry.CutInSpeed() || U > Entry.CutOutSpeed()) continue;
    for (size_t I = 0; I < Points.size(); ++I) {
      // An exact hit needs no right-hand neighbour, which lets the last point be read as well.
      if (Points[I].first == U) {
        Hub[SpeedIndex(U)] = Points[I].second;
        break;
      }
      // Strict bounds on both sides keep the divisor above zero even if two points share a speed.
      // With 1000 kW at 7.5 m/s and 1400 kW at 8.5 m/s, U = 8 gives Fraction 0.5 and 1200 kW.
      if (I + 1 < Points.size() && Points[I].first < U && U < Points[I + 1].first) {
        const double Fraction = (U - Points[I].first) / (Points[I + 1].first - Points[I].first);
        Hub[SpeedIndex(U)] =
            Points[I].second + Fraction * (Points[I + 1].second - Points[I].second);
        break;
      }
    }
  }
  // 3. Carried to the reference speeds.
  if (Reference != TWindSpeedReference::ws10m || !WindProfileDefined(HubHeight, Entry.Roughness()))
    return Hub;
  // The factor carries a 10 m speed to hub height. With a factor of 1.5, V = 5 is read at 7.5 m/s,
  // halfway between the hub values at 7 and 8.
  const double Factor = WindProfileFactor(HubHeight, Entry.Roughness());
  std::array<double, kWindSpeedCount> Result;
  Result.fill(kNoPowerValue);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const double At = V * Factor;
    // Speeds carried outside the table have no value; the check also keeps Low a valid speed for
    // SpeedIndex.
    if (!(At >= kMinWindSpeed && At <= kMaxWindSpeed)) continue;
    const int Low = static_cast<int>(std::floor(At));
    const double Fraction = At - Low;
    const double P0 = Hub[SpeedIndex(Low)];
    // This case must leave before Low + 1 is read: at exactly kMaxWindSpeed that index would lie
    // past the end of the array.
    if (Fraction == 0.0) {
      Result[SpeedIndex(V)] = P0;
      continue;
    }
    const double P1 = Hub[SpeedIndex(Low + 1)];
    // Both neighbours must have a power. Interpolating towards the -1 marker would yield a false
    // number, so a speed just inside cut-in or cut-out can end up without one.
    if (HasPower(P0) && HasPower(P1)) Result[SpeedIndex(V)] = P0 + Fraction * (P1 - P0);
  }
  return Result;
}

}  // namespace

std::array<double, kWindSpeedCount> ModePowerAtReferenceSpeeds(
    const TTurbineProductInformation& Entry, const TModeInfo& Mode, double HubHeight,
    TWindSpeedReference Reference) {
  // Negative entries are folded into the one marker, while an entered 0 stays a value and takes
  // part in the interpolation.
  std::array<double, kWindSpeedCount> Entered;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Entered[SpeedIndex(V)] = Mode.Power()[V] >= 0 ? Mode.Power()[V] : kNoPowerValue;
  return EnteredAtReferenceSpeeds(Entry, Entered, HubHeight, Reference);
}

// Mode values are hashed as entered, together with the hub height, roughness and cut speeds that
// their conversion to reference speeds depends on. The speed reference is not part of it; a plan
// records that in At10m. Changing the fields or their order changes the fingerprint of unchanged
// data, and plans stored with the old one then no longer match.
std::string ModePlanBasis(const TTurbineInfo& Entry, double HubHeight) {
  TFingerprint F;
  F.Add(Entry.Name());
  F.Add(Entry.WTTYpe());
  F.Add(HubHeight);
  F.Add(Entry.CutInSpeed());
  F.Add(Entry.CutOutSpeed());
  F.Add(Entry.Roughness());
  F.Add(Entry.Spectrum().size());
  for (const double S : Entry.Spectrum()) F.Add(S);
  if (IsProduct(&Entry)) {
    const auto& Product = AsProduct(Entry);
    F.Add(Product.InputType());
    for (const auto& Mode : Product.ModeInformationList()) {
      for (const double L : Mode.Lw().Values()) F.Add(L);
      for (const int32_t P : Mode.Power().Values()) F.Add(P);
    }
  }
  return F.Hex();
}

// Trying every combination of modes is avoided because turbine energies add at a receiver: one
// evaluation per mode number yields each turbine's share, and any mix can be summed from those.
TModePlanProblem BuildModePlanProblem(const TImmissionLayout& Layout,
                                      const TTurbineDatabase& Catalogue,
                                      const TModePlanSettings& Settings) {
  TModePlanProblem Problem;
  Problem.Settings = Settings;
  Problem.Reference = Layout.Conditions().SpeedReference;
  const int Turbines = Layout.TurbineCount();
  const auto T = [](int Index) { return static_cast<size_t>(Index); };

  // 1. The layout as it stands: the background of every turbine without a
  // choice.
  const std::vector<TTurbineSoundPower> Base = LayoutSoundPowers(Layout, Catalogue);
  const TImmissionResult BaseResult = EvaluateImmission(Layout, Base);

  // 2. The role of each turbine.
  std::vector<const TTurbineInfo*> Entries(T(Turbines));
  int MaxModes = 0;
  for (int I = 0; I < Turbines; ++I) {
    const TLayoutTurbine& Turbine = Layout.Turbine(I);
    const TTurbineInfo* Entry = FindEntry(Catalogue, Turbine.Entry);
    Entries[T(I)] = Entry;
    TPlanRole Role = TPlanRole::prChoice;
    // The null test comes first since the later branches and ModePlanBasis use the entry. Fixed
    // matters for products alone; a measurement entry has no modes to choose from.
    if (!Entry || Base[T(I)].Status == TSoundPowerStatus::spEntryNotFound ||
        Base[T(I)].Status == TSoundPowerStatus::spNoSpectrum)
      Role = TPlanRole::prSilent;
    else if (!IsProduct(Entry))
      Role = TPlanRole::prMeasurement;
    else if (Turbine.Fixed)
      Role = TPlanRole::prFixed;
    // Roles and Basis both get one element per layout turbine, in layout order; Basis is empty for
    // turbines without a choice.
    Problem.Roles.push_back(Role);
    Problem.Basis.push_back(
        Role == TPlanRole::prChoice
            ? ModePlanBasis(*Entry, Turbine.HubHeight.value_or(Entry->HubHeight()))
            : std::string());
    if (Role == TPlanRole::prChoice) MaxModes = std::max(MaxModes, ModeCount(*Entry));
  }

  // 3. Every mode evaluated once for all turbines that have it: sound power
  // and contributions exactly as the immission evaluation computes them.
  std::vector<std::vector<TTurbineSoundPower>> ModeSources(T(MaxModes));
  std::vector<TImmissionResult> ModeResults(T(MaxModes));
  // Turbines with 3 and 5 modes take five passes, not eight. In passes 4 and 5 the first turbine
  // stays in its layout mode, and its figures from those passes are not read because its Powers
  // list ends at 3.
  for (int M = 1; M <= MaxModes; ++M) {
    TImmissionLayout InMode;
    InMode.Assign(Layout);
    for (int I = 0; I < Turbines; ++I) {
      if (Problem.Roles[T(I)] != TPlanRole::prChoice || ModeCount(*Entries[T(I)]) < M) continue;
      TLayoutTurbine Turbine = InMode.Turbine(I);
      Turbine.Mode = M;
      InMode.SetTurbine(I, std::move(Turbine));
    }
    ModeSources[T(M - 1)] = LayoutSoundPowers(InMode, Catalogue);
    ModeResults[T(M - 1)] = EvaluateImmission(InMode, ModeSources[T(M - 1)]);
  }

  // 4. The power of each mode at the reference speeds.
  std::vector<std::vector<std::array<double, kWindSpeedCount>>> Powers(T(Turbines));
  // Turbines without a choice keep an empty list. For the others element M - 1 belongs to mode M,
  // matching ModeSources and ModeResults.
  for (int I = 0; I < Turbines; ++I) {
    if (Problem.Roles[T(I)] != TPlanRole::prChoice) continue;
    const auto& Product = AsProduct(*Entries[T(I)]);
    const double Hub = Layout.Turbine(I).HubHeight.value_or(Product.HubHeight());
    for (const auto& Mode : Product.ModeInformationList())
      Powers[T(I)].push_back(ModePowerAtReferenceSpeeds(Product, Mode, Hub, Problem.Reference));
  }

  // 5. Per speed: the choices, then the rows the loudest choice breaks.
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    TSpeedProblem& Speed = Problem.Speeds[SpeedIndex(V)];
    Speed.Speed = V;
    // Set afresh per speed: a turbine with the role prChoice can still count as background at a
    // speed where it has nothing to choose.
    std::vector<bool> Chooses(T(Turbines), false);
    for (int I = 0; I < Turbines; ++I) {
      if (Problem.Roles[T(I)] != TPlanRole::prChoice) continue;
      TChoiceTurbine Choice{I, {}};
      for (int M = 1; M <= static_cast<int>(Powers[T(I)].size()); ++M) {
        const double Lw = ModeSources[T(M - 1)][T(I)].Lw[V];
        const double Power = Powers[T(I)][T(M - 1)][SpeedIndex(V)];
        // A mode needs both values to compete; one with a level but no power at this speed is left
        // out.
        if (Lw > kNoValue && HasPower(Power)) Choice.Options.push_back({M, Lw, Power, {}});
      }
      // Sorting has to precede the shutdown option, so that front() is the loudest mode and
      // shutdown stays last, as QuietestSelection and NextQuieter expect.
      SortOptions(Choice.Options);
      if (Choice.Options.empty()) {
        // No mode has both a level and a power here. Where the turbine still
        // radiates in its layout mode and may be stopped, it keeps that mode
        // (no power counted) or stops; otherwise it is background.
        const double LayoutLw = Base[T(I)].Lw[V];
        // Leaving here keeps Chooses false, so the turbine's layout contribution goes into
        // Background below.
        if (!Settings.AllowShutdown || !(LayoutLw > kNoValue)) continue;
        Choice.Options.push_back({kPlanUnplanned, LayoutLw, 0.0, {}});
      }
      if (Settings.AllowShutdown) Choice.Options.push_back({kPlanOff, kNoValue, 0.0, {}});
      Chooses[T(I)] = true;
      Speed.Turbines.push_back(std::move(Choice));
    }
    // Energies come from the evaluation that matches the option: the pass of its mode, the layout
    // as it stands for kPlanUnplanned, and exactly zero for a stopped turbine.
    const auto OptionEnergy = [&](int Receiver, int Turbine, const TModeOption& Option) {
      if (Option.Mode == kPlanOff) return 0.0;
      if (Option.Mode == kPlanUnplanned)
        return DbToEnergy(BaseResult.Contribution(Receiver, Turbine, V));
      return DbToEnergy(ModeResults[T(Option.Mode - 1)].Contribution(Receiver, Turbine, V));
    };
    for (int R = 0; R < Layout.ReceiverCount(); ++R) {
      const std::optional<double> Limit = ReceiverLimit(Layout.Receiver(R), V);
      if (!Limit) continue;
      double Background = 0.0;
      for (int I = 0; I < Turbines; ++I)
        if (!Chooses[T(I)]) Background += DbToEnergy(BaseResult.Contribution(R, I, V));
      // What the choosing turbines may add together. With a limit of 45 dB and a Delta of 1 it is
      // the energy of 44 dB less the background; it turns negative when the background alone is
      // above that.
      const double Capacity = DbToEnergy(*Limit - Settings.Delta) - Background;
      double Loudest = 0.0;
      for (const TChoiceTurbine& Choice : Speed.Turbines)
        Loudest += OptionEnergy(R, Choice.Turbine, Choice.Options.front());
      // A row that holds with each turbine at its first option is dropped to keep the search
      // small; DroppedRows retains the count.
      if (Loudest <= Capacity) {
        ++Speed.DroppedRows;
        continue;
      }
      // The row and the energies are appended in the same pass, so Energy is indexed by row and
      // not by receiver. If receivers 0 and 2 keep rows, Energy[1] belongs to receiver 2.
      Speed.Rows.push_back({R, *Limit, Background, Capacity});
      for (TChoiceTurbine& Choice : Speed.Turbines)
        for (TModeOption& Option : Choice.Options)
          Option.Energy.push_back(OptionEnergy(R, Choice.Turbine, Option));
    }
  }
  return Problem;
}

// Selection must have one valid entry per choosing turbine. Its values are positions in Options,
// not mode numbers; the mode is read from the option.
double SelectionPower(const TSpeedProblem& Problem, const TSelection& Selection) {
  double Power = 0.0;
  for (size_t I = 0; I < Problem.Turbines.size(); ++I)
    Power += Problem.Turbines[I].Options[static_cast<size_t>(Selection[I])].Power;
  return Power;
}

// Loads leave out the background, because Capacity has it subtracted already; the two can be
// compared directly.
std::vector<double> SelectionLoads(const TSpeedProblem& Problem, const TSelection& Selection) {
  std::vector<double> Loads(Problem.Rows.size(), 0.0);
  for (size_t I = 0; I < Problem.Turbines.size(); ++I) {
    const TModeOption& Option = Problem.Turbines[I].Options[static_cast<size_t>(Selection[I])];
    for (size_t R = 0; R < Loads.size(); ++R) Loads[R] += Option.Energy[R];
  }
  return Loads;
}

// Adds the loads over the kept rows as a measure of total noise for ranking. It is 0 when no rows
// are left.
double SelectionEnergy(const TSpeedProblem& Problem, const TSelection& Selection) {
  double Sum = 0.0;
  for (const double Load : SelectionLoads(Problem, Selection)) Sum += Load;
  return Sum;
}

// A load equal to the capacity still keeps the limit, the same rule by which rows are dropped.
// Without rows the answer is true.
bool SelectionKeepsLimits(const TSpeedProblem& Problem, const TSelection& Selection) {
  const std::vector<double> Loads = SelectionLoads(Problem, Selection);
  for (size_t R = 0; R < Loads.size(); ++R)
    if (Loads[R] > Problem.Rows[R].Capacity) return false;
  return true;
}

// Ranks by power, then by lower energy at the receivers, then by index order, which settles
// remaining ties the same way each time. It does not look at the limits, so callers compare
// selections that keep them.
bool BetterSelection(const TSpeedProblem& Problem, const TSelection& A, const TSelection& B) {
  const double PowerA = SelectionPower(Problem, A);
  const double PowerB = SelectionPower(Problem, B);
  if (!NearlyEqual(PowerA, PowerB)) return PowerA > PowerB;
  const double EnergyA = SelectionEnergy(Problem, A);
  const double EnergyB = SelectionEnergy(Problem, B);
  if (!NearlyEqual(EnergyA, EnergyB)) return EnergyA < EnergyB;
  return A < B;  // options are loudest first: the smaller index is the louder mode
}

// On equal power the later, quieter option wins: powers of 2000, 2000 and 1800 kW give index 1.
// Where all modes yield 0 kW, this picks shutdown if it is offered.
TSelection MostProductiveSelection(const TSpeedProblem& Problem) {
  TSelection Selection;
  for (const TChoiceTurbine& Choice : Problem.Turbines) {
    size_t Best = 0;
    for (size_t O = 1; O < Choice.Options.size(); ++O)
      if (Choice.Options[O].Power >= Choice.Options[Best].Power) Best = O;
    Selection.push_back(static_cast<int>(Best));
  }
  return Selection;
}

// Relies on each turbine having at least one option, since the start index is the size minus one.
// With shutdown allowed that last option is the stopped turbine.
TSelection QuietestSelection(const TSpeedProblem& Problem) {
  TSelection Selection;
  for (const TChoiceTurbine& Choice : Problem.Turbines) {
    // The quietest Lw; of those the most productive, which stands first.
    size_t Best = Choice.Options.size() - 1;
    while (Best > 0 && Choice.Options[Best - 1].Lw == Choice.Options[Best].Lw) --Best;
    Selection.push_back(static_cast<int>(Best));
  }
  return Selection;
}

// Starts from full production and quietens one turbine by one step per round. Each round raises an
// index, so the loop ends. It can also end with limits still exceeded, so the result needs
// SelectionKeepsLimits before it counts as a solution.
TSelection GreedySelection(const TSpeedProblem& Problem) {
  TSelection Selection = MostProductiveSelection(Problem);
  std::vector<double> Loads = SelectionLoads(Problem, Selection);
  // The next quieter option of turbine I, or -1 when it has none.
  const auto NextQuieter = [&](size_t I) {
    // Options of equal level are skipped, as they stand later only for lower or equal power. The
    // first strictly quieter one is therefore the most productive at its level.
    const std::vector<TModeOption>& Options = Problem.Turbines[I].Options;
    const double Lw = Options[static_cast<size_t>(Selection[I])].Lw;
    for (size_t O = static_cast<size_t>(Selection[I]) + 1; O < Options.size(); ++O)
      if (Options[O].Lw < Lw) return static_cast<int>(O);
    return -1;
  };
  for (;;) {
    // 1. The most exceeded row, by the ratio of its level to its limit.
    int Worst = -1;
    double WorstRatio = 1.0;
    for (size_t R = 0; R < Loads.size(); ++R) {
      const TLimitRow& Row = Problem.Rows[R];
      if (Loads[R] <= Row.Capacity) continue;
      // The background is added back to compare whole levels. Load 30, capacity 20 and background
      // 10 give 40/30 = 1.33; load 8, capacity 4 and background 26 give 34/30 = 1.13, though its
      // load is twice its capacity.
      const double Ratio = (Loads[R] + Row.Background) / (Row.Capacity + Row.Background);
      // The first exceeded row is taken whatever its ratio, since rounding can bring a tiny excess
      // to exactly 1.
      if (Worst < 0 || Ratio > WorstRatio) {
        Worst = static_cast<int>(R);
        WorstRatio = Ratio;
      }
    }
    if (Worst < 0) break;
    // 2. The turbine bringing the most energy there that can still move; of
    // equal energy the later one, so that the lower index keeps the louder mode.
    int Mover = -1;
    double MoverEnergy = -1.0;
    for (size_t I = 0; I < Problem.Turbines.size(); ++I) {
      if (NextQuieter(I) < 0) continue;
      const double E = Problem.Turbines[I]
                           .Options[static_cast<size_t>(Selection[I])]
                           .Energy[static_cast<size_t>(Worst)];
      if (E >= MoverEnergy) {
        Mover = static_cast<int>(I);
        MoverEnergy = E;
      }
    }
    // Stops when nothing that can still move adds energy at the worst row: further steps would
    // cost power without helping there.
    if (Mover < 0 || MoverEnergy <= 0.0) break;
    // 3. One step quieter.
    const size_t M = static_cast<size_t>(Mover);
    const TModeOption& From = Problem.Turbines[M].Options[static_cast<size_t>(Selection[M])];
    // From was bound to the old option before this line; the load update needs both the old and
    // the new energies.
    Selection[M] = NextQuieter(M);
    const TModeOption& To = Problem.Turbines[M].Options[static_cast<size_t>(Selection[M])];
    for (size_t R = 0; R < Loads.size(); ++R) Loads[R] += To.Energy[R] - From.Energy[R];
  }
  return Selection;
}

// Depth-first search over all combinations, so the cost is the product of the option counts: ten
// turbines with four options reach up to 1,048,576 selections. With at least one turbine, an empty
// result means that no selection keeps every row.
std::optional<TSelection> ExhaustiveSelection(const TSpeedProblem& Problem) {
  const size_t N = Problem.Turbines.size();
  std::optional<TSelection> Best;
  TSelection Current(N, 0);
  // Loads[I]: the energy turbines 0..I-1 bring to each row. A branch whose
  // loads already break a row is cut, since energies only add.
  std::vector<std::vector<double>> Loads(N + 1, std::vector<double>(Problem.Rows.size(), 0.0));
  // The lambda receives itself as an argument because it cannot name itself while being
  // initialised.
  const auto Search = [&](const auto& Self, size_t I) -> void {
    if (I == N) {
      if (!Best || BetterSelection(Problem, Current, *Best)) Best = Current;
      return;
    }
    const std::vector<TModeOption>& Options = Problem.Turbines[I].Options;
    for (size_t O = 0; O < Options.size(); ++O) {
      bool Keeps = true;
      for (size_t R = 0; R < Problem.Rows.size(); ++R) {
        // Each depth writes its own row of Loads from the one before it, so trying the next option
        // overwrites the last attempt and nothing has to be undone.
        Loads[I + 1][R] = Loads[I][R] + Options[O].Energy[R];
        Keeps = Keeps && Loads[I + 1][R] <= Problem.Rows[R].Capacity;
      }
      Current[I] = static_cast<int>(O);
      if (Keeps) Self(Self, I + 1);
    }
  };
  Search(Search, 0);
  return Best;
}

// Lists the rows that stay exceeded with each turbine at its quietest option. The level reported
// includes the background, and the limit is the receiver's own without Delta: with a limit of 45
// and a Delta of 1, a level of 44.5 is listed too.
std::vector<TLimitExcess> UnavoidableExcesses(const TSpeedProblem& Problem) {
  const TSelection Quietest = QuietestSelection(Problem);
  const std::vector<double> Loads = SelectionLoads(Problem, Quietest);
  std::vector<TLimitExcess> Excesses;
  for (size_t R = 0; R < Loads.size(); ++R) {
    const TLimitRow& Row = Problem.Rows[R];
    if (Loads[R] <= Row.Capacity) continue;
    Excesses.push_back(
        {Row.Receiver, Problem.Speed, EnergyToDb(Loads[R] + Row.Background), Row.Limit});
  }
  return Excesses;
}
