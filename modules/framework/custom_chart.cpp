/*
 * Runs an analysis that takes no sheet columns: it draws two scaled axes, three titles and
 * optional straight lines. The input dialog leaves its values in a function-local static, and the
 * set-up that follows copies them into the slot's record, so the dialog has to be accepted before
 * the set-up runs. From then on the record holds all state: the options dialog edits the line
 * positions and directions there, and the pane builder reads scaling, titles and lines back from
 * it. Begin only prepares the record's flags, because there is nothing to load or compute.
 */
#include "modules/framework/custom_chart.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"

namespace modframework {
namespace {

using namespace records::customchart;

// Serves both as the least distance of To above From and as the least By.
constexpr double kSmallestStep = 1e-10;
// The upper limit handed to the range checks, which in effect leaves To and By bounded only from
// below.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr const char* kLineEnd = "\r\n";

// What an accepted input dialog hands to the set-up of a new chart.
struct Handed {
    std::array<std::string, kTitleCount> titles{};
    std::array<double, kScalingCount> scaling{0.0, 100.0, 20.0, 0.0, 100.0, 20.0};
};
// The one shared copy that carries values from the dialog call to the set-up call. A later
// accepted dialog overwrites it, so the set-up must follow its own dialog directly.
Handed& handed()
{
    static Handed values;
    return values;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = currentCasebook())
        casebook->SetModifiedFlag(true);
}

void markAllDirty(records::CProcDoc& record)
{
    record.itemDirty.fill(1);
}

} // namespace

CCustomChartDlg::CCustomChartDlg(int templateId, int helpContext) : HelpedDialog(templateId, helpContext) {}

void CCustomChartDlg::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < titles.size(); ++k)
        dx.text(kInputControls[k], titles[k]);
    // From, To, By of each axis: To above From, By a positive step.
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Each axis owns three consecutive entries: axis 0 uses scaling 0 to 2 with controls 3 to
        // 5, axis 1 uses scaling 3 to 5 with controls 6 to 8. The offset 3 in the control index
        // skips the titles.
        const std::size_t at = 3 * axis;
        ExchangeDoubleField(dx, kInputControls[3 + at], scaling[at]);
        ExchangeDoubleField(dx, kInputControls[4 + at], scaling[at + 1]);
        // From has been exchanged just above, so the limit uses the value now in the field: with
        // From 0 the smallest To accepted is 1e-10.
        ValidateDoubleRange(dx, scaling[at + 1], scaling[at] + kSmallestStep, kLargest);
        ExchangeDoubleField(dx, kInputControls[5 + at], scaling[at + 2]);
        ValidateDoubleRange(dx, scaling[at + 2], kSmallestStep, kLargest);
    }
}

CCustomChartOptionsDlg::CCustomChartOptionsDlg(int templateId, int helpContext) : HelpedDialog(templateId, helpContext)
{
    // A zero position would be a real line at 0, so the fields start as missing, which means no
    // line.
    positions.fill(records::kMissing);
}

bool CCustomChartOptionsDlg::onInitDialog()
{
    for (int control : kDirectionControls)
        if (platform::DialogItem* list = getDlgItem(control)) {
            // The order of the two strings matters, because the list index itself is stored as the
            // direction. The lists are filled before the base class initialises, so the entries
            // exist by the time it runs.
            list->resetContent();
            list->addString(LoadResString(kHorizontalText));
            list->addString(LoadResString(kVerticalText));
        }
    return HelpedDialog::onInitDialog();
}

void CCustomChartOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < positions.size(); ++k) {
        ExchangeOptionalDouble(dx, kPositionControls[k], positions[k], 16);
        // Any nonzero stored direction counts as vertical, as it does in the pane, and is written
        // back as one of the two list indexes.
        int index = directions[k] != 0 ? kVertical : kHorizontal;
        dx.comboIndex(kDirectionControls[k], index);
        directions[k] = index == kVertical ? kVertical : kHorizontal;
    }
}

