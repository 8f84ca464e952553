/*
 * Turns the screen into a grey picture: writeScreenPng encodes it as a PNG into an anonymous
 * in-memory file, and the PNG bytes are read back and decoded with libpng's simplified API into a
 * GreyPicture. MemoryFile owns the descriptor from creation to destruction and hands its
 * /proc/self/fd path to the writer. contents reads from offset 0 with pread, so the file position
 * the writer leaves behind does not matter.
 */
#include "pixels/screen_picture.h"

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/chart_capture.h"

namespace zorbelix {

namespace {

class MemoryFile {
  public:
    MemoryFile() : fd_(memfd_create("zorbelix-chart", MFD_CLOEXEC)) {
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    std::vector<unsigned char> contents() const {
        std::vector<unsigned char> bytes;
        unsigned char buffer[65536];
        for (off_t offset = 0;;) {
            const ssize_t got = pread(fd_, buffer, sizeof buffer, offset);
            // A read interrupted by a signal is retried at the same offset.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw std::system_error(errno, std::generic_category(), "pread");
            if (got == 0) return bytes;
            bytes.insert(bytes.end(), buffer, buffer + got);
            offset += got;
        }
    }

  private:
    int fd_;
};

}  // namespace

// The picture comes from the one drawing of the chart pictures there is, writeScreenPng,
// through a file in memory. When chart_capture offers its pixels without the PNG step,
// this becomes a plain call.
GreyPicture screenPicture(const Screen& screen) {
    MemoryFile file;
    writeScreenPng(screen, file.path());
    const std::vector<unsigned char> png = file.contents();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::runtime_error(std::string("reading the chart picture: ") + image.message);
    image.format = PNG_FORMAT_GRAY;
    GreyPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 lets libpng use the minimal stride, which is the width in bytes for
    // one-byte grey. No background or colormap is needed, since neither alpha nor a palette is
    // requested.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(std::string("reading the chart picture: ") + image.message);
    }
    return picture;
}

}  // namespace zorbelix
