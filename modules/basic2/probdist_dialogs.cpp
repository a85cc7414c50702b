/*
 * Two dialogs collect the index of a distribution and the values of its parameter sets, and a
 * table of forms steers the second: for each distribution it holds the caption, the label texts
 * and the entry rule of each column. The parameters dialog is constructed for one distribution,
 * which fixes its template, help topic and number of columns. Its onInitDialog then puts in the
 * texts, and doDataExchange moves the numbers both ways, checking them only on saving. The form
 * table and the catalogue are read with the same index, so their orders must stay in step.
 */
#include "modules/basic2/probdist_dialogs.h"

#include <cmath>

#include "modules/basic2/probdist.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;
namespace mf = modframework;

// Only a filler: whether a range applies is decided by `checked`, so this 0 is no limit by itself.
constexpr double kUnbounded = 0; // a column without a range
constexpr double kProbabilityLow = 1e-10, kProbabilityHigh = 0.9999999999;
constexpr double kPositiveLow = 1e-10, kPositiveHigh = 99999999.99;
constexpr double kCountHigh = 99999999;

// How one column is entered and checked.
struct Column {
    bool integer = false;
    bool checked = false;   // false: any number
    // When set, `low` is ignored. It must not be set on a form's first column, which has no column
    // before it to read.
    bool fromPrevious = false; // the range starts at the row's value of the column before
    double low = kUnbounded;
    double high = kUnbounded;
};

// The two ends keep probabilities of exactly 0 and 1 out.
constexpr Column kDialogsProbability{false, true, false, kProbabilityLow, kProbabilityHigh};
constexpr Column kPositive{false, true, false, kPositiveLow, kPositiveHigh};
constexpr Column kCount{true, true, false, 1, kCountHigh};
constexpr Column kAnyReal{false, false, false, 0, 0};
constexpr Column kAnyWhole{true, false, false, 0, 0};
// The 0 here is never used as a limit, since the range starts at the column before: a lower limit
// of 5 asks for an upper limit from 5 to 99999999.
constexpr Column kWholeFrom{true, true, true, 0, kCountHigh};
constexpr Column kRealFrom{false, true, true, 0, kPositiveHigh};

// An id of 0 leaves the template's own text in place. Columns a row does not list are unchecked by
// default; they are not reached as long as the catalogue's parameter count agrees with the columns
// listed here.
struct Form {
    int caption;
    int labels[2];
    Column columns[3];
};

// By distribution, in the catalogue's order; the triangular's caption and labels are the
// template's.
constexpr Form kForms[records::probdist::kDistributionCount] = {
    {ids::kBernoulliCaption, {ids::kEventProbabilityPrompt, 0}, {kDialogsProbability}},
    {ids::kBinomialCaption, {ids::kBinomialProbabilityPrompt, ids::kTrialsPrompt}, {kDialogsProbability, kCount}},
    {ids::kDiscreteUniformCaption, {ids::kLowerLimitPrompt, ids::kUpperLimitPrompt}, {kAnyWhole, kWholeFrom}},
    {ids::kGeometricCaption, {ids::kEventProbabilityPrompt, 0}, {kDialogsProbability}},
    {ids::kNegativeBinomialCaption,
     {ids::kNegativeBinomialProbabilityPrompt, ids::kSuccessesPrompt},
     {kDialogsProbability, kCount}},
    {ids::kPoissonCaption, {ids::kDistributionMeanPrompt, 0}, {kPositive}},
    {ids::kBetaCaption, {ids::kFirstShapePrompt, ids::kSecondShapePrompt}, {kPositive, kPositive}},
    {ids::kChiSquareCaption, {ids::kDegreesOfFreedomPrompt, 0}, {kCount}},
    {ids::kErlangCaption, {ids::kShapePrompt, ids::kScaleRatePrompt}, {kCount, kPositive}},
    {ids::kExponentialCaption, {ids::kDistributionMeanPrompt, 0}, {kPositive}},
    {ids::kExtremeValueCaption, {ids::kDistributionModePrompt, ids::kScaleRatePrompt}, {kAnyReal, kPositive}},
    {ids::kFCaption, {ids::kNumeratorDfPrompt, ids::kDenominatorDfPrompt}, {kCount, kCount}},
    {ids::kGammaCaption, {ids::kShapePrompt, ids::kScaleRatePrompt}, {kPositive, kPositive}},
    {ids::kLaplaceCaption, {ids::kDistributionMeanPrompt, ids::kScaleRatePrompt}, {kAnyReal, kPositive}},
    {ids::kLogisticCaption, {ids::kDistributionMeanPrompt, ids::kStdDeviationPrompt}, {kAnyReal, kPositive}},
    {ids::kLognormalCaption, {ids::kDistributionMeanPrompt, ids::kStdDeviationPrompt}, {kPositive, kPositive}},
    {ids::kNormalCaption, {ids::kDistributionMeanPrompt, ids::kStdDeviationPrompt}, {kAnyReal, kPositive}},
    {ids::kParetoCaption, {ids::kShapePrompt, 0}, {kPositive}},
    {ids::kStudentTCaption, {ids::kDegreesOfFreedomPrompt, 0}, {kCount}},
    {0, {0, 0}, {kAnyReal, kRealFrom, kRealFrom}}, // triangular
    {ids::kUniformCaption, {ids::kLowerLimitPrompt, ids::kUpperLimitPrompt}, {kAnyReal, kRealFrom}},
    {ids::kWeibullCaption, {ids::kShapePrompt, ids::kScaleRatePrompt}, {kPositive, kPositive}},
};

