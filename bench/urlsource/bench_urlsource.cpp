// bench_urlsource [MB]: serves a document of MB megabytes (100 by default) from a loopback
// HTTP server (Python's http.server) and fetches it once with `curl -s -o /dev/null` and once
// through the HTTP byte source, reading 32768 bytes at a time as the readers do; curl runs
// again at our page policy (see peerrun.h). Prints the rates and the ratios (goal: at least
// 0.8 of curl's rate), then the instructions of one fetch of a tenth of the document on each
// side, counted by callgrind.
//   bench_urlsource --run URL     (one fetch, the measured mode of the instruction count)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "markscan/netstreams.h"
#include "peerrun.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Reads the whole document at url through the HTTP byte source; the bytes read.
long fetch(const std::string& url) {
    long got = 0;
    std::u16string wide(url.begin(), url.end());
    RAVAZ::CVovidString u(RAVAZ::g_pETC_MemMngMalloc, wide.data(), wide.size());
    RAVAZ::XmlHttpByteSource source(u, nullptr, nullptr);
    std::vector<unsigned char> buffer(32768);
    for (long n; (n = source.read(buffer.data(), buffer.size())) > 0;) got += n;
    source.close();
    return got;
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
    if (argc > 2 && std::string(argv[1]) == "--run") return fetch(argv[2]) > 0 ? 0 : 1;
    long mb = argc > 1 ? std::atol(argv[1]) : 100;
    char templ[] = "/tmp/bench_urlsource_XXXXXX";
    fs::path dir = mkdtemp(templ);
    writeDocument(dir / "big.xml", mb);
    const long smallMb = std::max(1L, mb / 10);
    writeDocument(dir / "small.xml", smallMb);
    long bytes = static_cast<long>(fs::file_size(dir / "big.xml"));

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
    if (!f || std::fscanf(f, "%d", &port) != 1) return 2;
    std::fclose(f);
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/big.xml";

    auto start = Clock::now();
    std::string command = "curl -s -o /dev/null " + url;
    if (std::system(command.c_str()) != 0) return 2;
    double curlSeconds = seconds(start);

    const double curlEqualSeconds = benchpeer::bestTime(command, true, 1);

    start = Clock::now();
    const long got = fetch(url);
    double oursSeconds = seconds(start);

    const std::string smallUrl = "http://127.0.0.1:" + std::to_string(port) + "/small.xml";
    const long long oursInstructions =
        benchpeer::instructions("'" + benchpeer::selfPath() + "' --run " + smallUrl);
    const long long curlInstructions = benchpeer::instructions("curl -s -o /dev/null " + smallUrl);

    close(in[1]);
    waitpid(pid, nullptr, 0);
    fs::remove_all(dir);
    if (got != bytes) {
        std::fprintf(stderr, "bench_urlsource: read %ld of %ld bytes\n", got, bytes);
        return 1;
    }
    double mbytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    double curlRate = mbytes / curlSeconds, ourRate = mbytes / oursSeconds;
    std::printf("document        %.1f MB over http://127.0.0.1\n", mbytes);
    std::printf("curl            %8.1f MB/s\n", curlRate);
    std::printf("XmlHttpByteSource %6.1f MB/s\n", ourRate);
    std::printf("ratio           %8.2f (goal >= 0.80)\n", ourRate / curlRate);
    if (curlEqualSeconds > 0) {
        const double equalRate = mbytes / curlEqualSeconds;
        std::printf("curl at equal page policy (%s) %8.1f MB/s, ratio %.2f\n",
                    benchpeer::kEqualPagePolicy, equalRate, ourRate / equalRate);
    }
    std::printf("instructions (callgrind, a document of %ld MB):\n", smallMb);
    benchpeer::printInstructions("fetch", oursInstructions, curlInstructions, "curl");
    return 0;
}
