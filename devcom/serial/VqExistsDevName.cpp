/*
 * Lists serial devices found under a device root and edits two kinds of stored value: a bitmap of
 * reserved ports, and the port names held in a group of sections. Listing reads the file system
 * alone, while GetStatusPort, MarkPort and ReName each open the store anew, so the object keeps no
 * store content between calls. The bitmap travels as text: DecodeBinary turns it into bytes,
 * MarkPort changes one bit, and EncodeBinary gives the whole value back for writing. The text
 * helpers count positions from 1.
 */
#include "devcom/serial/VqExistsDevName.h"

#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace {
constexpr size_t kComDbSize = 32;
constexpr const char* kBinaryPrefix = "hex:";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Binary values are stored as "hex:" and two hex digits a byte, blank-separated.
bool DecodeBinary(const std::string& text, std::vector<uint8_t>& bytes) {
  // Without the prefix `bytes` stays untouched and the callers give up, so a value of another kind
  // is not overwritten.
  if (text.rfind(kBinaryPrefix, 0) != 0) return false;
  bytes.clear();
  std::string digits;
  for (size_t i = 4; i < text.size(); ++i)
    if (std::isxdigit(static_cast<unsigned char>(text[i]))) digits.push_back(text[i]);
  // Whatever separates the digits has been skipped, and an odd last digit is dropped: "hex:05 1f
  // 3" gives 05 and 1f.
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return true;
}

// The store's folder is made on the first write.
void MakeStoreFolder(const std::string& storePath) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(storePath).parent_path(), error);
}

std::string EncodeBinary(const std::vector<uint8_t>& bytes) {
  std::string text = kBinaryPrefix;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A blank, two digits and the closing zero just fill the four characters of `buf`.
    std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", bytes[i]);
    text += buf;
  }
  return text;
}
}  // namespace

TVqExistsDevName::TVqExistsDevName() : TVqExistsDevName("/sys/class/tty", DefaultStorePath()) {}

TVqExistsDevName::TVqExistsDevName(std::string deviceRoot, std::string storePath)
    : deviceRoot_(std::move(deviceRoot)), storePath_(std::move(storePath)) {}

std::string TVqExistsDevName::DefaultStorePath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder.toStdString() + "/NetR88V/PortNames.ini";
}

const std::vector<std::string>& TVqExistsDevName::GetDevisesNames(const std::string& filter) {
  std::string wanted = Upper(filter);
  names_.clear();
  std::error_code error;
  // With the error code, a root that cannot be opened gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(deviceRoot_, error)) {
    std::string name = entry.path().filename().string();
    if (!std::filesystem::exists(entry.path() / "device", error)) continue;
    if (Upper(name).find(wanted) != std::string::npos) names_.push_back(name);
  }
  std::sort(names_.begin(), names_.end());
  return names_;
}

void TVqExistsDevName::GetNextSubstring(const std::string& text, int& position,
                                        std::string& result) {
  if (position < 1) throw std::out_of_range("aStartPos должен быть больше 0");
  if (static_cast<size_t>(position) > text.size()) {
    result.clear();
    return;
  }
  // With "ab", a 0 character and "cd", position 1 finds the 0 at 3, returns "ab" and moves to 4.
  // The next call finds none, takes 6 as the end, returns "cd" and moves to 7, behind the text.
  int end = PosEx(std::string(1, '\0'), text, position);
  if (end == 0) end = static_cast<int>(text.size()) + 1;
  result = text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(end - position));
  position = end + 1;
}

int TVqExistsDevName::PosEx(const std::string& sub, const std::string& text, int start) {
  // An empty `sub` counts as not found, although std::string::find would match it.
  if (start < 1 || sub.empty()) return 0;
  size_t at = text.find(sub, static_cast<size_t>(start - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

void TVqExistsDevName::GetStatusPort(std::vector<bool>& flags) const {
  platform::IniFile store(storePath_);
  std::vector<uint8_t> bytes;
  if (!DecodeBinary(store.ReadString(kComNameArbiterKey, "ComDB", ""), bytes)) return;
  // The list only grows; flags beyond the bitmap keep the caller's values. A first byte of 05 sets
  // flags 0 and 2, for COM1 and COM3.
  if (flags.size() < bytes.size() * 8) flags.resize(bytes.size() * 8);
  for (size_t i = 0; i < bytes.size(); ++i)
    for (int j = 0; j < 8; ++j) flags[8 * i + j] = (bytes[i] >> j) & 1;
}

void TVqExistsDevName::CheckIsBusy(const std::string& portName) { MarkPort(portName, true); }
void TVqExistsDevName::CheckIsAvailable(const std::string& portName) { MarkPort(portName, false); }

void TVqExistsDevName::MarkPort(const std::string& portName, bool busy) {
  if (portName.size() <= 3 || Upper(portName.substr(0, 3)) != "COM") return;
  std::string rest = portName.substr(3);
  // Nine digits at most fit an int, so stoi cannot overflow.
  if (rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return;
  int n = std::stoi(rest);
  // 32 bytes hold the bits of COM1 to COM256; a higher number would index behind them.
  if (n < 1 || static_cast<size_t>(n - 1) / 8 >= kComDbSize) return;
  platform::IniFile store(storePath_);
  std::vector<uint8_t> bytes;
  // A missing value is not created, so a port is marked only in an existing bitmap.
  if (!DecodeBinary(store.ReadString(kComNameArbiterKey, "ComDB", ""), bytes)) return;
  if (bytes.size() != kComDbSize) platform::ShowMessage("Не верный размер данных", "Ошибка");
  // A short value is filled with zero bits and a long one is cut, which keeps the index below in
  // range.
  bytes.resize(kComDbSize, 0);
  // COM10 gives byte 9 / 8 = 1 and bit 9 % 8 = 1, so the mask is 02.
  uint8_t bit = static_cast<uint8_t>(1u << ((n - 1) % 8));
  uint8_t& byte = bytes[static_cast<size_t>(n - 1) / 8];
  byte = busy ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  MakeStoreFolder(storePath_);
  store.WriteString(kComNameArbiterKey, "ComDB", EncodeBinary(bytes));
}

bool TVqExistsDevName::ReName(const std::string& oldName, const std::string& newName) {
  platform::IniFile store(storePath_);
  // The closing backslash keeps out the key itself and keys that merely begin with the same text.
  std::string prefix = Upper(std::string(kPortNamesKey) + "\\");
  std::vector<std::string> subKeys;
  for (const std::string& section : store.ReadSections())
    if (Upper(section).rfind(prefix, 0) == 0 && section.size() > prefix.size())
      subKeys.push_back(section);
  if (subKeys.empty()) return false;
  // Port names must match in case too, unlike section names. The result says that sub-keys exist,
  // not that a value changed.
  for (const std::string& key : subKeys)
    if (store.ValueExists(key, "PortName") && store.ReadString(key, "PortName", "") == oldName)
      store.WriteString(key, "PortName", newName);
  return true;
}
