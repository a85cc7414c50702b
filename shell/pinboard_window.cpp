/*
 * Shows the Pinboard as three columns of three cells and turns commands and mouse events into
 * calls on the model, which reaches back to the window and the graphs through hooks set in the
 * frame's constructor. Copied graphs and text wait in the model as pending content until a paste
 * puts them in a cell; each cell view then paints the current page's items that carry its number.
 * Proportions pass both ways: StorePageLayout reads the splitters into the page's fractions, and
 * ApplyPageLayout sets the splitters from them. A cell's context menu asks the cell first and then
 * the frame.
 */
#include "shell/pinboard_window.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_messages.h"
#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/edit_view.h"
#include "platform/exceptions.h"
#include "platform/static_splitter.h"
#include "records/graph_record.h"
#include "records/program_commands.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/command_forwarding.h"
#include "shell/module_probe.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_dialogs.h"
#include "shell/pinboard_editing.h"
#include "shell/pinboard_print.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// The toolbar picture the Pinboard window shows.
constexpr int kContextMenu = 13;
constexpr int kPageBarTemplate = 831;
constexpr int kPageNumberControl = 306;
// The ideal size that fills a splitter, as the window's own layout asks for it.
constexpr int kWhole = 5000;
constexpr int kIdOk = 1;
constexpr int kPinboardHelpTopic = 13117;

// Adding a half and cutting off rounds properly from zero upwards, as with the sizes passed here:
// 12.4 gives 12 and 12.5 gives 13.
int nearest(double x)
{
    return static_cast<int>(x + 0.5);
}

// Gives the model a pointer straight into the graph's record, so a count can be read or changed in
// place. It is null for a graph that is not found, an index outside the entries or a section
// without series. The pointer must not be kept beyond a change to the graph or its entries.
std::int32_t* seriesCountWord(int graph, int section, int index)
{
    lumira::Graph* found = graph != 0 ? lumira::GetGraphPointer(graph) : nullptr;
    if (!found || index < 0)
        return nullptr;
    auto& record = found->record;
    // One generic lambda serves the three lists, whose entries need only have a count member.
    const auto pick = [index](auto& entries) -> std::int32_t* {
        return index < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(index)].count : nullptr;
    };
    switch (section) {
    case 1:
        return pick(record.barSeries);
    case 3:
        return pick(record.pointSeries);
    case 11:
        return pick(record.facetSeries);
    default:
        return nullptr;
    }
}

} // namespace

// Leaves a copy of the graph pending in the Pinboard; it reaches a cell only with a later paste or
// PlacePendingInFreeCell. The window is looked up before the copy is made, so no copy is left over
// when there is no Pinboard.
bool CopyGraphToPinboard(int slot, std::uint32_t creationTime, int item, int graphNumber)
{
    CVxgalFrame* pinboard = shell().pinboardFrame;
    if (!pinboard)
        return false;
    const int copy = lumira::CopyGraph(graphNumber);
    if (copy == 0) {
        ShowWarning("The gallery is full.");
        return false;
    }
    pinboard->SetPendingGraph(slot, creationTime, item, copy);
    return true;
}

// ---- page bar ---------------------------------------------------------------------------------

CGalleryBar::CGalleryBar(std::function<void(int)> command)
    : platform::Dialog(programDialogResources(), kPageBarTemplate), command_(std::move(command))
{
}

CGalleryBar::~CGalleryBar() = default;

// Turns a failure to build the bar into false, which lets createPanes go on without a page bar
// instead of losing the whole window.
bool CGalleryBar::Create(QWidget& host)
{
    try {
        createChild(host);
    } catch (const std::exception&) {
        return false;
    }
    QWidget* bar = childWindow();
    if (!bar)
        return false;
    bar->setObjectName(QString::number(kPageBarTemplate));
    return true;
}

bool CGalleryBar::onInitDialog()
{
    // Pointing at a button shows its tip beside it and its prompt in the status bar.
    struct Tip {
        int id;
        const char* tip;
        const char* prompt;
    };
    static constexpr Tip kTips[] = {
        {commands::pinboard::kFirstPage, "First page", "Show the first page of the Pinboard"},
        {commands::pinboard::kPreviousPage, "Previous page", "Show the page before this one"},
        {commands::pinboard::kNextPage, "Next page", "Show the page after this one"},
        {commands::pinboard::kLastPage, "Last page", "Show the last page of the Pinboard"},
    };
    // A button that the template does not have is passed over.
    for (const Tip& t : kTips)
        if (platform::DialogItem* button = getDlgItem(t.id)) {
            button->widget()->setToolTip(QString::fromLatin1(t.tip));
            button->widget()->setStatusTip(QString::fromLatin1(t.prompt));
        }
    // The page number sits in a sunken box, as its template's style asks.
    if (platform::DialogItem* number = getDlgItem(kPageNumberControl))
        if (auto* label = qobject_cast<QLabel*>(number->widget())) {
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
        }
    return platform::Dialog::onInitDialog();
}

