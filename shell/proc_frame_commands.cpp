// The analysis window's commands on the analysis as a whole: Save Results, Exclude, a duplicate
// of the analysis, the window's title and the graphics profiles; and the enabling of the
// toolbar's buttons.

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_messages.h"
#include "kit/number_text.h"
#include "records/program_commands.h"
#include "shell/analysis_bar.h"
#include "shell/duplicate_analysis.h"
#include "shell/graphics_dialogs.h"
#include "shell/help_topics.h"
#include "shell/toolbar_dialogs.h"
#include "datasheet/experiment_file.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "platform/file_dialog.h"
#include "platform/document_view.h"
#include "records/casebook_record.h"
#include "records/option_limits.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/graph_interaction.h"
#include "shell/orvan_app.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"
#include "shell/variable_services.h"

namespace orvan {
namespace {

constexpr int kSaveResults = toolbar::kSaveResults;
constexpr int kExclude = toolbar::kExclude;
constexpr int kInsufficientMemory = 1001;
// The row field is read as far as the dialog bar's buffer reaches.
constexpr std::size_t kRowFieldLength = 80;

// The whole number the text starts with (blanks and a sign before it allowed); 0 when it starts
// with none. Digits beyond what a row can be stop the number.
int leadingNumber(std::string_view text)
{
    std::size_t k = text.find_first_not_of(" \t");
    if (k == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[k] == '+' || text[k] == '-')
        negative = text[k++] == '-';
    long long value = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
        value = value * 10 + (text[k] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

records::PaneGraphRecord* enlargedGraphRecord(const CProcFrame& frame, AnalysisRecord& record)
{
    const int row = frame.enlargedGraphRow();
    if (row < 0 || row >= records::kPaneCount)
        return nullptr;
    const int item = record.graphPaneItem[static_cast<std::size_t>(row)];
    if (item < records::kFirstGraphItem || item > records::kItemCount)
        return nullptr;
    return record.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
}

template <class Items> int itemsShown(const Items& items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](std::int32_t item) { return item != 0; }));
}

} // namespace

void CProcFrame::ShowBarGroup(int group)
{
    if (bar_)
        bar_->ShowBarGroup(group);
}

void CProcFrame::OnSaveResults()
{
    if (record() && !graphHoldsMouse())
        DispatchSaveResults(m_nSlot);
}

void CProcFrame::OnExclude()
{
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    framework().currentRecord = current;
    if (CProcViewg* pane = graphView(m_nEnlargedGraphRow))
        pane->setFocus();
    std::string typed;
    if (bar_)
        if (platform::DialogItem* field = bar_->getDlgItem(toolbar::kRowField))
            typed = field->text().substr(0, kRowFieldLength);
    DispatchExclude(m_nSlot, leadingNumber(typed));
}

void CProcFrame::OnRename()
{
    AnalysisRecord* current = record();
    platform::Document* document = activeDocument();
    if (!current || !document)
        return;
    CAnalysisTitleDialog dialog;
    dialog.m_strTitle = document->title();
    if (dialog.doModal() != 1 || dialog.m_strTitle == document->title())
        return;
    current->userTitle = dialog.m_strTitle;
    document->setTitle(dialog.m_strTitle);
    current->casebook().SetModifiedFlag(true);
}

