// Parses a generated namespaced document (elements with prefixed and plain attributes, text,
// character and entity references, comments) through the SAX reader core with a typed
// content handler that counts the callbacks, beside expat. Like is set beside like:
//  - in process: our parse and expat's parse (namespace processing on, the same kinds of
//    events counted), each in a process of its own (a mode of this program that reports the
//    seconds of its parse and its counts);
//  - whole process: our parse as a whole process (the same mode, timed from outside) beside
//    expat's xmlwf with namespace processing (-n).
// Every pair runs as installed and at equal page policy (both sides given the setting, see
// sidebyside.h), pinned to one core, the sides alternating, each going first in turn. Both
// in-process sides report the elements, attributes and namespace declarations they saw; the
// counts must be equal, xmlwf must find the document well-formed (exit 0, nothing printed),
// and every run must succeed, or no ratio is printed. Then the instructions of one parse on
// each side, counted by callgrind on a tenth of the document.
//   bench_eventcom [MEGABYTES] [RUNS] [--cpu N]     (50 MB, 5 runs, core 7 by default)
//   bench_eventcom --run FILE | --run-expat FILE    (one parse, the measured modes: print
//                                                    "seconds elements attributes mappings")
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef HAVE_EXPAT
#include "expat_file.h"
#endif

#include "eventcom/readercore.h"
#include "peerrun.h"
#include "sidebyside.h"

namespace {

using namespace RAVAZ;
using Clock = std::chrono::steady_clock;

class Counter final : public ContentHandler {
  public:
    void setDocumentLocator(CSAXLocator*) override {}
    void startDocument() override { ++events; }
    void endDocument() override { ++events; }
    void startPrefixMapping(const CVovidString&, const CVovidString&) override {
        ++events;
        ++mappings;
    }
    void endPrefixMapping(const CVovidString&) override { ++events; }
    void startElement(const CVovidString&, const CVovidString&, const CVovidString&,
                      const CSAXAttributeList& a) override {
        ++events;
        ++elements;
        attributes += a.getLength();
    }
    void endElement(const CVovidString&, const CVovidString&, const CVovidString&) override {
        ++events;
    }
    void characters(const char16_t*, std::int32_t, std::int32_t n) override {
        ++events;
        units += n;
    }
    void ignorableWhitespace(const char16_t*, std::int32_t, std::int32_t) override { ++events; }
    void processingInstruction(const CVovidString&, const CVovidString&) override { ++events; }
    void skippedEntity(const CVovidString&) override { ++events; }
    long long events = 0, elements = 0, attributes = 0, mappings = 0, units = 0;
};

void generate(const std::string& path, long long bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE inv:ledger [<!ENTITY site \"North Depot\">]>\n"
        "<inv:ledger xmlns:inv=\"urn:orvane:inventory\" xmlns=\"urn:orvane:plain\">\n",
        f);
    long long written = 0;
    unsigned seed = 4242;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (long long i = 0; written < bytes; ++i) {
        char buf[1024];
        const int n = std::snprintf(
            buf, sizeof buf,
            " <inv:entry inv:no=\"%lld\" state=\"%s\" qty='%u'>\n"
            "  <label lang=\"en\">Part %lld &amp; spare</label>\n"
            "  <place>&site; bay %u</place>\n"
            "  <!-- checked -->\n"
            "  <note>Counted twice, \xE5\x9C\xA8\xE5\xBA\xAB &#x2713; &lt;ok&gt; "
            "r\xC3\xA9vis\xC3\xA9 %u</note>\n"
            "  <inv:flag/>\n </inv:entry>\n",
            i, (next() & 1) ? "open" : "closed", next() % 5000, i, next() % 64, next() % 100);
        std::fwrite(buf, 1, n, f);
        written += n;
    }
    std::fputs("</inv:ledger>\n", f);
    std::fclose(f);
}

// One parse of ours; prints "seconds elements attributes mappings"; 1 when it failed.
int runOurs(const std::string& path) {
    Counter counter;
    std::u16string p(path.begin(), path.end());
    CAdminObject<CSAXReaderCore> core(CSAXReaderCore::Create());
    core->setContentHandler(&counter);
    const auto start = Clock::now();
    try {
        core->parse(CVovidString(g_pETC_MemMngMalloc, p.data(), p.size()));
    } catch (const CQnDOMException& e) {
        std::fprintf(stderr, "library error 0x%04X\n", e.WCode());
        return 1;
    } catch (const SAXException&) {
        std::fprintf(stderr, "parse error\n");
        return 1;
    }
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.6f %lld %lld %lld\n", t, counter.elements, counter.attributes, counter.mappings);
    return 0;
}

#ifdef HAVE_EXPAT
// expat's side: the file read in 64 KB blocks, namespace processing on (so xmlns attributes
// are declarations, as on our side), the same kinds of events counted.
struct ExpatCount {
    long long events = 0, elements = 0, attributes = 0, mappings = 0;
};

int runExpat(const std::string& path) {
    ExpatCount count;
    const auto start = Clock::now();
    XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** attributes) {
            auto* c = static_cast<ExpatCount*>(data);
            ++c->events, ++c->elements;
            for (const XML_Char** a = attributes; *a; a += 2) ++c->attributes;
        },
        [](void* data, const XML_Char*) { ++static_cast<ExpatCount*>(data)->events; });
    XML_SetNamespaceDeclHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char*) {
            auto* c = static_cast<ExpatCount*>(data);
            ++c->events, ++c->mappings;
        },
        [](void* data, const XML_Char*) { ++static_cast<ExpatCount*>(data)->events; });
    XML_SetCharacterDataHandler(
        parser, [](void* data, const XML_Char*, int) { ++static_cast<ExpatCount*>(data)->events; });
    const bool ok = sidebyside::expatParseFile(parser, path);
    XML_ParserFree(parser);
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok) return 1;
    std::printf("%.6f %lld %lld %lld\n", t, count.elements, count.attributes, count.mappings);
    return 0;
}
#endif

