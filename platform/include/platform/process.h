// Processes: start a program with an argument vector (never through a shell),
// wait for it, read its exit code, end it; open a document with the desktop's
// default handler; show a file with the configured viewer.
//
// Failures return a system error number (syserror.h): 2 the program was not
// found, 5 it may not be run, 193 it is not an executable, 8 no memory, ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ProcessOptions {
    std::string working_folder;  // empty: the caller's current folder
    std::string stdout_file;     // non-empty: standard output goes to this file, created anew
    int stdout_handle = -1;  // >= 0 (and no stdout_file): standard output goes to this open file
    bool stderr_to_stdout = false;  // standard error goes where standard output goes
};

// A started program. Move-only. Destroying a handle does not end the program;
// a program that is not waited for is reaped in the background.
class Process {
  public:
    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool valid() const { return pid_ > 0; }
    int pid() const { return pid_; }

    // True while the program has not ended.
    bool running();

    // Waits until the program ends or timeout_ms passes (negative: no limit).
    // True when it has ended; then exit_code() holds its code.
    bool wait(int timeout_ms = -1);

    // The exit code of an ended program; a program ended by a signal gives
    // 128 + the signal number. -1 while it runs.
    int exit_code() const { return exit_code_; }

    // Ends the program (SIGKILL) and waits for it. 0 or an error number.
    std::uint32_t kill();

  private:
    friend std::uint32_t start_process(const std::vector<std::string>&, const ProcessOptions&,
                                       Process&);
    bool reap(bool block);
    void release();
    int pid_ = -1;
    int exit_code_ = -1;
    bool ended_ = false;
};

// Starts argv[0] with the arguments argv[1..]. A program name without "/" is
// searched in PATH; a name ending in ".exe" (any case) that is not found as
// given is tried without that extension. 0 or an error number.
std::uint32_t start_process(const std::vector<std::string>& argv, const ProcessOptions& options,
                            Process& process);

// Starts a program and waits for it; *exit_code receives its exit code.
// 0 or an error number (of starting it).
std::uint32_t run_process(const std::vector<std::string>& argv, const ProcessOptions& options,
                          int* exit_code);

// Splits a command line into words as the suite's command lines are written:
// blanks separate words; double quotes group blanks into a word and are
// removed; 2n backslashes before a quote give n backslashes, 2n+1 give n and a
// literal quote; other backslashes stay as they are.
std::vector<std::string> split_command_line(std::string_view command_line);

// Opens a document or folder with the desktop's default handler (xdg-open),
// without waiting. 0 or an error number.
std::uint32_t open_document(std::string_view path);

// The program that shows error and log files when no viewer is configured:
// $VISUAL, else $EDITOR (each split into words), else xdg-open.
std::vector<std::string> default_viewer();

// Shows a file with viewer, without waiting. An empty viewer, or the
// Windows default "NOTEPAD.EXE"/"notepad", means default_viewer(); a viewer
// naming an existing file is that program; anything else is split as a
// command line. 0 or an error number.
std::uint32_t show_file(std::string_view viewer, std::string_view path);

}  // namespace plat
