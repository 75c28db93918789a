/*
 * Decodes a device identity record from little-endian bytes at fixed offsets; the buffer must
 * reach past the last field.
 */
#include "devcom/NetGkTypes.h"

#include "devcom/LittleEndian.h"

SIDDevice SIDDevice::FromBytes(const uint8_t* p) {
  SIDDevice id;
  id.TypeDevice = le::Load16(p + kOffTypeDevice);
  id.Version = le::Load16(p + kOffVersion);
  id.IDDevice = le::Load32(p + kOffIDDevice);
  id.SerialDevice = le::Load32(p + kOffSerialDevice);
  id.Condition = le::Load16(p + kOffCondition);
  return id;
}
