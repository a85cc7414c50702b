// The shipped resource modules: every module loads, every named id exists, and the texts that
// the analysis modules share are one text in all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "records/module_analyses.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "resources/HOLTRIM/holtrim_ids.h"
#include "resources/MARLOCK/marlock_ids.h"
#include "resources/PELNOR/pelnor_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace {

const std::vector<std::string> kAnalysisModules = {"FENWIX", "MARLOCK", "PELNOR", "RASKEN",
                                                   "SOVRIN", "KIPLAR",  "NORBEX"};
const std::vector<std::string> kAllModules = {"WEXLAR", "ADELMO", "HOLTRIM", "FENWIX", "MARLOCK",
                                              "PELNOR", "RASKEN", "SOVRIN",  "KIPLAR", "NORBEX"};

const std::filesystem::path kResourceSources = std::filesystem::path(ORVAN_SOURCE_DIR) / "resources";

struct NamedId {
    std::string kind;
    std::string name;
    int id;
};

// The typed constants of an id header, read from its text.
std::vector<NamedId> idsOfHeader(const std::filesystem::path& header)
{
    std::ifstream in(header);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex constant(R"(platform::(StringId|DialogId|MenuId|AcceleratorId)\s+(\w+)\{(\d+)\})");
    std::vector<NamedId> ids;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant); it != std::sregex_iterator(); ++it)
        ids.push_back({(*it)[1], (*it)[2], std::stoi((*it)[3])});
    return ids;
}

bool exists(const platform::ResourceModule& module, const NamedId& id)
{
    if (id.kind == "StringId")
        return module.hasString(id.id);
    if (id.kind == "DialogId")
        return module.findDialog(id.id) != nullptr;
    if (id.kind == "MenuId")
        return module.findMenu(id.id) != nullptr;
    return module.findAccelerators(id.id) != nullptr;
}

std::vector<std::string> transformFunctions(const platform::ResourceModule& module)
{
    std::vector<std::string> entries;
    for (int id = resource_ids::analysis::kTransformFunctionFirst; module.hasString(id); ++id)
        entries.push_back(module.loadString(id));
    return entries;
}

TEST(ResourceModules, EveryModuleLoadsAndHoldsEveryIdOfItsHeaders)
{
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        EXPECT_FALSE(module.strings().empty()) << name;
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(c - 'A' + 'a'); });
        std::vector<std::filesystem::path> headers = {kResourceSources / name / (lower + "_ids.h")};
        if (std::find(kAnalysisModules.begin(), kAnalysisModules.end(), name) != kAnalysisModules.end() ||
            name == "WEXLAR")
            headers.push_back(kResourceSources / "common" / "analysis_ids.h");
        std::size_t checked = 0;
        for (const auto& header : headers) {
            EXPECT_TRUE(std::filesystem::is_regular_file(header)) << header;
            const auto ids = idsOfHeader(header);
            checked += ids.size();
            for (const auto& id : ids)
                EXPECT_TRUE(exists(module, id)) << name << " lacks " << id.name << " (" << id.id << ") of " << header;
        }
        EXPECT_GT(checked, 0u) << name;
    }
    // Every id header of the source tree is one of those checked above.
    std::set<std::string> headers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kResourceSources))
        if (entry.path().extension() == ".h")
            headers.insert(entry.path().parent_path().filename().string());
    EXPECT_EQ(headers.size(), kAllModules.size() + 1);
}

TEST(ResourceModules, SharedTextsComeFromOneScriptAndReadTheSameEverywhere)
{
    const auto& first = platform::loadResourceModule(kAnalysisModules.front());
    int shared = 0;
    for (const auto& id : idsOfHeader(kResourceSources / "common" / "analysis_ids.h")) {
        if (id.id < 900 || id.id > 1184)
            continue;
        ++shared;
        for (const auto& name : kAnalysisModules) {
            const auto& module = platform::loadResourceModule(name);
            EXPECT_EQ(module.stringSource(id.id)->file, "common/messages.rc") << name << " " << id.id;
            EXPECT_EQ(module.loadString(id.id), first.loadString(id.id)) << name << " " << id.id;
        }
    }
    EXPECT_EQ(shared, 93);
    EXPECT_EQ(first.loadString(1025),
              "Input variable(s) not in current data file.\nReturn to Data Input dialog box and specify\nnew variable(s).");
    EXPECT_EQ(first.loadString(962), "Please enter a number between %1 and %2.");
}

