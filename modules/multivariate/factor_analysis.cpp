/*
 * Runs a factor analysis on one analysis record and turns what is filed there into pane texts and
 * savable columns. ComputeFactorAnalysis reads the settings and variables from the record, has
 * them extracted in factor mode and files the matrices in the record's column table. The texts and
 * FactorSavedValues work from the record alone, so they need a computation to have gone before.
 * They also share its layouts: the unrotated loadings are read as rows of p values, one per
 * variable, the rotated ones as rows of m values, one per kept factor.
 */
#include "modules/multivariate/factor_analysis.h"

#include <algorithm>
#include <cstdint>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/factor_layout.h"
#include "records/missing_value.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {
namespace {

namespace ids = resource_ids::norbex;

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;
namespace fa = records::factor;

const std::string kLineEnd = "\r\n";

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int variableCount(const records::CProcDoc& record)
{
    // The count serves as loop bound and matrix width below, so a negative or oversized one is cut
    // to what the variable table can hold.
    return std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
}

int keptFactors(const records::CProcDoc& record)
{
    // A factor index at or beyond p would run into the next variable's row of the p-wide loadings,
    // so the kept number is held to the variable count.
    return std::clamp<int>(word(record, pc::kOptKept), 0, variableCount(record));
}

// The second half of the communalities block: the final ones after extraction.
std::vector<double> finalCommunalities(const records::CProcDoc& record)
{
    // The block holds p initial values and then p final ones: with p = 3 the result is elements 3
    // to 5. A block shorter than 2p, such as an empty one, gives an empty vector instead of a read
    // past its end.
    const std::vector<double>& both = ResultBlock(record, multv::kBlockCommunalities);
    const auto p = static_cast<std::size_t>(variableCount(record));
    return both.size() >= 2 * p ? std::vector<double>(both.begin() + static_cast<std::ptrdiff_t>(p), both.end())
                                : std::vector<double>();
}

} // namespace

FactorSettings FactorSettingsOf(const records::CProcDoc& record)
{
    FactorSettings settings;
    settings.method = word(record, fa::kOptMethod);
    settings.rotation = word(record, fa::kOptRotation);
    settings.maxIterations = word(record, fa::kOptMaxIterations);
    settings.tolerance = record.optionValue(fa::kValueTolerance);
    settings.communalityGiven = word(record, fa::kOptCommunalityGiven) != 0;
    // When the words say a column is given but its numbers are not there, communalityGiven stays
    // true and the column stays empty. CheckCommunalityColumn refuses such a column for any p
    // above 0.
    if (settings.communalityGiven)
        if (const std::vector<double>* column = record.columnTable[multv::kCommunalityEntry].numbers())
            settings.communalityColumn = *column;
    return settings;
}

void ComputeFactorAnalysis(records::CProcDoc& record)
{
    // The spans own no data, so what they view has to stay in place until the extraction is done;
    // the record is written only after that.
    const std::vector<std::span<const double>> columns = RecordColumns(record);
    Extraction x;
    const FactorSettings factors = FactorSettingsOf(record);
    // Without columns the extraction is skipped, but the filing below still runs. The error id is
    // handed on that way, and the four blocks assigned here lose the values of an earlier run.
    if (columns.empty()) {
        x.errorId = kNotEnoughData;
    } else {
        const int rows = std::max<int>(record.rowsAtSetup, 0);
        x = ExtractComponents(columns, rows, PcompSettingsOf(record), &factors);
    }
    StoreExtraction(record, x);
    std::vector<double> communalities = x.initialCommunalities;
    // Padding the initial values to exactly p cells makes the final ones start at index p, where
    // finalCommunalities looks for them. With p = 3 and no initial values the block is three
    // missing values followed by the final communalities.
    communalities.resize(static_cast<std::size_t>(x.p), records::kMissing);
    communalities.insert(communalities.end(), x.finalCommunalities.begin(), x.finalCommunalities.end());
    auto& table = record.columnTable;
    table[multv::kBlockCommunalities].data = std::move(communalities);
    table[fa::kBlockRotated].data = x.rotated.loadings;
    table[fa::kBlockTransformation].data = x.rotated.transformation;
    table[fa::kBlockRotatedCommunalities].data = x.rotated.communalities;
}

std::string ExtractionStatisticsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    std::string text;
    text.reserve(10240);
    text += mf::LoadResString(fa::text::kExtractionHeading) + kLineEnd + kLineEnd;
    // The width passed is p although only the kept factors are shown, because each stored row has
    // a place for all p components.
    text += LoadingsTable(record, ResultBlock(record, multv::kBlockWeights), variableCount(record),
                          keptFactors(record), fa::text::kFactorColumn, pageWidth);
    return text + CommunalityTable(record, finalCommunalities(record), fa::text::kCommunalityTitle,
                                   fa::text::kVariableColumn);
}

