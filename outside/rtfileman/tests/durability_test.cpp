// What survives a crash, two programs on one file, and damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <random>
#include <set>

#include "platform/registry.h"
#include "rfm_client.h"
#include "testsupport/read_failure.h"

using namespace rfmtest;

namespace {

constexpr int kLen = 64;
const std::vector<KeyPart> kKeys = {{0, 8, 0}, {8, 4, 0x10}};

// Kills the child and closes the pipe fds.
void killAndReap(pid_t child, const int fds[2]) {
    kill(child, SIGKILL);
    int st = 0;
    waitpid(child, &st, 0);
    close(fds[0]);
    close(fds[1]);
}

// Waits for the child's first byte on the pipe fds, lets it run on for
// micros, then kills it and closes the pipe; false when no byte came.
bool killOnceGoing(pid_t child, const int fds[2], unsigned micros) {
    char go = 0;
    if (read(fds[0], &go, 1) != 1) return false;
    usleep(micros);
    killAndReap(child, fds);
    return true;
}

// Kills the child once it has begun writing blocks back (its journal is
// there), micros after that; false when it never began within a minute.
bool killOnceWritingBack(pid_t child, const int fds[2], const std::string& journal,
                         unsigned micros) {
    char go = 0;
    if (read(fds[0], &go, 1) != 1) return false;
    bool began = false;
    for (int waited = 0; waited < 60000000 && !began; waited += 100) {
        began = ::access(journal.c_str(), F_OK) == 0;
        if (!began) usleep(100);
    }
    if (began) usleep(micros);
    killAndReap(child, fds);
    return began;
}

std::string record(int n, char fill) {
    std::string key = std::to_string(10000000 + n);
    std::string r = key + std::to_string(1000 + n % 50) + std::string(kLen - 12, fill);
    return r;
}

// Writes records [from, to) into an open file.
bool writeRange(Client& c, std::uint32_t id, int from, int to, char fill) {
    for (int i = from; i < to; ++i) {
        std::string r = record(i, fill);
        if (!c.request(14, id, r.data(), kLen).ok()) return false;
    }
    return true;
}

// Reads the whole file in prime key order; empty on any failure.
std::vector<std::string> readAll(const std::string& path, std::string* failure) {
    Client c;
    Reply o = c.open(path, Org::Indexed, kInput, kLen, false, 0, {}, 0, false, false);
    std::vector<std::string> out;
    if (!o.ok()) {
        *failure = "open " + std::to_string(o.status);
        return out;
    }
    std::vector<char> area(kLen);
    for (;;) {
        Reply r = c.readNext(o.fileId, area.data());
        if (r.status == 0x10) break;
        if (!r.ok()) {
            *failure = "read " + std::to_string(r.status);
            break;
        }
        out.emplace_back(area.data(), kLen);
    }
    c.close(o.fileId);
    return out;
}

std::string makeFile(const std::string& tag, int records) {
    std::string path = tempFolder(tag) + "/f.idx";
    Client c;
    Reply o = c.open(path, Org::Indexed, kOutput, kLen, false, 0, kKeys, 0, true);
    EXPECT_TRUE(o.ok());
    EXPECT_TRUE(writeRange(c, o.fileId, 0, records, 'a'));
    EXPECT_TRUE(c.close(o.fileId).ok());
    return path;
}

// The address sanitizer's writer does its work several times slower: it is
// given the same amount of work before the kill.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned kSlowdown = 8;
#else
constexpr unsigned kSlowdown = 1;
#endif

TEST(Durability, AProgramKilledWhileUpdatingLeavesTheLastClosedState) {
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    std::string path = makeFile("crash", 3000);
    std::string failure;
    const std::vector<std::string> before = readAll(path, &failure);
    ASSERT_EQ(before.size(), 3000u);
    std::mt19937 rng(7);
    int hotJournals = 0;  // rounds whose killed writer had begun writing blocks back
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            Client c;
            Reply o = c.open(path, Org::Indexed, kUpdate, kLen);
            if (!o.ok()) _exit(2);
            char go = 'g';
            if (write(fds[1], &go, 1) != 1) _exit(3);
            // Rewrites, deletes and new records, forever: the parent kills us.
            std::vector<char> area(kLen);
            for (int i = 0;; ++i) {
                std::string r = record(i % 3000, 'z');
                c.request(11, o.fileId, r.data(), kLen);
                std::string n = record(5000 + i, 'n');
                c.request(14, o.fileId, n.data(), kLen);
                if (i % 7 == 0) c.request(5, o.fileId, r.data());
            }
        }
        // Half the rounds kill the writer at a random time, the other half
        // once it has begun writing blocks back, however slowly it runs.
        if (round % 2 == 0)
            ASSERT_TRUE(killOnceGoing(child, fds, (2000 + rng() % 40000) * kSlowdown));
        else
            ASSERT_TRUE(killOnceWritingBack(child, fds, path + ".rfmjnl", rng() % 2000));
        hotJournals += ::access((path + ".rfmjnl").c_str(), F_OK) == 0;
        failure.clear();
        std::vector<std::string> after = readAll(path, &failure);
        ASSERT_EQ(failure, "") << "round " << round;
        ASSERT_EQ(after, before) << "round " << round;
    }
    EXPECT_GT(hotJournals, 0);
    // Without a kill, a closed update is kept.
    Client c;
    Reply o = c.open(path, Org::Indexed, kUpdate, kLen);
    ASSERT_TRUE(writeRange(c, o.fileId, 3000, 3100, 'b'));
    ASSERT_TRUE(c.close(o.fileId).ok());
    EXPECT_EQ(readAll(path, &failure).size(), 3100u);
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

