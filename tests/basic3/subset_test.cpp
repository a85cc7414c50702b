// Subset Analysis and Row-Wise Statistics: the groups' statistics against R, the levels and
// labels of the codes, the panes read back through the groups (a row without values among the
// others included), the box whiskers, and Save Results' columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/basic3/subset_analysis.h"
#include "modules/basic3/subset_panes.h"
#include "modules/basic3/subset_save.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_state.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/subset_layout.h"
#include "tests/basic3/tervale_test_data.h"
#include "tests/support/help_context_application.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::subset;

// Runs subset and row-wise statistics on records filled in memory, then checks the grouped
// numbers, the text of the tables, the saved columns and the drawn box plot. Helpers turn plain
// vectors into column entries and build the expected table lines. The fixture stores those entries
// in one record, sets its options and runs the computation, which has to come before a pane, the
// saved results or the boxes are asked for. The graph fixture adds the engine, a casebook and a
// current pane, and takes them down again in TearDown. This record class ignores view updates, so
// no window is needed.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// R's values by case, group and statistic.
std::map<std::string, std::string> Reference()
{
    auto columns = test::ReadCsvColumns("tervale/subset_stats.csv");
    std::map<std::string, std::string> values;
    // The key joins the three fields with single blanks, as in "iris setosa mean"; ExpectLikeR
    // builds its lookups the same way, so the two must change together.
    for (std::size_t i = 0; i < columns["case"].size(); ++i)
        values[columns["case"][i] + " " + columns["group"][i] + " " + columns["statistic"][i]] = columns["value"][i];
    return values;
}

// The CSV reader marks gaps with NaN but the records use kMissing, so the gaps are translated
// before the values reach a column entry.
std::vector<double> Column(const std::string& set, const std::string& name)
{
    std::vector<double> values = test::DataColumn(set, name);
    for (double& v : values)
        if (std::isnan(v))
            v = records::kMissing;
    return values;
}

// Packed text of the given width, one value per row.
records::VariableEntry TextEntry(const std::vector<std::string>& rows, int width)
{
    records::VariableEntry entry;
    std::string packed;
    for (std::string row : rows) {
        // resize pads a short text and cuts a long one, so row i starts at exactly i * width in
        // the packed string. A width below the longest text would silently merge codes that differ
        // only in their tails.
        row.resize(static_cast<std::size_t>(width), ' ');
        packed += row;
    }
    entry.data = packed;
    entry.type = 'C';
    entry.width = width;
    return entry;
}

