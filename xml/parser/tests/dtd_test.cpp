/*
 * Runs small pieces of DTD text through the parser by way of an XmlEventRecorder and compares what
 * comes back, either the recorded event lines or the final error code. The two helpers put the
 * declarations into the internal subset of a minimal document and use a new recorder per call, so
 * an entity declared for one table row is unknown to the next. The last test hands its text to the
 * parser without a DOCTYPE around it, naming the kind of entity it is to be read as.
 */
#include <gtest/gtest.h>

#include "../tools/event_printer.h"
#include "test_util.h"

using namespace RAVAZ;

namespace {

// The events of an internal subset between startDTD and endDTD.
std::string subset(const std::u16string& decls) {
    // The row has to declare whatever entities it refers to, since nothing survives from an
    // earlier call.
    XmlEventRecorder r;
    r.parseText(u"<!DOCTYPE d [" + decls + u"]><d/>");
    std::string out;
    bool inside = false;
    // The order of the checks keeps both markers out of the result: "endDTD" clears the flag
    // before a line could be added, and "startDTD" sets it after.
    for (const auto& l : r.lines()) {
        if (l == "endDTD") inside = false;
        // The bar ends an event. The choice connector is itself printed as "order |", so it shows
        // up as "order ||" in the expected strings, while a sequence gives "order ,|".
        if (inside) out += l + "|";
        if (l == "startDTD") inside = true;
        // Looks at the start of the line and takes errors from outside the subset too. No expected
        // string holds an error, so a row fails when one is recorded even if its events are right.
        if (l.rfind("error", 0) == 0) out += l.substr(0, 12);
    }
    return out;
}

// Gives the recorder's error code for the same wrapped document that subset builds, so a row can
// be moved between the two tables unchanged.
unsigned short errorOf(const std::u16string& decls) {
    XmlEventRecorder r;
    r.parseText(u"<!DOCTYPE d [" + decls + u"]><d/>");
    return r.errorCode();
}

}  // namespace

