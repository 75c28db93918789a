// The hour and day archive step: one stage per table of the member's list. Each tick of
// ArhivesTimer stores the values the previous stage's ring read delivered (numbered so that the
// newest is the device's counter) and requests the next stage's ring from its table's last
// NumberRecord on. A stage whose channel is absent is passed over. V1 rings are contiguous at
// flash-map slots and read on the direct link; V2 rings are one field of every device record
// (record size by firmware; 2618 links: 256-byte records at fixed bases), or through the
// adapter its array of the channel.
#include <algorithm>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"
#include "plugins/readers/core/ReaderTexts.h"

namespace readers {

void TReaderForm::NewNetGk_6x61Arhives(const SArhives* counters) {
  if (!Takes(Awaiting::Counters) || !counters) return;
  ArchiveCounters = *counters;
  // Through the adapter, the link that reads the rings takes the ring position from its own
  // copy: the direct link for V1 rings, the adapter link for V2 rings.
  if (Adapter()) {
    if (member_.layout == Layout::V2) NewNetGk_L6x61.ArhivesCounters = ArchiveCounters;
    else NewNetGk_6x61.Arhives = ArchiveCounters;
  }
  stages_ = ArchiveStages(member_, *Module);
  pendingStage_ = -1;
  Arm(ArhivesTimer);
}

void TReaderForm::NewNetGk_6x61ArhivesLong(int32_t count, const int32_t* values) {
  if (!Takes(Awaiting::Ring)) return;
  ReceivedCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(ReceivedLong.size()));
  if (values) std::copy(values, values + ReceivedCount, ReceivedLong.begin());
  Arm(ArhivesTimer);
}

void TReaderForm::NewNetGk_6x61ArhivesShort(int32_t count, const int16_t* values) {
  if (!Takes(Awaiting::Ring)) return;
  ReceivedCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(ReceivedShort.size()));
  if (values) std::copy(values, values + ReceivedCount, ReceivedShort.begin());
  Arm(ArhivesTimer);
}

void TReaderForm::NewNetGk_6x61ArhivesDLong(int32_t count, const int64_t* values) {
  if (!Takes(Awaiting::Ring)) return;
  ReceivedCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(ReceivedDLong.size()));
  if (values) std::copy(values, values + ReceivedCount, ReceivedDLong.begin());
  Arm(ArhivesTimer);
}

void TReaderForm::BeginEndArhivesTimerTimer(void*) {
  if (!Fires(ArhivesTimer)) return;
  ConvertArhives();
}

void TReaderForm::ConvertArhives() {
  size_t next = static_cast<size_t>(pendingStage_ + 1);
  while (next < stages_.size() && !stages_[next].slot) ++next;
  {
    std::vector<std::pair<std::string, std::string>> tables;
    const auto add = [&](const ArchiveStage& s) {
      tables.emplace_back(FolderPath(*Module, s.folder), s.table);
    };
    if (pendingStage_ >= 0) add(stages_[static_cast<size_t>(pendingStage_)]);
    if (next < stages_.size()) add(stages_[next]);
    if (TablesBusy(ArhivesTimer, tables)) return;
  }
  if (pendingStage_ < 0) {
    Status(kHourArchiveRow);
  } else {
    const ArchiveStage& stored = stages_[static_cast<size_t>(pendingStage_)];
    StoreStage(stored);
    if (stored.hour && next < stages_.size() && !stages_[next].hour) Status(kDayArchiveRow);
  }
  if (next >= stages_.size()) {
    pendingStage_ = static_cast<int>(stages_.size());
    EndOfArchives();
    return;
  }
  pendingStage_ = static_cast<int>(next);
  RequestStage(stages_[next]);
}

void TReaderForm::RequestStage(const ArchiveStage& stage) {
  VqTable.SetPath(FolderPath(*Module, stage.folder));
  VqTable.SetTableName(stage.table);
  VqTable.SetActive(true);
  LastNumber = 0;
  const int32_t count = VqTable.GetRecordsCount();
  if (count > 0) {
    VqTable.GoToRec(count - 1);
    LastNumber = FieldU32(VqTable, 0);
  }
  VqTable.SetActive(false);

  if (stage.askNothing) {
    ReceivedCount = 0;
    Arm(ArhivesTimer);
    return;
  }
  Expect(Awaiting::Ring);
  if (member_.layout == Layout::V2) {
    RequestV2Ring(stage);
    return;
  }
  const uint32_t base = static_cast<uint32_t>(TNewNetGk_6x6::FlashAddress[*stage.slot]);
  if (stage.hour) {
    if (stage.element == 4) NewNetGk_6x61.GetArrayHourLong(base, LastNumber, 0);
    else NewNetGk_6x61.GetArrayHourShort(base, LastNumber, 0);
  } else {
    if (stage.element == 4) NewNetGk_6x61.GetArrayDayLong(base, LastNumber, 0);
    else NewNetGk_6x61.GetArrayDayShort(base, LastNumber, 0);
  }
}

