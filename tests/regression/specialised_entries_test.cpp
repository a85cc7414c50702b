// The entries of Logistic Regression and Calibration Models loaded from the plug-in, on records
// filled by hand: the options of the logistic graph panes as the user edits them, and what a
// repeated input step keeps of Calibration's options.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/calib_layout.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/logistic_layout.h"
#include "tests/datasheet/sheet_fixture.h"

namespace {

namespace lg = records::logistic;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Nine rows: a 0/1 response on a quantitative x and a categorical g of the levels a, b and c.
class LogisticEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = platform::PluginLibrary::open(ORVAN_BRISKEL_MODULE);
        ASSERT_TRUE(module) << module.error();
        auto* setup = module.entry<records::SetupEntryVariant>("LogisticSetup");
        auto* exclude = module.entry<records::ExcludeEntry>("LogisticExclude");
        options = module.entry<records::OptsEntryLong>("LogisticOpts");
        ASSERT_TRUE(setup && exclude && options);
        std::string titles;
        setup(0, &record, nullptr, titles, 0, 0);
        record.rowsAtSetup = 9;
        record.optionBlock1[lg::kOptQuantitativeCount] = 1;
        record.optionBlock1[lg::kOptCategoricalCount] = 1;
        record.variableTable[lg::kADependent].expression = "y";
        record.variableTable[lg::kADependent].data = std::vector<double>{0, 1, 0, 1, 1, 0, 1, 0, 1};
        record.columnTable[0].expression = "x";
        record.columnTable[0].data = std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        record.columnTable[1].expression = "g";
        record.columnTable[1].data = std::string("abcabcabc");
        record.columnTable[1].width = 1;
        exclude(0, 0); // fits
        ASSERT_EQ(record.errorMessageId, 0);
    }

    // The options of item with the dialog driven by drive; the entry's result.
    int runOptions(int item, std::function<void(platform::DialogSession&)> drive)
    {
        platform::DialogDriver driver;
        driver.drive = std::move(drive);
        const platform::ScopedDialogDriver scoped(std::move(driver));
        std::string text;
        int index = 0;
        return options(nullptr, 0, item, nullptr, 0, text, &index);
    }

    double value(int index) const { return record.optionValue(index); }

    platform::PluginLibrary module;
    records::OptsEntryLong* options = nullptr;
    Record record;
};

// A categorical factor's row shows its hold level's label in place of a Hold value, with no Low
// and High; the text the user leaves there is matched back to a level, and a text that names no
// level keeps the level held.
TEST_F(LogisticEntries, AFittedModelPlotHoldsACategoricalFactorAtTheLevelItsLabelNames)
{
    constexpr int kXBox = 107, kGBox = 108;
    constexpr int kXLow = 141, kXHold = 143, kGLow = 144, kGHigh = 145, kGHold = 146;
    struct Case {
        int item;
        std::string typed;
        double held; // g's hold value after OK: its level number from 1
    };
    const Case cases[] = {{8, "  c ", 3.0}, {9, "b", 2.0}, {8, "d", 2.0}, {9, "", 2.0}};
    for (const Case& c : cases) {
        std::string shown, xHold;
        bool gRangeEnabled = true;
        ASSERT_EQ(runOptions(c.item,
                             [&](platform::DialogSession& session) {
                                 shown = session.text(kGHold);
                                 xHold = session.text(kXHold);
                                 gRangeEnabled = session.dialog().getDlgItem(kGLow)->isEnabled() ||
                                                 session.dialog().getDlgItem(kGHigh)->isEnabled();
                                 session.setText(kGHold, c.typed);
                                 session.setText(kXLow, "2");
                                 session.press(platform::kIdOk);
                             }),
                  1)
            << c.typed;
        EXPECT_FALSE(gRangeEnabled);
        EXPECT_EQ(xHold, "5") << "x held at its mean";
        EXPECT_EQ(value(lg::kValueHoldFirst + 1), c.held) << "typed '" << c.typed << "'";
        EXPECT_EQ(value(lg::kValueLowFirst + 1), 1.0) << "g's range is its levels, untouched";
        EXPECT_EQ(value(lg::kValueHighFirst + 1), 3.0);
        EXPECT_EQ(value(lg::kValueLowFirst), 2.0) << "x's low taken";
        if (&c == &cases[0]) {
            EXPECT_EQ(shown, "a") << "the first level, held by default";
        } else if (&c == &cases[1]) {
            EXPECT_EQ(shown, "c");
        }
    }

    // The plotted factor is the one checked row, a categorical one too.
    ASSERT_EQ(runOptions(8,
                         [&](platform::DialogSession& session) {
                             session.press(kXBox);
                             session.press(kGBox);
                             session.press(platform::kIdOk);
                         }),
              1);
    EXPECT_EQ(record.optionBlock1[lg::kOptPlottedFactor], 1);
}

