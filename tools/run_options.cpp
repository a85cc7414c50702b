/*
 * Turns the command line into a RunOptions or a one-line refusal, and holds the usage text.
 * parseRunArguments walks the arguments once, hands the structured values to small parsers that
 * return an empty optional for bad form, and stops at the first refusal. Position matters for some
 * options: a sheet step remembers whether --command came before it, and --dialog fills the dialogs
 * of a command it follows. What options need of one another is mostly checked after the walk, so
 * those may come in either order.
 */
#include <algorithm>
#include "records/program_commands.h"
#include "tools/run_options.h"

#include <charconv>
#include <initializer_list>
#include <string_view>

namespace orvan::run {

// Accepts a text only if the number uses up the whole of it. from_chars takes a leading minus but
// no plus sign and no blanks, so "-3" gives -3 while "+3", " 3" and "3x" give nothing; a number
// too large for int is refused through the error code. Callers often pass substr(0, npos) when
// their separator is missing, and then the whole text is judged.
std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test is what refuses trailing text: for "12a" from_chars reports success with 12 and
    // stops at the a.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Resolves the escapes in one pass from left to right, so an escaped backslash cannot begin
// another escape: two backslashes and an n give one backslash and an n, not a line break.
std::string unescapedText(std::string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // A backslash that ends the text has nothing to escape and stays as it is. The same test
        // keeps text[k + 1] below within the text.
        if (c != '\\' || k + 1 == text.size()) {
            out.push_back(c);
            continue;
        }
        switch (text[k + 1]) {
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case '\\':
            out.push_back('\\');
            break;
        default:
            // An unknown escape keeps its backslash. The continue skips the extra ++k after the
            // switch, so the following character is read on its own and \q comes out as \q.
            out.push_back(c);
            continue;
        }
        ++k;
    }
    return out;
}

