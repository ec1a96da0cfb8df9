// Parses a generated document (mixed elements, attributes, text, entity and character
// references) from a file with a handler that counts events, and runs expat's xmlwf and
// libxml2's streaming xmllint over the same file, each as installed and at our page policy
// (see peerrun.h). Prints MB/s and the time ratios against both, then the instructions of
// one parse on each side, counted by callgrind on a tenth of the document.
//   bench_markscan [MEGABYTES] [FILE]
//   bench_markscan --run FILE     (one parse, the measured mode of the instruction count)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "markscan/parser.h"
#include "markscan/readers.h"
#include "peerrun.h"

namespace {

using namespace RAVAZ;
using Clock = std::chrono::steady_clock;

class Counter : public CWynXmlDocParseEventHandler {
  public:
    Counter() { addRef(); }
    const MemManager* getAllocInfo() const override { return &m_mem; }
    void OnStartElement(const char16_t*, int) override { ++events; }
    void OnEndElement(const char16_t*, int) override { ++events; }
    void OnStartAttribute(const char16_t*, int) override { ++events; }
    void OnFindAttributeValue(const char16_t*, int n) override { ++events, units += n; }
    void OnFindText(const char16_t*, int n) override { ++events, units += n; }
    void OnFindEntityReference(CVovidString&) override { ++events; }
    void OnFindCharacterReference(const char16_t*) override { ++events; }
    void OnError(const CQnDOMException& e) override { error = e.WCode(); }
    long long events = 0, units = 0;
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

double runOurs(const std::string& path, Counter*& last, int rounds) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        auto* counter = new Counter();
        CXmlDocParseEventHandler handle(counter);
        std::u16string p(path.begin(), path.end());
        auto start = Clock::now();
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlFileReader(CVovidString(g_pETC_MemMngMalloc, p.data(), p.size()), nullptr));
        CAdminObject<CWynDocParserBaseImpl> parser(
            new CWynDocParserBaseImpl(reader, handle, CWynDocParserBaseImpl::kDocument));
        parser->Parse();
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t < best) best = t;
        last = counter;
    }
    return best;
}

void printPeer(const char* name, const std::string& command, double ours, double mb) {
    for (bool equal : {false, true}) {
        const double t = benchpeer::bestTime(command, equal);
        if (t < 0) {
            std::printf("%s: not available\n", name);
            return;
        }
        std::printf("%-21s %s %7.3f s  %7.1f MB/s  markscan time / its time  %.2f\n", name,
                    equal ? "equal pages " : "as installed", t, mb / t, ours / t);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--run") {
        Counter* counter = nullptr;
        return runOurs(argv[2], counter, 1) > 0 && counter->error == 0 ? 0 : 1;
    }
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 50;
    std::string path = argc > 2 ? argv[2] : std::string("/tmp/bench_markscan.xml");
    generate(path, megabytes * 1000 * 1000);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    double mb = static_cast<double>(std::ftell(f)) / 1e6;
    std::fclose(f);

    Counter* counter = nullptr;
    double ours = runOurs(path, counter, 3);
    if (counter->error) {
        std::printf("parse failed: error 0x%04X\n", counter->error);
        return 1;
    }
    std::printf("document: %s, %.1f MB, %lld events\n", path.c_str(), mb, counter->events);
    std::printf("peer at equal page policy: %s\n", benchpeer::kEqualPagePolicy);
    std::printf("markscan                           %7.3f s  %7.1f MB/s\n", ours, mb / ours);
    printPeer("expat (xmlwf)", "xmlwf '" + path + "'", ours, mb);
    printPeer("libxml2 (xmllint)", "xmllint --stream --noout '" + path + "'", ours, mb);

    // Instructions on a tenth of the document.
    generate(path, std::max(1LL, megabytes / 10) * 1000 * 1000);
    const long long mine =
        benchpeer::instructions("'" + benchpeer::selfPath() + "' --run '" + path + "'");
    std::printf("instructions (callgrind, a document of %lld MB):\n",
                std::max(1LL, megabytes / 10));
    benchpeer::printInstructions("markscan / expat", mine,
                                 benchpeer::instructions("xmlwf '" + path + "'"), "xmlwf");
    benchpeer::printInstructions("markscan / libxml2", mine,
                                 benchpeer::instructions("xmllint --stream --noout '" + path + "'"),
                                 "xmllint");
    std::remove(path.c_str());
    return 0;
}