TEST(ResourceModules, EachAnalysisModuleHasTheFiveWindowMessageAndTheAnalysisTitles)
{
    for (const auto& name : kAnalysisModules) {
        const auto& module = platform::loadResourceModule(name);
        EXPECT_EQ(module.loadString(1061), "Five analysis windows are already open (not minimized).  Minimize at "
                                           "least one analysis window before proceeding.")
            << name;
        EXPECT_EQ(module.loadString(2714), "General Linear Models") << name;
        EXPECT_EQ(module.loadString(57344), "ORNILUX Plus") << name;
        EXPECT_EQ(module.loadString(3021), " vs. ") << name;
    }
    EXPECT_EQ(platform::loadResourceModule("WEXLAR").loadString(1616), "One-Variable Analysis");
}

// The command items of a menu, each with its text, wherever it stands.
void collectCommands(const std::vector<platform::MenuItem>& items, std::multimap<int, std::string>& out)
{
    for (const platform::MenuItem& item : items) {
        if (item.isPopup())
            collectCommands(item.items, out);
        else if (!item.separator)
            out.emplace(item.id, item.text);
    }
}

// Each module analysis of the list has its window title in every module that shows it and its
// menu item in the analysis menus, both as its layout header writes them: the build writes them
// from the list, and an entry without either shows no title or cannot be launched.
TEST(ResourceModules, EveryModuleAnalysisHasItsWindowTitleAndMenuItem)
{
    const platform::ResourceModule& program = platform::loadResourceModule("WEXLAR");
    std::multimap<int, std::string> commands;
    collectCommands(program.loadMenu(15).items, commands);
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses) {
        const int code = analysis->code;
        if (analysis->isAnalysis()) {
            EXPECT_FALSE(analysis->title.empty()) << "the analysis of code " << code << " has no window title";
            EXPECT_EQ(program.loadString(code), analysis->title) << code;
            for (const auto& name : kAnalysisModules)
                EXPECT_EQ(platform::loadResourceModule(name).loadString(code), analysis->title) << name << " " << code;
        }
        if (analysis->command == 0)
            continue;
        EXPECT_FALSE(analysis->menu.text.empty()) << "the analysis of code " << code << " has no menu item";
        const auto [first, last] = commands.equal_range(analysis->command);
        ASSERT_EQ(std::distance(first, last), 1) << "menu command " << analysis->command << " of code " << code;
        EXPECT_EQ(first->second, analysis->menu.text) << code;
    }
}

// Where each command of a menu stands: the texts of the popups above it, and its parent and
// place there.
struct MenuPlace {
    std::vector<std::string> popups;
    const platform::MenuItem* parent = nullptr;
    std::size_t index = 0;
};

void collectPlaces(const std::vector<platform::MenuItem>& items, const platform::MenuItem* parent,
                   std::vector<std::string>& popups, std::map<int, MenuPlace>& places)
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        const platform::MenuItem& item = items[k];
        if (item.isPopup()) {
            popups.push_back(item.text);
            collectPlaces(item.items, &item, popups, places);
            popups.pop_back();
        } else if (item.id != 0) {
            places[item.id] = {popups, parent, k};
        }
    }
}

// The popups above each MODULEITEMS line of the menu script, by the place it names, and the
// popups above each of the script's own commands.
struct ScriptPlaces {
    std::map<std::string, std::vector<std::string>> moduleItems;
    std::map<int, std::vector<std::string>> commands;
};

