/*
 * Reads a regular file into memory in binary mode, with nullopt for the failures it checks.
 */
#include "platform/whole_file.h"

#include <fstream>
#include <ios>
#include <iterator>

namespace platform {

std::optional<std::vector<char>> readWholeFile(const std::filesystem::path& file)
{
    // With an error code passed, is_regular_file reports a failed lookup as false instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    try {
        // The extra parentheses stop this from being parsed as a function declaration.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

} // namespace platform
