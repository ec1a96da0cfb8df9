// A small client of the file manager's entry points, the way the record-access
// library talks to it: one request message per operation.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtfileman/rtfileman.h"
#include "testsupport/scratch_folder.h"

namespace rfmtest {

// The defaults mark what a reply left out: length and number stay -1 when parameters 30 and 31 are
// missing. A status of 0 proves nothing by itself, being also the starting value, so ok() asks for
// delivered as well.
struct Reply {
    std::uint8_t status = 0, sub = 0;  // 0 when no status came back
    std::int32_t length = -1, number = -1;
    std::uint32_t fileId = 0;
    bool delivered = false;
    bool ok() const { return delivered && status == 0; }
};

enum class Org { Sequential, LineSequential, Relative, Indexed };
// Unscoped, so that a value indexes the two mode tables in open(), whose entry 0 is a filler.
enum Mode : std::uint8_t { kInput = 1, kOutput = 2, kUpdate = 3 };

struct KeyPart {
    std::uint16_t position, length;
    std::uint8_t flags;  // 0x10 duplicates, 0x20 continues
};

// Holds one session from constructor to destructor. Every operation goes through send(), which
// builds the request, has FileManager answer it in the same buffer and picks the reply apart.
class Client {
  public:
    Client() { session_ = InitFileManager(); }
    ~Client() { TermFileManager(session_); }

    Reply send(const std::vector<std::pair<int, std::int32_t>>& numbers,
               const std::vector<std::pair<int, std::string>>& strings, void* area) {
        std::vector<std::uint8_t> buffer(2947);
        // The Bld and Scan calls take no buffer; they work on the message last named to
        // InitReqMsgBuild or InitMsgScan, so one message has to be finished before another is
        // begun.
        InitReqMsgBuild(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        for (auto& [id, v] : numbers) BldNumParm(id, v);
        for (auto& [id, s] : strings)
            BldStrParm(id, static_cast<std::uint32_t>(s.size()), s.data());
        Reply r;
        if (FileManager(session_, area, buffer.data(), static_cast<std::uint32_t>(buffer.size()),
                        0) != 0)
            return r;
        // The reply now lies where the request was, so the same bytes are scanned afresh; the 2 is
        // the kind of message expected.
        if (!InitMsgScan(buffer.data(), 2, static_cast<std::uint32_t>(buffer.size()))) return r;
        r.delivered = true;
        std::uint8_t data[16];
        // len gives the room in data on the way in and the value's length on the way out, which is
        // why it is set again before each later scan.
        std::uint32_t len = sizeof data, type = 0;
        if (ScanParmType(1, &len, data, &type) && type != 0 && len >= 2)
            r.status = data[0], r.sub = data[1];
        len = sizeof data;
        if (ScanParmType(5, &len, data, &type) && type != 0 && len == 4)
            r.fileId = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
        len = sizeof data;
        if (ScanParmType(30, &len, data, &type) && type == 1)
            r.length = data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24);
        len = sizeof data;
        if (ScanParmType(31, &len, data, &type) && type == 1)
            r.number = data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24);
        return r;
    }

    // Opens a file; returns the reply (fileId set on success).
    Reply open(const std::string& name, Org org, Mode mode, std::uint32_t maxLength,
               bool variable = false, std::uint32_t minLength = 0,
               const std::vector<KeyPart>& keys = {}, std::uint8_t codeSet = 0, bool create = false,
               bool exclusive = true) {
        static const std::uint8_t kModes[4] = {0, 0xC9, 0xE4, 0xFC};
        static const std::uint8_t kCreate[4] = {0, 0xCA, 0xE6, 0xFE};
        std::uint8_t m = create ? kCreate[mode] : kModes[mode];
        // Sequential files lose bits 0x80 and 0x04: input 0xC9 becomes 0x49, output 0xE4 becomes
        // 0x60 and update 0xFC becomes 0x78.
        if (org == Org::Sequential || org == Org::LineSequential) m &= 0x7B;
        std::string attr = {static_cast<char>(exclusive ? 0x80 : 0), static_cast<char>(m),
                            static_cast<char>(variable ? 0x48 : 0x08)};
        int orgCode = org == Org::Relative ? 4 : org == Org::Indexed ? 6 : 2;
        // A fixed-length file sends the same value as smallest and largest length (9 and 10);
        // minLength counts only with variable.
        std::vector<std::pair<int, std::int32_t>> nums = {
            {0, 1},
            {3, orgCode},
            {19, 2},
            {9, static_cast<std::int32_t>(variable ? minLength : maxLength)},
            {10, static_cast<std::int32_t>(maxLength)}};
        // Both sequential kinds share organization code 2, and parameter 16 tells them apart.
        if (org == Org::Sequential) nums.push_back({16, 2});
        if (org == Org::LineSequential) nums.push_back({16, 1});
        if (codeSet) nums.push_back({53, codeSet});
        std::vector<std::pair<int, std::string>> strs = {{6, name}, {22, attr}};
        if (org == Org::Indexed) {
            std::string k;
            for (const KeyPart& p : keys) {
                // Four bytes a part: the length's low byte, the flags with the length's bits 8 to
                // 11, then the position, low byte first. Length 300 with flag 0x10 at position 5
                // gives 2C 11 05 00; a length above 4095 would run into the flags.
                k += static_cast<char>(p.length);
                k += static_cast<char>((p.flags & 0xF0) | (p.length >> 8));
                k += static_cast<char>(p.position & 0xFF);
                k += static_cast<char>(p.position >> 8);
            }
            strs.push_back({18, k});
            nums.push_back({36, 2});
        }
        return send(nums, strs, nullptr);
    }

    Reply close(std::uint32_t id) { return send({{0, 3}, {21, 1}}, {{5, idBytes(id)}}, nullptr); }

    // Negative arguments are left out of the message, but 0 is sent, so a test can ask for record
    // number 0. Codes used by the tests: 5 deletes by number and 6 the record just read, 8 starts,
    // 9 reads by number, 11 rewrites by number and 12 the record just read, 14 writes by number.
    Reply request(int code, std::uint32_t id, void* area, std::int32_t length = -1,
                  std::int32_t number = -1, int keyNumber = -1, int relation = -1) {
        std::vector<std::pair<int, std::int32_t>> nums = {{0, code}, {25, 128}, {37, 2}};
        if (length >= 0) nums.push_back({30, length});
        if (number >= 0) nums.push_back({31, number});
        if (relation >= 0) nums.push_back({33, relation});
        std::vector<std::pair<int, std::string>> strs = {{5, idBytes(id)}};
        if (keyNumber >= 0) strs.push_back({32, std::string(1, static_cast<char>(keyNumber))});
        return send(nums, strs, area);
    }
    Reply readNext(std::uint32_t id, void* area) { return request(10, id, area); }
    Reply write(std::uint32_t id, void* area, std::int32_t length) {
        return request(15, id, area, length);
    }

    std::int32_t session() const { return session_; }

  private:
    // Low byte first, the order in which send() reads an id back: 4242 (0x1092) becomes 92 10 00
    // 00.
    static std::string idBytes(std::uint32_t id) {
        return std::string{static_cast<char>(id), static_cast<char>(id >> 8),
                           static_cast<char>(id >> 16), static_cast<char>(id >> 24)};
    }
    std::int32_t session_ = 0;
};

inline std::string tempFolder(const std::string& tag) {
    // Removed when the test program ends (not by forked children).
    return testsupport::KeptScratchFolder("rfmtest_" + tag + "_");
}

// The whole of a file's bytes (empty when it cannot be read).
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are in place when a test opens the file next.
inline void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace rfmtest
