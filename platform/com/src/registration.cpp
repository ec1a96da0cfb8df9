// Registry scripts, ProgIDs and activation of in-process servers.
#include "platform/com/registration.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/module.h"
#include "platform/registry.h"

namespace plat {

namespace {

constexpr const char* kMachineClasses = "SOFTWARE\\Classes";
constexpr const char* kUserClasses = "Software\\Classes";

// ---- Scripts ----

struct ScriptValue {
    bool present = false;
    bool number = false;
    std::string text;
    std::uint32_t dword = 0;
};

// One key of a script. ForceRemove deletes the key before creating it and again on unregistering;
// NoRemove keeps the key itself on unregistering; Delete removes it on registering and does
// nothing on unregistering.
struct ScriptKey {
    enum class Flag { None, ForceRemove, NoRemove, Delete } flag = Flag::None;
    std::string name;
    ScriptValue value;  // the default value
    std::vector<std::pair<std::string, ScriptValue>> values;
    std::vector<ScriptKey> children;
};

struct ScriptRoot {
    RegRoot root;
    std::string prefix;  // the path the script's keys stand under
    std::vector<ScriptKey> keys;
};

// A recursive-descent reader with one token of push-back. It keeps a view of the script and a
// reference to the replacements, so both must outlive it. It serves a single read, as position and
// error are not reset.
class ScriptReader {
  public:
    ScriptReader(std::string_view text, const std::map<std::string, std::string>& repl)
        : text_(text), repl_(repl) {}

    bool read(std::vector<ScriptRoot>& roots) {
        for (;;) {
            std::string token;
            bool quoted = false;
            // next answers false both at the end of the text and after an error; error_ tells the
            // two apart. It also catches an error that an inner step passed over while reading
            // went on.
            if (!next(token, quoted)) return error_.empty();
            ScriptRoot root;
            if (token == "HKCR" || token == "HKEY_CLASSES_ROOT") {
                // Classes are registered for the whole machine: a key CLSID under HKCR is written
                // to SOFTWARE\Classes\CLSID of the local machine.
                root.root = RegRoot::LocalMachine;
                root.prefix = kMachineClasses;
            } else if (token == "HKLM" || token == "HKEY_LOCAL_MACHINE") {
                root.root = RegRoot::LocalMachine;
            } else if (token == "HKCU" || token == "HKEY_CURRENT_USER") {
                root.root = RegRoot::CurrentUser;
            } else {
                return fail("unknown root \"" + token + "\"");
            }
            if (!expect("{")) return false;
            if (!readKeys(root.keys, 0)) return false;
            roots.push_back(std::move(root));
        }
    }
    const std::string& error() const { return error_; }

  private:
    bool fail(std::string why) {
        // The first error wins. Callers up the chain add their own, vaguer complaint as they
        // unwind, and that must not hide the cause.
        if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + std::move(why);
        return false;
    }

    void skipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // The next token: "{", "}", "=", a quoted text or a bare word. False at the end.
    bool next(std::string& token, bool& quoted) {
        // A token given back by push comes out as it is: its replacements were made when it was
        // first read and must not be made twice.
        if (!pushed_.empty()) {
            token = pushed_;
            quoted = pushedQuoted_;
            pushed_.clear();
            return true;
        }
        skipBlanks();
        token.clear();
        quoted = false;
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        // A brace stands alone; one that begins a longer word belongs to a
        // name ("{6A1E...}" keys).
        const bool alone = pos_ + 1 >= text_.size() ||
                           std::isspace(static_cast<unsigned char>(text_[pos_ + 1])) ||
                           text_[pos_ + 1] == '{' || text_[pos_ + 1] == '}';
        if (c == '=' || ((c == '{' || c == '}') && alone)) {
            token = c;
            ++pos_;
            return true;
        }
        std::string raw;
        if (c == '\'') {
            quoted = true;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) return fail("a text without its closing quote");
                const char q = text_[pos_++];
                if (q == '\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' reads as it's.
                    if (pos_ < text_.size() && text_[pos_] == '\'') {
                        raw += '\'';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                if (q == '\n') ++line_;
                raw += q;
            }
        } else {
            // A bare word does not end at a brace, so a closing brace needs a blank before it:
            // Foo} is one word. Nor does // start a comment inside a word.
            while (pos_ < text_.size()) {
                const char w = text_[pos_];
                if (w == ' ' || w == '\t' || w == '\r' || w == '\n' || w == '=' || w == '\'') break;
                raw += w;
                ++pos_;
            }
        }
        // Replacement comes after the token is cut out, so blanks, quotes or braces in a
        // replacement cannot split it or change the script's structure.
        return replace(raw, token);
    }

