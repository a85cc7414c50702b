// The computation of General Linear Models: the record's variables and model text turned into
// the fit's input, the fit run for every dependent variable (the response shown last), and its
// results filed in the record's blocks for the panes, Save Results and the interpretive text.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/record_values.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;

constexpr int kTooManyEffectsWarning = 256;

// Returns a reference, so the same call reads an option and assigns it. The index goes to the
// option block unchecked and must be one of its kOpt positions.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The values of a variable entry row by row: numbers as they are, missing where there are none.
std::vector<double> numbersOf(const records::VariableEntry& entry, std::size_t rows)
{
    // The vector starts out all missing and the data is laid over it: 7 stored values for 10 rows
    // leave the last 3 missing, and values past the row count are dropped.
    std::vector<double> values(rows, kGlmMissing);
    if (const std::vector<double>* data = entry.numbers())
        std::copy_n(data->begin(), std::min(rows, data->size()), values.begin());
    return values;
}

// The values of a variable entry's first rows as they are kept, without a copy; the rows past
// its data are missing.
std::span<const double> presentRows(const records::VariableEntry& entry, std::size_t rows)
{
    // The span points into the entry's own vector, so it may be used only until the entry's data
    // is replaced. An entry without numbers gives an empty span.
    const std::vector<double>* data = entry.numbers();
    return data ? std::span<const double>(*data).first(std::min(rows, data->size())) : std::span<const double>();
}

// Every value that is present on a row with nonzero row weight is the same one (or there is none).
bool allPresentValuesEqual(std::span<const double> values, const std::vector<double>& rowWeight)
{
    // The first value that counts becomes the yardstick for the rest: 5, missing, 5 gives true,
    // and 5, 6 gives false at the second row. Rows past the end of rowWeight count as weighted.
    bool seen = false;
    double first = 0.0;
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (values[row] == kGlmMissing || (row < rowWeight.size() && rowWeight[row] == 0.0))
            continue;
        if (!seen) {
            seen = true;
            first = values[row];
        } else if (values[row] != first) {
            return false;
        }
    }
    return true;
}

std::string padded(std::string text, std::size_t width)
{
    // Resizing cuts a longer text as well as filling a shorter one, so each piece has exactly the
    // given width and item n of a joined text starts at n times that width.
    text.resize(width, ' ');
    return text;
}

