/*
 * Runs a main window with document windows inside it, together with its menus, keys, toolbar and
 * status bar. A command goes first to the active child, which tries its view, its document, itself
 * and the application target; then come the main frame's own handlers, the window commands and the
 * application target again. Given a CommandUi, the same walk asks for the command's state instead
 * of carrying it out, and the answers set the actions when a menu opens, at a timer and after a
 * command. Menus are built once for each menu id and swapped as the active child changes. A child
 * is taken down through destroyFrame, which marks it so that the other methods pass over it until
 * the event loop deletes it.
 */
#include "platform/mdi_frames.h"

#include <QAction>
#include <QIcon>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// Returned by reference, so that the constructor and destructor of the main frame can write the
// slot. A second main frame would take it over, which is why the destructor clears it after
// comparing.
MdiMainFrame*& mainInstance()
{
    static MdiMainFrame* frame = nullptr;
    return frame;
}

// The first MDI child command id of the window list, as the class library numbers them.
constexpr int kFirstWindowListId = 0xFF00;
constexpr int kWindowCascade = 57650;
constexpr int kWindowTile = 57651;
constexpr int kWindowArrange = 57649;
// Toolbar pictures drawn on light grey: that grey is the button face.
constexpr QRgb kToolbarBackground = qRgb(192, 192, 192);
// The toolbar and status follow their targets at idle times.
constexpr int kIdleUpdateMilliseconds = 250;

// The other states, such as Minimize or ShowNA, change the window without showWindow asking the
// workspace to activate it.
bool activates(ShowState state)
{
    switch (state) {
    case ShowState::ShowNormal:
    case ShowState::ShowMinimized:
    case ShowState::ShowMaximized:
    case ShowState::Show:
    case ShowState::Restore:
        return true;
    default:
        return false;
    }
}

// The command id travels in the action's data. Separators and the titles of popups carry none and
// give 0, which the callers take as "no command".
int commandOf(const QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

// A command carried out (no ui) runs as a user's action: what it throws is reported and the
// command counts as known. Asking a command's state runs as it is.
template <class Route>
bool carriedOut(CommandUi* ui, Route route)
{
    if (ui)
        return route();
    // Set before the call, because a throw leaves the assignment below undone: the failed command
    // then ends its walk here instead of being offered to the next target.
    bool known = true;
    runUserAction([&] { known = route(); });
    return known;
}

}  // namespace

QString toQString(std::string_view text)
{
    return QString::fromStdString(cp1252ToUtf8(text));
}

