// The design builder from an experiment record: run, block and error counts against R's
// residual degrees of freedom, the runs of a replicated design, a generator's refusal, the
// stored design read back from an experiment file (and a damaged one refused); the mixture
// limits' check and the names and axial distances of the option dialogs.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/experiment_file.h"
#include "modules/design/design_builder.h"
#include "modules/design/design_dialogs.h"
#include "modules/design/design_interpret.h"
#include "modules/design/design_properties.h"
#include "modules/design/two_level_designs.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

using records::ExperimentRecord;

std::map<std::string, double> rValues()
{
    std::map<std::string, double> values;
    std::ifstream in(orvan::test::dataFile("design", "design_counts.csv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        values[line.substr(0, comma)] = std::stod(line.substr(comma + 1));
    }
    return values;
}

// The 2^3 factorial (catalogue id 18) with its base words as the wizard leaves them.
ExperimentRecord factorial(int centerPoints, int replicates, int replicateCenters)
{
    ExperimentRecord r;
    Experiment x{r};
    r.designClass = records::kScreeningDesign;
    r.factorCount = 3;
    r.responseCount = 1;
    x.catalogDesignId() = 18;
    x.designType() = 0;
    x.baseDesignRuns() = 8;
    x.blocksPerReplicate() = 1;
    x.baseRuns() = 8;
    x.baseErrorDf() = 1;
    x.centerPointsPerBlock() = centerPoints;
    x.replicates() = replicates;
    x.replicateCenterPoints() = replicateCenters;
    x.centerPlacement() = 3; // last
    x.randomized() = 0;
    for (int f = 0; f < 3; ++f) {
        r.lowLevel[static_cast<std::size_t>(f)] = -1.0;
        r.highLevel[static_cast<std::size_t>(f)] = 1.0;
    }
    return r;
}

TEST(DesignBuilder, CountsAgreeWithR)
{
    const auto r = rValues();
    struct Case {
        ExperimentRecord record;
        std::string runs;
        std::string errorDf;
        int blocks;
    };
    ExperimentRecord surface;
    {
        Experiment x{surface};
        surface.designClass = records::kResponseSurfaceDesign;
        surface.factorCount = 2;
        x.catalogDesignId() = 9;
        x.baseRuns() = 8;
        x.blocksPerReplicate() = 1;
        x.centerPointsPerBlock() = 2;
        x.replicateCenterPoints() = 1;
    }
    const std::vector<Case> cases{
        {factorial(2, 1, 0), "first_replicate_centres_runs", "first_replicate_centres_error_df", 2},
        {factorial(2, 1, 1), "replicated_2_3_runs", "replicated_2_3_error_df", 2},
        {surface, "ccd2_runs", "ccd2_error_df", 1},
    };
    for (Case c : cases) {
        Experiment x{c.record};
        ComputeDesignCounts(x);
        EXPECT_EQ(c.record.runCount, r.at(c.runs)) << c.runs;
        EXPECT_EQ(x.designErrorDf(), r.at(c.errorDf)) << c.errorDf;
        EXPECT_EQ(x.blockCount(), c.blocks) << c.runs;
    }
    // The options dialog shows the runs and error d.f. that the Design Summary will show, centre
    // points and replicates included (it once left the centre points' degrees of freedom out).
    for (const int centerPoints : {0, 1, 3, 4})
        for (const int replicates : {0, 1, 2})
            for (const int replicateCenters : {0, 1})
                for (const bool surfaceDesign : {false, true}) {
                    ExperimentRecord record = surfaceDesign ? surface : factorial(centerPoints, replicates, replicateCenters);
                    Experiment x{record};
                    x.centerPointsPerBlock() = centerPoints;
                    x.replicates() = replicates;
                    x.replicateCenterPoints() = replicateCenters;
                    ComputeDesignCounts(x);
                    DesignOptions o;
                    o.designClass = record.designClass;
                    o.factors = record.factorCount;
                    o.baseRuns = x.baseRuns();
                    o.baseErrorDf = x.baseErrorDf();
                    o.blocks = x.blocksPerReplicate();
                    o.replicateCenterPoints = replicateCenters;
                    const std::string what = std::to_string(centerPoints) + " centre points, " +
                                             std::to_string(replicates) + " replicates, " +
                                             (surfaceDesign ? "composite" : "factorial");
                    EXPECT_EQ(ShownRuns(o, centerPoints, replicates), record.runCount) << what;
                    EXPECT_EQ(ShownErrorDf(o, centerPoints, replicates), x.designErrorDf()) << what;
                }
    // The 2^3 factorial with 3 centre points: its one error d.f. and the three of the centre.
    {
        DesignOptions o;
        o.designClass = records::kScreeningDesign;
        o.factors = 3;
        o.baseRuns = 8;
        o.baseErrorDf = 1;
        EXPECT_EQ(ShownErrorDf(o, 3, 0), 4);
    }
    // Mixture: (replicate points + blends + augmented blends) per replicate; the lattice adds
    // its centroid to the q axial blends.
    ExperimentRecord mixture;
    Experiment m{mixture};
    mixture.designClass = records::kMixtureDesign;
    mixture.factorCount = 3;
    m.catalogDesignId() = 1;
    m.designType() = 0;
    m.baseRuns() = 6;
    m.mixtureAugmented() = 1;
    m.mixtureExtraBlends() = 2;
    m.replicates() = 1;
    ComputeDesignCounts(m);
    EXPECT_EQ(mixture.runCount, (2 + 6 + 4) * 2);
    EXPECT_EQ(m.blockCount(), 2);
    // A user-specified design has no runs until the user enters them.
    ExperimentRecord user = factorial(2, 1, 0);
    Experiment{user}.catalogDesignId() = 0;
    ComputeDesignCounts(Experiment{user});
    EXPECT_EQ(user.runCount, 0);
}

TEST(DesignBuilder, ReplicateKeepsTheRunOrderAndCentrePointsStayInTheFirst)
{
    ExperimentRecord r = factorial(2, 1, 0);
    ASSERT_EQ(BuildDesign(Experiment{r}), BuildResult::kBuilt);
    ASSERT_EQ(r.runCount, 18);
    ASSERT_EQ(r.runMatrix.size(), 18u * 3u);
    for (int run = 0; run < 8; ++run)
        for (int f = 0; f < 3; ++f) {
            // Standard order: factor f is high where bit f of the run index is set.
            const double expected = (run >> f) & 1 ? 1.0 : -1.0;
            EXPECT_EQ(r.runMatrix[static_cast<std::size_t>(run * 3 + f)], expected) << run << f;
            EXPECT_EQ(r.runMatrix[static_cast<std::size_t>((run + 10) * 3 + f)], expected) << run << f;
        }
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(r.runMatrix[static_cast<std::size_t>(8 * 3 + f)], 0.0);
        EXPECT_EQ(r.runMatrix[static_cast<std::size_t>(9 * 3 + f)], 0.0);
    }
    for (int run = 0; run < 18; ++run)
        EXPECT_EQ(r.runOrder[static_cast<std::size_t>(run)], run < 10 ? 1 : 2) << run;
}

