#pragma once

// Dialogs built at run time from the templates of a resource module. A dialog class derives
// from Dialog, names its module and template, exchanges its members with the controls in
// doDataExchange and reacts to its controls in onCommand. doModal is synchronous: it builds the
// controls, runs onInitDialog and then either hands the dialog to the installed dialog driver
// (tests, the headless driver), which sets controls by id and presses buttons, or runs the real
// modal loop. Controls exist only while the dialog is open.
//
// Geometry: 1 horizontal dialog unit = 1/4 of the dialog font's average character width,
// 1 vertical unit = 1/8 of its height; every dialog uses the one dialog font of the platform.
// Tab order is template order.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/resource_module.h"
#include "records/export.h"

class QWidget;
class QFont;

namespace platform {

class Dialog;
class DialogWindow;

// The notifications a control sends to its dialog.
enum class Notification {
    Clicked,       // a button was pressed
    DoubleClicked, // a list-box item was double-clicked
    SelChange,     // the selection of a list or combo box changed
    EditChange,    // the text of an edit field or of an editable combo box changed
    SetFocus,      // the control received the keyboard focus
    Scroll,        // a slider or scroll bar moved
};

// A control of an open dialog, by id (the stand-in for a dialog item's window). Texts are
// Windows-1252. Operations that do not apply to the control's kind do nothing.
class ORVAN_EXPORT DialogItem {
public:
    DialogItem(Dialog& dialog, const DialogControl& control, QWidget* widget);

    int id() const { return control_->id; }
    ControlKind kind() const { return control_->kind; }
    const DialogControl& control() const { return *control_; }
    QWidget* widget() const { return widget_; }

    // The window text: an edit field's contents, a label's or button's caption, a combo
    // box's edit text. A character that Windows-1252 cannot hold reads as '?'.
    std::string text() const;
    // A label given a text its box cannot show whole takes the room its dialog leaves free
    // beside or under it.
    void setText(std::string_view text);
    // Whether a label's box shows its text whole in its font (other controls: true).
    bool textShownWhole() const;
    // The text as typed, when every character fits Windows-1252.
    std::optional<std::string> exactText() const;

    void enable(bool enabled);
    bool isEnabled() const;
    void show(bool visible);
    bool isVisible() const;
    void setFocus();

    // Check boxes and radio buttons: 0 unchecked, 1 checked, 2 indeterminate.
    int check() const;
    void setCheck(int state);

    // List and combo boxes. A sorted list (LBS_SORT, CBS_SORT) inserts by case-insensitive order.
    int addString(std::string_view text);
    int insertString(int index, std::string_view text); // -1: at the end
    int deleteString(int index);                        // returns the remaining count, or -1
    void resetContent();
    int count() const;
    std::string itemText(int index) const;
    int findStringExact(std::string_view text) const; // case-insensitive, -1 when absent
    int curSel() const;                               // -1: none
    void setCurSel(int index);
    bool isSelected(int index) const;
    void setSel(int index, bool selected); // lists of several selectable items
    std::vector<int> selectedIndexes() const;

    // Edit fields. Positions count the characters of text(), a line end as its two characters
    // CR LF; the caret stands at the end of the selection.
    std::pair<int, int> editSelection() const;
    void setEditSelection(int start, int end);
    // Replaces the selection (at the caret when it is empty); the caret follows the new text.
    void replaceSelection(std::string_view text);
    // Moves the selection to the clipboard.
    void cut();
    // Multi-line edit fields that do not wrap, so that each line of the text is a line of the
    // field: the first line in view, and scrolling by lines.
    int firstVisibleLine() const;
    void lineScroll(int lines);

    // Sliders and scroll bars.
    void setRange(int minimum, int maximum);
    // How far an arrow key and a page key (or a click beside the handle) move the position.
    void setSteps(int line, int page);
    int pos() const;
    void setPos(int position);

