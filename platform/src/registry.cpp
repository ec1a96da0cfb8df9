// The registry store, kept as REGEDIT4 text files.
//
// Each root lives in memory as a tree loaded from its file. Reads compare the
// file's identity (device, inode, size, modification time) with the loaded
// one and load it again when another program replaced it. Writes take an
// exclusive flock on "<root>.reg.lock", reload when needed, change the tree
// and write the whole file to a temporary file that is renamed over the old
// one, so readers always see either the old or the new file.
#include "platform/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "dbcs_text.h"

namespace plat {

// Turns a RegKey into an open one. reg_open_key and reg_create_key call this as their last step,
// after closing the key at their start, so a call that fails on the way does not hand out an open
// key. What is stored is the root and the path, never a pointer to a tree node, because a reload
// replaces all the nodes.
struct RegKeyAccess {
    static void set(RegKey& key, RegRoot root, RegAccess access, std::string path) {
        key.open_ = true;
        key.root_ = root;
        key.access_ = access;
        key.path_ = std::move(path);
    }
};

namespace {

// Counted in bytes, so a double-byte character takes two of the 255.
constexpr std::size_t kMaxNameLength = 255;

// The value with the empty name is the key's default value, written as @ in the file.
struct Value {
    std::string name;
    std::uint32_t type = 0;
    std::string data;  // string: the text without NUL; dword: 4 bytes little-endian; others raw
};

// Children are held by pointer, so a Node stays at its address while its parent's list grows;
// parsing and key creation walk down the tree relying on that. Values are held directly in the
// vector, so a Value pointer is good only until the list changes.
struct Node {
    std::string name;
    std::vector<Value> values;
    std::vector<std::unique_ptr<Node>> children;

