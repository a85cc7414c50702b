#include "platform/plugin_library.h"

#include <QCoreApplication>
#include <QTimer>

#include <dlfcn.h>

#include <vector>

#include "platform/install_paths.h"

namespace platform {

PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), file_(std::move(other.file_)), error_(std::move(other.error_))
{
}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept
{
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, nullptr);
        file_ = std::move(other.file_);
        error_ = std::move(other.error_);
    }
    return *this;
}

PluginLibrary::~PluginLibrary() { reset(); }

PluginLibrary PluginLibrary::open(const std::filesystem::path& file)
{
    PluginLibrary library;
    library.file_ = file;
    dlerror();
    library.handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.handle_) {
        const char* why = dlerror();
        library.error_ = "Module " + file.string() + " cannot be loaded: " + (why ? why : "unknown reason");
    }
    return library;
}

PluginLibrary PluginLibrary::openModule(std::string_view moduleName) { return open(modulePath(moduleName)); }

void* PluginLibrary::symbol(const char* name) const
{
    if (!handle_) {
        error_ = "Module " + file_.string() + " is not loaded; entry " + name + " is not available";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address)
        error_ = "Module " + file_.string() + " has no entry " + name;
    return address;
}

void PluginLibrary::reset()
{
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

bool PluginLibrary::isResident(const std::filesystem::path& file)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

namespace {

std::vector<PluginLibrary>& pendingReleases()
{
    static std::vector<PluginLibrary> pending;
    return pending;
}

}  // namespace

void releaseLater(PluginLibrary library)
{
    if (!library.isLoaded())
        return;
    auto& pending = pendingReleases();
    const bool firstPending = pending.empty();
    pending.push_back(std::move(library));
    if (firstPending && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { releaseDeferredLibraries(); });
}

void releaseDeferredLibraries()
{
    // Releasing may run a library's exit code, which may hand over further libraries.
    while (!pendingReleases().empty()) {
        std::vector<PluginLibrary> releasing = std::move(pendingReleases());
        pendingReleases().clear();
        releasing.clear();
    }
}

}  // namespace platform
