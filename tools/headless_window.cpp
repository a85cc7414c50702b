/*
 * Opens an analysis as a document, frame and view that keep what the builders produce instead of
 * showing it to a user. The document opens a record and remembers its slot; the view's initial
 * update passes that slot to the frame, which files itself as the slot's window. After that,
 * updatePanes runs the program's dispatchers over the frame's panes and notes which graph items
 * sent a paragraph. The slot number ties the parts together, with -1 standing for none.
 */
#include "tools/headless_window.h"

#include <memory>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "commentary/notarin.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/command_forwarding.h"

namespace orvan::run {
namespace {

constexpr int kMostOpenWindows = 5;

// Graphs are built when their pane is painted; the driver draws them itself afterwards.
class NoDevice : public GraphDevice {
public:
    void redraw(int, double, int) override {}
};

// Panes are told apart by address, not by content, so a view that is not an element of this very
// array gives -1.
template <class Panes> int rowOf(const Panes& panes, const records::PaneView& view)
{
    for (std::size_t row = 0; row < panes.size(); ++row)
        if (&panes[row] == &view)
            return static_cast<int>(row);
    return -1;
}

} // namespace

bool HeadlessAnalysisDoc::onNewDocument()
{
    COrvanDoc* casebook = GetCasebookDocument();
    AnalysisRecord* record = casebook ? openAnalysisRecord(*casebook) : nullptr;
    if (!record)
        return false;
    slot_ = record->slot;
    return true;
}

void HeadlessAnalysisDoc::onCloseDocument()
{
    // The slot is copied and cleared before the base class closes the document, so the last call
    // needs no member, and the record outlasts the base class's close.
    const int slot = slot_;
    slot_ = -1;
    platform::Document::onCloseDocument();
    closeAnalysisRecord(slot);
}

HeadlessAnalysisFrame::HeadlessAnalysisFrame() = default;

HeadlessAnalysisFrame::~HeadlessAnalysisFrame()
{
    // The entry is cleared only while it still points here; if another frame has since been filed
    // under the slot, that frame stays filed.
    if (slot_ >= 0 && slot_ < records::kAnalysisSlotCount) {
        auto& frame = framework().analysisFrames[static_cast<std::size_t>(slot_)];
        if (frame == this)
            frame = nullptr;
    }
}

void HeadlessAnalysisFrame::attachToSlot(int slot)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    slot_ = slot;
    framework().analysisFrames[static_cast<std::size_t>(slot)] = this;
}

int HeadlessAnalysisFrame::textRowOf(const records::PaneView& view) const
{
    return rowOf(textPanes_, view);
}

int HeadlessAnalysisFrame::graphRowOf(const records::PaneView& view) const
{
    return rowOf(graphPanes_, view);
}

records::PaneView* HeadlessAnalysisFrame::graphPane(int row)
{
    return row >= 0 && row < records::kPaneCount ? &graphPanes_[static_cast<std::size_t>(row)] : nullptr;
}

// A graph pane sends its paragraph either through the program's route or, from a module,
// straight to the Commentator, which then keeps the analysis and pane as the last asked about.
// Made to forget before each pane is built, the Commentator answers a question about the last
// pane only when this pane sent one.
void HeadlessAnalysisFrame::updatePanes()
{
    for (CapturedPane& pane : textPanes_)
        DispatchTextItem(pane, slot_);
    NoDevice device;
    const AnalysisRecord* record = analysisRecord(slot_);
    for (std::size_t row = 0; row < graphPanes_.size(); ++row) {
        std::string asked;
        notarin::Interpret(nullptr, 0, asked, 0, 0, 1);
        DispatchGraphItem(graphPanes_[row], slot_, device);
        notarin::Interpret(nullptr, -1, asked, 2, 0, 0);
        // The item is read after the build; a row holding 0 marks nothing. A mark is not taken
        // back, so an item that once sent a paragraph keeps it through later rebuilds.
        const int item = record ? record->graphPaneItem[row] : 0;
        if (!asked.empty() && item > 0 && item <= records::kItemCount)
            sentParagraphs_[static_cast<std::size_t>(item)] = true;
    }
}

bool HeadlessAnalysisFrame::sentParagraph(int item) const
{
    return item > 0 && item <= records::kItemCount && sentParagraphs_[static_cast<std::size_t>(item)];
}

void HeadlessAnalysisFrame::closeAnalysis()
{
    if (platform::Document* document = activeDocument())
        document->onCloseDocument();
}

void HeadlessAnalysisFrame::setPaneFeatureMask(int item, std::uint32_t mask)
{
    if (item >= 0 && item <= records::kItemCount)
        featureMasks_[static_cast<std::size_t>(item)] = mask;
}

std::uint32_t HeadlessAnalysisFrame::paneFeatureMask(int item) const
{
    return item >= 0 && item <= records::kItemCount ? featureMasks_[static_cast<std::size_t>(item)] : 0;
}

bool HeadlessAnalysisFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    // The Commentator view is never a command's home, so every forwarded command goes on.
    return forwardCommand(id, ui, CommandHome::CommentatorView);
}

void HeadlessAnalysisFrame::countOpenWindow()
{
    AnalysisRecord* record = analysisRecord(slot_);
    if (!record || isDestroyed())
        return;
    records::COrvanDoc& casebook = record->casebook();
    // countedOpen tells whether this window is in the Casebook's total, so repeated size and show
    // events change the total only once each way.
    if (isMinimized()) {
        if (record->countedOpen) {
            record->countedOpen = 0;
            if (casebook.openAnalysisCount > 0)
                --casebook.openAnalysisCount;
        }
        return;
    }
    if (!isVisible() || record->countedOpen)
        return;
    // A restore that gets past the launchers' check is let through with the warning.
    if (casebook.openAnalysisCount >= kMostOpenWindows)
        ShowWarningById(resource_ids::wexlar::kFiveWindowsOpen);
    // With five windows counted, a sixth being restored brings the warning and still makes the
    // total 6; minimising it brings the total back to 5.
    ++casebook.openAnalysisCount;
    record->countedOpen = 1;
}

void HeadlessAnalysisView::onInitialUpdate()
{
    // Here both the document and the frame can be reached. If either is of another class its cast
    // gives null and no slot is filed.
    auto* document = dynamic_cast<HeadlessAnalysisDoc*>(this->document());
    auto* frame = dynamic_cast<HeadlessAnalysisFrame*>(parentFrame());
    if (document && frame)
        frame->attachToSlot(document->slot());
}

void useHeadlessAnalysisWindows(platform::DocTemplate& analysisTemplate)
{
    // These are factories, so each call makes a fresh document, frame or view.
    analysisTemplate.setClasses({[] { return std::make_unique<HeadlessAnalysisDoc>(); },
                                 [] { return static_cast<platform::MdiChildFrame*>(new HeadlessAnalysisFrame); },
                                 [] { return static_cast<platform::View*>(new HeadlessAnalysisView); }});
}

} // namespace orvan::run