std::string fromQString(const QString& text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Taken by whole code points, so a character outside the 16-bit range becomes one "?" and not
    // two.
    for (const char32_t c : text.toUcs4()) {
        const auto byte = codePointToCp1252(c);
        result.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return result;
}

// Text, check mark and visibility are optional: what the handler did not set stays as it was on
// the action. Any check value other than 0 shows as checked.
void applyCommandUi(QAction& action, const CommandUi& ui)
{
    action.setEnabled(ui.enabled());
    if (ui.check()) {
        action.setCheckable(true);
        action.setChecked(*ui.check() != 0);
    }
    if (ui.text())
        action.setText(toQString(*ui.text()));
    if (ui.visible())
        action.setVisible(*ui.visible());
}

// Turns a resource accelerator into a Qt key. A key with no counterpart here gives an empty
// sequence, which applyAccelerators skips.
QKeySequence keySequenceOf(const Accelerator& accelerator)
{
    int modifiers = 0;
    if (accelerator.flags & kAccelControl)
        modifiers |= Qt::CTRL;
    if (accelerator.flags & kAccelShift)
        modifiers |= Qt::SHIFT;
    if (accelerator.flags & kAccelAlt)
        modifiers |= Qt::ALT;
    const int key = accelerator.key;
    int qtKey = 0;
    if (!(accelerator.flags & kAccelVirtualKey)) {
        // Without the virtual-key flag the entry is a character, and printable ASCII is accepted.
        // Qt numbers letter keys by their capitals, so "s" (0x73) becomes "S" (0x53).
        if (key < 0x20 || key > 0x7E)
            return {};
        qtKey = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        qtKey = key;
    } else if (key >= 0x70 && key <= 0x7B) {
        // The function keys run in step in both numberings: 0x73 is 3 past 0x70, so it gives F4,
        // and with the control flag Ctrl+F4.
        qtKey = Qt::Key_F1 + (key - 0x70);
    } else {
        static const std::pair<int, int> keys[] = {
            {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return}, {0x1B, Qt::Key_Escape},
            {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
            {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
            {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
        };
        const auto found = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return k.first == key; });
        if (found == std::end(keys))
            return {};
        qtKey = found->second;
    }
    return QKeySequence(qtKey | modifiers);
}

// ---- MdiChildFrame ------------------------------------------------------------------------

// The title bar of a window that cannot be closed, and the buttons a maximised window puts at
// the end of the menu bar: drawn, sized and hit as the window's style does, without the close
// button, which the toolkit always draws with the system menu.
class MdiChildFrame::NoCloseButtonStyle final : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (const auto* titleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
            titleBar && control == CC_TitleBar) {
            // Copied as the full title-bar type, since a copy of the base part alone would lose
            // the caption, icon and flags the style draws from. The caller's option is const and
            // stays as it was.
            QStyleOptionTitleBar withoutClose = *titleBar;
            withoutClose.subControls &= ~SC_TitleBarCloseButton;
            QProxyStyle::drawComplexControl(control, &withoutClose, painter, widget);
            return;
        }
        if (option && control == CC_MdiControls) {
            const QStyleOptionComplex withoutClose = withoutMenuBarClose(*option);
            QProxyStyle::drawComplexControl(control, &withoutClose, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget) const override
    {
        if (option && control == CC_MdiControls) {
            const QStyleOptionComplex withoutClose = withoutMenuBarClose(*option);
            return QProxyStyle::hitTestComplexControl(control, &withoutClose, point, widget);
        }
        // The test runs on the unchanged option, so the place of the close button is still
        // recognised; a press there is then answered as one on the caption.
        const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, point, widget);
        return control == CC_TitleBar && hit == SC_TitleBarCloseButton ? SC_TitleBarLabel : hit;
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // The buttons' widget asks for its size here. Without this it would keep room for the
        // button that is no longer drawn.
        if (const auto* controls = qstyleoption_cast<const QStyleOptionComplex*>(option);
            controls && type == CT_MdiControls) {
            const QStyleOptionComplex withoutClose = withoutMenuBarClose(*controls);
            return QProxyStyle::sizeFromContents(type, &withoutClose, size, widget);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    // Drawing, hit testing and sizing share this reduced set of buttons. If one of them still
    // counted the close button, the places drawn and the places hit would no longer agree.
    static QStyleOptionComplex withoutMenuBarClose(const QStyleOptionComplex& option)
    {
        QStyleOptionComplex without = option;
        without.subControls &= ~SC_MdiCloseButton;
        return without;
    }
};

MdiChildFrame::MdiChildFrame()
{
    // Ctrl+F4 is the main window's key for the active window's close; a second binding of it in
    // each window's system menu would leave the key to neither.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Close)) {
                // Kept so that disableCloseItem can grey the item later; it can no longer be found
                // by its shortcut once that is cleared.
                systemClose_ = action;
                action->setShortcuts({});
            }
}

// Cuts the links of the current view in both directions, so that the view does not point to a
// frame that is gone and the document no longer lists the view.
MdiChildFrame::~MdiChildFrame()
{
    if (view_) {
        view_->frame_ = nullptr;
        if (Document* document = view_->document_) {
            auto& views = document->views_;
            views.erase(std::remove(views.begin(), views.end(), view_), views.end());
            view_->document_ = nullptr;
        }
    }
}

// Ties frame, view and document together and puts the view's widget in the window. The menu id is
// kept because refreshMenuBar picks the menu by it, and the icon is looked up under the same id.
// Call it before addView, which takes the document from here.
void MdiChildFrame::attach(View& view, Document& document, int menuId)
{
    view_ = &view;
    document_ = &document;
    menuId_ = menuId;
    view.frame_ = this;
    view.document_ = &document;
    document.views_.push_back(&view);
    setWidget(view.widget());
    // The window's icon is the one its template's id names in the resources.
    const MdiMainFrame* main = MdiMainFrame::instance();
    const PictureResource* picture = main ? main->resources().findPicture(menuId) : nullptr;
    QPixmap face;
    // With no main frame, no picture of that id, another kind of picture or an unreadable file,
    // the window keeps the icon it had.
    if (picture && picture->kind == "ICON" && face.load(QString::fromStdString(picture->file.string())))
        setWindowIcon(QIcon(face));
}

// Adds a further view without making it the current one; setActiveView does that. Before attach
// there is no document to join, so just the link to the frame is made.
void MdiChildFrame::addView(View& view)
{
    view.frame_ = this;
    if (!document_)
        return;
    view.document_ = document_;
    document_->views_.push_back(&view);
}

// The current view is the first to be offered commands and the one told when the frame is
// destroyed. A view that belongs to another frame is ignored.
void MdiChildFrame::setActiveView(View& view)
{
    if (view.frame_ == this)
        view_ = &view;
}

void MdiChildFrame::showWindow(ShowState state)
{
    switch (state) {
    case ShowState::Hide:
        hide();
        return;
    case ShowState::ShowMinimized:
    case ShowState::Minimize:
    case ShowState::ShowMinNoActive:
        showMinimized();
        break;
    case ShowState::ShowMaximized:
        showMaximized();
        break;
    case ShowState::ShowNormal:
    case ShowState::Restore:
        showNormal();
        break;
    case ShowState::Show:
    case ShowState::ShowNA:
    case ShowState::ShowNoActivate:
        show();
        break;
    }
    // A frame not yet put into a workspace has no area to be activated in and is merely shown.
    if (activates(state) && mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

// Both flags are compared, not the maximised one alone: a window minimised from its maximised
// state carries the two together and is left as an icon.
void MdiChildFrame::restoreIfMaximised()
{
    if (!destroyed_ && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == Qt::WindowMaximized)
        showNormal();
}

// While the window is an icon or fills the workspace, geometry() describes that state, so the
// rectangle last noted in the normal state is given instead.
QRect MdiChildFrame::normalRect() const
{
    return windowState() & (Qt::WindowMinimized | Qt::WindowMaximized) ? normalRect_ : geometry();
}

void MdiChildFrame::setNormalRect(const QRect& rect)
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        // Stored twice: normalRect_ makes normalRect() answer with the new value at once, while
        // pendingNormalRect_ waits for changeEvent to apply it. A window maximised now and given
        // 300 by 200 keeps filling the workspace and takes that size when restored.
        normalRect_ = rect;
        pendingNormalRect_ = rect;
        return;
    }
    setGeometry(rect);
}

void MdiChildFrame::rememberNormalRect()
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        normalRect_ = geometry();
}

void MdiChildFrame::startKeyboardMove()
{
    triggerSystemMenuItem(QStringLiteral("&Move"));
}

void MdiChildFrame::startKeyboardSize()
{
    triggerSystemMenuItem(QStringLiteral("&Size"));
}

// The toolkit's own menu item starts the move or resize by arrow keys. It is matched by its whole
// text, ampersand included, and a disabled item is left alone, as when the window's state does not
// allow the action.
void MdiChildFrame::triggerSystemMenuItem(const QString& text)
{
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->text() == text && action->isEnabled())
                action->trigger();
}

