// The adapter way until the adapter reader is built in this tree: an adapter that holds no
// device reports at once; the slot chain needs the adapter reader's requests and is not run.
#include "plugins/family/FDeviceinfo.h"

void TFDeviceinfo::StartAdapter() {
  if (SlotBound != 0) return;
  if (Traits.zeroSlotsToFault) {
    if (OnFault) OnFault(family::kReportIdentified);
  } else {
    OnFinish(family::kReportIdentified);
  }
}

void TFDeviceinfo::NextSlot() {}

void TFDeviceinfo::RestoreAdapterHandlers() {}
