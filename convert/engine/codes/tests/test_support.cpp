#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace codestest {

std::string ScratchFolder() {
    static std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/convcodes-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    std::string path = ScratchFolder() + "/" + name;
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    return path;
}

}  // namespace codestest
