// Conversion engine speed against compiled COBOL and dd.
//
// Converts N records of 200 EBCDIC bytes (10 zoned S9(9), 5 packed
// S9(9)V99, 5 text X(16)) into ASCII text lines by layout with HVengine,
// in the same run as a GnuCOBOL program (convert.cob, -O2) doing the same
// conversion with MOVEs, and "dd conv=ascii" doing the pure code conversion
// of the same bytes. Prints records per second, both ratios and the peak
// memory of this process after each size (it stays flat as the input grows).
//
//   convcore_bench [records...]     default: 1000000 5000000
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string Ebcdic(const std::string& text) {
    std::string out;
    for (char c : text) {
        unsigned char e = 0x40;
        if (c >= '0' && c <= '9') e = static_cast<unsigned char>(0xF0 + (c - '0'));
        if (c >= 'A' && c <= 'I') e = static_cast<unsigned char>(0xC1 + (c - 'A'));
        if (c >= 'J' && c <= 'R') e = static_cast<unsigned char>(0xD1 + (c - 'J'));
        if (c >= 'S' && c <= 'Z') e = static_cast<unsigned char>(0xE2 + (c - 'S'));
        out.push_back(static_cast<char>(e));
    }
    return out;
}

std::string Record(long n) {
    std::string r;
    for (int k = 0; k < 10; ++k) {
        long v = (n * 7919 + k * 104729) % 1000000000;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%09ld", v);
        std::string z = Ebcdic(digits);
        if ((n + k) % 3 == 0) z.back() = static_cast<char>(0xD0 | (digits[8] - '0'));
        r += z;
    }
    for (int k = 0; k < 5; ++k) {
        long long v = (n * 104729LL + k * 7919LL) % 100000000000LL;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%011lld", v);
        std::string p;
        std::string d = digits;  // 11 digits + sign nibble = 6 bytes
        for (int j = 0; j < 10; j += 2) p.push_back(static_cast<char>((d[j] - '0') << 4 | (d[j + 1] - '0')));
        p.push_back(static_cast<char>((d[10] - '0') << 4 | ((n + k) % 2 ? 0x0D : 0x0C)));
        r += p;
    }
    for (int k = 0; k < 5; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "ITEM%02dREC%-7ld", k, n % 10000000);
        r += Ebcdic(std::string(text).substr(0, 16));
    }
    return r;
}

void WriteInput(const std::string& path, long records) {
    std::ofstream out(path, std::ios::binary);
    std::string block;
    for (long n = 0; n < records; ++n) {
        block += Record(n);
        if (block.size() >= (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

void WriteLayout(const std::string& path) {
    std::string s = "LAYOUT-VER=6\r\nLAYOUT-NAME=B\r\nRECORD-NAME=R\r\nIN-DTYPE=DATA\r\n"
                    "OUT-DTYPE=DATA\r\nIN-RECLENG=200\r\nOUT-RECLENG=245\r\nITEM-COUNT=20\r\n";
    int in = 1, out = 1;
    for (int k = 0; k < 10; ++k, in += 9, out += 10)
        s += "ITEM=0;Z" + std::to_string(k) + ",Z;S;" + std::to_string(in) + ";9;9;0;,V;LS;" +
             std::to_string(out) + ";10;9;0;,;;Y;;,;,,\r\n";
    for (int k = 0; k < 5; ++k, in += 6, out += 13)
        s += "ITEM=0;P" + std::to_string(k) + ",P;S;" + std::to_string(in) + ";6;11;2;,V;LS;" +
             std::to_string(out) + ";13;11;2;,;;Y;;,;,,\r\n";
    for (int k = 0; k < 5; ++k, in += 16, out += 16)
        s += "ITEM=0;T" + std::to_string(k) + ",X;;" + std::to_string(in) + ";16;0;0;,X;;" +
             std::to_string(out) + ";16;0;0;,;;;;,;,,\r\n";
    std::ofstream(path, std::ios::binary) << s;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double TimeCommand(const std::string& command) {
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return Seconds(start);
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes;
    for (int k = 1; k < argc; ++k) sizes.push_back(std::atol(argv[k]));
    if (sizes.empty()) sizes = {1000000, 5000000};
    const std::string dir = (fs::temp_directory_path() / "convcore_bench").string();
    fs::create_directories(dir);
    const std::string self = fs::canonical("/proc/self/exe").parent_path().string();
    const std::string cobol = self + "/convcore_bench_cobol";
    const bool haveCobol = fs::exists(cobol);
    HVGetBatchInfo()->batchFlag = 1;
    tagREGIST_INF settings{};
    HVGetRegistInf(0, &settings);
    HVBatchInfo batch{};
    batch.batchFlag = 1;
    HVdll_SetBatch(&batch);
    WriteLayout(dir + "/b.lay");
    for (long records : sizes) {
        const std::string in = dir + "/in.dat";
        WriteInput(in, records);
        HVConvInfo job{};
        HVCopyText(job.layoutFile, sizeof job.layoutFile, (dir + "/b.lay").c_str());
        HVCopyText(job.in.fileName, sizeof job.in.fileName, in.c_str());
        HVCopyText(job.out.fileName, sizeof job.out.fileName, (dir + "/ours.txt").c_str());
        HVCopyText(job.errFile, sizeof job.errFile, (dir + "/b.err").c_str());
        job.in.code = HV_CODE_KVF;
        job.in.recordLength = 200;
        job.out.recordLength = 245;
        job.out.delimiter = HV_RDLM_LF;
        job.errMax = 100;
        job.nonStop = 1;
        job.settings = settings;
        auto start = Clock::now();
        int32_t r = HVengine(&job, 1, 0, 1);
        double ours = Seconds(start);
        HVFreeConvInfo(&job);
        double cob = haveCobol ? TimeCommand("'" + cobol + "' '" + in + "' '" + dir + "/cobol.txt'") : -1;
        double dd = TimeCommand("dd if='" + in + "' of='" + dir + "/dd.txt' bs=1M conv=ascii status=none");
        std::printf("%ld records of 200 bytes (result %d)\n", records, r);
        std::printf("  convcore  %8.3f s  %12.0f records/s\n", ours, records / ours);
        if (cob > 0)
            std::printf("  GnuCOBOL  %8.3f s  %12.0f records/s   convcore is %.2fx faster\n", cob,
                        records / cob, cob / ours);
        if (dd > 0)
            std::printf("  dd        %8.3f s  %12.0f records/s   convcore takes %.2fx dd's time\n",
                        dd, records / dd, ours / dd);
        if (cob > 0) {
            // The two outputs agree line by line (COBOL drops trailing blanks).
            std::ifstream a(dir + "/ours.txt"), b(dir + "/cobol.txt");
            std::string x, y;
            long same = 0, lines = 0;
            while (std::getline(a, x) && std::getline(b, y)) {
                while (!x.empty() && x.back() == ' ') x.pop_back();
                same += x == y;
                ++lines;
            }
            std::printf("  outputs agree on %ld of %ld lines\n", same, lines);
        }
        std::printf("  peak memory of this process: %ld KiB\n", PeakKb());
        std::fflush(stdout);
    }
    fs::remove_all(dir);
    return 0;
}
