#pragma once
// Columns of the meters with two or three flow channels, a B column, power and energies
// (18xx tables: 64-bit readings in millionths, differences per interval).

#include "plugins/views/common/CommonColumns.h"

namespace views::columns {

inline constexpr double kMillionth = 0.000001;

// Archive value tables of the counters.
inline constexpr TSource kArchiveUA{"UA", 1, TRead::I64};
inline constexpr TSource kArchiveMA{"MA", 1, TRead::I64};
inline constexpr TSource kArchiveUB{"UB", 1, TRead::I64};
inline constexpr TSource kArchiveMB{"MB", 1, TRead::I64};

// A Current flow (4 decimals), its mass column used when VorM is zero.
constexpr TColumn Flow(const TLangRow& head, int field, const TColumn* mass = nullptr) {
  return {head, {nullptr, field, TRead::F32}, TShow::Number, 1, 4, TCounter::AsStored, TChannel::None, mass};
}
// A 64-bit counter in millionths, 6 decimals; Reading on the Hour and Day tabs.
constexpr TColumn Counter(const TLangRow& head, TSource source, TCounter counter,
                          const TColumn* mass = nullptr) {
  return {head, source, TShow::Number, kMillionth, 6, counter, TChannel::None, mass};
}
// The B column: channel B, or with ShowAsBack 0 its switched A-B column (`ab`).
constexpr TColumn BColumn(bool mass, TSource source, TCounter counter, const TColumn* ab,
                          const TColumn* massColumn = nullptr) {
  return {.head = mass ? texts::kHeadMB : texts::kHeadUB,
          .source = source,
          .scale = kMillionth,
          .decimals = 6,
          .counter = counter,
          .mass = massColumn,
          .when = TSwitch::NotShowAsBack,
          .switched = ab};
}
// The A-B column: channel A (`source`) minus channel B (`minus`).
constexpr TColumn ABColumn(bool mass, TSource source, const TSource* minus, TCounter counter) {
  return {.head = mass ? texts::kHeadMAMinusMB : texts::kHeadUAMinusUB,
          .source = source,
          .scale = kMillionth,
          .decimals = 6,
          .counter = counter,
          .minus = minus};
}
// The second energy E2 in millionths of a GJ (Gcal when SiorSGS is zero), headed E1 when EV1_2
// says so; on the Hour and Day tabs a missing value shows "0".
template <TSource kSource, TCounter kCounter, bool kVersionRule>
struct TSecondEnergy {
  static constexpr bool kZeroWhenMissing = kCounter == TCounter::Reading;
  // (The switch is given, not told from the pointer: sanitizer builds cannot fold that test.)
  static constexpr TColumn Energy(const TLangRow& head, double factor, const TColumn* calorie, TSwitch when,
                                  const TColumn* switched) {
    return {.head = head, .source = kSource, .scale = kMillionth, .decimals = 6, .counter = kCounter,
            .calorie = calorie, .factor = factor, .versionRule = kVersionRule,
            .when = when, .switched = switched,
            .missingShowsZero = kZeroWhenMissing};
  }
  static constexpr TColumn kCalorieE1 = Energy(texts::kHeadE1Cal, 0.2388458, nullptr, TSwitch::None, nullptr);
  static constexpr TColumn kCalorie = Energy(texts::kHeadE2Cal, 0.2388458, nullptr, TSwitch::None, nullptr);
  static constexpr TColumn kColumnE1 = Energy(texts::kHeadE1SI, 1, &kCalorieE1, TSwitch::None, nullptr);
  static constexpr TColumn kColumn = Energy(texts::kHeadE2SI, 1, &kCalorie, TSwitch::EV1_2Set, &kColumnE1);
};
template <int kField, bool kVersionRule>
using TCurrentSecondEnergy = TSecondEnergy<TSource{nullptr, kField, TRead::I64}, TCounter::AsStored, kVersionRule>;
inline constexpr char kQuantityE2[] = "E2";
using TArchiveSecondEnergy = TSecondEnergy<TSource{kQuantityE2, 1, TRead::I64}, TCounter::Reading, false>;

// A pressure channel: the 32-bit table value in ten-thousandths kept as a single-precision number,
// or the module's constant when the channel's setting is 255.
constexpr TColumn ArchivePressure(const TLangRow& head, const char* quantity, int decimals,
                                  TConstant constant, TChannel channel) {
  return {.head = head,
          .source = {quantity, 1, TRead::I32Single},
          .decimals = decimals,
          .factor = 0.0001,
          .factorSingle = true,
          .constant = constant,
          .constantWhenAbsent = channel};
}
// The module's TD, the same in every row.
inline constexpr TColumn kTDConst{.head = texts::kHeadTD, .source = {}, .decimals = 2, .constant = TConstant::TD};

// Current flows from field kQVA on: QVA, QMA, QVB, QMB, QVC, QMC (the mass ones when VorM is zero).
template <int kQVA>
struct TFlows {
  static constexpr TColumn kMassA = Flow(texts::kHeadMassFlow, kQVA + 1);
  static constexpr TColumn kMassB = Flow(texts::kHeadFlowMB, kQVA + 3);
  static constexpr TColumn kMassC = Flow(texts::kHeadFlowMC, kQVA + 5);
  static constexpr TColumn kA = Flow(texts::kHeadVolumeFlow, kQVA, &kMassA);
  static constexpr TColumn kB = Flow(texts::kHeadFlowQB, kQVA + 2, &kMassB);
  static constexpr TColumn kC = Flow(texts::kHeadFlowQC, kQVA + 4, &kMassC);
};

// Current counters from field kUA on: UA, MA, UB, MB (then UC, MC where a member has channel C):
// the A counter and the B column.
template <int kUA>
struct TCurrentCounters {
  static constexpr TSource kSourceUA{nullptr, kUA, TRead::I64};
  static constexpr TSource kSourceMA{nullptr, kUA + 1, TRead::I64};
  static constexpr TColumn kMassA = Counter(texts::kHeadMass, kSourceMA, TCounter::AsStored);
  static constexpr TSource kSourceUB{nullptr, kUA + 2, TRead::I64};
  static constexpr TSource kSourceMB{nullptr, kUA + 3, TRead::I64};
  static constexpr TColumn kMassAB = ABColumn(true, kSourceMA, &kSourceMB, TCounter::AsStored);
  static constexpr TColumn kVolumeAB = ABColumn(false, kSourceUA, &kSourceUB, TCounter::AsStored);
  static constexpr TColumn kMassB = BColumn(true, kSourceMB, TCounter::AsStored, &kMassAB);
  static constexpr TColumn kMassC =
      Counter(texts::kHeadMC, {nullptr, kUA + 5, TRead::I64}, TCounter::AsStored);
  static constexpr TColumn kA = Counter(texts::kHeadVolume, kSourceUA, TCounter::AsStored, &kMassA);
  static constexpr TColumn kB = BColumn(false, kSourceUB, TCounter::AsStored, &kVolumeAB, &kMassB);
  static constexpr TColumn kC =
      Counter(texts::kHeadUC, {nullptr, kUA + 4, TRead::I64}, TCounter::AsStored, &kMassC);
};

// Hour and Day counters: UA or MA, the B column over UB or MB, UC or MC.
struct TArchiveCounters {
  static constexpr TColumn kMassA = Counter(texts::kHeadMass, kArchiveMA, TCounter::Reading);
  static constexpr TColumn kMassAB = ABColumn(true, kArchiveMA, &kArchiveMB, TCounter::Reading);
  static constexpr TColumn kVolumeAB = ABColumn(false, kArchiveUA, &kArchiveUB, TCounter::Reading);
  static constexpr TColumn kMassB = BColumn(true, kArchiveMB, TCounter::Reading, &kMassAB);
  static constexpr TColumn kMassC = Counter(texts::kHeadMC, {"MC", 1, TRead::I64}, TCounter::Reading);
  static constexpr TColumn kA = Counter(texts::kHeadVolume, kArchiveUA, TCounter::Reading, &kMassA);
  static constexpr TColumn kB = BColumn(false, kArchiveUB, TCounter::Reading, &kVolumeAB, &kMassB);
  static constexpr TColumn kC =
      Counter(texts::kHeadUC, {"UC", 1, TRead::I64}, TCounter::Reading, &kMassC);
};

// Archive stop time: signed 32-bit cumulative seconds.
inline constexpr TColumn kArchiveStopReading = ArchiveStop(TRead::I32, TCounter::Reading);

}  // namespace views::columns
