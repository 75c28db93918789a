#pragma once
// What the new-connection and adapter dialogs share: the identity prompt, device folder
// names, how a search leaves its port, the slot of a port, and loading a family plug-in's
// export with its boxes.
//
// Window thread, except SlotOfPort (any thread: it only compares pointers) and FindNamedPort.

#include <cstdint>
#include <string>

#include "app/register/RegisterFiles.h"
#include "devcom/protocol/NetGkTypes.h"

class TNewDevCom;

namespace connect_support {

// The identity answer as the dialogs show it.
struct IdentityTexts {
  std::string TypeText;
  std::string ConditionText;
  std::string IDText;
  std::string SerialText;
  std::string VersionText;  // Version / 100, two decimals, the decimal separator of the settings
};
IdentityTexts MakeIdentityTexts(const SIDDevice& identity);

// The prompt's lines up to the condition: [Found device] ":" LF ... [Device condition] ": " text.
std::string PromptHead(const IdentityTexts& texts);

// How a search leaves its port: as it is, with a DTR drop of the line pulse's length, or hung
// up (DTR dropped, or the port closed on a line without modem lines).
enum class LineEnd { Free, Pulse, HangUp };

// A device's folder under a base folder (the register's one name for it).
using ::DeviceFolderName;

// Device thread: the first of the 16 `ports` whose port name is `name`, open or not; else null.
TNewDevCom* FindNamedPort(TNewDevCom* const* ports, const std::string& name);

// Index of `port` in the 16 slots of `ports`, or -1.
int32_t SlotOfPort(TNewDevCom* const* ports, TNewDevCom* port);

// Loads `path` into `library` unless it holds a handle already and looks up `exportName`. A
// library that does not load shows "Not library is found" LF `shownPath`, a missing export
// "Not function is found " LF `shownPath` (caption "Error "); nullptr then.
void* LoadPluginExport(void*& library, const std::string& path, const char* exportName,
                       const std::string& shownPath);

// The family plug-in through which an adapter is identified and its devices are read, whatever
// the family of those devices: gkdata1000 in PathLib.
std::string AdapterFamilyPath();

// Loads the library at `path`, stores its handle in `library` when given and looks up
// `exportName`, with the boxes of LoadPluginExport naming `path`.
void* LoadFamilyExport(const std::string& path, const char* exportName, void** library = nullptr);

}  // namespace connect_support