// Only clicks on the four page buttons are passed on; other controls and notifications end here.
void CGalleryBar::onCommand(int id, platform::Notification code)
{
    const bool pageButton = id == commands::pinboard::kFirstPage || id == commands::pinboard::kPreviousPage ||
                            id == commands::pinboard::kNextPage || id == commands::pinboard::kLastPage;
    if (pageButton && code == platform::Notification::Clicked && command_)
        command_(id);
}

void CGalleryBar::ShowPageNumber(int page)
{
    if (platform::DialogItem* number = getDlgItem(kPageNumberControl))
        number->setText(std::to_string(page));
}

QString CGalleryBar::pageText() const
{
    // Goes through a non-const pointer to call getDlgItem; only the text is read. Without the
    // control the result is a null string.
    auto* self = const_cast<CGalleryBar*>(this);
    platform::DialogItem* number = self->getDlgItem(kPageNumberControl);
    return number ? QString::fromStdString(number->text()) : QString();
}

// ---- frame ------------------------------------------------------------------------------------

CVxgalFrame::CVxgalFrame()
{
    // The hooks are the model's only way out set up here: copying and freeing graphs, warnings,
    // splitter sizes, the page number and the palette. Those that capture the frame must not be
    // called once it is gone.
    PinboardHooks& hooks = model_.hooks();
    hooks.copyGraph = [](int graph) { return lumira::CopyGraph(graph); };
    hooks.killGraph = [](int graph) { lumira::KillGraph(graph); };
    hooks.warn = [](const std::string& text) { ShowWarning(text); };
    hooks.storeGeometry = [this](PinboardPage& page) { StorePageLayout(page); };
    hooks.applyGeometry = [this](const PinboardPage& page) { ApplyPageLayout(page); };
    // There is no bar before createPanes has run, nor after its creation failed.
    hooks.showPageNumber = [this](int page) {
        if (bar_)
            bar_->ShowPageNumber(page);
    };
    hooks.modified = [this] { markModified(); };
    hooks.seriesCount = seriesCountWord;
    // The hooks for the palette and for undoing graph edits look at editing_ when they are called,
    // not when they are set, so it has to exist before the model first uses them.
    editing_ = std::make_unique<PinboardEditing>(*this);
    hooks.hidePalette = [this] { HidePalette(1); };
    hooks.undoGraphEdit = [this](int kind) { editing_->undoGraphEdit(kind); };
}

void CVxgalFrame::ShowPalette()
{
    editing_->ShowPalette();
}

void CVxgalFrame::HidePalette(int keep)
{
    editing_->HidePalette(keep);
}

// Withdraws the registration only if it is this frame's own; otherwise it would cut off another
// frame that has taken the place since.
CVxgalFrame::~CVxgalFrame()
{
    if (shell().pinboardFrame == this) {
        shell().pinboardFrame = nullptr;
        framework().linkedGraphRedrawn = nullptr;
    }
}

// Serves as the model's modified hook. The cells are repainted even when there is no document to
// mark.
void CVxgalFrame::markModified()
{
    if (platform::Document* document = activeDocument())
        document->setModifiedFlag(true);
    repaintCells();
}

void CVxgalFrame::repaintCells()
{
    for (CGalleryView* view : cells_)
        if (view)
            view->invalidate();
}

void CVxgalFrame::SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine,
                                 std::string text)
{
    model_.SetPendingText(slot, creationTime, item, firstLine, lastLine, std::move(text));
}

void CVxgalFrame::SetPendingGraph(int slot, std::uint32_t creationTime, int item, int graphNumber)
{
    model_.SetPendingGraph(slot, creationTime, item, graphNumber);
}

