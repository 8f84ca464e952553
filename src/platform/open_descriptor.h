#pragma once
// What an input and an output file of a Disk share: the descriptor, opened and closed
// through the disk's file operations, and counted in the disk's open files while open.

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "host/file_operations.h"

namespace zorbelix {

struct OpenDescriptor {
    OpenDescriptor(FileOperations& operations, int descriptor, std::string name,
                   std::shared_ptr<int> openFiles)
        : operations(operations),
          descriptor(descriptor),
          name(std::move(name)),
          openFiles(std::move(openFiles)) {
        ++*this->openFiles;
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    ~OpenDescriptor() { release(); }

    // Closes the descriptor once (later calls do nothing); 0, or the errno of a failed close.
    int release() {
        int error = 0;
        if (descriptor >= 0) {
            if (operations.close(descriptor) != 0) error = errno;
            descriptor = -1;
            --*openFiles;
        }
        return error;
    }

    FileOperations& operations;
    int descriptor = -1;
    std::string name;  // the failure place
    std::shared_ptr<int> openFiles;
};

}  // namespace zorbelix