std::string Padded(std::string text, std::size_t width = kLabelWidth)
{
    // Only lengthens: a text already longer than the width is returned whole, unlike the cut made
    // in TextEntry.
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// A table line: each cell padded to its width.
std::string Cells(std::initializer_list<std::pair<std::string, std::size_t>> cells)
{
    std::string line;
    for (const auto& [text, width] : cells)
        line += Padded(text, width);
    return line;
}

records::VariableEntry NumberEntry(std::vector<double> values)
{
    records::VariableEntry entry;
    entry.data = std::move(values);
    entry.type = 'N';
    return entry;
}

// Pairs the statistic names used in the reference table with the positions of the same statistics
// in a result.
constexpr std::pair<const char*, int> kCompared[] = {
    {"count", orvan::kStatCount},       {"mean", orvan::kStatAverage},
    {"median", orvan::kStatMedian},     {"geomean", orvan::kStatGeometricMean},
    {"variance", orvan::kStatVariance}, {"sd", orvan::kStatStandardDeviation},
    {"se", orvan::kStatStandardError},  {"min", orvan::kStatMinimum},
    {"max", orvan::kStatMaximum},       {"range", orvan::kStatRange},
    {"q1", orvan::kStatLowerQuartile},  {"q3", orvan::kStatUpperQuartile},
    {"iqr", orvan::kStatInterquartileRange}, {"cv", orvan::kStatCoefficientOfVariation},
    {"sum", orvan::kStatSum},
};

// The map is taken by non-const reference because operator[] inserts an empty text for an unknown
// key. That empty text then fails the assertion, so a misspelt group or statistic cannot pass
// unnoticed, while "NA" marks a value that is skipped.
void ExpectLikeR(std::map<std::string, std::string>& r, const std::string& key, const orvan::StatisticResults& s)
{
    for (const auto& [name, index] : kCompared) {
        const std::string& text = r[key + " " + name];
        if (text == "NA")
            continue;
        ASSERT_FALSE(text.empty()) << key << " " << name;
        const double expected = std::stod(text);
        // The tolerance is relative above 1 and absolute below it, so an expected 0 still has room
        // for rounding.
        EXPECT_NEAR(s[static_cast<std::size_t>(index)], expected, 1e-12 * std::max(1.0, std::fabs(expected)))
            << key << " " << name;
    }
}

TEST(SubsetStatistics, GroupsAndTotalsAgreeWithR)
{
    auto r = Reference();
    // Iris petal lengths by species, the codes as text.
    auto iris = test::ReadCsvColumns("shared/data/iris.csv");
    // Width 10 is just enough for "versicolor", the longest of the three names.
    const GroupedStatistics bySpecies =
        GroupBySubset(NumberEntry(Column("iris", "Petal.Length")), TextEntry(iris["Species"], 10), nullptr);
    ASSERT_EQ(bySpecies.groupCount(), 3u);
    const char* species[] = {"setosa", "versicolor", "virginica"};
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(bySpecies.labels[g], std::string(species[g]) + std::string(20 - std::string(species[g]).size(), ' '));
        ExpectLikeR(r, std::string("iris ") + species[g], bySpecies.group(g));
    }
    ExpectLikeR(r, "iris Total", bySpecies.total());

    // Rows across columns; in airquality's Ozone and Solar.R rows 5 and 27 hold no value.
    for (const auto& [set, names] : {std::pair<std::string, std::vector<std::string>>{"trees", {"Girth", "Height", "Volume"}},
                                     {"air", {"Ozone", "Solar.R"}}}) {
        std::vector<std::vector<double>> columns;
        for (const std::string& name : names)
            columns.push_back(Column(set == "air" ? "airquality" : set, name));
        std::vector<const std::vector<double>*> pointers;
        for (const auto& column : columns)
            pointers.push_back(&column);
        const GroupedStatistics byRow = GroupByRow(pointers);
        // airquality has 153 rows; without rows 5 and 27 that leaves 151 groups. From row 5 on,
        // the group number and the row number differ, so the key below goes through rowOfGroup,
        // which counts from 0.
        EXPECT_EQ(byRow.groupCount(), set == "air" ? 151u : 31u) << set;
        for (std::size_t g = 0; g < byRow.groupCount(); ++g)
            ExpectLikeR(r, set + " " + std::to_string(byRow.rowOfGroup[g] + 1), byRow.group(g));
        ExpectLikeR(r, set + " Total", byRow.total());
    }
}

