// Our side of the indexed-file benchmark: one phase of the work the GnuCOBOL
// program in rtfileman_bench.cpp does, through rtfileman's entry points
// loaded by name, as the record-access library uses them: a request sent
// record after record (write, read next, read by the same key) is built
// once and sent again as built.
//
//   rtfileman_side write|keyed|scattered|next|floor <records> <file>
//
// Records are 100 bytes: a 10-digit key, then 90 letters of the alphabet from
// the (key mod 26)th on. The phases, each in a process of its own:
//   write      the records of keys (i * 7919 + 13) mod n for i from 0, in that order
//   keyed      every key read in ascending order
//   scattered  every key read in the order the records were written
//   next       the whole file read in sequence from the start
// Prints "COUNT c SUM s BAD b": the records written or read, the sum of their
// keys and the records that were not as written (a key not found, another
// key, other letters, a key out of order in sequence); exit 0 unless a
// request failed in another way.
//
//   floor      no file manager: one read of a record's length (100 bytes and
//              its 4-byte head) per record, at a place in one of the file's
//              4 KB blocks chosen at random, as plain system calls; prints
//              "READS r". The least a reader that makes one system call per
//              record it reads from all over the file can take on this
//              machine, for the scattered phase to be measured against.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/module.h"
#include "rtfileman/rtfileman.h"

namespace {

constexpr int kRecordLength = 100, kKeyLength = 10;

struct Entries {
    decltype(&InitFileManager) init;
    decltype(&TermFileManager) term;
    decltype(&InitReqMsgBuild) build;
    decltype(&BldNumParm) num;
    decltype(&BldStrParm) str;
    decltype(&FileManager) manager;
    decltype(&InitMsgScan) scan;
    decltype(&ScanParmType) parm;
};

class Session {
  public:
    explicit Session(const Entries& e) : e_(e), buffer_(2947) { session_ = e_.init(); }
    ~Session() { e_.term(session_); }

