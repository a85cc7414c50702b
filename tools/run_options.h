#pragma once

// The command line of the headless driver:
//   orvan-run --data FILE --command MENU_COMMAND --field N=TEXT [--field N=TEXT ...]
//             [--graphs DIR] [--commentator on|off] [--save-casebook FILE] [--casebook FILE]
// Texts are as given (UTF-8); the driver converts them where they meet the program.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvan::run {

struct RunOptions {
    std::string dataFile;
    int command = 0;
    std::map<int, std::string> fields; // by field number, from 1
    std::optional<std::filesystem::path> graphsFolder;
    std::optional<bool> commentator;
    std::optional<std::string> saveCasebook;
    std::optional<std::string> casebook;
};

struct ParsedArguments {
    std::optional<RunOptions> options;
    std::string error; // why the command line was refused
};

// The arguments after the program's name.
ParsedArguments parseRunArguments(const std::vector<std::string>& arguments);

extern const char* const kRunUsage;

} // namespace orvan::run
