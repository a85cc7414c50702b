/*
 * Runs the window of one analysis: text panes on the left, graph panes on the right, a toolbar
 * above them while the window is open. The window finds its AnalysisRecord by slot each time
 * through record(), which gives null once the window is released. onCreateFrame fixes the slot and
 * builds the panes; after that size changes drive the data, with minimising freeing the computed
 * results and reopening bringing back toolbar, module and results. Layout, enlarging and spinning
 * work on the record's pane items, and closing ends in releaseWindow, which may run more than
 * once.
 */
#include "shell/proc_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "records/program_commands.h"
#include "shell/analysis_bar.h"
#include "datasheet/data_access.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/static_splitter.h"
#include "records/entry_points.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/analysis_document.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/command_forwarding.h"
#include "shell/data_sheet_window.h"
#include "shell/graph_interaction.h"
#include "shell/input_command.h"
#include "shell/main_frame.h"
#include "shell/module_probe.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_window.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/server_item.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kWindowHeight = 330;
constexpr int kWindowHeightFirstPlatform = 360;
// Compared with the Casebook's count of analyses that hold computed data, not with the number of
// windows.
constexpr int kMaxOpenWindows = 5;
// Room the layout leaves below the rows of each side.
constexpr int kTextSideReserve = 72;
constexpr int kGraphSideReserve = 50;
// A row or column that is to fill its side takes all the room left (on the screens the layout
// was made for, 1000 pixels were all of it).
constexpr int kRestOfSide = platform::StaticSplitter::kRest;
// What the interpretive text is wrapped to when a pane is clicked.
constexpr int kInterpretWidth = 70;
// The record's tool mode while the bar brushes, and the feature bit of a graph that brushes.
constexpr int kBrushingMode = 2;
constexpr std::uint32_t kBrushingFeature = 1u << 0;

bool isGraphItem(int item)
{
    return item >= records::kFirstGraphItem && item <= records::kItemCount;
}

// Callers use the count as the number of rows to open from the top, which holds while the used
// rows stand first without gaps.
int countInUse(const std::array<std::int32_t, records::kPaneCount>& items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](std::int32_t item) { return item != 0; }));
}

// At least two rows are made however few the Casebook asks for: 0 or 1 gives 2, and a number above
// kPaneCount gives kPaneCount.
int rowsFor(int defaultItems)
{
    return std::clamp(defaultItems, 2, records::kPaneCount);
}

// Each pane is converted to its PaneView base before the addresses are compared, since that base
// need not lie at the start of the pane object. A view that belongs to no row gives -1.
template <class Pane> int rowIn(const std::vector<Pane*>& panes, const records::PaneView& view)
{
    for (std::size_t row = 0; row < panes.size(); ++row)
        if (static_cast<const records::PaneView*>(panes[row]) == &view)
            return static_cast<int>(row);
    return -1;
}

} // namespace

TextPane::~TextPane() = default;

CProcFrame::CProcFrame()
{
    // Qt must not delete the window on a close; closeNow and releaseWindow decide when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { onActivated(); });
    // Losing the focus is read from the change of the active flag, so other state changes, such as
    // maximising an active window, don't count as one.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
            onDeactivated();
    });
}

CProcFrame::~CProcFrame()
{
    // Does nothing when closing has already released the window, because releaseWindow checks its
    // own flag.
    releaseWindow();
}

// ---- Creation -------------------------------------------------------------------------------

bool CProcFrame::onCreateFrame()
{
    auto* document = dynamic_cast<AnalysisDocument*>(activeDocument());
    AnalysisRecord* opened = document ? document->record() : nullptr;
    // Without a record, or with a first view that is no text pane, creation fails before anything
    // in the window has changed.
    if (!opened || !dynamic_cast<TextPane*>(activeView()))
        return false;
    // The slot has to be known before createPanes, which reaches the record through it and files
    // the window under it.
    m_nSlot = opened->slot;
    if (QMdiArea* area = mdiArea())
        setGeometry(0, 0, area->viewport()->width(),
                    shell().platformId == 0 ? kWindowHeightFirstPlatform : kWindowHeight);
    if (COrvanApp* application = shell().application)
        application->m_nHelpContext = 0;
    createPanes();
    // Opening the icon is the frame's own decision (the five-window rule).
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("&Restore")) {
                // The action's connections to this frame are cut first, or its standard restore
                // would run beside the new one and get round the limit in OnOpenIcon.
                disconnect(action, nullptr, this, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    if (isMinimised())
                        OnOpenIcon();
                    else
                        showNormal();
                });
            }
    showWindowPrompt(kAnalysisWindowPromptIndex);
    return true;
}

// Builds the splitters first, then the panes row by row, and the surrounding widget last. The
// graph side starts with no width and the rows below the first with a nominal size of 1;
// ArrangePanes gives them their real shares later.
void CProcFrame::createPanes()
{
    const AnalysisRecord& opened = *record();
    outer_ = new platform::StaticSplitter(Qt::Horizontal);
    text_ = new platform::StaticSplitter(Qt::Vertical);
    graph_ = new platform::StaticSplitter(Qt::Vertical);
    outer_->addPane(text_, kRestOfSide);
    outer_->addPane(graph_, 0);
    m_nEnlargedGraphRow = -1;
    m_nEnlargedTextRow = -1;

    const int textRows = rowsFor(opened.casebook().defaultTabularItems);
    const int graphRows = rowsFor(opened.casebook().defaultGraphicalItems);
    // The template's view is the first text pane.
    addTextPane(*dynamic_cast<TextPane*>(activeView()), kRestOfSide);
    // Counting starts at 1 because the template's view already fills row 0.
    for (int row = 1; row < textRows; ++row) {
        TextPane* pane =
            shell().platformId == 0 ? static_cast<TextPane*>(new CProcViewt2) : static_cast<TextPane*>(new CProcViewt);
        addView(pane->paneView());
        addTextPane(*pane, 1);
    }
    for (int row = 0; row < graphRows; ++row) {
        auto* pane = new CProcViewg;
        addView(*pane);
        addGraphPane(*pane, row == 0 ? kRestOfSide : 1);
    }
    // The toolbar docks above the panes while the window is shown.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    barHost_ = new QWidget(body);
    barHost_->setFixedHeight(0);
    column->addWidget(barHost_);
    column->addWidget(outer_, 1);
    // The window takes over the body here, and with it the toolbar's host, which starts at height
    // 0 and so takes no room until a toolbar has been made.
    setWidget(body);
}

