// Reading an external entity whole as a literal, as the declaration owners do.
#include "markscan/entitytext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace RAVAZ {
namespace {

std::u16string WriteEntity(const char* name, const char* text) {
    std::string path = ::testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
    std::string uri = "file://" + path;
    return std::u16string(uri.begin(), uri.end());
}

TEST(EntityText, ReadsTheTextAsWrittenAfterItsTextDeclaration) {
    const struct {
        const char* text;
        const char16_t* expected;
    } cases[] = {
        {"plain text", u"plain text"},
        {"<?xml version='1.0' encoding='UTF-8'?>a&#x42;c", u"a&#x42;c"},
        {"<?xml encoding='ISO-8859-1'?>\xe9t\xe9", u"\u00e9t\u00e9"},
        {"%pe; &ge; &#38;#60;", u"%pe; &ge; &#38;#60;"},  // read with the including literal
    };
    for (const auto& c : cases) {
        std::u16string out;
        CQnDOMException e = ReadEntityText(WriteEntity("entitytext.ent", c.text), nullptr, out);
        EXPECT_FALSE(e.IsError()) << c.text << ": " << e.WCode();
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(EntityText, FailuresCarryTheEntitysUri) {
    std::u16string out = u"untouched";
    std::u16string missing = u"file:///no/such/dir/x.ent";
    CQnDOMException e = ReadEntityText(missing, nullptr, out);
    ASSERT_TRUE(e.IsError());
    EXPECT_EQ(std::u16string(e.GetURI().getBuffer(), e.GetURI().length()), missing);
    EXPECT_EQ(out, u"untouched");
    // An http: URL goes to the network reader, whose error an unreachable host gives.
    EXPECT_EQ(ReadEntityText(u"http://127.0.0.1:1/x.ent", nullptr, out).WCode(), 0x114F);
}

}  // namespace
}  // namespace RAVAZ
