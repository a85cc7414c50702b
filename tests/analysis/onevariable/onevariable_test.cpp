// One-Variable Analysis run as the program runs it: a column in the data sheet, a record for
// code 1616, its begin, and each text item built by the framework's dispatcher into a pane.
// The printed numbers are checked against the statistics computed here from their textbook
// definitions, to the digits the pane prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/stem_and_leaf.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "kit/sample_statistics.h"
#include "platform/message_box.h"
#include "tests/analysis/dispatch_fixture.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

constexpr double kMissing = records::kMissing;

// ---- Reference statistics, written from their definitions ------------------------------------

double normalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Regularized incomplete beta I_x(a, b) by its continued fraction (modified Lentz).
double incompleteBeta(double x, double a, double b)
{
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    if (x > (a + 1.0) / (a + b + 2.0))
        return 1.0 - incompleteBeta(1.0 - x, b, a);
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log(1.0 - x)) / a;
    double f = 1.0, c = 1.0, d = 0.0;
    for (int i = 0; i <= 400; ++i) {
        const int m = i / 2;
        double numerator;
        if (i == 0)
            numerator = 1.0;
        else if (i % 2 == 0)
            numerator = m * (b - m) * x / ((a + 2.0 * m - 1.0) * (a + 2.0 * m));
        else
            numerator = -((a + m) * (a + b + m) * x) / ((a + 2.0 * m) * (a + 2.0 * m + 1.0));
        d = 1.0 + numerator * d;
        d = std::fabs(d) < 1e-300 ? 1e-300 : d;
        d = 1.0 / d;
        c = 1.0 + numerator / c;
        c = std::fabs(c) < 1e-300 ? 1e-300 : c;
        f *= c * d;
        if (std::fabs(1.0 - c * d) < 1e-15)
            break;
    }
    return front * (f - 1.0);
}

double tCdf(double t, double df)
{
    const double tail = 0.5 * incompleteBeta(df / (df + t * t), df / 2.0, 0.5);
    return t >= 0 ? 1.0 - tail : tail;
}

