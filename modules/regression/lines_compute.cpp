/*
 * Fits regression lines for the levels of a code column and rebuilds the filed fit for its
 * readers. ComputeLines takes Y, X, the codes and the row use from the record, codes the levels,
 * files them, and then runs the fit, whose numbers go back into the record as data blocks and a
 * typed result. LoadLinesStored goes the other way and turns them into one structure without
 * fitting again. The record links the two, so a change to the label width or the no-level mark on
 * the writing side must be matched on the reading side.
 */
#include "modules/regression/lines_compute.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/lines_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_plots.h"
#include "records/compreg_layout.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace ids = resource_ids::pelnor;
using namespace records::compreg;

using records::kMissing;
// Marks a row without a level in the filed index; LoadLinesStored turns it, like any negative
// value, into -1.
constexpr std::int32_t kNoLevel = -32768;

std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// The fit's blocks dropped: a failed fit leaves no fitted values for the plots to read.
void clearFit(records::CProcDoc& record)
{
    for (int entry : {kAFitted, kAInverse, kALeverages})
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
}

// Parameters run constant, X, intercept differences, slope differences, with level 0 as the
// baseline that gets no term. With three levels and separate intercepts, j = 2 and 3 name the
// intercepts of levels 1 and 2, and j = 4 and 5 give 4 - 3 = 1 and 5 - 3 = 2 for the slopes. With
// equal intercepts the slopes start at j = 2, so 2 - 1 = 1.
std::string parameterName(const std::string& x, const std::string& codes, const std::vector<std::string>& labels,
                          int levels, bool equalIntercepts, int j)
{
    if (j == 0)
        return mf::TrimBlanks(mf::LoadResString(ids::kConstant4));
    if (j == 1)
        return x;
    const auto label = [&](int level) {
        return level >= 0 && level < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(level)]
                                                                     : std::string();
    };
    if (!equalIntercepts && j <= levels)
        return codes + "=" + label(j - 1);
    return x + "*" + codes + "=" + label(j - (equalIntercepts ? 1 : levels));
}

} // namespace

int ComputeLines(records::CProcDoc& record, int reset)
{
    const std::size_t rows = RowsAtSetup(record);
    StartFit(record, kAMessage);
    // Runs ahead of the data checks, so that a return from one of them leaves no blocks of an
    // earlier fit behind.
    clearFit(record);

    const records::VariableEntry& yEntry = record.variableTable[kAY];
    const records::VariableEntry& xEntry = record.columnTable[kBX];
    const records::VariableEntry& codeEntry = record.columnTable[kBCodes];
    if (yEntry.characters() || xEntry.characters()) {
        record.errorMessageId = 1;
        return 0;
    }
    LinesInput input;
    input.y = RowNumbers(yEntry, rows);
    input.x = RowNumbers(xEntry, rows);
    input.use = RowNumbers(record.columnTable[kBRowUse], rows, 1.0);
    if (!HasValues(input.y)) {
        record.errorMessageId = 3;
        return 0;
    }
    // A constant X would be a multiple of the constant term, leaving no slope to estimate. The
    // excluded rows are fetched further down and play no part in this test.
    if (AllValuesEqual(input.y, input.use) || AllValuesEqual(input.x, input.use)) {
        record.errorMessageId = ids::kAllValuesEqual;
        return 0;
    }

    const std::vector<std::int32_t>& excluded = ExcludedRows(record, rows, reset != 0, kOptExcludedRows);
    input.excluded.assign(excluded.begin(), excluded.end());

    // Character codes trimmed of trailing blanks (a blank code is none), numeric codes as they are.
    const LinesLevels levels = codeEntry.characters()
                                   ? CodeLinesLevels(input.y, input.x, {}, textsOf(codeEntry, rows), input.use)
                                   : CodeLinesLevels(input.y, input.x, RowNumbers(codeEntry, rows), {}, input.use);
    std::vector<std::int32_t> index(rows, kNoLevel);
    for (std::size_t r = 0; r < rows && r < levels.level.size(); ++r)
        if (levels.level[r] >= 0)
            index[r] = levels.level[r];
    record.variableTable[kALevelIndex].data = index;
    record.variableTable[kALevelIndex].count = static_cast<std::int32_t>(rows);
    std::string texts;
    // Labels are joined without separators, so each must fill exactly kLevelCodeWidth characters
    // for label L to be found again at L times that width.
    for (const std::string& label : levels.labels)
        texts += padded(label, kLevelCodeWidth);
    record.variableTable[kALevelTexts].data = texts;
    record.variableTable[kALevelTexts].width = kLevelCodeWidth;
    record.variableTable[kALevelTexts].count = static_cast<std::int32_t>(levels.labels.size());
    // The level index and labels are already filed here, so this return keeps them although no fit
    // is run.
    if (levels.codedRows <= 1) {
        record.errorMessageId = ids::kAllValuesEqual;
        return 0;
    }
    const int k = static_cast<int>(levels.labels.size());
    // The coded rows and the levels are filed before the fit: a fit that fails leaves them.
    LinesResult coded = LoadLinesResult(record);
    coded.rows = levels.codedRows;
    coded.levels = k;
    FileLinesResult(record, coded);

    input.level = levels.level;
    input.levels = k;
    input.equalIntercepts = word(record, kOptEqualIntercepts) != 0;
    input.equalSlopes = word(record, kOptEqualSlopes) != 0;
    const LinesFit fit = FitRegressionLines(input);
    switch (fit.error) {
    case 0:
        break;
    case kLinesDependent: {
        record.errorMessageId = kLinesDependent;
        std::vector<std::string> labels;
        // Cut and trimmed as LoadLinesStored reads them back, so the message names the term as
        // LinesParameterName does.
        for (const std::string& label : levels.labels)
            labels.push_back(mf::TrimBlanks(label.substr(0, kLevelCodeWidth)));
        const std::string name = parameterName(mf::TrimBlanks(xEntry.expression), mf::TrimBlanks(codeEntry.expression),
                                               labels, k, input.equalIntercepts, fit.dependentColumn);
        record.variableTable[kAMessage].data = mf::LoadResString(ids::kError) + " " + name + " " + mf::LoadResString(ids::kIsALinear);
        // A fit that was tried and failed still returns 1; callers tell it from success by
        // errorMessageId.
        return 1;
    }
    default:
        record.errorMessageId = fit.error;
        return 1;
    }

    SetNumbers(record.variableTable[kAFitted], fit.fitted);
    SetNumbers(record.variableTable[kALeverages], fit.leverage);
    SetNumbers(record.variableTable[kAInverse], fit.inverse);
    // Replaces the provisional result that held the row and level counts.
    FileLinesResult(record, LinesResultOf(fit, k));
    return 1;
}

