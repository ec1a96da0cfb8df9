// Indexed files against an in-memory model: a long random run of writes,
// rewrites, deletes, keyed reads, starts and sequential reads, with the file
// closed and opened again now and then; every result must match the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "rfm_client.h"

using namespace rfmtest;

namespace {

std::string number(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(width - std::min<int>(width, static_cast<int>(s.size())), '0') + s;
}

// Records of kMax bytes (variable: kMin to kMax). Prime key: kPrime bytes from
// 0, a 6-digit number and spaces (unique). Key 1: two parts of 2 bytes at k1a
// and k1b, duplicates allowed. Key 2: 4 bytes at k2, unique. The wide layout's
// long keys make few entries fit in a block, so the trees grow several levels.
struct Layout {
    int kPrime, k2, k1a, k1b, kMin, kMax;
    // Puts the bytes of key k in their places of a record area.
    void putKey(char* area, int k, const std::string& key) const {
        if (k == 0) std::memcpy(area, key.data(), kPrime);
        if (k == 1) {
            std::memcpy(area + k1a, key.data(), 2);
            std::memcpy(area + k1b, key.data() + 2, 2);
        }
        if (k == 2) std::memcpy(area + k2, key.data(), 4);
    }
};
constexpr Layout kNarrow{6, 6, 10, 20, 24, 40};
constexpr Layout kWide{250, 250, 254, 264, 270, 300};

struct Model {
    struct Rec {
        std::string data;
        std::uint64_t seq1;  // order among equal alternate keys (write order)
    };
    std::map<std::string, Rec> byPrime;
    std::uint64_t seq = 0;

    Layout L;
    std::string k1(const std::string& d) const { return d.substr(L.k1a, 2) + d.substr(L.k1b, 2); }
    std::string k2(const std::string& d) const { return d.substr(L.k2, 4); }
    std::string pad(std::string d) const {
        d.resize(L.kMax, '\0');
        return d;
    }
    // Entries of key n in key order: (key, tiebreak, prime).
    std::vector<std::pair<std::string, std::string>> order(int n) const {
        std::vector<std::tuple<std::string, std::uint64_t, std::string>> v;
        for (auto& [p, r] : byPrime) {
            std::string padded = r.data;
            padded.resize(L.kMax, '\0');
            if (n == 0) v.emplace_back(p, 0, p);
            if (n == 1) v.emplace_back(k1(padded), r.seq1, p);
            if (n == 2) v.emplace_back(k2(padded), 0, p);
        }
        std::sort(v.begin(), v.end());
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& [k, s, p] : v) out.emplace_back(k, p);
        return out;
    }
};

class IndexedModel : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(IndexedModel, RandomRunMatchesModel) {
    const bool variable = std::get<0>(GetParam());
    const Layout L = std::get<1>(GetParam()) ? kWide : kNarrow;
    const int kMax = L.kMax, kMin = L.kMin;
    const std::vector<KeyPart> kKeys = {{0, static_cast<std::uint16_t>(L.kPrime), 0x00},
                                        {static_cast<std::uint16_t>(L.k1a), 2, 0x30},
                                        {static_cast<std::uint16_t>(L.k1b), 2, 0x10},
                                        {static_cast<std::uint16_t>(L.k2), 4, 0x00}};
    setenv("RTFILEMAN_CACHE_PAGES", "64",
           1);  // small cache: blocks go out (and into the journal) often
    std::string dir =
        tempFolder(std::string(variable ? "idxv" : "idxf") + (L.kPrime > 6 ? "w" : "n"));
    std::string path = dir + "/model.idx";
    Client c;
    Reply o = c.open(path, Org::Indexed, kOutput, kMax, variable, kMin, kKeys, 0, true);
    ASSERT_TRUE(o.ok()) << std::hex << int(o.status);
    ASSERT_TRUE(c.close(o.fileId).ok());
    o = c.open(path, Org::Indexed, kUpdate, kMax, variable, kMin, kKeys);
    ASSERT_TRUE(o.ok());
    std::uint32_t id = o.fileId;

    Model m;
    m.L = L;
    // RTFILEMAN_MODEL_SEED and RTFILEMAN_MODEL_STEPS give longer runs by hand.
    const char* seedText = std::getenv("RTFILEMAN_MODEL_SEED");
    const char* stepsText = std::getenv("RTFILEMAN_MODEL_STEPS");
    const unsigned seed =
        seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 12345;
    const int steps = stepsText ? std::atoi(stepsText) : 6000;
    std::mt19937 rng(seed + variable + 2 * (L.kPrime > 6));
    auto rnd = [&](int n) { return static_cast<int>(rng() % n); };
    auto makeRecord = [&](const std::string& prime) {
        std::string d(kMax, ' ');
        d.replace(0, 6, prime.substr(0, 6));
        d.replace(L.k2, 4, number(rnd(3000), 4));
        d[L.k1a] = static_cast<char>('A' + rnd(3));
        d[L.k1a + 1] = static_cast<char>('A' + rnd(2));
        d[L.k1b] = static_cast<char>('a' + rnd(2));
        d[L.k1b + 1] = 'z';
        for (int i = L.k1b + 2; i < kMax; ++i) d[i] = static_cast<char>('0' + rnd(10));
        if (variable) d.resize(kMin + rnd(kMax - kMin + 1));
        return d;
    };
    auto primeOf = [&](int n) { return number(n, 6) + std::string(L.kPrime - 6, ' '); };

