// The registry scripts of the version-1 classes.
#pragma once

#include <string>
#include <string_view>

namespace domcom1 {

// The script of a creatable class: its ".1" ProgID and its CLSID row. No
// version-independent ProgID key is written (that name stays version 2's),
// though the CLSID row names it.
std::string ClassScript(std::string_view name, std::string_view clsid);

}  // namespace domcom1
