#include "shell/proc_view_graph.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/options_dispatch.h"
#include "analysis/framework/pane_dispatch.h"
#include "datasheet/data_access.h"
#include "graphics/lumira.h"
#include "platform/edit_view.h"
#include "records/control_chart_layout.h"
#include "records/program_commands.h"
#include "shell/application_services.h"
#include "shell/graph_interaction.h"
#include "shell/pane_printing.h"
#include "shell/pinboard_window.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "shell/style_commands.h"

namespace orvan {

namespace {

// The legend: dragging it moves the legend's position too.
constexpr int kLegendElementKind = 12;
constexpr int kGraphPaneContextMenu = 10;
constexpr int kPlotPortMoved = -1;
// The quality charts whose located row the data sheet stops highlighting.
constexpr int kChartsWithoutRowLight[] = {records::controlchart::kXbarRCode,  records::controlchart::kXbarSCode,
                                          records::controlchart::kXbarS2Code, records::controlchart::kMovingAverageCode,
                                          records::controlchart::kEwmaCode,   records::controlchart::kCusumCode};
// "Out of memory.": shown in a pane whose graph the engine could not file.
constexpr int kOutOfMemoryMessage = 1004;
constexpr int kMessageMargin = 8;

int& locatedRow()
{
    static int row = 0;
    return row;
}

// The pane's window as the graphics engine draws it: onto the canvas being painted.
class PaneDevice : public GraphDevice {
public:
    PaneDevice(CProcViewg& pane, platform::Canvas& canvas) : pane_(pane), canvas_(canvas) {}
    void redraw(int graphNumber, double scale, int spinning) override
    {
        lumira::Redraw(graphNumber, &pane_, canvas_, scale, 0, nullptr, spinning);
    }

private:
    CProcViewg& pane_;
    platform::Canvas& canvas_;
};

} // namespace

CProcViewg::CProcViewg()
{
    clearGraphChangeUndo();
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
}

CProcViewg::~CProcViewg() = default;

int CProcViewg::pointerLocatedRow()
{
    return locatedRow();
}

CProcViewg::Place CProcViewg::place()
{
    Place found;
    found.frame = dynamic_cast<CProcFrame*>(parentFrame());
    found.record = found.frame ? found.frame->record() : nullptr;
    found.row = found.record ? found.frame->graphRowOf(*this) : -1;
    if (found.row < 0 || found.row >= records::kPaneCount)
        return {};
    found.item = found.record->graphPaneItem[static_cast<std::size_t>(found.row)];
    if (found.item >= records::kFirstGraphItem &&
        found.item <= std::min(records::kFirstGraphItem - 1 + found.record->graphicalItemCount, records::kItemCount))
        found.graph =
            found.record->paneGraphRecords[static_cast<std::size_t>(found.item - records::kFirstGraphItem)].get();
    return found;
}

StylePane CProcViewg::stylePane()
{
    const Place here = place();
    StylePane pane;
    if (!here.graph)
        return pane;
    pane.graph = here.graph;
    pane.record = here.record;
    pane.item = here.item;
    pane.featureMask = here.frame->paneFeatureMask(here.item);
    pane.enlarged = here.frame->enlargedGraphRow() == here.row;
    pane.colours = &shell().colours;
    pane.repaint = [this] { invalidate(); };
    return pane;
}

void CProcViewg::paintCanvas(platform::Canvas& canvas)
{
    CanvasWidget::paintCanvas(canvas);
    drawPane(canvas);
}

// The mark's handles and the drag's outline stand over the picture, never in it, so that the
// picture needs no erasing when they go.
void CProcViewg::paintEvent(QPaintEvent* event)
{
    CanvasWidget::paintEvent(event);
    const auto& overlay = graphInteraction().markOverlay;
    if (!overlay)
        return;
    bool outlineLast = false;
    const auto rects = overlay(this, outlineLast);
    if (rects.empty())
        return;
    QPainter painter(this);
    const auto toQt = [](const platform::Rect& r) {
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
    };
    const std::size_t handles = outlineLast ? rects.size() - 1 : rects.size();
    // Exclusive-or keeps the handles and the outline visible on any colour of the picture, the
    // plot area's own blue and the black around it included.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(QColor(0, 0, 255));
    for (std::size_t i = 0; i < handles; ++i)
        painter.drawRect(toQt(rects[i]));
    if (outlineLast) {
        // Dotted, in the colour of the x axis.
        const records::PaneGraphRecord* graph = place().graph;
        const auto axis = static_cast<std::uint32_t>(graph ? graph->AXColor[0] : 0xFFFFFF);
        const QColor colour(static_cast<int>(axis & 0xFF), static_cast<int>((axis >> 8) & 0xFF),
                            static_cast<int>((axis >> 16) & 0xFF));
        painter.setPen(QPen(colour == Qt::black ? QColor(Qt::white) : colour, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toQt(rects.back()));
    }
}

void CProcViewg::drawPane(platform::Canvas& canvas)
{
    const Place here = place();
    if (!here.frame || !here.record || here.record->procCode <= 0)
        return;
    PaneDevice device(*this, canvas);
    const bool showsItem = here.graph != nullptr;
    const auto dirty = [&] { return here.record->itemDirty[static_cast<std::size_t>(here.item - 1)] != 0; };
    const bool wasDirty = showsItem && dirty();
    DispatchGraphItem(*this, here.frame->slot(), device);
    if (analysisRecord(here.frame->slot()) != here.record || !showsItem || dirty())
        return;
    // A graph just built is drawn at once.
    if (wasDirty)
        DispatchGraphItem(*this, here.frame->slot(), device);
    // The engine keeps a fixed number of analysis graphs and refuses more when they are all in
    // use (or memory runs out): the pane says so rather than staying blank.
    if (analysisRecord(here.frame->slot()) == here.record && here.graph->graphNumber != 0 &&
        !lumira::GetGraphPointer(here.graph->graphNumber)) {
        canvas.save();
        canvas.setMapMode(platform::MapMode::Text);
        canvas.textOut({kMessageMargin, kMessageMargin}, LoadResString(kOutOfMemoryMessage));
        canvas.restore();
    }
}

// ---- Mouse ----------------------------------------------------------------------------------

void CProcViewg::buttonPressed(int x, int y)
{
    const Place here = place();
    if (!here.graph)
        return;
    auto& state = framework();
    showPaneInterpretation(*here.record, here.item);
    here.frame->StopSpinTimer(1);
    // Rows are located and elements moved only in the enlarged pane.
    const auto& mouseDown = graphInteraction().mouseDown;
    int row = -1;
    if (here.frame->enlargedGraphRow() == here.row && mouseDown) {
        state.currentGraphRecord = here.graph;
        row = mouseDown(here.graph->graphNumber, this, x, y);
        locatedRow() = row >= 0 ? row + 1 : 0;
        if (std::find(std::begin(kChartsWithoutRowLight), std::end(kChartsWithoutRowLight), here.record->procCode) !=
            std::end(kChartsWithoutRowLight))
            gridell::LightRow(0);
        if (row >= 0)
            here.frame->showPointerLocatedRow(row + 1);
    }
    if (!graphHoldsMouse() && row < 0)
        drag_.arm(*this, 'H', here.record->creationTime, here.item);
}

void CProcViewg::pointerMoved(int x, int y)
{
    const auto& mouseMove = graphInteraction().mouseMove;
    if (!graphHoldsMouse() || !mouseMove)
        return;
    const Place here = place();
    if (!here.graph)
        return;
    framework().currentGraphRecord = here.graph;
    mouseMove(here.graph->graphNumber, this, x, y);
}

void CProcViewg::buttonReleased(int x, int y)
{
    const auto& mouseUp = graphInteraction().mouseUp;
    const Place here = place();
    if (!here.graph || here.frame->enlargedGraphRow() < 0 || !mouseUp)
        return;
    framework().currentGraphRecord = here.graph;
    std::array<double, 4> block{};
    const int result = mouseUp(here.graph->graphNumber, this, x, y, block);
    applyDrag(*here.graph, result, block);
}

// What the user dragged stays with the pane's graph record, so that rebuilds keep it.
void CProcViewg::applyDrag(records::PaneGraphRecord& graph, int result, const std::array<double, 4>& block)
{
    if (result == kPlotPortMoved) {
        graph.PORT = block;
        return;
    }
    if (result < 0 || result >= graph.elementHeaderCount || !graph.elementHeaders || !graph.elementCoordinates)
        return;
    const auto& headers = *graph.elementHeaders;
    auto& coordinates = *graph.elementCoordinates;
    if (static_cast<std::size_t>(result) >= headers.size())
        return;
    std::size_t first = 0;
    for (int k = 0; k < result; ++k)
        first += static_cast<std::size_t>(std::max(0, headers[static_cast<std::size_t>(k)].lineCount));
    const records::TextElement& element = headers[static_cast<std::size_t>(result)];
    const double dx = block[0];
    const double dy = block[1];
    for (int k = 0; k < element.lineCount && first + static_cast<std::size_t>(k) < coordinates.size(); ++k) {
        records::TextPlacement& point = coordinates[first + static_cast<std::size_t>(k)];
        point.x += dx;
        if (graph.threeDimensional && element.kind != kLegendElementKind)
            point.z += dy;
        else
            point.y += dy;
    }
    if (element.kind == kLegendElementKind) {
        graph.Legpos[0] += dx;
        graph.Legpos[1] += dy;
    }
}

void CProcViewg::toggleEnlarged()
{
    clearGraphChangeUndo();
    const Place here = place();
    if (here.frame && here.row >= 0)
        here.frame->toggleGraphPane(here.row);
}

void CProcViewg::mousePressEvent(QMouseEvent* event)
{
    CanvasWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        buttonPressed(event->position().toPoint().x(), event->position().toPoint().y());
}

void CProcViewg::mouseMoveEvent(QMouseEvent* event)
{
    CanvasWidget::mouseMoveEvent(event);
    if (drag_.pointerMoved(*event))
        return;
    pointerMoved(event->position().toPoint().x(), event->position().toPoint().y());
}

void CProcViewg::mouseReleaseEvent(QMouseEvent* event)
{
    CanvasWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        drag_.disarm();
        buttonReleased(event->position().toPoint().x(), event->position().toPoint().y());
    }
}

void CProcViewg::mouseDoubleClickEvent(QMouseEvent* event)
{
    drag_.disarm();
    CanvasWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        toggleEnlarged();
}

// The pane's context menu: its options and the copy to the Pinboard.
void CProcViewg::contextMenuEvent(QContextMenuEvent* event)
{
    const Place here = place();
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::Menu* menu = main ? main->resources().findMenu(kGraphPaneContextMenu) : nullptr;
    if (graphHoldsMouse() || !here.record || here.item < records::kFirstGraphItem || !menu || menu->items.empty())
        return;
    const AnalysisRecord* record = here.record;
    const int item = here.item;
    const StylePane pane = stylePane();
    const platform::MenuItem items =
        here.graph ? styleContextMenu(menu->items.front(), pane, readSelectedElement(pane)) : menu->items.front();
    auto popup = platform::buildPopupMenu(items, [record, item, pane](platform::CommandUi& ui) {
        if (ui.id() == commands::graph_pane::kPaneOptions)
            ui.enable(((record->graphicalOptionsMask >> (item - records::kFirstGraphItem)) & 1) != 0);
        else if (ui.id() == commands::graph_pane::kAnalysisOptions)
            ui.enable((record->tabularOptionsMask & 1) != 0);
        else if (ui.id() == commands::style::kUndo)
            ui.enable(undoAvailable(pane));
    });
    platform::trackPopupMenu(*popup, event->globalPos(), [this](int id) { onCmdMsg(id, nullptr); });
}

void CProcViewg::keyPressEvent(QKeyEvent* event)
{
    if (graphHoldsMouse()) {
        event->accept();
        return;
    }
    CanvasWidget::keyPressEvent(event);
}

void CProcViewg::focusInEvent(QFocusEvent* event)
{
    CanvasWidget::focusInEvent(event);
    showWindowPrompt(kAnalysisWindowPromptIndex);
    const Place here = place();
    if (!here.frame || !here.record)
        return;
    here.record->activeItem = here.item;
    here.frame->paneActivated(*this);
}

void CProcViewg::focusOutEvent(QFocusEvent* event)
{
    CanvasWidget::focusOutEvent(event);
    showWindowPrompt(kIdlePromptIndex);
}

// ---- Commands -------------------------------------------------------------------------------

bool CProcViewg::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (forwardToCasebook(id, ui) || graphPanePrintCommand(*this, id, ui))
        return true;
    switch (id) {
    case commands::graph_pane::kPaneOptions:
    case commands::graph_pane::kAnalysisOptions:
        if (!ui) {
            const Place here = place();
            const int item = id == commands::graph_pane::kAnalysisOptions ? 1 : here.item;
            // A module's options rebuild the pane through the current graph record: this pane's,
            // not whichever the mouse or a build left there.
            if (here.graph && id == commands::graph_pane::kPaneOptions)
                framework().currentGraphRecord = here.graph;
            if (here.frame && here.record && item != 0)
                DispatchGraphOpts(*this, here.frame->slot(), item);
        }
        return true;
    case commands::kCopy:
        if (!ui)
            if (const Place here = place(); here.frame)
                here.frame->OnCopyPane();
        return true;
    case commands::style::kTextFormat:
    case commands::style::kAxisFormat:
    case commands::style::kFillStyle:
    case commands::style::kGraphStyle:
    case commands::style::kLineStyle:
    case commands::style::kPointStyle:
    case commands::style::kTextFormatOutside:
    case commands::style::kUndo:
    case commands::style::kDeleteText:
        if (!ui) {
            StylePane pane = stylePane();
            runStyleCommand(pane, id);
        } else if (id == commands::style::kUndo) {
            ui->enable(undoAvailable(stylePane()));
        }
        return true;
    // The undo and delete of the menus and keys reach the active pane: in a graph pane they are its style
    // undo and the deletion of the marked text.
    case commands::kUndo:
    case commands::kDeleteCells:
        if (ui) {
            const StylePane pane = stylePane();
            ui->enable(id == commands::kUndo ? undoAvailable(pane) : deleteTextAvailable(pane));
        } else {
            StylePane pane = stylePane();
            runStyleCommand(pane, id);
        }
        return true;
    // The context menu's reset of a 3-D graph's viewpoint is the frame's.
    case commands::style::kResetViewpoint:
        if (!ui)
            if (const Place here = place(); here.frame)
                here.frame->OnResetViewpoint();
        return true;
    case commands::graph_pane::kCopyToPinboard:
        if (!ui)
            if (const Place here = place();
                here.frame && here.record && here.graph && here.graph->graphNumber != 0 &&
                CopyGraphToPinboard(here.frame->slot(), here.record->creationTime, here.item, here.graph->graphNumber))
                shell().pinboardFrame->PlacePendingInFreeCell();
        return true;
    default:
        return false;
    }
}

} // namespace orvan