TEST(Durability, RecordFilesRollBackToo) {
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    struct Case {
        Org org;
        const char* name;
    };
    for (const Case& k : {Case{Org::Relative, "rel"}, Case{Org::Sequential, "seq"}}) {
        SCOPED_TRACE(k.name);
        std::string path = tempFolder(std::string("crash") + k.name) + "/f";
        Client c;
        Reply o = c.open(path, k.org, kOutput, kLen, false, 0, {}, 0, true);
        for (int i = 0; i < 5000; ++i) {
            std::string r = record(i, 'a');
            ASSERT_TRUE(c.write(o.fileId, r.data(), kLen).ok());
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        const std::string before = slurp(path);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            Client w;
            Reply u = w.open(path, k.org, kUpdate, kLen);
            if (!u.ok()) _exit(2);
            std::vector<char> area(kLen);
            for (int i = 0;; ++i) {  // rewrite every record in turn, then add more
                if (!w.readNext(u.fileId, area.data()).ok()) {
                    // Every record is rewritten, more than the cache holds: blocks
                    // have gone to the file. Tell the parent once.
                    char go = 'g';
                    if (i == 5000 && write(fds[1], &go, 1) != 1) _exit(3);
                    std::string r = record(i, 'n');
                    w.write(u.fileId, r.data(), kLen);
                    continue;
                }
                std::memset(area.data() + 20, 'z', kLen - 20);
                w.request(12, u.fileId, area.data(), kLen);
            }
        }
        ASSERT_TRUE(killOnceGoing(child, fds, 1000));
        EXPECT_EQ(::access((path + ".rfmjnl").c_str(), F_OK), 0);  // the writer died mid-update
        // The next open puts the file back as it was at its last close.
        o = c.open(path, k.org, kInput, kLen);
        ASSERT_TRUE(o.ok());
        c.close(o.fileId);
        EXPECT_TRUE(slurp(path) == before);
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

TEST(Durability, AnOutputOpenThatNeverClosesLeavesTheOldFile) {
    std::string path = makeFile("outcrash", 100);
    pid_t child = fork();
    if (child == 0) {
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLen, false, 0, kKeys, 0, true);
        writeRange(c, o.fileId, 0, 500, 'q');
        _exit(0);  // no close
    }
    int st = 0;
    waitpid(child, &st, 0);
    std::string failure;
    std::vector<std::string> all = readAll(path, &failure);
    EXPECT_EQ(failure, "");
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all[0], record(0, 'a'));
}