    void push(const std::string& token, bool quoted) {
        pushed_ = token;
        pushedQuoted_ = quoted;
        if (pushed_.empty() && quoted) pushed_ = "''";  // never happens for names we push back
    }

    // %NAME% becomes its replacement and %% a single percent sign, so 100%% gives 100%. Inserted
    // text is not scanned again, which lets a module path contain a percent sign. An unknown name
    // is an error.
    bool replace(const std::string& raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '%') {
                out += raw[i];
                continue;
            }
            const std::size_t end = raw.find('%', i + 1);
            if (end == std::string::npos) return fail("a '%' without its closing '%'");
            const std::string name = raw.substr(i + 1, end - i - 1);
            if (name.empty()) {
                out += '%';
            } else {
                auto it = repl_.find(name);
                if (it == repl_.end()) return fail("no replacement for %" + name + "%");
                out += it->second;
            }
            i = end;
        }
        return true;
    }

    bool expect(const char* what) {
        std::string t;
        bool q = false;
        if (!next(t, q) || q || t != what) return fail(std::string("'") + what + "' expected");
        return true;
    }

    bool readValue(ScriptValue& value) {
        std::string kind, data;
        bool q1 = false, q2 = false;
        if (!next(kind, q1) || q1) return fail("a value type (s or d) expected");
        if (!next(data, q2)) return fail("a value expected");
        value.present = true;
        if (kind == "s") {
            value.text = data;
            return true;
        }
        if (kind == "d") {
            char* end = nullptr;
            // Base 0 takes the base from the prefix: 16 and 0x10 mean the same, while 010 is 8.
            // The whole text must be used up, and the value must fit 32 bits.
            const unsigned long long n = std::strtoull(data.c_str(), &end, 0);
            if (data.empty() || *end != '\0' || n > 0xFFFFFFFFull)
                return fail("a malformed number \"" + data + "\"");
            value.number = true;
            value.dword = static_cast<std::uint32_t>(n);
            return true;
        }
        return fail("unknown value type \"" + kind + "\"");
    }

    // Reads up to the closing brace that ends this list; the opening one is already consumed. The
    // list under a root has depth 0, and each nested block adds one, with the limit of 32 bounding
    // the recursion.
    bool readKeys(std::vector<ScriptKey>& keys, int depth) {
        if (depth > 32) return fail("keys nested too deep");
        for (;;) {
            std::string token;
            bool quoted = false;
            if (!next(token, quoted)) return fail("'}' expected");
            if (!quoted && token == "}") return true;
            if (!quoted && (token == "{" || token == "=")) return fail("a key name expected");
            if (!quoted && token == "val") {
                std::string name;
                bool q = false;
                if (!next(name, q) || (!q && (name == "{" || name == "}" || name == "=")))
                    return fail("a value name expected");
                if (!expect("=")) return false;
                ScriptValue v;
                if (!readValue(v)) return false;
                if (depth == 0) return fail("a value outside a key");
                // The key these values belong to is still being built by the calling readKeys, so
                // they wait here until it collects them.
                pendingValues_.emplace_back(std::move(name), std::move(v));
                continue;
            }
            ScriptKey key;
            if (!quoted && token == "ForceRemove") {
                key.flag = ScriptKey::Flag::ForceRemove;
            } else if (!quoted && token == "NoRemove") {
                key.flag = ScriptKey::Flag::NoRemove;
            } else if (!quoted && token == "Delete") {
                key.flag = ScriptKey::Flag::Delete;
            }
            if (key.flag != ScriptKey::Flag::None && !next(token, quoted))
                return fail("a key name expected");
            if (token.empty() || token.find('\\') != std::string::npos)
                return fail("a malformed key name \"" + token + "\"");
            key.name = token;
            std::string after;
            bool q = false;
            // A key may stand alone, have a default value, a block, or both. Finding out takes one
            // token too many when no block follows, and push gives that token back to the loop as
            // the start of the next entry.
            if (next(after, q)) {
                if (!q && after == "=") {
                    if (!readValue(key.value)) return false;
                    if (!next(after, q)) after.clear();
                }
                if (!q && after == "{") {
                    // The values already read for the enclosing key are set aside, so that the
                    // inner block collects its own alone; they are put back once it ends.
                    auto saved = std::move(pendingValues_);
                    pendingValues_.clear();
                    if (!readKeys(key.children, depth + 1)) return false;
                    key.values = std::move(pendingValues_);
                    pendingValues_ = std::move(saved);
                } else if (!after.empty()) {
                    push(after, q);
                }
            }
            keys.push_back(std::move(key));
        }
    }

