/*
 * Ties an analysis record, its slot and its window to one document. The template calls the
 * factories here to make document, frame and view; the document factory opens the record first, so
 * a document is built only around an existing record. Document and frame then find each other
 * through the slot number, and closing runs from window to record.
 */
#include "shell/analysis_document.h"

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "platform/mdi_frames.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_text.h"
#include "shell/shell_state.h"

namespace orvan {

AnalysisDocument::AnalysisDocument(AnalysisRecord& record) : record_(&record), slot_(record.slot) {}

AnalysisDocument::~AnalysisDocument() = default;

AnalysisRecord* AnalysisDocument::record() const
{
    // The slot may since have been emptied or refilled, so the stored pointer is only compared
    // with the table's entry, not followed.
    return !isClosed() && analysisRecord(slot_) == record_ ? record_ : nullptr;
}

void AnalysisDocument::onCloseDocument()
{
    if (isClosed())
        return;
    // If the slot now holds another record, its frame and record belong to that one and are left
    // alone.
    const bool ours = analysisRecord(slot_) == record_;
    // The window goes first, and its module with it; the record after.
    if (CProcFrame* frame = procFrame(slot_); frame && ours)
        frame->releaseWindow();
    platform::Document::onCloseDocument();
    if (ours)
        closeAnalysisRecord(slot_);
    // The slot number stays readable after closing; only the pointer is dropped.
    record_ = nullptr;
}

platform::DocTemplate::Classes analysisWindowClasses()
{
    platform::DocTemplate::Classes classes;
    classes.document = []() -> std::unique_ptr<platform::Document> {
        COrvanDoc* casebook = GetCasebookDocument();
        AnalysisRecord* record = casebook ? openAnalysisRecord(*casebook) : nullptr;
        if (!record)
            return nullptr;
        return std::make_unique<AnalysisDocument>(*record);
    };
    classes.frame = [] { return static_cast<platform::MdiChildFrame*>(new CProcFrame); };
    // The view the template makes is the first text pane; the frame makes the others.
    classes.view = []() -> platform::View* {
        if (shell().platformId == 0)
            return new CProcViewt2;
        return new CProcViewt;
    };
    return classes;
}

CProcFrame* OpenAnalysisWindow(platform::PluginLibrary module)
{
    platform::DocTemplate* analyses = shell().analysisTemplate;
    if (!analyses)
        return nullptr;
    // The classes are set once, on the first opening that finds none.
    if (!analyses->hasClasses())
        analyses->setClasses(analysisWindowClasses());
    // The cast gives null both for a failed opening and for a document of another type.
    auto* document = dynamic_cast<AnalysisDocument*>(analyses->openDocumentFile(std::nullopt, true));
    CProcFrame* frame = document ? procFrame(document->slot()) : nullptr;
    if (!frame)
        return nullptr;  // the module goes with the argument
    frame->showWindow(platform::ShowState::ShowNormal);
    frame->adoptModule(std::move(module));
    return frame;
}

}  // namespace orvan
