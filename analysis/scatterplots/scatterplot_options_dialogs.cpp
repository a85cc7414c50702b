/*
 * Binds the members of the scatterplot options dialogs to their controls. The X-Y-Z dialog builds
 * on the X-Y one, which builds on the arrow-field base, and each of these two exchanges its base's
 * controls before its own; the multiple plots' dialog has the two check boxes alone.
 */
#include "analysis/scatterplots/scatterplot_options_dialogs.h"

#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kPointsBox = 107;
constexpr int kLinesBox = 108;
constexpr int kDropLinesRadio = 176;
constexpr int kXYHelp = 6180;
constexpr int kXYZHelp = 6183;
constexpr int kPlotHelp = 6038;

} // namespace

CXYPlotOptionsDialog::CXYPlotOptionsDialog() : CXYPlotOptionsDialog(ids::kXYPlotOptionsDialog, kXYHelp) {}

// Lets the X-Y-Z dialog reuse these members and controls with its own template and help number.
CXYPlotOptionsDialog::CXYPlotOptionsDialog(int templateId, int helpContext) : CArrowFieldDialog(templateId, helpContext)
{
}

void CXYPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    CArrowFieldDialog::doDataExchange(dx);
    dx.check(kPointsBox, m_bPoints);
    dx.check(kLinesBox, m_bLines);
}

CXYZPlotOptionsDialog::CXYZPlotOptionsDialog() : CXYPlotOptionsDialog(ids::kXYZPlotOptionsDialog, kXYZHelp) {}

void CXYZPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    CXYPlotOptionsDialog::doDataExchange(dx);
    dx.radio(kDropLinesRadio, m_nDropLines);
}

CPlotOptionsDialog::CPlotOptionsDialog() : CPaneOptionsDialog(ids::kPlotOptionsDialog, kPlotHelp) {}

void CPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kPointsBox, m_bPoints);
    dx.check(kLinesBox, m_bLines);
}

} // namespace orvan
