// Byte sources and sinks over HTTP and FTP, driven through libcurl's multi interface so
// that the caller's read or write decides when the transfer moves on.
#include "markscan/netstreams.h"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "markscan/library.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "textconv.h"

namespace RAVAZ {

namespace {

constexpr const char* kSettingsKey = "Software\\Vantrel\\VantrelXML";
constexpr std::uint32_t kDefaultLimitMs = 60000;
// A transfer moves at least this many bytes a second, averaged over each window of its own
// time, and ends within the whole-transfer limit.
constexpr std::uint32_t kDefaultMinimumRate = 100;
constexpr std::uint32_t kDefaultRateWindowMs = 60000;
constexpr std::uint32_t kDefaultTransferLimitMs = 3600000;
constexpr const char* kUserAgent = "markscan";

[[noreturn]] void fail(unsigned short code) {
    throw CQnDOMException(code);
}

std::string NarrowUtf8(const CVovidString& text) {
    if (text.isEmpty()) return std::string();
    return textconv::toUtf8(text.getBuffer(), text.length());
}

void WidenUtf8(const std::string& text, CVovidString& out) {
    std::u16string wide = textconv::fromUtf8(text);
    out = wide.empty() ? CVovidString(g_pETC_MemMngMalloc, char16_t(0))
                       : CVovidString(g_pETC_MemMngMalloc, wide.data(), wide.size());
}

bool readSetting(const char* name, std::string* text, std::uint32_t* number) {
    for (plat::RegRoot root : {plat::RegRoot::CurrentUser, plat::RegRoot::LocalMachine}) {
        plat::RegKey key;
        if (plat::reg_open_key(root, kSettingsKey, plat::RegAccess::Read, key) != plat::kRegSuccess)
            continue;
        if (text && plat::reg_get_string(key, name, *text) == plat::kRegSuccess) return true;
        if (number && plat::reg_get_dword(key, name, *number) == plat::kRegSuccess) return true;
    }
    return false;
}

// A 32-bit setting; the default when it is absent or 0.
long setting(const char* name, std::uint32_t fallback) {
    std::uint32_t value = fallback;
    if (!readSetting(name, nullptr, &value) || value == 0) value = fallback;
    return static_cast<long>(value);
}

long limitMs(const char* name) {
    return setting(name, kDefaultLimitMs);
}

// libcurl, with the libraries it brings (TLS, Kerberos, LDAP...), is loaded on the first
// network transfer rather than by every program that parses a document: most never fetch.
struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_escape) easy_escape;
    decltype(&::curl_easy_unescape) easy_unescape;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_pause) easy_pause;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_free) free;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_set) url_set;
};

const CurlApi* loadCurl() {
    plat::ModuleHandle lib = plat::load_system_module("libcurl.so.4");
    if (!lib) return nullptr;
    static CurlApi api;
    bool complete = true;
    auto bind = [&](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(
            plat::module_symbol(lib, name));
        complete = complete && entry;
    };
    bind(api.global_init, "curl_global_init");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.easy_escape, "curl_easy_escape");
    bind(api.easy_unescape, "curl_easy_unescape");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_pause, "curl_easy_pause");
    bind(api.easy_perform, "curl_easy_perform");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.free, "curl_free");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.slist_append, "curl_slist_append");
    bind(api.slist_free_all, "curl_slist_free_all");
    bind(api.url, "curl_url");
    bind(api.url_cleanup, "curl_url_cleanup");
    bind(api.url_get, "curl_url_get");
    bind(api.url_set, "curl_url_set");
    if (!complete) return nullptr;
    api.global_init(CURL_GLOBAL_DEFAULT);
    return &api;
}

// The loaded library; a network failure (0x114F) when it cannot be had.
const CurlApi& curl() {
    static const CurlApi* api = loadCurl();
    if (!api) fail(0x114F);
    return *api;
}