    // Where sequential reads continue: the key of reference and the last entry
    // returned as (key, tiebreak); started: the next read returns the first
    // entry at or after it rather than strictly after it.
    int refKey = 0;
    bool positioned = true, started = true;
    std::string seqAfterKey;
    std::uint64_t seqAfterTie = 0;
    std::string current;  // prime of the record last read, empty when none

    // Position model: the last returned entry as (key, tiebreak).
    auto tieOf = [&](const std::string& prime) -> std::uint64_t {
        return refKey == 1 ? m.byPrime.at(prime).seq1 : 0;
    };
    auto modelNext = [&]() -> std::string {
        std::vector<std::tuple<std::string, std::uint64_t, std::string>> v;
        for (auto& [p, r] : m.byPrime) {
            std::string padded = r.data;
            padded.resize(kMax, '\0');
            std::string k = refKey == 0 ? p : refKey == 1 ? m.k1(padded) : m.k2(padded);
            v.emplace_back(k, refKey == 1 ? r.seq1 : 0, p);
        }
        std::sort(v.begin(), v.end());
        for (auto& [k, t, p] : v) {
            if (started ? (std::tie(k, t) >= std::tie(seqAfterKey, seqAfterTie))
                        : (std::tie(k, t) > std::tie(seqAfterKey, seqAfterTie)))
                return p;
        }
        return {};
    };

