// Parses a generated document (mixed elements, attributes, text, entity and character
// references) with a handler that counts events, beside expat (libexpat, in process, with a
// handler that counts the same) and, whole process beside whole process, expat's xmlwf and
// libxml2's streaming xmllint over the same file. Like is set beside like:
//  - in process: our parse and expat's parse of the file, each in a process of its own (a
//    mode of this program that reports the seconds of its parse), as installed and at our
//    page policy (see peerrun.h);
//  - whole process: our parse as a whole process (the same mode, timed from outside) beside
//    xmlwf and xmllint --stream, each as installed and at our page policy.
// Runs alternate, each side going first in turn; each figure is the best of RUNS. Both
// in-process sides report the elements and attributes they saw: the counts must be equal,
// and every run must succeed, or no ratio is printed. Then the instructions of one parse on
// each side, counted by callgrind on a tenth of the document.
//   bench_markscan [MEGABYTES] [FILE] [RUNS]
//   bench_markscan --run FILE | --run-expat FILE   (one parse, the measured modes: print
//                                                   "seconds elements attributes")
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef HAVE_EXPAT
#include "expat_file.h"
#endif

#include "markscan/parser.h"
#include "markscan/readers.h"
#include "peerrun.h"
#include "sidebyside.h"

namespace {

using namespace RAVAZ;
using Clock = std::chrono::steady_clock;

class Counter : public CWynXmlDocParseEventHandler {
  public:
    Counter() { addRef(); }
    const MemManager* getAllocInfo() const override { return &m_mem; }
    void OnStartElement(const char16_t*, int) override { ++events, ++elements; }
    void OnEndElement(const char16_t*, int) override { ++events; }
    void OnStartAttribute(const char16_t*, int) override { ++events, ++attributes; }
    void OnFindAttributeValue(const char16_t*, int n) override { ++events, units += n; }
    void OnFindText(const char16_t*, int n) override { ++events, units += n; }
    void OnFindEntityReference(CVovidString&) override { ++events; }
    void OnFindCharacterReference(const char16_t*) override { ++events; }
    void OnError(const CQnDOMException& e) override { error = e.WCode(); }
    long long events = 0, units = 0, elements = 0, attributes = 0;
    unsigned short error = 0;

  private:
    MemManager m_mem{true};
};

void generate(const std::string& path, long long bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE catalog [<!ENTITY co \"Orvane Data Tools\">]>\n<catalog>\n",
        f);
    long long written = 0;
    unsigned seed = 12345;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (long long i = 0; written < bytes; ++i) {
        char buf[1024];
        int n = std::snprintf(
            buf, sizeof buf,
            "  <record id=\"r%lld\" kind=\"%s\" size='%u'>\n"
            "    <name>Item %lld &amp; friends</name>\n"
            "    <owner>&co;</owner>\n"
            "    <text>The quick brown fox jumps over the lazy dog &#x263A; &lt;%u&gt; "
            "caf\xC3\xA9 \xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF</text>\n"
            "    <empty flag=\"yes\"/>\n  </record>\n",
            i, (rnd() & 1) ? "fixed" : "variable", rnd() % 10000, i, rnd() % 1000);
        std::fwrite(buf, 1, n, f);
        written += n;
    }
    std::fputs("</catalog>\n", f);
    std::fclose(f);
}

// One parse of ours; prints "seconds elements attributes"; 1 when it failed.
int runOurs(const std::string& path) {
    auto* counter = new Counter();
    CXmlDocParseEventHandler handle(counter);
    std::u16string p(path.begin(), path.end());
    auto start = Clock::now();
    {
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlFileReader(CVovidString(g_pETC_MemMngMalloc, p.data(), p.size()), nullptr));
        CAdminObject<CWynDocParserBaseImpl> parser(
            new CWynDocParserBaseImpl(reader, handle, CWynDocParserBaseImpl::kDocument));
        parser->Parse();
    }
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (counter->error != 0) {
        std::fprintf(stderr, "parse failed: error 0x%04X\n", counter->error);
        return 1;
    }
    std::printf("%.6f %lld %lld\n", t, counter->elements, counter->attributes);
    return 0;
}

#ifdef HAVE_EXPAT
// expat's side: the same file read in 64 KB blocks, the same kinds of events counted
// (character data arrives in pieces, so only elements and attributes are compared).
struct ExpatCount {
    long long events = 0, elements = 0, attributes = 0;
};

int runExpat(const std::string& path) {
    ExpatCount count;
    auto start = Clock::now();
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** attributes) {
            auto* c = static_cast<ExpatCount*>(data);
            ++c->events, ++c->elements;
            for (const XML_Char** a = attributes; *a; a += 2) ++c->events, ++c->attributes;
        },
        [](void* data, const XML_Char*) { ++static_cast<ExpatCount*>(data)->events; });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int) {
        ++static_cast<ExpatCount*>(data)->events;
    });
    const bool ok = sidebyside::expatParseFile(parser, path);
    XML_ParserFree(parser);
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok) return 1;
    std::printf("%.6f %lld %lld\n", t, count.elements, count.attributes);
    return 0;
}
#endif

// A measured mode run as a process of its own: the seconds of its parse as it reported
// them, or (whole) its whole elapsed time; and the counts it printed.
struct Measured {
    benchpeer::Figure figure;
    long long elements = -1, attributes = -1;
};