// Puts the pending content in the first free cell from the current page on and brings the window
// into view. A creation time of 0 means that nothing is pending.
void CVxgalFrame::PlacePendingInFreeCell()
{
    if (model_.pending().creationTime == 0)
        return;
    auto [page, cell] = model_.FirstFreeCell(model_.currentPage());
    if (page == 0) {
        // Page 0 from the search means no free cell. The model is then asked to show the page
        // after the last, and the search starts again at whatever page is last after that. If it
        // still finds nothing, the content stays pending.
        model_.ShowPage(GetPageCount() + 1);
        std::tie(page, cell) = model_.FirstFreeCell(GetPageCount());
    }
    if (page == 0)
        return;
    model_.ShowPage(page);
    // Pasted without a link. The cell is free, so an empty function stands where cellCommand
    // passes its question to the user.
    model_.PasteCell(cell, false, {});
    repaintCells();
    showWindow(isMinimized() ? platform::ShowState::Restore : platform::ShowState::Show);
}

void CVxgalFrame::UpdateLinkedGraphs(int slot, std::uint32_t creationTime, int item, int graphNumber)
{
    // Runs on every redraw of a graph pane, so the test spares the Pinboard a repaint for graphs
    // it has no link to.
    if (!model_.HasLinkedItem(slot, creationTime, item))
        return;
    model_.UpdateLinkedGraphs(slot, creationTime, item, graphNumber);
    repaintCells();
}

void CVxgalFrame::UpdateLinkedText(int slot, std::uint32_t creationTime, int item, const std::string& text)
{
    model_.UpdateLinkedText(slot, creationTime, item, text);
    repaintCells();
}

// The answer is the model's own integer, not reduced to true or false.
int CVxgalFrame::HasLinkedItem(int slot, std::uint32_t creationTime, int item) const
{
    return model_.HasLinkedItem(slot, creationTime, item);
}

// Builds the widgets from the inside out: views into column splitters, those into the outer
// splitter, and that below the page bar. The widgets made with new pass to their Qt parents, while
// the bar stays with the frame.
void CVxgalFrame::createPanes()
{
    // A page button takes the same way as a menu command, through onCmdMsg, with runUserAction
    // around it.
    bar_ = std::make_unique<CGalleryBar>(
        [this](int id) { platform::runUserAction([this, id] { onCmdMsg(id, nullptr); }); });
    outer_ = new platform::StaticSplitter(Qt::Horizontal);
    for (int column = 0; column < 3; ++column) {
        auto* inner = new platform::StaticSplitter(Qt::Vertical);
        columns_[static_cast<std::size_t>(column)] = inner;
        // Only the first column asks for room, so a new Pinboard opens with cell 0 filling the
        // window until a page's layout is applied.
        outer_->addPane(inner, column == 0 ? kWhole : 0);
        for (int row = 0; row < 3; ++row) {
            // Numbers run along the rows although the cells are built column by column: column 1,
            // row 2 is cell 7. cellWidth, cellHeight and the page's height fractions count in the
            // same way.
            const int cell = row * 3 + column;
            // The frame may already have a view when it gets here. That one becomes cell 0, so
            // that it does not stay behind without a place; the other cells get new views.
            CGalleryView* view = cell == 0 ? dynamic_cast<CGalleryView*>(activeView()) : nullptr;
            if (!view) {
                view = new CGalleryView;
                addView(*view);
            }
            view->setCell(cell);
            cells_[static_cast<std::size_t>(cell)] = view;
            inner->addPane(view, row == 0 ? kWhole : 1);
        }
    }
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bar_->Create(*client))
        layout->addWidget(bar_->childWindow());
    else
        bar_.reset();
    layout->addWidget(outer_, 1);
    setWidget(client);
    // As a filter on the splitter, the frame sees a resize before the splitter acts on it, which
    // eventFilter depends on.
    outer_->installEventFilter(this);
}

bool CVxgalFrame::onCreateFrame()
{
    // Registered before the panes are built, since other code finds the Pinboard through the
    // shell.
    shell().pinboardFrame = this;
    // Linked copies follow every redraw of their graph pane.
    framework().linkedGraphRedrawn = [](int slot, std::uint32_t creationTime, int item, int graph) {
        if (CVxgalFrame* pinboard = shell().pinboardFrame)
            pinboard->UpdateLinkedGraphs(slot, creationTime, item, graph);
    };
    createPanes();
    // The window is placed while hidden, so it does not appear at one spot and jump to another.
    hide();
    setGeometry(standingWindowPlacement());
    disableCloseItem();
    return true;
}

