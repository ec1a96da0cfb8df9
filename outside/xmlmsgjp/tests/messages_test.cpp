/*
 * Loads two built message libraries at run time and compares them through their exported
 * XmlMessageText. The build supplies both names as MESSAGE_LIBRARY and OTHER_LIBRARY. Known
 * numbers are tried first, then the whole range up to 0xFFFF is walked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/module.h"

namespace {

using TextFn = const char* (*)(unsigned);

// The built libraries lie beside the test program.
std::string binFolder() {
    const char* dir = std::getenv("ORVANE_BIN_DIR");
    return (dir && *dir) ? dir : plat::program_folder();
}

TEST(MessageLibrary, TextsByNumberInUtf8AndTheSameNumbersAsTheOtherLanguage) {
    plat::Module lib, other;
    ASSERT_TRUE(lib.load(MESSAGE_LIBRARY, binFolder())) << lib.error_text();
    ASSERT_TRUE(other.load(OTHER_LIBRARY, binFolder())) << other.error_text();
    auto text = lib.entry<TextFn>("XmlMessageText");
    auto otherText = other.entry<TextFn>("XmlMessageText");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(otherText, nullptr);

    // Library, parser, validity and transformation numbers and the words of
    // a position.
    for (unsigned id :
         {1u, 0x1102u, 0x1143u, 0x1201u, 0x1448u, 0x1550u, 8192u, 8704u, 32513u, 32514u, 32515u}) {
        EXPECT_NE(text(id), nullptr) << id;
    }
    for (unsigned id : {0u, 0x10FFu, 0xFFFFu, 0x10000u}) EXPECT_EQ(text(id), nullptr) << id;

    int count = 0;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        const char* t = text(id);
        // A number must have a text in both libraries or in neither.
        ASSERT_EQ(t == nullptr, otherText(id) == nullptr) << "number " << id;
        if (t == nullptr) continue;
        ++count;
        ASSERT_NE(*t, 0) << id;
        const std::u16string wide = plat::to_utf16(t, plat::kCpUtf8);
        // U+FFFD would show bytes that did not convert as UTF-8.
        EXPECT_EQ(wide.find(u'\uFFFD'), std::u16string::npos) << "number " << id;
    }
    // Two empty tables would agree on every number, so a minimum count is required as well.
    EXPECT_GT(count, 300);
}

}  // namespace
