// The list of module analyses (records/module_analyses.h) is the one place the program learns a
// module analysis from: every table it keeps of them answers each listed analysis as its layout
// header declares it, the item names of the program's resources are the listed ones, and every
// entry the list names is one its module exports. An analysis added to the list thus reaches the
// launch, the entries, the options' help and names, help, titles and the Commentator with no
// program file changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "commentary/routing.h"
#include "platform/plugin_library.h"
#include "records/casebook_record.h"
#include "records/module_analyses.h"
#include "shell/casebook_commands.h"
#include "shell/help_topics.h"
#include "tests/analysis/framework_fixture.h"

namespace orvan::test {
namespace {

using records::ModuleAnalysis;

std::string named(std::string_view prefix, std::string_view suffix)
{
    return std::string(prefix) + std::string(suffix);
}

std::string orOwn(std::string_view prefix, const ModuleAnalysis& analysis)
{
    return std::string(prefix.empty() ? analysis.entries.prefix : prefix);
}

class ModuleAnalyses : public FrameworkTest {
protected:
    void SetUp() override
    {
        casebook.launchSlot = 0;
        record = openAnalysisRecord(casebook);
        ASSERT_NE(record, nullptr);
    }

    AnalysisRecord* record = nullptr;
};

TEST_F(ModuleAnalyses, EveryProgramTableAnswersEachListedAnalysis)
{
    std::set<int> launched;
    for (const ModuleAnalysis* listed : records::kModuleAnalyses) {
        const ModuleAnalysis& analysis = *listed;
        SCOPED_TRACE(analysis.code);
        const records::ModuleEntries& entries = analysis.entries;
        ASSERT_NE(moduleFileOf(analysis.code), nullptr);
        EXPECT_EQ(moduleFileOf(analysis.code)->file, analysis.module->file);
        EXPECT_EQ(procedureVariant(analysis.code), entries.variant);
        EXPECT_EQ(entryName(analysis.code, EntryKind::Item), analysis.isAnalysis() ? named(entries.prefix, "Item") : "");
        if (analysis.isAnalysis()) {
            EXPECT_EQ(entryName(analysis.code, EntryKind::Opts), named(orOwn(entries.opts, analysis), "Opts"));
            EXPECT_EQ(entryName(analysis.code, EntryKind::BeginAgain),
                      named(orOwn(entries.beginAgain, analysis), "BeginAgain"));
        }

        if (analysis.command != 0) {
            const ModuleLaunch* launch = findModuleLaunch(analysis.command);
            ASSERT_NE(launch, nullptr);
            launched.insert(analysis.command);
            EXPECT_EQ(launch->code, analysis.code);
            EXPECT_EQ(launch->dialogPrefix, analysis.dialogPrefix());
            EXPECT_EQ(launch->prefix, analysis.setupPrefix());
            EXPECT_EQ(launch->form, analysis.launch.form);
            EXPECT_EQ(launch->setupVariant, entries.variant);
            EXPECT_EQ(launch->strings, analysis.launch.strings);
            EXPECT_EQ(launch->textItems, analysis.textItemCount());
            EXPECT_EQ(launch->graphItems, analysis.graphItemCount());
            EXPECT_EQ(launch->closing, analysis.launch.closing);
        }

        EXPECT_EQ(itemOptionsHelpContext(analysis.code, kTabularMode), analysis.help.tabularOptions);
        EXPECT_EQ(itemOptionsHelpContext(analysis.code, kGraphicalMode), analysis.help.graphicalOptions);
        // Item 8's topic: a listed one, else ten times the code plus the item.
        const auto topic = analysisHelpTopic(analysis.code, 8, -1);
        if (!analysis.isAnalysis())
            EXPECT_FALSE(topic.has_value());
        else
            EXPECT_EQ(topic, analysis.help.itemTopics.empty() ? analysis.code * 10 + 8 : analysis.help.itemTopics[7]);

        const auto route = notarin::moduleRoute(analysis.code);
        ASSERT_EQ(route.has_value(), analysis.isAnalysis());
        if (route) {
            EXPECT_EQ(std::string(route->file), analysis.module->file);
            EXPECT_EQ(std::string(route->entry), analysis.module->callInterpret);
        }

        // The names the Tabular and Graphical Options show, from the program's resources.
        record->procCode = analysis.code;
        record->tabularItemCount = analysis.textItemCount();
        record->graphicalItemCount = analysis.graphItemCount();
        for (int k = 0; k < analysis.textItemCount(); ++k)
            EXPECT_EQ(paneItemName(*record, 1 + k), analysis.textItems[static_cast<std::size_t>(k)]);
        for (int k = 0; k < analysis.graphItemCount(); ++k)
            EXPECT_EQ(paneItemName(*record, records::kFirstGraphItem + k), analysis.graphItems[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(launched.size(), moduleLaunches().size()) << "every launch is a listed analysis'";
}

// A window reopened without a title of its own is titled by its analysis' form.
TEST_F(ModuleAnalyses, AReopenedWindowIsTitledByTheFormItsLayoutHeaderNames)
{
    const struct {
        const ModuleAnalysis& analysis;
        const char* title;
    } cases[] = {
        {records::subset::kSubsetAnalysis, "Subset Analysis"},
        {records::subset::kRowwiseAnalysis, "Row-Wise Statistics"},
        {records::preg::kAnalysis, "Polynomial Regression - A0 vs. B0"},
        {records::gage::kAnovaAnalysis, "Gage R&R - ANOVA Method - A3"},
        {records::varcomp::kAnalysis, "Variance Components Analysis"},
    };
    for (int k = 0; k < 4; ++k) {
        record->variableTable[static_cast<std::size_t>(k)].expression = "A" + std::to_string(k);
        record->columnTable[static_cast<std::size_t>(k)].expression = "B" + std::to_string(k);
    }
    for (const auto& c : cases) {
        record->procCode = c.analysis.code;
        EXPECT_EQ(composedAnalysisTitle(*record), c.title) << c.analysis.code;
    }
}

// Each entry the list names for an analysis is one its module exports: a misspelt prefix would
// leave a command that reports a missing resource, or panes the program cannot build.
TEST(ModuleAnalysisEntries, EveryEntryTheListNamesIsExportedByItsModule)
{
    for (const ModuleAnalysis* listed : records::kModuleAnalyses) {
        const ModuleAnalysis& analysis = *listed;
        if (!analysis.isAnalysis())
            continue;
        SCOPED_TRACE(analysis.code);
        std::string stem(analysis.module->file);
        stem.erase(stem.rfind('.'));
        const auto module = platform::PluginLibrary::open(std::filesystem::path(ORVAN_QUALITY_MODULE_DIR) / (stem + ".so"));
        ASSERT_TRUE(module) << stem;
        const records::ModuleEntries& entries = analysis.entries;
        std::vector<std::string> names = {named(entries.prefix, "Item"), named(orOwn(entries.opts, analysis), "Opts"),
                                          named(orOwn(entries.beginAgain, analysis), "BeginAgain")};
        if (analysis.command != 0)
            names.insert(names.end(), {named(analysis.dialogPrefix(), "Dialog"), named(analysis.setupPrefix(), "Setup"),
                                       named(analysis.setupPrefix(), "Begin")});
        if (!entries.saveResults.empty())
            names.push_back(named(entries.saveResults, "Vsave"));
        if (!entries.exclude.empty())
            names.push_back(named(entries.exclude, "Exclude"));
        for (const std::string& name : names)
            EXPECT_NE(module.symbol(name.c_str()), nullptr) << stem << " lacks " << name;
    }
}

} // namespace
} // namespace orvan::test
