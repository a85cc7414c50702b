// Multiple comparisons of General Linear Models.

#include "modules/regression/glm_comparisons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "kit/mean_comparisons.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "kit/critical_value_table.h"
#include "kit/pane_tables.h"
#include "modules/framework/module_context.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace panes;

constexpr const char* kComparisonsEol = "\r\n";
// Tested before a comparison row is added, so the finished text can exceed it by one row, the
// "..." line and the footer.
constexpr std::size_t kComparisonsMaxPaneText = 59952;
namespace commentary = records::glm::commentary;
// The values are those of the stored method option, and they also index the method names and the
// range test numbers further down. A new or moved method must be changed in all three.
enum Method : int {
    kLsd = 0,
    kTukey = 1,
    kScheffe = 2,
    kBonferroni = 3,
    kMultivariateT = 4,
    kNewmanKeuls = 5,
    kDuncan = 6,
    kDunnett = 7,
};

std::string dashes()
{
    return std::string(80, '-') + kComparisonsEol;
}

// Each name is cut to 17 characters, so with the 3 of the separator a label has at most 37 and the
// padding to 39 keeps the columns aligned.
std::string pairLabel(const records::CProcDoc& record, int factor, int a, int b)
{
    std::string text = mf::TrimBlanks(levelLabel(record, factor, a).substr(0, 17)) + " - " +
                       mf::TrimBlanks(levelLabel(record, factor, b).substr(0, 17));
    if (text.size() < 39)
        text.resize(39, ' ');
    return text;
}

// A factor name of up to 15 characters is padded to the column width; a longer one gives way to
// the general word for a level, so the heading cannot push the columns aside.
std::string levelHead(const std::string& name)
{
    return name.size() > 15 ? mf::LoadResString(ids::kLevel) : name + std::string(15 - name.size(), ' ');
}

// Why a table method has no critical value: the confidence, the error df or the number of
// contrasts is outside the table, or the table itself cannot be read.
std::string tableFailure(const std::string& procedure, double conf, int df, int contrasts)
{
    // The reasons are tried in turn, and the unreadable table is what remains. With 95%, 12
    // degrees of freedom and 5 contrasts, none of the tests applies and the last message results.
    // The tolerance absorbs the rounding of a percentage divided by 100.
    const bool tabled =
        std::fabs(conf - 0.90) <= 0.0001 || std::fabs(conf - 0.95) <= 0.0001 || std::fabs(conf - 0.99) <= 0.0001;
    if (!tabled)
        return procedure + " not available except for 90%, 95%, or 99% intervals." + kComparisonsEol;
    if (df < 3)
        return procedure + " not available with less than 3 degrees of freedom for the error." + kComparisonsEol;
    if (contrasts > 20)
        return procedure + " not available for more than 20 contrasts." + kComparisonsEol;
    if (contrasts < 1)
        return std::string("There are no valid comparisons to be made.") + kComparisonsEol;
    return procedure + " not available: the critical value table " +
           orvan::criticalValueTablePath().filename().string() + " cannot be read." + kComparisonsEol;
}

std::string levelRows(const records::CProcDoc& record, int factor, const std::vector<double>& mean,
                      const std::vector<int>& count)
{
    std::string text;
    char countText[32];
    for (std::size_t l = 0; l < mean.size(); ++l) {
        std::snprintf(countText, sizeof countText, "%-10d", count[l]);
        text += levelLabel(record, factor, static_cast<int>(l)).substr(0, 15) + countText +
                mf::FormatNumber(mean[l], 16) + kComparisonsEol;
    }
    return text;
}

} // namespace

// The matrix is kept as raw doubles in the last kUseVectorTail 32-bit entries of the exclusion
// flags, so that tail must have room for two entries per double. Missing or short flags give a
// matrix of zeros, and values that are not finite are read as 0.
std::vector<double> HypothesisMatrix(const records::CProcDoc& record)
{
    std::vector<double> matrix(kHypothesisDoubles, 0.0);
    const std::vector<std::int32_t>* use = record.exclusionEntry.flags();
    // Copied as bytes, since the flags are 32-bit integers and their storage need not be aligned
    // for doubles.
    if (use && use->size() >= static_cast<std::size_t>(kUseVectorTail))
        std::memcpy(matrix.data(), use->data() + (use->size() - kUseVectorTail), sizeof(double) * matrix.size());
    for (double& value : matrix)
        if (!std::isfinite(value))
            value = 0.0;
    return matrix;
}

