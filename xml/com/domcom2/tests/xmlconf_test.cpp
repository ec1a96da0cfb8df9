// The W3C XML conformance suite through the server: each valid document
// loaded and saved as a string equals the library's own save of it, and the
// server's saved file parses with xmllint; each invalid one, loaded with
// validation, fails with the HRESULT of its validity code and error
// information.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "platform/codepage.h"
#include "testsupport/domcom_fixture.h"
#include "xmltree/dommanager.h"

namespace {

using namespace plat;
using namespace domcom2;
using namespace domcom2_test;
using RAVAZ::CVovidString;
using RAVAZ::CWynDOMManager;

// A relative path, so it depends on the folder the test runs in; suiteCases also takes the root of
// every case path from it.
const char kSuite[] = "../shared/testdata/xmlconf/xmlconf.xml";

std::string utf8(const CVovidString& s) {
    return from_utf16(std::u16string_view(s.getBuffer(), s.length()), kCpUtf8);
}

CVovidString libText(const std::string& s) {
    std::u16string u = to_utf16(s, kCpUtf8);
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, u.data(), u.size());
}

// Callers treat empty text as an attribute that is not there, as suiteCases does with
// RECOMMENDATION.
std::string attr(RAVAZ::CWynElement* e, const char16_t* name) {
    return utf8(e->getAttribute(CVovidString(RAVAZ::g_pETC_MemMngMalloc, name)));
}

struct Case {
    std::string id, type, path;
};

// The XML 1.0 cases of the suite (its lists are external entities of the
// master file).
std::vector<Case> suiteCases() {
    std::vector<Case> cases;
    auto master = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetDisableNamespace(master, true);
    CVovidString path = libText(kSuite);
    CWynDOMManager::LoadFile(master, path);
    RAVAZ::NodeListHandle tests =
        master->getElementsByTagName(CVovidString(RAVAZ::g_pETC_MemMngMalloc, u"TEST"));
    // The suite's folder without the trailing slash, here "../shared/testdata/xmlconf"; the slash
    // is added again when a path is put together.
    const std::string root = std::string(kSuite).substr(0, std::string(kSuite).rfind('/'));
    std::set<std::string> seen;
    for (unsigned long i = 0; i < tests->getLength(); ++i) {
        auto* t = static_cast<RAVAZ::CWynElement*>(tests->itemP(i));
        const std::string rec = attr(t, u"RECOMMENDATION");
        // An empty RECOMMENDATION is kept, as is one like "XML1.0-errata2e"; "NS1.0" differs from
        // the "XML1." prefix and is left out. "XML1.1" has that prefix, so it needs its own test.
        if (attr(t, u"VERSION") == "1.1" || rec == "XML1.1" ||
            (!rec.empty() && rec.compare(0, 5, "XML1.") != 0))
            continue;
        Case c{attr(t, u"ID"), attr(t, u"TYPE"), ""};
        // The first case with an id wins. The test names its saved copies by id, so a repeated one
        // would overwrite an earlier copy.
        if (!seen.insert(c.id).second) continue;
        std::string base;
        // Walks from the innermost parent outwards and puts each base in front: "b/" inside "a/"
        // gives "a/b/". This is plain joining, so the bases must bring their own slashes. The node
        // type is tested before the cast because the document node is a parent too.
        for (RAVAZ::CWynNode* p = t->getParentNodeP(); p; p = p->getParentNodeP())
            if (p->getNodeType() == RAVAZ::CWynNode::ELEMENT_NODE)
                base = attr(static_cast<RAVAZ::CWynElement*>(p), u"xml:base") + base;
        c.path = root + "/" + base + attr(t, u"URI");
        if (!std::ifstream(c.path) && base == "eduni/namespaces/misc/")
            c.path = root + "/eduni/misc/" + attr(t, u"URI");
        cases.push_back(c);
    }
    CWynDOMManager::ReleaseDocument(master);
    return cases;
}

// The library's own load and string save: the text, or the error code.
std::u16string librarySave(const std::string& path, unsigned short* code) {
    auto doc = CWynDOMManager::CreateDocument();
    std::u16string out;
    *code = 0;
    // The text is assigned last, so a library error in the load or the save leaves it empty and
    // the code tells the two outcomes apart.
    try {
        CVovidString p = libText(path);
        CWynDOMManager::LoadFile(doc, p);
        RAVAZ::CStringBuffer buffer(RAVAZ::g_pMemMngMalloc);
        RAVAZ::Node node(doc);
        CWynDOMManager::SaveString(node, buffer);
        const CVovidString text = buffer.mergeStringBuffer();
        out.assign(text.getBuffer(), text.length());
    } catch (const RAVAZ::CQnDOMException& e) {
        *code = e.WCode();
    }
    CWynDOMManager::ReleaseDocument(doc);
    return out;
}

// The library's validating load: 0 when it loads, else its code.
unsigned short libraryValidates(const std::string& path) {
    auto doc = CWynDOMManager::CreateDocument();
    unsigned short code = 0;
    try {
        // Must come before the load, since validation takes place while the document is parsed.
        CWynDOMManager::SetLoadOption(doc, RAVAZ::CDOMManager::ENUM_LOAD_VALIDATION, 1);
        CVovidString p = libText(path);
        CWynDOMManager::LoadFile(doc, p);
    } catch (const RAVAZ::CQnDOMException& e) {
        code = e.WCode();
    }
    CWynDOMManager::ReleaseDocument(doc);
    return code;
}