ScriptPlaces scriptPlaces(const std::filesystem::path& script)
{
    ScriptPlaces places;
    std::ifstream in(script);
    std::vector<std::string> popups;
    const std::regex popup(R"re(^\s*POPUP\s+"([^"]*)")re");
    const std::regex moduleItems(R"re(^\s*MODULEITEMS\s+"([^"]*)")re");
    const std::regex command(R"re(^\s*MENUITEM\s+"[^"]*",\s*(\d+))re");
    const std::regex end(R"re(^\s*END\b)re");
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, match, popup))
            popups.push_back(match[1]);
        else if (std::regex_search(line, match, moduleItems))
            places.moduleItems[match[1]] = popups;
        else if (std::regex_search(line, match, command))
            places.commands[std::stoi(match[1])] = popups;
        else if (std::regex_search(line, match, end) && !popups.empty()) // the menu's own END pops none
            popups.pop_back();
    }
    return places;
}

std::vector<std::string> submenusOf(std::string_view place)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= place.size();) {
        const std::size_t slash = std::min(place.find('/', start), place.size());
        parts.emplace_back(place.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The analysis menus the build writes hold the program's own commands where its menu script has
// them, and each listed module analysis where its line places it: below the popups of the
// MODULEITEMS line its place names, in the submenus its place names after that, the analyses of
// one place in the order of their ranks.
TEST(ResourceModules, EachModuleAnalysisStandsInTheMenusWhereItsLinePlacesIt)
{
    const ScriptPlaces script =
        scriptPlaces(std::filesystem::path(ORVAN_SOURCE_DIR) / "resources/WEXLAR/analysis_menus.rc.in");
    ASSERT_FALSE(script.moduleItems.empty());
    ASSERT_FALSE(script.commands.empty());
    std::map<int, MenuPlace> shown;
    std::vector<std::string> popups;
    collectPlaces(platform::loadResourceModule("WEXLAR").loadMenu(15).items, nullptr, popups, shown);

    for (const auto& [command, above] : script.commands) {
        ASSERT_TRUE(shown.contains(command)) << command;
        EXPECT_EQ(shown[command].popups, above) << command;
    }
    std::map<std::string_view, std::vector<const records::ModuleAnalysis*>> byPlace;
    std::size_t launched = 0;
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses) {
        if (analysis->command == 0)
            continue;
        ++launched;
        SCOPED_TRACE(analysis->command);
        std::vector<std::string> parts = submenusOf(analysis->menu.place);
        const auto line = script.moduleItems.find(parts.front());
        ASSERT_NE(line, script.moduleItems.end()) << "no MODULEITEMS line for " << analysis->menu.place;
        std::vector<std::string> expected = line->second;
        expected.insert(expected.end(), parts.begin() + 1, parts.end());
        ASSERT_TRUE(shown.contains(analysis->command));
        EXPECT_EQ(shown[analysis->command].popups, expected);
        byPlace[analysis->menu.place].push_back(analysis);
    }
    EXPECT_EQ(shown.size(), script.commands.size() + launched) << "the menus hold commands of neither";
    for (auto& [place, analyses] : byPlace) {
        std::stable_sort(analyses.begin(), analyses.end(),
                         [](const auto* a, const auto* b) { return a->menu.rank < b->menu.rank; });
        for (std::size_t k = 1; k < analyses.size(); ++k) {
            const MenuPlace& before = shown[analyses[k - 1]->command];
            const MenuPlace& after = shown[analyses[k]->command];
            EXPECT_EQ(before.parent, after.parent) << place;
            EXPECT_LT(before.index, after.index) << place << ": " << analyses[k]->menu.text;
        }
    }
}

// The framework compiled into every analysis module finds its shared dialogs and the pictures
// of its bitmap buttons in its own resource module, from one script each; the modules' Save
// Results Options offers fourteen results, the program's twelve.
TEST(ResourceModules, EveryAnalysisModuleHoldsTheSharedDialogsAndButtonPictures)
{
    std::vector<std::string> modules = kAnalysisModules;
    modules.push_back("WEXLAR");
    for (const auto& name : modules) {
        const auto& module = platform::loadResourceModule(name);
        const auto& save = module.loadDialog(resource_ids::analysis::kSaveResultsDialog);
        EXPECT_EQ(save.caption, "Save Results Options") << name;
        EXPECT_EQ(save.where.file,
                  name == "WEXLAR" ? "common/save_results_dialog.rc" : "common/module_save_results_dialog.rc")
            << name;
        EXPECT_EQ(save.findControl(134) != nullptr, name != "WEXLAR") << name;
        const auto& transform = module.loadDialog(resource_ids::analysis::kTransformDataDialog);
        EXPECT_EQ(transform.caption, "Transform Data") << name;
        EXPECT_EQ(transform.where.file, "common/transform_data_dialog.rc") << name;
        // The expression, both lists, Display, Help, Delete and every key of the keypad.
        for (int id : {315, 316, 318, 322, 314, 298, 1, 2})
            EXPECT_NE(transform.findControl(id), nullptr) << name << " " << id;
        for (int id = 324; id <= 349; ++id)
            EXPECT_NE(transform.findControl(id), nullptr) << name << " " << id;
        EXPECT_EQ(transform.findControl(340)->text, "&&") << "the ampersand key shows an ampersand";

        for (const char* button : {"RARROW", "STAR", "PAREN(", "PAREN)"})
            for (const char* state : {"U", "D", "F", "X"}) {
                const auto* picture = module.findPicture(std::string(button) + state);
                ASSERT_NE(picture, nullptr) << name << " " << button << state;
                EXPECT_EQ(picture->where.file, "common/bitmap_buttons.rc");
                EXPECT_TRUE(std::filesystem::is_regular_file(picture->file)) << picture->file;
            }
    }
}

TEST(ResourceModules, TransformDataListsTheFunctionsInAlphabeticalOrder)
{
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('(')); };
    const auto& marlock = platform::loadResourceModule("MARLOCK");
    const auto all = transformFunctions(marlock);
    ASSERT_EQ(all.size(), std::size_t(resource_ids::marlock::kTransformFunctionCount));
    EXPECT_EQ(all.size(), 91u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(nameOf(all[i - 1]), nameOf(all[i]));
    EXPECT_EQ(all.front(), "ABS(?)");
    EXPECT_EQ(all.back(), "VARIANCE(?)");

    std::vector<std::string> withoutThree;
    for (const auto& entry : all)
        if (entry != "RANK(?)" && entry != "REPLACE(?,?,?)" && entry != "ROUNDTO(?,?)")
            withoutThree.push_back(entry);
    ASSERT_EQ(withoutThree.size(), 88u);
    for (const auto& name : kAnalysisModules) {
        if (name != "MARLOCK") {
            EXPECT_EQ(transformFunctions(platform::loadResourceModule(name)), withoutThree) << name;
        }
    }
    EXPECT_EQ(transformFunctions(platform::loadResourceModule("WEXLAR")), withoutThree);

    // The data sheet's function names are the same 91 names. Their id range also holds messages
    // (1564, 1566), so the names are the ids the header calls functions.
    std::set<std::string> names;
    const auto& adelmo = platform::loadResourceModule("ADELMO");
    for (const auto& id : idsOfHeader(kResourceSources / "ADELMO" / "adelmo_ids.h"))
        if (id.name.rfind("kFunction", 0) == 0)
            names.insert(adelmo.loadString(id.id));
    std::set<std::string> listed;
    for (const auto& entry : all)
        listed.insert(nameOf(entry));
    EXPECT_EQ(names, listed);
    EXPECT_EQ(adelmo.loadString(resource_ids::adelmo::kFunctionLag), "LAG");
}

TEST(ResourceModules, TheForecastingDialogsCarryTheirTitles)
{
    const auto& rasken = platform::loadResourceModule("RASKEN");
    const std::pair<int, const char*> dialogs[] = {{519, "Forecasting"},
                                                   {497, "Model Specification Options"},
                                                   {533, "Estimation Options"},
                                                   {532, "Regression Variable(s)"},
                                                   {521, "Forecast Limits Options"},
                                                   {522, "Forecasting Residual Plots Options"}};
    for (const auto& [id, caption] : dialogs)
        EXPECT_EQ(rasken.loadDialog(id).caption, caption) << id;
}

TEST(ResourceModules, TheCommentatorHasItsMenusKeysAndAboutBox)
{
    const auto& holtrim = platform::loadResourceModule("holtrim.dll");
    const auto& menu = holtrim.loadMenu(6);
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[1].text, "&Edit");
    EXPECT_EQ(menu.items[1].items.back().id, 32856);
    EXPECT_EQ(holtrim.loadDialog(100).caption, "About The Commentator");
    EXPECT_EQ(holtrim.loadAccelerators(6).entries.size(), 7u);
    EXPECT_EQ(holtrim.loadString(resource_ids::holtrim::kNoConstantNote2),
              "Do not compare these R-Squared values with those of models which do contain a constant.)");
}