void CProcFrame::addTextPane(TextPane& pane, int idealSize)
{
    text_->addPane(pane.paneWidget(), idealSize);
    // The pane joins the list before it is registered, so its row is the new size less one; the
    // first pane gets row 0.
    textPanes_.push_back(&pane);
    registerPane(false, static_cast<int>(textPanes_.size()) - 1);
}

void CProcFrame::addGraphPane(CProcViewg& pane, int idealSize)
{
    graph_->addPane(&pane, idealSize);
    graphPanes_.push_back(&pane);
    const int row = static_cast<int>(graphPanes_.size()) - 1;
    registerPane(true, row);
    PaneFeatureMask[static_cast<std::size_t>(row)] = 0;
    // The interaction hooks may be unset, so this one is tested before it is called, as the others
    // are further down.
    if (const auto& reset = graphInteraction().resetCursor)
        reset();
}

// Each pane empties its row's item as it is made; the first files the window under its slot.
void CProcFrame::registerPane(bool graph, int row)
{
    AnalysisRecord& opened = *record();
    if (opened.viewsCreated == 0)
        framework().analysisFrames[static_cast<std::size_t>(m_nSlot)] = this;
    (graph ? opened.graphPaneItem : opened.textPaneItem)[static_cast<std::size_t>(row)] = 0;
    ++opened.viewsCreated;
}

// ---- The window as the dispatchers see it ---------------------------------------------------

bool CProcFrame::isMinimised() const
{
    return (windowState() & Qt::WindowMinimized) != 0;
}

int CProcFrame::textRowOf(const records::PaneView& view) const
{
    return rowIn(textPanes_, view);
}

int CProcFrame::graphRowOf(const records::PaneView& view) const
{
    return rowIn(graphPanes_, view);
}

records::PaneView* CProcFrame::graphPane(int row)
{
    return graphView(row);
}

int CProcFrame::graphRowHeight(int row) const
{
    return graph_ ? graph_->currentSize(row) : 0;
}

int CProcFrame::outerRowHeight() const
{
    return outer_ ? outer_->height() : 0;
}

void CProcFrame::updatePanes()
{
    if (released_)
        return;
    // Text panes get their contents anew at once, while graph panes are just marked for
    // repainting.
    for (TextPane* pane : textPanes_)
        DispatchTextItem(*pane, m_nSlot);
    for (CProcViewg* pane : graphPanes_)
        pane->invalidatePane();
}

void CProcFrame::printPanes(GraphDevice& /*device*/, int /*pageCode*/, int /*firstPage*/) {}

void CProcFrame::closeAnalysis()
{
    closeNow();
}

// The masks are kept by graph item, counted from the first graph item, and not by the row the
// graph stands in. Numbers outside the graph items are ignored here and read as 0 below.
void CProcFrame::setPaneFeatureMask(int item, std::uint32_t mask)
{
    if (isGraphItem(item))
        PaneFeatureMask[static_cast<std::size_t>(item - records::kFirstGraphItem)] = mask;
}

std::uint32_t CProcFrame::paneFeatureMask(int item) const
{
    return isGraphItem(item) ? PaneFeatureMask[static_cast<std::size_t>(item - records::kFirstGraphItem)] : 0;
}

// After the release the slot is -1, so the flag is tested before the slot is used. Callers fetch
// the record again after steps that may close the analysis, because an earlier pointer may no
// longer hold.
AnalysisRecord* CProcFrame::record() const
{
    return released_ ? nullptr : analysisRecord(m_nSlot);
}

int CProcFrame::textRowCount() const
{
    return static_cast<int>(textPanes_.size());
}

int CProcFrame::graphRowCount() const
{
    return static_cast<int>(graphPanes_.size());
}

TextPane* CProcFrame::textPane(int row) const
{
    return row >= 0 && row < textRowCount() ? textPanes_[static_cast<std::size_t>(row)] : nullptr;
}

// A row out of range gives null. That includes -1, which the enlarged row holds while no graph is
// enlarged, so callers can pass that value without testing it first.
CProcViewg* CProcFrame::graphView(int row) const
{
    return row >= 0 && row < graphRowCount() ? graphPanes_[static_cast<std::size_t>(row)] : nullptr;
}

// ---- Layout ---------------------------------------------------------------------------------