    std::string_view text_;
    const std::map<std::string, std::string>& repl_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::string error_;
    std::string pushed_;
    bool pushedQuoted_ = false;
    std::vector<std::pair<std::string, ScriptValue>> pendingValues_;
};

// The empty parent occurs for HKLM and HKCU scripts, which have no prefix; without this case their
// paths would begin with a backslash.
std::string joinKey(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "\\" + b;
}

RegStatus setValue(const RegKey& key, const std::string& name, const ScriptValue& v) {
    return v.number ? reg_set_dword(key, name, v.dword) : reg_set_string(key, name, v.text);
}

// Creates the key, then its default value, named values and children, and stops at the first
// failure. What was written before stays; undoing it is the business of a journal's owner.
RegStatus registerKey(RegRoot root, const std::string& parent, const ScriptKey& k) {
    const std::string path = joinKey(parent, k.name);
    if (k.flag == ScriptKey::Flag::Delete || k.flag == ScriptKey::Flag::ForceRemove) {
        const RegStatus st = reg_delete_key(root, path);
        // A key that is already missing is what the deletion was for, so it is no failure.
        if (st != kRegSuccess && st != kRegNotFound) return st;
        if (k.flag == ScriptKey::Flag::Delete) return kRegSuccess;
    }
    RegKey key;
    RegistryKeyJournal* journal = RegistryKeyJournal::Current();
    // Room for the journal's entry before the key exists, so that recording it cannot fail.
    std::string recorded;
    bool existed = true;
    if (journal) {
        // Both steps may run out of memory, so they come before the key is created. After that,
        // Add merely moves the prepared path into reserved room.
        journal->Reserve();
        recorded = path;
        RegKey probe;
        // Keys that were there before must not be recorded, or RemoveCreated would delete what
        // this script did not create.
        existed = reg_open_key(root, path, RegAccess::Read, probe) == kRegSuccess;
    }
    bool created = false;
    // A creation that failed (an error or an exception) after the key reached the store
    // leaves it there too: it is recorded all the same.
    const auto record = [&] {
        RegKey probe;
        if (journal && !existed &&
            (created || reg_open_key(root, path, RegAccess::Read, probe) == kRegSuccess))
            journal->Add(static_cast<int>(root), std::move(recorded));
    };
    RegStatus made;
    try {
        made = reg_create_key(root, path, key, &created);
    } catch (...) {
        record();
        throw;
    }
    // Must come before the status check, so that a creation which failed but left its key is
    // recorded too.
    record();
    if (made) return made;
    if (k.value.present)
        if (RegStatus st = setValue(key, "", k.value)) return st;
    for (const auto& [name, v] : k.values)
        if (RegStatus st = setValue(key, name, v)) return st;
    for (const auto& child : k.children)
        if (RegStatus st = registerKey(root, path, child)) return st;
    return kRegSuccess;
}

