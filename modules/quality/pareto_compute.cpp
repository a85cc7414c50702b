/*
 * Turns a variable into Pareto classes in two stages. TabulateParetoObservations sorts raw
 * observations and counts runs of equal values; ComputePareto takes such counts, or counts
 * tabulated beforehand, multiplies them by the weights, orders the scores and may fold the
 * smallest into one class. The parallel vectors keep the classes in input order, and the display
 * order is held apart as indexes in shown. Errors come back as errorId, to be checked before the
 * other members are read, because an early return leaves them partly filled.
 */
#include "modules/quality/pareto_compute.h"

#include <algorithm>
#include <cmath>

#include "kit/sample_statistics.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"

namespace quental {
namespace {

constexpr std::size_t kLabelWidth = 20;

std::string cut(std::string text)
{
    if (text.size() > kLabelWidth)
        text.resize(kLabelWidth);
    return text;
}

bool blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

ParetoTally TabulateParetoObservations(const ParetoObservations& observations)
{
    ParetoTally tally;
    if (observations.character) {
        const std::vector<std::string>& texts = observations.texts;
        std::size_t width = 1;
        for (const std::string& t : texts)
            width = std::max(width, t.size());
        // The sort takes one packed buffer of fixed-width rows, so each text is padded to the
        // longest. Starting the width at 1 keeps the rows from having no width when the texts are
        // all empty.
        std::string packed;
        for (const std::string& t : texts) {
            std::string padded = t;
            padded.resize(width, ' ');
            packed += padded;
        }
        const std::vector<int> order = orvan::SortLevelCodes(packed, static_cast<int>(texts.size()),
                                                             static_cast<int>(width), true);
        const std::string* previous = nullptr;
        for (int i : order) {
            const std::string& t = texts[static_cast<std::size_t>(i)];
            if (blank(t))
                continue;
            // Equal texts are neighbours after the sort, so comparing with the last kept text is
            // enough to start a class. The whole text is compared and just the label is cut, so
            // two classes can show the same 20 characters.
            if (!previous || orvan::CompareLevelCodes(*previous, t) != 0) {
                tally.counts.push_back(0.0);
                tally.labels.push_back(cut(t));
            }
            tally.counts.back() += 1.0;
            previous = &t;
        }
        return tally;
    }
    const std::vector<double>& values = observations.numbers;
    const std::vector<int> order = orvan::SortValues(values, true);
    bool started = false;
    double previous = 0.0;
    for (int i : order) {
        const double v = values[static_cast<std::size_t>(i)];
        if (records::isMissing(v))
            continue;
        // started is needed because previous begins at 0.0: a first value of 0 would otherwise
        // open no class, and back() would be called on an empty vector.
        if (!started || v != previous) {
            tally.counts.push_back(0.0);
            tally.labels.push_back(v == std::trunc(v) && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(v))
                                                                                : cut(modframework::FormatNumber(v, 16)));
        }
        tally.counts.back() += 1.0;
        started = true;
        previous = v;
    }
    return tally;
}

ParetoClasses ComputePareto(const std::vector<double>& counts, const std::vector<std::string>& labels,
                            const std::vector<double>* weights, const ParetoSettings& settings,
                            const std::string& otherLabel)
{
    ParetoClasses p;
    for (std::size_t j = 0; j < counts.size(); ++j) {
        const double count = counts[j];
        // Without weights each score equals its count. A weights vector that is too short counts
        // as missing, which drops the row.
        const double weight = weights ? (j < weights->size() ? (*weights)[j] : records::kMissing) : 1.0;
        if (records::isMissing(count) || records::isMissing(weight))
            continue;
        // A negative count or weight would give negative scores and percents beyond 100.
        if (count < 0.0 || weight < 0.0) {
            p.errorId = kParetoNegative;
            return p;
        }
        // Dropped rows leave no gap: the counts 4, missing, 2 become classes 0 and 1, and class 1
        // takes its label from row 2.
        p.counts.push_back(count);
        p.weights.push_back(weight);
        p.scores.push_back(count * weight);
        p.labels.push_back(j < labels.size() ? cut(labels[j]) : std::string());
        p.totalCount += count;
        p.totalScore += count * weight;
    }
    if (p.counts.empty()) {
        p.errorId = kParetoNoData;
        return p;
    }
    p.distinctClasses = static_cast<int>(p.counts.size());
    // Ascending with ties in class order, shown from the end: the later of equal classes first.
    const std::vector<int> ascending = orvan::SortValues(p.scores, true);
    p.shown.assign(ascending.rbegin(), ascending.rend());
    if (settings.combine != kCombineNone) {
        const int k = static_cast<int>(p.shown.size());
        int kept = 0;
        for (; kept < k; ++kept) {
            const double score = p.scores[static_cast<std::size_t>(p.shown[static_cast<std::size_t>(kept)])];
            const bool stays = settings.combine == kCombineCounts     ? score >= settings.countThreshold
                               : settings.combine == kCombinePercents ? p.totalScore != 0.0 &&
                                                                            100.0 * score / p.totalScore >=
                                                                                settings.percentThreshold
                                                                      : kept < k - settings.smallestClasses;
            if (!stays)
                break;
        }
        // Scores 5, 9, 5, 1 are shown as classes 1, 2, 0, 3. With a count threshold of 6 just
        // class 1 stays, so class 2 becomes the slot and holds 5 + 5 + 1 = 11. It remains last
        // although 11 exceeds 9. The totals need no change, since folding keeps their sum.
        if (kept < k) {
            const auto slot = static_cast<std::size_t>(p.shown[static_cast<std::size_t>(kept)]);
            for (int j = kept + 1; j < k; ++j) {
                const auto from = static_cast<std::size_t>(p.shown[static_cast<std::size_t>(j)]);
                p.counts[slot] += p.counts[from];
                p.scores[slot] += p.scores[from];
            }
            p.labels[slot] = otherLabel;
            p.shown.resize(static_cast<std::size_t>(kept) + 1);
            p.other = true;
        }
    }
    // Taken after combining, so when no class stays the top class is the combined one.
    p.topClass = p.shown.front();
    const auto top = static_cast<std::size_t>(p.topClass);
    p.topCount = p.counts[top];
    p.topScore = p.scores[top];
    p.topPercent = p.totalScore != 0.0 ? 100.0 * p.topScore / p.totalScore : 0.0;
    return p;
}

} // namespace quental
