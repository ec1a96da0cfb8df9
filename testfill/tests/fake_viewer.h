// A stand-in for the text viewer: $VISUAL names a script that writes the
// path it was given into a file of the scratch folder.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "scratch.h"

namespace testfill {

class FakeViewer {
  public:
    explicit FakeViewer(const Scratch& dir) : seen_(dir / "viewer-saw"), script_(dir / "viewer.sh") {
        // Written beside and renamed into place, so that the file is never seen half-written.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen_ << ".part' && mv '"
                               << seen_ << ".part' '" << seen_ << "'\n";
        ::chmod(script_.c_str(), 0755);
        if (const char* old = std::getenv("VISUAL")) old_ = old, had_ = true;
        // A command line: the script's path may hold blanks.
        ::setenv("VISUAL", ("\"" + script_ + "\"").c_str(), 1);
    }
    ~FakeViewer() {
        if (had_) ::setenv("VISUAL", old_.c_str(), 1);
        else ::unsetenv("VISUAL");
    }
    // The path the viewer was started with (waits up to 2 s), or "".
    std::string shown() const {
        for (int i = 0; i < 200 && !fs::exists(seen_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Scratch::slurp(seen_);
    }
    void forget() const { fs::remove(seen_); }
    bool started() const { return fs::exists(seen_); }

  private:
    std::string seen_, script_, old_;
    bool had_ = false;
};

}  // namespace testfill
