// Fixture of the tests of code built on the converter common library: a
// scratch folder of its own, a private registry store in it, a scripted
// message presenter and clean settings and batch blocks (the log goes into
// the folder). The blocks reset are those of the hvcommon copy the test
// program links.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "testsupport/scratch_folder.h"

namespace hvtest {

class CommonTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's own folder.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Writes a file with the given bytes.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // The whole content of a file ("" when missing).
    std::string ReadFile(const std::string& path) const;

    // Message numbers shown since the start of the test, in order (by text).
    std::vector<std::string> Texts() const;
    std::string LastText() const;
    size_t BoxCount() const { return presenter_.count(); }

    plat::ScriptedMessagePresenter presenter_;
    std::string dir_;

  private:
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    std::unique_ptr<plat::ScopedMessagePresenter> scope_;
};

}  // namespace hvtest