void MdiChildFrame::activateFrame(ShowState state)
{
    showWindow(state);
}

// The first target that returns true ends the walk, so a view can take a command before its
// document, and the document before the frame. The application target is asked last, even though
// the main frame's route may ask it once more.
bool MdiChildFrame::routeCommand(int id, CommandUi* ui)
{
    return carriedOut(ui, [&] {
        if (view_ && view_->onCmdMsg(id, ui))
            return true;
        if (document_ && document_->onCmdMsg(id, ui))
            return true;
        if (onCmdMsg(id, ui))
            return true;
        MdiMainFrame* main = MdiMainFrame::instance();
        return main && main->applicationTarget() && main->applicationTarget()->onCmdMsg(id, ui);
    });
}

void MdiChildFrame::disableCloseItem()
{
    // closeEvent reads this flag, so a close that arrives by some other way than the button or the
    // menu item is refused as well.
    closeDisabled_ = true;
    // The title bar keeps its icon and system menu; its close button goes with the style.
    if (!noCloseButton_) {
        noCloseButton_ = new NoCloseButtonStyle;
        // setStyle does not take ownership, so the frame is made the parent and the style goes
        // with it. The surrounding test keeps repeated calls from making a second style and a
        // second connection.
        noCloseButton_->setParent(this);
        setStyle(noCloseButton_);
        // The toolkit puts the buttons in the menu bar when the window, maximised, becomes the
        // active one: they lose the close button once that is done.
        connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
            if ((now & Qt::WindowMaximized) && (now & Qt::WindowActive))
                QTimer::singleShot(0, this, [this] { leaveOutMenuBarClose(); });
        });
        // The window may be maximised and active already, in which case no state change would come
        // to trigger the step above.
        leaveOutMenuBarClose();
    }
    if (systemClose_)
        systemClose_->setEnabled(false);
}

