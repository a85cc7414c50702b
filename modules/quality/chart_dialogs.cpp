#include "modules/quality/chart_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/capability_layout.h"
#include "records/control_chart_layout.h"
#include "records/pareto_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace mf = modframework;
namespace cc = records::controlchart;
using platform::Notification;

constexpr int kFieldLimit = 64;

constexpr int kSubgroupFields[] = {ids::kEntryField1, ids::kEntryField2, ids::kEntryField3,
                                   ids::kEntryField4, ids::kEntryField5, ids::kSelectField};
constexpr int kIndividualsFields[] = {ids::kEntryField1, ids::kEntryField2, ids::kSelectField};
constexpr int kAttributeFields[] = {ids::kEntryField1, ids::kEntryField2, ids::kEntryField3, ids::kSelectField};
constexpr int kCapabilityFields[] = {ids::kEntryField1, ids::kEntryField2, ids::kEntryField3, ids::kEntryField4,
                                     ids::kSelectField};
constexpr int kArrows[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3,
                           ids::kEntryArrow4, ids::kEntryArrow5, ids::kEntryArrow6};
// Pareto analysis: observations or counts, labels, weights, selection.
constexpr int kParetoFields[] = {ids::kEntryField1, ids::kEntryField2, ids::kEntryField4, ids::kEntryField5,
                                 ids::kSelectField};

struct Variant {
    int templateId;
    int variant;
    int caption; // string id, 0: the template's
    int relabelled;
    int label;
    int help;
};
constexpr Variant kVariants[] = {
    {cc::kSubgroupDialog, cc::kXbarR, 0, 0, 0, ids::kXBarAndRInputHelp},
    {cc::kSubgroupDialog, cc::kXbarS, ids::kXBarAndSCaption, ids::kDispersionLabel, ids::kStandardDeviationsLabel,
     ids::kXBarAndSInputHelp},
    {cc::kSubgroupDialog, cc::kXbarS2, ids::kXBarAndS2Caption, ids::kDispersionLabel, ids::kVariancesLabel,
     ids::kXBarAndS2InputHelp},
    {cc::kSubgroupDialog, cc::kMovingAverage, ids::kMaCaption, 0, 0, ids::kMaInputHelp},
    {cc::kSubgroupDialog, cc::kEwma, ids::kEwmaCaption, 0, 0, ids::kEwmaInputHelp},
    {cc::kSubgroupDialog, cc::kCusum, ids::kCusumCaption, 0, 0, ids::kCusumInputHelp},
    {cc::kIndividualsDialog, 0, 0, 0, 0, ids::kIndividualsInputHelp},
    {cc::kIndividualsDialog, 1, ids::kMaIndividualsCaption, 0, 0, ids::kMaIndividualsInputHelp},
    {cc::kIndividualsDialog, 2, ids::kEwmaIndividualsCaption, 0, 0, ids::kEwmaIndividualsInputHelp},
    {cc::kIndividualsDialog, 3, ids::kCusumIndividualsCaption, 0, 0, ids::kCusumIndividualsInputHelp},
    {cc::kAttributeDialog, 0, 0, 0, 0, ids::kPInputHelp},
    {cc::kAttributeDialog, 1, ids::kNpCaption, ids::kDataLabel, ids::kCountsLabel, ids::kNpInputHelp},
    {cc::kAttributeDialog, 2, ids::kUCaption, ids::kDataLabel, ids::kDefectsPerUnitLabel, ids::kUInputHelp},
    {cc::kCountsDialog, 0, 0, 0, 0, ids::kCInputHelp},
    {records::capability::kInputDialog, 0, 0, 0, 0, records::capability::kInputHelp},
    {records::pareto::kInputDialog, 0, 0, 0, 0, records::pareto::kInputHelp},
};

const Variant* variantOf(int templateId, int variant)
{
    for (const Variant& v : kVariants)
        if (v.templateId == templateId && (v.variant == variant || templateId == cc::kCountsDialog))
            return &v;
    return nullptr;
}

} // namespace

CChartInputDialog::CChartInputDialog(int templateId, int variant)
    : mf::HelpedDialog(templateId, 0), template_(templateId), variant_(variant)
{
    if (templateId == cc::kSubgroupDialog)
        fields_ = kSubgroupFields;
    else if (templateId == cc::kAttributeDialog)
        fields_ = kAttributeFields;
    else if (templateId == records::capability::kInputDialog)
        fields_ = kCapabilityFields;
    else if (templateId == records::pareto::kInputDialog)
        fields_ = kParetoFields;
    else
        fields_ = kIndividualsFields;
    arrows_ = std::span<const int>(kArrows).first(fields_.size());
    texts.resize(fields_.size());
    if (const Variant* v = variantOf(templateId, variant))
        setHelpContext(v->help);
}

std::span<const int> CChartInputDialog::fieldControls() const
{
    return fields_;
}

void CChartInputDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        dx.text(fields_[k], texts[k]);
        mf::ValidateMaxChars(dx, texts[k], kFieldLimit);
    }
    dx.check(ids::kSortBox, sort);
    if (template_ == cc::kSubgroupDialog || template_ == records::pareto::kInputDialog)
        dx.radio(ids::kObservationsRadio, inputForm);
}