void CProcFrame::OnDuplicate()
{
    AnalysisRecord* original = record();
    platform::Document* document = activeDocument();
    if (!original || !document || graphHoldsMouse() || isMinimised())
        return;
    records::COrvanDoc& casebook = original->casebook();
    const std::string title = document->title();
    const int slot = FindFreeSlot(casebook);
    if (slot < 0)
        return;
    casebook.defaultTabularItems = original->tabularItemCount;
    casebook.defaultGraphicalItems = original->graphicalItemCount;
    casebook.launchSlot = slot;
    platform::DocTemplate* analyses = shell().analysisTemplate;
    framework().restoring = 1;
    platform::Document* made = analyses ? analyses->openDocumentFile(std::nullopt, true) : nullptr;
    framework().restoring = 0;
    AnalysisRecord* copy = analysisRecord(slot);
    CProcFrame* frame = procFrame(slot);
    // The original's window may have let its record go while the new one opened.
    original = record();
    if (!made || !copy || !frame || !original) {
        if (made && !made->isClosed())
            made->onCloseDocument();
        closeAnalysisRecord(slot);
        return;
    }
    frame->showWindow(platform::ShowState::ShowNormal);
    made->setTitle(title);
    if (!CopyAnalysisSettings(*original, *copy))
        ShowWarningById(kInsufficientMemory);
    casebook.launchCommand[static_cast<std::size_t>(slot)] = casebook.launchCommand[static_cast<std::size_t>(m_nSlot)];
    if (slot == casebook.slotHighWater)
        ++casebook.slotHighWater;
    casebook.SetModifiedFlag(true);
    copy->rebuildAll = 0;
    copy->itemDirty.fill(0);
    copy->sortedFlag = 0;
    if (itemsShown(copy->textPaneItem) > 0)
        frame->ArrangePanes(0);
    if (itemsShown(copy->graphPaneItem) > 0)
        frame->ArrangePanes(1);
    frame->showWindow(platform::ShowState::ShowMinNoActive);
    copy->rebuildAll = 0;
    copy->pendingRestore = 1;
    copy->itemDirty.fill(0);
    // Its graphs are built keeping the elements copied below. The minimise above already took
    // the window out of the count of open windows: it is not lowered again.
    copy->keepScaling = 1;
    casebook.keptGraphBuildCount = itemsShown(copy->graphPaneItem);
    for (std::int32_t item : original->graphPaneItem) {
        if (item < records::kFirstGraphItem || item > records::kItemCount)
            continue;
        const auto k = static_cast<std::size_t>(item - records::kFirstGraphItem);
        if (original->paneGraphRecords[k] && copy->paneGraphRecords[k])
            CopyPaneGraphRecord(*original->paneGraphRecords[k], *copy->paneGraphRecords[k]);
    }
    framework().currentRecord = original;
}

void CProcFrame::OnGraphicsProfiles()
{
    AnalysisRecord* current = record();
    records::COrvanDoc* casebook = current ? &current->casebook() : GetCasebookDocument();
    if (!casebook || graphHoldsMouse())
        return;
    ProfileCaller caller;
    caller.application = shell().application;
    caller.clearMark = graphInteraction().clearMark;
    caller.graphToSave = [this] {
        AnalysisRecord* now = record();
        const records::PaneGraphRecord* graph = now ? enlargedGraphRecord(*this, *now) : nullptr;
        // Only a graph that has been built has settings to keep.
        return framework().currentGraphRecord && graph ? graph->graphNumber : 0;
    };
    RunGraphicsProfiles(*casebook, caller);
}