// Every message and string id the program's code hands to a function that shows or loads it
// exists in the module that function reads: ids from the id headers, constants of the file
// itself and plain numbers alike.
TEST(ResourceModules, EveryIdTheCodeShowsExistsInTheModuleItIsLoadedFrom)
{
    struct Reader {
        std::vector<std::string> folders;
        std::vector<std::string> functions;
        std::string module;
    };
    const std::vector<Reader> readers = {
        {{"datasheet"},
         {"sheetString", "WarnById", "WarnFormatted", "WarnByIdOwned", "WarnFormattedById", "InformById",
          "SheetAskYesNo", "SheetAskYesNoCancel"},
         "ADELMO"},
        {{"shell", "analysis"},
         {"LoadResString", "ShowWarningById", "ShowWarningFormatted", "ShowInfoById", "AskYesNoById",
          "AskYesNoCancelById", "SheetAskYesNo", "SheetAskYesNoCancel", "WarnById", "InformById", "loadString",
          "showWarning", "showWarningFormatted", "askYesNo"},
         ""},
        {{"commentary"}, {"LoadResString"}, "HOLTRIM"},
    };
    // The ids of every header, by the header's namespace.
    std::map<std::string, std::map<std::string, int>> headerIds;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kResourceSources)) {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        std::smatch space;
        if (!std::regex_search(source, space, std::regex(R"(namespace resource_ids::(\w+))")))
            continue;
        for (const auto& id : idsOfHeader(entry.path()))
            headerIds[space[1]][id.name] = id.id;
    }
    const std::filesystem::path root(ORVAN_SOURCE_DIR);
    const std::regex alias(R"(namespace (\w+) = resource_ids::(\w+);)");
    const std::regex localConstant(R"(constexpr (?:int|platform::StringId) (k\w+)(?: = |\{)(\d+)\}?;)");
    const std::regex token(R"((?:(\w+)::)?\b(k[A-Z]\w*)|\b(\d{3,5})\b)");
    int checked = 0;
    for (const Reader& reader : readers) {
        for (const auto& folder : reader.folders) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
                if (entry.path().extension() != ".cpp")
                    continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                const std::string source = text.str();
                std::map<std::string, std::string> aliases;
                for (auto it = std::sregex_iterator(source.begin(), source.end(), alias); it != std::sregex_iterator();
                     ++it)
                    aliases[(*it)[1]] = (*it)[2];
                std::map<std::string, int> locals;
                for (auto it = std::sregex_iterator(source.begin(), source.end(), localConstant);
                     it != std::sregex_iterator(); ++it)
                    locals[(*it)[1]] = std::stoi((*it)[2]);
                for (const auto& function : reader.functions) {
                    // Sheet functions read ADELMO wherever they are called from.
                    const bool sheet =
                        function.rfind("Sheet", 0) == 0 || function == "WarnById" || function == "InformById";
                    const std::string module = reader.module.empty() ? (sheet ? "ADELMO" : "WEXLAR") : reader.module;
                    const auto& resources = platform::loadResourceModule(module);
                    for (std::size_t at = source.find(function + "("); at != std::string::npos;
                         at = source.find(function + "(", at + 1)) {
                        if (at > 0 &&
                            (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_'))
                            continue;
                        // The first argument, up to its comma or closing parenthesis.
                        std::size_t end = at + function.size() + 1;
                        for (int depth = 0; end < source.size(); ++end) {
                            const char c = source[end];
                            if (c == '(')
                                ++depth;
                            else if ((c == ')' || c == ',') && depth-- == 0)
                                break;
                        }
                        const std::string argument =
                            source.substr(at + function.size() + 1, end - at - function.size() - 1);
                        if (argument.find("int ") != std::string::npos)
                            continue; // a declaration
                        for (auto it = std::sregex_iterator(argument.begin(), argument.end(), token);
                             it != std::sregex_iterator(); ++it) {
                            std::optional<int> id;
                            if ((*it)[3].matched) {
                                id = std::stoi((*it)[3]);
                            } else if ((*it)[1].matched) {
                                const auto space = aliases.count((*it)[1]) ? aliases[(*it)[1]] : std::string((*it)[1]);
                                if (headerIds.count(space) && headerIds[space].count((*it)[2]))
                                    id = headerIds[space][(*it)[2]];
                            } else if (locals.count((*it)[2])) {
                                id = locals[(*it)[2]];
                            }
                            if (!id)
                                continue;
                            ++checked;
                            EXPECT_TRUE(resources.hasString(*id))
                                << module << " lacks string " << *id << " that " << entry.path().filename().string()
                                << " shows through " << function << "(" << argument << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Every dialog that lists the data sheet's columns (list 114 with its Sort box 115) reads the
// same: "Columns:" over the list and "Delete" on the button that takes a field's selected text
// away. Row-Wise Statistics is the one dialog whose field is called "Columns:"; its list is left
// unlabelled so that the two do not read alike.
TEST(ResourceModules, EveryColumnListReadsColumnsAndItsCutButtonReadsDelete)
{
    const auto shown = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        return text;
    };
    std::vector<std::string> faults;
    int lists = 0;
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            const platform::DialogControl* list = dialogTemplate.findControl(114);
            const platform::DialogControl* sort = dialogTemplate.findControl(115);
            if (!list || list->kind != platform::ControlKind::ListBox || !sort ||
                sort->kind != platform::ControlKind::CheckBox)
                continue;
            ++lists;
            const std::string where = name + " dialog " + templateName + " \"" + dialogTemplate.caption + "\"";
            const bool rowWise = name == "MARLOCK" && templateName == "270";
            const auto label = std::find_if(dialogTemplate.controls.begin(), dialogTemplate.controls.end(),
                                            [&](const platform::DialogControl& control) {
                                                return control.kind == platform::ControlKind::Static &&
                                                       control.y + control.cy <= list->y &&
                                                       list->y - control.y <= 12 && control.x >= list->x &&
                                                       control.x < list->x + list->cx;
                                            });
            if (rowWise)
                EXPECT_EQ(label, dialogTemplate.controls.end()) << where;
            else if (label == dialogTemplate.controls.end() || shown(label->text) != "Columns:")
                faults.push_back(where + ": no \"Columns:\" over the column list");
            // The label leads to the list: a label's key takes the focus to the control after it.
            else if (label + 1 == dialogTemplate.controls.end() || (label + 1)->id != 114)
                faults.push_back(where + ": \"Columns:\" does not stand before the list in the tab order");
            const platform::DialogControl* cut = dialogTemplate.findControl(298);
            if (cut && cut->kind == platform::ControlKind::PushButton && shown(cut->text) != "Delete")
                faults.push_back(where + ": button 298 reads \"" + cut->text + "\"");
        }
    }
    EXPECT_GT(lists, 50);
    std::string all;
    for (const auto& line : faults)
        all += line + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " dialogs:\n" << all;
}

// In the column-input dialogs of Multiple Regression, the Piechart, the Barchart and Paired-Sample
// Comparison every access key leads to one control: a key shared by a label and a button
// cycled between them instead of acting.
TEST(ResourceModules, ColumnInputDialogsGiveEachAccessKeyToOneControl)
{
    const auto& module = platform::loadResourceModule("WEXLAR");
    for (const int id : {243, 277, 809, 271}) {
        SCOPED_TRACE(id);
        std::map<char, std::string> owners;
        for (const platform::DialogControl& control : module.loadDialog(id).controls) {
            const std::string& text = control.text;
            for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
                 at = text.find('&', at + 2)) {
                if (text[at + 1] == '&')
                    continue;
                const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
                const auto [owner, first] = owners.emplace(key, text);
                EXPECT_TRUE(first) << "'" << key << "' in \"" << owner->second << "\" and \"" << text << "\"";
                break;
            }
        }
        // Columns, Sort, Delete, Transform, Help and at least the two fields' labels.
        EXPECT_GE(owners.size(), 7u);
    }
}

// Each menu, popup and bar, gives an access key to one of its items: a key two items share
// only walks between them and chooses neither.
TEST(ResourceModules, EveryMenuGivesEachAccessKeyToOneItem)
{
    std::vector<std::string> shared;
    const std::function<void(const std::string&, const std::vector<platform::MenuItem>&)> look =
        [&](const std::string& where, const std::vector<platform::MenuItem>& items) {
            std::map<char, std::string> owners;
            for (const platform::MenuItem& item : items) {
                if (item.separator)
                    continue;
                const std::string text = item.text.substr(0, item.text.find('\t'));
                for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
                     at = text.find('&', at + 2)) {
                    if (text[at + 1] == '&')
                        continue;
                    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
                    if (const auto [owner, first] = owners.emplace(key, text); !first)
                        shared.push_back(where + ": '" + key + "' in \"" + owner->second + "\" and \"" + text + "\"");
                    break;
                }
                if (item.isPopup())
                    look(where + " > " + text, item.items);
            }
        };
    for (const auto& name : kAllModules)
        for (const auto& [menuName, menu] : platform::loadResourceModule(name).menus())
            look(name + " menu " + menuName, menu.items);
    std::string all;
    for (const auto& line : shared)
        all += line + "\n";
    EXPECT_TRUE(shared.empty()) << shared.size() << " access keys shared:\n" << all;
}

// A check box a user clicks changes, whatever dialog it stands in: a template's box that only
// the program may change would need code of its own behind it, and none has any.
TEST(ResourceModules, EveryCheckBoxOfEveryDialogChangesWhenClicked)
{
    constexpr unsigned long kDisabled = 0x08000000;
    int boxes = 0;
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            std::vector<int> ids;
            for (const auto& control : dialogTemplate.controls)
                if (control.kind == platform::ControlKind::CheckBox && control.id > 0 && !(control.style & kDisabled))
                    ids.push_back(control.id);
            if (ids.empty())
                continue;
            platform::DialogDriver driver;
            driver.drive = [&](platform::DialogSession& session) {
                for (int id : ids) {
                    const int before = session.check(id);
                    session.press(id);
                    EXPECT_NE(session.check(id), before) << name << " dialog " << templateName << " box " << id;
                    ++boxes;
                }
                session.press(platform::kIdCancel);
            };
            const platform::ScopedDialogDriver scoped(driver);
            platform::Dialog dialog(module, templateName);
            dialog.doModal();
        }
    }
    EXPECT_GT(boxes, 100);
}

