// Key texts and key parts (see keytext.h).
#include "setup/keytext.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "editor/messages.h"
#include "platform/message.h"

namespace editor {

namespace {

// Turns the key entries of a file into texts such as "1,5/10,3", checks texts of that form, and
// turns them back into entries. A text holds one key as segments parted by '/', each a one-based
// offset and a length, while an entry holds a zero-based position. CheckKeyTexts goes through the
// keys in order, and KeyCheckState carries the record lengths and the warned mark from one to the
// next. The way back to entries checks nothing, so it needs texts that have passed.
const char* const kCaptions[kKeyCount] = {
    "Setting a Primary Key\n", "Setting a Secondary Key 1\n", "Setting a Secondary Key 2\n",
    "Setting a Secondary Key 3\n", "Setting a Secondary Key 4\n"};

// Returns 0 in every case, so that a failing check can end with its result; the notice about the
// minimum length ignores it and goes on.
int Show(tagDATAFILE_INF* context, int detail, const char* caption) {
    GetMessageText(context, 43, detail);
    plat::message_box(nullptr, std::string(caption ? caption : "") + context->messageText,
                      kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
    return 0;
}

}  // namespace

KeyTexts KeyTextsFromEntries(const LICobKeyEntry* entries, int count) {
    KeyTexts keys;
    int key = 0;
    bool first = true;
    for (int i = 0; entries && i < count && key < kKeyCount; ++i) {
        const LICobKeyEntry& e = entries[i];
        if (!first) keys.text[key] += "/";
        keys.text[key] += std::to_string(e.position + 1) + "," + std::to_string(e.length);
        first = false;
        if (e.flags & kKeyDuplicates) keys.duplicates[key] = 1;
        // Without kKeyMore the walk ends, whatever count says; without kKeySamePart the next entry
        // starts a new key. Positions 0 and 9 with lengths 5 and 3 in one key give "1,5/10,3".
        if (!(e.flags & kKeyMore)) break;
        if (!(e.flags & kKeySamePart)) {
            ++key;
            first = true;
        }
    }
    return keys;
}

int CountKeySegments(const std::string& text) {
    if (text.empty()) return 0;
    int n = 1;
    for (char c : text) n += c == '/';
    return n;
}

int CheckKeyText(tagDATAFILE_INF* context, const std::string& text, int segments, int keyIndex,
                 KeyCheckState* state) {
    const char* caption = kCaptions[keyIndex];
    if (text.find_first_of(",/") == std::string::npos) return Show(context, 17, caption);
    std::string_view rest = text;
    int total = 0;
    for (int s = 0; s < segments && !rest.empty(); ++s) {
        // Catches empty segments too: once "1,5" is cut from "1,5//7,2", the rest starts with '/'.
        if (rest.front() == '/' || rest.back() == '/') return Show(context, 18, caption);
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.find(',') == std::string_view::npos) return Show(context, 3, caption);
        int commas = 0;
        for (char c : segment) {
            if (c == ',' && ++commas > 1) return Show(context, 19, caption);
            if (c != ',' && (c < '0' || c > '9')) return Show(context, 20, caption);
        }
        if (segment.front() == ',') return Show(context, 2, caption);
        const std::size_t comma = segment.find(',');
        // Digits only, held below 2^40 so that the end below cannot
        // overflow: a number that large is past every record anyway; a value
        // of 0 fails below.
        const auto number = [](const std::string& digits) {
            return static_cast<long long>(
                std::min(std::strtoull(digits.c_str(), nullptr, 10), 1ULL << 40));
        };
        const long long offset = number(std::string(segment.substr(0, comma)));
        if (offset < 1) return Show(context, 4, caption);
        const std::string lengthText(segment.substr(comma + 1));
        if (lengthText.empty()) return Show(context, 3, caption);
        const long long length = number(lengthText);
        if (length < 1) return Show(context, 5, caption);
        // The last byte of the segment, counted from 1: offset 10 with length 5 ends at 14.
        const long long end = offset + length - 1;
        if (end > state->maxRecordLength) return Show(context, 12, nullptr);
        // A length counts as 255 at most, which keeps the int sum from overflowing and is still
        // enough to fail. Lengths of 200 and 60 make 260 and are refused, as all segments of a key
        // together may cover 254 bytes.
        total += static_cast<int>(length > 255 ? 255 : length);
        if (total > 254) return Show(context, keyIndex == 0 ? 11 : 12 + keyIndex, nullptr);
        // The shortest record must still hold the whole key, so the minimum rises to the segment's
        // end. The warning comes once for all keys that share the state and does not fail the
        // check.
        if (state->variableLength && state->minRecordLength < end) {
            state->minRecordLength = static_cast<int>(end);
            if (!state->minimumWarned) {
                state->minimumWarned = true;
                Show(context, 22, nullptr);
            }
        }
    }
    return 1;
}

int CheckKeyTexts(tagDATAFILE_INF* context, const KeyTexts& keys, KeyCheckState* state) {
    if (CountKeySegments(keys.text[0]) == 0) return Show(context, 1, nullptr);
    if (!CheckKeyText(context, keys.text[0], CountKeySegments(keys.text[0]), 0, state)) return 0;
    for (int k = 1; k < kKeyCount; ++k) {
        const int segments = CountKeySegments(keys.text[k]);
        if (segments > 0) {
            if (!CheckKeyText(context, keys.text[k], segments, k, state)) return 0;
        } else if (keys.duplicates[k]) {
            // A secondary key may be left empty, but not while it is marked for duplicates.
            return Show(context, 21, nullptr);
        }
    }
    return 1;
}

std::vector<LICobKeyEntry> KeyEntriesFromTexts(const KeyTexts& keys) {
    std::vector<LICobKeyEntry> entries;
    for (int k = 0; k < kKeyCount; ++k) {
        if (keys.text[k].empty()) continue;
        std::string_view rest = keys.text[k];
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string segment(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            const std::size_t comma = segment.find(',');
            LICobKeyEntry e{};
            e.position =
                static_cast<std::uint16_t>(std::atoi(segment.substr(0, comma).c_str()) - 1);
            e.length = static_cast<std::uint16_t>(std::atoi(segment.substr(comma + 1).c_str()));
            e.flags =
                static_cast<std::uint8_t>((rest.empty() ? kKeyMore : kKeyMore | kKeySamePart) |
                                          (keys.duplicates[k] ? kKeyDuplicates : 0));
            entries.push_back(e);
        }
    }
    // Nothing follows the last entry, so it keeps only its duplicates flag; KeyTextsFromEntries
    // stops there.
    if (!entries.empty()) entries.back().flags &= kKeyDuplicates;
    return entries;
}

}  // namespace editor
