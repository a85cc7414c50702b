// Regression Model Selection in its record: the panes' rows and the models the tables and plots
// take, the plots' series and lines, the Commentator's best model and the option dialogs' ranges,
// on longley and a small set (tests/data/regsel/small.csv).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regsel_compute.h"
#include "modules/regression/regsel_dialogs.h"
#include "modules/regression/regsel_interpret.h"
#include "modules/regression/regsel_panes.h"
#include "modules/regression/regsel_result.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/regsel_layout.h"
#include "tests/support/csv_table.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace rs = records::regsel;

// Stands in for the record document with its view updates made empty, so the module can change it
// and announce the change while no pane is open.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Finds the piece anywhere in the text, so the checks below anchor it themselves: a leading or
// trailing "\r\n" in the piece ties it to the start or end of a line.
bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// The columns of a comma-separated file, a column of row names ("name") skipped.
std::vector<std::vector<double>> columnsOf(const std::filesystem::path& file)
{
    const orvan::test::CsvTable table = orvan::test::readCsv(file);
    std::vector<std::vector<double>> columns;
    // The remaining columns keep the file's order, and the callers pick them by position: in
    // longley, c[6] is the response Employed. A column added to the file before another would
    // shift these positions.
    for (const std::string& name : table.names)
        if (name != "name") // the row names
            columns.push_back(table.numbers(name));
    return columns;
}

void setColumn(records::VariableEntry& entry, const std::string& name, std::vector<double> values)
{
    entry.expression = name;
    // The count must be read before the next line moves the values away, since a moved-from vector
    // no longer has a dependable size.
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

// The record as the begin leaves it, with the options at their defaults.
void setUp(Record& record, const std::string& yName, const std::vector<double>& y,
           const std::vector<std::string>& names, const std::vector<std::vector<double>>& x)
{
    // Serves a second data set on the same record too. The plot test goes from six longley
    // candidates to three: columnCount drops to 3, the first three entries are overwritten and the
    // later ones keep their old data, so columnCount is what bounds the candidates.
    record.procCode = rs::kRegselProcCode;
    record.rowsAtSetup = static_cast<std::int32_t>(y.size());
    record.columnCount = static_cast<std::int32_t>(x.size());
    setColumn(record.variableTable[rs::kADependent], yName, y);
    for (std::size_t j = 0; j < x.size(); ++j)
        setColumn(record.columnTable[j], names[j], x[j]);
    // The upper size of 26 lies above the number of candidates in every set here, so by default no
    // size is shut out. Calling this again also undoes the options a test has changed, such as one
    // model per size or labels switched on.
    const std::array<std::pair<int, int>, 6> defaults = {{{rs::kOptMinVariables, 0},
                                                          {rs::kOptMaxVariables, 26},
                                                          {rs::kOptConstant, 1},
                                                          {rs::kOptTablePerSize, 5},
                                                          {rs::kOptPlotPerSize, 5},
                                                          {rs::kOptLabelModels, 0}}};
    for (const auto& [word, value] : defaults)
        record.optionBlock1[static_cast<std::size_t>(word)] = value;
}

void setUpLongley(Record& record)
{
    const auto c = columnsOf(orvan::test::sharedFile("data/longley.csv"));
    // The candidates' order fixes their letters: A is GNP.deflat, B GNP, C Unemployed, D
    // Armed.Forc, E Population and F Year. BCDF in the tests below is therefore GNP, Unemployed,
    // Armed.Forc and Year.
    setUp(record, "Employed", c[6], {"GNP.deflat", "GNP", "Unemployed", "Armed.Forc", "Population", "Year"},
          {c[0], c[1], c[2], c[3], c[4], c[5]});
}

// Every drawn primitive of a graph.
std::vector<platform::Primitive> drawn(int graphNumber)
{
    // The window and the canvas must have the same size. Redrawing into a recording canvas gives
    // the graph's texts and shapes as data, which the tests can search without a screen.
    platform::CanvasWidget window;
    window.resize(640, 480);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(640, 480));
    lumira::Redraw(graphNumber, &window, canvas, 1.0, 0, nullptr, 0);
    return canvas.primitives();
}

