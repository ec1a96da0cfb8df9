// A document over a plain file of mixed items for the sort and search tests:
// the work file built, labels and records read, the registry pointed at the
// scratch folder.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>

#include "editor/messages.h"
#include "grid_fixture.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"

namespace sstest {

// 01 R. 05 ID 9(4). 05 AMT S9(5) (sign in the last zone). 05 BIN S9(9)
// COMP-5. 05 NAME X(6). 05 PK S9(5) COMP-3. 05 KANJI N(2). 05 UNS 9(4) COMP.
inline infofile::Record MixedLayout() {
    return infofile::Record{33,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 33, 0, 33},
                             {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "AMT", 'S', 'Q', false, false, 0, 5, 4, 5},
                             {4, 5, "BIN", 'S', 'H', false, false, 0, 9, 9, 4},
                             {5, 5, "NAME", ' ', 'B', false, false, 0, 6, 13, 6},
                             {6, 5, "PK", 'S', 'R', false, false, 0, 5, 19, 3},
                             {7, 5, "KANJI", ' ', 'I', false, false, 0, 2, 22, 4},
                             {8, 5, "UNS", ' ', 'S', false, false, 0, 4, 26, 2},
                             {9, 5, "TAIL", ' ', 'B', false, false, 0, 5, 28, 5}},
                            {}};
}

// One record of MixedLayout.
inline std::string MixedRecord(int id, long amount, int32_t binary, const std::string& name,
                               long packed, const std::string& kanji, uint16_t unsignedBinary,
                               const std::string& tail = "     ") {
    std::string r;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d", id);
    r += buf;
    std::snprintf(buf, sizeof buf, "%05ld", amount < 0 ? -amount : amount);
    if (amount < 0) buf[4] = char((buf[4] & 0x0F) | 0x70);
    r += buf;
    for (int i = 0; i < 4; ++i) r += char(uint32_t(binary) >> (8 * i));
    r += (name + "      ").substr(0, 6);
    std::snprintf(buf, sizeof buf, "%05ld", packed < 0 ? -packed : packed);
    r += char((buf[0] - '0') << 4 | (buf[1] - '0'));
    r += char((buf[2] - '0') << 4 | (buf[3] - '0'));
    r += char((buf[4] - '0') << 4 | (packed < 0 ? 0xD : 0xC));
    r += (kanji + "\x81\x40\x81\x40").substr(0, 4);
    r += char(unsignedBinary >> 8);
    r += char(unsignedBinary & 0xFF);
    r += (tail + "     ").substr(0, 5);
    return r;
}

// The context's two tables also carry every Shift-JIS double-byte code
// unchanged (the grid fixture's tables map single bytes only).
inline void AddDoubleByteIdentity(tagDATAFILE_INF* ctx) {
    for (int slot : {CODE_TABLE_FILE_TO_DISPLAY, CODE_TABLE_DISPLAY_TO_FILE}) {
        LHCodeTable* t = ctx->codeTables[slot];
        for (int a = 0x81; a <= 0xFC; ++a) {
            if (a > 0x9F && a < 0xE0) continue;
            t->singleFlags[a] = LH_MAP_LEAD;
            for (int b = 0x40; b <= 0xFC; ++b) {
                if (b == 0x7F) continue;
                const int at = a * 256 + b;
                t->doubleMap[2 * at] = uint8_t(a);
                t->doubleMap[2 * at + 1] = uint8_t(b);
                t->doubleFlags[at] = LH_MAP_PRESENT | LH_MAP_DOUBLE;
            }
        }
    }
}

class Fixture : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "registry");
        ctx()->messageNumbersOff = 1;
        AddDoubleByteIdentity(ctx());
    }
    void TearDown() override {
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    void SetSortLibrary(const std::string& path) {
        plat::RegKey key;
        ASSERT_EQ(
            plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Sortwell", key),
            plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "DLL_Name", path), plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "Ver", "V02.0L20"), plat::kRegSuccess);
    }
    std::string WorkFile() const { return edtest::Slurp(dir_ / "WT.DT1"); }
};

template <class T>
T* Control(QWidget* w, int id) {
    return w->findChild<T*>(QString::number(id));
}

}  // namespace sstest
