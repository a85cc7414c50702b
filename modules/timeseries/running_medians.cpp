#include "modules/timeseries/running_medians.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "modules/timeseries/series_support.h"

namespace sevorn {
namespace {

// A strict order that also places NaN (after every number), so that sorting and searching stay
// within their ranges whatever a caller hands in.
bool before(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

double median3(double a, double b, double c)
{
    if (before(b, a))
        std::swap(a, b);
    if (before(c, b))
        b = before(c, a) ? a : c;
    return b;
}

double median5(std::array<double, 5> values)
{
    std::sort(values.begin(), values.end(), before);
    return values[2];
}

// The window's values in order, kept sorted as it slides along the series.
class SortedWindow {
public:
    explicit SortedWindow(std::span<const double> first) : values_(first.begin(), first.end())
    {
        std::sort(values_.begin(), values_.end(), before);
        missing_ = static_cast<std::size_t>(std::count_if(first.begin(), first.end(), isMissing));
    }

    void replace(double leaving, double entering)
    {
        auto at = std::lower_bound(values_.begin(), values_.end(), leaving, before);
        if (at == values_.end())
            --at;
        values_.erase(at);
        values_.insert(std::upper_bound(values_.begin(), values_.end(), entering, before), entering);
        missing_ = missing_ - (isMissing(leaving) ? 1 : 0) + (isMissing(entering) ? 1 : 0);
    }

    double median() const
    {
        if (missing_ > 0)
            return kMissing;
        const std::size_t half = values_.size() / 2;
        return values_.size() % 2 == 1 ? values_[half] : (values_[half - 1] + values_[half]) / 2;
    }

private:
    std::vector<double> values_;
    std::size_t missing_ = 0;
};

// The passes of the resistant smoothers. Each reads the values as they were when it began and
// says whether it changed any (the sum of the changes is above 0, which a NaN never is, so that
// the repetitions end).
class ResistantPasses {
public:
    explicit ResistantPasses(std::vector<double>& y) : y_(y), before_(y.size()) {}

    bool medians3()
    {
        begin();
        for (std::size_t i = 1; i + 1 < y_.size(); ++i)
            y_[i] = median3(before_[i - 1], before_[i], before_[i + 1]);
        return changed();
    }

    bool medians5()
    {
        begin();
        const std::size_t m = y_.size();
        y_[1] = median3(before_[0], before_[1], before_[2]);
        y_[m - 2] = median3(before_[m - 3], before_[m - 2], before_[m - 1]);
        for (std::size_t i = 2; i + 2 < m; ++i)
            y_[i] = median5({before_[i - 2], before_[i - 1], before_[i], before_[i + 1], before_[i + 2]});
        return changed();
    }

    // Each end moves to the median of itself, its neighbour and the line through the two
    // values next to it.
    void endPoints()
    {
        begin();
        const std::size_t m = y_.size();
        y_[0] = median3(before_[0], before_[1], 3 * before_[1] - 2 * before_[2]);
        y_[m - 1] = median3(before_[m - 1], before_[m - 2], 3 * before_[m - 2] - 2 * before_[m - 3]);
    }

    // Running medians until they change nothing (they settle in fewer passes than there are
    // values), then the end-point rule.
    void repeated(bool (ResistantPasses::*pass)())
    {
        for (std::size_t k = 0; k < y_.size() && (this->*pass)(); ++k) {
        }
        endPoints();
    }

    // A two-point peak or valley is split: each half moves to the median of itself, its outer
    // neighbour and the line through the two values beyond.
    bool split()
    {
        begin();
        const std::vector<double>& b = before_;
        for (std::size_t i = 2; i + 3 < y_.size(); ++i) {
            if (b[i] != b[i + 1])
                continue;
            const bool peak = b[i - 1] < b[i] && b[i + 2] < b[i + 1];
            const bool valley = b[i - 1] > b[i] && b[i + 2] > b[i + 1];
            if (!peak && !valley)
                continue;
            y_[i] = median3(b[i], b[i - 1], 3 * b[i - 1] - 2 * b[i - 2]);
            y_[i + 1] = median3(b[i + 1], b[i + 2], 3 * b[i + 2] - 2 * b[i + 3]);
        }
        return changed();
    }

    void hanning()
    {
        begin();
        for (std::size_t i = 1; i + 1 < y_.size(); ++i)
            y_[i] = (before_[i - 1] + 2 * before_[i] + before_[i + 1]) / 4;
    }

private:
    void begin() { std::copy(y_.begin(), y_.end(), before_.begin()); }

    bool changed() const
    {
        double change = 0;
        for (std::size_t i = 0; i < y_.size(); ++i)
            change += std::fabs(y_[i] - before_[i]);
        return change > 0;
    }

    std::vector<double>& y_;
    std::vector<double> before_;
};

} // namespace

TsStatus MovingMedian(std::span<const double> x, std::span<double> out, std::uint32_t length)
{
    if (sharesMemory(x, out))
        return TsSameVector;
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (!centredWindowFits(m, length))
        return TsBadLength;
    const std::span<const double> v = x.subspan(lead);
    SortedWindow window(v.first(length));
    fillMissing(out);
    const std::span<double> y = out.subspan(lead);
    // Each window's median stands at its centre (an even window: the right-hand middle place).
    const std::size_t h = (length - 1) / 2;
    for (std::size_t s = 0;; ++s) {
        y[s + length - 1 - h] = window.median();
        if (s + length == m)
            break;
        window.replace(v[s], v[s + length]);
    }
    if (length % 2 == 0) {
        const std::size_t q = length / 2;
        for (std::size_t t = q; t + q < m; ++t)
            y[t] = isMissing(y[t]) || isMissing(y[t + 1]) ? kMissing : (y[t] + y[t + 1]) / 2;
        y[m - q] = kMissing;
    }
    return TsOk;
}

TsStatus ResistantSmoothing(std::span<const double> x, std::span<double> out, std::uint32_t kind)
{
    if (kind > kSmooth3RSR)
        return TsBadMethod;
    const bool fives = kind == kSmooth5RSS || kind == kSmooth5RSSH;
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (m < (fives ? 5u : 3u))
        return TsTooFewValues;
    // The whole input is read before the output is written, so out may be x.
    std::vector<double> y(x.begin() + static_cast<std::ptrdiff_t>(lead), x.end());
    ResistantPasses passes(y);
    const auto smoothFirst = fives ? &ResistantPasses::medians5 : &ResistantPasses::medians3;
    passes.repeated(smoothFirst);
    if (m > 5) {
        if (kind == kSmooth3RSR) {
            for (int k = 0; k < kMaxResmoothings && passes.split(); ++k)
                passes.repeated(&ResistantPasses::medians3);
        } else {
            for (int k = 0; k < 2; ++k)
                if (passes.split())
                    passes.repeated(&ResistantPasses::medians3);
        }
    }
    if (kind == kSmooth3RSSH || kind == kSmooth5RSSH)
        passes.hanning();
    std::copy(y.begin(), y.end(), out.begin() + static_cast<std::ptrdiff_t>(lead));
    fillMissing(out.first(lead));
    return TsOk;
}

} // namespace sevorn
