// Small services of the layout program: a file-access test and the folder
// part of a path.
#pragma once

#include <string>

namespace hvl {

class CHVLCommonInfo {
  public:
    virtual ~CHVLCommonInfo() = default;

    // Opens path alone in mode 0 read, 1 write, any other value read-write,
    // and closes it again. The result is the cause of the failure: 0 it
    // opened, 2 file not found, 3 bad path, 5 access denied, 11 another
    // program of the suite holds it, 1 anything else.
    static long CheckFileSharing(const std::string& path, long mode);
    // The folder of a path with its trailing "/"; "" for a bare file name.
    static std::string GetFilePath(const std::string& path);
};

}  // namespace hvl