void CProcFrame::addToolbarCommands(platform::CommandMap<CProcFrame>& map)
{
    map.on(kSaveResults, &CProcFrame::OnSaveResults)
        .on(kExclude, &CProcFrame::OnExclude)
        .on(commands::kDuplicateAnalysis, &CProcFrame::OnDuplicate)
        .on(commands::kRenameWindow, &CProcFrame::OnRename)
        .on(commands::kGraphicsProfiles, &CProcFrame::OnGraphicsProfiles)
        .on(toolbar::kBrush, &CProcFrame::OnBrush)
        .on(toolbar::kLocateByLabel, &CProcFrame::OnLocateByLabel)
        .on(toolbar::kLocateByRow, &CProcFrame::OnLocateByRow)
        .on(toolbar::kSmooth, &CProcFrame::OnSmooth)
        .on(toolbar::kIdentify, &CProcFrame::OnIdentify)
        .on(toolbar::kJitter, &CProcFrame::OnJitter)
        .on(toolbar::kSpinHorizontally, &CProcFrame::OnSpinHorizontally)
        .on(toolbar::kSpinVertically, &CProcFrame::OnSpinVertically)
        .on(commands::kCopyMetafile, &CProcFrame::OnMetafileOutput)
        .on(commands::style::kResetViewpoint, &CProcFrame::OnResetViewpoint)
        .on(toolbar::kAddedText, &CProcFrame::OnAddedText)
        .updateRange(commands::kCopyMetafile, commands::kCopyMetafile,
                     [](CProcFrame& frame, platform::CommandUi& ui) {
                         ui.enable(frame.record() && frame.enlargedGraphRow() >= 0);
                     })
        .updateRange(
            commands::kDuplicateAnalysis, commands::kDuplicateAnalysis,
            [](CProcFrame& frame, platform::CommandUi& ui) { ui.enable(frame.record() && !frame.isMinimised()); });
    // The buttons of the tools; their commands come with the graph tools.
    for (const toolbar::ButtonPicture& button : toolbar::kButtons)
        if (toolbar::buttonEnabled(button.command, {}).has_value())
            map.updateRange(button.command, button.command, [](CProcFrame& frame, platform::CommandUi& ui) {
                const AnalysisRecord* current = frame.record();
                ui.enable(current &&
                          toolbar::buttonEnabled(ui.id(), toolbar::buttonState(frame, *current)).value_or(true));
            });
}

namespace {

constexpr int kInvalidRowEntry = 1029;
constexpr int kWrongMetafileExtension = 1066;
constexpr int kMetafileTitle = 3427;
constexpr int kMetafileFilter = 3428;
constexpr int kMetafileExtension = 3429;
constexpr int kMetafileHelpContext = 4;
constexpr std::size_t kFieldLength = 80;
constexpr int kBoundTextLength = 16;

void setField(CAnalysisBar& bar, int id, const std::string& text)
{
    if (platform::DialogItem* field = bar.getDlgItem(id))
        field->setText(text);
}

// The graph shown in the enlarged pane of the window.
records::PaneGraphRecord* enlargedGraphOf(const AnalysisRecord& current, int row)
{
    if (row < 0 || row >= records::kPaneCount)
        return nullptr;
    const int item = current.graphPaneItem[static_cast<std::size_t>(row)];
    if (item < records::kFirstGraphItem || item > records::kItemCount)
        return nullptr;
    return current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
}

// The leading digits of the text as a number; 0 when it starts with none.
int leadingNumber(const std::string& text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(value * 10 + (c - '0'), 100000000);
    }
    return value;
}