void CProcFrame::ArrangePanes(int graphFlag)
{
    // A non-zero flag arranges the graph side and zero the text side; the widths of both columns
    // are set either way. Any enlarged pane is forgotten, as the rows are about to get normal
    // shares.
    AnalysisRecord* current = record();
    if (!current || !outer_)
        return;
    framework().currentRecord = current;
    m_nEnlargedGraphRow = -1;
    m_nEnlargedTextRow = -1;
    const int texts = countInUse(current->textPaneItem);
    const int graphs = countInUse(current->graphPaneItem);
    // The sides and the rows get shares of the window, not sizes in pixels, so that the layout
    // holds at any size the window later takes (tiled, cascaded, maximised, restored), and also
    // when it is made while the window has no size yet (a reopened Casebook's icons).
    const auto setColumns = [this](bool first, bool second) {
        // With both sides open the first takes one of two shares and the second the rest. With one
        // open, that one takes everything and the other closes to 0.
        if (first && second) {
            outer_->setRowShare(0, 2, 0);
            outer_->setRowInfo(1, kRestOfSide, 0);
        } else {
            outer_->setRowInfo(0, first ? kRestOfSide : 0, 0);
            outer_->setRowInfo(1, first ? 0 : kRestOfSide, 0);
        }
        outer_->recalcLayout();
    };
    // Needs at least one row, which is why the callers below leave early on a count of zero. With
    // three rows, rows 0 and 1 each ask for one share in three and row 2 takes what is left, so
    // rounding leaves no gap at the bottom.
    const auto shareRows = [](platform::StaticSplitter& side, int rows, int reserve) {
        for (int row = 0; row < rows - 1; ++row)
            side.setRowShare(row, rows, reserve);
        side.setRowInfo(rows - 1, kRestOfSide, 0);
        side.recalcLayout();
    };
    // The side being arranged is opened here whether or not it has panes; if it turns out empty,
    // the early return further down closes it and gives the window to the other side.
    if (graphFlag != 0)
        setColumns(texts > 0, true);
    else
        setColumns(true, graphs > 0);

    if (graphFlag != 0) {
        if (graphs == 0) {
            setColumns(true, false);
            return;
        }
        shareRows(*graph_, graphs, kGraphSideReserve);
        for (int row = 0; row < graphs && row < graphRowCount(); ++row)
            graphView(row)->invalidatePane();
        return;
    }
    if (texts == 0) {
        setColumns(false, true);
        return;
    }
    shareRows(*text_, texts, kTextSideReserve);
    for (int row = 0; row < texts && row < textRowCount(); ++row)
        textPane(row)->OnRebuildPane();
}

void CProcFrame::OnNormalLayout()
{
    AnalysisRecord* current = record();
    if (!current)
        return;
    framework().currentRecord = current;
    const auto& interaction = graphInteraction();
    // The highlight must go before ArrangePanes, which resets the enlarged row to -1 and with it
    // the way to find that graph.
    if (m_nEnlargedGraphRow >= 0 && interaction.releaseHighlight)
        interaction.releaseHighlight(graphView(m_nEnlargedGraphRow), m_nSlot);
    ArrangePanes(0);
    ArrangePanes(1);
    if (current->toolMode == kBrushingMode)
        enableLowerBrushSlider(true);
    if (interaction.clearMark)
        interaction.clearMark();
    for (int row = 0; row < textRowCount(); ++row)
        if (current->textPaneItem[static_cast<std::size_t>(row)] != 0)
            textPane(row)->scrollToStart();
}

// Does nothing while there is no toolbar, as in a minimised window, or when the bar lacks the
// slider.
void CProcFrame::enableLowerBrushSlider(bool enabled)
{
    if (bar_)
        if (platform::DialogItem* slider = bar_->getDlgItem(toolbar::kLowerSlider))
            slider->enable(enabled);
}

void CProcFrame::saveLayout(const AnalysisRecord& current)
{
    // Keeps sizes in pixels for the rows that hold items, up to kPaneCount. It must run before an
    // enlarged pane closes its neighbours, or zeros would be kept as the layout to return to.
    savedColumnWidths_ = {outer_->currentSize(0), outer_->currentSize(1)};
    for (int row = 0; row < std::min(current.tabularItemCount, records::kPaneCount); ++row)
        savedTextHeights_[static_cast<std::size_t>(row)] = text_->currentSize(row);
    for (int row = 0; row < std::min(current.graphicalItemCount, records::kPaneCount); ++row)
        savedGraphHeights_[static_cast<std::size_t>(row)] = graph_->currentSize(row);
}

// Puts the kept sizes back with a minimum of 0, which also removes the mark of an enlarged pane.
// The columns are recalculated here, but the rows of both sides are left for the callers to
// recalculate.
void CProcFrame::restoreLayout(const AnalysisRecord& current)
{
    for (int row = 0; row < std::min(current.tabularItemCount, records::kPaneCount); ++row)
        text_->setRowInfo(row, std::max(0, savedTextHeights_[static_cast<std::size_t>(row)]), 0);
    for (int row = 0; row < std::min(current.graphicalItemCount, records::kPaneCount); ++row)
        graph_->setRowInfo(row, std::max(0, savedGraphHeights_[static_cast<std::size_t>(row)]), 0);
    // The last pane in use on each side takes the room the side has now, which differs from
    // the room the heights were kept at when the window was resized meanwhile; the empty rows
    // below it stay closed.
    const auto lastInUse = [](platform::StaticSplitter& side, const auto& items, int rows) {
        // Goes from the bottom row up and stops at the first one in use. With items {3, 1, 0, 0},
        // rows 3 and 2 close, row 1 takes the rest and row 0 keeps its height.
        for (int row = rows - 1; row >= 0; --row) {
            if (items[static_cast<std::size_t>(row)] != 0) {
                side.setRowInfo(row, kRestOfSide, 0);
                return;
            }
            side.setRowInfo(row, 0, 0);
        }
    };
    lastInUse(*text_, current.textPaneItem, std::min(textRowCount(), records::kPaneCount));
    lastInUse(*graph_, current.graphPaneItem, std::min(graphRowCount(), records::kPaneCount));
    outer_->setRowInfo(0, std::max(0, savedColumnWidths_[0]), 0);
    outer_->setRowInfo(1, std::max(0, savedColumnWidths_[1]), 0);
    outer_->recalcLayout();
}

