// A document with print items and records built by hand, a print job over
// it and a recording device of 10 x 12 units per "M" cell (lines of 15).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/document.h"
#include "platform/message.h"
#include "print/printjob.h"

namespace prtest {

struct Host : editor::PrintHost {
    bool description = false, offset = false;
    bool DescriptionShown() const override { return description; }
    bool OffsetShown() const override { return offset; }
};

// An item: name, attribute letter, display length, byte length.
struct Item {
    const char* name;
    char letter;
    int disp, bytes;
};

// One column page: first item, last item, start column, part width.
struct Page {
    uint32_t first, last, start, part;
    bool operator==(const Page&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Page& p) {
    return o << "{" << p.first << "," << p.last << "," << p.start << "," << p.part << "}";
}

class PrintFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx()->viewMode = VIEW_MODE_TABLE;
        ctx()->organization = ORG_SEQUENTIAL;
        ctx()->EDITMODE = EDIT_MODE_VIEW;
        std::strcpy(ctx()->recentFile1, "DATA.DAT");
        // Plain numbers: record number and status only, no header.
        doc.print.PrnHeadFlg = 0;
        doc.print.PrnBlankTop = doc.print.PrnBlankBottom = 0;
        doc.print.PrnBlankLeft = doc.print.PrnBlankRight = 0;
    }
    tagDATAFILE_INF* ctx() { return doc.Context(); }

    void Items(const std::vector<Item>& items) {
        doc.printLabels.Clear();
        int offset = 0;
        for (const Item& it : items) {
            auto l = std::make_unique<editor::ClLabel>();
            l->name = it.name;
            l->attribute = it.letter;
            l->dispLength = it.disp;
            l->byteLength = it.bytes;
            l->byteOffset = offset;
            l->isDataItem = 1;
            l->typeText = std::string("PIC ") + it.letter;
            offset += it.bytes;
            doc.printLabels.Append(std::move(l));
        }
        job.itemCount = static_cast<uint32_t>(items.size());
        ctx()->recordLength = ctx()->layoutRecordLength = offset;
    }
    // count records of the given status, numbered from 1.
    void Records(int count, int status = 0) {
        for (int i = 0; i < count; ++i) {
            auto r = std::make_unique<editor::ClRecord>();
            r->recordNo = doc.records.Count() + 1;
            r->status = status;
            r->recordLength = ctx()->recordLength;
            doc.records.Append(std::move(r));
        }
    }
    // Cells of record n from texts (file form = the text itself).
    void Cells(int n, const std::vector<std::string>& texts) {
        editor::ClRecord* r = doc.records.GetByNo(n);
        r->cells.Clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            auto c = std::make_unique<editor::ClSellData>();
            c->itemNo = static_cast<int>(i + 1);
            c->SetDispData(texts[i].data(), static_cast<int>(texts[i].size()));
            c->SetOrgData(texts[i].data(), static_cast<int>(texts[i].size()));
            r->cells.Append(std::move(c));
        }
        r->cellsBuilt = 1;
    }
    // A page of columns x lines cells.
    void Sheet(int columns, int lines) {
        dev.width = columns * dev.cell.width;
        dev.height = lines * (dev.cell.height + dev.cell.height / 4);
    }
    std::vector<Page> Pages() const {
        std::vector<Page> out;
        for (int i = 1; i <= job.pageList.GetCount(); ++i) {
            const editor::ClPrintpage* p = job.pageList.GetAt(i);
            out.push_back(
                {p->GetFirstItem(), p->GetLastItem(), p->GetStartColumn(), p->GetPartWidth()});
        }
        return out;
    }

    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope{&boxes};
    editor::CMainDoc doc;
    Host host;
    editor::ClPrintJob job{doc, host};
    editor::RecordingDevice dev;
    editor::PrintInfo info;
};

}  // namespace prtest
