// Transformations through the facade: template choice (priorities, import
// precedence, modes), compile and run errors, the result instructions, the
// serializer and the facade's own contracts.
#include <gtest/gtest.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "styleproc/qxslt.h"
#include "styleproc/stylesheet.h"
#include "test_support.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace RAVAZ::test {
namespace {

namespace fs = std::filesystem;

std::string utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string stylesheet(const std::string& body, const std::string& extra = "") {
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' " +
           extra + "><xsl:output omit-xml-declaration='yes'/>" + body + "</xsl:stylesheet>";
}

// Compiles a stylesheet text and transforms a source text into a string.
class Run {
  public:
    explicit Run(const std::string& xsl) : processor(&parser) {
        CVovidString text = vs(xsl);
        ModifiedInputSource source(&text);
        processor.parseXSL(&source);
    }
    std::string operator()(const std::string& xml) {
        CVovidString text = vs(xml);
        ModifiedInputSource source(&text);
        CStringBuffer buffer(nullptr);
        processor.transformWithPreviousStylesheet(&source, &buffer);
        const CVovidString out = buffer.mergeStringBuffer();
        std::string s = utf8(std::u16string(out.getBuffer(), out.length()));
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    ModifiedSAXParser parser;
    QXSLT processor;
};

std::string transform(const std::string& xsl, const std::string& xml) {
    return Run(xsl)(xml);
}

// The number of the XSLTException compiling or running raises, or 0.
int failure(const std::string& xsl, const std::string& xml = "<doc/>") {
    try {
        transform(xsl, xml);
    } catch (const XSLTException& e) {
        return e.getNumber();
    }
    return 0;
}

class TempDir {
  public:
    std::string write(const std::string& name, const std::string& content) {
        const fs::path p = path / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << content;
        return p.string();
    }
    testsupport::ScratchFolder folder{"styleproc-"};
    fs::path path = folder.path();
};

// Makes a folder the current folder for the life of the object.
struct InFolder {
    fs::path before = fs::current_path();
    explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------------------
// Choosing a template rule

TEST(TemplateChoice, PrioritiesAndPosition) {
    struct Case {
        const char* rules;
        const char* source;
        const char* want;
    } cases[] = {
        {"<xsl:template match='item'>1</xsl:template><xsl:template match='item'>2</xsl:template>",
         "<doc><item/></doc>", "2"},
        {"<xsl:template match='*'>star</xsl:template><xsl:template "
         "match='item'>item</xsl:template>",
         "<doc><item/><other/></doc>", "itemstar"},
        {"<xsl:template match='item' priority='-1'>item</xsl:template>"
         "<xsl:template match='*'>star</xsl:template>",
         "<doc><item/></doc>", "star"},
        {"<xsl:template match='item'>plain</xsl:template>"
         "<xsl:template match='doc/item'>path</xsl:template>",
         "<doc><item/></doc>", "path"},
        // The best rule that does not match gives way to the next best.
        {"<xsl:template match='item[@k]'>k</xsl:template><xsl:template "
         "match='item'>i</xsl:template>"
         "<xsl:template match='item' priority='-2'>low</xsl:template>",
         "<doc><item k='1'/><item/></doc>", "k1i"},
        // A name and "*" of equal priority: the later rule.
        {"<xsl:template match='item'>named</xsl:template>"
         "<xsl:template match='*' priority='0'>star</xsl:template>",
         "<doc><item/></doc>", "star"},
        {"<xsl:template match='*' priority='0'>star</xsl:template>"
         "<xsl:template match='item'>named</xsl:template>",
         "<doc><item/></doc>", "named"},
        {"<xsl:template match='text()'>T</xsl:template><xsl:template "
         "match='node()'>N</xsl:template>",
         "<doc>a<b/></doc>", "NN"},
        {"<xsl:template match='node()'>N</xsl:template><xsl:template "
         "match='text()'>T</xsl:template>",
         "<doc>a<b/></doc>", "TN"},
        {"<xsl:template match='p:*'>P</xsl:template>"
         "<xsl:template match='*' priority='-0.3'>S</xsl:template>",
         "<doc><x xmlns='urn:p'/><y/></doc>", "PS"},
        {"<xsl:template match='item[2]'>second</xsl:template>"
         "<xsl:template match='item'>item</xsl:template>",
         "<doc><item/><item/><item/></doc>", "itemseconditem"},
        {"<xsl:template match='p:*'>ns</xsl:template><xsl:template match='*'>any</xsl:template>",
         "<doc><x xmlns='urn:p'/><y/></doc>", "nsany"},
        {"<xsl:template match='a|b[1]'>[<xsl:value-of select='name()'/>]</xsl:template>"
         "<xsl:template match='b'>b</xsl:template>",
         "<doc><a/><b/><b/></doc>", "[a][b]b"},
        {"<xsl:template match='@id[. = \"x\"]'>X</xsl:template><xsl:template "
         "match='@*'>A</xsl:template>",
         "<doc><item id='x'/><item id='y'/></doc>", "XA"},
        {"<xsl:template match='processing-instruction(\"t\")'>T</xsl:template>"
         "<xsl:template match='processing-instruction()'>P</xsl:template>"
         "<xsl:template match='comment()'>C</xsl:template>",
         "<doc><?t?><?u?><!--c--></doc>", "TPC"},
        {"<xsl:template match='a//c'>deep</xsl:template><xsl:template match='c'>c</xsl:template>",
         "<doc><a><b><c/></b></a><c/></doc>", "deepc"},
        {"<xsl:template match='/doc'>top</xsl:template>", "<doc/>", "top"},
        {"<xsl:template match='id(\"k\")'>K</xsl:template><xsl:template "
         "match='item'>I</xsl:template>",
         "<!DOCTYPE doc [<!ATTLIST item id ID #IMPLIED>]><doc><item id='k'/><item/></doc>", "KkI"},
    };
    for (const Case& c : cases) {
        const std::string body =
            "<xsl:template match='/'><xsl:apply-templates "
            "select='doc/node()|doc/*/@*'/></xsl:template>" +
            std::string(c.rules);
        std::string xsl = stylesheet(body, "xmlns:p='urn:p'");
        if (std::string(c.rules).find("'/doc'") != std::string::npos) xsl = stylesheet(c.rules);
        EXPECT_EQ(transform(xsl, c.source), c.want) << c.rules;
    }
    // "/" as one alternative among others, first or last.
    for (const char* match : {"/|item", "/ | item", "item|/"}) {
        const std::string rule =
            std::string("<xsl:template match='") + match +
            "'>[<xsl:value-of select='name()'/>]<xsl:apply-templates/></xsl:template>";
        EXPECT_EQ(transform(stylesheet(rule), "<doc><item/></doc>"), "[][item]") << match;
    }
}

// A predicate true or false of a node alone is asked of that node; one
// whose value is a number, or that reads the position, still selects among
// the step's candidates. Each rule marks what it matches with its text.
TEST(TemplateChoice, PredicatesOfStepsAndPositions) {
    const std::string source =
        "<doc><a n='1'>x</a><a n='2'>y</a><a>z</a><b><a n='2'>w</a><a n='3'/></b></doc>";
    struct Case {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"a[@n = 2]", "x[y]z[w]"},
        {"a[2]", "x[y]zw[]"},
        {"a[@n][2]", "x[y]zw[]"},
        {"a[@n][. != 'x'][1]", "x[y]z[w]"},
        {"a[''][1]", "xyzw"},
        {"a['t']", "[x][y][z][w][]"},
        {"a[b or not(@n)]", "xy[z]w"},
        {"a[@n = $v]", "[x]yzw"},
        {"a[. = 'z']", "xy[z]w"},
        {"a[number(@n) - 1]", "xyz[w][]"},
        {"a[@n][number(@n) - 1]", "xyz[w][]"},
        {"a[position() = last()]", "xy[z]w[]"},
        {"a[last() - 1]", "x[y]z[w]"},
        {"b/a[@n = 3]", "xyzw[]"},
        {"a[following-sibling::a[@n]]", "[x]yz[w]"},
        {"a[following-sibling::a[2]]", "[x]yzw"},
        {"a[count(../a) > 2][@n]", "[x][y]zw"},
        {"a[@n = current()/@n]", "[x][y]z[w][]"},
        {"a[@n = 1 or 3]", "[x][y][z][w][]"},
        {"a[string(@n)]", "[x][y]z[w][]"},
        {"a[generate-id() = generate-id(../a[2])]", "x[y]zw[]"},
        // A predicate that would fail is not asked where the step to its left does not match.
        {"zzz/a[count('y') = 0]", "xyzw"},
    };
    for (const Case& c : cases) {
        const std::string xsl =
            stylesheet(std::string("<xsl:variable name='v' select='1'/>"
                                   "<xsl:template match='/'><xsl:apply-templates "
                                   "select='//a'/></xsl:template>"
                                   "<xsl:template match=\"") +
                       c.pattern + "\">[<xsl:value-of select='.'/>]</xsl:template>");
        EXPECT_EQ(transform(xsl, source), c.want) << c.pattern;
    }
}

TEST(TemplateChoice, BuiltInRulesCopyText) {
    EXPECT_EQ(transform(stylesheet(""), "<doc>a<b>b<!--x--><?p?></b><c d='e'>c</c></doc>"), "abc");
    // An attribute selected without a rule of its own gives its value.
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/'><xsl:apply-templates select='//@d'/>"
                                   "</xsl:template>"),
                        "<doc d='v'/>"),
              "v");
}

TEST(TemplateChoice, Modes) {
    const std::string xsl = stylesheet(
        "<xsl:template match='/'><xsl:apply-templates select='doc/item'/>|"
        "<xsl:apply-templates select='doc/item' mode='m'/>|"
        "<xsl:apply-templates select='/' mode='m'/></xsl:template>"
        "<xsl:template match='item'>plain</xsl:template>"
        "<xsl:template match='item' mode='m'>m</xsl:template>"
        "<xsl:template match='/' mode='m'>rootm</xsl:template>");
    EXPECT_EQ(transform(xsl, "<doc><item/></doc>"), "plain|m|rootm");
    // In a mode without rules the built-in rule recurses in that mode.
    EXPECT_EQ(
        transform(stylesheet("<xsl:template match='/'><xsl:apply-templates mode='x'/>"
                             "</xsl:template><xsl:template match='b' mode='x'>B</xsl:template>"),
                  "<doc><a><b/></a></doc>"),
        "B");
    // An empty mode is no mode; a named template's mode is not read at all.
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/' mode=''><xsl:apply-templates "
                                   "select='doc' mode=''/><xsl:call-template name='t'/>"
                                   "</xsl:template><xsl:template match='doc'>A</xsl:template>"
                                   "<xsl:template name='t' mode='q:undeclared'>T</xsl:template>"),
                        "<doc>x</doc>"),
              "AT");
}

// A priority that does not begin with a number is 0, "infinity" and "nan"
// included.
TEST(TemplateChoice, PriorityWords) {
    for (const char* word : {"infinity", "nan", "x1", ""}) {
        const std::string xsl = stylesheet(
            std::string("<xsl:template match='doc' priority='") + word +
            "'>A</xsl:template><xsl:template match='doc' priority='0.1'>B</xsl:template>");
        EXPECT_EQ(transform(xsl, "<doc/>"), "B") << word;
    }
}

TEST(TemplateChoice, ImportPrecedence) {
    TempDir dir;
    const std::string head =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    dir.write("c.xsl", head +
                           "<xsl:template match='item' priority='20'>C</xsl:template>"
                           "<xsl:template match='other'>c</xsl:template></xsl:stylesheet>");
    dir.write("a.xsl", head +
                           "<xsl:import href='c.xsl'/>"
                           "<xsl:template match='item' priority='10'>A</xsl:template>"
                           "<xsl:template match='other'>a<xsl:apply-imports/></xsl:template>"
                           "</xsl:stylesheet>");
    dir.write("b.xsl", head +
                           "<xsl:template match='item' priority='1'>B</xsl:template>"
                           "<xsl:template match='item2'>b<xsl:apply-imports/></xsl:template>"
                           "<xsl:template name='t'>bt</xsl:template>"
                           "<xsl:variable name='v' select=\"'bv'\"/></xsl:stylesheet>");
    struct Case {
        const char* main;
        const char* want;
    } cases[] = {
        // The importing stylesheet wins whatever the priorities.
        {"<xsl:template match='item' priority='-5'>M</xsl:template>", "M"},
        // Of two imports the later wins; what the earlier imports loses to both.
        {"", "B"},
        // apply-imports finds rules of the modules the rule's module imports.
        {"<xsl:template match='/'><xsl:apply-templates select='//other'/></xsl:template>", "ac"},
        // ... and never those of a sibling import: here the built-in rule.
        {"<xsl:template match='/'><xsl:apply-templates select='//item2'/></xsl:template>", "bx"},
        // Named templates and globals of the importing stylesheet win.
        {"<xsl:template match='/'><xsl:call-template name='t'/><xsl:value-of select='$v'/>"
         "</xsl:template><xsl:template name='t'>mt</xsl:template>"
         "<xsl:variable name='v' select=\"'mv'\"/>",
         "mtmv"},
    };
    for (const Case& c : cases) {
        std::string main = head +
                           "<xsl:import href='a.xsl'/><xsl:import href='b.xsl'/>"
                           "<xsl:output omit-xml-declaration='yes'/>" +
                           c.main;
        if (std::string(c.main).find("match='/'") == std::string::npos)
            main += "<xsl:template match='/'><xsl:apply-templates select='//item'/></xsl:template>";
        main += "</xsl:stylesheet>";
        const std::string path = dir.write("main.xsl", main);
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        processor.parseXSL(vs(path));
        const std::string src = dir.write("in.xml", "<doc><item/><other/><item2>x</item2></doc>");
        CStringBuffer buffer(nullptr);
        processor.transformWithPreviousStylesheet(vs(src), &buffer);
        const CVovidString out = buffer.mergeStringBuffer();
        std::string s = utf8(std::u16string(out.getBuffer(), out.length()));
        while (!s.empty() && s.back() == '\n') s.pop_back();
        EXPECT_EQ(s, c.want) << c.main;
    }
}

TEST(Inclusion, RelativeHrefResolvesAgainstTheIncludingModule) {
    TempDir dir;
    const std::string head =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    dir.write("sub/inner.xsl",
              head + "<xsl:template name='t'>inner</xsl:template></xsl:stylesheet>");
    dir.write("sub/outer.xsl", head +
                                   "<xsl:include href='inner.xsl'/>"
                                   "<xsl:include href='../common/./more.xsl'/></xsl:stylesheet>");
    dir.write("common/more.xsl",
              head + "<xsl:template name='m'>more</xsl:template></xsl:stylesheet>");
    const std::string main =
        dir.write("main.xsl", head +
                                  "<xsl:include href='sub/outer.xsl'/><xsl:output method='text'/>"
                                  "<xsl:template match='/'><xsl:call-template name='t'/>"
                                  "<xsl:call-template name='m'/></xsl:template></xsl:stylesheet>");
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(main));
    CStringBuffer buffer(nullptr);
    processor.transformWithPreviousStylesheet(vs(dir.write("in.xml", "<doc/>")), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "innermore");

    // One module named in two ways is one module; a scheme name without "/"
    // leaves a reference relative to the base.
    dir.write("sub/m b.xsl", head + "<xsl:template name='s'>spaced</xsl:template></xsl:stylesheet>");
    const std::string escaped = dir.write(
        "escaped.xsl", head + "<xsl:include href='http:sub/m%20b.xsl'/><xsl:output method='text'/>"
                              "<xsl:template match='/'><xsl:call-template name='s'/></xsl:template>"
                              "</xsl:stylesheet>");
    processor.parseXSL(vs(escaped));
    processor.transformWithPreviousStylesheet(vs(dir.path.string() + "/in.xml"), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "spaced");
    try {
        processor.parseXSL(vs(dir.write(
            "twice.xsl", head + "<xsl:include href='sub/m%20b.xsl'/><xsl:include href='sub/m b.xsl'/>"
                                "</xsl:stylesheet>")));
        ADD_FAILURE() << "one module read twice";
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8211);
    }
    // A cycle stops with 8211 instead of reading for ever.
    dir.write("x.xsl", head + "<xsl:include href='y.xsl'/></xsl:stylesheet>");
    dir.write("y.xsl", head + "<xsl:import href='x.xsl'/></xsl:stylesheet>");
    try {
        processor.parseXSL(vs((dir.path / "x.xsl").string()));
        ADD_FAILURE() << "cycle accepted";
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8211);
        EXPECT_NE(narrow(e.getMessage()).find("includes or imports itself"), std::string::npos)
            << narrow(e.getMessage());
    }
    // A cycle back to the principal module, from a folder below it, is a
    // cycle too, not a second reading.
    dir.write("sub/back.xsl", head + "<xsl:import href='../impback.xsl'/></xsl:stylesheet>");
    try {
        processor.parseXSL(vs(dir.write(
            "impback.xsl", head + "<xsl:import href='sub/back.xsl'/></xsl:stylesheet>")));
        ADD_FAILURE() << "cycle through the principal module accepted";
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8211);
        EXPECT_NE(narrow(e.getMessage()).find("includes or imports itself"), std::string::npos)
            << narrow(e.getMessage());
    }
    // A module imported at two places (b and c both import common) is
    // refused, and the message says so.
    dir.write("common.xsl", head + "<xsl:template name='c'/></xsl:stylesheet>");
    dir.write("b.xsl", head + "<xsl:import href='common.xsl'/></xsl:stylesheet>");
    dir.write("c.xsl", head + "<xsl:import href='common.xsl'/></xsl:stylesheet>");
    try {
        processor.parseXSL(
            vs(dir.write("a.xsl", head + "<xsl:import href='b.xsl'/>"
                                         "<xsl:import href='c.xsl'/></xsl:stylesheet>")));
        ADD_FAILURE() << "second import accepted";
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8211);
        EXPECT_NE(narrow(e.getMessage()).find("already part of the stylesheet"), std::string::npos)
            << narrow(e.getMessage());
    }
}

// The URIs the caller's resource check is asked about while a stylesheet given as
// text is compiled and run on "<doc/>", the check refusing the first.
std::vector<std::string> urisAsked(const std::string& xsl) {
    std::vector<std::string> asked;
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.setResourceCheck([&](const CVovidString& uri) {
        asked.push_back(narrow(uri));
        throw XSLTException(4400);
    });
    try {
        CVovidString text = vs(xsl);
        ModifiedInputSource sheet(&text);
        processor.parseXSL(&sheet);
        CVovidString xml = vs("<doc/>");
        ModifiedInputSource source(&xml);
        CStringBuffer buffer(nullptr);
        processor.transformWithPreviousStylesheet(&source, &buffer);
        ADD_FAILURE() << "not refused: " << xsl;
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 4400) << xsl;
    }
    return asked;
}

// Relative names given to the facade, and the references of a stylesheet and
// source given as text, are taken in the current folder whatever bytes its
// name is: here CP932 bytes that are no UTF-8 text.
TEST(Inclusion, CurrentFolderNamedInBytesThatAreNoUtf8) {
    TempDir dir;
    const std::string folder = "\x83\x5C \xDA\xB0";
    dir.write(folder + "/inc.xsl", stylesheet("<xsl:template name='i'>inc</xsl:template>"));
    dir.write(folder + "/d.xml", "<o>doc</o>");
    const std::string xsl = stylesheet(
        "<xsl:include href='inc.xsl'/><xsl:output method='text'/><xsl:template match='/'>"
        "<xsl:call-template name='i'/>,<xsl:value-of select=\"document('d.xml')/o\"/>,"
        "<xsl:value-of select='/doc'/></xsl:template>");
    dir.write(folder + "/s.xsl", xsl);
    dir.write(folder + "/in.xml", "<doc>in</doc>");
    InFolder inFolder(dir.path / folder);
    EXPECT_EQ(transform(xsl, "<doc>in</doc>"), "inc,doc,in");
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    CStringBuffer buffer(nullptr);
    try {
        processor.parseXSL(vs(std::string("s.xsl")));
        processor.transformWithPreviousStylesheet(vs(std::string("./in.xml")), &buffer);
        EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "inc,doc,in");
    } catch (const XSLTException& e) {
        ADD_FAILURE() << e.getNumber() << " " << narrow(e.getMessage());
    }
}

