#pragma once
// Lines as the sort sweeps see them: a source to read from and a sink to write to, so
// that a sweep runs the same between files on disk and between buffers in memory.
//
// Line rules (the same as the platform's InputFile): a line ends at CR, and an LF right
// after the CR is skipped; an LF alone also ends a line; a byte 26 ends the file; the
// last line needs no line end. Lines are written with CR LF.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorbelix {

class LineSource {
  public:
    virtual ~LineSource() = default;
    // True when no further line can be read.
    virtual bool atEnd() const = 0;
    // The next line without its line end; valid until the next call. Only when !atEnd().
    virtual std::string_view readLine() = 0;
};

class LineSink {
  public:
    virtual ~LineSink() = default;
    // The text followed by CR LF.
    virtual void writeLine(std::string_view text) = 0;
};

// Lines of bytes held in memory (a whole file read at once). Allocates nothing.
class BytesLineSource : public LineSource {
  public:
    explicit BytesLineSource(std::string_view bytes);
    bool atEnd() const override { return position_ >= end_; }
    std::string_view readLine() override;

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t end_;  // the first byte 26, or the size
};

// Appends the lines to a string, as the bytes of a file.
class StringLineSink : public LineSink {
  public:
    explicit StringLineSink(std::string& bytes) : bytes_(bytes) {}
    void writeLine(std::string_view text) override;

  private:
    std::string& bytes_;
};

}  // namespace zorbelix
