/*
 * Gives each test a folder of its own that holds its registry and log, a presenter that collects
 * message boxes, and blank batch and settings blocks. Those blocks are shared by the whole
 * process, so a test's own values must be set after SetUp.
 */
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/eventlog.h"
#include "platform/registry.h"

namespace hvtest {

void CommonTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hvcommonXXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string.
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    dir_ = made;
    std::filesystem::create_directories(dir_ + "/registry");
    plat::registry_set_folder(dir_ + "/registry");
    scope_ = std::make_unique<plat::ScopedMessagePresenter>(&presenter_);
    *HVGetBatchInfo() = HVBatchInfo{};
    *HVGetProgramSettings() = tagREGIST_INF{};
    // The log goes into the test's folder.
    std::snprintf(HVGetProgramSettings()->logFile, sizeof HVGetProgramSettings()->logFile, "%s",
                  Path("RECSHIFT.LOG").c_str());
}

void CommonTest::TearDown() {
    scope_.reset();
    plat::registry_set_folder("");
    plat::clock_reset();
    plat::eventlog_record(false);
    std::error_code ec;
    // With an error code given, a failed removal does not throw out of the tear-down.
    std::filesystem::remove_all(dir_, ec);
}

void CommonTest::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out << bytes;
}

std::string CommonTest::ReadFile(const std::string& path) const {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> CommonTest::Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : presenter_.shown()) texts.push_back(shown.text);
    return texts;
}

std::string CommonTest::LastText() const {
    auto shown = presenter_.shown();
    return shown.empty() ? std::string() : shown.back().text;
}

}  // namespace hvtest
