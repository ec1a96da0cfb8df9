// Key texts of the Key Information Setup dialog: the keys of an indexed
// file typed as segments "offset,length" (offset from 1) joined by "/",
// e.g. "1,8/21,4", and the key parts (LICobKeyEntry) they become.
//
// Keys come in the order primary, secondary 1 to 4. In the key parts a part
// followed by another part of its key carries 0x21, the last part of a key
// followed by another key 0x01, the very last part 0x00; every part of a
// key that allows duplicates adds 0x10.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "recaccess/datafile_context.h"
#include "setup/infoblock.h"

namespace editor {

inline constexpr int kKeyCount = 5;

struct KeyTexts {
    std::array<std::string, kKeyCount> text;
    std::array<int, kKeyCount> duplicates{};
};

// The texts of count key parts (at most five keys are shown).
KeyTexts KeyTextsFromEntries(const LICobKeyEntry* entries, int count);

// Segments of a key text: 0 for an empty text, else the number of "/" + 1.
int CountKeySegments(const std::string& text);

// What the checks of one dialog run share.
struct KeyCheckState {
    int maxRecordLength = 0;
    int variableLength = 0;
    int minRecordLength = 0;  // raised to a key's end for a variable-length file
    bool minimumWarned = false;
};

// Checks the text of key keyIndex (0 primary): 1, or 0 after showing the
// message (group 43, exclamation; most preceded by "Setting a Primary
// Key\n" or "Setting a Secondary Key n\n").
int CheckKeyText(tagDATAFILE_INF* context, const std::string& text, int segments, int keyIndex,
                 KeyCheckState* state);

// Checks every key in order (43001 without a primary key, 43021 for a
// duplicate box without a key): 1, or 0 after showing the message.
int CheckKeyTexts(tagDATAFILE_INF* context, const KeyTexts& keys, KeyCheckState* state);

// The key parts of checked texts.
std::vector<LICobKeyEntry> KeyEntriesFromTexts(const KeyTexts& keys);

}  // namespace editor