// Regularized lower incomplete gamma P(a, x) by its series.
double lowerGamma(double a, double x)
{
    if (x <= 0.0)
        return 0.0;
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 100000 && term > sum * 1e-17; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

double chiSquareCdf(double x, double df)
{
    return lowerGamma(df / 2.0, x / 2.0);
}

template <class Cdf> double quantileByBisection(Cdf cdf, double p, double lo, double hi)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        (cdf(mid) < p ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

std::vector<double> present(const std::vector<double>& values)
{
    std::vector<double> kept;
    for (double v : values)
        if (v != kMissing)
            kept.push_back(v);
    return kept;
}

struct Reference {
    explicit Reference(const std::vector<double>& column) : x(present(column)), sorted(x)
    {
        std::sort(sorted.begin(), sorted.end());
        n = static_cast<double>(x.size());
        sum = std::accumulate(x.begin(), x.end(), 0.0);
        mean = sum / n;
        double s2 = 0, s3 = 0, s4 = 0;
        for (double v : x) {
            s2 += (v - mean) * (v - mean);
            s3 += std::pow(v - mean, 3);
            s4 += std::pow(v - mean, 4);
        }
        variance = s2 / (n - 1);
        sd = std::sqrt(variance);
        skewness = n * s3 / ((n - 1) * (n - 2) * std::pow(sd, 3));
        kurtosis = (n * (n + 1) * s4 / ((n - 1) * variance * variance) - 3 * (n - 1) * (n - 1)) / ((n - 2) * (n - 3));
    }

    // x(k), 1-based.
    double order(int k) const { return sorted[static_cast<std::size_t>(std::clamp(k, 1, count()) - 1)]; }
    int count() const { return static_cast<int>(x.size()); }

    // The P-th percentile: between two order statistics when m P / 100 is whole (exactly, in
    // integers: the percentages here are whole).
    double percentile(int p) const
    {
        const int m = count();
        if (m * p % 100 == 0)
            return (order(m * p / 100) + order(m * p / 100 + 1)) / 2;
        return order(m * p / 100 + 1);
    }
    double median() const { return percentile(50); }
    double lowerQuartile() const { return percentile(25); }
    double upperQuartile() const { return percentile(75); }

    std::vector<double> x, sorted;
    double n = 0, sum = 0, mean = 0, variance = 0, sd = 0, skewness = 0, kurtosis = 0;
};

// ---- Reading pane text ----------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string after(const std::string& line, const std::string& label)
{
    const std::size_t at = line.find(label);
    return at == std::string::npos ? std::string() : line.substr(at + label.size());
}

// The line that starts with the label, "" when none.
std::string lineStarting(const std::vector<std::string>& lines, const std::string& label)
{
    for (const auto& line : lines)
        if (line.rfind(label, 0) == 0)
            return line;
    return {};
}

// Half a unit in the last digit the number text shows.
double halfUnitOf(const std::string& text)
{
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// The printed number agrees with the expected value to its printed digits.
void expectPrinted(const std::string& printed, double expected, const std::string& what)
{
    ASSERT_FALSE(printed.empty()) << what;
    std::size_t used = 0;
    const double value = std::stod(printed, &used);
    const double allowed = halfUnitOf(printed.substr(0, used)) * (1 + 1e-9);
    EXPECT_NEAR(value, expected, allowed) << what << ": printed " << printed;
}

std::string firstNumber(const std::string& text)
{
    std::istringstream in(text);
    std::string word;
    in >> word;
    return word;
}

// ---- The analysis in a window ------------------------------------------------------------------

std::vector<double> csvColumn(const std::string& file, const std::string& column)
{
    return readCsv(sharedFile(std::filesystem::path("data") / file)).numbers(column, kMissing);
}

std::string cellText(double v)
{
    if (v == kMissing)
        return "";
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

class OneVariable : public FrameworkTest {
protected:
    void SetUp() override
    {
        gridell::dataSheet().attachSheetWindow(&grid, nullptr);
        gridell::dataSheet().newUntitledSheet();
    }
    void TearDown() override
    {
        window.reset();
        FrameworkTest::TearDown();
        gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    }

    void addColumn(const std::string& name, const std::vector<std::string>& cells, char type = 'N')
    {
        ASSERT_EQ(gridell::AddColumn(name, type, type == 'C' ? 8 : 13, 0), 1);
        const int c = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(c, type, type == 'C' ? 8 : 13, 0), 1);
        gridell::TieFile(0);
        ASSERT_EQ(gridell::SetLength(c, static_cast<int>(cells.size()), 0), 1);
        for (std::size_t r = 0; r < cells.size(); ++r)
            gridell::MySSSetData(c, static_cast<int>(r) + 1, cells[r]);
        gridell::UntieFile();
    }
    void addColumn(const std::string& name, const std::vector<double>& values)
    {
        std::vector<std::string> cells;
        for (double v : values)
            cells.push_back(cellText(v));
        addColumn(name, cells);
    }

    // A new analysis of the variable as the launcher sets it up, and its begin.
    int begin(const std::string& variable, const std::string& selection = "")
    {
        casebook.launchSlot = 0;
        casebook.launchRows = gridell::GetNrows();
        casebook.launchLengthChanged = 0;
        AnalysisRecord* record = openAnalysisRecord(casebook);
        record->procCode = kOneVarCode;
        record->tabularItemCount = kOneVarTextItems;
        record->graphicalItemCount = kOneVarGraphItems;
        record->variableCount = 1;
        record->variableTable[0].expression = variable;
        record->selectionEntry.expression = selection;
        for (int row = 0; row < kOneVarTextItems; ++row)
            record->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
        takeLaunchValues(*record);
        SetOneVarDefaults(*record);
        window = std::make_unique<FakeWindow>(0, kOneVarTextItems, 0);
        return builtInEntries(kOneVarCode)->begin(0);
    }

    AnalysisRecord& record() { return *analysisRecord(0); }

    // The item's pane, built by the dispatcher (the item is marked dirty first).
    std::string pane(int item)
    {
        record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        FakePane& view = *window->textPanes.at(static_cast<std::size_t>(item - 1));
        DispatchTextItem(view, 0);
        return view.text;
    }

    tobrin::GridControl grid;
    std::unique_ptr<FakeWindow> window;
};

// ---- Every pane's numbers against the reference ---------------------------------------------

void checkSummaryStatistics(const std::vector<std::string>& lines, const Reference& r)
{
    EXPECT_EQ(lineStarting(lines, "Count = "), "Count = " + std::to_string(r.count()));
    const std::pair<const char*, double> expected[] = {
        {"Average = ", r.mean},
        {"Variance = ", r.variance},
        {"Standard deviation = ", r.sd},
        {"Minimum = ", r.sorted.front()},
        {"Maximum = ", r.sorted.back()},
        {"Standardized skewness = ", r.skewness * std::sqrt(r.n / 6)},
        {"Standardized kurtosis = ", r.kurtosis * std::sqrt(r.n / 24)},
        {"Sum = ", r.sum},
    };
    for (const auto& [label, value] : expected)
        expectPrinted(after(lineStarting(lines, label), label), value, label);
}

void checkPercentiles(const std::vector<std::string>& lines, const Reference& r)
{
    for (int p : {1, 5, 10, 25, 50, 75, 90, 95, 99}) {
        const std::string label = std::to_string(p) + ".0% = ";
        expectPrinted(after(lineStarting(lines, label), label), r.percentile(p), label);
    }
}

void checkFrequencyTable(const std::vector<std::string>& lines, const Reference& r)
{
    // Sturges' number of classes; each class holds the values above its printed lower limit
    // up to its printed upper limit.
    const int k = static_cast<int>(std::ceil(1 + 3.322 * std::log10(r.n)));
    std::size_t first = 0;
    while (first < lines.size() && lines[first].rfind("at or below", 0) != 0)
        ++first;
    ASSERT_LT(first + k + 1, lines.size());
    const double low = std::stod(lines[first].substr(14, 10));
    const double high = std::stod(lines[first + k + 1].substr(5, 9));
    const double span = r.sorted.back() - r.sorted.front();
    EXPECT_LE(low, r.sorted.front() - 0.05 * span);
    EXPECT_GE(high, r.sorted.back() + 0.05 * span);
    int cumulative = 0;
    for (int j = 0; j <= k + 1; ++j) {
        const std::string& line = lines[first + static_cast<std::size_t>(j)];
        ASSERT_EQ(line.size(), 80u) << line;
        double lower = -1e300, upper = 1e300;
        if (j == 0) {
            upper = low;
        } else if (j == k + 1) {
            lower = high;
        } else {
            EXPECT_EQ(std::stoi(line.substr(0, 4)), j);
            lower = std::stod(line.substr(4, 10));
            upper = std::stod(line.substr(14, 10));
            expectPrinted(firstNumber(line.substr(24, 10)), (lower + upper) / 2, "midpoint");
            for (std::size_t field : {4u, 14u, 24u})
                EXPECT_EQ(line[field], ' ') << line;
        }
        const int count =
            static_cast<int>(std::count_if(r.x.begin(), r.x.end(), [&](double v) { return v > lower && v <= upper; }));
        cumulative += count;
        EXPECT_EQ(std::stoi(line.substr(34, 9)), count) << line;
        // Four decimals, halves rounded up.
        char relative[32];
        std::snprintf(relative, sizeof relative, "%14.4f", std::floor(count / r.n * 1e4 + 0.5) / 1e4);
        EXPECT_EQ(line.substr(43, 14), relative) << line;
        EXPECT_EQ(std::stoi(line.substr(57, 10)), cumulative) << line;
        expectPrinted(firstNumber(line.substr(67)), cumulative / r.n, "cumulative relative");
    }
    EXPECT_EQ(cumulative, r.count());
    const std::string closing = lines[first + k + 3];
    expectPrinted(firstNumber(after(closing, "Mean = ")), r.mean, "mean");
    expectPrinted(firstNumber(after(closing, "Standard deviation = ")), r.sd, "standard deviation");
}

// Each line holds the taken values of its stretch of leaf units in ascending order (at most 61
// leaves shown), the outside values are those beyond 1.5 interquartile ranges, and each depth
// counts the values from the nearer end, the median's line its own in parentheses. The data
// here are positive, so that a line's stretch follows from its stem number and first leaf.
void checkStemAndLeaf(const std::vector<std::string>& lines, const Reference& r)
{
    const double p = std::stod(after(lines[0], "leaf unit = "));
    const double iqr = r.upperQuartile() - r.lowerQuartile();
    std::vector<double> low, high;
    std::vector<long long> taken; // in leaf units
    for (double v : r.sorted) {
        if (taken.empty() && v < r.lowerQuartile() - 1.5 * iqr)
            low.push_back(v);
        else if (v > r.upperQuartile() + 1.5 * iqr)
            high.push_back(v);
        else
            taken.push_back(static_cast<long long>(std::floor(v / p + 1e-9)));
    }
    EXPECT_EQ(lineStarting(lines, "LO|").empty(), low.empty());
    EXPECT_EQ(lineStarting(lines, "HI|").empty(), high.empty());

    std::vector<std::pair<long long, std::string>> stems; // stem number, leaves
    for (const std::string& line : lines)
        if (line.size() >= 14 && line[13] == '|')
            stems.emplace_back(std::stoll(line.substr(8, 5)), line.substr(14));
    // Leaf units per line: ten divided by the longest run of lines of one stem number.
    int longestRun = 0;
    for (std::size_t i = 0; i < stems.size();) {
        std::size_t j = i;
        while (j < stems.size() && stems[j].first == stems[i].first)
            ++j;
        longestRun = std::max(longestRun, static_cast<int>(j - i));
        i = j;
    }
    ASSERT_GT(longestRun, 0);
    const long long width = 10 / longestRun;

    const int total = r.count();
    const int half = (total + 1) / 2;
    int below = static_cast<int>(low.size());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const auto& [stem, leaves] = stems[i];
        std::string expectedLeaves;
        int c = 0;
        if (!leaves.empty()) {
            const long long start = stem * 10 + (leaves[0] - '0') / width * width;
            for (long long units : taken)
                if (units >= start && units < start + width) {
                    if (++c <= 61)
                        expectedLeaves += static_cast<char>('0' + units % 10);
                    else if (c == 62)
                        expectedLeaves += "...";
                }
        }
        EXPECT_EQ(leaves, expectedLeaves) << stem;
        shown += static_cast<std::size_t>(c);
        std::string depth;
        if (below >= half)
            depth = std::to_string(total - below);
        else if (below + c < half || (below + c == half && total % 2 == 0))
            depth = std::to_string(below + c);
        else
            depth = "(" + std::to_string(c) + ")";
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.size() >= 14 && l[13] == '|' && l.substr(14) == leaves && std::stoll(l.substr(8, 5)) == stem;
        });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(firstNumber(at->substr(0, 8)), depth) << *at;
        below += c;
    }
    EXPECT_EQ(shown, taken.size());
}

