// What the conversion-side fuzz targets share: a scratch folder of the
// process (with its own registry store), message boxes that go nowhere, and
// the input bytes put in a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/message.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace convfuzz {

// Boxes are answered with their default button and shown to no one: a
// campaign runs millions of inputs, most of them refused with a message.
class QuietPresenter : public plat::MessagePresenter {
  public:
    int show(QWidget*, std::string_view, std::string_view, unsigned style) override {
        return plat::default_message_result(style);
    }
};

// The process's scratch folder, made once and removed when the process ends:
// under ORVANE_TEST_TMPDIR when that is set (the tests' runs), else /tmp.
// Its "registry" subfolder is the registry store of the process.
inline const std::string& Folder() {
    static const std::string folder = [] {
        const char* root = std::getenv("ORVANE_TEST_TMPDIR");
        if (root == nullptr || *root == '\0') ::setenv("ORVANE_TEST_TMPDIR", "/tmp", 1);
        const std::string& made = testsupport::KeptScratchFolder("fuzzconv_");
        std::string registry = made + "/registry";
        std::filesystem::create_directories(registry);
        plat::registry_set_folder(registry);
        static QuietPresenter presenter;
        plat::set_message_presenter(&presenter);
        return made;
    }();
    return folder;
}

inline std::string Path(const std::string& name) {
    return Folder() + "/" + name;
}

// The folder of the suite's programs and libraries: ORVANE_BIN_DIR (the
// tests' runs), else the fuzzer's own folder (it is built beside them).
inline std::string BinFolder() {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    return bin != nullptr && *bin != '\0' ? std::string(bin) : plat::program_folder();
}

// Puts the process back in its current folder when it goes: a job enters its
// own folder, and libFuzzer names its corpus folders relative to the first.
class KeepCurrentFolder {
  public:
    KeepCurrentFolder() : folder_(std::filesystem::current_path()) {}
    ~KeepCurrentFolder() {
        std::error_code ec;
        std::filesystem::current_path(folder_, ec);
    }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

  private:
    std::filesystem::path folder_;
};

// Writes bytes to the named file of the scratch folder; returns its path.
inline std::string Put(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline std::string Put(const std::string& name, std::string_view bytes) {
    return Put(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace convfuzz
