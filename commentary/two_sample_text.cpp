/*
 * Chooses and fills the sentences that interpret a comparison of two samples. A Builder takes the
 * sample names and the confidence level from the record, and its build method dispatches on the
 * item, appending pieces to one paragraph that is finished at the end. The test statistics are
 * read from the pane results, so the panes must have stored them beforehand. The sentences about
 * points outside the fences live in a free function, because other box plots use them too.
 */
#include "commentary/two_sample_text.h"

#include <cmath>
#include <string>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/two_sample_layout.h"

namespace notarin {
namespace {

namespace layout = records::twosample;

constexpr double kNormalRange = 2.0;

// Lives for one paragraph: the pieces gather in the inherited p_, which build finishes and
// returns.
class Builder : public ParagraphPieces<Builder> {
public:
    explicit Builder(const records::CProcDoc& record)
        : record_(record), s1_(record.variableTable[0].expression), s2_(record.variableTable[1].expression)
    {
        // The level is a percentage, while the P values are fractions: a level of 95 gives an
        // alpha of 0.05, up to rounding.
        level_ = record.optionValue(layout::kValueConfidence);
        alpha_ = 1.0 - 0.01 * level_;
    }

    std::string build(int item)
    {
        switch (item) {
        case 1:
            s(7201).sep().s(7202);
            break;
        case 2:
            summaryStatistics();
            break;
        case 3:
            means();
            break;
        case 4:
            standardDeviations();
            break;
        case 5:
            s(7271).sep().s(7272).sep().s(7273).sep();
            // The comparison is strict, so a P value equal to alpha takes the else branch, as in
            // the other tests here.
            if (alpha_ > value(layout::kTestMannWhitneyP))
                s(7276).n(alpha_).s(7277);
            else
                s(7274).n(alpha_).s(7275);
            n(level_).s(7278);
            break;
        case 6:
            s(7281).sep().s(7282).sep().s(7283).n(value(layout::kTestKsDistance)).s(7284).sep().s(7285).sep();
            if (alpha_ > value(layout::kTestKsP))
                s(7288).n(alpha_).s(7289);
            else
                s(7286).n(alpha_).s(7287);
            n(level_).s(7290).sep();
            break;
        case 8:
            s(7297).sep().s(7298);
            break;
        case 9:
            s(7301).sep().s(7302).sep().s(7303).s(7304).sep().s(7305).sep().s(7306);
            // The density method picks just the first sentence; 7309 follows in both cases and
            // leads up to the width, which is added as a plain integer.
            s(word(layout::kWordDensityMethod) != 0 ? 7307 : 7308).s(7309);
            p_.literal(std::to_string(word(layout::kWordDensityWidth)));
            s(7310);
            break;
        case 10:
            boxPlots();
            break;
        case 11:
            s(7291).sep().s(7292).sep().s(7293);
            break;
        case 12:
            s(7294).sep().s(7295).sep().s(7296);
            break;
        default:
            return {};
        }
        return p_.finish();
    }

private:
    double value(int index) const { return record_.paneResultDoubles[static_cast<std::size_t>(index)]; }
    int word(int index) const { return record_.optionBlock1[static_cast<std::size_t>(index)]; }
    static bool outside(double v) { return std::fabs(v) > kNormalRange; }

    void summaryStatistics()
    {
        s(7211).sep().s(7212).sep().s(7213).sep().s(7214).sep();
        // Once both values are known not to be inside together, finding the first one inside means
        // the second is the one outside, so its name goes into the sentence. With 0.4 and 2.7 the
        // text names s2_.
        const double skew1 = value(layout::kTestSkewness1), skew2 = value(layout::kTestSkewness2);
        if (records::isMissing(skew1))
            s(7215);
        else if (!outside(skew1) && !outside(skew2))
            s(7216);
        else if (!outside(skew1))
            s(7217, {s2_});
        else if (!outside(skew2))
            s(7217, {s1_});
        else
            s(7218);
        sep();
        // Follows the same order of cases as the skewness, with its own set of sentences.
        const double kurt1 = value(layout::kTestKurtosis1), kurt2 = value(layout::kTestKurtosis2);
        if (records::isMissing(kurt1))
            s(7219);
        else if (!outside(kurt1) && !outside(kurt2))
            s(7220);
        else if (!outside(kurt1))
            s(7221, {s2_}).sep();
        else if (!outside(kurt2))
            s(7221, {s1_}).sep();
        else
            s(7222);
    }

