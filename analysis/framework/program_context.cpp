#include "analysis/framework/program_context.h"

#include <algorithm>
#include <optional>

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_graphs.h"
#include "analysis/framework/program_messages.h"
#include "kit/graphics_engine.h"
#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "datasheet/formula_sheet.h"
#include "graphics/lumira.h"
#include "platform/resource_module.h"
#include "records/column_record.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"

namespace orvan {
namespace {

class ProgramSheet final : public SheetAccess {
public:
    std::vector<std::string> columnNames() override
    {
        // 33 characters a name: blank-padded, NUL last.
        std::string names;
        const int count = gridell::GetNames(names);
        constexpr std::size_t kField = records::kColumnNameLength + 1;
        std::vector<std::string> result;
        for (int i = 0; i < count && (i + 1) * kField <= names.size(); ++i) {
            std::string name = names.substr(static_cast<std::size_t>(i) * kField, kField);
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
        gridell::MySSGetData(column + 1, row, value);
    }
    void untieColumns() override { gridell::UntieFile(); }

    int evaluate(std::string_view expression, bool quiet) override
    {
        std::optional<gridell::QuietFormulaMessages> silence;
        if (quiet)
            silence.emplace();
        return gridell::SetupTheData(expression);
    }
    int evaluatedCount() override { return gridell::GetTheInfo(0); }
    char evaluatedType() override { return static_cast<char>(gridell::GetTheInfo(1)); }
    int evaluatedWidth() override { return gridell::GetTheInfo(2); }
    int evaluatedColumn() override { return gridell::GetTheInfo(3); }
    void nextValue(records::SheetValue& value) override { gridell::SendTheData(1, value); }
    // A computed result stays held by the evaluator until this call.
    void endValues() override
    {
        records::SheetValue unused;
        gridell::SendTheData(0, unused);
    }
    void setSelectionRows(int rows) override { gridell::SetNSelectrows(rows); }
};

// The program's graphics engine.
class ProgramGraphics final : public GraphicsEngine {
public:
    void killGraph(int number) override { lumira::KillGraph(number); }
    bool hasGraph(int number) override { return lumira::GetGraphPointer(number) != nullptr; }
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

class ProgramContext final : public AnalysisContext {
public:
    std::string loadString(int stringId) override { return LoadResString(stringId); }
    void showWarning(int stringId) override { ShowWarningById(stringId); }
    void showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values) override
    {
        ShowWarningFormatted(stringId, values);
    }
    void showWarningText(const std::string& text) override { ShowWarning(text); }
    int askYesNo(int stringId) override { return AskYesNoById(stringId); }
    const platform::ResourceModule& dialogResources() override { return platform::loadResourceModule("WEXLAR"); }
    void setHelpContext(int helpContext) override
    {
        if (records::HostApplication* application = framework().application)
            application->setHelpContext(helpContext);
    }
    int helpContext() override
    {
        const records::HostApplication* application = framework().application;
        return application ? application->helpContext() : 0;
    }
    std::optional<int> checkInputField(int field, const std::string& text, bool blankAllowed,
                                       bool charactersAllowed) override
    {
        if (const auto& check = framework().checkVariableField)
            return check(field, text, blankAllowed ? 1 : 0, charactersAllowed ? 1 : 0);
        return std::nullopt;
    }
    std::string interpretation(int slot, int item) override
    {
        auto& state = framework();
        AnalysisRecord* record = analysisRecord(slot);
        if (!record || !state.interpret)
            return {};
        state.interpretBuffer.clear();
        state.interpret(record, item, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), 0, 0);
        return state.appendFlag == 0 ? std::string() : state.interpretBuffer;
    }
    records::CProcDoc* record(int slot) override { return analysisRecord(slot); }
    records::COrvanDoc* casebook(int slot) override
    {
        AnalysisRecord* record = analysisRecord(slot);
        return record ? &record->casebook() : nullptr;
    }
    SheetAccess& sheet() override { return sheet_; }
    GraphicsEngine& graphics() override { return graphics_; }
    PaneGraphBuilder& graphBuilder() override { return orvan::graphBuilder(); }

private:
    ProgramSheet sheet_;
    ProgramGraphics graphics_;
};

} // namespace

AnalysisContext& programContext()
{
    return *framework().context;
}

std::unique_ptr<AnalysisContext> makeProgramContext()
{
    return std::make_unique<ProgramContext>();
}

AnalysisRecord* frameworkRecord(AnalysisContext& context, int slot)
{
    // The program's context hands out the records of the framework's slot table.
    return static_cast<AnalysisRecord*>(context.record(slot));
}

} // namespace orvan
