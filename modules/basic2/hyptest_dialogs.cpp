/*
 * Runs the input and options dialogs of the hypothesis tests. Opening, exchange and clicks share
 * the public members (such as input, alphaPercent, value, sigma1) that carry figures between the
 * caller and the controls. In the input dialog a kind of test decides which controls are enabled,
 * and both the opening and a click on a kind's radio button go through showKind. Each
 * doDataExchange moves values both ways, but ranges are checked only when saving. One- and
 * two-sample forms share the classes, and a flag given at construction picks the template, the
 * help and the control tables.
 */
#include "modules/basic2/hyptest_dialogs.h"

#include <array>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "platform/dialog.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::hyptest;

// The low bound stands in for "greater than zero" in an inclusive range, since these figures serve
// as divisors or logically cannot be zero.
constexpr double kPositiveLow = 1e-10, kPositiveHigh = 99999999.99;
// Keeps a sample proportion strictly below 1; the null proportion is checked separately and may be
// exactly 0 or 1.
constexpr double kProportionHigh = 0.9999999999;
constexpr int kSizeHigh = 9999999;

// The controls of one sample's figures, and their captions.
struct SampleControls {
    // Control ids, not values; the same layout serves for the edit fields and for their captions,
    // so that the two can be enabled in pairs.
    int mean, sigma, proportion, rate, size;
};
// The initializers follow the struct's order (mean, sigma, proportion, rate, size), not the
// numbering of the controls: with one sample, sigma is kEdit5 and the proportion kEdit3.
constexpr SampleControls kOneSample{ids::kEdit2, ids::kEdit5, ids::kEdit3, ids::kEdit6, ids::kEdit4};
constexpr SampleControls kFirstOfTwo{ids::kEdit2, ids::kEdit3, ids::kEdit4, ids::kEdit5, ids::kEdit6};
constexpr SampleControls kSecondOfTwo{ids::kSecondMeanField, ids::kSecondSigmaField, ids::kSecondProportionField,
                                      ids::kSecondRateField, ids::kSecondSizeField};
constexpr SampleControls kOneSampleCaptions{ids::kLabel2, ids::kLabel5, ids::kLabel3, ids::kLabel6, ids::kLabel4};
constexpr SampleControls kFirstCaptions{ids::kLabel1, ids::kLabel2, ids::kLabel3, ids::kLabel4, ids::kLabel5};
constexpr SampleControls kSecondCaptions{ids::kSecondMeanLabel, ids::kSecondSigmaLabel, ids::kSecondProportionLabel,
                                         ids::kSecondRateLabel, ids::kSecondSizeLabel};

constexpr int kOneSampleFields[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kEdit4, ids::kEdit5, ids::kEdit6};
// After the first entry the fields alternate between the samples, figure by figure, in the order
// in which doDataExchange visits them.
constexpr int kTwoSampleFields[] = {ids::kEdit1,
                                    ids::kEdit2,
                                    ids::kSecondMeanField,
                                    ids::kEdit3,
                                    ids::kSecondSigmaField,
                                    ids::kEdit4,
                                    ids::kSecondProportionField,
                                    ids::kEdit5,
                                    ids::kSecondRateField,
                                    ids::kEdit6,
                                    ids::kSecondSizeField};

// The range of the null value by kind. A null deviation must be positive (the statistic divides
// by it); a null ratio of variances of 0 passes, and the results pane says that it is not valid.
void validateNull(platform::DataExchange& dx, int kind, double value, bool twoSamples)
{
    // Means match no branch, so their null value may be any number, negative ones included.
    if (kind == kDeviations)
        mf::ValidateDoubleRange(dx, value, twoSamples ? 0.0 : kPositiveLow, kPositiveHigh);
    else if (kind == kRates)
        mf::ValidateDoubleRange(dx, value, 0, kPositiveHigh);
    else if (kind == kProportions)
        mf::ValidateDoubleRange(dx, value, 0, 1);
}

// Loading skips the check, so a value outside the range can still be shown when the dialog opens.
void exchangeChecked(platform::DataExchange& dx, int control, double& value, double low, double high)
{
    mf::ExchangeDoubleField(dx, control, value);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, value, low, high);
}

// A size of 1 is accepted here; for means and deviations the test itself reports such a sample as
// too small.
void exchangeSize(platform::DataExchange& dx, int control, int& value)
{
    mf::ExchangeIntField(dx, control, value);
    if (dx.saving())
        mf::ValidateIntRange(dx, value, 1, kSizeHigh);
}

// Which of a sample's figures a kind uses.
struct Uses {
    bool mean, sigma, proportion, rate;
};
// Indexed by kind, so the rows must stay in the order means, deviations, proportions, rates; the
// size is used by each kind and has no flag.
constexpr Uses kUses[4] = {
    {true, true, false, false}, {false, true, false, false}, {false, false, true, false}, {false, false, false, true}};

} // namespace