std::string RotationStatisticsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    std::string text;
    text.reserve(10240);
    // The rotation is added to a message id below, so a value outside 0 to 3 would load some
    // unrelated string.
    const int rotation = std::clamp<int>(word(record, fa::kOptRotation), 0, 3);
    text += mf::LoadResString(fa::text::kRotationHeading) + mf::LoadResString(fa::text::kNoRotation + rotation) +
            " " + mf::LoadResString(fa::text::kRotationHeadingEnd) + kLineEnd + kLineEnd;
    const int m = keptFactors(record);
    // The rotated matrix has only the kept factors in each row, so m is both its width and the
    // number of columns shown.
    text += LoadingsTable(record, ResultBlock(record, fa::kBlockRotated), m, m, fa::text::kRotatedFactorColumn,
                          pageWidth);
    return text + CommunalityTable(record, ResultBlock(record, fa::kBlockRotatedCommunalities),
                                   fa::text::kCommunalityTitle, fa::text::kVariableColumn);
}

std::string FactorScoresText(const records::CProcDoc& record, int pageWidth)
{
    return ScoresTable(record, fa::text::kScoresHeading, fa::text::kRotatedFactorColumn, fa::text::kMatrixNoScores,
                       pageWidth);
}

std::vector<std::vector<std::vector<double>>> FactorSavedValues(const records::CProcDoc& record)
{
    const int p = variableCount(record);
    const int m = keptFactors(record);
    // A saved column holds either one value per sheet row or one per variable, so it must be long
    // enough for both: 3 rows and 5 variables give 5 cells.
    const auto rows = static_cast<std::size_t>(std::max<int>(word(record, pc::kOptRowExtent), p));
    // Picks one column out of a row-major matrix: stride 3 and offset 1 read elements 1, 4 and 7.
    // Cells past count, or whose element lies beyond the end of the block, stay missing, so an
    // empty block gives an entirely missing column.
    const auto column = [&](const std::vector<double>& values, int count, int stride, int offset) {
        std::vector<double> cells(rows, records::kMissing);
        for (int r = 0; r < count && static_cast<std::size_t>(r) < rows; ++r) {
            const auto index = static_cast<std::size_t>(r * stride + offset);
            if (index < values.size())
                cells[static_cast<std::size_t>(r)] = values[index];
        }
        return cells;
    };
    // The position in this list identifies the result: it has to agree with the order of kResults
    // in SaveFactorResults, whose dialog is passed on together with these values.
    std::vector<std::vector<std::vector<double>>> saved(6);
    saved[0].push_back(column(ResultBlock(record, multv::kBlockEigenvalues), p, 1, 0));
    saved[4].push_back(column(ResultBlock(record, fa::kBlockRotatedCommunalities), p, 1, 0));
    const std::vector<std::int32_t>* complete = record.columnTable[multv::kBlockRowFlags].flags();
    for (int j = 0; j < m; ++j) {
        // The strides differ with the stored widths: p for the unrotated loadings, m for the
        // rotated ones and the transformation. The transformation has only m rows as well, so its
        // cells below row m stay missing.
        saved[1].push_back(column(ResultBlock(record, multv::kBlockWeights), p, p, j));
        saved[2].push_back(column(ResultBlock(record, fa::kBlockRotated), p, m, j));
        saved[3].push_back(column(ResultBlock(record, fa::kBlockTransformation), m, m, j));
        std::vector<double> scores = column(ResultBlock(record, multv::kBlockFirstScore + j), static_cast<int>(rows),
                                            1, 0);
        // A score is kept only where the row's flag is set. A row beyond the flags counts as not
        // set, and without flags the whole column becomes missing.
        for (std::size_t r = 0; r < rows; ++r)
            if (!complete || r >= complete->size() || (*complete)[r] == 0)
                scores[r] = records::kMissing;
        saved[5].push_back(std::move(scores));
    }
    return saved;
}

void SaveFactorResults(records::CProcDoc& record)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    // At least 1, because a column count of 0 marks the results that do not have a column per
    // factor.
    const int m = std::max(keptFactors(record), 1);
    // Label and default name of each result, and whether it has a column per factor.
    constexpr struct {
        int label;
        int name;
        bool perFactor;
    } kResults[] = {{pc::kSavedEigenvalues, ids::kEigenvaluesColumn, false},
                    {ids::kSavedFactorLoadings, ids::kFactorLoadingsColumn, true},
                    {ids::kSavedRotatedLoadings, ids::kRotatedLoadingsColumn, true},
                    {ids::kSavedTransformationMatrix, ids::kTransformationMatrixColumn, true},
                    {ids::kSavedCommunalities, ids::kCommunalitiesColumn, false},
                    {ids::kSavedFactorScores, ids::kFactorScoresColumn, true}};
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(std::size(kResults));
    dialog.procedure = record.procCode;
    dialog.helpContext = fa::kSaveResultsHelp;
    for (std::size_t k = 0; k < std::size(kResults); ++k) {
        dialog.labels[k] = mf::LoadResString(kResults[k].label);
        dialog.targets[k] = mf::LoadResString(kResults[k].name);
        dialog.columnCounts[k] = kResults[k].perFactor ? m : 0;
    }
    // Leaving the dialog by anything but OK writes nothing; the values to save are not even
    // gathered until then.
    if (dialog.doModal() != platform::kIdOk)
        return;
    WriteSavedResults(dialog, FactorSavedValues(record));
}

} // namespace polmare
