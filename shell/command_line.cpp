#include "shell/command_line.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orvan {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 32 : b); });
}

// The leading and the trailing double quote are taken away separately.
std::string unquoted(std::string_view commandLine)
{
    std::string path(commandLine);
    if (!path.empty() && path.back() == '"')
        path.pop_back();
    if (!path.empty() && path.front() == '"')
        path.erase(0, 1);
    return path;
}

} // namespace

CommandLineFile classifyCommandLine(std::string_view commandLine)
{
    std::string path = unquoted(commandLine);
    CommandLineFile file;
    if (path.empty())
        return file;
    // Any other name is a data file as File > Open Data File takes it: its own format by the
    // extension, an import (delimited text, a spreadsheet, ...) otherwise; the open says why a
    // file cannot be read. Ignoring it would leave an empty sheet that looks like the file.
    file.kind = endsWithIgnoringCase(path, ".VXP") ? CommandLineFile::Casebook : CommandLineFile::DataFile;
    file.path = std::move(path);
    return file;
}

std::string absoluteCommandLine(std::string_view commandLine)
{
    const std::filesystem::path path(unquoted(commandLine));
    if (path.empty() || path.is_absolute())
        return path.string();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // Without a current folder (it was removed) the name goes as typed.
    if (error)
        return path.string();
    return (folder / path).lexically_normal().string();
}

}  // namespace orvan