// The state asked for is ignored and the window stays hidden; PlacePendingInFreeCell is one of the
// ways it comes into view.
void CVxgalFrame::activateFrame(platform::ShowState /*state*/)
{
    showWindow(platform::ShowState::Hide);
    // Only the first activation shows page 1. Until creating_ is cleared, eventFilter leaves
    // resizes alone, so the sizes met while building are not stored as the page's proportions.
    if (creating_)
        model_.ShowPage(1);
    creating_ = false;
}

// Nothing to do here: proportions are kept in eventFilter, which watches the outer splitter
// itself.
void CVxgalFrame::onSizeChanged() {}

void CVxgalFrame::cellChosen(CGalleryView& view)
{
    setActiveView(view);
}

bool CVxgalFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The page keeps its proportions through a resize: stored from the old sizes before the
    // splitter lays itself out anew, given back once it has.
    // The floating palette stands where the window was: a resize puts it away.
    if (watched == outer_ && event->type() == QEvent::Resize && !creating_)
        HidePalette(1);
    // -1 means that no cell is enlarged. While one is, the splitters show its arrangement and not
    // the page's, so storing it would overwrite the page's fractions.
    if (watched == outer_ && event->type() == QEvent::Resize && !creating_ && model_.enlargedCell() == -1) {
        model_.StorePageLayout(model_.page(model_.currentPage()));
        // A timer of zero runs once the resize has been dealt with. A cell may have been enlarged
        // by then, hence the second test; with the frame as context, the call is dropped if the
        // frame is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (model_.enlargedCell() == -1)
                ApplyPageLayout(model_.page(model_.currentPage()));
        });
    }
    return platform::MdiChildFrame::eventFilter(watched, event);
}

// Zero until createPanes has made the splitters; the same holds for cellHeight.
int CVxgalFrame::cellWidth(int cell) const
{
    return outer_ ? outer_->currentSize(cell % 3) : 0;
}

int CVxgalFrame::cellHeight(int cell) const
{
    return outer_ ? columns_[static_cast<std::size_t>(cell % 3)]->currentSize(cell / 3) : 0;
}

void CVxgalFrame::StorePageLayout(PinboardPage& page)
{
    // A hidden or minimised window has no sizes of its own to give: the page keeps its own.
    if (!outer_ || !outer_->isVisible())
        return;
    // The fractions are taken from the sum of the panes and not from the splitter's own width, so
    // they add up to 1. Widths of 300, 100 and 0 are stored as 0.75, 0.25 and 0; a sum of zero
    // stores zeros instead of dividing by it.
    std::array<int, 3> widths{};
    int total = 0;
    for (int c = 0; c < 3; ++c)
        total += widths[static_cast<std::size_t>(c)] = outer_->currentSize(c);
    for (int c = 0; c < 3; ++c)
        page.columnFractions[static_cast<std::size_t>(c)] =
            total > 0 ? static_cast<double>(widths[static_cast<std::size_t>(c)]) / total : 0.0;
    // Each column is measured by itself, since its three heights are independent of those in the
    // other columns.
    for (int c = 0; c < 3; ++c) {
        const platform::StaticSplitter* column = columns_[static_cast<std::size_t>(c)];
        const int height = column->currentSize(0) + column->currentSize(1) + column->currentSize(2);
        for (int r = 0; r < 3; ++r)
            page.cellHeightFractions[static_cast<std::size_t>(r * 3 + c)] =
                height > 0 ? static_cast<double>(column->currentSize(r)) / height : 0.0;
    }
}

// Sets the splitters from the page's fractions in two passes. The first works from the splitter's
// full size, the second from what the panes really received. If panes in a 606 pixel splitter get
// 600 between them, a fraction of 0.5 asks for 303 at first and then for 300.
void CVxgalFrame::ApplyPageLayout(const PinboardPage& page)
{
    if (!outer_)
        return;
    const int width = std::max(outer_->width(), 0);
    const int height = std::max(outer_->height(), 0);
    // A fraction of 2.0 asks for more than there is: the cell takes the rest of its column.
    for (int pass = 0; pass < 2; ++pass) {
        int total = width;
        if (pass == 1) {
            total = 0;
            for (int c = 0; c < 3; ++c)
                total += outer_->currentSize(c);
        }
        for (int c = 0; c < 3; ++c)
            outer_->setRowInfo(c, nearest(total * page.columnFractions[static_cast<std::size_t>(c)]), 0);
        for (int c = 0; c < 3; ++c) {
            platform::StaticSplitter* column = columns_[static_cast<std::size_t>(c)];
            // The second pass measures each column separately, as its panes may have received a
            // different total.
            int columnHeight = height;
            if (pass == 1)
                columnHeight = column->currentSize(0) + column->currentSize(1) + column->currentSize(2);
            for (int r = 0; r < 3; ++r)
                column->setRowInfo(
                    r, nearest(columnHeight * page.cellHeightFractions[static_cast<std::size_t>(r * 3 + c)]), 0);
        }
        // The outer splitter goes first, because the columns are laid out inside the space it
        // gives them.
        outer_->recalcLayout();
        for (platform::StaticSplitter* column : columns_)
            column->recalcLayout();
    }
    repaintCells();
}