TEST(DesignBuilder, RefusedGeneratorBuildsNoDesign)
{
    // An odd number of centre points with a categorical factor cannot alternate its levels:
    // the generator refuses, and centre rows must not pass for a design.
    ExperimentRecord r = factorial(3, 0, 1);
    r.textLevels[0] = 1;
    EXPECT_EQ(BuildDesign(Experiment{r}), BuildResult::kGeneratorFailed);
    EXPECT_EQ(r.runCount, 0);
    EXPECT_TRUE(r.runMatrix.empty());
    EXPECT_TRUE(r.runOrder.empty());
}

TEST(DesignBuilder, CellTextsKeepEveryDigit)
{
    ExperimentRecord r = factorial(0, 0, 1);
    r.lowLevel[0] = 100.0;
    r.highLevel[0] = 200.0;
    r.textLevels[1] = 1;
    SetPaddedField(r.lowLevelTexts[1], "lo", 12);
    SetPaddedField(r.highLevelTexts[1], "hi", 12);
    const Experiment x{r};
    EXPECT_EQ(DesignCellText(x, 0, 0.0), "150");
    EXPECT_EQ(DesignCellText(x, 0, -1.0), "100");
    EXPECT_EQ(DesignCellText(x, 1, -1.0), "lo");
    EXPECT_EQ(DesignCellText(x, 1, 1.0), "hi");
    EXPECT_EQ(DesignCellText(x, 2, std::sqrt(2.0)), "1.4142135623730951");
    ExperimentRecord mixture;
    mixture.designClass = records::kMixtureDesign;
    mixture.factorCount = 3;
    mixture.highLevel[0] = 1.0;
    EXPECT_EQ(std::stod(DesignCellText(Experiment{mixture}, 0, 1.0 / 3.0)), 1.0 / 3.0);
}

