#include "analysis/onevariable/stem_and_leaf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/framework/record_slots.h"
#include "kit/guarded_math.h"
#include "kit/pane_text.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// Guards the floor of a quotient against the binary representation of the leaf unit:
// 0.3 / 0.1 is 2.9999999999999996 and must count as 3 leaf units.
constexpr double kEpsilon = 2.22e-12;
constexpr std::size_t kMaxLeaves = 61;
constexpr std::size_t kOutsideLineLength = 77;
constexpr int kForConnector = 3019;
constexpr std::size_t kNameCutWithin = 10;
// The scale allows at most 15 lines; more stems than this would be a fault of the scale, and
// a display of them no display.
constexpr double kMostStems = 1000.0;

double signedFloor(double magnitude, double sign)
{
    return std::copysign(std::floor(magnitude), sign);
}

// x in whole leaf units, truncated toward zero.
double leafUnits(double x, double leafUnit)
{
    return std::copysign(std::floor(std::fabs(x) / leafUnit + kEpsilon), x);
}

int nextMultiplier(int m)
{
    switch (m) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 5:
        return 10;
    default:
        return 1;
    }
}

// The depth field: the count of values from the nearer end, or the line's own count in
// parentheses on the line that holds the median.
std::string depthField(int b, int c, int total)
{
    const int half = (total + 1) / 2;
    auto plain = [](int value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " %6d ", value);
        return std::string(buffer);
    };
    if (b >= half)
        return plain(total - b);
    if (b + c < half || (b + c == half && total % 2 == 0))
        return plain(b + c);
    const std::string digits = std::to_string(c);
    const std::size_t pad = digits.size() < 6 ? 6 - digits.size() : 0;
    return std::string(pad, ' ') + "(" + digits + ")";
}

struct Stem {
    double value; // in leaf units
    bool negative;
    int count = 0;
    std::string leaves;
};

void addLeaf(Stem& stem, double x)
{
    ++stem.count;
    if (stem.leaves.size() < kMaxLeaves)
        stem.leaves += static_cast<char>('0' + static_cast<int>(std::fmod(std::fabs(x), 10.0)));
    else if (stem.leaves.size() == kMaxLeaves)
        stem.leaves += "...";
}

// The outside values after the label, as many as fit in the line.
std::string outsideLine(std::string line, const std::vector<double>& values)
{
    for (double v : values) {
        const std::string piece = paneNumber(v) + " ";
        if (line.size() + piece.size() > kOutsideLineLength) {
            line += "...";
            break;
        }
        line += piece;
    }
    return line;
}

std::string headingName(const std::string& name)
{
    const std::size_t blank = name.find(' ');
    return blank < kNameCutWithin ? name.substr(0, blank) : name;
}

} // namespace

StemLeafScaleResult StemLeafScale(double lo, double hi, int maxLines)
{
    const double given = hi;
    // Values of both signs near the largest double have a range that overflows; its share of a
    // line does not.
    double step = std::isfinite(hi - lo) ? (hi - lo) / maxLines : hi / maxLines - lo / maxLines;
    if (step <= 0.0) {
        hi = 1.1 * hi;
        step = (hi - lo) / maxLines;
    }
    // Equal values too large to widen or below zero, or a range so small that its share of a
    // line underflows: a tenth of the values' size, never below the smallest normal number.
    if (!std::isfinite(step) || !(step >= std::numeric_limits<double>::min())) {
        hi = given;
        step = std::max(0.1 * std::max(std::fabs(lo), std::fabs(hi)) / maxLines, std::numeric_limits<double>::min());
    }
    StemLeafScaleResult scale;
    scale.leafUnit = SafePow(10.0, std::floor(SafeLog10(step)));
    const double r = step / scale.leafUnit;
    scale.multiplier = r <= 1.0 ? 1 : r <= 2.0 ? 2 : r <= 5.0 ? 5 : 10;
    for (;;) {
        scale.lineWidth = scale.leafUnit * scale.multiplier;
        const double nHi = signedFloor(std::fabs(hi) / scale.lineWidth, hi);
        const double nLo = signedFloor(std::fabs(lo) / scale.lineWidth, lo);
        scale.lines = static_cast<int>(nHi - nLo + 1.0) + (lo * hi < 0.0 ? 0 : 1);
        if (scale.lines <= maxLines)
            return scale;
        if (scale.multiplier == 10)
            scale.leafUnit *= 10.0;
        scale.multiplier = nextMultiplier(scale.multiplier);
    }
}