// Does nothing when the record has no flags or too few to hold the tail. Otherwise the whole
// matrix is rewritten: a shorter one is filled up with zeros and a longer one is cut.
void SetHypothesisMatrix(records::CProcDoc& record, const std::vector<double>& matrix)
{
    std::vector<std::int32_t>* use = record.exclusionEntry.flags();
    if (!use || use->size() < static_cast<std::size_t>(kUseVectorTail))
        return;
    std::vector<double> values(kHypothesisDoubles, 0.0);
    std::copy_n(matrix.begin(), std::min(matrix.size(), values.size()), values.begin());
    std::memcpy(use->data() + (use->size() - kUseVectorTail), values.data(), sizeof(double) * values.size());
}

// Checks the factor and its error term, gathers the level means, finds the critical value m of the
// chosen method, and then prints one of three tables: against a control, the user's contrasts, or
// all pairs. A check that fails returns its message in place of the table. Each table leaves its
// counts in paneResults for the commentary.
std::string GlmComparisonsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + kComparisonsEol;
    const Model model(record);
    const int factor = word(record, kOptComparedFactor);
    if (factor < 0 || factor >= model.c)
        return std::string("Selected factor is not categorical.") + kComparisonsEol;
    // The inner max keeps the upper bound at 0 or more, as clamp is undefined when its upper bound
    // lies below the lower one.
    const int shown = std::clamp(word(record, kOptResponseShown), 0, std::max(model.d - 1, 0));
    const std::string factorName = model.factorName(factor);
    std::string text = "Multiple Comparisons" + mf::LoadResString(ids::kJoinFor) + model.dependentName(shown) +
                       mf::LoadResString(ids::kJoinBy) + factorName + kComparisonsEol + kComparisonsEol;
    // The factor's means are those of its own main effect, wherever the model lists it.
    const int effect = FindFactorMainEffect(record, factor);
    if (effect < 0)
        return text + "Selected factor is not in the model." + kComparisonsEol;
    double mse = kMissing, df = 0;
    // The error term is asked for by effect, not just by response. The starting values make the
    // next test fail if no term is set.
    model.errorTerm(shown, effect, mse, df);
    if (df < 1 || mse == kMissing)
        return text + mf::LoadResString(ids::kNoErrorEstimate) + kComparisonsEol;

    const LeastSquaresMeans means = LeastSquaresMeansOf(record);
    const int k = integerAt(integers(record.columnTable[kBLevelCounts]), factor);
    // The means of the effects lie one after another. With an offset of 4 and k = 3, the levels of
    // this factor are cells 4, 5 and 6.
    const int offset = means.firstCell[static_cast<std::size_t>(effect)];
    std::vector<double> mean(static_cast<std::size_t>(k));
    std::vector<int> count(static_cast<std::size_t>(k));
    for (int l = 0; l < k; ++l) {
        mean[static_cast<std::size_t>(l)] = means.mean[static_cast<std::size_t>(offset + l)];
        count[static_cast<std::size_t>(l)] = means.count[static_cast<std::size_t>(offset + l)];
    }
    // Comparing neighbours is enough: if no neighbouring counts differ, all are equal. Counts 5,
    // 5, 4 give 1.
    record.paneResults[commentary::kUnequalCounts] =
        std::adjacent_find(count.begin(), count.end(), std::not_equal_to<>()) != count.end() ? 1 : 0;

    const double confidence = record.optionValue(kValueComparisonLevel);
    const double alpha = 1.0 - confidence / 100.0;
    const double conf = confidence / 100.0;
    const int type = word(record, kOptComparisonType);
    const int method = word(record, kOptComparisonMethod);
    const bool versusControl = type == 1;
    const bool userContrasts = type == 2;
    // Whole degrees of freedom for the table lookups and the range test; a fraction is dropped,
    // 12.7 becoming 12. The quantile functions below take df as it is.
    const int errorDf = static_cast<int>(df);

    // The user's contrasts: rows of k coefficients of the hypothesis matrix; a row is valid when
    // at least two coefficients are nonzero and they sum to exactly zero.
    std::vector<std::vector<double>> rows;
    std::vector<bool> valid;
    int validCount = 0;
    if (userContrasts && k > 0) {
        const std::vector<double> h = HypothesisMatrix(record);
        // The matrix is cut into rows of k values, so its layout depends on the factor: with k =
        // 3, row 2 holds values 6 to 8. Values left over after the last full row are ignored.
        const int rowCount = kHypothesisDoubles / k;
        int last = -1;
        for (int r = 0; r < rowCount; ++r) {
            std::vector<double> row(h.begin() + r * k, h.begin() + (r + 1) * k);
            const long nonzero = std::count_if(row.begin(), row.end(), [](double c) { return c != 0.0; });
            // 1 -1 0 passes, while 1 0 0 and 1 1 -1 do not. There is no tolerance, so thirds typed
            // as decimals fail: 1 -0.333 -0.333 -0.333 leaves 0.001.
            const bool ok = nonzero >= 2 && std::accumulate(row.begin(), row.end(), 0.0) == 0.0;
            rows.push_back(std::move(row));
            valid.push_back(ok);
            if (ok) {
                ++validCount;
                last = r;
            }
        }
        // Rows after the last valid one are dropped as unused. Those before it stay even when
        // invalid, so the table follows the order of the matrix.
        rows.resize(static_cast<std::size_t>(last + 1));
        valid.resize(rows.size());
        if (validCount == 0)
            return text + "There are no valid comparisons to be made." + kComparisonsEol;
    }

    // With 4 levels there are 3 comparisons against a control or 6 pairs. The Bonferroni method
    // divides alpha by this number.
    const double comparisons = userContrasts ? validCount : versusControl ? k - 1 : k * (k - 1) / 2.0;
    // The multiplier of the standard error of a difference. It stays missing when a method does
    // not apply to the kind of comparison, and the test after the switch turns that into a
    // message.
    double m = kMissing;
    switch (method) {
    case kLsd:
        // Two-sided: 95% confidence takes the 0.975 quantile.
        m = mf::TQuantile(1.0 - alpha / 2.0, df);
        break;
    case kScheffe: {
        // The multiplier is the root of (k - 1) F: for 4 levels and F = 3 it is 3.
        const double f = mf::FQuantile(conf, k - 1, df);
        m = f != kMissing ? std::sqrt(k - 1.0) * std::sqrt(f) : kMissing;
        break;
    }
    case kBonferroni:
        // With alpha 0.05 and 6 comparisons, this is the quantile at 1 - 0.05 / 12, about 0.9958.
        m = mf::TQuantile(1.0 - alpha / (2.0 * comparisons), df);
        break;
    case kTukey: {
        const double q = mf::StudentizedRangeQuantile(df, k, conf);
        // The studentized range is measured in standard errors of one mean, while halfWidth uses
        // that of a difference, which is the root of 2 larger at equal counts. The division makes
        // up for it.
        m = q != kMissing ? q / std::sqrt(2.0) : kMissing;
        break;
    }
    case kMultivariateT:
        // The table is entered with the number of valid contrasts. For the other kinds of
        // comparison m stays missing, and the method is reported as not available.
        if (userContrasts) {
            m = orvan::LookupCriticalValue(errorDf, validCount, conf);
            if (m == orvan::kNoCriticalValue)
                return text + tableFailure("Multivariate t procedure", conf, errorDf, validCount);
        }
        break;
    case kDunnett:
        // Defined here just for comparisons with a control, which make k - 1 contrasts.
        if (versusControl) {
            m = orvan::LookupCriticalValue(errorDf, k - 1, conf);
            if (m == orvan::kNoCriticalValue)
                return text + tableFailure("Dunnett's procedure", conf, errorDf, k - 1);
        }
        break;
    default:
        break;
    }
    const int methodNames[] = {ids::kLsdName,           ids::kTukeyHsdName,    ids::kScheffeName, ids::kBonferroniName,
                               ids::kMultivariateTName, ids::kNewmanKeulsName, ids::kDuncanName,  ids::kDunnettName};
    // Newman-Keuls and Duncan have no single multiplier, so for all pairs they are let past the
    // test for a missing m; ComputeRangeTest decides their differences.
    const bool stepwise = !versusControl && !userContrasts && (method == kNewmanKeuls || method == kDuncan);
    // Methods whose critical value is not defined for the kind of comparison print none.
    if (method < 0 || method > kDunnett || (!stepwise && m == kMissing))
        return text + "The critical value of the method chosen is not available." + kComparisonsEol;
    // A level without rows used (all of them excluded) has no limits and differs from none.
    const auto halfWidth = [&](int a, int b) {
        const int na = count[static_cast<std::size_t>(a)], nb = count[static_cast<std::size_t>(b)];
        // With mse 4 and 8 rows in each level the root is 1, so the half width equals m. The test
        // of the counts also keeps the divisions away from zero.
        return na > 0 && nb > 0 ? m * std::sqrt(mse * (1.0 / na + 1.0 / nb)) : kMissing;
    };
    const auto significant = [&](int a, int b) {
        const double limit = halfWidth(a, b);
        // The missing value is tested first, so that it is not compared as if it were a limit. A
        // difference equal to its limit is not marked.
        return limit != kMissing &&
               std::fabs(mean[static_cast<std::size_t>(a)] - mean[static_cast<std::size_t>(b)]) > limit;
    };
    text += dashes() + mf::LoadResString(ids::kMethod) + mf::FormatNumber(confidence, 16) + mf::LoadResString(ids::kPercent) +
            mf::LoadResString(methodNames[method]) + kComparisonsEol;
    const orvan::tables::ComparisonTable table(orvan::tables::kFactorRangeShape,
                                               &modframework::moduleContext().numericProfile());
    int significantCount = 0;
    if (versusControl) {
        // A control level outside the factor's range falls back to the first level.
        int control = word(record, kOptControlLevel);
        if (control < 0 || control > k - 1)
            control = 0;
        text += levelHead(factorName) + "Count     LS Mean" + kComparisonsEol + dashes();
        text += levelRows(record, factor, mean, count);
        text += dashes() + mf::LoadResString(ids::kContrastDifference) + mf::LoadResString(ids::kLimits) +
                kComparisonsEol + dashes();
        for (int l = 0; l < k; ++l) {
            if (l == control)
                continue;
            if (text.size() > kComparisonsMaxPaneText) {
                text += std::string("...") + kComparisonsEol;
                break;
            }
            const bool marked = significant(l, control);
            // Counts the rows printed, so comparisons cut off by the text limit are not in the
            // number left for the commentary.
            significantCount += marked ? 1 : 0;
            text += table.contrast(pairLabel(record, factor, l, control), marked,
                                   mean[static_cast<std::size_t>(l)] - mean[static_cast<std::size_t>(control)],
                                   halfWidth(l, control)) +
                    kComparisonsEol;
        }
        text += dashes() + mf::LoadResString(ids::kDenotesAStatistically) + kComparisonsEol + kComparisonsEol;
        record.paneResults[commentary::kSignificantCount] = significantCount;
        // The meaning of this count depends on the table: contrasts with the control here, valid
        // contrasts for the user's rows, and homogeneous groups for all pairs.
        record.paneResults[commentary::kGroupCount] = k - 1;
        return text;
    }
    if (userContrasts) {
        // The factor's model columns follow the constant and the columns of the effects listed
        // before its main effect, wherever the model lists it.
        int first = model.constant ? 1 : 0;
        const std::vector<std::int32_t>& effectDf = integers(record.columnTable[kBEffectDf]);
        for (int e = 0; e < effect; ++e)
            first += integerAt(effectDf, e);
        const std::vector<double>& v = numbers(record.variableTable[kAInverse]);
        // Entry (a, b) of the factor's block in the inverse, stored as rows of model.p values. It
        // is not yet scaled by the error, which is why mse enters with the limit below.
        const auto covariance = [&](int a, int b) { return valueAt(v, (first + a) * model.p + first + b); };
        text += levelHead(factorName) + "Count     LS Mean" + kComparisonsEol + dashes();
        text += levelRows(record, factor, mean, count);
        text += dashes() + mf::LoadResString(ids::kContrastEstimate) + mf::LoadResString(ids::kLimits) +
                kComparisonsEol + dashes();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (text.size() > kComparisonsMaxPaneText) {
                text += std::string("...") + kComparisonsEol;
                break;
            }
            const std::vector<double>& c = rows[r];
            std::string line;
            for (int j = 0; j < k; ++j)
                line += (j > 0 ? " " : "") + mf::FormatNumber(c[static_cast<std::size_t>(j)], 16);
            // Coefficients wider than the label column get a line of their own, and 39 blanks on
            // the next line bring the numbers back under their headings.
            if (line.size() > 39)
                line += kComparisonsEol + std::string(39, ' ');
            else
                line.resize(39, ' ');
            if (std::accumulate(c.begin(), c.end(), 0.0) != 0.0) {
                text += line + "  Not valid." + kComparisonsEol;
                continue;
            }
            double estimate = 0.0, variance = 0.0;
            // Coefficients 1 -0.5 -0.5 with means 10, 8 and 6 give 10 - 4 - 3 = 3.
            for (int j = 0; j < k; ++j)
                estimate += c[static_cast<std::size_t>(j)] * mean[static_cast<std::size_t>(j)];
            // The model has k - 1 columns for k levels, the last level being minus the sum of the
            // others. Putting that into the contrast turns each coefficient into its difference
            // from the last one: 1 -0.5 -0.5 becomes 1.5 and 0, and 1 -1 becomes 2, so its
            // variance is 4 times the single entry.
            const double last = c[static_cast<std::size_t>(k - 1)];
            for (int a = 0; a + 1 < k; ++a)
                for (int b = 0; b + 1 < k; ++b)
                    variance += (c[static_cast<std::size_t>(a)] - last) * covariance(a, b) *
                                (c[static_cast<std::size_t>(b)] - last);
            // Rounding can leave a tiny negative variance, whose root would not be a number; it
            // counts as 0.
            const double limit = m * std::sqrt(std::max(mse * variance, 0.0));
            const bool marked = std::fabs(estimate) > limit;
            significantCount += marked ? 1 : 0;
            text += table.contrast(line, marked, estimate, limit) + kComparisonsEol;
        }
        text += dashes() + "* denotes a statistically significant estimate." + kComparisonsEol + kComparisonsEol;
        record.paneResults[commentary::kSignificantCount] = significantCount;
        record.paneResults[commentary::kGroupCount] = validCount;
        return text;
    }

    // All pairs: the range test of the means and its homogeneous groups.
    static constexpr int kRangeMethods[] = {0, 1, 2, 3, -1, 4, 5, -1};
    const std::vector<std::int32_t> levelCounts(count.begin(), count.end());
    // The range test numbers its methods differently, so option 5, Newman-Keuls, is passed as 4.
    // The entries of -1 are not reached: multivariate t and Dunnett have no m for all pairs and
    // have returned above. The level is passed as a percentage, not as the fraction conf.
    const orvan::RangeTest test =
        orvan::ComputeRangeTest({mean, levelCounts, mse, mse, errorDf, true}, kRangeMethods[method], confidence);
    const std::vector<int>& order = test.order;
    text += levelHead(factorName) + mf::LoadResString(ids::kCountLsMean) + kComparisonsEol + dashes();
    for (int r = 0; r < k; ++r) {
        // r is a position in the order of the range test, and order turns it into the level; the
        // row gets r as well, to place its group marks.
        const int level = order[static_cast<std::size_t>(r)];
        text += table.group(levelLabel(record, factor, level).substr(0, 15), count[static_cast<std::size_t>(level)],
                            mean[static_cast<std::size_t>(level)], test, static_cast<std::size_t>(r)) +
                kComparisonsEol;
    }
    // The stepwise methods give no limits, so both the heading and the rows below leave them out.
    text += dashes() + mf::LoadResString(ids::kContrastDifference) +
            (stepwise ? std::string() : mf::LoadResString(ids::kLimits)) + kComparisonsEol + dashes();
    bool truncated = false;
    // Each pair appears once, with the lower level first: 4 levels make 6 rows. The flag is needed
    // because the break leaves the inner loop alone.
    for (int a = 0; a < k && !truncated; ++a)
        for (int b = a + 1; b < k; ++b) {
            if (text.size() > kComparisonsMaxPaneText) {
                text += std::string("...") + kComparisonsEol;
                truncated = true;
                break;
            }
            // a and b are levels here, not positions in the order of the range test. The verdict
            // comes from the test and not from significant, so it also covers the stepwise
            // methods.
            const bool marked = test.differ(a, b);
            significantCount += marked ? 1 : 0;
            const double difference = mean[static_cast<std::size_t>(a)] - mean[static_cast<std::size_t>(b)];
            text += (stepwise ? table.contrast(pairLabel(record, factor, a, b), marked, difference)
                              : table.contrast(pairLabel(record, factor, a, b), marked, difference, test.limit(a, b))) +
                    kComparisonsEol;
        }
    text += dashes() + mf::LoadResString(ids::kDenotesAStatistically) + kComparisonsEol + kComparisonsEol;
    record.paneResults[commentary::kSignificantCount] = significantCount;
    record.paneResults[commentary::kGroupCount] = static_cast<int>(test.columns.size());
    return text;
}

} // namespace briskel
