/*
 * Ties the options of four kinds of distribution graph to the controls of their dialogs. Each
 * constructor passes a template and a help context down to the pane options base, and
 * doDataExchange pairs members with control ids. Members with two states go to keepInRadioPair in
 * the constructor instead, so they do not appear in the exchange. The two histogram dialogs share
 * one exchange and differ in their class limit and one virtual step.
 */
#include "analysis/dialogs/distribution_plot_options_dialogs.h"

#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kTypeRadio = 176;
constexpr int kFitLineRadio = 178;
constexpr int kRelativeBox = 107;
constexpr int kCumulativeBox = 108;
constexpr int kHoldBox = 109;
// The ids 107 to 109 also name the histogram's boxes above, with other meanings, so a constant
// holds only for its own template. The same goes for 141 and 142 below.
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

} // namespace

// ---- box-and-whisker plot -----------------------------------------------------------------------

CBoxWhiskerOptionsDialog::CBoxWhiskerOptionsDialog()
    : CPaneOptionsDialog(ids::kBoxWhiskerOptionsDialog, kBoxWhiskerHelp)
{
    keepInRadioPair(m_nDirection);
}

int CBoxWhiskerOptionsDialog::openingHelpContext() const
{
    // Decided at the time of the call because the caller sets m_nMode after construction, when the
    // base already holds the ordinary context.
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
    return result;
}

// ---- histograms ---------------------------------------------------------------------------------

CHistogramOptionsDialog::CHistogramOptionsDialog() : CHistogramOptionsDialog(ids::kHistogramOptionsDialog, 5598, 1000)
{
}

CHistogramOptionsDialog::CHistogramOptionsDialog(int templateId, int helpContext, unsigned maxClasses)
    : CPaneOptionsDialog(templateId, helpContext), maxClasses_(maxClasses)
{
}

void CHistogramOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kRelativeBox, m_bRelative);
    dx.check(kCumulativeBox, m_bCumulative);
    dx.check(kHoldBox, m_bHold);
    // Does nothing for the plain histogram; the frequency histogram exchanges its type radio here,
    // ahead of the class fields.
    exchangeForm(dx);
    // The limit comes from the constructor: 400 classes fit the plain histogram's 1000 but exceed
    // the frequency histogram's 300.
    exchangeClasses(dx, kClassesField, kLowerField, kUpperField, m_nClasses, maxClasses_, m_dLower, m_dUpper);
}

CFrequencyHistogramOptionsDialog::CFrequencyHistogramOptionsDialog()
    : CHistogramOptionsDialog(ids::kFrequencyHistogramOptionsDialog, 5589, 300)
{
}

void CFrequencyHistogramOptionsDialog::exchangeForm(platform::DataExchange& dx)
{
    dx.radio(kTypeRadio, m_nType);
}

// ---- normal probability plot --------------------------------------------------------------------

CNormalProbPlotOptionsDialog::CNormalProbPlotOptionsDialog()
    : CPaneOptionsDialog(ids::kNormalPlotOptionsDialog, kNormalPlotOpeningHelp)
{
    keepInRadioPair(m_nDirection);
}

int CNormalProbPlotOptionsDialog::helpButtonContext() const
{
    // Differs on purpose from the context given to the constructor: 7565 goes to the base, while
    // Help uses 6005.
    return kNormalPlotHelp;
}

void CNormalProbPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFitLineRadio, m_nFitLine);
}

// ---- density trace ------------------------------------------------------------------------------

CDensityTraceOptionsDialog::CDensityTraceOptionsDialog() : CPaneOptionsDialog(ids::kDensityTraceOptionsDialog, 5554)
{
    keepInRadioPair(m_nMethod);
}

void CDensityTraceOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.integer(kWidthField, m_nWidth);
    // Must follow the exchange of the same member, so that it tests the value just read. The
    // member starts at 0, outside 10 to 90, so the caller has to fill it before the dialog runs.
    dx.validateRange(m_nWidth, 10, 90);
    dx.integer(kResolutionField, m_nResolution);
    dx.validateRange(m_nResolution, 20, 200);
}

} // namespace orvan