void setDoubles(records::VariableEntry& entry, std::vector<double> values)
{
    // The count is taken before the move, because the moved-from vector can no longer be asked for
    // its size.
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

void setIntegers(records::VariableEntry& entry, std::vector<std::int32_t> values)
{
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

// The use vector: the row-excluded flags, the hypothesis matrix and the error-term codes, kept
// across computations unless a rebuild is asked for or the row count changed.
std::vector<std::int32_t>& useVector(records::CProcDoc& record, std::size_t rows, bool rebuild)
{
    // The flags are rounded up to an even number of integers, so 7 rows take 8 places. The matrix
    // doubles that follow, two integers each, then start at an even index.
    const std::size_t even = rows + (rows & 1U);
    const std::size_t size = even + kUseVectorTail;
    records::VariableEntry& entry = record.exclusionEntry;
    std::vector<std::int32_t>* flags = entry.flags();
    // The stored vector is reused only when both its real size and the entry's count match the
    // expected size. The user's exclusions, matrix and codes then survive the new computation.
    if (!rebuild && flags && flags->size() == size && static_cast<std::size_t>(entry.count) == size)
        return *flags;
    std::vector<std::int32_t> fresh(size, 0);
    // Zeros mean no excluded rows and an empty matrix. The part behind the matrix holds the
    // error-term codes, which start at 1 instead.
    std::fill(fresh.begin() + static_cast<std::ptrdiff_t>(even + 2 * kHypothesisDoubles), fresh.end(), 1);
    entry.data = std::move(fresh);
    entry.count = static_cast<std::int32_t>(size);
    // The excluded count must agree with the flags, and the fresh flags exclude no row.
    word(record, kOptExcludedCount) = 0;
    // The flags are fetched anew because the assignment above replaced whatever vector the earlier
    // pointer referred to.
    return *entry.flags();
}

// Besides building the fit's input, this files the coded levels, their counts and their labels in
// the record. Factors go in with the categorical ones first and the quantitative ones after them;
// fileModelBlocks relies on that order when it takes every factor past levelCounts.size() as
// quantitative.
GlmInput inputOf(records::CProcDoc& record, std::size_t rows, const std::vector<std::string>& lines,
                 std::vector<double> rowWeight, const std::vector<std::int32_t>& use, int& totalLevels)
{
    const int c = word(record, kOptCategoricalCount);
    const int q = word(record, kOptQuantitativeCount);
    GlmInput input;
    input.modelLines = lines;
    input.constant = word(record, kOptConstant) != 0;
    input.rowWeight = std::move(rowWeight);
    // Only the row flags are taken. The padding place, the matrix and the codes behind them stay
    // out, and the use vector must hold at least this many entries.
    input.excluded.assign(use.begin(), use.begin() + static_cast<std::ptrdiff_t>(rows));
    if (!record.variableTable[kAWeight].expression.empty())
        input.weight = numbersOf(record.variableTable[kAWeight], rows);

    // Categorical factors: levels in sorted order of their values, labels after one another.
    std::string labels;
    std::vector<std::int32_t> levelCounts;
    totalLevels = 0;
    for (int i = 0; i < c; ++i) {
        const records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(i)];
        LevelCoding coding = entry.characters()
                                 ? CodeTextLevels(textsOf(entry, rows))
                                 : CodeNumericLevels(numbersOf(entry, rows), mf::moduleContext().numericProfile());
        // The levels are copied here because the original is moved into the record at the end of
        // the pass. Swapping the two steps would hand the fit an empty factor.
        input.factors.push_back(coding.level);
        input.levelCounts.push_back(static_cast<int>(coding.labels.size()));
        levelCounts.push_back(static_cast<std::int32_t>(coding.labels.size()));
        // Labels are cut and filled to one width and stored without separators, so a reader finds
        // a level's label from the counts of the factors before it. With counts 3 and 2, the
        // second factor's first label is piece 3, counting from 0.
        for (const std::string& label : coding.labels)
            labels += padded(label.substr(0, kLevelLabelWidth), kLevelLabelWidth);
        totalLevels += static_cast<int>(coding.labels.size());
        setDoubles(record.columnTable[static_cast<std::size_t>(kBFactorLevelsFirst + i)], std::move(coding.level));
    }
    // The block has a fixed length of 256, and places past the last categorical factor hold 0.
    levelCounts.resize(256, 0);
    setIntegers(record.columnTable[kBLevelCounts], std::move(levelCounts));
    record.columnTable[kBLevelLabels].data = std::move(labels);
    record.columnTable[kBLevelLabels].width = kLevelLabelWidth;
    // Columns 0 to c-1 hold the categorical factors and columns c to c+q-1 the quantitative ones.
    for (int k = c; k < c + q; ++k)
        input.factors.push_back(numbersOf(record.columnTable[static_cast<std::size_t>(k)], rows));
    return input;
}

// The fit's blocks that do not depend on the response: effects, columns, rows.
void fileModelBlocks(records::CProcDoc& record, const GlmFit& fit, const std::vector<std::string>& lines,
                     const GlmInput& input, std::size_t rows)
{
    const int ne = static_cast<int>(lines.size());
    std::string names, labels;
    // These blocks have one place per effect and hold 0 past the last one. GLMCompute turns away
    // models with more than kMaxEffects lines before it gets here.
    std::vector<std::int32_t> kinds(256, 0), df(256, 0), effectiveDf(256, 0);
    for (int e = 0; e < ne; ++e) {
        names +=
            padded(mf::TrimBlanks(lines[static_cast<std::size_t>(e)]).substr(0, kEffectNameWidth), kEffectNameWidth);
        // The fit may describe fewer effects than the model has lines. Such a line still gets its
        // name filed, but no label, and its kind and degrees of freedom stay 0.
        if (static_cast<std::size_t>(e) < fit.effects.size()) {
            const GlmEffect& effect = fit.effects[static_cast<std::size_t>(e)];
            labels += padded(effect.label, kEffectNameWidth);
            kinds[static_cast<std::size_t>(e)] = effect.kind;
            df[static_cast<std::size_t>(e)] = effect.df;
            effectiveDf[static_cast<std::size_t>(e)] = effect.effectiveDf;
        }
    }
    record.columnTable[kBModelText].data = std::move(names);
    record.columnTable[kBModelLabels].data = std::move(labels);
    setIntegers(record.columnTable[kBEffectKinds], std::move(kinds));
    setIntegers(record.columnTable[kBEffectDf], std::move(df));
    setIntegers(record.variableTable[kAEffectiveDf], std::move(effectiveDf));
    setIntegers(record.variableTable[kARowStatus], std::vector<std::int32_t>(fit.status.begin(), fit.status.end()));
    setIntegers(record.columnTable[kBAliased], std::vector<std::int32_t>(fit.aliased.begin(), fit.aliased.end()));
    setDoubles(record.variableTable[kAColumnMeans], fit.columnMeans);
    setDoubles(record.variableTable[kAInverse], fit.inverse);

    // The quantitative factors' plain means over the rows used.
    const int c = static_cast<int>(input.levelCounts.size());
    // Places count from the first quantitative factor: with 2 categorical factors, factor 3 goes
    // to place 1.
    std::vector<double> quantitativeMeans(256, 0.0);
    for (std::size_t k = static_cast<std::size_t>(c); k < input.factors.size(); ++k) {
        double sum = 0.0;
        int count = 0;
        // A row counts when its fit status is 0 and its row weight is not zero. The weight only
        // decides whether the row takes part and does not scale its value; with no such row the
        // mean is filed as 0.
        for (std::size_t row = 0; row < rows && row < fit.status.size(); ++row)
            if (fit.status[row] == 0 && (input.rowWeight.empty() || input.rowWeight[row] != 0.0)) {
                sum += input.factors[k][row];
                ++count;
            }
        if (k - static_cast<std::size_t>(c) < quantitativeMeans.size())
            quantitativeMeans[k - static_cast<std::size_t>(c)] = count ? sum / count : 0.0;
    }
    setDoubles(record.variableTable[kAQuantitativeMeans], std::move(quantitativeMeans));

    // The reference level of each row's cell, for every nested effect in model order.
    std::vector<double> nested;
    for (std::size_t e = 0; e < fit.effects.size(); ++e)
        if ((fit.effects[e].kind == kCategoricalNested || fit.effects[e].kind == kMixedNested) &&
            e < fit.nestedReference.size())
            nested.insert(nested.end(), fit.nestedReference[e].begin(), fit.nestedReference[e].end());
    // Without nested effects the block is emptied, or the levels of an earlier model would stay in
    // the record.
    if (nested.empty())
        record.columnTable[kBNestedReference].freeData();
    else
        setDoubles(record.columnTable[kBNestedReference], std::move(nested));
}

// The result block of one dependent variable.
std::vector<double> resultBlock(const GlmFit& fit)
{
    return ResponseResultBlock(ResponseResultOf(fit), fit.p, static_cast<int>(fit.effects.size()));
}

void fileShownResponse(records::CProcDoc& record, const GlmFit& fit)
{
    records::VariableEntry& fitted = record.variableTable[kAFitted];
    double low = 0.0, high = 0.0;
    bool any = false;
    // The first value present seeds both limits, so the starting zeros never enter them: fitted
    // values 4, missing, 7 give 4 and 7. If no row has a fitted value, both limits are filed as
    // missing.
    for (double v : fit.fitted)
        if (v != kGlmMissing) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    setDoubles(fitted, fit.fitted);
    fitted.minimum = any ? low : kGlmMissing;
    fitted.maximum = any ? high : kGlmMissing;
    setDoubles(record.variableTable[kALeverage], fit.leverage);
}

// r x r blocks over the responses in the order fitted, rearranged into the dependent
// variables' order.
std::vector<double> inDependentOrder(const std::vector<double>& blocks, const std::vector<int>& fitted)
{
    // With fitted = {2, 0, 1}, r is 3 and the element at row 0, column 1 (index 1) belongs to
    // dependents 2 and 0, so it moves to 2 * 3 + 0 = 6. The list must be a permutation of 0 to r-1
    // and must not be empty, since the outer loop advances by r * r.
    const std::size_t r = fitted.size();
    std::vector<double> ordered(blocks.size(), 0.0);
    for (std::size_t b = 0; b + r * r <= blocks.size(); b += r * r)
        for (std::size_t i = 0; i < r; ++i)
            for (std::size_t k = 0; k < r; ++k)
                ordered[b + static_cast<std::size_t>(fitted[i]) * r + static_cast<std::size_t>(fitted[k])] =
                    blocks[b + i * r + k];
    return ordered;
}

std::string linearDependence(const std::string& label)
{
    return mf::LoadResString(ids::kError) + " effect " + mf::TrimBlanks(label) + " " + mf::LoadResString(ids::kIsALinear);
}

} // namespace