// A stylesheet given as text has no base: its hrefs, and the document() references
// of a run with a source given as text, are URI references relative to the current
// folder, whose escapes stay as written, so that an escaped "/" names no folder.
TEST(Inclusion, HrefsOfAStylesheetWithoutBaseKeepTheirEscapes) {
    TempDir dir;
    const std::string head =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    dir.write("a/b.xsl", head + "<xsl:template name='t'>inner</xsl:template></xsl:stylesheet>");
    dir.write("m b.xsl", head + "<xsl:template name='t'>spaced</xsl:template></xsl:stylesheet>");
    const std::string base = narrow(ModifiedSAXParser::toEscapedURI(vs(dir.path.string())));
    const auto including = [&](const std::string& href) {
        return head + "<xsl:include href='" + href +
               "'/><xsl:output method='text'/><xsl:template match='/'>"
               "<xsl:call-template name='t'/></xsl:template></xsl:stylesheet>";
    };
    // A document() reference in a stylesheet and source given as text is resolved alike.
    const auto reading = [&](const std::string& ref) {
        return head + "<xsl:output method='text'/><xsl:template match='/'>"
                      "<xsl:value-of select=\"document('" +
               ref + "')//xsl:template\"/></xsl:template></xsl:stylesheet>";
    };
    InFolder inFolder(dir.path);
    // The URI each href or reference names, as the caller's resource check is asked about it.
    struct Case {
        std::string href;
        std::string uri;
    } cases[] = {
        {"a%2Fb.xsl", base + "/a%2Fb.xsl"},
        {"a/b.xsl", base + "/a/b.xsl"},
        {"m b.xsl", base + "/m%20b.xsl"},
        {"m%20b.xsl", base + "/m%20b.xsl"},
        {"sub/../q%3Fx.xsl", base + "/q%3Fx.xsl"},
        {"file://" + dir.path.string() + "/a%2Fb.xsl", base + "/a%2Fb.xsl"},
        {"http://h/a%2Fb.xsl", "http://h/a%2Fb.xsl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urisAsked(including(c.href)), std::vector<std::string>{c.uri}) << c.href;
        EXPECT_EQ(urisAsked(reading(c.href)), std::vector<std::string>{c.uri}) << c.href;
    }
    // Read: the escaped space names the file with a space, the escaped slash names no
    // module in the folder "a".
    EXPECT_EQ(transform(including("a/b.xsl"), "<doc/>"), "inner");
    EXPECT_EQ(transform(including("m%20b.xsl"), "<doc/>"), "spaced");
    EXPECT_NE(failure(including("a%2Fb.xsl")), 0);
    EXPECT_EQ(transform(reading("a/b.xsl"), "<doc/>"), "inner");
    EXPECT_EQ(transform(reading("m%20b.xsl"), "<doc/>"), "spaced");
    EXPECT_EQ(transform(reading("m b.xsl"), "<doc/>"), "spaced");
    // An escaped slash names no file in the folder "a": the document cannot be read.
    EXPECT_ANY_THROW(transform(reading("a%2Fb.xsl"), "<doc/>"));
}

// ---------------------------------------------------------------------------
// The XSLT functions

TEST(XsltFunctions, Table) {
    struct Case {
        const char* body;
        const char* source;
        const char* want;
    } cases[] = {
        // current() is the instruction's node, also inside a predicate.
        {"<xsl:template match='/'><xsl:for-each select='doc/a'>"
         "<xsl:value-of select='../b[@k=current()/@k]'/></xsl:for-each></xsl:template>",
         "<doc><a k='2'/><a k='1'/><b k='1'>x</b><b k='2'>y</b></doc>", "yx"},
        // A use expression selecting several nodes gives a value for each;
        // a node-set second argument looks up each of its strings.
        {"<xsl:key name='k' match='item' use='tag'/>"
         "<xsl:template match='/'><xsl:value-of select='count(key(\"k\",\"b\"))'/>"
         "<xsl:for-each select='key(\"k\",doc/want)'><xsl:value-of select='@id'/></xsl:for-each>"
         "</xsl:template>",
         "<doc><item id='1'><tag>a</tag><tag>b</tag></item><item id='2'><tag>b</tag></item>"
         "<item id='3'><tag>c</tag></item><want>c</want><want>a</want></doc>",
         "213"},
        // Several definitions of one name are used together.
        {"<xsl:key name='k' match='a' use='@x'/><xsl:key name='k' match='b' use='.'/>"
         "<xsl:template match='/'><xsl:for-each select='key(\"k\",\"1\")'>"
         "<xsl:value-of select='name()'/></xsl:for-each></xsl:template>",
         "<doc><b>1</b><a x='1'/><b>2</b></doc>", "ba"},
        // Muenchian grouping.
        {"<xsl:key name='g' match='p' use='@c'/><xsl:template match='/'>"
         "<xsl:for-each select='doc/p[generate-id()=generate-id(key(\"g\",@c)[1])]'>"
         "<xsl:value-of select='@c'/><xsl:value-of select='count(key(\"g\",@c))'/>"
         "</xsl:for-each></xsl:template>",
         "<doc><p c='x'/><p c='y'/><p c='x'/><p c='z'/><p c='y'/><p c='x'/></doc>", "x3y2z1"},
        // Identifiers: distinct for every node, attributes included, equal
        // for one node, always names.
        {"<xsl:variable name='all' select='//node()|//@*'/>"
         "<xsl:template match='/'><xsl:for-each select='$all'>"
         "<xsl:if test='count($all[generate-id()=generate-id(current())])!=1'>dup</xsl:if>"
         "</xsl:for-each><xsl:value-of select='generate-id(doc/@a)=generate-id(doc/@a)'/>"
         "<xsl:value-of select='generate-id(doc/@a)!=generate-id(doc/@b)'/>"
         "<xsl:value-of select='generate-id(nothing)'/></xsl:template>",
         "<doc a='1' b='2'><x c='3'/>t<!--c--></doc>", "truetrue"},
        {"<xsl:template match='/'><xsl:element name='{generate-id(doc/@a)}'/></xsl:template>",
         "<doc a='1'/>", "<id1/>"},
        {"<xsl:template match='/'><xsl:value-of select='system-property(\"xsl:version\")'/>"
         "<xsl:value-of select='system-property(\"xsl:vendor\")'/>|"
         "<xsl:value-of select='system-property(\"version\")'/>|"
         "<xsl:value-of select='element-available(\"xsl:number\")'/>"
         "<xsl:value-of select='element-available(\"xsl:frob\")'/>"
         "<xsl:value-of select='element-available(\"number\")'/>"
         "<xsl:value-of select='function-available(\"generate-id\")'/>"
         "<xsl:value-of select='function-available(\"xsl:key\")'/>"
         "<xsl:value-of select='function-available(\"frob\")'/></xsl:template>",
         "<doc/>", "1VANTREL LIMITED||truefalsefalsetruefalsefalse"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(transform(stylesheet(c.body), c.source), c.want) << c.body;
        } catch (const XSLTException& e) {
            ADD_FAILURE() << c.body << ": " << e.getNumber();
        }
    }
}

TEST(XsltFunctions, KeyErrors) {
    // An undeclared key ends the evaluation with 8241 and names the key; a
    // wrong shape is 8224.
    try {
        transform(stylesheet("<xsl:template match='/'><xsl:value-of select='key(\"k\",1)'/>"
                             "</xsl:template>"),
                  "<doc/>");
        ADD_FAILURE() << "undeclared key accepted";
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8241);
        EXPECT_NE(narrow(e.getMessage()).find("not declared: k"), std::string::npos)
            << narrow(e.getMessage());
    }
    EXPECT_EQ(failure(stylesheet("<xsl:key name='k' match='a' use='.'/><xsl:template match='/'>"
                                 "<xsl:value-of select='key(\"k\")'/></xsl:template>")),
              8224);
    EXPECT_EQ(failure(stylesheet("<xsl:template match='/'><xsl:value-of "
                                 "select='generate-id(1)'/></xsl:template>")),
              8225);
}

TEST(XsltFunctions, DocumentGivesOneTreePerUri) {
    TempDir dir;
    dir.write("sub/other.xml", "<o><v>1</v><v>2</v></o>");
    dir.write("sub/list.xml", "<l><f>other.xml</f><f>./other.xml</f></l>");
    const std::string xsl = dir.write(
        "main.xsl",
        stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                   "<xsl:value-of select='count(document(\"sub/other.xml\")//v)'/>,"
                   "<xsl:value-of select='count(document(\"sub/other.xml\")|"
                   "document(\"sub/./other.xml\"))'/>,"
                   // Node-set references resolve against their own document.
                   "<xsl:value-of select='count(document(document(\"sub/list.xml\")//f))'/>,"
                   "<xsl:value-of select='generate-id(document(\"sub/other.xml\"))="
                   "generate-id(document(\"sub/other.xml\"))'/>,"
                   "<xsl:value-of select='count(document(\"\")/xsl:stylesheet)'/>"
                   "</xsl:template>"));
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(xsl));
    CStringBuffer buffer(nullptr);
    processor.transformWithPreviousStylesheet(vs(dir.write("in.xml", "<doc/>")), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "2,1,1,true,1");

    // A stylesheet given as text has no base: references are relative to
    // the current folder.
    const fs::path folder = fs::current_path();
    fs::current_path(dir.path / "sub");
    std::string got;
    try {
        got = transform(stylesheet("<xsl:template match='/'><xsl:value-of "
                                   "select='document(\"other.xml\")/o/v[2]'/></xsl:template>"),
                        "<doc/>");
    } catch (const XSLTException& e) {
        got = std::to_string(e.getNumber());
    } catch (...) {
        got = "parse error";
    }
    fs::current_path(folder);
    EXPECT_EQ(got, "2");
}

// document("") is the stylesheet's own document: read again from its file,
// or, for a stylesheet given as text, from that text (never the current
// folder, which an empty name would otherwise be taken for).
TEST(XsltFunctions, EmptyReferenceIsTheStylesheetsOwnDocument) {
    TempDir dir;
    const std::string xsl = stylesheet(
        "<xsl:output method='text'/><!-- own --><xsl:template match='/'>"
        "<xsl:value-of select=\"count(document('')//xsl:template)\"/>,"
        "<xsl:value-of select=\"document('')/*/@version\"/>,"
        "<xsl:value-of select=\"count(document('') | document(''))\"/>,"
        "<xsl:value-of select=\"document('')//comment()\"/>,"
        "<xsl:call-template name='n'/></xsl:template>"
        "<xsl:template name='n'><xsl:value-of select=\"name(document('')/*)\"/></xsl:template>");
    const std::string want = "2,1.0,1, own ,xsl:stylesheet";
    const std::string file = dir.write("dé jà 日本/s.xsl", xsl);
    const std::string in = dir.write("dé jà 日本/in.xml", "<doc/>");
    // The current folder holds a document of its own that no run may read.
    dir.write("dé jà 日本/index.xml", "<wrong/>");
    InFolder inFolder(dir.path / "dé jà 日本");
    struct Case {
        const char* given;
        bool textStylesheet;
        bool textSource;
    } cases[] = {{"text", true, true}, {"text, source file", true, false}, {"file", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        CVovidString xslText = vs(xsl), xmlText = vs(std::string("<doc/>"));
        ModifiedInputSource xslSource(&xslText), xmlSource(&xmlText);
        CStringBuffer buffer(nullptr);
        try {
            if (c.textStylesheet) processor.parseXSL(&xslSource);
            else processor.parseXSL(vs(file));
            if (c.textSource) processor.transformWithPreviousStylesheet(&xmlSource, &buffer);
            else processor.transformWithPreviousStylesheet(vs(in), &buffer);
            EXPECT_EQ(narrow(buffer.mergeStringBuffer()), want);
        } catch (const XSLTException& e) {
            ADD_FAILURE() << e.getNumber() << " " << narrow(e.getMessage());
        } catch (const ModifiedSAXException& e) {
            ADD_FAILURE() << narrow(e.getMessage());
        }
    }
}

// ---------------------------------------------------------------------------
// Sorting

TEST(Sorting, Keys) {
    struct Case {
        const char* sorts;
        const char* keys;  // one <k> per character group, separated by spaces
        const char* want;
    } cases[] = {
        // Numbers: zero and what is no number form one block at zero's place.
        {"<xsl:sort data-type='number'/>", "10 9 abc 0 -1", "-1,abc,0,9,10,"},
        {"<xsl:sort data-type='number' order='descending'/>", "10 9 abc 0 -1", "10,9,abc,0,-1,"},
        {"<xsl:sort data-type='number'/>", "2 x 1", "x,1,2,"},
        // Text: the two cases of a letter together, upper first by default.
        {"<xsl:sort/>", "b B a A", "A,a,B,b,"},
        {"<xsl:sort case-order='upper-first'/>", "b B a A", "A,a,B,b,"},
        {"<xsl:sort case-order='lower-first'/>", "b B a A", "a,A,b,B,"},
        {"<xsl:sort/>", "9 10", "10,9,"},
        {"<xsl:sort/>", "a-b a_b a ab", "a,a-b,a_b,ab,"},
        // ! weighs like 0: equal keys keep their order, in both directions.
        {"<xsl:sort/>", "! 0 1", "!,0,1,"},
        {"<xsl:sort order='descending'/>", "0 ! 1", "1,0,!,"},
        // Unknown values sort as text, ascending.
        {"<xsl:sort data-type='x:y' order='DESCENDING'/>", "10 9", "10,9,"},
        // Values of attribute value templates.
        {"<xsl:sort order='{/doc/@o}' data-type='{/doc/@t}'/>", "2 10 1", "10,2,1,"},
    };
    for (const Case& c : cases) {
        std::string source = "<doc o='descending' t='number'>";
        std::istringstream words(c.keys);
        for (std::string w; words >> w;) source += "<k>" + (w == "&" ? "&amp;" : w) + "</k>";
        source += "</doc>";
        const std::string xsl = stylesheet(
            "<xsl:output method='text'/><xsl:template match='/'><xsl:for-each select='doc/k'>" +
                std::string(c.sorts) + "<xsl:value-of select='.'/>,</xsl:for-each></xsl:template>",
            "xmlns:x='urn:x'");
        EXPECT_EQ(transform(xsl, source), c.want) << c.sorts << " " << c.keys;
    }
}

TEST(Sorting, SeveralKeysAndApplyTemplates) {
    const std::string source =
        "<doc><p a='2' b='y'>1</p><p a='1' b='z'>2</p><p a='2' b='x'>3</p>"
        "<p a='1.0' b='a'>4</p><p a='1' b='a'>5</p></doc>";
    // The second key orders only runs of equal first-key texts: 1 and 1.0
    // are equal numbers but different texts, so 1, 1.0, 1 keep their order.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                                   "<xsl:apply-templates select='doc/p'>"
                                   "<xsl:sort select='@a' data-type='number'/>"
                                   "<xsl:sort select='@b'/></xsl:apply-templates></xsl:template>"
                                   "<xsl:template match='p'><xsl:value-of select='.'/>"
                                   "<xsl:value-of select='position()'/>,</xsl:template>"),
                        source),
              "21,42,53,34,15,");
    // The sort key's position is the node's place in the unsorted list.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                                   "<xsl:for-each select='doc/p'><xsl:sort select='-position()' "
                                   "data-type='number'/><xsl:value-of select='.'/></xsl:for-each>"
                                   "</xsl:template>"),
                        source),
              "54321");
    // An xsl:sort after other content of xsl:for-each is an error.
    EXPECT_EQ(failure(stylesheet("<xsl:template match='/'><xsl:for-each select='*'><x/>"
                                 "<xsl:sort/></xsl:for-each></xsl:template>")),
              8274);
}

// ---------------------------------------------------------------------------
// format-number() and decimal formats

TEST(FormatNumber, Patterns) {
    struct Case {
        const char* number;
        const char* pattern;
        const char* want;
    } cases[] = {
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"0.5", "#.##", "0.5"},
        {"0", "#", "0"},
        {"-5", "$#,##0", "$-5"},
        {"-5", "#;(#)", "(5)"},
        {"-5", "#;#", "5"},  // a negative sub-pattern gives the whole sign
        {"0.25", "0%", "25%"},
        {"0.0015", "0.0#&#x2030;", "1.5?"},
        {"1.2004", "0.###", "1.2"},
        {"1.2006", "0.###", "1.201"},
        {"9.996", "0.00", "10.00"},
        {"0.125", "0.00", "0.13"},
        {"2.5", "0", "3"},
        {"-0.4", "0", "-0"},
        {"1 div 0", "0", "Infinity"},
        {"-1 div 0", "'a'0", "Infinity"},
        {"0 div 0", "'a'0", "NaN"},
        {"12345", "0.###E0", "1.235E4"},
        {"0.00123", "0.00E00", "1.23E-03"},
        {"105", "0.##E0", "1.05E2"},
        {"0.999", ",.00E0", ".10E1"},  // the carry goes to the exponent: no integer digit allowed
        {"5", ",.00E0", ".50E1"},
        {"7", "abc", "abc7"},
        {"-7", "abc", "7"},  // no digits: all prefix, and no sign
        {"1234", "#,##,###", "1,234"},
        {"3.14159", "000.0000", "003.1416"},
        {"-1234.5", "'q'#,##0.0'x';'n'#", "n1,234.5"},
        {"5", "''#''", "5"},
    };
    for (const Case& c : cases) {
        const std::string xsl = stylesheet(
            std::string("<xsl:output method='text' encoding='UTF-8'/>"
                        "<xsl:template match='/'><xsl:value-of select=\"format-number(") +
            c.number + ", &quot;" + c.pattern + "&quot;)\"/></xsl:template>");
        // The per-mille sign comes back as "?" (transform() keeps ASCII only).
        EXPECT_EQ(transform(xsl, "<doc/>"), c.want) << c.number << " " << c.pattern;
    }
}

// Digits come from the exact decimal expansion of the double, wherever its
// lowest bit lies: beside the same number printed with every one of its
// digits (glibc writes the expansion exactly), at the ends of each way the
// digits are made and on numbers between.
TEST(FormatNumber, DigitsOfTheExactExpansion) {
    const DecimalFormat symbols;
    const std::u16string allDigits = u"0." + std::u16string(200, u'#');
    auto expansion = [](double v) {
        std::vector<char> buffer(1500);
        std::snprintf(buffer.data(), buffer.size(), "%.1100f", v);
        std::string s = buffer.data();
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    std::vector<double> numbers = {0.1,  22.22, 1.0 / 3, 123456789.123, 0.5,  1,     7e-5,
                                   1e15, 1e19,  1e20,    1e22,          1e40, 1e300, 2.675};
    for (int e : {-75, -73, -72, -71, -70, -64, -63, -53, -52, -1, 0, 52, 53, 63, 64, 65, 75})
        for (double f : {1.0, 1.5, 1.9999999999999998, 1.0000000000000002})
            numbers.push_back(std::ldexp(f, e));
    std::uint64_t seed = 12345;
    for (int k = 0; k < 300; ++k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        numbers.push_back(std::ldexp(1 + static_cast<double>(seed >> 12) / 4503599627370496.0,
                                     static_cast<int>(seed % 140) - 65));
    }
    for (double v : numbers) {
        const std::string want = expansion(v);
        if (want.size() - want.find('.') > 200 && want.find('.') != std::string::npos)
            continue;  // more digits than the pattern keeps
        EXPECT_EQ(utf8(formatNumberPattern(v, allDigits, symbols)), want) << v;
        EXPECT_EQ(utf8(formatNumberPattern(-v, allDigits, symbols)), "-" + want) << v;
    }
    // Rounding half up reads the expansion, not a shortened one: 2.675 is
    // 2.67499999..., 1.005 is 1.00499999..., 99.995 is 99.99500000000000454...,
    // 0.0049999999999999999 is 0.00500000000000000010..., 0.125 is exact.
    EXPECT_EQ(utf8(formatNumberPattern(2.675, u"0.00", symbols)), "2.67");
    EXPECT_EQ(utf8(formatNumberPattern(1.005, u"0.00", symbols)), "1.00");
    EXPECT_EQ(utf8(formatNumberPattern(0.125, u"0.00", symbols)), "0.13");
    EXPECT_EQ(utf8(formatNumberPattern(0.0049999999999999999, u"0.00", symbols)), "0.01");
    EXPECT_EQ(utf8(formatNumberPattern(99.995, u"#,##0.00", symbols)), "100.00");
    EXPECT_EQ(utf8(formatNumberPattern(999.9999999, u"#,##0.00", symbols)), "1,000.00");
    EXPECT_EQ(utf8(formatNumberPattern(0.96, u"0", symbols)), "1");
    EXPECT_EQ(utf8(formatNumberPattern(0.96, u"#", symbols)), "1");
    EXPECT_EQ(utf8(formatNumberPattern(0.46, u"#", symbols)), "0");
    EXPECT_EQ(utf8(formatNumberPattern(3, u"00000000", symbols)), "00000003");
    EXPECT_EQ(utf8(formatNumberPattern(std::ldexp(1.0, 64), u"#,##0", symbols)),
              "18,446,744,073,709,551,616");
}

TEST(FormatNumber, DecimalFormatsAndErrors) {
    EXPECT_EQ(
        transform(stylesheet("<xsl:decimal-format name='eu' decimal-separator=',' "
                             "grouping-separator='.' minus-sign='~' NaN='nix'/>"
                             "<xsl:decimal-format grouping-separator=' ' infinity='inf'/>"
                             "<xsl:decimal-format name='eu' decimal-separator=',' "
                             "grouping-separator='.' minus-sign='~' NaN='nix'/>"
                             "<xsl:template match='/'>"
                             "<xsl:value-of select=\"format-number(-1234.5,'#.##0,0','eu')\"/>"
                             "|<xsl:value-of select=\"format-number('x','0','eu')\"/>"
                             "|<xsl:value-of select=\"format-number(1234,'# ##0')\"/>"
                             "|<xsl:value-of select=\"format-number(1 div 0,'0')\"/>"
                             "</xsl:template>"),
                  "<doc/>"),
        "~1.234,5|nix|1 234|inf");
    // A symbol beyond U+FFFF is the whole character, written and read in
    // patterns as one.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/>"
                                   "<xsl:decimal-format name='e' minus-sign='&#x1F600;x'/>"
                                   "<xsl:decimal-format name='z' zero-digit='&#x1D7CE;' "
                                   "percent='&#x10400;'/>"
                                   "<xsl:template match='/'><xsl:value-of select=\""
                                   "format-number(-1, '0', 'e') = '&#x1F600;1'\"/>|"
                                   "<xsl:value-of select=\"format-number(5, '&#x1D7CE;&#x1D7CE;', "
                                   "'z')\"/>|<xsl:value-of select=\"format-number(0.5, "
                                   "'&#x1D7CE;&#x10400;', 'z') = '50&#x10400;'\"/>"
                                   "</xsl:template>"),
                        "<doc/>"),
              "true|05|true");
    // An empty infinity or NaN is no value: the defaults stay.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:decimal-format infinity='' "
                                   "NaN=''/><xsl:template match='/'><xsl:value-of select=\""
                                   "concat(format-number(1 div 0, '0'), format-number('x', '0'))"
                                   "\"/></xsl:template>"),
                        "<doc/>"),
              "InfinityNaN");
    // A named format declared again with other symbols; an undeclared name;
    // malformed patterns.
    EXPECT_EQ(failure(stylesheet("<xsl:decimal-format name='a'/><xsl:decimal-format name='a' "
                                 "digit='x'/>")),
              8215);
    try {
        transform(stylesheet("<xsl:template match='/'><xsl:value-of "
                             "select=\"format-number(1,'0','none')\"/></xsl:template>"),
                  "<doc/>");
        ADD_FAILURE() << "undeclared decimal format accepted";
    } catch (const XSLTException& e) {
        // The function's errors end with its signature, this one too.
        EXPECT_EQ(e.getNumber(), 8235);
        EXPECT_EQ(narrow(e.getMessage()),
                  narrow(loadMessageText(8235)) +
                      "Function: string format-number(number, string, string?)");
    }
    for (const char* pattern : {"#,##0.0#0", "0#", "0.0.0", "'abc", ";0", "0%%", "0E"})
        EXPECT_EQ(failure(stylesheet(std::string("<xsl:template match='/'><xsl:value-of "
                                                 "select=\"format-number(1,&quot;") +
                                     pattern + "&quot;)\"/></xsl:template>")),
                  8201)
            << pattern;
}