void checkConfidenceIntervals(const std::vector<std::string>& lines, const Reference& r)
{
    const double df = r.n - 1;
    const double t = quantileByBisection([&](double v) { return tCdf(v, df); }, 0.975, 0.0, 1e3);
    const double h = t * r.sd / std::sqrt(r.n);
    const std::string mean = after(lineStarting(lines, "95.0% confidence interval for the mean: "),
                                   "95.0% confidence interval for the mean: ");
    expectPrinted(firstNumber(mean), r.mean, "mean");
    expectPrinted(firstNumber(after(mean, "+/- ")), h, "half width");
    const std::string limits = after(mean, "[");
    expectPrinted(limits.substr(0, limits.find(',')), r.mean - h, "lower mean");
    expectPrinted(after(limits, ","), r.mean + h, "upper mean");

    const double q1 = quantileByBisection([&](double v) { return chiSquareCdf(v, df); }, 0.025, 0.0, 1e4);
    const double q2 = quantileByBisection([&](double v) { return chiSquareCdf(v, df); }, 0.975, 0.0, 1e4);
    const std::string sigma = after(lineStarting(lines, "95.0% confidence interval for the standard deviation: "), "[");
    const double lower = std::sqrt(df * r.variance / q2);
    const double upper = std::sqrt(df * r.variance / q1);
    expectPrinted(sigma.substr(0, sigma.find(',')), lower, "lower sigma");
    expectPrinted(after(sigma, ","), upper, "upper sigma");
}