    // Bitmap buttons: the pictures of the normal, pressed, focused and disabled states, by
    // resource name (all but the first may be empty). Returns true when every given picture
    // loaded; a missing one falls back to the normal picture when drawn.
    // With followSystemColours the pictures' greys (128, 192 and 223) are drawn in the system's
    // button shadow, face and light colours as they are at the load.
    bool loadBitmaps(std::string_view normal, std::string_view selected = {}, std::string_view focused = {},
                     std::string_view disabled = {}, bool followSystemColours = false);
    // Loads the four pictures named by the caption followed by U, D, F and X.
    bool loadCaptionBitmaps(bool followSystemColours = false);
    // Loads the pictures the button has again: after a change of the system colours, pictures
    // that follow them take the new ones.
    void reloadBitmaps();
    // The name of the picture the button shows in its present state.
    std::string shownBitmap() const;
    // The colour (0xAARRGGBB) of the shown picture at that pixel; 0 outside it.
    std::uint32_t shownBitmapPixel(int x, int y) const;
    // Runs when the system colours change (a new palette reaches the button).
    void setSystemColourHandler(std::function<void()> handler);

private:
    Dialog* dialog_;
    const DialogControl* control_;
    QWidget* widget_;
};

// Raised by a failing exchange or validation after its message was shown; Dialog::updateData
// catches it and reports failure.
class ORVAN_EXPORT DataExchangeFailed : public std::exception {
public:
    explicit DataExchangeFailed(int messageId) : messageId_(messageId) {}
    ~DataExchangeFailed() override;
    const char* what() const noexcept override;
    int messageId() const { return messageId_; }

private:
    int messageId_;
};

// One pass of data exchange between a dialog's members and its controls. While saving (the
// controls are read into the members), a failing routine shows its message in a warning box,
// puts the focus on the control last exchanged and ends the pass; the dialog stays open.
class ORVAN_EXPORT DataExchange {
public:
    // The prompts of a whole-number field that does not hold a whole number: "Please enter an
    // integer.", and "Please enter a positive integer." of the fields that say so.
    static constexpr int kNotWholePrompt = 963;
    static constexpr int kNotPositiveWholePrompt = 61719;

    DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    bool saving() const { return saving_; }
    Dialog& dialog() const { return dialog_; }

    void text(int id, std::string& value);
    void check(int id, int& value);
    // The index of the checked button of the radio group that starts with `firstId`.
    void radio(int firstId, int& index);
    void listIndex(int id, int& index);
    void comboIndex(int id, int& index);
    void slider(int id, int& position);

    // A number with the locale decimal character ("Intl" sDecimal); shown with `digits`
    // significant digits. A text that is not a number gives prompt 961.
    void number(int id, double& value, int digits = 15);
    // Whole numbers ("%d", "%u", "%ld"); anything else gives prompt 963, or the prompt given.
    void integer(int id, int& value);
    void integer(int id, unsigned& value, int notWholePrompt = kNotWholePrompt);
    void integer(int id, long& value);

    // Only while saving: prompts 962, 964 and 965 with their holes filled.
    void validateRange(double value, double minimum, double maximum);
    void validateRange(int value, int minimum, int maximum);
    void validateRange(long value, long minimum, long maximum);
    void validateRange(unsigned value, unsigned minimum, unsigned maximum);
    // Prompt 962 unless minimum < value <= maximum: a value equal to the minimum is refused too.
    void validateRangeAbove(double value, double minimum, double maximum);
    void validateMaxChars(const std::string& value, std::size_t limit);

    // Shows the message (with its holes filled) and ends the pass.
    [[noreturn]] void fail(int messageId, const std::vector<std::string>& args = {});

private:
    DialogItem& prepare(int id);
    // Writes `shown` while loading (nullopt); reads a whole number within the bounds while saving.
    std::optional<long long> exchangeWhole(int id, long long shown, long long minimum, long long maximum,
                                           int notWholePrompt = kNotWholePrompt);

    Dialog& dialog_;
    bool saving_;
    int lastControl_ = 0;
};

// What a dialog driver sees of an open dialog: it sets controls by id and presses buttons.
class ORVAN_EXPORT DialogSession {
public:
    explicit DialogSession(Dialog& dialog) : dialog_(dialog) {}

    Dialog& dialog() const { return dialog_; }
    const std::string& templateName() const;
    int templateId() const; // 0 for a template known by name

    // Each throws std::invalid_argument when the dialog has no control of that id.
    void setText(int id, std::string_view text);
    std::string text(int id) const;
    void setCheck(int id, int state);
    int check(int id) const;
    void chooseRadio(int id); // checks it and clears the rest of its group
    void selectItem(int id, int index);
    void selectItem(int id, std::string_view text);
    void selectItems(int id, const std::vector<int>& indexes);
    void doubleClickItem(int id, int index);
    // Places the caret or selects text in an edit field (positions as DialogItem's).
    void setEditSelection(int id, int start, int end);
    void setSliderPos(int id, int position);
    // Gives the control the focus; the dialog hears of it as of a user's click.
    void focus(int id);

    // Presses a button (IDOK, IDCANCEL, the help button or any other). Returns true when the
    // dialog closed; false when it stayed open, for example because its checks refused the
    // input (the refusal's message went through the message-box service).
    bool press(int id);

    bool isOpen() const;
    int result() const;
    int focusedControl() const;
    // The message id of the last refusal of the dialog's own checks (0: none).
    int lastRefusal() const;

private:
    DialogItem& item(int id) const;

