// The DOM library beside libxml2, each measurement a process of its own (a mode of this
// program, or xmllint) so that the peak memory (maximum resident set) belongs to it alone:
//  1. build a tree of N namespaced elements with two attributes and a text node each
//     through the DOM interface, edit every element, free it (libxml2: its tree API);
//  2. build a chain of D nested elements (time must grow linearly with D);
//  3. load the generated document of bench_markscan into a tree and free it
//     (xmllint --noout), and load and save it (xmllint --output).
// The peer runs twice: as installed, and at our page policy (see peerrun.h: glibc malloc
// given huge pages, as our document memory has). Prints times (elapsed, and the processor
// time of user and system together, which a loaded machine disturbs less), peak memory and
// the ratios against both peer runs; then the instructions of each measurement counted by
// callgrind on a tenth of the input (a tenth of the elements, of the megabytes).
// Every measurement runs RUNS times, alternating ours and the peer (each side going first in
// turn); each figure is the best run. Like is set beside like: the build in process on both
// sides (modes of this program), the load and save as whole processes on both sides (a mode
// of this program beside xmllint); the saved documents must have the same canonical form
// (xmllint --c14n), and a side that failed gets no ratio.
// The build's time ends after the next allocation, where the C heap settles what was freed.
// The files go to a folder of their own under TMPDIR (else /tmp), removed at the end.
//   bench_xmltree [MEGABYTES] [ELEMENTS] [DEPTH] [RUNS]
// With "shapes" it loads instead the four shapes whose load time must grow linearly, each
// at three sizes that double (xmllint --noout, --valid for the content model): a content
// model of N alternatives (validated), N attributes on one element, N namespace
// declarations on one element, an attribute-list declaration of N definitions. It prints
// the times, their ratio, and how much each processor time grew from the size before
// (about 2 for linear time).
//   bench_xmltree shapes [RUNS]
// The measured modes (each prints the seconds of its work):
//   bench_xmltree --run build N | build-libxml2 N | chain D | load FILE [OUT] [validate]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "peerrun.h"
#include "xmltree/dommanager.h"
#ifdef HAVE_LIBXML2
#include <libxml/tree.h>
#endif