// The radio buttons of a group stay one group: a field or label between two of them that starts a
// group of its own (a group box aside, which frames rather than groups) cuts the later buttons
// off, so that two can be on at once and the dialog reads only the first of them.
TEST(ResourceModules, NoRadioButtonGroupIsSplitByAnotherControlsGroupMark)
{
    constexpr unsigned long kGroup = 0x00020000;
    std::vector<std::string> split;
    int buttons = 0;
    for (const auto& name : kAllModules)
        for (const auto& [templateName, dialogTemplate] : platform::loadResourceModule(name).dialogs()) {
            const platform::DialogControl* lastButton = nullptr;
            const platform::DialogControl* mark = nullptr; // a group mark on another control since
            for (const auto& control : dialogTemplate.controls) {
                if (control.kind == platform::ControlKind::RadioButton) {
                    ++buttons;
                    if (lastButton && mark && !(control.style & kGroup))
                        split.push_back(name + " dialog " + templateName + ": radio button " +
                                        std::to_string(control.id) + " cut off from " +
                                        std::to_string(lastButton->id) + " by control " + std::to_string(mark->id));
                    lastButton = &control;
                    mark = nullptr;
                } else if ((control.style & kGroup) && control.kind != platform::ControlKind::GroupBox) {
                    mark = &control;
                }
            }
        }
    std::string all;
    for (const auto& line : split)
        all += line + "\n";
    EXPECT_TRUE(split.empty()) << split.size() << " radio groups split:\n" << all;
    EXPECT_GT(buttons, 200);
}

