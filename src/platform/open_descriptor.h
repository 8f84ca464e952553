#pragma once
// What an input and an output file of a Disk share: the descriptor (its owner closes it
// through the disk's file operations), the name of the file for its failures, and the
// disk's count of open files, which counts it while it is open.

#include <memory>
#include <string>
#include <utility>

#include "host/file_descriptor.h"
#include "host/file_operations.h"

namespace zorbelix {

struct OpenDescriptor {
    OpenDescriptor(FileOperations& operations, FileDescriptor file, std::string name,
                   std::shared_ptr<int> openFiles)
        : operations(operations),
          file(std::move(file)),
          name(std::move(name)),
          openFiles(std::move(openFiles)) {
        ++*this->openFiles;
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    ~OpenDescriptor() { release(); }

    // Closes the descriptor once (later calls do nothing); 0, or the errno of a failed close.
    int release() {
        if (!file.isOpen()) return 0;
        --*openFiles;
        return file.close();
    }

    FileOperations& operations;
    FileDescriptor file;
    std::string name;  // the failure place
    std::shared_ptr<int> openFiles;
};

}  // namespace zorbelix