void CProcFrame::toggleTextPane(int row)
{
    AnalysisRecord* current = record();
    if (!current || !textPane(row))
        return;
    m_nEnlargedGraphRow = -1;
    // The special minimum size doubles as the mark that this pane is enlarged, so the same call
    // enlarges it or brings the old layout back.
    if (text_->minimumSize(row) == kEnlargedMinimum) {
        m_nEnlargedTextRow = -1;
        restoreLayout(*current);
        graph_->recalcLayout();
    } else {
        saveLayout(*current);
        // Closing all rows also clears the mark from one enlarged before; the chosen row then gets
        // the room and the mark.
        for (int other = 0; other < textRowCount(); ++other)
            text_->setRowInfo(other, 0, 0);
        text_->setRowInfo(row, kRestOfSide, kEnlargedMinimum);
        m_nEnlargedTextRow = row;
        // An item in row 0 stands for a graph side in use. Without one the text side needs no
        // widening.
        if (current->graphPaneItem[0] != 0) {
            outer_->setRowInfo(0, kRestOfSide, 0);
            outer_->recalcLayout();
        }
    }
    text_->recalcLayout();
    StopSpinTimer(1);
}

// Works as toggleTextPane does for the other side, and also keeps the lower brush slider and the
// graph's mark in step with what is enlarged.
void CProcFrame::toggleGraphPane(int row)
{
    AnalysisRecord* current = record();
    if (!current || !graphView(row))
        return;
    m_nEnlargedTextRow = -1;
    const auto& interaction = graphInteraction();
    if (graph_->minimumSize(row) == kEnlargedMinimum) {
        m_nEnlargedGraphRow = -1;
        if (current->toolMode == kBrushingMode)
            enableLowerBrushSlider(false);
        if (interaction.clearMark)
            interaction.clearMark();
        restoreLayout(*current);
        text_->recalcLayout();
    } else {
        saveLayout(*current);
        for (int other = 0; other < graphRowCount(); ++other)
            graph_->setRowInfo(other, 0, 0);
        graph_->setRowInfo(row, kRestOfSide, kEnlargedMinimum);
        m_nEnlargedGraphRow = row;
        // With text panes in use, the text column closes to 0 so that the graph gets the full
        // width as well as the full height.
        if (current->textPaneItem[0] != 0) {
            outer_->setRowInfo(0, 0, 0);
            outer_->setRowInfo(1, kRestOfSide, 0);
            outer_->recalcLayout();
        }
        // The bar brushes the enlarged graph only when that graph can be brushed.
        if (current->toolMode == kBrushingMode)
            enableLowerBrushSlider((paneFeatureMask(current->graphPaneItem[static_cast<std::size_t>(row)]) &
                                    kBrushingFeature) != 0);
    }
    graph_->recalcLayout();
    StopSpinTimer(1);
}

// ---- Minimise, restore and the five-window rule ---------------------------------------------

int CProcFrame::LoadToolbarBitmaps()
{
    // An existing toolbar means the module was loaded along with it, so a second call has nothing
    // to do.
    if (m_bToolbarCreated)
        return 1;
    int made = 0;
    if (barHost_ && record()) {
        bar_ = std::make_unique<CAnalysisBar>(
            *this, [this](int id, platform::CommandUi* ui) { return routeCommand(id, ui); }, showWindowPrompt);
        bar_->stopSpinning = [this] { StopSpinTimer(1); };
        bar_->brushPoints = [this](double lower, double upper) { brushBetween(lower, upper); };
        // Turning a graph takes two steps in this order: its coefficients are worked out from the
        // new angles, then the angles go to whoever follows the graph. SpinStep does the same on
        // each tick.
        bar_->viewpointChanged = [](records::PaneGraphRecord& graph) {
            const std::array<std::int32_t, 2> angles{graph.Hviewpt, graph.Vviewpt};
            lumira::viewpoint(graph.viewpointCoefficients, angles);
            if (const auto& pass = graphInteraction().passViewpoint)
                pass(graph.graphNumber, {angles[0], angles[1]});
        };
        if (bar_->Create(*barHost_)) {
            barHost_->setFixedHeight(bar_->childWindow()->height());
            made = 1;
        } else {
            // A bar that could not be made is dropped, and the host keeps its height of 0.
            bar_.reset();
        }
    }
    // Without a toolbar the analysis still needs its module; the next restore tries the bar again.
    m_bToolbarCreated = made;
    LoadModule();
    return made;
}

void CProcFrame::destroyToolbar()
{
    CAnalysisBar::dispose(std::move(bar_));
    // Closing the host gives its height back to the panes.
    if (barHost_)
        barHost_->setFixedHeight(0);
}

void CProcFrame::LoadModule()
{
    m_hModule.LoadModule(m_nSlot);
}

void CProcFrame::onSizeChanged()
{
    // Sorts size changes into three cases: a minimised window lets its data go, one that already
    // counts as open keeps what it has, and any other has just been opened and needs its data
    // back.
    AnalysisRecord* current = record();
    if (!current)
        return;
    framework().currentRecord = current;
    // A size change cancels the kept scales for graphs not yet built, except while
    // restoreComputedData holds them.
    if (!holdKeptGraphBuilds_)
        current->casebook().keptGraphBuildCount = 0;
    if (isMinimised()) {
        releaseComputedData(*current);
        return;
    }
    if (current->countedOpen)
        return;
    restoreComputedData(*current);
    // A recompute that fails closes the analysis.
    current = record();
    // The flags are cleared after the layout has been set, so the steps within it still see that a
    // restore or recompute is under way.
    if (current && (current->pendingRestore || current->recomputeRequested)) {
        OnNormalLayout();
        current->pendingRestore = 0;
        current->keepScaling = 0;
        current->recomputeRequested = 0;
    }
}

