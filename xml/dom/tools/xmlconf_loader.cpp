// Runs the XML 1.0 cases of the W3C XML Conformance Test Suite through the document
// loader, without and with validation:
//   not-wf   refused by both loads;
//   valid    loaded by both;
//   invalid  loaded without validation, refused with it.
// Prints the pass count per category. Exits 0 when every failing case is a documented
// deviation (tools/xmlconf_loader_deviations.txt), 1 otherwise, 77 when the suite is absent.
// With --roundtrip it instead loads each valid case (entities replaced), saves it, and
// compares the canonical forms (xmllint --c14n) of the original and the saved text; 77 when
// xmllint is missing. Deviations of that run are listed as "roundtrip:ID reason".
//   xmlconf_loader [SUITE.xml [DEVIATIONS.txt]] [-v] [--roundtrip]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "xmltree/dommanager.h"

using namespace RAVAZ;

namespace {

// Walks the TEST elements of the suite's master document, works out the file of each case and puts
// it through load() twice, or through roundTrip() once, where xmllint supplies the canonical
// forms. Outcomes are tallied by category in a map. A failure whose id is in the deviation list is
// counted apart; any other raises the unexpected count, which decides the exit status. Strings
// cross between UTF-8 and the library's UTF-16 through utf8() and text().
std::string utf8(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

CVovidString text(const std::string& s) {
    std::u16string u = plat::to_utf16(s, plat::kCpUtf8);
    return CVovidString(g_pETC_MemMngMalloc, u.data(), u.size());
}

// The code and position describe a refusal. They stay 0 after a successful load, and the position
// also stays 0:0 when LoadFile throws.
struct Result {
    bool loaded;
    unsigned short code;
    int line, column;
};

// A new document that is emptied and freed when it goes.
struct OwnedDocument {
    CWynDOMManager::DocumentRef doc = CWynDOMManager::CreateDocument();
    ~OwnedDocument() { CWynDOMManager::ReleaseDocument(doc); }
};

// A refusal can arrive in two ways, as a false return with the error kept on the document or as a
// thrown CQnDOMException. Both end up in the Result, so one bad case does not stop the run.
Result load(const std::string& path, bool validate) {
    OwnedDocument owned;
    auto& doc = owned.doc;
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION, 1);
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, validate ? 1 : 0);
    CWynDOMManager::SetDisableNamespace(doc, true);  // XML 1.0 cases, names may hold colons
    CVovidString p = text(path);
    Result r{false, 0, 0, 0};
    try {
        r.loaded = CWynDOMManager::LoadFile(doc, p);
    } catch (const CQnDOMException& e) {
        r.code = e.WCode();
        return r;
    }
    if (!r.loaded) {
        // The error is fetched from the document, so it has to be read before owned releases it on
        // return.
        CQnDOMException e = CWynDOMManager::GetQnDOMException(doc);
        r.code = e.WCode();
        r.line = e.GetLine();
        r.column = e.GetColumn();
    }
    return r;
}

// XML 1.0 text cannot hold the character 0x01, so no canonical form can be equal to this marker.
const char kFailed[] = "\x01 failed";

// Returns what the command printed. A nonzero exit status replaces the output with kFailed, so a
// partial text is not taken for a canonical form.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) return kFailed;
    return out;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    // A quote inside the text closes the quoting, adds an escaped quote and opens it again: a'b
    // becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Load, save, compare canonically; an empty result is a pass, "skip" when the peer cannot
// read the original.
std::string roundTrip(const std::string& path, const std::string& saved) {
    // The saved copy lies in another folder, so xmllint is given the original's folder as a search
    // path for the DTD and entities named relative to it.
    std::string dir = path.substr(0, path.rfind('/'));
    std::string original = run("xmllint --nonet --c14n " + quoted(path) + " 2>/dev/null");
    if (original == kFailed) return "skip";
    OwnedDocument owned;
    auto& doc = owned.doc;
    CWynDOMManager::SetDisableNamespace(doc, true);
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 1);
    // Canonical XML writes out the attributes a DTD supplies by default, so the saved text has to
    // carry them too.
    CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_DEFAULTED_ATTR, 1);
    CVovidString p = text(path), target = text(saved);
    try {
        CWynDOMManager::LoadFile(doc, p);
        Node node(doc);
        CWynDOMManager::SaveFile(node, target);
    } catch (const CQnDOMException& e) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "load or save failed: 0x%04X", e.WCode());
        return buf;
    }
    std::string copy =
        run("xmllint --nonet --c14n --path " + quoted(dir) + " " + quoted(saved) + " 2>/dev/null");
    if (copy == kFailed) return "the saved text does not parse";
    if (copy != original) return "canonical forms differ";
    return "";
}

