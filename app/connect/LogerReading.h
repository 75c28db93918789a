#pragma once
// TLogerReading: the reading that the adapter dialog starts after OK. It reads the devices its
// listing named, one after the other, through gkdata1000's _UpDadaBaza. It is work of its own,
// like an update: its list and walk are copies taken at its start, and it holds the port of the
// device it reads from that device's start until its end report (on to the next device while
// that one uses the same port). So nothing done with the adapter dialog meanwhile (a search on
// any line, a second listing and its OK) frees its port, sends on it, or changes which devices
// it reads or in what order; a search on its port is refused as busy.
//
// It ends after the last listed device (at most `moduleCounter` of them), or at the first one it
// cannot read: no device registered in the folder, plug-in or export missing (their boxes), no
// port slot ("Communication Error!"), its port busy with other work (the device's status line
// says so). Its end frees only the port it holds.
//
// Threads: Start, ReadNextLogerDevice, OnLogerDeviceDone and Over on the window thread; the port
// is held and the plug-in called on the device thread, where its report arrives.
// Ownership: shared by whoever starts it and by itself while a device is being read (the
// plug-in holds its address until its report). The device and port tables are the main
// window's and outlive it; a device record it reads is kept alive by the main window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/register/PluginExports.h"

class TNewDevCom;
class TR88V_DataDevice;

class TLogerReading : public std::enable_shared_from_this<TLogerReading> {
 public:
  static constexpr int32_t kMaxDevices = 256;

  // Starts reading `folders` from entry `first` on. `devices`: the main window's 256 device
  // entries (a null entry ends the table); `ports`: its 16 port slots.
  static std::shared_ptr<TLogerReading> Start(std::vector<std::string> folders,
                                              int32_t moduleCounter, int32_t first,
                                              TR88V_DataDevice* const* devices,
                                              TNewDevCom* const* ports);

  // Whether the reading has ended.
  bool Over() const { return over_; }
  // The listed folder being read (the number read once it is over).
  int32_t WalkIndex() const { return walkIndex_; }

  TLogerReading(std::vector<std::string> folders, int32_t moduleCounter, int32_t first,
                TR88V_DataDevice* const* devices, TNewDevCom* const* ports);

 private:
  // Reads the device of folder WalkIndex, or ends.
  void ReadNextLogerDevice();
  // The device's report, whatever its code: the next device, or the end.
  void OnLogerDeviceDone(int32_t code);
  void End();

  // Device thread.
  void Begin(TFamilyUpDadaBaza entry, TR88V_DataDevice* device);
  bool Hold(TNewDevCom* port);
  void Free();
  void DeviceDone(int32_t code);

  // Window thread.
  const std::vector<std::string> folders_;
  const int32_t moduleCounter_;
  int32_t walkIndex_;
  TR88V_DataDevice* const* const devices_;
  TNewDevCom* const* const ports_;
  bool over_ = false;
  // Device thread.
  TNewDevCom* held_ = nullptr;
  std::shared_ptr<TLogerReading> running_;  // itself, while a device is being read
};