    std::vector<char> area(kMax + 8);
    int nextPrime = 0;
    bool atEnd = false;
    for (int step = 0; step < steps; ++step) {
        int op = rnd(100);
        std::fill(area.begin(), area.end(), 0);
        if (op < 30) {  // write
            std::string prime = rnd(4) == 0 && !m.byPrime.empty()
                                    ? m.byPrime.begin()->first
                                    : primeOf(nextPrime += 1 + rnd(3));
            if (rnd(2)) prime = primeOf(rnd(nextPrime + 1));
            std::string d = makeRecord(prime);
            std::memcpy(area.data(), d.data(), d.size());
            Reply r = c.request(14, id, area.data(), static_cast<int>(d.size()));
            std::string padded = d;
            padded.resize(kMax, '\0');
            bool dupPrime = m.byPrime.count(prime) > 0;
            bool dupK2 = false;
            for (auto& [p, rec] : m.byPrime) {
                std::string q = rec.data;
                q.resize(kMax, '\0');
                if (m.k2(q) == m.k2(padded)) dupK2 = true;
            }
            if (dupPrime || dupK2) {
                ASSERT_EQ(r.status, 0x22) << "step " << step;
            } else {
                ASSERT_TRUE(r.ok()) << "step " << step << " status " << std::hex << int(r.status);
                m.byPrime[prime] = {d, ++m.seq};
            }
            current.clear();
        } else if (op < 45 &&
                   !m.byPrime.empty()) {  // rewrite by key (maybe changing alternate keys)
            auto it = m.byPrime.begin();
            std::advance(it, rnd(static_cast<int>(m.byPrime.size())));
            std::string prime = it->first;
            std::string d = rnd(3) ? makeRecord(prime) : it->second.data;
            if (!variable || rnd(2)) d.resize(variable ? d.size() : kMax);
            std::memcpy(area.data(), d.data(), d.size());
            Reply r = c.request(11, id, area.data(), static_cast<int>(d.size()));
            std::string padded = d, oldPadded = it->second.data;
            padded.resize(kMax, '\0');
            oldPadded.resize(kMax, '\0');
            bool dupK2 = false;
            for (auto& [p, rec] : m.byPrime) {
                std::string q = rec.data;
                q.resize(kMax, '\0');
                if (p != prime && m.k2(q) == m.k2(padded)) dupK2 = true;
            }
            if (dupK2) {
                ASSERT_EQ(r.status, 0x22) << "step " << step;
            } else {
                ASSERT_TRUE(r.ok()) << "step " << step << " status " << std::hex << int(r.status);
                std::uint64_t s = it->second.seq1;
                if (m.k1(padded) != m.k1(oldPadded)) s = ++m.seq;
                it->second = {d, s};
            }
            current.clear();
        } else if (op < 55) {  // delete by key
            std::string prime =
                m.byPrime.empty() || rnd(5) == 0
                    ? primeOf(rnd(nextPrime + 2))
                    : std::next(m.byPrime.begin(), rnd(static_cast<int>(m.byPrime.size())))->first;
            std::memcpy(area.data(), prime.data(), L.kPrime);
            Reply r = c.request(5, id, area.data(), -1, -1, 0);
            if (m.byPrime.count(prime)) {
                ASSERT_TRUE(r.ok()) << "step " << step;
                m.byPrime.erase(prime);
            } else {
                ASSERT_EQ(r.status, 0x23) << "step " << step;
            }
            current.clear();
        } else if (op < 65) {  // read by key of reference
            int k = rnd(3);
            std::string key;
            std::string want;
            if (!m.byPrime.empty() && rnd(4)) {
                auto it = std::next(m.byPrime.begin(), rnd(static_cast<int>(m.byPrime.size())));
                std::string q = it->second.data;
                q.resize(kMax, '\0');
                key = k == 0 ? it->first : k == 1 ? m.k1(q) : m.k2(q);
            } else {
                key = k == 0 ? primeOf(rnd(nextPrime + 2)) : k == 1 ? "CAbz" : "9999";
            }
            L.putKey(area.data(), k, key);
            auto ord = m.order(k);
            for (auto& [kk, p] : ord)
                if (kk == key) {
                    want = p;
                    break;
                }
            Reply r = c.request(9, id, area.data(), -1, -1, k);
            if (want.empty()) {
                ASSERT_EQ(r.status, 0x23) << "step " << step;
                positioned = false;
                current.clear();
            } else {
                ASSERT_TRUE(r.ok()) << "step " << step;
                const std::string& d = m.byPrime.at(want).data;
                ASSERT_EQ(r.length, static_cast<int>(variable ? d.size() : kMax));
                ASSERT_EQ(std::string(area.data(), d.size()), d) << "step " << step;
                refKey = k;
                positioned = true;
                started = false;
                atEnd = false;
                seqAfterKey = key;
                seqAfterTie = tieOf(want);
                current = want;
            }
        } else if (op < 72) {  // start
            int k = rnd(3);
            int rel = rnd(3);
            std::string key;
            if (k == 0) key = primeOf(rnd(nextPrime + 2));
            if (k == 1)
                key = std::string{char('A' + rnd(4)), char('A' + rnd(2)), char('a' + rnd(2)), 'z'};
            if (k == 2) {
                key = number(rnd(3000), 4);
            }
            L.putKey(area.data(), k, key);
            Reply r = c.request(8, id, area.data(), -1, -1, k, rel);
            auto ord = m.order(k);
            bool found = false;
            std::string firstPrime;
            for (auto& [kk, p] : ord) {
                if ((rel == 0 && kk == key) || (rel == 1 && kk > key) || (rel == 2 && kk >= key)) {
                    found = true;
                    firstPrime = p;
                    break;
                }
            }
            current.clear();
            if (!found) {
                ASSERT_EQ(r.status, 0x23) << "step " << step;
                positioned = false;
            } else {
                ASSERT_TRUE(r.ok()) << "step " << step;
                refKey = k;
                positioned = true;
                started = true;
                atEnd = false;
                std::string q = m.byPrime.at(firstPrime).data;
                q.resize(kMax, '\0');
                seqAfterKey = k == 0 ? firstPrime : k == 1 ? m.k1(q) : m.k2(q);
                seqAfterTie = tieOf(firstPrime);
            }
        } else if (op < 92) {  // a few sequential reads
            for (int i = rnd(5) + 1; i > 0; --i) {
                Reply r = c.readNext(id, area.data());
                if (!positioned || atEnd) {
                    ASSERT_EQ(r.status, 0x46) << "step " << step;
                    break;
                }
                std::string want = modelNext();
                if (want.empty()) {
                    ASSERT_EQ(r.status, 0x10) << "step " << step;
                    atEnd = true;
                    current.clear();
                    break;
                }
                ASSERT_TRUE(r.ok()) << "step " << step << " status " << std::hex << int(r.status);
                const std::string& d = m.byPrime.at(want).data;
                ASSERT_EQ(std::string(area.data(), d.size()), d) << "step " << step;
                std::string q = d;
                q.resize(kMax, '\0');
                seqAfterKey = refKey == 0 ? want : refKey == 1 ? m.k1(q) : m.k2(q);
                seqAfterTie = tieOf(want);
                started = false;
                current = want;
            }
        } else if (op < 96 && !current.empty()) {  // delete or rewrite the record last read
            if (rnd(2)) {
                Reply r = c.request(6, id, area.data());
                ASSERT_TRUE(r.ok()) << "step " << step;
                m.byPrime.erase(current);
            } else {
                std::string d = m.byPrime.at(current).data;
                d[kMin - 1] = static_cast<char>('a' + rnd(26));  // outside every key
                std::memcpy(area.data(), d.data(), d.size());
                Reply r = c.request(12, id, area.data(), static_cast<int>(d.size()));
                ASSERT_TRUE(r.ok()) << "step " << step;
                m.byPrime.at(current).data = d;
            }
            current.clear();
        } else if (op >= 96) {  // close and open again: position back to the start
            ASSERT_TRUE(c.close(id).ok());
            o = c.open(path, Org::Indexed, kUpdate, kMax, variable, kMin, kKeys);
            ASSERT_TRUE(o.ok());
            id = o.fileId;
            refKey = 0;
            positioned = true;
            started = true;
            atEnd = false;
            seqAfterKey.clear();
            seqAfterTie = 0;
            current.clear();
        }
    }
    ASSERT_TRUE(c.close(id).ok());
    // A last full read after the run, in prime key order.
    o = c.open(path, Org::Indexed, kInput, kMax, variable, kMin, kKeys);
    ASSERT_TRUE(o.ok());
    std::size_t n = 0;
    for (auto& [p, rec] : m.byPrime) {
        Reply r = c.readNext(o.fileId, area.data());
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(std::string(area.data(), rec.data.size()), rec.data);
        ++n;
    }
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
    EXPECT_GT(n, 100u);
    c.close(o.fileId);
}