// Writes the record as an experiment file the way the data sheet saves one.
void saveExperiment(const ExperimentRecord& r, const std::filesystem::path& file)
{
    const std::vector<gridell::ObjectShape> shapes = gridell::experimentObjectShapes(r);
    gridell::BlockImage image(shapes);
    gridell::WriteExperiment(r, "12/14/26 21:00", image);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.bytes().data()), static_cast<std::streamsize>(image.bytes().size()));
}

TEST(DesignBuilder, StoredDesignReadsBackAndADamagedOneIsRefused)
{
    orvan::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "design.kdx";
    ExperimentRecord built = factorial(2, 1, 0);
    ASSERT_EQ(BuildDesign(Experiment{built}), BuildResult::kBuilt);
    saveExperiment(built, file);

    ExperimentRecord read = built;
    read.runMatrix.clear();
    read.runOrder.clear();
    ASSERT_TRUE(ReadDesign(Experiment{read}, file.string()));
    EXPECT_EQ(read.runMatrix, built.runMatrix);
    EXPECT_EQ(read.runOrder, built.runOrder);

    // The record asks for more runs than the file holds (or fewer): nothing is read.
    for (const int replicates : {2, 0}) {
        ExperimentRecord other = built;
        Experiment{other}.replicates() = replicates;
        EXPECT_FALSE(ReadDesign(Experiment{other}, file.string())) << replicates;
        EXPECT_TRUE(other.runMatrix.empty());
    }
    EXPECT_FALSE(ReadDesign(Experiment{read}, (dir.path() / "missing.kdx").string()));
}

TEST(DesignDialogs, MixtureLimitsAreCheckedAndTightened)
{
    std::vector<double> low{0.1, 0.2, 0.3};
    std::vector<double> high{1.0, 1.0, 1.0};
    ConstraintCheck check = CheckMixtureConstraints(low, high, 1.0);
    EXPECT_EQ(check.message, 9278);
    EXPECT_EQ(low, (std::vector<double>{0.1, 0.2, 0.3}));
    const std::vector<double> tightened{0.5, 0.6, 0.7};
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(high[j], tightened[j], 1e-15);
    // Checked again, the adjusted limits pass and allow simplex designs.
    check = CheckMixtureConstraints(low, high, 1.0);
    EXPECT_EQ(check.message, 0);
    EXPECT_TRUE(check.simplexPossible);

    struct Case {
        std::vector<double> low, high;
        int message;
        bool simplex;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {1, 1, 1}, 0, true},
        {{0, 0, 0}, {0.5, 0.5, 0.5}, 0, false},
        {{0, 0}, {0.5, 0.5}, 9276, true},
        {{0.6, 0.5}, {1, 1}, 9277, true},
        {{0.2, 0}, {0.1, 1}, 9275, true},
    };
    for (Case c : cases) {
        check = CheckMixtureConstraints(c.low, c.high, 1.0);
        EXPECT_EQ(check.message, c.message);
        if (c.message == 0) {
            EXPECT_EQ(check.simplexPossible, c.simplex);
        }
    }
}

TEST(DesignDialogs, NamesAndAxialDistances)
{
    for (const char* good : {"Temp", "_x", "#1", "a b", "x$%.?@_9"})
        EXPECT_TRUE(IsValidVariableName(good, 32)) << good;
    for (const char* bad : {"9lives", " Temp", "", "a-b", "a/b"})
        EXPECT_FALSE(IsValidVariableName(bad, 32)) << bad;
    EXPECT_TRUE(SameName("alpha", "ALPHA   ", 32));
    EXPECT_FALSE(SameName("Temperature_A", "Temperature_B", 32));

    // The rotatable and orthogonal 2^3 composite design: 9 centre points, alpha 8^(1/4).
    EXPECT_EQ(RotatableOrthogonalCenterPoints(0, 3, 8.0), 9);
    EXPECT_NEAR(AxialDistance(2, 8.0, 3, 9), 1.68179, 5e-6);
    // The orthogonal distance with 9 centre points: R's root of the squared columns' covariance.
    std::ifstream in(orvan::test::dataFile("design", "ccd3_orthogonal_alpha.txt"));
    double orthogonal = 0.0;
    in >> orthogonal;
    EXPECT_NEAR(AxialDistance(1, 8.0, 3, 9), orthogonal, 1e-12);
    EXPECT_EQ(AxialDistance(3, 8.0, 3, 9), 1.0);

    DesignOptions o;
    o.baseRuns = 8;
    o.blocks = 1;
    o.replicateCenterPoints = 1;
    EXPECT_EQ(ShownRuns(o, 2, 1), 20);
    o.replicateCenterPoints = 0;
    EXPECT_EQ(ShownRuns(o, 2, 1), 18);
}