// ---------------------------------------------------------------------------
// Numbering

TEST(Numbering, Formats) {
    struct Case {
        const char* number;
        const char* attributes;
        const char* want;
    } cases[] = {
        {"2.5", "", "3"},
        {"0.4", "", "0"},
        {"7", "format='01'", "07"},
        {"123", "format='01'", "123"},
        {"3", "format='A'", "C"},
        {"27", "format='A'", "AA"},
        {"702", "format='a'", "zz"},
        {"703", "format='a'", "aaa"},
        {"4", "format='i'", "iv"},
        {"2024", "format='i'", "mmxxiv"},
        {"1999", "format='I'", "MCMXCIX"},
        {"5000", "format='I'", "MMMMM"},
        // 0 has no letter: digits instead.
        {"0", "format='A'", "0"},
        {"0", "format='&#x30A2;'", "0"},
        // An empty format and unsupported tokens are "1".
        {"3", "format=''", "3"},
        {"12", "format='2'", "12"},
        {"3", "format='x'", "3"},
        {"7", "format='1a'", "7"},
        // A letter or kana token is read by its first character.
        {"28", "format='Ab'", "AB"},
        {"28", "format='aa'", "ab"},
        {"7", "format='ii'", "vii"},
        {"7", "format='Ix'", "VII"},
        {"0", "format='ii'", ""},
        // The whole leading and trailing punctuation is prefix and suffix.
        {"3", "format='((1'", "((3"},
        // The kana blocks' punctuation separates: U+30FB is no part of a token.
        // (Each character beyond ASCII reads "?" here.)
        {"3", "format='&#x30FB;1&#x30FB;'", "?3?"},
        {"5", "format='&#x30A2;&#x30FB;'", "??"},
        // Punctuation of any block is no letter or digit, wherever it stands.
        {"3", "format='&#x0589;1&#x0964;'", "?3?"},
        {"3", "format='&#xFE50;1&#x2E3A;'", "?3?"},
        {"3", "format='&#xFE30;1&#xA673;'", "?3?"},
        {"3", "format='[1].'", "[3]."},
        {"1234567", "grouping-size='3' grouping-separator=','", "1,234,567"},
        {"5", "format='0001' grouping-size='3' grouping-separator=','", "0,005"},
        {"1234", "grouping-size='3'", "1234"},
        {"1234", "grouping-size='0' grouping-separator=','", "1234"},
        {"1234",
         "grouping-size='{1+1}' grouping-separator='{\"_\"}' letter-value='traditional' "
         "lang='de'",
         "12_34"},
    };
    for (const Case& c : cases) {
        const std::string xsl = stylesheet(
            std::string("<xsl:output method='text'/><xsl:template match='/'><xsl:number value='") +
            c.number + "' " + c.attributes + "/></xsl:template>");
        try {
            EXPECT_EQ(transform(xsl, "<doc/>"), c.want) << c.number << " " << c.attributes;
        } catch (const XSLTException& e) {
            ADD_FAILURE() << c.attributes << ": " << e.getNumber();
        }
    }
    // Full-width digits (the separator is not converted).
    const std::string xsl = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'><xsl:value-of "
        "select='string-length(\"x\")'/><xsl:number value='1234' format='&#xFF10;&#xFF11;' "
        "grouping-size='3' grouping-separator=','/></xsl:template>");
    EXPECT_EQ(transform(xsl, "<doc/>"), "1?,???");
    // Kana tokens by their first character: katakana and iroha.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                                   "<xsl:variable name='k'><xsl:number value='2' "
                                   "format='&#x30A2;&#x30A4;'/></xsl:variable>"
                                   "<xsl:variable name='i'><xsl:number value='48' "
                                   "format='&#x30A4;&#x30ED;'/></xsl:variable>"
                                   "<xsl:value-of select=\"concat($k = '&#x30A4;', ' ', "
                                   "$i = '&#x30A4;&#x30A4;')\"/></xsl:template>"),
                        "<doc/>"),
              "true true");
    // One M per thousand, up to the 32-bit range; a larger roman numeral is
    // refused before it is built (1e13 would be ten billion Ms).
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                                   "<xsl:variable name='r'><xsl:number value='4294967295' "
                                   "format='I'/></xsl:variable><xsl:value-of select='concat("
                                   "string-length($r), substring($r, 4294967), \" \")'/>"
                                   "<xsl:number value='1 div 0' format='i'/></xsl:template>"),
                        "<doc/>"),
              "4294972MCCXCV Infinity");
    for (const char* huge : {"4294967296", "10000000000000", "4294967296 * 4294967296"}) {
        std::string message;
        try {
            transform(stylesheet(std::string("<xsl:template match='/'><xsl:number value='") + huge +
                                 "' format='I'/></xsl:template>"),
                      "<doc/>");
        } catch (const XSLTException& e) {
            message = narrow(e.getMessage());
        }
        EXPECT_NE(message.find("too long"), std::string::npos) << huge << ": " << message;
    }
    for (const char* bad : {"-1", "'x'", "0 div 0"})
        EXPECT_EQ(failure(stylesheet(std::string("<xsl:template match='/'><xsl:number value=\"") +
                                     bad + "\"/></xsl:template>")),
                  8231)
            << bad;
}

TEST(Numbering, Counting) {
    const std::string source =
        "<d><a><b/><b/></a><!--c--><a><b/><c/><b/><!--c--><b/></a><!--c--></d>";
    const std::string xsl = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'>"
        "<xsl:for-each select='//b'><xsl:number level='multiple' count='a|b' format='1-1.1'/>,"
        "<xsl:number level='multiple' count='a|b'/>,<xsl:number level='any' count='b'/>,"
        "<xsl:number level='any' count='b' from='a'/>,<xsl:number format='(i) '/>;</xsl:for-each>"
        "<xsl:for-each select='//comment()'><xsl:number/><xsl:number level='any'/></xsl:for-each>"
        "<xsl:for-each select='//c'><xsl:number level='any' count='*'/>"
        "<xsl:number count='b'/>.<xsl:number count='a' level='single'/></xsl:for-each>"
        "</xsl:template>");
    EXPECT_EQ(transform(xsl, source),
              "1-1,1.1,1,1,(i) ;1-2,1.2,2,2,(ii) ;2-1,2.1,3,1,(i) ;2-2,2.2,4,2,(ii) ;"
              "2-3,2.3,5,3,(iii) ;111223"  // comments: 1/1, 1/2, 2/3
              "7.2");                      // c: 7th element; no b above it; second a
    // Level any counts the nodes below the root in document order: an
    // attribute and the root are not among them.
    for (const char* select : {"d/a/@n", "/"})
        EXPECT_EQ(failure(stylesheet(std::string("<xsl:template match='/'><xsl:for-each select='") +
                                     select +
                                     "'><xsl:number level='any'/></xsl:for-each>"
                                     "</xsl:template>"),
                          "<d><a n='1'/></d>"),
                  8204)
            << select;
    // A count pattern whose predicate reads a variable is matched afresh for
    // each node, not taken from what an earlier node's matching found.
    const std::string byType = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'><xsl:for-each select='root/e'>"
        "<xsl:variable name='t' select='@type'/><xsl:value-of select='$t'/>="
        "<xsl:number count=\"e[@type = $t]\"/><xsl:text> </xsl:text></xsl:for-each>"
        "<xsl:for-each select='root/e'><xsl:number count='e[current()/@type = @type]'/>"
        "</xsl:for-each></xsl:template>");
    EXPECT_EQ(
        transform(byType, "<root><e type='a'/><e type='b'/><e type='a'/><e type='b'/></root>"),
        "a=1 b=1 a=2 b=2 1122");
}

// ---------------------------------------------------------------------------
// Errors

TEST(CompileErrors, Numbers) {
    const std::string ns = "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'";
    struct Case {
        std::string xsl;
        int number;
    } cases[] = {
        {stylesheet("<xsl:template name='t'/><xsl:template name='t'/>"), 8287},
        {stylesheet("<xsl:variable name='v'/><xsl:param name='v'/>"), 8216},
        {stylesheet("<xsl:template match='/'><xsl:if>x</xsl:if></xsl:template>"), 8209},
        {stylesheet("<xsl:template match='/'><xsl:choose><xsl:when>x</xsl:when></xsl:choose>"
                    "</xsl:template>"),
         8209},
        {stylesheet("<xsl:template match='/'><xsl:for-each/></xsl:template>"), 8209},
        {stylesheet("<xsl:template match='/'><xsl:copy-of/></xsl:template>"), 8209},
        {stylesheet("<xsl:template match='/'><xsl:value-of/></xsl:template>"), 8209},
        {"<xsl:stylesheet " + ns + "/>", 8278},
        {"<xsl:stylesheet version='0.9' " + ns + "/>", 8279},
        {"<xsl:transform version='x' " + ns + "/>", 8279},
        {stylesheet("<xsl:template match='/'><xsl:template match='a'/></xsl:template>"), 8212},
        {stylesheet("<xsl:template match='/'>x<xsl:param name='p'/></xsl:template>"), 8281},
        {stylesheet("<xsl:template match='/'/><xsl:import href='a.xsl'/>"), 8280},
        {stylesheet("<xsl:template match='/'><xsl:text>a<b/></xsl:text></xsl:template>"), 8222},
        {stylesheet("<xsl:template match='/'><xsl:when test='1'/></xsl:template>"), 8206},
        {stylesheet("<xsl:template match='/'><xsl:variable name='v' select='1'>x</xsl:variable>"
                    "</xsl:template>"),
         8217},
        {stylesheet("<xsl:template match='a b'/>"), 8195},
        {stylesheet("<xsl:template match='a/..'/>"), 8195},
        {stylesheet("<xsl:template match='/'><xsl:value-of select='$u:x'/></xsl:template>"), 8205},
        {stylesheet("<xsl:attribute-set/>"), 8209},
        // Instructions at the top level are misplaced instructions.
        {stylesheet("<xsl:value-of select='1'/>"), 8213},
        {stylesheet("<xsl:for-each select='*'/>"), 8213},
        {stylesheet("<xsl:when test='1'/>"), 8206},
        {stylesheet("<xsl:otherwise/>"), 8206},
        {stylesheet("<xsl:decimal-format name='1a'/>"), 8209},
        {stylesheet("<xsl:decimal-format name='a:b:c'/>"), 8209},
        {stylesheet("text<xsl:template match='/'/>"), 8213},
        // A top-level element in no namespace is out of place; one in
        // another namespace is the user's data.
        {stylesheet("<IMG/><xsl:template match='/'/>"), 8213},
        {stylesheet("<u:IMG xmlns:u='urn:u'/><xsl:template match='/'/>"), 0},
        // An empty name counts as a missing one.
        {stylesheet("<xsl:template match='/'><xsl:if test='false()'><xsl:element name=''/>"
                    "</xsl:if></xsl:template>"),
         8209},
        {stylesheet("<xsl:template match='/'><xsl:if test='false()'><xsl:attribute name=''/>"
                    "</xsl:if></xsl:template>"),
         8209},
        {stylesheet("<xsl:template match='/'><xsl:processing-instruction name=''/>"
                    "</xsl:template>"),
         8209},
        // Without elements, xsl:strip-space and xsl:preserve-space add no rule.
        {stylesheet("<xsl:strip-space/><xsl:preserve-space/><xsl:template match='/'/>"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.xsl), c.number) << c.xsl;
    // The placement messages name the element as the stylesheet module fixes
    // it; a missing attribute and a misplaced xsl:param give the message
    // alone; a pattern's detail follows its message after a space.
    const struct {
        std::string xsl;
        std::string message;
    } messages[] = {
        {stylesheet("<xsl:value-of select='1'/>"), narrow(loadMessageText(8213)) + "xsl:value-of"},
        {stylesheet("<xsl:template match='/'><xsl:call-template/></xsl:template>"),
         narrow(loadMessageText(8209))},
        {stylesheet("<xsl:template match='/'>x<xsl:param name='p'/></xsl:template>"),
         narrow(loadMessageText(8281))},
        {stylesheet("<xsl:template match='a['/>"),
         narrow(loadMessageText(8195)) + " " + narrow(loadMessageText(8251))},
    };
    for (const auto& m : messages) {
        try {
            transform(m.xsl, "<doc/>");
            ADD_FAILURE() << "accepted: " << m.xsl;
        } catch (const XSLTException& e) {
            EXPECT_EQ(narrow(e.getMessage()), m.message) << m.xsl;
        }
    }
    // id() and key() calls in a pattern: a literal or parenthesis missing
    // (8262), key() without its second argument (8261).
    const std::pair<const char*, int> calls[] = {
        {"id(1)", 8262}, {"id('a','b')", 8262}, {"key('k',2)", 8262}, {"key('k')", 8261}};
    for (const auto& [pattern, detail] : calls) {
        try {
            transform(stylesheet(std::string("<xsl:template match=\"") + pattern + "\"/>"),
                      "<doc/>");
            ADD_FAILURE() << "accepted: " << pattern;
        } catch (const XSLTException& e) {
            const std::string text = narrow(e.getMessage()), tail = narrow(loadMessageText(detail));
            EXPECT_EQ(text.rfind(narrow(loadMessageText(8195)), 0), 0u) << pattern;
            EXPECT_TRUE(text.size() >= tail.size() &&
                        text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
                << pattern << ": " << text;
        }
    }
    // White space between top-level elements is no text, also where it is
    // preserved.
    EXPECT_EQ(failure("<xsl:stylesheet version='1.0' xml:space='preserve' "
                      "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>\n "
                      "<xsl:template match='/'>x</xsl:template>\n</xsl:stylesheet>"),
              0);
}

// These errors are reported where the instruction runs: in code that never
// runs they cost nothing.
// "#default" among excluded or extension prefixes needs a default namespace.
TEST(CompileErrors, DefaultAmongPrefixesNeedsADefaultNamespace) {
    EXPECT_EQ(failure(stylesheet("<xsl:template match='/'><r/></xsl:template>",
                                 "exclude-result-prefixes='#default'")),
              8205);
    EXPECT_EQ(failure(stylesheet("<xsl:template match='/'><r xsl:extension-element-prefixes='#default'/>"
                                 "</xsl:template>")),
              8205);
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/'><r/></xsl:template>",
                                   "xmlns='urn:d' exclude-result-prefixes='#default'"),
                        "<doc/>"),
              "<r xmlns=\"urn:d\"/>");
}

TEST(CompileErrors, SomeAreReportedOnlyWhereReached) {
    struct Case {
        const char* body;
        int number;
    } cases[] = {
        {"<xsl:value-of/>", 8209},
        {"<xsl:for-each/>", 8209},
        {"<xsl:copy-of/>", 8209},
        {"<xsl:if>x</xsl:if>", 8209},
        {"<xsl:choose><xsl:when>x</xsl:when></xsl:choose>", 8209},
        {"<xsl:variable name='v' select='1'>x</xsl:variable><xsl:value-of select='$v'/>", 8217},
        {"<xsl:call-template name='t'><xsl:with-param name='p' select='1'>x</xsl:with-param>"
         "</xsl:call-template>",
         8285},
        {"<xsl:call-template name='t'><xsl:with-param name='p' select='1'/>"
         "<xsl:with-param name='p' select='2'/></xsl:call-template>",
         8218},
        {"<xsl:for-each select='/'>x<xsl:sort/></xsl:for-each>", 8274},
        {"<r xsl:use-attribute-sets='v'/>", 8194},
        {"<r xsl:use-attribute-sets='t'/>", 8194},
    };
    const std::string rest =
        "<xsl:template name='t'><xsl:param name='p'/></xsl:template>"
        "<xsl:attribute-set name='v'><xsl:variable name='x' select='1'/></xsl:attribute-set>"
        "<xsl:attribute-set name='t'><xsl:attribute name='a'>1</xsl:attribute>text"
        "</xsl:attribute-set>";
    for (const Case& c : cases) {
        EXPECT_EQ(failure(stylesheet("<xsl:template match='/'><xsl:if test='false()'>" +
                                     std::string(c.body) + "</xsl:if></xsl:template>" + rest)),
                  0)
            << c.body;
        EXPECT_EQ(failure(stylesheet("<xsl:template match='/'>" + std::string(c.body) +
                                     "</xsl:template>" + rest)),
                  c.number)
            << c.body;
    }
}

// Static errors are found when the stylesheet is compiled, also in code that
// never runs.
TEST(CompileErrors, FoundBeforeAnyTransformation) {
    struct Case {
        const char* body;
        int number;
    } cases[] = {
        {"<xsl:value-of select='1 +'/>", 8248},
        {"<xsl:value-of select='a[1'/>", 8251},
        {"<xsl:value-of select='(1'/>", 8248},
        {"<xsl:value-of select='concat(1,'/>", 8248},
        {"<xsl:value-of select='a/'/>", 8250},
        {"<xsl:value-of select='1)'/>", 8240},
        {"<xsl:value-of select='= 1'/>", 8248},
        {"<xsl:for-each select='*'><xsl:sort select='@a +'/></xsl:for-each>", 8248},
        {"<r a='{1 +}'/>", 8248},
        {"<r a='{'/>", 8284},
        {"<r a='}'/>", 8284},
        {"<xsl:element name='{}'/>", 8248},
        {"<xsl:frob/>", 8254},
    };
    for (const Case& c : cases) {
        int number = 0;
        try {
            test::Run compiled(stylesheet("<xsl:template match='/'><xsl:if test='false()'>" +
                                          std::string(c.body) + "</xsl:if></xsl:template>"));
        } catch (const XSLTException& e) {
            number = e.getNumber();
        }
        EXPECT_EQ(number, c.number) << c.body;
    }
    // Well formed: a call of a function this processor lacks fails only when
    // it runs, and function-available() may guard it.
    EXPECT_EQ(transform(stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                                   "<xsl:if test=\"function-available('f')\">"
                                   "<xsl:value-of select='f(1, -2, a[1]/@b | //c[. = \"}\"])'/>"
                                   "</xsl:if><r a='{{x}}{1 - -1}'/>ok</xsl:template>"),
                        "<doc/>"),
              "ok");
}

// An element made inside the content of an attribute set's xsl:attribute (a literal result
// element, xsl:element, xsl:copy) may use attribute sets itself: other sets are applied to it
// while the outer ones are still being applied, and the sets used after them still are; a
// set the element would use again, directly or through another, while it is being applied
// uses itself (8193).
TEST(RunErrors, AttributeSetsUsedInsideAnAttributeSet) {
    const std::string sets =
        "<xsl:attribute-set name='t'><xsl:attribute name='c'>t</xsl:attribute></xsl:attribute-set>"
        "<xsl:attribute-set name='u' use-attribute-sets='t'><xsl:attribute name='d'>u"
        "</xsl:attribute></xsl:attribute-set><xsl:attribute-set name='v' use-attribute-sets='s'/>";
    for (const std::string element :
         {"<b xsl:use-attribute-sets='@'/>", "<xsl:element name='e' use-attribute-sets='@'/>",
          "<xsl:copy use-attribute-sets='@'/>"}) {
        auto with = [&](const char* used, const char* uses) {
            std::string inner = element;
            inner.replace(inner.find('@'), 1, used);
            return stylesheet(sets + "<xsl:attribute-set name='s'><xsl:attribute name='a'>" +
                              inner + "x</xsl:attribute></xsl:attribute-set>" +
                              "<xsl:template match='/*'><r xsl:use-attribute-sets='" + uses +
                              "'/></xsl:template>");
        };
        EXPECT_EQ(transform(with("t", "s u"), "<doc/>"), "<r a=\"x\" c=\"t\" d=\"u\"/>") << element;
        EXPECT_EQ(failure(with("s", "s")), 8193) << element;
        EXPECT_EQ(failure(with("v", "s")), 8193) << element;
    }
}

TEST(RunErrors, Numbers) {
    struct Case {
        std::string xsl;
        int number;
    } cases[] = {
        {stylesheet("<xsl:template match='/'><e:debug/></xsl:template>",
                    "xmlns:e='urn:e' extension-element-prefixes='e'"),
         8282},
        {stylesheet("<xsl:template match='/'><xsl:call-template name='none'/></xsl:template>"),
         8197},
        {stylesheet("<xsl:template match='/'><xsl:for-each select='*'><xsl:apply-imports/>"
                    "</xsl:for-each></xsl:template>"),
         8286},
        {stylesheet("<xsl:attribute-set name='a' use-attribute-sets='b'/>"
                    "<xsl:attribute-set name='b' use-attribute-sets='a'/>"
                    "<xsl:template match='/'><r xsl:use-attribute-sets='a'/></xsl:template>"),
         8193},
        {stylesheet("<xsl:template match='/'><xsl:variable name='v' select='1'/>"
                    "<xsl:variable name='v' select='2'/></xsl:template>"),
         8216},
        {stylesheet("<xsl:template match='/'><xsl:for-each select='1'/></xsl:template>"), 8229},
        {stylesheet("<xsl:template match='/'><xsl:apply-templates/></xsl:template>"
                    "<xsl:template match='*'><xsl:apply-templates select='/'/></xsl:template>"),
         8192},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.xsl), c.number) << c.xsl;
    // An XSLT element this processor lacks is an error only outside
    // forwards-compatible processing, with or without xsl:fallback; in
    // forwards-compatible processing its fallback runs.
    const std::string unknown = "<xsl:template match='/'>a<xsl:frob/></xsl:template>";
    EXPECT_EQ(failure(stylesheet(unknown)), 8254);
    std::string forwards = stylesheet(unknown);
    forwards.replace(forwards.find("version='1.0'"), 13, "version='2.0'");
    EXPECT_EQ(transform(forwards, "<doc/>"), "a");
    const std::string withFallback =
        "<xsl:template "
        "match='/'>a<xsl:frob><xsl:fallback>f</xsl:fallback></xsl:frob></xsl:template>";
    EXPECT_EQ(failure(stylesheet(withFallback)), 8254);
    forwards = stylesheet(withFallback);
    forwards.replace(forwards.find("version='1.0'"), 13, "version='2.0'");
    EXPECT_EQ(transform(forwards, "<doc/>"), "af");
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/'><r xsl:version='2.0'><xsl:frob/></r>"
                                   "</xsl:template>"),
                        "<doc/>"),
              "<r/>");
    // With xsl:fallback the extension element runs its fallback instead.
    EXPECT_EQ(
        transform(stylesheet("<xsl:template match='/'><e:debug><xsl:fallback>fb</xsl:fallback>"
                             "</e:debug></xsl:template>",
                             "xmlns:e='urn:e' extension-element-prefixes='e'"),
                  "<doc/>"),
        "fb");
}

