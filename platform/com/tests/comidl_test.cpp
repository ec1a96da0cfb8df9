// The interface-description compiler on malformed descriptions: a message
// naming the line, exit code 1, and no output files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/module.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/shell.h"

namespace {

using testsupport::ScratchFolder;

// Descriptions are compiled by running the comidl program through the shell, and the exit code,
// the error text and the presence of the two output files are compared with what is expected. The
// runner leaves its files in the caller's scratch folder, so the caller can look for them
// afterwards. A table covers the refusals, and one good description closes the test as a
// counter-check.
struct Outcome {
    int code;
    std::string errors;
};

Outcome compile(const ScratchFolder& scratch, const std::string& idl) {
    const std::string in = scratch.put("x.idl", idl);
    // Only stderr is kept, since the messages are looked for there. The folder belongs to the
    // caller because its destruction would take x.h and x.cpp out of reach of the checks.
    const std::string cmd = testsupport::ShellQuote(plat::program_folder() + "/comidl") + " " + testsupport::ShellQuote(in) + " " +
                            testsupport::ShellQuote(scratch / "x.h") + " " + testsupport::ShellQuote(scratch / "x.cpp") + " ns 2>" +
                            testsupport::ShellQuote(scratch / "errors.txt");
    const int status = std::system(cmd.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
               ScratchFolder::slurp(scratch / "errors.txt")};
}

const char kHead[] = "[uuid(11111111-2222-3333-4444-555555555555), version(1.0)]\nlibrary L\n{\n";

TEST(Comidl, MalformedDescriptionsAreRefusedWithTheirLine) {
    if (!std::filesystem::exists(plat::program_folder() + "/comidl"))
        GTEST_SKIP() << "comidl not built";
    struct Case {
        const char* name;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"no library", "import \"oaidl.idl\";\n", "no library block"},
        {"an unknown type",
         std::string(kHead) + "[object, uuid(11111111-2222-3333-4444-555555555556), "
                              "dual]\ninterface I : IDispatch {\n"
                              "  [id(1)] HRESULT F([in] widget w);\n};\n};\n",
         ":6: unknown type \"widget\""},
        {"a member not returning HRESULT",
         std::string(kHead) + "[object, uuid(11111111-2222-3333-4444-555555555556), "
                              "dual]\ninterface I : IDispatch {\n"
                              "  [id(1)] long F();\n};\n};\n",
         "members return HRESULT"},
        {"a malformed uuid",
         std::string(kHead) + "[object, uuid(1234), dual]\ninterface I : IDispatch {\n};\n};\n",
         "malformed uuid"},
        {"an out parameter by value",
         std::string(kHead) + "[object, uuid(11111111-2222-3333-4444-555555555556), "
                              "dual]\ninterface I : IDispatch {\n"
                              "  [id(1)] HRESULT F([out] long v);\n};\n};\n",
         "must be a pointer"},
        {"a name declared twice",
         std::string(kHead) +
             "typedef [uuid(11111111-2222-3333-4444-555555555557)] enum E { a } E;\n"
             "typedef [uuid(11111111-2222-3333-4444-555555555558)] enum E2 { b } E;\n};\n",
         "declared twice"},
        {"an unclosed block", std::string(kHead) + "coclass C {\n", "expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that an output file found below can only come from this
        // run.
        ScratchFolder scratch;
        const Outcome r = compile(scratch, c.body);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_FALSE(std::filesystem::exists(scratch / "x.h"));
        EXPECT_FALSE(std::filesystem::exists(scratch / "x.cpp"));
    }
    ScratchFolder scratch;
    // The same head and command line with a valid body must succeed, which shows that the refusals
    // above come from their bodies and not from the setup.
    const Outcome ok = compile(
        scratch,
        std::string(kHead) +
            "typedef [uuid(11111111-2222-3333-4444-555555555557)] enum E { a = 3 } E;\n};\n");
    EXPECT_EQ(ok.code, 0) << ok.errors;
    EXPECT_NE(ScratchFolder::slurp(scratch / "x.h").find("a = 3"), std::string::npos);
}

}  // namespace