struct ExpectedTest {
    double statistic;
    double p;
};

// The alternative hypotheses by their option word, with the text the pane shows.
struct AlternativeCase {
    int word;
    const char* text;
};
const AlternativeCase kAlternatives[] = {{0, "not equal"}, {1, "less than"}, {2, "greater than"}};

// 1 - F(x) of a distribution symmetric about 0, taken as F(-x) so that a small tail keeps its
// digits.
double upperT(double t, double df)
{
    return tCdf(-t, df);
}
double upperNormal(double z)
{
    return normalCdf(-z);
}

void checkHypothesisTests(const std::vector<std::string>& lines, const Reference& r, double mu0,
                          const AlternativeCase& alternative)
{
    const auto k = static_cast<std::size_t>(alternative.word);
    expectPrinted(after(lineStarting(lines, "Sample mean = "), "= "), r.mean, "sample mean");
    expectPrinted(after(lineStarting(lines, "Sample median = "), "= "), r.median(), "sample median");

    // Each array holds the P-value under "not equal", "less than" and "greater than".
    const double t = (r.mean - mu0) / (r.sd / std::sqrt(r.n));
    const double df = r.n - 1;
    const double tP[] = {2 * upperT(std::fabs(t), df), tCdf(t, df), upperT(t, df)};
    const ExpectedTest tTest{t, tP[k]};

    // The differences from the null value as the decimals the data hold (to 1e-9): 3.333 and
    // 3.667 lie equally far from 3.5.
    const auto decimal = [mu0](double v) { return std::llround((v - mu0) * 1e9); };
    int below = 0, above = 0;
    for (double v : r.x) {
        if (decimal(v) < 0)
            ++below;
        if (decimal(v) > 0)
            ++above;
    }
    const double m = below + above;
    const double zSign = std::max(0.0, (std::max(below, above) - 0.5 - m / 2) / (std::sqrt(m) / 2));
    const double signP[] = {2 * upperNormal(zSign), below > above ? upperNormal(zSign) : normalCdf(zSign),
                            above >= below ? upperNormal(zSign) : normalCdf(zSign)};
    const ExpectedTest sign{zSign, below == above ? 1.0 : signP[k]};

    // Wilcoxon's signed ranks of the nonzero differences, ties averaged.
    std::vector<std::pair<long long, int>> d;
    for (double v : r.x)
        if (decimal(v) != 0)
            d.emplace_back(std::llabs(decimal(v)), decimal(v) > 0 ? 1 : -1);
    std::sort(d.begin(), d.end());
    double wAbove = 0, wBelow = 0, ties = 0;
    for (std::size_t i = 0; i < d.size();) {
        std::size_t j = i;
        while (j < d.size() && d[j].first == d[i].first)
            ++j;
        const double rank = (i + 1 + j) / 2.0;
        for (std::size_t h = i; h < j; ++h)
            (d[h].second > 0 ? wAbove : wBelow) += rank;
        const double tCount = static_cast<double>(j - i);
        ties += tCount * tCount * tCount - tCount;
        i = j;
    }
    const double nr = static_cast<double>(d.size());
    const double e = nr * (nr + 1) / 4;
    const double v = nr * (nr + 1) * (2 * nr + 1) / 24 - ties / 48;
    // The statistic and P-value: the larger z against "not equal" (P doubled), the rank sum
    // below against "less than", the rank sum above against "greater than".
    const double zAbove = (wAbove - e - 0.5) / std::sqrt(v);
    const double zBelow = (wBelow - e - 0.5) / std::sqrt(v);
    const double zRanks[] = {std::max({zAbove, zBelow, 0.0}), zBelow, zAbove};
    const double zRank = d.empty() ? 0.0 : zRanks[k];
    const int rankAbove = static_cast<int>(std::count_if(d.begin(), d.end(), [](auto& x) { return x.second > 0; }));
    const int rankBelow = static_cast<int>(d.size()) - rankAbove;
    const ExpectedTest rank{zRank, d.empty() ? 1.0 : (k == 0 ? 2 : 1) * upperNormal(zRank)};

    std::vector<std::string> statistics, pValues, alternatives;
    for (const auto& line : lines) {
        if (line.rfind("Alternative: ", 0) == 0)
            alternatives.push_back(after(line, ": "));
        if (line.rfind("Computed t statistic = ", 0) == 0 || line.rfind("Large sample test statistic = ", 0) == 0)
            statistics.push_back(firstNumber(after(line, " = ")));
        if (line.rfind("P-value = ", 0) == 0)
            pValues.push_back(after(line, " = "));
    }
    ASSERT_EQ(statistics.size(), 3u);
    ASSERT_EQ(pValues.size(), 3u);
    EXPECT_EQ(alternatives, std::vector<std::string>(3, alternative.text));
    const ExpectedTest expected[] = {tTest, sign, rank};
    for (std::size_t i = 0; i < 3; ++i) {
        expectPrinted(statistics[i], expected[i].statistic, "statistic " + std::to_string(i));
        expectPrinted(pValues[i], expected[i].p, "P-value " + std::to_string(i));
    }
    EXPECT_EQ(lineStarting(lines, "Values below the median: "),
              "Values below the median: " + std::to_string(below) +
                  "   Values above the median: " + std::to_string(above));
    expectPrinted(after(lineStarting(lines, "Average rank of values below"), ": "),
                  rankBelow ? wBelow / rankBelow : 0.0, "average rank below");
    expectPrinted(after(lineStarting(lines, "Average rank of values above"), ": "),
                  rankAbove ? wAbove / rankAbove : 0.0, "average rank above");
}