// Runs a job on a thread with a stack of the given size.
template <class Job>
void onThread(std::size_t stack, Job& job) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stack);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      (*static_cast<Job*>(p))();
                      return nullptr;
                  },
                  &job),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// A tail-recursive named template 10,000 calls deep (the usual loop over a
// string) runs on any thread, the main one and a small one alike; endless
// recursion still ends with the recursion error.
// The parameters of xsl:call-template and xsl:apply-templates are evaluated
// before the template is looked up and before the nodes are selected and
// sorted: their failure is the one reported.
TEST(RunErrors, ParametersAreEvaluatedFirst) {
    const std::string param = "<xsl:with-param name='p' select='$undeclared'/>";
    for (const std::string& call :
         {"<xsl:call-template name='nosuch'>" + param + "</xsl:call-template>",
          "<xsl:apply-templates select='nosuch()'>" + param + "</xsl:apply-templates>",
          "<xsl:apply-templates>" + param + "<xsl:sort select='nosuch()'/></xsl:apply-templates>"})
        EXPECT_EQ(failure(stylesheet("<xsl:template match='/'>" + call + "</xsl:template>")),
                  kXsltUndefinedVariable)
            << call;
}

TEST(RunErrors, DeepRecursionRunsOnAnyThread) {
    const std::string countdown = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'><xsl:call-template name='t'>"
        "<xsl:with-param name='n' select='10000'/></xsl:call-template></xsl:template>"
        "<xsl:template name='t'><xsl:param name='n'/><xsl:if test='$n mod 2500 = 0'>"
        "<xsl:value-of select='$n'/>.</xsl:if><xsl:if test='$n &gt; 0'>"
        "<xsl:call-template name='t'><xsl:with-param name='n' select='$n - 1'/>"
        "</xsl:call-template></xsl:if></xsl:template>");
    const std::string endless = stylesheet(
        "<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
        "<xsl:template name='t'><x><xsl:call-template name='t'/></x></xsl:template>");
    struct Job {
        const std::string& deep;
        const std::string& endless;
        std::string out;
        int number = -1;
        void operator()() {
            try {
                out = transform(deep, "<doc/>");
            } catch (const XSLTException& e) {
                out = std::to_string(e.getNumber());
            }
            number = failure(endless);
        }
    };
    Job main{countdown, endless, {}};
    main();
    EXPECT_EQ(main.out, "10000.7500.5000.2500.0.");
    EXPECT_EQ(main.number, 8192);
    Job small{countdown, endless, {}};
    onThread(std::size_t{256} << 10, small);
    EXPECT_EQ(small.out, "10000.7500.5000.2500.0.");
    EXPECT_EQ(small.number, 8192);
}

// Without room for a stack of its own (an address-space limit), a run stays
// on the caller's stack, and the stack-room check ends endless recursion
// there. In a child process, as the limit holds for the whole process.
TEST(RunErrors, WithoutAStackOfItsOwnTheCallersStackIsChecked) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const std::string endless = stylesheet(
        "<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
        "<xsl:template name='t'><x><xsl:call-template name='t'/></x></xsl:template>");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);  // never left hanging
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (48 << 20);
        const struct rlimit r { limit, limit };
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(2);
        struct Job {
            const std::string& xsl;
            int number = -1;
            void operator()() { number = failure(xsl); }
        } job{endless};
        onThread(std::size_t{256} << 10, job);
        ::_exit(job.number == 8192 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Running out of memory during a run ends with 8704. In a child process
// under an address-space limit, with a string that doubles at every level
// (its variables stay under their own bound until the memory is gone).
TEST(RunErrors, RunningOutOfMemoryEndsWith8704) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const std::string doubling = stylesheet(
        "<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
        "<xsl:template name='t'><xsl:param name='s' select=\"'x'\"/><xsl:call-template "
        "name='t'><xsl:with-param name='s' select='concat($s, $s)'/></xsl:call-template>"
        "</xsl:template>");
    test::Run compiled(doubling);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);  // never left hanging
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (48 << 20);
        const struct rlimit r { limit, limit };
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(2);
        int number = 0;
        try {
            compiled("<doc/>");
        } catch (const XSLTException& e) {
            number = e.getNumber();
        }
        ::_exit(number == kXsltNoMemory ? 0 : number == 8192 ? 3 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Endless recursion ends with the recursion error before the stack runs
// out, on whatever stack the caller gives, also when every call sits deep
// inside nested instructions.
TEST(RunErrors, RecursionIsBoundedByTheStack) {
    std::string nested = "<xsl:call-template name='t'/>";
    for (int i = 0; i < 10; ++i) nested = "<xsl:if test='true()'><x>" + nested + "</x></xsl:if>";
    const std::string sheets[] = {
        stylesheet("<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
                   "<xsl:template name='t'>" +
                   nested + "</xsl:template>"),
        stylesheet("<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
                   "<xsl:template name='t'><xsl:call-template name='t'/></xsl:template>"),
        stylesheet("<xsl:template match='/'><xsl:apply-templates select='.' mode='m'/>"
                   "</xsl:template><xsl:template match='/' mode='m'><xsl:variable name='v'>"
                   "<xsl:apply-templates select='.' mode='m'/></xsl:variable></xsl:template>"),
    };
    struct Job {
        const std::string* xsl;
        int number = -1;
    };
    for (std::size_t stack :
         {std::size_t{256} << 10, std::size_t{512} << 10, std::size_t{8} << 20}) {
        for (const std::string& xsl : sheets) {
            Job job{&xsl};
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, stack);
            pthread_t thread;
            ASSERT_EQ(pthread_create(
                          &thread, &attr,
                          [](void* p) -> void* {
                              auto* j = static_cast<Job*>(p);
                              j->number = failure(*j->xsl);
                              return nullptr;
                          },
                          &job),
                      0);
            pthread_join(thread, nullptr);
            pthread_attr_destroy(&attr);
            EXPECT_EQ(job.number, 8192) << (stack >> 10) << " KB: " << xsl;
        }
    }
}

// A text over the longest string is refused before it is made: a string of
// 2M characters joined 1,100 times would be 2.3G characters.
TEST(RunErrors, OverlongStringIsRefusedBeforeItIsMade) {
    std::string join = "concat($s";
    for (int i = 1; i < 1100; ++i) join += ", $s";
    join += ")";
    const std::string xsl = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'><xsl:call-template name='d'>"
        "<xsl:with-param name='s' select='\"x\"'/></xsl:call-template></xsl:template>"
        "<xsl:template name='d'><xsl:param name='s'/><xsl:param name='n' select='0'/>"
        "<xsl:choose><xsl:when test='$n &lt; 21'><xsl:call-template name='d'>"
        "<xsl:with-param name='s' select='concat($s, $s)'/><xsl:with-param name='n' "
        "select='$n + 1'/></xsl:call-template></xsl:when><xsl:otherwise>"
        "<xsl:value-of select='string-length(" +
        join +
        ")'/></xsl:otherwise></xsl:choose>"
        "</xsl:template>");
    std::string message;
    try {
        transform(xsl, "<doc/>");
    } catch (const XSLTException& e) {
        message = utf8(std::u16string(e.getMessage().getBuffer(), e.getMessage().length()));
    }
    EXPECT_NE(message.find("too long"), std::string::npos) << message;
}

// ---------------------------------------------------------------------------
// Result instructions

TEST(ResultInstructions, Table) {
    struct Case {
        const char* body;
        const char* source;
        const char* want;
    } cases[] = {
        // Copies keep source values as they stand: no template expansion.
        {"<xsl:copy-of select='doc/@a'/><xsl:copy-of select='doc/a'/>",
         "<doc a='{x}'><a b='{y}'/></doc>", "<a b=\"{y}\"/>"},
        {"<r><xsl:copy-of select='doc/@a'/></r>", "<doc a='{x}'/>", "<r a=\"{x}\"/>"},
        {"<xsl:for-each select='doc/a'><xsl:copy><xsl:attribute name='n'>1</xsl:attribute>"
         "</xsl:copy></xsl:for-each>",
         "<doc><a x='1'>t</a></doc>", "<a n=\"1\"/>"},
        // The root copied gives its content alone.
        {"<xsl:copy><r/></xsl:copy><xsl:for-each select='/'><xsl:copy>t</xsl:copy></xsl:for-each>",
         "<doc/>", "<r/>t"},
        // A computed name that is no QName: the element gives its content,
        // the attribute and the instruction are dropped. An instruction
        // named with a colon is written (after a warning), one named "xml" in
        // any case is not.
        {"<r><xsl:element name='{\"1x\"}'>c</xsl:element><xsl:attribute name='a "
         "b'>v</xsl:attribute>"
         "<xsl:processing-instruction name='x:y'>d</xsl:processing-instruction>"
         "<xsl:processing-instruction name='XmL'>d</xsl:processing-instruction>"
         "<xsl:processing-instruction name='a b'>d</xsl:processing-instruction></r>",
         "<doc/>", "<r>c<?x:y d?></r>"},
        // One attribute value template text at two elements resolves its
        // prefixes at each.
        {"<r><a xmlns:p='urn:p' xsl:exclude-result-prefixes='p' v='{count(//p:x)}'/>"
         "<b xmlns:p='urn:other' xsl:exclude-result-prefixes='p' v='{count(//p:x)}'/></r>",
         "<d xmlns:p='urn:p'><p:x/></d>", "<r><a v=\"1\"/><b v=\"0\"/></r>"},
        // Prefixes of computed names resolve at the instruction.
        {"<xsl:element name='q:e' xmlns:q='urn:q'><xsl:attribute name='q:a' xmlns:q='urn:q2'>v"
         "</xsl:attribute></xsl:element>",
         "<doc/>", "<q:e xmlns:q=\"urn:q\" xmlns:ns0=\"urn:q2\" ns0:a=\"v\"/>"},
        {"<xsl:element name='e' namespace='urn:n'/>", "<doc/>", "<e xmlns=\"urn:n\"/>"},
        {"<xsl:attribute name='xmlns'>x</xsl:attribute><r/>", "<doc/>", "<r/>"},
        {"<xsl:comment>a--b-</xsl:comment><xsl:processing-instruction name='p'>x?>y"
         "</xsl:processing-instruction>",
         "<doc/>", "<!--a- -b- --><?p x? >y?>"},
        {"<xsl:text/><xsl:text> </xsl:text><xsl:value-of select='\"\"'/>", "<doc/>", " "},
        {"<xsl:variable name='f'><a>1</a><b>2</b></xsl:variable><r><xsl:copy-of select='$f'/>"
         "<xsl:value-of select='$f'/></r>",
         "<doc/>", "<r><a>1</a><b>2</b>12</r>"},
        {"<xsl:choose><xsl:when test='false()'>1</xsl:when><xsl:when test='true()'>2</xsl:when>"
         "<xsl:otherwise>3</xsl:otherwise></xsl:choose>",
         "<doc/>", "2"},
        {"<xsl:for-each select='doc/i'><xsl:value-of select='position()'/>/<xsl:value-of "
         "select='last()'/>,</xsl:for-each>",
         "<doc><i/><i/></doc>", "1/2,2/2,"},
        {"<xsl:call-template name='t'><xsl:with-param name='p' select='5'/></xsl:call-template>",
         "<doc/>", "5d"},
        {"<r xsl:use-attribute-sets='s' b='lit'/>", "<doc/>", "<r a=\"1\" b=\"lit\"/>"},
        {"<r a='{1+1}' b='{{x}}' c=\"{'}'}\"/>", "<doc/>", "<r a=\"2\" b=\"{x}\" c=\"}\"/>"},
        // In an attribute value "<", "&", the quote, tab, line feed and
        // carriage return are escaped, ">" is not; in text "<", "&" and ">".
        {"<r a='&lt;&amp;&quot;&#9;&#10;&#13;&gt;'>&lt;&amp;&gt;</r>", "<doc/>",
         "<r a=\"&lt;&amp;&quot;&#9;&#10;&#13;>\">&lt;&amp;&gt;</r>"},
        // Each expression of a template sees the instruction's context,
        // whatever the expression before it selected; prefixes resolve at
        // the element that holds the template.
        {"<xsl:for-each select='doc/i'><r a='{@n}{position()}/{last()}:{name(.)}{{{n}}}'/>"
         "</xsl:for-each>",
         "<doc><i n='x'/><i n='y'><n>z</n></i></doc>", "<r a=\"x1/2:i{}\"/><r a=\"y2/2:i{z}\"/>"},
        {"<r xmlns:q='urn:q' a=\"{namespace-uri(doc/q:e)}-{count(doc/*)}\"/>",
         "<doc><e xmlns='urn:q'/><e/></doc>", "<r xmlns:q=\"urn:q\" a=\"urn:q-2\"/>"},
    };
    for (const Case& c : cases) {
        const std::string xsl = stylesheet(
            "<xsl:template match='/'>" + std::string(c.body) +
            "</xsl:template><xsl:template name='t'><xsl:param name='p' select='0'/>"
            "<xsl:param name='d' select=\"'d'\"/><xsl:value-of select='concat($p, $d)'/>"
            "</xsl:template><xsl:attribute-set name='s'><xsl:attribute name='a'>1</xsl:attribute>"
            "<xsl:attribute name='b'>set</xsl:attribute></xsl:attribute-set>");
        EXPECT_EQ(transform(xsl, c.source), c.want) << c.body;
    }
}

TEST(ResultInstructions, SimplifiedAndEmbeddedStylesheets) {
    EXPECT_EQ(transform("<r xsl:version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                        "<xsl:value-of select='doc'/></r>",
                        "<doc>v</doc>"),
              "<?xml version=\"1.0\"?>\n<r>v</r>");
    // Without xsl:version too; an instruction as document element is the
    // template's body, a top-level element there is misplaced.
    EXPECT_EQ(transform("<r/>", "<doc/>"), "<?xml version=\"1.0\"?>\n<r/>");
    EXPECT_EQ(
        transform("<xsl:value-of select='doc' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>",
                  "<doc>v</doc>"),
        "<?xml version=\"1.0\"?>\nv");
    EXPECT_EQ(failure("<xsl:template match='/' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>"),
              8212);
    TempDir dir;
    const std::string doc =
        dir.write("doc.xml",
                  "<?xml-stylesheet type='text/xml' href='#s'?>"
                  "<!DOCTYPE doc [<!ATTLIST xsl:stylesheet id ID #IMPLIED>]>"
                  "<doc><head><xsl:stylesheet id='s' version='1.0' "
                  "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:output method='text'/>"
                  "<xsl:template match='/'><xsl:value-of select='count(//body)'/></xsl:template>"
                  "</xsl:stylesheet></head><body/></doc>");
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(doc));
    CStringBuffer buffer(nullptr);
    processor.transformWithPreviousStylesheet(vs(doc), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "1");
    // href is read after type; a reference to the document itself, "#" alone
    // and a later identifier are taken; another document is 8255.
    const std::string body =
        "<!DOCTYPE doc [<!ATTLIST xsl:stylesheet id ID #IMPLIED>]>"
        "<doc><xsl:stylesheet id='s1' version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='text'/><xsl:template match='/'>S1</xsl:template></xsl:stylesheet></doc>";
    const struct {
        const char* name;
        const char* instructions;
        const char* result;
    } cases[] = {
        {"self.xml", "<?xml-stylesheet type='text/xml' href='self.xml#s1'?>", "S1"},
        {"later.xml",
         "<?xml-stylesheet type='text/xml' href='#gone'?><?xml-stylesheet type='text/xml' href='#s1'?>",
         "S1"},
        // No identifier: the document element is the stylesheet, here a simplified one
        // holding an xsl:stylesheet (8202).
        {"before.xml", "<?xml-stylesheet href='#gone' type='text/xml'?>", "8202"},
        {"hash.xml", "<?xml-stylesheet type='text/xml' href='#'?>", "8202"},
        {"other.xml", "<?xml-stylesheet type='text/xml' href='doc.xml#s'?>", "8255"},
    };
    // The output of the stylesheet a document names in itself, or the error number.
    const auto run = [&](const std::string& id) {
        try {
            processor.parseXSL(vs(id));
            processor.transformWithPreviousStylesheet(vs(id), &buffer);
            return narrow(buffer.mergeStringBuffer());
        } catch (const XSLTException& e) {
            return std::to_string(e.getNumber());
        }
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(dir.write(c.name, c.instructions + body)), c.result) << c.name;
    // A document named by a URI with an escaped "?" is the document its href names with the
    // same escape; "q?x.xml" is another URI (a path "q" and a query).
    const std::string uriDir = narrow(ModifiedSAXParser::toEscapedURI(vs(dir.path.string())));
    for (const auto& [href, result] : {std::pair<std::string, std::string>{"q%3Fx.xml#s1", "S1"},
                                       {"q?x.xml#s1", "8255"}}) {
        dir.write("q?x.xml", "<?xml-stylesheet type='text/xml' href='" + href + "'?>" + body);
        EXPECT_EQ(run(uriDir + "/q%3Fx.xml"), result) << href;
    }
}

TEST(ResultInstructions, FragmentBuilderToleratesUnbalancedEvents) {
    NameTable names;
    FragmentBuilder b(names);
    b.endElement();                                   // nothing open
    b.attribute({vs(""), vs("a"), vs("")}, vs("v"));  // no element
    b.startElement({vs(""), vs("e"), vs("")});
    b.characters(vs("t"));
    b.attribute({vs(""), vs("late"), vs("")}, vs("v"));  // after content
    b.endElement();
    b.endElement();
    EXPECT_EQ(b.warnings().size(), 2u);
    std::unique_ptr<RootNode> root(b.takeRoot());
    ASSERT_NE(root->firstChild, nullptr);
    const auto* e = static_cast<const ElementNode*>(root->firstChild);
    EXPECT_TRUE(e->attributes.empty());
    EXPECT_EQ(narrow(root->stringValue()), "t");
}

// A fragment lives as long as the variables that hold it: passed down through
// calls, kept while inner blocks make and drop fragments of their own, and a
// global one for the whole run. (The sanitizer build sees any early free.)
TEST(ResultInstructions, FragmentsLiveAsLongAsTheirVariables) {
    const std::string xsl = stylesheet(
        "<xsl:variable name='g'><g>G</g></xsl:variable>"
        "<xsl:template match='/'>"
        "<xsl:variable name='a'><a>A</a></xsl:variable>"
        "<xsl:for-each select='doc/i'>"
        "<xsl:variable name='b'><b><xsl:value-of select='.'/></b></xsl:variable>"
        "<xsl:value-of select='concat($b, $a, $g)'/>,</xsl:for-each>"
        "<xsl:call-template name='down'><xsl:with-param name='p'><x>0</x></xsl:with-param>"
        "<xsl:with-param name='n' select='3'/></xsl:call-template>"
        "<xsl:copy-of select='$a'/><xsl:value-of select='$g'/>"
        "</xsl:template>"
        "<xsl:template name='down'><xsl:param name='p'/><xsl:param name='n'/>"
        "<xsl:param name='d'><d>D</d></xsl:param>"
        "<xsl:choose><xsl:when test='$n &gt; 0'>"
        "<xsl:for-each select='/doc/i'><xsl:variable name='t'><t/></xsl:variable></xsl:for-each>"
        "<xsl:call-template name='down'>"
        "<xsl:with-param name='p'><x><xsl:copy-of select='$p'/><xsl:value-of select='$n'/></x>"
        "</xsl:with-param><xsl:with-param name='n' select='$n - 1'/></xsl:call-template>"
        "[<xsl:value-of select='concat($p, $d)'/>]"
        "</xsl:when><xsl:otherwise><xsl:copy-of select='$p'/></xsl:otherwise></xsl:choose>"
        "</xsl:template>");
    EXPECT_EQ(transform(xsl, "<doc><i>1</i><i>2</i></doc>"),
              "1AG,2AG,<x><x><x><x>0</x>3</x>2</x>1</x>[032D][03D][0D]<a>A</a>G");
}

// ---------------------------------------------------------------------------
// Serializer and output

