// What the converter link's tests read back from the work folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace edtest {

// The records of the work file "WT.DT1" (slots of a 20-byte header and the
// 10 bytes of the plain layout).
inline std::vector<std::string> WorkRecords(const ScratchFolder& dir) {
    const std::string work = Slurp(dir / "WT.DT1");
    std::vector<std::string> records;
    for (size_t at = 0; at + 30 <= work.size(); at += 30)
        records.push_back(work.substr(at + 20, 10));
    return records;
}

// The work-file backups and data files an import left in the work folder.
inline std::vector<std::string> ImportLeftovers(const ScratchFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.str()))
        if (e.path().extension() == ".BWK" ||
            (e.path().extension() == ".DT1" && e.path().filename() != "WT.DT1"))
            names.push_back(e.path().string());
    return names;
}

}  // namespace edtest
