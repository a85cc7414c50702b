/*
 * Opens documents together with their frame and view, and takes them apart in two stages. A
 * template creates document, frame and view in that order, loads the document, then updates the
 * view and activates the frame if asked. Closing destroys the frames and moves the document from
 * its template's list of owned documents to a process-wide list of closed ones. A queued call, or
 * flushClosedWindows, empties that list later, so code still running inside a closing document
 * keeps a live object.
 */
#include "platform/document_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

#include "platform/mdi_frames.h"

namespace platform {
namespace {

// Documents closed during a command, deleted once it has returned.
std::vector<std::unique_ptr<Document>>& closedDocuments()
{
    static std::vector<std::unique_ptr<Document>> documents;
    return documents;
}

void deleteClosedDocuments()
{
    // A destructor may close further documents; take the list first.
    while (!closedDocuments().empty()) {
        auto documents = std::move(closedDocuments());
        closedDocuments().clear();
        documents.clear();
    }
}

}  // namespace

CommandTarget::~CommandTarget() = default;

bool CommandTarget::onCmdMsg(int /*id*/, CommandUi* /*ui*/)
{
    return false;
}

// ---- Document -----------------------------------------------------------------------------

Document::Document() = default;

// Views can outlive their document; clearing their pointers keeps a later view destructor from
// touching the views_ list that is gone.
Document::~Document()
{
    for (View* view : views_)
        view->document_ = nullptr;
}

void Document::setTitle(std::string title)
{
    title_ = std::move(title);
    for (View* view : views_)
        if (MdiChildFrame* frame = view->parentFrame())
            frame->setWindowTitle(toQString(title_));
}

bool Document::onNewDocument()
{
    setModifiedFlag(false);
    return true;
}

bool Document::onOpenDocument(const std::string& /*path*/)
{
    return false;
}

bool Document::onSaveDocument(const std::string& /*path*/)
{
    return false;
}

void Document::onCloseDocument()
{
    if (closed_)
        return;
    // Set before the frames go, so a nested close request coming from a frame returns at once.
    closed_ = true;
    // A copy is walked because a view that is destroyed erases itself from views_.
    const std::vector<View*> views = views_;
    for (View* view : views)
        if (MdiChildFrame* frame = view->parentFrame())
            frame->destroyFrame();
    if (template_)
        template_->releaseDocument(*this);
}

void Document::updateAllViews(View* sender, long hint)
{
    const std::vector<View*> views = views_;
    for (View* view : views)
        if (view != sender)
            view->onUpdate(sender, hint);
}

// ---- View ---------------------------------------------------------------------------------

View::View() = default;

View::~View()
{
    if (document_) {
        auto& views = document_->views_;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
    }
}

// ---- DocTemplate --------------------------------------------------------------------------

DocTemplate::DocTemplate(int resourceId, Classes classes) : resourceId_(resourceId), classes_(std::move(classes)) {}

DocTemplate::~DocTemplate()
{
    // The owned documents are destroyed after this body; without a template pointer they cannot
    // call back into a half-destroyed template.
    for (auto& document : owned_)
        document->template_ = nullptr;
}

bool DocTemplate::hasClasses() const
{
    return classes_.document && classes_.frame && classes_.view;
}

Document* DocTemplate::openDocumentFile(const std::optional<std::string>& path, bool makeVisible)
{
    Document* document = createNewDocument();
    if (!document)
        return nullptr;
    MdiChildFrame* frame = createNewFrame(*document);
    if (!frame) {
        releaseDocument(*document);
        return nullptr;
    }
    // The frame and view already exist while the document loads, but the view gets its initial
    // update only after this succeeds.
    const bool ready = path ? document->onOpenDocument(*path) : document->onNewDocument();
    if (!ready) {
        frame->destroyFrame();
        releaseDocument(*document);
        return nullptr;
    }
    if (path)
        document->setPathName(*path);
    initialUpdateFrame(*frame, *document, makeVisible);
    return document;
}

void DocTemplate::addDocument(Document& document)
{
    if (std::find(documents_.begin(), documents_.end(), &document) == documents_.end())
        documents_.push_back(&document);
}

void DocTemplate::closeAllDocuments()
{
    // Closing a document removes it from documents_ through releaseDocument, so the loop needs its
    // own copy.
    const std::vector<Document*> documents = documents_;
    for (Document* document : documents)
        document->onCloseDocument();
}

Document* DocTemplate::createNewDocument()
{
    if (!hasClasses())
        return nullptr;
    std::unique_ptr<Document> document = classes_.document();
    if (!document)
        return nullptr;
    Document* made = document.get();
    made->template_ = this;
    owned_.push_back(std::move(document));
    addDocument(*made);
    return made;
}

MdiChildFrame* DocTemplate::createNewFrame(Document& document)
{
    // Owned here until the frame holds the view and the main window holds the frame.
    std::unique_ptr<MdiChildFrame> frameOwner(classes_.frame());
    View* view = classes_.view();
    std::unique_ptr<QWidget> viewOwner(view ? view->widget() : nullptr);
    // If only one of the two was made, its owner deletes the frame or the view's widget on this
    // return.
    if (!frameOwner || !view)
        return nullptr;
    MdiChildFrame* frame = frameOwner.release();
    viewOwner.release();
    frame->attach(*view, document, resourceId_);
    if (MdiMainFrame* main = MdiMainFrame::instance())
        main->addChild(*frame);
    if (!frame->onCreateFrame()) {
        frame->destroyFrame();
        return nullptr;
    }
    frame->setWindowTitle(toQString(document.title()));
    view->onCreate();
    return frame;
}

void DocTemplate::initialUpdateFrame(MdiChildFrame& frame, Document& /*document*/, bool makeVisible)
{
    if (View* view = frame.activeView())
        view->onInitialUpdate();
    if (makeVisible)
        frame.activateFrame(ShowState::Show);
}

void DocTemplate::releaseDocument(Document& document)
{
    documents_.erase(std::remove(documents_.begin(), documents_.end(), &document), documents_.end());
    const auto owned = std::find_if(owned_.begin(), owned_.end(), [&](const auto& d) { return d.get() == &document; });
    // A document released earlier is no longer in owned_, so a second release, such as after a
    // failed opening whose frame already closed it, ends here.
    if (owned == owned_.end())
        return;
    document.closed_ = true;
    // Only the document that finds the list empty queues the deletion, and that one call takes
    // them all: of three closed in one command, the first queues it and the other two just join.
    // Without an application object they wait for flushClosedWindows.
    const bool first = closedDocuments().empty();
    closedDocuments().push_back(std::move(*owned));
    owned_.erase(owned);
    if (first && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), deleteClosedDocuments, Qt::QueuedConnection);
}

void flushClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deleteClosedDocuments();
    // Runs again because destroying the documents may have posted further deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace platform
