// Starting programs with posix_spawn (argument vectors, never a shell).
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/syserror.h"

extern char** environ;

namespace plat {
namespace {

bool ends_with_exe(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view ext = name.substr(name.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 'e' && (ext[2] | 0x20) == 'x' &&
           (ext[3] | 0x20) == 'e';
}

// 0 when path is a runnable file, else an errno value.
int runnable(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno;
    // A folder can also pass the X_OK test, as execute permission on it means search.
    if (S_ISDIR(st.st_mode)) return EACCES;
    return ::access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

// Finds the file to run for a program name: a name with "/" is taken as a
// path, any other is searched in PATH. 0 or an errno value.
int resolve_one(const std::string& name, std::string& path) {
    if (name.find('/') != std::string::npos) {
        path = name;
        return runnable(path);
    }
    const char* env = std::getenv("PATH");
    std::string_view dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    // Remembers the first error that says more than "not found": a file without execute permission
    // in one folder and nothing in the others gives EACCES.
    int first_error = ENOENT;
    while (true) {
        std::size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        // An empty PATH entry would mean the current folder; programs are
        // never looked for there.
        if (!dir.empty()) {
            std::string candidate;
            candidate.reserve(dir.size() + 1 + name.size());
            candidate.append(dir).append(1, '/').append(name);
            int e = runnable(candidate);
            if (e == 0) {
                path = std::move(candidate);
                return 0;
            }
            if (e != ENOENT && e != ENOTDIR && first_error == ENOENT) first_error = e;
        }
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return first_error;
}

// Tries the name as given, then without ".exe", so "conv.exe" can start "conv". When neither is
// found the first ENOENT stands; any other outcome of the second try is the result.
int resolve(const std::string& name, std::string& path) {
    int e = resolve_one(name, path);
    if (e == ENOENT && ends_with_exe(name)) {
        int e2 = resolve_one(name.substr(0, name.size() - 4), path);
        if (e2 != ENOENT) return e2;
    }
    return e;
}

std::uint32_t fail(int errno_value) {
    return set_last_error_from_errno(errno_value);
}

// Follows the shell's convention for a program ended by a signal: SIGKILL, 9, gives 137.
int decode_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

Process::Process(Process&& other) noexcept
    : pid_(other.pid_), exit_code_(other.exit_code_), ended_(other.ended_) {
    // Without a pid the moved-from object neither waits for the program nor reaps it.
    other.pid_ = -1;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        release();
        pid_ = other.pid_;
        exit_code_ = other.exit_code_;
        ended_ = other.ended_;
        other.pid_ = -1;
    }
    return *this;
}

Process::~Process() {
    release();
}

// Lets go of the program without stopping it. The thread holds only a copy of the pid, so it can
// outlive this object. If no thread can be started the exception is swallowed, because the
// destructor calls this.
void Process::release() {
    if (pid_ > 0 && !ended_) {
        // Nobody waits for this program any more: reap it when it ends, so it
        // does not stay behind as a zombie.
        int pid = pid_;
        try {
            std::thread([pid] {
                int status;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        } catch (...) {
        }
    }
    pid_ = -1;
}

// True once the program has ended, or when there is none. The status can be collected from waitpid
// only once, so ended_ and exit_code_ keep it for later calls.
bool Process::reap(bool block) {
    if (ended_) return true;
    if (pid_ <= 0) return true;
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (r == pid_) {
            ended_ = true;
            exit_code_ = decode_status(status);
            return true;
        }
        if (r == 0) return false;
        if (errno == EINTR) continue;
        // Already reaped elsewhere (or children are ignored): it has ended.
        ended_ = true;
        // exit_code_ is left as it was, -1 from start_process, since the status is lost.
        return true;
    }
}

bool Process::running() {
    return valid() && !reap(false);
}

// A negative timeout waits without limit, and 0 looks once. Otherwise it polls, as waitpid takes
// no timeout; the pauses go 1, 2, 4, 8, 16 and then 32 ms, where the doubling stops, and are cut
// short at the deadline.
bool Process::wait(int timeout_ms) {
    if (!valid()) return true;
    if (timeout_ms < 0) return reap(true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    auto pause = std::chrono::milliseconds(1);
    while (!reap(false)) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        if (pause < std::chrono::milliseconds(20)) pause *= 2;
    }
    return true;
}

std::uint32_t Process::kill() {
    if (!valid()) return fail(EINVAL);
    if (reap(false)) return 0;
    if (::kill(pid_, SIGKILL) != 0 && errno != ESRCH) return fail(errno);
    reap(true);
    return 0;
}

std::uint32_t start_process(const std::vector<std::string>& argv, const ProcessOptions& options,
                            Process& process) {
    // Lets go of a program the object still holds, and leaves it empty if the start fails.
    process = Process();
    if (argv.empty() || argv[0].empty()) return fail(EINVAL);
    std::string path;
    if (int e = resolve(argv[0], path)) return fail(e);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which has to stay unchanged until posix_spawn returns; the
    // list ends with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (int e = posix_spawn_file_actions_init(&actions)) return fail(e);
    if (int e = posix_spawnattr_init(&attr)) {
        posix_spawn_file_actions_destroy(&actions);
        return fail(e);
    }
    // The posix_spawn calls return their error number instead of setting errno. The first failure
    // is kept in e and skips the later steps, and both objects are destroyed either way.
    int e = 0;
    // The output file is named relative to the caller's folder, so it is
    // opened before changing to the working folder.
    if (!options.stdout_file.empty()) {
        e = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdout_file.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (options.stdout_handle >= 0) {
        e = posix_spawn_file_actions_adddup2(&actions, options.stdout_handle, STDOUT_FILENO);
    }
    // Actions run in the order added, so stderr is copied after stdout has its new target and goes
    // to the same place.
    if (!e && options.stderr_to_stdout)
        e = posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!e && !options.working_folder.empty())
        e = posix_spawn_file_actions_addchdir_np(&actions, options.working_folder.c_str());
    // Blocked and ignored signals would pass on to the new program, so it starts with none blocked
    // and all at their default action.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if (!e) e = posix_spawnattr_setsigmask(&attr, &none);
    if (!e) e = posix_spawnattr_setsigdefault(&attr, &all);
    if (!e) e = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (!e) e = posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (e) return fail(e);
    process.pid_ = pid;
    process.ended_ = false;
    process.exit_code_ = -1;
    return 0;
}

// The result tells only whether the program could be started; how it ended goes into exit_code.
std::uint32_t run_process(const std::vector<std::string>& argv, const ProcessOptions& options,
                          int* exit_code) {
    Process p;
    if (std::uint32_t e = start_process(argv, options, p)) return e;
    p.wait();
    if (exit_code) *exit_code = p.exit_code();
    return 0;
}

// Splits by the Windows rules for quotes and backslashes: backslashes count as escapes only before
// a quote. Three and a quote give one backslash and a plain quote; two and a quote give one
// backslash, and the quote then opens or closes a quoted part. An unclosed quote runs to the end
// of the line.
std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    bool in_word = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(std::move(current));
            current.clear();
            in_word = false;
            ++i;
            continue;
        }
        // Set before the quote is looked at, so "" gives an empty word.
        in_word = true;
        if (c == '\\') {
            std::size_t n = 0;
            while (i + n < line.size() && line[i + n] == '\\') ++n;
            if (i + n < line.size() && line[i + n] == '"') {
                current.append(n / 2, '\\');
                if (n % 2) {
                    current += '"';
                    i += n + 1;
                } else {
                    i += n;  // the quote is handled next
                }
            } else {
                current.append(n, '\\');
                i += n;
            }
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else {
            current += c;
        }
        ++i;
    }
    if (in_word) words.push_back(std::move(current));
    return words;
}

// Returns once xdg-open is started; the end of p then hands the process to the reaping thread.
std::uint32_t open_document(std::string_view path) {
    Process p;
    return start_process({"xdg-open", std::string(path)}, {}, p);
}

// The variables may hold arguments, so "less -R" gives two words; a value of blanks gives none and
// the next is tried.
std::vector<std::string> default_viewer() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            auto words = split_command_line(v);
            if (!words.empty()) return words;
        }
    }
    return {"xdg-open"};
}

std::uint32_t show_file(std::string_view viewer, std::string_view path) {
    std::size_t first = viewer.find_first_not_of(" \t");
    viewer = first == std::string_view::npos ? std::string_view() : viewer.substr(first);
    viewer = viewer.substr(0, viewer.find_last_not_of(" \t") + 1);
    // The settings of the Windows programs name Notepad as their default viewer.
    std::string base(viewer.substr(viewer.find_last_of("/\\") + 1));
    for (char& c : base) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    std::vector<std::string> argv;
    struct stat st;
    if (viewer.empty() || base == "notepad" || base == "notepad.exe") {
        argv = default_viewer();
    } else if (::stat(std::string(viewer).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // An existing file is taken whole, so a path with spaces needs no quotes.
        argv = {std::string(viewer)};
    } else {
        argv = split_command_line(viewer);
        if (argv.empty()) argv = default_viewer();
    }
    // Added after the splitting, so a path with spaces stays one argument.
    argv.emplace_back(path);
    Process p;
    return start_process(argv, {}, p);
}

}  // namespace plat
