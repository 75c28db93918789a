#pragma once
// Column heads of the three-channel heat meters (1008, 1009, 100A, 1409, 140A, 1809), each a row
// {English, Russian, Ukrainian}. The м and т of the units are Cyrillic in every language, so is
// the leading М of the Russian and Ukrainian mass flows and the П, Х of the 1809 temperatures.
//
// Pure data; any thread.

#include "platform/local/LanguageText.h"

namespace views::texts {

inline constexpr TLangRow kHeadFlowQB = {"QB м3/h", "QB м3/ч", "QB м3/г"};
inline constexpr TLangRow kHeadFlowMB = {"MB т/h", "МB т/ч", "МB т/г"};
inline constexpr TLangRow kHeadFlowQC = {"QC м3/h", "QC м3/ч", "QC м3/г"};
inline constexpr TLangRow kHeadFlowMC = {"MC т/h", "МC т/ч", "МC т/г"};
inline constexpr TLangRow kHeadUB = {"UB м3", "UB м3", "UB м3"};
inline constexpr TLangRow kHeadMB = {"MB т", "MB т", "MB т"};
inline constexpr TLangRow kHeadUAMinusUB = {"UA-UB м3", "UA-UB м3", "UA-UB м3"};
inline constexpr TLangRow kHeadMAMinusMB = {"MA-MB т", "MA-MB т", "MA-MB т"};
inline constexpr TLangRow kHeadUC = {"UC м3", "UC м3", "UC м3"};
inline constexpr TLangRow kHeadMC = {"MC т", "MC т", "MC т"};
inline constexpr TLangRow kHeadT1 = {"T1 'C", "T1 'C", "T1 'C"};
inline constexpr TLangRow kHeadT2 = {"T2 'C", "T2 'C", "T2 'C"};
inline constexpr TLangRow kHeadTP = {"TП 'C", "TП 'C", "TП 'C"};
inline constexpr TLangRow kHeadTX = {"TХ 'C", "TХ 'C", "TХ 'C"};
inline constexpr TLangRow kHeadE1SI = {"E1 GJ", "E1 ГДж", "E1 ГДж"};
inline constexpr TLangRow kHeadE1Cal = {"E1 GCal", "E1 ГКал", "E1 ГКал"};
inline constexpr TLangRow kHeadE2SI = {"E2 GJ", "E2 ГДж", "E2 ГДж"};
inline constexpr TLangRow kHeadE2Cal = {"E2 GCal", "E2 ГКал", "E2 ГКал"};

}  // namespace views::texts