int CompregCompute(int slot, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? ComputeLines(*record, reset) : 0;
}

LinesStored LoadLinesStored(const records::CProcDoc& record)
{
    LinesStored s;
    const std::size_t rows = RowsAtSetup(record);
    s.y = mf::TrimBlanks(record.variableTable[kAY].expression);
    s.x = mf::TrimBlanks(record.columnTable[kBX].expression);
    s.codes = mf::TrimBlanks(record.columnTable[kBCodes].expression);
    s.equalIntercepts = word(record, kOptEqualIntercepts) != 0;
    s.equalSlopes = word(record, kOptEqualSlopes) != 0;
    s.result = LoadLinesResult(record);
    // Adding 0.5 before the truncating cast rounds to the nearest count, so 2.9999 would read as
    // 3. The clamp keeps a bad count from driving the label loop and the resize below.
    s.levels = std::clamp(static_cast<int>(s.result.levels + 0.5), 0, kMaxLevels);
    if (const std::string* texts = record.variableTable[kALevelTexts].characters())
        for (int L = 0; L < s.levels; ++L)
            s.labels.push_back(mf::TrimBlanks(mf::GetFixedString(*texts, kLevelCodeWidth, L)));
    // Without filed texts the labels become empty strings, which keeps one label per level.
    s.labels.resize(static_cast<std::size_t>(s.levels));

    const LinesResult& filed = s.result;
    LinesFit& f = s.fit;
    f.n = filed.rows;
    f.sse = filed.errorSS;
    f.sst = filed.totalSS;
    f.modelDf = filed.modelDf;
    f.errorDf = filed.errorDf;
    f.totalDf = filed.totalDf;
    f.durbinWatson = filed.durbinWatson;
    f.meanAbsolute = filed.meanAbsoluteError;
    std::copy(filed.estimation.begin(), filed.estimation.end(), f.residualTable.begin());
    // The table holds the estimation statistics from place 0 and the validation statistics from
    // place 6.
    std::copy(filed.validation.begin(), filed.validation.end(), f.residualTable.begin() + 6);
    const int p = static_cast<int>(filed.coefficients.size());
    f.parameters = p;
    f.coefficients = filed.coefficients;
    f.standardErrors = filed.standardErrors;
    f.sequentialSS = filed.sequentialSS;
    f.inverse = numbersOf(record.variableTable[kAInverse]);
    // A failed fit leaves no inverse, and the zero fill still gives readers a full p x p block, 25
    // values for five parameters.
    f.inverse.resize(static_cast<std::size_t>(p * p), 0.0);

    s.observed = RowNumbers(record.variableTable[kAY], rows);
    s.fitted = RowNumbers(record.variableTable[kAFitted], rows);
    s.leverage = RowNumbers(record.variableTable[kALeverages], rows);
    s.rowUse = RowNumbers(record.columnTable[kBRowUse], rows, 1.0);
    s.xValues = RowNumbers(record.columnTable[kBX], rows);
    s.level.assign(rows, -1);
    // Indexes outside 0 to levels - 1 stay at -1, so a level taken from here can index the labels
    // directly.
    if (const std::vector<std::int32_t>* index = record.variableTable[kALevelIndex].flags())
        for (std::size_t r = 0; r < rows && r < index->size(); ++r)
            if ((*index)[r] >= 0 && (*index)[r] < s.levels)
                s.level[r] = (*index)[r];
    s.excluded.assign(rows, 0);
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        for (std::size_t r = 0; r < rows && r < flags->size(); ++r)
            s.excluded[r] = (*flags)[r] != 0 ? 1 : 0;
    return s;
}

std::string LinesParameterName(const LinesStored& stored, int j, int width)
{
    std::string name = parameterName(stored.x, stored.codes, stored.labels, stored.levels, stored.equalIntercepts, j);
    if (width > 0)
        name = padded(name, static_cast<std::size_t>(width));
    return name;
}

} // namespace briskel
