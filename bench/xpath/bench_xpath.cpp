// The XPath engine beside libxml2 over one generated document (50 MB by
// default): building the tree, then each expression of a fixed set on it;
// libxml2 parses (entities substituted) and evaluates the same in process,
// the two sides taking turns run by run. Then, whole process beside whole
// process, each expression as a command that parses the document and prints
// the value: xmllint --xpath, and this program's --command mode doing the
// same with ours. Prints both times and the ratio (ours / theirs; below 1 is
// faster). Times are CPU seconds (of this process, of the children), steadier
// than wall time on a machine that other work shares; the commands' elapsed
// times are printed too. Every value is compared: a row whose values differ,
// or whose run failed, gets no ratio, and neither does its total. The
// document is written under TMPDIR (else /tmp) with a name of its own and
// removed at the end.
// The whole comparison then runs again at our page policy (see peerrun.h: glibc malloc, which
// libxml2 and xmllint use, given huge pages as our trees have), and last the instructions of
// building the tree and evaluating every expression once are counted by callgrind on a
// document of a tenth of the size, on each side.
//   bench_xpath [MEGABYTES [RUNS]]
//   bench_xpath --run ours|libxml2 FILE     (the measured modes of the instruction count)
//   bench_xpath --command EXPRESSION FILE   (ours as xmllint --xpath: prints the value)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "peerrun.h"
#include "sidebyside.h"
#include "styleproc/sourcetree.h"
#include "styleproc/xpath.h"
#ifdef HAVE_LIBXML2
#include <libxml/parser.h>
#include <libxml/xpath.h>
#endif

namespace {

using namespace RAVAZ;
// CPU seconds of this process so far.
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double since(double t) {
    return cpuNow() - t;
}

const char* const kExpressions[] = {
    "count(//item)",
    "count(//item[@cat = 'c3'])",
    "sum(//item/price)",
    "count(//item[price > 50])",
    "string(//item[last()]/@id)",
    "count(//*)",
    "string-length(string(/))",
    "count(//item[position() mod 100 = 1]/following-sibling::item[1])",
    "count(id('i100 i20000 i40000'))",
    "count(//name[contains(., '77')])",
};

void generate(const std::string& path, long megabytes) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE catalog [\n<!ATTLIST item id ID #IMPLIED>\n"
           "<!ENTITY co \"Orvane Trading\">\n]>\n<catalog>\n";
    const long target = megabytes * 1024 * 1024;
    long written = 0;
    for (long i = 0; written < target; ++i) {
        char buf[512];
        const int n = std::snprintf(
            buf, sizeof buf,
            "  <item id=\"i%ld\" cat=\"c%ld\"><name>Item %ld</name><price>%ld.%02ld</price>"
            "<desc>Sold by &co; &amp; friends, lot %ld of the season.</desc><!-- n%ld --></item>\n",
            i, i % 10, i, i % 100, i % 97, i % 1000, i);
        out.write(buf, n);
        written += n;
    }
    out << "</catalog>\n";
}

// A new empty file of a name of its own under TMPDIR (else /tmp).
std::string scratchFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/bench_xpath_XXXXXX.xml";
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) {
        std::perror(name.c_str());
        std::exit(1);
    }
    close(fd);
    return name;
}

// Whether two printed results are the same value: numbers compare as numbers
// (the two sides print their digits differently), anything else as text.
// digits: how many significant digits a side printed (xmllint --xpath prints
// numbers with 6), 0 for all of them.
bool sameValue(const std::string& a, const std::string& b, int digits = 0) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
    if (*endA != '\0' || *endB != '\0') return false;
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    const double tolerance = digits > 0 ? 5 * std::pow(10.0, -digits) : 1e-12;
    return x == y || std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
}

std::string narrow(const CVovidString& s) {
    std::string out;
    for (unsigned long i = 0; i < s.length(); ++i) out += static_cast<char>(s.getBuffer()[i]);
    return out;
}

CVovidString wide(const char* s) {
    return CVovidString(g_pETC_MemMngMalloc,
                        std::u16string(s, s + std::char_traits<char>::length(s)).c_str());
}

// Builds the tree of the file and evaluates every expression once, on one side.
int runOnce(const std::string& side, const std::string& path) {
    if (side == "ours") {
        NameTable names;
        std::unique_ptr<RootNode> root(buildSourceTree(wide(path.c_str()), names));
        ExpressionProcessor processor(&names);
        for (const char* e : kExpressions) {
            std::unique_ptr<XPathExpression> x(processor.compile(wide(e)));
            processor.setContext(root.get(), 1, 1);
            processor.evaluateString(*x);
        }
        return 0;
    }
#ifdef HAVE_LIBXML2
    if (side == "libxml2") {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NOENT | XML_PARSE_HUGE);
        if (!doc) return 1;
        for (const char* e : kExpressions) {
            xmlXPathContextPtr context = xmlXPathNewContext(doc);
            xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST e, context);
            xmlChar* v = xmlXPathCastToString(r);
            xmlFree(v);
            xmlXPathFreeObject(r);
            xmlXPathFreeContext(context);
        }
        xmlFreeDoc(doc);
        return 0;
    }
