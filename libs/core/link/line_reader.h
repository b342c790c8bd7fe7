#pragma once
// Lines from a byte stream through an 8,192-byte buffer: what each end of the link reads.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velk {

// A longer line is refused: the connection is closed rather than the line held in memory.
inline constexpr std::size_t max_link_line_bytes = std::size_t{256} << 20;

class LineReader {
 public:
  // Reads up to `size` bytes into `data`: the count, 0 at the end of the stream, or -1 on a
  // failure with the reason in errno.
  using Source = std::function<long(char* data, std::size_t size)>;

  enum class Got { Line, End, Failed, TooLong };

  explicit LineReader(Source source, std::size_t max_line = max_link_line_bytes);

  // The next line without its "\n" and one "\r" before it. A last line without "\n" still
  // counts; after it comes End. Failed leaves the reason in `error()`; after TooLong the rest
  // of the stream is not read.
  Got next(std::string& line);
  const std::string& error() const { return error_; }

 private:
  Source source_;
  std::size_t max_line_;
  std::vector<char> buffer_;
  std::size_t start_ = 0, end_ = 0;
  bool ended_ = false;
  std::string error_;
};

}  // namespace velk
