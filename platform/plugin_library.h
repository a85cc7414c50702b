#pragma once

// Plug-in libraries loaded by file name, with entries bound by name. Each holder owns one
// reference; the library is unloaded when the last holder lets it go. A library whose code may
// still be on the stack is handed to releaseLater instead of being destroyed in place.

#include <filesystem>
#include <string>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(PluginLibrary&& other) noexcept;
    PluginLibrary& operator=(PluginLibrary&& other) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    // Loads the file. On failure the result is not loaded and error() says why; a file that the
    // address space has no room for raises MemoryError instead, as it is not a missing module.
    static PluginLibrary open(const std::filesystem::path& file);
    // Loads a module by the name the program gives it (see modulePath).
    static PluginLibrary openModule(std::string_view moduleName);

    bool isLoaded() const { return handle_ != nullptr; }
    explicit operator bool() const { return isLoaded(); }
    const std::filesystem::path& file() const { return file_; }
    const std::string& error() const { return error_; }

    // The entry of that name as a typed pointer, or null (and error() set) when the library is
    // not loaded or has no such entry. Fn is one of the entry types of records/.
    template <class Fn>
    Fn* entry(const char* name) const
    {
        return reinterpret_cast<Fn*>(symbol(name));
    }
    void* symbol(const char* name) const;

    // Lets go of this holder's reference now.
    void reset();

    // Whether the file is loaded in this process by anybody (without loading it).
    static bool isResident(const std::filesystem::path& file);

private:
    void* handle_ = nullptr;
    std::filesystem::path file_;
    mutable std::string error_;
};

// Hands the library over for release once the current command has returned: on the next turn
// of the event loop, or at the next releaseDeferredLibraries.
ORVAN_EXPORT void releaseLater(PluginLibrary library);
ORVAN_EXPORT void releaseDeferredLibraries();

}  // namespace platform