TEST(Dtd, DeclarationEvents) {
    struct Case {
        std::u16string decl;
        std::string events;
    };
    // Occurrence marks follow what they apply to: "(b|c)*" gives endGroup and then "occurs *".
    // Literals are reported after character references are replaced but with general entities left
    // alone, so 'v&#38;amp;w' becomes "v&amp;w". A public identifier is trimmed and its inner
    // spaces collapsed: ' -//A  B ' becomes "-//A B". Nested sections inside IGNORE are counted
    // but not reported, which is why the inner "]]>" stays part of the ignored text.
    const Case cases[] = {
        {u"<!ELEMENT a EMPTY>", "startElementDecl|elementName \"a\"|content EMPTY|endElementDecl|"},
        {u"<!ELEMENT a (b|c)*>",
         "startElementDecl|elementName \"a\"|startGroup|child \"b\"|order ||child "
         "\"c\"|endGroup|occurs *|"
         "endElementDecl|"},
        {u"<!ELEMENT a (#PCDATA|b)>",
         "startElementDecl|elementName \"a\"|startGroup|child #PCDATA|order ||child "
         "\"b\"|endGroup|endElementDecl|"},
        {u"<!ELEMENT a ((b,c)?|d+)>",
         "startElementDecl|elementName \"a\"|startGroup|startGroup|child \"b\"|order ,|child "
         "\"c\"|endGroup|"
         "occurs ?|order ||child \"d\"|occurs +|endGroup|endElementDecl|"},
        {u"<!ATTLIST a x CDATA #IMPLIED y (p|q) \"p\">",
         "startAttlist|attlistElement \"a\"|startAttDef|attName \"x\"|attType "
         "CDATA|#IMPLIED|endAttDef|"
         "startAttDef|attName \"y\"|startGroup|attToken \"p\"|order ||attToken "
         "\"q\"|endGroup|startDefault|"
         "default \"p\"|endDefault|endAttDef|endAttlist|"},
        {u"<!ATTLIST a x CDATA #FIXED 'v'>",
         "startAttlist|attlistElement \"a\"|startAttDef|attName \"x\"|attType "
         "CDATA|#FIXED|startDefault|"
         "fixedDefault \"v\"|endDefault|endAttDef|endAttlist|"},
        {u"<!ENTITY e 'v&#38;amp;w'>",
         "startGEDecl|geName \"e\"|startLiteral|literal \"v&amp;w\"|endLiteral|endGEDecl|"},
        {u"<!ENTITY % p SYSTEM 'x'>",
         "startPEDecl|peName \"p\"|externalId SYSTEM|systemId \"x\"|endPEDecl|"},
        {u"<!ENTITY u PUBLIC ' -//A  B ' 'x' NDATA n>",
         "startGEDecl|geName \"u\"|externalId PUBLIC|publicId \"-//A B\"|systemId \"x\"|ndata "
         "\"n\"|endGEDecl|"},
        {u"<!NOTATION n PUBLIC 'p'>",
         "startNotation|notationName \"n\"|externalId PUBLIC|publicId \"p\"|endNotation|"},
        {u"<!ENTITY % p '<!ELEMENT a EMPTY>'>%p;",
         "startPEDecl|peName \"p\"|startLiteral|literal \"<!ELEMENT a "
         "EMPTY>\"|endLiteral|endPEDecl|"
         "startReference|peReference \"p\"|startElementDecl|elementName \"a\"|content "
         "EMPTY|endElementDecl|"
         "endReference|"},
        {u"<!ENTITY % k 'INCLUDE'><![%k;[<!ELEMENT a ANY>]]>",
         "startPEDecl|peName \"k\"|startLiteral|literal "
         "\"INCLUDE\"|endLiteral|endPEDecl|startConditional|"
         "startReference|peReference \"k\"|endReference|keyword "
         "INCLUDE|conditionalContent|startElementDecl|"
         "elementName \"a\"|content ANY|endElementDecl|endConditional|"},
        {u"<!ENTITY % e '<!ELEMENT a'>%e; EMPTY>",
         "startPEDecl|peName \"e\"|startLiteral|literal \"<!ELEMENT a\"|endLiteral|endPEDecl|"
         "startReference|peReference \"e\"|startElementDecl|endReference|elementName \"a\"|"
         "content EMPTY|endElementDecl|"},
        {u"<![IGNORE[ x <![INCLUDE[ y ]]> z ]]>",
         "startConditional|keyword IGNORE|conditionalContent|ignored \" x <![INCLUDE[ y ]]> z "
         "\"|endConditional|"},
        // A parameter entity's text may split a declaration, and is read with spaces around it;
        // its end is reported before the name it held.
        {u"<!ENTITY % e 'd'><!ATTLIST%e;a CDATA 'v'>",
         "startPEDecl|peName \"e\"|startLiteral|literal "
         "\"d\"|endLiteral|endPEDecl|startAttlist|startReference|"
         "peReference \"e\"|endReference|attlistElement \"d\"|startAttDef|attName \"a\"|attType "
         "CDATA|"
         "startDefault|default \"v\"|endDefault|endAttDef|endAttlist|"},
        // A general entity in a default value is read in its place, between the pieces
        // around it.
        {u"<!ENTITY e 'E'><!ATTLIST a x CDATA 'p&e;q'>",
         "startGEDecl|geName \"e\"|startLiteral|literal \"E\"|endLiteral|endGEDecl|"
         "startAttlist|attlistElement \"a\"|startAttDef|attName \"x\"|attType CDATA|"
         "startDefault|default \"p\"|startReference|geReference \"e\"|default \"E\"|"
         "endReference|default \"q\"|endDefault|endAttDef|endAttlist|"},
    };
    for (const Case& k : cases) EXPECT_EQ(subset(k.decl), k.events);
}