void MdiChildFrame::leaveOutMenuBarClose()
{
    // A maximised window's buttons stand at the end of the main window's menu bar, in a widget
    // the window keeps for as long as it lives: it takes the style without the close button.
    MdiMainFrame* main = MdiMainFrame::instance();
    // Just the active maximised window has its buttons in the menu bar. menuWidget() is asked
    // first because menuBar() would create a bar where there is none.
    if (!main || !noCloseButton_ || !main->menuWidget() || !isMaximized() || main->mdiArea()->activeSubWindow() != this)
        return;
    QWidget* buttons = main->menuBar()->cornerWidget(Qt::TopRightCorner);
    // The widget's class is private to Qt, so it is recognised by its name; another widget in that
    // corner is left alone. The comparison of styles spares a new layout when the change was made
    // before.
    if (buttons && qstrcmp(buttons->metaObject()->className(), "QMdi::ControllerWidget") == 0 &&
        buttons->style() != noCloseButton_) {
        buttons->setStyle(noCloseButton_);
        buttons->updateGeometry();
    }
}

// Takes the frame down once; later calls return at once. The mark is set before anything else, so
// that the hide below does not reach onShowWindow and a close event is accepted without asking the
// document. The view is told while frame and workspace are still whole.
void MdiChildFrame::destroyFrame()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (view_)
        view_->onDestroy();
    hide();
    // Out of the workspace the frame has no parent that would delete it, hence the deleteLater
    // below. That waits for the event loop, because the call may come from a command still running
    // in this frame or its view.
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    deleteLater();
}

void MdiChildFrame::closeEvent(QCloseEvent* event)
{
    if (destroyed_) {
        event->accept();
        return;
    }
    // The document decides; its close takes the frame with it.
    event->ignore();
    if (!closeDisabled_ && document_ && document_->views().size() <= 1)
        document_->onCloseDocument();
}

void MdiChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || destroyed_)
        return;
    // Applied after the base class has dealt with the change, and then dropped. Going from icon to
    // maximised is not yet the normal state, so the rectangle goes on waiting.
    if (pendingNormalRect_ && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        setGeometry(*pendingNormalRect_);
        pendingNormalRect_.reset();
    }
    onSizeChanged();
}

void MdiChildFrame::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    // Noted before the hook runs, so that normalRect() is already right inside onSizeChanged.
    rememberNormalRect();
    if (!destroyed_)
        onSizeChanged();
}

void MdiChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    rememberNormalRect();
}

void MdiChildFrame::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!destroyed_)
        onShowWindow(true);
}

void MdiChildFrame::hideEvent(QHideEvent* event)
{
    QMdiSubWindow::hideEvent(event);
    if (!destroyed_)
        onShowWindow(false);
}

// ---- MdiMainFrame -------------------------------------------------------------------------

MdiMainFrame::MdiMainFrame(const ResourceModule& resources) : resources_(resources), mdiArea_(new QMdiArea(this))
{
    mainInstance() = this;
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { childActivated(); });
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        // Just the enabled state is followed here. Texts, check marks and visibility wait until
        // updateMenu runs for the menu.
        for (QAction* action : toolActions_) {
            CommandUi ui = commandState(commandOf(action));
            action->setEnabled(ui.enabled());
        }
        // A key of a menu item works while the item is enabled, not only after its menu was
        // last opened with the item enabled.
        if (auto shown = builtMenus_.find(shownMenuId_); shown != builtMenus_.end())
            for (const auto* list : {&shown->second.actions, &shown->second.shortcutOnly})
                for (QAction* action : *list)
                    if (!action->shortcut().isEmpty())
                        action->setEnabled(commandState(commandOf(action)).enabled());
    });
    idle->start(kIdleUpdateMilliseconds);
}

