// External entities through an entity resolver: what it is asked, and the text, stream or
// system id it answers read in place of the entity.
#include "eventcom/resolver.h"

#include "sax_test_support.h"

namespace saxtest {
namespace {

class Resolver : public EntityResolver {
  public:
    std::string asked;
    std::function<CAdminObject<InputSource>(const std::string&)> answer;
    CAdminObject<InputSource> resolveEntity(const CVovidString& publicId,
                                            const CVovidString& systemId) override {
        const std::string sys = U8(systemId);
        asked += "[" + U8(publicId) + "|" + sys.substr(sys.rfind('/') + 1) + "]";
        return answer ? answer(sys) : CAdminObject<InputSource>();
    }
};

CAdminObject<InputSource> withText(const std::string& text) {
    CAdminObject<InputSource> in(new InputSource());
    in->setText(S(text));
    return in;
}

struct Fixture {
    Files files{"eventcom_resolver"};
    std::string doc;
    Reader r;
    Resolver resolver;
    Fixture() {
        files.add("d.dtd", "<!ATTLIST a b CDATA 'declared'>");
        files.add("e.txt", "entity");
        files.add("other.txt", "redirected");
        doc = files.add("doc.xml",
                        "<!DOCTYPE a PUBLIC '-//T//DTD' 'd.dtd' [<!ENTITY e SYSTEM 'e.txt'>"
                        "<!ENTITY i 'internal'>]><a>&e;&i;</a>");
        r.core->setEntityResolver(&resolver);
    }
};

TEST(EntityResolver, NoAnswerReadsTheEntitiesAsDeclared) {
    Fixture f;
    EXPECT_EQ(f.r.file(f.doc), "");
    EXPECT_EQ(f.resolver.asked, "[-//T//DTD|d.dtd][|e.txt]");  // never the document
    EXPECT_EQ(f.r.rec.log,
              "startDocument\nstartElement(,a,,[|b||CDATA|declared])\ncharacters(entity)\n"
              "characters(internal)\nendElement(,a,)\nendDocument\n");
}

// External parameter entities, between declarations and in an entity value, are read by
// the DTD reader as declared: the resolver is asked for the external subset only.
TEST(EntityResolver, ExternalParameterEntitiesAreReadAsDeclared) {
    Fixture f;
    f.files.add("pe.ent", "<!ATTLIST a b CDATA 'from-pe'>");
    f.files.add("lit.ent", "literal");
    f.files.add("d2.dtd",
                "<!ENTITY % pe SYSTEM 'pe.ent'>%pe;"
                "<!ENTITY % lit SYSTEM 'lit.ent'><!ENTITY v '%lit;'>");
    const std::string doc = f.files.add("doc2.xml", "<!DOCTYPE a SYSTEM 'd2.dtd'><a>&v;</a>");
    f.resolver.answer = [](const std::string& sys) {
        return sys.find("d2.dtd") != std::string::npos ? CAdminObject<InputSource>()
                                                       : withText("<!-- resolved -->");
    };
    EXPECT_EQ(f.r.file(doc), "");
    EXPECT_EQ(f.resolver.asked, "[|d2.dtd]");
    EXPECT_EQ(f.r.rec.log,
              "startDocument\nstartElement(,a,,[|b||CDATA|from-pe])\ncharacters(literal)\n"
              "endElement(,a,)\nendDocument\n");
}

TEST(EntityResolver, AnswersReplaceTheEntities) {
    Fixture f;
    f.resolver.answer = [&](const std::string& sys) {
        if (sys.find("d.dtd") != std::string::npos)
            return withText("<!ATTLIST a b CDATA 'resolved'>");
        CAdminObject<InputSource> in(new InputSource());
        in->setSystemId(S((f.files.dir / "other.txt").string()));
        return in;
    };
    EXPECT_EQ(f.r.file(f.doc), "");
    EXPECT_EQ(f.r.rec.log,
              "startDocument\nstartElement(,a,,[|b||CDATA|resolved])\n"
              "characters(redirected)\ncharacters(internal)\nendElement(,a,)\nendDocument\n");
}

TEST(EntityResolver, StreamAnswerIsDecodedWithItsEncoding) {
    Fixture f;
    f.resolver.answer = [&](const std::string& sys) {
        if (sys.find("e.txt") == std::string::npos) return CAdminObject<InputSource>();
        CAdminObject<InputSource> in(new InputSource());
        in->setByteStream(new MemoryStream("\x82\xa0"));
        in->setEncoding(S("Shift_JIS"));
        return in;
    };
    EXPECT_EQ(f.r.file(f.doc), "");
    EXPECT_NE(f.r.rec.log.find("characters(\xe3\x81\x82)\n"), std::string::npos) << f.r.rec.log;
}

TEST(EntityResolver, FailureEndsTheParse) {
    Fixture f;
    f.resolver.answer = [](const std::string& sys) -> CAdminObject<InputSource> {
        if (sys.find("e.txt") != std::string::npos)
            throw SAXException(static_cast<std::int32_t>(0x80004004));
        return CAdminObject<InputSource>();
    };
    EXPECT_EQ(f.r.file(f.doc), "SAXException 80004004");
    // The core is idle again and the next parse runs.
    f.resolver.answer = nullptr;
    EXPECT_EQ(f.r.file(f.doc), "");
}

TEST(EntityResolver, SystemIdObjectCopiesShareTheirParts) {
    CAdminObject<InputSource> unused;
    Resolver resolver;
    CXmlSystemId declared = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
        S("-//P"), S("file:///x/e.txt"), CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY,
        S(""), S(""), S(""));
    CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId> id(
        new CWynXmlSystemIdEntityResolver(declared, &resolver));
    EXPECT_EQ(U8(id->GetAbsoluteSystemId()), "file:///x/e.txt");
    EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY);
    id->SetResolvedPublicId(S("-//R"));
    CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId> copy(
        new CWynXmlSystemIdEntityResolver(*id.operator->()));
    EXPECT_EQ(U8(copy->GetAbsoluteSystemId()), "file:///x/e.txt");
    EXPECT_EQ(copy.handle()->GetCount(), 1);
    // The copy keeps every field of the original, the resolved public id among them.
    CVovidString copied;
    EXPECT_TRUE(copy->GetResolvedPublicId(copied));
    EXPECT_EQ(U8(copied), "-//R");
    EXPECT_EQ(copy->GetEntityType(), id->GetEntityType());
    CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId> same(id.handle());
    EXPECT_TRUE(same == id);
    EXPECT_TRUE(copy != id);
    CWynXmlSystemIdEntityResolver empty;
    empty.addRef();
    empty = *copy.operator->();
    EXPECT_EQ(empty.GetCount(), 1);  // the target keeps its own count
    EXPECT_EQ(U8(empty.GetAbsoluteSystemId()), "file:///x/e.txt");
    empty.addRef();  // the stack object is never deleted through its count

    // A new object assigned to stays uncounted, so the handle that takes it is its only
    // holder: dropping that handle destroys it and gives back its share of the wrapped id.
    const int wrapped = declared->GetCount();
    auto* fresh = new CWynXmlSystemIdEntityResolver();
    *fresh = *id.operator->();
    EXPECT_EQ(fresh->GetCount(), 0);
    EXPECT_EQ(declared->GetCount(), wrapped + 1);
    {
        CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId> held(fresh);
        EXPECT_EQ(held.handle()->GetCount(), 1);
    }
    EXPECT_EQ(declared->GetCount(), wrapped);
}

}  // namespace
}  // namespace saxtest
