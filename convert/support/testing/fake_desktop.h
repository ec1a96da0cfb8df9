// Test double of the desktop's document opener: for the life of the object,
// PATH names only a folder holding a fake "xdg-open" that writes the path it
// was given into a file (or no opener at all, so that opening fails).
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace supporttest {

class FakeDesktop {
  public:
    FakeDesktop(const std::string& folder, bool withOpener) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        record_ = folder_ + "/opened.txt";
        if (withOpener) {
            std::string script = folder_ + "/xdg-open";
            std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record_
                                  << ".tmp'\n/bin/mv '" << record_ << ".tmp' '" << record_ << "'\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", folder_.c_str(), 1);
    }
    ~FakeDesktop() { ::setenv("PATH", oldPath_.c_str(), 1); }

    // The path the opener was started with ("" when it was not started within 5 s).
    std::string Opened() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::string folder_, record_, oldPath_;
};

}  // namespace supporttest