// Compares the whole text of a primitive, unlike has: "BCDF" is not found in a label "ABCDF".
bool hasText(const std::vector<platform::Primitive>& primitives, const std::string& text)
{
    return std::any_of(primitives.begin(), primitives.end(), [&](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Text && p.text == text;
    });
}

// Point i of a graph in the units of its axes.
std::array<double, 2> pointAt(const records::GraphRecord& g, const records::PaneGraphRecord& pane, int i)
{
    // The points of all series lie one after another in the matrix, each taking rowWidth values.
    // In a graph with 27 models followed by a line, points 0 to 26 are the models and point 27 is
    // the line's first end. The stored values are scaled, so each needs its axis's factor and
    // offset to become a statistic again.
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    std::array<double, 2> p{};
    for (std::size_t a = 0; a < 2; ++a) {
        const auto& scale = pane.axisScales[a];
        p[a] = g.matrix[row + a] * scale.factor + scale.offset;
    }
    return p;
}

// Gives each test a fresh record filed in slot 0 of the module and an empty casebook. The
// framework is handed the addresses of both members, so TearDown has to withdraw them before the
// fixture is destroyed.
class RegselAnalysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("PELNOR");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
    }
    void TearDown() override
    {
        // The record is the only holder of the graph numbers, so the graphs are released while it
        // is still at hand. A number of 0 marks a plot that was not built.
        for (int number : record.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        // The plot test points this at an element of an array local to its body, so it must not
        // stay set for the next test.
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }

    Record record;
    records::COrvanDoc casebook;
    std::string scratch;
};

TEST_F(RegselAnalysis, TablesTakeTheBestModelsOfEachSizeAndShowEachModelsOwnStatistics)
{
    setUpLongley(record);
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    // One model per size leaves seven rows for longley, sizes 0 to 6. They come in falling
    // adjusted R-squared and not by size, which is why the four-variable BCDF stands before the
    // full model.
    record.optionBlock1[rs::kOptTablePerSize] = 1;
    const std::string best = RegselBestModelsText(record, rs::kItemBestAdjusted);
    const std::vector<std::string> adjustedOrder = {"BCDF", "BCDEF", "ABCDEF", "CDF", "CF", "B", ""};
    std::istringstream lines(best);
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 48 && line[0] >= '0' && line[0] <= '9' && line.back() == '\r')
            listed.push_back(mf::TrimBlanks(line.substr(48, line.size() - 49)));
    EXPECT_EQ(listed, adjustedOrder) << best;
    // The option word holds a position in model order, not a set of variables. ModelMaskAt turns
    // it into the set, and ModelLetters pads the letters to the six candidates, hence the two
    // blanks after BCDF.
    EXPECT_EQ(ModelLetters(ModelMaskAt(static_cast<std::uint64_t>(record.optionBlock1[rs::kOptBestModel]), 6), 6),
              "BCDF  ");

    // Without models in the window there is no best model, and the text says none.
    record.optionBlock1[rs::kOptMinVariables] = 7;
    // A least size of 7 exceeds the six candidates, so the window is empty although the largest
    // size is still 26.
    ComputeRegsel(record, 0);
    EXPECT_FALSE(has(RegselSummaryText(record), "ABCDEF"));
    // Called for its side effect: writing the best-models table also sets the best model's option
    // word, here to -1 for none. The interpretation below reads that word, so the table has to
    // come first.
    RegselBestModelsText(record, rs::kItemBestAdjusted);
    EXPECT_EQ(record.optionBlock1[rs::kOptBestModel], -1);
    const std::string text = RegselInterpret(record, scratch, rs::kItemBestAdjusted);
    EXPECT_TRUE(has(text, "between 7 and 6 variables are shown.  ")) << text;
    EXPECT_FALSE(has(text, "best model")) << text;

    // x3 alone explains less than nothing once adjusted (R: -9.27018): its adjusted R-squared is
    // stored as 0, in the summary and the best-models table alike; R-squared and MSE stay its own.
    const auto s = columnsOf(orvan::test::dataFile("regsel", "small.csv"));
    Record small;
    // x3 is put first so that it gets the letter A, and the rows checked below can be found by the
    // lone letter at their end.
    setUp(small, "y", s[0], {"x3", "x1", "x2"}, {s[3], s[1], s[2]});
    ASSERT_EQ(ComputeRegsel(small, 1), 1);
    const std::string summary = RegselSummaryText(small);
    EXPECT_TRUE(has(summary, "\r\n49.3743      0.663476     0.0          62.4594      A  \r\n")) << summary;
    const std::string smallBest = RegselBestModelsText(small, rs::kItemBestAdjusted);
    EXPECT_TRUE(has(smallBest, "\r\n49.3743     0.663476    0.0         62.4594     A  \r\n")) << smallBest;
}