// Undoes registerKey as far as it can: statuses of deletions are ignored and a key that cannot be
// opened is passed over. Children go before their parent, so that the parent can be found empty.
void unregisterKey(RegRoot root, const std::string& parent, const ScriptKey& k) {
    const std::string path = joinKey(parent, k.name);
    if (k.flag == ScriptKey::Flag::Delete) return;
    if (k.flag == ScriptKey::Flag::ForceRemove) {
        reg_delete_key(root, path);
        return;
    }
    RegKey key;
    if (reg_open_key(root, path, RegAccess::Write, key) != kRegSuccess) return;
    for (const auto& child : k.children) unregisterKey(root, path, child);
    for (const auto& v : k.values) reg_delete_value(key, v.first);
    if (k.flag == ScriptKey::Flag::NoRemove) return;
    std::string sub;
    // Another server may have put its own subkeys here; the key goes only when none is left at
    // index 0.
    if (reg_enum_key(key, 0, sub) == kRegNoMoreItems) reg_delete_key(root, path);
}

thread_local RegistryKeyJournal* t_journal = nullptr;

}  // namespace

// Becomes the thread's current journal and remembers the one before, so journals nest and must end
// in reverse order on the thread that made them. Ending a journal deletes no keys: that takes a
// call to RemoveCreated.
RegistryKeyJournal::RegistryKeyJournal() : previous_(t_journal) {
    t_journal = this;
}

RegistryKeyJournal::~RegistryKeyJournal() {
    t_journal = previous_;
}

RegistryKeyJournal* RegistryKeyJournal::Current() noexcept {
    return t_journal;
}

void RegistryKeyJournal::Reserve() {
    keys_.reserve(keys_.size() + 1);
}

void RegistryKeyJournal::Add(int root, std::string path) noexcept {
    keys_.emplace_back(root, std::move(path));  // reserved: moves only
}

// Goes from the newest entry to the oldest, because registerKey records a parent before its
// children. Entries are dropped as they are tried, so a second call has nothing to repeat.
void RegistryKeyJournal::RemoveCreated() noexcept {
    while (!keys_.empty()) {
        try {
            reg_delete_key(static_cast<RegRoot>(keys_.back().first), keys_.back().second);
        } catch (...) {
            // A key that cannot go now stays; the others are still tried.
        }
        keys_.pop_back();
    }
}

// Unregistering ignores registry failures and answers S_OK; registering stops at the first one
// with the store's own error. error may be null.
HRESULT RunRegistryScript(std::string_view script, bool registering,
                          const std::map<std::string, std::string>& replacements,
                          std::string* error) {
    std::vector<ScriptRoot> roots;
    ScriptReader reader(script, replacements);
    // The whole script is parsed before the registry is touched, so a syntax error near its end
    // leaves no half-registered keys.
    if (!reader.read(roots)) {
        if (error) *error = reader.error();
        return E_INVALIDARG;
    }
    for (const auto& r : roots) {
        for (const auto& k : r.keys) {
            if (registering) {
                if (RegStatus st = registerKey(r.root, r.prefix, k)) {
                    if (error) *error = registry_error_text();
                    return HRESULT_FROM_WIN32(st);
                }
            } else {
                unregisterKey(r.root, r.prefix, k);
            }
        }
    }
    return S_OK;
}

// The user's classes come before the machine's. The fallback also applies when the user's key
// exists but lacks the value, so a partial key there does not hide the machine's. value must not
// be null.
bool ReadClassesValue(std::string_view keyPath, std::string_view name, std::string* value) {
    RegKey key;
    std::string path(keyPath);
    if (reg_open_key(RegRoot::CurrentUser, joinKey(kUserClasses, path), RegAccess::Read, key) ==
            kRegSuccess &&
        reg_get_string(key, name, *value) == kRegSuccess)
        return true;
    return reg_open_key(RegRoot::LocalMachine, joinKey(kMachineClasses, path), RegAccess::Read,
                        key) == kRegSuccess &&
           reg_get_string(key, name, *value) == kRegSuccess;
}