namespace {

// A link's four V2 ring requests (base, from, record size, count), by period and element width.
template <typename Link>
using RingRequest = void (Link::*)(uint32_t, uint32_t, int32_t, int32_t);
template <typename Link>
struct RingRequests {
  RingRequest<Link> hourLong, hourDLong, dayLong, dayDLong;
};

template <typename Link>
void AskRing(Link& link, const RingRequests<Link>& requests, const ArchiveStage& stage,
             uint32_t address, uint32_t from, int32_t recordSize) {
  const bool wide = stage.element == 8;
  const RingRequest<Link> request = stage.hour ? (wide ? requests.hourDLong : requests.hourLong)
                                               : (wide ? requests.dayDLong : requests.dayLong);
  (link.*request)(address, from, recordSize, 0);
}

constexpr RingRequests<TNewNetGk_6x6> kDirect6x6{
    &TNewNetGk_6x6::GetArrayHourLongV2, &TNewNetGk_6x6::GetArrayHourDLongV2,
    &TNewNetGk_6x6::GetArrayDayLongV2, &TNewNetGk_6x6::GetArrayDayDLongV2};
constexpr RingRequests<TNewNetGk_6x6_2618> kDirect2618{
    &TNewNetGk_6x6_2618::GetArrayHourLongV22618, &TNewNetGk_6x6_2618::GetArrayHourDLongV22618,
    &TNewNetGk_6x6_2618::GetArrayDayLongV22618, &TNewNetGk_6x6_2618::GetArrayDayDLongV22618};
constexpr RingRequests<TNewNetGk_L6x6> kAdapter6x6{
    &TNewNetGk_L6x6::GetArrayHourLongV2, &TNewNetGk_L6x6::GetArrayHourDLongV2,
    &TNewNetGk_L6x6::GetArrayDayLongV2, &TNewNetGk_L6x6::GetArrayDayDLongV2};
constexpr RingRequests<TNewNetGk_L6x6_2618> kAdapter2618{
    &TNewNetGk_L6x6_2618::GetArrayHourLongV22618, &TNewNetGk_L6x6_2618::GetArrayHourDLongV22618,
    &TNewNetGk_L6x6_2618::GetArrayDayLongV22618, &TNewNetGk_L6x6_2618::GetArrayDayDLongV22618};

}  // namespace

void TReaderForm::RequestV2Ring(const ArchiveStage& stage) {
  if (Adapter()) {
    const uint32_t k = static_cast<uint32_t>(*stage.slot);
    const uint32_t address = AdapterTable.W(stage.adapterWord) + stage.adapterStride * k +
                             AdapterTable.W(kV2AdapterBaseWord);
    constexpr int32_t size = kV2AdapterRecordSize;
    if (Links2618()) AskRing(Adapter2618(), kAdapter2618, stage, address, LastNumber, size);
    else AskRing(Adapter6x6(), kAdapter6x6, stage, address, LastNumber, size);
    return;
  }
  const V2Records& records = V2RecordsOf(member_.links, static_cast<uint16_t>(Module->Version));
  const uint32_t address = (stage.hour ? records.hourBase : records.dayBase) + stage.recordField;
  const int32_t size = static_cast<int32_t>(records.recordSize);
  if (Links2618()) AskRing(Direct2618(), kDirect2618, stage, address, LastNumber, size);
  else AskRing(NewNetGk_6x61, kDirect6x6, stage, address, LastNumber, size);
}

void TReaderForm::StoreStage(const ArchiveStage& stage) {
  const uint32_t counter = ArchiveCounters.Word[stage.hour ? SArhives::kHourWord : SArhives::kDayWord];
  const RingSizes& rings = RingSizesOf(member_.links);
  const uint32_t ring = stage.hour ? rings.hourRing : rings.dayRing;
  if (counter - LastNumber >= ring) LastNumber = counter - ring;
  // The values delivered are the newest: they end at the counter.
  if (ReceivedCount > 0) LastNumber = counter - static_cast<uint32_t>(ReceivedCount);
  if (ReceivedCount == 0) return;

  if (member_.dayStopRebuild && stage.kind == Kind::Stop && !stage.hour) RebuildDayStops();

  VqTable.SetPath(FolderPath(*Module, stage.folder));
  VqTable.SetTableName(stage.table);
  VqTable.SetActive(true);
  if (!VqTable.GetActive()) return;
  TTableRecord row(VqTable);
  for (int32_t i = 0; i < ReceivedCount; ++i) {
    row.SetU32(0, ++LastNumber);
    const size_t at = static_cast<size_t>(i);
    if (stage.element == 8) row.SetI64(1, ReceivedDLong[at]);
    else if (stage.element == 4) row.SetU32(1, static_cast<uint32_t>(ReceivedLong[at]));
    else row.SetU16(1, static_cast<uint16_t>(ReceivedShort[at]));
    if (!row.AppendTo(VqTable)) break;
  }
  VqTable.SetActive(false);
}

void TReaderForm::EndOfArchives() {
  if (member_.constant) {
    RequestConstant();
    return;
  }
  StartErrorArchives();
}

}  // namespace readers
