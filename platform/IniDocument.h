#pragma once
// The text of an INI file held as lines, each parsed once when it is read or changed, so
// look-ups compare names only (a long value is never copied or trimmed again). Untouched lines
// keep their text and ending byte for byte. Names match without regard to letter case (UTF-8
// aware). Internal to the INI file object; one thread at a time per document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

// A name folded for comparison without regard to case.
std::string FoldName(std::string_view name);

struct Line {
  enum class Kind : uint8_t { Other, Section, Key };
  std::string text;    // without the ending
  std::string ending;  // "\n", "\r\n" or "" for a last line without one
  Kind kind = Kind::Other;
  std::string name;    // section name (trimmed) or key as written (trailing blanks kept)
  std::string folded;  // FoldName(name)
  size_t valueBegin = 0, valueEnd = 0;  // the trimmed value of a key line within `text`

  std::string_view Value() const {
    return std::string_view(text).substr(valueBegin, valueEnd - valueBegin);
  }
};

// One change of a file; an update keeps the changes it made so they can be applied again to
// the file as it is when the update ends.
struct Change {
  enum class Kind : uint8_t { Write, EraseSection, DeleteKey };
  Kind kind;
  std::string section, key, value;
};

class Document {
 public:
  static Document Parse(std::string_view data);
  std::string Text() const;
  bool Empty() const { return lines_.empty(); }

  // The index of the key line, or -1.
  ptrdiff_t FindKey(std::string_view section, std::string_view key) const;
  const Line& At(ptrdiff_t index) const { return lines_[static_cast<size_t>(index)]; }
  bool HasSection(std::string_view section) const;
  // Key lines of the first section of that name, in file order.
  std::vector<const Line*> SectionKeys(std::string_view section) const;
  std::vector<std::string> SectionNames() const;

  void Apply(const Change& change);

 private:
  // Header line and end (exclusive) of the first section of that name; false when absent.
  bool FindSection(const std::string& folded, size_t& header, size_t& end) const;
  void SetLine(size_t index, std::string text);
  void Insert(size_t at, std::string text);
  void Write(const std::string& section, const std::string& key, const std::string& value);

  std::vector<Line> lines_;
  std::string newline_ = "\n";
};

}  // namespace platform::ini
