#include "shell/shell_state.h"

#include <algorithm>

namespace orvan {

ShellState& shell()
{
    static ShellState state;
    return state;
}

void addToRecentList(std::array<std::string, kRecentFileCount>& list, const std::string& path)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    const auto same = [&](const std::string& entry) {
        return entry.size() == path.size() &&
               std::equal(entry.begin(), entry.end(), path.begin(), [&](char a, char b) { return upper(a) == upper(b); });
    };
    auto found = std::find_if(list.begin(), list.end(), same);
    if (found == list.end())
        found = list.end() - 1;
    std::rotate(list.begin(), found, found + 1);
    list.front() = path;
}

bool moduleInstalled(int bit)
{
    return (shell().installedModules & bit) != 0;
}

}  // namespace orvan