MdiMainFrame::~MdiMainFrame()
{
    if (mainInstance() == this)
        mainInstance() = nullptr;
}

MdiMainFrame* MdiMainFrame::instance()
{
    return mainInstance();
}

MdiChildFrame* MdiMainFrame::activeChild() const
{
    // One child is always the active one while any is open, also when the main window is not
    // active (or all children are minimised): the one activated last.
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    if (!current) {
        const auto history = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!history.isEmpty())
            current = history.back();
    }
    // A frame being destroyed may still be the toolkit's current window; it is answered as null,
    // so no command or menu goes to it.
    auto* frame = dynamic_cast<MdiChildFrame*>(current);
    return frame && !frame->isDestroyed() ? frame : nullptr;
}

// Given in the order the windows were added. The window list depends on it: addWindowList numbers
// its items by the position here, and routeCommand finds the frame again by the same position.
std::vector<MdiChildFrame*> MdiMainFrame::childFrames() const
{
    std::vector<MdiChildFrame*> frames;
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (auto* frame = dynamic_cast<MdiChildFrame*>(window); frame && !frame->isDestroyed())
            frames.push_back(frame);
    return frames;
}

void MdiMainFrame::addChild(MdiChildFrame& frame)
{
    mdiArea_->addSubWindow(&frame);
}

bool MdiMainFrame::routeCommand(int id, CommandUi* ui)
{
    return carriedOut(ui, [&] {
        if (MdiChildFrame* child = activeChild(); child && child->routeCommand(id, ui))
            return true;
        if (onCmdMsg(id, ui))
            return true;
        // The id is the first list id plus the position: 0xFF02 means the third frame. A position
        // past the end does nothing but still counts as known. Questions about these ids go on to
        // the steps below.
        if (id >= kFirstWindowListId && !ui) {
            const auto frames = childFrames();
            const auto index = static_cast<std::size_t>(id - kFirstWindowListId);
            if (index < frames.size()) {
                // Activating an icon would leave it an icon, so it is opened first.
                if (frames[index]->isMinimized())
                    frames[index]->showNormal();
                mdiArea_->setActiveSubWindow(frames[index]);
            }
            return true;
        }
        switch (id) {
        // For the arranging commands a question is answered true with ui untouched, which keeps
        // commandState from disabling the item.
        case kWindowCascade:
            if (!ui)
                cascadeChildren();
            return true;
        case kWindowTile:
            if (!ui)
                mdiArea_->tileSubWindows();
            return true;
        case kWindowArrange:
            return true;  // minimised windows are always arranged along the bottom
        default:
            break;
        }
        // With no child open, this is the one place where the application target is asked.
        return application_ && application_->onCmdMsg(id, ui);
    });
}

// The windows that are not icons, from the corner of the workspace, each a title bar's height
// below and right of the one before and all of one size, so that every title bar shows and the
// front window has most of the workspace. The toolkit's own cascade sizes each window from its
// contents, which left analysis windows a fraction of the workspace wide. Windows that would
// push the size below two thirds of the workspace start again at the corner.
void MdiMainFrame::cascadeChildren()
{
    std::vector<QMdiSubWindow*> windows;
    QSize area = mdiArea_->viewport()->size();
    // Stacking order runs from back to front, so raising the windows in this order below leaves
    // the front one in front.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible())
            continue;
        if (window->isMinimized()) {
            // The row of icons along the foot stays in view.
            if (window->y() > area.height() / 2)
                area.setHeight(std::min(area.height(), window->y()));
        } else {
            windows.push_back(window);
        }
    }
    if (windows.empty())
        return;
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    // The floor of 16 also keeps the division below from meeting a zero when a style reports no
    // title height.
    const int step =
        std::max(windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front()), 16);
    // Example: a workspace of 900 by 600 and a step of 24 give room 200 and 200 / 24 + 1 = 9
    // windows a round. Twelve windows are then 900 - 192 = 708 wide and 600 - 192 = 408 high, and
    // the tenth starts at the corner again. Five windows make a round of 5, and each is 804 by
    // 504.
    const int room = std::min(area.width(), area.height()) / 3;
    const int perRound = std::clamp(room / step + 1, 1, static_cast<int>(windows.size()));
    const int width = std::max(area.width() - (perRound - 1) * step, 1);
    const int height = std::max(area.height() - (perRound - 1) * step, 1);
    int k = 0;
    for (QMdiSubWindow* window : windows) {
        // Restored first, so that the rectangle set next is that of a normal window.
        if (window->isMaximized())
            window->showNormal();
        const int offset = (k++ % perRound) * step;
        window->setGeometry(offset, offset, width, height);
        window->raise();
    }
}