// The Help button of the program's dialogs sends 57670; six dialogs have the button of command
// 9 instead, and Transform Data its own button 314. Each opens the dialog's help, but the
// command is part of the template.
TEST(ResourceModules, TheProgramsHelpButtonsSendTheirCommand)
{
    const std::set<std::string> commandNine = {"130", "808", "810", "825", "828", "829"};
    const std::string transformData = "314";
    const auto& module = platform::loadResourceModule("WEXLAR");
    int buttons = 0;
    for (const auto& [templateName, dialogTemplate] : module.dialogs())
        for (const auto& control : dialogTemplate.controls) {
            std::string text = control.text;
            text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
            if (control.kind != platform::ControlKind::PushButton || text != "Help")
                continue;
            ++buttons;
            const int command = templateName == transformData ? 314 : commandNine.count(templateName) ? 9 : 57670;
            EXPECT_EQ(control.id, command) << "dialog " << templateName;
        }
    EXPECT_GT(buttons, 60);
}

// Every caption of every dialog is shown whole in the dialog's font: a label's words fit the
// lines its height gives, a check box's or radio button's text fits beside its mark, a button's
// and a group box's title fit their width.
TEST(ResourceModules, EveryDialogCaptionFitsItsControl)
{
    std::vector<std::string> clipped;
    int captions = 0;
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            platform::DialogDriver driver;
            driver.drive = [&](platform::DialogSession& session) {
                for (const auto& control : dialogTemplate.controls) {
                    const platform::DialogItem* item = session.dialog().getDlgItem(control.id);
                    if (control.text.empty() || control.id <= 0 || !item)
                        continue;
                    // A caption the program sets at run time is measured where it is set.
                    if (control.text.find_first_not_of(" ") == std::string::npos)
                        continue;
                    const QWidget* widget = item->widget();
                    const QFontMetrics metrics(widget->font());
                    const QString text = QString::fromStdString(control.text);
                    const int width = widget->width();
                    int needed = 0;
                    int neededHeight = 0;
                    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                        if (!label->pixmap().isNull())
                            continue;
                        const QRect bounds = metrics.boundingRect(
                            QRect(0, 0, width, 100000),
                            (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic, text);
                        needed = bounds.width();
                        neededHeight = bounds.height();
                    } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
                        needed = widget->sizeHint().width();
                    } else if (qobject_cast<const QPushButton*>(widget)) {
                        needed = metrics.size(Qt::TextShowMnemonic, text).width() + 4;
                    } else if (qobject_cast<const QGroupBox*>(widget)) {
                        needed = metrics.size(Qt::TextShowMnemonic, text).width() + 8;
                    } else {
                        continue;
                    }
                    ++captions;
                    if (needed > width || neededHeight > widget->height())
                        clipped.push_back(name + " dialog " + templateName + " control " +
                                          std::to_string(control.id) + " \"" + control.text + "\": needs " +
                                          std::to_string(needed) + "x" + std::to_string(neededHeight) + ", has " +
                                          std::to_string(width) + "x" + std::to_string(widget->height()));
                }
                session.press(platform::kIdCancel);
            };
            const platform::ScopedDialogDriver scoped(driver);
            platform::Dialog dialog(module, templateName);
            dialog.doModal();
        }
    }
    EXPECT_GT(captions, 1000);
    std::string all;
    for (const auto& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " captions clipped:\n" << all;
}

