/*
 * Turns error and edit records into rows of a two-column grid, date-time beside event text. Both
 * fills reset the grid, then run one shared scan that moves the table's cursor, filters by time
 * and calls a decoder on the current record. The decoder writes into a text pair owned by the
 * caller and returns whether to list the record; the scan copies the pair to the grid only on
 * true. The fills leave grid row 0 alone, so the heads are set by a separate call.
 */
#include "plugins/views/common/EventLists.h"

#include <functional>

#include "components/LittleEndian.h"
#include "components/VqCustomTable.h"
#include "plugins/views/common/EventTexts.h"
#include "plugins/views/common/FieldRead.h"
#include "plugins/views/common/ValueFill.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views {

namespace {

// Field positions of the Error and Edit records.
constexpr int kCodeField = 1;
constexpr int kModuleNumberField = 2;
constexpr int kSubCodeField = 4;
constexpr int kEditChannelField = 3;
constexpr int kDateField = 5;
constexpr int kOldValueField = 6;
constexpr int kNewValueField = 7;

// Keeps the low 8 bits, so 0x0180 reads as 0x80; a field without a value reads as 0.
uint8_t ReadByte(const TVqCustomTable& table, int field) {
  const auto value = ReadNumber(table, field, TRead::U16);
  return value ? static_cast<uint8_t>(value->integer & 0xFF) : 0;
}

// The first row with the sub-code wins; `other` covers the gaps, such as temperature sub-code 5
// between 3 and 10.
template <size_t N>
std::string CodedText(const texts::TCodedText (&rows)[N], int subCode, const TLangRow& other) {
  for (const auto& row : rows)
    if (row.code == subCode) return LanguageText(row.text);
  return LanguageText(other);
}

bool DecodeDeviceEvent(uint8_t code, uint8_t subCode, TEventTexts& out) {
  switch (code) {
    case 0: out.EventText = LanguageText(texts::kDeviceRestart); return true;
    case 1: out.EventText = LanguageText(texts::kDeviceClearance); return true;
    case 2: case 3: case 4: case 5:
      // The sub-code test keeps the index inside the two-entry rows: code 3 with sub-code 1 takes
      // [1][1], entry in mode <Check>, while sub-code 2 falls to the unknown text.
      out.EventText = subCode <= 1 ? LanguageText(texts::kDeviceSubCodes[code - 2][subCode])
                                   : LanguageText(texts::kUnknownMistake);
      return true;
    default: return false;
  }
}

// Unlike device codes, an unlisted module code is still shown, as an unknown mistake; only a
// hidden code 12 returns false.
bool DecodeModuleEvent(uint8_t code, uint8_t subCode, const TEventRules& rules, TEventTexts& out) {
  switch (code) {
    case 10: out.EventText = CodedText(texts::kTemperatureEvents, subCode, texts::kTemperatureUnknown); return true;
    case 11:
      out.EventText = rules.pressureBySubCode
                          ? CodedText(texts::kPressureEvents, subCode, texts::kUnknownMistake)
                          : LanguageText(texts::kPressureSensor);
      return true;
    case 12:
      if (rules.hideCode12) {
        out.EventText.clear();
        out.EventDateText.clear();
        return false;
      }
      out.EventText = CodedText(texts::kConsumptionEvents, subCode, texts::kConsumptionUnknown);
      return true;
    default: out.EventText = LanguageText(texts::kUnknownMistake); return true;
  }
}

// Channels 0 to 2 index every prefix table, but channel 3 exists only in the two four-entry sensor
// tables. The checks come before the indexing, so a Flow edit on channel 3 gets an empty prefix
// rather than a read past the array.
const char* ChannelPrefix(TEditPrefix prefix, uint8_t channel) {
  if (channel > 3) return "";
  const bool fourChannels = prefix == TEditPrefix::TemperatureSensor || prefix == TEditPrefix::PressureSensor;
  if (channel == 3 && !fourChannels) return "";
  switch (prefix) {
    case TEditPrefix::None: return "";
    case TEditPrefix::Temperature: return texts::kTemperaturePrefixes[channel];
    case TEditPrefix::Pressure: return texts::kPressurePrefixes[channel];
    case TEditPrefix::Flow: return texts::kFlowPrefixes[channel];
    case TEditPrefix::TemperatureSensor: return texts::kTemperatureSensorPrefixes[channel];
    case TEditPrefix::PressureSensor: return texts::kPressureSensorPrefixes[channel];
  }
  return "";
}

bool DeviceMatches(TDeviceMatch match, int16_t typeDevice) {
  constexpr int16_t kCimpDevice = 0x1900;
  switch (match) {
    case TDeviceMatch::Any: return true;
    case TDeviceMatch::Cimp: return typeDevice == kCimpDevice;
    case TDeviceMatch::NotCimp: return typeDevice != kCimpDevice;
  }
  return false;
}

// The same field is read as a time stamp for time edits and as a float otherwise; a missing float
// prints as zero.
std::string EditValue(const TVqCustomTable& table, int field, const TEditCode& code,
                      const TDateTimeGk& dateTime) {
  if (code.times) return DeviceTimeText(dateTime, ReadStamp(table, field));
  const auto value = ReadNumber(table, field, TRead::F32);
  return NumberText(value ? value->Value() : 0.0, code.decimals) ;
}

// Step 2 of both fills over one table: rows from `row` on; returns the next row.
int ScanEvents(TVqCustomTable& table, const TabRange& range, TEventTexts& texts,
               TStringGridModel& grid, int row, const std::function<bool()>& decode) {
  for (int32_t j = 0; j < table.GetRecordsCount(); ++j) {
    table.GoToRec(j);
    grid.SetRowCount(row);
    const uint32_t date = ReadStamp(table, kDateField);
    // The 0xFFFFFFFF stamp has to be passed over before the test against LastSec, which it would
    // otherwise trip, ending the scan early.
    if (date == kNoStamp || date <= range.BeginSec) continue;
    // Stopping here relies on records being in ascending time order.
    if (date > range.LastSec) break;
    if (decode()) {
      // `row` is the grid's row count with one free row at the end, so the text goes to row - 1:
      // starting from 2, the first event lands in row 1, under the heads.
      grid.SetCells(0, row - 1, texts.EventDateText);
      grid.SetCells(1, row - 1, texts.EventText);
      ++row;
    }
  }
  return row;
}

// Blanks row 1 so that an empty result doesn't show an event from the previous fill.
void StartList(TStringGridModel& grid) {
  grid.SetRowCount(2);
  for (int c = 0; c < grid.ColCount(); ++c) grid.SetCells(c, 1, "");
}

}  // namespace