// A minimised window keeps only the analysis' inputs and options.
void CProcFrame::releaseComputedData(AnalysisRecord& current)
{
    // The flag makes sure that a window gives up its place among the open ones once, even if
    // several size events arrive while it is minimised. The floor at 0 keeps the Casebook's count
    // from going negative.
    if (current.countedOpen) {
        for (auto& entry : current.variableTable)
            entry.freeData();
        for (auto& entry : current.columnTable)
            entry.freeData();
        for (auto* entry : {&current.selectionEntry, &current.labelEntry, &current.brushEntry})
            entry->freeData();
        current.sortIndex = {};
        current.sortedFlag = 0;
        current.resultBlock = {};
        current.pointMarkFlag = 0;
        current.countedOpen = 0;
        if (current.casebook().openAnalysisCount > 0)
            --current.casebook().openAnalysisCount;
    }
    // Texts and graphs are cleared whether or not the window counted as open, so results made
    // without that mark go too.
    for (std::size_t k = 0; k < current.textBlocks.size(); ++k) {
        current.textBlocks[k] = {};
        current.lineCounts[k] = 0;
    }
    for (std::size_t k = 0; k < current.graphNumbers.size(); ++k) {
        if (current.graphNumbers[k] == 0)
            continue;
        lumira::KillGraph(current.graphNumbers[k]);
        current.graphNumbers[k] = 0;
        // Just the number is reset; the rest of the graph's record stays, so that the graph can be
        // built again with its viewpoint and other settings. An item without a record is skipped.
        if (auto& graph = current.paneGraphRecords[k])
            graph->graphNumber = 0;
        // Set when at least one graph was dropped, and tells restoreComputedData that there are
        // scales to keep.
        current.released = 1;
    }
    // The panes are emptied before the module is released, because the lines they show may depend
    // on the module's code.
    for (int row = 0; row < textRowCount(); ++row)
        if (current.textPaneItem[static_cast<std::size_t>(row)] != 0)
            textPane(row)->emptyPane();
    if (m_bToolbarCreated || bar_) {
        m_bToolbarCreated = 0;
        destroyToolbar();
    }
    m_hModule.release();
}

// Brings back toolbar, module and results in that order, since the computation needs the module,
// and then counts the window as open.
void CProcFrame::restoreComputedData(AnalysisRecord& current)
{
    records::COrvanDoc& casebook = current.casebook();
    // Here the limit gives a warning and the restore goes on; refusing to open is done in
    // OnOpenIcon.
    if (casebook.openAnalysisCount >= kMaxOpenWindows)
        ShowWarningById(ids::kFiveWindowsOpen);
    LoadToolbarBitmaps();
    // The graphs built next keep the elements the user placed, and the scales they had when the
    // window let its data go. A reopened Casebook's data may have changed since it was saved:
    // its graphs are scaled anew, but for an axis whose scale the user fixed.
    if (current.released || current.pendingRestore) {
        // A window that let its data go with three graphs in use gets 3, one kept build for each.
        // A reopened Casebook gets 0, even if the released flag is set too.
        casebook.keptGraphBuildCount = current.pendingRestore ? 0 : countInUse(current.graphPaneItem);
        current.released = 0;
        // One restore brings several size events (state, size, state again); those after this
        // one must not undo the count before the panes are built. Later ones do, as any size
        // change does.
        holdKeptGraphBuilds_ = true;
        // A timer of 0 fires when control is back in the event loop, after the size events of this
        // restore. Giving the window as context cancels the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { holdKeptGraphBuilds_ = false; });
    }
    DispatchBeginAgain(*this);
    // The computation may have closed the analysis, so the record is fetched anew before it is
    // marked. The mark and the count change together, which releaseComputedData relies on when it
    // takes one off.
    AnalysisRecord* after = record();
    if (after && !after->countedOpen) {
        ++casebook.openAnalysisCount;
        after->countedOpen = 1;
    }
}

void CProcFrame::OnOpenIcon()
{
    // With five analyses counted as open, a sixth icon stays closed and the user is told why.
    // Without a record there is no count to test, and the window is simply shown.
    const AnalysisRecord* current = record();
    if (current && current->casebook().openAnalysisCount >= kMaxOpenWindows) {
        ShowWarningById(ids::kFiveWindowsOpen);
        return;
    }
    showWindow(platform::ShowState::Restore);
}

void CProcFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the icon must go through the limit, so it is kept from the base class,
    // which would restore the window by itself.
    if (isMinimised()) {
        event->accept();
        OnOpenIcon();
        return;
    }
    MdiChildFrame::mouseDoubleClickEvent(event);
}

void CProcFrame::OnRecomputeMessage()
{
    // The full name picks the free function rather than a member, and the cast hands it the window
    // as the analysis framework sees it.
    if (!released_)
        orvan::OnRecompute(static_cast<AnalysisWindow&>(*this));
}

// ---- Focus ----------------------------------------------------------------------------------

void CProcFrame::onActivated()
{
    // Recomputing can activate windows again, so activations that arrive while this one is still
    // at work are turned away.
    if (focusGuard_ || released_)
        return;
    focusGuard_ = true;
    showWindowPrompt(kAnalysisWindowPromptIndex);
    AnalysisRecord* current = record();
    CVxSSDoc* sheet = shell().dataSheetDocument;
    // Changed data is noticed when an analysis that wants rebuilding is activated. The frames of
    // all slots in use are then recomputed, not just this one, and the flag is cleared so that the
    // next activation does not repeat the work.
    if (current && sheet && sheet->dataChanged && current->rebuildAll) {
        framework().currentRecord = current;
        const records::COrvanDoc& casebook = current->casebook();
        for (int k = 0; k < std::min(casebook.slotHighWater, records::kAnalysisSlotCount); ++k)
            if (casebook.slotInUse[static_cast<std::size_t>(k)])
                if (CProcFrame* frame = procFrame(k))
                    frame->OnRecomputeMessage();
        sheet->dataChanged = 0;
    }
    focusGuard_ = false;
}

void CProcFrame::onDeactivated()
{
    if (!released_)
        showWindowPrompt(kIdlePromptIndex);
}

void CProcFrame::paneActivated(platform::View& view)
{
    setActiveView(view);
}

// ---- Closing --------------------------------------------------------------------------------

void CProcFrame::closeEvent(QCloseEvent* event)
{
    // A window already being destroyed lets the event through. Otherwise Qt's close is refused and
    // OnCloseAnalysis asks the user, closing the window itself on a yes.
    if (isDestroyed()) {
        event->accept();
        return;
    }
    event->ignore();
    OnCloseAnalysis();
}

