// HKEY_LOCAL_MACHINE of the registry store as text, for tests that compare what a
// registration or an unregistration left.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace testsupport {

// Every key below path with its values ("name=value" lines, numbers in decimal); the subkeys
// in the order of their names, since a key made again stands last in the store.
inline std::string RegistryDump(const std::string& path = "") {
    using namespace plat;
    RegKey key;
    if (reg_open_key(RegRoot::LocalMachine, path, RegAccess::Read, key) != kRegSuccess)
        return "(no key " + path + ")\n";
    std::string out = "[" + path + "]\n";
    std::string name;
    RegType type{};
    for (std::uint32_t i = 0; reg_enum_value(key, i, name, &type) == kRegSuccess; ++i) {
        std::string text;
        std::uint32_t number = 0;
        if (type == RegType::Dword && reg_get_dword(key, name, number) == kRegSuccess)
            text = std::to_string(number);
        else
            reg_get_string(key, name, text);
        out += name + "=" + text + "\n";
    }
    std::vector<std::string> subkeys;
    for (std::uint32_t i = 0; reg_enum_key(key, i, name) == kRegSuccess; ++i)
        subkeys.push_back(name);
    std::sort(subkeys.begin(), subkeys.end());
    for (const std::string& sub : subkeys)
        out += sub.empty() ? "(a key without a name)\n"  // a change cut short
                           : RegistryDump(path.empty() ? sub : path + "\\" + sub);
    return out;
}

}  // namespace testsupport
