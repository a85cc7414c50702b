/*
 * Holds the one process-wide state, built at the first call of shell(), and keeps the recent-file
 * list in order.
 */
#include "shell/shell_state.h"

#include <algorithm>

#include "shell/application_services.h"

namespace orvan {

ShellState& shell()
{
    static ShellState state;
    return state;
}

void addToRecentList(std::array<std::string, kRecentFileCount>& list, const std::string& path)
{
    const auto same = [&](const std::string& entry) { return sameIgnoringCase(entry, path); };
    auto found = std::find_if(list.begin(), list.end(), same);
    if (found == list.end())
        found = list.end() - 1;
    // With A B C D, opening C gives C A B D; a new E gives E A B C.
    std::rotate(list.begin(), found, found + 1);
    list.front() = path;
}

bool moduleInstalled(int bit)
{
    return (shell().installedModules & bit) != 0;
}

}  // namespace orvan