    // A linear search that ignores case. A name keeps the spelling it was first created with, and
    // a lookup in another case finds the same node.
    Node* child(std::string_view n) const {
        for (const auto& c : children)
            if (dbcs::equal_nocase(c->name, n)) return c.get();
        return nullptr;
    }
    Value* value(std::string_view n) {
        for (auto& v : values)
            if (dbcs::equal_nocase(v.name, n)) return &v;
        return nullptr;
    }
};

// The default object, with exists false, stands for a missing file. Two of them compare equal, so
// a store whose file is still missing is not loaded again on each access.
struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtime_ns = 0;
    bool operator==(const FileId&) const = default;
};

FileId file_id(const struct stat& st) {
    FileId id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    // Seconds and nanoseconds go into one number, so 5 s and 7 ns give 5000000007. Two saves
    // within the same second then still differ as far as the file system keeps the fraction.
    id.mtime_ns = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

// The cached state of one root. The tree may be used only after refresh has returned success. A
// damaged file counts as loaded too: damage is then set, the tree is empty, and each access
// reports the same text until the file's identity changes.
struct RootStore {
    bool loaded = false;
    std::string folder;
    FileId id;
    // The loaded file stays open: while it is held its inode number cannot be
    // given to a later replacement, so an equal identity means the same file.
    int held = -1;
    // Takes ownership of fd and closes the one held before; -1 just closes.
    void hold(int fd) {
        if (held >= 0) ::close(held);
        held = fd;
    }
    std::unique_ptr<Node> tree = std::make_unique<Node>();
    std::string damage;  // non-empty: the file is damaged, this says how
};

// A status to be returned in place of opening, creating or deleting a key at or below prefix;
// failing_open does the matching.
struct FailHook {
    RegRoot root;
    std::vector<std::string> prefix;
    RegStatus status;
};

// Guards the stores, the folder override, the hooks and g_keep_reads. It is not recursive: the
// public functions take it once, and the helpers in this namespace expect it to be held and must
// not call a public function that locks it.
std::mutex g_mutex;
RootStore g_roots[2];
std::optional<std::string> g_folder_override;
std::vector<FailHook> g_fail_hooks;
bool g_keep_reads = false;  // registry_keep_reads
// One text per thread, so a failure in another thread cannot overwrite it between a failed call
// and registry_error_text.
thread_local std::string t_error;

const char* root_name(RegRoot root) {
    return root == RegRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}
const char* root_file_name(RegRoot root) {
    return root == RegRoot::LocalMachine ? "HKLM.reg" : "HKCU.reg";
}
RootStore& store_of(RegRoot root) {
    return g_roots[root == RegRoot::LocalMachine ? 0 : 1];
}

// The order is: the override, ORVANE_REGISTRY, XDG_CONFIG_HOME if it is an absolute path, HOME,
// then the home folder of the user database. An empty variable counts as not set. The result is
// worked out anew on each access, and an empty result means that no folder is known, which callers
// must check.
std::string store_folder() {
    if (g_folder_override) return *g_folder_override;
    if (const char* env = std::getenv("ORVANE_REGISTRY"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/orvane";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // The result points to storage that a later getpwuid call may overwrite, so it is copied
        // into the returned string before the function ends.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.config/orvane";
}

// Used for key components and value names. Control characters are refused because a name has to
// fit on one line of the file. The empty name passes, since it names the default value.
bool valid_name(std::string_view name) {
    if (name.size() > kMaxNameLength) return false;
    // The loop variable must be unsigned: with a signed char, the bytes of double-byte characters
    // would be negative, fall below 0x20 and be refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Splits a key path at "\" (outside double-byte characters). Empty components
// (a leading, trailing or doubled "\") are skipped.
std::optional<std::vector<std::string>> split_path(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        // The second byte of a double-byte character can have the code of a backslash, so both
        // bytes are copied together and the second is not tested. A lead byte at the very end has
        // no partner and is treated like any other byte.
        if (dbcs::is_lead_byte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
            current += c;
            current += path[++i];
        } else if (c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has an unspecified content, so it is cleared before the next
            // component is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    for (const auto& p : parts)
        if (!valid_name(p)) return std::nullopt;
    return parts;
}

std::string join_path(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '\\';
        out += p;
    }
    return out;
}

// An empty list of parts gives the root node itself, so a key opened with an empty path stands for
// the whole root.
Node* find_node(Node* root, const std::vector<std::string>& parts) {
    Node* n = root;
    for (const auto& p : parts) {
        n = n->child(p);
        if (!n) return nullptr;
    }
    return n;
}

// ---- REGEDIT4 reading ----

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at text[pos] == '"'; pos ends after the
// closing quote. Escapes: \\ and \".
bool read_quoted(std::string_view text, std::size_t& pos, std::string& out) {
    out.clear();
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return true;
        // Only a backslash before another backslash or a quote is an escape; before anything else
        // it stands for itself and is kept.
        if (c == '\\' && pos < text.size() && (text[pos] == '\\' || text[pos] == '"'))
            c = text[pos++];
        out += c;
    }
    return false;
}

// Accepts pairs of hex digits separated by commas, with blanks around them. An empty list is valid
// and gives no bytes, but once a comma was read another pair must follow: "01,02" gives two bytes,
// "01," fails.
bool read_hex_bytes(std::string_view text, std::string& out) {
    out.clear();
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skip_blanks();
    if (i == text.size()) return true;
    for (;;) {
        skip_blanks();
        int hi = i < text.size() ? hex_digit(text[i]) : -1;
        int lo = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        skip_blanks();
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

// parse_value_data does not know where its text stood and sets line to 0; parse_file fills in the
// real number.
struct ParseError {
    std::size_t line;
    std::string reason;
};

// Turns the text after the '=' into type and data. The lone "-" sets remove and leaves v without
// data, since such a line deletes the value instead of setting it.
std::optional<ParseError> parse_value_data(std::string_view data, Value& v, bool& remove) {
    remove = false;
    if (data == "-") {
        remove = true;
        return std::nullopt;
    }
    if (!data.empty() && data[0] == '"') {
        std::size_t pos = 0;
        if (!read_quoted(data, pos, v.data))
            return ParseError{0, "a string value without its closing quote"};
        if (pos != data.size()) return ParseError{0, "text after a string value"};
        v.type = static_cast<std::uint32_t>(RegType::String);
        return std::nullopt;
    }
    if (data.substr(0, 6) == "dword:") {
        std::string_view digits = data.substr(6);
        if (digits.empty() || digits.size() > 8)
            return ParseError{0, "a dword value without 1 to 8 hex digits"};
        std::uint32_t n = 0;
        for (char c : digits) {
            int d = hex_digit(c);
            if (d < 0) return ParseError{0, "a dword value without 1 to 8 hex digits"};
            // Eight digits at most were let through above, so n cannot overflow. For "dword:1f" it
            // becomes 1 * 16 + 15 = 31, stored below as the bytes 1F 00 00 00.
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        v.type = static_cast<std::uint32_t>(RegType::Dword);
        v.data.assign(
            {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)});
        return std::nullopt;
    }
    if (data.substr(0, 3) == "hex") {
        std::uint32_t type = 3;  // binary
        std::size_t colon = data.find(':');
        if (colon == std::string_view::npos) return ParseError{0, "a hex value without ':'"};
        std::string_view kind = data.substr(3, colon - 3);
        if (!kind.empty()) {
            // The shortest accepted form has one digit between the parentheses, such as "(7)"; the
            // empty "()" is refused.
            if (kind.size() < 3 || kind.front() != '(' || kind.back() != ')')
                return ParseError{0, "a malformed hex(type) value"};
            type = 0;
            for (char c : kind.substr(1, kind.size() - 2)) {
                int d = hex_digit(c);
                // The limit is tested before the multiplication: 0x0FFFFFFF * 16 + 15 is exactly
                // 0xFFFFFFFF, so a larger value would overflow with one more digit.
                if (d < 0 || type > 0x0FFFFFFF) return ParseError{0, "a malformed hex(type) value"};
                type = type * 16 + static_cast<std::uint32_t>(d);
            }
        }
        if (!read_hex_bytes(data.substr(colon + 1), v.data))
            return ParseError{0, "malformed hex bytes"};
        v.type = type;
        // Strings are kept without their closing NUL in memory, so the NULs at the end are dropped
        // here. One that remains inside would cut the text short for readers that stop at a NUL,
        // so it makes the value malformed.
        if (type == static_cast<std::uint32_t>(RegType::String)) {
            while (!v.data.empty() && v.data.back() == '\0') v.data.pop_back();
            if (v.data.find('\0') != std::string::npos)
                return ParseError{0, "a string value with a NUL inside"};
        } else if (type == static_cast<std::uint32_t>(RegType::Dword) && v.data.size() != 4) {
            // Readers of a dword index bytes 0 to 3, so another length must not get into the tree.
            return ParseError{0, "a dword value that is not 4 bytes long"};
        }
        return std::nullopt;
    }
    return ParseError{0, "a value of unknown form"};
}

// Fills tree section by section; current is the node that value lines go to. On an error the tree
// may be partly filled, and refresh then throws it away. Sections are applied in file order, so a
// later line can change or remove what an earlier one set.
std::optional<ParseError> parse_file(std::string_view text, RegRoot root, Node& tree) {
    std::vector<std::string> lines;
    {
        std::size_t start = 0;
        // A text that ends in a line feed yields one more, empty line, which the loop below skips.
        // An empty text also yields one empty line.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.emplace_back(line);
            if (end == text.size()) break;
            start = end + 1;
        }
    }
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    bool header = false;
    Node* current = nullptr;
    bool skipping = false;  // inside a "[-key]" section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t line_no = i + 1;
        std::string joined = std::string(trim(lines[i]));
        if (joined.empty() || joined[0] == ';') continue;
        if (!header) {
            if (joined != "REGEDIT4")
                return ParseError{line_no, "the first line is not \"REGEDIT4\""};
            header = true;
            continue;
        }
        if (joined[0] == '[') {
            // The last ']' closes the name, so a key name may contain brackets: "[a[b]c]" closes
            // at index 6 and gives "a[b]c".
            std::size_t close = joined.rfind(']');
            if (close == std::string::npos) return ParseError{line_no, "a key line without ']'"};
            std::string_view name = std::string_view(joined).substr(1, close - 1);
            bool remove = !name.empty() && name[0] == '-';
            if (remove) name.remove_prefix(1);
            auto parts = split_path(name);
            if (!parts || parts->empty()) return ParseError{line_no, "a malformed key name"};
            if (!dbcs::equal_nocase((*parts)[0], root_name(root)))
                return ParseError{line_no, std::string("a key outside ") + root_name(root)};
            // The first component is the root's own name, which the tree does not hold; what
            // remains is relative to the tree's root node.
            parts->erase(parts->begin());
            if (remove) {
                skipping = true;
                current = nullptr;
                // With no component left there is no last name to remove, and back() on an empty
                // list would be undefined.
                if (parts->empty()) continue;
                Node* parent =
                    find_node(&tree, std::vector<std::string>(parts->begin(), parts->end() - 1));
                // A missing parent means that there is nothing to remove, which is not an error.
                // Erasing the child frees its whole subtree.
                if (parent)
                    std::erase_if(parent->children, [&](const auto& c) {
                        return dbcs::equal_nocase(c->name, parts->back());
                    });
                continue;
            }
            skipping = false;
            current = &tree;
            // Missing nodes on the way are created, so a file need not list the parents of a key.
            // A section that appears twice, in whatever case, leads to the same node and its
            // values are merged.
            for (auto& p : *parts) {
                Node* next = current->child(p);
                if (!next) {
                    current->children.push_back(std::make_unique<Node>());
                    next = current->children.back().get();
                    next->name = p;
                }
                current = next;
            }
            continue;
        }
        if (joined[0] != '"' && joined[0] != '@')
            return ParseError{line_no, "a line that is neither a key nor a value"};
        // While skipping, current is null on purpose: the value lines under a removed key are
        // allowed but go nowhere.
        if (!current && !skipping) return ParseError{line_no, "a value line before the first key"};
        Value v;
        std::size_t pos = 0;
        if (joined[0] == '@') {
            // The name stays empty, which is how the default value is stored.
            pos = 1;
        } else if (!read_quoted(joined, pos, v.name)) {
            return ParseError{line_no, "a value name without its closing quote"};
        }
        std::string_view rest = trim(std::string_view(joined).substr(pos));
        if (rest.empty() || rest[0] != '=') return ParseError{line_no, "a value name without '='"};
        std::string data(trim(rest.substr(1)));
        // hex data may go on over lines ending in "\".
        while (data.rfind("hex", 0) == 0 && !data.empty() && data.back() == '\\') {
            // The backslash goes and the next line is appended without its blanks, so "hex:01,\"
            // followed by "  02" becomes "hex:01,02".
            data.pop_back();
            // This advances the index of the outer loop, so the continuation lines are not read
            // again as lines of their own.
            if (++i >= lines.size())
                return ParseError{line_no, "a hex value continued past the end"};
            data += trim(lines[i]);
        }
        bool remove = false;
        if (auto err = parse_value_data(data, v, remove)) {
            // The number of the line where the value began; i may already stand on a later
            // continuation line.
            err->line = line_no;
            return err;
        }
        // Tested only after the value was parsed, so that continuation lines are consumed and
        // malformed data is reported under a removed key as well.
        if (skipping) continue;
        if (remove) {
            std::erase_if(current->values,
                          [&](const Value& x) { return dbcs::equal_nocase(x.name, v.name); });
        } else if (Value* old = current->value(v.name)) {
            // For a repeated name the last line wins, while the value keeps the place and spelling
            // of the first.
            old->type = v.type;
            old->data = std::move(v.data);
        } else {
            current->values.push_back(std::move(v));
        }
    }
    if (!header) return ParseError{1, "the file does not begin with \"REGEDIT4\""};
    return std::nullopt;
}

// ---- REGEDIT4 writing ----

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

// Tells whether a string can stand between quotes on one line. A line break inside would split the
// value line, so write_node writes such a string as hex. The loop variable is unsigned for the
// same reason as in valid_name.
bool plain_text(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void append_hex(std::string& out, std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ',';
        // Without the unsigned type a byte of 0x80 or more could be negative, and the shift would
        // give an index before the start of digits.
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

// Writes a key and then, by recursion, the keys below it. The values have to come before the
// children, because a value line belongs to the key line last read. A key without values gets its
// line too, otherwise it would be lost with the next save.
void write_node(std::string& out, const Node& node, const std::string& path) {
    out += '[';
    out += path;
    out += "]\r\n";
    for (const auto& v : node.values) {
        if (v.name.empty()) {
            out += '@';
        } else {
            append_quoted(out, v.name);
        }
        out += '=';
        if (v.type == static_cast<std::uint32_t>(RegType::String) && plain_text(v.data)) {
            append_quoted(out, v.data);
        } else if (v.type == static_cast<std::uint32_t>(RegType::Dword) && v.data.size() == 4) {
            // Built from byte 3 down to byte 0, as byte 0 is the lowest: 1F 00 00 00 gives
            // "dword:0000001f". That is 14 characters and the NUL, which fit in buf.
            std::uint32_t n = 0;
            for (int b = 3; b >= 0; --b) n = n << 8 | static_cast<unsigned char>(v.data[b]);
            char buf[16];
            std::snprintf(buf, sizeof buf, "dword:%08x", n);
            out += buf;
        } else if (v.type == static_cast<std::uint32_t>(RegType::String)) {
            // The closing NUL is written with the bytes and taken off again by parse_value_data. A
            // string of a, line feed and b becomes "hex(1):61,0a,62,00".
            out += "hex(1):";
            append_hex(out, v.data + std::string(1, '\0'));
        } else {
            // Type 3 is what the parser assumes for "hex:" without parentheses. Other types carry
            // their number in hex, at most "hex(ffffffff):".
            if (v.type == 3) {
                out += "hex:";
            } else {
                char buf[24];
                std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
                out += buf;
            }
            append_hex(out, v.data);
        }
        out += "\r\n";
    }
    out += "\r\n";
    for (const auto& c : node.children) write_node(out, *c, path + '\\' + c->name);
}

std::string serialize(const Node& tree, RegRoot root) {
    std::string out = "REGEDIT4\r\n\r\n";
    // The root gets a line of its own only when it has values. An empty tree gives just the
    // header, which parse_file reads back as an empty tree.
    if (!tree.values.empty()) {
        write_node(out, tree, root_name(root));
    } else {
        for (const auto& c : tree.children)
            write_node(out, *c, std::string(root_name(root)) + '\\' + c->name);
    }
    return out;
}

// write may take only part of the data, so the loop goes on from done. A call interrupted by a
// signal before it wrote anything is repeated.
bool write_all(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads from the current position to the end of the file; on false, errno tells why and out may
// hold a part of the data.
bool read_all(int fd, std::string& out) {
    out.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::string errno_text(int e) {
    return std::strerror(e);
}

// ---- loading and saving (g_mutex held) ----

std::string store_path(const std::string& folder, RegRoot root) {
    return folder + "/" + root_file_name(root);
}

// Makes the in-memory tree of root current. Returns kRegSuccess, kRegBadDb
// or kRegCantRead (t_error set for the failures). A read of a kept store
// (registry_keep_reads) takes the tree as it was loaded; a write always
// looks at the file.
RegStatus refresh(RegRoot root, bool for_write = false) {
    RootStore& s = store_of(root);
    std::string folder = store_folder();
    if (folder.empty()) {
        t_error = "The registry folder is unknown: neither ORVANE_REGISTRY nor HOME is set.";
        return kRegCantRead;
    }
    if (g_keep_reads && !for_write && s.loaded && s.folder == folder) {
        if (s.damage.empty()) return kRegSuccess;
        t_error = s.damage;
        return kRegBadDb;
    }
    std::string path = store_path(folder, root);
    struct stat st;
    FileId now;
    if (::stat(path.c_str(), &st) == 0) {
        now = file_id(st);
    } else if (errno != ENOENT && errno != ENOTDIR) {
        t_error = "Cannot read the registry file " + path + ": " + errno_text(errno);
        return kRegCantRead;
    }
    if (!(s.loaded && s.folder == folder && s.id == now)) {
        // The store is reset before the file is opened, so that each early return below leaves it
        // unloaded and the next access tries again.
        s.loaded = false;
        s.damage.clear();
        s.tree = std::make_unique<Node>();
        s.folder = folder;
        s.id = FileId{};
        s.hold(-1);
        if (now.exists) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                // The file can disappear between stat and open. It is then treated like one that
                // was missing from the start.
                if (errno != ENOENT) {
                    t_error = "Cannot read the registry file " + path + ": " + errno_text(errno);
                    return kRegCantRead;
                }
            } else {
                s.hold(fd);  // held at once, so that no failure below leaves it open
                std::string text;
                struct stat fst;
                bool ok = ::fstat(fd, &fst) == 0 && read_all(fd, text);
                // Saved here because the close inside hold may change errno before the message is
                // made.
                int err = errno;
                if (!ok) {
                    s.hold(-1);
                    t_error = "Cannot read the registry file " + path + ": " + errno_text(err);
                    return kRegCantRead;
                }
                // The identity comes from the open descriptor, not from the earlier stat: the file
                // may have been replaced in between, and the identity must be that of the content
                // just read.
                s.id = file_id(fst);
                if (auto e = parse_file(text, root, *s.tree)) {
                    // Drops what was parsed before the error, so that no part of a damaged file is
                    // served or saved.
                    s.tree = std::make_unique<Node>();
                    s.damage = "The registry file " + path + " is damaged (line " +
                               std::to_string(e->line) + ": " + e->reason +
                               "). Repair or remove it; it is left as it is.";
                }
            }
        }
        s.loaded = true;
    }
    if (!s.damage.empty()) {
        t_error = s.damage;
        return kRegBadDb;
    }
    return kRegSuccess;
}

// Creates the folder and its missing parents from the top down: for "/a/b" first "/a", then
// "/a/b". The search starts at index 1, so a leading '/' does not count as a folder of its own.
bool make_folders(const std::string& folder) {
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    // EEXIST also comes when a plain file has that name, so the end result is checked to be a
    // folder.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Holds the store's write lock of one root for its lifetime.
class WriteLock {
  public:
    ~WriteLock() {
        // Closing the descriptor releases the flock. This also covers an acquire that opened the
        // file but could not lock it.
        if (fd_ >= 0) ::close(fd_);
    }
    RegStatus acquire(const std::string& folder, RegRoot root) {
        if (!make_folders(folder)) {
            t_error = "Cannot create the registry folder " + folder + ": " + errno_text(errno);
            return kRegCantWrite;
        }
        // The lock is on a file of its own because each save replaces the registry file: a lock on
        // that would stay with the old inode, and a program opening the new file would not meet
        // it.
        std::string path = store_path(folder, root) + ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            t_error = "Cannot open the registry lock file " + path + ": " + errno_text(errno);
            return kRegCantWrite;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                t_error = "Cannot lock the registry file " + path + ": " + errno_text(errno);
                return kRegCantWrite;
            }
        }
        return kRegSuccess;
    }

  private:
    int fd_ = -1;
};

// A temporary file of a save: closed and removed when the object goes, unless
// it was renamed into place, so no failure (an exception included) leaves it
// or its descriptor behind.
class TempFile {
  public:
    explicit TempFile(std::string pattern) : path_(std::move(pattern)) {
        // mkostemp replaces the X characters within path_ itself, so path_ afterwards holds the
        // real name, which rename_to and the destructor use.
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    }
    ~TempFile() {
        if (fd_ < 0) return;
        ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    int fd() const { return fd_; }
    bool rename_to(const std::string& path) {
        renamed_ = ::rename(path_.c_str(), path.c_str()) == 0;
        return renamed_;
    }
    // Hands the descriptor over to the caller.
    int release() { return std::exchange(fd_, -1); }

  private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Must be called with the write lock held and the changed tree in the store. When it fails before
// the rename, the old file is untouched and the store stays unloaded, as write_change left it.
RegStatus save(RegRoot root) {
    RootStore& s = store_of(root);
    std::string path = store_path(s.folder, root);
    // The temporary file lies in the store's own folder, as rename cannot move a file to another
    // file system.
    TempFile temp(s.folder + "/." + root_file_name(root) + ".XXXXXX");
    if (temp.fd() < 0) {
        t_error = "Cannot write the registry file " + path + ": " + errno_text(errno);
        return kRegCantWrite;
    }
    mode_t mode = 0644;
    struct stat st;
    // mkostemp creates a file only its owner can open, so the mode of the file being replaced is
    // carried over; a new file gets 0644.
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    std::string text = serialize(*s.tree, root);
    // The order matters: the content is complete and synced to disk before the rename makes it
    // visible. The chain stops at the first failing call, whose errno goes into the message.
    bool ok = ::fchmod(temp.fd(), mode) == 0 && write_all(temp.fd(), text) &&
              ::fsync(temp.fd()) == 0 && temp.rename_to(path);
    if (!ok) {
        t_error = "Cannot write the registry file " + path + ": " + errno_text(errno);
        return kRegCantWrite;
    }
    // The write lock is still held, so the file just renamed is the store's file.
    if (::fstat(temp.fd(), &st) != 0) return kRegSuccess;  // loaded again next time
    // With the identity and descriptor of the new file in the store, the next access sees its own
    // save as current and does not parse it again.
    s.id = file_id(st);
    s.hold(temp.release());
    s.loaded = true;
    return kRegSuccess;
}

// Runs change on the tree of root under the store's write lock and saves the
// file when change reports that it changed something.
template <typename Change>
RegStatus write_change(RegRoot root, Change&& change) {
    std::string folder = store_folder();
    if (folder.empty()) {
        t_error = "The registry folder is unknown: neither ORVANE_REGISTRY nor HOME is set.";
        return kRegCantWrite;
    }
    // Declared before the reload and released at the return, so the reload, the change and the
    // save form one step for all programs that take this lock.
    WriteLock lock;
    if (RegStatus st = lock.acquire(folder, root)) return st;
    // The change has to be made to the file as it is now, even when reads are kept. Saving an
    // older tree would undo what other programs wrote since.
    if (RegStatus st = refresh(root, true)) return st;
    // Until the change is on disk the tree counts as not loaded, so that a
    // failure on the way (running out of memory included) leaves the next
    // access to load the file again instead of seeing a change it does not hold.
    RootStore& s = store_of(root);
    s.loaded = false;
    bool changed = false;
    // A status other than success ends the write without saving. The store then stays unloaded, so
    // whatever change did to the tree is dropped at the next access.
    if (RegStatus st = change(*s.tree, changed)) return st;
    if (changed) return save(root);
    s.loaded = true;
    return kRegSuccess;
}

// Compares component by component without regard to case: the prefix A\B matches a\b and a\b\c,
// but not A or A\BC. An empty prefix matches each path of its root. The first matching hook in
// order of registration decides.
RegStatus failing_open(RegRoot root, const std::vector<std::string>& parts) {
    for (const auto& hook : g_fail_hooks) {
        if (hook.root != root || hook.prefix.size() > parts.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < hook.prefix.size() && match; ++i)
            match = dbcs::equal_nocase(hook.prefix[i], parts[i]);
        if (match) return hook.status;
    }
    return kRegSuccess;
}

// The node of an open key (g_mutex held, store refreshed).
RegStatus key_node(const RegKey& key, Node*& node) {
    if (!key.is_open()) return kRegInvalidHandle;
    if (RegStatus st = refresh(key.root())) return st;
    auto parts = split_path(key.path());
    node = parts ? find_node(store_of(key.root()).tree.get(), *parts) : nullptr;
    return node ? kRegSuccess : kRegKeyDeleted;
}

// The value found points into the tree: it may be used only while g_mutex is held and before the
// next refresh or change.
RegStatus find_value(const RegKey& key, std::string_view name, const Value*& value) {
    Node* node = nullptr;
    if (RegStatus st = key_node(key, node)) return st;
    value = node->value(name);
    return value ? kRegSuccess : kRegNotFound;
}

template <typename Change>
RegStatus change_key(const RegKey& key, Change&& change) {
    if (!key.is_open()) return kRegInvalidHandle;
    if (key.access() != RegAccess::Write) return kRegAccessDenied;
    auto parts = split_path(key.path());
    if (!parts) return kRegInvalidParameter;
    return write_change(key.root(), [&](Node& tree, bool& changed) -> RegStatus {
        Node* node = find_node(&tree, *parts);
        if (!node) return kRegKeyDeleted;
        return change(*node, changed);
    });
}

RegStatus set_value(const RegKey& key, std::string_view name, RegType type, std::string data) {
    if (!valid_name(name)) return kRegInvalidParameter;
    return change_key(key, [&](Node& node, bool& changed) -> RegStatus {
        auto t = static_cast<std::uint32_t>(type);
        if (Value* v = node.value(name)) {
            // Compared before data is moved away. Setting a value to what it already holds reports
            // no change, so the file is not written and other programs need not load it again.
            changed = v->type != t || v->data != data;
            v->type = t;
            v->data = std::move(data);
        } else {
            node.values.push_back(Value{std::string(name), t, std::move(data)});
            changed = true;
        }
        return kRegSuccess;
    });
}

}  // namespace

RegStatus reg_open_key(RegRoot root, std::string_view path, RegAccess access, RegKey& key) {
    key.close();
    auto parts = split_path(path);
    if (!parts) return kRegInvalidParameter;
    std::lock_guard guard(g_mutex);
    t_error.clear();
    if (RegStatus st = failing_open(root, *parts)) return st;
    if (RegStatus st = refresh(root)) return st;
    Node* node = find_node(store_of(root).tree.get(), *parts);
    if (!node) return kRegNotFound;
    // Stores the joined form of the path, without empty components. The access mode is only
    // recorded here; change_key enforces it later.
    RegKeyAccess::set(key, root, access, join_path(*parts));
    return kRegSuccess;
}

RegStatus reg_create_key(RegRoot root, std::string_view path, RegKey& key, bool* created) {
    key.close();
    if (created) *created = false;
    auto parts = split_path(path);
    if (!parts) return kRegInvalidParameter;
    std::lock_guard guard(g_mutex);
    t_error.clear();
    if (RegStatus st = failing_open(root, *parts)) return st;
    // A first look without the write lock: opening a key that already exists then needs neither
    // the lock file nor write access to the folder.
    if (RegStatus st = refresh(root)) return st;
    if (!find_node(store_of(root).tree.get(), *parts)) {
        RegStatus st = write_change(root, [&](Node& tree, bool& changed) -> RegStatus {
            Node* n = &tree;
            // The walk starts again from the root, as write_change may have loaded a new tree.
            // Only the missing components are added, so creating A\B\C under an existing A adds B
            // and C in a single save.
            for (const auto& p : *parts) {
                Node* next = n->child(p);
                if (!next) {
                    n->children.push_back(std::make_unique<Node>());
                    next = n->children.back().get();
                    next->name = p;
                    changed = true;
                }
                n = next;
            }
            return kRegSuccess;
        });
        if (st) return st;
        if (created) *created = true;
    }
    RegKeyAccess::set(key, root, RegAccess::Write, join_path(*parts));
    return kRegSuccess;
}

RegStatus reg_query_value(const RegKey& key, std::string_view name, RegType* type,
                          std::uint32_t* size) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    const Value* v = nullptr;
    if (RegStatus st = find_value(key, name, v)) return st;
    if (type) *type = static_cast<RegType>(v->type);
    if (size) {
        *size = static_cast<std::uint32_t>(v->data.size());
        // Strings are stored without the NUL but reported with it, so "abc" gives 4, the buffer
        // size that reg_get_string asks for.
        if (v->type == static_cast<std::uint32_t>(RegType::String)) ++*size;
    }
    return kRegSuccess;
}

// On entry size holds the space in buffer, on return the space needed, also when the call fails
// with kRegMoreData. For "abc" and a size of 3 it returns kRegMoreData, sets size to 4 and leaves
// buffer alone. A null buffer just asks for the size.
RegStatus reg_get_string(const RegKey& key, std::string_view name, char* buffer,
                         std::uint32_t* size) {
    if (!size) return kRegInvalidParameter;
    std::lock_guard guard(g_mutex);
    t_error.clear();
    const Value* v = nullptr;
    if (RegStatus st = find_value(key, name, v)) return st;
    if (v->type != static_cast<std::uint32_t>(RegType::String)) return kRegWrongType;
    std::uint32_t need = static_cast<std::uint32_t>(v->data.size() + 1);
    std::uint32_t have = *size;
    *size = need;
    if (!buffer) return kRegSuccess;
    if (have < need) return kRegMoreData;
    std::memcpy(buffer, v->data.data(), v->data.size());
    buffer[v->data.size()] = '\0';
    return kRegSuccess;
}

RegStatus reg_get_string(const RegKey& key, std::string_view name, std::string& value) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    const Value* v = nullptr;
    if (RegStatus st = find_value(key, name, v)) return st;
    if (v->type != static_cast<std::uint32_t>(RegType::String)) return kRegWrongType;
    value = v->data;
    return kRegSuccess;
}

RegStatus reg_get_dword(const RegKey& key, std::string_view name, std::uint32_t& value) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    const Value* v = nullptr;
    if (RegStatus st = find_value(key, name, v)) return st;
    if (v->type != static_cast<std::uint32_t>(RegType::Dword) || v->data.size() != 4)
        return kRegWrongType;
    // Byte 3 is the highest: 78 56 34 12 gives 0x12345678. The length test above makes the index 3
    // valid.
    value = 0;
    for (int b = 3; b >= 0; --b) value = value << 8 | static_cast<unsigned char>(v->data[b]);
    return kRegSuccess;
}

RegStatus reg_set_string(const RegKey& key, std::string_view name, std::string_view value) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    // The text ends at its first NUL, since a string with a NUL inside would be refused when the
    // file is read back. Without a NUL, find gives npos and the whole text is kept.
    value = value.substr(0, value.find('\0'));
    return set_value(key, name, RegType::String, std::string(value));
}

RegStatus reg_set_dword(const RegKey& key, std::string_view name, std::uint32_t value) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    // Lowest byte first, whatever the byte order of the machine: 0x12345678 is stored as 78 56 34
    // 12.
    std::string data{char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                     char(value >> 24)};
    return set_value(key, name, RegType::Dword, std::move(data));
}

RegStatus reg_delete_value(const RegKey& key, std::string_view name) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    return change_key(key, [&](Node& node, bool& changed) -> RegStatus {
        // Nothing erased means that the value did not exist; the status then ends write_change
        // without a save.
        changed = std::erase_if(node.values, [&](const Value& v) {
                      return dbcs::equal_nocase(v.name, name);
                  }) > 0;
        return changed ? kRegSuccess : kRegNotFound;
    });
}

