/*
 * Runs one smoother, or two in sequence, and reports any refusal as a plain false with the whole
 * output missing. ApplySmoothers hands each choice to smooth, which maps the kind to a routine;
 * the second pass reads a copy of the first pass's result.
 */
#include "modules/timeseries/smoothers.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "modules/timeseries/exponential_smoothing.h"
#include "modules/timeseries/moving_averages.h"
#include "modules/timeseries/running_medians.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

constexpr std::uint32_t kSpencerShort = 15;
constexpr std::uint32_t kSpencerLong = 21;

std::uint32_t lengthOf(const SmootherChoice& choice)
{
    // A negative length would turn into a huge unsigned one; it is passed on as 0.
    return static_cast<std::uint32_t>(std::max(choice.length, 0));
}

// One smoother from x into out; TsOk or the routine's refusal.
TsStatus smooth(std::span<const double> x, std::span<double> out, const SmootherChoice& choice)
{
    switch (choice.kind) {
    case kNoSmoother:
        std::copy(x.begin(), x.end(), out.begin());
        return TsOk;
    case kSimpleMovingAverage:
        return CenteredMovingAverage(x, out, lengthOf(choice));
    case kSpencer15Term:
        return SpencersMovingAverage(x, out, kSpencerShort);
    case kSpencer21Term:
        return SpencersMovingAverage(x, out, kSpencerLong);
    case kHenderson:
        return HendersonsMovingAverage(x, out, lengthOf(choice));
    case kEwma:
        return SingleExponentialSmoothing(x, out, choice.alpha, StartFirstValue, nullptr);
    default:
        if (choice.kind >= kFirstResistant && choice.kind <= kLastSmootherKind)
            return ResistantSmoothing(x, out, static_cast<std::uint32_t>(choice.kind - kFirstResistant));
        return TsBadMethod;
    }
}

} // namespace

bool ApplySmoothers(std::span<const double> input, std::span<double> output, const SmootherChoice& first,
                    const SmootherChoice& second)
{
    const auto fail = [&] {
        std::fill(output.begin(), output.end(), records::kMissing);
        return false;
    };
    try {
        if (smooth(input, output, first) != TsOk)
            return fail();
        if (second.kind == kNoSmoother)
            return true;
        // The second smoother writes into output, so it reads from a copy. Its allocation is
        // inside the try block, and running out of memory ends like a refusal.
        const std::vector<double> work(output.begin(), output.end());
        const auto last = std::find_if_not(work.rbegin(), work.rend(), records::isMissing);
        // One past the last value the first smoother defined; 0 when it defined none.
        const auto length = static_cast<std::size_t>(work.rend() - last);
        std::fill(output.begin() + static_cast<std::ptrdiff_t>(length), output.end(), records::kMissing);
        if (smooth(std::span(work).first(length), output.first(length), second) != TsOk)
            return fail();
        return true;
    } catch (const std::bad_alloc&) {
        return fail();
    }
}

} // namespace sevorn
