#pragma once

// A modeless box built from a dialog template that stays up while a long operation runs: the
// box a print job shows, whose buttons tell the job to end (the window it belongs to is
// disabled meanwhile, since it waits for the job), or a notice without behaviour of its own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "records/export.h"

class QWidget;

namespace platform {

class ResourceModule;

class ORVAN_EXPORT ModelessBox {
public:
    // A button of the box was pressed (its control id).
    using CommandHandler = std::function<void(int id)>;

    struct Options {
        QWidget* owner = nullptr;  // none: a top-level box
        bool disableOwner = false; // the owner waits until the box is released
        bool topmost = false;
        bool activate = true; // false: a notice that leaves the focus where it is
        CommandHandler onCommand;
    };

    // Builds the box from the module's template, centres it on the screen and shows it.
    ModelessBox(const ResourceModule& module, std::string_view templateName, Options options);
    ModelessBox(const ResourceModule& module, int templateId, Options options);
    ~ModelessBox();
    ModelessBox(const ModelessBox&) = delete;
    ModelessBox& operator=(const ModelessBox&) = delete;

    void setCaption(const std::string& caption);
    // Enables a disabled owner again and hides the box. The box may be handling its own button,
    // so it goes only with the object.
    void release();
    // The box while it is shown, else null.
    QWidget* window() const;

    // Whether boxes can be shown at all (a program with windows).
    static bool canShow();
    // Lets the events that are waiting through, the box's buttons among them.
    static void pumpEvents();

private:
    struct Impl;
    void show(Options options);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
