#include "analysis/dialogs/regression_options_dialogs.h"

#include <string>

#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstRadio = 176;
constexpr int kPredictionBox = 107;
constexpr int kConfidenceBox = 108;
constexpr int kLevelField = 141;
constexpr int kPointsField = 142;
constexpr std::array<int, kPredictionFields> kXFields = {142, 143, 144, 145, 146, 147, 148, 149, 150, 253};
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;
constexpr int kFewestPoints = 20;
constexpr int kMostPoints = 200;

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

void exchangeLevel(platform::DataExchange& dx, double& level)
{
    dx.number(kLevelField, level);
    dx.validateRange(level, kLowestLevel, kHighestLevel);
}

} // namespace

CResidualTypeOptionsDialog::CResidualTypeOptionsDialog() : CPaneOptionsDialog(ids::kResidualTypeOptionsDialog, 6060) {}

void CResidualTypeOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nType);
}

CRegressionModelDialog::CRegressionModelDialog() : CPaneOptionsDialog(ids::kRegressionModelDialog, 6118) {}

void CRegressionModelDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nModel);
}

CFittedPlotOptionsDialog::CFittedPlotOptionsDialog() : CPaneOptionsDialog(ids::kFittedPlotOptionsDialog, 6035) {}

void CFittedPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kPredictionBox, m_bPredictionLimits);
    dx.check(kConfidenceBox, m_bConfidenceLimits);
    dx.integer(kPointsField, m_nPoints);
    dx.validateRange(m_nPoints, kFewestPoints, kMostPoints);
    exchangeLevel(dx, m_dLevel);
}

CPredictionOptionsDialog::CPredictionOptionsDialog() : CPaneOptionsDialog(ids::kPredictionOptionsDialog, 5585)
{
    m_dX.fill(records::kMissing);
}

void CPredictionOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeLevel(dx, m_dLevel);
    for (std::size_t k = 0; k < kXFields.size(); ++k) {
        double& x = m_dX[k];
        if (dx.saving()) {
            std::string text;
            dx.text(kXFields[k], text);
            if (isBlank(text))
                x = records::kMissing;
            else
                dx.number(kXFields[k], x); // a text that is no number is refused, not read as 0
        } else if (records::isMissing(x)) {
            std::string empty;
            dx.text(kXFields[k], empty);
        } else {
            dx.number(kXFields[k], x);
        }
    }
}

} // namespace orvan