void CProcFrame::OnCloseAnalysis()
{
    // Nothing is closed while a graph holds the mouse, since the drag still uses the pane.
    if (released_ || graphHoldsMouse())
        return;
    if (AskYesNoById(ids::kAskDeleteAnalysis) != platform::kIdYes)
        return;
    // Copies on the Pinboard that follow the analysis' panes stop following them.
    const AnalysisRecord* current = record();
    CVxgalFrame* pinboard = shell().pinboardFrame;
    if (current && pinboard && pinboard->model().HasLinksToAnalysis(current->creationTime)) {
        // The links are cut after both questions have been answered with yes, so a no at either
        // one leaves analysis and Pinboard as they were.
        if (AskYesNoById(ids::kAskDeleteLinkedAnalysis) != platform::kIdYes)
            return;
        pinboard->model().UnlinkAnalysis(current->creationTime);
    }
    gridell::LightRow(0);
    // Fetched before closing, because closeNow may leave this window unusable. From there on the
    // function works with the local pointer and touches no member.
    COrvanDoc* casebook = GetCasebookDocument();
    closeNow();
    if (casebook)
        casebook->SetModifiedFlag(true);
}

void CProcFrame::closeNow()
{
    // Closing goes through the document while the window is still in use. Without a document, or
    // once the window is released, the frame is taken down here directly.
    if (platform::Document* document = activeDocument(); document && !released_) {
        document->onCloseDocument();
        return;
    }
    releaseWindow();
    destroyFrame();
}

void CProcFrame::releaseWindow()
{
    if (released_)
        return;
    // Spinning stops while the record can still be reached. The flag set next makes record() give
    // null, so calls that arrive during the rest of the release find nothing to work on.
    StopSpinTimer(1);
    released_ = true;
    m_bToolbarCreated = 0;
    destroyToolbar();
    // A pane's lines may be the module's code: they go before the module does.
    for (int row = 0; row < textRowCount(); ++row)
        if (TextPane* pane = textPane(row); pane && pane->paneLines())
            pane->emptyPane();
    m_hModule.release();
    // The slot may have been given to another window by now, so the entry is cleared just when it
    // still names this one. The slot number is reset last because these lines index by it.
    if (analysisWindow(m_nSlot) == this)
        framework().analysisFrames[static_cast<std::size_t>(m_nSlot)] = nullptr;
    m_nSlot = -1;
}

// ---- Spinning -------------------------------------------------------------------------------

void CProcFrame::setSpinning(bool horizontal, bool vertical)
{
    m_bSpinHorizontal = horizontal ? 1 : 0;
    m_bSpinVertical = vertical ? 1 : 0;
    // With no direction left the timer stops. If it already runs, a change of direction leaves it
    // alone, and the next tick uses the new flags.
    if (!isSpinning())
        StopSpinTimer(1);
    else if (spinTimerId_ == 0)
        StartSpinTimer();
}

void CProcFrame::StartSpinTimer()
{
    AnalysisRecord* current = record();
    // Spinning needs an enlarged graph pane whose item has a graph record; if one of these is
    // missing, no timer starts.
    if (!current || m_nEnlargedGraphRow < 0)
        return;
    const int item = current->graphPaneItem[static_cast<std::size_t>(m_nEnlargedGraphRow)];
    if (!isGraphItem(item))
        return;
    const records::PaneGraphRecord* graph =
        current->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
    if (!graph)
        return;
    // A rate of 0 steps per second would give no interval: at least one step a second.
    const int rate = std::max(1, current->casebook().spinSpeed % 1000);
    if (spinTimerId_ != 0)
        killTimer(spinTimerId_);
    // The speed packs two numbers: the last three digits are steps per second and the thousands
    // are the angle of one step. A speed of 5020 gives 20 steps a second, so a tick every 50 ms,
    // and SpinStep then turns the graph by 5 each time.
    spinTimerId_ = startTimer(1000 / rate);
    // Despite its name this holds the number of the spinning graph; the timer's own id is in
    // spinTimerId_.
    m_nSpinTimer = graph->graphNumber;
}

// Clears both directions along with the timer, so a tick still on its way does no step. A non-zero
// argument also repaints the enlarged graph, if there is one.
void CProcFrame::StopSpinTimer(int repaint)
{
    if (spinTimerId_ == 0)
        return;
    m_bSpinHorizontal = 0;
    m_bSpinVertical = 0;
    killTimer(spinTimerId_);
    spinTimerId_ = 0;
    m_nSpinTimer = 0;
    if (repaint)
        if (CProcViewg* pane = graphView(m_nEnlargedGraphRow))
            pane->invalidatePane();
}

void CProcFrame::timerEvent(QTimerEvent* event)
{
    // Timers that are not the spin timer belong to the base class and must reach it.
    if (event->timerId() != spinTimerId_) {
        MdiChildFrame::timerEvent(event);
        return;
    }
    // Ticks do not queue up: a slow step is followed by one tick, not a backlog.
    if (isSpinning())
        SpinStep();
}

