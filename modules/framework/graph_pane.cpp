/*
 * Connects the modules to the kit's graph building: one context object gives the pane graph
 * builder its sheet, its graphics engine and the module's messages, and free functions pass a
 * module's drawing calls on to that builder. SetCurrentGraphRecord comes first, since
 * BeginGraphPane takes the record and the casebook from the module state and gives up without
 * them. Scales, ticks, axes, titles and texts follow, and FinishGraphPane ends the graph. The
 * drawing calls name no graph: they reach the same builder through the static context, so their
 * order matters.
 */
#include "modules/framework/graph_pane.h"

#include <algorithm>
#include <optional>

#include "kit/analysis_context.h"
#include "kit/axis_scaling.h"
#include "kit/graphics_engine.h"
#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "datasheet/formula_sheet.h"
#include "graphics/lumira.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "records/column_record.h"
#include "records/host_interfaces.h"
#include "records/pane_view.h"

namespace modframework {
namespace {

// Presents the gridell functions as the kit's sheet interface. The class keeps no state, so an
// evaluation's result lives behind the gridell calls: evaluate has to come before the evaluated...
// questions and nextValue, and endValues closes the reading.
class ModuleSheet final : public orvan::SheetAccess {
public:
    std::vector<std::string> columnNames() override
    {
        // GetNames packs the names into one string of equal fields, each one character longer than
        // the longest name.
        std::string names;
        const int count = gridell::GetNames(names);
        constexpr std::size_t kField = records::kColumnNameLength + 1;
        std::vector<std::string> result;
        // The second test admits whole fields only, whatever the count says. Were kField 9, a
        // string of 20 characters would give the fields at 0 and 9, and i = 2 would stop the loop
        // because 27 is more than 20.
        for (int i = 0; i < count && (static_cast<std::size_t>(i) + 1) * kField <= names.size(); ++i) {
            std::string name = names.substr(static_cast<std::size_t>(i) * kField, kField);
            // The name ends at its first NUL. Without one, find gives npos and the minimum keeps
            // the whole field, where a plain resize to npos would throw.
            name.resize(std::min(name.find('\0'), name.size()));
            result.push_back(std::move(name));
        }
        return result;
    }
    int rowCount() override { return gridell::GetNrows(); }
    char columnType(int column) override { return static_cast<char>(gridell::GetType(column)); }
    int columnWidth(int column) override { return gridell::GetWidth(column); }
    void tieColumns() override { gridell::TieFile(1); }
    void readCell(int column, int row, records::SheetValue& value) override
    {
        // Columns count from 0 in this interface and from 1 in MySSGetData, so column 0 is asked
        // for as 1. The row goes on unchanged.
        gridell::MySSGetData(column + 1, row, value);
    }
    void untieColumns() override { gridell::UntieFile(); }
    int evaluate(std::string_view expression, bool quiet) override
    {
        // Declared outside the if so that the silence lasts through SetupTheData and ends on
        // return. A guard made inside the if would be gone before the evaluation starts.
        std::optional<gridell::QuietFormulaMessages> silence;
        if (quiet)
            silence.emplace();
        return gridell::SetupTheData(expression);
    }
    // GetTheInfo answers by selector: 0 the count, 1 the type, 2 the width, 3 the column. The type
    // comes back as a number and is narrowed to its letter.
    int evaluatedCount() override { return gridell::GetTheInfo(0); }
    char evaluatedType() override { return static_cast<char>(gridell::GetTheInfo(1)); }
    int evaluatedWidth() override { return gridell::GetTheInfo(2); }
    int evaluatedColumn() override { return gridell::GetTheInfo(3); }
    // The first argument tells SendTheData what is wanted: 1 here for a value, 0 in endValues to
    // finish.
    void nextValue(records::SheetValue& value) override { gridell::SendTheData(1, value); }
    void endValues() override
    {
        // The closing call takes a value by reference too, so it gets one that is thrown away.
        records::SheetValue unused;
        gridell::SendTheData(0, unused);
    }
    void setSelectionRows(int rows) override { gridell::SetNSelectrows(rows); }
};

// The graphics engine's exports.
class ModuleGraphics final : public orvan::GraphicsEngine {
public:
    void killGraph(int number) override { lumira::KillGraph(number); }
    bool hasGraph(int number) override { return lumira::GetGraphPointer(number) != nullptr; }
    // Passes the arguments on in the same order. Many neighbours share a type, so two swapped
    // counts would still compile: keep both lists in step. The placements, substitutions and
    // substitution lengths have no count of their own.
    int fillGraph(platform::Window* pane, int graphNumber, const records::GraphHeader* header,
                  const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix, int matrixRows,
                  int rowWidth, const records::SeriesEntry* barSeries, int barSeriesCount,
                  const records::RectangleEntry* rectangles, int rectangleCount,
                  const records::SeriesEntry* facetSeries, int facetSeriesCount, const records::FacetEntry* facets,
                  int facetCount, const records::TextElement* textElements, int textElementCount,
                  const records::TextPlacement* placements, const records::TextLine* textLines, int textLineCount,
                  const records::TextLine* substitutions, const std::int32_t* substitutionLengths,
                  const double* scaleBlock, const std::int32_t* settingsWords, const double* x, const double* y,
                  const double* z, const std::int32_t* labels, int pointCount, int spare, int ownerIndex,
                  records::CProcDoc* owner) override
    {
        return lumira::FillGraph(pane, graphNumber, header, pointSeries, pointSeriesCount, matrix, matrixRows, rowWidth,
                                 barSeries, barSeriesCount, rectangles, rectangleCount, facetSeries, facetSeriesCount,
                                 facets, facetCount, textElements, textElementCount, placements, textLines,
                                 textLineCount, substitutions, substitutionLengths, scaleBlock, settingsWords, x, y, z,
                                 labels, pointCount, spare, ownerIndex, owner);
    }
    void setSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                     int selector) override
    {
        lumira::SetGlobals(words, doubles, selector);
    }
    void getSettings(records::SettingsWords& words, records::SettingsDoubles& doubles) override
    {
        lumira::GetGlobals(words, doubles);
    }
};

// The one object through which the kit reaches the module. Messages go to the module's message
// functions, the casebook and help context to the module state, and the sheet, graphics and
// builder are members that live as long as the context.
class ModuleContext final : public orvan::AnalysisContext {
public:
    std::string loadString(int stringId) override { return LoadResString(stringId); }
    void showWarning(int stringId) override { ShowWarningById(stringId); }
    void showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values) override
    {
        ShowWarningFormatted(stringId, values);
    }
    void showWarningText(const std::string& text) override { ShowWarning(text); }
    int askYesNo(int stringId) override { return AskYesNoById(stringId); }
    const platform::ResourceModule& dialogResources() override { return moduleResources(); }
    void setHelpContext(int helpContext) override
    {
        // Without a host application the help context is dropped silently, and helpContext below
        // then answers 0.
        if (records::HostApplication* application = moduleState().application)
            application->setHelpContext(helpContext);
    }
    int helpContext() override
    {
        const records::HostApplication* application = moduleState().application;
        return application ? application->helpContext() : 0;
    }
    // No field check is made through this context: the arguments are ignored and the empty
    // optional says that there is no verdict. The interpretation is likewise empty for every slot
    // and item.
    std::optional<int> checkInputField(int, const std::string&, bool, bool) override { return std::nullopt; }
    std::string interpretation(int, int) override { return {}; }
    records::CProcDoc* record(int slot) override { return recordOf(slot); }
    // The slot is ignored, as the module state holds a single casebook.
    records::COrvanDoc* casebook(int) override { return moduleState().casebook; }
    orvan::SheetAccess& sheet() override { return sheet_; }
    orvan::GraphicsEngine& graphics() override { return graphics_; }
    orvan::PaneGraphBuilder& graphBuilder() override { return builder_; }

private:
    ModuleSheet sheet_;
    ModuleGraphics graphics_;
    // Declared last because members are built in order: the sheet and graphics exist before the
    // builder receives the context, and they outlive it at destruction.
    orvan::PaneGraphBuilder builder_{*this};
};

} // namespace