INSTANTIATE_TEST_SUITE_P(FixedAndVariable, IndexedModel,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(Indexed, HeaderFieldsAreWhereReadersLookForThem) {
    std::string dir = tempFolder("idxhdr");
    std::string path = dir + "/h.idx";
    Client c;
    Reply o = c.open(path, Org::Indexed, kOutput, 80, true, 10,
                     {{0, 4, 0x20}, {8, 4, 0}, {20, 6, 0x10}}, 0, true);
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(c.close(o.fileId).ok());
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char h[256 + 3 * 36];
    ASSERT_EQ(fread(h, 1, sizeof h, f), sizeof h);
    fclose(f);
    EXPECT_EQ(h[33], 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h) + 38, 4), "RMKF");
    EXPECT_EQ(h[48] * 256 + h[49], 10);
    EXPECT_EQ(h[50] * 256 + h[51], 80);
    EXPECT_EQ(h[57], 3);
    EXPECT_EQ(h[58] * 256 + h[59], 4096);
    // Components: position, length, flags (bit 1 continues, bit 0 duplicates).
    EXPECT_EQ(h[256 + 1], 0);
    EXPECT_EQ(h[256 + 3], 4);
    EXPECT_EQ(h[256 + 4], 2);
    EXPECT_EQ(h[292 + 1], 8);
    EXPECT_EQ(h[292 + 4], 0);
    EXPECT_EQ(h[328 + 1], 20);
    EXPECT_EQ(h[328 + 3], 6);
    EXPECT_EQ(h[328 + 4], 1);
}

TEST(Indexed, StatusesOfMisuse) {
    std::string dir = tempFolder("idxmis");
    std::string path = dir + "/s.idx";
    Client c;
    std::vector<char> area(20, 'x');
    Reply o = c.open(path, Org::Indexed, kOutput, 20, false, 0, {{0, 4, 0}}, 0, true);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x47);  // read while output
    EXPECT_TRUE(c.request(14, o.fileId, area.data(), 20).ok());
    EXPECT_EQ(c.request(14, o.fileId, area.data(), 20).status, 0x22);
    EXPECT_TRUE(c.close(o.fileId).ok());
    EXPECT_EQ(c.close(o.fileId).status, 0x42);  // not open
    o = c.open(path, Org::Indexed, kInput, 20);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(c.request(14, o.fileId, area.data(), 20).status, 0x48);  // write while input
    EXPECT_EQ(c.request(6, o.fileId, area.data()).status, 0x49);       // delete while input
    EXPECT_TRUE(c.readNext(o.fileId, area.data()).ok());
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x46);
    c.close(o.fileId);
    o = c.open(path, Org::Indexed, kUpdate, 20);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(c.request(12, o.fileId, area.data(), 20).status, 0x43);  // rewrite without a read
    ASSERT_TRUE(c.readNext(o.fileId, area.data()).ok());
    area[0] = 'y';
    EXPECT_EQ(c.request(12, o.fileId, area.data(), 20).status, 0x21);  // prime key changed
    c.close(o.fileId);
    // Opening a file that is not indexed, or a length that differs from the file's.
    FILE* f = fopen((dir + "/plain").c_str(), "wb");
    fputs(std::string(600, 'a').c_str(), f);
    fclose(f);
    EXPECT_EQ(c.open(dir + "/plain", Org::Indexed, kInput, 20).status, 0x39);
    EXPECT_EQ(c.open(path, Org::Indexed, kInput, 30).status, 0x39);
    EXPECT_EQ(c.open(dir + "/missing", Org::Indexed, kInput, 20).status, 0x35);
}

TEST(Indexed, CreationPicksABlockSizeOrRefuses) {
    std::string dir = tempFolder("idxcre");
    Client c;
    struct Case {
        std::uint32_t maxLength;
        std::vector<KeyPart> keys;
        int status, blockSize;
    };
    const std::vector<Case> cases = {
        {100, {{0, 10, 0}}, 0, 4096},
        {20000, {{0, 10, 0}}, 0, 32768},  // long records need long blocks
        {2000,
         {{0, 255, 0x20}, {255, 255, 0x20}, {510, 255, 0x20}, {765, 255, 0}},
         0,
         8192},                           // long keys too
        {40000, {{0, 10, 0}}, 0, 65536},  // the largest block: its size field is 0
        {65530, {{0, 10, 0}}, 0x94, 0},   // no block holds the record
        {100, {{95, 10, 0}}, 0x94, 0},    // a key outside the record
        {100, {}, 0x94, 0},               // no key
    };
    int n = 0;
    for (const Case& k : cases) {
        std::string path = dir + "/c" + std::to_string(n++);
        SCOPED_TRACE(path);
        Reply o = c.open(path, Org::Indexed, kOutput, k.maxLength, false, 0, k.keys, 0, true);
        EXPECT_EQ(o.status, k.status);
        if (!o.ok()) continue;
        std::vector<char> rec(k.maxLength, 'r');
        EXPECT_TRUE(c.request(14, o.fileId, rec.data(), static_cast<int>(k.maxLength)).ok());
        ASSERT_TRUE(c.close(o.fileId).ok());
        FILE* f = fopen(path.c_str(), "rb");
        unsigned char h[64];
        ASSERT_EQ(fread(h, 1, sizeof h, f), sizeof h);
        fclose(f);
        const int field = h[58] * 256 + h[59];
        EXPECT_EQ(field == 0 ? 65536 : field, k.blockSize);
    }
}

}  // namespace

