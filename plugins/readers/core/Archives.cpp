// The hour and day archive step: one stage per table of the member's list. Each tick of
// ArhivesTimer stores the values the previous stage's ring read delivered (numbered so that the
// newest is the device's counter) and requests the next stage's ring from its table's last
// NumberRecord on. A stage whose channel is absent is passed over.
#include <algorithm>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"
#include "plugins/readers/core/ReaderTexts.h"

namespace readers {
namespace {

constexpr uint32_t kHourRing = 1080, kDayRing = 550;

}  // namespace

void TReaderForm::NewNetGk_6x61Arhives(const SArhives* counters) {
  if (!Takes(Awaiting::Counters) || !counters) return;
  ArchiveCounters = *counters;
  // The ring reads run on the direct link, which takes the ring position from its own copy.
  if (Adapter()) NewNetGk_6x61.Arhives = ArchiveCounters;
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

  const uint32_t base = static_cast<uint32_t>(TNewNetGk_6x6::FlashAddress[*stage.slot]);
  Expect(Awaiting::Ring);
  if (stage.hour) {
    if (stage.element == 4) NewNetGk_6x61.GetArrayHourLong(base, LastNumber, 0);
    else NewNetGk_6x61.GetArrayHourShort(base, LastNumber, 0);
  } else {
    if (stage.element == 4) NewNetGk_6x61.GetArrayDayLong(base, LastNumber, 0);
    else NewNetGk_6x61.GetArrayDayShort(base, LastNumber, 0);
  }
}

void TReaderForm::StoreStage(const ArchiveStage& stage) {
  const uint32_t counter = ArchiveCounters.Word[stage.hour ? SArhives::kHourWord : SArhives::kDayWord];
  const uint32_t ring = stage.hour ? kHourRing : kDayRing;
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
    if (stage.element == 4) row.SetU32(1, static_cast<uint32_t>(ReceivedLong[static_cast<size_t>(i)]));
    else row.SetU16(1, static_cast<uint16_t>(ReceivedShort[static_cast<size_t>(i)]));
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