// Must equal the position of the triangular's row in kForms; moving a row means changing this too.
constexpr int kTriangular = 19;

int helpOf(int distribution)
{
    if (distribution == kTriangular)
        return records::probdist::kTriangularHelp;
    if (distribution == records::probdist::kNormal)
        return ids::kNormalHelp;
    // The other help ids run on from the Bernoulli's in table order with the normal's left out, so
    // entries after the normal move down by one. The lognormal at 15 gets +15, the Pareto at 17
    // gets +16 and the uniform at 20 gets +19; the triangular's place at +18 is passed over.
    return ids::kBernoulliHelp + distribution - (distribution < records::probdist::kNormal ? 0 : 1);
}

const Form& formOf(int distribution)
{
    // An index outside the table falls back on the normal's form, so the array is not read out of
    // bounds.
    return kForms[distribution >= 0 && distribution < records::probdist::kDistributionCount
                      ? distribution
                      : records::probdist::kNormal];
}

} // namespace

int ParametersTemplateOf(int distribution)
{
    const int count = CatalogueOf(distribution).parameters;
    // Any count other than 1 or 3 takes the two-parameter template.
    return count == 1   ? records::probdist::kOneParameterDialog
           : count == 3 ? records::probdist::kTriangularDialog
                        : records::probdist::kTwoParameterDialog;
}

CProbdistInputDialog::CProbdistInputDialog()
    : mf::HelpedDialog(records::probdist::kInputDialog, records::probdist::kInputHelp)
{
}

void CProbdistInputDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(records::probdist::kChooserRadios[0], distribution);
}

CProbdistParametersDialog::CProbdistParametersDialog(int distribution)
    : mf::HelpedDialog(ParametersTemplateOf(distribution), helpOf(distribution)), distribution_(distribution),
      columns_(CatalogueOf(distribution).parameters)
{
    // Columns the distribution does not use are filled as well, so a caller reading them finds the
    // missing value and not 0.
    for (auto& column : values)
        column.fill(records::kMissing);
    // Control ids are packed row by row: with two columns, entries 0 and 1 are set 1, entries 2
    // and 3 set 2, and the last five of the 15 stay 0.
    std::size_t n = 0;
    for (int i = 0; i < records::probdist::kSetCount; ++i)
        for (int j = 0; j < columns_; ++j)
            fields_[n++] = records::probdist::kParameterFields[j][i];
}

std::span<const int> CProbdistParametersDialog::fieldControls() const
{
    // Covers just the packed part, for example 10 entries for two columns. The span points into
    // this dialog, so it must not outlive it.
    return std::span<const int>(fields_.data(), static_cast<std::size_t>(columns_ * records::probdist::kSetCount));
}

bool CProbdistParametersDialog::onInitDialog()
{
    const Form& form = formOf(distribution_);
    if (form.caption != 0)
        setCaption(mf::LoadResString(form.caption));
    const bool result = mf::HelpedDialog::onInitDialog();
    // The triangular has a third column but no entry here, since its labels stay as the template
    // has them; a one-parameter form likewise leaves the second label alone.
    const int labels[2] = {records::probdist::kFirstColumnLabel, records::probdist::kSecondColumnLabel};
    for (int k = 0; k < 2; ++k)
        if (form.labels[k] != 0)
            if (platform::DialogItem* label = getDlgItem(labels[k]))
                label->setText(mf::LoadResString(form.labels[k]));
    return result;
}

void CProbdistParametersDialog::doDataExchange(platform::DataExchange& dx)
{
    const Form& form = formOf(distribution_);
    for (int i = 0; i < records::probdist::kSetCount; ++i) {
        // Columns go left to right because a range that starts at the column before needs that
        // value already read in this same pass.
        for (int j = 0; j < columns_; ++j) {
            const Column& column = form.columns[j];
            const int control = records::probdist::kParameterFields[j][i];
            double& value = values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            // Rows 2 to 5 may stay empty, which is the missing value; row 1 is always read. A field
            // of blanks is not empty: it is read, and refused as row 1 refuses it.
            std::string text;
            // On saving, the text is looked at first to tell an empty field from a number. On
            // loading, only a missing value comes this way and is shown as an empty field; a given
            // value goes straight to the numeric exchange.
            if (i > 0 && (dx.saving() || records::isMissing(value))) {
                dx.text(control, text);
                if (text.empty()) {
                    value = records::kMissing;
                    continue;
                }
            }
            if (column.integer) {
                int whole = static_cast<int>(std::trunc(value + 0.5));
                mf::ExchangeIntField(dx, control, whole);
                value = whole;
            } else {
                mf::ExchangeDoubleField(dx, control, value);
            }
            // Ranges are checked on the way out of the fields only, so values loaded into the
            // dialog are shown without a check.
            if (!dx.saving() || !column.checked)
                continue;
            // In the triangular's row, entering 2 and then 5 makes the second column's range start
            // at 2 and the third's at 5.
            const double low = column.fromPrevious ? values[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i)]
                                                   : column.low;
            if (column.integer)
                mf::ValidateIntRange(dx, static_cast<long>(value), static_cast<long>(std::ceil(low)),
                                     static_cast<long>(column.high));
            else
                mf::ValidateDoubleRange(dx, value, low, column.high);
        }
    }
}

} // namespace duvale