// One exit status covers the whole list, so false means at least one file failed, not which. The
// copies lie in the scratch folder; the path option lets xmllint look for their DTDs and entities
// in the originals' folder.
bool xmllintReads(const std::vector<std::string>& files, const std::string& dir) {
    std::string cmd = "xmllint --noout --nonet --path '" + dir + "'";
    for (const std::string& f : files) cmd += " '" + f + "'";
    return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

class XmlconfTest : public Domcom2Test {};

TEST_F(XmlconfTest, SavesEqualTheLibrarysAndInvalidDocumentsFailWithTheirCode) {
    if (!std::ifstream(kSuite)) GTEST_SKIP() << "the W3C suite is not at " << kSuite;
    // Without xmllint no copies are saved and the re-read count stays 0; the comparisons with the
    // library still run.
    const bool haveXmllint = std::system("xmllint --version >/dev/null 2>&1") == 0;
    int valid = 0, invalid = 0, parsed = 0;
    // Saved copies by the folder of their original (xmllint runs once per folder).
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> copies;
    for (const Case& c : suiteCases()) {
        // Other types, such as "not-wf", are not tested here.
        if (c.type != "valid" && c.type != "invalid") continue;
        SCOPED_TRACE(c.id + " " + c.path);
        ComPtr<IQnDocument> doc = newDocument();
        VARIANT id = text(c.path.c_str());
        VARIANT_BOOL ok = 0;
        if (c.type == "valid") {
            unsigned short code = 0;
            const std::u16string expected = librarySave(c.path, &code);
            const HRESULT hr = manager_->LoadFile(doc.Get(), id, &ok);
            // The HRESULT is the code plus 0x200 under 0x80040000: code 0x1102 gives 0x1302, hence
            // 0x80041302.
            if (code != 0) {
                // Refused by the library (namespaces are on here): the same code.
                EXPECT_EQ(hr, static_cast<HRESULT>(0x80040000u | (code + 0x200u)));
                VariantClear(&id);
                continue;
            }
            ASSERT_EQ(hr, S_OK);
            Bstr saved;
            ASSERT_EQ(manager_->SaveString(doc.Get(), saved.out()), S_OK);
            EXPECT_EQ(saved.str(), expected);
            ++valid;
            if (haveXmllint) {
                const std::string out = scratch() / (c.id + ".xml");
                VARIANT target = text(out.c_str());
                ASSERT_EQ(manager_->SaveFile(doc.Get(), target, &ok), S_OK);
                VariantClear(&target);
                // The original's path stays with the copy, because a copy that xmllint rejects is
                // judged against it below.
                copies[c.path.substr(0, c.path.rfind('/'))].emplace_back(c.path, out);
            }
        } else {
            // The library's own verdict (a documented deviation loads there too).
            const unsigned short code = libraryValidates(c.path);
            ASSERT_EQ(manager_->SetLoadOption(doc.Get(), ENUM_LOAD_VALIDATION, 1, &ok), S_OK);
            const HRESULT hr = manager_->LoadFile(doc.Get(), id, &ok);
            if (code == 0) {
                EXPECT_EQ(hr, S_OK);
            } else {
                EXPECT_EQ(hr, static_cast<HRESULT>(0x80040000u | (code + 0x200u)));
                // GetErrorInfo returns S_OK only when the thread has an error object, and takes it
                // away, so it is read right after the failed load.
                ComPtr<IErrorInfo> info;
                EXPECT_EQ(GetErrorInfo(0, info.Put()), S_OK);
                // Counts codes 0x1200 to 0x12FF only. A load refused with another code must still
                // match the library's but adds nothing to the total.
                if ((code & 0xFF00u) == 0x1200u) ++invalid;
            }
        }
        VariantClear(&id);
    }
    // Each saved copy parses wherever its original does.
    for (const auto& [dir, pairs] : copies) {
        std::vector<std::string> saved;
        for (const auto& p : pairs) saved.push_back(p.second);
        // The cheap way first: one run for the folder, and if it succeeds all its copies count as
        // parsed.
        if (xmllintReads(saved, dir)) {
            parsed += static_cast<int>(pairs.size());
            continue;
        }
        // After a failed batch each copy runs alone. A rejected copy is accepted only if xmllint
        // rejects its original as well.
        for (const auto& [original, copy] : pairs) {
            if (xmllintReads({copy}, dir))
                ++parsed;
            else
                EXPECT_FALSE(xmllintReads({original}, dir)) << copy << " (from " << original << ")";
        }
    }
    std::printf(
        "%d valid documents saved alike (%d re-read by xmllint), %d invalid ones refused "
        "with a validity code\n",
        valid, parsed, invalid);
    // Without these floors an empty or mostly filtered case list would pass, as the loop would
    // check little or nothing. Valid documents the library refuses are not counted.
    EXPECT_GT(valid, 100);
    EXPECT_GT(invalid, 50);
}

}  // namespace
