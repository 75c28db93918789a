/*
 * Typed access to an INI file on top of a text core. Reads start from Contents(), which yields the
 * open update's copy, the cached document or a fresh parse; the numeric and boolean readers then
 * convert the text from ReadString and fall back to the caller's default. Writers turn their value
 * into text and build an ini::Change, which Change() either collects in the open update or passes
 * to Replace() for the disk. BeginUpdate and EndUpdate bracket the collecting, and held_ being
 * non-null is what marks an update as open.
 */
#include "platform/IniFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <mutex>
#include <sstream>

#include "platform/IniDocument.h"
#include "platform/IniFileStore.h"

namespace platform {

namespace {

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Takes an optional sign, then "$" or "0x" for hexadecimal, so "-$1F" gives -31. The base is
// passed explicitly, so "010" is ten and not octal eight. On failure `out` is left untouched, and
// callers must not read it.
bool ParseInteger(const std::string& text, int64_t& out) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  const char* s = t.c_str();
  bool negative = false;
  if (*s == '-' || *s == '+') {
    negative = *s == '-';
    ++s;
  }
  int base = 10;
  if (s[0] == '$') {
    base = 16;
    ++s;
  } else if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  if (!*s) return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s, &end, base);
  // strtoull reports overflow only through errno, hence the reset above. The upper bound keeps the
  // cast and the negation below within int64_t, and the check on `end` refuses trailing text such
  // as "12ab".
  if (errno != 0 || *end != '\0' || v > 0x7FFFFFFFFFFFFFFFull) return false;
  out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

}  // namespace

std::string FormatFloatGeneral(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  // snprintf follows the C locale, which may use a decimal comma; the file must read the same
  // under every locale.
  for (auto& c : s)
    if (c == ',') c = '.';
  // The exponent as the platform wrote it: "1E20", "1.5E-7".
  size_t e = s.find('E');
  // C writes a signed exponent of at least two digits. "1E+20" becomes "1E20" and "1.5E-07"
  // becomes "1.5E-7"; the last digit is kept even when it is zero.
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      if (exponent[0] == '-') sign = "-";
      exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    s = mantissa + "E" + sign + exponent;
  }
  return s;
}

bool ParseFloatAnySeparator(const std::string& text, double& value) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  for (auto& c : t)
    if (c == ',') c = '.';
  // Lets only the characters of a decimal number through, so "nan", "inf" and hexadecimal floats
  // are refused whatever the stream would accept.
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return false;
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  double v;
  in >> v;
  // Not reaching the end means text was left over: "1,234.5" has become "1.234.5", stops at the
  // second point and is refused instead of being read as 1.234.
  if (in.fail() || !in.eof() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The changes of an open update and the copy they were made to.
struct IniFile::Held {
  ini::Document doc;
  std::vector<ini::Change> changes;
};

// The parsed file, kept while the file's stamp is unchanged.
struct IniFile::Cache {
  // Guards doc and stamp. The cache is held by shared_ptr, so copies of an IniFile lock the same
  // mutex.
  std::mutex mutex;
  std::shared_ptr<const ini::Document> doc;
  ini::FileStamp stamp;
};

IniFile::IniFile(std::string path) : path_(std::move(path)), cache_(std::make_shared<Cache>()) {}

std::shared_ptr<const ini::Document> IniFile::Contents() const {
  // An aliasing pointer: it points at the copy's document but shares ownership of the whole Held,
  // so a reader's document outlives EndUpdate.
  if (held_) return std::shared_ptr<const ini::Document>(held_, &held_->doc);
  std::lock_guard<std::mutex> lock(cache_->mutex);
  ini::FileStamp now;
  if (cache_->doc && ini::StampOf(path_, now) && now == cache_->stamp) return cache_->doc;
  ini::FileRead read = ini::ReadIniFile(path_);
  auto doc = std::make_shared<const ini::Document>(std::move(read.doc));
  // Only a settled read may be kept, because an equal stamp must later prove equal contents. Other
  // results still go to this caller, but the next call reads the file again.
  if (read.result == ini::ReadResult::Read && read.settled) {
    cache_->doc = doc;
    cache_->stamp = read.stamp;
  } else {
    cache_->doc.reset();
  }
  return doc;
}

bool IniFile::Change(ini::Change change) {
  if (held_) {
    // Applied to the copy so that later reads in the update see it, and recorded for EndUpdate.
    // Apply must come before the move, which empties `change`.
    held_->doc.Apply(change);
    held_->changes.push_back(std::move(change));
    return true;
  }
  return Replace({std::move(change)});
}

bool IniFile::Replace(const std::vector<ini::Change>& changes) {
  const bool written = ini::ReplaceIniFile(path_, changes);
  std::lock_guard<std::mutex> lock(cache_->mutex);
  // Dropped even when the write failed; the next read then parses the file again.
  cache_->doc.reset();
  return written;
}

void IniFile::BeginUpdate() {
  if (held_) return;
  auto held = std::make_shared<Held>();
  // A full copy, since the document from Contents() may be the cached one that other readers hold.
  held->doc = *Contents();
  held_ = std::move(held);
}

bool IniFile::EndUpdate() {
  if (!held_) return true;
  // Taken out of held_ before writing, so the update is closed whether or not Replace succeeds,
  // and reads go back to the file.
  const std::shared_ptr<Held> held = std::move(held_);
  held_.reset();
  return held->changes.empty() || Replace(held->changes);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  const auto doc = Contents();
  const ptrdiff_t index = doc->FindKey(section, key);
  // The default is for a missing key only; a key present with an empty value returns that empty
  // value.
  return index >= 0 ? std::string(doc->At(index).Value()) : defaultValue;
}

int64_t IniFile::ReadInt64(const std::string& section, const std::string& key,
                           int64_t defaultValue) const {
  int64_t v;
  return ParseInteger(ReadString(section, key, ""), v) ? v : defaultValue;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                             int32_t defaultValue) const {
  int64_t v;
  if (!ParseInteger(ReadString(section, key, ""), v)) return defaultValue;
  // Out of range gives the default instead of a cut value: 4294967297 would otherwise turn into 1.
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(v);
}

// Goes through ReadInteger, so "-1" and "$10" are true, while a word such as "true" does not parse
// and gives the default.
bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key,
                          double defaultValue) const {
  double v;
  return ParseFloatAnySeparator(ReadString(section, key, ""), v) ? v : defaultValue;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  return Change({ini::Change::Kind::Write, section, key, value});
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int64_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

// Fifteen digits do not restore every double: 0.1 + 0.2 is written as "0.3" and reads back as 0.3.
bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  return WriteString(section, key, FormatFloatGeneral(value));
}

bool IniFile::SectionExists(const std::string& section) const {
  return Contents()->HasSection(section);
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  return Contents()->FindKey(section, key) >= 0;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  // The named pointer keeps the document alive for the loop; the line pointers refer into it, and
  // a temporary would be released before the first pass.
  const auto doc = Contents();
  for (const ini::Line* line : doc->SectionKeys(section)) keys.push_back(line->name);
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const { return Contents()->SectionNames(); }

std::vector<std::string> IniFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::string> out;
  const auto doc = Contents();
  for (const ini::Line* line : doc->SectionKeys(section))
    out.push_back(line->name + "=" + std::string(line->Value()));
  return out;
}

bool IniFile::EraseSection(const std::string& section) {
  return Change({ini::Change::Kind::EraseSection, section, {}, {}});
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  return Change({ini::Change::Kind::DeleteKey, section, key, {}});
}

}  // namespace platform
