// bench_urlsource [MB] [RUNS] [--cpu N]: serves a document of MB megabytes (100 by default)
// from a loopback HTTP server (Python's http.server) and fetches it, whole process beside
// whole process: this program's fetch mode, reading through the HTTP byte source 32768
// bytes at a time as the readers do, beside `curl -s`; each writes the body to its standard
// output (a file), so both do the same work. RUNS rounds (5 by default), the sides
// alternating, each going first in turn, pinned to one core (7 unless --cpu names another;
// the server runs on the processors the benchmark was started with). Every output must be
// the served document (its size and FNV-1a digest) and every run must succeed, or no ratio
// is printed. Prints both rates and the ratio (curl time / ours; goal: at least 0.8), then the
// instructions of one fetch of a tenth of the document on each side, counted by callgrind.
//   bench_urlsource --run URL     (one fetch to standard output, the measured mode)
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "markscan/netstreams.h"
#include "peerrun.h"
#include "sidebyside.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole document at url through the HTTP byte source and writes it to standard
// output; 0 when every byte arrived and was written.
int fetch(const std::string& url) {
    long got = 0;
    std::u16string wide(url.begin(), url.end());
    RAVAZ::CVovidString u(RAVAZ::g_pETC_MemMngMalloc, wide.data(), wide.size());
    RAVAZ::XmlHttpByteSource source(u, nullptr, nullptr);
    std::vector<unsigned char> buffer(32768);
    bool written = true;
    for (long n; (n = source.read(buffer.data(), buffer.size())) > 0;) {
        got += n;
        written = written && std::fwrite(buffer.data(), 1, static_cast<size_t>(n), stdout) ==
                                 static_cast<size_t>(n);
    }
    source.close();
    return got > 0 && written && std::fflush(stdout) == 0 ? 0 : 1;
}

// FNV-1a of bytes: the outputs are compared with the document by size and this digest, so
// the benchmark does not hold the document while it starts the processes it measures.
std::uint64_t digest(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

void writeDocument(const fs::path& path, long mb) {
    std::ofstream out(path, std::ios::binary);
    std::string line = "<r a='0123456789'>abcdefghijklmnopqrstuvwxyz</r>\n";
    out << "<doc>\n";
    for (long n = 0; n < mb * 1024 * 1024; n += static_cast<long>(line.size())) out << line;
    out << "</doc>\n";
}

}  // namespace

int main(int argc, char** argv) {
    setenv("no_proxy", "127.0.0.1", 1);
    if (argc > 2 && std::string(argv[1]) == "--run") return fetch(argv[2]);
    int cpu = 7;
    const std::vector<std::string> args = sidebyside::argumentsBesideCpu(argc, argv, &cpu);
    const long mb = !args.empty() ? std::atol(args[0].c_str()) : 100;
    const int runs = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 5;
    if (mb <= 0) {
        std::fprintf(stderr, "usage: bench_urlsource [MB] [RUNS] [--cpu N]\n");
        return 2;
    }
    std::string folder = (fs::temp_directory_path() / "bench_urlsource_XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror(folder.c_str());
        return 2;
    }
    const fs::path dir = folder;
    writeDocument(dir / "big.xml", mb);
    const long smallMb = std::max(1L, mb / 10);
    writeDocument(dir / "small.xml", smallMb);
    std::size_t documentSize = 0;
    std::uint64_t documentDigest = 0;
    {
        const std::string big = sidebyside::slurp((dir / "big.xml").string());
        documentSize = big.size();
        documentDigest = digest(big);
    }

    // The server starts before the benchmark pins itself, so it keeps the caller's processors.
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return 2;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(in[0], 0);
        close(out[0]);
        close(in[1]);
        execl("/usr/bin/python3", "/usr/bin/python3", URLSOURCE_SERVER, "http", dir.c_str(),
              (dir / "server.log").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    int port = 0;
    FILE* f = fdopen(out[0], "r");
    if (!f || std::fscanf(f, "%d", &port) != 1) {
        std::fprintf(stderr, "bench_urlsource: the loopback server did not start\n");
        return 2;
    }
    std::fclose(f);
    const int pinned = sidebyside::pinToOneCore(cpu);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string url = base + "/big.xml", smallUrl = base + "/small.xml";
    const std::string self = benchpeer::selfPath(), runFolder = (dir / "runs").string();
    fs::create_directories(runFolder);

    sidebyside::Side ours, curl;
    bool sameWork = true;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool mine = (run + turn) % 2 == 0;
            const sidebyside::Run r =
                mine ? sidebyside::runProcess({self, "--run", url}, runFolder)
                     : sidebyside::runProcess({"curl", "-s", "-S", url}, runFolder);
            const bool ok = r.exitCode == 0;
            const bool same = r.out.size() == documentSize && digest(r.out) == documentDigest;
            if (ok) sameWork = sameWork && same;
            const std::string why = r.exitCode == 127
                                        ? "not found"
                                        : "exit " + std::to_string(r.exitCode) + " " + r.err;
            (mine ? ours : curl).add(r, ok, why);
        }
    }
    const double mbytes = static_cast<double>(documentSize) / (1024.0 * 1024.0);
    std::printf(
        "document %.1f MB over %s; %d alternated runs a side; core %d; both sides as"
        " installed, each writing the body to a file\n",
        mbytes, base.c_str(), runs, pinned);
    sidebyside::printSide("XmlHttpByteSource (bench_urlsource --run)", ours);
    sidebyside::printSide("curl -s", curl);
    if (ours.ok() && curl.ok())
        std::printf("  rates (median): ours %.1f MB/s, curl %.1f MB/s\n", mbytes / ours.middle(),
                    mbytes / curl.middle());
    sidebyside::printRatio("fetch", ours, curl, sameWork, "curl");
    if (!sameWork) std::printf("  (an output was not the served document)\n");

    std::printf("instructions (callgrind, a document of %ld MB, whole process):\n", smallMb);
    benchpeer::printInstructions("fetch",
                                 benchpeer::instructions("'" + self + "' --run " + smallUrl),
                                 benchpeer::instructions("curl -s " + smallUrl), "curl");

    close(in[1]);
    waitpid(pid, nullptr, 0);
    fs::remove_all(dir);
    return ours.ok() && curl.ok() && sameWork ? 0 : 1;
}
