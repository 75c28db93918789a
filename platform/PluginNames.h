#pragma once
// The file names of the system's plug-ins. Names keep their letter case; ".so" stands in for
// the Windows ".dll"/".DLL". Callers join the name to the library folder with JoinPath.
// Device types of exactly 0x1900 and 0x1A00 count as 0x1800 (any other 0x19xx or 0x1Axx type
// is used as it is); pure functions, any thread.

#include <cstdint>
#include <string>

#include "platform/Export.h"

namespace platform {

// 0x1900 and 0x1A00 become 0x1800; every other type is returned unchanged.
PLATFORM_API uint16_t MapDeviceType(uint16_t deviceType);

// "gkdata" + family high byte + "00": the family plug-in that updates a device.
PLATFORM_API std::string FamilyLibraryName(uint16_t deviceType);
// "gkdata1800.so" for a device type of exactly 0x1800, 0x1900 or 0x1A00, else "gkdata1000.so":
// the family plug-in that identifies a device just found.
PLATFORM_API std::string IdentifyLibraryName(uint16_t deviceType);
// "gkdata" + FF + TT: the data reader of a module (TT at least two hexadecimal digits).
PLATFORM_API std::string ReaderLibraryName(uint16_t deviceType, uint32_t moduleType);
// "GKVIEW" + FF + TT: the view plug-in of a module.
PLATFORM_API std::string ViewLibraryName(uint16_t deviceType, uint32_t moduleType);
// "GkPrintR88_" + FF + TT: the print plug-in of a module; FF is the device type's high byte
// without the 0x1900/0x1A00 rule.
PLATFORM_API std::string PrintLibraryName(uint16_t deviceType, uint32_t moduleType);
// "Trendix.so": the chart library.
PLATFORM_API std::string ChartLibraryName();

// Joins a folder and a file name with one "/" between them.
PLATFORM_API std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace platform