std::string attr(CWynElement* e, const char16_t* name) {
    return utf8(e->getAttribute(CVovidString(g_pETC_MemMngMalloc, name)));
}

// Keeps a case unless one of its attributes rules it out; an empty value rules out nothing. An
// EDITION of "5" is dropped, while "1 2 3 4" is kept because one digit from 1 to 4 is enough.
bool isXml10(CWynElement* t) {
    if (attr(t, u"VERSION") == "1.1") return false;
    std::string rec = attr(t, u"RECOMMENDATION");
    // "XML1.0-errata2e" passes this prefix test and "NS1.0" does not. "XML1.1" passes as well,
    // which is why it is refused separately below.
    if (!rec.empty() && rec.compare(0, 5, "XML1.") != 0) return false;
    if (rec == "XML1.1") return false;
    std::string edition = attr(t, u"EDITION");
    if (!edition.empty() && edition.find_first_of("1234") == std::string::npos) return false;
    return true;
}

// A bare file name gives ".", since an empty result would turn root + "/" into a path from the
// file system's root.
std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    std::string suite = "../shared/testdata/xmlconf/xmlconf.xml";
    std::string deviationsFile;
    bool verbose = false, roundtrip = false;
    // Options may stand anywhere; what remains is taken in order as the suite and the deviation
    // list.
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--roundtrip") == 0)
            roundtrip = true;
        else
            positional.push_back(argv[i]);
    }
    if (!positional.empty()) suite = positional[0];
    if (positional.size() > 1) deviationsFile = positional[1];
    if (deviationsFile.empty()) {
        const char* src = std::getenv("ORVANE_SOURCE_DIR");
        deviationsFile =
            std::string(src ? src : ".") + "/xml/dom/tools/xmlconf_loader_deviations.txt";
    }
    if (!std::ifstream(suite)) {
        std::printf("SKIPPED: the W3C XML conformance suite is not at %s\n", suite.c_str());
        return 77;
    }
    if (roundtrip && std::system("xmllint --version >/dev/null 2>&1") != 0) {
        std::printf("SKIPPED: xmllint is not installed\n");
        return 77;
    }
    char tmpdir[] = "/tmp/xmlconf_roundtripXXXXXX";
    // mkdtemp replaces the X's in tmpdir itself, so the saved path can be built only after this
    // call. Without --roundtrip no folder is made.
    if (roundtrip && !mkdtemp(tmpdir)) return 1;
    const std::string saved = std::string(tmpdir) + "/saved.xml";
    std::map<std::string, std::string> deviations;
    {
        std::ifstream in(deviationsFile);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string id, reason;
            fields >> id;
            // The reason keeps the blank that followed the id, so the verbose message prints it
            // straight after its colon.
            std::getline(fields, reason);
            bool trip = id.compare(0, 10, "roundtrip:") == 0;
            // Only entries for the current kind of run are kept. "roundtrip:abc" is stored as
            // "abc" with --roundtrip and ignored without it, so both kinds are looked up by the
            // plain id.
            if (trip != roundtrip) continue;
            deviations[trip ? id.substr(10) : id] = reason;
        }
    }

    // The suite's own lists are external entities of its master file.
    OwnedDocument ownedMaster;
    auto& master = ownedMaster.doc;
    CWynDOMManager::SetDisableNamespace(master, true);
    CVovidString suitePath = text(suite);
    try {
        CWynDOMManager::LoadFile(master, suitePath);
    } catch (const CQnDOMException& e) {
        std::printf("cannot read the suite %s: error 0x%04X at %d:%d\n", suite.c_str(), e.WCode(),
                    e.GetLine(), e.GetColumn());
        return 1;
    }
    NodeListHandle tests = master->getElementsByTagName(CVovidString(g_pETC_MemMngMalloc, u"TEST"));

    struct Count {
        int run = 0, passed = 0, deviating = 0;
    };
    std::map<std::string, Count> counts;
    int unexpected = 0;
    std::set<std::string> seen, listedSeen;
    const std::string root = dirOf(suite);
    for (unsigned long i = 0; i < tests->getLength(); ++i) {
        auto* t = static_cast<CWynElement*>(tests->itemP(i));
        if (!isXml10(t)) continue;
        std::string id = attr(t, u"ID"), type = attr(t, u"TYPE"), uri = attr(t, u"URI");
        // An id that occurs again is run only once. Cases of type "error" are left out because a
        // processor need not report such errors, so neither outcome would be a failure.
        if (!seen.insert(id).second || type == "error") continue;
        std::string base;
        // Goes from the case outwards and puts each outer base in front: "valid/" inside "sun/"
        // gives "sun/valid/". No separator is added, so a base that names a folder has to end in
        // "/".
        for (CWynNode* p = t->getParentNodeP(); p; p = p->getParentNodeP())
            if (p->getNodeType() == CWynNode::ELEMENT_NODE)
                base = attr(static_cast<CWynElement*>(p), u"xml:base") + base;
        std::string path = root + "/" + base + uri;
        // The Hoehrmann cases are stored in eduni/misc/, not where the suite names them.
        if (!std::ifstream(path) && base == "eduni/namespaces/misc/")
            path = root + "/eduni/misc/" + uri;
        if (roundtrip) {
            if (type != "valid") continue;
            // Every case saves to the same file, so each save replaces the last one.
            std::string verdict = roundTrip(path, saved);
            Count& c = counts["round trip"];
            if (verdict == "skip") {
                // These cases have no reference to compare with, so they get a row of their own
                // and do not affect the exit status.
                ++counts["peer cannot read"].run;
                continue;
            }
            ++c.run;
            if (verdict.empty()) {
                ++c.passed;
            } else if (deviations.count(id)) {
                ++c.deviating;
            } else {
                ++unexpected;
                std::printf("FAIL %s %s: %s\n", id.c_str(), path.c_str(), verdict.c_str());
            }
            continue;
        }
        Result plain = load(path, false);
        Result checked = load(path, true);
        bool pass;
        // Points at the load whose code and position the FAIL line prints.
        const Result* shown = &plain;
        if (type == "not-wf") {
            pass = !plain.loaded && !checked.loaded;
            if (checked.loaded) shown = &checked;
        } else if (type == "invalid") {
            pass = plain.loaded && !checked.loaded;
            if (plain.loaded) shown = &checked;
        } else {
            // Takes "valid" and any type not named above.
            pass = plain.loaded && checked.loaded;
            // The plain load went well, so a failure here can only come from the validating one.
            if (plain.loaded) shown = &checked;
        }
        Count& c = counts[type];
        ++c.run;
        if (pass) {
            ++c.passed;
            // An outdated entry in the list is only mentioned; it does not change the exit status.
            if (deviations.count(id) && verbose) std::printf("listed but passes: %s\n", id.c_str());
            continue;
        }
        if (deviations.count(id)) {
            ++c.deviating;
            if (verbose)
                std::printf("deviation %s (%s):%s\n", id.c_str(), type.c_str(),
                            deviations[id].c_str());
            continue;
        }
        ++unexpected;
        std::printf("FAIL %s (%s) %s: plain %s, validating %s; 0x%04X at %d:%d\n", id.c_str(),
                    type.c_str(), path.c_str(), plain.loaded ? "loaded" : "refused",
                    checked.loaded ? "loaded" : "refused", shown->code, shown->line, shown->column);
    }
    for (const auto& [type, c] : counts)
        std::printf("%-8s %4d of %4d passed, %3d documented deviations\n", type.c_str(), c.passed,
                    c.run, c.deviating);
    std::printf("unexpected failures: %d\n", unexpected);
    if (roundtrip) {
        // The file goes first because rmdir removes only an empty folder.
        std::remove(saved.c_str());
        rmdir(tmpdir);
    }
    return unexpected == 0 ? 0 : 1;
}