TEST(Sharing, ASecondUpdaterIsRefusedWithTheLockedStatus) {
    std::string path = makeFile("lock", 10);
    Client a, b;
    Reply first = a.open(path, Org::Indexed, kUpdate, kLen);
    ASSERT_TRUE(first.ok());
    Reply second = b.open(path, Org::Indexed, kUpdate, kLen);
    EXPECT_EQ(second.status, 0x93);
    EXPECT_EQ(second.sub, 0x02);
    EXPECT_EQ(b.open(path, Org::Indexed, kInput, kLen, false, 0, {}, 0, false, false).status, 0x93);
    // Another program meets the same refusal.
    pid_t child = fork();
    if (child == 0) {
        Client c;
        Reply r = c.open(path, Org::Indexed, kUpdate, kLen);
        _exit(r.status == 0x93 && r.sub == 2 ? 0 : 1);
    }
    int st = 0;
    waitpid(child, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    ASSERT_TRUE(a.close(first.fileId).ok());
    second = b.open(path, Org::Indexed, kUpdate, kLen);
    EXPECT_TRUE(second.ok());
    b.close(second.fileId);
    // Readers that allow others share the file.
    Reply r1 = a.open(path, Org::Indexed, kInput, kLen, false, 0, {}, 0, false, false);
    Reply r2 = b.open(path, Org::Indexed, kInput, kLen, false, 0, {}, 0, false, false);
    EXPECT_TRUE(r1.ok());
    EXPECT_TRUE(r2.ok());
}

// Programs that update one file at the same time, each retrying while
// another holds it, and a reader beside them: every update counts, and every
// reader sees a whole state (the counter record and the records added agree).
TEST(Sharing, ProgramsUpdatingTogetherAreSerialised) {
    std::string path = makeFile("together", 1);  // record 0 is the counter
    constexpr int kPrograms = 3, kRounds = 60;
    auto counterOf = [](const std::string& r) { return std::stoi(r.substr(12, 6)); };
    {
        Client c;
        Reply o = c.open(path, Org::Indexed, kUpdate, kLen);
        ASSERT_TRUE(o.ok());
        std::string r = record(0, 'a');
        r.replace(12, 6, "000000");
        ASSERT_TRUE(c.request(11, o.fileId, r.data(), kLen).ok());
        ASSERT_TRUE(c.close(o.fileId).ok());
    }
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        pid_t child = fork();
        if (child == 0) {
            Client c;
            std::vector<char> area(kLen);
            for (int round = 0; round < kRounds;) {
                Reply o = c.open(path, Org::Indexed, kUpdate, kLen);
                if (o.status == 0x93) {
                    usleep(200);
                    continue;
                }
                if (!o.ok()) _exit(10);
                std::string key = record(0, 'a');
                std::memcpy(area.data(), key.data(), kLen);
                if (!c.request(9, o.fileId, area.data(), -1, -1, 0).ok()) _exit(11);
                std::string r(area.data(), kLen);
                char count[16];
                std::snprintf(count, sizeof count, "%06d", counterOf(r) + 1);
                r.replace(12, 6, count);
                if (!c.request(12, o.fileId, r.data(), kLen).ok()) _exit(12);
                std::string added = record(1000 + p * kRounds + round, 'b');
                if (!c.request(14, o.fileId, added.data(), kLen).ok()) _exit(13);
                if (!c.close(o.fileId).ok()) _exit(14);
                ++round;
            }
            _exit(0);
        }
        children.push_back(child);
    }
    // Read beside them: each state seen is whole.
    int seen = 0;
    for (bool running = true; running;) {
        std::string failure;
        std::vector<std::string> all = readAll(path, &failure);
        if (failure.empty()) {
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(counterOf(all[0]) + 1, static_cast<int>(all.size()));
            ++seen;
        } else {
            EXPECT_EQ(failure, "open " + std::to_string(0x93));
        }
        running = false;
        for (pid_t child : children) running = running || waitpid(child, nullptr, WNOHANG) == 0;
    }
    for (pid_t child : children) {
        int st = 0;
        waitpid(child, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << WEXITSTATUS(st);
    }
    std::string failure;
    std::vector<std::string> all = readAll(path, &failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(static_cast<int>(all.size()), kPrograms * kRounds + 1);
    EXPECT_EQ(counterOf(all[0]), kPrograms * kRounds);
    EXPECT_GT(seen, 0);
}

// Closing with the option that gives the changes up: an update puts the
// records back, an output open leaves the old file or no file at all.
TEST(Durability, GivingUpAnOpenLeavesTheFileAsItWas) {
    std::string path = makeFile("giveup", 20);
    std::string failure;
    const std::vector<std::string> before = readAll(path, &failure);
    ASSERT_EQ(before.size(), 20u);
    auto discard = [](Client& c, std::uint32_t id) {
        std::string idBytes(reinterpret_cast<const char*>(&id), 4);
        return c.send({{0, 3}, {21, rfm::kCloseDiscard}}, {{5, idBytes}}, nullptr);
    };
    Client c;
    for (Mode mode : {kUpdate, kOutput}) {
        SCOPED_TRACE(mode);
        Reply o = c.open(path, Org::Indexed, mode, kLen, false, 0, kKeys, 0, mode == kOutput);
        ASSERT_TRUE(o.ok());
        ASSERT_TRUE(writeRange(c, o.fileId, 100, 3000, 'z'));
        ASSERT_TRUE(discard(c, o.fileId).ok());
        EXPECT_EQ(readAll(path, &failure), before);
        EXPECT_EQ(failure, "");
    }
    std::string fresh = path + ".new";
    Reply o = c.open(fresh, Org::Indexed, kOutput, kLen, false, 0, kKeys, 0, true);
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(writeRange(c, o.fileId, 0, 10, 'n'));
    ASSERT_TRUE(discard(c, o.fileId).ok());
    EXPECT_NE(::access(fresh.c_str(), F_OK), 0);
    EXPECT_NE(::access((fresh + ".rfmtmp").c_str(), F_OK), 0);
}

// Damaged copies of a good file: every request ends with a status, none crashes.
TEST(DamagedFiles, AnyDamageGivesAStatusNeverACrash) {
    std::string path = makeFile("damage", 2000);
    const std::string good = slurp(path);
    std::string bad = path + ".bad";
    std::mt19937 rng(99);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        int kind = round % 4;
        if (kind == 0) {
            bytes.resize(rng() % bytes.size());  // truncated
        } else if (kind == 1) {
            for (int i = 0; i < 8; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        } else if (kind == 2) {
            bytes[48 + rng() % 12] = static_cast<char>(rng());  // a header that lies
        } else {
            std::size_t at = 4096 + rng() % (bytes.size() - 4096);
            for (int i = 0; i < 16; ++i) bytes[(at + i) % bytes.size()] = static_cast<char>(rng());
        }
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << bytes;
        Client c;
        Reply o = c.open(bad, Org::Indexed, kUpdate, kLen);
        if (!o.ok()) {
            ++refused;
            continue;
        }
        std::vector<char> area(kLen);
        for (int i = 0; i < 3000; ++i)
            if (!c.readNext(o.fileId, area.data()).ok()) break;
        for (int i = 0; i < 50; ++i) {
            std::string r = record(rng() % 2500, 'x');
            c.request(9, o.fileId, r.data(), -1, -1, static_cast<int>(rng() % 2));
            c.request(rng() % 2 ? 14 : 11, o.fileId, r.data(), kLen);
            c.request(5, o.fileId, r.data());
        }
        c.close(o.fileId);
    }
    EXPECT_GT(refused, 0);
}

// The prime key's leaves of an indexed file's bytes, in chain order, as their
// offsets in the file.
std::uint32_t getBe(const std::string& bytes, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

std::uint32_t blockSizeOf(const std::string& bytes) {
    const std::uint32_t size = getBe(bytes, 58, 2);
    return size ? size : 65536;
}

std::vector<std::size_t> primeLeaves(const std::string& bytes) {
    auto be = [&](std::size_t at, int n) { return getBe(bytes, at, n); };
    const std::uint32_t blockSize = blockSizeOf(bytes);
    std::uint32_t n = be(256 + 8, 4);  // the prime key's root
    while (bytes[std::size_t{n} * blockSize] == 'I') n = be(std::size_t{n} * blockSize + 4, 4);
    std::vector<std::size_t> chain;
    for (; n != 0 && chain.size() < 100000; n = be(std::size_t{n} * blockSize + 4, 4))
        chain.push_back(std::size_t{n} * blockSize);
    return chain;
}

void putBe32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 3; i >= 0; --i, v >>= 8) bytes[at + i] = static_cast<char>(v);
}

// A leaf chain that runs back on itself, or a leaf out of order: reading in
// sequence stops with the damaged-file status instead of delivering records
// again (or without end) with status 00.
TEST(DamagedFiles, ALeafChainThatRunsBackEndsTheReadWithStatus98) {
    const std::string path = makeFile("cycle", 2000);
    const std::string good = slurp(path);
    const std::vector<std::size_t> leaves = primeLeaves(good);
    ASSERT_GE(leaves.size(), 5u);
    const std::size_t entry = 8 + 6;  // prime key entry: key bytes and the record's place
    const std::uint32_t bs = blockSizeOf(good);
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const auto link = [&](std::size_t from, std::size_t to) {
        return [&, from, to](std::string& b) {
            putBe32(b, leaves[from] + 4, static_cast<std::uint32_t>(leaves[to] / bs));
        };
    };
    const std::size_t last = leaves.size() - 1, mid = leaves.size() / 2;
    const std::vector<Case> cases = {
        {"a late leaf links back to an early one", link(last - 2, 1)},
        {"a leaf links to itself", link(mid, mid)},
        {"the last leaf links to the first", link(last, 0)},
        {"two entries of a leaf change places",
         [&](std::string& b) {
             std::string first = b.substr(leaves[mid] + 12, entry);
             b.replace(leaves[mid] + 12, entry, b.substr(leaves[mid] + 12 + entry, entry));
             b.replace(leaves[mid] + 12 + entry, entry, first);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.damage(bytes);
        spit(path, bytes);
        Client client;
        Reply o = client.open(path, Org::Indexed, kInput, kLen, false, 0, {}, 0, false, false);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(kLen);
        std::string previous;
        int delivered = 0;
        Reply r;
        while ((r = client.readNext(o.fileId, area.data())).ok() && delivered <= 2000) {
            const std::string key(area.data(), 8);
            EXPECT_LT(previous, key) << "record " << delivered;
            previous = key;
            ++delivered;
        }
        EXPECT_LE(delivered, 2000);
        EXPECT_EQ(r.status, 0x98);
        EXPECT_EQ(client.readNext(o.fileId, area.data()).status, 0x98);  // and stays so
        client.close(o.fileId);
    }
}

// The kinds of block damage a file meets: zeroed, filled, overwritten by a
// copy of another block of the same kind, swapped with one.
struct BlockDamage {
    const char* what;
    // Damages block b of bytes (blocks of bs bytes, data blocks from first); false
    // when there is no other block of the kind to use.
    bool (*apply)(std::string& bytes, std::uint32_t b, std::uint32_t bs, std::uint32_t first);
};

// The next data block after b (round the file) of the same kind as b.
std::uint32_t sameKind(const std::string& bytes, std::uint32_t b, std::uint32_t bs,
                       std::uint32_t first) {
    const auto count = static_cast<std::uint32_t>(bytes.size() / bs);
    for (std::uint32_t o = b + 1;; ++o) {
        if (o == count) o = first;
        if (o == b) return 0;
        if (bytes[std::size_t{o} * bs] == bytes[std::size_t{b} * bs]) return o;
    }
}

const BlockDamage kBlockDamage[] = {
    {"zeroed",
     [](std::string& bytes, std::uint32_t b, std::uint32_t bs, std::uint32_t) {
         bytes.replace(std::size_t{b} * bs, bs, bs, '\0');
         return true;
     }},
    {"filled",
     [](std::string& bytes, std::uint32_t b, std::uint32_t bs, std::uint32_t) {
         bytes.replace(std::size_t{b} * bs, bs, bs, '\xFF');
         return true;
     }},
    {"copied from another",
     [](std::string& bytes, std::uint32_t b, std::uint32_t bs, std::uint32_t first) {
         const std::uint32_t o = sameKind(bytes, b, bs, first);
         if (o) bytes.replace(std::size_t{b} * bs, bs, bytes.substr(std::size_t{o} * bs, bs));
         return o != 0;
     }},
    {"swapped with another",
     [](std::string& bytes, std::uint32_t b, std::uint32_t bs, std::uint32_t first) {
         const std::uint32_t o = sameKind(bytes, b, bs, first);
         if (!o) return false;
         const std::string mine = bytes.substr(std::size_t{b} * bs, bs);
         bytes.replace(std::size_t{b} * bs, bs, bytes.substr(std::size_t{o} * bs, bs));
         bytes.replace(std::size_t{o} * bs, bs, mine);
         return true;
     }},
};

// Writes the indexed file at path damaged in each way of kBlockDamage at each
// of its data blocks in turn, and checks each damaged file; then puts the
// file back. Returns the kinds of block met ('H', 'I', 'L') and the number of
// damaged files checked.
struct DamageRun {
    std::set<char> kinds;
    int cases = 0;
    std::uint32_t blocks = 0;  // data blocks
};

DamageRun eachDamagedBlock(const std::string& path, const std::function<void()>& check) {
    const std::string good = slurp(path);
    const std::uint32_t bs = blockSizeOf(good), first = getBe(good, 60, 4);
    DamageRun run;
    for (std::uint32_t b = first; b < good.size() / bs; ++b, ++run.blocks) {
        const char kind = good[std::size_t{b} * bs];
        run.kinds.insert(kind);
        for (const BlockDamage& damage : kBlockDamage) {
            std::string bytes = good;
            if (!damage.apply(bytes, b, bs, first)) continue;
            SCOPED_TRACE(std::string(damage.what) + ", block " + std::to_string(b) + " '" + kind +
                         "'");
            spit(path, bytes);
            ++run.cases;
            check();
        }
    }
    spit(path, good);
    return run;
}

// One pass over a file through key (from its lowest value): the records
// delivered and the status that ended it.
struct Pass {
    std::vector<std::string> records;
    std::uint8_t end = 0;
};

Pass readThrough(Client& c, std::uint32_t id, int key, std::uint32_t length) {
    Pass pass;
    std::vector<char> area(length, '\0');
    if (key != 0) {
        const Reply s = c.request(8, id, area.data(), -1, -1, key, 2);
        if (!s.ok()) {
            pass.end = s.status;
            return pass;
        }
    }
    for (;;) {
        const Reply r = c.readNext(id, area.data());
        if (!r.ok()) {
            pass.end = r.status;
            return pass;
        }
        pass.records.emplace_back(area.data(), length);
    }
}

// Every data block of indexed files damaged in turn, each of the four ways:
// reading the file through each of its keys delivers only records that are in
// it, each once per key, and stops with status 98; it never ends as a sound
// file would. One file has short keys (a tree of two levels), the other keys
// so long that a block holds four entries (a tree of several levels).
TEST(DamagedFiles, EveryDamagedBlockIsStatus98) {
    struct Shape {
        const char* what;
        std::uint32_t length;
        std::vector<KeyPart> keys;
        int records;
    };
    const std::vector<Shape> shapes = {
        {"short keys", kLen, kKeys, 1500},
        {"long keys", 1000, {{0, 900, 0}, {900, 4, 0x10}}, 300},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const std::string path = tempFolder("blocks") + "/f.idx";
        std::set<std::string> written;
        {
            Client c;
            Reply o =
                c.open(path, Org::Indexed, kOutput, shape.length, false, 0, shape.keys, 0, true);
            ASSERT_TRUE(o.ok());
            for (int i = 0; i < shape.records; ++i) {
                // Keys in a scattered order, as a file written over time has them.
                std::string r = record((i * 7919) % shape.records, 'a');
                r.resize(shape.length, static_cast<char>('a' + i % 26));
                if (shape.length > kLen) r.replace(900, 4, r.substr(8, 4));
                ASSERT_TRUE(c.request(14, o.fileId, r.data(), shape.length).ok());
                written.insert(r);
            }
            ASSERT_TRUE(c.close(o.fileId).ok());
        }
        const DamageRun run = eachDamagedBlock(path, [&] {
            Client c;
            Reply o =
                c.open(path, Org::Indexed, kInput, shape.length, false, 0, {}, 0, false, false);
            if (!o.ok()) {
                EXPECT_EQ(o.status, 0x98);
                return;
            }
            bool refused = false;
            for (int key = 0; key < 2; ++key) {
                const Pass pass = readThrough(c, o.fileId, key, shape.length);
                std::set<std::string> seen;
                for (const std::string& r : pass.records) {
                    EXPECT_TRUE(written.count(r)) << "a record not in the file, key " << key;
                    EXPECT_TRUE(seen.insert(r).second) << "a record read twice, key " << key;
                }
                if (pass.end == 0x98) {
                    refused = true;
                } else {
                    EXPECT_EQ(pass.end, 0x10);
                }
            }
            EXPECT_TRUE(refused) << "read as sound";
            c.close(o.fileId);
        });
        EXPECT_EQ(run.kinds, (std::set<char>{'H', 'I', 'L'}));
        EXPECT_GE(run.cases, static_cast<int>(4 * run.blocks) - 8);
    }
}

// Keyed reads in a scattered order through a cache much smaller than the
// file (heap blocks and, once the cache is full of leaves, most leaves are
// read alone, without the cache): with any one data block damaged in any of
// the four ways, each read delivers the record of its key or status 98, and a
// pass over every key meets status 98. Long keys make more leaves than the
// cache holds.
TEST(DamagedFiles, ScatteredKeyedReadsThroughASmallCacheFindEveryDamagedBlock) {
    struct Shape {
        const char* what;
        std::uint32_t length;
        std::uint16_t keyLength;
        int records;
    };
    const Shape shapes[] = {{"short keys", kLen, 8, 4000}, {"long keys", 240, 200, 1500}};
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const std::string path = tempFolder("scattered") + "/f.idx";
        std::vector<std::string> byKey(shape.records);
        auto keyOf = [&](int key) { return byKey[key].substr(0, shape.keyLength); };
        {
            Client c;
            Reply o = c.open(path, Org::Indexed, kOutput, shape.length, false, 0,
                             {{0, shape.keyLength, 0}}, 0, true);
            ASSERT_TRUE(o.ok());
            for (int i = 0; i < shape.records; ++i) {
                const int key = (i * 7919 + 13) % shape.records;
                byKey[key] = record(key, static_cast<char>('a' + key % 26));
                byKey[key].resize(shape.length, static_cast<char>('A' + key % 26));
                ASSERT_TRUE(c.request(14, o.fileId, byKey[key].data(), shape.length).ok());
            }
            ASSERT_TRUE(c.close(o.fileId).ok());
        }
        const DamageRun run = eachDamagedBlock(path, [&] {
            Client c;
            Reply o =
                c.open(path, Org::Indexed, kInput, shape.length, false, 0, {}, 0, false, false);
            if (!o.ok()) {
                EXPECT_EQ(o.status, 0x98);
                return;
            }
            std::string area(shape.length, ' ');
            bool refused = false;
            for (int i = 0; i < shape.records && !refused; ++i) {
                const int key = (i * 7919 + 13) % shape.records;
                area.replace(0, shape.keyLength, keyOf(key));
                const Reply r = c.request(9, o.fileId, area.data(), -1, -1, 0);
                if (r.status == 0x98) {
                    refused = true;
                } else {
                    ASSERT_TRUE(r.ok()) << "key " << key << " status " << int{r.status};
                    EXPECT_EQ(area, byKey[key]);
                }
            }
            EXPECT_TRUE(refused) << "read as sound";
            c.close(o.fileId);
        });
        EXPECT_EQ(run.kinds, (std::set<char>{'H', 'I', 'L'}));
        EXPECT_GT(run.blocks, 64u);  // larger than the cache
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

// The conversion program on a damaged indexed input: a sound file converts
// (exit 0); with any one data block damaged in any of the four ways the run
// fails (exit 3) instead of converting what it could read as if the file were
// sound. The records' long keys make a tree with inner blocks from a few
// records.
TEST(DamagedFiles, TheConversionOfADamagedIndexedFileFails) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    const std::string program = std::string(bin ? bin : "") + "/recshift";
    if (!bin || ::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "recshift is not built";
    const std::string dir = tempFolder("recshift");
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "/registry' '" + dir + "/work'").c_str()), 0);
    plat::registry_set_folder(dir + "/registry");
    {
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        plat::reg_set_string(key, "RTS_Product_Directory", bin);
    }
    const auto crlf = [](std::string text) {
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
            text.insert(at, 1, '\r');
        return text;
    };
    constexpr std::uint32_t kLength = 1000;
    spit(dir + "/a.lay", crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=DATA\nIN-RECLENG=1000\nOUT-RECLENG=8\nITEM-COUNT=1\n"
                              "ITEM=0;A,X;;1;8;0;0;,X;;1;8;0;0;,;;;;,;,,\n"));
    spit(dir + "/job.cif",
         crlf("CONTROL-VER=3\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\n"
              "ERR-MAX=100\nIN-CODE=SJIS\nIN-FNAME=in.idx\nIN-RATTR=FREC\nIN-RECL=1000\n"
              "IN-DTYPE=DATA\nIN-FTYPE=Marvolt,IDX\nOUT-CODE=SJIS\nOUT-FNAME=out.dat\n"
              "OUT-RATTR=FREC\nOUT-RECL=8\nOUT-DTYPE=DATA\nOUT-FTYPE=BINARY\n"));
    const std::string path = dir + "/in.idx";
    constexpr int kRecords = 14;
    {
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0, {{0, 900, 0}}, 0, true);
        ASSERT_TRUE(o.ok());
        for (int i = 0; i < kRecords; ++i) {
            std::string r = record((i * 5) % kRecords, 'r');
            r.resize(kLength, 'r');
            ASSERT_TRUE(c.request(14, o.fileId, r.data(), kLength).ok());
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
    }
    const auto convert = [&] {
        const std::string command = "cd '" + dir + "' && ORVANE_REGISTRY='" + dir +
                                    "/registry' TMPDIR='" + dir + "/work' '" + program +
                                    "' -B job.cif -F >/dev/null 2>'" + dir + "/stderr.txt'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(convert(), 0) << slurp(dir + "/stderr.txt");
    std::string keys;
    for (int i = 0; i < kRecords; ++i) keys += record(i, 'r').substr(0, 8);
    ASSERT_EQ(slurp(dir + "/out.dat"), keys);

    const DamageRun run =
        eachDamagedBlock(path, [&] { EXPECT_EQ(convert(), 3) << slurp(dir + "/stderr.txt"); });
    EXPECT_EQ(run.kinds, (std::set<char>{'H', 'I', 'L'}));
    plat::registry_set_folder("");
}

// A program that dies while making a new file leaves nothing under the file's
// name: the next open finds no file (status 35) rather than a good empty one,
// and the next output open makes it as usual.
TEST(Durability, AFileWhoseCreationNeverEndedIsNotThere) {
    const std::string dir = tempFolder("newcrash");
    struct Case {
        Org org;
        bool variable;
    };
    const std::vector<Case> cases = {{Org::Sequential, false},
                                     {Org::Sequential, true},
                                     {Org::LineSequential, true},
                                     {Org::Relative, false},
                                     {Org::Indexed, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.org) * 2 + k.variable);
        const std::string path =
            dir + "/f" + std::to_string(static_cast<int>(k.org)) + (k.variable ? "v" : "");
        const std::vector<KeyPart> keys = k.org == Org::Indexed ? kKeys : std::vector<KeyPart>{};
        for (bool killed : {false, true}) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            pid_t child = fork();
            if (child == 0) {
                Client c;
                Reply o = c.open(path, k.org, kOutput, kLen, k.variable, 1, keys, 0, true);
                if (!o.ok() && write(fds[1], "g", 1) != 1) _exit(1);
                for (int i = 0; o.ok(); ++i) {
                    std::string r = record(i, 'k');
                    c.request(k.org == Org::Indexed ? 14 : 15, o.fileId, r.data(), kLen);
                    if (i == 50 && write(fds[1], "g", 1) != 1) _exit(1);
                    if (i == 100 && !killed) _exit(0);  // ends without closing
                }
                _exit(2);
            }
            if (killed) {
                ASSERT_TRUE(killOnceGoing(child, fds, 500));
            } else {
                int st = 0;
                waitpid(child, &st, 0);
                close(fds[0]);
                close(fds[1]);
                ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
            }
            EXPECT_NE(::access(path.c_str(), F_OK), 0);
            Client c;
            Reply o = c.open(path, k.org, kInput, kLen, k.variable, 1, keys, 0, false, false);
            EXPECT_EQ(o.status, 0x35);
            if (o.ok()) c.close(o.fileId);
        }
        // What is left beside the name does not stand in the way of making it.
        Client c;
        Reply o = c.open(path, k.org, kOutput, kLen, k.variable, 1, keys, 0, true);
        ASSERT_TRUE(o.ok());
        std::string r = record(7, 'k');
        ASSERT_TRUE(c.request(k.org == Org::Indexed ? 14 : 15, o.fileId, r.data(), kLen).ok());
        ASSERT_TRUE(c.close(o.fileId).ok());
        o = c.open(path, k.org, kInput, kLen, k.variable, 1, keys, 0, false, false);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(kLen);
        EXPECT_TRUE(c.readNext(o.fileId, area.data()).ok());
        EXPECT_EQ(std::string(area.data(), kLen), r);
        EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
        c.close(o.fileId);
    }
}

