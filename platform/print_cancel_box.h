#pragma once

// The modeless box a print job shows while it runs: its buttons tell the job to end. The
// window it belongs to is disabled while the box is up, since it waits for the job.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "records/export.h"

class QWidget;

namespace platform {

class ResourceModule;

class ORVAN_EXPORT PrintCancelBox {
public:
    // A button of the box was pressed (its control id).
    using CommandHandler = std::function<void(int id)>;

    // Builds the box from the module's template, centres it on the screen and shows it; the
    // owner (none: a top-level box) is disabled until the box is released.
    PrintCancelBox(const ResourceModule& module, std::string_view templateName, QWidget* owner,
                   CommandHandler onCommand);
    ~PrintCancelBox();
    PrintCancelBox(const PrintCancelBox&) = delete;
    PrintCancelBox& operator=(const PrintCancelBox&) = delete;

    void setCaption(const std::string& caption);
    // Enables the owner again and hides the box. The box may be handling its own button, so it
    // goes only with the object.
    void release();
    // The box while it is shown, else null.
    QWidget* window() const;

    // Whether boxes can be shown at all (a program with windows).
    static bool canShow();
    // Lets the events that are waiting through, the box's buttons among them.
    static void pumpEvents();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
