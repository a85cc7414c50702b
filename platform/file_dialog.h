#pragma once

// The one service behind the program's open and save file dialogs. With no hook installed a
// real, modal dialog is shown; tests and the headless driver install a hook that answers
// instead and sees what would have been asked.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/export.h"

class QFileDialog;

namespace platform {

struct FileDialogRequest {
    bool save = false;            // a save dialog (asks before replacing a file)
    std::string title;            // Windows-1252
    std::string filter;           // "description|pattern|...||"
    std::string defaultExtension; // added to a chosen name that has none
    std::string initialFolder;    // empty: the current folder
    std::string proposedName;
};

// The chosen full path (Windows-1252); nullopt when the dialog was cancelled.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Installs the hook (an empty function removes it) and returns the previous one.
ORVAN_EXPORT FileDialogHook setFileDialogHook(FileDialogHook hook);

ORVAN_EXPORT std::optional<std::string> askFileName(const FileDialogRequest& request);

// What the real dialog is made to be for the request: an open dialog for an existing file, or a
// save dialog that adds the default extension and asks before it replaces a file.
ORVAN_EXPORT void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The filter as the toolkit's dialog reads it: "description (patterns)" entries apart by ";;",
// the patterns apart by blanks ("*.kd3;*.kd" would match no file), "*.*" as "*" (every file,
// dotted or not).
ORVAN_EXPORT std::string qtFileFilter(const std::string& filter);

// Installs an answering hook for its lifetime: records every request and answers from a queue
// (an empty queue cancels). Restores the previous hook when destroyed.
class ORVAN_EXPORT FileDialogRecorder {
public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void queueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    const std::vector<FileDialogRequest>& asked() const { return asked_; }

private:
    std::vector<FileDialogRequest> asked_;
    std::vector<std::optional<std::string>> answers_;
    FileDialogHook previous_;
};

} // namespace platform
