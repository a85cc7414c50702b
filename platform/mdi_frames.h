#pragma once

// The main window and its child frames. The main window holds the child frames in its client
// area, shows the menu of the active child's template (or its own when no child is active),
// a toolbar and a status bar, and routes every command: the active child frame offers it to
// its view, its document and itself, then the main window and the application try it.

#include <QMainWindow>
#include <QMdiSubWindow>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/resource_module.h"
#include "records/export.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace platform {

class Document;
class DocTemplate;
class View;

// How a window is to be shown; the familiar show-window values.
enum class ShowState {
    Hide = 0,
    ShowNormal = 1,
    ShowMinimized = 2,
    ShowMaximized = 3,
    ShowNoActivate = 4,
    Show = 5,
    Minimize = 6,
    ShowMinNoActive = 7,
    ShowNA = 8,
    Restore = 9,
};

class ORVAN_EXPORT MdiChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    MdiChildFrame();
    ~MdiChildFrame() override;

    View* activeView() const { return view_; }
    Document* activeDocument() const { return document_; }
    // The menu id of the template that made the frame (0: none).
    int menuId() const { return menuId_; }

    // Shows, hides, minimises or restores the window as the state asks.
    void showWindow(ShowState state);
    // A maximised window goes back to its normal rectangle, leaving the active window as it
    // is; a window in any other state is left alone.
    void restoreIfMaximised();
    // The rectangle the window has in the normal state (in the client area of the main
    // window), also while it is minimised or maximised; setting it while it is not in the
    // normal state takes effect when it is restored.
    QRect normalRect() const;
    void setNormalRect(const QRect& rect);
    // Starts moving or sizing the window with the keyboard.
    void startKeyboardMove();
    void startKeyboardSize();
    // Shows the frame as its template asks when it is opened; frames may show themselves
    // otherwise, whatever was asked.
    virtual void activateFrame(ShowState state = ShowState::Show);

    // Offers the command to the view, the document, this frame and the application.
    bool routeCommand(int id, CommandUi* ui = nullptr);
    // The user cannot close the window: its close button is gone, its system menu's Close is
    // greyed and a close request is ignored.
    void disableCloseItem();
    // Takes the frame out of the main window; its window goes after the current command.
    void destroyFrame();
    bool isDestroyed() const { return destroyed_; }

protected:
    // After the frame has joined the main window, before the document is opened; false
    // abandons it.
    virtual bool onCreateFrame() { return true; }
    // A frame split into panes shows several views of its document: each further view joins
    // the document here, and the one the user works in takes the commands.
    void addView(View& view);
    void setActiveView(View& view);
    // After the window's size or minimised state changed.
    virtual void onSizeChanged() {}
    virtual void onShowWindow(bool /*shown*/) {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class DocTemplate;
    friend class Document;
    void attach(View& view, Document& document, int menuId);
    void rememberNormalRect();
    void triggerSystemMenuItem(const QString& text);
    void leaveOutMenuBarClose();

    QRect normalRect_;
    std::optional<QRect> pendingNormalRect_;
    View* view_ = nullptr;
    Document* document_ = nullptr;
    int menuId_ = 0;
    bool destroyed_ = false;
    bool closeDisabled_ = false;
    class NoCloseButtonStyle;
    NoCloseButtonStyle* noCloseButton_ = nullptr; // owned by the frame, once its close is gone
    QAction* systemClose_ = nullptr; // the system menu's Close
};

class ORVAN_EXPORT MdiMainFrame : public QMainWindow, public CommandTarget {
public:
    explicit MdiMainFrame(const ResourceModule& resources);
    ~MdiMainFrame() override;

    // The program's one main window, or null.
    static MdiMainFrame* instance();