// The whole listing is written in one walk over the models, the lines in view each from its own
// model: the two must agree byte for byte, whatever the size window.
TEST_F(RegselAnalysis, TheWholeSummaryIsTheSummarysLinesAsShown)
{
    setUpLongley(record);
    const std::array<std::pair<int, int>, 4> windows = {{{0, 26}, {2, 4}, {6, 6}, {1, 1}}};
    // The same record is searched again for each window, so this also shows that nothing of the
    // previous window stays behind. The window 6 to 6 holds the full model alone, and 1 to 1 the
    // six single variables.
    for (const auto& [least, most] : windows) {
        record.optionBlock1[rs::kOptMinVariables] = least;
        record.optionBlock1[rs::kOptMaxVariables] = most;
        ASSERT_EQ(ComputeRegsel(record, 1), 1);
        ASSERT_EQ(record.errorMessageId, 0);
        std::string shortText;
        const std::shared_ptr<orvan::ListingText> lines = RegselSummaryLines(record, shortText);
        ASSERT_TRUE(lines) << least << " to " << most;
        std::string shown;
        // The lines come without their ends, so each gets a "\r\n" here, the last one included,
        // before the comparison with the whole text.
        for (std::size_t k = 0; k < lines->lineCount(); ++k)
            shown.append(lines->line(k)).append("\r\n");
        const std::string whole = RegselSummaryText(record);
        EXPECT_EQ(whole, shown) << least << " to " << most;
        EXPECT_EQ(lines->text(), whole) << least << " to " << most;
        // The full model is listed exactly when the window reaches size 6, which holds for 0 to 26
        // and 6 to 6 but not for 2 to 4 or 1 to 1.
        EXPECT_EQ(has(whole, "ABCDEF\r\n"), most >= 6) << least << " to " << most;
    }
}

