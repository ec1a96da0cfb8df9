// Fuzz target of the file manager's indexed files: the input bytes are an
// indexed file. It is opened for input with the keys its header describes
// (as the record access library opens it), read in sequence to the end, and
// then each record read is looked up by each key (at most three) and a start
// at it is read on from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "conv_fuzz.h"
#include "rfm_client.h"
#include "rtfileman/indexed_header.h"

namespace {

using rfmtest::Client;
using rfmtest::KeyPart;

constexpr std::size_t kArea = 65536 + 16;  // past any record length the header can give
constexpr int kMostRecords = 256;

// The key parts the header describes, in the open's form; none when the
// bytes are no indexed file (the open then refuses them itself).
std::vector<KeyPart> Keys(const std::uint8_t* data, std::size_t size, rfm::indexed::Header* head) {
    std::vector<KeyPart> keys;
    if (rfm::indexed::ReadHeader(data, size, head) != rfm::indexed::HeaderCheck::kIndexed ||
        head->blockSize < rfm::indexed::kComponentSize + 6)
        return keys;
    for (std::uint32_t i = 0; i < head->componentCount; ++i) {
        const std::uint64_t at = rfm::indexed::ComponentOffset(i, head->blockSize);
        if (at + rfm::indexed::kComponentSize > size) break;
        const rfm::indexed::Component c = rfm::indexed::ReadComponent(data + at);
        keys.push_back(
            {c.position, c.length,
             static_cast<std::uint8_t>(((c.flags & 1) ? 0x10 : 0) | ((c.flags & 2) ? 0x20 : 0))});
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    convfuzz::Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = convfuzz::Put("in.idx", data, size);
    rfm::indexed::Header head;
    std::vector<KeyPart> keys = Keys(data, size, &head);
    std::uint32_t maxLength = 10, minLength = 0;
    if (keys.empty()) {
        keys.push_back({0, 4, 0});
    } else {
        maxLength = head.maxLength;
        minLength = head.minLength;
    }
    int keyCount = 0;
    for (const KeyPart& k : keys) keyCount += (k.flags & 0x20) ? 0 : 1;

    Client client;
    const rfmtest::Reply open = client.open(path, rfmtest::Org::Indexed, rfmtest::kInput, maxLength,
                                            minLength != maxLength, minLength, keys);
    if (!open.ok()) return 0;
    std::vector<std::uint8_t> area(kArea);
    std::vector<std::string> records;
    for (int n = 0; n < kMostRecords; ++n) {
        const rfmtest::Reply r = client.readNext(open.fileId, area.data());
        if (!r.ok()) break;
        const std::size_t length = std::min<std::size_t>(std::max(r.length, 0), kArea);
        records.emplace_back(reinterpret_cast<const char*>(area.data()), length);
    }
    for (const std::string& record : records) {
        for (int k = 0; k < keyCount && k < 3; ++k) {
            std::fill(area.begin(), area.end(), 0);
            std::copy(record.begin(), record.end(), area.begin());
            client.request(rfm::kReqReadByKey, open.fileId, area.data(), -1, -1, k);
            std::copy(record.begin(), record.end(), area.begin());
            if (client.request(rfm::kReqStart, open.fileId, area.data(), -1, -1, k, 2).ok())
                client.readNext(open.fileId, area.data());
        }
    }
    client.close(open.fileId);
    return 0;
}
