#pragma once
// GUIDs as the page stream names its blocks: a fresh GUID, and the registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (38 characters, upper-case hex digits, braces).
//
// Any thread; no state.

#include <QUuid>
#include <cstdint>
#include <string>

// The system results GetGUID answers.
constexpr int32_t kGuidOk = 0;                                        // S_OK
constexpr int32_t kGuidFailed = static_cast<int32_t>(0x80004005u);  // E_FAIL

// A new random GUID into `guid`; kGuidOk, or kGuidFailed (guid null) when none could be made.
int32_t GetGUID(QUuid& guid);

// The registry form of `guid` (38 characters).
std::string GUIDToString(const QUuid& guid);

// Parses the registry form (hex digits of either case). A text that is not exactly that form
// gives the null GUID {00000000-0000-0000-0000-000000000000}.
QUuid StringToGUID(const std::string& text);
