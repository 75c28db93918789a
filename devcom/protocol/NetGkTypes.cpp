/*
 * Decodes the identity field by field from fixed little-endian offsets; the caller must supply all
 * 14 bytes.
 */
#include "devcom/protocol/NetGkTypes.h"

#include "components/LittleEndian.h"

SIDDevice SIDDevice::FromBytes(const uint8_t* p) {
  SIDDevice id;
  id.TypeDevice = LoadLE16(p + kOffTypeDevice);
  id.Version = LoadLE16(p + kOffVersion);
  id.IDDevice = LoadLE32(p + kOffIDDevice);
  id.SerialDevice = LoadLE32(p + kOffSerialDevice);
  id.Condition = LoadLE16(p + kOffCondition);
  return id;
}