#endif
    return 1;
}

// Ours as a command: builds the tree of the file, evaluates one expression, prints its value.
int runCommand(const char* expression, const std::string& path) {
    NameTable names;
    std::unique_ptr<RootNode> root(buildSourceTree(wide(path.c_str()), names));
    if (!root) return 1;
    ExpressionProcessor processor(&names);
    std::unique_ptr<XPathExpression> x(processor.compile(wide(expression)));
    if (!x) return 1;
    processor.setContext(root.get(), 1, 1);
    std::printf("%s\n", narrow(processor.evaluateString(*x)).c_str());
    return 0;
}

// A command's printed value without its line end.
std::string printedValue(const std::string& out) {
    return out.size() && out.back() == '\n' ? out.substr(0, out.size() - 1) : out;
}

void countInstructions(long megabytes) {
    const long small = std::max(1L, megabytes / 10);
    const std::string path = scratchFile();
    generate(path, small);
    const std::string me = "'" + benchpeer::selfPath() + "' --run ";
    std::printf("instructions (callgrind; the tree and every expression once, %ld MB):\n", small);
    benchpeer::printInstructions("tree and expressions",
                                 benchpeer::instructions(me + "ours '" + path + "'"),
                                 benchpeer::instructions(me + "libxml2 '" + path + "'"), "libxml2");
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::string(argv[1]) == "--run") return runOnce(argv[2], argv[3]);
    if (argc > 3 && std::string(argv[1]) == "--command") return runCommand(argv[2], argv[3]);
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 50;
    // Every expression figure is the best of this many runs. The builds
    // alternate between the two sides, each tree freed before the next is
    // built: the first build of each side runs on fresh memory (page faults
    // and all, as a program that reads one document), the best one on
    // memory the process already has.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string path = scratchFile();
    generate(path, megabytes);
    const std::size_t count = sizeof kExpressions / sizeof *kExpressions;

    NameTable names;
    std::unique_ptr<RootNode> root;
    double ourBuild = 0, ourBest = 1e300;
#ifdef HAVE_LIBXML2
    xmlDocPtr doc = nullptr;
    double theirBuild = 0, theirBest = 1e300;
#endif
    for (int run = 0; run < runs; ++run) {
        root.reset();
        double t = cpuNow();
        root.reset(buildSourceTree(
            CVovidString(g_pETC_MemMngMalloc, std::u16string(path.begin(), path.end()).c_str()),
            names));
        const double ours = since(t);
        if (run == 0) ourBuild = ours;
        ourBest = std::min(ourBest, ours);
#ifdef HAVE_LIBXML2
        // Ours stays for the expressions; libxml2's goes unless it is the last.
        if (doc != nullptr) xmlFreeDoc(doc);
        t = cpuNow();
        doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NOENT | XML_PARSE_HUGE);
        const double theirs = since(t);
        if (run == 0) theirBuild = theirs;
        theirBest = std::min(theirBest, theirs);
        if (run + 1 < runs) {
            xmlFreeDoc(doc);
            doc = nullptr;
        }
#endif
    }

    ExpressionProcessor processor(&names);
    std::printf("document: %s (%ld MB), %d runs\n\n", path.c_str(), megabytes, runs);
    std::printf("%-62s %10s %10s %7s\n", "step (CPU seconds)", "ours s", "libxml2 s", "ratio");