// No control of a dialog lies over another: a field drawn across a radio button hides one of
// them. Group boxes frame others and are left out; a combo box is its closed field (its height
// in the script counts the dropped list). The analysis toolbar's bar shows one tool's controls
// at a time in one place, so it is left out.
TEST(ResourceModules, NoControlOfADialogLiesOverAnother)
{
    const std::string kToolBar = "759";
    constexpr unsigned long kVisible = 0x10000000;
    constexpr int kClosedComboHeight = 12;
    std::vector<std::string> overlaps;
    for (const std::string name : {"WEXLAR", "ADELMO", "MARLOCK", "PELNOR", "FENWIX", "KIPLAR", "SOVRIN", "HOLTRIM", "NORBEX", "RASKEN"}) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            if (templateName == kToolBar)
                continue;
            std::vector<const platform::DialogControl*> shown;
            for (const auto& control : dialogTemplate.controls)
                if (control.kind != platform::ControlKind::GroupBox && (control.style & kVisible))
                    shown.push_back(&control);
            const auto height = [&](const platform::DialogControl& c) {
                return c.kind == platform::ControlKind::ComboBox ? std::min(c.cy, kClosedComboHeight) : c.cy;
            };
            for (std::size_t a = 0; a < shown.size(); ++a)
                for (std::size_t b = a + 1; b < shown.size(); ++b) {
                    const auto& p = *shown[a];
                    const auto& q = *shown[b];
                    if (p.x < q.x + q.cx && q.x < p.x + p.cx && p.y < q.y + height(q) && q.y < p.y + height(p))
                        overlaps.push_back(name + " dialog " + templateName + ": control " + std::to_string(p.id) +
                                           " \"" + p.text + "\" over " + std::to_string(q.id) + " \"" + q.text + "\"");
                }
        }
    }
    std::string all;
    for (const auto& line : overlaps)
        all += line + "\n";
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps:\n" << all;
}