TEST_F(RegselAnalysis, MoreModelsThanASummaryCanHoldAreListedAsALongTableIs)
{
    // 23 candidates on 60 rows: 8388608 models, more than the 2^22 the summary lists in full.
    std::uint64_t state = 23;
    // A generator with a fixed start gives the same data on every run and platform. The product
    // wraps modulo 2^64 by the rules of unsigned arithmetic; the shift keeps the upper 53 bits,
    // which a double holds exactly, and dividing by 2^53 puts the value in 0 to below 1.
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    std::vector<std::vector<double>> x(23, std::vector<double>(60));
    std::vector<std::string> names;
    std::vector<double> y(60, 0.0);
    for (std::size_t j = 0; j < x.size(); ++j) {
        names.push_back("x" + std::to_string(j + 1));
        for (std::size_t i = 0; i < 60; ++i) {
            x[j][i] = uniform();
            // Every fourth candidate enters y with coefficient 1: j = 0, 4, 8, 12, 16 and 20, that
            // is x1, x5, x9, x13, x17 and x21. The others are pure noise to the search.
            y[i] += (j % 4 == 0 ? 1.0 : 0.0) * x[j][i];
        }
    }
    // Without this small disturbance y would be an exact sum of six candidates, and the full
    // model's MSE would be 0 up to round-off.
    for (double& v : y)
        v += 0.1 * uniform();
    setUp(record, "y", y, names, x);
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    // The lines between the summary's second and third rule.
    const auto listedRows = [](const std::string& text) {
        std::vector<std::string> rows;
        int rules = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line == std::string(68, '-'))
                ++rules;
            else if (rules == 2)
                rows.push_back(line);
        }
        return rows;
    };
    const std::string summary = RegselSummaryText(record);
    EXPECT_TRUE(has(summary, "Number of models fit: 8388608")) << summary.substr(0, 400);
    EXPECT_TRUE(has(summary, "\r\n...\r\n" + std::string(68, '-') + "\r\n")) << "cut as a long table is";
    EXPECT_LT(summary.size(), 62000u);
    const std::vector<std::string> cut = listedRows(summary);
    ASSERT_GT(cut.size(), 100u);
    EXPECT_EQ(cut.back(), "...");
    // Row 0 is the empty model, so row 1 is A alone. The letters start at 52 in the summary, after
    // four 13-wide statistics, and are padded to the 23 candidates.
    EXPECT_EQ(cut[1].substr(52), "A" + std::string(22, ' ')) << "in model order from the empty model";
    // The best of each size are kept whatever their number: five of each size, one of all 23.
    const std::string best = RegselBestModelsText(record, rs::kItemBestAdjusted);
    // Sizes 1 to 22 each have at least 23 models, so five can be taken from every one. The empty
    // and the full model are single, which makes 1 + 110 + 1 = 112.
    EXPECT_EQ(BestModels(LoadRegselStored(record), false, 5).size(), 1u + 22u * 5u + 1u);
    EXPECT_TRUE(has(best, "ABCDEFGHIJKLMNOPQRSTUVW\r\n")) << best;

    // Up to two candidates: 1 + 23 + 253 models, every one listed.
    record.optionBlock1[rs::kOptMaxVariables] = 2;
    ASSERT_EQ(ComputeRegsel(record, 0), 1);
    const std::string two = RegselSummaryText(record);
    EXPECT_FALSE(has(two, "\r\n...\r\n"));
    const std::vector<std::string> all = listedRows(two);
    ASSERT_EQ(all.size(), 1u + 23u + 253u);
    // Within a size the models follow the order of their letters, so the pair of the last two
    // candidates closes the listing.
    EXPECT_EQ(all.back().substr(52), "VW" + std::string(21, ' ')) << "the last model of two";
}

