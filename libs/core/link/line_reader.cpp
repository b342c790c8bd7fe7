/*
 * Cuts a byte stream into lines, refilling its buffer only when no line feed is left in it.
 * `start_` and `end_` bound the unread bytes, so whatever follows a line feed waits for the next
 * call. End of stream, a failure and an overlong line each set `ended_`, after which `next`
 * returns End without touching the source.
 */
#include "core/link/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velk {

LineReader::LineReader(Source source, std::size_t max_line)
    : source_(std::move(source)), max_line_(max_line), buffer_(8192) {}

LineReader::Got LineReader::next(std::string& line) {
  line.clear();
  if (ended_) return Got::End;
  while (true) {
    const char* first = buffer_.data() + start_;
    const char* last = buffer_.data() + end_;
    const char* feed = std::find(first, last, '\n');
    const std::size_t taken = static_cast<std::size_t>(feed - first);
    // Checked before appending, so `line` never grows past the limit; a "\r" counts towards it.
    if (line.size() + taken > max_line_) {
      ended_ = true;
      line.clear();
      return Got::TooLong;
    }
    line.append(first, taken);
    if (feed != last) {
      start_ += taken + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Got::Line;
    }
    start_ = end_ = 0;
    long got = 0;
    do {
      got = source_(buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      error_ = std::strerror(errno);
      ended_ = true;
      line.clear();
      return Got::Failed;
    }
    if (got == 0) {
      ended_ = true;
      if (line.empty()) return Got::End;
      if (line.back() == '\r') line.pop_back();
      return Got::Line;
    }
    end_ = static_cast<std::size_t>(std::min<long>(got, static_cast<long>(buffer_.size())));
  }
}

}  // namespace velk
