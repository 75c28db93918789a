// The main window's modem update: the window's link on the device's port, the dial thread, the
// carrier and dial-end handlers and the family call that follows a connection.
#include <QLabel>

#include "app/FR88VMain.h"
#include "app/FormHelpers.h"
#include "app/MainTexts.h"
#include "app/PluginCalls.h"
#include "app/PortSlots.h"
#include "app/connect/ConnectTexts.h"
#include "app/connect/DeviceSide.h"
#include "app/connect/VqModemConnectThr.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "devcom/VqLabel.h"
#include "platform/DeviceThread.h"

namespace texts = connect_texts;

namespace {
constexpr uint8_t kMasterAddress = 240;
constexpr uint8_t kSlaveAddress = 7;
constexpr int32_t kLinkTimeOut = 1000;
constexpr int32_t kLinkTimePackage = 1;
}  // namespace

// The window's link on the device thread: its carrier event is posted to the window, which
// may be gone by then (the post is dropped).
struct TFR88VMain::ModemLink : connect_support::DeviceSide<TFR88VMain, TFR88VMain::ModemLink> {
  std::unique_ptr<TNewNetGk_6x6> link = std::make_unique<TNewNetGk_6x6>();

  void ModemConnect(void*) { ToWindow([](TFR88VMain* w) { w->NewNetGk6x6ModemConnect(); }); }
  void ModemDisconnect(void*) {}
  void Release() override {
    if (!link) return;
    link->BreakTransmit();
    link.reset();  // unbinds the port
  }
};

void TFR88VMain::CreateModemLink() {
  modemLink_ = std::make_shared<ModemLink>();
  modemLink_->window->dialog = this;
  NewNetGk6x6 = modemLink_->link.get();
  NewNetGk6x6->SetMasterNetAddress(kMasterAddress);
  NewNetGk6x6->SetSlaveNetAddress(kSlaveAddress);
  NewNetGk6x6->SetTimeOut(kLinkTimeOut);
  NewNetGk6x6->SetTimePackage(kLinkTimePackage);
  NewNetGk6x6->OnModemConnect = TNotifyEvent::Of<&ModemLink::ModemConnect>(modemLink_.get());
  NewNetGk6x6->OnModemDisconnect = TNotifyEvent::Of<&ModemLink::ModemDisconnect>(modemLink_.get());
}

void TFR88VMain::ReleaseModemLink() {
  // Running dials end now and put their ports' handlers back before the ports go; each frees
  // itself later on this thread, without its end handler.
  for (const auto& [thread, device] : dials_) {
    thread->OnTerminate = {};
    thread->Terminate();
    thread->SetReplyEvent();
    thread->WaitFor();
  }
  dials_.clear();
  DialThread = nullptr;
  if (modemLink_) modemLink_->Retire();
  NewNetGk6x6 = nullptr;
}

void TFR88VMain::StartModemDial(TR88V_DataDevice* device) {
  ModemConnected = false;
  ModemDevice = device;
  TNewDevCom* port = device->Port;
  const int32_t timeOut = device->ReadDataTimeOut;
  modemLink_->Device([port, timeOut](ModemLink& side) {
    side.port = port;
    side.link->SetDeviceComm(port);
    port->SetReceiveType(rtAll);
    // Words left from an earlier call ("NO CARRIER" of a hang-up) must not end this dial.
    port->ClearBuf();
    side.link->SendNullByte = false;
    side.link->SetTimeOut(timeOut);
  });
  auto* thread = new TVqModemConnectThr(true);
  thread->SetPort(port);
  thread->Number = device->TelephonNumber;
  thread->FreeOnTerminate = true;
  thread->OnTerminate = TNotifyEvent::Of<&TFR88VMain::OnDialEnd>(this);
  DialThread = thread;
  dials_[thread] = device;
  thread->Start();
}

void TFR88VMain::NewNetGk6x6ModemConnect() {
  if (ModemConnected || !ModemDevice) return;
  ModemConnected = true;
  LStatus->setText(texts::kConnect);
  const uint8_t address = ModemDevice->NetAddress;
  modemLink_->Device([address](ModemLink& side) {
    if (!side.port) return;
    side.port->ClearBuf();
    side.link->SetSlaveNetAddress(address);
    side.link->GetDeviceID();
  });
}

void TFR88VMain::OnDialEnd(void* sender) {
  auto* thread = static_cast<TVqModemConnectThr*>(sender);
  if (DialThread == thread) DialThread = nullptr;
  // The device whose update started this dial, whatever was dialled since.
  const auto dial = dials_.find(thread);
  if (dial == dials_.end()) return;
  ModemDevice = dial->second;
  dials_.erase(dial);
  if (thread->Connect) {
    ModemConnected = true;
    LStatus->setText(texts::kConnect);
    modemLink_->Device([](ModemLink& side) {
      if (side.port) side.port->ClearBuf();
    });
    StartFamilyReader();
    return;
  }
  const char* failure = texts::DialFailureWord(*thread);
  if (failure) LStatus->setText(failure);
  // The device is not read: its port is free for the next update.
  TNewDevCom* port = ModemDevice->Port;
  platform::PostToDevice([port] { ReleasePort(port); });
}

void TFR88VMain::StartFamilyReader() {
  TR88V_DataDevice* device = ModemDevice;
  if (!device) return;
  TNewDevCom* port = device->Port;
  const std::string path = FamilyPath(*device);
  UpDadaBazaEntry = reinterpret_cast<TFamilyUpDadaBaza>(
      LoadPluginExport(device->FamilyLibrary, path, kUpDadaBazaExport, path));
  if (!UpDadaBazaEntry) {
    LStatus->setText(LangText(kUpdateFailedRow));
    // The device is not read: the call ends before the port is free for the next update.
    modemLink_->Device([port](ModemLink& side) {
      side.link->BreakTransmit();
      EndModemUpdateCall(port);
    });
    return;
  }
  TFamilyUpDadaBaza entry = UpDadaBazaEntry;
  // The window's link stops its identity request before the plug-in reads on the same port;
  // the port was claimed when the update began.
  modemLink_->Device([device, entry, port](ModemLink& side) {
    side.link->BreakTransmit();
    entry(device, ModemUpdateEndReport(port));
  });
}