struct DataCase {
    const char* file;
    const char* column;
    const char* expression;
    bool logarithm;
    double nullValue;
};

TEST_F(OneVariable, EveryTextPaneAgreesWithTheDefinitionsOnPublicData)
{
    const DataCase cases[] = {
        {"mtcars.csv", "mpg", "mpg", false, 0.0},
        {"mtcars.csv", "mpg", "LOG(mpg)", true, 3.0},
        {"airquality.csv", "Ozone", "Ozone", false, 31.5},
        {"faithful.csv", "eruptions", "eruptions", false, 3.5},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.expression);
        gridell::dataSheet().newUntitledSheet();
        std::vector<double> values = csvColumn(c.file, c.column);
        addColumn(c.column, values);
        if (c.logarithm)
            for (double& v : values)
                v = v == kMissing ? kMissing : std::log(v);
        const Reference r(values);
        platform::MessageBoxRecorder recorder;
        ASSERT_EQ(begin(c.expression), 1);
        record().setOptionValue(kValueNullValue, c.nullValue);
        EXPECT_EQ(record().errorMessageId, 0);

        const auto summary = linesOf(pane(1));
        EXPECT_EQ(summary[2], std::string("Data variable: ") + c.expression);
        const std::string range = summary[4];
        EXPECT_EQ(range.substr(0, range.find(' ')), std::to_string(r.count()));
        expectPrinted(firstNumber(after(range, "from ")), r.sorted.front(), "minimum");
        expectPrinted(firstNumber(after(range, " to ")), r.sorted.back(), "maximum");

        checkSummaryStatistics(linesOf(pane(2)), r);
        checkPercentiles(linesOf(pane(3)), r);
        checkFrequencyTable(linesOf(pane(4)), r);
        checkStemAndLeaf(linesOf(pane(5)), r);
        checkConfidenceIntervals(linesOf(pane(6)), r);
        for (const AlternativeCase& alternative : kAlternatives) {
            SCOPED_TRACE(alternative.text);
            record().optionBlock1[kWordAlternative] = alternative.word;
            checkHypothesisTests(linesOf(pane(7)), r, c.nullValue, alternative);
        }
        EXPECT_TRUE(recorder.shown().empty());
        closeAnalysisRecord(0);
    }
}

