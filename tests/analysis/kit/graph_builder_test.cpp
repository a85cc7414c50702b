/*
 * Builds small graphs through the graph builder and checks the result in three places: the pane
 * record, the graph the engine holds, and the primitives drawn on a recording canvas. Most tests
 * share a fixture that owns one record, one casebook and one builder; a build is opened by a
 * start, filled by scale, text and point calls, and filed by a finish. The record outlives a
 * build, so a second start on it shows what is kept, what is made anew and which engine graph is
 * freed. One test swaps in its own context and a recording engine to see what is handed over at
 * the finish. The last tests build the same graph in different ways and compare the engine's
 * copies section by section.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_graphs.h"
#include "kit/analysis_context.h"
#include "kit/graphics_engine.h"
#include "graphics/lumira.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "tests/support/graph_series.h"

namespace orvan {
namespace {

using test::PlacedText;
using test::textsOfKind;

// Drops the positions but keeps the order, so a test can compare the wording and sequence of texts
// in one equality.
std::vector<std::string> textOnly(const std::vector<PlacedText>& placed)
{
    std::vector<std::string> texts;
    for (const auto& p : placed)
        texts.push_back(p.text);
    return texts;
}

// Entry 0 of a tick table holds the number of ticks and the values follow from entry 1, so a count
// of 6 yields entries 1 to 6. The axis is counted from 1 here, while the record's arrays start at
// 0. The count is used as stored, so it must not exceed what the table holds.
std::vector<double> tickValues(const records::PaneGraphRecord& r, int axis)
{
    const auto& table = r.tickTables[axisIndex(axis)];
    return std::vector<double>(table.begin() + 1, table.begin() + 1 + static_cast<int>(table[0]));
}

// The size check must stop this helper before the loop, which indexes both vectors by the length
// of the first. It ends just the helper: the calling test goes on after a mismatch.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

class GraphBuilderTest : public ::testing::Test {
protected:
    // The engine is reached through free functions, not through a fixture member, so its defaults
    // and globals are set again before each test.
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    }
    // Frees the graph that the fixture's record names last. Graphs filed for other records are not
    // reached from here, so the tests that make them kill them themselves.
    void TearDown() override { lumira::KillGraph(record.graphNumber); }

    // Returns the new graph's number, or 0 if no build was opened, which is why callers check it
    // before going on. The 10 is the number of data rows given to the build.
    int start(int keepScaling = 0) { return builder.StartGraph(record, casebook, keepScaling, 10); }
    void finish() { builder.FinishGraph(nullptr, 0); }

    records::PaneGraphRecord record;
    records::COrvanDoc casebook;
    GraphBuilder builder;
};

TEST_F(GraphBuilderTest, AxisScaleGivesTickTablesAndLabelTextsForNumericLogarithmicAndDateAxes)
{
    // The range and letter go in; the rest is expected. On a logarithmic axis the origin and span
    // are in powers of ten, not in data values. An empty scale text means that no such text may be
    // stored.
    struct Case {
        const char* name;
        double min, max;
        char letter;
        int scaleWord;
        double origin, span;
        std::vector<std::string> labels;
        std::string labelScaleText;
    };
    // In "divided", 1.2e5 to 9.8e5 widens to 0 to 1e6 in steps of 2e5, and the labels are divided
    // by 1e5, hence 0 to 10 with the factor in the extra text. In "decades", 0.5 lies above 10^-1
    // and 2000 below 10^4, so the origin is -1 and the span 5. In "months", ticks at 1, 13, 25 and
    // 37 start each year and give a span of 36. In "leap day", five days after 2/27/00 is 3/3/00
    // because February has 29 days.
    const Case cases[] = {
        {"tidy", 3, 1000, 'N', 0, 0, 1000, {"0", "200", "400", "600", "800", "1000"}, ""},
        {"divided", 1.2e5, 9.8e5, 'N', 0, 0, 1e6, {"0", "2", "4", "6", "8", "10"}, "(X 100000)"},
        {"decades", 0.5, 2000, 'N', 1, -1, 5, {"0.1", "1", "10", "100", "1000", "10000"}, ""},
        {"constant", 7, 7, 'N', 0, 6, 2, {"6", "6.5", "7", "7.5", "8"}, ""},
        {"constant zero", 0, 0, 'N', 0, -0.1, 0.2, {"-0.1", "-0.05", "0", "0.05", "0.1"}, ""},
        // Ticks at round values, not from the data's lowest value on.
        {"across zero", -3.7, 12.4, 'N', 0, -5, 20, {"-5", "0", "5", "10", "15"}, ""},
        {"far from zero", 89.2, 112.7, 'N', 0, 85, 30, {"85", "90", "95", "100", "105", "110", "115"}, ""},
        {"below zero", -7.6, 0, 'N', 0, -8, 8, {"-8", "-6", "-4", "-2", "0"}, ""},
        {"six digits", 73.9847, 74.0212, 'N', 0, 73.98, 0.05, {"73.98", "73.99", "74", "74.01", "74.02", "74.03"}, ""},
        {"tiny", 1e-300, 1e-299, 'N', 0, 0, 1.2e-299, {"0", "2", "4", "6", "8", "10", "12"}, "(X 1.E-300)"},
        {"tiny across zero",
         -7.39e-13,
         4.54e-13,
         'N',
         0,
         -1e-12,
         1.5e-12,
         {"-10", "-5", "0", "5"},
         "(X 1.E-13)"},
        {"months", 1, 30, 'M', 0, 1, 36, {"1/50", "1/51", "1/52", "1/53"}, ""},
        // Twelve years of months from 1/50 in steps of two years, ending a month past 12/61.
        {"years of months", 1, 144, 'M', 0, 1, 144, {"1/50", "1/52", "1/54", "1/56", "1/58", "1/60", "1/62"}, ""},
        {"quarters", 1, 40, 'Q', 0, 1, 40, {"Q1/50", "Q1/52", "Q1/54", "Q1/56", "Q1/58", "Q1/60"}, ""},
        {"leap day",
         18313,
         18332,
         'D',
         0,
         18310,
         25,
         {"2/17/00", "2/22/00", "2/27/00", "3/3/00", "3/8/00", "3/13/00"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting without keeping the scale releases the axis. Otherwise the scale of the
        // previous case would stand and SetAxisScale would change nothing.
        ASSERT_NE(start(), 0);
        // The scale word is not an argument of SetAxisScale, which finds it in the record, so it
        // has to be set before that call.
        record.logarithmic[0] = c.scaleWord;
        builder.SetAxisScale(1, c.min, c.max, c.letter);
        builder.AddGraphAxis(1, 0, 1);
        finish();

        // The tolerance follows the size of the expected values. A fixed 1e-12 would accept a span
        // of zero in the "tiny" case, where the right span is 1.2e-299; for "tiny across zero" the
        // tolerance comes to 1.5e-24.
        const double tolerance = 1e-12 * std::max(std::fabs(c.origin), std::fabs(c.span));
        EXPECT_NEAR(record.axisScales[0].offset, c.origin, tolerance);
        EXPECT_NEAR(record.axisScales[0].factor, c.span, tolerance);
        EXPECT_EQ(record.axisTypeLetters[0], c.letter);
        EXPECT_EQ(textOnly(textsOfKind(record, kXTickLabelText)), c.labels);
        const auto scaleTexts = textOnly(textsOfKind(record, kXLabelScaleText));
        // An empty expected text becomes an empty list, so the case also fails if a scale text is
        // stored where none belongs.
        EXPECT_EQ(scaleTexts,
                  c.labelScaleText.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.labelScaleText});
    }
}

TEST_F(GraphBuilderTest, TickCountsFromADamagedCasebookAreHeldToWhatATableCanHold)
{
    // A stored count of 3e9 or NaN once sent the renderer after two billion ticks.
    const struct {
        // The count shares an array of doubles with the tick positions, so it can be NaN, negative
        // or beyond the range of an int. The expected results hold it between 0 and 41, with NaN
        // read as 0.
        double stored;
        int count;
    } cases[] = {{7, 7}, {41, 41}, {3e9, 41}, {std::nan(""), 0}, {-1, 0}, {-3e9, 0}};
    for (const auto& c : cases) {
        record.tickTables[0][0] = c.stored;
        // The second argument is the table's own index, counted from 0, unlike the axis numbers
        // passed to the builder.
        EXPECT_EQ(StoredTickCount(record, 0), c.count) << c.stored;
    }
    ASSERT_NE(start(), 0);
    // The largest 32-bit int cannot be raised by one without overflow, so it also tests the step
    // from intervals to ticks. The 40 intervals expected here correspond to the limit of 41 ticks.
    builder.SetAxisTickCounts(1, 2147483647, 5, 0);
    EXPECT_EQ(record.gridAndAxes.axes[1].majorIntervals, 40);
    finish();
}

TEST_F(GraphBuilderTest, ScaledOrFixedAxisKeepsItsScaleUntilAResetWithoutKeeping)
{
    ASSERT_NE(start(), 0);
    builder.SetAxisScale(1, 3, 1000, 'N');
    // The first call gave 0 to 1000 and marked the axis as scaled. This second one must leave it
    // alone, so the factor stays 1000 instead of becoming 1.
    builder.SetAxisScale(1, 0, 1, 'N');
    EXPECT_EQ(record.axisScales[0].factor, 1000);
    // The fixed mark sits at index 1 and so belongs to axis 2. It holds off both automatic scaling
    // and the user's tick values, and neither may set the scaled mark.
    record.fixedScale[1] = 1;
    builder.SetAxisScale(2, 0, 1, 'N');
    EXPECT_EQ(record.scaled[1], 0);
    // A fixed axis is not reported as a failure: the call returns 1 although it leaves the axis
    // unscaled.
    EXPECT_EQ(builder.SetAxisTicks(2, 0, 50, 10, 0, 0), 1);
    EXPECT_EQ(record.scaled[1], 0);
    finish();

    // Starting with 1 carries the scale of axis 1 into the next build, so scaling to 0 to 1 is
    // again ignored.
    ASSERT_NE(start(1), 0);
    builder.SetAxisScale(1, 0, 1, 'N');
    EXPECT_EQ(record.axisScales[0].factor, 1000);
    finish();
    // Starting with 0 clears the scaled mark, and the same call now takes effect: factor 1, with
    // ticks every 0.2.
    ASSERT_NE(start(0), 0);
    builder.SetAxisScale(1, 0, 1, 'N');
    EXPECT_EQ(record.axisScales[0].factor, 1);
    expectNear(tickValues(record, 1), {0, 0.2, 0.4, 0.6, 0.8, 1});
}

TEST_F(GraphBuilderTest, AxisTicksFromTheUsersValues)
{
    // Collects the message boxes raised while it exists, so the test can first check that accepted
    // values raise none and later which ids the refused ones raise.
    platform::MessageBoxRecorder recorder;
    ASSERT_NE(start(), 0);
    // An empty tick list means that the number of ticks is checked and not their values.
    struct Case {
        double from, to, step;
        int nice, logarithmic;
        double origin, span;
        std::vector<double> ticks;
    };
    // A range of 100 in steps of 2 needs 50 intervals, above the limit of 40, and becomes one. A
    // range of 10 in steps of 3 needs 3.33 steps, which is rounded up to 4, so the axis ends at 12
    // and not at 10. In the case up to 1e6 the division changes the values in the tick table to 0
    // to 10, while the scale itself keeps its span of 1e6.
    const Case cases[] = {
        // More than 40 intervals: one over the whole range.
        {0, 100, 2, 0, 0, 0, 100, {0, 100}},
        // Eleven steps even where 1.1 / 0.1 rounds just above 11.
        {0, 1.1, 0.1, 0, 0, 0, 1.1, {}},
        {0, 10, 3, 0, 0, 0, 12, {0, 3, 6, 9, 12}},
        // Labels of seven digits divided by the power of ten of the step.
        {0, 1e6, 2e5, 1, 0, 0, 1e6, {0, 2, 4, 6, 8, 10}},
        // Labels that six digits show are left as they are.
        {73.98, 74.02, 0.01, 1, 0, 73.98, 0.04, {73.98, 73.99, 74, 74.01, 74.02}},
        {0.5, 2000, 1, 0, 1, -1, 5, {-1, 0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // All cases run inside one build. Unlike SetAxisScale, this call replaces the scale of an
        // axis that is already scaled, so no new start is needed between them.
        EXPECT_EQ(builder.SetAxisTicks(1, c.from, c.to, c.step, c.nice, c.logarithmic), 1);
        EXPECT_EQ(record.logarithmic[0], c.logarithmic);
        EXPECT_NEAR(record.axisScales[0].offset, c.origin, 1e-9);
        EXPECT_NEAR(record.axisScales[0].factor, c.span, 1e-9);
        // The case without a list is the one up to 1.1: eleven steps of 0.1 need twelve ticks,
        // both ends counted.
        if (!c.ticks.empty())
            expectNear(tickValues(record, 1), c.ticks);
        else
            EXPECT_EQ(record.tickTables[0][0], 12);
    }
    EXPECT_TRUE(recorder.shown().empty());

    // Axis 0 only checks; a logarithmic axis must lie above zero.
    record.scaled[0] = 0;
    // The lower end is 0, which has no logarithm, so the check fails and warns although axis 0
    // applies nothing.
    EXPECT_EQ(builder.SetAxisTicks(0, 0, 10, 1, 0, 1), 0);
    EXPECT_EQ(builder.SetAxisTicks(1, 10, -10, 1, 0, 1), 0);
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{1023, 1023}));
    // A refused call must not mark the axis as scaled, or later automatic scaling would skip it.
    EXPECT_EQ(record.scaled[0], 0);
}

TEST_F(GraphBuilderTest, TickAndGridCountsFollowTheTickTables)
{
    ASSERT_NE(start(), 0);
    record.Frameon = 1;
    record.AXMinor = {1, 1, 1};
    builder.SetAxisScale(1, 3, 1000, 'N');
    builder.SetAxisTicks(2, 1, 1000, 1, 0, 1);
    // Derives the counts from the tick tables, so it has to come after both axes are scaled.
    builder.setTickCounts();
    // Index 0 holds the grid; 1 and 2 are the X and Y axes. For the grid, the field that is a
    // switch on an axis holds a number of lines instead.
    const auto& axes = record.gridAndAxes.axes;
    EXPECT_EQ(axes[1].ticksOn, 1);
    EXPECT_EQ(axes[1].majorIntervals, 5);
    EXPECT_EQ(axes[1].minorPerMajor, 4); // steps of 200
    // 1 to 1000 covers three powers of ten, so each major interval is one decade.
    EXPECT_EQ(axes[2].majorIntervals, 3);
    EXPECT_EQ(axes[2].minorPerMajor, 5); // one decade
    // X: the four inner tick positions; logarithmic Y: nine lines a decade, the framed top one
    // left out.
    EXPECT_EQ(axes[0].ticksOn, 4);
    // Three decades of nine lines make 27, less the top one that coincides with the frame. For X
    // above, six ticks from 0 to 1000 less the two ends leave 4.
    EXPECT_EQ(axes[0].majorIntervals, 26);
    EXPECT_EQ(axes[0].minorPerMajor, 5);
    EXPECT_EQ(axes[0].tickThinning, 3);
}

TEST_F(GraphBuilderTest, ProbabilityAxisLabelsFollowTheFixedSpacingsUpToSixteenIntervals)
{
    ASSERT_NE(start(), 0);
    builder.SetAxisTicks(2, 0, 20, 1, 0, 0);
    // Set after SetAxisTicks because that call writes the scale word from its last argument and
    // would put it back to 0.
    record.logarithmic[1] = 2;
    builder.AddGraphAxis(2, 0, 1);
    finish();
    const auto labels = textsOfKind(record, kYTickLabelText);
    // The axis has 20 intervals and 21 ticks, but the spacings reach no further than 16 intervals,
    // so 17 labels are made and the last, "16", stands at the very end of the axis.
    ASSERT_EQ(labels.size(), 17u);
    // The spacings are uneven: the first interval takes 0.18229 of the axis and the second about
    // 0.0787.
    EXPECT_NEAR(labels[1].y, 0.18229, 1e-5);
    EXPECT_NEAR(labels[2].y, 0.26100, 1e-5);
    EXPECT_NEAR(labels[16].y, 1.0, 1e-5);
    EXPECT_EQ(labels[16].text, "16");
}

TEST_F(GraphBuilderTest, RebuildKeepsTheUsersTextsAndAddsTheAxisLabelsAgain)
{
    // Runs the same calls for each build, including setting the full title again, so any
    // difference afterwards comes from what the record kept.
    const auto build = [&] {
        ASSERT_NE(start(), 0);
        builder.SetAxisScale(1, 0, 1, 'N');
        builder.graphTitle = "Title";
        builder.xAxisTitle = "Weight";
        builder.AddGraphTitles();
        builder.AddGraphAxis(1, 1, 1);
        finish();
    };
    build();
    ASSERT_EQ(textOnly(textsOfKind(record, kTitleText)), std::vector<std::string>{"Title"});
    const auto title = textsOfKind(record, kTitleText)[0];
    EXPECT_NEAR(title.x, 0.5, 1e-5);
    EXPECT_NEAR(title.y, 0.03 + 1.1, 1e-5);

    // The user shortens the title (the graph's first text) in the pane, then adds a text.
    ASSERT_EQ((*record.elementHeaders)[0].kind, kTitleText);
    (*record.elementCoordinates)[0].length = 3;
    // A pending text is taken up by the next build. Its angle goes into the text's descriptor,
    // which is checked at the end.
    builder.pendingText = "Added";
    builder.pendingAngle = 90;
    // Two builds follow on purpose. The added text has to survive the second from the record alone
    // and must not be added twice.
    build();
    build();

    // The builder was given "Title" again in both builds, yet the stored, shortened text wins.
    EXPECT_EQ(textOnly(textsOfKind(record, kTitleText)), std::vector<std::string>{"Tit"});
    EXPECT_EQ(textOnly(textsOfKind(record, kXAxisTitleText)), std::vector<std::string>{"Weight"});
    // The axis from 0 to 1 has six labels. They are dropped and made anew each time; if they were
    // kept like the user's texts, three builds would leave 18.
    EXPECT_EQ(textsOfKind(record, kXTickLabelText).size(), 6u);
    const auto added = textsOfKind(record, kFreeText);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].text, "Added");
    EXPECT_NEAR(added[0].x, 0.5, 1e-5);
    EXPECT_NEAR(added[0].y, 1.05, 1e-5);
    EXPECT_NEAR(added[0].z, 1.05, 1e-5);
    const auto free = std::find_if(record.elementHeaders->begin(), record.elementHeaders->end(),
                                   [](const records::TextElement& e) { return e.kind == kFreeText; });
    EXPECT_EQ(free->angle, 90);
    EXPECT_EQ(free->refPosition, 4);
}

TEST_F(GraphBuilderTest, TextsOfOneKindShareADescriptorAndStayTogether)
{
    ASSERT_NE(start(), 0);
    builder.AddGraphText("a", kYTickLabelText, -0.2, 0.123456789, 0);
    builder.AddGraphText("Title", kYAxisTitleText, 0, 0, 0);
    // An empty text adds nothing, so the descriptor of this kind still counts one line.
    builder.AddGraphText("", kYAxisTitleText, 0, 0, 0);
    // This text comes after another kind has begun but must be stored next to "a", since a
    // descriptor covers a run of neighbouring lines.
    builder.AddGraphText("b", kYTickLabelText, 0, 1, 0);
    builder.AddGraphText(std::string(100, 'x'), kFreeText, 0, 0, 0);
    finish();

    // Three kinds give three descriptors for four stored texts.
    ASSERT_EQ(record.elementHeaderCount, 3);
    const auto& headers = *record.elementHeaders;
    EXPECT_EQ(headers[0].kind, kYTickLabelText);
    EXPECT_EQ(headers[0].lineCount, 2);
    EXPECT_EQ(headers[1].lineCount, 1);
    EXPECT_EQ(textOnly(textsOfKind(record, kYTickLabelText)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(textOnly(textsOfKind(record, kYAxisTitleText)), std::vector<std::string>{"Title"});
    const auto a = textsOfKind(record, kYTickLabelText)[0];
    EXPECT_NEAR(a.x, -0.2, 1e-9);
    // Positions are stored in steps of 0.00001 and cut off, not rounded, so 0.123456789 comes back
    // as 0.12345.
    EXPECT_NEAR(a.y, 0.12345, 1e-9);
    // With the kinds kept together the stored order is "a", "b", "Title" and the long text, which
    // puts it at index 3. A text line holds 80 characters and the other 20 are dropped.
    const auto& last = (*record.elementTexts)[3];
    EXPECT_EQ(std::string(last.begin(), last.end()), std::string(80, 'x'));
}

// Keyed texts: one per data item, found again by its key in the same build and in the next one.
TEST_F(GraphBuilderTest, KeyedTextsAreStoredOncePerKeyAndMovedOutOfSightUntilStoredAgain)
{
    ASSERT_NE(start(), 0);
    builder.StoreGraphItemText("first", 0, 0.1, 0.2, 0.0, 9, 3, 1, 0, 3, 1, 1);
    // Same key as above, so the text, position and reference position are replaced, and no second
    // element is made.
    builder.StoreGraphItemText("second", 0, 0.5, 0.123456789, 0.0, 12, 4, 2, 0, 5, 1, 1);
    builder.StoreGraphItemText("", 1, 0.3, 0.3, 0.0, 9, 3, 1, 0, 3, 1, 1); // nothing for a new key
    builder.StoreGraphItemText("k2", 2, 0.7, 0.7, 0.0, 9, 3, 1, 0, 3, 1, 1);
    builder.StoreGraphItemText("", 2, 0.9, 0.9, 0.0, 9, 3, 1, 0, 5, 1, 1); // an empty text changes nothing
    // Keys 0 and 2 have elements. Key 1 came with an empty text and got none.
    ASSERT_EQ(builder.elements().size(), 2u);
    const records::TextElement& key0 = builder.elements()[0];
    EXPECT_EQ(key0.kind, -1);
    EXPECT_EQ(key0.lineCount, 1);
    EXPECT_EQ(key0.size, 9); // the look stays the first call's; the reference position follows
    EXPECT_EQ(key0.refPosition, 5);
    EXPECT_EQ(builder.texts()[0], "second");
    // A coordinate is stored as an unsigned number after adding 5 and multiplying by 100000: 0.5
    // becomes 5.5 * 100000 = 550000, and 0.123456789 becomes 512345.6789, cut to 512345.
    EXPECT_EQ(builder.coordinates()[0].x, 550000u);
    EXPECT_EQ(builder.coordinates()[0].y, 512345u); // truncated, not rounded
    EXPECT_EQ(builder.coordinates()[0].length, 6);
    // The kind is the negative of the key plus one, so key 2 gives -3. Keyed texts thus stay apart
    // from the named kinds and can be found again in a later build.
    EXPECT_EQ(builder.elements()[1].kind, -3);
    EXPECT_EQ(builder.texts()[1], "k2");
    EXPECT_EQ(builder.coordinates()[1].x, 570000u);
    EXPECT_EQ(builder.elements()[1].refPosition, 3);
    finish();

    // The next build brings both back; only key 0 is placed again.
    ASSERT_NE(start(), 0);
    // Has to come after the start, which restores the keyed texts, and before they are stored
    // again. Called later, it would also move the texts just placed.
    builder.ResetGraphItemPositions();
    builder.StoreGraphItemText("again", 0, 0.25, 0.75, 0.0, 9, 3, 1, 0, 3, 1, 1);
    finish();
    const auto key0Texts = textsOfKind(record, -1);
    ASSERT_EQ(key0Texts.size(), 1u);
    EXPECT_EQ(key0Texts[0].text, "again");
    EXPECT_NEAR(key0Texts[0].x, 0.25, 1e-9);
    EXPECT_NEAR(key0Texts[0].y, 0.75, 1e-9);
    const auto key2Texts = textsOfKind(record, -3);
    ASSERT_EQ(key2Texts.size(), 1u);
    EXPECT_EQ(key2Texts[0].text, "k2");
    // -5 is the lowest position the stored form can express, as the added 5 brings it to 0. It
    // converts back without rounding, hence the exact comparison.
    EXPECT_EQ(key2Texts[0].x, -5.0);
    EXPECT_EQ(key2Texts[0].y, -5.0);
    EXPECT_EQ(key2Texts[0].z, -5.0);
}

TEST_F(GraphBuilderTest, GraphNumbersComeFromTheCasebookWrapAndSkipNumbersInUse)
{
    casebook.graphNumberCounter = 9999;
    EXPECT_EQ(start(), 9999);
    finish();
    ASSERT_NE(lumira::GetGraphPointer(9999), nullptr);

    // Number 1 is on file already; the previous graph of the pane goes.
    records::PaneGraphRecord other;
    GraphBuilder second;
    // The counter passed 9999 in the start above, so this number shows that it wraps to 1.
    ASSERT_EQ(second.StartGraph(other, casebook, 0, 0), 1);
    second.FinishGraph(nullptr, 1);
    // Puts the counter back on a number the engine already holds, so the next start has to pass
    // over it and give 2.
    casebook.graphNumberCounter = 1;
    EXPECT_EQ(start(), 2);
    // Starting a new graph on a record frees the one it held before, without waiting for the
    // finish.
    EXPECT_EQ(lumira::GetGraphPointer(9999), nullptr);
    finish();
    lumira::KillGraph(other.graphNumber);

    // The graph whose axis options the user changed keeps its scaling once.
    builder.SetAxisScale(1, 0, 1, 'N');
    record.scaled[0] = 1;
    // Naming this graph in the casebook makes the next start keep the scaling although it is
    // called with 0.
    casebook.keptGraphNumber = record.graphNumber;
    ASSERT_NE(start(), 0);
    EXPECT_EQ(record.scaled[0], 1);
    // The mark is used up by that start, so the following one clears the scaling as usual.
    EXPECT_EQ(casebook.keptGraphNumber, -1);
    finish();
    ASSERT_NE(start(), 0);
    EXPECT_EQ(record.scaled[0], 0);
}

TEST_F(GraphBuilderTest, PaneBuildersStartOnTheFrameworksCurrentPaneAndCasebook)
{
    casebook.graphNumberCounter = 40;
    AnalysisRecord* analysis = openAnalysisRecord(casebook);
    ASSERT_NE(analysis, nullptr);
    auto& pane = *analysis->paneGraphRecords[2];
    // The start below is given no record and takes the current pane from here, so this must be set
    // first.
    framework().currentGraphRecord = &pane;
    GraphBuilder& g = graphBuilder();
    // The arguments are the keep flag and the data row count; the number 40 comes from the counter
    // of the casebook the analysis was opened on.
    EXPECT_EQ(g.StartGraph(0, 12), 40);
    EXPECT_EQ(g.record(), &pane);
    EXPECT_EQ(pane.rowCount, 12);
    g.FinishGraph(nullptr, analysis->slot);
    EXPECT_FALSE(g.building());
    // The slot passed to the finish is what ties the engine's graph to its analysis.
    EXPECT_EQ(lumira::GetGraphPointer(40)->settings.ownerIndex, analysis->slot);
    lumira::KillGraph(40);

    // The axis options apply the user's values to the current pane outside a build.
    EXPECT_EQ(SetAxisTicks(2, 0, 10, 2, 0, 0), 1);
    // The tick values were applied after the finish, with no build open: 0 to 10 in steps of 2
    // gives a factor of 10 and six ticks.
    EXPECT_EQ(pane.axisScales[1].factor, 10);
    EXPECT_EQ(pane.tickTables[1][0], 6);
    closeAnalysisRecord(analysis->slot);
    // The pane belonged to the analysis just closed, so it must not stay current. Without a
    // current pane a start opens nothing and returns 0.
    framework().currentGraphRecord = nullptr;
    EXPECT_EQ(g.StartGraph(0, 12), 0);
}

// A kit user's own context and engine: what the builder hands over, without the program's engine.
class RecordingEngine final : public GraphicsEngine {
public:
    void killGraph(int number) override { killed.push_back(number); }
    // Reports one number as taken, which lets a test force the builder to pass over it.
    bool hasGraph(int number) override { return number == inUse; }
    // Keeps the counts and identities from the long argument list and ignores the data itself,
    // which is enough to see what a build handed over.
    int fillGraph(platform::Window*, int graphNumber, const records::GraphHeader*, const records::PointSeries*,
                  int pointSeriesCount, const double*, int matrixRows, int, const records::SeriesEntry*, int,
                  const records::RectangleEntry*, int, const records::SeriesEntry*, int, const records::FacetEntry*,
                  int, const records::TextElement*, int, const records::TextPlacement*, const records::TextLine*,
                  int textLineCount, const records::TextLine*, const std::int32_t*, const double*, const std::int32_t*,
                  const double*, const double*, const double*, const std::int32_t*, int, int spare, int ownerIndex,
                  records::CProcDoc* owner) override
    {
        // The values are matched to the members of Filed by position, so both orders must stay the
        // same. The matrix rows land in points, and the argument called spare lands in dataRows.
        filed.push_back({graphNumber, pointSeriesCount, matrixRows, textLineCount, spare, ownerIndex, owner});
        return 1;
    }
    void setSettings(const records::SettingsWords&, const records::SettingsDoubles&, int selector) override
    {
        selectors.push_back(selector);
    }
    // Leaves both blocks untouched and counts the calls.
    void getSettings(records::SettingsWords&, records::SettingsDoubles&) override { ++pulls; }

    struct Filed {
        int number, series, points, texts, dataRows, slot;
        records::CProcDoc* owner;
    };
    int inUse = 0;
    std::vector<int> killed;
    std::vector<Filed> filed;
    std::vector<int> selectors;
    int pulls = 0;
};

// Needed for its address alone: the test checks that this object is passed on as the owner.
struct OwnRecord final : records::CProcDoc {
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Answers with neutral values where a build may ask and throws for dialogs and the sheet, so a
// test fails at once if the builder reaches for either.
class OwnContext final : public AnalysisContext {
public:
    std::string loadString(int) override { return {}; }
    const NumericProfile& numericProfile() override { return profile; }
    void showWarning(int id) override { warnings.push_back(id); }
    void showWarningFormatted(int id, std::initializer_list<platform::MessageArg>) override { warnings.push_back(id); }
    void showWarningText(const std::string&) override {}
    int askYesNo(int) override { return 7; }
    const platform::ResourceModule& dialogResources() override { throw std::logic_error("no dialogs"); }
    void setHelpContext(int) override {}
    int helpContext() override { return 0; }
    std::optional<int> checkInputField(int, const std::string&, bool, bool) override { return std::nullopt; }
    std::string interpretation(int, int) override { return {}; }
    // Slot 3 is the one with an owner, so the finish must pass on exactly that slot for the owner
    // check to hold.
    records::CProcDoc* record(int slot) override { return slot == 3 ? &owner : nullptr; }
    records::COrvanDoc* casebook(int) override { return nullptr; }
    SheetAccess& sheet() override { throw std::logic_error("no sheet"); }
    GraphicsEngine& graphics() override { return engine; }
    PaneGraphBuilder& graphBuilder() override { return builder; }

    NumericProfile profile;
    RecordingEngine engine;
    // The builder gets the context it is a member of and reaches the engine and owner through it.
    // It is declared after the engine, so it is destroyed before it.
    PaneGraphBuilder builder{*this};
    OwnRecord owner;
    std::vector<int> warnings;
};

TEST(OwnGraphContext, TheKitsBuilderFilesItsGraphsWithTheEngineOfItsContext)
{
    OwnContext context;
    PaneGraphBuilder& g = context.graphBuilder();
    records::PaneGraphRecord pane;
    records::COrvanDoc casebook;
    casebook.graphNumberCounter = 5;
    context.engine.inUse = 5; // taken in the engine: the next number is used
    ASSERT_EQ(g.StartGraph(pane, casebook, 0, 3), 6);
    const std::vector<double> xs = {1, 2, 3};
    const std::vector<std::int32_t> rows = {0, 1, 2};
    g.scaleAxisToData(1, xs, 'N');
    g.scaleAxisToData(2, xs, 'N');
    g.graphTitle = "Own";
    g.AddGraphTitles();
    g.addPoints(xs, xs, rows, 0, 1);
    // The slot is turned into the owner by the context's record function, and both are handed to
    // the engine.
    g.FinishGraph(nullptr, 3);
    ASSERT_EQ(context.engine.filed.size(), 1u);
    const RecordingEngine::Filed& filed = context.engine.filed[0];
    EXPECT_EQ(filed.number, 6);
    EXPECT_EQ(filed.series, 1);
    EXPECT_EQ(filed.points, 3);
    EXPECT_EQ(filed.texts, 1);
    EXPECT_EQ(filed.dataRows, 3); // the data row count the pane builder started the graph with
    EXPECT_EQ(filed.slot, 3);
    EXPECT_EQ(filed.owner, &context.owner);
    // The settings came from the engine once, for the new record, and went back as the next
    // graph's look.
    EXPECT_EQ(context.engine.pulls, 1);
    EXPECT_EQ(context.engine.selectors, std::vector<int>{1});

    // The pane's next graph frees the previous one first.
    ASSERT_EQ(g.StartGraph(pane, casebook, 0, 3), 7);
    // The list holds 6 alone, so the first start, on a record with no graph yet, freed nothing.
    EXPECT_EQ(context.engine.killed, std::vector<int>{6});
    g.FinishGraph(nullptr, 3);
    EXPECT_TRUE(context.warnings.empty());
}

TEST_F(GraphBuilderTest, TitleLinesAreCutToTheirEightyCharactersAndOnlyLinesOneToSixtyFourTaken)
{
    ASSERT_NE(start(), 0);
    builder.SetGraphTitleLine(std::string(100, 'n'), 1);
    builder.SetGraphTitleLine("Last", 64);
    // 0 and 65 lie just outside the 64 lines and are ignored, without touching a neighbouring
    // line.
    builder.SetGraphTitleLine("None", 0);
    builder.SetGraphTitleLine("None", 65);
    EXPECT_EQ((*record.lineLengths)[0], 80);
    EXPECT_EQ(std::string((*record.lineBlock)[0].begin(), (*record.lineBlock)[0].end()), std::string(80, 'n'));
    EXPECT_EQ((*record.lineLengths)[63], 4);
    // Line n is stored at index n - 1. Two of the 64 lines have text, so 62 lengths remain 0.
    EXPECT_EQ(std::count((*record.lineLengths).begin(), (*record.lineLengths).end(), 0), 62);
    finish();
}

// Device point of a plot position in a 400 x 300 window with the default port (-0.4, 1.8).
platform::Point plotPoint(double x, double y)
{
    // Adding 0.5 before the floor rounds to the nearest pixel, and Y is turned over because device
    // rows count downwards. The origin (0, 0) gives 88.9 and 233.3, so the point is (89, 233).
    return {static_cast<int>(std::floor((x + 0.4) / 1.8 * 400 + 0.5)),
            static_cast<int>(std::floor((1.0 - (y + 0.4) / 1.8) * 300 + 0.5))};
}

TEST_F(GraphBuilderTest, BuiltGraphIsDrawnWithItsLabelsWhereTheScalingPutThem)
{
    const std::vector<double> xs = {1.2e5, 5e5, 9.8e5};
    const std::vector<double> ys = {12, 50, 87};
    const std::vector<std::int32_t> rows = {0, 1, 2};
    ASSERT_NE(start(), 0);
    // Both axes are scaled first: the tick counts, the labels and the points are all placed by
    // these scales.
    builder.scaleAxisToData(1, xs, 'N');
    builder.scaleAxisToData(2, ys, 'N');
    builder.setTickCounts();
    // This line replaces the {1} in the graph title and in the Y axis title when the graph is
    // drawn, so the stored texts keep the placeholder.
    builder.SetGraphTitleLine("Height", 1);
    builder.graphTitle = "Plot of {1}";
    builder.yAxisTitle = "{1}";
    builder.AddGraphTitles();
    builder.AddGraphAxis(1, 1, 1);
    builder.AddGraphAxis(2, 1, 1);
    builder.addPoints(xs, ys, rows, 0, 1);
    const int number = record.graphNumber;
    finish();

    platform::CanvasWidget window;
    window.resize(400, 300);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(400, 300));
    lumira::Redraw(number, &window, canvas, 1.0, 0, nullptr, 0);
    const auto& drawn = canvas.primitives();
    // Looks up a drawn text by its wording and horizontal alignment, giving null if there is none.
    // Alignment matters because "0" and "20"-style labels could otherwise be confused between
    // axes: "0" is drawn centred under X and right-aligned beside Y.
    const auto find = [&](const std::string& text,
                          platform::HAlign align = platform::HAlign::Centre) -> const platform::Primitive* {
        const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
            return p.kind == platform::PrimitiveKind::Text && p.text == text && p.textAlign.horizontal == align;
        });
        return it == drawn.end() ? nullptr : &*it;
    };

    // X: 0 to 1e6 in five steps, labelled 0 to 10 under the axis; Y: 0 to 100 in five steps,
    // labelled to the left, each centred on its tick (half a line below the anchor).
    const auto xLabels = textsOfKind(record, kXTickLabelText);
    const auto yLabels = textsOfKind(record, kYTickLabelText);
    ASSERT_EQ(xLabels.size(), 6u);
    ASSERT_EQ(yLabels.size(), 6u);
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto i = static_cast<std::size_t>(k);
        EXPECT_NEAR(xLabels[i].y, -0.03 - 10 * 1.2 / 385, 1e-5);
        EXPECT_NEAR(yLabels[i].x, -0.03 - 10 * 0.002, 1e-5);
        const auto* x = find(std::to_string(2 * k));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->points[0], plotPoint(k / 5.0, xLabels[i].y));
        const auto* y = find(std::to_string(20 * k), platform::HAlign::Right);
        ASSERT_NE(y, nullptr);
        const platform::Point tick = plotPoint(yLabels[i].x, k / 5.0);
        EXPECT_EQ(y->points[0].x, tick.x);
        // The anchor lies half a line below the tick so that the number is centred on it. One
        // pixel is allowed for rounding.
        EXPECT_NEAR(y->points[0].y - tick.y, std::abs(y->font.height) / 2.0, 1.0);
    }
    EXPECT_NE(find("(X 100000)"), nullptr);
    EXPECT_NE(find("Plot of Height"), nullptr);
    EXPECT_NE(find("Height", platform::HAlign::Left), nullptr); // turned up the Y axis

    // The points at their data in the scaled axes.
    const lumira::Graph* graph = lumira::GetGraphPointer(number);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->record.matrixRows(), 3);
    // 1.2e5 on an axis of 1e6 and 12 on an axis of 100 both give 0.12. Each row holds x, y and the
    // data row, so index 5 is the third value of the second point.
    EXPECT_NEAR(graph->record.matrix[0], 0.12, 1e-12);
    EXPECT_NEAR(graph->record.matrix[1], 0.12, 1e-12);
    EXPECT_EQ(graph->record.matrix[5], 1.0); // the row of the second point
}

// Points written straight into the block, one array each or already packed as the block holds
// them, give the engine the graph that the point arrays give: the same points in the same series,
// in the same order, also where a series already stands on the arrays (then they go there too)
// and in three dimensions.
TEST_F(GraphBuilderTest, PointsWrittenIntoTheBlockMakeTheGraphThePointArraysMake)
{
    // Holds copies, because the next start on the same record frees the engine's graph that they
    // came from.
    struct Built {
        std::vector<double> matrix;
        std::vector<std::array<std::int32_t, 3>> series;
    };
    const std::vector<double> xs = {0.1, 0.1, 0.4, 0.4};
    const std::vector<double> ys = {0.0, 0.6, 0.6, 0.2};
    const std::vector<std::int32_t> marks = {kConstructionRow, kConstructionRow, 7, kConstructionRow};
    enum class Way { arrays, block, packed };
    const auto build = [&](Way way, bool arraysFirst, bool threeD) {
        // A failed check is noted and the lambda goes on: the asserting form returns without a
        // value and cannot be used in a function that returns one.
        EXPECT_NE(start(), 0);
        // Set before any point is added, since it decides whether a row of the matrix has three or
        // four values.
        builder.setThreeDimensional(threeD);
        if (arraysFirst)
            builder.addPoints(std::span(xs).first(2), std::span(ys).first(2), std::span(marks).first(2), 2, 0);
        // The three series have two, three and four points, nine in all. The packed way goes
        // without a reservation.
        if (way == Way::block)
            builder.reserveBlockPoints(9);
        for (int k = 0; k < 3; ++k) {
            const auto n = static_cast<std::size_t>(k + 2); // two, three and four points
            std::vector<double> packed;
            // A packed point is x, y and mark, three values even in three dimensions, where the
            // engine's rows have four.
            for (std::size_t i = 0; i < n; ++i)
                packed.insert(packed.end(), {xs[i], ys[i], static_cast<double>(marks[i])});
            if (way == Way::block)
                builder.addBlockPoints(std::span(xs).first(n), std::span(ys).first(n), std::span(marks).first(n), k, 1);
            else if (way == Way::packed)
                builder.addPackedBlockPoints(packed, k, 1);
            else
                builder.addPoints(std::span(xs).first(n), std::span(ys).first(n), std::span(marks).first(n), k, 1);
        }
        const int number = record.graphNumber;
        finish();
        const lumira::Graph* graph = lumira::GetGraphPointer(number);
        Built built;
        // Without a graph the result stays empty, and the series count checked below then fails.
        if (graph) {
            built.matrix = graph->record.matrix;
            for (const records::PointSeries& s : graph->record.pointSeries)
                built.series.push_back({s.count, s.lineStyle, s.pointStyle});
        }
        return built;
    };
    for (const bool arraysFirst : {false, true})
        for (const bool threeD : {false, true}) {
            SCOPED_TRACE(std::string(arraysFirst ? "after a series on the arrays" : "alone") +
                         (threeD ? ", three dimensions" : ""));
            const Built arrays = build(Way::arrays, arraysFirst, threeD);
            const Built block = build(Way::block, arraysFirst, threeD);
            const Built packed = build(Way::packed, arraysFirst, threeD);
            EXPECT_EQ(block.matrix, arrays.matrix);
            EXPECT_EQ(block.series, arrays.series);
            EXPECT_EQ(packed.matrix, arrays.matrix);
            EXPECT_EQ(packed.series, arrays.series);
            ASSERT_EQ(arrays.series.size(), arraysFirst ? 4u : 3u);
            // Nine points, or eleven with the two of the leading series, times the row width. This
            // keeps the comparison from passing on matrices that are equal but incomplete.
            EXPECT_EQ(arrays.matrix.size(), (arraysFirst ? 11u : 9u) * (threeD ? 4u : 3u));
        }
}

// The entries of a section as bytes: every entry type is laid out without padding.
template <class T> std::string bytesOf(const std::vector<T>& section)
{
    return std::string(reinterpret_cast<const char*>(section.data()), section.size() * sizeof(T));
}

// Covers the sections of fixed size. The whole array is compared, so remains in its unused tail
// would also show.
template <class T, std::size_t N> std::string bytesOf(const std::array<T, N>& section)
{
    return std::string(reinterpret_cast<const char*>(section.data()), N * sizeof(T));
}

// A pane's next graph is written into the blocks of the graph it replaces (the point block and
// the shapes are the same storage) and copies its other sections into theirs, yet the engine
// gets exactly the graph that a pane without a previous graph gets: nothing of the larger graph
// before it is left in any section.
TEST_F(GraphBuilderTest, TheNextGraphOfAPaneTakesTheRoomOfThePreviousOneAndNothingElse)
{
    // Fills each section with more than the small graph needs, and adds bars and a third title
    // line that the small graph does not have, so anything left over becomes visible.
    const auto buildLarge = [&](records::PaneGraphRecord& pane) {
        EXPECT_NE(builder.StartGraph(pane, casebook, 0, 10), 0);
        builder.SetGraphTitleLine("large", 3);
        builder.reserveBlockPoints(400);
        std::vector<double> xs(400), ys(400);
        std::vector<std::int32_t> marks(400);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            xs[i] = 0.001 * static_cast<double>(i);
            ys[i] = 1.0 - xs[i];
            marks[i] = static_cast<std::int32_t>(i);
        }
        builder.addBlockPoints(xs, ys, marks, 1, 1);
        std::vector<records::FacetEntry> parts(300);
        for (std::size_t i = 0; i < parts.size(); ++i)
            parts[i].values.fill(0.002 * static_cast<double>(i));
        builder.addShapes(20, parts);
        const std::vector<records::RectangleEntry> bars(5, {0.1, 0.2, 0.3, 0.4});
        builder.addRegions(3, bars);
        for (int i = 0; i < 40; ++i)
            builder.AddGraphText("label " + std::to_string(i), kXTickLabelText, 0.02 * i, -0.05, 0.0);
        builder.FinishGraph(nullptr, 0);
    };
    // Returns the number so that the caller can look up the engine's graph after the finish.
    const auto buildSmall = [&](records::PaneGraphRecord& pane, bool threeD) {
        EXPECT_NE(builder.StartGraph(pane, casebook, 0, 10), 0);
        builder.setThreeDimensional(threeD);
        builder.SetGraphTitleLine("small", 1);
        const std::vector<double> xs = {0.25, 0.5, 0.75};
        const std::vector<double> ys = {0.5, 0.25, 0.125};
        const std::vector<std::int32_t> marks = {4, kConstructionRow, 6};
        builder.addPoints(xs, ys, marks, 0, 2);
        records::FacetEntry part;
        part.values.fill(0.75);
        builder.addShapes(20, std::span(&part, 1));
        builder.graphTitle = "Small";
        builder.AddGraphTitles();
        const int number = pane.graphNumber;
        builder.FinishGraph(nullptr, 0);
        return number;
    };
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "three dimensions" : "two dimensions");
        records::PaneGraphRecord pane;
        buildLarge(pane);
        const lumira::Graph* large = lumira::GetGraphPointer(pane.graphNumber);
        ASSERT_NE(large, nullptr);
        // These addresses are kept for comparison and not read through again, since the next build
        // on this pane replaces the graph they belong to.
        const double* points = large->record.matrix.data();
        const records::FacetEntry* shapes = large->record.facets.data();

        const lumira::Graph* after = lumira::GetGraphPointer(buildSmall(pane, threeD));
        records::PaneGraphRecord freshPane;
        const lumira::Graph* fresh = lumira::GetGraphPointer(buildSmall(freshPane, threeD));
        ASSERT_NE(after, nullptr);
        ASSERT_NE(fresh, nullptr);
        const records::GraphRecord& a = after->record;
        const records::GraphRecord& f = fresh->record;
        // Equal addresses show that the small graph was written into the storage of the large one
        // rather than into new blocks.
        EXPECT_EQ(a.matrix.data(), points);
        EXPECT_EQ(a.facets.data(), shapes);

        EXPECT_EQ(a.rowWidth, threeD ? 4 : 3);
        EXPECT_EQ(a.rowWidth, f.rowWidth);
        EXPECT_EQ(a.matrix, f.matrix);
        // The block has room for 400 points, but its size must be that of the three points
        // written.
        EXPECT_EQ(a.matrix.size(), 3u * static_cast<std::size_t>(a.rowWidth));
        EXPECT_EQ(bytesOf(a.pointSeries), bytesOf(f.pointSeries));
        EXPECT_EQ(bytesOf(a.facets), bytesOf(f.facets));
        EXPECT_EQ(bytesOf(a.facetSeries), bytesOf(f.facetSeries));
        EXPECT_TRUE(a.rectangles.empty());
        EXPECT_TRUE(a.barSeries.empty());
        EXPECT_EQ(bytesOf(a.textElements), bytesOf(f.textElements));
        EXPECT_EQ(a.textLineCount, f.textLineCount);
        EXPECT_EQ(bytesOf(a.displayLines), bytesOf(f.displayLines));
        EXPECT_EQ(bytesOf(a.lineTemplates), bytesOf(f.lineTemplates));
        EXPECT_EQ(bytesOf(a.placements), bytesOf(f.placements));
        EXPECT_EQ(bytesOf(a.substitutions), bytesOf(f.substitutions));
        EXPECT_EQ(bytesOf(a.substitutionLengths), bytesOf(f.substitutionLengths));
        // The header is a single struct, so it is wrapped in a vector of one entry to be compared
        // as bytes.
        EXPECT_EQ(bytesOf(std::vector<records::GraphHeader>{a.header}),
                  bytesOf(std::vector<records::GraphHeader>{f.header}));
        // The points are in the matrix alone; the separate arrays stay empty although addPoints
        // was given arrays.
        EXPECT_TRUE(a.x.empty() && a.y.empty() && a.z.empty() && a.labels.empty());
        lumira::KillGraph(pane.graphNumber);
        lumira::KillGraph(freshPane.graphNumber);
    }
}

TEST_F(GraphBuilderTest, AMessageTakesThePlaceOfTheGraph)
{
    ASSERT_NE(start(), 0);
    builder.addMessage("No output due to data error.");
    finish();
    EXPECT_EQ(textOnly(textsOfKind(record, kMessageText)), std::vector<std::string>{"No output due to data error."});
    // The message is filed like any other graph, so the pane has something to draw even without
    // data.
    EXPECT_NE(lumira::GetGraphPointer(record.graphNumber), nullptr);
}

} // namespace
} // namespace orvan