namespace {

TEST(Indexed, SpaceOfDeletedRecordsIsReused) {
    std::string path = tempFolder("idxreuse") + "/r.idx";
    Client c;
    Reply o = c.open(path, Org::Indexed, kOutput, 100, true, 10, {{0, 8, 0}}, 0, true);
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(c.close(o.fileId).ok());
    auto churn = [&](int length) {
        Reply u = c.open(path, Org::Indexed, kUpdate, 100);
        ASSERT_TRUE(u.ok());
        std::string rec(100, 'x');
        for (int i = 0; i < 2000; ++i) {
            std::string key = number(i, 8);
            rec.replace(0, 8, key);
            c.request(5, u.fileId, rec.data());  // delete when there
            ASSERT_TRUE(c.request(14, u.fileId, rec.data(), length - i % 7).ok());
        }
        ASSERT_TRUE(c.close(u.fileId).ok());
    };
    churn(100);
    const auto first = std::ifstream(path, std::ios::binary | std::ios::ate).tellg();
    for (int round = 0; round < 5; ++round) churn(100 - round);
    const auto last = std::ifstream(path, std::ios::binary | std::ios::ate).tellg();
    EXPECT_LE(last, first + first / 10);
}

}  // namespace

namespace {

// Keyed reads and starts in many orders over a file of a few hundred leaves:
// each lands before, on, between or after the keys of the leaf the one
// before it used, at the first and last entries of leaves and past both ends
// of the file; each result, and the record a read next gives after it, must
// be what the set of keys says. Then the same in an update that inserts
// beside every key it reads, so that leaves split under the reads.
TEST(Indexed, KeyedReadsInAnyOrderFindWhatTheKeysSay) {
    constexpr int kRecords = 20000, kLength = 20;
    auto keyOf = [](int n) { return number(n, 6); };
    auto record = [&](int n) { return keyOf(n) + std::string(kLength - 6, char('A' + n % 26)); };
    std::set<int> keys;
    for (int i = 0; i < kRecords; ++i) keys.insert(10 + 2 * i);
    const int last = *keys.rbegin();

    for (const char* cache : {"", "64"}) {
        SCOPED_TRACE(std::string("cache pages: ") + (*cache ? cache : "default"));
        if (*cache)
            setenv("RTFILEMAN_CACHE_PAGES", cache, 1);
        else
            unsetenv("RTFILEMAN_CACHE_PAGES");
        std::string path = tempFolder(std::string("idxprobe") + cache) + "/p.idx";
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0, {{0, 6, 0}}, 0, true);
        ASSERT_TRUE(o.ok());
        // Written in a scattered order, so that leaves are split anywhere.
        for (int i = 0; i < kRecords; ++i) {
            std::string rec = record(10 + 2 * ((i * 7919) % kRecords));
            ASSERT_TRUE(c.request(14, o.fileId, rec.data(), kLength).ok()) << i;
        }
        ASSERT_TRUE(c.close(o.fileId).ok());

        std::vector<int> up, down, stride, zigzag;
        for (int k = 0; k <= last + 3; ++k) up.push_back(k);
        down.assign(up.rbegin(), up.rend());
        for (int k = 0; k <= last + 3; k += 7) stride.push_back(k);
        for (int lo = 0, hi = last + 3; lo <= hi; ++lo, --hi)
            zigzag.push_back(lo), zigzag.push_back(hi);
        const std::vector<std::pair<const char*, std::vector<int>>> orders = {
            {"ascending", up}, {"descending", down}, {"every seventh", stride}, {"zigzag", zigzag}};

        Reply in = c.open(path, Org::Indexed, kInput, kLength);
        ASSERT_TRUE(in.ok());
        std::string area(kLength, ' ');
        auto expectNext = [&](int after, const std::string& what) {
            auto next = keys.upper_bound(after);
            Reply r = c.readNext(in.fileId, area.data());
            if (next == keys.end()) {
                EXPECT_EQ(r.status, 0x10) << what;
            } else {
                ASSERT_TRUE(r.ok()) << what;
                EXPECT_EQ(area, record(*next)) << what;
            }
        };
        for (const auto& [name, probes] : orders) {
            for (int k : probes) {
                const std::string what = std::string(name) + " read of " + std::to_string(k);
                area.replace(0, 6, keyOf(k));
                Reply r = c.request(9, in.fileId, area.data(), -1, -1, 0);
                if (!keys.count(k)) {
                    EXPECT_EQ(r.status, 0x23) << what;
                    continue;
                }
                ASSERT_TRUE(r.ok()) << what;
                EXPECT_EQ(area, record(k)) << what;
                expectNext(k, what);
            }
            for (int relation : {1, 2}) {
                for (int k : probes) {
                    const std::string what = std::string(name) + " start " +
                                             std::to_string(relation) + " at " + std::to_string(k);
                    area.replace(0, 6, keyOf(k));
                    Reply r = c.request(8, in.fileId, area.data(), -1, -1, 0, relation);
                    auto from = relation == 1 ? keys.upper_bound(k) : keys.lower_bound(k);
                    if (from == keys.end()) {
                        EXPECT_EQ(r.status, 0x23) << what;
                        continue;
                    }
                    ASSERT_TRUE(r.ok()) << what;
                    expectNext(*from - 1, what);
                }
            }
        }
        ASSERT_TRUE(c.close(in.fileId).ok());

        // An update that writes the key after each one it reads.
        in = c.open(path, Org::Indexed, kUpdate, kLength);
        ASSERT_TRUE(in.ok());
        for (int k = 10; k <= last; k += 2) {
            const std::string what = "update at " + std::to_string(k);
            area.replace(0, 6, keyOf(k));
            ASSERT_TRUE(c.request(9, in.fileId, area.data(), -1, -1, 0).ok()) << what;
            std::string rec = record(k + 1);
            ASSERT_TRUE(c.request(14, in.fileId, rec.data(), kLength).ok()) << what;
            keys.insert(k + 1);
            area.replace(0, 6, keyOf(k + 1));
            ASSERT_TRUE(c.request(9, in.fileId, area.data(), -1, -1, 0).ok()) << what;
            EXPECT_EQ(area, rec) << what;
            expectNext(k + 1, what);
        }
        ASSERT_TRUE(c.close(in.fileId).ok());
        for (int k = 11; k <= last + 1; k += 2) keys.erase(k);
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

// Keyed reads from all over a file larger than its cache (64 pages), which
// past a number of them take the heap's key order instead of the leaves when
// the records lie in it: every read answers as the tree says (the record of
// its key, read next going on after it, 23 for a key not in the file), in a
// file loaded in one open (records in key order) and in one that an update
// added every other key to (records not in key order). In the first with one
// record's key changed in place to a key that is not in the file, no read
// delivers another record than its key's nor the changed record, and the
// reads meet status 98 (the rest of the open is 98 then). The keys are short
// numbers, keys whose first eight bytes are those of a few hundred others, and
// long keys; last, a file of some 4,500 blocks, whose list has two levels of
// keys above the blocks' first keys.
TEST(Indexed, ScatteredKeyedReadsOfALargeFileAnswerAsTheTreeSays) {
    constexpr int kLength = 40;
    struct Shape {
        const char* what;
        int keyLength;
        std::string (*key)(int);
    };
    const Shape shapes[] = {
        {"six digits", 6, [](int n) { return number(n, 6); }},
        {"eight bytes alike", 14,
         [](int n) { return char('A' + n / 1000) + std::string(7, '=') + number(n, 6); }},
        {"long keys", 20,
         [](int n) { return number(n, 6) + "-" + std::string(13, char('a' + n % 7)); }}};
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    struct Case {
        const char* what;
        bool twoOpens, damaged;
    };
    const Case cases[] = {{"one open", false, false},
                          {"two opens", true, false},
                          {"a key changed in place", false, true}};
    for (int run = 0; run < 10; ++run) {
        const bool large = run == 9;
        const Shape& shape = shapes[large ? 0 : run / 3];
        const Case& t = cases[large ? 0 : run % 3];
        const int kRecords = large ? 420000 : 12000, kRange = 2 * kRecords + 20;
        SCOPED_TRACE(std::string(shape.what) + ", " + t.what + (large ? ", large" : ""));
        const int kKey = shape.keyLength;
        auto keyOf = shape.key;
        auto record = [&](int n) {
            return keyOf(n) + std::string(kLength - kKey, char('a' + n % 26));
        };
        const std::string path = tempFolder("idxheap") + "/h.idx";
        std::set<int> keys;
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0,
                         {{0, static_cast<std::uint16_t>(kKey), 0}}, 0, true);
        ASSERT_TRUE(o.ok());
        for (int i = 0; i < kRecords; ++i) {
            const int key = 10 + 2 * static_cast<int>((i * 7919L + 13) % kRecords);
            if (t.twoOpens && key % 4 == 0) continue;
            ASSERT_TRUE(c.request(14, o.fileId, record(key).data(), kLength).ok());
            keys.insert(key);
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        if (t.twoOpens) {
            o = c.open(path, Org::Indexed, kUpdate, kLength);
            ASSERT_TRUE(o.ok());
            for (int key = 12; key < 10 + 2 * kRecords; key += 4) {
                ASSERT_TRUE(c.request(14, o.fileId, record(key).data(), kLength).ok());
                keys.insert(key);
            }
            ASSERT_TRUE(c.close(o.fileId).ok());
        }
        const int changed = 10 + 2 * (kRecords / 3);
        if (t.damaged) {
            std::string bytes = slurp(path);
            const std::size_t at = bytes.find(record(changed));
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at, kKey, keyOf(changed + 1));
            spit(path, bytes);
        }
        Reply in = c.open(path, Org::Indexed, kInput, kLength);
        ASSERT_TRUE(in.ok());
        std::string area(kLength, ' ');
        bool refused = false;
        for (int i = 0; i < (large ? 1 : 3) * kRange && !refused; ++i) {
            // Each key of the range once (the absent ones too), from all over.
            const int key = i < kRange ? static_cast<int>((i * 7919L + 5) % kRange) : i % kRange;
            const std::string what = "read of " + std::to_string(key);
            area.replace(0, kKey, keyOf(key));
            const Reply r = c.request(9, in.fileId, area.data(), -1, -1, 0);
            if (t.damaged && r.status == 0x98) {
                refused = true;
                continue;
            }
            EXPECT_FALSE(t.damaged && key == changed) << what;
            if (!keys.count(key) || (t.damaged && key == changed + 1)) {
                EXPECT_EQ(r.status, 0x23) << what;
                continue;
            }
            ASSERT_TRUE(r.ok()) << what << " status " << int{r.status};
            EXPECT_EQ(area, record(key)) << what;
            if (i % 5 != 0) continue;
            const auto next = keys.upper_bound(key);
            const Reply n = c.readNext(in.fileId, area.data());
            if (next == keys.end()) {
                EXPECT_EQ(n.status, 0x10) << what;
            } else {
                ASSERT_TRUE(n.ok()) << what;
                EXPECT_EQ(area, record(*next)) << what;
            }
        }
        EXPECT_EQ(refused, t.damaged);
        c.close(in.fileId);
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

// Keys that are numbers one after the other take a read from anywhere
// straight to its record's slot. Here the first half of the six-digit
// numbers are all there; in the second, some are left out and keys that
// are no numbers ("00602:" sorts between "006029" and "006030") stand
// between others, so that a block may hold as many records as its first and
// last numbers span and still not every number between. Every key
// (present, left out, no number) reads as the tree says; with one record's
// key changed in place to a number left out, no read delivers another
// record and the reads meet status 98.
TEST(Indexed, ScatteredKeyedReadsOfNumberKeysAnswerAsTheTreeSays) {
    constexpr int kLength = 40, kKey = 6, kNumbers = 12000;
    auto record = [](const std::string& key, int n) {
        return key + std::string(kLength - kKey, char('a' + n % 26));
    };
    // Key i of the range: the number i, or after the number i ending in 9 a
    // key that is no number.
    std::vector<std::string> keys;
    std::set<std::string> present;
    for (int m = 0; m < kNumbers; ++m) {
        keys.push_back(number(m, kKey));
        const bool plain = m < kNumbers / 2;
        if (plain || m % 50 != 35) present.insert(keys.back());
        if (!plain && m % 50 == 29) {
            keys.push_back(number(m / 10, kKey - 1) + ":");
            present.insert(keys.back());
        }
    }
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a key changed in place" : "as written");
        const std::string path = tempFolder("idxnumbers") + "/n.idx";
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0, {{0, kKey, 0}}, 0, true);
        ASSERT_TRUE(o.ok());
        const int count = static_cast<int>(keys.size());
        for (int i = 0; i < count; ++i) {
            const int at = static_cast<int>((i * 7919L + 13) % count);
            if (present.count(keys[at])) {
                ASSERT_TRUE(c.request(14, o.fileId, record(keys[at], at).data(), kLength).ok());
            }
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        const int changedAt = count / 3;
        const std::string changedTo = number(kNumbers * 2 / 3 / 50 * 50 + 35, kKey);
        if (damaged) {
            std::string bytes = slurp(path);
            const std::size_t at = bytes.find(record(keys[changedAt], changedAt));
            ASSERT_NE(at, std::string::npos);
            ASSERT_EQ(present.count(changedTo), 0u);
            bytes.replace(at, kKey, changedTo);
            spit(path, bytes);
        }
        Reply in = c.open(path, Org::Indexed, kInput, kLength);
        ASSERT_TRUE(in.ok());
        std::string area(kLength, ' ');
        bool refused = false;
        for (int i = 0; i < 2 * count && !refused; ++i) {
            const int at = i < count ? static_cast<int>((i * 7919L + 5) % count) : i % count;
            const std::string what = "read of " + keys[at];
            area.replace(0, kKey, keys[at]);
            const Reply r = c.request(9, in.fileId, area.data(), -1, -1, 0);
            if (damaged && r.status == 0x98) {
                refused = true;
                continue;
            }
            EXPECT_FALSE(damaged && (at == changedAt || keys[at] == changedTo)) << what;
            if (!present.count(keys[at])) {
                EXPECT_EQ(r.status, 0x23) << what;
                continue;
            }
            ASSERT_TRUE(r.ok()) << what << " status " << int{r.status};
            EXPECT_EQ(area, record(keys[at], at)) << what;
        }
        EXPECT_EQ(refused, damaged);
        c.close(in.fileId);
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

}  // namespace

namespace {

// A file made in one open from records written out of key order, larger than
// the cache: as it is closed its records are put in key order in the file
// (each record's bytes come after those of the one before it in key order),
// and everything reads as written, by key and in sequence, and takes an
// update afterwards. With duplicates allowed the records of equal keys keep
// their write order.
// RTFILEMAN_CACHE_PAGES sets the size of a file's cache in pages (at least
// 64): a scattered load of about 120 heap blocks is larger than a cache of 64
// or 100 pages and is put in key order, not larger than the default cache nor
// one of 200 pages and is kept in write order. A value that is no number of
// pages leaves the default.
TEST(Indexed, TheCachePagesSettingSizesTheCache) {
    constexpr int kRecords = 20000, kLength = 20;
    auto record = [](int key) { return number(key, 6) + std::string(kLength - 6, 'r'); };
    const struct {
        const char* pages;  // null: not set
        bool keyOrder;
    } cases[] = {{nullptr, false}, {"64", true}, {"10", true},   {"100", true},
                 {"200", false},   {"0", false}, {"many", false}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.pages ? t.pages : "not set");
        if (t.pages)
            setenv("RTFILEMAN_CACHE_PAGES", t.pages, 1);
        else
            unsetenv("RTFILEMAN_CACHE_PAGES");
        const std::string path = tempFolder("idxcache") + "/c.idx";
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0, {{0, 6, 0}}, 0, true);
        ASSERT_TRUE(o.ok());
        for (int i = 0; i < kRecords; ++i)
            ASSERT_TRUE(
                c.request(14, o.fileId, record((i * 7919 + 13) % kRecords).data(), kLength).ok());
        ASSERT_TRUE(c.close(o.fileId).ok());
        // Key 13 was written first, key 0 later.
        const std::string bytes = slurp(path);
        const std::size_t first = bytes.find(record(0)), written = bytes.find(record(13));
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(written, std::string::npos);
        EXPECT_EQ(first < written, t.keyOrder);
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

TEST(Indexed, RecordsLieInKeyOrderAfterAScatteredLoad) {
    constexpr int kRecords = 20000;
    struct Case {
        const char* name;
        std::uint8_t flags;
        int keys;       // distinct keys; records share them when fewer
        int keyLength;  // long keys: few entries a block, a tree of several levels
    };
    const Case cases[] = {{"unique keys", 0, kRecords, 6},
                          {"duplicates", 0x10, kRecords / 4, 6},
                          {"long keys", 0, kRecords, 200}};
    setenv("RTFILEMAN_CACHE_PAGES", "64", 1);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const int kLength = t.keyLength + 14;
        auto keyOf = [&](int key) { return number(key, 6) + std::string(t.keyLength - 6, '-'); };
        auto record = [&](int key, int serial) {
            return keyOf(key) + number(serial, 8) + std::string(6, char('A' + serial % 26));
        };
        // Written in a scattered order; expected in key order, equal keys by serial.
        std::vector<std::pair<int, int>> written;
        for (int i = 0; i < kRecords; ++i) written.push_back({(i * 7919 + 13) % t.keys, i});
        std::vector<std::pair<int, int>> expected = written;
        std::stable_sort(expected.begin(), expected.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });

        const std::string path = tempFolder("idxplace" + std::to_string(&t - cases)) + "/p.idx";
        Client c;
        Reply o = c.open(path, Org::Indexed, kOutput, kLength, false, 0,
                         {{0, static_cast<std::uint16_t>(t.keyLength), t.flags}}, 0, true);
        ASSERT_TRUE(o.ok());
        for (auto& [key, serial] : written) {
            std::string rec = record(key, serial);
            ASSERT_TRUE(c.request(14, o.fileId, rec.data(), kLength).ok()) << serial;
        }
        ASSERT_TRUE(c.close(o.fileId).ok());

        const std::string bytes = slurp(path);
        std::size_t at = 0;
        for (auto& [key, serial] : expected) {
            const std::size_t found = bytes.find(record(key, serial), at);
            ASSERT_NE(found, std::string::npos) << key << " " << serial << " not after " << at;
            at = found + kLength;
        }

        Reply in = c.open(path, Org::Indexed, kInput, kLength);
        ASSERT_TRUE(in.ok());
        std::string area(kLength, ' ');
        for (auto& [key, serial] : expected) {
            ASSERT_TRUE(c.readNext(in.fileId, area.data()).ok()) << key;
            ASSERT_EQ(area, record(key, serial));
        }
        EXPECT_EQ(c.readNext(in.fileId, area.data()).status, 0x10);
        for (int key = 0; key < t.keys; key += 7) {
            area.replace(0, t.keyLength, keyOf(key));
            ASSERT_TRUE(c.request(9, in.fileId, area.data(), -1, -1, 0).ok()) << key;
            const auto first = std::find_if(expected.begin(), expected.end(),
                                            [&](auto& e) { return e.first == key; });
            EXPECT_EQ(area, record(first->first, first->second));
        }
        ASSERT_TRUE(c.close(in.fileId).ok());

        // An update: every third record deleted (by key: with unique keys
        // only), a third as many new ones written after them.
        Reply u = c.open(path, Org::Indexed, kUpdate, kLength);
        ASSERT_TRUE(u.ok());
        std::vector<std::pair<int, int>> now;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (t.flags || i % 3 != 0) {
                now.push_back(expected[i]);
                continue;
            }
            std::string rec = record(expected[i].first, expected[i].second);
            ASSERT_TRUE(c.request(5, u.fileId, rec.data()).ok()) << i;
        }
        for (int i = 0; i < kRecords / 3; ++i) {
            const std::pair<int, int> added{t.keys + i, kRecords + i};
            std::string rec = record(added.first, added.second);
            ASSERT_TRUE(c.request(14, u.fileId, rec.data(), kLength).ok()) << i;
            now.push_back(added);
        }
        ASSERT_TRUE(c.close(u.fileId).ok());
        in = c.open(path, Org::Indexed, kInput, kLength);
        ASSERT_TRUE(in.ok());
        std::size_t count = 0;
        while (c.readNext(in.fileId, area.data()).ok()) {
            ASSERT_LT(count, now.size());
            ASSERT_EQ(area, record(now[count].first, now[count].second)) << count;
            ++count;
        }
        EXPECT_EQ(count, now.size());
        ASSERT_TRUE(c.close(in.fileId).ok());
    }
    unsetenv("RTFILEMAN_CACHE_PAGES");
}

}  // namespace
