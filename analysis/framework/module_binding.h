#pragma once

// The analysis module an analysis window holds: loaded by file name for the window's procedure
// code when the window is created or restored, told the shared objects through its announce
// entry, and let go (deferred, never while its code may be on the stack) when the window
// closes. Entries are looked up by name at each use and never called when missing.

#include <string>

#include "analysis/framework/procedure_codes.h"
#include "platform/plugin_library.h"
#include "records/export.h"

namespace orvan {

// Loads the module file and calls its announce entry with the application object, the shared
// interpretive-text buffer and the Commentator-append flag. A file that cannot be loaded, or
// that lacks its announce entry, shows message 1088 and gives an unloaded library.
ORVAN_EXPORT platform::PluginLibrary loadAnnouncedModule(const ModuleFile& module);

// Calls the loaded module's announce entry with the shared objects; false after message 1088
// when the module has none.
ORVAN_EXPORT bool announceModule(const platform::PluginLibrary& library, const ModuleFile& module);

// Fills the customer procedure table from the module's CustomSetStructures (message 1088 when
// it has none) and keeps the procedure count, at most ten. The count, or 0.
ORVAN_EXPORT int refreshCustomProcedures(const platform::PluginLibrary& customModule);

class ORVAN_EXPORT AnalysisModule {
public:
    AnalysisModule() = default;
    AnalysisModule(AnalysisModule&&) noexcept = default;
    AnalysisModule& operator=(AnalysisModule&& other) noexcept;
    ~AnalysisModule();

    // Loads and announces the module of the slot's procedure code, unless this holder already
    // holds a module; a built-in code loads nothing. Nothing happens for an empty slot.
    void LoadModule(int slot);
    // Takes over a module that a launch has loaded and announced.
    void adopt(platform::PluginLibrary library)
    {
        release();
        library_ = std::move(library);
    }

    bool isLoaded() const { return library_.isLoaded(); }
    const platform::PluginLibrary& library() const { return library_; }

    // The entry, or null when the module is not loaded or lacks it. For entries whose absence
    // is part of the protocol (an input dialog, the added-text entry).
    template <class Fn> Fn* find(const std::string& name) const
    {
        return name.empty() ? nullptr : library_.entry<Fn>(name.c_str());
    }

    // The entry, or null after message 1088 when the module is not loaded or lacks it.
    template <class Fn> Fn* bind(const std::string& name) const
    {
        Fn* address = find<Fn>(name);
        if (!address)
            reportMissingEntry();
        return address;
    }

    // The procedure's entry of that kind, named by the code table.
    template <class Fn> Fn* bind(int code, EntryKind kind) const { return bind<Fn>(entryName(code, kind)); }

    // Lets go of the module once the current command has returned.
    void release();

private:
    static void reportMissingEntry();

    platform::PluginLibrary library_;
};

}  // namespace orvan
