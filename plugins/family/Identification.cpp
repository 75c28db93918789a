// The parts of an identification both ways share: the entry, the writer ticks and the end
// report. Device thread only (see FDeviceinfo.h).
#include "app/register/DeviceConnectInfo.h"
#include "devcom/VqLabel.h"
#include "plugins/family/FDeviceinfo.h"
#include "plugins/family/FamilyTexts.h"

// Stores the request before the null check, so a null `info` leaves ConnectInfo null, starts
// nothing and reports nothing.
void TFDeviceinfo::GetDeviceInfo(TDeviceConnectInfo* info, TNotification first,
                                 TNotification second) {
  WriteTimer.SetOnTimer(TNotifyEvent::Of<&TFDeviceinfo::WriteTimerTimer>(this));
  WriteTimer18.SetOnTimer(TNotifyEvent::Of<&TFDeviceinfo::WriteTimer18Timer>(this));
  ConnectInfo = info;
  OnFinish = first;
  // Without `secondClosureIsFault`, `second` is dropped and `first` also serves as OnFault.
  OnFault = Traits.secondClosureIsFault ? second : first;
  ReaderFailed = false;
  if (!info) return;
  if (info->Loger) {
    SlotBound = info->AdapterModuleCounter;
    StartAdapter();
  } else {
    StartDirect();
  }
}

void TFDeviceinfo::ShowRepetition(int32_t count) {
  if (ConnectInfo && ConnectInfo->StatusLabel)
    ConnectInfo->StatusLabel->SetCaption(LanguageText(family::kRepetitionRow) + " " +
                                         std::to_string(count));
}

void TFDeviceinfo::WriteTimerTimer(void*) {
  // Switched off first, so one enabling gives one write; the identification moves on whatever the
  // write returned.
  WriteTimer.SetEnabled(false);
  if (ConnectInfo) {
    const std::span block(Block.data(), family::WriterBlockSize(Traits.writer));
    family::WriteRegister(Traits.writer, block, FlagsByte, *ConnectInfo, pFlash);
  }
  DeviceWritten();
}

void TFDeviceinfo::WriteTimer18Timer(void*) {
  WriteTimer18.SetEnabled(false);
  if (ConnectInfo)
    family::WriteRegister(family::TWriterKind::Gk1000_18, Block18, FlagsByte, *ConnectInfo,
                          pFlash);
  DeviceWritten();
}

// Ends only the direct way: behind the adapter, a written slot leads to the next one instead of a
// report.
void TFDeviceinfo::DeviceWritten() {
  if (ConnectInfo && ConnectInfo->Loger) {
    NextSlot();
    return;
  }
  RestoreDirectHandlers();
  FinishReport(Traits.directEndCode);
}

void TFDeviceinfo::FinishReport(int32_t code) {
  if (Traits.reportsNeedBothSet && !(OnFinish && OnFault)) return;
  // A family without the error box turns a noted reader failure into kReportFailed through OnFault
  // and drops `code`; a family with the box still reports `code` through OnFinish.
  if (ReaderFailed && !Traits.readerErrorBox)
    OnFault(family::kReportFailed);
  else
    OnFinish(code);
}
