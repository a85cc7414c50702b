#pragma once

// The custom chart: an empty chart with the user's three titles, the scaling of both axes and
// up to eight horizontal or vertical reference lines, for overlays on the Pinboard. Two modules
// carry it, each with its own ids (records::customchart::Ids): its input and options dialogs,
// its set-up, begin and panes, its Commentator paragraph, and the descriptor from which
// ORVAN_ANALYSIS_ENTRIES makes the module's six entries (the dialog of form S, the others
// without a variant).

#include <array>
#include <span>
#include <string>

#include "kit/analysis_descriptor.h"
#include "kit/module_entries.h"
#include "modules/framework/two_pane_item.h"
#include "modules/framework/value_dialogs.h"
#include "records/custom_chart_layout.h"

namespace records {
class AnalysisFrame;
class COrvanDoc;
class CProcDoc;
} // namespace records

namespace modframework {

// "Custom Chart": the top, Y-axis and X-axis titles and X From, To, By, Y From, To, By. To must
// lie above From (by 1e-10 at least) and By be at least 1e-10 (message 962).
class CCustomChartDlg : public HelpedDialog {
public:
    CCustomChartDlg(int templateId, int helpContext);
    std::array<std::string, records::customchart::kTitleCount> titles{};
    std::array<double, records::customchart::kScalingCount> scaling{0.0, 100.0, 20.0, 0.0, 100.0, 20.0};
    std::span<const int> fieldControls() const override { return records::customchart::kInputControls; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Custom Chart Options": per line its position (blank: no line; a text that is no number is
// refused with message 961) and its direction, the index in its list (0 horizontal, 1
// vertical).
class CCustomChartOptionsDlg : public HelpedDialog {
public:
    CCustomChartOptionsDlg(int templateId, int helpContext);
    std::array<double, records::customchart::kLineCount> positions{};
    std::array<int, records::customchart::kLineCount> directions{};
    std::span<const int> fieldControls() const override { return records::customchart::kPositionControls; }

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// The input dialog's fields: the three titles, texts kept in table A's entries 0 to 2 (never
// loaded as columns). The scaling that follows them in the dialog is numbers of option block 2.
inline constexpr orvan::AnalysisField kCustomChartFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = records::customchart::kATopTitle,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = records::customchart::kInputControls[0]},
    {.table = orvan::InputTable::Variables,
     .entry = records::customchart::kAYTitle,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = records::customchart::kInputControls[1]},
    {.table = orvan::InputTable::Variables,
     .entry = records::customchart::kAXTitle,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = records::customchart::kInputControls[2]},
};
static_assert(std::size(kCustomChartFields) == records::customchart::kTitleCount);

// The entries' bodies.
int CustomChartDialog(const orvan::AnalysisDescriptor& analysis, int slot, records::COrvanDoc* casebook, int redo);
void CustomChartSetup(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                      records::AnalysisFrame* frame, std::string& titleBuffer, int redo);
// 1, or 0 without a record in the slot: the chart loads nothing.
int CustomChartBegin(const orvan::AnalysisDescriptor& analysis, int slot);
void CustomChartBeginAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                           records::AnalysisFrame* frame, records::COrvanDoc* casebook);
int CustomChartOptions(const orvan::AnalysisDescriptor& analysis, const records::customchart::Ids& ids,
                       records::PaneView* view, int slot, int item);
// Item 1: the instructions and the Commentator's paragraph; item 8: the chart.
int CustomChartSummaryPane(records::PaneView* view, int slot, int item);
int CustomChartPane(records::PaneView* view, int slot, int item);
// The Commentator's paragraph, the same for every section: the module's sentences from the
// purpose to its last.
std::string CustomChartInterpret(const records::customchart::Ids& ids = records::customchart::kBasicIds);

// The module's custom chart under its ids.
template <const records::customchart::Ids& Ids> struct CustomChart {
    static const orvan::AnalysisDescriptor descriptor;
    static int dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                      int redo, int)
    {
        return CustomChartDialog(descriptor, slot, casebook, redo);
    }
    static void setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                      int redo, int)
    {
        CustomChartSetup(descriptor, slot, record, frame, titleBuffer, redo);
    }
    static int begin(int slot, int, int) { return CustomChartBegin(descriptor, slot); }
    static void beginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                           records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
    {
        CustomChartBeginAgain(descriptor, slot, record, frame, casebook);
    }
    static int options(records::PaneView* view, int slot, int item)
    {
        return CustomChartOptions(descriptor, Ids, view, slot, item);
    }
    static void enterPane(records::PaneGraphRecord* graph);
    static std::string commentary(const records::CProcDoc&, int) { return CustomChartInterpret(Ids); }
    static constexpr std::array<orvan::PaneBuilder, orvan::kFirstGraphItem> builders =
        TwoPaneBuilders(CustomChartSummaryPane, CustomChartPane);
    static constexpr int itemsWithOptions[] = {records::customchart::kSummaryItem};
    static constexpr orvan::ModuleEntrySet entries{
        .dialog = dialog,
        .setup = setup,
        .begin = begin,
        .beginAgain = beginAgain,
        .enterPane = enterPane,
    };
};

void EnterCustomChartPane(records::PaneGraphRecord* graph);

template <const records::customchart::Ids& Ids>
void CustomChart<Ids>::enterPane(records::PaneGraphRecord* graph)
{
    EnterCustomChartPane(graph);
}

template <const records::customchart::Ids& Ids>
const orvan::AnalysisDescriptor CustomChart<Ids>::descriptor{
    .name = "Custom",
    .procCode = Ids.procCode,
    .menuCommand = Ids.command,
    .textItems = records::customchart::kTextItems,
    .graphItems = records::customchart::kGraphItems,
    .builders = builders,
    .itemsWithOptions = itemsWithOptions,
    .lastOptionWord = records::customchart::kOptLastOption,
    .input = {.dialog = Ids.inputDialog,
              .help = Ids.inputHelp,
              .fields = kCustomChartFields,
              .variableCount = records::customchart::kTitleCount,
              .columnCount = 0},
    .opts = options,
    .commentary = {commentary},
    .module = &entries,
};

} // namespace modframework
