#include "platform/IniFile.h"

#include <QString>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace platform {

namespace {

// One line of the file, with its ending kept so untouched lines are written back unchanged.
struct Line {
  std::string text;    // without the ending
  std::string ending;  // "\n", "\r\n" or "" for a last line without one
};

struct Document {
  std::vector<Line> lines;
  std::string newline = "\n";
};

Document Load(const std::string& path) {
  Document doc;
  std::ifstream in(path, std::ios::binary);
  if (!in) return doc;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string data = ss.str();
  if (data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    // keep the byte-order mark as part of the first line's text; it never matches a name
  }
  size_t pos = 0;
  size_t crlf = 0, lf = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    Line line;
    if (nl == std::string::npos) {
      line.text = data.substr(pos);
      pos = data.size();
    } else {
      line.text = data.substr(pos, nl - pos);
      line.ending = "\n";
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.ending = "\r\n";
        ++crlf;
      } else {
        ++lf;
      }
      pos = nl + 1;
    }
    doc.lines.push_back(std::move(line));
  }
  if (crlf > lf) doc.newline = "\r\n";
  return doc;
}

bool Save(const std::string& path, const Document& doc) {
  std::string data;
  for (const auto& l : doc.lines) data += l.text + l.ending;
  std::string tmp = path + ".tmp~";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::string TrimLeft(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b);
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() == b.size() && a == b) return true;
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                      Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line, or false.
bool SectionHeader(const std::string& text, std::string& name) {
  std::string t = Trim(text);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line, or false (comments and blank lines).
bool KeyLine(const std::string& text, std::string& key, std::string& value) {
  std::string t = TrimLeft(text);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = t.substr(0, eq);
  value = Trim(t.substr(eq + 1));
  return true;
}

// The range of line indexes [first, last) of the first section with that name; first is the
// header line. Returns false when absent.
bool FindSection(const Document& doc, const std::string& section, size_t& header, size_t& end) {
  std::string name;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    if (!SectionHeader(doc.lines[i].text, name) || !SameName(name, section)) continue;
    header = i;
    end = i + 1;
    while (end < doc.lines.size() && !SectionHeader(doc.lines[end].text, name)) ++end;
    return true;
  }
  return false;
}

bool FindKey(const Document& doc, const std::string& section, const std::string& key,
             size_t& index, std::string& value) {
  size_t header, end;
  if (!FindSection(doc, section, header, end)) return false;
  std::string k, v;
  for (size_t i = header + 1; i < end; ++i) {
    if (KeyLine(doc.lines[i].text, k, v) && SameName(k, key)) {
      index = i;
      value = v;
      return true;
    }
  }
  return false;
}

bool ParseInteger(const std::string& text, int64_t& out) {
  std::string t = Trim(text);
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
  if (errno != 0 || *end != '\0' || v > 0x7FFFFFFFFFFFFFFFull) return false;
  out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

}  // namespace

std::string FormatFloatGeneral(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  for (auto& c : s)
    if (c == ',') c = '.';
  // The exponent as the platform wrote it: "1E20", "1.5E-7".
  size_t e = s.find('E');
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
  std::string t = Trim(text);
  if (t.empty()) return false;
  for (auto& c : t)
    if (c == ',') c = '.';
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return false;
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  double v;
  in >> v;
  if (in.fail() || !in.eof() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

struct IniFile::Held {
  Document doc;
  bool changed = false;
};

namespace {
Document Current(const std::string& path, const std::shared_ptr<IniFile::Held>& held) {
  return held ? held->doc : Load(path);
}
bool Store(const std::string& path, const std::shared_ptr<IniFile::Held>& held, Document doc) {
  if (!held) return Save(path, doc);
  held->doc = std::move(doc);
  held->changed = true;
  return true;
}
}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

void IniFile::BeginUpdate() {
  if (held_) return;
  held_ = std::make_shared<Held>();
  held_->doc = Load(path_);
}

bool IniFile::EndUpdate() {
  if (!held_) return true;
  const std::shared_ptr<Held> held = std::move(held_);
  held_.reset();
  return !held->changed || Save(path_, held->doc);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  Document doc = Current(path_, held_);
  size_t index;
  std::string value;
  return FindKey(doc, section, key, index, value) ? value : defaultValue;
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
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(v);
}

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
  Document doc = Current(path_, held_);
  size_t index;
  std::string old;
  if (FindKey(doc, section, key, index, old)) {
    std::string k, v;
    KeyLine(doc.lines[index].text, k, v);
    doc.lines[index].text = k + "=" + value;
    return Store(path_, held_, std::move(doc));
  }
  size_t header, end;
  Line line{key + "=" + value, doc.newline};
  if (FindSection(doc, section, header, end)) {
    size_t at = end;
    while (at > header + 1 && Trim(doc.lines[at - 1].text).empty()) --at;
    if (at > 0 && doc.lines[at - 1].ending.empty()) doc.lines[at - 1].ending = doc.newline;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    return Store(path_, held_, std::move(doc));
  }
  if (!doc.lines.empty() && doc.lines.back().ending.empty())
    doc.lines.back().ending = doc.newline;
  doc.lines.push_back(Line{"[" + section + "]", doc.newline});
  doc.lines.push_back(line);
  return Store(path_, held_, std::move(doc));
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int64_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  return WriteString(section, key, FormatFloatGeneral(value));
}

bool IniFile::SectionExists(const std::string& section) const {
  size_t header, end;
  return FindSection(Current(path_, held_), section, header, end);
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  size_t index;
  std::string value;
  return FindKey(Current(path_, held_), section, key, index, value);
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  Document doc = Current(path_, held_);
  size_t header, end;
  if (!FindSection(doc, section, header, end)) return keys;
  std::string k, v;
  for (size_t i = header + 1; i < end; ++i)
    if (KeyLine(doc.lines[i].text, k, v)) keys.push_back(k);
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  std::string name;
  for (const auto& l : Current(path_, held_).lines)
    if (SectionHeader(l.text, name)) names.push_back(name);
  return names;
}

std::vector<std::string> IniFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::string> out;
  Document doc = Current(path_, held_);
  size_t header, end;
  if (!FindSection(doc, section, header, end)) return out;
  std::string k, v;
  for (size_t i = header + 1; i < end; ++i)
    if (KeyLine(doc.lines[i].text, k, v)) out.push_back(k + "=" + v);
  return out;
}

bool IniFile::EraseSection(const std::string& section) {
  Document doc = Current(path_, held_);
  size_t header, end;
  if (!FindSection(doc, section, header, end)) return true;
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
  return Store(path_, held_, std::move(doc));
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  Document doc = Current(path_, held_);
  size_t index;
  std::string value;
  if (!FindKey(doc, section, key, index, value)) return true;
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(index));
  return Store(path_, held_, std::move(doc));
}

}  // namespace platform