// Every shown control lies inside its dialog: a button past the bottom edge cannot be seen or
// pressed. A combo box counts by its closed field.
// A dialog's lowest control keeps a margin above the dialog's foot, as its first keeps below its
// top: a field set on the edge reads as cut off. (A bar of buttons set in a window, a child
// template, fills its strip.)
TEST(ResourceModules, EveryDialogLeavesAMarginUnderItsLowestControl)
{
    constexpr unsigned long kVisible = 0x10000000;
    constexpr unsigned long kChild = 0x40000000;
    constexpr int kClosedComboHeight = 12;
    constexpr int kLeastMargin = 3; // dialog units
    std::vector<std::string> onTheEdge;
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            if (dialogTemplate.cx <= 0 || dialogTemplate.cy <= 0 || (dialogTemplate.style & kChild))
                continue;
            int lowest = 0;
            const platform::DialogControl* last = nullptr;
            for (const auto& c : dialogTemplate.controls) {
                if (!(c.style & kVisible))
                    continue;
                const int height = c.kind == platform::ControlKind::ComboBox ? std::min(c.cy, kClosedComboHeight) : c.cy;
                if (c.y + height >= lowest) {
                    lowest = c.y + height;
                    last = &c;
                }
            }
            if (last && dialogTemplate.cy - lowest < kLeastMargin)
                onTheEdge.push_back(name + " dialog " + templateName + ": control " + std::to_string(last->id) + " \"" +
                                    last->text + "\" ends " + std::to_string(dialogTemplate.cy - lowest) +
                                    " units above the foot");
        }
    }
    std::string all;
    for (const auto& line : onTheEdge)
        all += line + "\n";
    EXPECT_TRUE(onTheEdge.empty()) << onTheEdge.size() << " dialogs with a control on their foot:\n" << all;
}

TEST(ResourceModules, EveryControlLiesInsideItsDialog)
{
    constexpr unsigned long kVisible = 0x10000000;
    constexpr int kClosedComboHeight = 12;
    std::vector<std::string> outside;
    for (const auto& name : kAllModules) {
        const auto& module = platform::loadResourceModule(name);
        for (const auto& [templateName, dialogTemplate] : module.dialogs()) {
            if (dialogTemplate.cx <= 0 || dialogTemplate.cy <= 0)
                continue;
            for (const auto& c : dialogTemplate.controls) {
                if (!(c.style & kVisible))
                    continue;
                const int height = c.kind == platform::ControlKind::ComboBox ? std::min(c.cy, kClosedComboHeight) : c.cy;
                if (c.x + c.cx > dialogTemplate.cx || c.y + height > dialogTemplate.cy)
                    outside.push_back(name + " dialog " + templateName + ": control " + std::to_string(c.id) + " \"" +
                                      c.text + "\"");
            }
        }
    }
    std::string all;
    for (const auto& line : outside)
        all += line + "\n";
    EXPECT_TRUE(outside.empty()) << outside.size() << " controls outside their dialog:\n" << all;
}

}  // namespace
