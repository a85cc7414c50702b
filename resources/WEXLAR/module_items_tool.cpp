// Writes the resource scripts that the module analyses' list (records/module_analyses.h) holds:
// the item names (string code + 1 onward names an analysis' text items, the names of its graph
// items follow), the window titles (the string of each code) and the analysis menus (the
// program's menu script with each MODULEITEMS line replaced by the menu items of the analyses
// placed there). The build writes them into the resource modules, where the main scripts include
// them, so an analysis' names, title and menu item are written once, in its layout header.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "records/module_analyses.h"

namespace {

// A string of a resource script: in quotes, a quote doubled.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"')
            out += c;
    }
    return out + "\"";
}

void writeNames(std::ostream& out, const records::ModuleAnalysis& analysis)
{
    int id = analysis.code;
    for (const auto names : {analysis.textItems, analysis.graphItems})
        for (const std::string_view name : names)
            out << "    " << ++id << "  " << quoted(name) << "\n";
}

void writeItems(std::ostream& out)
{
    out << "// The item names of the analyses that modules compute, for the analysis window's Tabular and\n"
           "// Graphical Options: written by the build from records/module_analyses.h.\n\n"
           "STRINGTABLE\nBEGIN\n";
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
        writeNames(out, *analysis);
    out << "END\n";
}

void writeTitles(std::ostream& out)
{
    out << "// The window titles of the analyses that modules compute (string id = procedure code):\n"
           "// written by the build from records/module_analyses.h.\n\n"
           "STRINGTABLE\nBEGIN\n";
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
        if (!analysis->title.empty())
            out << "    " << analysis->code << "  " << quoted(analysis->title) << "\n";
    out << "END\n";
}

// The analyses placed at `place` or in a submenu below it, by rank.
std::vector<const records::ModuleAnalysis*> placedAt(std::string_view place)
{
    std::vector<const records::ModuleAnalysis*> placed;
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses) {
        const std::string_view at = analysis->menu.place;
        if (analysis->command != 0 && at.starts_with(place) && (at.size() == place.size() || at[place.size()] == '/'))
            placed.push_back(analysis);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto* a, const auto* b) { return a->menu.rank < b->menu.rank; });
    return placed;
}

// The menu items of `place` at `indent`: its own items, and each submenu where its first item
// stands.
void writePlace(std::ostream& out, std::string_view place, const std::string& indent)
{
    std::vector<std::string_view> written;
    for (const records::ModuleAnalysis* analysis : placedAt(place)) {
        const std::string_view at = analysis->menu.place;
        if (at.size() == place.size()) {
            std::string item = indent + "MENUITEM " + quoted(analysis->menu.text) + ",";
            item.resize(std::max<std::size_t>(item.size() + 1, indent.size() + 44), ' ');
            out << item << analysis->command << "\n";
            continue;
        }
        const std::string_view below = at.substr(place.size() + 1);
        const std::string_view submenu = below.substr(0, below.find('/'));
        if (std::find(written.begin(), written.end(), submenu) != written.end())
            continue;
        written.push_back(submenu);
        out << indent << "POPUP " << quoted(submenu) << "\n" << indent << "BEGIN\n";
        writePlace(out, at.substr(0, place.size() + 1 + submenu.size()), indent + "    ");
        out << indent << "END\n";
    }
}

// The menu script with its MODULEITEMS lines written out.
bool writeMenus(std::ostream& out, std::istream& script)
{
    out << "// Written by the build from analysis_menus.rc.in and records/module_analyses.h.\n\n";
    std::string line;
    while (std::getline(script, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, 11, "MODULEITEMS") != 0) {
            out << line << "\n";
            continue;
        }
        const std::size_t open = line.find('"', at);
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) {
            std::cerr << "orvan-module-items: a MODULEITEMS line without its place in quotes: " << line << "\n";
            return false;
        }
        writePlace(out, std::string_view(line).substr(open + 1, close - open - 1), line.substr(0, at));
    }
    return true;
}

// Written beside the target and renamed over it, so that no reader sees half a script.
template <typename Write> bool writeFile(const std::string& target, Write write)
{
    const std::string partial = target + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        if (!write(out) || !out.flush()) {
            std::cerr << "orvan-module-items: cannot write " << partial << "\n";
            std::remove(partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::cerr << "orvan-module-items: cannot write " << target << "\n";
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: orvan-module-items ITEMS.rc TITLES.rc MENUS.rc.in MENUS.rc\n";
        return 2;
    }
    std::ifstream script(argv[3], std::ios::binary);
    if (!script) {
        std::cerr << "orvan-module-items: cannot read " << argv[3] << "\n";
        return 1;
    }
    const bool written = writeFile(argv[1], [](std::ostream& out) { return writeItems(out), true; }) &&
                         writeFile(argv[2], [](std::ostream& out) { return writeTitles(out), true; }) &&
                         writeFile(argv[4], [&script](std::ostream& out) { return writeMenus(out, script); });
    return written ? 0 : 1;
}
