// libFuzzer target: INI files. The input is the file. Every section and key the file lists is
// read back through each reader, then one value is written (an existing key, a new key of an
// existing section or a new section, by the file's length), directly or inside an update.
// Checks that every listed name is found again, that the written value reads back, and that
// the write keeps every other line of the file byte for byte: the new file is the old one
// with the written key's line replaced, or with the new lines inserted (the line before them
// given an ending when it had none).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

const char kValue[] = "fuzz value";
const char kNewKey[] = "FuzzNewKey";
const char kNewSection[] = "FuzzNewSection";

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines with their "\n" (the last one may have none).
std::vector<std::string> Lines(const std::string& data) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl + 1;
    lines.push_back(data.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutEnding(std::string line) {
  if (EndsWith(line, "\n")) line.pop_back();
  if (EndsWith(line, "\r")) line.pop_back();
  return line;
}

// The new file is the old one with `added` lines inserted in one place (none: at most one line
// replaced, by one ending in `written`); the old last line may have gained an ending.
void CheckKept(const std::string& before, const std::string& after, size_t added,
               const std::string& written) {
  const std::vector<std::string> old = Lines(before), now = Lines(after);
  Check(now.size() == old.size() + added);
  size_t head = 0;
  while (head < old.size() && (now[head] == old[head] ||
                               (!EndsWith(old[head], "\n") &&
                                (now[head] == old[head] + "\n" || now[head] == old[head] + "\r\n"))))
    ++head;
  size_t tail = 0;
  while (tail < old.size() - head && now[now.size() - 1 - tail] == old[old.size() - 1 - tail]) ++tail;
  if (head + tail == old.size()) return;
  Check(added == 0 && head + tail + 1 == old.size() && EndsWith(WithoutEnding(now[head]), written));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzfolder::Make("ini");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzfolder::Path("f.ini");
  const std::string before(reinterpret_cast<const char*>(data), size);
  fuzzfolder::Write(path, before);
  platform::IniFile ini(path);

  const std::vector<std::string> sections = ini.ReadSections();
  for (const std::string& section : sections) {
    Check(ini.SectionExists(section));
    const std::vector<std::string> keys = ini.ReadSection(section);
    Check(ini.ReadSectionValues(section).size() == keys.size());
    for (const std::string& key : keys) {
      Check(ini.ValueExists(section, key));
      Check(ini.ReadString(section, key, "none ") != "none ");  // values are trimmed
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadInt64(section, key, 0);
      (void)ini.ReadBool(section, key, false);
      (void)ini.ReadFloat(section, key, 0.0);
    }
  }

  // Which value to write: picked by the length so the fuzzer reaches every kind.
  std::string section = kNewSection, key = kNewKey;
  size_t added = 2;
  if (!sections.empty() && size % 3 != 0) {
    section = sections[size % sections.size()];
    const std::vector<std::string> keys = ini.ReadSection(section);
    added = 1;
    if (!keys.empty() && size % 3 == 1) {
      key = keys[(size / 3) % keys.size()];
      added = 0;
    }
  }
  if (ini.ValueExists(section, key)) added = 0;
  else if (ini.SectionExists(section)) added = 1;
  const bool inUpdate = size % 2 == 1;
  if (inUpdate) ini.BeginUpdate();
  Check(ini.WriteString(section, key, kValue));
  if (inUpdate) Check(ini.EndUpdate());
  Check(ini.ReadString(section, key, "") == kValue);
  CheckKept(before, Slurp(path), added, std::string("=") + kValue);
  ::unlink(path.c_str());
  return 0;
}