TEST(SubsetStatistics, LevelsFollowTheSortedCodesAndLabelsNameThemInTurn)
{
    const double m = records::kMissing;
    // Numeric codes 2, 1, 2, 3.5; a missing code and a level whose data are all missing add no level.
    const records::VariableEntry data = NumberEntry({10, 20, 30, 40, 50, m});
    const records::VariableEntry codes = NumberEntry({2, 1, 2, 3.5, m, 7});
    GroupedStatistics grouped = GroupBySubset(data, codes, nullptr);
    ASSERT_EQ(grouped.labels, (std::vector<std::string>{Padded("1"), Padded("2"), Padded("3.5")}));
    // Sorted, the codes 1, 2 and 3.5 become levels 0, 1 and 2, so the rows coded 2, 1, 2, 3.5 map
    // to 1, 0, 1, 2. Row 5 has no code and row 6 has no value, and both are left out.
    EXPECT_EQ(grouped.groupOfRow, (std::vector<std::int32_t>{1, 0, 1, 2, kRowLeftOut, kRowLeftOut}));
    // Two counts that differ on purpose: four rows belong to a group, but five values enter the
    // total.
    EXPECT_EQ(grouped.observations, 4);
    EXPECT_EQ(grouped.total()[orvan::kStatCount], 5.0); // the value with a missing code too
    EXPECT_EQ(grouped.group(1)[orvan::kStatAverage], 20.0);

    // Text codes told apart past 20 characters; a blank row of the labels keeps the code's text,
    // a numeric labels column is shown as its numbers' text.
    const std::string a(22, 'a');
    // The first two codes differ only in their 23rd character and the width of 24 keeps it. They
    // form two levels although their labels, cut to 20 characters, read the same; the blank third
    // row adds no level.
    const records::VariableEntry texts = TextEntry({a + "x", a + "y", "", "b"}, 24);
    const records::VariableEntry four = NumberEntry({1, 2, 3, 4});
    grouped = GroupBySubset(four, texts, nullptr);
    EXPECT_EQ(grouped.labels, (std::vector<std::string>{std::string(20, 'a'), std::string(20, 'a'), Padded("b")}));
    const records::VariableEntry labels = TextEntry({"first", " ", "third"}, 8);
    // Labels are matched to levels by position, not by data row: "third" names level b, whose data
    // stand in row 4.
    EXPECT_EQ(GroupBySubset(four, texts, &labels).labels,
              (std::vector<std::string>{Padded("first"), std::string(20, 'a'), Padded("third")}));
    const records::VariableEntry numbers = NumberEntry({100, 2.5, m});
    // A missing number in the labels column acts like a blank text, so the third level falls back
    // to its own code.
    EXPECT_EQ(GroupBySubset(four, texts, &numbers).labels,
              (std::vector<std::string>{Padded("100"), Padded("2.5"), Padded("b")}));
}

// Holds one record that the tests fill through Subset or Rowwise and then read back as text, saved
// cells or boxes. Options set in a test stay in force when either helper is called again, which
// lets a test compare the same options on different data.
class SubsetPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("MARLOCK");
        record.rowsAtSetup = 1;
        auto& word = record.optionBlock1;
        // Statistic s is switched on by the word at kOptShowFirst + s - 1. These three are the
        // average, the median and the standard deviation; the count has no such word and is shown
        // anyway.
        word[kOptShowFirst] = word[kOptShowFirst + 1] = word[kOptShowFirst + 5] = 1;
        word[kOptIntervals] = 2;
        word[kOptBoxOutliers] = word[kOptBoxMean] = 1;
        // The level appears in the table's title as 90.0% and has to agree with the lower90 and
        // upper90 entries of the reference.
        record.setOptionValue(kValueLevel, 90.0);
    }
    void TearDown() override { mf::moduleContext().useResourceModule({}); }

    // Replaces both columns and computes at once, so a caller that wants another column type or
    // option to affect the computation must set it beforehand; a type set on the entries would be
    // overwritten here.
    void Subset(std::vector<double> data, const records::VariableEntry& codes)
    {
        record.procCode = kSubsetProcCode;
        record.columnTable[kBData] = NumberEntry(std::move(data));
        record.columnTable[kBData].expression = "y";
        record.columnTable[kBCodes] = codes;
        record.columnTable[kBCodes].expression = "code";
        record.rowsAtSetup = 1;
        ComputeSubsetAnalysis(record);
    }
    // Each inner vector is a column, so {{1, 2}, {3, 4}} gives the rows 1, 3 and 2, 4. columnCount
    // must be set before the computation, because a record used earlier may still hold entries
    // from another call.
    void Rowwise(const std::vector<std::vector<double>>& columns)
    {
        record.procCode = kRowwiseProcCode;
        record.columnCount = static_cast<int>(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c)
            record.columnTable[c] = NumberEntry(columns[c]);
        ComputeRowwiseStatistics(record);
    }

    Record record;
};