void CProcFrame::SpinStep()
{
    AnalysisRecord* current = record();
    CProcViewg* pane = graphView(m_nEnlargedGraphRow);
    // Without a record or an enlarged pane the item is 0, which is no graph item, so the lookup
    // below ends in null and the spinning flags are cleared.
    const int item = current && pane ? current->graphPaneItem[static_cast<std::size_t>(m_nEnlargedGraphRow)] : 0;
    records::PaneGraphRecord* graph =
        isGraphItem(item) ? current->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get()
                          : nullptr;
    if (!graph) {
        m_bSpinHorizontal = 0;
        m_bSpinVertical = 0;
        return;
    }
    framework().currentGraphRecord = graph;
    const int step = current->casebook().spinSpeed / 1000;
    // The angles keep counting, unwrapped; only one the step would carry past a word's range (a
    // stored one) is turned back by whole turns.
    const auto turned = [step](std::int32_t angle) {
        // The sum is taken in 64 bits so that it cannot overflow. 358 plus 5 becomes 363 and stays
        // so; 2147483646 plus 5 no longer survives the cast to 32 bits and is brought within a
        // turn instead.
        const std::int64_t next = std::int64_t{angle} + step;
        return next == static_cast<std::int32_t>(next) ? static_cast<std::int32_t>(next)
                                                        : toolbar::angleWithinATurn(next);
    };
    if (m_bSpinHorizontal)
        graph->Hviewpt = turned(graph->Hviewpt);
    if (m_bSpinVertical)
        graph->Vviewpt = turned(graph->Vviewpt);
    // The coefficients are renewed and the angles passed on before the pane is drawn, so the
    // picture shows the step just taken.
    const std::array<std::int32_t, 2> angles{graph->Hviewpt, graph->Vviewpt};
    lumira::viewpoint(graph->viewpointCoefficients, angles);
    if (const auto& pass = graphInteraction().passViewpoint)
        pass(graph->graphNumber, {angles[0], angles[1]});
    // The pane's picture is drawn whole and shown in one go.
    pane->drawPane(*pane->drawingContext());
    current->casebook().SetModifiedFlag(true);
}

// ---- Commands -------------------------------------------------------------------------------

void CProcFrame::OnRestoreWindow()
{
    showWindow(platform::ShowState::Restore);
}

void CProcFrame::OnMinimiseWindow()
{
    // Minimising destroys the graphs, so the timer that turns one of them has to stop first.
    StopSpinTimer(1);
    showWindow(platform::ShowState::Minimize);
}

void CProcFrame::OnCopyPane()
{
    AnalysisRecord* current = record();
    COrvanDoc* casebook = shell().casebookDocument;
    if (!current || !casebook || graphHoldsMouse())
        return;
    framework().currentRecord = current;
    // Other programs can follow the link only to a Casebook that has a file.
    const bool withLink = !sameIgnoringCase(casebook->casebookPath, LoadResString(ids::kUnsavedCasebookName));
    int item = current->activeItem;
    // An enlarged graph is copied whichever graph item was last active, under a name that starts
    // with H; text panes use T. The graph is looked up first, and if the Casebook cannot find it
    // the clipboard stays as it is.
    if (item > records::kPaneCount && m_nEnlargedGraphRow >= 0) {
        item = current->graphPaneItem[static_cast<std::size_t>(m_nEnlargedGraphRow)];
        const std::string name = CServerItem::itemNameOf('H', current->creationTime, static_cast<std::uint32_t>(item));
        if (casebook->OnGetLinkedItem(name))
            CServerItem(*casebook, name).CopyToClipboard(withLink);
        return;
    }
    // An enlarged text pane goes before the active item, and with neither the first item is
    // copied.
    if (m_nEnlargedTextRow >= 0)
        item = current->textPaneItem[static_cast<std::size_t>(m_nEnlargedTextRow)];
    if (item == 0)
        item = 1;
    // A pane that is not open leaves the clipboard as it was.
    CServerItem(*casebook, CServerItem::itemNameOf('T', current->creationTime, static_cast<std::uint32_t>(item)))
        .CopyToClipboard(withLink);
}

// Finds the row that shows the active item, on either side, and gives null when no pane shows it.
// The Pinboard command is greyed by this same answer.
platform::View* CProcFrame::activePaneView() const
{
    const AnalysisRecord* current = record();
    if (!current || current->activeItem == 0)
        return nullptr;
    const int item = current->activeItem;
    for (int row = 0; row < records::kPaneCount; ++row) {
        const auto k = static_cast<std::size_t>(row);
        if (current->graphPaneItem[k] == item && graphView(row))
            return graphView(row);
        if (current->textPaneItem[k] == item && textPane(row))
            return &textPane(row)->paneView();
    }
    return nullptr;
}

void CProcFrame::OnCopyToPinboard()
{
    platform::View* pane = activePaneView();
    if (!pane || graphHoldsMouse())
        return;
    // The pane carries out the copy itself; graph and text panes have commands of their own for
    // it. record() cannot be null here, because activePaneView has just found a pane through it.
    pane->onCmdMsg(record()->activeItem >= records::kFirstGraphItem ? commands::graph_pane::kCopyToPinboard
                                                                    : commands::text_pane::kCopyToPinboard,
                   nullptr);
}

void CProcFrame::applyPaneChoice(const PaneChoice& choice, bool graphs)
{
    AnalysisRecord* current = record();
    if (!current || !choice.changed)
        return;
    current->casebook().SetModifiedFlag(true);
    // Graph panes draw from the record's items, so new shares and a repaint are enough; text panes
    // hold their contents and need them moved.
    if (graphs) {
        ArrangePanes(1);
        return;
    }
    // A pane's lines made when shown move as they are: a listing is never written out here.
    std::vector<std::string> kept;
    // All rows are read before one is written, because panes may change places. If row 0 is to
    // take row 1's text and row 1 that of row 0, moving them directly would overwrite row 0 before
    // it was read.
    std::vector<std::shared_ptr<const records::PaneLines>> keptLines;
    for (int row = 0; row < textRowCount(); ++row) {
        keptLines.push_back(textPane(row)->paneLines());
        kept.push_back(keptLines.back() ? std::string() : textPane(row)->paneText());
    }
    for (int row = 0; row < textRowCount() && row < records::kPaneCount; ++row) {
        // Gives the old row whose contents move here. A row outside the old ones, such as a
        // negative number, means there is nothing to carry over, and the pane is emptied.
        const int from = choice.textFromRow[static_cast<std::size_t>(row)];
        if (from >= 0 && from < static_cast<int>(kept.size()) && keptLines[static_cast<std::size_t>(from)])
            textPane(row)->takePaneLines(keptLines[static_cast<std::size_t>(from)]);
        else if (from >= 0 && from < static_cast<int>(kept.size()))
            textPane(row)->setPaneText(kept[static_cast<std::size_t>(from)]);
        else
            textPane(row)->emptyPane();
    }
    ArrangePanes(0);
    // The active item may have moved or gone with the new choice, so no pane counts as active
    // until one is chosen again.
    current->activeItem = 0;
}