// What a measured mode reported: its counts ("" when it failed or printed something else).
std::string countsOf(const sidebyside::Run& r, double* seconds) {
    double s = -1;
    long long e = -1, a = -1, m = -1;
    if (r.exitCode != 0 || std::sscanf(r.out.c_str(), "%lf %lld %lld %lld", &s, &e, &a, &m) != 4)
        return {};
    if (seconds) *seconds = s;
    return std::to_string(e) + " elements, " + std::to_string(a) + " attributes, " +
           std::to_string(m) + " namespace declarations";
}

std::string why(const sidebyside::Run& r) {
    return "exit " + std::to_string(r.exitCode) + (r.err.empty() ? "" : ": " + r.err);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--run") return runOurs(argv[2]);
#ifdef HAVE_EXPAT
    if (argc > 2 && std::string(argv[1]) == "--run-expat") return runExpat(argv[2]);
#endif
    int cpu = 7;
    const std::vector<std::string> args = sidebyside::argumentsBesideCpu(argc, argv, &cpu);
    const long long megabytes = !args.empty() ? std::atoll(args[0].c_str()) : 50;
    const int runs = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 5;
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: bench_eventcom [MEGABYTES] [RUNS] [--cpu N]\n");
        return 2;
    }
    const int pinned = sidebyside::pinToOneCore(cpu);
    std::string folder =
        (std::filesystem::temp_directory_path() / "bench_eventcom_XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror(folder.c_str());
        return 2;
    }
    const std::string path = folder + "/doc.xml", self = benchpeer::selfPath();
    generate(path, megabytes * 1000 * 1000);
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::printf("document: %.1f MB; %d alternated runs a side; core %d; equal page policy: %s\n",
                mb, runs, pinned, sidebyside::kEqualPagePolicy);

    std::string expected;  // the counts of the first successful in-process parse
    auto same = [&expected](const std::string& counts) {
        if (counts.empty()) return true;  // a failure, counted as one
        if (expected.empty()) expected = counts;
        return counts == expected;
    };
    bool sameWork = true;
#ifdef HAVE_EXPAT
    std::printf("in process (each parse timed inside its own process):\n");
    for (bool equal : {false, true}) {
        sidebyside::Side ours, expat;
        for (int run = 0; run < runs; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool mine = (run + turn) % 2 == 0;
                sidebyside::Run r = sidebyside::runProcess(
                    {self, mine ? "--run" : "--run-expat", path}, folder, {}, {}, equal);
                const std::string counts = countsOf(r, &r.seconds);
                sameWork = same(counts) && sameWork;
                (mine ? ours : expat).add(r, !counts.empty(), why(r));
            }
        }
        std::printf(" %s\n", equal ? "equal page policy" : "as installed");
        sidebyside::printSide("SAX reader core (typed handler)", ours);
        sidebyside::printSide("libexpat (namespaces)", expat);
        sidebyside::printRatio("in process", ours, expat, sameWork, "libexpat");
    }
    std::printf("(each in-process parse saw %s)\n", expected.c_str());
#else
    std::printf("libexpat's headers missing at build time: no in-process comparison\n");
#endif
    std::printf("whole process:\n");
    for (bool equal : {false, true}) {
        sidebyside::Side ours, xmlwf;
        bool wellFormed = true;
        for (int run = 0; run < runs; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((run + turn) % 2 == 0) {
                    const sidebyside::Run r =
                        sidebyside::runProcess({self, "--run", path}, folder, {}, {}, equal);
                    const std::string counts = countsOf(r, nullptr);
                    sameWork = same(counts) && sameWork;
                    ours.add(r, !counts.empty(), why(r));
                } else {
                    const sidebyside::Run r =
                        sidebyside::runProcess({"xmlwf", "-n", path}, folder, {}, {}, equal);
                    // xmlwf prints nothing for a well-formed document.
                    const bool ok = r.exitCode == 0;
                    wellFormed = wellFormed && (!ok || r.out.empty());
                    xmlwf.add(r, ok,
                              r.exitCode == 127 ? "xmlwf not found (Debian package expat)"
                                                : why(r) + r.out);
                }
            }
        }
        std::printf(" %s\n", equal ? "equal page policy" : "as installed");
        sidebyside::printSide("SAX reader core (whole process)", ours);
        sidebyside::printSide("xmlwf -n", xmlwf);
        sidebyside::printRatio("whole process", ours, xmlwf, sameWork && wellFormed, "xmlwf");
    }

    // Instructions on a tenth of the document.
    const long long small = std::max(1LL, megabytes / 10);
    generate(path, small * 1000 * 1000);
    std::printf("instructions (callgrind, a document of %lld MB, whole process):\n", small);
    const long long mine = benchpeer::instructions("'" + self + "' --run '" + path + "'");
#ifdef HAVE_EXPAT
    benchpeer::printInstructions(
        "SAX reader / libexpat", mine,
        benchpeer::instructions("'" + self + "' --run-expat '" + path + "'"), "libexpat");
#endif
    benchpeer::printInstructions("SAX reader / xmlwf", mine,
                                 benchpeer::instructions("xmlwf -n '" + path + "'"), "xmlwf");
    std::filesystem::remove_all(folder);
    return 0;
}