    const ResourceModule& resources() const { return resources_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    // The active child frame (the current one when the main window is not active), or null.
    MdiChildFrame* activeChild() const;
    std::vector<MdiChildFrame*> childFrames() const;
    void addChild(MdiChildFrame& frame);

    // Commands the routing does not place go to the application last.
    void setApplicationTarget(CommandTarget* target) { application_ = target; }
    CommandTarget* applicationTarget() const { return application_; }
    // Carries the command out (ui null) or asks its state; true when a target knew it.
    bool routeCommand(int id, CommandUi* ui = nullptr);
    // The state the item of that id would show now: greyed when no target knows it.
    CommandUi commandState(int id);

    // The menu the frame shows while no child is active.
    void setDefaultMenuId(int menuId) { defaultMenuId_ = menuId; }
    // Shows the menu bar of the active child (built on first use and kept).
    void refreshMenuBar();
    // Builds every menu bar anew, after the menus' contents changed.
    void rebuildMenus();
    // While held, the menu bar stays as it is however the active child changes; released, it
    // shows the active child's menu. Start-up opens several windows in turn and holds it, so
    // that only the menu of the window left active is built.
    void holdMenuBar(bool hold);
    int shownMenuId() const { return shownMenuId_; }
    // The menu item or toolbar button of that command, or null.
    QAction* findAction(int id) const;
    // Sets every toolbar button and the items of the menu as their targets say.
    void updateCommandUi();
    // Sets the toolbar's buttons as their targets say: now, or once the event loop is idle.
    void updateToolBar();
    void updateToolBarSoon();
    void updateMenu(QMenu& menu);

    // The toolbar: buttons of the commands in order (0 a separator), pictures cut from the
    // bitmap strip in order, one per button. False when the bitmap cannot be loaded.
    bool createToolBar(std::string_view bitmapName, const std::vector<int>& commands, QSize buttonSize,
                       QSize imageSize);
    QToolBar* toolBar() const { return toolBar_; }

    // The status bar's message pane; other panes show the indicator texts.
    void createStatusBar(const std::vector<std::string>& indicators);
    void setMessageText(const std::string& text);
    std::string messageText() const;

protected:
    // The menu bar's popups for a menu id; the default is the resource menu of that id.
    virtual std::vector<MenuItem> menuBarFor(int menuId) const;
    // The shortcuts of a menu id; the default is the accelerator table of that id.
    virtual std::vector<Accelerator> acceleratorsFor(int menuId) const;
    virtual void onActiveChildChanged(MdiChildFrame* /*frame*/) {}

private:
    struct BuiltMenu {
        std::vector<QMenu*> popups;
        std::vector<QAction*> actions;
        std::vector<QAction*> shortcutOnly;  // accelerators of commands no menu item carries
    };

    QAction* commandAction(int id, const QString& text);
    void showMenu(int menuId);
    void fillMenu(QMenu& menu, const std::vector<MenuItem>& items, BuiltMenu& built);
    void addWindowList(QMenu& menu);
    void cascadeChildren();
    void applyAccelerators(int menuId, BuiltMenu& built);
    void childActivated();

    const ResourceModule& resources_;
    QMdiArea* mdiArea_;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    CommandTarget* application_ = nullptr;
    int defaultMenuId_ = 0;
    int shownMenuId_ = -1;
    bool menuBarHeld_ = false;
    std::map<int, BuiltMenu> builtMenus_;
    std::vector<QAction*> toolActions_;
    bool toolBarUpdatePending_ = false;
};

// A Windows-1252 text for Qt, and back (characters Windows-1252 cannot hold become '?').
ORVAN_EXPORT QString toQString(std::string_view text);
ORVAN_EXPORT std::string fromQString(const QString& text);

// Shows the state its targets gave a command on its menu item or button.
ORVAN_EXPORT void applyCommandUi(QAction& action, const CommandUi& ui);

// The key sequence of an accelerator entry; empty for a key it cannot express.
ORVAN_EXPORT QKeySequence keySequenceOf(const Accelerator& accelerator);

}  // namespace platform