void CProcFrame::OnTabularOptions()
{
    if (AnalysisRecord* current = record(); current && !graphHoldsMouse())
        applyPaneChoice(ChooseTabularItems(*current), false);
}

void CProcFrame::OnInput()
{
    RunInputCommand(*this, *this);
}

void CProcFrame::OnGraphicalOptions()
{
    if (AnalysisRecord* current = record(); current && !graphHoldsMouse())
        applyPaneChoice(ChooseGraphicalItems(*current), true);
}

platform::CommandMap<CProcFrame>& CProcFrame::commands()
{
    // Built at the first call and shared by all analysis windows, which is why the entries take
    // the frame as an argument instead of capturing one.
    static platform::CommandMap<CProcFrame> map = [] {
        platform::CommandMap<CProcFrame> m;
        for (int id : {commands::kCloseAnalysis, commands::kSystemClose, commands::kFileClose,
                       commands::analysis_window::kSystemClose})
            m.on(id, &CProcFrame::OnCloseAnalysis);
        m.on(commands::kRestoreWindow, &CProcFrame::OnRestoreWindow)
            .on(commands::kMoveWindow, &CProcFrame::startKeyboardMove)
            .on(commands::kSizeWindow, &CProcFrame::startKeyboardSize)
            .on(commands::kMinimiseWindow, &CProcFrame::OnMinimiseWindow)
            .onRange(commands::kMaximiseWindow, commands::kMaximiseWindow,
                     [](CProcFrame& frame, int) { frame.showWindow(platform::ShowState::ShowMaximized); })
            .on(commands::kNormalLayout, &CProcFrame::OnNormalLayout)
            .on(commands::analysis_window::kTabularOptions, &CProcFrame::OnTabularOptions)
            .on(commands::analysis_window::kGraphicalOptions, &CProcFrame::OnGraphicalOptions)
            .on(commands::analysis_window::kInput, &CProcFrame::OnInput)
            .on(commands::kCopy, &CProcFrame::OnCopyPane)
            .on(commands::kCopyToPinboard, &CProcFrame::OnCopyToPinboard)
            .updateRange(commands::kCopyToPinboard, commands::kCopyToPinboard,
                         [](CProcFrame& frame, platform::CommandUi& ui) { ui.enable(frame.activePaneView()); })
            .onRange(commands::kToggleCommentator, commands::kToggleCommentator,
                     [](CProcFrame&, int) { toggleCommentatorFlag(); })
            .updateRange(commands::kToggleCommentator, commands::kToggleCommentator,
                         [](CProcFrame&, platform::CommandUi& ui) { updateCommentatorToggle(ui); })
            .on(commands::kHelp, &CProcFrame::ShowAnalysisHelp)
            .on(commands::kContextHelp, &CProcFrame::ShowAnalysisHelp)
            .on(commands::kWindowHelp, &CProcFrame::ShowAnalysisHelp)
            .updateRange(commands::kCopy, commands::kCopy,
                         [](CProcFrame& frame, platform::CommandUi& ui) {
                             // Copy is offered when a pane is enlarged on either side or the
                             // active item is a text item. An active graph that is not enlarged
                             // does not enable it.
                             const AnalysisRecord* current = frame.record();
                             ui.enable(current &&
                                       (frame.m_nEnlargedGraphRow >= 0 || frame.m_nEnlargedTextRow >= 0 ||
                                        (current->activeItem >= 1 && current->activeItem <= records::kPaneCount)));
                         })
            .updateRange(commands::kCut, commands::kCut,
                         [](CProcFrame&, platform::CommandUi& ui) { ui.enable(false); });
        addToolbarCommands(m);
        return m;
    }();
    return map;
}

bool CProcFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    // What the window does not carry out itself goes on to the window that does.
    return commands().route(*this, id, ui) || MdiChildFrame::onCmdMsg(id, ui) || forwardCommand(id, ui, std::nullopt);
}

CProcFrame* procFrame(int slot)
{
    // Gives null for an empty slot and for a window that is not a CProcFrame, so callers test the
    // result.
    return dynamic_cast<CProcFrame*>(analysisWindow(slot));
}

void showPaneInterpretation(AnalysisRecord& current, int item)
{
    auto& state = framework();
    state.currentRecord = &current;
    if (!state.interpret)
        return;
    // Emptied before the call, so that the text of the pane clicked earlier cannot remain when the
    // interpreter adds nothing. The current record is set even when no interpreter is installed.
    state.interpretBuffer.clear();
    state.interpret(&current, item, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), kInterpretWidth,
                    1);
}

void showWindowPrompt(int index)
{
    if (CMainFrame* main = shell().mainFrame)
        main->ShowToolbarPrompt(index);
}

bool forwardToCasebook(int id, platform::CommandUi* ui)
{
    // The three file commands count as handled even when there is no Casebook window or a graph
    // holds the mouse; the caller then looks no further for a taker.
    if (id != commands::kFileClose && id != commands::kFileSave && id != commands::kFileSaveAs)
        return false;
    COrvanFrame* casebook = shell().casebookFrame;
    // The order matters: the Casebook's frame first sets the state of the command, and that state
    // is then read back and confirmed. Without a frame, or during a drag, the command is greyed
    // and the frame is not asked.
    if (ui)
        ui->enable(casebook && !graphHoldsMouse() && casebook->routeCommand(id, ui) && ui->enabled());
    else if (casebook && !graphHoldsMouse())
        casebook->routeCommand(id);
    return true;
}

} // namespace orvan
