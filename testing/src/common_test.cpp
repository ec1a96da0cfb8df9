/*
 * Gives each test a fresh scratch folder for its registry and log, reset batch and program
 * settings, and a presenter that collects messages. SetUp builds this state and TearDown takes it
 * down; the text helpers read what the presenter has collected so far.
 */
#include "testsupport/common_test.h"

#include <cstdio>
#include <filesystem>

#include "platform/clock.h"
#include "platform/eventlog.h"
#include "platform/registry.h"

namespace hvtest {

void CommonTest::SetUp() {
    folder_ = std::make_unique<testsupport::ScratchFolder>("hvcommon");
    dir_ = folder_->path();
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
    // Removed last, so the folder still exists while the other state is reset.
    folder_.reset();
}

void CommonTest::WriteFile(const std::string& name, const std::string& bytes) const {
    folder_->put(name, bytes);
}

// Opens the path as given, whereas WriteFile takes a name and leaves the placing to the folder.
std::string CommonTest::ReadFile(const std::string& path) const {
    return testsupport::ScratchFolder::slurp(path);
}

std::vector<std::string> CommonTest::Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : presenter_.shown()) texts.push_back(shown.text);
    return texts;
}

// Gives an empty string when nothing has been shown.
std::string CommonTest::LastText() const {
    auto shown = presenter_.shown();
    return shown.empty() ? std::string() : shown.back().text;
}

}  // namespace hvtest