TEST_F(RegselAnalysis, PlotsDrawTheModelsTakenWithTheirLineAndLabels)
{
    setUpLongley(record);
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    // The graphics engine and its defaults have to be in place before the first plot is built.
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    std::array<records::PaneGraphRecord, 7> panes;
    // Plot items start at 8, and item - 8 picks both the pane record and the record's graph
    // number: 0 for adjusted R-squared, 1 for Cp, 2 for MSE. The pane must be made current before
    // the build, which fills in its axis scales. A lambda that returns a value cannot use ASSERT,
    // so the callers check the pointer themselves.
    const auto build = [&](int item) {
        records::PaneGraphRecord& pane = panes[static_cast<std::size_t>(item - 8)];
        mf::SetCurrentGraphRecord(&pane);
        EXPECT_EQ(BuildRegselPlot(nullptr, 0, item), 1);
        const lumira::Graph* graph = lumira::GetGraphPointer(record.graphNumbers[static_cast<std::size_t>(item - 8)]);
        EXPECT_NE(graph, nullptr);
        return graph;
    };

    // Cp: the 5 best of each size but the empty model (1 + 5 * 5 + 1 = 27), and the line Cp = p.
    const lumira::Graph* cp = build(rs::kItemCpPlot);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(orvan::test::seriesOf(cp->record), (std::vector<orvan::test::Series>{{27, 0, 1}, {2, 1, 0}}));
    // Points 27 and 28 follow the 27 models and are the two ends of the line. On Cp = p both
    // coordinates must agree.
    for (int i : {27, 28}) {
        const auto p = pointAt(cp->record, panes[1], i);
        EXPECT_NEAR(p[0], p[1], 1e-9) << i;
    }
    const RegselStored stored = LoadRegselStored(record);
    // Index 53 is BCDF in model order: sizes 0 to 3 take 1 + 6 + 15 + 20 = 42 places, so the
    // four-variable models begin at 42 with ABCD, and BCDF is the twelfth of them.
    const auto bcdf = std::find_if(stored.kept.begin(), stored.kept.end(), [](const SubsetModel& m) { return m.index == 53; });
    ASSERT_NE(bcdf, stored.kept.end());
    EXPECT_EQ(pointAt(cp->record, panes[1], 0)[1], stored.model(*bcdf).stats.cp) << "BCDF first";

    // MSE, one model of each size, labelled: the line joins the smallest MSE of each size and the
    // empty model is "None".
    record.optionBlock1[rs::kOptPlotPerSize] = 1;
    record.optionBlock1[rs::kOptLabelModels] = 1;
    const lumira::Graph* mse = build(rs::kItemMsePlot);
    ASSERT_NE(mse, nullptr);
    EXPECT_EQ(orvan::test::seriesOf(mse->record), (std::vector<orvan::test::Series>{{7, 0, 1}, {7, 1, 0}}));
    // Points 7 to 13 are the line's, after the seven models. None may lie left of 1, the empty
    // model's included.
    for (int i = 7; i < 14; ++i)
        EXPECT_GE(pointAt(mse->record, panes[2], i)[0], 1.0);
    const std::vector<platform::Primitive> labelled = drawn(record.graphNumbers[2]);
    EXPECT_TRUE(hasText(labelled, "None"));
    EXPECT_TRUE(hasText(labelled, "BCDF"));
    EXPECT_TRUE(hasText(labelled, "MSE for Employed"));
    EXPECT_EQ(record.optionBlock1[rs::kOptBestModel], 53) << "BCDF, the smallest MSE";

    // Models that explain less than nothing once adjusted are plotted at 0, not below.
    const auto s = columnsOf(orvan::test::dataFile("regsel", "small.csv"));
    // Setting up again restores five models per size and no labels. Three candidates give 2^3 = 8
    // models with at most three of one size, so all of them are plotted.
    setUp(record, "y", s[0], {"x3", "x1", "x2"}, {s[3], s[1], s[2]});
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    const lumira::Graph* adjusted = build(rs::kItemAdjustedPlot);
    ASSERT_NE(adjusted, nullptr);
    const int models = orvan::test::seriesOf(adjusted->record).front().count;
    ASSERT_EQ(models, 8);
    int atZero = 0;
    for (int i = 0; i < models; ++i) {
        const double y = pointAt(adjusted->record, panes[0], i)[1];
        EXPECT_GE(y, 0.0) << i;
        // The comparison is exact, so only a value that was really set to 0 is counted, not one
        // that is merely small.
        atZero += y == 0.0 ? 1 : 0;
    }
    EXPECT_EQ(atZero, 4) << "the empty model, A, C and AC";

    // An exact fit has no Cp.
    setUp(record, "exact", s[4], {"x1", "x2", "x3"}, {s[1], s[2], s[3]});
    // The Cp statistic divides by the full model's MSE, so an MSE of 0 leaves it undefined. The
    // plot is still built, but carries a message in place of points.
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    build(rs::kItemCpPlot);
    EXPECT_TRUE(hasText(drawn(record.graphNumbers[1]), "Cp plot not available when mse equals 0."));
    // The 13 blanks before the letters are the width of the summary's Cp field.
    EXPECT_TRUE(has(RegselSummaryText(record), "             ABC\r\n")) << "Cp left blank";
}