// Blank lines are kept as empty entries, so the fixed line numbers in the tests count every line
// of the text. A trailing carriage return is dropped, otherwise whole-line comparisons would fail.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST_F(SubsetPanes, MeansTableGivesEachGroupItsOwnTLimits)
{
    auto r = Reference();
    auto iris = test::ReadCsvColumns("shared/data/iris.csv");
    Subset(Column("iris", "Petal.Length"), TextEntry(iris["Species"], 10));
    const std::vector<std::string> lines = Lines(SubsetMeansTableText(record));
    EXPECT_EQ(lines[0], "Means Table with 90.0% Confidence Intervals");
    const char* groups[] = {"setosa", "versicolor", "virginica", "Total"};
    // The three groups stand on consecutive lines and the total two lines below the last of them.
    const std::size_t at[] = {5, 6, 7, 9};
    for (std::size_t g = 0; g < 4; ++g) {
        std::istringstream fields(lines[at[g]]);
        std::string name;
        double count, mean, error, lower, upper;
        fields >> name >> count >> mean >> error >> lower >> upper;
        ASSERT_EQ(name, groups[g]) << lines[at[g]];
        // The limits are read back from printed text with few digits, hence a tolerance far wider
        // than the 1e-12 used on the raw statistics.
        test::ExpectRelative(lower, r[std::string("iris ") + groups[g] + " lower90"], 1e-5, name);
        test::ExpectRelative(upper, r[std::string("iris ") + groups[g] + " upper90"], 1e-5, name);
    }

    // A group of one value has no interval; equal values leave skewness blank.
    Subset({5, 5, 5, 7}, NumberEntry({1, 1, 1, 2}));
    // The last cell is only as wide as its text, so the comparison also proves that nothing
    // follows the error 0.0: no limits and no trailing blanks.
    EXPECT_EQ(Lines(SubsetMeansTableText(record))[6], Cells({{"2", 21}, {"1", 10}, {"7.0", 14}, {"0.0", 3}}));
    // Clears the fixture's choices first, so the table holds just the count and the two statistics
    // chosen next.
    record.optionBlock1.fill(0);
    for (int s : {orvan::kStatSkewness, orvan::kStatCoefficientOfVariation})
        record.optionBlock1[static_cast<std::size_t>(kOptShowFirst + s - 1)] = 1;
    const std::vector<std::string> table = Lines(SubsetStatisticsText(record, 70));
    // Three values of 5 have no spread: the coefficient of variation is 0 / 5, a real 0.0%,
    // whereas skewness would divide 0 by 0.
    EXPECT_EQ(table[5], Cells({{"1", 21}, {"3", 14}, {"", 14}, {"0.0%", 14}}));
}

TEST_F(SubsetPanes, StatisticsAreLaidOutInBlocksThatFitThePage)
{
    for (int s = 1; s < orvan::kSummaryStatisticCount; ++s)
        record.optionBlock1[static_cast<std::size_t>(kOptShowFirst + s - 1)] = 1;
    // Counts the blocks by their ruled lines, which are lines made of dashes alone, two to a
    // block.
    const auto blocks = [&] {
        int rules = 0;
        for (const std::string& line : Lines(SubsetStatisticsText(record, 70)))
            rules += !line.empty() && line.find_first_not_of('-') == std::string::npos;
        return rules / 2;
    };
    Subset({1, 2, 3, 4}, NumberEntry({1, 1, 2, 2}));
    // The label takes 21 characters and a statistic 14: 21 + 3 * 14 = 63 fits into 70, a fourth
    // column would need 77. Row numbers take only 8, so 8 + 4 * 14 = 64 leaves room for four.
    EXPECT_EQ(blocks(), 7); // 3 columns a block
    Rowwise({{1, 2}, {3, 4}});
    EXPECT_EQ(blocks(), 5); // 4 columns a block
    const std::vector<std::string> lines = Lines(SubsetStatisticsText(record, 70));
    EXPECT_EQ(lines[2], Cells({{"Row", 8}, {"Count", 14}, {"Average", 14}, {"Median", 14}, {"Mode", 14}}));
    // Headers of two words or more, 14 characters or longer, take two lines.
    const auto geometric = std::find(lines.begin(), lines.end(),
                                     Cells({{"", 8}, {"Geometric", 14}, {"", 14}, {"Standard", 14}, {"Standard", 14}}));
    ASSERT_NE(geometric, lines.end());
    // The iterator points at the upper header line, so index 1 is the line below it. Variance is a
    // single word and stands on the lower line under a blank cell.
    EXPECT_EQ(geometric[1], Cells({{"Row", 8}, {"Mean", 14}, {"Variance", 14}, {"Deviation", 14}, {"Error", 14}}));
}