#ifdef HAVE_LIBXML2
    std::printf("%-62s %10.3f %10.3f %7.2f\n", "build the tree (first run, fresh memory)", ourBuild,
                theirBuild, ourBuild / theirBuild);
    std::printf("%-62s %10.3f %10.3f %7.2f\n", "build the tree (best run)", ourBest, theirBest,
                ourBest / theirBest);
    double ourTotal = ourBuild, theirTotal = theirBuild;
    bool allSame = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<XPathExpression> x(processor.compile(wide(kExpressions[i])));
        double ourBestRun = 1e300, theirBestRun = 1e300;
        std::string ourValue, theirValue;
        // The sides take turns, each going first every other run.
        for (int run = 0; run < runs; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((run + turn) % 2 == 0) {
                    const double t = cpuNow();
                    processor.setContext(root.get(), 1, 1);
                    ourValue = narrow(processor.evaluateString(*x));
                    ourBestRun = std::min(ourBestRun, since(t));
                } else {
                    xmlXPathContextPtr context = xmlXPathNewContext(doc);
                    const double t = cpuNow();
                    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST kExpressions[i], context);
                    xmlChar* v = xmlXPathCastToString(r);
                    theirBestRun = std::min(theirBestRun, since(t));
                    theirValue = v ? reinterpret_cast<const char*>(v) : "(failed)";
                    xmlFree(v);
                    xmlXPathFreeObject(r);
                    xmlXPathFreeContext(context);
                }
            }
        }
        ourTotal += ourBestRun;
        theirTotal += theirBestRun;
        if (sameValue(ourValue, theirValue)) {
            std::printf("%-62s %10.3f %10.3f %7.2f\n", kExpressions[i], ourBestRun, theirBestRun,
                        ourBestRun / theirBestRun);
        } else {
            allSame = false;
            std::printf("%-62s %10.3f %10.3f   no ratio: values differ (%s, %s)\n",
                        kExpressions[i], ourBestRun, theirBestRun, ourValue.c_str(),
                        theirValue.c_str());
        }
    }
    xmlFreeDoc(doc);
    if (allSame) {
        std::printf("%-62s %10.3f %10.3f %7.2f\n\n", "total in process (first build)", ourTotal,
                    theirTotal, ourTotal / theirTotal);
    } else {
        std::printf("%-62s %10.3f %10.3f   no ratio: values differ\n\n",
                    "total in process (first build)", ourTotal, theirTotal);
    }
#else
    std::printf("%-62s %10.3f\n", "build the tree", ourBuild);
#endif

    // Whole process beside whole process: one command per expression on each
    // side, each parsing the document and printing the value; the two take turns.
    {
        const char* folder = std::getenv("TMPDIR");
        const std::string scratch = folder && *folder ? folder : "/tmp";
        const std::string self = benchpeer::selfPath();
        double oursCpu = 0, lintCpu = 0, oursElapsed = 0, lintElapsed = 0;
        int failed = 0, differ = 0;
        for (std::size_t i = 0; i < count; ++i) {
            sidebyside::Run ours, lint;
            for (int turn = 0; turn < 2; ++turn) {
                if ((static_cast<int>(i) + turn) % 2 == 0) {
                    ours = sidebyside::runProcess({self, "--command", kExpressions[i], path},
                                                  scratch);
                } else {
                    lint = sidebyside::runProcess(
                        {"xmllint", "--noent", "--huge", "--xpath", kExpressions[i], path}, scratch);
                }
            }
            oursCpu += ours.cpuSeconds;
            lintCpu += lint.cpuSeconds;
            oursElapsed += ours.seconds;
            lintElapsed += lint.seconds;
            if (ours.exitCode != 0 || lint.exitCode != 0) {
                ++failed;
                std::printf("command %s: ours exit %d, xmllint exit %d\n", kExpressions[i],
                            ours.exitCode, lint.exitCode);
            } else if (!sameValue(printedValue(ours.out), printedValue(lint.out), 6)) {
                ++differ;
                std::printf("command %s: values differ (%s, %s)\n", kExpressions[i],
                            printedValue(ours.out).c_str(), printedValue(lint.out).c_str());
            }
        }
        const char* what = "every expression as a command (whole process each)";
        if (failed == 0 && differ == 0) {
            std::printf("%-62s %10.3f %10.3f %7.2f\n", what, oursCpu, lintCpu, oursCpu / lintCpu);
            std::printf("%-62s %10.3f %10.3f %7.2f\n", "  the same, elapsed seconds", oursElapsed,
                        lintElapsed, oursElapsed / lintElapsed);
        } else {
            std::printf("%-62s %10.3f %10.3f   no ratio: %d failed, %d differ\n", what, oursCpu,
                        lintCpu, failed, differ);
        }
    }
    std::remove(path.c_str());
    // The second pass, at our page policy, is this program run again with the setting.
    const char* policy = std::getenv("GLIBC_TUNABLES");
    if (!policy || !*policy) {
        std::printf("\nat equal page policy (%s):\n", benchpeer::kEqualPagePolicy);
        std::fflush(stdout);
        std::string command = "'" + benchpeer::selfPath() + "'";
        for (int i = 1; i < argc; ++i) command += std::string(" '") + argv[i] + "'";
        if (std::system((std::string(benchpeer::kEqualPagePolicy) + " " + command).c_str()) != 0)
            std::printf("the pass at equal page policy failed\n");
        std::printf("\n");
        countInstructions(megabytes);
    }
    return 0;
}
