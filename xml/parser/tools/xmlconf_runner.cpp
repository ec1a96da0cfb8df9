// Runs the XML 1.0 cases of the W3C XML Conformance Test Suite through the parser and
// prints the pass count per category. Exits 0 when every failing case is a documented
// deviation (tools/xmlconf_deviations.txt), 1 otherwise, 77 when the suite is absent.
//   xmlconf_runner [SUITE.xml [DEVIATIONS.txt]] [-v] [--xmllint]
// With --xmllint the same cases also go through libxml2's xmllint (well-formedness, external
// DTD loaded) and its counts are printed beside ours for comparison.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "event_printer.h"

namespace {

using namespace RAVAZ;

// Turns the suite's catalogue into a flat list of cases and judges the parser's verdict on each
// one. SuiteReader rebuilds attributes from parser callbacks and adds a TestCase for each TEST
// tag, along with the folder prefix collected from the enclosing TESTCASES. main then filters that
// list through isXml10, drops repeated IDs and parses each remaining file with its own recorder.
// The verdict is compared with what the case's TYPE demands and tallied under that type. Only a
// failure whose ID is absent from the deviations map affects the final exit status.
std::string utf8Of(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shift binds tighter than OR, so the lead byte is 0xC0 | (c >> 6). For U+00E9 that
            // gives 0xC3, and the low six bits give 0xA9.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The attributes are kept raw under their XML names. base is a plain string prefix for the URI
// attribute, so it has to bring its own trailing slash.
struct TestCase {
    std::map<std::string, std::string> attributes;
    std::string base;
};

// Reads the suite's TEST elements, with the xml:base of the TESTCASES around them.
class SuiteReader : public XmlEventRecorder {
  public:
    explicit SuiteReader(const Options& o) : XmlEventRecorder(o) {}
    std::vector<TestCase> tests;

    void OnStartElement(const char16_t* name, int length) override {
        XmlEventRecorder::OnStartElement(name, length);
        // The name is kept because the decision about the element waits until OnCloseSTag, when
        // its attributes are complete.
        m_element.assign(name, length);
        m_attributes.clear();
    }
    void OnStartAttribute(const char16_t* name, int length) override {
        XmlEventRecorder::OnStartAttribute(name, length);
        m_attribute = utf8Of(std::u16string(name, length));
        m_value.clear();
        m_inValue = true;
    }
    // A value may arrive in several pieces, mixed with text and character references, so each
    // callback appends and only OnEndAttribute stores the result.
    void OnFindAttributeValue(const char16_t* chars, int length) override {
        m_value.append(chars, length);
    }
    void OnFindText(const char16_t* chars, int length) override {
        // Text callbacks also occur outside attribute values; the flag, true only between
        // OnStartAttribute and OnEndAttribute, keeps element content out of m_value.
        if (m_inValue) m_value.append(chars, length);
    }
    void OnFindCharacterReference(const char16_t* chars) override {
        // A nonzero second unit means the reference produced two UTF-16 units, a surrogate pair;
        // otherwise just one is appended.
        if (m_inValue) m_value.append(chars, chars[1] ? 2 : 1);
    }
    void OnEndAttribute() override {
        XmlEventRecorder::OnEndAttribute();
        m_attributes[m_attribute] = utf8Of(m_value);
        m_inValue = false;
    }
    void OnCloseSTag(const char16_t* name, int length, bool empty) override {
        XmlEventRecorder::OnCloseSTag(name, length, empty);
        // Each TESTCASES pushes an entry even without an xml:base, repeating the enclosing one, so
        // that the pop in OnEndElement stays balanced. Bases are joined as strings: "b/" inside
        // "a/" gives "a/b/".
        if (m_element == u"TESTCASES") {
            std::string base = m_bases.empty() ? "" : m_bases.back();
            auto it = m_attributes.find("xml:base");
            if (it != m_attributes.end()) base += it->second;
            m_bases.push_back(base);
            // An empty TESTCASES encloses no tests, so its base is dropped at once.
            if (empty) m_bases.pop_back();
        } else if (m_element == u"TEST") {
            tests.push_back({m_attributes, m_bases.empty() ? "" : m_bases.back()});
        }
    }
    void OnEndElement(const char16_t* name, int length) override {
        XmlEventRecorder::OnEndElement(name, length);
        if (std::u16string(name, length) == u"TESTCASES" && !m_bases.empty()) m_bases.pop_back();
    }

  private:
    std::u16string m_element, m_value;
    std::string m_attribute;
    bool m_inValue = false;
    std::map<std::string, std::string> m_attributes;
    std::vector<std::string> m_bases;
};

// A bare file name gives ".", and "/xmlconf.xml" gives an empty string, which still forms a
// correct absolute path once main adds "/".
std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A missing attribute reads as empty and does not exclude the case. An EDITION list must name at
// least one of the editions 1 to 4: "1 2 3 4" stays, "5" alone is left out.
bool isXml10(const TestCase& t) {
    auto get = [&](const char* k) {
        auto it = t.attributes.find(k);
        return it == t.attributes.end() ? std::string() : it->second;
    };
    if (get("VERSION") == "1.1") return false;
    std::string rec = get("RECOMMENDATION");
    // Only the first five characters are compared, so a longer value beginning with "XML1." also
    // gets through; the next line then removes exactly "XML1.1".
    if (!rec.empty() && rec.compare(0, 5, "XML1.") != 0) return false;  // namespace cases
    if (rec == "XML1.1") return false;
    std::string edition = get("EDITION");
    if (!edition.empty() && edition.find_first_of("1234") == std::string::npos) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string suite = "../shared/testdata/xmlconf/xmlconf.xml";
    std::string deviationsFile;
    bool verbose = false, xmllint = false;
    std::vector<std::string> positional;
    // The switches may stand anywhere; the remaining arguments are taken in order as suite and
    // deviations file.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--xmllint") == 0)
            xmllint = true;
        else
            positional.push_back(argv[i]);
    }
    if (!positional.empty()) suite = positional[0];
    if (positional.size() > 1) deviationsFile = positional[1];
    if (deviationsFile.empty()) {
        const char* src = std::getenv("ORVANE_SOURCE_DIR");
        deviationsFile = std::string(src ? src : ".") + "/xml/parser/tools/xmlconf_deviations.txt";
    }
    std::ifstream probe(suite);
    if (!probe) {
        std::printf("SKIPPED: the W3C XML conformance suite is not at %s\n", suite.c_str());
        return 77;
    }

    // Maps a case ID to its reason. A deviations file that cannot be opened leaves the map empty,
    // and then every failing case counts as unexpected.
    std::map<std::string, std::string> deviations;
    {
        std::ifstream in(deviationsFile);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string id;
            fields >> id;
            std::string reason;
            // The reason keeps the blank that followed the ID, which is why the verbose message
            // below prints it straight after the colon.
            std::getline(fields, reason);
            deviations[id] = reason;
        }
    }

