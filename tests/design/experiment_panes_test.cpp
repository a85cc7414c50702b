// The text panes of the analysis of an experiment on R's npk experiment, read as the analysis
// reads it (factors N, P, K from 0 to 1, six blocks): the coefficients in natural units, the
// correlations of the effects, the path of steepest ascent, the influential runs and the
// saved statistics against lm; the undefined statistics of a fit without error d.f.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/design/experiment_analysis.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "records/experiment_record.h"
#include "tests/design/experiment_fixture.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

namespace ex = records::experiment;
using orvan::test::dataFile;
using test::Record;
using test::setName;
constexpr double kMissing = -32768.0;
constexpr int kSlot = 3;

std::vector<std::vector<std::string>> cells(const std::filesystem::path& file, char separator, bool header)
{
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    if (header)
        std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        std::stringstream of(line);
        std::string cell;
        if (separator == ' ') {
            while (of >> cell)
                row.push_back(cell);
        } else {
            while (std::getline(of, cell, separator))
                row.push_back(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

struct Npk {
    Record record;
    records::ExperimentRecord experiment;
};

// The npk experiment as the analysis has loaded it, fitted; `rows` limits the runs.
void load(Npk& npk, std::size_t rows = 24)
{
    modframework::moduleContext().useResourceModule("FENWIX");
    records::ExperimentRecord& x = npk.experiment;
    x.designClass = records::kScreeningDesign;
    x.factorCount = 3;
    x.designWordK = -1; // no stored design
    const char* names[] = {"N", "P", "K"};
    for (std::size_t f = 0; f < 3; ++f) {
        x.lowLevel[f] = 0.0;
        x.highLevel[f] = 1.0;
        setName(x.factorNames[f], names[f]);
    }
    x.responseCount = 1;
    setName(x.responseNames[0], "yield");
    SetExperimentDefaults(npk.record, &x, "yield", "npk.kdx");
    std::vector<double> block;
    std::vector<std::vector<double>> factors(3);
    std::vector<double> yield;
    for (const auto& row : cells(dataFile("shared", "data/npk.csv"), ',', true)) {
        if (yield.size() == rows)
            break;
        block.push_back(std::stod(row[0]));
        for (std::size_t f = 0; f < 3; ++f)
            factors[f].push_back(std::stod(row[f + 1]));
        yield.push_back(std::stod(row[4]));
    }
    records::CProcDoc& record = npk.record;
    record.rowsAtSetup = static_cast<int>(yield.size());
    record.variableTable[0].expression = "yield";
    record.variableTable[0].count = static_cast<int>(yield.size());
    record.variableTable[0].data = yield;
    record.columnTable[0].data = block;
    for (std::size_t f = 0; f < 3; ++f) {
        record.columnTable[f + 1].expression = names[f];
        record.columnTable[f + 1].data = factors[f];
    }
    FitExperimentRecord(kSlot, record, &x);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

using orvan::test::expectSixDigits;
using orvan::test::numbersIn;

TEST(ExperimentPanes, CoefficientsInNaturalUnitsAreThoseOfLm)
{
    Npk npk;
    load(npk);
    ASSERT_EQ(npk.record.errorMessageId, 0);
    const std::string text = ExperimentCoefficientsText(npk.record, ExperimentFitOf(kSlot), &npk.experiment).text;
    const std::map<std::string, double> expected{{"constant", 52.675}, {"A:N", 9.85},    {"B:P", 0.416667},
                                                 {"C:K", -1.91667},    {"AB", -3.76667}, {"AC", -4.7},
                                                 {"BC", 0.566667}};
    for (const auto& [label, value] : expected) {
        std::string found;
        for (const std::string& line : lines(text))
            if (line.rfind(label + " ", 0) == 0)
                found = line;
        const std::vector<double> numbers = numbersIn(found);
        ASSERT_EQ(numbers.size(), 1u) << label << "\n" << text;
        EXPECT_EQ(numbers[0], value) << found;
    }
    // The constant is kept at full precision beside the coefficients.
    EXPECT_NEAR(npk.record.paneResultDoubles[ex::kNaturalConstant], 52.675, 1e-9);
}

TEST(ExperimentPanes, CorrelationsOfTheEffectsAreThoseOfLm)
{
    Npk npk;
    load(npk);
    const std::string text = ExperimentCorrelationText(npk.record, ExperimentFitOf(kSlot)).text;
    const auto reference = cells(dataFile("design", "npk_correlations.txt"), ' ', false);
    ASSERT_EQ(reference.size(), 12u);
    // Two blocks of columns: eight, then four; each lists the twelve rows.
    std::vector<std::vector<double>> rows(12);
    for (const std::string& line : lines(text)) {
        if (line.size() < 20 || line[0] != '(')
            continue;
        const int r = std::stoi(line.substr(1)) - 1;
        for (std::size_t at = 20; at + 7 <= line.size(); at += 7)
            rows[static_cast<std::size_t>(r)].push_back(std::stod(line.substr(at, 7)));
    }
    for (std::size_t r = 0; r < 12; ++r) {
        ASSERT_EQ(rows[r].size(), 12u) << text;
        for (std::size_t c = 0; c < 12; ++c)
            EXPECT_NEAR(rows[r][c], std::stod(reference[r][c]), 0.00005) << r << "," << c;
    }
    // Only the blocks correlate, -0.2 in each of their ten pairs.
    EXPECT_EQ(npk.record.paneResults[ex::kCorrelationCounts], 10);
    EXPECT_EQ(npk.record.paneResults[ex::kCorrelationCounts + 1], 0);
    EXPECT_EQ(npk.record.paneResults[ex::kCorrelationCounts + 2], 0);
}

TEST(ExperimentPanes, PathOfSteepestAscentFollowsTheGradient)
{
    Npk npk;
    load(npk);
    npk.record.setOptionValue(ex::kValStepBy, 0.05 * 20);
    const auto path = cells(dataFile("design", "npk_path.txt"), ' ', false);
    const std::string text = ExperimentSteepestAscentText(npk.record, ExperimentFitOf(kSlot), &npk.experiment).text;
    std::vector<std::vector<double>> rows;
    for (const std::string& line : lines(text))
        if (const std::vector<double> numbers = numbersIn(line); numbers.size() == 4)
            rows.push_back(numbers);
    ASSERT_EQ(rows.size(), path.size()) << text;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c)
            expectSixDigits(rows[r][c], std::stod(path[r][c]), "row " + std::to_string(r) + "\n" + text);

    // The other way: N falls by the step per printed row.
    npk.record.setOptionValue(ex::kValStepBy, -0.5);
    const std::string back = ExperimentSteepestAscentText(npk.record, ExperimentFitOf(kSlot), &npk.experiment).text;
    int printed = 0;
    for (const std::string& line : lines(back)) {
        if (const std::vector<double> numbers = numbersIn(line); numbers.size() == 4) {
            EXPECT_NEAR(numbers[0], 0.5 - 0.5 * printed, 1e-12) << back;
            ++printed;
        }
    }
    EXPECT_EQ(printed, 6);

    // A factor the model leaves out has no slope: the walk stops at once.
    npk.record.setOptionValue(ex::kValStepBy, 1.0);
    npk.record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>{1, 0, 1, 0, 1, 0};
    FitExperimentRecord(kSlot, npk.record, &npk.experiment);
    npk.record.optionBlock1[ex::kOptStepFactor] = 1;
    const std::string flat = ExperimentSteepestAscentText(npk.record, ExperimentFitOf(kSlot), &npk.experiment).text;
    EXPECT_NE(flat.find("Slope equals 0.  Calculation halted."), std::string::npos) << flat;
}

TEST(ExperimentPanes, InfluentialRunsAreThoseOfLm)
{
    Npk npk;
    load(npk);
    const std::string text = ExperimentInfluenceText(npk.record, ExperimentFitOf(kSlot), &npk.experiment).text;
    const auto saved = cells(dataFile("design", "npk_saved.csv"), ',', true);
    std::vector<int> listed;
    for (const std::string& line : lines(text)) {
        const std::vector<double> numbers = numbersIn(line);
        if (numbers.size() != 4)
            continue;
        const int row = static_cast<int>(numbers[0]);
        listed.push_back(row);
        EXPECT_EQ(numbers[1], 0.5) << line;
        EXPECT_EQ(numbers[2], 21.0435) << line;
        expectSixDigits(numbers[3], std::stod(saved[static_cast<std::size_t>(row - 1)][4]), line);
    }
    EXPECT_EQ(listed, (std::vector<int>{2, 3, 5, 9, 10, 13, 16, 18})) << text;
    EXPECT_NE(text.find("Average leverage of single data point = 0.291667"), std::string::npos) << text;
    EXPECT_EQ(npk.record.paneResults[ex::kHighDfitsCount], 8);
    EXPECT_EQ(npk.record.paneResults[ex::kHighLeverageCount], 0);
}

TEST(ExperimentPanes, AnExcludedEffectLeavesTheModelAsLmWithoutIt)
{
    Npk npk;
    load(npk);
    std::vector<double> expected;
    std::ifstream in(dataFile("design", "npk_without_np.txt"));
    for (double value; in >> value;)
        expected.push_back(value);
    ASSERT_EQ(expected.size(), 7u);
    // The options' exclusions, for the candidates A, B, C, AB, AC, BC: AB left out.
    npk.record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>{1, 1, 1, 0, 1, 1};
    FitExperimentRecord(kSlot, npk.record, &npk.experiment);
    const EffectsFit* fit = ExperimentFitOf(kSlot);
    ASSERT_NE(fit, nullptr);
    ASSERT_EQ(fit->labels.size(), 11u); // the constant, five effects, five blocks
    for (std::size_t j = 0; j < 5; ++j)
        EXPECT_NEAR(fit->effects[j + 1], expected[j], 1e-12) << fit->labels[j + 1];
    EXPECT_NEAR(fit->errorSS, expected[5], 1e-10);
    EXPECT_EQ(fit->errorDf, expected[6]);
    // Exclusions for other candidates (another order) are not taken.
    npk.record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>{1, 1, 0};
    FitExperimentRecord(kSlot, npk.record, &npk.experiment);
    EXPECT_EQ(ExperimentFitOf(kSlot)->labels.size(), 11u);
}

TEST(ExperimentPanes, SavedStatisticsWithoutErrorDegreesOfFreedom)
{
    // The first two blocks, eight runs for eight columns: no error d.f., no sigma. The error
    // variance is then 0, and so are the standard errors; the limits and the studentized
    // statistics cannot be had.
    Npk npk;
    load(npk, 8);
    ASSERT_EQ(npk.record.errorMessageId, 0);
    const EffectsFit* fit = ExperimentFitOf(kSlot);
    ASSERT_EQ(fit->errorDf, 0.0);
    const auto values = ExperimentSavedValues(npk.record, *fit);
    for (std::size_t r = 0; r < 8; ++r) {
        EXPECT_NE(values[ex::kSavedPredicted][r], kMissing);
        for (const int zero : {ex::kSavedPredictionErrors, ex::kSavedMeanErrors})
            EXPECT_EQ(values[static_cast<std::size_t>(zero)][r], 0.0) << zero << " row " << r;
        for (const int undefined : {ex::kSavedLowerPrediction, ex::kSavedUpperPrediction, ex::kSavedLowerMean,
                                    ex::kSavedUpperMean, ex::kSavedStudentized, ex::kSavedDfits})
            EXPECT_EQ(values[static_cast<std::size_t>(undefined)][r], kMissing) << undefined << " row " << r;
    }
    // External sigma: limits with the normal quantile; the studentized residuals still need
    // error d.f.
    npk.record.optionBlock1[ex::kOptErrorSource] = 1;
    npk.record.setOptionValue(ex::kValExternalSigma, 2.0);
    const auto external = ExperimentSavedValues(npk.record, *fit);
    const double h = fit->leverages[0];
    EXPECT_NEAR(external[ex::kSavedUpperPrediction][0] - external[ex::kSavedPredicted][0],
                1.959963984540054 * std::sqrt((1.0 + h) * 4.0), 1e-12);
    EXPECT_EQ(external[ex::kSavedStudentized][0], kMissing);
}

TEST(ExperimentPanes, RestoredAnalysisDropsItsPlotRangesOnlyForAnotherResponseOrDataFile)
{
    // The response's first 13 characters and the 8 characters of the data file's path before
    // its extension decide; a shorter name must match blanks in the rest.
    const std::string stored = "/data/trials/npk.kdx";
    struct Case {
        std::string response;
        std::string path;
        bool reset;
    };
    const std::vector<Case> cases{
        {"yield", stored, false},
        {"yield", "/other/trials/npk.kdx", false}, // the same last 8 characters
        {"yield", "/data/trial2/npk.kdx", true},   // 8 characters reach into the folder
        {"yield", "/data/trials/npk2.kdx", true},
        {"yield2", stored, true},
        {"yiel", stored, true},
        {"yield        tail", stored, false}, // only the first 13 characters count
    };
    for (const Case& c : cases) {
        Record record;
        SetExperimentDefaults(record, nullptr, "yield", stored);
        record.optionBlock1[ex::kOptStepCount] = 9;
        record.setOptionValue(ex::kValPlotLow + 1, 2.5);
        record.setOptionValue(ex::kValPlotHold, 0.5);
        record.setOptionValue(ex::kValContour2 + 2, 0.25);
        ResetStalePlotSettings(record, c.response, c.path);
        const double low = record.optionValue(ex::kValPlotLow + 1);
        EXPECT_EQ(low == kMissing, c.reset) << c.response << " " << c.path;
        EXPECT_EQ(record.optionValue(ex::kValPlotHold) == kMissing, c.reset) << c.path;
        EXPECT_EQ(record.optionValue(ex::kValContour2 + 2) == kMissing, c.reset) << c.path;
        EXPECT_EQ(record.optionBlock1[ex::kOptStepCount], 9); // every other option survives
    }
}

} // namespace
} // namespace dumarel
