#include "modules/design/mixture_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "platform/dialog.h"
#include "records/mixture_layout.h"

namespace dumarel {
namespace {

namespace mx = records::mixture;

constexpr int kEstimateModelHelp = 11234;
constexpr int kExcludeButton = 119;
constexpr int kModelRadios[4] = {176, 177, 178, 181};
constexpr int kNoHelp = 1003;
constexpr int kBlendOffTotal = 9389;
constexpr double kBlendTolerance = 0.0100000001;
constexpr int kNameLabels[12] = {646, 647, 648, 649, 650, 651, 652, 653, 654, 655, 656, 657};
constexpr int kLowLabels[12] = {306, 372, 374, 546, 548, 550, 552, 579, 581, 584, 586, 644};
constexpr int kHighLabels[12] = {307, 373, 443, 547, 549, 551, 578, 580, 583, 585, 587, 645};
constexpr int kReferenceEdits[12] = {143, 146, 149, 313, 380, 383, 386, 607, 610, 613, 616, 619};

std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

CEstimateModelOptionsDlg::CEstimateModelOptionsDlg() : HelpedDialog(mx::kEstimateModelDialog, kEstimateModelHelp) {}

int CEstimateModelOptionsDlg::chosenOrder()
{
    for (int order = 0; order < 4; ++order)
        if (platform::DialogItem* radio = getDlgItem(kModelRadios[order]); radio && radio->check() != 0)
            return order;
    return model;
}

bool CEstimateModelOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    for (int order = 1; order < 4; ++order)
        if (platform::DialogItem* radio = getDlgItem(kModelRadios[order]))
            radio->enable(order <= maxModel);
    if (platform::DialogItem* button = getDlgItem(kExcludeButton))
        button->enable(chosenOrder() > 0);
    return result;
}

void CEstimateModelOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (const int radio : kModelRadios)
        if (id == radio)
            if (platform::DialogItem* button = getDlgItem(kExcludeButton))
                button->enable(id != kModelRadios[0]);
    if (id == kExcludeButton && exclude && updateData(true))
        exclude(model);
}

void CEstimateModelOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kModelRadios[0], model);
}

CTracePlotOptionsDlg::CTracePlotOptionsDlg() : HelpedDialog(mx::kTracePlotOptionsDialog, 0) {}

bool CTracePlotOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    for (int row = 0; row < kRows; ++row) {
        const bool shown = row < components;
        const auto r = static_cast<std::size_t>(row);
        for (const int id : {kNameLabels[r], kLowLabels[r], kHighLabels[r], kReferenceEdits[r]})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(shown);
        if (!shown)
            continue;
        if (platform::DialogItem* item = getDlgItem(kNameLabels[r]))
            item->setText(names[r]);
        if (platform::DialogItem* item = getDlgItem(kLowLabels[r]))
            item->setText(shortNumber(low[r]));
        if (platform::DialogItem* item = getDlgItem(kHighLabels[r]))
            item->setText(shortNumber(high[r]));
    }
    return result;
}

void CTracePlotOptionsDlg::onHelp()
{
    modframework::ShowWarningById(kNoHelp);
}

void CTracePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    const int shown = std::min(components, kRows);
    double sum = othersSum;
    for (int row = 0; row < shown; ++row) {
        modframework::ExchangeDoubleField(dx, kReferenceEdits[row], reference[static_cast<std::size_t>(row)]);
        sum += reference[static_cast<std::size_t>(row)];
    }
    if (dx.saving() && !(std::fabs((total - sum) / total) <= kBlendTolerance))
        dx.fail(kBlendOffTotal);
}

} // namespace dumarel
