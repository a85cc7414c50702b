#include "tools/run_options.h"

#include <charconv>
#include <string_view>

namespace orvan::run {
namespace {

std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

ParsedArguments refused(std::string why)
{
    return {std::nullopt, std::move(why)};
}

} // namespace

const char* const kRunUsage =
    "usage: orvan-run --data FILE --command MENU_COMMAND --field N=TEXT [--field N=TEXT ...]\n"
    "                 [--graphs DIR] [--commentator on|off] [--save-casebook FILE] [--casebook FILE]\n"
    "  --graphs DIR          writes each graph item as DIR/item-N.svg, .png and .wmf\n"
    "  --save-casebook FILE  saves the Casebook to FILE after the run\n"
    "  --casebook FILE       opens the Casebook with its data file and recomputes its analyses,\n"
    "                        each printed after a line \"=== analysis SLOT: TITLE\"; --data and\n"
    "                        --command are then optional (--data opens first, --command runs\n"
    "                        last), and graphs are written as DIR/analysis-SLOT-item-N.*\n";

ParsedArguments parseRunArguments(const std::vector<std::string>& arguments)
{
    RunOptions options;
    bool haveData = false;
    bool haveCommand = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& option = arguments[k];
        if (k + 1 >= arguments.size())
            return refused(option.rfind("--", 0) == 0 ? option + " needs a value" : "unexpected " + option);
        const std::string& value = arguments[++k];
        if (option == "--data") {
            options.dataFile = value;
            haveData = !value.empty();
        } else if (option == "--command") {
            const auto command = wholeNumber(value);
            if (!command || *command <= 0)
                return refused("--command takes a menu command number, not " + value);
            options.command = *command;
            haveCommand = true;
        } else if (option == "--field") {
            const auto equals = value.find('=');
            const auto number = wholeNumber(std::string_view(value).substr(0, equals));
            if (equals == std::string::npos || !number || *number < 1)
                return refused("--field takes N=TEXT with a field number from 1, not " + value);
            if (!options.fields.emplace(*number, value.substr(equals + 1)).second)
                return refused("field " + std::to_string(*number) + " is given twice");
        } else if (option == "--graphs") {
            options.graphsFolder = std::filesystem::path(value);
        } else if (option == "--commentator") {
            if (value != "on" && value != "off")
                return refused("--commentator takes on or off, not " + value);
            options.commentator = value == "on";
        } else if (option == "--save-casebook") {
            options.saveCasebook = value;
        } else if (option == "--casebook") {
            options.casebook = value;
        } else {
            return refused("unknown option " + option);
        }
    }
    // A Casebook names its own data file and analyses.
    if (!options.casebook) {
        if (!haveData)
            return refused("--data FILE is required");
        if (!haveCommand)
            return refused("--command MENU_COMMAND is required");
    } else if (!haveCommand && !options.fields.empty()) {
        return refused("--field needs --command");
    }
    return {std::move(options), {}};
}

} // namespace orvan::run