StemLeafDisplay BuildStemLeaf(std::span<const double> sorted, double lowerQuartile, double upperQuartile,
                              bool flagOutside)
{
    StemLeafDisplay display;
    if (sorted.empty())
        return display;
    const double iqr = upperQuartile - lowerQuartile;
    const double lowFence = lowerQuartile - 1.5 * iqr;
    const double highFence = upperQuartile + 1.5 * iqr;
    std::vector<double> taken;
    int negatives = 0;
    int zeros = 0;
    for (double v : sorted) {
        if (flagOutside && taken.empty() && v < lowFence) {
            display.lowOutside.push_back(v);
        } else if (flagOutside && v > highFence) {
            display.highOutside.push_back(v);
        } else {
            taken.push_back(v);
            if (v < 0.0)
                ++negatives;
            else if (v == 0.0)
                ++zeros;
        }
    }
    const bool anyNegative = negatives > 0;
    // With several negative values half of the zeros join them on the negative zero stem.
    if (negatives > 1)
        negatives += zeros / 2;

    const double lo = sorted.front();
    double hi = sorted.back();
    if (hi == lo)
        hi = lo + 1.0;
    const int maxLines =
        std::clamp(static_cast<int>(std::ceil(10.0 * SafeLog10(static_cast<double>(taken.size())))), 10, 15);
    const StemLeafScaleResult scale = StemLeafScale(lo, hi, maxLines);
    const double p = scale.leafUnit;
    display.leafUnit = p;
    const double loUnits = leafUnits(lo, p);
    const double hiUnits = leafUnits(hi, p);
    double m = scale.multiplier;
    // Data that are all whole multiples of ten leaf units take one line per stem.
    if (scale.multiplier != 10 &&
        std::all_of(sorted.begin(), sorted.end(), [&](double v) { return std::fmod(leafUnits(v, p), 10.0) == 0.0; }))
        m = 10.0;

    // Negative stems (a value just below zero included, which falls on the negative zero stem)
    // run from the lowest up; the non-negative ones follow.
    std::vector<Stem> stems;
    const bool negativeStems = loUnits < 0.0 || anyNegative;
    const double a = std::floor(std::fabs(loUnits) / m);
    const double b = std::floor(std::fabs(std::min(hiUnits, 0.0)) / m);
    const double d = std::floor(std::max(loUnits, 0.0) / m);
    const double c = std::floor(std::max(hiUnits, 0.0) / m);
    if (!((negativeStems ? a - b : 0.0) + (hiUnits >= 0.0 ? c - d : 0.0) < kMostStems))
        return display;
    if (negativeStems)
        for (double i = 0; i <= a - b; ++i)
            stems.push_back({(i - a) * m, true, 0, {}});
    const std::size_t firstNonNegative = stems.size();
    if (hiUnits >= 0.0) {
        for (double j = 0; j <= c - d; ++j)
            stems.push_back({(d + j) * m, false, 0, {}});
    }

    const std::size_t lowCount = display.lowOutside.size();
    std::size_t lastStem = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const double x = leafUnits(taken[k], p);
        const double q = std::floor(std::fabs(x) / m);
        double index = -1.0;
        if (static_cast<int>(k) < negatives)
            index = a - q;
        else if (x >= 0.0)
            index = static_cast<double>(firstNonNegative) + q - d;
        if (index < 0.0 || index >= static_cast<double>(stems.size()))
            continue; // no stem for it
        const auto i = static_cast<std::size_t>(index);
        addLeaf(stems[i], x);
        lastStem = std::max(lastStem, i);
    }

    const int total = static_cast<int>(sorted.size());
    int below = static_cast<int>(lowCount);
    for (std::size_t i = 0; i <= lastStem && i < stems.size(); ++i) {
        const Stem& stem = stems[i];
        StemLine line;
        line.depth = depthField(below, stem.count, total);
        line.negative = stem.negative;
        line.stem = static_cast<long long>(stem.negative ? std::ceil(stem.value / 10.0 - kEpsilon)
                                                         : std::floor(stem.value / 10.0 + kEpsilon));
        line.leaves = stem.leaves;
        display.lines.push_back(std::move(line));
        below += stem.count;
    }
    return display;
}

std::string StemLineText(const StemLine& line)
{
    char stem[32];
    if (line.negative && line.stem == 0)
        std::snprintf(stem, sizeof stem, "%5s", "-0");
    else
        std::snprintf(stem, sizeof stem, "%5lld", line.stem);
    return line.depth + stem + "|" + line.leaves;
}

int OneVarStemLeafPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        const StatisticResults results =
            data.statistics({kStatCount, kStatMedian, kStatLowerQuartile, kStatUpperQuartile});
        const std::vector<double> sorted = data.sortedValues();
        const StemLeafDisplay display = BuildStemLeaf(sorted, results[kStatLowerQuartile], results[kStatUpperQuartile],
                                                      record.optionBlock1[kWordFlagOutside] != 0);
        record.paneResults[kResultStemLines] = static_cast<int>(display.lines.size());
        record.paneResults[kResultStemOutside] =
            static_cast<int>(display.lowOutside.size() + display.highOutside.size());

        text.appendString(kOneVarCode + item).appendString(kForConnector).append(headingName(data.name()));
        text.appendString(ids::kLeafUnit).append(paneNumber(display.leafUnit)).appendString(ids::kLeafExample);
        text.append(paneNumber(12.0 * display.leafUnit)).endLine().endLine();
        if (!display.lowOutside.empty())
            text.append(outsideLine(data.context().loadString(ids::kLowOutside), display.lowOutside))
                .endLine()
                .endLine();
        for (const StemLine& line : display.lines)
            text.append(StemLineText(line)).endLine();
        text.endLine();
        if (!display.highOutside.empty())
            text.append(outsideLine(data.context().loadString(ids::kHighOutside), display.highOutside))
                .endLine()
                .endLine();
        return true;
    });
}

} // namespace orvan
