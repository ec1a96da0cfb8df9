// Parses a generated namespaced document (elements with prefixed and plain attributes, text,
// character and entity references, comments) through the SAX reader core with a typed
// content handler that counts the callbacks, and runs expat's xmlwf over the same file, as
// installed and at our page policy (see peerrun.h). Prints both rates and the time ratios
// (best of three runs each), then the instructions of one parse on each side, counted by
// callgrind on a tenth of the document.
//   bench_eventcom [MEGABYTES] [FILE]
//   bench_eventcom --run FILE     (one parse, the measured mode of the instruction count)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eventcom/readercore.h"
#include "peerrun.h"

namespace {

using namespace RAVAZ;
using Clock = std::chrono::steady_clock;

class Counter final : public ContentHandler {
  public:
    void setDocumentLocator(CSAXLocator*) override {}
    void startDocument() override { ++events; }
    void endDocument() override { ++events; }
    void startPrefixMapping(const CVovidString&, const CVovidString&) override { ++events; }
    void endPrefixMapping(const CVovidString&) override { ++events; }
    void startElement(const CVovidString&, const CVovidString&, const CVovidString&,
                      const CSAXAttributeList& a) override {
        ++events;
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
    long long events = 0, attributes = 0, units = 0;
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

// Best of three parses; the counter of the last one.
double runOurs(const std::string& path, Counter& counter, std::string& failure, int rounds = 3) {
    double best = 1e30;
    std::u16string p(path.begin(), path.end());
    for (int round = 0; round < rounds; ++round) {
        counter = Counter();
        CAdminObject<CSAXReaderCore> core(CSAXReaderCore::Create());
        core->setContentHandler(&counter);
        const auto start = Clock::now();
        try {
            core->parse(CVovidString(g_pETC_MemMngMalloc, p.data(), p.size()));
        } catch (const CQnDOMException& e) {
            failure = "library error " + std::to_string(e.WCode());
            return -1;
        } catch (const SAXException&) {
            failure = "parse error";
            return -1;
        }
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t < best) best = t;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--run") {
        Counter counter;
        std::string failure;
        return runOurs(argv[2], counter, failure, 1) < 0 ? 1 : 0;
    }
    const long long megabytes = argc > 1 ? std::atoll(argv[1]) : 50;
    const std::string path = argc > 2 ? argv[2] : std::string("/tmp/bench_eventcom.xml");
    generate(path, megabytes * 1000 * 1000);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const double mb = static_cast<double>(std::ftell(f)) / 1e6;
    std::fclose(f);

    Counter counter;
    std::string failure;
    const double ours = runOurs(path, counter, failure);
    if (ours < 0) {
        std::printf("parse failed: %s\n", failure.c_str());
        std::remove(path.c_str());
        return 1;
    }
    std::printf("document: %s, %.1f MB, %lld callbacks, %lld attributes\n", path.c_str(), mb,
                counter.events, counter.attributes);
    std::printf("SAX reader (typed handler)  %7.3f s  %7.1f MB/s\n", ours, mb / ours);
    std::printf("peer at equal page policy: %s\n", benchpeer::kEqualPagePolicy);
    for (bool equal : {false, true}) {
        const double expat = benchpeer::bestTime("xmlwf '" + path + "'", equal);
        if (expat < 0) {
            std::printf("expat (xmlwf): not available (Debian package expat)\n");
            break;
        }
        std::printf("expat (xmlwf), %s %7.3f s  %7.1f MB/s  reader time / expat time  %.2f\n",
                    equal ? "equal pages " : "as installed", expat, mb / expat, ours / expat);
    }
    // Instructions on a tenth of the document.
    const long long small = std::max(1LL, megabytes / 10);
    generate(path, small * 1000 * 1000);
    std::printf("instructions (callgrind, a document of %lld MB):\n", small);
    benchpeer::printInstructions(
        "SAX reader / expat",
        benchpeer::instructions("'" + benchpeer::selfPath() + "' --run '" + path + "'"),
        benchpeer::instructions("xmlwf '" + path + "'"), "xmlwf");
    std::remove(path.c_str());
    return 0;
}