TEST(Serializer, Namespaces) {
    struct Case {
        const char* body;
        const char* want;
    } cases[] = {
        // A child in no namespace below a default namespace undeclares it.
        {"<r xmlns='urn:d'><xsl:element name='c' namespace=''/></r>",
         "<r xmlns=\"urn:d\"><c xmlns=\"\"/></r>"},
        // The outermost element needs no undeclaration.
        {"<xsl:element name='c' namespace=''/>", "<c/>"},
        {"<p:r xmlns:p='urn:p'><p:c/></p:r>", "<p:r xmlns:p=\"urn:p\"><p:c/></p:r>"},
        // Excluded prefixes are not copied from the stylesheet.
        {"<r xmlns:x='urn:x' xsl:exclude-result-prefixes='x'/>", "<r/>"},
        // The xml prefix is bound everywhere: never declared.
        {"<r xml:lang='en'><xsl:attribute name='xml:space'>preserve</xsl:attribute></r>",
         "<r xml:lang=\"en\" xml:space=\"preserve\"/>"},
        {"<xsl:copy-of select='/'/>", "<doc xml:lang=\"de\"/>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transform(stylesheet("<xsl:template match='/'>" + std::string(c.body) +
                                       "</xsl:template>"),
                            "<doc xml:lang='de'/>"),
                  c.want)
            << c.body;
    }
    // A copied namespace node never moves an element out of its own
    // namespace: the element's binding of its prefix wins.
    const Case copies[] = {
        {"<root><xsl:copy-of select='*/namespace::*'/></root>", "<root/>"},
        {"<root xmlns='urn:own'><xsl:copy-of select='*/namespace::*'/></root>",
         "<root xmlns=\"urn:own\"/>"},
        {"<p:root xmlns:p='urn:own'><xsl:copy-of select='*/*/namespace::p'/></p:root>",
         "<p:root xmlns:p=\"urn:own\"/>"},
        {"<root><xsl:copy-of select='*/*/namespace::p'/></root>", "<root xmlns:p=\"urn:p\"/>"},
    };
    for (const Case& c : copies) {
        EXPECT_EQ(transform(stylesheet("<xsl:template match='/'>" + std::string(c.body) +
                                       "</xsl:template>"),
                            "<doc xmlns='http://www.test1.com'><e xmlns:p='urn:p'/></doc>"),
                  c.want)
            << c.body;
    }
    // A copied element carries every binding in scope at it (own and
    // inherited, an undeclared default namespace undeclared again, a
    // redeclared prefix) and never the xml prefix, even declared.
    const std::string source =
        "<doc xmlns='urn:d' xmlns:p='urn:p' xmlns:xml='http://www.w3.org/XML/1998/namespace'>"
        "<p:a xmlns:q='urn:q' xml:lang='en'><b xmlns=''><c xmlns:p='urn:p2'/></b></p:a></doc>";
    const Case elementCopies[] = {
        {"<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/>"
         "</xsl:copy></xsl:template>",
         "<doc xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a xmlns:q=\"urn:q\" xml:lang=\"en\">"
         "<b xmlns=\"\"><c xmlns:p=\"urn:p2\"/></b></p:a></doc>"},
        {"<xsl:template match='*'><xsl:copy><xsl:apply-templates/></xsl:copy></xsl:template>",
         "<doc xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a xmlns:q=\"urn:q\">"
         "<b xmlns=\"\"><c xmlns:p=\"urn:p2\"/></b></p:a></doc>"},
        {"<xsl:template match='/'><xsl:copy-of select='*'/></xsl:template>",
         "<doc xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a xmlns:q=\"urn:q\" xml:lang=\"en\">"
         "<b xmlns=\"\"><c xmlns:p=\"urn:p2\"/></b></p:a></doc>"},
    };
    for (const Case& c : elementCopies)
        EXPECT_EQ(transform(stylesheet(c.body), source), c.want) << c.body;
}

// A target that keeps the warnings it receives.
class Collecting final : public OutputTarget {
  public:
    std::vector<std::string> warnings;
    void warning(const XSLTException& e) override { warnings.push_back(narrow(e.getMessage())); }
};

// Transforms <doc/> into a file through a target that keeps the warnings.
std::string transformKeepingWarnings(const std::string& xsl, std::vector<std::string>& warnings) {
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    TempDir dir;
    processor.parseXSL(vs(dir.write("s.xsl", xsl)));
    const std::string out = (dir.path / "out").string();
    ModifiedOutputStream stream;
    stream.setName(vs(out));
    stream.initialize(vs(""), vs(""));
    Collecting target;  // opens and closes the stream itself
    target.setOutputStream(&stream);
    processor.transform(vs(dir.write("in.xml", "<doc/>")), target);
    warnings = target.warnings;
    return readFile(out);
}

// Recursion that grows a string at every level ends with 8192 once the
// variables of the templates in progress hold their bound, long before the
// depth limit (the memory would grow with the square of the depth), while
// a loop over a string of 10,000 characters still runs.
TEST(RunErrors, WhatTheVariablesOfARunHoldIsBounded) {
    const std::string grows = stylesheet(
        "<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
        "<xsl:template name='t'><xsl:param name='s' select=\"'x'\"/><xsl:param name='n' "
        "select='0'/><xsl:variable name='v' select=\"concat($s, 'x')\"/>"
        "<xsl:if test='$n mod 1000 = 0'><xsl:message><xsl:value-of select='$n'/></xsl:message>"
        "</xsl:if><xsl:call-template name='t'><xsl:with-param name='s' select='$v'/>"
        "<xsl:with-param name='n' select='$n + 1'/></xsl:call-template></xsl:template>");
    TempDir dir;
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(dir.write("s.xsl", grows)));
    CStringBuffer buffer(nullptr);
    ModifiedOutputStream stream;
    stream.setStringBuffer(&buffer);
    stream.initialize(vs(""), vs(""));
    Collecting target;  // the xsl:message texts tell how deep the run went
    target.setOutputStream(&stream);
    std::string message;
    try {
        processor.transform(vs(dir.write("in.xml", "<doc/>")), target);
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8192);
        message = narrow(e.getMessage());
    }
    EXPECT_NE(message.find("hold too much"), std::string::npos) << message;
    // 64 Mi units in strings of 1, 2, 3, ... units, each held by the
    // variable and by the parameter passed: some 8,000 levels.
    ASSERT_FALSE(target.warnings.empty());
    EXPECT_EQ(target.warnings.back(), "8000");
    const std::string loop = stylesheet(
        "<xsl:output method='text'/><xsl:template match='/'><xsl:call-template name='t'>"
        "<xsl:with-param name='s' select=\"'" +
        std::string(10000, 'a') +
        "'\"/></xsl:call-template></xsl:template><xsl:template name='t'><xsl:param name='s'/>"
        "<xsl:choose><xsl:when test=\"$s = ''\">done</xsl:when><xsl:otherwise>"
        "<xsl:call-template name='t'><xsl:with-param name='s' select='substring($s, 2)'/>"
        "</xsl:call-template></xsl:otherwise></xsl:choose></xsl:template>");
    EXPECT_EQ(transform(loop, "<doc/>"), "done");
}

// Texts that name what they are about: the template name after a
// separator, the name of an instruction; 8204 its text alone.
TEST(RunErrors, MessagesNameTheirSubject) {
    std::string message;
    try {
        transform(stylesheet("<xsl:template match='/'><xsl:call-template name='nosuch'/>"
                             "</xsl:template>"),
                  "<doc/>");
    } catch (const XSLTException& e) {
        message = narrow(e.getMessage());
    }
    EXPECT_EQ(message, "No template of that name exists: nosuch");
    try {
        transform(stylesheet("<xsl:template match='/'><xsl:call-template name='p:nosuch'/>"
                             "</xsl:template>",
                             "xmlns:p='urn:p'"),
                  "<doc/>");
    } catch (const XSLTException& e) {
        message = narrow(e.getMessage());
    }
    EXPECT_EQ(message, "No template of that name exists: p:nosuch");
    try {
        transform(stylesheet("<xsl:template match='/'><e:debug/></xsl:template>",
                             "xmlns:e='urn:e' extension-element-prefixes='e'"),
                  "<doc/>");
    } catch (const XSLTException& e) {
        message = narrow(e.getMessage());
    }
    EXPECT_EQ(message, "\"debug\" " + narrow(loadMessageText(8282)));
    try {
        transform(stylesheet("<xsl:template match='/'><xsl:for-each select='doc/@a'>"
                             "<xsl:number level='any'/></xsl:for-each></xsl:template>"),
                  "<doc a='1'/>");
    } catch (const XSLTException& e) {
        message = narrow(e.getMessage());
    }
    // Level any on an attribute: the text of 8204, which speaks of no global.
    EXPECT_EQ(message, narrow(loadMessageText(8204)));
    EXPECT_EQ(message.find("global"), std::string::npos) << message;
    // Texts that name the element themselves stand alone.
    for (const char* body : {"<xsl:text>a<b/></xsl:text>", "<xsl:stylesheet/>"}) {
        try {
            test::Run compiled(
                stylesheet(std::string("<xsl:template match='/'>") + body + "</xsl:template>"));
            ADD_FAILURE() << body;
        } catch (const XSLTException& e) {
            EXPECT_EQ(narrow(e.getMessage()), narrow(loadMessageText(e.getNumber()))) << body;
        }
    }
    // A computed name that is no QName, and a processing-instruction name
    // with a colon, are warned of with the name after a separator.
    std::vector<std::string> warnings;
    transformKeepingWarnings(stylesheet("<xsl:template match='/'><xsl:element name='1x'/>"
                                        "<xsl:processing-instruction name='a:b'/></xsl:template>"),
                             warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], narrow(loadMessageText(8192)) + " The name is not a QName: 1x");
    EXPECT_EQ(warnings[1], "The processing-instruction name is not valid: a:b");
}

// A number the message library has no text for reads "Unknown Error.", in
// either language, and keeps its number.
TEST(RunErrors, NumbersWithoutATextReadUnknownError) {
    const std::uint32_t locale = GetThreadLocale();
    for (const std::uint32_t language : {1033u, 1041u}) {
        SetThreadLocale(language);
        for (const int number : {8196, 8263, 8300}) {
            const XSLTException e(number);
            EXPECT_EQ(narrow(e.getMessage()), "Unknown Error.") << number << " " << language;
            EXPECT_EQ(e.getNumber(), number);
        }
    }
    SetThreadLocale(locale);
}

TEST(Serializer, AttributeAfterContentIsDroppedWithAWarning) {
    std::vector<std::string> warnings;
    EXPECT_EQ(transformKeepingWarnings(
                  stylesheet("<xsl:template match='/'><r>t<xsl:attribute name='a'>v"
                             "</xsl:attribute><c/></r><xsl:message>note</xsl:message>"
                             "</xsl:template>"),
                  warnings),
              "<r>t<c/></r>\n");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(" a"), std::string::npos);
    EXPECT_EQ(warnings[1], "note");
}

// xsl:choose warns of an xsl:otherwise before its last child (8198) and of
// a child that is neither xsl:when nor xsl:otherwise (8199), and goes on.
TEST(Serializer, ChooseWarnsOfMisplacedChildren) {
    std::vector<std::string> warnings;
    EXPECT_EQ(transformKeepingWarnings(
                  stylesheet("<xsl:output method='text'/><xsl:template match='/'><xsl:choose>"
                             "<xsl:when test='false()'>w</xsl:when>stray<xsl:otherwise>o"
                             "</xsl:otherwise><xsl:when test='true()'>late</xsl:when>"
                             "</xsl:choose></xsl:template>"),
                  warnings),
              "o");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], narrow(loadMessageText(8199)));
    EXPECT_EQ(warnings[1], narrow(loadMessageText(8198)));
}

// A processing-instruction name with a colon is warned of and written.
TEST(Serializer, ProcessingInstructionNameWithAColonIsWarnedOf) {
    std::vector<std::string> warnings;
    EXPECT_EQ(transformKeepingWarnings(
                  stylesheet("<xsl:template match='/'><r><xsl:processing-instruction name='a:b'>"
                             "d</xsl:processing-instruction></r></xsl:template>"),
                  warnings),
              "<r><?a:b d?></r>\n");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(narrow(loadMessageText(8221)), 0), 0u) << warnings[0];
}

// The settings of xsl:output: an empty value is no value, a method other
// than the three keywords leaves the method unset, the declaration names
// XML 1.0 and UTF-8 in upper case; a priority is read as far as it is a
// number.
TEST(Serializer, OutputSettings) {
    const std::string head =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    struct Case {
        std::string outputs;
        std::string body;
        const char* want;
    } cases[] = {
        {"<xsl:output encoding='ISO-8859-1'/><xsl:output encoding=''/>", "<r/>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r/>"},
        {"<xsl:output encoding='utf-8' version='1.1'/>", "<r/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>"},
        {"<xsl:output method='HTML'/>", "<html/>", "<html></html>"},
        {"<xsl:output method='text'/><xsl:output method='x:y' xmlns:x='urn:x'/>", "<r>t</r>", "t"},
        // Keywords count only as written; anything else leaves the setting
        // as it was (a method with white space around it included).
        {"<xsl:output standalone='YES'/>", "<r/>", "<?xml version=\"1.0\"?>\n<r/>"},
        {"<xsl:output standalone='no'/>", "<r/>",
         "<?xml version=\"1.0\" standalone=\"no\"?>\n<r/>"},
        {"<xsl:output standalone='yes'/><xsl:output standalone='Yes'/>", "<r/>",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\n<r/>"},
        {"<xsl:output omit-xml-declaration='yes'/><xsl:output omit-xml-declaration='YES'/>", "<r/>",
         "<r/>"},
        {"<xsl:output omit-xml-declaration='yes' indent='yes'/><xsl:output indent='YES'/>",
         "<r><s/></r>", "<r>\n  <s/>\n</r>"},
        {"<xsl:output omit-xml-declaration='yes' indent='YES'/>", "<r><s/></r>", "<r><s/></r>"},
        {"<xsl:output method=' text'/>", "<r>t</r>", "<?xml version=\"1.0\"?>\n<r>t</r>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transform(head + c.outputs + "<xsl:template match='/'>" + c.body +
                                "</xsl:template></xsl:stylesheet>",
                            "<doc/>"),
                  c.want)
            << c.outputs;
    const std::string priorities = stylesheet(
        "<xsl:output method='text'/><xsl:template match='a' priority='0.5x'>half</xsl:template>"
        "<xsl:template match='a' priority='0.4'>less</xsl:template>"
        "<xsl:template match='b' priority='high'>zero</xsl:template>"
        "<xsl:template match='b' priority='-0.1'>below</xsl:template>"
        "<xsl:template match='/'><xsl:apply-templates select='*/*'/></xsl:template>");
    EXPECT_EQ(transform(priorities, "<d><a/><b/></d>"), "halfzero");
}

TEST(Serializer, UnencodableCharactersBecomeReferences) {
    TempDir dir;
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(
        dir.write("s.xsl",
                  "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:output encoding='US-ASCII' cdata-section-elements='a'/>"
                  "<xsl:output cdata-section-elements='b'/>"
                  "<xsl:template match='/'><r v='&#233;'>&#233;&#x3042;<a>x</a><b>y</b>"
                  "<a>x&#233;y&#x4E2D;&#x1F600;z]]&gt;w</a></r>"
                  "</xsl:template></xsl:stylesheet>")));
    CVovidString out = vs((dir.path / "out.xml").string());
    processor.transformWithPreviousStylesheet(vs(dir.write("in.xml", "<doc/>")), out);
    // A CDATA section holds no reference: the section closes before such a
    // character and opens again after it.
    EXPECT_EQ(readFile(narrow(out)),
              "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n"
              "<r v=\"&#233;\">&#233;&#12354;<a><![CDATA[x]]></a><b><![CDATA[y]]></b>"
              "<a><![CDATA[x]]>&#233;<![CDATA[y]]>&#20013;<![CDATA[]]>&#128512;"
              "<![CDATA[z]]]]><![CDATA[>w]]></a></r>\n");
}

// In an element of cdata-section-elements only a character the output
// encoding cannot hold leaves the section (as a reference); every other one
// stays in it, however many there are.
TEST(Serializer, CdataSectionsHoldWhatTheEncodingHolds) {
    struct Case {
        const char* encoding;
        const char* text;  // character references
        std::string written;
    } cases[] = {
        {"UTF-8", "&#x65E5;&#x672C;&#x8A9E;",
         "<c><![CDATA[\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E]]></c>"},
        {"Shift_JIS", "a&#x65E5;&#x672C;&#x8A9E;", "<c><![CDATA[a\x93\xFA\x96\x7B\x8C\xEA]]></c>"},
        {"ISO-8859-1", "&#xE9;&#xE8;&#x65E5;&#xE0;&#xE0;",
         "<c><![CDATA[\xE9\xE8]]>&#26085;<![CDATA[\xE0\xE0]]></c>"},
        {"UTF-16", "&#x65E5;&#x672C;&#x8A9E;", ""},
    };
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    for (const Case& c : cases) {
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        processor.parseXSL(vs(dir.write(
            "s.xsl", stylesheet(std::string("<xsl:output encoding='") + c.encoding +
                                "' cdata-section-elements='c'/><xsl:template match='/'><c>" +
                                c.text + "</c></xsl:template>"))));
        CVovidString out = vs((dir.path / "out.xml").string());
        processor.transformWithPreviousStylesheet(vs(in), out);
        std::string bytes = readFile(narrow(out));
        if (c.written.empty()) {  // UTF-16: the section in either byte order
            const std::u16string want = u"<c><![CDATA[\u65E5\u672C\u8A9E]]></c>";
            std::string little, big;
            for (char16_t u : want) {
                little += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
                big += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
            }
            EXPECT_TRUE(bytes.find(little) != std::string::npos ||
                        bytes.find(big) != std::string::npos)
                << c.encoding;
            continue;
        }
        EXPECT_EQ(bytes, c.written + "\n") << c.encoding;
    }
    // A string buffer holds every character.
    EXPECT_EQ(transform(stylesheet("<xsl:output cdata-section-elements='c'/><xsl:template "
                                   "match='/'><c>&#x65E5;&#x672C;&#x8A9E;</c></xsl:template>"),
                        "<doc/>"),
              "<c><![CDATA[???]]></c>");
}

// An internal subset set on the facade makes a document type declaration,
// with or without a system identifier, the subset on a line of its own.
TEST(Serializer, InternalSubsetOfTheFacade) {
    struct Case {
        const char* output;
        const char* subset;  // null: none set
        const char* want;
    } cases[] = {
        {"", "<!ENTITY e 'x'>", "<!DOCTYPE r\n[<!ENTITY e 'x'>]>\n<r/>\n"},
        {"", "", "<!DOCTYPE r\n[]>\n<r/>\n"},
        {"", nullptr, "<r/>\n"},
        {"doctype-system='r.dtd'", "<!ELEMENT r EMPTY>",
         "<!DOCTYPE r SYSTEM \"r.dtd\"\n[<!ELEMENT r EMPTY>]>\n<r/>\n"},
        {"doctype-public='-//P' doctype-system='r.dtd'", nullptr,
         "<!DOCTYPE r PUBLIC \"-//P\" \"r.dtd\">\n<r/>\n"},
        {"doctype-public='-//P'", nullptr, "<r/>\n"},
        {"method='html' doctype-system='r.dtd'", "<!ENTITY e 'x'>",
         "<!DOCTYPE r SYSTEM \"r.dtd\">\n<r></r>\n"},
    };
    for (const Case& c : cases) {
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        CVovidString text = vs(stylesheet(std::string("<xsl:output ") + c.output +
                                          "/><xsl:template match='/'><r/></xsl:template>"));
        ModifiedInputSource source(&text);
        processor.parseXSL(&source);
        if (c.subset) processor.setInternalSubset(vs(std::string(c.subset)));
        CStringBuffer buffer(nullptr);
        CVovidString doc = vs("<doc/>");
        ModifiedInputSource input(&doc);
        processor.transformWithPreviousStylesheet(&input, &buffer);
        EXPECT_EQ(narrow(buffer.mergeStringBuffer()), c.want) << c.output << " " << !!c.subset;
    }
}

// White space in a stylesheet is XML's: an ideographic space is text, kept in
// a template and ending its parameters, and it separates no names of a list.
TEST(Serializer, IdeographicSpaceIsTextInAStylesheet) {
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/'><o>&#x3000;</o></xsl:template>"),
                        "<doc/>"),
              "<o>?</o>");
    EXPECT_EQ(transform(stylesheet("<xsl:output cdata-section-elements='p&#x3000;q'/>"
                                   "<xsl:template match='/'><r><p>a</p><q>b</q></r></xsl:template>"),
                        "<doc/>"),
              "<r><p>a</p><q>b</q></r>");
    EXPECT_EQ(failure(stylesheet("<xsl:template name='t'>&#x3000;<xsl:param name='a'/>"
                                 "</xsl:template>")),
              8281);
}

TEST(Serializer, IndentsElementContentOnly) {
    EXPECT_EQ(
        transform("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:output omit-xml-declaration='yes' indent='yes'/><xsl:template match='/'>"
                  "<a><b><c/></b><d>text<e/></d></a></xsl:template></xsl:stylesheet>",
                  "<doc/>"),
        "<a>\n  <b>\n    <c/>\n  </b>\n  <d>text<e/></d>\n</a>");
}

// Indentation deepens by two blanks a level up to level 64 and stays there,
// in the xml and the html method alike.
TEST(Serializer, IndentationStopsDeepeningAtLevel64) {
    for (const std::string method : {"xml", "html"}) {
        SCOPED_TRACE(method);
        const std::string e = method == "xml" ? "e" : "div";
        const std::string xsl = stylesheet(
            "<xsl:output method='" + method +
            "' omit-xml-declaration='yes' indent='yes'/><xsl:template match='/'>"
            "<xsl:call-template name='t'><xsl:with-param name='n' select='70'/>"
            "</xsl:call-template></xsl:template><xsl:template name='t'><xsl:param name='n'/>"
            "<xsl:if test='$n &gt; 0'><" + e + "><xsl:call-template name='t'><xsl:with-param "
            "name='n' select='$n - 1'/></xsl:call-template></" + e + "></xsl:if></xsl:template>");
        const auto line = [](int level) {
            return "\n" + std::string(2 * static_cast<std::size_t>(std::min(level, 64)), ' ');
        };
        std::string want = "<" + e + ">";
        for (int level = 1; level < 70; ++level)
            want += line(level) + (level < 69 ? "<" + e + ">"
                                   : method == "xml" ? "<e/>" : "<div></div>");
        for (int level = 68; level >= 0; --level) want += line(level) + "</" + e + ">";
        EXPECT_EQ(transform(xsl, "<doc/>"), want);
    }
}

TEST(Serializer, TextMethodWritesOnlyText) {
    EXPECT_EQ(
        transform("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:output method='text'/><xsl:template match='/'><r a='x'>a&lt;b<!--c-->"
                  "<xsl:processing-instruction name='p'/>&amp;</r></xsl:template></xsl:stylesheet>",
                  "<doc/>"),
        "a<b&");
}

