// A fresh folder under the temporary folder for one test, removed with
// everything in it; the registry store of the test lives in it too.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/scratch_folder.h"

namespace testfill {

namespace fs = std::filesystem;

using Scratch = testsupport::ScratchFolder;

inline std::int32_t word(const std::string& bytes, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

}  // namespace testfill