// Row 2 holds no value: every later row keeps its own number and statistics in the tables,
// Save Results and the Commentator.
TEST_F(SubsetPanes, ARowWithoutValuesShiftsNoLaterRow)
{
    const double m = records::kMissing;
    Rowwise({{1, m, 10, 20}, {3, m, 30, 40}});
    const std::vector<std::string> table = Lines(SubsetStatisticsText(record, 70));
    // The first 36 characters cover the row number, the count and the average (8 + 14 + 14); the
    // remaining statistics are not compared here.
    EXPECT_EQ(table[5].substr(0, 36), Cells({{"1", 8}, {"2", 14}, {"2.0", 14}}));
    EXPECT_EQ(table[6].substr(0, 36), Cells({{"3", 8}, {"2", 14}, {"20.0", 14}}));
    EXPECT_EQ(table[7].substr(0, 36), Cells({{"4", 8}, {"2", 14}, {"30.0", 14}}));
    // The total is taken over the six values, (1 + 3 + 10 + 30 + 20 + 40) / 6 = 17.3333, not over
    // the row averages.
    EXPECT_EQ(table[9].substr(0, 36), Cells({{"Total", 8}, {"6", 14}, {"17.3333", 14}}));
    EXPECT_EQ(Lines(SubsetMeansTableText(record))[6].substr(0, 22), Cells({{"3", 8}, {"2", 10}, {"20.0", 4}}));
    const std::vector<SubsetSaved> saved = SubsetSavedResults(record);
    ASSERT_EQ(saved.size(), 4u); // counts, averages, medians, standard deviations
    // The saved column has one cell for each row that holds values and no gap for row 2, so its
    // second cell belongs to row 3.
    EXPECT_EQ(saved[1].cells, (std::vector<std::string>{"2", "20", "30"}));
    EXPECT_NE(SubsetInterpret(record, kStatisticsItem).find("the 3 rows"), std::string::npos);
}

TEST_F(SubsetPanes, SaveResultsKeepsFullPrecisionAndNeverTheTotal)
{
    Subset({1, 2, 2, 4}, TextEntry({"b", "a", "b", "a"}, 1));
    const std::vector<SubsetSaved> saved = SubsetSavedResults(record);
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0].type, 'C');
    EXPECT_EQ(saved[0].cells, (std::vector<std::string>{Padded("a"), Padded("b")}));
    EXPECT_EQ(saved[1].cells, (std::vector<std::string>{"2", "2"}));
    // Level a holds 2 and 4, level b holds 1 and 2, giving sqrt(2) and sqrt(0.5). The cells carry
    // 16 or 17 significant digits, unlike the rounded numbers in the tables.
    EXPECT_EQ(saved[4].cells, (std::vector<std::string>{"1.4142135623730951", "0.7071067811865476"}));
    // At most twelve: Labels, Counts and the first ten statistics shown.
    for (int s = 1; s < orvan::kSummaryStatisticCount; ++s)
        record.optionBlock1[static_cast<std::size_t>(kOptShowFirst + s - 1)] = 1;
    EXPECT_EQ(SubsetSavedResults(record).size(), 12u);
}