    Dialog& dialog_;
};

struct DialogDriver {
    // Called once the dialog is open and initialised.
    std::function<void(DialogSession&)> drive;
    // When the driver leaves the dialog open, events are processed (for drivers that act
    // later, from timers) until it closes or this time has passed; then it is cancelled and
    // onTimeout receives a message that names the dialog (with no onTimeout, the handler of
    // setDialogTimeoutHandler does).
    std::chrono::milliseconds timeout{5000};
    std::function<void(const std::string& message)> onTimeout;
};

// Installs the driver (an empty drive function removes it) and returns the previous one.
ORVAN_EXPORT DialogDriver setDialogDriver(DialogDriver driver);

// Hears of a driven dialog's timeout when its driver has no onTimeout; with none installed the
// message goes to standard error. The test main installs one that fails the running test.
// Returns the previous handler.
using DialogTimeoutHandler = std::function<void(const std::string& message)>;
ORVAN_EXPORT DialogTimeoutHandler setDialogTimeoutHandler(DialogTimeoutHandler handler);

// Installs a driver for its lifetime.
class ORVAN_EXPORT ScopedDialogDriver {
public:
    explicit ScopedDialogDriver(DialogDriver driver) : previous_(setDialogDriver(std::move(driver))) {}
    ~ScopedDialogDriver() { setDialogDriver(std::move(previous_)); }
    ScopedDialogDriver(const ScopedDialogDriver&) = delete;
    ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

private:
    DialogDriver previous_;
};

// No help file ships: a help request records its context number and says so.
ORVAN_EXPORT void showHelp(int context, const ResourceModule* module = nullptr);
ORVAN_EXPORT int lastHelpContext();

// The one dialog font, and the size of a dialog unit in pixels for it.
ORVAN_EXPORT const QFont& dialogFont();
ORVAN_EXPORT void setDialogFont(const QFont& font);
struct DialogUnits {
    double x; // pixels per horizontal unit
    double y; // pixels per vertical unit
};
ORVAN_EXPORT DialogUnits dialogUnits();

// The locale decimal character ("Intl" "sDecimal", "." by default).
ORVAN_EXPORT char localeDecimalCharacter();

class ORVAN_EXPORT Dialog {
public:
    Dialog(const ResourceModule& module, int templateId);
    Dialog(const ResourceModule& module, std::string_view templateName);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog; returns the value given to endDialog (1 IDOK, 2 IDCANCEL). Throws
    // ResourceError when the module has no such template.
    int doModal();
    // Builds the controls as a child window of `parent` that stays open (a bar of controls in
    // a frame) and runs onInitDialog; the window goes with the dialog object. The dialog driver
    // plays no part: callers reach the controls by id.
    void createChild(QWidget& parent);
    // The window of an open child dialog, else null.
    QWidget* childWindow() const;

    // While open: the control of that id, or nullptr.
    DialogItem* getDlgItem(int id);
    bool isOpen() const { return open_; }

    // Reads the controls into the members (true) or writes the members into the controls.
    // Returns false after a refused exchange; the dialog stays open.
    bool updateData(bool saveAndValidate = true);
    void endDialog(int result);
    // Gives the control the focus (an edit field's text is selected), as after a refusal.
    void gotoDlgCtrl(int id);
    int focusedControl() const { return focused_; }
    int lastRefusal() const { return lastRefusal_; }

    const ResourceModule& module() const { return module_; }
    const DialogTemplate& dialogTemplate() const { return *template_; }
    // The edit controls of the dialog's fields in field order: a driver's "field N" is the N-th.
    // None for a dialog without fields.
    virtual std::span<const int> fieldControls() const { return {}; }
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    // The dialog's own caption, or the template's.
    void setCaption(std::string caption);

    // Routed by the dialog: a control's notification. IDOK, IDCANCEL and the help buttons
    // (9 and 57670) go to onOK, onCancel and onHelp; everything else to onCommand.
    void notify(int id, Notification code);

protected:
    virtual void doDataExchange(DataExchange&) {}
    // Writes the members into the controls; the first tab stop gets the focus unless the dialog
    // gives it to another control (gotoDlgCtrl).
    virtual bool onInitDialog();
    virtual void onOK();
    virtual void onCancel();
    virtual void onHelp();
    virtual void onCommand(int /*id*/, Notification /*code*/) {}

private:
    void handleNotification(int id, Notification code);
    friend class DataExchange;
    friend class DialogItem;
    friend class DialogSession;
    void build();
    void destroy();
    void runDriver(const DialogDriver& driver);
    void runModalLoop();

    const ResourceModule& module_;
    const DialogTemplate* template_;
    std::string caption_;
    bool captionSet_ = false;
    int helpContext_ = 0;
    bool open_ = false;
    int result_ = 0;
    int focused_ = 0;
    int lastRefusal_ = 0;
    std::unique_ptr<DialogWindow> window_;
    std::map<int, std::unique_ptr<DialogItem>> items_;
    std::function<void()> quitLoop_;
    bool child_ = false;
};

} // namespace platform
