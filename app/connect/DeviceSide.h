#pragma once
// DeviceSide: the part of a connection dialog that lives on the device thread. It receives the
// events of the dialog's link and port there (a dialog is a widget: it is never called off the
// window thread) and posts the dialog's reactions to the window thread. It outlives its dialog
// through shared ownership: steps posted or timed before the dialog went see `alive` false and
// do nothing, and the dialog's link is released on the device thread.
//
// Searches. A dialog's search has a generation, given by the window thread. The port found for
// it is held busy (claimed) from the lookup on; BeginSearch makes that generation the one under
// way. Every step of a search runs through Step/StepAfter (device thread) and every reaction
// through ToSearch (window thread) with the generation of the search that set it going: once
// that search has ended, on either thread, the step does nothing. EndSearch stops the search's
// link work, takes its handlers off the port and frees the port.
//
// The line. A port is freed only with its line at rest: DTR on and the port open, as the port
// was opened. The side's own DTR drops and hang-ups go through DropLine, which keeps the port
// held (a search or update there is refused as busy) until the line is back; then the port is
// freed unless a search of this side still holds it. Nothing of the side touches a port after
// it has freed it.
//
// Threads: Device, ToSearch, FindAndClaimPort and Retire from the window thread; everything
// else on the device thread.
// Ownership: shared by the dialog and the steps it posted; the dialog is never owned.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/connect/ConnectSupport.h"
#include "app/connect/HangUp.h"
#include "app/connect/PortClaims.h"
#include "app/register/Globals.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"
#include "platform/Method.h"
#include "platform/WindowThread.h"

namespace connect_support {

// How long a DTR drop or a hang-up keeps the line down.
inline constexpr int kLineDownMs = 500;

// `Dialog` provides `uint32_t SearchGeneration() const`: the search the window runs now.
template <class Dialog, class Self>
struct DeviceSide : std::enable_shared_from_this<Self> {
  virtual ~DeviceSide() = default;

  // The dialog as the window thread sees it: set by its constructor, cleared by Retire. Only
  // the window thread reads or writes `dialog`; the device side only hands the holder on.
  struct WindowRef {
    Dialog* dialog = nullptr;
  };
  const std::shared_ptr<WindowRef> window = std::make_shared<WindowRef>();
  TNewDevCom* port = nullptr;     // the port of the search under way (device thread)
  TNewDevCom* claimed = nullptr;  // the port held busy for a search (device thread)
  uint32_t search = 0;            // the generation of the search under way; 0: none
  bool alive = true;              // device thread

  // Device thread: holds `target` busy for this side's work; false when other work holds it or
  // its line is still coming back from this side's own drop.
  bool Claim(TNewDevCom* target) {
    if (lineDown_.contains(target)) return false;
    if (claimed == target) return true;
    Unclaim();
    if (!ClaimPort(target)) return false;
    claimed = target;
    return true;
  }
  // Device thread: frees the port held for this side's work once its line is at rest.
  void Unclaim() {
    TNewDevCom* const held = claimed;
    claimed = nullptr;
    if (held) Settle(held);
  }
  // Window thread: on the device thread, ends this side's search, if any, finds the open port
  // named `name` among the 16 slots of `ports` (may be null) and holds it busy; then `reply`
  // runs on the window thread with the dialog, the port found (null: none open) and whether it
  // is busy (other work holds it, or it is closed or its DTR down for a hang-up under way).
  void FindAndClaimPort(TNewDevCom* const* ports, const std::string& name,
                        std::function<void(Dialog*, TNewDevCom* found, bool busy)> reply) {
    std::array<TNewDevCom*, kPortSlotCount> table{};
    if (ports) std::copy(ports, ports + kPortSlotCount, table.begin());
    Device([table, name, reply](Self& side) {
      side.EndSearch(LineEnd::Free);
      TNewDevCom* const named = connect_support::FindNamedPort(table.data(), name);
      TNewDevCom* const found = named && named->GetOpen() ? named : nullptr;
      const bool busy = found ? !side.Claim(found) : named && PortClaimed(named);
      side.ToWindow([reply, found, busy](Dialog* d) { reply(d, found, busy); });
    });
  }

  // Device thread: the search `generation` is under way on `on`, which this side holds.
  void BeginSearch(uint32_t generation, TNewDevCom* on) {
    search = generation;
    port = on;
  }
  // Device thread: whether `generation` is the search under way.
  bool Current(uint32_t generation) const { return generation != 0 && search == generation; }
  // Device thread: ends the search under way at whatever step it is: its link work stops, its
  // handlers come off the port and the port is freed, left `how` it says (on an infrared line
  // the pulse is skipped). A port held for a search not yet under way is only freed.
  void EndSearch(LineEnd how) {
    TNewDevCom* const ended = search != 0 ? port : nullptr;
    search = 0;
    StopSearchWork();
    port = nullptr;
    TNewDevCom* const held = claimed;
    claimed = nullptr;
    if (!held) return;
    if (held == ended && held->GetOpen()) {
      if (how == LineEnd::HangUp)
        DropLine(held, kLineDownMs, &BeginHangUp, &EndHangUp);
      else if (how == LineEnd::Pulse && !held->GetIrda() && !lineDown_.contains(held))
        DropLine(held, kLineDownMs, &DropDTR, &RaiseDTR);
    }
    Settle(held);
  }
  // Device thread: puts the line of `on` (held by this side) down with `down` and, `ms` later,
  // back with `up`; until then the port stays held. `then` runs once the line is back, after
  // the port was freed if no search holds it. A later drop of the same port replaces this
  // one's end.
  void DropLine(TNewDevCom* on, int ms, void (*down)(TNewDevCom*), void (*up)(TNewDevCom*),
                std::function<void(Self&)> then = {}) {
    const uint32_t token = ++lineTokens_;
    lineDown_[on] = Down{token, up};
    down(on);
    After(ms, [on, token, then](Self& s) {
      const auto it = s.lineDown_.find(on);
      if (it == s.lineDown_.end() || it->second.token != token) return;
      const auto restore = it->second.up;
      s.lineDown_.erase(it);
      restore(on);
      if (on != s.claimed) ReleasePort(on);
      if (then) then(s);
    });
  }
  static void DropDTR(TNewDevCom* on) { on->SetDTR(false); }
  static void RaiseDTR(TNewDevCom* on) { on->SetDTR(true); }

