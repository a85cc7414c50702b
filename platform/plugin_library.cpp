#include "platform/plugin_library.h"

#include <QCoreApplication>
#include <QTimer>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/memory_watch.h"

namespace platform {
namespace {

// The address space a library's loadable segments take, from its program headers; 0 when the
// file is no 64-bit ELF object.
std::uint64_t loadSpan(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_phentsize != sizeof(Elf64_Phdr) || !in.seekg(header.e_phoff))
        return 0;
    std::uint64_t low = UINT64_MAX;
    std::uint64_t high = 0;
    for (int n = 0; n < header.e_phnum; ++n) {
        Elf64_Phdr segment{};
        if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment))
            return 0;
        if (segment.p_type == PT_LOAD && segment.p_memsz <= UINT64_MAX - segment.p_vaddr) {
            low = std::min(low, segment.p_vaddr);
            high = std::max(high, segment.p_vaddr + segment.p_memsz);
        }
    }
    return high > low ? high - low : 0;
}

// Whether the loader gave up on a file that is there for want of memory. Its reason says so when
// its own records found no room (the system's text for ENOMEM, in the same language), not when
// the file's segments could not be mapped: the address space is then asked whether it has room
// for them.
bool loaderLackedMemory(const std::filesystem::path& file, const std::string& why)
{
    if (why.find(std::strerror(ENOMEM)) != std::string::npos)
        return true;
    const std::uint64_t span = loadSpan(file);
    return span > 0 && span <= SIZE_MAX && !addressSpaceHasRoomFor(static_cast<std::size_t>(span));
}

} // namespace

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
        const std::string reason = why ? why : "unknown reason";
        // A module that is there but does not fit is no module that is missing.
        if (loaderLackedMemory(file, reason))
            throw MemoryError();
        library.error_ = "Module " + file.string() + " cannot be loaded: " + reason;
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
