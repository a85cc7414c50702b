#include "tools/run_options.h"

#include <charconv>
#include <initializer_list>
#include <string_view>

namespace orvan::run {

std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

ParsedArguments refused(std::string why)
{
    return {std::nullopt, std::move(why)};
}

// "ID=VALUE" with a control id from 1; the value is everything after the first "=".
std::optional<ControlValue> controlValue(std::string_view text)
{
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const auto control = wholeNumber(text.substr(0, equals));
    if (!control || *control < 1)
        return std::nullopt;
    return ControlValue{*control, std::string(text.substr(equals + 1))};
}

bool isItem(int item)
{
    return item >= 1 && item <= 14;
}

std::optional<std::vector<int>> itemList(std::string_view text)
{
    std::vector<int> items;
    while (true) {
        const auto comma = text.find(',');
        const auto item = wholeNumber(text.substr(0, comma));
        if (!item || !isItem(*item))
            return std::nullopt;
        items.push_back(*item);
        if (comma == std::string_view::npos)
            return items;
        text.remove_prefix(comma + 1);
    }
}

bool hasExtension(const std::string& path, std::initializer_list<std::string_view> extensions)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view wanted : extensions)
        if (extension == wanted)
            return true;
    return false;
}

} // namespace

const char* const kRunUsage =
    "usage: orvan-run --data FILE --command MENU_COMMAND --field N=TEXT [--field N=TEXT ...]\n"
    "                 [--input ID=VALUE ...] [--exclude ROW ...] [--option ITEM:ID=VALUE ...]\n"
    "                 [--save-results ID[=NAME] ...] [--items N,M,...] [--graphs DIR]\n"
    "                 [--commentator on|off] [--save-data FILE] [--save-casebook FILE] [--casebook FILE]\n"
    "       orvan-run --help\n"
    "  --field N=TEXT          types TEXT into field N (from 1) of the input dialog\n"
    "  --input ID=VALUE        sets control ID of the input dialog\n"
    "  --exclude ROW           takes data row ROW out of the fit, or back in, as the Exclude\n"
    "                          command does\n"
    "  --option ITEM:ID=VALUE  opens the options of item ITEM (1 the analysis options, 2 to 7\n"
    "                          text panes, 8 to 14 graph panes) and sets control ID in each of\n"
    "                          its dialogs that has it\n"
    "  --save-results ID[=NAME] runs Save Results, ticks check box ID and types NAME into the\n"
    "                          target field of its row\n"
    "  --items N,M,...         prints and writes only those items\n"
    "  --graphs DIR            writes each graph item as DIR/item-N.svg, .png and .wmf\n"
    "  --save-data FILE        saves the data sheet: .kd, .kd3 or .kdx as a data file, .csv as\n"
    "                          comma-separated text\n"
    "  --save-casebook FILE    saves the Casebook to FILE after the run\n"
    "  --casebook FILE         opens the Casebook with its data file and recomputes its analyses,\n"
    "                          each printed after a line \"=== analysis SLOT: TITLE\"; --data and\n"
    "                          --command are then optional (--data opens first, --command runs\n"
    "                          last), and graphs are written as DIR/analysis-SLOT-item-N.*\n"
    "  VALUE: edit text; check box 0 or 1; radio button 1; list or combo index from 0 (several\n"
    "  joined by commas); slider position.\n"
    "  Steps: input, build all items, exclusions, options, Save Results, print, --save-data,\n"
    "  --save-casebook. Exit status 1: usage, file or control errors and failed saves; 2: a\n"
    "  dialog refused a value (its message on the error stream).\n";

std::string usageText(const std::vector<RunnableCommand>& analyses)
{
    std::string text = kRunUsage;
    text += "analyses (MENU_COMMAND name):\n";
    for (const RunnableCommand& analysis : analyses)
        text += "  " + std::to_string(analysis.command) + "  " + analysis.name + "\n";
    return text;
}

ParsedArguments parseRunArguments(const std::vector<std::string>& arguments)
{
    RunOptions options;
    bool haveData = false;
    bool haveCommand = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& option = arguments[k];
        if (option == "--help") {
            options.help = true;
            continue;
        }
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
        } else if (option == "--input") {
            const auto setting = controlValue(value);
            if (!setting)
                return refused("--input takes ID=VALUE with a control id, not " + value);
            for (const ControlValue& given : options.inputs)
                if (given.control == setting->control)
                    return refused("--input " + std::to_string(setting->control) + " is given twice");
            options.inputs.push_back(*setting);
        } else if (option == "--option") {
            const auto colon = value.find(':');
            const auto item = wholeNumber(std::string_view(value).substr(0, colon));
            const auto setting =
                colon == std::string::npos ? std::nullopt : controlValue(std::string_view(value).substr(colon + 1));
            if (!item || !isItem(*item) || !setting)
                return refused("--option takes ITEM:ID=VALUE with an item from 1 to 14, not " + value);
            for (const ItemOption& given : options.itemOptions)
                if (given.item == *item && given.setting.control == setting->control)
                    return refused("--option " + std::to_string(*item) + ":" + std::to_string(setting->control) +
                                   " is given twice");
            options.itemOptions.push_back({*item, *setting});
        } else if (option == "--save-results") {
            const auto equals = value.find('=');
            const auto box = wholeNumber(std::string_view(value).substr(0, equals));
            if (!box || *box < 1)
                return refused("--save-results takes ID[=NAME] with a check box id, not " + value);
            for (const SavedResultChoice& given : options.savedResults)
                if (given.checkBox == *box)
                    return refused("--save-results " + std::to_string(*box) + " is given twice");
            options.savedResults.push_back(
                {*box, equals == std::string::npos ? std::nullopt : std::optional(value.substr(equals + 1))});
        } else if (option == "--exclude") {
            const auto row = wholeNumber(value);
            if (!row || *row < 1)
                return refused("--exclude takes a data row from 1, not " + value);
            options.excludedRows.push_back(*row);
        } else if (option == "--items") {
            auto items = itemList(value);
            if (!items)
                return refused("--items takes item numbers from 1 to 14 joined by commas, not " + value);
            if (options.items)
                return refused("--items is given twice");
            options.items = std::move(items);
        } else if (option == "--graphs") {
            options.graphsFolder = std::filesystem::path(value);
        } else if (option == "--commentator") {
            if (value != "on" && value != "off")
                return refused("--commentator takes on or off, not " + value);
            options.commentator = value == "on";
        } else if (option == "--save-data") {
            if (!hasExtension(value, {".kd", ".kd3", ".kdx", ".csv"}))
                return refused("--save-data takes a .kd, .kd3, .kdx or .csv file, not " + value);
            options.saveData = value;
        } else if (option == "--save-casebook") {
            options.saveCasebook = value;
        } else if (option == "--casebook") {
            options.casebook = value;
        } else {
            return refused("unknown option " + option);
        }
    }
    if (options.help)
        return {std::move(options), {}};
    // A Casebook names its own data file and analyses.
    if (!options.casebook) {
        if (!haveData)
            return refused("--data FILE is required");
        if (!haveCommand)
            return refused("--command MENU_COMMAND is required");
    } else if (!haveCommand && !options.fields.empty()) {
        return refused("--field needs --command");
    }
    if (!haveCommand && (!options.inputs.empty() || !options.itemOptions.empty() || !options.savedResults.empty() ||
                         !options.excludedRows.empty()))
        return refused("--input, --option, --save-results and --exclude need --command");
    return {std::move(options), {}};
}

} // namespace orvan::run