CHyptestInputDialog::CHyptestInputDialog(bool twoSamples)
    : mf::HelpedDialog(twoSamples ? kTwoSampleInputDialog : kOneSampleInputDialog,
                       twoSamples ? kTwoSampleInputHelp : kOneSampleInputHelp),
      two_(twoSamples)
{
    input.twoSamples = twoSamples;
    input.nullValue = 0;
    input.kind = kMeans;
    // One observation and zeros elsewhere. The zero sigma, proportion and rate lie below the
    // ranges checked on saving, so they are only starting values to be replaced.
    for (Sample& s : input.samples)
        s = Sample{1, 0, 0, 0, 0};
}

std::span<const int> CHyptestInputDialog::fieldControls() const
{
    return two_ ? std::span<const int>(kTwoSampleFields) : std::span<const int>(kOneSampleFields);
}

bool CHyptestInputDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // Opening keeps the null value the caller gave: the Input command shows the window's own.
    showKind(input.kind, false);
    // A kind outside 0 to 3 falls back to the first button, which keeps the array index valid.
    if (platform::DialogItem* radio = getDlgItem(kKindRadios[input.kind >= 0 && input.kind <= 3 ? input.kind : 0]))
        radio->setFocus();
    return result;
}

void CHyptestInputDialog::doDataExchange(platform::DataExchange& dx)
{
    // The kind goes first because the null value's range, checked just below, depends on the kind
    // being saved.
    dx.radio(kKindRadios[0], input.kind);
    mf::ExchangeDoubleField(dx, kNullField, input.nullValue);
    if (dx.saving())
        validateNull(dx, input.kind, input.nullValue, two_);
    if (!two_) {
        Sample& s = input.samples[0];
        // The mean has no range. The checks that follow cover the figures of all kinds, not only
        // those the chosen kind enables.
        mf::ExchangeDoubleField(dx, kOneSample.mean, s.mean);
        exchangeChecked(dx, kOneSample.proportion, s.proportion, kPositiveLow, kProportionHigh);
        exchangeSize(dx, kOneSample.size, s.n);
        exchangeChecked(dx, kOneSample.sigma, s.sigma, kPositiveLow, kPositiveHigh);
        exchangeChecked(dx, kOneSample.rate, s.rate, kPositiveLow, kPositiveHigh);
        return;
    }
    const SampleControls* controls[2] = {&kFirstOfTwo, &kSecondOfTwo};
    for (int k = 0; k < 2; ++k)
        mf::ExchangeDoubleField(dx, controls[k]->mean, input.samples[static_cast<std::size_t>(k)].mean);
    for (int k = 0; k < 2; ++k)
        exchangeChecked(dx, controls[k]->sigma, input.samples[static_cast<std::size_t>(k)].sigma, kPositiveLow,
                        kPositiveHigh);
    for (int k = 0; k < 2; ++k)
        exchangeChecked(dx, controls[k]->proportion, input.samples[static_cast<std::size_t>(k)].proportion,
                        kPositiveLow, kProportionHigh);
    for (int k = 0; k < 2; ++k)
        exchangeChecked(dx, controls[k]->rate, input.samples[static_cast<std::size_t>(k)].rate, kPositiveLow,
                        kPositiveHigh);
    for (int k = 0; k < 2; ++k)
        exchangeSize(dx, controls[k]->size, input.samples[static_cast<std::size_t>(k)].n);
}

void CHyptestInputDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (int kind = 0; kind < 4; ++kind)
        if (id == kKindRadios[kind]) {
            // The kind is stored at once, without a full exchange, so figures already typed stay
            // in their fields.
            input.kind = kind;
            showKind(kind, true);
        }
}

