/*
 * Shows message boxes through the installed presenter and works out the button a box answers with
 * by default. A call goes from message_box_of_kind or message_box to the current presenter; with
 * none installed it goes to one that writes to stderr and answers at once. Texts may carry paths
 * between two control characters, and the presenters here split the text at these marks or strip
 * them, because a path's bytes are not converted as the rest is. The current presenter is one
 * atomic pointer shared by the whole process, and it is not owned here.
 */
#include "platform/message.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/message_kind.h"
#include "platform/message_path.h"

namespace plat {

std::vector<int> message_buttons(unsigned style) {
    switch (style & kMbTypeMask) {
        case kMbOkCancel:
            return {kIdOk, kIdCancel};
        case kMbAbortRetryIgnore:
            return {kIdAbort, kIdRetry, kIdIgnore};
        case kMbYesNoCancel:
            return {kIdYes, kIdNo, kIdCancel};
        case kMbYesNo:
            return {kIdYes, kIdNo};
        case kMbRetryCancel:
            return {kIdRetry, kIdCancel};
        default:
            return {kIdOk};
    }
}

// The default-button bits shifted down by 8 give an index: 0x100 becomes 1, which is kIdNo for
// kMbYesNo, while 0x200 becomes 2, past its two buttons, and gives kIdYes.
int default_message_result(unsigned style) {
    std::vector<int> buttons = message_buttons(style);
    std::size_t index = (style & kMbDefMask) >> 8;
    // A default button beyond the set falls back to the first, as the system does.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

namespace {
// Control characters that no message text and no file name of the suite holds.
constexpr char kPathOpen = '\x01';
constexpr char kPathClose = '\x02';
}  // namespace

std::string shown_path(std::string_view path) {
    std::string out;
    out.reserve(path.size() + 2);
    out += kPathOpen;
    out += path;
    out += kPathClose;
    return out;
}

// The pieces are views into text, so they last no longer than its bytes. "see ", then "/a" between
// marks, then " now" gives three pieces, the middle one a path; an empty path gives no piece.
std::vector<MessagePiece> message_pieces(std::string_view text) {
    std::vector<MessagePiece> pieces;
    while (!text.empty()) {
        const std::size_t open = text.find(kPathOpen);
        if (open != 0) {
            pieces.push_back({text.substr(0, open), false});
            if (open == std::string_view::npos) break;
            text.remove_prefix(open);
        }
        text.remove_prefix(1);
        // A path whose closing mark is missing runs to the end of the text.
        const std::size_t close = std::min(text.find(kPathClose), text.size());
        if (close != 0) pieces.push_back({text.substr(0, close), true});
        text.remove_prefix(std::min(close + 1, text.size()));
    }
    return pieces;
}

// Works in place: the write position never passes the read position, so the shorter text fits in
// the same buffer.
void remove_path_marks(char* text) {
    char* to = text;
    for (const char* from = text; *from != '\0'; ++from)
        if (*from != kPathOpen && *from != kPathClose) *to++ = *from;
    *to = '\0';
}

std::string without_path_marks(std::string_view text) {
    std::string out;
    for (const MessagePiece& piece : message_pieces(text)) out += piece.bytes;
    return out;
}

int StderrMessagePresenter::show(QWidget*, std::string_view text, std::string_view caption,
                                 unsigned style) {
    std::string line = to_utf8(caption);
    if (!line.empty()) line += ": ";
    // The terminal shows a path as the file system's bytes, UTF-8 as the text.
    for (const MessagePiece& piece : message_pieces(text))
        line += piece.path ? std::string(piece.bytes) : to_utf8(piece.bytes);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return default_message_result(style);
}

int ScriptedMessagePresenter::show(QWidget*, std::string_view text, std::string_view caption,
                                   unsigned style) {
    std::lock_guard lock(mutex_);
    int result = default_message_result(style);
    // Each queued answer serves one box, in order; with the queue empty the default button
    // answers.
    if (!answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back(Shown{without_path_marks(text), std::string(caption), style, result});
    return result;
}

void ScriptedMessagePresenter::queue_answer(int result) {
    std::lock_guard lock(mutex_);
    answers_.push_back(result);
}

std::vector<ScriptedMessagePresenter::Shown> ScriptedMessagePresenter::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::size_t ScriptedMessagePresenter::count() const {
    std::lock_guard lock(mutex_);
    return shown_.size();
}

void ScriptedMessagePresenter::clear() {
    std::lock_guard lock(mutex_);
    shown_.clear();
    answers_.clear();
}

namespace {
StderrMessagePresenter g_stderr_presenter;
std::atomic<MessagePresenter*> g_presenter{nullptr};
}  // namespace

MessagePresenter& message_presenter() {
    MessagePresenter* p = g_presenter.load();
    return p ? *p : g_stderr_presenter;
}

// A null presenter brings back the stderr one. The presenter must outlive its installation, since
// only the pointer is kept.
void set_message_presenter(MessagePresenter* presenter) {
    g_presenter.store(presenter);
}

int message_box(QWidget* owner, std::string_view text, std::string_view caption, unsigned style) {
    return message_presenter().show(owner, text, caption, style);
}

int message_box_of_kind(QWidget* owner, std::string_view text, std::string_view caption, int kind) {
    unsigned style = kMbOk;
    switch (kind) {
        case kKindInformation:
            style = kMbOk | kMbIconInformation;
            break;
        case kKindPlain:
            break;
        case kKindWarning:
            style = kMbOk | kMbIconExclamation;
            break;
        case kKindError:
            style = kMbOk | kMbIconStop;
            break;
        case kKindQuestion:
            style = kMbYesNo | kMbIconQuestion;
            break;
        default:
            // An unknown kind shows nothing and returns 0.
            return 0;
    }
    return message_box(owner, text, caption, style);
}

ScopedMessagePresenter::ScopedMessagePresenter(MessagePresenter* presenter)
    : previous_(g_presenter.exchange(presenter)) {}

// Scopes that nest have to end in reverse order, or an older presenter would be put back over a
// newer one.
ScopedMessagePresenter::~ScopedMessagePresenter() {
    g_presenter.store(previous_);
}

}  // namespace plat