// Asks the whole route about one command. An id that no target knows comes back disabled, which
// greys menu items and buttons without a handler.
CommandUi MdiMainFrame::commandState(int id)
{
    CommandUi ui(id);
    if (!routeCommand(id, &ui))
        ui.enable(false);
    return ui;
}

void MdiMainFrame::refreshMenuBar()
{
    if (menuBarHeld_)
        return;
    MdiChildFrame* child = activeChild();
    // A child without a menu id of its own, like no child at all, gets the default menu.
    showMenu(child && child->menuId() ? child->menuId() : defaultMenuId_);
}

void MdiMainFrame::rebuildMenus()
{
    for (auto& [id, menu] : builtMenus_) {
        // Deleted from the event loop, since the rebuild may be started by one of these very
        // actions. The actions have the main window as parent and not the popup, so they do not go
        // with the popups and are deleted one by one.
        for (QMenu* popup : menu.popups)
            popup->deleteLater();
        for (QAction* action : menu.shortcutOnly) {
            removeAction(action);
            action->deleteLater();
        }
        for (QAction* action : menu.actions)
            action->deleteLater();
    }
    builtMenus_.clear();
    menuBar()->clear();
    // No menu counts as shown now; with the old id left in place showMenu would return at once and
    // the bar would stay empty.
    shownMenuId_ = -1;
    refreshMenuBar();
}

void MdiMainFrame::showMenu(int menuId)
{
    if (menuId == shownMenuId_)
        return;
    // These actions hang on the window itself, so clearing the bar would leave their keys at work
    // beside those of the next menu.
    if (auto shown = builtMenus_.find(shownMenuId_); shown != builtMenus_.end())
        for (QAction* action : shown->second.shortcutOnly)
            removeAction(action);
    menuBar()->clear();
    auto [entry, isNew] = builtMenus_.try_emplace(menuId);
    BuiltMenu& built = entry->second;
    // Built at the first showing and kept, so going back to a window of the same kind just puts
    // the popups in the bar again. Accelerators come after the popups are filled, because they
    // look for the items to attach to.
    if (isNew) {
        for (const MenuItem& popup : menuBarFor(menuId)) {
            if (!popup.isPopup())
                continue;
            auto* menu = new QMenu(toQString(popup.text), this);
            fillMenu(*menu, popup.items, built);
            built.popups.push_back(menu);
        }
        applyAccelerators(menuId, built);
    }
    for (QMenu* popup : built.popups)
        menuBar()->addMenu(popup);
    addActions(QList<QAction*>(built.shortcutOnly.begin(), built.shortcutOnly.end()));
    shownMenuId_ = menuId;
}

// Searches the menu now shown, then its key-only actions, then the toolbar, so a command present
// in several places gives its menu item. Menus built for other ids are not searched; null when
// nothing matches.
QAction* MdiMainFrame::findAction(int id) const
{
    if (auto shown = builtMenus_.find(shownMenuId_); shown != builtMenus_.end())
        for (const auto* list : {&shown->second.actions, &shown->second.shortcutOnly})
            for (QAction* action : *list)
                if (commandOf(action) == id)
                    return action;
    for (QAction* action : toolActions_)
        if (commandOf(action) == id)
            return action;
    return nullptr;
}

void MdiMainFrame::updateCommandUi()
{
    for (QAction* action : menuBar()->actions())
        if (QMenu* menu = action->menu())
            updateMenu(*menu);
    updateToolBar();
}