// The search's results stay where Casebooks saved before keep them (the layout header's places),
// with R's values for longley, and load from those places alone.
TEST_F(RegselAnalysis, TheSearchIsFiledAtTheRecordsPlacesAndLoadedFromThem)
{
    setUpLongley(record);
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    // Ties a place in the results area to the field it is loaded into, so one table serves both
    // the check of the filed values and the check of the loader.
    struct Place {
        int place;
        double value;
        double RegselResult::*field;
    };
    // The values fit together: 6 candidates make 2^6 = 64 models, and the full MSE is the last
    // residual sum of squares below over its degrees of freedom, 0.836424 / (16 - 7) = 0.092936.
    const Place places[] = {{rs::kResultCases, 16, &RegselResult::cases},
                            {rs::kResultCandidates, 6, &RegselResult::candidates},
                            {rs::kResultModels, 64, &RegselResult::models},
                            {rs::kResultTotalSS, 185.008826, &RegselResult::totalSS},
                            {rs::kResultFullMse, 0.092936006167324392, &RegselResult::fullMse}};
    for (const Place& p : places)
        EXPECT_NEAR(resultDouble(record, p.place), p.value, 1e-9 * p.value) << p.place;
    // The kept models in model order: the empty model first (its residual the total sum of
    // squares), the full model last.
    const std::vector<std::int32_t>* indexes = record.variableTable[rs::kAKeptModels].flags();
    const std::vector<std::int32_t>* masks = record.variableTable[rs::kAKeptMasks].flags();
    const std::vector<double>* sse = record.variableTable[rs::kAResidualSS].numbers();
    ASSERT_TRUE(indexes && masks && sse);
    ASSERT_EQ(masks->size(), indexes->size());
    ASSERT_EQ(sse->size(), indexes->size());
    EXPECT_EQ(record.variableTable[rs::kAKeptModels].count, static_cast<std::int32_t>(indexes->size()));
    EXPECT_EQ(std::make_pair(indexes->front(), masks->front()), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(indexes->back(), masks->back()), std::make_pair(63, 63));
    EXPECT_NEAR(sse->front(), 185.008826, 1e-9 * 185.008826);
    EXPECT_NEAR(sse->back(), 0.83642405550591969, 1e-9);

    // A record that holds only those places reads as the search left it; without one of the
    // three entries it holds no kept models.
    Record saved;
    saved.resultsArea = record.resultsArea;
    // Only the results area and these three entries are copied, not the data columns or the
    // options, so a loader that relied on anything else would fail here.
    for (const int entry : {rs::kAKeptModels, rs::kAKeptMasks, rs::kAResidualSS})
        saved.variableTable[static_cast<std::size_t>(entry)] = record.variableTable[static_cast<std::size_t>(entry)];
    const RegselResult loaded = LoadRegselResult(saved);
    EXPECT_TRUE(loaded.keptFiled);
    // The values are compared exactly, since loading should only copy the filed doubles and not
    // compute them again.
    for (const Place& p : places)
        EXPECT_EQ(loaded.*p.field, resultDouble(record, p.place)) << p.place;
    ASSERT_EQ(loaded.kept.size(), indexes->size());
    for (std::size_t k = 0; k < indexes->size(); ++k)
        EXPECT_EQ(std::make_tuple(loaded.kept[k].index, loaded.kept[k].mask, loaded.kept[k].sse),
                  std::make_tuple(static_cast<std::uint32_t>((*indexes)[k]), static_cast<std::uint32_t>((*masks)[k]),
                                  (*sse)[k]))
            << k;
    // Freeing one of the three is enough: the loader then gives no kept models at all rather than
    // a list without masks.
    saved.variableTable[rs::kAKeptMasks].freeData();
    EXPECT_FALSE(LoadRegselResult(saved).keptFiled);
    EXPECT_TRUE(LoadRegselResult(saved).kept.empty());
}