// The lines between the stem-and-leaf heading and the interpretation: outside lines and stems.
std::vector<std::string> displayLines(const std::string& text)
{
    std::vector<std::string> lines = linesOf(text.substr(0, text.find("\r\n\r\n\r\n")));
    return {lines.begin() + 2, lines.end()};
}

TEST_F(OneVariable, StemAndLeafDisplaysStemsDepthsAndOutsideValues)
{
    struct Case {
        std::vector<double> values;
        std::string heading;
        std::vector<std::string> lines;
    };
    std::vector<double> elevens(70, 11.0);
    elevens.insert(elevens.end(), {20.0, 30.0});
    const Case cases[] = {
        // Multiples of ten leaf units: one line per stem.
        {{0, 10, 20, 30, 40},
         "Stem-and-Leaf Display for x, leaf unit = 1.0   1|2 represents 12.0",
         {"      1     0|0", "      2     1|0", "     (1)    2|0", "      2     3|0", "      1     4|0"}},
        // Both zero stems; with two negative values one of the two zeros joins them.
        {{-3, -1, 0, 0, 2, 5},
         "Stem-and-Leaf Display for x, leaf unit = 0.1   1|2 represents 1.2",
         {"      1    -3|0", "      1    -2|", "      2    -1|0", "      3    -0|0", "      3     0|0",
          "      2     1|", "      2     2|0", "      1     3|", "      1     4|", "      1     5|0"}},
        // A value less than one leaf unit below zero still has its negative zero stem.
        {{-0.3, 5, 10, 15, 20, 25, 30},
         "Stem-and-Leaf Display for x, leaf unit = 1.0   1|2 represents 12.0",
         {"      1    -0|0", "      1     0|", "      2     0|5", "      3     1|0", "     (1)    1|5",
          "      3     2|0", "      2     2|5", "      1     3|0"}},
        // Values near the smallest double: the leaf unit lies below the normal range and still
        // counts as a number.
        {{0, 1e-307, 2e-307, 3e-307, 5e-307},
         "Stem-and-Leaf Display for x, leaf unit = 0.0   1|2 represents 0.0",
         {"      1     0|0", "      2     1|0", "     (1)    2|0", "      2     3|0", "      1     4|",
          "      1     5|0"}},
        // At most 61 leaves a line; values beyond the fences listed apart.
        {elevens,
         "Stem-and-Leaf Display for x, leaf unit = 1.0   1|2 represents 12.0",
         {"    (70)    1|" + std::string(61, '1') + "...", "", "HI|20.0 30.0 "}},
    };
    for (const Case& c : cases) {
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", c.values);
        ASSERT_EQ(begin("x"), 1);
        const std::string text = pane(5);
        EXPECT_EQ(linesOf(text)[0], c.heading);
        EXPECT_EQ(displayLines(text), c.lines) << text;
        closeAnalysisRecord(0);
    }
}

