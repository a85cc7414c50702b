#pragma once

// Documents, views and document templates: the program's windows show documents through
// views inside child frames of the main window. A template knows one kind of document, frame
// and view (and the resource id of their menu) and creates the three together; it owns the
// documents it made. A document that closes takes its frames with it; the objects go after the
// current command has returned, so a command handler may close the document it belongs to.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "records/export.h"

class QWidget;

namespace platform {

class DocTemplate;
class MdiChildFrame;
class View;

class ORVAN_EXPORT Document : public CommandTarget {
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Windows-1252. The frames of the document show the title.
    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    const std::string& pathName() const { return pathName_; }
    void setPathName(std::string path) { pathName_ = std::move(path); }

    virtual bool isModified() const { return modified_; }
    virtual void setModifiedFlag(bool modified = true) { modified_ = modified; }

    // A new, empty document; false refuses it.
    virtual bool onNewDocument();
    virtual bool onOpenDocument(const std::string& path);
    virtual bool onSaveDocument(const std::string& path);
    // Closes the document's frames and hands the document back to its template.
    virtual void onCloseDocument();
    bool isClosed() const { return closed_; }

    void updateAllViews(View* sender, long hint = 0);
    const std::vector<View*>& views() const { return views_; }
    View* firstView() const { return views_.empty() ? nullptr : views_.front(); }
    DocTemplate* docTemplate() const { return template_; }

private:
    friend class DocTemplate;
    friend class View;
    friend class MdiChildFrame;

    std::string title_;
    std::string pathName_;
    bool modified_ = false;
    bool closed_ = false;
    std::vector<View*> views_;
    DocTemplate* template_ = nullptr;
};

// A view is a window (widget()) that shows its document inside a child frame.
class ORVAN_EXPORT View : public CommandTarget {
public:
    View();
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual QWidget* widget() = 0;
    Document* document() const { return document_; }
    MdiChildFrame* parentFrame() const { return frame_; }

    // The view's window exists inside its frame.
    virtual void onCreate() {}
    // Once, after the document is ready; the default updates the view.
    virtual void onInitialUpdate() { onUpdate(nullptr, 0); }
    virtual void onUpdate(View* /*sender*/, long /*hint*/) {}
    // The view's frame is closing; the objects go after the current command.
    virtual void onDestroy() {}

private:
    friend class Document;
    friend class MdiChildFrame;

    Document* document_ = nullptr;
    MdiChildFrame* frame_ = nullptr;
};

class ORVAN_EXPORT DocTemplate {
public:
    struct Classes {
        std::function<std::unique_ptr<Document>()> document;
        // A new frame and a new view; the window system owns them once they are attached.
        std::function<MdiChildFrame*()> frame;
        std::function<View*()> view;
    };

    DocTemplate(int resourceId, Classes classes);
    virtual ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    // The id of the menu, strings and icon of the template's windows.
    int resourceId() const { return resourceId_; }
    void setClasses(Classes classes) { classes_ = std::move(classes); }
    bool hasClasses() const;

    // A new document (no path) or one opened from the path, with its frame and view; the frame
    // is activated when makeVisible is set. Null when anything fails.
    virtual Document* openDocumentFile(const std::optional<std::string>& path, bool makeVisible);
    // Puts a document the template has made into its list of open documents.
    virtual void addDocument(Document& document);
    const std::vector<Document*>& documents() const { return documents_; }
    // Asks each document to close.
    void closeAllDocuments();

protected:
    Document* createNewDocument();
    MdiChildFrame* createNewFrame(Document& document);
    void initialUpdateFrame(MdiChildFrame& frame, Document& document, bool makeVisible);

private:
    friend class Document;
    // Takes the document out of the lists; it is deleted after the current command.
    void releaseDocument(Document& document);

    int resourceId_;
    Classes classes_;
    std::vector<std::unique_ptr<Document>> owned_;
    std::vector<Document*> documents_;
};

// Deletes now what closing documents and frames left for after the current command (the end
// of a run, and tests that have no event loop running).
ORVAN_EXPORT void flushClosedWindows();

}  // namespace platform