// New histogram options are scaled afresh, not in the axes a restored Casebook kept.
TEST_F(LogisticEntries, HistogramOptionsScaleTheGraphAfresh)
{
    for (const bool accepted : {false, true}) {
        record.keepScaling = 1;
        runOptions(13, [&](platform::DialogSession& session) {
            session.press(accepted ? platform::kIdOk : platform::kIdCancel);
        });
        EXPECT_EQ(record.keepScaling, accepted ? 0 : 1);
    }
}

// The input step on a sheet with the columns y, x and ms.
class CalibInputStep : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        for (const char* name : {"y", "x", "ms"})
            ASSERT_EQ(gridell::AddColumn(name, 'N', 8, 0), 1);
        module = platform::PluginLibrary::open(ORVAN_BRISKEL_MODULE);
        ASSERT_TRUE(module) << module.error();
        dialog = module.entry<records::DialogEntryL>("CalibrateDialog");
        setup = module.entry<records::SetupEntryVariant>("CalibrateSetup");
        ASSERT_TRUE(dialog && setup);
    }

    // The input dialog accepted with the action's radio button (176 fit, 177 predict), then the
    // set-up.
    void input(int redo, int actionRadio)
    {
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            session.setText(116, "y");
            session.setText(122, "x");
            session.setText(265, "ms");
            session.chooseRadio(actionRadio);
            session.press(platform::kIdOk);
        };
        {
            const platform::ScopedDialogDriver scoped(std::move(driver));
            ASSERT_EQ(dialog(0, &casebook, nullptr, nullptr, redo, 0), 1);
        }
        std::string titles;
        setup(0, &record, nullptr, titles, redo, 0);
    }

    platform::PluginLibrary module;
    records::DialogEntryL* dialog = nullptr;
    records::SetupEntryVariant* setup = nullptr;
    records::COrvanDoc casebook;
    Record record;
};

// A repeated input that changes the action keeps every option: the directions of the
// Predictions pane and of the fitted-model plot, the ten prediction points, the plot's point and
// both sizes; only the action is the new one.
TEST_F(CalibInputStep, ARepeatedInputWithAnotherActionKeepsEveryOption)
{
    namespace cb = records::calib;
    input(0, 176);
    EXPECT_EQ(record.optionBlock1[cb::kOptAction], cb::kActionFit);
    EXPECT_EQ(record.optionBlock1[cb::kOptPredictionDirection], cb::kActionFit) << "a new analysis's";
    record.optionBlock1[cb::kOptModelType] = 5;
    record.optionBlock1[cb::kOptPredictionDirection] = 1;
    for (int k = 0; k < 10; ++k)
        record.setOptionValue(cb::kValuePredictAtFirst + k, 10.0 + k);
    record.setOptionValue(cb::kValueFitPlotAt, 7.5);
    record.setOptionValue(cb::kValuePredictionSize, 3.0);
    record.setOptionValue(cb::kValueFitPlotSize, 4.0);
    const auto words = record.optionBlock1;
    const auto values = record.optionBlock2;

    input(1, 177);
    EXPECT_EQ(record.optionBlock1[cb::kOptAction], cb::kActionPredict);
    auto expectedWords = words;
    expectedWords[cb::kOptAction] = cb::kActionPredict;
    EXPECT_EQ(record.optionBlock1, expectedWords);
    EXPECT_EQ(record.optionBlock2, values);
}

} // namespace
