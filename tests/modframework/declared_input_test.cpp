// The module analyses whose input dialogs take their fields from the analysis' declared input,
// through the plug-ins' entries: what a user types in each field goes where the analysis reads
// it in the record, and the Input command shows every field again as it was typed.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "tests/datasheet/sheet_fixture.h"

namespace {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Where a field's text is read from: a table's entry, or the selection (entry -1).
struct Place {
    char table; // 'A' the variable table, 'B' the column table
    int entry;
    std::string text;
};

const records::VariableEntry& entryOf(const records::CProcDoc& record, const Place& place)
{
    const auto entry = static_cast<std::size_t>(place.entry);
    return place.table == 'A' ? record.variableTable[entry] : record.columnTable[entry];
}

struct Case {
    const char* module;
    std::string prefix; // of its Dialog and Setup entries
    char form;          // the dialog's entry form: 'L' with the variant, 'S' without
    int variant;
    std::vector<std::pair<int, std::string>> typed; // every declared field's control and text
    std::vector<Place> stored;
};

const char* const kTervale = ORVAN_TERVALE_MODULE;
const char* const kQuental = ORVAN_QUENTAL_MODULE;
const char* const kBriskel = ORVAN_BRISKEL_MODULE;
const char* const kDumarel = ORVAN_DUMAREL_MODULE;

const std::string kCrLf = "\r\n";

const std::vector<Case>& cases()
{
    // clang-format off
    static const std::vector<Case> all = {
        {kTervale, "Weibull", 'L', 0,
         {{116, "t"}, {122, "c"}, {261, "g"}, {117, "t>1"}},
         {{'A', 0, "t"}, {'A', 1, "c"}, {'A', 2, "g"}, {'S', -1, "t>1"}}},
        {kTervale, "Life2", 'L', 0,
         {{116, "t"}, {122, ""}, {261, "g"}, {117, ""}},
         {{'A', 0, "t"}, {'A', 1, ""}, {'A', 2, "g"}}},
        // The two lists share table B: the censored columns follow the failure columns.
        {kTervale, "Life1", 'L', 0,
         {{116, "w"}, {122, "f1" + kCrLf + "f2" + kCrLf}, {261, "c1" + kCrLf + "c2" + kCrLf}, {265, "g"}},
         {{'A', 0, "w"}, {'A', 1, "g"}, {'B', 0, "f1"}, {'B', 1, "f2"}, {'B', 2, "c1"}, {'B', 3, "c2"}}},
        {kTervale, "Surfplot", 'L', 0, {{261, "x*y"}}, {{'A', 0, "x*y"}}},
        {kTervale, "Custom", 'S', 0,
         {{141, "Top"}, {142, "Up"}, {143, "Across"}},
         {{'A', 0, "Top"}, {'A', 1, "Up"}, {'A', 2, "Across"}}},
        // The control charts: one descriptor, a dialog of its own for each family of kinds.
        {kQuental, "Vchart", 'L', 0,
         {{116, "t"}, {122, ""}, {261, ""}, {265, "5"}, {409, "g"}, {117, "t>1"}},
         {{'A', 0, "t"}, {'A', 3, "5"}, {'A', 4, "g"}, {'S', -1, "t>1"}}},
        {kQuental, "Individ", 'L', 3, {{116, "t"}, {122, "g"}, {117, ""}}, {{'A', 0, "t"}, {'A', 4, "g"}}},
        {kQuental, "Achart", 'L', 4,
         {{116, "t"}, {122, "n"}, {261, "g"}, {117, "t>1"}},
         {{'A', 1, "t"}, {'A', 3, "n"}, {'A', 4, "g"}, {'S', -1, "t>1"}}},
        {kQuental, "Achart", 'L', 7, {{116, "c"}, {122, "g"}, {117, ""}}, {{'A', 1, "c"}, {'A', 4, "g"}}},
        {kQuental, "Custom", 'S', 0, {{141, "Top"}, {142, ""}, {143, "Across"}}, {{'A', 0, "Top"}, {'A', 2, "Across"}}},
        {kBriskel, "Nonlin", 'L', 0,
         {{116, "t"}, {261, "a*EXP(b*x)"}, {777, "w"}, {117, "t>1"}},
         {{'A', 0, "t"}, {'A', 3, "w"}, {'A', 7, "a*EXP(b*x)"}, {'S', -1, "t>1"}}},
        {kDumarel, "DOEFit", 'M', 0, {{116, "t"}, {117, "t>1"}}, {{'A', 0, "t"}, {'S', -1, "t>1"}}},
    };
    // clang-format on
    return all;
}

class DeclaredInput : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        const std::pair<const char*, char> columns[] = {
            {"t", 'N'},  {"c", 'N'},  {"g", 'C'}, {"w", 'N'}, {"f1", 'N'}, {"f2", 'N'},
            {"c1", 'N'}, {"c2", 'N'}, {"n", 'N'}, {"x", 'N'}, {"y", 'N'},
        };
        for (const auto& [name, type] : columns) {
            ASSERT_EQ(gridell::AddColumn(name, type, 8, 0), 1);
            ASSERT_EQ(gridell::SetType(gridell::GetNcols(), type, 8, 0), 1);
        }
    }

    // Opens the analysis' input dialog (the Input command's with redo), the driver acting on
    // its first dialog and accepting any that follows it (Nonlinear Regression's estimates).
    void runDialog(const platform::PluginLibrary& module, const Case& c, int redo,
                   const std::function<void(platform::DialogSession&)>& first)
    {
        int opened = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (++opened == 1)
                first(session);
            session.press(platform::kIdOk);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        const std::string name = c.prefix + "Dialog";
        int accepted = 0;
        if (c.form == 'S') {
            auto* dialog = module.entry<records::DialogEntryS>(name.c_str());
            ASSERT_NE(dialog, nullptr);
            accepted = dialog(0, &casebook, redo);
        } else if (c.form == 'M') {
            auto* dialog = module.entry<records::DialogEntryM>(name.c_str());
            ASSERT_NE(dialog, nullptr);
            accepted = dialog(0, &casebook, nullptr, nullptr, redo);
        } else {
            auto* dialog = module.entry<records::DialogEntryL>(name.c_str());
            ASSERT_NE(dialog, nullptr);
            accepted = dialog(0, &casebook, nullptr, nullptr, redo, c.variant);
        }
        EXPECT_EQ(accepted, 1);
    }

    void runSetup(const platform::PluginLibrary& module, const Case& c, Record& record, int redo)
    {
        std::string titles;
        const std::string setupPrefix = c.prefix == "Individ" || c.prefix == "Achart" ? "Vchart" : c.prefix;
        const std::string name = setupPrefix + "Setup";
        if (c.form == 'L') {
            auto* setup = module.entry<records::SetupEntryVariant>(name.c_str());
            ASSERT_NE(setup, nullptr);
            setup(0, &record, nullptr, titles, redo, c.variant);
        } else {
            auto* setup = module.entry<records::SetupEntry>(name.c_str());
            ASSERT_NE(setup, nullptr);
            setup(0, &record, nullptr, titles, redo);
        }
    }

    records::COrvanDoc casebook;
};

