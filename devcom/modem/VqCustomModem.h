#pragma once
// TVqCustomModem: the serial driver with a Hayes modem on the port. It follows the modem
// lines (DSR: a modem is present; DCD: connected, raising OnConnect and OnDisconnect; RING),
// keeps the modem state, and can exchange AT command lines with the modem and parse their
// answers. The system itself uses the carrier events and the pass-through of received data;
// the AT operations are offered.
//
// Threads: as the driver: device thread only. Line and data events run there. The waits of the
// AT exchange (WaitForAT, Connect with wait) block the device thread in poll() while they take
// in the modem's answer themselves.

#include <cstdint>
#include <string>

#include "devcom/serial/VqCustomComm.h"

enum TModemStateFlag : int32_t {
  msInstalled, msConnected, msCommandState, msATSent, msConnecting, msWaitingCall,
  msDisconnecting
};
using TModemState = EnumSet<TModemStateFlag, uint8_t>;

enum TLineStatusFlag : int32_t { lsCTS, lsDSR, lsRing, lsCD };
using TLineStatus = EnumSet<TLineStatusFlag, uint8_t>;

enum TDialType : int32_t { dtPulse, dtTone };
enum TConnectType : int32_t { ctDial, ctDirect, ctWait };

// One exchange with the modem. ResultCode: 0 "OK", 1 "CONNECT", 2 "RING", 3 "NO CARRIER",
// 4 "ERROR", 5 "NO DIALTONE", 6 "BUSY", 7 "NO ANSWER", -1 none, 0xFFFF "UNKNOWN".
struct THayesAT {
  std::string Command;
  std::string Response;
  std::string ResultText;
  int32_t ResultCode = -1;
};

inline constexpr int32_t kATUnknown = 0xFFFF;

class TVqModemSettings {
 public:
  std::string InitString = "ATX&C1&D2&K3M0";
  std::string ResetString = "ATZ";
  std::string DialNumber;
  TDialType DialType = dtTone;
  TConnectType ConnectType = ctDial;
  uint8_t WaitRings = 2;

  uint32_t GetSpeed() const { return Speed; }
  // Only the modem speeds are taken: 0, 2400 .. 33600 in steps of 2400, 56000, 57600.
  void SetSpeed(uint32_t speed);
  void Assign(const TVqModemSettings& source) { *this = source; }

 private:
  uint32_t Speed = 33600;
};

// Replaces a numeric result ("0" .. "8") by its result word; false when not a number.
bool ATShortToLong(std::string& text);
// The ResultCode of a result line.
int32_t ATResultToME(const std::string& text);
// Position of `command` in an AT command line, or -1 (rules: behind the leading "AT", blanks
// ignored, the rest of a "D" command is its dial string, extended "#"/"-"/"+" commands are
// skipped, the character before must be a blank, digit, "=", "?" or a capital letter).
int FindATCommand(const std::string& line, const std::string& command);
// When `text` (LFs removed) holds a complete result line (it ends with CR and a CR comes
// before the line), stores that line and returns true.
bool FindResultLine(const std::string& text, std::string& resultLine);
// The exchange record of a complete answer `text` with its result line.
THayesAT BuildHayesAT(const std::string& text, const std::string& resultLine,
                      const std::string& lastCommand);

class TVqCustomModem : public TVqCustomComm {
 public:
  using THayesATEvent = TMethod<void*, const THayesAT&>;
  using TConnectingEvent = TMethod<void*, TConnectType>;

  explicit TVqCustomModem(void* owner = nullptr);
  ~TVqCustomModem() override;

  TLineStatus GetLineStatus();
  bool GetInstalled();
  bool GetConnected();
  TModemState GetModemState();
  bool GetLocked() const override;

  bool OpenDevice() override;
  bool SpontomOpenDevice(std::unique_ptr<SerialLine> line) override;
  void CloseDevice() override;

  TVqModemSettings* GetModemSettings() { return &ModemSettings; }
  void SetModemSettings(const TVqModemSettings& source) { ModemSettings.Assign(source); }

  // AT exchange.
  bool IsModemInstalled();
  std::string GetEnterCmd() const;
  bool InitCommand(const std::string& text);
  bool SendCommand(const std::string& text);
  THayesAT WaitForAT(uint32_t timeoutMs, THayesAT& at);
  bool SetRegisterValue(int32_t reg, int32_t value);
  bool GetRegisterValue(int32_t reg, int32_t& value);
  bool EnterCommandState();
  bool ExitCommandState();
  bool ResetModem();
  bool InitModem();
  bool Connect(bool wait);
  void Disconnect();
  void LowerDTR();

  THayesATEvent OnHayesAT;
  TNotifyEvent OnConnect;
  TNotifyEvent OnDisconnect;
  TNotifyEvent OnRing;
  TConnectingEvent OnConnecting;
  TNotifyEvent OnDisconnecting;
  TNotifyEvent OnChangeCmdState;

  void HandleEvents(TDeviceEvents events) override;
  void ReceiveData(uint32_t count) override;

 protected:
  virtual void DoConnect();
  virtual void DoDisconnect();
  virtual void DoConnecting(TConnectType type);
  virtual void DoDisconnecting();
  virtual void DoChangeCmdState();
  virtual void HandleAT(const THayesAT& record);

 private:
  bool WaitAnswerOk(uint32_t timeoutMs, int32_t wanted);
  void RequireCommandState(bool allowEscape);
  bool IsEscape(const std::string& text) const;

  TModemState state_;
  TVqModemSettings ModemSettings;
  std::string partial_;
  std::string lastCommand_;
  char escapeChar_ = 0;
  bool cmdLock_ = false;
  THayesAT shared_;
  bool silent_ = false;
  bool cmdStateAtConnect_ = false;
};
