#include "analysis/dialogs/distribution_plot_options_dialogs.h"

#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstRadio = 176;
constexpr int kSecondRadio = 177;
constexpr int kFitLineRadio = 178;
constexpr int kRelativeBox = 107;
constexpr int kCumulativeBox = 108;
constexpr int kHoldBox = 109;
constexpr int kNotchBox = 107;
constexpr int kOutliersBox = 108;
constexpr int kMeanBox = 109;
constexpr int kLowerField = 141;
constexpr int kUpperField = 142;
constexpr int kClassesField = 143;
constexpr int kWidthField = 141;
constexpr int kResolutionField = 142;

constexpr int kBoxWhiskerHelp = 5516;
constexpr int kLevelBoxWhiskerHelp = 13008;
constexpr int kNormalPlotOpeningHelp = 7565;
constexpr int kNormalPlotHelp = 6005;

void exchangeCountChoices(platform::DataExchange& dx, int& relative, int& cumulative, int& hold)
{
    dx.check(kRelativeBox, relative);
    dx.check(kCumulativeBox, cumulative);
    dx.check(kHoldBox, hold);
}

} // namespace

// ---- box-and-whisker plot -----------------------------------------------------------------------

CBoxWhiskerOptionsDialog::CBoxWhiskerOptionsDialog()
    : CPaneOptionsDialog(ids::kBoxWhiskerOptionsDialog, kBoxWhiskerHelp)
{
}

int CBoxWhiskerOptionsDialog::openingHelpContext() const
{
    return m_nMode == kLevelBoxWhiskerMode ? kLevelBoxWhiskerHelp : kBoxWhiskerHelp;
}

void CBoxWhiskerOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kNotchBox, m_bNotch);
    dx.check(kOutliersBox, m_bOutliers);
    dx.check(kMeanBox, m_bMean);
}

bool CBoxWhiskerOptionsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    if (m_nMode == kLevelBoxWhiskerMode)
        setCaption(LoadResString(ids::kLevelBoxWhiskerOptionsTitle));
    checkPair(kFirstRadio, kSecondRadio, m_nDirection);
    return result;
}

void CBoxWhiskerOptionsDialog::onOK()
{
    m_nDirection = checkedOfPair(kFirstRadio);
    CPaneOptionsDialog::onOK();
}

// ---- histograms ---------------------------------------------------------------------------------

CFrequencyHistogramOptionsDialog::CFrequencyHistogramOptionsDialog()
    : CPaneOptionsDialog(ids::kFrequencyHistogramOptionsDialog, 5589)
{
}

void CFrequencyHistogramOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeCountChoices(dx, m_bRelative, m_bCumulative, m_bHold);
    dx.radio(kFirstRadio, m_nType);
    exchangeClasses(dx, kClassesField, kLowerField, kUpperField, m_nClasses, 300, m_dLower, m_dUpper);
}

CHistogramOptionsDialog::CHistogramOptionsDialog() : CPaneOptionsDialog(ids::kHistogramOptionsDialog, 5598) {}

void CHistogramOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeCountChoices(dx, m_bRelative, m_bCumulative, m_bHold);
    exchangeClasses(dx, kClassesField, kLowerField, kUpperField, m_nClasses, 1000, m_dLower, m_dUpper);
}

// ---- normal probability plot --------------------------------------------------------------------

CNormalProbPlotOptionsDialog::CNormalProbPlotOptionsDialog()
    : CPaneOptionsDialog(ids::kNormalPlotOptionsDialog, kNormalPlotOpeningHelp)
{
}

int CNormalProbPlotOptionsDialog::helpButtonContext() const
{
    return kNormalPlotHelp;
}

void CNormalProbPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFitLineRadio, m_nFitLine);
}

bool CNormalProbPlotOptionsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    checkPair(kFirstRadio, kSecondRadio, m_nDirection);
    return result;
}

void CNormalProbPlotOptionsDialog::onOK()
{
    m_nDirection = checkedOfPair(kFirstRadio);
    CPaneOptionsDialog::onOK();
}

// ---- density trace ------------------------------------------------------------------------------

CDensityTraceOptionsDialog::CDensityTraceOptionsDialog()
    : CPaneOptionsDialog(ids::kDensityTraceOptionsDialog, 5554)
{
}

void CDensityTraceOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.integer(kWidthField, m_nWidth);
    dx.validateRange(m_nWidth, 10, 90);
    dx.integer(kResolutionField, m_nResolution);
    dx.validateRange(m_nResolution, 20, 200);
}

bool CDensityTraceOptionsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    checkPair(kFirstRadio, kSecondRadio, m_nMethod);
    return result;
}

void CDensityTraceOptionsDialog::onOK()
{
    m_nMethod = checkedOfPair(kFirstRadio);
    CPaneOptionsDialog::onOK();
}

} // namespace orvan