TEST_F(DeclaredInput, FieldsGoWhereTheAnalysisReadsThemAndTheInputCommandShowsThemAgain)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.prefix + " " + std::to_string(c.variant));
        const platform::PluginLibrary module = platform::PluginLibrary::open(c.module);
        ASSERT_TRUE(module) << module.error();
        Record record;
        runDialog(module, c, 0, [&](platform::DialogSession& session) {
            // orvan-run's --field N counts the dialog's fields: the declared ones lead, in order.
            const std::span<const int> fields = session.dialog().fieldControls();
            ASSERT_GE(fields.size(), c.typed.size());
            for (std::size_t k = 0; k < c.typed.size(); ++k)
                EXPECT_EQ(fields[k], c.typed[k].first) << "field " << k + 1;
            for (const auto& [control, text] : c.typed)
                session.setText(control, text);
        });
        runSetup(module, c, record, 0);
        for (const Place& place : c.stored) {
            if (place.table == 'S') {
                EXPECT_EQ(record.selectionEntry.expression, place.text);
                continue;
            }
            EXPECT_EQ(entryOf(record, place).expression, place.text) << place.table << place.entry;
        }

        // The Input command: the dialog shows the record's fields as they were typed, and a
        // second set-up from them stores the same.
        std::vector<std::pair<int, std::string>> shown;
        runDialog(module, c, 1, [&](platform::DialogSession& session) {
            for (const auto& [control, text] : c.typed)
                shown.emplace_back(control, session.text(control));
        });
        EXPECT_EQ(shown, c.typed);
        runSetup(module, c, record, 1);
        for (const Place& place : c.stored)
            if (place.table != 'S') {
                EXPECT_EQ(entryOf(record, place).expression, place.text) << place.table << place.entry;
            }
    }
}

} // namespace