void MdiMainFrame::updateToolBar()
{
    for (QAction* action : toolActions_)
        action->setEnabled(commandState(commandOf(action)).enabled());
}

void MdiMainFrame::updateToolBarSoon()
{
    // After the current command or window change has settled, as idle time would.
    if (!toolBarUpdatePending_) {
        toolBarUpdatePending_ = true;
        QTimer::singleShot(0, this, [this] {
            // Several requests before the timer fires share one update. The flag is cleared before
            // the work, so a request made during it gets an update of its own.
            toolBarUpdatePending_ = false;
            updateToolBar();
        });
    }
}

void MdiMainFrame::updateMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            updateMenu(*sub);
            continue;
        }
        const int id = commandOf(action);
        // Separators have no command, and the window list's items are made anew by addWindowList
        // at the end, so neither is asked about.
        if (id == 0 || id >= kFirstWindowListId)
            continue;
        applyCommandUi(*action, commandState(id));
    }
    addWindowList(menu);
}

QAction* MdiMainFrame::commandAction(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    // The prompt of a command is the first line of the string of its id, its tip the second.
    const std::string prompt = resources_.loadString(id);
    // "Opens a file\nOpen" gives the status tip "Opens a file" and the tip "Open". Without a line
    // break the whole string is the status tip, and createToolBar falls back on that.
    const auto newline = prompt.find('\n');
    action->setStatusTip(toQString(prompt.substr(0, newline)));
    if (newline != std::string::npos)
        action->setToolTip(toQString(prompt.substr(newline + 1)));
    connect(action, &QAction::triggered, this, [this, id] {
        routeCommand(id);
        updateToolBarSoon();
    });
    return action;
}

void MdiMainFrame::fillMenu(QMenu& menu, const std::vector<MenuItem>& items, BuiltMenu& built)
{
    // Each popup refreshes itself just before it opens. The reference captured stays good because
    // the popup is also the sender: the connection ends with it.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { updateMenu(menu); });
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (item.isPopup()) {
            fillMenu(*menu.addMenu(toQString(item.text)), item.items, built);
        } else {
            QAction* action = commandAction(item.id, toQString(item.text));
            if (item.flags & kMenuChecked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu.addAction(action);
            // Items of nested popups land in the same flat list, which the search for accelerators
            // and findAction go through.
            built.actions.push_back(action);
        }
    }
}

void MdiMainFrame::addWindowList(QMenu& menu)
{
    // One copy of the list: each call of actions() makes another.
    const QList<QAction*> actions = menu.actions();
    // The popup holding the cascade command is taken as the window menu; others are left without a
    // list.
    const auto hasCascade =
        std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return commandOf(a) == kWindowCascade; });
    if (!hasCascade)
        return;
    for (QAction* action : actions) {
        // The old separator has no command id, so it is known by the property set on it when it
        // was added.
        if (commandOf(action) >= kFirstWindowListId || action->property("windowList").toBool()) {
            // Made anew each time the menu opens.
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const auto frames = childFrames();
    if (frames.empty())
        return;
    QAction* separator = menu.addSeparator();
    separator->setProperty("windowList", true);
    MdiChildFrame* active = activeChild();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int id = kFirstWindowListId + static_cast<int>(i);
        // An "&" of a title is shown as it stands, not taken for the item's key.
        QString title = frames[i]->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first frame, titled "R&D", becomes "&1 R&&D": the number is the item's key and the
        // title shows a plain "&".
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title), &menu);
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(frames[i] == active);
        connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
        menu.addAction(action);
    }
}

void MdiMainFrame::applyAccelerators(int menuId, BuiltMenu& built)
{
    for (const Accelerator& accelerator : acceleratorsFor(menuId)) {
        const QKeySequence keys = keySequenceOf(accelerator);
        if (keys.isEmpty())
            continue;
        const auto inMenu = std::find_if(built.actions.begin(), built.actions.end(),
                                         [&](const QAction* a) { return commandOf(a) == accelerator.command; });
        // The first key of a command goes on its menu item, where it is also displayed. A second
        // key, or a key for a command outside the menu, gets an action of its own, which showMenu
        // adds to the window so that the key works without an item.
        if (inMenu != built.actions.end() && (*inMenu)->shortcut().isEmpty()) {
            (*inMenu)->setShortcut(keys);
            continue;
        }
        QAction* action = commandAction(accelerator.command, QString());
        action->setShortcut(keys);
        built.shortcutOnly.push_back(action);
    }
}