// The URL as UTF-8 with every byte outside printable ASCII, and the characters URLs never
// carry literally, percent-encoded; escapes already present are kept.
std::string encodeUrl(const CVovidString& url) {
    std::string utf8 = NarrowUtf8(url);
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (unsigned char c : utf8) {
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct CurlUrl {
    CURLU* h = curl().url();
    ~CurlUrl() { curl().url_cleanup(h); }
    std::string get(CURLUPart part, unsigned flags = 0) const {
        char* p = nullptr;
        if (curl().url_get(h, part, &p, flags) != CURLUE_OK || !p) return std::string();
        std::string s(p);
        curl().free(p);
        return s;
    }
};

// Parses url, which must have the given scheme (compared without regard to case) and a host;
// anything else is 0x1142. The account and password in the URL are taken out into user and
// password (decoded) and removed from the URL handed back.
std::string splitUrl(const CVovidString& url, const char* scheme, std::string& user,
                     std::string& password) {
    if (url.isEmpty()) fail(0x1142);
    CurlUrl u;
    if (!u.h) fail(0x1102);
    std::string text = encodeUrl(url);
    if (curl().url_set(u.h, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) fail(0x1142);
    std::string s = u.get(CURLUPART_SCHEME);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s != scheme || u.get(CURLUPART_HOST).empty()) fail(0x1142);
    user = u.get(CURLUPART_USER, CURLU_URLDECODE);
    password = u.get(CURLUPART_PASSWORD, CURLU_URLDECODE);
    curl().url_set(u.h, CURLUPART_USER, nullptr, 0);
    curl().url_set(u.h, CURLUPART_PASSWORD, nullptr, 0);
    curl().url_set(u.h, CURLUPART_FRAGMENT, nullptr, 0);
    std::string out = u.get(CURLUPART_URL);
    if (out.empty()) fail(0x1142);
    return out;
}

bool hasLineBreak(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

// One transfer on its own easy handle, driven by a private multi handle.
class XmlNetTransfer {
  public:
    XmlNetTransfer() {
        m_easy = curl().easy_init();
        m_multi = curl().multi_init();
        if (!m_easy || !m_multi) {
            cleanup();
            fail(0x1102);
        }
        m_stallMs = limitMs("ReceiveTimeout");
        m_minimumRate = setting("MinimumTransferRate", kDefaultMinimumRate);
        m_rateWindowMs = setting("TransferRateWindow", kDefaultRateWindowMs);
        m_transferLimitMs = setting("TransferTimeout", kDefaultTransferLimitMs);
        set(CURLOPT_CONNECTTIMEOUT_MS, limitMs("ConnectTimeout"));
        set(CURLOPT_SERVER_RESPONSE_TIMEOUT, (m_stallMs + 999) / 1000);
        set(CURLOPT_USERAGENT, kUserAgent);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &XmlNetTransfer::onBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &XmlNetTransfer::onHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_READFUNCTION, &XmlNetTransfer::onUpload);
        set(CURLOPT_READDATA, this);
        set(CURLOPT_XFERINFOFUNCTION, &XmlNetTransfer::onProgress);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
    }
    ~XmlNetTransfer() { cleanup(); }
    XmlNetTransfer(const XmlNetTransfer&) = delete;
    XmlNetTransfer& operator=(const XmlNetTransfer&) = delete;

    template <class T>
    void set(CURLoption option, T value) {
        CURLcode rc = curl().easy_setopt(m_easy, option, value);
        if (rc == CURLE_OUT_OF_MEMORY) fail(0x1102);
        if (rc != CURLE_OK) fail(0x114F);
    }

    void setCredentials(const std::string& user, const std::string& password) {
        set(CURLOPT_USERNAME, user.c_str());
        set(CURLOPT_PASSWORD, password.c_str());
    }

    void addHeader(const std::string& line) {
        curl_slist* next = curl().slist_append(m_headers, line.c_str());
        if (!next) fail(0x1102);
        m_headers = next;
        set(CURLOPT_HTTPHEADER, m_headers);
    }

    void addPostCommand(const std::string& command) {
        curl_slist* next = curl().slist_append(m_postCommands, command.c_str());
        if (!next) fail(0x1102);
        m_postCommands = next;
        set(CURLOPT_POSTQUOTE, m_postCommands);
    }

    // Starts the transfer and runs it until the body begins (or the transfer ends).
    void startDownload() {
        start();
        drive([this] { return m_bodyStarted; });
        if (m_done && m_result != CURLE_OK) failWithResult();
    }

    // Starts an upload and runs it until the server waits for the first bytes.
    void startUpload() {
        start();
        drive([this] { return m_paused; });
        if (m_done && m_result != CURLE_OK) failWithResult();
    }

    long responseCode() {
        long code = 0;
        curl().easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    std::string contentType() {
        char* ct = nullptr;
        curl().easy_getinfo(m_easy, CURLINFO_CONTENT_TYPE, &ct);
        return ct ? std::string(ct) : std::string();
    }

    long read(unsigned char* buffer, unsigned long size) {
        if (size == 0) return 0;
        if (m_spillPos < m_spill.size()) {
            size_t n = std::min<size_t>(size, m_spill.size() - m_spillPos);
            std::memcpy(buffer, m_spill.data() + m_spillPos, n);
            m_spillPos += n;
            if (m_spillPos == m_spill.size()) {
                m_spill.clear();
                m_spillPos = 0;
            }
            return static_cast<long>(n);
        }
        m_target = buffer;
        m_capacity = size;
        m_got = 0;
        touch();  // the time the caller spent away is no stall of the server
        try {
            resume();
            drive([this] { return m_got > 0 || m_paused; });
        } catch (...) {
            m_target = nullptr;
            m_capacity = 0;
            throw;
        }
        m_target = nullptr;
        m_capacity = 0;
        if (m_got == 0 && m_done && m_result != CURLE_OK) failWithResult();
        return static_cast<long>(m_got);
    }

    // Hands count bytes to the upload and runs the transfer until it has taken them all.
    void write(const unsigned char* bytes, unsigned long count) {
        if (count == 0) return;
        if (!m_started) start();
        m_pending = bytes;
        m_pendingLength = count;
        touch();
        try {
            resume();
            drive([this] { return m_pendingLength == 0; });
        } catch (...) {
            m_pending = nullptr;
            m_pendingLength = 0;
            throw;
        }
        bool taken = m_pendingLength == 0;
        m_pending = nullptr;
        m_pendingLength = 0;
        if (!taken) failWithResult();
    }

    // Ends the upload (or reads the rest of a download) and waits for the end of the
    // transfer; fails unless it ended well.
    void finish() {
        if (!m_started) start();
        m_inputEnded = true;
        m_discardBody = true;
        touch();
        resume();
        drive([] { return false; });
        if (m_result != CURLE_OK) failWithResult();
    }

    bool started() const { return m_started; }
    bool done() const { return m_done; }

    // Runs a whole transfer at once (for short commands).
    CURLcode perform() { return curl().easy_perform(m_easy); }

  private:
    void start() {
        CURLMcode mc = curl().multi_add_handle(m_multi, m_easy);
        if (mc == CURLM_OUT_OF_MEMORY) fail(0x1102);
        if (mc != CURLM_OK) fail(0x114F);
        m_started = true;
        m_startedAt = std::chrono::steady_clock::now();
        touch();
    }

    void resume() {
        if (!m_paused || m_done) return;
        m_paused = false;
        curl().easy_pause(m_easy, CURLPAUSE_CONT);
    }

    void touch() { m_lastActivity = std::chrono::steady_clock::now(); }

    // Runs the transfer until ready() holds or the transfer ends; a transfer that shows no
    // sign of life for the receive limit, moves fewer bytes than the minimum rate asks in a
    // window, or runs beyond the whole-transfer limit since it started fails with 0x114F.
    // Only the time spent here counts towards the rate: a caller that takes its time between
    // reads or writes slows no server down.
    template <class Ready>
    void drive(Ready ready) {
        const auto entered = std::chrono::steady_clock::now();
        const long long before = m_activeMs;
        struct Spent {
            XmlNetTransfer& t;
            std::chrono::steady_clock::time_point since;
            long long before;
            ~Spent() { t.m_activeMs = before + msSince(since); }
        } spent{*this, entered, before};
        while (!ready() && !m_done) {
            int running = 0;
            CURLMcode mc = curl().multi_perform(m_multi, &running);
            if (mc == CURLM_OUT_OF_MEMORY) fail(0x1102);
            if (mc != CURLM_OK) fail(0x114F);
            int left = 0;
            while (CURLMsg* msg = curl().multi_info_read(m_multi, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_easy) {
                    m_done = true;
                    m_result = msg->data.result;
                }
            }
            if (m_done) break;
            checkPace(before + msSince(entered));
            if (ready() || m_paused) break;
            if (msSince(m_lastActivity) > m_stallMs) fail(0x114F);
            int events = 0;
            curl().multi_poll(m_multi, nullptr, 0, 100, &events);
        }
    }

    static long long msSince(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - t)
            .count();
    }

    // The whole-transfer limit, and the minimum rate over the window that ends at `active`
    // (ms of the time spent driving the transfer).
    void checkPace(long long active) {
        if (msSince(m_startedAt) > m_transferLimitMs) fail(0x114F);
        const long long span = active - m_windowStartMs;
        if (span < m_rateWindowMs) return;
        if ((m_moved - m_windowMoved) * 1000 < static_cast<long long>(m_minimumRate) * span)
            fail(0x114F);
        m_windowStartMs = active;
        m_windowMoved = m_moved;
    }

    [[noreturn]] void failWithResult() {
        if (m_result == CURLE_OUT_OF_MEMORY) fail(0x1102);
        fail(0x114F);
    }

    static size_t onBody(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<XmlNetTransfer*>(self);
        size_t length = size * n;
        t->touch();
        t->m_bodyStarted = true;
        if (t->m_discardBody) {
            t->m_moved += static_cast<long long>(length);
            return length;
        }
        size_t room = t->m_capacity - t->m_got;
        if (room == 0 || t->m_spillPos < t->m_spill.size()) {
            t->m_paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        t->m_moved += static_cast<long long>(length);
        size_t take = std::min(room, length);
        std::memcpy(t->m_target + t->m_got, data, take);
        t->m_got += take;
        // What does not fit waits for the next read (at most one block of the transfer).
        if (take < length) t->m_spill.assign(data + take, data + length);
        return length;
    }

    static size_t onHeader(char*, size_t size, size_t n, void* self) {
        static_cast<XmlNetTransfer*>(self)->touch();
        return size * n;
    }

    static size_t onUpload(char* buffer, size_t size, size_t n, void* self) {
        auto* t = static_cast<XmlNetTransfer*>(self);
        t->touch();
        if (t->m_pendingLength == 0) {
            if (t->m_inputEnded) return 0;
            t->m_paused = true;
            return CURL_READFUNC_PAUSE;
        }
        size_t take = std::min(size * n, t->m_pendingLength);
        t->m_moved += static_cast<long long>(take);
        std::memcpy(buffer, t->m_pending, take);
        t->m_pending += take;
        t->m_pendingLength -= take;
        return take;
    }

    static int onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                          curl_off_t ulnow) {
        auto* t = static_cast<XmlNetTransfer*>(self);
        (void)dltotal;
        (void)ultotal;
        if (dlnow != t->m_dlNow || ulnow != t->m_ulNow) {
            t->m_dlNow = dlnow;
            t->m_ulNow = ulnow;
            t->touch();
        }
        return 0;
    }

    void cleanup() {
        if (m_multi && m_easy && m_started) curl().multi_remove_handle(m_multi, m_easy);
        if (m_easy) curl().easy_cleanup(m_easy);
        if (m_multi) curl().multi_cleanup(m_multi);
        curl().slist_free_all(m_headers);
        curl().slist_free_all(m_postCommands);
        m_easy = nullptr;
        m_multi = nullptr;
        m_headers = m_postCommands = nullptr;
    }

    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    curl_slist* m_headers = nullptr;
    curl_slist* m_postCommands = nullptr;
    bool m_started = false;
    bool m_done = false;
    bool m_paused = false;
    bool m_bodyStarted = false;
    bool m_discardBody = false;
    CURLcode m_result = CURLE_OK;
    long m_stallMs = kDefaultLimitMs;
    long m_minimumRate = kDefaultMinimumRate;  // bytes a second
    long m_rateWindowMs = kDefaultRateWindowMs;
    long m_transferLimitMs = kDefaultTransferLimitMs;
    long long m_activeMs = 0;  // time spent driving the transfer
    long long m_moved = 0;     // bytes received or sent
    long long m_windowStartMs = 0, m_windowMoved = 0;
    std::chrono::steady_clock::time_point m_lastActivity, m_startedAt;
    curl_off_t m_dlNow = 0, m_ulNow = 0;
    // download
    unsigned char* m_target = nullptr;
    size_t m_capacity = 0;
    size_t m_got = 0;
    std::vector<unsigned char> m_spill;
    size_t m_spillPos = 0;
    // upload
    const unsigned char* m_pending = nullptr;
    size_t m_pendingLength = 0;
    bool m_inputEnded = false;
};

namespace {

// The FTP user and password: the account when one is given (with the given or the default
// password), else the URL's own, else "anonymous" with the default password.
void ftpCredentials(const CVovidString* account, const CVovidString* password, std::string& user,
                    std::string& pass) {
    if (account && !account->isEmpty()) {
        user = NarrowUtf8(*account);
        pass = NarrowUtf8(password ? *password : ftpDefaultPassword());
    } else if (user.empty()) {
        user = NarrowUtf8(g_parserStrings[0]);
        pass = NarrowUtf8(ftpDefaultPassword());
    }
}

void httpCredentials(XmlNetTransfer& t, const CVovidString* account, const CVovidString* password,
                     std::string user, std::string pass) {
    if (account && password) {
        user = NarrowUtf8(*account);
        pass = NarrowUtf8(*password);
    }
    if (user.empty()) return;
    t.setCredentials(user, pass);
    t.set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
}

void commonFtpOptions(XmlNetTransfer& t) {
    t.set(CURLOPT_PROTOCOLS_STR, "ftp");
    t.set(CURLOPT_FTPPORT, "-");  // active mode, on the interface of the control connection
    t.set(CURLOPT_FTP_USE_EPRT, 0L);
    t.set(CURLOPT_TRANSFERTEXT, 0L);  // binary
}

// The last path segment of an ftp URL, decoded, and the folder URL before it.
void splitFtpTarget(const std::string& url, std::string& folder, std::string& name) {
    CurlUrl u;
    if (!u.h || curl().url_set(u.h, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) fail(0x1142);
    std::string path = u.get(CURLUPART_PATH);
    size_t slash = path.rfind('/');
    std::string last = path.substr(slash + 1);
    if (last.empty()) fail(0x1142);
    int decodedLength = 0;
    char* decoded =
        curl().easy_unescape(nullptr, last.c_str(), static_cast<int>(last.size()), &decodedLength);
    if (!decoded) fail(0x1102);
    name.assign(decoded, static_cast<size_t>(decodedLength));
    curl().free(decoded);
    if (hasLineBreak(name)) fail(0x1142);
    curl().url_set(u.h, CURLUPART_PATH, path.substr(0, slash + 1).c_str(), 0);
    curl().url_set(u.h, CURLUPART_QUERY, nullptr, 0);
    folder = u.get(CURLUPART_URL);
}

}  // namespace

CVovidString ftpDefaultPassword() {
    std::string text;
    if (readSetting("FtpDefaultPassword", &text, nullptr)) {
        CVovidString out;
        WidenUtf8(text, out);
        return out;
    }
    return g_parserStrings[14];
}

CVovidString urlForDisplay(const CVovidString& url) {
    // Without an "@" there is no account or password to take out.
    bool at = false;
    for (std::size_t i = 0; i < url.length() && !at; ++i) at = url.getBuffer()[i] == u'@';
    if (!at) return url;
    CurlUrl u;
    std::string text = encodeUrl(url);
    if (!u.h || curl().url_set(u.h, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return url;
    if (u.get(CURLUPART_USER).empty() && u.get(CURLUPART_PASSWORD).empty()) return url;
    curl().url_set(u.h, CURLUPART_USER, nullptr, 0);
    curl().url_set(u.h, CURLUPART_PASSWORD, nullptr, 0);
    CVovidString out;
    WidenUtf8(u.get(CURLUPART_URL), out);
    return out;
}

// ---- sources ----

XmlInternetByteSource::XmlInternetByteSource() = default;

XmlInternetByteSource::~XmlInternetByteSource() = default;

long XmlInternetByteSource::read(unsigned char* buffer, unsigned long size) {
    if (!m_file) fail(0x114B);
    return m_file->read(buffer, size);
}

void XmlInternetByteSource::close() {
    m_file.reset();
}

XmlHttpByteSource::XmlHttpByteSource(const CVovidString& url, const CVovidString* account,
                                     const CVovidString* password) {
    std::string user, pass;
    std::string target = splitUrl(url, "http", user, pass);
    auto t = std::make_unique<XmlNetTransfer>();
    t->set(CURLOPT_URL, target.c_str());
    t->set(CURLOPT_PROTOCOLS_STR, "http");
    t->set(CURLOPT_REDIR_PROTOCOLS_STR, "http");
    t->set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    t->set(CURLOPT_FOLLOWLOCATION, 1L);
    t->set(CURLOPT_MAXREDIRS, 10L);
    t->set(CURLOPT_UNRESTRICTED_AUTH, 0L);
    httpCredentials(*t, account, password, user, pass);
    t->startDownload();
    if (t->responseCode() != 200) fail(0x114F);
    std::string ct = t->contentType();
    if (!ct.empty()) WidenUtf8(ct, m_contentType);
    m_file = std::move(t);
}

XmlFtpByteSource::XmlFtpByteSource(const CVovidString& url, const CVovidString* account,
                                   const CVovidString* password) {
    std::string user, pass;
    std::string target = splitUrl(url, "ftp", user, pass);
    ftpCredentials(account, password, user, pass);
    auto t = std::make_unique<XmlNetTransfer>();
    t->set(CURLOPT_URL, target.c_str());
    commonFtpOptions(*t);
    t->setCredentials(user, pass);
    t->startDownload();
    m_file = std::move(t);
}

// ---- sinks ----

XmlInternetByteSink::XmlInternetByteSink() = default;

XmlInternetByteSink::~XmlInternetByteSink() = default;

void XmlInternetByteSink::write(const unsigned char* bytes, unsigned long count) {
    if (!m_file) fail(0x114B);
    m_file->write(bytes, count);
}

int XmlInternetByteSink::flush() {
    if (!m_file) fail(0x114B);
    return 0;
}

void XmlInternetByteSink::close() {
    if (!m_file) return;
    std::unique_ptr<XmlNetTransfer> t = std::move(m_file);
    t->finish();
}

void XmlInternetByteSink::abort() {
    bool wasOpen = m_file != nullptr;
    m_file.reset();  // cuts the transfer short
    if (wasOpen) removeTarget();
}

XmlHttpPutByteSink::XmlHttpPutByteSink(const CVovidString& url, unsigned long length,
                                       const CVovidString& contentType, const CVovidString* account,
                                       const CVovidString* password)
    : m_length(length) {
    std::string type = NarrowUtf8(contentType);
    if (hasLineBreak(type)) fail(0x1142);
    std::string user, pass;
    std::string target = splitUrl(url, "http", user, pass);
    auto t = std::make_unique<XmlNetTransfer>();
    t->set(CURLOPT_URL, target.c_str());
    t->set(CURLOPT_PROTOCOLS_STR, "http");
    t->set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    t->set(CURLOPT_UPLOAD, 1L);
    t->set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(length));
    t->addHeader("Content-Type: " + type);
    // The length line of the product's own PUT, spelt as it has always gone out; the
    // client adds the standard Content-Length that ends an HTTP/1.0 body.
    t->addHeader("Conetent-Length: " + std::to_string(length));
    t->addHeader("Expect:");
    httpCredentials(*t, account, password, user, pass);
    m_file = std::move(t);
}

XmlHttpPutByteSink::~XmlHttpPutByteSink() {
    // Only a complete body is ever sent through; anything less is given up.
    try {
        if (m_file && m_sent == m_length)
            close();
        else
            abort();
    } catch (...) {
    }
}

void XmlHttpPutByteSink::write(const unsigned char* bytes, unsigned long count) {
    if (!m_file) fail(0x114B);
    if (count > m_length - m_sent) fail(0x1142);
    m_file->write(bytes, count);
    m_sent += count;
}

void XmlHttpPutByteSink::close() {
    if (!m_file) return;
    std::unique_ptr<XmlNetTransfer> t = std::move(m_file);
    if (m_sent != m_length) fail(0x114F);  // t goes, cutting the request short
    t->finish();
    long status = t->responseCode();
    if (status != 200 && status != 201 && status != 204) fail(0x114F);
}

void XmlHttpPutByteSink::abort() {
    m_file.reset();
}

XmlFtpByteSink::XmlFtpByteSink(const CVovidString& url, const CVovidString* account,
                               const CVovidString* password) {
    std::string target = splitUrl(url, "ftp", m_user, m_password);
    ftpCredentials(account, password, m_user, m_password);
    std::string name;
    splitFtpTarget(target, m_folderUrl, name);
    std::random_device rd;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(rd()));
    m_tempName = name + suffix;
    char* escaped =
        curl().easy_escape(nullptr, m_tempName.c_str(), static_cast<int>(m_tempName.size()));
    if (!escaped) fail(0x1102);
    std::string tempUrl = m_folderUrl + escaped;
    curl().free(escaped);
    auto t = std::make_unique<XmlNetTransfer>();
    t->set(CURLOPT_URL, tempUrl.c_str());
    commonFtpOptions(*t);
    t->setCredentials(m_user, m_password);
    t->set(CURLOPT_UPLOAD, 1L);
    // Runs in the target's folder once the server has confirmed the stored file.
    t->addPostCommand("RNFR " + m_tempName);
    t->addPostCommand("RNTO " + name);
    t->startUpload();
    m_file = std::move(t);
}

XmlFtpByteSink::~XmlFtpByteSink() {
    try {
        abort();
    } catch (...) {
    }
}

void XmlFtpByteSink::close() {
    if (!m_file) return;
    std::unique_ptr<XmlNetTransfer> t = std::move(m_file);
    try {
        t->finish();
    } catch (...) {
        t.reset();
        try {
            removeTarget();
        } catch (...) {
        }
        throw;
    }
}

void XmlFtpByteSink::removeTarget() {
    XmlNetTransfer t;
    t.set(CURLOPT_URL, m_folderUrl.c_str());
    commonFtpOptions(t);
    t.setCredentials(m_user, m_password);
    t.set(CURLOPT_NOBODY, 1L);
    t.addPostCommand("DELE " + m_tempName);
    t.perform();  // the outcome is not examined: there may be nothing to remove
}

}  // namespace RAVAZ