    XmlEventRecorder::Options readerOptions;
    readerOptions.record = false;
    readerOptions.resolveExternal = false;  // the suite's own DTD is not needed
    SuiteReader reader(readerOptions);
    // The suite's test lists are external general entities of its master file.
    {
        // Only record is changed here; resolveExternal must stay on its default, unlike in
        // readerOptions, because the test lists have to be pulled in.
        XmlEventRecorder::Options o;
        o.record = false;
        SuiteReader full(o);
        if (!full.parseFile(suite)) {
            std::printf("cannot read the suite %s: error 0x%04X at %d:%d\n", suite.c_str(),
                        full.errorCode(), full.errorLine(), full.errorColumn());
            return 1;
        }
        // The list is copied because full ends with this block. reader itself parses nothing and
        // only holds the cases.
        reader.tests = full.tests;
    }

    // Within a type, run is the sum of passed, deviating and the unexpected failures. reference
    // moves only with --xmllint.
    struct Count {
        int run = 0, passed = 0, deviating = 0, reference = 0;
    };
    std::map<std::string, Count> counts;
    int unexpected = 0, passedTotal = 0, failedTotal = 0;
    const std::string root = dirOf(suite);
    std::set<std::string> seen;
    for (const TestCase& t : reader.tests) {
        if (!isXml10(t)) continue;
        const std::string& type = t.attributes.at("TYPE");
        const std::string id = t.attributes.count("ID") ? t.attributes.at("ID") : "";
        // insert reports false for an ID already present, so a case listed twice is run and
        // counted once.
        if (!seen.insert(id).second) continue;
        std::string path = root + "/" + t.base + t.attributes.at("URI");
        // The suite names eduni/namespaces/misc/ as the folder of the Hoehrmann cases,
        // which are stored in eduni/misc/.
        if (!std::ifstream(path) && t.base == "eduni/namespaces/misc/")
            path = root + "/eduni/misc/" + t.attributes.at("URI");
        // Declared outside the try block, so its error code and position can still be printed
        // after a failure.
        XmlEventRecorder::Options o;
        o.record = false;
        XmlEventRecorder parse(o);
        bool wellFormed = false;
        try {
            wellFormed = parse.parseFile(path);
        } catch (...) {
            wellFormed = false;
        }
        // An "error" case passes whatever the parser does. Every other type except not-wf,
        // "invalid" included, must be accepted, since only well-formedness is judged.
        bool pass = type == "not-wf" ? !wellFormed : type == "error" ? true : wellFormed;
        Count& c = counts[type];
        ++c.run;
        if (xmllint) {
            std::string command =
                "xmllint --noout --loaddtd --nonet '" + path + "' >/dev/null 2>&1";
            bool referenceWellFormed = std::system(command.c_str()) == 0;
            // The same rule as for pass, applied to xmllint, where exit status 0 means accepted.
            if (type == "not-wf"  ? !referenceWellFormed
                : type == "error" ? true
                                  : referenceWellFormed)
                ++c.reference;
        }
        if (pass) {
            ++c.passed;
            ++passedTotal;
            // A listed case that now passes is only mentioned in verbose mode; it does not change
            // the exit status.
            if (deviations.count(id) && verbose) std::printf("listed but passes: %s\n", id.c_str());
            continue;
        }
        ++failedTotal;
        if (deviations.count(id)) {
            ++c.deviating;
            if (verbose)
                std::printf("deviation %s (%s):%s\n", id.c_str(), type.c_str(),
                            deviations[id].c_str());
            continue;
        }
        ++unexpected;
        std::printf("FAIL %s (%s) %s: %s 0x%04X at %d:%d\n", id.c_str(), type.c_str(), path.c_str(),
                    wellFormed ? "accepted" : "rejected", parse.errorCode(), parse.errorLine(),
                    parse.errorColumn());
    }
    // The map is ordered, so the types print alphabetically whatever their order in the suite.
    for (const auto& [type, c] : counts) {
        std::printf("%-8s %4d of %4d passed, %3d documented deviations", type.c_str(), c.passed,
                    c.run, c.deviating);
        if (xmllint) std::printf("; xmllint %4d of %4d", c.reference, c.run);
        std::printf("\n");
    }
    std::printf("unexpected failures: %d\n", unexpected);
    // "failed" here excludes documented deviations: with 7 passes, 2 deviations and 1 other
    // failure it prints "7 passed, 1 failed".
    std::printf("%d passed, %d failed\n", passedTotal, unexpected);
    (void)failedTotal;
    return unexpected == 0 ? 0 : 1;
}