// A second call restores the page whichever cell it names, as only one cell can be enlarged at a
// time. The mark is cleared first in both directions, since the cell it stands in is about to
// change size.
void CVxgalFrame::ToggleEnlarged(int cell)
{
    lumira::ClearMark();
    if (model_.enlargedCell() != -1) {
        model_.RestoreEnlarged();
        return;
    }
    // The model must know of the enlargement before the splitters move; otherwise a resize in
    // between would store the enlarged sizes as the page's own.
    model_.EnlargeCell(cell);
    for (int c = 0; c < 3; ++c) {
        // For cell 5 only column 2 gets room, and in it only row 1. The other columns' rows all
        // ask for zero, as none of them is the cell.
        outer_->setRowInfo(c, c == cell % 3 ? kWhole : 0, 0);
        for (int r = 0; r < 3; ++r)
            columns_[static_cast<std::size_t>(c)]->setRowInfo(r, r * 3 + c == cell ? kWhole : 0, 0);
    }
    outer_->recalcLayout();
    for (platform::StaticSplitter* column : columns_)
        column->recalcLayout();
    repaintCells();
}

void CVxgalFrame::OnLayout()
{
    PinboardPage& page = model_.page(model_.currentPage());
    CGalleryLayoutDialog dialog;
    dialog.m_nLayout = page.layoutCode;
    dialog.m_nColumnCells = page.cellsPerColumn;
    dialog.m_nRowCells = page.cellsPerRow;
    // A cancelled dialog leaves the page as it was. The choices go through the model's
    // SetPageLayout and are not written to the page here.
    if (dialog.doModal() != kIdOk)
        return;
    model_.SetPageLayout(dialog.m_nLayout, dialog.m_nColumnCells, dialog.m_nRowCells);
    repaintCells();
}

// Does two jobs: with a CommandUi it only sets whether the item is enabled, without one it carries
// the command out. False means that the command is not the cell's, and the caller then offers it
// to the frame.
bool CVxgalFrame::cellCommand(int cell, int id, platform::CommandUi* ui)
{
    switch (id) {
    case commands::kCopy:
    case commands::kCut:
        if (ui)
            ui->enable(model_.IsCellOccupied(cell) != 0);
        else if (id == commands::kCopy)
            model_.CopyCell(cell);
        else
            model_.CutCell(cell);
        break;
    case commands::kPaste:
    case commands::kPasteLink: {
        const bool link = id == commands::kPasteLink;
        const std::uint32_t time = model_.pending().creationTime;
        if (ui) {
            // A time of 0 means nothing to paste. Content marked with kUnlinkableTime can be
            // pasted but not linked, so it disables only the link command.
            ui->enable(time != 0 && (!link || time != kUnlinkableTime));
            break;
        }
        // The question is passed as a function, so the dialog opens only if the model calls it. -1
        // reports that the user cancelled.
        model_.PasteCell(cell, link, [] {
            CGalleryPasteDialog dialog;
            return dialog.doModal() == kIdOk ? dialog.m_nChoice : -1;
        });
        break;
    }
    case commands::pinboard::kUnlink:
        if (ui)
            ui->enable(model_.enlargedCell() == cell + 100 && model_.IsCellLinked(cell));
        else
            model_.UnlinkCellCommand(cell);
        break;
    case commands::pinboard::kToolPalette:
    case commands::pinboard::kFormat:
    case commands::pinboard::kHide:
        editing_->cellCommand(*cells_[static_cast<std::size_t>(cell)], id, ui);
        break;
    default:
        return false;
    }
    // A query for the menu state changes nothing, so only a command carried out repaints.
    if (!ui)
        repaintCells();
    return true;
}