int CustomChartDialog(const orvan::AnalysisDescriptor& analysis, int slot, records::COrvanDoc* casebook, int redo)
{
    moduleContext().setCasebook(casebook);
    records::CProcDoc* record = redo ? recordOf(slot) : nullptr;
    CCustomChartDlg dialog(analysis.input.dialog, analysis.input.help);
    if (record) {
        const std::vector<std::string> titles = DeclaredFieldTexts(analysis, slot);
        // Copies no more than the dialog has room for, and nothing when the list comes back empty.
        std::copy_n(titles.begin(), std::min(titles.size(), dialog.titles.size()), dialog.titles.begin());
        for (int k = 0; k < kScalingCount; ++k)
            dialog.scaling[static_cast<std::size_t>(k)] = record->optionValue(kValueXFrom + k);
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handed().titles = dialog.titles;
    // On a redo the scaling goes straight into the record, since the set-up returns before its
    // scaling step in that case. The titles travel through the shared copy either way.
    if (record) {
        for (int k = 0; k < kScalingCount; ++k)
            record->setOptionValue(kValueXFrom + k, dialog.scaling[static_cast<std::size_t>(k)]);
    } else {
        handed().scaling = dialog.scaling;
    }
    return 1;
}

void CustomChartSetup(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                      records::AnalysisFrame* frame, std::string& titleBuffer, int redo)
{
    const Handed& values = handed();
    if (!SetUpDeclaredInput(analysis, slot, record, frame, values.titles, redo))
        return;
    // Builds one string with embedded NULs: the analysis name, then a NUL and a title for each
    // field. Titles A, B, C give name\0A\0B\0C, and an empty title still leaves its NUL, so later
    // titles keep their place.
    titleBuffer = LoadResString(analysis.procCode);
    for (const std::string& title : values.titles) {
        titleBuffer.push_back('\0');
        titleBuffer += title;
    }
    // A redo stops here to keep the lines already set and the scaling that the dialog has stored.
    if (redo)
        return;
    // A new chart starts without lines: a missing position switches a line off, whatever its
    // direction.
    for (int k = 0; k < kLineCount; ++k) {
        record->optionBlock1[static_cast<std::size_t>(kOptFirstDirection + k)] = kHorizontal;
        record->setOptionValue(kValueFirstPosition + k, records::kMissing);
    }
    for (int k = 0; k < kScalingCount; ++k)
        record->setOptionValue(kValueXFrom + k, values.scaling[static_cast<std::size_t>(k)]);
}

int CustomChartBegin(const orvan::AnalysisDescriptor& analysis, int slot)
{
    records::CProcDoc* record = recordOf(slot);
    records::COrvanDoc* casebook = currentCasebook();
    if (!record)
        return 0;
    orvan::StartBegin(*record, orvan::tabularOptionsMask(analysis), orvan::graphicalOptionsMask(analysis));
    record->lengthChangedAtSetup = 0;
    if (casebook) {
        orvan::MarkBegun(*record, *casebook);
    } else {
        // Without a Casebook MarkBegun cannot be called, so the record is flagged here for a full
        // rebuild.
        record->rebuildAll = 1;
        markAllDirty(*record);
    }
    return 1;
}

void CustomChartBeginAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                           records::AnalysisFrame* frame, records::COrvanDoc* casebook)
{
    // The slot is checked before filing because it selects the place where the record is stored.
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    fileRecord(slot, record, frame);
    // Has to come before CustomChartBegin, which takes its Casebook from the module's context and
    // not from a parameter.
    moduleContext().setCasebook(casebook);
    if (casebook)
        orvan::StartBeginAgain(*record, *casebook, analysis.menuCommand, moduleContext().sheet().rowCount());
    CustomChartBegin(analysis, slot);
}

int CustomChartOptions(const orvan::AnalysisDescriptor& analysis, const Ids& ids, records::PaneView* view, int slot,
                       int item)
{
    records::CProcDoc* record = recordOf(slot);
    // A record with an error message still allows options from the summary item, but not from any
    // other.
    if (!record || (item != kSummaryItem && record->errorMessageId != 0))
        return 0;
    CCustomChartOptionsDlg dialog(ids.optionsDialog, ids.optionsHelp);
    for (int k = 0; k < kLineCount; ++k) {
        dialog.positions[static_cast<std::size_t>(k)] = record->optionValue(kValueFirstPosition + k);
        dialog.directions[static_cast<std::size_t>(k)] = record->optionBlock1[static_cast<std::size_t>(kOptFirstDirection + k)];
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int k = 0; k < kLineCount; ++k) {
        record->setOptionValue(kValueFirstPosition + k, dialog.positions[static_cast<std::size_t>(k)]);
        record->optionBlock1[static_cast<std::size_t>(kOptFirstDirection + k)] =
            dialog.directions[static_cast<std::size_t>(k)];
    }
    markCasebookModified();
    // Rebuilds the item the command came from. When that is the summary, every item is then marked
    // dirty, because the chart draws its lines from the same options; marking after the build
    // leaves the flags set on return.
    orvan::BuildModuleItem(analysis, view, slot, item, moduleContext().currentGraph());
    if (item == kSummaryItem)
        markAllDirty(*record);
    return 1;
}

int CustomChartSummaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = recordOf(slot);
    if (!record || !view)
        return 0;
    // The heading's string id is the procedure code plus the item number, so those ids must stay
    // in step with the item numbering.
    std::string text = LoadResString(record->procCode + item) + kLineEnd + kLineEnd;
    for (int id = kFirstInstruction; id <= kLastInstruction; ++id)
        text += LoadResString(id) + kLineEnd;
    text += moduleContext().paragraphs(*record, item);
    StorePaneText(view, slot, item, std::move(text));
    return 1;
}

int CustomChartPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = recordOf(slot);
    if (!record)
        return 0;
    // A negative row count is passed on as 0.
    const int number = BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // The number is stored even when it is 0, so the record does not keep an older graph's number.
    // With 0 nothing is drawn, yet the item still counts as handled.
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return 1;
    orvan::PaneGraphBuilder& g = graphBuilder();
    const auto value = [&](int k) { return record->optionValue(k); };
    g.SetAxisTicks(1, value(kValueXFrom), value(kValueXFrom + 1), value(kValueXFrom + 2), 0, 0);
    g.SetAxisTicks(2, value(kValueYFrom), value(kValueYFrom + 1), value(kValueYFrom + 2), 0, 0);
    g.SetGridLineCounts();
    // The braces refer to the title lines set below: 1 is the top title, 2 the X title, 3 the Y
    // title. The input dialog asks for Y before X, so the entries are picked by name and not by
    // position.
    g.graphTitle = "{1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.SetGraphTitleLine(record->variableTable[kATopTitle].expression, 1);
    g.SetGraphTitleLine(record->variableTable[kAXTitle].expression, 2);
    g.SetGraphTitleLine(record->variableTable[kAYTitle].expression, 3);
    orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    // The frames are read after the ticks are set, since each line runs the full length of the
    // other axis.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // Both end points carry the construction row in place of a sheet row, as they belong to no
    // observation.
    const std::array<std::int32_t, 2> noRows{orvan::kConstructionRow, orvan::kConstructionRow};
    for (int k = 0; k < kLineCount; ++k) {
        const double v = value(kValueFirstPosition + k);
        if (records::isMissing(v))
            continue;
        const bool vertical = record->optionBlock1[static_cast<std::size_t>(kOptFirstDirection + k)] != 0;
        // A vertical line at 50 on a Y axis from 0 to 100 runs from (50, 0) to (50, 100); a
        // horizontal one swaps the roles.
        const std::array<double, 2> xs = vertical ? std::array<double, 2>{v, v} : std::array<double, 2>{x.origin, x.end()};
        const std::array<double, 2> ys = vertical ? std::array<double, 2>{y.origin, y.end()} : std::array<double, 2>{v, v};
        // The number passed is k + 1 even when earlier lines are blank, so the third line stays 3
        // if the first two are not drawn.
        g.addPoints(xs, ys, noRows, k + 1, 0);
    }
    if (records::AnalysisFrame* frame = frameOf(slot))
        frame->setPaneFeatureMask(item, kChartTools);
    FinishGraphPane(view, slot);
    moduleContext().sendToCommentatorWindow(*record, item);
    return 1;
}

std::string CustomChartInterpret(const records::customchart::Ids& ids)
{
    // The purpose sentence opens with three spaces and later ones are joined with two. The ids up
    // to the last sentence must be contiguous, and the first is written even if no others follow.
    std::string text = "   " + LoadResString(kSentencePurpose);
    for (int id = kSentencePurpose + 1; id <= ids.lastSentence; ++id)
        text += "  " + LoadResString(id);
    return text + kLineEnd + kLineEnd;
}

void EnterCustomChartPane(records::PaneGraphRecord* graph) { SetCurrentGraphRecord(graph); }

} // namespace modframework
