// Profile (INI) files.
//
// A file is read whole and split into lines; reads look names up in the
// lines, writes change the affected lines and save the whole file again
// (through AtomicFile, so a failed save leaves the old file).
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>

#include "dbcs_text.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/syserror.h"

namespace plat {
namespace {

std::string_view trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

enum class Kind { Other, Section, Entry };

struct Line {
    std::string text;  // as in the file, without its line end
    Kind kind = Kind::Other;
    std::string name;        // section or key name
    std::string value;       // entry value, trimmed and unquoted
    bool has_value = false;  // the entry has a '=' (a line without one names a key without value)
};

Line classify(std::string text) {
    Line line;
    line.text = std::move(text);
    std::string_view t = trim(line.text);
    if (t.empty() || t[0] == ';') return line;
    if (t[0] == '[') {
        std::size_t close = t.find(']');
        line.kind = Kind::Section;
        line.name = std::string(trim(
            t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        return line;
    }
    line.kind = Kind::Entry;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        line.name = std::string(t);
        return line;
    }
    line.name = std::string(trim(t.substr(0, eq)));
    line.has_value = true;
    std::string_view v = trim(t.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    line.value = std::string(v);
    return line;
}

struct Profile {
    std::vector<Line> lines;

    // Index of the first header line of section, or npos.
    std::size_t find_section(std::string_view section, std::size_t from = 0) const {
        section = trim(section);
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].kind == Kind::Section && dbcs::equal_nocase(lines[i].name, section))
                return i;
        return std::string::npos;
    }
    // One past the last line of the section whose header is at index head.
    std::size_t section_end(std::size_t head) const {
        std::size_t i = head + 1;
        while (i < lines.size() && lines[i].kind != Kind::Section) ++i;
        return i;
    }
    std::size_t find_key(std::size_t head, std::string_view key) const {
        key = trim(key);
        for (std::size_t i = head + 1, end = section_end(head); i < end; ++i)
            if (lines[i].kind == Kind::Entry && dbcs::equal_nocase(lines[i].name, key)) return i;
        return std::string::npos;
    }
};

// Reads file into profile. 0, or the system error of the read; a missing
// file is an empty profile with error 2.
std::uint32_t load(std::string_view file, Profile& profile) {
    profile.lines.clear();
    std::string bytes;
    if (!read_file(file, &bytes)) return last_error() ? last_error() : kErrorGenFailure;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        profile.lines.push_back(classify(bytes.substr(start, stop - start)));
        start = end + 1;
    }
    return 0;
}

// The profiles a one-shot program keeps once read (keep_profiles_read), by
// file name as given.
std::mutex g_kept_mutex;
bool g_keeping = false;
std::map<std::string, Profile, std::less<>>& kept_profiles() {
    static auto* kept = new std::map<std::string, Profile, std::less<>>;
    return *kept;
}

// Reads file into profile for a read: the kept copy while the process keeps
// them (a file that cannot be read is not kept).
std::uint32_t load_for_read(std::string_view file, Profile& profile) {
    std::lock_guard lock(g_kept_mutex);
    if (!g_keeping) return load(file, profile);
    auto& kept = kept_profiles();
    if (auto it = kept.find(file); it != kept.end()) {
        profile = it->second;
        return 0;
    }
    const std::uint32_t e = load(file, profile);
    if (e == 0) kept.emplace(std::string(file), profile);
    return e;
}

void drop_kept_profiles() {
    std::lock_guard lock(g_kept_mutex);
    kept_profiles().clear();
}

// Copies a NUL-separated list (each name followed by NUL) into buffer with
// the closing NUL; a list that does not fit is cut and size - 2 returned.
std::uint32_t copy_list(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
    std::string list;
    for (const auto& n : names) {
        list += n;
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty()) return 0;
        return static_cast<std::uint32_t>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::uint32_t copy_text(std::string_view text, char* buffer, std::uint32_t size) {
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<std::uint32_t>(n);
}

// The entry holding the value of key, or null (also for a key written
// without '=', which has no value).
const Line* find_entry(const Profile& p, std::string_view section, std::string_view key) {
    std::size_t head = p.find_section(section);
    if (head == std::string::npos) return nullptr;
    std::size_t at = p.find_key(head, key);
    return at == std::string::npos || !p.lines[at].has_value ? nullptr : &p.lines[at];
}

// A key that would read back as a section header or a comment.
bool bad_key(const char* key) {
    if (!key) return false;
    std::string_view k = trim(key);
    return k.empty() || k.front() == '[' || k.front() == ';' || std::strchr(key, '=');
}

std::vector<std::string> section_names(const Profile& p) {
    std::vector<std::string> names;
    for (const auto& l : p.lines)
        if (l.kind == Kind::Section) names.push_back(l.name);
    return names;
}

std::vector<std::string> key_names(const Profile& p, std::string_view section) {
    std::vector<std::string> names;
    std::size_t head = p.find_section(section);
    if (head == std::string::npos) return names;
    for (std::size_t i = head + 1, end = p.section_end(head); i < end; ++i)
        if (p.lines[i].kind == Kind::Entry) names.push_back(p.lines[i].name);
    return names;
}

// Holds an exclusive lock on the folder of a profile file while a write reads,
// changes and replaces it, so that writes of several programs to one file
// follow each other and none loses another's change. (The file itself is
// replaced by each write, so it cannot carry the lock; a folder that cannot
// be locked leaves the write unserialized.)
class FolderLock {
  public:
    explicit FolderLock(std::string_view file) {
        std::string folder(path::folder(file));
        if (folder.empty()) folder = ".";
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
};

bool has_line_break(const char* text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

}  // namespace

std::uint32_t get_profile_string(const char* section, const char* key, const char* def,
                                 char* buffer, std::uint32_t size, std::string_view file) {
    if (!buffer || size == 0) return 0;
    Profile p;
    load_for_read(file, p);
    if (!section) return copy_list(section_names(p), buffer, size);
    if (!key) return copy_list(key_names(p, section), buffer, size);
    if (const Line* entry = find_entry(p, section, key))
        return copy_text(entry->value, buffer, size);
    std::string_view d = def ? def : "";
    d = d.substr(0, d.find_last_not_of(' ') + 1);
    return copy_text(d, buffer, size);
}

std::string get_profile_string(std::string_view section, std::string_view key, std::string_view def,
                               std::string_view file) {
    Profile p;
    load_for_read(file, p);
    if (const Line* entry = find_entry(p, section, key)) return entry->value;
    return std::string(def);
}

int get_profile_int(std::string_view section, std::string_view key, int def,
                    std::string_view file) {
    Profile p;
    load_for_read(file, p);
    const Line* entry = find_entry(p, section, key);
    if (!entry) return def;
    std::string_view v = entry->value;
    bool negative = false;
    std::size_t i = 0;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (v[i] - '0'), 1LL << 32);
    if (negative) n = -n;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

std::uint32_t write_profile_string(const char* section, const char* key, const char* value,
                                   std::string_view file) {
    if (!section) return key || value ? std::uint32_t{kErrorInvalidParameter} : 0u;
    if (has_line_break(section) || has_line_break(key) || has_line_break(value) ||
        std::strchr(section, ']') || trim(section).empty() || bad_key(key))
        return kErrorInvalidParameter;
    FolderLock lock(file);
    // Whatever the write did, later reads read the files again.
    struct DropKeptAtEnd {
        ~DropKeptAtEnd() { drop_kept_profiles(); }
    } drop_at_end;
    Profile p;
    if (std::uint32_t e = load(file, p); e && e != kErrorFileNotFound) return e;

    std::size_t head = p.find_section(section);
    bool changed = false;
    if (!key) {
        // Every copy of a repeated section goes, so that none shows up in its place.
        while (head != std::string::npos) {
            p.lines.erase(p.lines.begin() + head, p.lines.begin() + p.section_end(head));
            changed = true;
            head = p.find_section(section, head);
        }
    } else if (!value) {
        std::size_t at = head == std::string::npos ? head : p.find_key(head, key);
        if (at != std::string::npos) {
            p.lines.erase(p.lines.begin() + at);
            changed = true;
        }
    } else {
        std::string_view k = trim(key);
        if (head == std::string::npos) {
            if (!p.lines.empty() && !trim(p.lines.back().text).empty())
                p.lines.push_back(classify(""));
            p.lines.push_back(classify("[" + std::string(trim(section)) + "]"));
            p.lines.push_back(classify(std::string(k) + "=" + value));
            changed = true;
        } else if (std::size_t at = p.find_key(head, key); at != std::string::npos) {
            Line line = classify(p.lines[at].name + "=" + value);
            if (line.text != p.lines[at].text) {
                p.lines[at] = std::move(line);
                changed = true;
            }
        } else {
            // After the section's last non-blank line.
            std::size_t at2 = p.section_end(head);
            while (at2 > head + 1 && trim(p.lines[at2 - 1].text).empty()) --at2;
            p.lines.insert(p.lines.begin() + at2, classify(std::string(k) + "=" + value));
            changed = true;
        }
    }
    if (!changed) return 0;

    std::string text;
    for (const auto& l : p.lines) {
        text += l.text;
        text += "\r\n";
    }
    AtomicFile out;
    if (!out.begin(file) || !out.write(text) || !out.commit()) {
        std::uint32_t e = last_error();
        out.abort();
        return e ? e : kErrorGenFailure;
    }
    return 0;
}

void keep_profiles_read(bool keep) {
    std::lock_guard lock(g_kept_mutex);
    g_keeping = keep;
    if (!keep) kept_profiles().clear();
}

std::vector<std::string> get_profile_section_names(std::string_view file) {
    Profile p;
    load_for_read(file, p);
    return section_names(p);
}

std::vector<std::string> get_profile_keys(std::string_view section, std::string_view file) {
    Profile p;
    load_for_read(file, p);
    return key_names(p, section);
}

}  // namespace plat