// Handles what concerns the page or the whole Pinboard, with the same double role as cellCommand.
// True means that the command was taken care of, also when only its state was asked for and left
// as it is.
bool CVxgalFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    switch (id) {
    case commands::pinboard::kNextPage:
    case commands::pinboard::kPreviousPage:
    case commands::pinboard::kFirstPage:
    case commands::pinboard::kLastPage:
        if (!ui) {
            if (id == commands::pinboard::kNextPage)
                model_.NextPage();
            else if (id == commands::pinboard::kPreviousPage)
                model_.PreviousPage();
            else if (id == commands::pinboard::kFirstPage)
                model_.FirstPage();
            else
                model_.LastPage();
            repaintCells();
        }
        return true;
    case commands::kUndo:
        if (ui)
            ui->enable(model_.undoKindForMenu() != 0);
        else
            model_.Undo();
        return true;
    case commands::pinboard::kClearPinboard:
    case commands::pinboard::kClearPage:
    case commands::pinboard::kDeletePage:
    case commands::pinboard::kInsertPage:
        if (!ui) {
            if (id == commands::pinboard::kClearPinboard)
                model_.ClearPinboard();
            else if (id == commands::pinboard::kClearPage)
                model_.ClearPage();
            else if (id == commands::pinboard::kDeletePage)
                model_.DeletePage();
            else
                model_.InsertPage();
            repaintCells();
        }
        return true;
    case commands::pinboard::kLayout:
        if (!ui)
            OnLayout();
        return true;
    case commands::kToggleCommentator:
        // The modules that analysis windows hold keep the flag they were given.
        if (ui)
            updateCommentatorToggle(*ui);
        else
            toggleCommentatorFlag();
        return true;
    case commands::kCopy:
    case commands::kCut:
        // The cells handle their own.
        if (ui)
            ui->enable(false);
        return true;
    case commands::kCloseAnalysis:
        // The Pinboard is a standing window: the item stays enabled and closes nothing.
        return true;
    // The frame has no cell to paste into, so it only answers for the state of the items; the
    // paste itself is done in cellCommand.
    case commands::kPaste:
    case commands::kPasteLink:
        if (ui) {
            const std::uint32_t time = model_.pending().creationTime;
            ui->enable(time != 0 && (id == commands::kPaste || time != kUnlinkableTime));
        }
        return true;
    case commands::kOpenPinboard:
    case commands::kNewPinboard:
    case commands::kSavePinboard:
    case commands::kSavePinboardAs:
        if (!ui)
            pinboardFileCommand(id);
        return true;
    case commands::pinboard::kCopyPageMetafile:
        if (!ui)
            CopyPageAsMetafile(*this);
        return true;
    case commands::kFilePrint:
    case commands::kPrint:
    case commands::kFilePrintPreview:
    case commands::kPrintPreview:
        if (!ui)
            PrintPinboardCommand(id == commands::kFilePrintPreview || id == commands::kPrintPreview);
        return true;
    case commands::kHelp:
    case commands::kWindowHelp:
    case commands::kContextHelp:
        if (!ui)
            if (COrvanApp* app = shell().application)
                app->ShowHelpTopic(helpTopicForContext(app->helpContext(), kPinboardHelpTopic));
        return true;
    default:
        // Commands not known here go to the editing tools first, then to the window menu, and last
        // to the forwarding for the rest of the program. An earlier taker keeps a command from the
        // later ones.
        if (editing_->frameCommand(id, ui))
            return true;
        return windowMenuCommand(*this, id, ui) || forwardCommand(id, ui, CommandHome::PinboardFrame);
    }
}

// ---- cell view --------------------------------------------------------------------------------

CGalleryView::CGalleryView()
{
    // Without a minimum of zero the splitters could not close a cell completely, which page
    // layouts and enlarging rely on.
    setMinimumSize(0, 0);
}

// Null when the view does not stand in a Pinboard frame, so callers test the result.
CVxgalFrame* CGalleryView::pinboard() const
{
    return dynamic_cast<CVxgalFrame*>(parentFrame());
}

// Tries one size after another downwards until the longest line and all lines fit, and returns 1
// if nothing larger does. If the line height equals the size, four lines in a height of 60 bring
// 20 down to 15. The sign of the stored height is dropped. The window and the printer share this
// and differ only in the measure they pass.
int CGalleryView::fittedHeight(int storedHeight, int longest, int lines, int width, int height,
                               const std::function<std::pair<int, int>(int)>& measure)
{
    int size = std::abs(storedHeight);
    for (;;) {
        const auto [charWidth, lineHeight] = measure(size);
        if ((charWidth * longest <= width && lineHeight * lines <= height) || size <= 1)
            return size;
        --size;
    }
}

