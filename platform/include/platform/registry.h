// The registry store: the settings tree the suite's programs share.
//
// Two roots, HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, each a tree of keys
// holding named values (string or 32-bit). Key paths use "\" as their only
// separator ("/" is an ordinary character of a key name) and are compared
// without regard to ASCII letter case; the empty value name is the key's
// default value. Each root is kept in a REGEDIT4 text file (HKLM.reg,
// HKCU.reg) in the store folder: env ORVANE_REGISTRY, else
// $XDG_CONFIG_HOME/orvane, else ~/.config/orvane. Changes are saved at once,
// atomically and under an advisory lock, so several programs can share the
// store; a file another program changed is read again before it is used.
//
// Every call returns a status number in the system's style:
//   kRegSuccess (0)       done
//   kRegNotFound (2)      the key or the value does not exist
//   kRegAccessDenied (5)  the key cannot be opened (or a write on a key opened for reading)
//   kRegInvalidHandle (6) the key handle is not open
//   kRegInvalidParameter (87) a malformed key path or value name
//   kRegMoreData (234)    the buffer is too small; the size tells what is needed
//   kRegNoMoreItems (259) enumeration index past the last item
//   kRegBadDb (1009)      the store file is damaged (see registry_error_text())
//   kRegCantRead (1012) / kRegCantWrite (1013)  the store file cannot be read or written
//   kRegKeyDeleted (1018) the open key has been deleted meanwhile
//   kRegWrongType (1630)  the value exists but has another type
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

using RegStatus = std::uint32_t;

inline constexpr RegStatus kRegSuccess = 0;
inline constexpr RegStatus kRegNotFound = 2;
inline constexpr RegStatus kRegAccessDenied = 5;
inline constexpr RegStatus kRegInvalidHandle = 6;
inline constexpr RegStatus kRegInvalidParameter = 87;
inline constexpr RegStatus kRegMoreData = 234;
inline constexpr RegStatus kRegNoMoreItems = 259;
inline constexpr RegStatus kRegBadDb = 1009;
inline constexpr RegStatus kRegCantRead = 1012;
inline constexpr RegStatus kRegCantWrite = 1013;
inline constexpr RegStatus kRegKeyDeleted = 1018;
inline constexpr RegStatus kRegWrongType = 1630;

enum class RegRoot { LocalMachine, CurrentUser };

// Value types, numbered as the REGEDIT4 format numbers them (REG_SZ, REG_DWORD).
// Values of other types found in a store file are kept and written back
// unchanged; they can be enumerated but not read as string or number.
enum class RegType : std::uint32_t { None = 0, String = 1, Dword = 4 };

enum class RegAccess { Read, Write };

// An open key: the root, the key path and the access it was opened with.
// Cheap to copy; the store is consulted on each call, so a key deleted by
// another program after opening gives kRegKeyDeleted.
class RegKey {
  public:
    RegKey() = default;
    bool is_open() const { return open_; }
    void close() { open_ = false; }
    RegRoot root() const { return root_; }
    const std::string& path() const { return path_; }
    RegAccess access() const { return access_; }

  private:
    friend struct RegKeyAccess;
    bool open_ = false;
    RegRoot root_ = RegRoot::CurrentUser;
    RegAccess access_ = RegAccess::Read;
    std::string path_;
};

// Opens an existing key ("" is the root itself). kRegNotFound when it does not
// exist.
RegStatus reg_open_key(RegRoot root, std::string_view path, RegAccess access, RegKey& key);

// Opens a key for writing, creating it and any missing parents. *created (when
// given) tells whether the key was new.
RegStatus reg_create_key(RegRoot root, std::string_view path, RegKey& key, bool* created = nullptr);

// Type and size of a value: the size of a string is its length + 1 (the
// terminating NUL), of a 32-bit value 4.
RegStatus reg_query_value(const RegKey& key, std::string_view name, RegType* type,
                          std::uint32_t* size);

// Reads a string value into buffer. *size is in: the buffer size in bytes; out:
// the length of the value + 1. With a null buffer only the size is reported.
// kRegMoreData (buffer untouched) when the buffer cannot hold the value and
// its terminating NUL. An empty string reads as success with *size 1.
RegStatus reg_get_string(const RegKey& key, std::string_view name, char* buffer,
                         std::uint32_t* size);
RegStatus reg_get_string(const RegKey& key, std::string_view name, std::string& value);

// Reads a 32-bit value; kRegWrongType when the value is a string.
RegStatus reg_get_dword(const RegKey& key, std::string_view name, std::uint32_t& value);

// Store a value, replacing any value of that name whatever its type. The key
// must be open for writing. A string is stored up to its first NUL.
RegStatus reg_set_string(const RegKey& key, std::string_view name, std::string_view value);
RegStatus reg_set_dword(const RegKey& key, std::string_view name, std::uint32_t value);

RegStatus reg_delete_value(const RegKey& key, std::string_view name);

// Deletes a key with all its subkeys and values. The root itself cannot be deleted.
RegStatus reg_delete_key(RegRoot root, std::string_view path);

// The index-th value (name and type) or subkey (name) of a key in stored
// order; kRegNoMoreItems past the end.
RegStatus reg_enum_value(const RegKey& key, std::uint32_t index, std::string& name,
                         RegType* type = nullptr);
RegStatus reg_enum_key(const RegKey& key, std::uint32_t index, std::string& name);

// The store folder in use, and an override of it for this process (tests point
// each test at its own folder); an empty folder goes back to the environment.
std::string registry_folder();
void registry_set_folder(std::string_view folder);

// For a one-shot program that reads the registry many times: while kept, a
// read takes each store as this process last loaded it instead of looking
// for changes of other programs first (a write of its own still reads the
// file again and saves it). false looks for changes at every read again.
void registry_keep_reads(bool keep);

// A description of the last failure on this thread that was not a plain "not
// found": the file and line of a damaged store file, the file that could not
// be written, ... Empty when there is none.
std::string registry_error_text();

// Test hook: opening or creating any key of root whose path begins with
// path_prefix (compared like key paths, whole path components) fails with
// status. registry_clear_failures() removes every such hook.
void registry_fail_open(RegRoot root, std::string_view path_prefix,
                        RegStatus status = kRegAccessDenied);
void registry_clear_failures();

}  // namespace plat