// The html method, and the choice between html and xml without a method.
TEST(Serializer, HtmlAndDeferredMethods) {
    struct Case {
        const char* output;  // attributes of xsl:output
        const char* body;    // the template for the root
        const char* want;
    } cases[] = {
        // References by the encoding: only iso-8859-1 and us-ascii, as spelt.
        {"method='html' encoding='iso-8859-1'", "<p>&#233;&#128;&#x3042;&#160;</p>",
         "<p>&eacute;&#128;&#12354;&nbsp;</p>"},
        {"method='html' encoding='us-ascii'", "<p a='&#233;&#9830;'>&#8364;</p>",
         "<p a=\"&eacute;&diams;\">&euro;</p>"},
        // A character beyond U+FFFF takes one reference, half of one U+FFFD's.
        {"method='html' encoding='us-ascii'",
         "<p a='&#x1F600;x'>&#x1F600;<xsl:value-of select=\"substring('&#x1F600;', 1, 1)\"/></p>",
         "<p a=\"&#128512;x\">&#128512;&#65533;</p>"},
        {"method='html' encoding='iso-8859-1'", "<p>a&#x10400;&#xe9;</p>", "<p>a&#66560;&eacute;</p>"},
        {"method='html' encoding='ISO-8859-1'", "<p>&#233;&#160;</p>", "<p>?&nbsp;</p>"},
        {"method='html'", "<p>&#233;&#x3042;</p>",
         "<p>?"
         "?</p>"},
        // Boolean attributes minimized whatever their value; & before { kept;
        // < and > in attributes as they are.
        {"method='html'", "<option selected='no' value='a&amp;b&amp;{{c}}&lt;&gt;&quot;'/>",
         "<option selected value=\"a&amp;b&{c}<>&quot;\"></option>"},
        // URI attributes escape what is beyond ASCII as %HH of its UTF-8
        // bytes (any case of the name); other attributes do not.
        {"method='html' indent='no'",
         "<a HREF='/d&#233;j&#224; vu?q=&#x3042;&#x1F600;' title='&#233;'><img src='&#233;.png' "
         "alt='&#233;'/></a>",
         "<a HREF=\"/d%C3%A9j%C3%A0 vu?q=%E3%81%82%F0%9F%98%80\" title=\"?\"><img "
         "src=\"%C3%A9.png\" alt=\"?\"></a>"},
        // Empty elements have no end tag; other elements always have one.
        {"method='html'", "<div><br/><p/><img src='x'/></div>",
         "<div>\n  <br>\n  <p></p>\n  <img src=\"x\">\n</div>"},
        // Script and style content unescaped; tags inside them dropped.
        {"method='html'", "<script>if (a &lt; b &amp;&amp; c) <b>x</b></script>",
         "<script>if (a < b && c) x</script>"},
        {"method='html'", "<style>p &gt; a {}</style>", "<style>p > a {}</style>"},
        {"method='html'", "<HEAD><title>t</title></HEAD>",
         "<HEAD>\n    <META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
         "  <title>t</title>\n</HEAD>"},
        {"method='html' indent='no'",
         "<p><xsl:processing-instruction name='t'/><xsl:comment>c"
         "</xsl:comment>a&lt;b</p>",
         "<p><? t  ?><!-- c -->a&lt;b</p>"},
        {"method='html' doctype-public='-//W3C//DTD HTML 4.01//EN'", "<html/>",
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html></html>"},
        // No white space is added inside an inline element.
        {"method='html'", "<b><i>x</i><i>y</i></b>", "<b><i>x</i><i>y</i></b>"},
        // Element and attribute names are known in any case, the longest and
        // the first and last of their lists among them; a longer name, or
        // one that only begins like a known one, is none of them.
        {"method='html'",
         "<BlockQuote><ADDRESS/><Ul><Param/><AREA/></Ul><blockquotes><Br/></blockquotes>"
         "<INPUT Selected='x' CHECKED='y' checkedx='z'/><brx/></BlockQuote>",
         "<BlockQuote>\n  <ADDRESS></ADDRESS>\n  <Ul>\n    <Param>\n    <AREA>\n  </Ul>\n"
         "  <blockquotes><Br></blockquotes>\n  <INPUT Selected CHECKED checkedx=\"z\">\n"
         "  <brx></brx>\n</BlockQuote>"},
        // Without a method: html for a first element html in no namespace,
        // indented here (the first element not) ...
        {"", "<xsl:comment>c</xsl:comment><HTML><body><p>x</p></body></HTML>",
         "<!-- c --><HTML>\n<body>\n  <p>x</p>\n</body>\n</HTML>"},
        // ... xml otherwise, with what came before the first element replayed.
        {"", "<xsl:comment>c</xsl:comment><html xmlns='urn:x'><br/></html>",
         "<?xml version=\"1.0\"?>\n<!--c--><html xmlns=\"urn:x\"><br/></html>"},
        {"", "<h:html xmlns:h='urn:h'/>", "<?xml version=\"1.0\"?>\n<h:html xmlns:h=\"urn:h\"/>"},
        {"", "text<html/>", "<?xml version=\"1.0\"?>\ntext<html/>"},
        {"", "", "<?xml version=\"1.0\"?>"},
        {"indent='yes'", "<html><body><p>x</p></body></html>",
         "<html>\n  <body>\n    <p>x</p>\n  </body>\n</html>"},
    };
    for (const Case& c : cases) {
        const std::string xsl =
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:output " +
            std::string(c.output) + "/><xsl:template match='/'>" + c.body +
            "</xsl:template></xsl:stylesheet>";
        EXPECT_EQ(transform(xsl, "<doc/>"), c.want) << c.output << " " << c.body;
    }
}

TEST(Whitespace, StripAndPreserveRules) {
    const std::string xsl = stylesheet(
        "<xsl:strip-space elements='*'/><xsl:preserve-space elements='keep p:*'/>"
        "<xsl:template match='/'><xsl:for-each select='//text()'>[<xsl:value-of "
        "select='name(..)'/>]"
        "</xsl:for-each></xsl:template>",
        "xmlns:p='urn:p'");
    EXPECT_EQ(transform(xsl,
                        "<doc> <a> </a> <keep> </keep> <b xml:space='preserve'> <c> </c></b>"
                        "<q:x xmlns:q='urn:p'> </q:x><d>t</d></doc>"),
              "[keep][b][c][q:x][d]");
}

// ---------------------------------------------------------------------------
// The facade

static_assert(!std::is_copy_constructible_v<QXSLT> && !std::is_copy_assignable_v<QXSLT>);
static_assert(!std::is_copy_constructible_v<OutputTarget>);
static_assert(!std::is_copy_constructible_v<ModifiedOutputStream>);

// The caller's policy sees each module and document before it is read and
// may refuse it; without one everything is read.
TEST(Facade, ResourceCheckSeesModulesAndDocuments) {
    TempDir dir;
    const std::string inc = dir.write("inc.xsl", stylesheet("<xsl:variable name='v' select='1'/>"));
    const std::string doc = dir.write("d.xml", "<d/>");
    const std::string head =
        "<xsl:stylesheet version='1.0' "
        "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    struct Case {
        std::string xsl;
        std::string uri;  // what the check is asked about
    } cases[] = {
        {stylesheet("<xsl:include href='" + inc + "'/><xsl:template match='/'><r/></xsl:template>"),
         inc},
        {head + "<xsl:import href='" + inc + "'/><xsl:template match='/'><r/></xsl:template>" +
             "</xsl:stylesheet>",
         inc},
        {stylesheet("<xsl:template match='/'><r><xsl:value-of select=\"count(document('" + doc +
                    "'))\"/></r></xsl:template>"),
         doc},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> asked = urisAsked(c.xsl);
        ASSERT_EQ(asked.size(), 1u) << c.xsl;
        EXPECT_NE(asked[0].find(c.uri.substr(c.uri.rfind('/'))), std::string::npos) << asked[0];
        // Without the check the same stylesheet runs.
        EXPECT_NE(transform(c.xsl, "<doc/>").find("<r"), std::string::npos) << c.xsl;
    }
}

TEST(Facade, Contracts) {
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    CStringBuffer buffer(nullptr);
    // A run before a successful compile.
    try {
        processor.transformWithPreviousStylesheet(vs("in.xml"), &buffer);
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8192);
    }
    CVovidString text =
        vs(stylesheet("<xsl:template match='/'><xsl:value-of select='$p'/>"
                      "</xsl:template><xsl:param name='p' select='1'/>"));
    ModifiedInputSource source(&text);
    processor.parseXSL(&source);
    // Null outputs and empty file names fail before anything is written.
    for (int form = 0; form < 3; ++form) {
        try {
            CVovidString empty = vs("");
            if (form == 0)
                processor.transformWithPreviousStylesheet(vs("in.xml"),
                                                          static_cast<CStringBuffer*>(nullptr));
            if (form == 1)
                processor.transformWithPreviousStylesheet(
                    vs("in.xml"), static_cast<CXmlSequentialStream*>(nullptr));
            if (form == 2) processor.transformWithPreviousStylesheet(vs("in.xml"), empty);
            ADD_FAILURE() << form;
        } catch (const XSLTException& e) {
            EXPECT_EQ(e.getNumber(), 8277) << form;
        }
    }
    // Parameters accumulate and the later one wins; two runs give the same.
    processor.setParameter(vs("p"), vs("'a'"), vs(""));
    processor.setParameter(vs("p"), vs("'b'"), vs(""));
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    for (int run = 0; run < 2; ++run) {
        processor.transformWithPreviousStylesheet(vs(in), &buffer);
        EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "b\n");
    }
    // An unquoted value is a path evaluated without a context: no nodes.
    processor.setParameter(vs("p"), vs("doc"), vs(""));
    processor.transformWithPreviousStylesheet(vs(in), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "\n");
}

// A parameter given to the facade sets only the top-level xsl:param of its
// name (XSLT 1.0, 11.4); its value is an expression at the stylesheet
// element, whose prefixes and base it uses.
TEST(Facade, ParametersSetOnlyTheParametersTheyName) {
    TempDir dir;
    const std::string xsl = dir.write(
        "sub/p.xsl",
        stylesheet("<xsl:variable name='a' select='$b'/><xsl:variable name='b' select=\"'own'\"/>"
                   "<xsl:param name='p' select=\"'default'\"/><xsl:param name='q:g' select=\"'g'\"/>"
                   "<xsl:template match='/'><xsl:value-of select=\"concat($a,' ',$b,' ',$p)\"/>"
                   "<xsl:if test='$p = 0'>|<xsl:value-of select='$c'/></xsl:if></xsl:template>",
                   "xmlns:q='urn:q'"));
    const std::string in = dir.write("in.xml", "<doc/>");
    const auto run = [&](const std::vector<std::pair<std::string, std::string>>& parameters) {
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        processor.parseXSL(vs(xsl));
        for (const auto& [name, value] : parameters)
            processor.setParameter(vs(name), vs(value), vs(""));
        CStringBuffer buffer(nullptr);
        try {
            processor.transformWithPreviousStylesheet(vs(in), &buffer);
        } catch (const XSLTException& e) {
            return "error " + std::to_string(e.getNumber());
        }
        std::string s = narrow(buffer.mergeStringBuffer());
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    };
    EXPECT_EQ(run({}), "own own default");
    // A global xsl:variable keeps its value, also when another global reads it first.
    EXPECT_EQ(run({{"b", "'ext'"}, {"a", "'ext'"}}), "own own default");
    EXPECT_EQ(run({{"p", "system-property('xsl:version')"}}), "own own 1");
    EXPECT_EQ(run({{"p", "concat($q:g, count(document('')))"}}), "own own g1");
    // An undeclared variable stays undeclared when a parameter names it.
    EXPECT_EQ(run({{"p", "0"}, {"c", "'undeclared'"}}), "error 8234");
    // No context node, but a path from "/" starts at the source's root.
    EXPECT_EQ(run({{"p", "count(/)"}}), "own own 1");
    EXPECT_EQ(run({{"p", "count(/doc) + count(//doc)"}}), "own own 2");
    EXPECT_EQ(run({{"p", "concat(count(doc), 'x')"}}), "own own 0x");
}

TEST(Facade, ValidatesSourcesThroughTheSourceParserOnly) {
    TempDir dir;
    // The stylesheet itself would be invalid: it is never validated.
    const std::string xsl = dir.write(
        "s.xsl", "<!DOCTYPE xsl:stylesheet [<!ELEMENT xsl:stylesheet EMPTY>]>" +
                     stylesheet("<xsl:template match='/'><xsl:value-of select='count(//*)'/>"
                                "<xsl:value-of select='r/@d'/></xsl:template>"));
    const std::string invalid =
        dir.write("invalid.xml", "<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><undeclared/></r>");
    const std::string valid = dir.write(
        "valid.xml",
        "<!DOCTYPE r [<!ELEMENT r (e)*><!ELEMENT e EMPTY><!ATTLIST r d CDATA 'x'>]><r><e/></r>");
    ModifiedSAXParser sourceParser, stylesheetParser;
    QXSLT processor(&sourceParser, &stylesheetParser);
    processor.setXMLParserValidataOrNot(true);
    processor.parseXSL(vs(xsl));
    CStringBuffer buffer(nullptr);
    processor.transformWithPreviousStylesheet(vs(valid), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "2x\n");
    try {
        processor.transformWithPreviousStylesheet(vs(invalid), &buffer);
        ADD_FAILURE() << "an invalid source was transformed";
    } catch (const ModifiedSAXParseException& e) {
        EXPECT_EQ(e.getException().WCode() & 0xFF00, 0x1200)
            << std::hex << e.getException().WCode();
        EXPECT_EQ(e.getLineNumber(), 1);
    }
    // A text source is validated as well; switched off, the same source runs.
    CVovidString text = vs(readFile(invalid));
    ModifiedInputSource source(&text);
    EXPECT_THROW(processor.transformWithPreviousStylesheet(&source, &buffer),
                 ModifiedSAXParseException);
    processor.setXMLParserValidataOrNot(false);
    processor.transformWithPreviousStylesheet(&source, &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "2\n");
    // The source parser read the document and was left without a handler.
    EXPECT_THROW(sourceParser.parse(vs(valid)), ModifiedSAXParseException);
    // Its settings hold: a source parser that reads no external file leaves
    // an external entity out.
    dir.write("ent.txt", "<e/>");
    const std::string external =
        dir.write("external.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM 'ent.txt'>]><r>&x;</r>");
    sourceParser.setExternalFiles(ModifiedSAXParser::kExternalNothing);
    processor.transformWithPreviousStylesheet(vs(external), &buffer);
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "1\n");
}

TEST(Facade, WithoutParsersEveryCompileAndRunFails) {
    TempDir dir;
    const std::string xsl =
        dir.write("s.xsl", stylesheet("<xsl:template match='/'><r/></xsl:template>"));
    const std::string in = dir.write("in.xml", "<doc/>");
    const CVovidString names[] = {vs(in), vs(xsl)};
    QXSLT one(names[1]);
    QXSLT two(names[0], names[1]);
    for (QXSLT* processor : {&one, &two}) {
        processor->setXMLParserValidataOrNot(true);
        CVovidString out = vs((dir.path / "out.xml").string());
        const std::function<void()> calls[] = {
            [&] { processor->parseXSL(vs(xsl)); },
            [&] { processor->transform(vs(in), vs(xsl), out); },
        };
        for (const auto& call : calls) {
            try {
                call();
                ADD_FAILURE();
            } catch (const XSLTException& e) {
                EXPECT_EQ(e.getNumber(), 8192);
            }
        }
        EXPECT_FALSE(fs::exists(narrow(out)));
    }
}

// A caller's file system that keeps what is written, by path.
class MemoryFileSystem final : public CXmlFileSystem {
  public:
    class Stream final : public CXmlFileSystemStream {
      public:
        Stream(std::string& target, std::string& contentType)
            : m_target(target), m_contentType(contentType) {}
        bool AtEndOfStream() override { return true; }
        CVovidString GetCharset() override { return vs(""); }
        void SetCharset(CVovidString) override {}
        CVovidString GetContentType() override { return vs(""); }
        void SetContentType(CVovidString type) override { m_contentType = narrow(type); }
        void Close() override { delete this; }
        tagSAFEARRAY* Read(unsigned long) override { return nullptr; }
        void Write(tagSAFEARRAY* bytes) override {
            const CXmlByteSafeArray copy(bytes);
            for (unsigned long i = 0; i < copy.GetSize(); ++i)
                m_target += static_cast<char>(copy.GetElement(static_cast<long>(i)));
        }

      private:
        std::string& m_target;
        std::string& m_contentType;
    };
    CXmlFileSystemStream* OpenXmlFile(CVovidString) override { return nullptr; }
    CXmlFileSystemStream* CreateXmlFile(CVovidString path) override {
        return new Stream(files[narrow(path)], contentTypes[narrow(path)]);
    }
    void DeleteXmlFile(CVovidString path) override { files.erase(narrow(path)); }
    std::map<std::string, std::string> files, contentTypes;
};

TEST(Facade, WritesThroughACallersFileSystem) {
    TempDir dir;
    const std::string xsl =
        dir.write("s.xsl", stylesheet("<xsl:template match='/'><r/></xsl:template>"));
    // The result is named after the source: its extension, from the last
    // "." of the last path segment, becomes "_result.xml".
    const std::string in = dir.write("a.b/in.data.xml", "<doc/>");
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    MemoryFileSystem files;
    processor.transform(vs(in), vs(xsl), &files);
    ASSERT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.files.begin()->first, (dir.path / "a.b/in.data_result.xml").string());
    EXPECT_EQ(files.files.begin()->second, "<r/>\n");
    try {
        processor.transform(vs(in), static_cast<CXmlFileSystem*>(nullptr));
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8277);
    }
}

TEST(OutputStream, MediaTypeByMethodAndTheNamesItWritesTo) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    struct Case {
        const char* output;
        const char* body;
        const char* mediaType;
    };
    const Case cases[] = {
        {"", "<r/>", "application/xml"},
        {"", "<html/>", "application/xml"},  // no method: decided before the first element
        {"method='xml'", "<r/>", "application/xml"},
        {"method='html'", "<r/>", "text/html"},
        {"method='text'", "t", "text/plain"},
        {"method='html' media-type='application/xhtml+xml'", "<r/>", "application/xhtml+xml"},
    };
    for (const Case& c : cases) {
        const std::string xsl =
            dir.write("s.xsl",
                      "<xsl:stylesheet version='1.0' "
                      "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:output " +
                          std::string(c.output) + "/><xsl:template match='/'>" + c.body +
                          "</xsl:template></xsl:stylesheet>");
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        MemoryFileSystem files;
        processor.transform(vs(in), vs(xsl), &files);
        ASSERT_EQ(files.contentTypes.size(), 1u) << c.output;
        EXPECT_EQ(files.contentTypes.begin()->second, c.mediaType) << c.output;
    }
    // A name that is no path and no file, http or ftp URL is refused before
    // anything is written; the scheme counts in any case.
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    processor.parseXSL(vs(dir.write("s.xsl", stylesheet("<xsl:template match='/'><r/>"
                                                        "</xsl:template>"))));
    for (const char* name : {"xyz://host/out.xml", "mailto://a@b"}) {
        CVovidString out = vs(std::string(name));
        try {
            processor.transformWithPreviousStylesheet(vs(in), out);
            ADD_FAILURE() << name;
        } catch (const XSLTException& e) {
            EXPECT_EQ(e.getNumber(), 8254) << name;
            EXPECT_NE(narrow(e.getMessage()).find("Error in specifying an output file."),
                      std::string::npos)
                << narrow(e.getMessage());
        }
    }
    CVovidString fileUrl = vs("FILE://" + (dir.path / "out.xml").string());
    processor.transformWithPreviousStylesheet(vs(in), fileUrl);
    EXPECT_EQ(readFile((dir.path / "out.xml").string()), "<r/>\n");
}

// A relative name given to a stream is made absolute against the current
// folder, in the caller's string too, and written by the file writer; a
// stream over a caller's buffer keeps the name and writes to the buffer.
TEST(OutputStream, RelativeNamesAreMadeAbsolute) {
    TempDir dir;
    auto inFolder = std::make_unique<InFolder>(dir.path);
    CVovidString name = vs("./out.xml");
    {
        ModifiedOutputStream stream(name);
        stream.initialize(vs("application/xml"), vs(""));
        stream.open();
        stream.write(u"<r/>");
        stream.close();
    }
    CVovidString other = vs("b.xml");
    CStringBuffer buffer(nullptr);
    {
        ModifiedOutputStream stream(other, &buffer);
        stream.initialize(vs("application/xml"), vs("Shift_JIS"));
        stream.open();
        stream.write(u"t\0not");  // NUL-terminated
        stream.write(u'u');
        stream.write(vs("v"));
        EXPECT_THROW(stream.write(static_cast<const char16_t*>(nullptr)), CQnDOMException);
        stream.close();
    }
    inFolder.reset();
    EXPECT_EQ(narrow(name), (dir.path / "out.xml").string());  // "." resolved
    EXPECT_EQ(readFile((dir.path / "out.xml").string()), "<r/>");
    EXPECT_EQ(narrow(other), (dir.path / "b.xml").string());
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "tuv");
    EXPECT_FALSE(fs::exists(dir.path / "b.xml"));
}

// The XML library's loopback HTTP server, serving and storing files in a
// folder and logging each request's head; it ends when its input closes.
class LoopbackHttp {
  public:
    explicit LoopbackHttp(const fs::path& folder) : m_log(folder / "requests.log") {
        int toServer[2], fromServer[2];
        if (pipe(toServer) != 0 || pipe(fromServer) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
        posix_spawn_file_actions_addclose(&actions, toServer[1]);
        posix_spawn_file_actions_addclose(&actions, fromServer[0]);
        const std::string root = folder.string(), log = m_log.string();
        const char* argv[] = {"python3",    STYLEPROC_NETSERVER, "http",
                              root.c_str(), log.c_str(),         nullptr};
        char** args = const_cast<char**>(argv);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, args, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toServer[0]);
        ::close(fromServer[1]);
        m_input = toServer[1];
        if (FILE* out = fdopen(fromServer[0], "r")) {
            if (std::fscanf(out, "%d", &m_port) != 1) m_port = 0;
            std::fclose(out);
        }
    }
    ~LoopbackHttp() {
        ::close(m_input);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }
    int port() const { return m_port; }
    std::string log() const { return readFile(m_log.string()); }

  private:
    fs::path m_log;
    pid_t m_pid = -1;
    int m_input = -1;
    int m_port = 0;
};

