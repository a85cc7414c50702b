#include "shell/command_line.h"

#include <algorithm>

namespace orvan {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 32 : b); });
}

}  // namespace

CommandLineFile classifyCommandLine(std::string_view commandLine)
{
    std::string path(commandLine);
    if (!path.empty() && path.back() == '"')
        path.pop_back();
    if (!path.empty() && path.front() == '"')
        path.erase(0, 1);
    CommandLineFile file;
    if (path.empty())
        return file;
    if (endsWithIgnoringCase(path, ".VXP"))
        file.kind = CommandLineFile::Casebook;
    else if (endsWithIgnoringCase(path, ".KD3") || endsWithIgnoringCase(path, ".KD"))
        file.kind = CommandLineFile::DataFile;
    if (file.kind != CommandLineFile::None)
        file.path = std::move(path);
    return file;
}

}  // namespace orvan
