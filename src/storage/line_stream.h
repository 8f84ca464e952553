#pragma once
// Lines as the sort sweeps see them: a source to read from and a sink to write to, so
// that a sweep runs the same between files on disk and between buffers in memory.
//
// Lines are read and written by the rules of platform/text_file.h, as the platform's
// InputFile reads them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_line.h"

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

// Lines of at most 63 characters (recordLineWidth) in fixed slots: what a sort sweep
// writes, kept in memory for the next sweep to read without looking for line ends.
// Longer lines are cut to their first 63 characters.
class LineSlots : public LineSink {
  public:
    static constexpr std::size_t slotWidth = recordLineWidth;

    void clear() { slots_.clear(); }
    void reserve(std::size_t lines) { slots_.reserve(lines); }
    std::size_t size() const { return slots_.size(); }
    std::string_view line(std::size_t index) const {
        return {slots_[index].text, slots_[index].length};
    }
    void writeLine(std::string_view text) override;
    // The lines as the bytes of a file, each ended with CR LF.
    std::string bytes() const;

    // Reads the lines back in order; the views stay valid until the slots change.
    class Reader : public LineSource {
      public:
        explicit Reader(const LineSlots& slots) : slots_(slots) {}
        bool atEnd() const override { return next_ >= slots_.size(); }
        std::string_view readLine() override { return slots_.line(next_++); }

      private:
        const LineSlots& slots_;
        std::size_t next_ = 0;
    };

  private:
    struct Slot {
        unsigned char length;
        char text[slotWidth];
    };
    std::vector<Slot> slots_;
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