// The context is built at the first call and kept until the program ends, so every caller shares
// the same builder.
orvan::AnalysisContext& moduleContext()
{
    static ModuleContext context;
    return context;
}

orvan::PaneGraphBuilder& graphBuilder()
{
    return moduleContext().graphBuilder();
}

// Stores the pointer alone, so the record must stay alive while graphs are begun from it. Null
// makes BeginGraphPane return 0.
void SetCurrentGraphRecord(records::PaneGraphRecord* record)
{
    moduleState().currentGraph = record;
}

// Returns 0 without a record or casebook, before the builder is touched; added text then stays
// waiting for a later call. Otherwise the result is StartGraph's.
int BeginGraphPane(int keep, int kind)
{
    records::PaneGraphRecord* record = moduleState().currentGraph;
    records::COrvanDoc* casebook = moduleState().casebook;
    if (!record || !casebook)
        return 0;
    orvan::PaneGraphBuilder& builder = graphBuilder();
    // The added text is used by the one graph built next.
    ModuleState& state = moduleState();
    // The text and its angle are handed over ahead of StartGraph, then the text is cleared so that
    // a second graph does not get it again. The old angle may stay, since it is read only along
    // with a text that is not empty.
    if (!state.addedText.empty()) {
        builder.pendingText = state.addedText;
        builder.pendingAngle = state.addedTextAngle;
        state.addedText.clear();
    }
    return builder.StartGraph(*record, *casebook, keep, kind);
}