// Enables the figures the kind uses along with their captions. The chosen flag is true only for a
// click, and it matters only with two samples, since the one-sample branch returns before the null
// value is touched.
void CHyptestInputDialog::showKind(int kind, bool chosen)
{
    if (kind < 0 || kind > 3)
        kind = kMeans;
    // For deviations, row 1, only sigma is on, so the sigma and size fields are enabled and the
    // mean, proportion and rate fields disabled.
    const Uses& uses = kUses[kind];
    const auto enable = [&](int id, bool on) {
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(on);
    };
    const auto enableFigures = [&](const SampleControls& c, const SampleControls& captions) {
        const std::array<std::pair<int, bool>, 5> rows = {{{c.mean, uses.mean},
                                                           {c.sigma, uses.sigma},
                                                           {c.proportion, uses.proportion},
                                                           {c.rate, uses.rate},
                                                           {c.size, true}}};
        const std::array<int, 5> labels = {captions.mean, captions.sigma, captions.proportion, captions.rate,
                                           captions.size};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            enable(rows[i].first, rows[i].second);
            enable(labels[i], rows[i].second);
        }
    };
    if (!two_) {
        enableFigures(kOneSample, kOneSampleCaptions);
        return;
    }
    enableFigures(kFirstOfTwo, kFirstCaptions);
    enableFigures(kSecondOfTwo, kSecondCaptions);
    // The captions are consecutive string resources in the order of the kinds, starting at
    // kNullCaptions.
    if (platform::DialogItem* caption = getDlgItem(kNullCaption))
        caption->setText(mf::LoadResString(kNullCaptions + kind));
    if (chosen) {
        // A ratio of variances starts from 1, a difference from 0.
        input.nullValue = kind == kDeviations ? 1.0 : 0.0;
        // The field is written along with the member because the next save reads the field: going
        // from deviations to means replaces 1.0 by 0.0 in both.
        if (platform::DialogItem* field = getDlgItem(kNullField))
            field->setText(kind == kDeviations ? "1.0" : "0.0");
    }
}

CHyptestOptionsDialog::CHyptestOptionsDialog(bool twoSamples)
    : mf::HelpedDialog(twoSamples ? kTwoSampleOptionsDialog : kOneSampleOptionsDialog,
                       twoSamples ? kTwoSampleOptionsHelp : kOneSampleOptionsHelp),
      two_(twoSamples)
{
}

std::span<const int> CHyptestOptionsDialog::fieldControls() const
{
    static constexpr int kFields[] = {kAlphaField};
    return kFields;
}

bool CHyptestOptionsDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // The flag is read only here, so the caller must set it before the dialog opens.
    if (two_)
        if (platform::DialogItem* box = getDlgItem(kEqualVariancesBox))
            box->enable(equalVariancesEnabled);
    return result;
}

// The level is a percentage here but a fraction in HypothesisInput, so 5 in this field corresponds
// to an alpha of 0.05.
void CHyptestOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kAlternativeRadio, alternative);
    // A level of 0 or 100 % has no critical value: both procedures keep inside.
    exchangeChecked(dx, kAlphaField, alphaPercent, 0.01, 99.99);
    if (two_)
        dx.check(kEqualVariancesBox, equalVariances);
}

CPowerCurveOptionsDlg::CPowerCurveOptionsDlg(int mode, bool twoSamples)
    : mf::HelpedDialog(kPowerCurveDialog, twoSamples ? kTwoSamplePowerCurveHelp : kPowerCurveHelp), mode_(mode)
{
}

std::span<const int> CPowerCurveOptionsDlg::fieldControls() const
{
    static constexpr int kFields[] = {ids::kEdit1};
    return kFields;
}

bool CPowerCurveOptionsDlg::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // This mode is numbered differently from the kinds of kUses: 1 is a proportion and 2 a rate,
    // against rows 2 and 3 there. Other modes keep the caption of the dialog's template.
    if (mode_ == 1 || mode_ == 2)
        if (platform::DialogItem* caption = getDlgItem(kValueCaption))
            caption->setText(mf::LoadResString(mode_ == 1 ? kProportionCaption : kRateCaption));
    return result;
}

void CPowerCurveOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Only a proportion needs the upper limit just under 1; a rate or a deviation may go up to
    // kPositiveHigh.
    exchangeChecked(dx, ids::kValueField, value, kPositiveLow, mode_ == 1 ? kProportionHigh : kPositiveHigh);
}

// Passes 0 as the help topic; onHelp is overridden to show a message instead.
CHyptest2PlotSigmasDialog::CHyptest2PlotSigmasDialog() : mf::HelpedDialog(kPlotSigmasDialog, 0) {}

std::span<const int> CHyptest2PlotSigmasDialog::fieldControls() const
{
    static constexpr int kFields[] = {ids::kEdit1, ids::kEdit2};
    return kFields;
}

bool CHyptest2PlotSigmasDialog::onInitDialog()
{
    // Calls platform::Dialog directly, as do onOK and onCancel below, so HelpedDialog's own
    // version of the step is bypassed.
    return platform::Dialog::onInitDialog();
}

void CHyptest2PlotSigmasDialog::onOK()
{
    platform::Dialog::onOK();
}

void CHyptest2PlotSigmasDialog::onCancel()
{
    platform::Dialog::onCancel();
}

void CHyptest2PlotSigmasDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeChecked(dx, ids::kSigma1Field, sigma1, kPositiveLow, kPositiveHigh);
    exchangeChecked(dx, ids::kSigma2Field, sigma2, kPositiveLow, kPositiveHigh);
}

void CHyptest2PlotSigmasDialog::onHelp()
{
    mf::ShowInfoById(ids::kNoHelpForDialog);
}

} // namespace duvale