TEST(DesignProperties, ContrastLimitAndCorrelationsThatCannotBeHad)
{
    // The full 2^9 factorial up to order 9 has 511 contrasts: more than a pane lists.
    std::vector<double> full;
    for (int run = 1; run <= 512; ++run) {
        const RunSigns signs = StandardSigns(run, 9);
        full.insert(full.end(), signs.begin(), signs.begin() + 9);
    }
    EXPECT_FALSE(AliasContrasts(full, 9, 512, 9).has_value());
    const auto twoFactor = AliasContrasts(full, 9, 512, 2);
    ASSERT_TRUE(twoFactor.has_value());
    EXPECT_EQ(twoFactor->size(), 9u + 36u);

    // A factor held constant has no correlation with anything (not a perfect one); a pair
    // without a common row cannot be had at all.
    const double m = records::kMissing;
    const std::vector<std::string> terms{"A", "B"};
    const auto constant = EffectCorrelations({{-1, 1}, {1, 1}, {0, 1}}, terms);
    ASSERT_TRUE(constant.has_value());
    EXPECT_TRUE(records::isMissing((*constant)[0][1]));
    EXPECT_EQ((*constant)[1][1], 1.0);
    EXPECT_FALSE(EffectCorrelations({{-1, m}, {m, 1}}, terms).has_value());
}

TEST(DesignProperties, PowerOfTheTestsAgreesWithR)
{
    std::ifstream in(orvan::test::dataFile("design", "power_at_four.txt"));
    int df = 0;
    double expected = 0.0;
    int checked = 0;
    while (in >> df >> expected) {
        EXPECT_NEAR(EffectPower(4.0, 0.05, df), expected, 1e-12 * expected) << df;
        EXPECT_NEAR(EffectPower(-4.0, 0.05, df), expected, 1e-12 * expected) << df;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    // No effect is found as often as the level says.
    EXPECT_NEAR(EffectPower(0.0, 0.05, 7), 0.05, 1e-14);
}

// The summary paragraph of a catalogue mixture design ends with the sentence of its model type;
// a type the sentences do not know leaves only the two blanks that follow it.
TEST(DesignParagraphs, MixtureSummaryEndsWithItsModelType)
{
    modframework::moduleContext().useResourceModule("FENWIX");
    ExperimentRecord& r = *gridell::GetExperiment();
    const ExperimentRecord saved = r;
    r = ExperimentRecord{};
    Experiment x{r};
    r.designClass = records::kMixtureDesign;
    r.factorCount = 3;
    r.runCount = 10;
    x.catalogDesignId() = 7;
    x.setDesignName("  Simplex-centroid ");
    x.blocksPerReplicate() = 1;
    x.randomized() = 0;
    const std::string lead =
        "   You have created a Simplex-centroid design which will study the effects of 3 components "
        "in 10 runs.  The design is to be run in a single block.  The order of the experiments has "
        "not been randomized.  If lurking variables are present, they may distort the results.  ";
    struct Case {
        int model;
        std::string ending;
    };
    const Case cases[] = {
        {0, "Since the selected model type is linear, the design is intended to fit a model with only first-order "
            "terms.  "},
        {3, "Since the selected model type is cubic, the design is intended to fit a full cubic model in the "
            "components.  "},
        {4, "  "},
        {-1, "  "},
    };
    struct Record : records::CProcDoc {
        void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
    } const record;
    for (const Case& c : cases) {
        x.mixtureModel() = c.model;
        EXPECT_EQ(DoeDesignInterpret(record, 1), lead + c.ending + "\r\n\r\n") << c.model;
    }
    r = saved;
    modframework::moduleContext().useResourceModule({});
}

} // namespace
} // namespace dumarel