// Draws a cell's text in the data sheet font, made smaller where needed to fit the view. The
// caller saves and restores the canvas, as the font and colours are left changed.
void CGalleryView::drawText(platform::Canvas& canvas, const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A newline at the very end adds no further line, but one in the middle keeps its blank line:
    // "a", newline, newline, "b" gives three lines. Carriage returns are stripped together with
    // the trailing blanks.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    int longest = 0;
    // Counts lines only up to the last one with text, so blank lines at the end do not make the
    // font smaller.
    int lastFilled = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        longest = std::max(longest, static_cast<int>(lines[k].size()));
        if (!lines[k].empty())
            lastFilled = static_cast<int>(k) + 1;
    }
    const records::LogicalFont& stored = shell().dataSheetFont;
    platform::Font font;
    font.face = std::string(stored.faceName.data());
    font.weight = stored.weight;
    font.pitchAndFamily = stored.pitchAndFamily;
    font.italic = stored.italic != 0;
    // A stored height of zero would give the fitting nothing to start from, so 13 takes its place.
    const int storedHeight = stored.height != 0 ? stored.height : 13;
    // Works on the shared font and selects it, so after the trials both hold a trial size; the
    // fitted height is therefore assigned and selected again below.
    const auto measure = [&](int size) {
        font.height = size;
        canvas.selectFont(font);
        const platform::TextMetrics metrics = canvas.textMetrics();
        return std::pair<int, int>(metrics.averageCharWidth, metrics.height + metrics.externalLeading);
    };
    font.height = fittedHeight(storedHeight, longest, lastFilled, width(), height(), measure);
    canvas.selectFont(font);
    const platform::TextMetrics metrics = canvas.textMetrics();
    const int lineHeight = metrics.height + metrics.externalLeading;
    // White on a black background, unless the Casebook asks for black and white always.
    const COrvanDoc* casebook = shell().casebookDocument;
    const bool black =
        lumira::GetBackgroundColor(0) == 0 && !(casebook && casebook->alwaysBlackAndWhite != 0);
    canvas.setTextColour(black ? platform::kWhite : platform::kBlack);
    canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty())
            canvas.textOut({0, lineHeight * static_cast<int>(k)}, lines[k]);
}

// The background is painted even when no frame is found. After it come the current page's items
// for this cell, in the order of the model's list.
void CGalleryView::paintCanvas(platform::Canvas& canvas)
{
    CVxgalFrame* frame = pinboard();
    lumira::PaintBack(this, canvas);
    if (!frame)
        return;
    const PinboardModel& model = frame->model();
    // The parent is taken to be the column's splitter and its parent the outer one. The scale is
    // the cell's share of the full height: 200 of 600 pixels gives a third, while an enlarged cell
    // comes close to 1.
    const QWidget* outer = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const double scale = outer && outer->height() > 0 ? static_cast<double>(height()) / outer->height() : 1.0;
    int first = 0;
    for (const PinboardItem& item : model.items()) {
        if (item.snapshot || item.page != model.currentPage() || item.cell != cell_)
            continue;
        if (item.graph == 1) {
            if (first == 0) {
                // The first graph sets the picture, and each later one is drawn over it with that
                // graph's number as reference, so the order of the items matters.
                first = item.graphNumber;
                lumira::Redraw(item.graphNumber, this, canvas, scale, 0, nullptr, 0);
            } else {
                lumira::Overdraw(item.graphNumber, first, this, canvas, scale, 0, nullptr);
            }
        } else {
            canvas.save();
            drawText(canvas, item.text);
            canvas.restore();
        }
    }
}

void CGalleryView::mousePressEvent(QMouseEvent* event)
{
    // Any mouse button makes the cell the active view, and this comes first, so that commands that
    // follow already go to the cell pointed at. Only the left button goes on to the editing tools.
    if (CVxgalFrame* frame = pinboard())
        frame->cellChosen(*this);
    platform::CanvasWidget::mousePressEvent(event);
    if (CVxgalFrame* frame = pinboard(); frame && event->button() == Qt::LeftButton)
        frame->editing().buttonDown(*this, event->position().toPoint().x(), event->position().toPoint().y());
}

