/*
 * Fits one column-input dialog to several quality analyses, using tables in place of subclasses.
 * The template picks a table of fields, and the template and variant together pick a row holding
 * the caption, the reworded label and the help topic. The constructor hands fields and help to the
 * base class, and onInitDialog applies the texts. inputForm is the shared state: the radio buttons
 * set it, applyForm enables the fields that belong to it, and checkFields requires only those.
 */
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

// The arrows put the name under the list's caret in their field, or empty it.
constexpr mf::ColumnListUse kListUse{mf::ListPick::CurrentOrBlank, mf::ListPick::Current};

// Each form's fields; OK's checks are the dialog's own, as the input form decides them.
constexpr mf::InputField kSubgroupFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false}, {ids::kEntryField2, ids::kEntryArrow2, false, false},
    {ids::kEntryField3, ids::kEntryArrow3, false, false}, {ids::kEntryField4, ids::kEntryArrow4, false, false},
    {ids::kEntryField5, ids::kEntryArrow5, true, true},   {ids::kSelectField, ids::kEntryArrow6, true, false}};
// The order of the rows matters: checkFields addresses fields by their number counted from 1, so
// its field 3 is the selection here, while the same number means a subgroup column in the table
// above.
constexpr mf::InputField kIndividualsFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                                 {ids::kEntryField2, ids::kEntryArrow2, true, true},
                                                 {ids::kSelectField, ids::kEntryArrow3, true, false}};
// checkFields tests fields 1, 2 and 4 of this table; field 3 is left out there, so a new row has
// to go in together with new numbers in the checks.
constexpr mf::InputField kAttributeFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false}, {ids::kEntryField2, ids::kEntryArrow2, false, false},
    {ids::kEntryField3, ids::kEntryArrow3, true, true}, {ids::kSelectField, ids::kEntryArrow4, true, false}};
// The two fields marked optional in rows 2 and 4 are the limits; checkFields adds the rule that
// they may not both be blank.
constexpr mf::InputField kCapabilityFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false}, {ids::kEntryField2, ids::kEntryArrow2, true, false},
    {ids::kEntryField3, ids::kEntryArrow3, false, false}, {ids::kEntryField4, ids::kEntryArrow4, true, false},
    {ids::kSelectField, ids::kEntryArrow5, true, false}};
// Pareto analysis: observations or counts, labels, weights, selection.
constexpr mf::InputField kParetoFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, true}, {ids::kEntryField2, ids::kEntryArrow2, false, false},
    {ids::kEntryField4, ids::kEntryArrow3, true, true},  {ids::kEntryField5, ids::kEntryArrow4, true, true},
    {ids::kSelectField, ids::kEntryArrow5, true, false}};

// The last return serves both the individuals and the counts templates, which share one table. A
// new template needs its own branch here, or it silently gets the individuals' fields.
std::span<const mf::InputField> fieldsOf(int templateId)
{
    if (templateId == cc::kSubgroupDialog)
        return kSubgroupFields;
    if (templateId == cc::kAttributeDialog)
        return kAttributeFields;
    if (templateId == records::capability::kInputDialog)
        return kCapabilityFields;
    if (templateId == records::pareto::kInputDialog)
        return kParetoFields;
    return kIndividualsFields;
}

// One row for a template and variant. A zero in caption or relabelled leaves the template's own
// text in place, so a plain variant needs nothing but its help topic.
struct Variant {
    int templateId;
    int variant;
    int caption; // string id, 0: the template's
    // The control whose text changes; label is the string it receives, and is read only when this
    // is not 0.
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

// The counts template matches whatever the variant is, since it has a single row. Other templates
// need both values to match, and the result is null when no row does.
const Variant* variantOf(int templateId, int variant)
{
    for (const Variant& v : kVariants)
        if (v.templateId == templateId && (v.variant == variant || templateId == cc::kCountsDialog))
            return &v;
    return nullptr;
}

// A free function of the arguments, because the constructor needs the help topic for its base
// class, before template_ and variant_ have been set. Without a matching row the topic is 0.
int helpOf(int templateId, int variant)
{
    const Variant* v = variantOf(templateId, variant);
    return v ? v->help : 0;
}

} // namespace

// The base class is built first, so both lookups use the parameters and not the members.
CChartInputDialog::CChartInputDialog(int templateId, int variant)
    : mf::ColumnInputDialog(templateId, helpOf(templateId, variant), fieldsOf(templateId), kListUse),
      template_(templateId), variant_(variant)
{
}

bool CChartInputDialog::hasInputForm() const
{
    return template_ == cc::kSubgroupDialog || template_ == records::pareto::kInputDialog;
}

void CChartInputDialog::doDataExchange(platform::DataExchange& dx)
{
    // The base class exchanges its own fields first; the radio pair is touched only in the two
    // templates that have it.
    mf::ColumnInputDialog::doDataExchange(dx);
    if (hasInputForm())
        dx.radio(ids::kObservationsRadio, inputForm);
}

