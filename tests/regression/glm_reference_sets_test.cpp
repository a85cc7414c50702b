// The general linear models fit on the certified linear-regression and one-way sets.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/glm_fit.h"
#include "tests/support/certified_reference.h"
#include "tests/support/test_support.h"

namespace {

using orvan::test::agreement;
using orvan::test::ReferenceFile;
using orvan::test::readReference;

// A polynomial of the given degree in the file's x (the columns as they are for degree 0), each
// power a quantitative factor of its own effect.
briskel::GlmInput linearInput(const ReferenceFile& file, int degree, bool constant)
{
    briskel::GlmInput input;
    // Column 0 is the response. Degree 0 takes each remaining column as a factor unchanged, while
    // a higher degree reads column 1 alone as x.
    input.response = file.columns[0];
    if (degree == 0) {
        input.factors.assign(file.columns.begin() + 1, file.columns.end());
    } else {
        // The constant has no factor here, so powers start at 1: degree 2 with x = 3 gives a value
        // of 3 in the first factor and 9 in the second.
        for (int d = 1; d <= degree; ++d) {
            std::vector<double> power;
            for (double x : file.columns[1])
                power.push_back(std::pow(x, d));
            input.factors.push_back(power);
        }
    }
    // Each factor gets a model line of one letter, k = 0 giving "A" and k = 4 giving "E". The
    // letters must follow the order of the factors, because the coefficients are compared with the
    // certified ones by position.
    for (std::size_t k = 0; k < input.factors.size(); ++k)
        input.modelLines.emplace_back(1, static_cast<char>('A' + k));
    input.constant = constant;
    return input;
}

TEST(GlmReferenceSets, LinearSetsReachCertifiedDigits)
{
    struct Case {
        const char* name;
        int degree;
        bool constant;
        // The lowest result of agreement() that passes. It is set per data set because one limit
        // does not suit them all: 10 for Norris, 8 for Pontius, 6 for the Wampler sets.
        double digits;
        bool coefficientsOnly;
    };
    const Case cases[] = {
        {"Norris", 1, true, 10, false},  {"NoInt1", 1, false, 10, false}, {"NoInt2", 1, false, 10, false},
        {"Longley", 0, true, 10, false}, {"Pontius", 2, true, 8, false},  {"Wampler1", 5, true, 6, true},
        {"Wampler2", 5, true, 6, true},  {"Wampler3", 5, true, 6, true},  {"Wampler4", 5, true, 6, true},
        {"Wampler5", 5, true, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceFile file = readReference(std::string("linear/") + c.name + ".dat");
        const briskel::GlmFit fit = briskel::FitGlm(linearInput(file, c.degree, c.constant));
        // An ASSERT leaves the whole test, so a failed fit also stops the sets after it. It has to
        // come before the loop below, which indexes the coefficients.
        ASSERT_EQ(fit.error, 0) << fit.dependenceText;
        // Without a constant the certified values start at B1.
        ASSERT_EQ(fit.coefficients.size(), file.coefficients.size());
        const double residualSd = std::sqrt(fit.residualSS / fit.residualDf);
        for (std::size_t j = 0; j < file.coefficients.size(); ++j) {
            EXPECT_GE(agreement(fit.coefficients[j], file.coefficients[j]), c.digits) << "B" << j;
            if (!c.coefficientsOnly) {
                // varianceFactors holds the standard deviation of a coefficient per unit of
                // residual sd, not a variance: it is multiplied by residualSd without a square
                // root.
                EXPECT_GE(agreement(fit.varianceFactors[j] * residualSd, file.standardDeviations[j]), c.digits)
                    << "sd B" << j;
            }
        }
        if (c.coefficientsOnly)
            continue;
        EXPECT_GE(agreement(residualSd, file.residualSd), c.digits);
        // Without a constant the certified R-squared is the uncorrected one.
        double total = fit.totalSS;
        // The ratio is used as it comes, so for NoInt1 and NoInt2 it agrees only when FitGlm
        // returns an uncorrected totalSS for a model without a constant.
        EXPECT_GE(agreement(fit.modelSS / total, file.rSquared), c.digits);
    }
}

// A power of x written as its factor crossed with itself (A, A*A, ...) is the product of its
// values: the certified polynomial sets again, with x the one quantitative factor.
TEST(GlmReferenceSets, APowerWrittenAsAFactorCrossedWithItselfReachesCertifiedDigits)
{
    struct Case {
        const char* name;
        int degree;
        double digits;
        bool coefficientsOnly;
    };
    const Case cases[] = {{"Pontius", 2, 8, false}, {"Wampler1", 5, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceFile file = readReference(std::string("linear/") + c.name + ".dat");
        briskel::GlmInput input = linearInput(file, 1, true);
        // Degree 1 above already supplied the line "A", so this adds the lines from the second
        // power up: d = 3 appends "A*A*A". The ascending order keeps coefficient j beside the
        // certified coefficient of the j-th power.
        for (int d = 2; d <= c.degree; ++d) {
            std::string line = "A";
            for (int k = 1; k < d; ++k)
                line += "*A";
            input.modelLines.push_back(line);
        }
        const briskel::GlmFit fit = briskel::FitGlm(input);
        ASSERT_EQ(fit.error, 0) << fit.dependenceText;
        ASSERT_EQ(fit.effects.size(), static_cast<std::size_t>(c.degree));
        // Effect 1 is A*A. Its kind shows that the line was read as a crossing of quantitative
        // values and not folded into A.
        EXPECT_EQ(fit.effects[1].kind, briskel::kQuantitativeCrossed);
        ASSERT_EQ(fit.coefficients.size(), file.coefficients.size());
        const double residualSd = std::sqrt(fit.residualSS / fit.residualDf);
        for (std::size_t j = 0; j < file.coefficients.size(); ++j) {
            EXPECT_GE(agreement(fit.coefficients[j], file.coefficients[j]), c.digits) << "B" << j;
            if (!c.coefficientsOnly) {
                EXPECT_GE(agreement(fit.varianceFactors[j] * residualSd, file.standardDeviations[j]), c.digits)
                    << "sd B" << j;
            }
        }
        if (!c.coefficientsOnly) {
            EXPECT_GE(agreement(residualSd, file.residualSd), c.digits);
        }
    }
}

TEST(GlmReferenceSets, FilipIsRefusedAsLinearlyDependent)
{
    const ReferenceFile file = readReference("linear/Filip.dat");
    // Degree 10 makes ten factors, A to J, from one x. The fit must report the dependence as an
    // error and name it in the text, not return coefficients.
    const briskel::GlmFit fit = briskel::FitGlm(linearInput(file, 10, true));
    EXPECT_EQ(fit.error, 1008);
    EXPECT_NE(fit.dependenceText.find("is a linear combination of other variables."), std::string::npos);
}

TEST(GlmReferenceSets, OneWaySetsReachCertifiedDigits)
{
    struct Case {
        const char* name;
        double digits;
        // The limit for whatever rests on the between-groups sum of squares, F and R-squared
        // included. It is apart from the within-groups limit because SmLs05 and SmLs06 reach 9.4
        // there and 10 within.
        double betweenDigits;
    };
    const Case cases[] = {
        {"SiRstv", 10, 10},   {"SmLs01", 10, 10},   {"SmLs02", 10, 10},   {"SmLs03", 10, 10},
        {"AtmWtAg", 10, 10},  {"SmLs04", 10, 10},   {"SmLs05", 10, 9.4},  {"SmLs06", 10, 9.4},
        {"SmLs07", 3.5, 3.5}, {"SmLs08", 3.5, 3.5}, {"SmLs09", 3.5, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceFile file = readReference(std::string("anova/") + c.name + ".dat");
        briskel::GlmInput input;
        input.response = file.columns[1];
        // The group numbers are replaced by level codes, and the number of labels goes into
        // levelCounts. linearInput leaves levelCounts empty, since its factors are quantitative.
        const briskel::LevelCoding coding = briskel::CodeNumericLevels(file.columns[0]);
        input.factors.push_back(coding.level);
        input.levelCounts.push_back(static_cast<int>(coding.labels.size()));
        input.modelLines = {"A"};
        const briskel::GlmFit fit = briskel::FitGlm(input);
        ASSERT_EQ(fit.error, 0);
        const double withinMS = fit.residualSS / fit.residualDf;
        // With A as the one effect, the model's degrees of freedom are also those between groups.
        const double betweenMS = fit.typeI[0] / fit.modelDf;
        EXPECT_GE(agreement(fit.typeI[0], file.betweenSS), c.betweenDigits);
        EXPECT_GE(agreement(fit.typeIII[0], file.betweenSS), c.betweenDigits);
        EXPECT_GE(agreement(betweenMS, file.betweenMS), c.betweenDigits);
        EXPECT_GE(agreement(fit.residualSS, file.withinSS), c.digits);
        EXPECT_GE(agreement(withinMS, file.withinMS), c.digits);
        EXPECT_GE(agreement(betweenMS / withinMS, file.f), c.betweenDigits);
        EXPECT_GE(agreement(std::sqrt(withinMS), file.residualSd), c.digits);
        EXPECT_GE(agreement(fit.typeI[0] / fit.totalSS, file.rSquared), c.betweenDigits);
    }
}

} // namespace