// Whether the path ends in "." and the extension, without regard to case.
bool hasExtension(const std::string& path, const std::string& extension)
{
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string found = path.substr(dot + 1);
    return found.size() == extension.size() &&
           std::equal(found.begin(), found.end(), extension.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string labelOfRow(const AnalysisRecord& current, int row)
{
    const records::VariableEntry& labels = current.labelEntry;
    if (row <= 0)
        return {};
    const auto index = static_cast<std::size_t>(row - 1);
    if (const std::string* chars = labels.characters()) {
        const auto width = static_cast<std::size_t>(std::max(0, labels.width));
        if (width == 0 || (index + 1) * width > chars->size())
            return {};
        return chars->substr(index * width, width);
    }
    if (const std::vector<double>* values = labels.numbers())
        return index < values->size() ? FormatNumber((*values)[index], kBoundTextLength) : std::string();
    return {};
}

void CProcFrame::OnResetViewpoint()
{
    constexpr std::size_t kDefaultAngleWords = 646;
    AnalysisRecord* current = record();
    if (!current)
        return;
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    lumira::GetGlobals(words, doubles);
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    if (!graph) {
        m_bSpinHorizontal = 0;
        m_bSpinVertical = 0;
        return;
    }
    StopSpinTimer(0);
    graph->Hviewpt = words[kDefaultAngleWords];
    graph->Vviewpt = words[kDefaultAngleWords + 1];
    const std::array<std::int32_t, 2> angles{graph->Hviewpt, graph->Vviewpt};
    lumira::viewpoint(graph->viewpointCoefficients, angles);
    lumira::PassInfo(graph->graphNumber, 0, angles);
    if (CProcViewg* pane = graphView(m_nEnlargedGraphRow))
        pane->invalidate();
}

void CProcFrame::OnMetafileOutput()
{
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    CProcViewg* pane = graphView(m_nEnlargedGraphRow);
    if (!graph || !pane)
        return;
    platform::FileDialogRequest request;
    request.save = true;
    request.title = LoadResString(kMetafileTitle);
    request.filter = LoadResString(kMetafileFilter);
    request.defaultExtension = LoadResString(kMetafileExtension);
    COrvanApp* app = shell().application;
    std::string path;
    for (;;) {
        if (app)
            app->setHelpContext(kMetafileHelpContext);
        const auto chosen = platform::askFileName(request);
        if (app)
            app->setHelpContext(0);
        if (!chosen)
            return;
        if (hasExtension(*chosen, request.defaultExtension)) {
            path = *chosen;
            break;
        }
        ShowWarningById(kWrongMetafileExtension);
    }
    platform::WaitCursor wait;
    pane->invalidate();
    current->casebook().SetModifiedFlag(true);
    framework().currentGraphRecord = graph;
    try {
        lumira::Metait(graph->graphNumber, pane, path, 0, 0);
    } catch (const platform::FileError& error) {
        ShowWarning(error.what());
    }
}

void CProcFrame::OnBrush()
{
    constexpr int kOk = 1;
    constexpr int kLowerStart = 0;
    constexpr int kUpperStart = 50;
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    CColumnChoiceDialog dialog(CColumnChoiceDialog::kBrush);
    dialog.choice() = current->brushEntry.hasData() ? current->brushEntry.expression : std::string();
    CProcViewg* pane = m_nEnlargedGraphRow >= 0 ? graphView(m_nEnlargedGraphRow) : nullptr;
    const bool ok = dialog.doModal() == kOk;
    if (pane)
        pane->invalidate();
    if (!ok)
        return;
    current->casebook().SetModifiedFlag(true);
    current->brushEntry.expression = dialog.choice();
    current->brushPosition = kLowerStart + 1000 * kUpperStart;
    if (!current->brushEntry.expression.empty()) {
        LoadVariable(m_nSlot, current->brushEntry);
        current->resultBlock.clear();
        ApplyBrushing(false);
        return;
    }
    if (bar_)
        bar_->ShowBarGroup(toolbar::kLocateGroup);
    current->brushEntry.freeData();
    if (pane)
        lumira::ReleaseHighlight(pane, m_nSlot);
    else
        current->resultBlock.clear();
}

void CProcFrame::OnLocateByLabel()
{
    AnalysisRecord* current = record();
    if (!current || !bar_ || graphHoldsMouse())
        return;
    setField(*bar_, toolbar::kRowField, "");
    platform::DialogItem* field = bar_->getDlgItem(toolbar::kLabelField);
    std::string text = field ? field->text() : std::string();
    if (text.size() > kFieldLength)
        text.resize(kFieldLength);
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    if (!graph)
        return;
    framework().currentGraphRecord = graph;
    lumira::LocateLabel(graphView(m_nEnlargedGraphRow), m_nSlot, text, current->rowsAtSetup, graph->graphNumber);
    current->locatedRow = 0;
    current->locatedLabel = text;
}

void CProcFrame::OnLocateByRow()
{
    AnalysisRecord* current = record();
    if (!current || !bar_ || graphHoldsMouse())
        return;
    setField(*bar_, toolbar::kLabelField, "");
    platform::DialogItem* field = bar_->getDlgItem(toolbar::kRowField);
    std::string text = field ? field->text() : std::string();
    if (text.size() > kFieldLength)
        text.resize(kFieldLength);
    const int row = leadingNumber(text);
    if (row <= 0) {
        ShowWarningById(kInvalidRowEntry);
        return;
    }
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    if (!graph)
        return;
    framework().currentGraphRecord = graph;
    lumira::LocateRow(graphView(m_nEnlargedGraphRow), row - 1, current->rowsAtSetup, graph->graphNumber);
    current->locatedRow = row;
    current->locatedLabel.clear();
}

void CProcFrame::OnSmooth()
{
    constexpr int kOk = 1;
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    if (!graph)
        return;
    if (graph->threeDimensional) {
        current->toolMode = 3;
        if (bar_)
            bar_->ShowBarGroup(toolbar::kRotateGroup);
        return;
    }
    CSmoothingDialog dialog;
    dialog.m_nMethod = graph->smoothingMethod;
    dialog.m_nSpan = graph->smoothingSpan > 0 ? graph->smoothingSpan : records::kDefaultSmoothingSpan;
    if (dialog.doModal() != kOk)
        return;
    graph->smoothingMethod = dialog.m_nMethod;
    graph->smoothingSpan = dialog.m_nSpan;
    lumira::PassInfo(graph->graphNumber, 2, {graph->smoothingMethod, graph->smoothingSpan});
    redrawEnlargedItem(*current);
}

void CProcFrame::OnJitter()
{
    constexpr int kOk = 1;
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow);
    if (!graph)
        return;
    CJitterDialog dialog;
    // A stored jitter (a file's, any word) shows within the trackbars' reach.
    dialog.m_nFirst = 2 * records::kJitterLimits.read(graph->Hjitter);
    dialog.m_nSecond = 2 * records::kJitterLimits.read(graph->Vjitter);
    if (dialog.doModal() != kOk)
        return;
    // The graph keeps half of each trackbar's value.
    graph->Hjitter = dialog.m_nFirst / 2;
    graph->Vjitter = dialog.m_nSecond / 2;
    lumira::PassInfo(graph->graphNumber, 1, {graph->Hjitter, graph->Vjitter});
    redrawEnlargedItem(*current);
}

// The enlarged pane's graph is built anew at its next paint.
void CProcFrame::redrawEnlargedItem(AnalysisRecord& current)
{
    const int item = current.graphPaneItem[static_cast<std::size_t>(m_nEnlargedGraphRow)];
    current.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    if (CProcViewg* pane = graphView(m_nEnlargedGraphRow))
        pane->invalidate();
    current.casebook().SetModifiedFlag(true);
}

void CProcFrame::OnSpinHorizontally()
{
    if (record() && !graphHoldsMouse())
        setSpinning(!m_bSpinHorizontal, m_bSpinVertical != 0);
}

void CProcFrame::OnSpinVertically()
{
    if (record() && !graphHoldsMouse())
        setSpinning(m_bSpinHorizontal != 0, !m_bSpinVertical);
}

void CProcFrame::OnIdentify()
{
    constexpr int kOk = 1;
    AnalysisRecord* current = record();
    if (!current)
        return;
    CColumnChoiceDialog dialog(CColumnChoiceDialog::kIdentify);
    dialog.choice() = current->labelEntry.hasData() ? current->labelEntry.expression : std::string();
    CProcViewg* pane = m_nEnlargedGraphRow >= 0 ? graphView(m_nEnlargedGraphRow) : nullptr;
    const bool ok = dialog.doModal() == kOk;
    if (pane)
        pane->invalidate();
    if (!ok)
        return;
    current->casebook().SetModifiedFlag(true);
    current->labelEntry.expression = dialog.choice();
    if (!current->labelEntry.expression.empty()) {
        LoadVariable(m_nSlot, current->labelEntry);
        ShowLocatedLabel();
        return;
    }
    current->labelEntry.freeData();
    if (pane) {
        lumira::ReleaseHighlight(pane, m_nSlot);
        if (bar_)
            setField(*bar_, toolbar::kLabelField, "");
    } else {
        current->resultBlock.clear();
    }
}

void CProcFrame::showPointerLocatedRow(int row)
{
    AnalysisRecord* current = record();
    if (!current || row <= 0)
        return;
    if (current->toolMode != 1)
        ShowLocatedLabel();
    if (!bar_)
        return;
    setField(*bar_, toolbar::kRowField, std::to_string(row));
    if (current->labelEntry.hasData())
        setField(*bar_, toolbar::kLabelField, labelOfRow(*current, row));
}

void CProcFrame::ShowLocatedLabel()
{
    AnalysisRecord* current = record();
    if (!current)
        return;
    current->toolMode = 1;
    if (bar_)
        bar_->ShowBarGroup(toolbar::kLocateGroup);
    const std::string label = labelOfRow(*current, CProcViewg::pointerLocatedRow());
    if (bar_)
        setField(*bar_, toolbar::kLabelField, label);
}

void CProcFrame::ApplyBrushing(bool allPanes)
{
    AnalysisRecord* current = record();
    if (!current || !bar_)
        return;
    current->toolMode = 2;
    bar_->ShowBarGroup(toolbar::kBrushGroup);
    const int lower = current->brushPosition % 1000;
    const int upper = current->brushPosition / 1000;
    const double minimum = current->brushEntry.minimum;
    const double maximum = current->brushEntry.maximum;
    const double low = minimum + lower * (maximum - minimum) * 0.01;
    const double high = minimum + upper * (maximum - minimum) * 0.01;
    if (allPanes) {
        if (current->brushEntry.hasData())
            lumira::BrushPoints2(m_nSlot, low, high, current->rowsAtSetup);
    } else {
        brushBetween(low, high);
    }
    setField(*bar_, toolbar::kLowerField, FormatNumber(low, kBoundTextLength));
    setField(*bar_, toolbar::kUpperField, FormatNumber(high, kBoundTextLength));
}

void CProcFrame::brushBetween(double low, double high)
{
    AnalysisRecord* current = record();
    if (!current || !current->brushEntry.hasData() || graphHoldsMouse())
        return;
    if (records::PaneGraphRecord* graph = enlargedGraphOf(*current, m_nEnlargedGraphRow)) {
        framework().currentGraphRecord = graph;
        lumira::BrushPoints(graphView(m_nEnlargedGraphRow), m_nSlot, low, high, current->rowsAtSetup,
                            graph->graphNumber);
    } else {
        lumira::BrushPoints2(m_nSlot, low, high, current->rowsAtSetup);
    }
}

void CProcFrame::ShowAnalysisHelp()
{
    constexpr int kNoHelpForAnalysis = 1106;
    if (graphHoldsMouse())
        return;
    COrvanApp* app = shell().application;
    AnalysisRecord* current = record();
    if (current)
        framework().currentRecord = current;
    else
        current = dynamic_cast<AnalysisRecord*>(framework().currentRecord);
    if (!app)
        return;
    if (app->helpContext() > 0) {
        app->ShowHelpTopic(helpTopicForContext(app->helpContext(), 0));
        return;
    }
    if (!current)
        return;
    int item = current->activeItem;
    if (item < 1 || item > records::kItemCount)
        item = 1;
    const auto* experiment = item == 1 ? gridell::GetExperiment() : nullptr;
    const auto topic =
        analysisHelpTopic(current->procCode, item, experiment ? experiment->designClass : kScreeningDesignClass);
    if (!topic) {
        ShowInfoById(kNoHelpForAnalysis);
        return;
    }
    app->ShowHelpTopic(*topic);
}

} // namespace orvan