bool CChartInputDialog::onInitDialog()
{
    // The form greys its fields first: an arrow's picture takes the colours of its button's state
    // as it loads.
    applyForm();
    mf::ColumnInputDialog::onInitDialog();
    if (const Variant* v = variantOf(template_, variant_)) {
        if (v->caption)
            setCaption(mf::LoadResString(v->caption));
        if (v->relabelled)
            if (platform::DialogItem* label = getDlgItem(v->relabelled))
                label->setText(mf::LoadResString(v->label));
    }
    return false;
}

// Observations enable field 1, subgroup statistics fields 2 and 3 with their labels.
void CChartInputDialog::applyForm()
{
    // Pareto swaps field 1 against field 2, each with its arrow; the other fields stay enabled in
    // both forms.
    if (template_ == records::pareto::kInputDialog) {
        // Untabulated data enable the observations, tabulated the counts.
        const std::pair<int, bool> controls[] = {{kParetoFields[0].edit, inputForm == 0},
                                                 {kParetoFields[0].arrow, inputForm == 0},
                                                 {kParetoFields[1].edit, inputForm == 1},
                                                 {kParetoFields[1].arrow, inputForm == 1}};
        for (const auto& [id, on] : controls)
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(on);
        return;
    }
    if (template_ != cc::kSubgroupDialog)
        return;
    const bool statistics = inputForm == 1;
    for (int id : {kSubgroupFields[0].edit, kSubgroupFields[0].arrow})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(!statistics);
    // The two labels are greyed along with their fields and arrows, so that the whole statistics
    // group changes together.
    const int statisticControls[] = {kSubgroupFields[1].edit,  kSubgroupFields[2].edit, kSubgroupFields[1].arrow,
                                     kSubgroupFields[2].arrow, ids::kMeansLabel,        ids::kDispersionLabel};
    for (int id : statisticControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(statistics);
}

void CChartInputDialog::onCommand(int id, Notification code)
{
    // The two radio buttons have consecutive ids, so the distance from the first is the input form
    // itself: 0 or 1. The fields are enabled anew before leaveGreyedField is called, since that
    // change is what can grey the field in use. The click is not passed on to the base class.
    if ((id == ids::kObservationsRadio || id == ids::kObservationsRadio + 1) && code == Notification::Clicked) {
        inputForm = id - ids::kObservationsRadio;
        applyForm();
        leaveGreyedField();
        return;
    }
    mf::ColumnInputDialog::onCommand(id, code);
}

// The fields' checks, stopping at the first failure.
bool CChartInputDialog::checkFields()
{
    // Fields count from 1 and texts from 0, hence the subtraction. A result of 0 from
    // CheckVariableField is a failure.
    const auto check = [&](int field, int optional, int characters) {
        return mf::CheckVariableField(field, texts[static_cast<std::size_t>(field - 1)], optional, characters) != 0;
    };
    if (template_ == cc::kSubgroupDialog) {
        // The && binds tighter than the ?:, so the statistics form needs both field 2 and field 3,
        // and the observations form only field 1. Fields of the greyed form are not checked, so
        // text left in them does not block OK.
        const bool data = inputForm == 0 ? check(1, 0, 0) : check(2, 0, 0) && check(3, 0, 0);
        return data && check(4, 0, 0) && check(5, 1, 1) && check(6, 1, 0);
    }
    if (template_ == cc::kAttributeDialog)
        return check(1, 0, 0) && check(2, 0, 0) && check(4, 1, 0);
    if (template_ == records::capability::kInputDialog) {
        // Data and Nominal are required, and at least one of USL and LSL.
        if (!check(1, 0, 0) || !check(3, 0, 0))
            return false;
        // texts[1] and texts[3] are fields 2 and 4, the numbers given to the message; the caret
        // then goes to the first of them. One filled field is enough to go on.
        if (texts[1].empty() && texts[3].empty()) {
            mf::ShowWarningFormatted(ids::kLimitsBothBlank, {2, 4});
            gotoDlgCtrl(kCapabilityFields[1].edit);
            return false;
        }
        // Both limits are checked as optional here, because the test above has already made sure
        // that one is filled.
        return check(2, 1, 0) && check(4, 1, 0) && check(5, 1, 0);
    }
    // Only the field of the chosen form is required. Field 1 is checked with the characters flag
    // set, unlike the counts in field 2.
    if (template_ == records::pareto::kInputDialog)
        return (inputForm == 0 ? check(1, 0, 1) : check(2, 0, 0)) && check(5, 1, 0);
    // Reached by the individuals and counts templates: the data are required, the selection in
    // field 3 may be blank, and field 2 is not checked.
    return check(1, 0, 0) && check(3, 1, 0);
}

} // namespace quental