TEST_F(OneVariable, DataThatCannotBeDescribedShowTheMessageInsteadOfNumbers)
{
    struct Case {
        std::vector<std::string> cells;
        int message;
    };
    const Case cases[] = {
        {{"4.5", "4.5", "", "4.5"}, 1042},
        {{"", "7", ""}, 1007},
        {{"", "", ""}, 1007},
    };
    for (const Case& c : cases) {
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", c.cells);
        ASSERT_EQ(begin("x"), 1);
        EXPECT_EQ(record().errorMessageId, c.message);
        EXPECT_EQ(pane(1), LoadResString(c.message));
        for (int item = 2; item <= kOneVarTextItems; ++item)
            EXPECT_EQ(pane(item), LoadResString(1101)) << item;
        closeAnalysisRecord(0);
    }

    // A text column is refused where the variable is read.
    gridell::dataSheet().newUntitledSheet();
    addColumn("name", std::vector<std::string>{"a", "b"}, 'C');
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(begin("name"), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1022});
}

TEST_F(OneVariable, SelectionAndRecomputationFollowTheDataSheet)
{
    addColumn("x", std::vector<double>{1, 2, 3, 4, 5, 6});
    addColumn("keep", std::vector<double>{1, 0, 1, kMissing, 1, 1});
    ASSERT_EQ(begin("x", "keep"), 1);
    const auto summary = linesOf(pane(1));
    EXPECT_EQ(summary[3], "Selection variable: keep");
    EXPECT_EQ(summary[5], "4 values ranging from 1.0 to 6.0");

    // The column is gone: the recomputation says so in item 1.
    ASSERT_EQ(gridell::DeleteColumn(gridell::GetNcols() - 1), 1);
    EXPECT_EQ(builtInEntries(kOneVarCode)->beginAgain(0), 0);
    EXPECT_EQ(record().errorMessageId, 1025);
    EXPECT_EQ(pane(1), LoadResString(1025));
}

TEST_F(OneVariable, FrequencyClassesAndPercentagesFollowTheOptionWords)
{
    // A value equal to a printed class limit belongs to the class that ends there, the lower
    // limit's own value to the row below.
    std::vector<double> values{0.0, 1.2, 2.4, 3.6, 3.6, 4.8, 6.0};
    addColumn("x", values);
    ASSERT_EQ(begin("x"), 1);
    record().optionBlock1[kWordClassCount] = 5;
    record().setOptionValue(kValueLowerLimit, 0.0);
    record().setOptionValue(kValueUpperLimit, 6.0);
    record().setOptionValue(kValueFirstPercentage + 1, 0.0);
    for (int k = 2; k < kPercentageCount; ++k)
        record().setOptionValue(kValueFirstPercentage + k, k == 2 ? 50.0 : 0.0);
    const auto table = linesOf(pane(4));
    const int expected[] = {1, 1, 1, 2, 1, 1, 0}; // below, classes 1 to 5, above
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(std::stoi(table[static_cast<std::size_t>(6 + row)].substr(34, 9)), expected[row]) << row;
    EXPECT_EQ(record().columnTable[0].count, 5);

    const auto percentiles = linesOf(pane(3));
    EXPECT_EQ(percentiles[2], "1.0% = 0.0");
    EXPECT_EQ(percentiles[3], "50.0% = 3.6");
    const OneVarResults& results = oneVarResults(record());
    EXPECT_EQ(results.percentiles[1], 3.6);
    EXPECT_EQ(results.percentiles[2], kMissing);

    // Without a class count the table chooses Sturges' number and keeps it for the histogram.
    closeAnalysisRecord(0);
    gridell::dataSheet().newUntitledSheet();
    std::vector<double> fifty(50);
    std::iota(fifty.begin(), fifty.end(), 1.0);
    addColumn("y", fifty);
    ASSERT_EQ(begin("y"), 1);
    pane(4);
    EXPECT_EQ(record().optionBlock1[kWordClassCount], 7);

    // Limits so small that the fixed form would keep a single digit of them are written in
    // the exponent form, so that each printed limit is the class's own.
    closeAnalysisRecord(0);
    gridell::dataSheet().newUntitledSheet();
    const std::vector<double> tiny{-1.2e-7, -3.4e-7, -5.5e-7, -2.2e-7, -9.9e-7, -1.1e-7, -4.4e-7, -7.7e-7};
    addColumn("t", tiny);
    ASSERT_EQ(begin("t"), 1);
    checkFrequencyTable(linesOf(pane(4)), Reference(tiny));
}