  // Runs `step` on the device thread unless the dialog has gone.
  void Device(std::function<void(Self&)> step) {
    platform::PostToDevice([self = Shared(), step] {
      if (self->alive) step(*self);
    });
  }
  // Runs `step` on the device thread while the search `generation` is under way there.
  void Step(uint32_t generation, std::function<void(Self&)> step) {
    Device([generation, step](Self& s) {
      if (s.Current(generation)) step(s);
    });
  }
  // Device thread: runs `step` there `ms` from now unless the dialog has gone.
  void After(int ms, std::function<void(Self&)> step) {
    platform::DeviceThread::Instance().StartTimer(std::chrono::milliseconds(ms), false,
                                                  [self = Shared(), step] {
                                                    if (self->alive) step(*self);
                                                  });
  }
  // Device thread: runs `step` `ms` from now if the search `generation` is still under way.
  void StepAfter(int ms, uint32_t generation, std::function<void(Self&)> step) {
    After(ms, [generation, step](Self& s) {
      if (s.Current(generation)) step(s);
    });
  }
  // Runs `reaction` on the window thread with the dialog, if it still exists.
  void ToWindow(std::function<void(Dialog*)> reaction) {
    platform::PostToWindow([target = window, reaction] {
      if (target->dialog) reaction(target->dialog);
    });
  }
  // Runs `reaction` on the window thread while the dialog's search is still `generation`.
  void ToSearch(uint32_t generation, std::function<void(Dialog*)> reaction) {
    if (generation == 0) return;
    ToWindow([generation, reaction](Dialog* d) {
      if (d->SearchGeneration() == generation) reaction(d);
    });
  }
  // Device thread: runs `reaction` on the window thread while the search under way now is still
  // the dialog's (the link's and port's events belong to it: they are off when it ends).
  void ToDialog(std::function<void(Dialog*)> reaction) { ToSearch(search, reaction); }
  // Device thread: the notification to hand a plug-in that the search under way starts; its
  // report reaches `report` with that search's generation, whenever it comes.
  TNotification SearchReport(void (Self::*report)(uint32_t generation, int32_t code)) {
    reports_.push_back(Report{static_cast<Self*>(this), search, report});
    return TNotification(&Report::Call, &reports_.back());
  }

  // Called by the dialog's destructor: the device side stops and releases its link there. A
  // DTR still down comes back at once; a port still closed for a hang-up stays closed (the
  // dialogs live as long as the main window, which closes its ports then). Both are freed.
  void Retire() {
    window->dialog = nullptr;
    platform::PostToDevice([self = Shared()] {
      self->alive = false;
      self->EndSearch(LineEnd::Free);
      while (!self->lineDown_.empty()) {
        const auto [on, down] = *self->lineDown_.begin();
        self->lineDown_.erase(self->lineDown_.begin());
        if (on->GetOpen())
          down.up(on);
        else
          ForgetHangUp(on);  // closed for a hang-up: it stays closed, to its owner
        ReleasePort(on);
      }
      static_cast<DeviceSide&>(*self).Release();
    });
  }

 protected:
  // Device thread: the search's link work stops and its handlers come off the port.
  virtual void StopSearchWork() {}
  // Device thread: cancel requests, unbind the port's events, free the link.
  virtual void Release() {}

 private:
  struct Down {
    uint32_t token;
    void (*up)(TNewDevCom*);
  };
  // A plug-in's notification, tied to the search that started the plug-in. Kept as long as
  // the side: the plug-in holds its address.
  struct Report {
    Self* side;
    uint32_t generation;
    void (Self::*report)(uint32_t, int32_t);
    static void Call(void* object, int32_t code) {
      auto* r = static_cast<Report*>(object);
      (r->side->*(r->report))(r->generation, code);
    }
  };
  // Device thread: frees `on` unless this side's work or its line still holds it.
  void Settle(TNewDevCom* on) {
    if (on != claimed && !lineDown_.contains(on)) ReleasePort(on);
  }
  std::shared_ptr<Self> Shared() { return this->shared_from_this(); }

  std::map<TNewDevCom*, Down> lineDown_;
  uint32_t lineTokens_ = 0;
  std::deque<Report> reports_;
};

}  // namespace connect_support