    // A request message, built.
    std::vector<std::uint8_t> build(
        std::initializer_list<std::pair<int, std::int32_t>> numbers,
        std::initializer_list<std::pair<int, std::string_view>> strings) {
        e_.build(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
        for (auto& [id, v] : numbers) e_.num(id, v);
        for (auto& [id, s] : strings) e_.str(id, static_cast<std::uint32_t>(s.size()), s.data());
        const std::uint8_t* m = buffer_.data();
        const std::uint32_t bytes =
            m[4] | m[5] << 8 | m[6] << 16 | static_cast<std::uint32_t>(m[7]) << 24;
        return {m, m + std::min<std::size_t>(bytes, buffer_.size())};
    }
    // One request; its status byte (0 = success, 0xA1 = not delivered).
    int request(std::initializer_list<std::pair<int, std::int32_t>> numbers,
                std::initializer_list<std::pair<int, std::string_view>> strings, void* area,
                std::uint32_t* fileId = nullptr) {
        return send(build(numbers, strings), area, fileId);
    }
    // A built request sent (again): the reply overwrites the buffer, never
    // the message kept.
    int send(const std::vector<std::uint8_t>& message, void* area,
             std::uint32_t* fileId = nullptr) {
        std::memcpy(buffer_.data(), message.data(), message.size());
        if (e_.manager(session_, area, buffer_.data(), static_cast<std::uint32_t>(buffer_.size()),
                       0))
            return 0xA1;
        if (!e_.scan(buffer_.data(), 2, static_cast<std::uint32_t>(buffer_.size()))) return 0xA1;
        std::uint8_t data[8];
        std::uint32_t len = sizeof data, type = 0;
        if (!e_.parm(1, &len, data, &type)) return 0xA1;
        if (type != 0) return data[0];
        if (fileId) {
            len = sizeof data;
            if (!e_.parm(5, &len, data, &type) || len != 4) return 0xA1;
            std::memcpy(fileId, data, 4);
        }
        return 0;
    }

  private:
    const Entries& e_;
    std::vector<std::uint8_t> buffer_;
    std::int32_t session_ = 0;
};

// The key's 10 digits, as COBOL moves a number to a PIC 9(10) item.
void putKey(char* out, long key) {
    for (int i = kKeyLength - 1; i >= 0; --i, key /= 10) out[i] = static_cast<char>('0' + key % 10);
}

const std::string& letters() {
    static const std::string s = [] {
        std::string a;
        while (a.size() < 26 + kRecordLength) a += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        return a;
    }();
    return s;
}

const char* dataOf(long key) {
    return letters().data() + key % 26;
}

long keyOf(const char* record) {
    long key = 0;
    for (int i = 0; i < kKeyLength; ++i) key = key * 10 + (record[i] - '0');
    return key;
}

struct Tally {
    long count = 0, bad = 0;
    unsigned long long sum = 0;
    // A record read in place of the one of key `wanted` (-1: any).
    void check(const char* record, long wanted) {
        const long key = keyOf(record);
        ++count;
        sum += static_cast<unsigned long long>(key);
        if ((wanted >= 0 && key != wanted) ||
            std::memcmp(record + kKeyLength, dataOf(key), kRecordLength - kKeyLength) != 0)
            ++bad;
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: rtfileman_side write|keyed|scattered|next|floor <records> <file>\n");
    return 2;
}

// The floor phase: n reads of 104 bytes at random places of the file.
int readFloor(long n, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    // A block of records: a 12-byte head, then slots of a 4-byte head and the record.
    constexpr long kBlock = 4096, kHead = 12, kRead = 4 + kRecordLength;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const long blocks = size / kBlock;
    if (blocks < 1) {
        std::fprintf(stderr, "%s is empty\n", path.c_str());
        ::close(fd);
        return 1;
    }
    std::uint64_t x = 88172645463325252ull;  // xorshift: any block, any of its slots
    char buffer[kRead];
    long reads = 0;
    for (long i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const long block = static_cast<long>(x % static_cast<std::uint64_t>(blocks));
        const long slot = static_cast<long>((x >> 40) % ((kBlock - kHead) / kRead));
        if (::pread(fd, buffer, kRead, block * kBlock + kHead + slot * kRead) != kRead) {
            std::fprintf(stderr, "read %ld of %s failed\n", i, path.c_str());
            ::close(fd);
            return 1;
        }
        ++reads;
    }
    ::close(fd);
    std::printf("READS %ld\n", reads);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string phase = argv[1], path = argv[3];
    const long n = std::atol(argv[2]);
    if (n <= 0 || n > 10000000 ||
        (phase != "write" && phase != "keyed" && phase != "scattered" && phase != "next" &&
         phase != "floor"))
        return usage();
    if (phase == "floor") return readFloor(n, path);
    plat::Module module;
    if (!module.load("rtfileman.dll")) {
        std::fprintf(stderr, "cannot load rtfileman: %s\n", module.error_text().c_str());
        return 1;
    }
    const Entries e{module.entry<decltype(&InitFileManager)>("InitFileManager"),
                    module.entry<decltype(&TermFileManager)>("TermFileManager"),
                    module.entry<decltype(&InitReqMsgBuild)>("InitReqMsgBuild"),
                    module.entry<decltype(&BldNumParm)>("BldNumParm"),
                    module.entry<decltype(&BldStrParm)>("BldStrParm"),
                    module.entry<decltype(&FileManager)>("FileManager"),
                    module.entry<decltype(&InitMsgScan)>("InitMsgScan"),
                    module.entry<decltype(&ScanParmType)>("ScanParmType")};
    if (!e.init || !e.term || !e.build || !e.num || !e.str || !e.manager || !e.scan || !e.parm) {
        std::fprintf(stderr, "rtfileman lacks an entry point\n");
        return 1;
    }
    Session s(e);
    // One key component: length 10 at position 0; fixed 100-byte records.
    const std::string keys = {kKeyLength, 0, 0, 0};
    const bool writing = phase == "write";
    const std::string attributes = {static_cast<char>(0x80),
                                    static_cast<char>(writing ? 0xE6 : 0xC9), 0x08};
    std::uint32_t id = 0;
    if (s.request({{0, 1}, {3, 6}, {19, 2}, {9, kRecordLength}, {10, kRecordLength}, {36, 2}},
                  {{6, path}, {22, attributes}, {18, keys}}, nullptr, &id) != 0) {
        std::fprintf(stderr, "open of %s failed\n", path.c_str());
        return 1;
    }
    const std::string file(reinterpret_cast<char*>(&id), 4);
    const std::string selector = {0, 0, 0, kKeyLength};  // by the prime key
    char area[kRecordLength];
    Tally t;
    if (writing) {
        const auto write = s.build({{0, 14}, {30, kRecordLength}, {37, 2}}, {{5, file}});
        for (long i = 0; i < n; ++i) {
            const long key = (i * 7919 + 13) % n;
            putKey(area, key);
            std::memcpy(area + kKeyLength, dataOf(key), kRecordLength - kKeyLength);
            const int status = s.send(write, area);
            if (status == 0x22) {
                ++t.bad;  // a duplicate key
            } else if (status != 0) {
                std::fprintf(stderr, "write %ld failed: status %02x\n", i, status);
                return 1;
            }
            ++t.count;
            t.sum += static_cast<unsigned long long>(key);
        }
    } else if (phase == "next") {
        const auto next = s.build({{0, 10}, {25, 128}, {37, 2}}, {{5, file}});
        for (int status; (status = s.send(next, area)) != 0x10;) {
            if (status != 0) {
                std::fprintf(stderr, "read next failed: status %02x\n", status);
                return 1;
            }
            t.check(area, t.count);  // in key order: the keys 0, 1, 2, ...
        }
    } else {
        const bool scattered = phase == "scattered";
        const auto read =
            s.build({{0, 9}, {25, 128}, {37, 2}, {36, 2}}, {{5, file}, {32, selector}});
        for (long i = 0; i < n; ++i) {
            const long key = scattered ? (i * 7919 + 13) % n : i;
            putKey(area, key);
            const int status = s.send(read, area);
            if (status == 0x23) {
                ++t.bad;  // not found
            } else if (status != 0) {
                std::fprintf(stderr, "read of key %ld failed: status %02x\n", key, status);
                return 1;
            } else {
                t.check(area, key);
            }
        }
    }
    if (s.request({{0, 3}, {21, 1}}, {{5, file}}, nullptr) != 0) {
        std::fprintf(stderr, "close failed\n");
        return 1;
    }
    std::printf("COUNT %ld SUM %llu BAD %ld\n", t.count, t.sum, t.bad);
    return 0;
}
