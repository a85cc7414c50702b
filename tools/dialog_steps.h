#pragma once

// The dialogs of a headless run: every message box answered and written to the error stream,
// every file dialog cancelled (or answered with the one file the run names), and the dialogs of
// each step of the run (a launch, the options of an item, Save Results, a sheet command, ...)
// filled as a user fills them and accepted with OK, which runs the dialog's own checks.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace orvan::run {

struct Message {
    int id = 0;
    std::string text; // Windows-1252
};

// Every message box is answered with its default button, or a question with the answer the
// run gave for it, and written to the error stream.
class MessageLog {
public:
    explicit MessageLog(std::ostream& err);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Later questions take the answer (6 Yes, 7 No, 2 Cancel where a question offers it).
    void answerQuestions(int answer) { answer_ = answer; }
    std::size_t count() const { return shown_.size(); }
    const Message& last() const { return shown_.back(); }

private:
    std::vector<Message> shown_;
    int answer_ = 0;
    platform::MessageBoxHook previous_;
};

// A run has nobody to choose a file: every file dialog is cancelled, and said so on the error
// stream, but for an open dialog that a step of the run answers with its file.
class FileDialogRefusal {
public:
    explicit FileDialogRefusal(std::ostream& err);
    ~FileDialogRefusal();
    FileDialogRefusal(const FileDialogRefusal&) = delete;
    FileDialogRefusal& operator=(const FileDialogRefusal&) = delete;

    // The next open dialog chooses the file (its path in the program's encoding).
    void answerNextOpen(std::string path) { nextOpen_ = std::move(path); }

private:
    std::optional<std::string> nextOpen_;
    platform::FileDialogHook previous_;
};

// A value for a control in the program's encoding, in the order of the command line. For a
// Save Results row, pairedText goes into the edit field that pairs with the check box.
struct Setting {
    int control = 0;
    std::string value;
    std::optional<std::string> pairedText;
    int order = 0;
};

// The --dialog T:ID=VALUE settings of a run by template, and the templates its dialogs had.
class TemplateSettings {
public:
    void add(int templateId, Setting setting) { settings_.emplace_back(templateId, std::move(setting)); }
    std::vector<Setting> of(int templateId) const;
    void opened(int templateId) { opened_.insert(templateId); }
    // The first template given settings that no dialog of the run had; 0 when each had one.
    int unopened() const;

private:
    std::vector<std::pair<int, Setting>> settings_;
    std::set<int> opened_;
};

// What the dialog steps of a run share.
struct RunDialogs {
    MessageLog& messages;
    TemplateSettings& templates;
    // --list-fields: where the launch's dialogs list their fields; none in any other run.
    std::ostream* fieldList = nullptr;
};

// The edit fields a user can type into in the dialog as it stands, as a line
// "=== fields ITEM TEMPLATE: ID ..." (item 0: the launch's dialogs).
void listFields(platform::DialogSession& session, int item, std::ostream& out);

// A driver for every dialog that opens: what drive throws (it asked something of the dialog that
// the dialog does not allow) goes to failed, unless something failed before, and cancels it.
platform::DialogDriver guardedDriver(std::function<void(platform::DialogSession&)> drive,
                                     std::optional<std::string>& failed);

// Where a step's settings go among the dialogs it opens.
enum class StepDialogs {
    // An analysis' launch: its fields counted over its dialogs in the order they open (each
    // dialog's fields are its own), each setting into the first dialog that has its control.
    Launch,
    // The first dialog takes every setting and must have its controls; later ones are accepted.
    First,
    // Each setting into every dialog that has its control.
    Every,
};

// The dialogs of one step, each filled and accepted with OK. A dialog opened by a push button
// that a setting pressed takes only the --dialog settings of its template, then OK. After a
// refusal or a setting that cannot be made, every further dialog is cancelled.
class DialogStep {
public:
    DialogStep(StepDialogs kind, std::vector<Setting> settings, const RunDialogs& run,
               std::map<int, std::string> fields = {});
    ~DialogStep();
    DialogStep(const DialogStep&) = delete;
    DialogStep& operator=(const DialogStep&) = delete;

    // kRunDone, or what went wrong written to the error stream (a refusal's message is there
    // already) and its status.
    int outcome(const std::string& where, std::ostream& err) const;
    // Whether a dialog of the step itself opened.
    bool opened() const { return opened_ > 0; }

private:
    struct Planned {
        const Setting* setting;
        std::size_t stepIndex; // the step's setting, or npos for a template's
    };

    void drive(platform::DialogSession& session);
    std::optional<std::string> set(platform::DialogSession& session, platform::DialogItem& item,
                                   const std::string& value);
    void typeFields(platform::DialogSession& session);
    void accept(platform::DialogSession& session, bool stayingRefuses);
    void stop(platform::DialogSession& session, std::string why);

    StepDialogs kind_;
    std::vector<Setting> settings_;
    std::vector<bool> applied_;
    std::map<int, std::string> fields_;
    std::set<int> placed_;
    RunDialogs run_;
    platform::DialogDriver previous_;
    int opened_ = 0;       // dialogs of the step itself
    int fieldsBefore_ = 0; // fields of the launch's dialogs before the open one
    int setting_ = 0;      // values being set: a dialog that opens meanwhile, one of them opened
    std::size_t messagesAtSetting_ = 0; // messages shown before the value being set
    bool refused_ = false;
    std::optional<std::string> failed_;
};

} // namespace orvan::run