TEST(Dtd, DeclarationErrors) {
    struct Case {
        std::u16string decl;
        unsigned short code;
    };
    // Keywords are case-sensitive, so "element", "empty", "cdata", "#implied" and "include" are
    // all refused. Missing white space has its own code by place: 0x1513 before a content model,
    // 0x1522 after an entity name, 0x1531 before NDATA. A percent sign without a name directly
    // after it gives 0x154e both in an entity value ('50%') and between declarations ("% e;");
    // with a name but no semicolon it is 0x154f.
    const Case cases[] = {
        {u"<!ELEMENTS a EMPTY>", 0x1508},
        {u"<!element a EMPTY>", 0x1508},
        {u"<x>", 0x1504},
        {u"<!ELEMENT a empty>", 0x1516},
        {u"<!ELEMENT a (#PCDATA)+>", 0x1515},
        {u"<!ELEMENT a ( # PCDATA )>", 0x1551},
        {u"<!ELEMENT a (b,c|d)>", 0x151c},
        {u"<!ELEMENT a (b c)>", 0x151b},
        {u"<!ELEMENT a ()>", 0x151a},
        {u"<!ELEMENT a(b)>", 0x1513},
        {u"<!ATTLIST a x cdata #IMPLIED>", 0x153b},
        {u"<!ATTLIST a x CDATA #implied>", 0x1544},
        {u"<!ATTLIST a x CDATA #FIXED>", 0x1545},
        {u"<!ATTLIST a x CDATA 'a<b'>", 0x1547},
        {u"<!ENTITY e 'a&b c'>", 0x141e},
        {u"<!ENTITY e 'a& c'>", 0x142b},
        {u"<!ENTITY e '50%'>", 0x154e},
        {u"<!ENTITY e SYSTEM 'x'NDATA n>", 0x1531},
        {u"<!ENTITY % p SYSTEM 'x' NDATA n>", 0x1524},
        {u"<!ENTITY e\"v\">", 0x1522},
        {u"<!ENTITY \"v\">", 0x151f},
        {u"<![include[]]>", 0x150a},
        {u"<![INCLUDE x", 0x150b},
        {u"<![IGNORE x", 0x150d},
        {u"<![INCLUDE[ <!ELEMENT a EMPTY> ]>", 0x1510},
        {u"% e;", 0x154e},
        {u"%e ", 0x154f},
        {u"<!NOTATION n FOO 'x'>", 0x154D},
    };
    // The message narrows the declaration unit by unit, which keeps it readable because the rows
    // are plain ASCII.
    for (const Case& k : cases)
        EXPECT_EQ(errorOf(k.decl), k.code) << std::string(k.decl.begin(), k.decl.end());
}

TEST(Dtd, ExternalSubsetAndInternalParameterText) {
    XmlEventRecorder r;
    // As an external subset the text may open with a text declaration, which needs no version
    // here.
    EXPECT_TRUE(r.parseText(u"<?xml encoding='UTF-8'?><!ELEMENT a EMPTY>",
                            CWynDocParserBaseImpl::kExternalSubset));
    // The DTD events begin at the second recorded line, and the text declaration is reported
    // inside them.
    EXPECT_EQ(r.lines()[1], "startDTD");
    EXPECT_EQ(r.lines()[2], "startTextDecl");
    EXPECT_EQ(r.lines().back(), "endDTD");
    XmlEventRecorder bad;
    // A "]" would close an internal subset. Here there is no bracket to close, so it is stray text
    // and gets the same code as the loose "x" in the parameter entity below.
    bad.parseText(u"<!ELEMENT a EMPTY>]", CWynDocParserBaseImpl::kExternalSubset);
    EXPECT_EQ(bad.errorCode(), 0x1503);
    XmlEventRecorder pe;
    pe.parseText(u"<!ELEMENT a EMPTY> x", CWynDocParserBaseImpl::kInternalPE);
    EXPECT_EQ(pe.errorCode(), 0x1503);
}