bool DecodeErrorEvent(const TVqCustomTable& table, bool moduleTable, int32_t moduleNumber,
                      const TEventRules& rules, const TDateTimeGk& dateTime, TEventTexts& texts) {
  const uint8_t code = ReadByte(table, kCodeField);
  const uint8_t subCode = ReadByte(table, kSubCodeField);
  // Set before decoding, because a hidden code 12 clears it again.
  texts.EventDateText = DeviceTimeText(dateTime, ReadStamp(table, kDateField));
  if (!moduleTable) return DecodeDeviceEvent(code, subCode, texts);
  if (rules.ownModuleOnly && ReadByte(table, kModuleNumberField) != moduleNumber) return false;
  return DecodeModuleEvent(code, subCode, rules, texts);
}

bool DecodeEditEvent(const TVqCustomTable& table, const TEventRules& rules,
                     const TDateTimeGk& dateTime, TEventTexts& texts, int16_t typeDevice) {
  // The edit codes are negative, so the byte is reinterpreted as signed: 0x80 becomes -128, the
  // temperature edit.
  const int8_t code = static_cast<int8_t>(ReadByte(table, kCodeField));
  texts.EventDateText = DeviceTimeText(dateTime, ReadStamp(table, kDateField));
  for (const TEditCode& edit : rules.editCodes) {
    // A device mismatch moves on instead of ending the search, since one code may have several
    // rows: -111 is Cimp on device 0x1900 and Dpr on the others.
    if (edit.code != code || !DeviceMatches(edit.device, typeDevice)) continue;
    // Zero means no device drops the units; without that test the default `typeDevice` of 0 would
    // match it and lose them.
    const bool units = edit.unitlessDevice == 0 || edit.unitlessDevice != typeDevice;
    texts.EventText = LanguageText(edit.head) + ChannelPrefix(edit.prefix, ReadByte(table, kEditChannelField)) +
                      LanguageText(texts::kJoinWith) + EditValue(table, kOldValueField, edit, dateTime) +
                      (units ? edit.oldUnit : "") + LanguageText(texts::kJoinOn) +
                      EditValue(table, kNewValueField, edit, dateTime) + (units ? edit.newUnit : "");
    return true;
  }
  return false;
}

void SetEventHeads(TStringGridModel& grid) {
  grid.SetCells(0, 0, LanguageText(texts::kHeadDateTime));
  grid.SetCells(1, 0, LanguageText(texts::kHeadEvent));
}

void FillError(TVqCustomTable& deviceErrors, TVqCustomTable& moduleErrors, const TabRange& range,
               int32_t moduleNumber, const TEventRules& rules, const TDateTimeGk& dateTime,
               TEventTexts& texts, TStringGridModel& grid) {
  StartList(grid);
  int row = ScanEvents(deviceErrors, range, texts, grid, 2, [&] {
    return DecodeErrorEvent(deviceErrors, false, moduleNumber, rules, dateTime, texts);
  });
  // Continues at the row the device scan returned: after three device events that is 5, and the
  // first module event goes to row 4.
  ScanEvents(moduleErrors, range, texts, grid, row, [&] {
    return DecodeErrorEvent(moduleErrors, true, moduleNumber, rules, dateTime, texts);
  });
}

void FillEdit(TVqCustomTable& edits, const TabRange& range, const TEventRules& rules,
              const TDateTimeGk& dateTime, TEventTexts& texts, TStringGridModel& grid,
              int16_t typeDevice) {
  StartList(grid);
  ScanEvents(edits, range, texts, grid, 2,
             [&] { return DecodeEditEvent(edits, rules, dateTime, texts, typeDevice); });
}

}  // namespace views