void CGalleryView::mouseMoveEvent(QMouseEvent* event)
{
    platform::CanvasWidget::mouseMoveEvent(event);
    if (CVxgalFrame* frame = pinboard())
        frame->editing().pointerMoved(*this, event->position().toPoint().x(), event->position().toPoint().y());
}

void CGalleryView::mouseReleaseEvent(QMouseEvent* event)
{
    platform::CanvasWidget::mouseReleaseEvent(event);
    if (CVxgalFrame* frame = pinboard(); frame && event->button() == Qt::LeftButton)
        frame->editing().buttonUp(*this, event->position().toPoint().x(), event->position().toPoint().y());
}

// The mark's handles, a drag's outline and the shape being drawn stand over the picture, drawn
// by exclusive-or so that they show on any colour and leave nothing to erase.
void CGalleryView::paintEvent(QPaintEvent* event)
{
    platform::CanvasWidget::paintEvent(event);
    bool outlineLast = false;
    const std::vector<platform::Rect> rects = lumira::MarkOverlay(this, outlineLast);
    const std::optional<lumira::ShapeOutline> shape = lumira::ShapeOutlineOf(this);
    // Most paints have neither a mark nor a shape and end here without a second painter.
    if (rects.empty() && !shape)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The rects leave out their right and bottom edges while a QRect made from two points includes
    // them, so 10 to 20 becomes 10 to 19. Normalising allows for a drag to the left or upwards.
    const auto toQt = [](const platform::Rect& r) {
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
    };
    // When outlineLast is set, the last rect is the drag's outline and not a handle: of nine
    // rects, eight are filled and the ninth is drawn dotted. It must be set only when there is at
    // least one rect.
    const std::size_t handles = outlineLast ? rects.size() - 1 : rects.size();
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(QColor(0, 0, 255));
    for (std::size_t i = 0; i < handles; ++i)
        painter.drawRect(toQt(rects[i]));
    painter.setPen(QPen(QColor(Qt::white), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    if (outlineLast)
        painter.drawRect(toQt(rects.back()));
    // Shape 0 is a line, 2 and 4 are ellipses, and other values are shown as a rectangle. The
    // dotted white pen and the empty brush from the outline still apply.
    if (shape) {
        const QPoint from(shape->from.x, shape->from.y);
        const QPoint to(shape->to.x, shape->to.y);
        if (shape->shape == 0)
            painter.drawLine(from, to);
        else if (shape->shape == 2 || shape->shape == 4)
            painter.drawEllipse(QRect(from, to).normalized());
        else
            painter.drawRect(QRect(from, to).normalized());
    }
}

// Qt sends an ordinary press before the double click, so the cell is already the active view when
// it is enlarged or put back.
void CGalleryView::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    if (CVxgalFrame* frame = pinboard())
        frame->ToggleEnlarged(cell_);
}

// Asks the cell and then the frame, the same order in which a chosen command is carried out, so an
// item's state comes from the one that will handle it.
void CGalleryView::contextMenuState(platform::CommandUi& ui)
{
    if (CVxgalFrame* frame = pinboard()) {
        if (!frame->cellCommand(cell_, ui.id(), &ui))
            frame->onCmdMsg(ui.id(), &ui);
    }
}

// Takes only the cell's own commands; false leaves the rest to whoever called.
bool CGalleryView::onCmdMsg(int id, platform::CommandUi* ui)
{
    CVxgalFrame* frame = pinboard();
    return frame && frame->cellCommand(cell_, id, ui);
}

void CGalleryView::contextMenuEvent(QContextMenuEvent* event)
{
    // The palette is put away before the menu opens, even if no menu is found after that.
    if (CVxgalFrame* frame = pinboard())
        frame->HidePalette(1);
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::Menu* menu = main ? main->resources().findMenu(kContextMenu) : nullptr;
    if (!menu || menu->items.empty())
        return;
    auto popup =
        platform::buildPopupMenu(menu->items.front(), [this](platform::CommandUi& ui) { contextMenuState(ui); });
    // The frame is looked up again when an item is chosen, since the pointer from above is not
    // carried into the callback.
    platform::trackPopupMenu(*popup, event->globalPos(), [this](int id) {
        if (!onCmdMsg(id, nullptr))
            if (CVxgalFrame* frame = pinboard())
                frame->onCmdMsg(id, nullptr);
    });
}

} // namespace orvan