TEST_F(RegselAnalysis, TheCommentatorNamesTheBestModel)
{
    setUpLongley(record);
    ASSERT_EQ(ComputeRegsel(record, 1), 1);
    struct Case {
        int model; // in model order
        const char* sentence;
    };
    // The numbers are places in model order for six candidates: 0 is the empty model, 1 to 6 the
    // single variables and 7 to 21 the pairs. So 2 is B, GNP, and 10 is the fourth pair, AE,
    // GNP.deflat and Population.
    const Case cases[] = {
        {0, "The best model contains only a constant.  "},
        {2, "The best model contains only one variable (GNP).  "},
        {10, "The best model contains 2 variables, GNP.deflat, and Population.  "},
        {53, "The best model contains 4 variables, GNP, Unemployed, Armed.Forc, and Year.  "},
    };
    for (const Case& c : cases) {
        // The option word is set by hand, without building a table or plot, so the sentence can
        // come only from it.
        record.optionBlock1[rs::kOptBestModel] = c.model;
        for (int item : {rs::kItemBestAdjusted, rs::kItemAdjustedPlot, rs::kItemMsePlot})
            EXPECT_TRUE(has(RegselInterpret(record, scratch, item), c.sentence)) << item << " " << c.sentence;
        // The R-squared plot's text names no best model, even though the option word holds one.
        EXPECT_FALSE(has(RegselInterpret(record, scratch, rs::kItemRSquaredPlot), "best model"));
    }
    EXPECT_EQ(RegselInterpret(record, scratch, 4), "");
    // The descriptor's builder writes the same paragraphs in the module's scratch.
    EXPECT_EQ(RegselCommentary(record, rs::kItemSummary), RegselInterpret(record, scratch, rs::kItemSummary));
    EXPECT_TRUE(has(RegselCommentary(record, rs::kItemSummary), "from 0 to 6 variables.  "));
}

// Runs a dialog with the given function acting as the user, and returns what doModal returns. The
// driver is in force only until this function ends, so it cannot reach the next dialog.
int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    const platform::ScopedDialogDriver scoped(std::move(driver));
    return dialog.doModal();
}

TEST_F(RegselAnalysis, OptionDialogsKeepTheirRanges)
{
    struct Case {
        int dialog; // 770 or 772
        const char *first, *second;
        bool accepted;
    };
    // The size window accepts equal ends (2 and 2) but refuses a least above the most, a negative
    // size and 257. For the plot dialog the first string is the label box and the second the
    // models per size, accepted at 10000 and refused at 0 and 10001.
    const Case cases[] = {
        {rs::kOptionsDialog, "0", "26", true},      {rs::kOptionsDialog, "3", "2", false},
        {rs::kOptionsDialog, "2", "2", true},       {rs::kOptionsDialog, "-1", "4", false},
        {rs::kOptionsDialog, "0", "257", false},    {rs::kPlotOptionsDialog, "1", "0", false},
        {rs::kPlotOptionsDialog, "1", "10000", true}, {rs::kPlotOptionsDialog, "0", "10001", false},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        CRegselOptionsDlg options;
        CCriterionPlotOptionsDlg plot(2);
        // The two dialogs have different types, so one side is cast to the common base to let the
        // conditional give a reference to either.
        platform::Dialog& dialog = c.dialog == rs::kOptionsDialog ? static_cast<platform::Dialog&>(options) : plot;
        const int result = run(dialog, [&](platform::DialogSession& session) {
            if (c.dialog == rs::kOptionsDialog) {
                session.setText(141, c.first);
                session.setText(142, c.second);
            } else {
                session.setCheck(107, c.first[0] == '1' ? 1 : 0);
                session.setText(141, c.second);
            }
            // A refused entry leaves the dialog open and press returns false. Cancel must then
            // close it, or doModal would not return.
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(result == platform::kIdOk, c.accepted) << c.dialog << " " << c.first << " " << c.second;
        // Each refusal has to show a message, and an accepted entry must show none.
        EXPECT_EQ(boxes.shownIds().empty(), c.accepted);
        if (c.accepted && c.dialog == rs::kPlotOptionsDialog) {
            EXPECT_EQ(plot.label, 1);
        }
    }
}

} // namespace
} // namespace briskel
