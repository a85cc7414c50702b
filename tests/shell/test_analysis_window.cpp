/*
 * Gives tests a bare document, frame and view for the analysis window, through which a
 * one-variable analysis can be launched and its text panes read back as strings. The slot number
 * ties the parts together: the document takes it from the analysis record it opens, and the frame
 * and view reach it through the document to index the framework's shared frame table. The shell's
 * analysis template must exist before registerTestAnalysisWindow puts these classes into it, and
 * that call must come before launchOneVariable for a launch to use them.
 */
#include "tests/shell/test_analysis_window.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "datasheet/data_access.h"
#include "shell/casebook_document.h"
#include "shell/shell_state.h"

namespace orvan::test {

TestAnalysisDocument::~TestAnalysisDocument() = default;

bool TestAnalysisDocument::onNewDocument()
{
    COrvanDoc* casebook = shell().casebookDocument;
    if (!platform::Document::onNewDocument() || !casebook)
        return false;
    AnalysisRecord* record = openAnalysisRecord(*casebook);
    if (!record)
        return false;
    record->tabularItemCount = casebook->defaultTabularItems;
    record->graphicalItemCount = casebook->defaultGraphicalItems;
    slot_ = record->slot;
    return true;
}

void TestAnalysisDocument::onCloseDocument()
{
    auto& frames = framework().analysisFrames;
    // The exchange leaves -1 behind, so a repeated close neither clears a frame entry nor closes a
    // record that may by then belong to another analysis.
    if (slot_ >= 0) {
        frames[static_cast<std::size_t>(slot_)] = nullptr;
        closeAnalysisRecord(std::exchange(slot_, -1));
    }
    platform::Document::onCloseDocument();
}

TestAnalysisFrame::~TestAnalysisFrame()
{
    // Matched by pointer, not by slot: this needs no document, and an entry since taken by another
    // frame is left alone.
    for (auto& frame : framework().analysisFrames)
        if (frame == this)
            frame = nullptr;
}

int TestAnalysisFrame::slot() const
{
    const auto* document = dynamic_cast<const TestAnalysisDocument*>(activeDocument());
    return document ? document->slot() : -1;
}

// Compares addresses, so a copy of a pane gives -1 even when its contents are equal.
int TestAnalysisFrame::textRowOf(const records::PaneView& view) const
{
    for (std::size_t row = 0; row < panes.size(); ++row)
        if (&panes[row] == &view)
            return static_cast<int>(row);
    return -1;
}

void TestAnalysisFrame::updatePanes()
{
    for (auto& pane : panes)
        DispatchTextItem(pane, slot());
}

void TestAnalysisFrame::closeAnalysis()
{
    if (platform::Document* document = activeDocument())
        document->onCloseDocument();
}

std::array<std::string, 7> TestAnalysisFrame::paneTexts()
{
    // The flag is raised only around this one update, and the record is looked up again
    // afterwards, not held across the dispatch.
    if (AnalysisRecord* record = analysisRecord(slot()))
        record->rebuildAll = 1;
    updatePanes();
    if (AnalysisRecord* record = analysisRecord(slot()))
        record->rebuildAll = 0;
    std::array<std::string, 7> texts;
    for (std::size_t row = 0; row < panes.size(); ++row)
        texts[row] = panes[row].text;
    return texts;
}

void TestAnalysisView::onInitialUpdate()
{
    auto* frame = dynamic_cast<TestAnalysisFrame*>(parentFrame());
    if (frame && frame->slot() >= 0)
        framework().analysisFrames[static_cast<std::size_t>(frame->slot())] = frame;
}

void registerTestAnalysisWindow()
{
    shell().analysisTemplate->setClasses(
        platform::DocTemplate::Classes{[] { return std::make_unique<TestAnalysisDocument>(); },
                                       [] { return static_cast<platform::MdiChildFrame*>(new TestAnalysisFrame); },
                                       [] { return static_cast<platform::View*>(new TestAnalysisView); }});
}

int launchOneVariable(const std::string& column)
{
    COrvanDoc& casebook = *shell().casebookDocument;
    int slot = 0;
    while (slot < records::kAnalysisSlotCount && casebook.slotInUse[static_cast<std::size_t>(slot)])
        ++slot;
    casebook.launchSlot = slot;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    // Set before the template opens the document, because onNewDocument copies both counts into
    // the new record.
    casebook.defaultTabularItems = kOneVarTextItems;
    casebook.defaultGraphicalItems = kOneVarGraphItems;
    if (!shell().analysisTemplate->openDocumentFile(std::nullopt, true))
        return -1;
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return -1;
    casebook.launchCommand[static_cast<std::size_t>(slot)] = kOneVarCommand;
    // With slots 0 and 1 taken, the launch gets slot 2 and the mark becomes at least 3; refilling
    // a lower slot never reduces it.
    casebook.slotHighWater = std::max(casebook.slotHighWater, slot + 1);
    record->procCode = kOneVarCode;
    record->variableCount = 1;
    record->variableTable[0].expression = column;
    // Rows count from 0 but items from 1, so row 0 shows item 1.
    for (int row = 0; row < kOneVarTextItems; ++row)
        record->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    takeLaunchValues(*record);
    SetOneVarDefaults(*record);
    if (!builtInEntries(kOneVarCode)->begin(slot))
        return -1;
    casebook.SetModifiedFlag(true);
    return slot;
}

} // namespace orvan::test