namespace {

using namespace RAVAZ;
using benchpeer::Figure;
using Clock = std::chrono::steady_clock;

std::string self;

// Runs a mode of this program as a process of its own: the seconds its work
// reported (in process, set beside the peer's work in process).
Figure measure(const std::string& mode, bool equalPagePolicy = false) {
    return benchpeer::runCommand("'" + self + "' --run " + mode, equalPagePolicy, true);
}

// The same, timed as a whole process (set beside a peer program's whole process).
Figure measureWhole(const std::string& mode) {
    return benchpeer::runCommand("'" + self + "' --run " + mode, false);
}

Figure measureTool(const std::string& command, bool equalPagePolicy = false) {
    return benchpeer::runCommand(command, equalPagePolicy);
}

CVovidString vs(const std::string& s) {
    std::u16string u(s.begin(), s.end());
    return CVovidString(g_pETC_MemMngMalloc, u.data(), u.size());
}

// The document of bench_markscan: mixed elements, attributes, text, entity and character
// references.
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

// The C heap keeps small blocks freed in a burst on quick lists and settles them
// at the next larger allocation, which would fall outside the measured time:
// each side makes that allocation before its time is taken.
void settleHeap() {
    void* volatile p = std::malloc(4096);  // volatile: the pair is not optimised away
    std::free(p);
}

double buildOurs(int elements) {
    auto start = Clock::now();
    {
        auto doc = CWynDOMManager::CreateDocument();
        // The names and texts are made once, as libxml2's side passes constant strings.
        const CVovidString ns = vs("urn:bench"), a1 = vs("b:id"), a2 = vs("kind"),
                           item = vs("b:item"), plain = vs("plain"), text = vs("text of the item"),
                           edited = vs("edited"), newText = vs("new text");
        ElementHandle root = doc->createElementNS(ns, vs("b:root"));
        Node rootNode(root);
        doc->appendChild(rootNode);
        for (int i = 0; i < elements; ++i) {
            ElementHandle e = doc->createElementNS(ns, item);
            e->setAttributeNS(ns, a1, vs(std::to_string(i)));
            e->setAttribute(a2, plain);
            Node textNode(doc->createTextNode(text));
            e->appendChild(textNode);
            Node n(e);
            root->appendChild(n);
        }
        // Edit: change an attribute and the text of every element.
        for (unsigned long i = 0; i < root->getLength(); ++i) {
            auto* e = static_cast<CWynElement*>(root->itemP(i));
            e->setAttribute(a2, edited);
            static_cast<CWynCharacterData*>(e->itemP(0))->setData(newText);
        }
        CWynDOMManager::ReleaseDocument(doc);
    }
    settleHeap();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double buildChain(int depth) {
    auto start = Clock::now();
    auto doc = CWynDOMManager::CreateDocument();
    ElementHandle root = doc->createElement(vs("e"));
    Node rootNode(root);
    doc->appendChild(rootNode);
    ElementHandle current = root;
    for (int i = 0; i < depth; ++i) {
        ElementHandle e = doc->createElement(vs("e"));
        Node n(e);
        current->appendChild(n);
        current = e;
    }
    current = ElementHandle();
    root = ElementHandle();
    CWynDOMManager::ReleaseDocument(doc);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

#ifdef HAVE_LIBXML2
double buildLibxml(int elements) {
    auto start = Clock::now();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "root");
    xmlNsPtr ns = xmlNewNs(root, BAD_CAST "urn:bench", BAD_CAST "b");
    xmlSetNs(root, ns);
    xmlDocSetRootElement(doc, root);
    for (int i = 0; i < elements; ++i) {
        xmlNodePtr e = xmlNewChild(root, ns, BAD_CAST "item", nullptr);
        xmlSetNsProp(e, ns, BAD_CAST "id", BAD_CAST std::to_string(i).c_str());
        xmlSetProp(e, BAD_CAST "kind", BAD_CAST "plain");
        xmlAddChild(e, xmlNewText(BAD_CAST "text of the item"));
    }
    for (xmlNodePtr e = root->children; e; e = e->next) {
        xmlSetProp(e, BAD_CAST "kind", BAD_CAST "edited");
        xmlNodeSetContent(e->children, BAD_CAST "new text");
    }
    xmlFreeDoc(doc);
    settleHeap();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
#endif

double loadOurs(const std::string& path, const std::string& out, bool validate = false) {
    auto start = Clock::now();
    auto doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, validate ? 1 : 0);
    CVovidString p = vs(path);
    if (!CWynDOMManager::LoadFile(doc, p)) {
        CWynDOMManager::ReleaseDocument(doc);
        return -1;
    }
    if (!out.empty()) {
        CVovidString o = vs(out);
        Node node(doc);
        if (!CWynDOMManager::SaveFile(node, o)) return -1;
    }
    CWynDOMManager::ReleaseDocument(doc);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of each figure over the runs.
// A side that failed once stays failed.
Figure best(const Figure& a, const Figure& b, bool first = false) {
    if (first) return b;
    if (a.seconds < 0 || b.seconds < 0) return Figure{};
    Figure f;
    f.seconds = std::min(a.seconds, b.seconds);
    f.cpuSeconds = std::min(a.cpuSeconds, b.cpuSeconds);
    f.peakKb = std::min(a.peakKb, b.peakKb);
    return f;
}

// sameWork: false when the two sides' outputs differ (no ratio then).
void peerLine(const char* how, const Figure& ours, const Figure& peer, const char* peerName,
              bool sameWork) {
    if (peer.seconds < 0) {
        std::printf("  %s %-22s failed or did not run: no ratio\n", peerName, how);
        return;
    }
    if (ours.seconds < 0 || !sameWork) {
        std::printf("  %s %-22s %8.3f s (cpu %7.3f s) %8ld KB | no ratio: %s\n", peerName, how,
                    peer.seconds, peer.cpuSeconds, peer.peakKb,
                    ours.seconds < 0 ? "our side failed" : "the outputs differ");
        return;
    }
    std::printf(
        "  %s %-22s %8.3f s (cpu %7.3f s) %8ld KB | ours/peer: time %.2f, cpu %.2f, "
        "memory %.2f\n",
        peerName, how, peer.seconds, peer.cpuSeconds, peer.peakKb, ours.seconds / peer.seconds,
        ours.cpuSeconds / peer.cpuSeconds,
        static_cast<double>(ours.peakKb) / static_cast<double>(peer.peakKb));
}

// One measurement: ours, and the peer as installed and at our page policy.
struct Trio {
    Figure ours, peer, peerEqual;
    bool taken = false;
    void take(const Trio& run) {
        ours = best(ours, run.ours, !taken);
        peer = best(peer, run.peer, !taken);
        peerEqual = best(peerEqual, run.peerEqual, !taken);
        taken = true;
    }
};

// Ours, then the peer as installed and at our page policy, with the ratios (ours / peer);
// boundary says what both sides' times cover.
void line(const char* what, const char* boundary, const Trio& t, const char* peerName,
          bool sameWork = true) {
    std::printf("%-26s (%s) xmltree %8.3f s (cpu %7.3f s) %8ld KB\n", what, boundary,
                t.ours.seconds, t.ours.cpuSeconds, t.ours.peakKb);
    if (t.ours.seconds < 0) std::printf("  xmltree failed\n");
    peerLine("as installed", t.ours, t.peer, peerName, sameWork);
    peerLine("at equal page policy", t.ours, t.peerEqual, peerName, sameWork);
}

// Runs the three sides of one measurement in the order of the run (each goes first in
// turn), keeping the best of each.
template <typename Ours, typename Peer>
void alternate(int run, Trio* trio, Ours ours, Peer peer) {
    Trio r;
    for (int turn = 0; turn < 3; ++turn) {
        switch ((run + turn) % 3) {
            case 0: r.ours = ours(); break;
            case 1: r.peer = peer(false); break;
            default: r.peerEqual = peer(true); break;
        }
    }
    trio->take(r);
}

// Whether two documents have the same canonical form (xmllint --c14n).
bool sameCanonicalForm(const std::string& a, const std::string& b) {
    const std::string ca = a + ".c14n", cb = b + ".c14n";
    const bool made = std::system(("xmllint --c14n '" + a + "' > '" + ca + "' 2>/dev/null && "
                                   "xmllint --c14n '" + b + "' > '" + cb + "' 2>/dev/null")
                                      .c_str()) == 0;
    const bool same =
        made && std::system(("cmp -s '" + ca + "' '" + cb + "'").c_str()) == 0;
    std::remove(ca.c_str());
    std::remove(cb.c_str());
    return same;
}

// ---------------------------------------------------------------- shapes

struct Shape {
    const char* name;
    int sizes[3];
    bool validate;
    void (*write)(std::FILE* f, int n);
};

const Shape kShapes[] = {
    {"content model",
     {2500, 5000, 10000},
     true,
     [](std::FILE* f, int n) {
         std::fputs("<!DOCTYPE r [<!ELEMENT r (", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, "%se%d", i ? "|" : "", i);
         std::fputs(")*>\n", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, "<!ELEMENT e%d EMPTY>\n", i);
         std::fputs("]>\n<r>", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, "<e%d/>", n - 1 - i);
         std::fputs("</r>\n", f);
     }},
    {"attributes",
     {20000, 40000, 80000},
     false,
     [](std::FILE* f, int n) {
         std::fputs("<r", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, " a%d=\"v\"", i);
         std::fputs("/>\n", f);
     }},
    {"namespaces",
     {20000, 40000, 80000},
     false,
     [](std::FILE* f, int n) {
         std::fputs("<r", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, " xmlns:p%d=\"urn:x:%d\"", i, i);
         std::fputs("/>\n", f);
     }},
    {"attribute list",
     {20000, 40000, 80000},
     false,
     [](std::FILE* f, int n) {
         std::fputs("<!DOCTYPE r [<!ELEMENT r EMPTY>\n<!ATTLIST r", f);
         for (int i = 0; i < n; ++i) std::fprintf(f, "\n  a%d CDATA #IMPLIED", i);
         std::fputs(">\n]>\n<r/>\n", f);
     }},
};

void runShapes(int runs) {
    const std::string path = "/tmp/bench_xmltree.shape.xml";
    for (const Shape& shape : kShapes) {
        Figure before, peerBefore;
        for (int n : shape.sizes) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f) {
                std::perror(path.c_str());
                std::exit(2);
            }
            shape.write(f, n);
            std::fclose(f);
            Figure ours, peer, peerEqual;
            const std::string peerCommand = std::string("xmllint --noout ") +
                                            (shape.validate ? "--valid " : "") + "'" + path + "'";
            for (int run = 0; run < runs; ++run) {
                // Whole process beside whole process.
                ours = best(ours,
                            measureWhole("load '" + path + "' -" +
                                         (shape.validate ? " validate" : "")),
                            run == 0);
                peer = best(peer, measureTool(peerCommand), run == 0);
                peerEqual = best(peerEqual, measureTool(peerCommand, true), run == 0);
            }
            if (ours.seconds < 0 || peer.seconds < 0 || peerEqual.seconds < 0) {
                std::printf("%-14s %7d: a side failed (xmltree %s, xmllint %s, at equal page"
                            " policy %s): no ratio\n",
                            shape.name, n, ours.seconds < 0 ? "failed" : "ok",
                            peer.seconds < 0 ? "failed" : "ok",
                            peerEqual.seconds < 0 ? "failed" : "ok");
                before = Figure{};
                continue;
            }
            std::printf(
                "%-14s %7d: xmltree %7.3f s (cpu %7.3f s) | xmllint %7.3f s (cpu %7.3f s)"
                " | cpu ratio %6.2f | at equal page policy xmllint cpu %7.3f s, ratio %6.2f",
                shape.name, n, ours.seconds, ours.cpuSeconds, peer.seconds, peer.cpuSeconds,
                ours.cpuSeconds / peer.cpuSeconds, peerEqual.cpuSeconds,
                ours.cpuSeconds / peerEqual.cpuSeconds);
            if (before.cpuSeconds > 0)
                std::printf(" | growth per doubling xmltree %.2f, xmllint %.2f",
                            ours.cpuSeconds / before.cpuSeconds,
                            peer.cpuSeconds / peerBefore.cpuSeconds);
            std::printf("\n");
            std::fflush(stdout);
            before = ours;
            peerBefore = peer;
        }
    }
    std::remove(path.c_str());
}

// One measured mode: prints the seconds of its work; exit status 1 when it failed.
int runMode(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "";
    const char* arg = argc > 3 ? argv[3] : "";
    double t = -1;
    if (mode == "build") {
        t = buildOurs(std::atoi(arg));
    } else if (mode == "chain") {
        t = buildChain(std::atoi(arg));
    } else if (mode == "load") {
        const std::string out = argc > 4 && std::strcmp(argv[4], "-") != 0 ? argv[4] : "";
        t = loadOurs(arg, out, argc > 5 && std::strcmp(argv[5], "validate") == 0);
#ifdef HAVE_LIBXML2
    } else if (mode == "build-libxml2") {
        t = buildLibxml(std::atoi(arg));
#endif
    }
    if (t < 0) return 1;
    std::printf("%.6f\n", t);
    return 0;
}

void instructionCounts(long long megabytes, int elements, const std::string& folder) {
    const std::string path = folder + "/small.xml", out = folder + "/small.out.xml";
    megabytes = std::max(1LL, megabytes / 10);
    elements = std::max(1, elements / 10);
    generate(path, megabytes * 1000 * 1000);
    const std::string me = "'" + self + "' --run ";
    std::printf("instructions (callgrind; %d elements, a document of %lld MB):\n", elements,
                megabytes);
    char what[64];
    std::snprintf(what, sizeof what, "build %d elements", elements);
    benchpeer::printInstructions(
        what, benchpeer::instructions(me + "build " + std::to_string(elements)),
        benchpeer::instructions(me + "build-libxml2 " + std::to_string(elements)), "libxml2");
    benchpeer::printInstructions(
        "load and free", benchpeer::instructions(me + "load '" + path + "'"),
        benchpeer::instructions("xmllint --noout '" + path + "'"), "xmllint");
    benchpeer::printInstructions(
        "load and save", benchpeer::instructions(me + "load '" + path + "' '" + out + "'"),
        benchpeer::instructions("xmllint --output '" + out + "' '" + path + "'"), "xmllint");
    std::remove(path.c_str());
    std::remove(out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    self = benchpeer::selfPath();
    if (argc > 1 && std::string(argv[1]) == "--run") return runMode(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "shapes") {
        runShapes(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
        return 0;
    }
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 50;
    int elements = argc > 2 ? std::atoi(argv[2]) : 100000;
    int depth = argc > 3 ? std::atoi(argv[3]) : 40000;
    int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_xmltree_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror(folder.c_str());
        return 1;
    }
    const std::string path = folder + "/doc.xml", out = folder + "/out.xml",
                      peerOut = folder + "/peer.xml";

    std::printf("peer at equal page policy: %s\n", benchpeer::kEqualPagePolicy);
    // Each measurement runs RUNS times, the sides alternating; each figure is the best run.
    const std::string n = std::to_string(elements);
    Trio build;
    for (int run = 0; run < runs; ++run) {
        alternate(
            run, &build, [&] { return measure("build " + n); },
            [&](bool equal) {
#ifdef HAVE_LIBXML2
                return measure("build-libxml2 " + n, equal);
#else
                (void)equal;
                return Figure{};
#endif
            });
    }
    char what[64];
    std::snprintf(what, sizeof what, "build %d elements", elements);
    line(what, "both in process", build, "libxml2");
    for (int d : {depth / 4, depth / 2, depth}) {
        Figure chain = measure("chain " + std::to_string(d));
        std::printf("chain of %6d elements     xmltree %8.3f s\n", d, chain.seconds);
    }

    generate(path, megabytes * 1000 * 1000);
    Trio load, save;
    const std::string lintLoad = "xmllint --noout '" + path + "'";
    const std::string lintSave = "xmllint --output '" + peerOut + "' '" + path + "'";
    // xmllint is a whole program: our side is timed as a whole process too.
    for (int run = 0; run < runs; ++run) {
        alternate(
            run, &load, [&] { return measureWhole("load '" + path + "'"); },
            [&](bool equal) { return measureTool(lintLoad, equal); });
    }
    line("load and free", "both whole process", load, "xmllint");
    for (int run = 0; run < runs; ++run) {
        alternate(
            run, &save, [&] { return measureWhole("load '" + path + "' '" + out + "'"); },
            [&](bool equal) { return measureTool(lintSave, equal); });
    }
    // The same work: both saved documents have the same canonical form.
    const bool sameSave = save.ours.seconds >= 0 && save.peer.seconds >= 0 &&
                          sameCanonicalForm(out, peerOut);
    line("load and save", "both whole process", save, "xmllint", sameSave);
    std::remove(path.c_str());
    std::remove(out.c_str());
    std::remove(peerOut.c_str());
    std::fflush(stdout);
    instructionCounts(megabytes, elements, folder);
    rmdir(folder.c_str());
    return 0;
}
