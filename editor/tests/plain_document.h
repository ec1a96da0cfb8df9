// A document over a plain record file, for tests with or without a window:
// the layout's analysis table, the data file copied into the work file,
// labels and records built, nothing held yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/document.h"
#include "testsupport/infofile.h"
#include "layanalyze/layanalyze.h"
#include "test_support.h"

namespace edtest {

// 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
inline infofile::Record PlainLayout() {
    return infofile::Record{10,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10},
                             {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "NAME", ' ', 'B', false, false, 0, 6, 4, 6}},
                            {}};
}

// Records "0001N00001", "0002N00002", ...
inline std::string PlainRecords(int count) {
    std::string data;
    for (int i = 1; i <= count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%04dN%05d", i % 10000, i % 100000);
        data += line;
    }
    return data;
}

// The document's context: ASCII tables, the folder for the data and work
// files, table format of a sequential file open for update.
inline void PrepareDocument(editor::CMainDoc& doc, const ScratchFolder& dir) {
    tagDATAFILE_INF* c = doc.Context();
    BuildAsciiTables(c);
    std::strcpy(c->recentFolder1, dir.str().c_str());
    std::strcpy(c->recentFile1, "DATA.DAT");
    std::strcpy(c->workFolder, dir.str().c_str());
    c->viewMode = VIEW_MODE_TABLE;
    c->organization = ORG_SEQUENTIAL;
    c->EDITMODE = EDIT_MODE_UPDATE;
}

// A plain file of the layout's records (count of PlainRecords, or data) in
// the work file workName ("WT.DT1").
inline void OpenPlainFile(editor::CMainDoc& doc, const ScratchFolder& dir, int count,
                          const infofile::Record& layout = PlainLayout(),
                          const std::string& data = "", const std::string& workName = "WT.DT1") {
    tagDATAFILE_INF* c = doc.Context();
    Spit(dir / "DATA.RDC", infofile::Build({layout}));
    ASSERT_EQ(LGOpnAna(c, (dir / "DATA.RDC").c_str(), 0), 0);
    c->recordLength = c->layoutRecordLength = layout.length;
    Spit(doc.DataPath(), data.empty() ? PlainRecords(count) : data);
    c->AccessMode = 1;
    editor::DataFileParams p;
    p.dataFile = doc.DataPath();
    p.backupFolder = dir.str();
    p.recordLength = layout.length;
    ASSERT_EQ(doc.binaryIO.SetParams(&p), 0);
    ASSERT_EQ(doc.binaryIO.Open(), 0);
    ASSERT_GE(doc.binaryIO.ReadRecords(dir / workName), 0);
    ASSERT_EQ(doc.labels.BuildFromAnalysis(c), 0);
    doc.workFile.SetWorkFileName(dir / workName);
    ASSERT_EQ(doc.workFile.Setup(c), 0);
    ASSERT_EQ(doc.workFile.BuildRecordList(doc.records), 0);
}

}  // namespace edtest