// Each twin's Save Results dialog opens at its own help topic, not the framework's.
TEST_F(SubsetPanes, SaveResultsOpensAtEachTwinsHelpTopic)
{
    orvan::test::HelpContextApplication application;
    mf::moduleState().application = &application;
    int whileOpen = 0;
    int opened = 0;
    platform::DialogDriver driver;
    // Acts in place of a user: notes the help topic while the dialog is open and cancels, so the
    // dialog closes by itself. The opened counter proves that this ran once for each call.
    driver.drive = [&](platform::DialogSession& session) {
        ++opened;
        whileOpen = application.helpContext();
        EXPECT_EQ(session.dialog().helpContext(), whileOpen);
        session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(driver);
    Rowwise({{1, 2}, {3, 4}});
    SaveSubsetResults(record);
    EXPECT_EQ(whileOpen, kRowwiseSaveHelp);
    Subset({1, 2, 2, 4}, NumberEntry({1, 1, 2, 2}));
    SaveSubsetResults(record);
    EXPECT_EQ(whileOpen, kSubsetSaveHelp);
    EXPECT_EQ(opened, 2);
    // The topic is back to 0 once the dialogs have closed, so it does not leak into whatever is
    // opened next.
    EXPECT_EQ(application.helpContext(), 0);
    // The application object is local to this test; the shared state must let go of it before it
    // is destroyed.
    mf::moduleState().application = nullptr;
}

TEST_F(SubsetPanes, WhiskersReachFromTheQuartilesToTheLastValueInsideTheFences)
{
    // The mean (22) lies beyond the upper quartile and the far value counts on its own.
    Subset({1, 2, 3, 4, 100, 10, 10.5, 11, 11.5, 12}, NumberEntry({1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    // With quartiles 2 and 4 the spread is 2, so the usual fences lie at 4 + 1.5 * 2 = 7 and 4 + 3
    // * 2 = 10. The value 100 is past both and counts as far outside, and the upper whisker ends
    // at 4.
    const std::vector<orvan::BoxWhisker> boxes = GroupBoxes(record);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].low, 1.0);
    EXPECT_EQ(boxes[0].high, 4.0);
    EXPECT_EQ(record.paneResults[kResultFarOutside], 1);
    EXPECT_EQ(record.paneResults[kResultOutside], 0);
    EXPECT_EQ(boxes[1].low, 10.0);
    EXPECT_EQ(boxes[1].high, 12.0);
    const std::string paragraph = SubsetInterpret(record, kBoxPlotItem);
    EXPECT_NE(paragraph.find("there are no outside points, but there is 1 far outside point."), std::string::npos)
        << paragraph;
}

// The groups' values may come in any order of rows: each box takes its own group's values.
TEST_F(SubsetPanes, BoxesTakeTheirGroupsValuesWhereverTheRowsStand)
{
    // The same ten values as in the previous test with the groups alternating, so a box built from
    // neighbouring rows would mix 1 with 10.
    Subset({10, 1, 10.5, 2, 11, 3, 11.5, 4, 12, 100}, NumberEntry({2, 1, 2, 1, 2, 1, 2, 1, 2, 1}));
    const std::vector<orvan::BoxWhisker> boxes = GroupBoxes(record);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].low, 1.0);
    EXPECT_EQ(boxes[0].high, 4.0);
    EXPECT_EQ(boxes[0].farOutside, 1);
    EXPECT_EQ(boxes[1].low, 10.0);
    EXPECT_EQ(boxes[1].high, 12.0);
    EXPECT_EQ(boxes[1].farOutside + boxes[1].outside, 0);
}