    void means()
    {
        // The unequal-variance interval once the F test rejects equal variances.
        const bool unequal = alpha_ > value(layout::kTestFTestP);
        const double d = value(layout::kTestMeanDifference);
        // The interval is rebuilt from its centre and half width. A difference of 3 with a half
        // width of 1.2 runs from 1.8 to 4.2, which leaves out 0 and so selects 7237; a bound lying
        // exactly on 0 counts as containing it.
        const double half = value(unequal ? layout::kTestWelchHalfWidth : layout::kTestPooledHalfWidth);
        const double lower = d - half, upper = d + half;
        s(7231).sep().s(7232).sep().s(7233).n(lower).s(7234).n(upper);
        p_.literal(".");
        sep();
        (lower <= 0.0 && upper >= 0.0 ? s(7235) : s(7237)).n(level_).s(7236).sep();
        s(7238).sep().s(7239).n(alpha_).s(7240).sep();
        s(unequal ? 7241 : 7242).sep().s(7243).sep().s(7244).sep();
    }

    void standardDeviations()
    {
        // Equal spreads mean a ratio of 1, so the interval is tested against 1 and not 0. From 0.6
        // to 1.8 it contains 1 and selects 7255.
        const double lower = value(layout::kTestRatioLower), upper = value(layout::kTestRatioUpper);
        s(7251).sep().s(7252).sep().s(7253).n(lower).s(7254).n(upper);
        p_.literal(".");
        sep();
        (lower <= 1.0 && upper >= 1.0 ? s(7255) : s(7257)).n(level_).s(7256).sep();
        s(7258).sep().s(7259).n(alpha_).s(7260).sep().s(7261).sep().s(7262).sep();
    }

    void boxPlots()
    {
        s(7311).sep().s(7312).sep().s(7313).sep();
        if (word(layout::kWordBoxMean) != 0)
            s(7314).sep();
        // Without marked outliers one sentence replaces the whole group about outside points, and
        // their counts are not read.
        if (word(layout::kWordBoxOutliers) == 0) {
            s(7328);
        } else {
            AppendOutsidePointSentences(p_, record_.paneResults[layout::kResultBoxOutside],
                                        record_.paneResults[layout::kResultBoxFarOutside]);
        }
        if (word(layout::kWordBoxNotch) != 0) {
            sep().s(7329).sep();
            s(record_.paneResults[layout::kResultNotchesOverlap] != 0 ? 7330 : 7331);
        }
    }

    // Held by reference, so the record must outlive the builder; BuildTwoSampleText uses a
    // temporary that ends with the call.
    const records::CProcDoc& record_;
    std::string s1_, s2_;
    double level_ = 95.0;
    double alpha_ = 0.05;
};

} // namespace

void AppendOutsidePointSentences(Paragraph& p, int outside, int farOutside)
{
    p.sentence(7315).separator().sentence(7316).separator().sentence(7317).separator();
    if (outside >= 0 && farOutside >= 0) {
        // The nine sentences from 7318 on form a 3 by 3 table: rows for none, one or several
        // outside points, columns likewise for far outside ones. One outside and five far outside
        // give row 1, column 2 and sentence 7318 + 3 + 2 = 7323.
        const int row = outside == 0 ? 0 : outside == 1 ? 1 : 2;
        const int column = farOutside == 0 ? 0 : farOutside == 1 ? 1 : 2;
        const int id = 7318 + 3 * row + column;
        // A count is passed on just where it is 2 or more. The rows and columns for 0 and 1 fix
        // the number already, so the arguments must match the sentence chosen.
        if (row == 2 && column == 2)
            p.sentence(id, {outside, farOutside});
        else if (row == 2)
            p.sentence(id, {outside});
        else if (column == 2)
            p.sentence(id, {farOutside});
        else
            p.sentence(id);
    }
    if (farOutside > 0)
        p.separator().sentence(7327);
}

std::string BuildTwoSampleText(const records::CProcDoc& record, int item)
{
    return Builder(record).build(item);
}

} // namespace notarin