void ResetGraphRecord(int keep)
{
    graphBuilder().ResetGraphRecord(keep);
}

void PullGraphSettings()
{
    graphBuilder().PullGraphSettings();
}

void PushGraphSettings()
{
    graphBuilder().PushGraphSettings();
}

int AllocGraphBlocks(int fromCounts)
{
    return graphBuilder().AllocGraphBlocks(fromCounts);
}

// Goes to the builder's ReloadKeptGraphTexts, whose name differs from this one.
int ReloadGraphElements()
{
    return graphBuilder().ReloadKeptGraphTexts();
}

void SetAxisScale(int axis, double min, double max, char typeLetter)
{
    graphBuilder().SetAxisScale(axis, min, max, typeLetter);
}

int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic)
{
    return graphBuilder().SetAxisTicks(axis, from, to, step, niceLabels, logarithmic);
}

void SetAxisTickCounts(int axis, int majorIntervals, int minorDivisions, int placement)
{
    graphBuilder().SetAxisTickCounts(axis, majorIntervals, minorDivisions, placement);
}

void SetGridLineCounts()
{
    graphBuilder().SetGridLineCounts();
}

// A plain kit function that does not go through the builder, so it needs no graph begun. The scale
// comes back in low, high and factor.
int ComputeNiceScale(double min, double max, double& low, double& high, double& factor)
{
    return orvan::ComputeNiceScale(min, max, low, high, factor);
}

int MinorTickCount(double step)
{
    return orvan::MinorTickCount(step);
}

void AddGraphAxis(int axisKind, int withTitle, int labels)
{
    graphBuilder().AddGraphAxis(axisKind, withTitle, labels);
}

// Replaces all five titles together, so an empty argument clears the title that was there. This
// only fills the builder's fields; it adds nothing to the graph itself.
void SetGraphTitles(std::string_view line1, std::string_view line2, std::string_view xTitle, std::string_view yTitle,
                    std::string_view zTitle)
{
    orvan::PaneGraphBuilder& builder = graphBuilder();
    builder.graphTitle = line1;
    builder.subtitle = line2;
    builder.xAxisTitle = xTitle;
    builder.yAxisTitle = yTitle;
    builder.zAxisTitle = zTitle;
}

void AddGraphText(std::string_view text, int kind, double x, double y, double z)
{
    graphBuilder().AddGraphText(text, kind, x, y, z);
}

// The angle stands fourth among the five whole-number style arguments, where a swap would compile
// unnoticed.
void AddStyledGraphText(std::string_view text, double x, double y, double z, int style1, int style2, int style3,
                        int angle, int style5)
{
    graphBuilder().AddStyledGraphText(text, x, y, z, style1, style2, style3, angle, style5);
}

void AddGraphTitles()
{
    graphBuilder().AddGraphTitles();
}

void SetGraphTitleLine(std::string_view text, int line)
{
    graphBuilder().SetGraphTitleLine(text, line);
}

// A null view does not skip the call: the builder still finishes the graph, with a null window.
void FinishGraphPane(records::PaneView* view, int slot)
{
    graphBuilder().FinishGraph(view ? view->paneWindow() : nullptr, slot);
}

} // namespace modframework
