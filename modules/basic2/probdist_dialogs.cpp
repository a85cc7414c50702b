#include "modules/basic2/probdist_dialogs.h"

#include <cmath>

#include "modules/basic2/probdist.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace mf = modframework;

constexpr double kUnbounded = 0; // a column without a range
constexpr double kProbabilityLow = 1e-10, kProbabilityHigh = 0.9999999999;
constexpr double kPositiveLow = 1e-10, kPositiveHigh = 99999999.99;
constexpr double kCountHigh = 99999999;

// How one column is entered and checked.
struct Column {
    bool integer = false;
    bool checked = false;   // false: any number
    bool fromPrevious = false; // the range starts at the row's value of the column before
    double low = kUnbounded;
    double high = kUnbounded;
};

constexpr Column kDialogsProbability{false, true, false, kProbabilityLow, kProbabilityHigh};
constexpr Column kPositive{false, true, false, kPositiveLow, kPositiveHigh};
constexpr Column kCount{true, true, false, 1, kCountHigh};
constexpr Column kAnyReal{false, false, false, 0, 0};
constexpr Column kAnyWhole{true, false, false, 0, 0};
constexpr Column kWholeFrom{true, true, true, 0, kCountHigh};
constexpr Column kRealFrom{false, true, true, 0, kPositiveHigh};

struct Form {
    int caption;
    int labels[2];
    Column columns[3];
};

// By distribution, in the catalogue's order; the triangular's caption and labels are the
// template's.
// clang-format off
constexpr Form kForms[records::probdist::kDistributionCount] = {
    {9795, {9796, 0},    {kDialogsProbability}},                 // Bernoulli
    {9766, {9767, 9768}, {kDialogsProbability, kCount}},         // binomial
    {9769, {9770, 9771}, {kAnyWhole, kWholeFrom}},        // discrete uniform
    {9797, {9796, 0},    {kDialogsProbability}},                 // geometric
    {9772, {9773, 9774}, {kDialogsProbability, kCount}},         // negative binomial
    {9798, {9788, 0},    {kPositive}},                    // Poisson
    {9775, {9776, 9777}, {kPositive, kPositive}},         // beta
    {9799, {9800, 0},    {kCount}},                       // chi-square
    {9778, {9779, 9780}, {kCount, kPositive}},            // Erlang
    {9801, {9788, 0},    {kPositive}},                    // exponential
    {9781, {9782, 9780}, {kAnyReal, kPositive}},          // extreme value
    {9783, {9784, 9785}, {kCount, kCount}},               // F
    {9786, {9779, 9780}, {kPositive, kPositive}},         // gamma
    {9787, {9788, 9780}, {kAnyReal, kPositive}},          // Laplace
    {9789, {9788, 9790}, {kAnyReal, kPositive}},          // logistic
    {9791, {9788, 9790}, {kPositive, kPositive}},         // lognormal
    {9792, {9788, 9790}, {kAnyReal, kPositive}},          // normal
    {9803, {9779, 0},    {kPositive}},                    // Pareto
    {9802, {9800, 0},    {kCount}},                       // Student's t
    {0,    {0, 0},       {kAnyReal, kRealFrom, kRealFrom}}, // triangular
    {9793, {9770, 9771}, {kAnyReal, kRealFrom}},          // uniform
    {9794, {9779, 9780}, {kPositive, kPositive}},         // Weibull
};
// clang-format on

constexpr int kTriangular = 19;

int helpOf(int distribution)
{
    if (distribution == kTriangular)
        return records::probdist::kTriangularHelp;
    if (distribution == records::probdist::kNormal)
        return resource_ids::kiplar::kNormalHelp;
    return distribution < records::probdist::kNormal ? 42587 + distribution : 42586 + distribution;
}

const Form& formOf(int distribution)
{
    return kForms[distribution >= 0 && distribution < records::probdist::kDistributionCount
                      ? distribution
                      : records::probdist::kNormal];
}

} // namespace

int ParametersTemplateOf(int distribution)
{
    const int count = CatalogueOf(distribution).parameters;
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
    for (auto& column : values)
        column.fill(records::kMissing);
    std::size_t n = 0;
    for (int i = 0; i < records::probdist::kSetCount; ++i)
        for (int j = 0; j < columns_; ++j)
            fields_[n++] = records::probdist::kParameterFields[j][i];
}

std::span<const int> CProbdistParametersDialog::fieldControls() const
{
    return std::span<const int>(fields_.data(), static_cast<std::size_t>(columns_ * records::probdist::kSetCount));
}

bool CProbdistParametersDialog::onInitDialog()
{
    const Form& form = formOf(distribution_);
    if (form.caption != 0)
        setCaption(mf::LoadResString(form.caption));
    const bool result = mf::HelpedDialog::onInitDialog();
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
        for (int j = 0; j < columns_; ++j) {
            const Column& column = form.columns[j];
            const int control = records::probdist::kParameterFields[j][i];
            double& value = values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            // Rows 2 to 5 may stay empty, which is the missing value; row 1 is always read.
            std::string text;
            if (i > 0 && (dx.saving() || records::isMissing(value))) {
                dx.text(control, text);
                if (text.find_first_not_of(" \t") == std::string::npos) {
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
            if (!dx.saving() || !column.checked)
                continue;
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
