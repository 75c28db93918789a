#pragma once
// The Error and Edit lists: the events of the device's and then the module's Error table, and
// of the module's Edit table, with Begin < time <= Last, in table order. The decoders turn the
// current record into a date-time text and an event text and say whether the row is listed.
//
// The grid's row count is raised before each record is examined, so the list ends with one
// empty row when records were examined after the last listed one. The first record later than
// Last ends its table's scan; records stamped 0xFFFFFFFF are passed over. `EventText` is only
// written where a text is given, so it keeps its value from one record (and fill) to the next.
//
// Window thread only: the tables must be open and the grid belongs to the window.

#include <cstdint>
#include <string>

#include "components/DateTimeGk.h"
#include "components/StringGridModel.h"
#include "plugins/views/common/Ranges.h"
#include "plugins/views/common/ViewerProfile.h"

class TVqCustomTable;

namespace views {

struct TEventTexts {
  std::string EventDateText;
  std::string EventText;
};

bool DecodeErrorEvent(const TVqCustomTable& table, bool moduleTable, int32_t moduleNumber,
                      const TEventRules& rules, const TDateTimeGk& dateTime, TEventTexts& texts);
// `typeDevice` is the module's TypeDevice (edit codes whose text depends on it).
bool DecodeEditEvent(const TVqCustomTable& table, const TEventRules& rules,
                     const TDateTimeGk& dateTime, TEventTexts& texts, int16_t typeDevice = 0);

// Heads of the two lists: "Date/Time" and "Event".
void SetEventHeads(TStringGridModel& grid);

void FillError(TVqCustomTable& deviceErrors, TVqCustomTable& moduleErrors, const TabRange& range,
               int32_t moduleNumber, const TEventRules& rules, const TDateTimeGk& dateTime,
               TEventTexts& texts, TStringGridModel& grid);
void FillEdit(TVqCustomTable& edits, const TabRange& range, const TEventRules& rules,
              const TDateTimeGk& dateTime, TEventTexts& texts, TStringGridModel& grid,
              int16_t typeDevice = 0);

}  // namespace views