namespace {

bool classesKeyExists(const std::string& path) {
    RegKey key;
    return reg_open_key(RegRoot::CurrentUser, joinKey(kUserClasses, path), RegAccess::Read, key) ==
               kRegSuccess ||
           reg_open_key(RegRoot::LocalMachine, joinKey(kMachineClasses, path), RegAccess::Read,
                        key) == kRegSuccess;
}

// The ProgID registered for the class (the body of ProgIDFromCLSID).
HRESULT progIdOf(REFCLSID clsid, LPOLESTR* progId) {
    const std::string key = "CLSID\\" + GuidToString(clsid);
    std::string text;
    // Tells a class that is registered without a ProgID from one that is not registered at all.
    if (!ReadClassesValue(key + "\\ProgID", "", &text))
        return classesKeyExists(key) ? REGDB_E_READREGDB : REGDB_E_CLASSNOTREG;
    const std::u16string wide = Utf8ToUtf16(text);
    // The text comes from the task allocator because the caller takes it over and frees it with
    // CoTaskMemFree. The extra element is for the terminator.
    auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
    if (out == nullptr) return E_OUTOFMEMORY;
    std::copy(wide.begin(), wide.end(), out);
    out[wide.size()] = 0;
    *progId = out;
    return S_OK;
}

}  // namespace

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
    if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
    *clsid = GUID_NULL;
    const std::string name = Utf16ToUtf8(progId);
    // A backslash would make the name a path to some deeper key and not a single ProgID.
    if (name.empty() || name.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
    std::string text;
    if (!ReadClassesValue(name + "\\CLSID", "", &text)) return CO_E_CLASSSTRING;
    return GuidFromString(text, clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) {
    if (progId == nullptr) return E_INVALIDARG;
    *progId = nullptr;
    // The string work inside may throw, and an exception must not leave a COM function.
    try {
        return progIdOf(clsid, progId);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

static HRESULT RegisterClassScripts(ComModule& module, bool registering) {
    // Scripts write %MODULE% where the path of the server's own library belongs.
    const std::map<std::string, std::string> repl{{"MODULE", module.ModulePath()}};
    for (std::size_t i = 0; i < module.ClassCount(); ++i) {
        const char* script = module.Classes()[i].registryScript;
        if (script == nullptr) continue;
        const HRESULT hr = RunRegistryScript(script, registering, repl);
        // Registering stops at the first failing class and leaves the earlier ones registered.
        // Unregistering goes on, so one bad script does not keep the other classes in the
        // registry.
        if (FAILED(hr) && registering) return hr;
    }
    return S_OK;
}

HRESULT ComModule::RegisterClasses() {
    return RegisterClassScripts(*this, true);
}

HRESULT ComModule::UnregisterClasses() {
    return RegisterClassScripts(*this, false);
}

// ---- Threads ----

namespace {

thread_local int t_initCount = 0;
thread_local DWORD t_model = 0;
std::mutex g_initFailMutex;
HRESULT g_initFail = S_OK;

}  // namespace

// Makes the next CoInitializeEx fail with hr, on whichever thread it comes; that call uses the
// failure up. A success code cancels one that is still waiting.
void ComFailNextInitialize(HRESULT hr) {
    std::lock_guard guard(g_initFailMutex);
    g_initFail = hr;
}

HRESULT CoInitializeEx(void*, DWORD coinit) {
    {
        std::lock_guard guard(g_initFailMutex);
        if (FAILED(g_initFail)) {
            const HRESULT hr = g_initFail;
            g_initFail = S_OK;
            return hr;
        }
    }
    const DWORD model = coinit & COINIT_APARTMENTTHREADED;
    // While a thread is initialized its model is fixed. The refused call is not counted, so it
    // must not be paired with CoUninitialize. Once the count is back at 0, either model may be
    // chosen.
    if (t_initCount > 0 && model != t_model) return RPC_E_CHANGED_MODE;
    t_model = model;
    // The first call gives S_OK and a count of 1, the second S_FALSE and 2. Both succeeded, so two
    // CoUninitialize calls are needed.
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(void* reserved) {
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize() {
    if (t_initCount > 0) --t_initCount;
}

// ---- Loaded servers ----

namespace {

using GetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using CanUnloadNowFn = HRESULT (*)();

struct LoadedServer {
    std::string path;
    Module module;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

// Recursive: a server's DllGetClassObject, called under it so that no other
// thread unloads the server meanwhile, may itself create objects.
// The list is never destroyed: a server is unloaded only when it answers
// that it can be (CoFreeUnusedLibraries); at the process's exit every server
// stays mapped, since its own objects and threads may still end after the
// list's turn would have come.
std::recursive_mutex& g_serversMutex = *new std::recursive_mutex;
std::vector<std::unique_ptr<LoadedServer>>& g_servers =
    *new std::vector<std::unique_ptr<LoadedServer>>;
thread_local std::string t_loadError;

// The server at path, loaded when it is not yet (g_serversMutex held).
LoadedServer* serverAt(const std::string& path, HRESULT* hr) {
    // Paths are compared as plain text, so two spellings of one file get two entries.
    for (auto& s : g_servers)
        if (s->path == path) return s.get();
    auto server = std::make_unique<LoadedServer>();
    server->path = path;
    if (!server->module.load(path)) {
        t_loadError = "Cannot load " + path + ": " + server->module.error_text();
        *hr = CO_E_DLLNOTFOUND;
        return nullptr;
    }
    server->getClassObject = server->module.entry<GetClassObjectFn>("DllGetClassObject");
    server->canUnloadNow = server->module.entry<CanUnloadNowFn>("DllCanUnloadNow");
    // DllGetClassObject is required, while DllCanUnloadNow may be missing: such a server is never
    // dropped by CoFreeUnusedLibraries. On this early return the unlisted server ends with its
    // unique_ptr.
    if (server->getClassObject == nullptr) {
        t_loadError = path + " has no DllGetClassObject entry point.";
        *hr = CO_E_ERRORINDLL;
        return nullptr;
    }
    g_servers.push_back(std::move(server));
    // The pointer stays good when the list grows, as nested activation may make it do: the vector
    // moves its unique_ptrs and not the servers.
    return g_servers.back().get();
}

}  // namespace

std::string ComLoadErrorText() {
    return t_loadError;
}

// Loads a server by path without the registry or an initialized thread. On failure,
// ComLoadErrorText gives the reason on this same thread, since the text is thread-local.
bool ComLoadServer(const std::string& path) {
    std::lock_guard guard(g_serversMutex);
    HRESULT hr = S_OK;
    t_loadError.clear();
    return serverAt(path, &hr) != nullptr;
}

// Finds the library under the class's InprocServer32 key, loads it if needed and lets its
// DllGetClassObject answer. The lock is held through that call.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** ppv) try {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (t_initCount == 0) return CO_E_NOTINITIALIZED;
    // Servers are in-process here, so a context that asks for neither in-process kind finds no
    // class.
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
    std::string path;
    if (!ReadClassesValue("CLSID\\" + GuidToString(clsid) + "\\InprocServer32", "", &path) ||
        path.empty())
        return REGDB_E_CLASSNOTREG;
    std::lock_guard guard(g_serversMutex);
    t_loadError.clear();
    HRESULT hr = S_OK;
    LoadedServer* server = serverAt(path, &hr);
    if (server == nullptr) return hr;
    return server->getClassObject(clsid, riid, ppv);
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // An aggregated object must hand its outer object the inner IUnknown, so no other interface
    // may be asked for at creation.
    if (outer != nullptr && !IsEqualGUID(riid, IID_IUnknown)) return E_INVALIDARG;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(outer, riid, ppv);
    // The factory was needed for this one call; its reference goes back whether or not the
    // creation worked.
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries() {
    std::lock_guard guard(g_serversMutex);
    std::erase_if(g_servers, [](const std::unique_ptr<LoadedServer>& s) {
        // S_OK alone means the server has nothing in use; S_FALSE, itself a success code, means it
        // must stay, so a SUCCEEDED test would be wrong.
        return s->canUnloadNow != nullptr && s->canUnloadNow() == S_OK;
    });
}

// Starts nothing and just checks the pointer.
HRESULT OleRun(IUnknown* object) {
    return object == nullptr ? E_INVALIDARG : S_OK;
}

}  // namespace plat
