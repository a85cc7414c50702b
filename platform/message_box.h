#pragma once

// The one message-box service of the program. Every message the user is shown goes through
// showMessageBox. Tests and the headless driver install an answering hook, which also sees
// what would have been shown; with no hook a real, modal box is shown (or, with no GUI, the
// text goes to standard error and the default button is taken).

#include <functional>
#include <string>
#include <vector>

#include "records/export.h"

namespace platform {

// Button sets, icons and default-button flags keep their familiar numeric values, since
// stored answers and callers compare against them.
enum MessageBoxStyle : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbAbortRetryIgnore = 0x2,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbRetryCancel = 0x5,
    kMbIconStop = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconExclamation = 0x30,
    kMbIconInformation = 0x40,
    kMbDefButton2 = 0x100,
    kMbDefButton3 = 0x200,
    kMbTaskModal = 0x2000,
};
inline constexpr unsigned kMbButtonMask = 0xF;
inline constexpr unsigned kMbIconMask = 0xF0;
inline constexpr unsigned kMbDefaultMask = 0xF00;

enum MessageBoxAnswer : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

struct MessageBoxRequest {
    std::string text;      // Windows-1252
    std::string caption;   // Windows-1252
    unsigned style = kMbOk;
    int messageId = 0;     // the string id the text came from; 0 for a literal text
};

// The answer a box gives when its default button is pressed.
ORVAN_EXPORT int defaultAnswer(unsigned style);

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs the hook (an empty function removes it) and returns the previous one.
ORVAN_EXPORT MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

ORVAN_EXPORT int showMessageBox(const MessageBoxRequest& request);
ORVAN_EXPORT int showMessageBox(std::string text, std::string caption, unsigned style = kMbOk, int messageId = 0);

// Installs an answering hook for its lifetime: records every request and answers from a queue
// of answers, then with each box's default button. Restores the previous hook when destroyed.
class ORVAN_EXPORT MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    std::vector<int> shownIds() const;
    void clear() { shown_.clear(); }

private:
    std::vector<MessageBoxRequest> shown_;
    std::vector<int> answers_;
    MessageBoxHook previous_;
};

}  // namespace platform
