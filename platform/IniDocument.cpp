/*
 * Parses INI text into lines, answers look-ups by folded section and key names, and edits single
 * lines, which Text joins again. ParseLine works out a line's kind, name and value range, and
 * SetLine and Insert run it on new text so that these stay in step. Look-ups by section go through
 * FindSection, which takes the first section of a name, so keys ahead of the first header or in a
 * later section of the same name are not found. Apply carries out a recorded change through Write
 * or by erasing lines.
 */
#include "platform/IniDocument.h"

#include <QString>

namespace platform::ini {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndReturn = " \t\r";

std::string_view Trim(std::string_view s, std::string_view blanks) {
  const size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

void ParseLine(Line& line) {
  const std::string_view text = line.text;
  line.kind = Line::Kind::Other;
  line.name.clear();
  line.folded.clear();
  line.valueBegin = line.valueEnd = 0;

  const std::string_view trimmed = Trim(text, kBlanksAndReturn);
  // A header needs both brackets, and what follows the first ']' is ignored: "[Port] x" is section
  // Port.
  if (trimmed.size() >= 2 && trimmed.front() == '[') {
    const size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = Line::Kind::Section;
      line.name = std::string(Trim(trimmed.substr(1, close - 1), kBlanksAndReturn));
      line.folded = FoldName(line.name);
      return;
    }
  }
  const size_t start = text.find_first_not_of(kBlanks);
  // A semicolon marks a comment only at the head of a line, so "a=1;b" has the value "1;b". A '['
  // without its ']' makes no key, even with '=' behind it.
  if (start == std::string_view::npos || text[start] == ';' || text[start] == '[') return;
  const size_t eq = text.find('=', start);
  if (eq == std::string_view::npos) return;
  line.kind = Line::Kind::Key;
  // In "  Speed = 9600 " the name starts at 2 and '=' is at 8, which gives "Speed " with its
  // blank; the value runs from 10 to 14, the end not included.
  line.name = std::string(text.substr(start, eq - start));
  line.folded = FoldName(line.name);
  const std::string_view rest = text.substr(eq + 1);
  const std::string_view value = Trim(rest, kBlanksAndReturn);
  // An empty result of Trim does not point into the text, so its place is set just after '='.
  // Offsets also stay right when the Line is moved, where a view might not.
  line.valueBegin = value.empty() ? eq + 1 : static_cast<size_t>(value.data() - text.data());
  line.valueEnd = line.valueBegin + value.size();
}

}  // namespace

std::string FoldName(std::string_view name) {
  // Plain ASCII names skip the conversion to QString; both ways fold A to Z alike.
  bool ascii = true;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  if (ascii) {
    std::string folded(name);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  }
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
      .toCaseFolded()
      .toStdString();
}

Document Document::Parse(std::string_view data) {
  Document doc;
  size_t pos = 0, crlf = 0, lf = 0;
  // A final newline adds no empty line, and a last line without one gets an empty ending, so Text
  // can rebuild the input exactly.
  while (pos < data.size()) {
    const size_t nl = data.find('\n', pos);
    Line line;
    if (nl == std::string_view::npos) {
      line.text = std::string(data.substr(pos));
      pos = data.size();
    } else {
      line.text = std::string(data.substr(pos, nl - pos));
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
    ParseLine(line);
    doc.lines_.push_back(std::move(line));
  }
  // Added lines take the file's more frequent ending; a tie gives "\n".
  if (crlf > lf) doc.newline_ = "\r\n";
  return doc;
}

std::string Document::Text() const {
  size_t size = 0;
  for (const Line& l : lines_) size += l.text.size() + l.ending.size();
  std::string data;
  data.reserve(size);
  for (const Line& l : lines_) data.append(l.text).append(l.ending);
  return data;
}

bool Document::FindSection(const std::string& folded, size_t& header, size_t& end) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Line::Kind::Section || lines_[i].folded != folded) continue;
    header = i;
    // Comments and blank lines ahead of the next header count as part of this section.
    end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Kind::Section) ++end;
    return true;
  }
  return false;
}

ptrdiff_t Document::FindKey(std::string_view section, std::string_view key) const {
  size_t header, end;
  if (!FindSection(FoldName(section), header, end)) return -1;
  const std::string folded = FoldName(key);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Line::Kind::Key && lines_[i].folded == folded)
      return static_cast<ptrdiff_t>(i);
  return -1;
}

bool Document::HasSection(std::string_view section) const {
  size_t header, end;
  return FindSection(FoldName(section), header, end);
}

std::vector<const Line*> Document::SectionKeys(std::string_view section) const {
  // The pointers lead into `lines_`, so they must not be kept across an Apply.
  std::vector<const Line*> keys;
  size_t header, end;
  if (!FindSection(FoldName(section), header, end)) return keys;
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Line::Kind::Key) keys.push_back(&lines_[i]);
  return keys;
}

std::vector<std::string> Document::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& l : lines_)
    if (l.kind == Line::Kind::Section) names.push_back(l.name);
  return names;
}

void Document::SetLine(size_t index, std::string text) {
  lines_[index].text = std::move(text);
  ParseLine(lines_[index]);
}

void Document::Insert(size_t at, std::string text) {
  Line line;
  line.text = std::move(text);
  line.ending = newline_;
  ParseLine(line);
  lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(at), std::move(line));
}

void Document::Write(const std::string& section, const std::string& key, const std::string& value) {
  const ptrdiff_t found = FindKey(section, key);
  if (found >= 0) {
    const auto index = static_cast<size_t>(found);
    // Keeps the key's spelling from the file, not the caller's; indentation and blanks around the
    // old value are lost.
    SetLine(index, lines_[index].name + "=" + value);
    return;
  }
  size_t header, end;
  if (FindSection(FoldName(section), header, end)) {
    // Steps back over blank lines so that the key joins the others, not the gap before the next
    // header. With the header at 0, keys at 1 and 2, a blank at 3 and a header at 4, `at` goes
    // from 4 to 3.
    size_t at = end;
    while (at > header + 1 && Trim(lines_[at - 1].text, kBlanksAndReturn).empty()) --at;
    // Without an ending here, the new key would run on in the same line.
    if (lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
    Insert(at, key + "=" + value);
    return;
  }
  if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newline_;
  Insert(lines_.size(), "[" + section + "]");
  Insert(lines_.size(), key + "=" + value);
}

void Document::Apply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::Write:
      Write(change.section, change.key, change.value);
      break;
    case Change::Kind::EraseSection: {
      size_t header, end;
      // Removes the header and what follows up to the next one, comments included; an absent
      // section changes nothing.
      if (FindSection(FoldName(change.section), header, end))
        lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(header),
                     lines_.begin() + static_cast<ptrdiff_t>(end));
      break;
    }
    case Change::Kind::DeleteKey: {
      const ptrdiff_t found = FindKey(change.section, change.key);
      if (found >= 0) lines_.erase(lines_.begin() + found);
      break;
    }
  }
}

}  // namespace platform::ini