TEST_F(OneVariable, TestsOfTheCentreLeaveOutValuesAtTheNullValue)
{
    // Three values equal to the null value carry no sign; equal counts above and below give the
    // sign test P = 1.
    const std::vector<double> values{1, 2, 3, 3, 3, 4, 5, 9, 12, 0.5, 20, 25};
    addColumn("x", values);
    ASSERT_EQ(begin("x"), 1);
    for (const AlternativeCase& alternative : kAlternatives) {
        SCOPED_TRACE(alternative.text);
        record().optionBlock1[kWordAlternative] = alternative.word;
        record().setOptionValue(kValueNullValue, 3.0);
        const auto lines = linesOf(pane(7));
        checkHypothesisTests(lines, Reference(values), 3.0, alternative);
        EXPECT_EQ(lineStarting(lines, "Values below"), "Values below the median: 3   Values above the median: 6");

        record().setOptionValue(kValueNullValue, 3.5);
        const auto balanced = linesOf(pane(7));
        EXPECT_EQ(lineStarting(balanced, "Large sample test statistic = "),
                  "Large sample test statistic = 0.0 (continuity correction applied)");
        EXPECT_EQ(record().paneResultDoubles[kTestSignTestP], 1.0);
    }
}

// Typed decimals beside a value far larger than they are tie only when equal: the mode is the
// 0.03 typed three times, and against a null value of 0.025 three values lie below and four above
// (R: typed_ties.R, the mode of the decimals, the sign test's counts and the signed rank test's
// P-value of the decimal differences).
TEST_F(OneVariable, TypedValuesBesideAFarLargerOneTieOnlyWhenEqual)
{
    const std::vector<std::vector<std::string>> rows =
        csvRows(readFile(testDataDir() / "onevariable" / "typed_ties.csv"));
    ASSERT_EQ(rows.size(), 8u);
    std::vector<std::string> typed;
    for (std::size_t r = 1; r < rows.size(); ++r)
        typed.push_back(rows[r][0]);
    const auto reference = readReferenceValues(testDataDir() / "onevariable" / "typed_ties_ref.txt");
    addColumn("x", typed);
    ASSERT_EQ(begin("x"), 1);
    record().optionBlock1[static_cast<std::size_t>(records::onevariable::kWordFirstStatistic) + kStatMode - 1] = 1;
    const auto statistics = linesOf(pane(2));
    ASSERT_EQ(reference.at("typed_mode")[0], 0.03);
    EXPECT_EQ(lineStarting(statistics, "Mode = "), "Mode = 0.03");

    record().setOptionValue(kValueNullValue, 0.025);
    const auto tests = linesOf(pane(7));
    const std::vector<double>& sign = reference.at("typed_sign");
    EXPECT_EQ(lineStarting(tests, "Values below"),
              "Values below the median: " + std::to_string(static_cast<int>(sign[0])) +
                  "   Values above the median: " + std::to_string(static_cast<int>(sign[1])));
    std::vector<std::string> pValues;
    for (const std::string& line : tests)
        if (line.rfind("P-value = ", 0) == 0)
            pValues.push_back(after(line, " = "));
    ASSERT_EQ(pValues.size(), 3u);
    expectPrinted(pValues[1], sign[3], "sign test P-value");
    expectPrinted(pValues[2], reference.at("typed_rankp")[0], "signed rank P-value");
}

} // namespace
} // namespace orvan::test
