#pragma once
// Enumerations, sets and value tables of the serial driver. Plain values: any thread.
// Enumeration order is the numeric value; a set's bit n is the member with value n.

#include <array>
#include <cstdint>
#include <initializer_list>

// A set of enumeration members stored as bits (bit n = member n).
template <typename E, typename Bits = uint32_t>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  static constexpr EnumSet FromBits(Bits bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr Bits ToBits() const { return bits_; }
  constexpr bool Has(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(E m) { bits_ |= Bit(m); }
  constexpr void Exclude(E m) { bits_ &= static_cast<Bits>(~Bit(m)); }
  constexpr EnumSet operator|(EnumSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr EnumSet operator&(EnumSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const EnumSet&) const = default;

 private:
  static constexpr Bits Bit(E m) { return static_cast<Bits>(Bits{1} << static_cast<int>(m)); }
  Bits bits_ = 0;
};

enum TBaudRate : int32_t {
  br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000,
  br57600, br115200, br128000, br256000, brCustom
};
enum TDataBits : int32_t { db4, db5, db6, db7, db8 };
enum TStopBits : int32_t { sb1, sb1p5, sb2 };
enum TParity : int32_t { paNone, paOdd, paEven, paMark, paSpace };
enum TFlowControl : int32_t { fcNone, fcCTS, fcDTR, fcSoftware, fcCustom };
// The two-bit line-control field of the control block.
enum TFlowSettings : int32_t { fsDisable, fsEnable, fsHandshake, fsToggle };

enum TCommOption : int32_t {
  coAbortOnError, coDiscardNull, coDSRSensitivity, coErrorChar, coParityCheck,
  coTXContinueOnXOff, coLeaveDTROpen
};
using TCommOptions = EnumSet<TCommOption, uint8_t>;

enum TDeviceEvent : int32_t {
  deChar, deFlag, deOutEmpty, deCTS, deDSR, deRLSD, deBreak, deError, deRing, dePrintError,
  deIn80Full, deProv1, deProv2
};
using TDeviceEvents = EnumSet<TDeviceEvent, uint16_t>;

enum TCommStatusFlag : int32_t {
  csCTSHold, csDTRHold, csRLSDHold, csXOffHold, csXOffSent, csEofSent, csWaitingTX
};
using TCommStatus = EnumSet<TCommStatusFlag, uint8_t>;

enum TBreakStatus : int32_t { brClear, brSet };

// The rates of br110 .. br256000 in enumeration order.
inline constexpr std::array<uint32_t, 15> TBaudValue = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000,
    256000};

inline constexpr std::array<const char*, 4> STR_FLOWCONTROL = {"None", "CTS/RTS", "DTR/DSR",
                                                               "XOn/XOff"};
inline constexpr std::array<const char*, 5> STR_PARITY = {"None", "Odd", "Even", "Mark",
                                                          "Space"};