std::vector<MenuItem> MdiMainFrame::menuBarFor(int menuId) const
{
    // An id without a menu in the resources gives an empty bar, not an error.
    const Menu* menu = resources_.findMenu(menuId);
    return menu ? menu->items : std::vector<MenuItem>();
}

std::vector<Accelerator> MdiMainFrame::acceleratorsFor(int menuId) const
{
    const AcceleratorTable* table = resources_.findAccelerators(menuId);
    return table ? table->entries : std::vector<Accelerator>();
}

void MdiMainFrame::holdMenuBar(bool hold)
{
    // While held, refreshMenuBar returns at once. Releasing the bar runs it again and so catches
    // up with any change of the active child in between.
    menuBarHeld_ = hold;
    refreshMenuBar();
}

void MdiMainFrame::childActivated()
{
    // The window passed by the signal is not used: the toolkit reports null when activation leaves
    // the workspace, while activeChild() still answers with the child activated last. The menu bar
    // is right before the hook runs.
    refreshMenuBar();
    onActiveChildChanged(activeChild());
    updateToolBarSoon();
}

bool MdiMainFrame::createToolBar(std::string_view bitmapName, const std::vector<int>& commands, QSize buttonSize,
                                 QSize imageSize)
{
    // Loaded before the bar is made, so a missing or unreadable picture leaves no empty toolbar
    // behind.
    const PictureResource* picture = resources_.findPicture(bitmapName);
    QImage strip;
    if (!picture || !strip.load(QString::fromStdString(picture->file.string())))
        return false;
    toolBar_ = addToolBar(QString());
    toolBar_->setMovable(false);
    toolBar_->setIconSize(imageSize);
    int image = 0;
    for (const int id : commands) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // Separators use up no picture: with images 16 wide, the commands 10, 0, 20 take the
        // columns from 0 and from 16. The conversion gives the copy an alpha channel, which the
        // clear pixels below need.
        QImage face = strip.copy(image * imageSize.width(), 0, imageSize.width(), imageSize.height())
                          .convertToFormat(QImage::Format_ARGB32);
        ++image;
        // Colours are compared without their alpha byte, and each pixel of the button-face grey
        // becomes fully transparent.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if ((face.pixel(x, y) & 0xFFFFFF) == (kToolbarBackground & 0xFFFFFF))
                    face.setPixel(x, y, qRgba(0, 0, 0, 0));
        QAction* action = commandAction(id, QString());
        action->setIcon(QIcon(QPixmap::fromImage(face)));
        if (action->toolTip().isEmpty())
            action->setToolTip(action->statusTip());
        toolBar_->addAction(action);
        if (QWidget* button = toolBar_->widgetForAction(action))
            button->setFixedSize(buttonSize);
        // The timer, updateToolBar and findAction reach the buttons through this list.
        toolActions_.push_back(action);
    }
    return true;
}

void MdiMainFrame::createStatusBar(const std::vector<std::string>& indicators)
{
    messagePane_ = new QLabel(this);
    // The message pane takes the spare width, while the indicators, being permanent widgets, stand
    // at the right and are not covered by passing messages.
    statusBar()->addWidget(messagePane_, 1);
    // The lock states cannot be read here; the indicators stand greyed, as when a lock is off.
    for (const std::string& text : indicators) {
        auto* pane = new QLabel(toQString(text), this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
    }
}

void MdiMainFrame::setMessageText(const std::string& text)
{
    if (!messagePane_)
        return;
    // A temporary message, such as the status tip of a menu item, hides the pane, so it is cleared
    // first.
    statusBar()->clearMessage();
    messagePane_->setText(toQString(text));
    // Painted at once, so the text shows even when the caller goes on working without returning to
    // the event loop.
    messagePane_->repaint();
}

std::string MdiMainFrame::messageText() const
{
    return messagePane_ ? fromQString(messagePane_->text()) : std::string();
}

}  // namespace platform
