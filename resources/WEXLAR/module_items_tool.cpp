// Writes the resource script of the module analyses' item names from their list
// (records/module_analyses.h): string code + 1 onward names an analysis' text items, the names
// of its graph items follow. The build writes it into the program's resource module, where
// main.rc includes it, so an analysis' item names are written once, in its layout header.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: orvan-module-items FILE.rc\n";
        return 2;
    }
    // Written beside the target and renamed over it, so that no reader sees half a script.
    const std::string target = argv[1];
    const std::string partial = target + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "// The item names of the analyses that modules compute, for the analysis window's Tabular and\n"
               "// Graphical Options: written by the build from records/module_analyses.h.\n\n"
               "STRINGTABLE\nBEGIN\n";
        for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
            writeNames(out, *analysis);
        out << "END\n";
        if (!out.flush()) {
            std::cerr << "orvan-module-items: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::cerr << "orvan-module-items: cannot write " << target << "\n";
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