bool CChartInputDialog::onInitDialog()
{
    mf::HelpedDialog::onInitDialog();
    if (const Variant* v = variantOf(template_, variant_)) {
        if (v->caption)
            setCaption(mf::LoadResString(v->caption));
        if (v->relabelled)
            if (platform::DialogItem* label = getDlgItem(v->relabelled))
                label->setText(mf::LoadResString(v->label));
    }
    mf::FillColumnList(getDlgItem(ids::kVariablesList), sort != 0);
    for (std::size_t k = 0; k < arrows_.size(); ++k)
        buttons_[k].attach(*this, arrows_[k]);
    applyForm();
    makeTarget((template_ == cc::kSubgroupDialog || template_ == records::pareto::kInputDialog) && inputForm == 1 ? 1 : 0);
    gotoDlgCtrl(fields_[static_cast<std::size_t>(target_)]);
    return false;
}

void CChartInputDialog::makeTarget(int field)
{
    target_ = field;
    for (std::size_t k = 0; k < arrows_.size(); ++k) {
        if (static_cast<int>(k) == field)
            buttons_[k].LoadButtonBitmap("RARROWD", "RARROWF");
        else
            buttons_[k].LoadButtonBitmap("RARROWU", "RARROWX");
    }
}

// Observations enable field 1, subgroup statistics fields 2 and 3 with their labels.
void CChartInputDialog::applyForm()
{
    if (template_ == records::pareto::kInputDialog) {
        // Untabulated data enable the observations, tabulated the counts.
        const std::pair<int, bool> controls[] = {{kParetoFields[0], inputForm == 0}, {kArrows[0], inputForm == 0},
                                                 {kParetoFields[1], inputForm == 1}, {kArrows[1], inputForm == 1}};
        for (const auto& [id, on] : controls)
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(on);
        return;
    }
    if (template_ != cc::kSubgroupDialog)
        return;
    const bool statistics = inputForm == 1;
    const int controls[] = {kSubgroupFields[0], kArrows[0]};
    for (int id : controls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(!statistics);
    const int statisticControls[] = {kSubgroupFields[1], kSubgroupFields[2], kArrows[1], kArrows[2], ids::kMeansLabel,
                                     ids::kDispersionLabel};
    for (int id : statisticControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(statistics);
}

void CChartInputDialog::onCommand(int id, Notification code)
{
    platform::DialogItem* list = getDlgItem(ids::kVariablesList);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        if (id == fields_[k] && code == Notification::SetFocus) {
            makeTarget(static_cast<int>(k));
            return;
        }
        if (id == arrows_[k] && code == Notification::Clicked) {
            makeTarget(static_cast<int>(k));
            if (platform::DialogItem* field = getDlgItem(fields_[k]))
                field->setText(list && list->curSel() >= 0 ? mf::TrimBlanks(list->itemText(list->curSel())) : "");
            return;
        }
    }
    if (id == ids::kVariablesList && code == Notification::DoubleClicked && list && list->curSel() >= 0) {
        if (platform::DialogItem* field = getDlgItem(fields_[static_cast<std::size_t>(target_)]))
            field->setText(mf::TrimBlanks(list->itemText(list->curSel())));
    } else if (id == ids::kSortBox && code == Notification::Clicked) {
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(list, sort != 0);
    } else if (id == ids::kDeleteButton && code == Notification::Clicked) {
        if (platform::DialogItem* field = getDlgItem(fields_[static_cast<std::size_t>(target_)]))
            field->cut();
    } else if (id == ids::kTransformButton && code == Notification::Clicked) {
        if (platform::DialogItem* field = getDlgItem(fields_[static_cast<std::size_t>(target_)])) {
            std::string expression = field->text().substr(0, kFieldLimit);
            if (mf::OpenTransformDialog(expression))
                field->setText(expression);
        }
    } else if ((id == ids::kObservationsRadio || id == ids::kObservationsRadio + 1) && code == Notification::Clicked) {
        inputForm = id - ids::kObservationsRadio;
        applyForm();
    }
}

// The fields' checks, stopping at the first failure.
bool CChartInputDialog::accepted()
{
    const auto check = [&](int field, int optional, int characters) {
        return mf::CheckVariableField(field, texts[static_cast<std::size_t>(field - 1)], optional, characters) != 0;
    };
    if (template_ == cc::kSubgroupDialog) {
        const bool data = inputForm == 0 ? check(1, 0, 0) : check(2, 0, 0) && check(3, 0, 0);
        return data && check(4, 0, 0) && check(5, 1, 1) && check(6, 1, 0);
    }
    if (template_ == cc::kAttributeDialog)
        return check(1, 0, 0) && check(2, 0, 0) && check(4, 1, 0);
    if (template_ == records::capability::kInputDialog) {
        // Data and Nominal are required, and at least one of USL and LSL.
        if (!check(1, 0, 0) || !check(3, 0, 0))
            return false;
        if (texts[1].empty() && texts[3].empty()) {
            mf::ShowWarningFormatted(ids::kLimitsBothBlank, {2, 4});
            gotoDlgCtrl(fields_[1]);
            return false;
        }
        return check(2, 1, 0) && check(4, 1, 0) && check(5, 1, 0);
    }
    if (template_ == records::pareto::kInputDialog)
        return (inputForm == 0 ? check(1, 0, 1) : check(2, 0, 0)) && check(5, 1, 0);
    return check(1, 0, 0) && check(3, 1, 0);
}

void CChartInputDialog::onOK()
{
    if (!updateData(true))
        return;
    for (std::string& text : texts)
        mf::TrimBlanksInPlace(text);
    if (accepted())
        accept();
}

} // namespace quental
