// Parses a generated document (mixed elements, attributes, text, entity and character
// references) from a file with a handler that counts events, and runs expat's xmlwf and
// libxml2's streaming xmllint over the same file. Prints MB/s and the time ratios.
//   bench_markscan [MEGABYTES] [FILE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "markscan/parser.h"
#include "markscan/readers.h"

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

double runOurs(const std::string& path, Counter*& last) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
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

// Best of three runs of a command; a negative time when it cannot be run.
double runTool(const std::string& command) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        int rc = std::system((command + " >/dev/null 2>&1").c_str());
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (rc != 0) return -1;
        if (t < best) best = t;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 50;
    std::string path = argc > 2 ? argv[2] : std::string("/tmp/bench_markscan.xml");
    generate(path, megabytes * 1000 * 1000);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    double mb = static_cast<double>(std::ftell(f)) / 1e6;
    std::fclose(f);

    Counter* counter = nullptr;
    double ours = runOurs(path, counter);
    if (counter->error) {
        std::printf("parse failed: error 0x%04X\n", counter->error);
        return 1;
    }
    std::printf("document: %s, %.1f MB, %lld events\n", path.c_str(), mb, counter->events);
    std::printf("markscan              %7.3f s  %7.1f MB/s\n", ours, mb / ours);
    double expat = runTool("xmlwf '" + path + "'");
    double libxml = runTool("xmllint --stream --noout '" + path + "'");
    if (expat > 0)
        std::printf("expat (xmlwf)         %7.3f s  %7.1f MB/s  markscan time / expat time  %.2f\n",
                    expat, mb / expat, ours / expat);
    else
        std::printf("expat (xmlwf): not available (Debian package expat)\n");
    if (libxml > 0)
        std::printf(
            "libxml2 (xmllint)     %7.3f s  %7.1f MB/s  markscan time / libxml2 time %.2f\n",
            libxml, mb / libxml, ours / libxml);
    else
        std::printf("libxml2 (xmllint --stream): not available (Debian package libxml2-utils)\n");
    std::remove(path.c_str());
    return 0;
}
