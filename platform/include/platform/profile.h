// Profile (INI) files: "[section]" lines followed by "key=value" lines.
//
// Section and key names are compared without regard to ASCII letter case;
// names and values lose surrounding blanks and tabs, and a value enclosed in
// a pair of double or single quotes loses the quotes. Lines beginning with ';'
// are comments; a line without '=' names a key that has no value (it is
// listed among the keys, reads give the default). The first occurrence of a
// section or key counts for reads; deleting a section removes every copy of
// it. Names looked up lose surrounding blanks like the names in the file. Files are
// read with CR LF or LF line ends and written with CR LF; writes keep every
// other line as it was and replace the file atomically, one program at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Reads a value into buffer (size bytes), returning the number of characters
// stored without the terminating NUL. A value that does not fit is cut to
// size - 1 characters (and size - 1 is returned). A missing file, section or
// key gives def (trailing blanks removed, cut likewise); a null def is "".
// Enumeration forms, each name ended by a NUL and the list by a second NUL:
//   section null: every section name;  key null: every key of the section.
// A list that does not fit is cut and size - 2 returned. Size 0 returns 0.
std::uint32_t get_profile_string(const char* section, const char* key, const char* def,
                                 char* buffer, std::uint32_t size, std::string_view file);

// The same as a string; nullopt-free: a missing value gives def.
std::string get_profile_string(std::string_view section, std::string_view key, std::string_view def,
                               std::string_view file);

// A value read as a decimal integer with optional sign; digits are read up to
// the first other character; a value without digits gives 0, a missing one def.
int get_profile_int(std::string_view section, std::string_view key, int def, std::string_view file);

// Writes key=value into section, adding the section (at the end) and the key
// (after the section's last key) when missing and creating the file when
// needed. A null value deletes the key; a null key deletes the whole section.
// 0 or a system error number (syserror.h); 87 for names that could not be
// read back (line breaks, a section with ']', a key with '=' or beginning
// with '[' or ';', blank names).
std::uint32_t write_profile_string(const char* section, const char* key, const char* value,
                                   std::string_view file);

// For a one-shot program that reads the same profile files many times and
// changes them only through write_profile_string: while kept, each file is
// read once and later reads answer from that copy (a write drops every copy,
// so reads after it read the files again). Changes other programs make in the
// meantime are not seen. false drops the copies and reads every time again.
void keep_profiles_read(bool keep);

// Section names in file order; keys of a section in file order.
std::vector<std::string> get_profile_section_names(std::string_view file);
std::vector<std::string> get_profile_keys(std::string_view section, std::string_view file);

}  // namespace plat