TEST(OutputStream, HttpTargetsGetTheMediaTypeAndTheConnectionInfo) {
    setenv("no_proxy", "127.0.0.1", 1);
    TempDir dir;
    LoopbackHttp server(dir.path);
    ASSERT_GT(server.port(), 0) << "the loopback server did not start";
    // Through the facade: an html result is sent as text/html.
    const std::string xsl =
        dir.write("s.xsl", stylesheet("<xsl:output method='html'/><xsl:template match='/'>"
                                      "<html><p>x</p></html></xsl:template>"));
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    CVovidString out = vs(server.url("page.html"));
    processor.transform(vs(dir.write("in.xml", "<doc/>")), vs(xsl), out);
    EXPECT_NE(server.log().find("Content-Type: text/html"), std::string::npos) << server.log();
    EXPECT_EQ(server.log().find("Authorization"), std::string::npos);
    // A stream with an account sends it to that host; a refused upload
    // names neither the account's password nor sends the text anywhere else.
    for (const char* status : {"200", "500"}) {
        ModifiedOutputStream stream;
        stream.setName(vs(server.url("data.txt?status=" + std::string(status))));
        stream.setConnectionInfo(vs("user"), vs("secret"));
        stream.initialize(vs("text/plain"), vs("UTF-8"));
        stream.open();
        stream.write(u"text");
        try {
            stream.close();
            EXPECT_EQ(std::string(status), "200");
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(std::string(status), "500");
            EXPECT_EQ(narrow(e.Description()).find("secret"), std::string::npos);
        }
    }
    const std::string log = server.log();
    EXPECT_NE(log.find("Authorization: Basic dXNlcjpzZWNyZXQ="), std::string::npos) << log;
    EXPECT_NE(log.find("Content-Type: text/plain"), std::string::npos) << log;
    EXPECT_EQ(readFile((dir.path / "data.txt").string()), "text");
}

// Refused when the stylesheet is compiled, in a template that never runs.
TEST(CompileErrors, StepsAfterAnOperandAndUnclosedNodeTypeTests) {
    const struct {
        const char* select;
        int number;
    } cases[] = {
        {"1 .", 8242},       {"$p ..", 8243}, {"(1 child::a)", 8247},
        {"$p text()", 8246}, {"node(", 8252}, {"comment(", 8252},
    };
    for (const auto& c : cases) {
        const std::string xsl = stylesheet(
            "<xsl:param name='p'/><xsl:template match='never'>"
            "<xsl:value-of select=\"" +
            std::string(c.select) + "\"/></xsl:template>");
        EXPECT_EQ(failure(xsl), c.number) << c.select;
    }
}

// An xml-method target whose document type declaration is its own.
class OwnDoctype final : public OutputTarget {
  public:
    void writeDoctype(const CVovidString& name) override {
        write(u"<!DOCTYPE ");
        write(std::u16string_view(name.getBuffer(), name.length()));
        write(u" [<!ELEMENT e EMPTY>]>");
    }
};

TEST(OutputTarget, WritesTheEventsOfAParseAsTheirHandler) {
    struct Case {
        const char* what;
        const char* xml;
        bool ownDoctype;
        const char* written;
    };
    const Case cases[] = {
        {"elements, text, instructions and comments; declarations are not written",
         "<!DOCTYPE r [<!NOTATION n SYSTEM 'x'><!ENTITY u SYSTEM 'u' NDATA n>]>"
         "<r a='1&amp;'><e/>t&lt;<?pi d?><!--c--><f></f></r>",
         false, "<!DOCTYPE r SYSTEM \"r.dtd\">\n<r a=\"1&amp;\"><e/>t&lt;<?pi d?><!--c--><f/></r>"},
        {"a subclass writes the document type declaration", "<r><e/></r>", true,
         "<!DOCTYPE r [<!ELEMENT e EMPTY>]><r><e/></r>"},
    };
    for (const Case& c : cases) {
        CStringBuffer buffer(nullptr);
        ModifiedOutputStream stream;
        stream.setStringBuffer(&buffer);
        stream.initialize(vs(""), vs(""));
        OutputParameters parameters;
        parameters.omitXmlDeclaration = true;
        parameters.doctypeSystem = vs("r.dtd");
        std::unique_ptr<OutputTarget> target =
            c.ownDoctype ? std::make_unique<OwnDoctype>() : std::make_unique<OutputTarget>();
        target->initialize(parameters);
        target->setOutputStream(&stream);
        ModifiedSAXParser parser(target.get());
        CVovidString text = vs(std::string(c.xml));
        ModifiedInputSource source(&text);
        parser.parse(&source);  // the target opens and closes the stream
        EXPECT_FALSE(stream.isOpen()) << c.what;
        EXPECT_EQ(narrow(buffer.mergeStringBuffer()), c.written) << c.what;
    }
    // A document that is not well-formed abandons the output file.
    TempDir dir;
    const std::string out = (dir.path / "out.xml").string();
    ModifiedOutputStream stream;
    stream.setName(vs(out));
    stream.initialize(vs(""), vs(""));
    OutputTarget target;
    target.setOutputStream(&stream);
    ModifiedSAXParser parser(&target);
    CVovidString text = vs("<r><e></r>");
    ModifiedInputSource source(&text);
    EXPECT_THROW(parser.parse(&source), ModifiedSAXParseException);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_FALSE(fs::exists(out));
}

// A target opens its stream when the document starts and closes it when it
// ends, as a parser's handler and under the facade: a file gets the whole
// result, a small one or one of many blocks, in place of its old text.
TEST(OutputTarget, OpensAndClosesItsStream) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    const std::string out = (dir.path / "out.xml").string();
    for (const std::string& text : {std::string("small"), std::string(20000, 'x')}) {
        const std::string xml = "<r>" + text + "</r>";
        {
            std::ofstream(out) << "old text";
            ModifiedOutputStream stream;
            stream.setName(vs(out));
            stream.initialize(vs(""), vs(""));
            OutputParameters parameters;
            parameters.omitXmlDeclaration = true;
            OutputTarget target;
            target.initialize(parameters);
            target.setOutputStream(&stream);
            ModifiedSAXParser parser(&target);
            CVovidString source = vs(xml);
            ModifiedInputSource input(&source);
            parser.parse(&input);
            EXPECT_EQ(readFile(out), xml) << text.size();
        }
        for (const char* method : {"xml", "html", "text", ""}) {
            std::ofstream(out) << "old text";
            ModifiedSAXParser parser;
            QXSLT processor(&parser);
            processor.parseXSL(
                vs(dir.write("s.xsl", stylesheet(std::string("<xsl:output method='") + method +
                                                 "'/><xsl:template match='/'><r>" + text +
                                                 "</r></xsl:template>"))));
            ModifiedOutputStream stream;
            stream.setName(vs(out));
            stream.initialize(vs(""), vs(""));
            std::unique_ptr<OutputTarget> target =
                *method == 't' ? makeTextTarget() : std::make_unique<OutputTarget>();
            target->setOutputStream(&stream);
            processor.transform(vs(in), *target);
            EXPECT_EQ(readFile(out), *method == 't' ? text : xml + "\n")
                << method << " " << text.size();
        }
    }
}

TEST(Facade, MessagesAndTerminate) {
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    CVovidString text =
        vs(stylesheet("<xsl:template match='/'>a<xsl:message terminate='yes'>stop"
                      "</xsl:message></xsl:template>"));
    ModifiedInputSource source(&text);
    processor.parseXSL(&source);
    TempDir dir;
    CVovidString out = vs((dir.path / "out.xml").string());
    try {
        processor.transformWithPreviousStylesheet(vs(dir.write("in.xml", "<doc/>")), out);
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), 8254);
        EXPECT_EQ(narrow(e.getMessage()), "stop");
    }
    EXPECT_TRUE(processor.stoppedByMessage());
    // No half-written result is left behind.
    EXPECT_FALSE(fs::exists(narrow(out)));
}

// ---------------------------------------------------------------------------
// The driver

// A path as one word of a shell command (the scratch folder's name holds blanks).
std::string q(const std::string& path) {
    return "'" + path + "'";
}

int runDriver(const std::string& args, std::string* err = nullptr) {
    const std::string cmd = std::string(XSLTRUN_PATH) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string text;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) text += buf;
    const int status = p ? pclose(p) : -1;
    if (err) *err = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a shell command writes to its standard output; its exit status in *status.
std::string commandOutput(const std::string& command, int* status = nullptr) {
    FILE* p = popen(command.c_str(), "r");
    std::string text;
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) text += buf;
    const int rc = p ? pclose(p) : -1;
    if (status) *status = rc;
    return text;
}

TEST(Driver, ExitCodes) {
    const std::string data = std::string(STYLEPROC_SHARED_DIR) + "/testdata/xslt/";
    if (!std::filesystem::exists(data + "REC/test-6.1.xsl"))
        GTEST_SKIP() << "the shared XSLT test data is not at " << data;
    TempDir dir;
    std::string err;
    EXPECT_EQ(runDriver(data + "REC/test-6.1.xsl " + data + "REC/test-6.1.xml"), 5);
    EXPECT_EQ(runDriver(data + "namespaces/extra2.xsl " + data + "namespaces/extra2.xml", &err), 6);
    EXPECT_NE(err.find("8282"), std::string::npos) << err;
    const std::string in = dir.write("in.xml", "<doc/>");
    EXPECT_EQ(runDriver(q(dir.write("bad.xsl", "<xsl:stylesheet")) + " " + q(in)), 4);
    EXPECT_EQ(runDriver(q(dir.write("m.xsl",
                                    stylesheet("<xsl:template match='/'><xsl:message "
                                               "terminate='yes'>m</xsl:message></xsl:template>"))) +
                        " " + q(in)),
              10);
    // An unwritable target: its folder is a regular file.
    const std::string notAFolder = dir.write("plain", "x");
    EXPECT_EQ(runDriver("-o " + q(notAFolder + "/out.xml") + " " +
                        q(dir.write("ok.xsl", stylesheet(""))) + " " + q(in)),
              11);
    // A comment the output encoding cannot hold is an output error.
    EXPECT_EQ(runDriver(q(dir.write("c.xsl",
                                    "<xsl:stylesheet version='1.0' "
                                    "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                    "<xsl:output encoding='US-ASCII'/><xsl:template match='/'>"
                                    "<xsl:comment>&#233;</xsl:comment></xsl:template>"
                                    "</xsl:stylesheet>")) +
                        " " + q(in)),
              11);
    EXPECT_EQ(runDriver(q(dir.write("ok2.xsl", stylesheet(""))) + " " +
                        q((dir.path / "missing.xml").string())),
              6);
    EXPECT_EQ(runDriver("--stringparam p \"it's \\\"q\\\"\" " +
                            q(dir.write(
                                "p.xsl",
                                stylesheet("<xsl:param name='p'/><xsl:template match='/'>"
                                           "<xsl:message><xsl:value-of select='$p'/></xsl:message>"
                                           "</xsl:template>"))) +
                            " " + q(in),
                        &err),
              0);
    EXPECT_NE(err.find("it's \"q\""), std::string::npos) << err;
}

// Output in the encodings of the platform's code pages; an encoding no
// writer knows is written and declared as UTF-8. Input in those encodings
// is read.
TEST(Driver, EncodingsOfTheCodePages) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    struct Case {
        const char* encoding;
        const char* declared;
        const char* bytes;
    } cases[] = {
        {"windows-1251", "windows-1251", "\xC0\xF0\xE3\xEE &#233;"},
        {"windows-1252", "windows-1252", "&#1040;&#1088;&#1075;&#1086; \xE9"},
        {"KOI8-R", "KOI8-R", "\xE1\xD2\xC7\xCF &#233;"},
        {"x-unknown", "UTF-8", "\xD0\x90\xD1\x80\xD0\xB3\xD0\xBE \xC3\xA9"},
        {"utf-8", "UTF-8", "\xD0\x90\xD1\x80\xD0\xB3\xD0\xBE \xC3\xA9"},
    };
    for (const Case& c : cases) {
        const std::string xsl =
            dir.write("e.xsl",
                      "<xsl:stylesheet version='1.0' "
                      "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:output encoding='" +
                          std::string(c.encoding) +
                          "'/><xsl:template match='/'><r>&#x410;&#x440;&#x433;&#x43E; &#xE9;</r>"
                          "</xsl:template></xsl:stylesheet>");
        const std::string out = (dir.path / "out.xml").string();
        std::string err;
        ASSERT_EQ(runDriver("-o " + q(out) + " " + q(xsl) + " " + q(in), &err), 0) << err;
        EXPECT_EQ(readFile(out), "<?xml version=\"1.0\" encoding=\"" + std::string(c.declared) +
                                     "\"?>\n<r>" + c.bytes + "</r>\n")
            << c.encoding;
        // Read back by the processor's own parser.
        const std::string back =
            dir.write("back.xsl", stylesheet("<xsl:output method='text' encoding='UTF-8'/>"
                                             "<xsl:template match='/'><xsl:value-of select='r'/>"
                                             "</xsl:template>"));
        int status = -1;
        const std::string text =
            commandOutput(std::string(XSLTRUN_PATH) + " " + q(back) + " " + q(out), &status);
        EXPECT_EQ(status, 0) << c.encoding;
        EXPECT_EQ(text, "\xD0\x90\xD1\x80\xD0\xB3\xD0\xBE \xC3\xA9") << c.encoding;
    }
}

// Files named in UTF-8 in folders named in UTF-8: an include of
// "sub dir é/inc.xsl" and document('é.xml') read those files, and xsltrun -o
// writes the file it names ("Über.xml", not a name made of its bytes).
TEST(Driver, FilesNamedInUtf8) {
    TempDir dir;
    for (const char* name : testsupport::kPathNames) {
        SCOPED_TRACE(name);
        const std::string at = std::string(name) + "/";
        dir.write(at + "sub dir é/inc.xsl",
                  stylesheet("<xsl:template name='i'>inc</xsl:template>"));
        dir.write(at + "é.xml", "<o>doc</o>");
        // A letter beyond ASCII right before the extension, and a 4-byte character.
        dir.write(at + "sub/incé.xsl", stylesheet("<xsl:template name='j'>j</xsl:template>"));
        dir.write(at + "my 😀 é.xml", "<o>4</o>");
        const std::string xsl = dir.write(
            at + "s.xsl",
            stylesheet("<xsl:include href='sub dir é/inc.xsl'/><xsl:include href='sub/incé.xsl'/>"
                       "<xsl:output method='text'/>"
                       "<xsl:template match='/'><xsl:call-template name='i'/>,"
                       "<xsl:value-of select=\"document('é.xml')/o\"/>"
                       "<xsl:call-template name='j'/>"
                       "<xsl:value-of select=\"document('my 😀 é.xml')/o\"/></xsl:template>"));
        const std::string in = dir.write(at + "café.xml", "<doc/>");
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        CStringBuffer buffer(nullptr);
        try {
            processor.parseXSL(vs(xsl));
            processor.transformWithPreviousStylesheet(vs(in), &buffer);
            EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "inc,docj4");
        } catch (const XSLTException& e) {
            ADD_FAILURE() << e.getNumber() << " " << narrow(e.getMessage());
        }
        const std::string out = (dir.path / name / "Über.xml").string();
        std::string err;
        EXPECT_EQ(runDriver("-o " + q(out) + " " + q(xsl) + " " + q(in), &err), 0) << err;
        EXPECT_EQ(readFile(out), "inc,docj4");
    }
}

// The "file:" URI of a path, each byte outside the unreserved ones escaped.
std::string fileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char ch : path) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (std::isalnum(b) || std::strchr("/-._~", ch)) {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri;
}

// The file names xsltrun and xpatheval are given are the file system's bytes:
// folders named in CP932 bytes (no UTF-8), or holding "%", "#", "?" and
// blanks, given as absolute names, as names relative to such a folder as
// the current one, and as "file:" URIs taken as written. The stylesheet's
// own document (document("")) and a document beside it are read from there.
TEST(Driver, FileNamesAreTheFileSystemsBytes) {
    TempDir dir;
    for (const char* folder : {"\x83\x5C \x83\x7C", "\xDA\xB0\xC4", "Über 100% #1", "q?a=1"}) {
        SCOPED_TRACE(testing::PrintToString(folder));
        const std::string at = (dir.path / folder).string() + "/";
        dir.write(std::string(folder) + "/d.xml", "<o>beside</o>");
        dir.write(std::string(folder) + "/s.xsl",
                  stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                             "<xsl:value-of select=\"name(document('')/*)\"/>,"
                             "<xsl:value-of select=\"document('d.xml')/o\"/>,"
                             "<xsl:value-of select='/doc'/></xsl:template>"));
        dir.write(std::string(folder) + "/in.xml", "<doc>in</doc>");
        const std::string want = "xsl:stylesheet,beside,in";
        struct Way {
            const char* how;
            std::string in;  // what the command line names the files by: a prefix
            std::string cd;  // a shell command run first
        } ways[] = {
            {"absolute", at, ""},
            {"relative", "", "cd " + q(at) + " && "},
            {"relative with ./", "./", "cd " + q(at) + " && "},
            {"file URI", fileUri(at), ""},
        };
        for (const Way& w : ways) {
            SCOPED_TRACE(w.how);
            std::remove((at + "out.txt").c_str());
            int status = -1;
            EXPECT_EQ(commandOutput(w.cd + XSLTRUN_PATH + " -o " + q(w.in + "out.txt") + " " +
                                        q(w.in + "s.xsl") + " " + q(w.in + "in.xml") + " 2>&1",
                                    &status),
                      "");
            EXPECT_EQ(status, 0);
            EXPECT_EQ(readFile(at + "out.txt"), want);
            EXPECT_EQ(commandOutput(w.cd + XPATHEVAL_PATH + " " + q(w.in + "in.xml") +
                                        " 'string(/doc)' 2>&1",
                                    &status),
                      "in\n");
            EXPECT_EQ(status, 0);
        }
    }
    // A URI other than "file:" is taken as written, not as a name in the current folder.
    int status = -1;
    const std::string err =
        commandOutput(std::string(XPATHEVAL_PATH) + " http://127.0.0.1:1/n.xml . 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(err.find("file:"), std::string::npos) << err;
}

// xsltrun runs a tail-recursive named template 10,000 calls deep.
TEST(Driver, DeepRecursion) {
    TempDir dir;
    const std::string xsl = dir.write(
        "deep.xsl",
        stylesheet("<xsl:output method='text'/><xsl:template match='/'><xsl:call-template "
                   "name='t'><xsl:with-param name='n' select='10000'/></xsl:call-template>"
                   "</xsl:template><xsl:template name='t'><xsl:param name='n'/><xsl:choose>"
                   "<xsl:when test='$n = 0'>done</xsl:when><xsl:otherwise><xsl:call-template "
                   "name='t'><xsl:with-param name='n' select='$n - 1'/></xsl:call-template>"
                   "</xsl:otherwise></xsl:choose></xsl:template>"));
    int status = -1;
    EXPECT_EQ(commandOutput(
                  std::string(XSLTRUN_PATH) + " " + q(xsl) + " " + q(dir.write("in.xml", "<doc/>")),
                  &status),
              "done");
    EXPECT_EQ(status, 0);
}

// Without the message library of its language beside it, every text is the
// fallback "Unknown Error.", 8254's too (the driver and its libraries copied
// to a folder of their own, without the message libraries).
TEST(Driver, MessageTextsWithoutTheirLibrary) {
    TempDir dir;
    const fs::path bin = fs::path(XSLTRUN_PATH).parent_path();
    for (const char* file :
         {"xsltrun", "styleproc.so", "xmlbase.so", "markscan.so", "platform.so", "platform_com.so"})
        fs::copy_file(bin / file, dir.path / file);
    const std::string xsl =
        dir.write("s.xsl", stylesheet("<xsl:template match='/'><r/></xsl:template>"));
    const std::string in = dir.write("in.xml", "<doc/>");
    const std::string args = " -o xyz://host/out.xml " + q(xsl) + " " + q(in) + " 2>&1";
    EXPECT_NE(
        commandOutput(XSLTRUN_PATH + args).find("error 8254: Error in specifying an output file."),
        std::string::npos);
    EXPECT_NE(commandOutput(q((dir.path / "xsltrun").string()) + args)
                  .find("error 8254: Unknown Error.Error in specifying an output file."),
              std::string::npos)
        << commandOutput(q((dir.path / "xsltrun").string()) + args);
}

// Devices and pipes named as the output are written straight through.
TEST(Driver, WritesToDevicesAndPipes) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc>text</doc>");
    const std::string xsl = dir.write("t.xsl", stylesheet("<xsl:template match='/'><r>"
                                                          "<xsl:value-of select='doc'/></r>"
                                                          "</xsl:template>"));
    std::string err;
    EXPECT_EQ(runDriver("-o /dev/null " + q(xsl) + " " + q(in), &err), 0) << err;
    // A named pipe with a reader on the other end.
    const std::string fifo = (dir.path / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string run =
        std::string(XSLTRUN_PATH) + " -o " + q(fifo) + " " + q(xsl) + " " + q(in);
    int status = -1;
    EXPECT_EQ(commandOutput("timeout 60 cat " + q(fifo) + " & " + run + "; rc=$?; wait; exit $rc",
                            &status),
              "<r>text</r>\n");
    EXPECT_EQ(status, 0);
    // Standard output into a pipe.
    EXPECT_EQ(
        commandOutput(std::string(XSLTRUN_PATH) + " " + q(xsl) + " " + q(in) + " | cat", &status),
        "<r>text</r>\n");
    EXPECT_EQ(status, 0);
}