// Splits at commas and needs every piece to be a whole number not below lowest. An empty piece is
// no number, so "", "1,,2" and "1,2," are refused and a returned list has at least one entry.
std::optional<std::vector<int>> numberList(std::string_view text, int lowest)
{
    std::vector<int> numbers;
    while (true) {
        const auto comma = text.find(',');
        // With no comma left, comma is npos and substr gives the whole rest, which is the last
        // number.
        const auto number = wholeNumber(text.substr(0, comma));
        if (!number || *number < lowest)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}

namespace {

// The empty options are what mark a refusal: main tests them first, then prints the reason and the
// usage on the error stream.
ParsedArguments refused(std::string why)
{
    return {std::nullopt, std::move(why)};
}

// "ID=VALUE" with a control id from 1; the value is everything after the first "=".
std::optional<ControlValue> controlValue(std::string_view text, int order)
{
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // An ID that is missing or no number is refused, but an empty value is kept: "12=" gives
    // control 12 an empty text, and "12=a=b" gives it "a=b".
    const auto control = wholeNumber(text.substr(0, equals));
    if (!control || *control < 1)
        return std::nullopt;
    return ControlValue{*control, std::string(text.substr(equals + 1)), order};
}

// "T:ID=VALUE" has its colon before the first "=".
bool namesTemplate(std::string_view text)
{
    // In "15=a:b" the colon comes after the "=" and belongs to the value. Without any "=" the
    // second find gives npos, so "120:15" still counts as the template form and is refused as a
    // bad one.
    const auto colon = text.find(':');
    return colon != std::string_view::npos && colon < text.find('=');
}

// Expects a text for which namesTemplate holds, so that the colon is there. "120:15=2" gives
// template 120, control 15 and the value "2"; both ids have to be at least 1.
std::optional<TemplateValue> templateValue(std::string_view text, int order)
{
    const auto colon = text.find(':');
    const auto templateId = wholeNumber(text.substr(0, colon));
    const auto setting = controlValue(text.substr(colon + 1), order);
    if (!templateId || *templateId < 1 || !setting)
        return std::nullopt;
    return TemplateValue{*templateId, *setting};
}

// Reads into 64 bits, so counts above 2147483647, the largest 32-bit int, are accepted too. 0 is
// allowed and a negative number is not; as in wholeNumber, the number has to fill the whole text.
std::optional<std::int64_t> secondsSince1970(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Shared by --items and --option. pinStep and the pane:N target of --print write the same range
// out for themselves, so a change of the range has to reach them as well.
bool isItem(int item)
{
    return item >= 1 && item <= 14;
}

// Keeps the items in the order given, repeats included; one bad or empty piece refuses the whole
// list.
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

// "WxH": a pane's width and height in pixels, each from 1 to the largest side.
std::optional<GraphFileSize> graphFileSize(std::string_view text)
{
    // Splits at the first lower-case x, so "800x600" gives 800 and 600, while "800x600x2" is
    // refused because "600x2" is no whole number.
    const auto by = text.find('x');
    if (by == std::string_view::npos)
        return std::nullopt;
    const auto width = wholeNumber(text.substr(0, by));
    const auto height = wholeNumber(text.substr(by + 1));
    // A side that did not parse counts as not fitting, so one test covers bad digits and sides out
    // of range.
    const auto fits = [](const std::optional<int>& side) { return side && *side >= 1 && *side <= kLargestGraphSide; };
    if (!fits(width) || !fits(height))
        return std::nullopt;
    return GraphFileSize{*width, *height};
}

// A pane's share of its window's height, which scales its markers: above 0, at most 1.
std::optional<double> graphScale(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range is tested as a negated "inside" condition so that NaN, which from_chars can read
    // and which fails both comparisons, is refused along with 0 and 1.5. Exactly 1 is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value > 0.0 && value <= 1.0))
        return std::nullopt;
    return value;
}

// Lowers the ASCII letters of the path's extension before comparing, so "Sheet.CSV" matches
// ".csv". The wanted extensions therefore have to be passed in lower case and with their dot.
bool hasExtension(const std::string& path, std::initializer_list<std::string_view> extensions)
{
    // extension() starts at the last dot of the file name: "a.b.csv" gives ".csv", and a name
    // without a dot gives an empty string.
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

// The ranges are written out here as plain text, so a change to one the parser checks, such as
// items 1 to 14 or cells 0 to 8, has to be made here as well. The text ends with a line break
// because usageText appends the list of analyses directly to it.
const char* const kRunUsage =
    "usage: orvan-run --data FILE [--import ID=VALUE ...] | --query CONNECTION [--query-... ]\n"
    "                 [--command MENU_COMMAND --field N=TEXT [--field N=TEXT ...]]\n"
    "                 [--input ID=VALUE ...] [--dialog T:ID=VALUE ...] [--exclude ROW ...]\n"
    "                 [--option ITEM:ID=VALUE ...] [--time S]\n"
    "                 [--save-results ID[=NAME] ...] [--items N,M,...]\n"
    "                 [--graphs DIR [--graph-size WxH] [--graph-scale F]]\n"
    "                 [--commentator on|off] [--save-data FILE] [--save-casebook FILE] [--casebook FILE]\n"
    "                 [--page-setup ID=VALUE ...] [--print TARGET=FILE.pdf ...] [--print-dialog ID=VALUE ...]\n"
    "                 [sheet steps ...]\n"
    "       orvan-run --help\n"
    "  --import ID=VALUE       sets control ID of the options dialog of a foreign --data file\n"
    "                          (text, DIF, workbook, dBase, Lotus); a text file whose separator\n"
    "                          is not set gets comma for a .csv file or a first line of commas,\n"
    "                          tab otherwise\n"
    "  --command MENU_COMMAND  starts the analysis of the menu command, or a design command:\n"
    "                          32901 creates a design (from an empty sheet, no --data needed),\n"
    "                          32902 opens the design of the --data file, 32903 augments it; the\n"
    "                          design-attributes window they open is written like an analysis\n"
    "  --field N=TEXT          types TEXT into field N (from 1) of the dialogs of the launch,\n"
    "                          counted over those dialogs in the order they open\n"
    "  --input ID=VALUE        sets control ID of the first dialog of the launch that has it\n"
    "  --dialog T:ID=VALUE     (after --command) sets control ID in every dialog of template T\n"
    "                          that the run opens; a dialog opened by a push button takes only\n"
    "                          these, then OK; a T that no dialog had ends the run with status 1;\n"
    "                          an ID given again after another control of T takes its value then\n"
    "  --time S                stops the clock at S seconds since 1970: the same S gives the\n"
    "                          same random numbers, run orders, stamps and saved files\n"
    "  --exclude ROW           takes data row ROW out of the fit, or back in, as the Exclude\n"
    "                          command does\n"
    "  --option ITEM:ID=VALUE  opens the options of item ITEM (1 the analysis options, 2 to 7\n"
    "                          text panes, 8 to 14 graph panes) and sets control ID in each of\n"
    "                          its dialogs that has it\n"
    "  --save-results ID[=NAME] runs Save Results, ticks check box ID and types NAME into the\n"
    "                          target field of its row\n"
    "  --items N,M,...         prints and writes only those items\n"
    "  --graphs DIR            writes each graph item as DIR/item-N.svg, .png and .wmf; with\n"
    "                          --commentator on prints \"=== item N: NAME\" for each and the\n"
    "                          paragraph its pane sent to the Commentator\n"
    "  --graph-size WxH        (with --graphs) draws each graph as a pane W pixels wide and H\n"
    "                          high, each from 1 to 8192 (without it 800x600)\n"
    "  --graph-scale F         (with --graphs) draws the markers of the SVG and PNG files at the\n"
    "                          scale a window hands a pane that shares its height: the pane's\n"
    "                          share of it, above 0 and at most 1 (without it 1)\n"
    "  --query CONNECTION      in place of --data: Database Query on the ODBC connection string,\n"
    "                          its dialogs answered: --query-table NAME (default the first\n"
    "                          table), --query-column NAME ... (default all), --query-condition\n"
    "                          TEXT (the row condition; a rejected one ends the run with status 2)\n"
    "  --save-data FILE        saves the data sheet: .kd, .kd3 or .kdx as a data file, .csv as\n"
    "                          comma-separated text\n"
    "  --save-casebook FILE    saves the Casebook to FILE after the run\n"
    "  --casebook FILE         opens the Casebook with its data file and recomputes its analyses,\n"
    "                          each printed after a line \"=== analysis SLOT: TITLE\"; --data and\n"
    "                          --command are then optional (--data opens first, --command runs\n"
    "                          last), and graphs are written as DIR/analysis-SLOT-item-N.*\n"
    "  --page-setup ID=VALUE   sets control ID of the Page Setup dialog, run before printing\n"
    "  --print TARGET=FILE.pdf prints TARGET (sheet, casebook, commentator, analysis or pane:N\n"
    "                          for item N, or pinboard) through its print dialog into the PDF file\n"
    "  --print-dialog ID=VALUE sets control ID of every print dialog\n"
    "  --pinboard-file FILE    opens the Pinboard file after the sheet steps before --command\n"
    "  --save-pinboard FILE    saves the Pinboard as FILE (.vxg) after the steps\n"
    "  --pinboard-metafile FILE  writes the Pinboard's current page as a placeable metafile\n"
    "  Sheet steps, run on the loaded sheet in command-line order (those after --command once\n"
    "  the analysis is built; the data-sheet window then takes and gives back the focus):\n"
    "  --select C1,R1,C2,R2    selects a block (row 0: whole columns, column 0: whole rows);\n"
    "                          its first cell becomes the active cell\n"
    "  --select C,R            makes the cell the active cell\n"
    "  --type C,R=TEXT         types TEXT into the cell as a user types\n"
    "  --clip TEXT             puts TEXT on the clipboard (\\t, \\r, \\n, \\\\ escapes)\n"
    "  --clip-link 'SERVICE|TOPIC!ITEM'  puts a link to a program's range on the clipboard\n"
    "  --sheet-command N       menu command N through the data-sheet window's command routing\n"
    "  --dialog ID=VALUE       (after --sheet-command) sets control ID of the dialog it opens; a\n"
    "                          refused OK cancels the dialog and the run goes on\n"
    "  --answer N              answers later questions with 6 (Yes), 7 (No) or 2 (Cancel)\n"
    "  --print-clip            prints \"=== clipboard\" and the clipboard's text at the end\n"
    "  --list-fields           (with --command) prints \"=== fields ITEM TEMPLATE: ID ...\", the edit\n"
    "                          fields of each dialog of the launch (item 0) and of each item's\n"
    "                          options, whose dialogs it cancels; the run does nothing more\n"
    "  Pinboard steps, run in command-line order once the analysis is built:\n"
    "  --pin ITEM[:FIRST-LAST]@PAGE.CELL[:link]  copies the pane of ITEM (lines FIRST to LAST of\n"
    "                          a text pane) to the Pinboard and pastes it (or pastes a link) in\n"
    "                          CELL (0 to 8) of PAGE, which is shown first\n"
    "  --pinboard-command N[@CELL]  Pinboard command N, to the view of CELL when given; --dialog\n"
    "                          options may follow for its dialog\n"
    "  --pinboard-list         prints \"=== pinboard\", a line per page and per item\n"
    "  VALUE: edit text; check box 0 or 1; radio button 1; push button 1 (pressed at its place\n"
    "  in the order, after the values before it); list or combo index from 0, -1 the last entry\n"
    "  (several joined by commas); slider position. A dialog takes its values in command-line\n"
    "  order, the fields first; a dialog given nothing is accepted as it opens.\n"
    "  Steps: sheet steps before --command, input, build all items, sheet steps after it,\n"
    "  exclusions, options, Save Results, print, page set-up, --print, --print-clip, --save-data,\n"
    "  --save-casebook.\n"
    "  Exit status 1: usage, file or control errors, failed saves and memory running out where\n"
    "  no step catches it; 2: a dialog refused a value (its message on the error stream); 3: a\n"
    "  pane could not be built (memory ran out or the program failed in it, its message on the\n"
    "  error stream; also a pane that says \"Out of memory.\", and an analysis of the Casebook\n"
    "  that could not be recomputed, each of its panes showing the message): the run stops once\n"
    "  the analyses are written. A pane whose data the computation refuses (\"No output due to\n"
    "  data error.\") is no failure.\n";

// Adds one line for each analysis, the number that --command takes and then the name. The list is
// passed in because it comes from the running program, while parsing needs no program at all.
std::string usageText(const std::vector<RunnableCommand>& analyses)
{
    std::string text = kRunUsage;
    text += "analyses (MENU_COMMAND name):\n";
    for (const RunnableCommand& analysis : analyses)
        text += "  " + std::to_string(analysis.command) + "  " + analysis.name + "\n";
    return text;
}

namespace {

// ITEM[:FIRST-LAST]@PAGE.CELL[:link]
std::optional<PinboardStep> pinStep(std::string_view text)
{
    PinboardStep step;
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view source = text.substr(0, at);
    std::string_view place = text.substr(at + 1);
    if (const std::size_t colon = source.find(':'); colon != std::string_view::npos) {
        const std::string_view lines = source.substr(colon + 1);
        source = source.substr(0, colon);
        const std::size_t dash = lines.find('-');
        const auto first = wholeNumber(lines.substr(0, dash));
        const auto last = dash == std::string_view::npos ? std::nullopt : wholeNumber(lines.substr(dash + 1));
        // Both ends of the range are needed and may be equal: "7" and "9-5" are refused, "5-5" is
        // a single line. How many lines the pane has is not known yet; pinItem cuts the last line
        // to that count.
        if (!first || !last || *first < 1 || *last < *first)
            return std::nullopt;
        step.firstLine = *first;
        step.lastLine = *last;
    }
    // The suffix has to go before the cell is read, since wholeNumber would refuse "4:link". The
    // size test keeps size() - 5 from wrapping below zero and asks for something in front of the
    // suffix.
    if (place.size() > 5 && place.substr(place.size() - 5) == ":link") {
        step.link = true;
        place = place.substr(0, place.size() - 5);
    }
    const std::size_t dot = place.find('.');
    const auto item = wholeNumber(source);
    // Without a dot both numbers are left empty and the step is refused below. Reading on
    // regardless would go wrong, because npos + 1 is 0 and the whole place would be taken for the
    // cell.
    const auto page = dot == std::string_view::npos ? std::nullopt : wholeNumber(place.substr(0, dot));
    const auto cell = dot == std::string_view::npos ? std::nullopt : wholeNumber(place.substr(dot + 1));
    if (!item || !page || !cell || *item < 1 || *item > 14 || *page < 1 || *cell < 0 || *cell > 8)
        return std::nullopt;
    step.item = *item;
    step.page = *page;
    step.cell = *cell;
    return step;
}

} // namespace

// The first bad argument ends the walk with its reason. Options that add to a list keep
// command-line order; an option holding a single value takes the later one when given again,
// unless its branch refuses the repeat. On success the error is empty and the options are set.
ParsedArguments parseRunArguments(const std::vector<std::string>& arguments)
{
    RunOptions options;
    bool haveData = false;
    // Set by --command and not cleared again. Sheet steps copy it, and the checks after the loop
    // use it to refuse options that need an analysis.
    bool haveCommand = false;
    // True from a --pinboard-command until an option that ends its claim on plain --dialog values.
    // --help, --print-clip, --list-fields and --dialog with a template leave it as it is.
    bool afterPinboardCommand = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& option = arguments[k];
        // Noted but not acted on at once, so a wrong argument after --help is still refused.
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option == "--print-clip") {
            options.printClip = true;
            continue;
        }
        if (option == "--list-fields") {
            options.listFields = true;
            continue;
        }
        if (option == "--pinboard-list") {
            // The listing is a step like --pin, so its place among the Pinboard steps decides
            // which state it shows.
            PinboardStep list;
            list.kind = PinboardStep::Kind::List;
            options.pinboardSteps.push_back(std::move(list));
            afterPinboardCommand = false;
            continue;
        }
        // Whatever gets this far needs a value after it. A last argument is reported as lacking
        // one if it starts with "--", and as unexpected if not.
        if (k + 1 >= arguments.size())
            return refused(option.rfind("--", 0) == 0 ? option + " needs a value" : "unexpected " + option);
        // The next argument is the value whatever it looks like, so "--clip --help" puts the text
        // "--help" on the clipboard. Advancing k here keeps the loop from reading the value as an
        // option.
        const std::string& value = arguments[++k];
        // The value's index on the command line. It grows from option to option, so control values
        // kept in separate lists can still be put in the order they were given: in "--command
        // 32901 --input 5=1 --dialog 120:6=1" the two settings get 3 and 5.
        const int order = static_cast<int>(k);
        if (option == "--pin") {
            const auto step = pinStep(value);
            if (!step)
                return refused("--pin takes ITEM[:FIRST-LAST]@PAGE.CELL[:link], not " + value);
            options.pinboardSteps.push_back(*step);
            afterPinboardCommand = false;
            continue;
        }
        if (option == "--pinboard-command") {
            const std::size_t at = value.find('@');
            const auto command = wholeNumber(std::string_view(value).substr(0, at));
            // -1 stands for no cell and makes pinboardCommand address the Pinboard's frame.
            const auto cell =
                at == std::string::npos ? std::optional<int>(-1) : wholeNumber(std::string_view(value).substr(at + 1));
            // The last condition refuses "12@-1", which would otherwise look the same as "12" with
            // no cell.
            if (!command || *command <= 0 || !cell || *cell < -1 || *cell > 8 || (at != std::string::npos && *cell < 0))
                return refused("--pinboard-command takes N or N@CELL (CELL 0 to 8), not " + value);
            PinboardStep step;
            step.kind = PinboardStep::Kind::Command;
            step.command = *command;
            step.cell = *cell;
            options.pinboardSteps.push_back(std::move(step));
            afterPinboardCommand = true;
            continue;
        }
        // Tested before the branches for plain ID=VALUE, which share the option's name. This form
        // belongs to the analysis and needs --command ahead of it, even when a Pinboard or sheet
        // command stands in between.
        if (option == "--dialog" && namesTemplate(value)) {
            const auto setting = templateValue(value, order);
            if (!haveCommand)
                return refused("--dialog T:ID=VALUE follows the --command whose dialogs it fills");
            if (!setting)
                return refused("--dialog takes T:ID=VALUE with a template and a control id, not " + value);
            // A control may come again once another control of its dialog came between (a
            // button that shows the next factor's fields).
            const auto last = std::find_if(options.dialogs.rbegin(), options.dialogs.rend(), [&](const TemplateValue& given) {
                return given.templateId == setting->templateId;
            });
            // Only the latest value for the same template is compared. 120:5=a, 120:6=1, 120:5=b
            // is accepted, but 120:5=a, 200:6=1, 120:5=b is refused, because a value for another
            // template does not count as coming between.
            if (last != options.dialogs.rend() && last->setting.control == setting->setting.control)
                return refused("--dialog " + std::to_string(setting->templateId) + ":" +
                                   std::to_string(setting->setting.control) + " is given twice");
            options.dialogs.push_back(*setting);
            continue;
        }
        if (option == "--dialog" && afterPinboardCommand) {
            const auto setting = controlValue(value, order);
            if (!setting)
                return refused("--dialog takes ID=VALUE with a control id, not " + value);
            // back() is the --pinboard-command itself: the flag is set right after that step is
            // added, and --pin and --pinboard-list, which add other steps, clear it.
            options.pinboardSteps.back().dialog.push_back(*setting);
            continue;
        }
        // Any option handled below ends the Pinboard command's claim, so a later plain --dialog is
        // meant for a sheet command.
        afterPinboardCommand = false;
        if (option == "--data") {
            options.dataFile = value;
            // An empty file name does not count as data, so the checks after the loop treat it as
            // if --data had not been given.
            haveData = !value.empty();
        } else if (option == "--command") {
            const auto command = wholeNumber(value);
            if (!command || *command <= 0)
                return refused("--command takes a menu command number, not " + value);
            options.command = *command;
            haveCommand = true;
        } else if (option == "--field") {
            const auto equals = value.find('=');
            // A missing "=" makes substr take the whole value, and the test on equals then refuses
            // it. TEXT may be empty or hold further "=" signs: "2=a=b" types "a=b" into field 2.
            const auto number = wholeNumber(std::string_view(value).substr(0, equals));
            if (equals == std::string::npos || !number || *number < 1)
                return refused("--field takes N=TEXT with a field number from 1, not " + value);
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // field number is found.
            if (!options.fields.emplace(*number, value.substr(equals + 1)).second)
                return refused("field " + std::to_string(*number) + " is given twice");
        } else if (option == "--input") {
            const auto setting = controlValue(value, order);
            if (!setting)
                return refused("--input takes ID=VALUE with a control id, not " + value);
            // A control may be given once here, whatever stands between, unlike --dialog with a
            // template.
            for (const ControlValue& given : options.inputs)
                if (given.control == setting->control)
                    return refused("--input " + std::to_string(setting->control) + " is given twice");
            options.inputs.push_back(*setting);
        } else if (option == "--import") {
            const auto setting = controlValue(value, order);
            if (!setting)
                return refused("--import takes ID=VALUE with a control id, not " + value);
            for (const ControlValue& given : options.imports)
                if (given.control == setting->control)
                    return refused("--import " + std::to_string(setting->control) + " is given twice");
            options.imports.push_back(*setting);
        } else if (option == "--option") {
            const auto colon = value.find(':');
            // "3:12=1" is item 3, control 12, value "1". The first colon splits, so later ones
            // stay in the value; in "12=3:4" the part before it is "12=3", no number, and the
            // option is refused.
            const auto item = wholeNumber(std::string_view(value).substr(0, colon));
            const auto setting =
                colon == std::string::npos ? std::nullopt : controlValue(std::string_view(value).substr(colon + 1), order);
            if (!item || !isItem(*item) || !setting)
                return refused("--option takes ITEM:ID=VALUE with an item from 1 to 14, not " + value);
            // A repeat means the same control of the same item; two items may each set a control
            // with the same id.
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
            // No "=" and an empty name are kept apart: "12" ticks the box and leaves the name
            // unset, while "12=" holds an empty name.
            options.savedResults.push_back(
                {*box, equals == std::string::npos ? std::nullopt : std::optional(value.substr(equals + 1))});
        } else if (option == "--exclude") {
            const auto row = wholeNumber(value);
            if (!row || *row < 1)
                return refused("--exclude takes a data row from 1, not " + value);
            // Repeats are kept on purpose: Exclude takes a row out or back in, so each time a row
            // is given counts.
            options.excludedRows.push_back(*row);
        } else if (option == "--items") {
            auto items = itemList(value);
            if (!items)
                return refused("--items takes item numbers from 1 to 14 joined by commas, not " + value);
            // A second list is refused, neither joined to the first nor put in its place.
            if (options.items)
                return refused("--items is given twice");
            options.items = std::move(items);
        } else if (option == "--time") {
            options.time = secondsSince1970(value);
            if (!options.time)
                return refused("--time takes whole seconds since 1970, not " + value);
        } else if (option == "--graphs") {
            options.graphsFolder = std::filesystem::path(value);
        } else if (option == "--graph-size") {
            if (options.graphSize)
                return refused("--graph-size is given twice");
            // A value that does not parse leaves graphSize empty but is refused at once, so the
            // test for a repeat above only ever meets a size that was read. --graph-scale works
            // the same way.
            options.graphSize = graphFileSize(value);
            if (!options.graphSize)
                return refused("--graph-size takes WxH, a pane's width and height in pixels, each a whole number "
                               "from 1 to " + std::to_string(kLargestGraphSide) + ", not " + value);
        } else if (option == "--graph-scale") {
            if (options.graphScale)
                return refused("--graph-scale is given twice");
            options.graphScale = graphScale(value);
            if (!options.graphScale)
                return refused("--graph-scale takes a pane's share of its window's height, a number above 0 and at "
                               "most 1, not " +
                               value);
        } else if (option == "--commentator") {
            if (value != "on" && value != "off")
                return refused("--commentator takes on or off, not " + value);
            options.commentator = value == "on";
        } else if (option == "--save-data") {
            // Checked while parsing, so a wrong file type is refused before the analysis runs and
            // not when its data is to be saved.
            if (!hasExtension(value, {".kd", ".kd3", ".kdx", ".csv"}))
                return refused("--save-data takes a .kd, .kd3, .kdx or .csv file, not " + value);
            options.saveData = value;
        } else if (option == "--select") {
            auto numbers = numberList(value, 0);
            // Two numbers name one cell and have to be at least 1; four name a block, where 0 is
            // allowed for whole rows or columns. So "0,3" is refused and "0,3,0,5" is accepted.
            // Any other count is refused.
            if (!numbers || (numbers->size() != 2 && numbers->size() != 4) ||
                (numbers->size() == 2 && ((*numbers)[0] < 1 || (*numbers)[1] < 1)))
                return refused("--select takes C1,R1,C2,R2 (from 0) or a cell C,R (from 1), not " + value);
            SheetStep step;
            step.kind = numbers->size() == 2 ? SheetStep::Kind::Active : SheetStep::Kind::Select;
            // The kind is chosen from the count before this line, because the move leaves nothing
            // to count.
            step.numbers = std::move(*numbers);
            // Records the side of --command this step stands on. In "--type 1,1=5 --command 32902
            // --type 1,2=6" the first step gets false and the second true.
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--type") {
            const auto equals = value.find('=');
            // Only the part before the first "=" is split at commas, so the text may hold both
            // signs: "2,3=a,b=c" types "a,b=c" into column 2, row 3.
            auto cell = numberList(std::string_view(value).substr(0, equals), 1);
            if (equals == std::string::npos || !cell || cell->size() != 2)
                return refused("--type takes C,R=TEXT with a cell from 1, not " + value);
            SheetStep step;
            step.kind = SheetStep::Kind::Type;
            step.numbers = std::move(*cell);
            step.text = value.substr(equals + 1);
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--clip") {
            SheetStep step;
            step.kind = SheetStep::Kind::Clip;
            // Escapes are resolved for --clip alone; the text of --type and --clip-link is taken
            // as it stands.
            step.text = unescapedText(value);
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--sheet-command") {
            const auto command = wholeNumber(value);
            if (!command || *command <= 0)
                return refused("--sheet-command takes a menu command number, not " + value);
            SheetStep step;
            step.kind = SheetStep::Kind::Command;
            // numbers holds what the kind calls for: cell positions for a selection or typing, a
            // menu command here, and the reply for --answer.
            step.numbers = {*command};
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--dialog") {
            const auto setting = controlValue(value, order);
            // The latest sheet step has to be the command itself, so a --type or --answer in
            // between cuts the connection. Options that add no sheet step, such as --items, do
            // not. This is tested before the value's form, so a misplaced --dialog is reported as
            // misplaced.
            if (options.sheetSteps.empty() || options.sheetSteps.back().kind != SheetStep::Kind::Command)
                return refused("--dialog follows the --sheet-command whose dialog it fills");
            if (!setting)
                return refused("--dialog takes ID=VALUE with a control id, not " + value);
            auto& dialog = options.sheetSteps.back().dialog;
            for (const ControlValue& given : dialog)
                if (given.control == setting->control)
                    return refused("--dialog " + std::to_string(setting->control) + " is given twice");
            dialog.push_back(*setting);
        } else if (option == "--answer") {
            const auto answer = wholeNumber(value);
            if (!answer || (*answer != 6 && *answer != 7 && *answer != 2))
                return refused("--answer takes 6 (Yes), 7 (No) or 2 (Cancel), not " + value);
            // The answer takes its place among the sheet steps, so it holds for questions that
            // come after it and a later --answer can change it.
            SheetStep step;
            step.kind = SheetStep::Kind::Answer;
            step.numbers = {*answer};
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--clip-link") {
            const std::size_t bar = value.find('|');
            // The "!" is looked for after the "|", so one inside SERVICE does not count. Passing
            // npos on when there is no bar matters, because npos + 1 is 0 and the search would
            // start again from the beginning.
            const std::size_t bang = bar == std::string::npos ? bar : value.find('!', bar + 1);
            if (bang == std::string::npos)
                return refused("--clip-link takes SERVICE|TOPIC!ITEM, not " + value);
            SheetStep step;
            step.kind = SheetStep::Kind::ClipLink;
            step.text = value;
            step.afterCommand = haveCommand;
            options.sheetSteps.push_back(std::move(step));
        } else if (option == "--query") {
            // The later checks ask whether query holds a value, not whether it is empty, so giving
            // the option at all is enough to count.
            options.query = value;
        } else if (option == "--query-table") {
            options.queryTable = value;
        } else if (option == "--query-column") {
            // Each use adds a column, and QueryDialogs picks them in this order; the table and the
            // condition hold one value each.
            options.queryColumns.push_back(value);
        } else if (option == "--query-condition") {
            options.queryCondition = value;
        } else if (option == "--save-casebook") {
            options.saveCasebook = value;
        } else if (option == "--casebook") {
            options.casebook = value;
        } else if (option == "--pinboard-file") {
            options.pinboardFile = value;
        } else if (option == "--save-pinboard") {
            options.savePinboard = value;
        } else if (option == "--pinboard-metafile") {
            options.pinboardMetafile = value;
        } else if (option == "--page-setup" || option == "--print-dialog") {
            const auto setting = controlValue(value, order);
            if (!setting)
                return refused(option + " takes ID=VALUE with a control id, not " + value);
            // Both options have the same form and differ only in the list they fill. Repeats are
            // looked for within that list, so a control id may appear once under each.
            auto& list = option == "--page-setup" ? options.pageSetup : options.printDialog;
            for (const ControlValue& given : list)
                if (given.control == setting->control)
                    return refused(option + " " + std::to_string(setting->control) + " is given twice");
            list.push_back(*setting);
        } else if (option == "--print") {
            const auto equals = value.find('=');
            // min turns a missing "=", which is npos, into the full length, so target is then the
            // whole value and the test on equals below refuses it.
            const std::string target = value.substr(0, std::min(equals, value.size()));
            // value_or(0) makes "pane:" and "pane:x" count as item 0, which lies outside 1 to 14.
            const bool pane = target.rfind("pane:", 0) == 0 && wholeNumber(target.substr(5)).value_or(0) >= 1 &&
                              wholeNumber(target.substr(5)).value_or(0) <= 14;
            // An empty file name after the "=" is refused as well, so "sheet=" does not pass.
            if (equals == std::string::npos || equals + 1 == value.size() ||
                !(pane || target == "sheet" || target == "casebook" || target == "commentator" ||
                  target == "analysis" || target == "pinboard"))
                return refused("--print takes TARGET=FILE.pdf with sheet, casebook, commentator, analysis, pane:N or "
                               "pinboard, not " +
                               value);
            // Prints form a list in command-line order with no test for repeats, so one target can
            // go into several files.
            options.prints.emplace_back(target, value.substr(equals + 1));
        } else {
            return refused("unknown option " + option);
        }
    }
    // Help returns before the checks below, so --help on its own is not refused for want of
    // --data.
    if (options.help)
        return {std::move(options), {}};
    // A Casebook names its own data file and analyses.
    if (options.query && haveData)
        return refused("--query takes the place of --data");
    // An empty table, column list or condition counts as not given.
    if (!options.query &&
        (!options.queryTable.empty() || !options.queryColumns.empty() || !options.queryCondition.empty()))
        return refused("--query-table, --query-column and --query-condition need --query");
    // One source has to be named: a Casebook, a data file or a query. Creating a design is the
    // exception, because it starts from an empty sheet.
    if (!options.casebook && !haveData && !options.query && options.command != commands::kCreateDesign)
        return refused("--data FILE is required");
    // The import values belong to the options dialog of the --data file, so a Casebook or a query
    // alone is not enough.
    if (!haveData && !options.imports.empty())
        return refused("--import needs --data");
    // Tested here and not in the loop, so --graph-size may stand before --graphs.
    if (options.graphSize && !options.graphsFolder)
        return refused("--graph-size needs --graphs");
    if (options.graphScale && !options.graphsFolder)
        return refused("--graph-scale needs --graphs");
    if (!haveCommand && !options.fields.empty())
        return refused("--field needs --command");
    // These act on the analysis that --command starts; analyses reopened by --casebook do not
    // satisfy the check.
    if (!haveCommand && (!options.inputs.empty() || !options.itemOptions.empty() || !options.savedResults.empty() ||
                         !options.excludedRows.empty()))
        return refused("--input, --option, --save-results and --exclude need --command");
    // "analysis" and "pane:N" need the analysis of --command; the sheet, the Casebook, the
    // Commentator and the Pinboard can be printed without it.
    for (const auto& [target, file] : options.prints)
        if (!haveCommand && (target == "analysis" || target.rfind("pane:", 0) == 0))
            return refused("--print " + target + " needs --command");
    return {std::move(options), {}};
}

} // namespace orvan::run
