/*
 * Creates one scratch folder on first use, shared by later calls in the same process, and writes
 * test files into it by name.
 */
#include "test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "testsupport/scratch_folder.h"

namespace codestest {

std::string ScratchFolder() {
    static const std::string folder = testsupport::KeptScratchFolder("convcodes-");
    return folder;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    std::string path = ScratchFolder() + "/" + name;
    // Replaces an existing file of that name; the stream is flushed and closed on return.
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    return path;
}

}  // namespace codestest