// The string functions count UTF-16 units (a character beyond U+FFFF is
// two), so a cut may leave half a pair: it is written as U+FFFD (a
// reference where the encoding lacks it) and the rest of the result stays.
TEST(Driver, HalfASurrogatePairCostsNothingElse) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc>ab&#x1F600;cd</doc>");
    struct Case {
        const char* encoding;
        const char* want;
    } cases[] = {
        {"UTF-8",
         "<r a=\"ab\xEF\xBF\xBD\">ab\xEF\xBF\xBD|\xEF\xBF\xBD"
         "cd|\xF0\x9F\x98\x80|6,3<!--\xEF\xBF\xBD--></r>"},
        {"US-ASCII", "<r a=\"ab&#65533;\">ab&#65533;|&#65533;cd|&#128512;|6,3</r>"},
    };
    for (const Case& c : cases) {
        const std::string comment = std::string(c.encoding) == "UTF-8"
                                        ? "<xsl:comment><xsl:value-of select='$h'/>"
                                          "</xsl:comment>"
                                        : "";
        const std::string xsl = dir.write(
            "s.xsl", stylesheet("<xsl:output encoding='" + std::string(c.encoding) +
                                "'/><xsl:template match='/'><xsl:variable name='h' "
                                "select='substring(doc, 3, 1)'/><r a='{substring(doc, 1, 3)}'>"
                                "<xsl:value-of select='substring(doc, 1, 3)'/>|"
                                "<xsl:value-of select='substring(doc, 4)'/>|"
                                "<xsl:value-of select='substring(doc, 3, 2)'/>|"
                                "<xsl:value-of select=\"string-length(doc)\"/>,"
                                "<xsl:value-of select=\"string-length('&#x10400;x')\"/>" +
                                comment + "</r></xsl:template>"));
        const std::string out = (dir.path / "out.xml").string();
        std::string err;
        EXPECT_EQ(runDriver("-o " + q(out) + " " + q(xsl) + " " + q(in), &err), 0) << err;
        EXPECT_EQ(readFile(out), std::string(c.want) + "\n") << c.encoding;
    }
}

// Compiles the stylesheet file and transforms the source file: the result
// (its line feeds at the end taken off), or "error N".
std::string fileRun(const std::string& xsl, const std::string& in) {
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    CStringBuffer buffer(nullptr);
    try {
        processor.parseXSL(vs(xsl));
        processor.transformWithPreviousStylesheet(vs(in), &buffer);
    } catch (const XSLTException& e) {
        return "error " + std::to_string(e.getNumber());
    }
    std::string out = narrow(buffer.mergeStringBuffer());
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// A backslash is a byte of a Linux file name like any other: a module, a
// document and the source whose names hold one are read, in the stylesheet's
// folder and on the command line.
TEST(Driver, FilesNamedWithABackslash) {
    TempDir dir;
    dir.write("sub/in\\c.xsl", stylesheet("<xsl:template name='i'>inc</xsl:template>"));
    dir.write("sub/a\\b.xml", "<o>doc</o>");
    const std::string xsl = dir.write(
        "sub/j.xsl", stylesheet("<xsl:include href='in\\c.xsl'/><xsl:output method='text'/>"
                                "<xsl:template match='/'><xsl:call-template name='i'/>,"
                                "<xsl:value-of select=\"document('a\\b.xml')/o\"/>,"
                                "<xsl:value-of select='name(*)'/></xsl:template>"));
    const std::string in = dir.write("sub/s\\rc.xml", "<src/>");
    EXPECT_EQ(fileRun(xsl, in), "inc,doc,src");
    int status = -1;
    EXPECT_EQ(commandOutput("cd " + q((dir.path / "sub").string()) + " && " +
                                std::string(XSLTRUN_PATH) + " j.xsl 's\\rc.xml'",
                            &status),
              "inc,doc,src");
    EXPECT_EQ(status, 0);
}

// "../" beyond the root of the path stays at the root, as a URI's dot
// segments are removed: an href or a document() reference climbing further
// than the folders it stands in still names the file below the root.
TEST(Driver, DotDotBeyondTheRoot) {
    TempDir dir;
    std::string up;
    for (const char c : dir.path.string())
        if (c == '/') up += "../";
    up += "../../../";  // more than there are folders
    const std::string below = dir.path.string().substr(1) + "/";
    dir.write("m/inc.xsl", stylesheet("<xsl:template name='i'>inc</xsl:template>"));
    dir.write("m/d.xml", "<o>doc</o>");
    const std::string xsl = dir.write(
        "sub/s.xsl", stylesheet("<xsl:include href='" + up + below + "m/inc.xsl'/>"
                                "<xsl:output method='text'/><xsl:template match='/'>"
                                "<xsl:call-template name='i'/>,<xsl:value-of select=\"document('" +
                                up + below + "m/d.xml')/o\"/></xsl:template>"));
    EXPECT_EQ(fileRun(xsl, dir.write("in.xml", "<doc/>")), "inc,doc");
}

// A key() pattern matches every node its key gives: attributes and text as
// well as elements.
TEST(TemplateChoice, KeyPatternsMatchTheNodesOfAnyKind) {
    EXPECT_EQ(
        transform(stylesheet("<xsl:output method='text'/>"
                             "<xsl:key name='ka' match='@id' use='.'/>"
                             "<xsl:key name='kt' match='text()' use='.'/>"
                             "<xsl:key name='ke' match='c' use='@id'/>"
                             "<xsl:template match='/'><xsl:apply-templates "
                             "select='//@id | //text() | //c'/></xsl:template>"
                             "<xsl:template match='node()|@*'>-</xsl:template>"
                             "<xsl:template match=\"key('ka','b')\">[attr b]</xsl:template>"
                             "<xsl:template match=\"key('kt','two')\">[text two]</xsl:template>"
                             "<xsl:template match=\"key('ke','a')\">[elem a]</xsl:template>"),
                  "<r><c id='a'>one</c><c id='b'>two</c></r>"),
        "[elem a]---[attr b][text two]");
}

// The attributes of xsl:sort and its key are evaluated whatever the number of
// nodes: a stylesheet's error does not wait for data with two nodes.
TEST(Sorting, ErrorsDoNotDependOnTheNumberOfNodes) {
    for (const char* sort : {"<xsl:sort select='$nope'/>", "<xsl:sort order='{$nope}'/>"}) {
        for (const char* source : {"<r><i>one</i></r>", "<r><i>one</i><i>two</i></r>"}) {
            EXPECT_EQ(failure(stylesheet(std::string("<xsl:template match='/'><xsl:for-each "
                                                     "select='r/i'>") +
                                         sort + "<xsl:value-of select='.'/></xsl:for-each>"
                                                "</xsl:template>"),
                              source),
                      8234)
                << sort << " " << source;
        }
    }
}

TEST(CompileErrors, DeclarationsOfTheStylesheet) {
    struct Case {
        const char* body;
        int number;
    } cases[] = {
        // xsl:stylesheet or xsl:transform inside a stylesheet, also in
        // forwards-compatible mode.
        {"<xsl:stylesheet version='1.0'/>", 8202},
        {"<xsl:transform version='1.0'/>", 8202},
        // xsl:import inside a template is refused by the import's own test.
        {"<xsl:template match='/'><xsl:import href='imp.xsl'/></xsl:template>", 8280},
        // A key's match pattern is compiled with the stylesheet.
        {"<xsl:key name='k' match='a[' use='.'/>", 8195},
        // White space kept by xml:space before a template's parameters.
        {"<xsl:template name='t' xml:space='preserve'>  <xsl:param name='a'/>\n"
         "<xsl:param name='b'/>x</xsl:template>",
         0},
        {"<xsl:template name='t' xml:space='preserve'> x <xsl:param name='a'/></xsl:template>",
         8281},
        // Values as written: a name with white space around it is another
        // name, white space alone no expression.
        {"<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
         "<xsl:template name=' t '>T</xsl:template>",
         8197},
        {"<xsl:variable name='v' select='  '/>", kXsltBadExpression},
        // An attribute set of xsl:element or xsl:copy is looked up where the
        // instruction runs: code that never runs cannot fail.
        {"<xsl:template name='never'><xsl:element name='o' use-attribute-sets='q:s'/>"
         "<xsl:copy use-attribute-sets='q:s'/><o xsl:use-attribute-sets='q:s'/></xsl:template>",
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure(stylesheet(c.body)), c.number) << c.body;
        std::string forwards = stylesheet(c.body);
        forwards.replace(forwards.find("version='1.0'"), 13, "version='2.0'");
        EXPECT_EQ(failure(forwards), c.number) << "forwards-compatible: " << c.body;
    }
    EXPECT_EQ(transform(stylesheet("<xsl:template match='/'><xsl:call-template name='t'>"
                                   "<xsl:with-param name='a' select='1'/></xsl:call-template>"
                                   "</xsl:template><xsl:template name='t' xml:space='preserve'>"
                                   "  <xsl:param name='a'/><o><xsl:value-of select='$a'/></o>"
                                   "</xsl:template>"),
                        "<doc/>"),
              "  <o>1</o>");
    for (const char* instruction : {"<xsl:element name='o' use-attribute-sets='q:s'/>",
                                    "<xsl:copy use-attribute-sets='q:s'/>",
                                    "<o xsl:use-attribute-sets='q:s'/>"})
        EXPECT_EQ(failure(stylesheet(std::string("<xsl:template match='/'>") + instruction +
                                     "</xsl:template>")),
                  8205)
            << instruction;
}

// A literal result element as the document element of an included or
// imported module is a template for "/", as in the principal module.
TEST(Inclusion, SimplifiedModulesAndSchemesInAnyCase) {
    TempDir dir;
    const std::string simplified =
        "<out xsl:version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:value-of select='count(//a)'/></out>";
    dir.write("simple.xsl", simplified);
    const std::string in = dir.write("in.xml", "<r><a/><a/></r>");
    const std::string head = "<xsl:stylesheet version='1.0' "
                             "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    EXPECT_EQ(fileRun(dir.write("inc.xsl", head + "<xsl:output omit-xml-declaration='yes'/>"
                                                  "<xsl:include href='simple.xsl'/></xsl:stylesheet>"),
                      in),
              "<out>2</out>");
    // Imported: its own, lower precedence; the importing module's rule wins.
    EXPECT_EQ(fileRun(dir.write("imp.xsl", head + "<xsl:import href='simple.xsl'/>"
                                                  "<xsl:output omit-xml-declaration='yes'/>"
                                                  "<xsl:template match='/'>own</xsl:template>"
                                                  "</xsl:stylesheet>"),
                      in),
              "own");
    EXPECT_EQ(fileRun(dir.write("imp2.xsl", head + "<xsl:import href='simple.xsl'/>"
                                                   "<xsl:output omit-xml-declaration='yes'/>"
                                                   "</xsl:stylesheet>"),
                      in),
              "<out>2</out>");
    // An element of the XSLT namespace other than a stylesheet is no module.
    dir.write("tpl.xsl",
              "<xsl:template match='/' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>");
    EXPECT_EQ(fileRun(dir.write("bad.xsl", head + "<xsl:include href='tpl.xsl'/></xsl:stylesheet>"),
                      in),
              "error 8276");
    // A prefix of xsl:strip-space resolves in the module that declares it,
    // not in the stylesheet that includes the module (XSLT 1.0, 2.4).
    dir.write("strip.xsl", head + "<xsl:strip-space elements='p:*'/></xsl:stylesheet>");
    EXPECT_EQ(fileRun(dir.write("strips.xsl", "<xsl:stylesheet version='1.0' xmlns:p='urn:p' "
                                              "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                              "<xsl:include href='strip.xsl'/></xsl:stylesheet>"),
                      in),
              "error 8214");
    dir.write("strip2.xsl", "<xsl:stylesheet version='1.0' xmlns:p='urn:p' "
                            "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                            "<xsl:strip-space elements='p:*'/></xsl:stylesheet>");
    EXPECT_EQ(fileRun(dir.write("strips2.xsl", head + "<xsl:output method='text'/>"
                                                     "<xsl:include href='strip2.xsl'/>"
                                                     "<xsl:template match='/'><xsl:value-of "
                                                     "select='count(//text())'/></xsl:template>"
                                                     "</xsl:stylesheet>"),
                      dir.write("ws.xml", "<p:r xmlns:p='urn:p'> <p:a> </p:a> </p:r>")),
              "0");
    // URI schemes are case-insensitive (RFC 3986, 3.1): "File:///" is a file URI.
    dir.write("y.xsl", head + "<xsl:template name='y'>Y</xsl:template></xsl:stylesheet>");
    const std::string absolute = "File://" + (dir.path / "y.xsl").string();
    EXPECT_EQ(fileRun(dir.write("mixed.xsl", head + "<xsl:output method='text'/><xsl:include href='" +
                                                 absolute + "'/><xsl:template match='/'>"
                                                 "<xsl:call-template name='y'/></xsl:template>"
                                                 "</xsl:stylesheet>"),
                      in),
              "Y");
}

// An unparsed entity's URI resolves against the entity that declared it,
// its "." and ".." segments taken out as document() takes them out.
TEST(XsltFunctions, UnparsedEntityUriResolvesAgainstTheDeclaringEntity) {
    TempDir dir;
    dir.write("dtd/x.dtd", "<!NOTATION gif SYSTEM 'gif'>"
                           "<!ENTITY pic SYSTEM 'pic.gif' NDATA gif>"
                           "<!ENTITY up SYSTEM '../img/up.gif' NDATA gif>");
    const std::string in = dir.write(
        "sub/d.xml", "<!DOCTYPE d SYSTEM '../dtd/x.dtd' [<!ENTITY here SYSTEM './h/../h.gif' "
                     "NDATA gif><!ENTITY esc SYSTEM 'a%2Fb%3Fc.gif' NDATA gif>]><d/>");
    const std::string xsl = dir.write(
        "s.xsl", stylesheet("<xsl:output method='text'/><xsl:template match='/'>"
                            "<xsl:value-of select=\"unparsed-entity-uri('pic')\"/>|"
                            "<xsl:value-of select=\"unparsed-entity-uri('up')\"/>|"
                            "<xsl:value-of select=\"unparsed-entity-uri('here')\"/>|"
                            "<xsl:value-of select=\"unparsed-entity-uri('esc')\"/>"
                            "</xsl:template>"));
    const std::string got = fileRun(xsl, in);
    const std::string base = narrow(ModifiedSAXParser::toEscapedURI(vs(dir.path.string())));
    // Escapes stay as written: an escaped "/" or "?" is not the character.
    EXPECT_EQ(got, base + "/dtd/pic.gif|" + base + "/img/up.gif|" + base + "/sub/h.gif|" + base +
                       "/sub/a%2Fb%3Fc.gif");
}

// xsl:apply-imports looks for rules in the mode of the current template
// rule, which xsl:call-template does not change (XSLT 1.0, 5.6 and 6).
TEST(TemplateChoice, ApplyImportsInANamedTemplateKeepsTheRulesMode) {
    TempDir dir;
    const std::string head = "<xsl:stylesheet version='1.0' "
                             "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    dir.write("imp.xsl", head + "<xsl:template match='b'>[IMP-default]</xsl:template>"
                                "<xsl:template match='b' mode='m'>[IMP-m]</xsl:template>"
                                "</xsl:stylesheet>");
    const std::string xsl = dir.write(
        "main.xsl", head + "<xsl:import href='imp.xsl'/><xsl:output omit-xml-declaration='yes'/>"
                           "<xsl:template match='/'><o><xsl:apply-templates select='a/b' "
                           "mode='m'/></o></xsl:template>"
                           "<xsl:template match='b' mode='m'><xsl:call-template name='n'/>"
                           "</xsl:template><xsl:template name='n'><xsl:apply-imports/>"
                           "</xsl:template></xsl:stylesheet>");
    EXPECT_EQ(fileRun(xsl, dir.write("in.xml", "<a><b/></a>")), "<o>[IMP-m]</o>");
}

// Output the encoding cannot hold where a reference would not be read back
// (an html comment, instruction or script, any text of the text method)
// fails the output, as in the xml method's markup.
TEST(Serializer, WhatNoReferenceCanStandForFailsTheOutput) {
    struct Case {
        const char* output;
        const char* body;
        const char* want;  // the result, or "error N"
    } cases[] = {
        {"method='html' encoding='US-ASCII'", "<html><xsl:comment>caf&#233;</xsl:comment></html>",
         "error 8192"},
        {"method='html' encoding='US-ASCII'",
         "<html><xsl:processing-instruction name='p'>&#233;</xsl:processing-instruction></html>",
         "error 8192"},
        {"method='html' encoding='US-ASCII'", "<html><script>var s = 'caf&#233;';</script></html>",
         "error 8192"},
        {"method='html' encoding='ISO-8859-1'", "<html><script>var s = 'caf&#233;';</script></html>",
         "<html>\n  <script>var s = 'caf?';</script>\n</html>"},
        {"method='html' encoding='windows-1252'", "<html><xsl:comment>&#x3042;</xsl:comment></html>",
         "error 8192"},
        {"method='text' encoding='iso-8859-1'", "A&lt;&#x3042;B", "error 8192"},
        {"method='text' encoding='Shift_JIS'", "A&#x3042;&#xE9;", "error 8192"},
        {"method='text' encoding='Shift_JIS'", "A&#x3042;", "A??"},
        {"method='xml' encoding='Shift_JIS'", "<r><xsl:comment>&#xE9;</xsl:comment></r>",
         "error 8192"},
        // A carriage return in text is a reference: raw, a reader takes it
        // for a line feed (XML 1.0, 2.11).
        {"method='xml'", "<r><xsl:value-of select=\"'a&#13;b'\"/></r>", "<r>a&#13;b</r>"},
    };
    TempDir dir;
    const std::string in = dir.write("in.xml", "<doc/>");
    for (const Case& c : cases) {
        const std::string xsl =
            dir.write("s.xsl", stylesheet(std::string("<xsl:output ") + c.output +
                                          "/><xsl:template match='/'>" + c.body +
                                          "</xsl:template>"));
        ModifiedSAXParser parser;
        QXSLT processor(&parser);
        const std::string path = (dir.path / "out.txt").string();
        fs::remove(path);
        CVovidString out = vs(path);
        std::string got;
        try {
            processor.parseXSL(vs(xsl));
            processor.transformWithPreviousStylesheet(vs(in), out);
            got = readFile(path);
            for (char& ch : got)
                if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
            while (!got.empty() && got.back() == '\n') got.pop_back();
            const std::size_t declaration = got.find("?>");
            if (got.rfind("<?xml", 0) == 0 && declaration != std::string::npos)
                got.erase(0, declaration + 2);
        } catch (const XSLTException& e) {
            got = "error " + std::to_string(e.getNumber());
            EXPECT_FALSE(fs::exists(path)) << c.body;  // nothing half-written
        }
        EXPECT_EQ(got, c.want) << c.output << " " << c.body;
    }
}

// The text method writes every text event unchanged, ignorable white space
// among them.
TEST(Serializer, TextTargetWritesIgnorableWhiteSpace) {
    std::unique_ptr<OutputTarget> target = makeTextTarget();
    CStringBuffer buffer(nullptr);
    CVovidString name = vs("out.txt");
    ModifiedOutputStream stream(name, &buffer);
    stream.initialize(vs(""), vs(""));
    target->setOutputStream(&stream);
    target->startDocument();
    target->characters(vs("A<&"));
    target->ignorableWhitespace(vs(" WS "));
    target->rawCharacters(vs("R"));
    target->cdataSectionCharacters(vs("C"));
    target->endDocument();
    EXPECT_EQ(narrow(buffer.mergeStringBuffer()), "A<& WS RC");
}

// The xml method's target, called directly: a carriage return in text is a
// reference (read back raw it would be a line feed); a character that no XML
// document can hold, not even as a reference, fails the output wherever it
// stands.
TEST(Serializer, XmlTargetCarriageReturnAndCharactersOutsideXml) {
    auto run = [](const std::function<void(OutputTarget&)>& events) {
        CStringBuffer buffer(nullptr);
        CVovidString name = vs("out.xml");
        ModifiedOutputStream stream(name, &buffer);
        stream.initialize(vs(""), vs(""));
        OutputTarget target;
        OutputParameters parameters;
        parameters.omitXmlDeclaration = true;
        target.initialize(parameters);
        target.setOutputStream(&stream);
        target.startDocument();
        AttributeList none;
        NamespaceDeclList noDeclarations;
        target.startElement(vs("r"), none, noDeclarations);
        try {
            events(target);
        } catch (const XSLTException& e) {
            return "error " + std::to_string(e.getNumber()) + narrow(e.getMessage()).substr(
                                                                 narrow(loadMessageText(8192)).size());
        }
        target.endElement(vs("r"), false);
        target.endDocument();
        std::string out = narrow(buffer.mergeStringBuffer());
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    };
    EXPECT_EQ(run([](OutputTarget& t) { t.characters(vs("a\rb")); }), "<r>a&#13;b</r>");
    const std::string refused = "error 8192 The result holds a character that XML does not allow.";
    const std::u16string outside[] = {u"a\u0001b", u"\u001F", u"x\uFFFE", u"\uFFFF"};
    for (const std::u16string& text : outside) {
        EXPECT_EQ(run([&](OutputTarget& t) { t.characters(vs(text)); }), refused);
        EXPECT_EQ(run([&](OutputTarget& t) { t.comment(vs(text)); }), refused);
        EXPECT_EQ(run([&](OutputTarget& t) { t.rawCharacters(vs(text)); }), refused);
        EXPECT_EQ(run([&](OutputTarget& t) { t.cdataSectionCharacters(vs(text)); }), refused);
        EXPECT_EQ(run([&](OutputTarget& t) { t.processingInstruction(vs("p"), vs(text)); }),
                  refused);
        EXPECT_EQ(run([&](OutputTarget& t) {
                      AttributeList attributes;
                      attributes.addAttribute(vs("a"), vs("CDATA"), vs(text));
                      NamespaceDeclList declarations;
                      t.startElement(vs("e"), attributes, declarations);
                  }),
                  refused);
    }
}

// A pseudo-attribute of xml-stylesheet is found by its name after a space,
// never inside another one's value.
TEST(ResultInstructions, XmlStylesheetPseudoAttributesAreWholeNames) {
    TempDir dir;
    const std::string body =
        "<!DOCTYPE doc [<!ATTLIST xsl:stylesheet id ID #IMPLIED>]>"
        "<doc><xsl:stylesheet id='s1' version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='text'/><xsl:template match='/'>S1</xsl:template></xsl:stylesheet></doc>";
    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    const std::string path = dir.write(
        "t.xml", "<?xml-stylesheet title=\"type=x href=#zz\" type=\"text/xml\" href=\"#s1\"?>" + body);
    CStringBuffer buffer(nullptr);
    std::string got;
    try {
        processor.parseXSL(vs(path));
        processor.transformWithPreviousStylesheet(vs(path), &buffer);
        got = narrow(buffer.mergeStringBuffer());
    } catch (const XSLTException& e) {
        got = std::to_string(e.getNumber());
    }
    EXPECT_EQ(got, "S1");
}

}  // namespace
}  // namespace RAVAZ::test