Measured runMode(const std::string& mode, const std::string& path, bool equal, bool whole) {
    Measured m;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const sidebyside::Run r =
        sidebyside::runProcess({benchpeer::selfPath(), mode, path}, folder, {}, {}, equal);
    if (r.exitCode != 0) return m;
    double seconds = -1;
    if (std::sscanf(r.out.c_str(), "%lf %lld %lld", &seconds, &m.elements, &m.attributes) != 3)
        return m;
    m.figure.seconds = whole ? r.seconds : seconds;
    m.figure.cpuSeconds = r.cpuSeconds;
    m.figure.peakKb = r.peakKb;
    return m;
}

// The best of a side's runs; a side that failed once stays failed.
struct Best {
    benchpeer::Figure figure;
    bool failed = false, taken = false;
    void take(const benchpeer::Figure& f) {
        if (f.seconds < 0) failed = true;
        if (failed) return;
        if (!taken || f.seconds < figure.seconds) figure.seconds = f.seconds;
        if (!taken || f.cpuSeconds < figure.cpuSeconds) figure.cpuSeconds = f.cpuSeconds;
        taken = true;
    }
};

void printPair(const char* what, const char* peerName, const Best& ours, const Best& peer,
               double mb, bool sameWork) {
    std::printf("%-38s ours %7.3f s %7.1f MB/s", what, ours.figure.seconds,
                mb / ours.figure.seconds);
    if (ours.failed || peer.failed) {
        std::printf(" | %s: a side failed, no ratio\n", peerName);
    } else if (!sameWork) {
        std::printf(" | %s %7.3f s: the counts differ, no ratio\n", peerName,
                    peer.figure.seconds);
    } else {
        std::printf(" | %s %7.3f s %7.1f MB/s | ratio (%s time / ours) %.2f\n", peerName,
                    peer.figure.seconds, mb / peer.figure.seconds, peerName,
                    peer.figure.seconds / ours.figure.seconds);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--run") return runOurs(argv[2]);
#ifdef HAVE_EXPAT
    if (argc > 2 && std::string(argv[1]) == "--run-expat") return runExpat(argv[2]);
#endif
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 50;
    std::string path = argc > 2 ? argv[2] : std::string("/tmp/bench_markscan.xml");
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    generate(path, megabytes * 1000 * 1000);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    double mb = static_cast<double>(std::ftell(f)) / 1e6;
    std::fclose(f);

    std::printf("document: %s, %.1f MB; best of %d alternated runs; peer at equal page policy:"
                " %s\n",
                path.c_str(), mb, runs, benchpeer::kEqualPagePolicy);
#ifdef HAVE_EXPAT
    // In process: ours beside libexpat, as installed and at equal page policy.
    long long elements = -1, attributes = -1;
    for (bool equal : {false, true}) {
        Best ours, expat;
        bool same = true;
        for (int run = 0; run < runs; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool mine = (run + turn) % 2 == 0;
                const Measured m = runMode(mine ? "--run" : "--run-expat", path, equal, false);
                (mine ? ours : expat).take(m.figure);
                if (m.figure.seconds >= 0) {
                    if (elements < 0) elements = m.elements, attributes = m.attributes;
                    same = same && m.elements == elements && m.attributes == attributes;
                }
            }
        }
        printPair(equal ? "in process, equal page policy" : "in process, as installed",
                  "libexpat", ours, expat, mb, same);
    }
    std::printf("(each in-process parse saw %lld elements and %lld attributes)\n", elements,
                attributes);
#else
    std::printf("libexpat's headers missing at build time: no in-process comparison\n");
#endif
    // Whole process: ours beside xmlwf and xmllint --stream.
    struct Peer {
        const char* name;
        std::string command;
    } const peers[] = {{"xmlwf", "xmlwf '" + path + "'"},
                       {"xmllint", "xmllint --stream --noout '" + path + "'"}};
    for (const Peer& peer : peers) {
        for (bool equal : {false, true}) {
            Best ours, theirs;
            for (int run = 0; run < runs; ++run) {
                for (int turn = 0; turn < 2; ++turn) {
                    if ((run + turn) % 2 == 0)
                        ours.take(runMode("--run", path, equal, true).figure);
                    else
                        theirs.take(benchpeer::runCommand(peer.command, equal));
                }
            }
            const std::string what =
                std::string("whole process, ") + (equal ? "equal page policy" : "as installed");
            printPair(what.c_str(), peer.name, ours, theirs, mb, true);
        }
    }

    // Instructions on a tenth of the document.
    generate(path, std::max(1LL, megabytes / 10) * 1000 * 1000);
    const std::string self = "'" + benchpeer::selfPath() + "'";
    const long long mine = benchpeer::instructions(self + " --run '" + path + "'");
    std::printf("instructions (callgrind, a document of %lld MB, whole process):\n",
                std::max(1LL, megabytes / 10));
#ifdef HAVE_EXPAT
    benchpeer::printInstructions("markscan / libexpat", mine,
                                 benchpeer::instructions(self + " --run-expat '" + path + "'"),
                                 "libexpat");
#endif
    benchpeer::printInstructions("markscan / xmlwf", mine,
                                 benchpeer::instructions("xmlwf '" + path + "'"), "xmlwf");
    benchpeer::printInstructions("markscan / libxml2", mine,
                                 benchpeer::instructions("xmllint --stream --noout '" + path + "'"),
                                 "xmllint");
    std::remove(path.c_str());
    return 0;
}