// Removes the key with everything below it. An empty path is refused, so a root itself cannot be
// deleted.
RegStatus reg_delete_key(RegRoot root, std::string_view path) {
    auto parts = split_path(path);
    if (!parts || parts->empty()) return kRegInvalidParameter;
    std::lock_guard guard(g_mutex);
    t_error.clear();
    if (RegStatus st = failing_open(root, *parts)) return st;
    if (RegStatus st = refresh(root)) return st;
    // Answers for a missing key before write_change would create the folder and the lock file.
    if (!find_node(store_of(root).tree.get(), *parts)) return kRegNotFound;
    return write_change(root, [&](Node& tree, bool& changed) -> RegStatus {
        std::vector<std::string> parent_parts(parts->begin(), parts->end() - 1);
        Node* parent = find_node(&tree, parent_parts);
        if (parent)
            changed = std::erase_if(parent->children, [&](const auto& c) {
                          return dbcs::equal_nocase(c->name, parts->back());
                      }) > 0;
        // The key can be gone by now although it was there above, when another program deleted it
        // before the lock was taken.
        return changed ? kRegSuccess : kRegNotFound;
    });
}

// The index counts values in their stored order, where new ones go to the end. Deleting a value
// moves the later ones down by one, so a caller that deletes while counting up would pass over the
// next value.
RegStatus reg_enum_value(const RegKey& key, std::uint32_t index, std::string& name, RegType* type) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    Node* node = nullptr;
    if (RegStatus st = key_node(key, node)) return st;
    if (index >= node->values.size()) return kRegNoMoreItems;
    name = node->values[index].name;
    if (type) *type = static_cast<RegType>(node->values[index].type);
    return kRegSuccess;
}