// Random bytes as record files and as messages: statuses and refusals only.
TEST(DamagedFiles, RecordFilesAndMessagesOfRandomBytes) {
    std::string dir = tempFolder("noise");
    std::mt19937 rng(5);
    Client c;
    struct Form {
        Org org;
        bool variable;
        std::uint8_t code;
    };
    const std::vector<Form> forms = {
        {Org::Sequential, false, 0},       {Org::Sequential, true, 0},
        {Org::LineSequential, true, 0},    {Org::LineSequential, false, 'D'},
        {Org::LineSequential, true, 0x85}, {Org::Relative, true, 0},
        {Org::Indexed, false, 0}};
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 3000, '\0');
        for (char& ch : bytes) ch = static_cast<char>(rng() % 4 ? rng() : '\n');
        if (round % 5 == 0 && bytes.size() > 260) std::memcpy(&bytes[38], "RMKF", 4), bytes[33] = 1;
        std::ofstream(dir + "/f", std::ios::binary | std::ios::trunc) << bytes;
        const Form& f = forms[round % forms.size()];
        Reply o = c.open(dir + "/f", f.org, kUpdate, 16, f.variable, 0, {}, f.code);
        if (!o.ok()) continue;
        std::vector<char> area(64);
        for (int i = 0; i < 400; ++i) {
            Reply r = c.readNext(o.fileId, area.data());
            if (!r.ok()) break;
            ASSERT_LE(r.length, 16);
            if (i % 3 == 0) c.request(12, o.fileId, area.data(), r.length);
        }
        c.close(o.fileId);
    }
    // Messages of random bytes, with and without a sound header (from the
    // test's folder, should one ever name a file to create).
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    std::vector<std::uint8_t> buffer(512);
    for (int round = 0; round < 2000; ++round) {
        for (auto& b : buffer) b = static_cast<std::uint8_t>(rng());
        if (round % 2) {
            buffer[0] = 'R', buffer[1] = 'M',
            buffer[2] = static_cast<std::uint8_t>(1 + round % 4 / 2);
            buffer[4] = static_cast<std::uint8_t>(rng() % 255),
            buffer[5] = buffer[6] = buffer[7] = 0;
        }
        std::vector<char> area(70000);
        FileManager(c.session(), area.data(), buffer.data(),
                    static_cast<std::uint32_t>(buffer.size()), 0);
        if (InitMsgScan(buffer.data(), 2, static_cast<std::uint32_t>(buffer.size()))) {
            std::uint8_t data[64];
            std::uint32_t len = sizeof data, type = 0;
            ScanParmType(rng() % 64, &len, data, &type);
        }
    }
    ASSERT_EQ(::chdir(here), 0);
}

}  // namespace