// Each call returns the same object, created on the first call, so what one caller puts there is
// seen by the others and lasts between computations.
GlmHandOver& handOver()
{
    static GlmHandOver state;
    return state;
}

// GLMCompute empties this text just before its fits and fills it when a fit reports a linearly
// dependent effect. If several fits do, the text of the last one stays.
std::string& dependenceText()
{
    static std::string text;
    return text;
}

// The pieces are joined with nothing between them, so a model line may begin in one piece and end
// in the next. Their order must not change.
std::string modelTextOf(const records::CProcDoc& record)
{
    std::string text = record.columnTable[kBModelText].expression;
    for (int piece : {kAModelPiece1, kAModelPiece2, kAModelPiece3, kAModelPiece4})
        text += record.variableTable[static_cast<std::size_t>(piece)].expression;
    return text;
}

// Returns 0 when there is no record or the input is turned away before any fit, and 1 once the
// fits have run. A fit may still have failed then, so errorMessageId has to be looked at as well.
int GLMCompute(int slot, int rebuild)
{
    records::CProcDoc* found = mf::recordOf(slot);
    if (!found)
        return 0;
    records::CProcDoc& record = *found;
    // This comes before the checks, so the kept means are dropped even if the computation then
    // stops early.
    ForgetLeastSquaresMeans(record);
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const int d = std::clamp<int>(word(record, kOptDependentCount), 0, kMaxDependents);
    const int c = word(record, kOptCategoricalCount);
    const int q = word(record, kOptQuantitativeCount);
    std::vector<double> rowWeight = numbersOf(record.columnTable[kBRowWeights], rows);
    // A column without numbers came back as all missing, so it is replaced by weight 1 for every
    // row.
    if (!record.columnTable[kBRowWeights].numbers())
        rowWeight.assign(rows, 1.0);

    // Every dependent variable needs data, and neither they nor the quantitative factors may
    // take a single value.
    if (d == 0) {
        record.errorMessageId = 3;
        return 0;
    }
    std::vector<std::vector<double>> responses;
    for (int j = 0; j < d; ++j) {
        responses.push_back(numbersOf(record.variableTable[static_cast<std::size_t>(j)], rows));
        if (std::none_of(responses.back().begin(), responses.back().end(), [](double v) { return v != kGlmMissing; })) {
            record.errorMessageId = 3;
            return 0;
        }
    }
    // One response with a single value is enough to stop. The row weights are still needed here,
    // so this check and the next must stay above the call that moves them into the input.
    bool allEqual = std::any_of(responses.begin(), responses.end(),
                                [&](const std::vector<double>& values) { return allPresentValuesEqual(values, rowWeight); });
    for (int k = c; k < c + q && !allEqual; ++k)
        allEqual = allPresentValuesEqual(presentRows(record.columnTable[static_cast<std::size_t>(k)], rows), rowWeight);
    if (allEqual) {
        record.errorMessageId = ids::kAllValuesEqual;
        return 0;
    }
    std::vector<std::int32_t>& use = useVector(record, rows, rebuild != 0);
    // The error-term codes are the last 256 integers of the use vector; a copy goes to the
    // record's own block.
    const std::size_t codesAt = use.size() - 256;
    setIntegers(record.variableTable[kAErrorTerms],
                std::vector<std::int32_t>(use.begin() + static_cast<std::ptrdiff_t>(codesAt), use.end()));

    const std::vector<std::string> lines = textLines(modelTextOf(record));
    if (lines.size() > static_cast<std::size_t>(kMaxEffects)) {
        mf::ShowWarning("Cannot exceed " + std::to_string(kTooManyEffectsWarning) + " effects.");
        record.errorMessageId = ids::kModelNotValid;
        return 0;
    }
    word(record, kOptEffectCount) = static_cast<std::int32_t>(lines.size());

    int totalLevels = 0;
    GlmInput input = inputOf(record, rows, lines, std::move(rowWeight), use, totalLevels);
    if (word(record, kOptMultivariate) != 0) {
        // Responses fitted together use only the rows where every one of them is present.
        for (std::size_t row = 0; row < rows; ++row)
            if (std::any_of(responses.begin(), responses.end(),
                            [&](const std::vector<double>& values) { return values[row] == kGlmMissing; }))
                for (std::vector<double>& values : responses)
                    values[row] = kGlmMissing;
    }

    // The choice kept in the record may exceed the present number of dependents: with 3 of them, 5
    // becomes 2.
    const int shown = std::clamp<int>(word(record, kOptResponseShown), 0, std::max(d - 1, 0));
    std::vector<int> order;
    // With 3 dependents and number 0 shown, the order of fitting is 1, 2, 0.
    for (int j = 0; j < d; ++j)
        if (j != shown)
            order.push_back(j);
    order.push_back(shown);
    dependenceText().clear();
    int error = 0;
    const bool multivariate = word(record, kOptMultivariate) != 0 && d > 1;
    // Only a joint fit fills these two blocks, so they are emptied first; otherwise the matrices
    // of an earlier multivariate run would remain after a run without one.
    record.columnTable[kBTypeIMatrices].freeData();
    record.columnTable[kBTypeIIIMatrices].freeData();
    for (int j : order) {
        // A response fitted alone is not needed again: it is handed over without a copy.
        input.response = multivariate ? responses[static_cast<std::size_t>(j)]
                                      : std::move(responses[static_cast<std::size_t>(j)]);
        // The responses fitted jointly: the one shown first, then the others in order.
        std::vector<int> joint{j};
        // The same input serves all passes, so what depends on the response is set anew in each.
        input.otherResponses.clear();
        if (multivariate && j == shown)
            for (int other = 0; other < d; ++other)
                if (other != shown) {
                    joint.push_back(other);
                    input.otherResponses.push_back(responses[static_cast<std::size_t>(other)]);
                }
        const GlmFit fit = FitGlm(input);
        if (joint.size() > 1) {
            // The list joint gives the dependent behind each position of the fit: with 3
            // dependents and number 1 shown it is {1, 0, 2}.
            setDoubles(record.columnTable[kBTypeIMatrices], inDependentOrder(fit.typeIMatrices, joint));
            setDoubles(record.columnTable[kBTypeIIIMatrices], inDependentOrder(fit.typeIIIMatrices, joint));
        }
        if (fit.error == ids::kLinearlyDependent && fit.dependentEffect >= 0)
            dependenceText() = linearDependence(fit.effects[static_cast<std::size_t>(fit.dependentEffect)].label);
        // The first error met is the one reported, and the remaining responses are still fitted.
        if (fit.error != 0 && error == 0)
            error = fit.error;
        if (j == shown) {
            word(record, kOptColumnCount) = fit.p;
            word(record, kOptEstimableCount) = fit.estimable;
            word(record, kOptLastUsedRow) = fit.lastUsedRow;
            fileModelBlocks(record, fit, lines, input, rows);
            fileShownResponse(record, fit);
        }
        // The block's place goes by the dependent's own number, not by the pass, so the order of
        // fitting does not matter to readers.
        setDoubles(record.variableTable[static_cast<std::size_t>(kAResultsFirst + j)], resultBlock(fit));
    }
    // Without an error this stores 0, which also clears the message of an earlier computation.
    record.errorMessageId = error;
    return 1;
}

} // namespace briskel
