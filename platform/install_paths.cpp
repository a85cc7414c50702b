/*
 * Finds the program's folders relative to the running executable, so that a tree keeping its
 * layout can stand anywhere. The module and resource folders can each be replaced by an
 * environment variable, read afresh at each call, and plug-in files are named inside the module
 * folder. No path built here is checked for existence.
 */
#include "platform/install_paths.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path fromEnvironment(const char* name, const std::filesystem::path& fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value && *value)
        return std::filesystem::path(value);
    return fallback;
}

}  // namespace

std::filesystem::path executableDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return exe.parent_path();
}

std::filesystem::path moduleDirectory()
{
    return fromEnvironment("ORVAN_MODULE_DIR", executableDirectory() / ".." / "lib" / "orvan" / "modules");
}

std::filesystem::path resourceDirectory()
{
    return fromEnvironment("ORVAN_RESOURCE_DIR", executableDirectory() / ".." / "share" / "orvan" / "resources");
}

std::filesystem::path modulePath(std::string_view moduleName)
{
    // The last extension alone is cut: "Brisk.El.DLL" gives "brisk.el.so".
    std::string name(moduleName);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return moduleDirectory() / (name + ".so");
}

}  // namespace platform
