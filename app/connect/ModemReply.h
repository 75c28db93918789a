#pragma once
// TModemReplyParser: the new-connection search's reading of a modem's replies. Printable bytes
// (0x20..0x7F) gather into a line; at each line feed the line is judged and cleared, so an
// earlier line ("OK", the echoed dial command) never hides the next reply.
//
// Plain value; the owner calls it from one thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>

enum class TModemReply { None, Connect, NoCarrier, NoDialTone, Busy };

class TModemReplyParser {
 public:
  // Takes a received block; returns the first outcome judged in it (the rest of the block is
  // dropped then) or None.
  TModemReply Feed(const uint8_t* data, size_t count);
  void Clear() { line_.clear(); }
  // The characters gathered since the last line feed.
  const std::string& Line() const { return line_; }

  // The outcome of one complete line.
  static TModemReply Judge(const std::string& line);

 private:
  std::string line_;
};