namespace {

// A read that fails in the middle of a file (an I/O error of the disk) is
// status 30, never the end of the file (10), in every organization, and the
// file stays as it was.
TEST(Durability, AReadErrorIsNoEndOfTheFile) {
    constexpr int kRecords = 5000, kLength = 100;
    struct Case {
        const char* what;
        Org org;
        const char* name;
    };
    const Case cases[] = {{"sequential", Org::Sequential, "r.seq"},
                          {"relative", Org::Relative, "r.rel"},
                          {"indexed", Org::Indexed, "r.idx"}};
    const std::string folder = tempFolder("readfault");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = folder + "/" + k.name;
        const std::vector<KeyPart> keys = {{0, 8, 0}};
        Client c;
        Reply o = c.open(path, k.org, kOutput, kLength, false, 0, keys, 0, true);
        ASSERT_TRUE(o.ok());
        std::string rec(kLength, 'r');
        for (int i = 0; i < kRecords; ++i) {
            const std::string key = std::to_string(10000000 + i);
            rec.replace(0, 8, key);
            ASSERT_TRUE(c.write(o.fileId, rec.data(), kLength).ok()) << i;
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        const std::string before = slurp(path);
        Reply in = c.open(path, k.org, kInput, kLength, false, 0, keys);
        ASSERT_TRUE(in.ok());
        int read = 0;
        Reply r;
        {
            auto fail = testsupport::FailReads::FromByte(
                static_cast<std::int64_t>(before.size() / 2), k.name);
            while ((r = c.readNext(in.fileId, rec.data())).ok()) ++read;
            EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
        }
        EXPECT_EQ(r.status, 0x30) << "after " << read << " records";
        EXPECT_LT(read, kRecords);
        c.close(in.fileId);
        EXPECT_TRUE(slurp(path) == before);
    }
}

}  // namespace
