#pragma once
// DeviceSide: the part of a connection dialog that lives on the device thread. It receives the
// events of the dialog's link and port there (a dialog is a widget: it is never called off the
// window thread) and posts the dialog's reactions to the window thread. It outlives its dialog
// through shared ownership: steps posted or timed before the dialog went see `alive` false and
// do nothing, and the dialog's link is released on the device thread.
//
// Threads: Device and Retire from the window thread; everything else on the device thread.
// Ownership: shared by the dialog and the steps it posted; the dialog is never owned.

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/connect/ConnectSupport.h"
#include "app/connect/PortClaims.h"
#include "app/register/Globals.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"
#include "platform/WindowThread.h"

namespace connect_support {

template <class Dialog, class Self>
struct DeviceSide : std::enable_shared_from_this<Self> {
  virtual ~DeviceSide() = default;

  // The dialog as the window thread sees it: set by its constructor, cleared by Retire. Only
  // the window thread reads or writes `dialog`; the device side only hands the holder on.
  struct WindowRef {
    Dialog* dialog = nullptr;
  };
  const std::shared_ptr<WindowRef> window = std::make_shared<WindowRef>();
  TNewDevCom* port = nullptr;     // device thread
  TNewDevCom* claimed = nullptr;  // the port this side holds busy (device thread)
  bool alive = true;              // device thread

  // Device thread: holds `target` busy for this side's work; false when other work holds it.
  bool Claim(TNewDevCom* target) {
    if (claimed == target) return true;
    Unclaim();
    if (!ClaimPort(target)) return false;
    claimed = target;
    return true;
  }
  // Window thread: on the device thread, finds the open port named `name` among the 16 slots
  // of `ports` (may be null) and holds it busy for this side; then `reply` runs on the window
  // thread with the dialog, the port found (null: none open) and whether other work holds it
  // (a port that work holds closed, as a hang-up does for a while, is busy, not missing).
  void FindAndClaimPort(TNewDevCom* const* ports, const std::string& name,
                        std::function<void(Dialog*, TNewDevCom* found, bool busy)> reply) {
    std::array<TNewDevCom*, kPortSlotCount> table{};
    if (ports) std::copy(ports, ports + kPortSlotCount, table.begin());
    Device([table, name, reply](Self& side) {
      TNewDevCom* const named = connect_support::FindNamedPort(table.data(), name);
      TNewDevCom* const found = named && named->GetOpen() ? named : nullptr;
      const bool busy = found ? !side.Claim(found) : named && PortClaimed(named);
      side.ToWindow([reply, found, busy](Dialog* d) { reply(d, found, busy); });
    });
  }
  // Device thread: frees the port this side holds, if any.
  void Unclaim() {
    if (claimed) ReleasePort(claimed);
    claimed = nullptr;
  }

  // Runs `step` on the device thread unless the dialog has gone.
  void Device(std::function<void(Self&)> step) {
    platform::PostToDevice([self = Shared(), step] {
      if (self->alive) step(*self);
    });
  }
  // Device thread: runs `step` there `ms` from now unless the dialog has gone.
  void After(int ms, std::function<void(Self&)> step) {
    platform::DeviceThread::Instance().StartTimer(std::chrono::milliseconds(ms), false,
                                                  [self = Shared(), step] {
                                                    if (self->alive) step(*self);
                                                  });
  }
  // Runs `reaction` on the window thread with the dialog, if it still exists.
  void ToWindow(std::function<void(Dialog*)> reaction) {
    platform::PostToWindow([target = window, reaction] {
      if (target->dialog) reaction(target->dialog);
    });
  }
  // Called by the dialog's destructor: the device side stops and releases its link there.
  void Retire() {
    window->dialog = nullptr;
    platform::PostToDevice([self = Shared()] {
      self->alive = false;
      self->Unclaim();
      self->Release();
    });
  }

 protected:
  // Device thread: cancel requests, unbind the port's events, free the link.
  virtual void Release() {}

 private:
  std::shared_ptr<Self> Shared() { return this->shared_from_this(); }
};

}  // namespace connect_support
