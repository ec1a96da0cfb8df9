// Message boxes.
//
// One presenter shows every message box of a process. Window programs install
// the Qt one (qt_message.h), programs without a window use the standard-error
// one (the default), tests install a scripted one and answer from a queue.
//
// Text and caption are narrow text in the system code page (see codepage.h),
// exactly as the suite's message tables hold them; a presenter converts them
// only where it hands them to a display (UTF-16 for Qt, UTF-8 for a terminal).
//
// Style bits and results keep the system's values, so message tables and
// callers that compare results (6 = yes) work unchanged.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace plat {

enum MessageStyle : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbAbortRetryIgnore = 0x2,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbRetryCancel = 0x5,
    kMbTypeMask = 0xF,
    kMbIconStop = 0x10,  // also "error" / "hand"
    kMbIconQuestion = 0x20,
    kMbIconExclamation = 0x30,  // also "warning"
    kMbIconInformation = 0x40,
    kMbIconMask = 0xF0,
    kMbDefButton1 = 0x000,
    kMbDefButton2 = 0x100,
    kMbDefButton3 = 0x200,
    kMbDefMask = 0xF00,
    kMbSystemModal = 0x1000,  // accepted and treated as application modal
    kMbTaskModal = 0x2000,
};

enum MessageResult : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

// The results a style's button set offers, in button order ({6, 7} for kMbYesNo).
std::vector<int> message_buttons(unsigned style);
// The result of the style's default button (kMbDefButton2 on Yes/No gives 7).
int default_message_result(unsigned style);

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    // Shows one box and returns the result of the button chosen. owner may be null.
    virtual int show(QWidget* owner, std::string_view text, std::string_view caption,
                     unsigned style) = 0;
};

// Writes "caption: text" to standard error (as UTF-8) and answers with the
// default button.
class StderrMessagePresenter : public MessagePresenter {
  public:
    int show(QWidget* owner, std::string_view text, std::string_view caption,
             unsigned style) override;
};

// For tests: records each box and answers from a queue; with the queue empty
// it answers with the default button. Safe to use from several threads.
class ScriptedMessagePresenter : public MessagePresenter {
  public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned style = 0;
        int result = 0;
    };
    int show(QWidget* owner, std::string_view text, std::string_view caption,
             unsigned style) override;
    void queue_answer(int result);
    std::vector<Shown> shown() const;
    std::size_t count() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

// The process-wide presenter; null restores the standard-error one. The
// presenter is not owned and must outlive its use.
MessagePresenter& message_presenter();
void set_message_presenter(MessagePresenter* presenter);

// Shows a box through the current presenter.
int message_box(QWidget* owner, std::string_view text, std::string_view caption, unsigned style);

// Installs a presenter for the life of a scope (tests), restoring the previous one.
class ScopedMessagePresenter {
  public:
    explicit ScopedMessagePresenter(MessagePresenter* presenter);
    ~ScopedMessagePresenter();
    ScopedMessagePresenter(const ScopedMessagePresenter&) = delete;
    ScopedMessagePresenter& operator=(const ScopedMessagePresenter&) = delete;

  private:
    MessagePresenter* previous_;
};

}  // namespace plat
