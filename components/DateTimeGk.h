#pragma once
// Device date-time. The devices count unsigned 32-bit seconds since 00:00:00 on 1 January 2000
// (every year divisible by 4 a leap year) and show them as SDT. TDateTimeGk converts between
// the two and writes and reads the texts the views, reports and dialogs use.
//
// Every conversion returns TestDateTime of the SDT and still produces its text or number from
// the bytes as they are. Texts use this deliverable's date and time separators at the moment
// of the call. The parsers read at fixed positions; a text too short for a position is refused
// (false, the SDT unchanged).
//
// Constructing a TDateTimeGk sets this deliverable's format settings (date separator '.',
// short and long date format "dd/MM/yy", time separator ':', short and long time format
// "HH:mm:ss"), as a form holding one did. Construct on the window thread (forms) or before the
// device thread reads the settings; the conversions themselves may run on any thread.

#include <cstdint>
#include <string>

// Six bytes: day, month, year within the century (0 = 2000), hour, minute, second.
struct SDT {
  uint8_t day = 0;
  uint8_t month = 0;
  uint8_t year = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  friend bool operator==(const SDT&, const SDT&) = default;
};
static_assert(sizeof(SDT) == 6);

// Day 1-31 within its month (29 February only when year mod 4 = 0), month 1-12, hour <= 23,
// minute and second <= 59. The year is not checked.
bool TestDateTime(const SDT& sdt);

class TDateTimeGk {
 public:
  explicit TDateTimeGk(void* owner = nullptr);

  uint8_t GetCentury() const { return Century_; }
  void SetCentury(uint8_t value) { Century_ = value; }
  bool GetShowCentury() const { return ShowCentury_; }
  void SetShowCentury(bool value) { ShowCentury_ = value; }
  bool GetShowSecond() const { return ShowSecond_; }
  void SetShowSecond(bool value) { ShowSecond_ = value; }

  // "dd.mm.[CC]yy"
  bool DateTimeToStrD(const SDT& sdt, std::string& out) const;
  // "dd.mm.[CC]yy hh:nn[:ss]"
  bool DateTimeToStrDT(const SDT& sdt, std::string& out) const;
  // The hour interval ending at the record's hour: "dd.mm.[CC]yy H-hh:nn", H = hour - 1 (23 at 0).
  bool DateTimeToStrDTHour(const SDT& sdt, std::string& out) const;
  // The day interval ending on the record's day: "P-dd.mm.[CC]yy:hh", P = day - 1 ("  " at 1).
  bool DateTimeToStrDDateHoure(const SDT& sdt, std::string& out) const;
  // "hh:nn[:ss]"
  bool DateTimeToStrT(const SDT& sdt, std::string& out) const;
  // Operating time: hours not wrapped at 24 ("100:00", with ShowSecond "1:02:05").
  std::string SecToStrWork(uint32_t seconds) const;

  bool StrDTToDateTime(const std::string& text, SDT& sdt) const;
  bool StrDToDateTime(const std::string& text, SDT& sdt) const;
  bool StrTToDateTime(const std::string& text, SDT& sdt) const;

  // Seconds since 2000, computed in 32 bits; a month outside 1..12 adds no month start.
  bool DateTimeToSec(const SDT& sdt, uint32_t& seconds) const;
  // The inverse for the years 00 to 99; later seconds give years 100 and above.
  bool SecToDateTime(uint32_t seconds, SDT& sdt) const;

  // Seconds from 1 January to the first of each month (index 1..12) in a common year.
  static constexpr uint32_t kMonthStart[13] = {0,        0,        2678400,  5097600,  7776000,
                                               10368000, 13046400, 15638400, 18316800, 20995200,
                                               23587200, 26265600, 28857600};

 private:
  void AppendDate(std::string& out, const SDT& sdt) const;
  void AppendTime(std::string& out, const SDT& sdt) const;

  uint8_t Century_ = 0;
  bool ShowCentury_ = false;
  bool ShowSecond_ = false;
};