// The box plot as the graphics engine receives it.
class SubsetGraphs : public SubsetPanes {
protected:
    // The base set-up runs first because it prepares the record that is filed here. The pane call
    // later gets the number 0 rather than the record itself, so the record has to be filed under
    // that number.
    void SetUp() override
    {
        SubsetPanes::SetUp();
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
        mf::SetCurrentGraphRecord(&pane);
    }
    // Graphs go first, while the record still knows their numbers. The shared pointers are cleared
    // next, before the members they point to are destroyed, and the base class finishes last.
    void TearDown() override
    {
        for (int number : record.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        SubsetPanes::TearDown();
    }
    const records::GraphRecord& graph()
    {
        // Throws when no graph was drawn: a function that returns a reference cannot use the
        // ASSERT macros, and going on would dereference a null pointer.
        const lumira::Graph* drawn = lumira::GetGraphPointer(record.graphNumbers[kBoxPlotItem - 8]);
        if (!drawn)
            throw std::runtime_error("no graph");
        return drawn->record;
    }

    records::COrvanDoc casebook;
    records::PaneGraphRecord pane;
};

// Dates along the value axis keep their labels whichever way the boxes lie; the group axis of
// horizontal boxes lists the first level at the top.
TEST_F(SubsetGraphs, BoxPlotValueAxisTakesTheDatasTypeAndLevelZeroLeadsTheGroupAxis)
{
    struct Case {
        bool rowwise;
        int horizontal;
    };
    for (const Case c : {Case{false, 0}, Case{false, 1}, Case{true, 0}, Case{true, 1}}) {
        const std::string what = std::string(c.rowwise ? "row-wise" : "subset") + (c.horizontal ? " horizontal" : "");
        record.optionBlock1[kOptBoxHorizontal] = c.horizontal;
        // A fresh pane and a cleared scaling flag keep the axis scales of the previous case out of
        // this one.
        record.keepScaling = 0;
        pane = records::PaneGraphRecord{};
        if (c.rowwise) {
            Rowwise({{40000, 40010, 40020}, {40005, 40030, 40001}});
            // The type is set after the computation because Rowwise builds new entries of type N;
            // set earlier, it would be lost. The same holds for Subset below.
            record.columnTable[0].type = 'D';
        } else {
            Subset({40000, 40010, 40020, 40005, 40030, 40001}, NumberEntry({1, 1, 1, 2, 2, 2}));
            record.columnTable[kBData].type = 'D';
        }
        ASSERT_EQ(SubsetGraphPane(nullptr, 0, kBoxPlotItem), 1) << what;
        // Axis 0 is horizontal and axis 1 vertical, so lying boxes carry their values on axis 0
        // and the groups move to the other one.
        const std::size_t valueAxis = c.horizontal ? 0 : 1;
        EXPECT_EQ(pane.axisTypeLetters[valueAxis], 'D') << what;
        EXPECT_EQ(pane.axisTypeLetters[1 - valueAxis], 'N') << what;
        const records::GraphRecord& g = graph();
        // Two columns of three values make three row groups, while the subset case has the two
        // codes 1 and 2.
        const std::size_t groups = c.rowwise ? 3 : 2;
        ASSERT_GE(g.pointSeries.size(), groups) << what;
        EXPECT_EQ(g.pointSeries[0].count, 23) << what;
        // The first group's whisker cap sits across the group axis at its position.
        const std::size_t axis = c.horizontal ? 1 : 0;
        // The graph stores scaled coordinates; offset plus coordinate times factor brings one back
        // to axis units, and 0.1 moves from the cap's end to the position of its group.
        const double across = pane.axisScales[axis].offset + g.matrix[axis] * pane.axisScales[axis].factor + 0.1;
        // Turning the subset boxes flips the first level from -0.5 to 0.5, the upper end of a
        // vertical axis; the row-wise plot expects 1 both ways.
        const double expected = c.rowwise ? 1.0 : c.horizontal ? 0.5 : -0.5;
        EXPECT_NEAR(across, expected, 1e-12) << what;
    }
}

} // namespace
} // namespace tervale