// Gives only the direct children, by name without path. As with values, a deletion shifts the
// indexes behind it.
RegStatus reg_enum_key(const RegKey& key, std::uint32_t index, std::string& name) {
    std::lock_guard guard(g_mutex);
    t_error.clear();
    Node* node = nullptr;
    if (RegStatus st = key_node(key, node)) return st;
    if (index >= node->children.size()) return kRegNoMoreItems;
    name = node->children[index]->name;
    return kRegSuccess;
}

std::string registry_folder() {
    std::lock_guard guard(g_mutex);
    return store_folder();
}

// The loaded trees need not be dropped here: refresh compares the folder of each store with the
// current one and loads again when they differ. An empty folder returns to the choice by
// environment.
void registry_set_folder(std::string_view folder) {
    std::lock_guard guard(g_mutex);
    if (folder.empty()) {
        g_folder_override.reset();
    } else {
        g_folder_override = std::string(folder);
    }
}

void registry_keep_reads(bool keep) {
    std::lock_guard guard(g_mutex);
    // Switching this off drops nothing; the next read simply compares the file's identity again
    // and reloads if it changed.
    g_keep_reads = keep;
}

std::string registry_error_text() {
    // Needs no lock, as the text belongs to the calling thread. It stays empty for results that
    // set no text, such as a key that was not found.
    return t_error;
}

void registry_fail_open(RegRoot root, std::string_view path_prefix, RegStatus status) {
    auto parts = split_path(path_prefix);
    std::lock_guard guard(g_mutex);
    // Hooks add up until registry_clear_failures removes them all, and an earlier one takes
    // precedence over a later one that matches the same path.
    g_fail_hooks.push_back(FailHook{root, parts ? *parts : std::vector<std::string>{}, status});
}

void registry_clear_failures() {
    std::lock_guard guard(g_mutex);
    g_fail_hooks.clear();
}

}  // namespace plat
