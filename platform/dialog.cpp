/*
 * Builds Qt widgets from the dialog templates of a resource module and runs them modally, as a
 * child window, or under a driver that acts in the user's place. Widget signals go through notify
 * to handleNotification, which sends OK, Cancel and help clicks to their handlers and the rest to
 * onCommand. updateData moves values between variables and controls through a DataExchange, and a
 * refused field ends that pass by an exception. Notifications count only while the dialog is open,
 * so building and closing stay silent. Driver, timeout handler, help sink and font are shared by
 * the whole process.
 */
#include "platform/dialog.h"
#include "platform/help_context_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// Clicks on these two ids run onOK and onCancel and do not reach onCommand; the default handlers
// also give them to endDialog as the dialog's result.
constexpr int kIdOkButton = 1;
constexpr int kIdCancelButton = 2;
// A click on either of these two ids runs onHelp.
constexpr int kHelpButton = 9;
constexpr int kHelpCommand = 57670;
constexpr int kNoHelpMessage = 1003;
constexpr int kApplicationTitle = 57344;
// The main program's module: it holds every shared prompt and the application title.
constexpr std::string_view kMainProgramModule = "WEXLAR";

// These high style bits are read alike for every kind of control, while the low bits tested in
// build mean something different for each kind.
constexpr unsigned long kWsGroup = 0x00020000;
constexpr unsigned long kWsTabstop = 0x00010000;
constexpr unsigned long kWsDisabled = 0x08000000;
constexpr unsigned long kWsVisible = 0x10000000;

// Program text is held in Windows-1252, one byte a character, while Qt holds Unicode;
// fromStdString expects UTF-8, hence the step between.
QString toQt(std::string_view text)
{
    return QString::fromStdString(cp1252ToUtf8(text));
}
// Converts the whole text at once where that works. Otherwise each UTF-16 unit is converted alone
// and a unit without a byte in the code page becomes '?', so the result keeps one byte per unit
// and positions in it still match.
std::string fromQt(const QString& text)
{
    const std::string utf8 = text.toStdString();
    if (auto converted = utf8ToCp1252(utf8))
        return *converted;
    std::string out;
    for (const QChar c : text) {
        const auto byte = codePointToCp1252(c.unicode());
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

// Compares case-folded character codes, not a language's collation, so "é" sorts after "z".
bool lessCaseInsensitive(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// A button drawn from four pictures of the resource module: normal, pressed, focused, disabled.
class BitmapButton : public QAbstractButton {
public:
    BitmapButton(Dialog& dialog, int id, QWidget* parent) : QAbstractButton(parent), dialog_(dialog), id_(id) {}

    // Returns true when every name that was given could be loaded; an empty name is skipped and is
    // no failure. If the normal picture is named but cannot be loaded, the rest are not tried, and
    // the button is painted as a plain one with its text.
    bool load(const ResourceModule& module, const std::string (&names)[4], bool followColours = false)
    {
        followColours_ = followColours;
        bool all = true;
        // The old pictures go first, so that a failed load cannot leave a mixture of old and new
        // ones.
        for (int i = 0; i < 4; ++i) {
            images_[i] = QImage();
            names_[i].clear();
        }
        for (int i = 0; i < 4; ++i) {
            if (names[i].empty())
                continue;
            const PictureResource* picture = module.findPicture(std::string_view(names[i]));
            QImage image;
            if (picture && image.load(QString::fromStdString(picture->file.string()))) {
                images_[i] = followColours_ ? inSystemColours(image) : image;
                names_[i] = names[i];
            } else {
                all = false;
                if (i == 0)
                    break;
            }
        }
        update();
        return all;
    }

    // The index of the picture to draw: 0 normal, 1 pressed, 2 focused, 3 disabled. Pressed wins
    // over disabled and disabled over focused; a state without a picture falls back to the normal
    // one. The focus is asked of the dialog and not of Qt, so it also holds for a driven dialog
    // that is not on the screen.
    int state() const
    {
        int wanted = 0;
        if (isDown())
            wanted = 1;
        else if (!isEnabled())
            wanted = 3;
        else if (dialog_.focusedControl() == id_)
            wanted = 2;
        return images_[wanted].isNull() ? 0 : wanted;
    }
    std::string shown() const { return names_[state()]; }
    // Gives 0 for a point outside the picture, and for any point when there is no picture.
    QRgb shownPixel(int x, int y) const
    {
        const QImage& image = images_[state()];
        return image.valid(x, y) ? image.pixel(x, y) : 0;
    }
    // The same pictures again, their greys in the system's colours as they are now.
    void reload(const ResourceModule& module)
    {
        // The names must be copied, since load clears names_ before it reads the names it was
        // given. A button without a normal picture is left as it is.
        const std::string names[4] = {names_[0], names_[1], names_[2], names_[3]};
        if (!names[0].empty())
            load(module, names, followColours_);
    }
    void setColourChangeHandler(std::function<void()> handler) { colourChange_ = std::move(handler); }
    bool hasNormal() const { return !images_[0].isNull(); }
    QSize sizeHint() const override { return hasNormal() ? images_[0].size() : QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QImage& image = images_[state()];
        // Without a normal picture the button still has to be usable, so it gets a standard frame
        // and the caption that build gave it.
        if (image.isNull()) {
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, nullptr, &painter, this);
            painter.drawText(rect(), Qt::AlignCenter, text());
            return;
        }
        painter.drawImage(QPoint(0, 0), image);
    }

    void changeEvent(QEvent* event) override
    {
        QAbstractButton::changeEvent(event);
        // The button only reports the change. Its pictures keep their colours until they are
        // loaded again, which the handler can do with DialogItem::reloadBitmaps.
        if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) &&
            colourChange_)
            colourChange_();
    }

private:
    // The picture's greys as the system's button colours: shadow, face and light.
    QImage inSystemColours(const QImage& picture) const
    {
        // In a picture with a colour table setPixel would take its value as an index into the
        // table; in this format it takes the colour itself.
        QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        const QPalette colours = palette();
        // Only exact, fully opaque greys match, because qRgb sets the alpha to 255; neighbouring
        // shades and transparent pixels stay as drawn.
        const std::pair<QRgb, QRgb> mapped[] = {{qRgb(128, 128, 128), colours.color(QPalette::Dark).rgb()},
                                                {qRgb(192, 192, 192), colours.color(QPalette::Button).rgb()},
                                                {qRgb(223, 223, 223), colours.color(QPalette::Midlight).rgb()}};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const auto& [grey, colour] : mapped)
                    if (image.pixel(x, y) == grey) {
                        image.setPixel(x, y, colour);
                        // A replaced pixel must not be compared with the next entries: if the
                        // system's Dark colour were (192, 192, 192), a shadow pixel just set to it
                        // would match the second entry and turn into the button's face colour.
                        break;
                    }
        return image;
    }

    Dialog& dialog_;
    int id_;
    QImage images_[4];
    std::string names_[4];
    // Remembered from the last load, so that reload treats the pictures the same way.
    bool followColours_ = false;
    std::function<void()> colourChange_;
};

// The state shared by all dialogs of the process. Nothing locks it, so it belongs to the thread
// that runs the dialogs.
struct DriverState {
    DialogDriver driver;
    DialogTimeoutHandler timeoutHandler;
    int lastHelp = 0;
    HelpContextSink helpSink;
    // Null until dialogFont makes the default font or setDialogFont gives another.
    std::unique_ptr<QFont> font;
};

// A static inside the function is made at the first call, so the setters also work while other
// static objects are still being initialised.
DriverState& state()
{
    static DriverState instance;
    return instance;
}

// Writes the value with that many significant digits, as "%g" does: no trailing zeros, and an
// exponent for large or small values. With 3 digits 2.5 gives "2.5", or "2,5" where the locale's
// decimal character is a comma, and 1234.5 gives "1.23e+03". The digits, with sign, point and
// exponent, must fit in the 64 bytes.
std::string formatDigits(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    const char decimal = localeDecimalCharacter();
    for (char& c : text)
        if (c == '.')
            c = decimal;
    return text;
}

} // namespace

// The window of an open dialog: Enter and Escape, the close box and focus changes are routed
// to the dialog object.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(Dialog& dialog) : dialog_(dialog) {}
    // QDialog's own accept and reject would close the window at once. Here they only report a
    // click, so that onOK can refuse bad input and leave the dialog open; finish is what really
    // closes it.
    void accept() override { dialog_.notify(kIdOkButton, Notification::Clicked); }
    void reject() override { dialog_.notify(kIdCancelButton, Notification::Clicked); }
    void finish(int result) { QDialog::done(result); }

    // build installs this filter on each control's widget. It reads the id from the property set
    // there and only watches: the event goes on to the widget.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const QVariant id = object->property("orvanControlId");
            if (id.isValid())
                dialog_.notify(id.toInt(), Notification::SetFocus);
        }
        return QDialog::eventFilter(object, event);
    }

private:
    Dialog& dialog_;
};

// ---- dialog font and units -------------------------------------------------------------------

const QFont& dialogFont()
{
    // The default is made at the first use and not at start-up. dialogUnits measures this font, so
    // it decides the size of every dialog built afterwards.
    auto& font = state().font;
    if (!font) {
        font = std::make_unique<QFont>(QStringLiteral("DejaVu Sans"));
        font->setPointSize(8);
    }
    return *font;
}

// The font object is replaced, so a reference obtained from dialogFont must not be kept across
// this call. Dialogs already built keep their font and their size.
void setDialogFont(const QFont& font)
{
    state().font = std::make_unique<QFont>(font);
}

DialogUnits dialogUnits()
{
    const QFontMetrics metrics(dialogFont());
    // The average character width as the familiar platform measures it: the 52 letters.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. Letters 364 pixels wide give (14 + 1) / 2 = 7.5, floored to 7, so a horizontal unit is 7
    // / 4 = 1.75 pixels; 390 pixels give 8 and a unit of 2. A vertical unit is an eighth of the
    // font's height.
    const double average = (letters / 26.0 + 1.0) / 2.0;
    return DialogUnits{std::floor(average) / 4.0, metrics.height() / 8.0};
}

char localeDecimalCharacter()
{
    // Only the first character of the setting counts, and a missing or empty setting means '.'.
    const std::string decimal = winIni().getString(intl_keys::kSDecimal);
    return decimal.empty() ? '.' : decimal.front();
}

// A prompt or caption of the dialog's module; a module without it (the data sheet's holds
// neither the field prompts nor the title) borrows the main program's.
static std::string sharedString(const ResourceModule& module, int id)
{
    std::string text = module.loadString(id);
    if (!text.empty())
        return text;
    // If the main program's module cannot be loaded either, the empty text goes back to the
    // caller. An exception here would replace the message that was about to be shown.
    try {
        return loadResourceModule(kMainProgramModule).loadString(id);
    } catch (const ResourceError&) {
        return text;
    }
}

// ---- help ------------------------------------------------------------------------------------

void showHelp(int context, const ResourceModule* module)
{
    // Stored before the box opens, so lastHelpContext already answers while the box is up.
    state().lastHelp = context;
    // Without a module, or when the module lacks the message, the fixed English sentence is shown;
    // the caption may stay empty.
    std::string text = module ? module->loadString(kNoHelpMessage) : std::string();
    std::string caption = module ? module->loadString(kApplicationTitle) : std::string();
    if (text.empty())
        text = "Help is not available.";
    showMessageBox(std::move(text), std::move(caption), kMbOk | kMbIconInformation, module ? kNoHelpMessage : 0);
}

int lastHelpContext()
{
    return state().lastHelp;
}

// Returns the sink that was set before, so a caller can put it back when done.
HelpContextSink setHelpContextSink(HelpContextSink sink)
{
    return std::exchange(state().helpSink, std::move(sink));
}

// ---- driver ----------------------------------------------------------------------------------

DialogDriver setDialogDriver(DialogDriver driver)
{
    // The old driver goes back to the caller, who can restore it later. Setting a driver with an
    // empty drive function brings dialogs back to the screen. A dialog already being driven is not
    // affected, as doModal runs it with a copy.
    DialogDriver previous = std::move(state().driver);
    state().driver = std::move(driver);
    return previous;
}

DialogTimeoutHandler setDialogTimeoutHandler(DialogTimeoutHandler handler)
{
    DialogTimeoutHandler previous = std::move(state().timeoutHandler);
    state().timeoutHandler = std::move(handler);
    return previous;
}

// ---- DialogItem ------------------------------------------------------------------------------

DialogItem::DialogItem(Dialog& dialog, const DialogControl& control, QWidget* widget)
    : dialog_(&dialog), control_(&control), widget_(widget)
{
}

// The control's text in the program's code page, or nullopt when that conversion fails, so that a
// caller can refuse the input instead of storing an altered text. A control that has no text gives
// an empty string. Line ends of a multi-line field come out as CR LF.
std::optional<std::string> DialogItem::exactText() const
{
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        text = edit->text();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_))
        text = multi->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    else if (auto* combo = qobject_cast<QComboBox*>(widget_))
        text = combo->currentText();
    else if (auto* label = qobject_cast<QLabel*>(widget_))
        text = label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget_))
        text = group->title();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        text = button->text();
    else
        return std::string();
    return utf8ToCp1252(text.toStdString());
}

// Never fails: where exactText finds no exact form, line edits and combo boxes, which a user can
// type into, come back with '?' for the characters that do not convert. A multi-line field goes
// straight through fromQt, which does the same.
std::string DialogItem::text() const
{
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_))
        return fromQt(multi->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto exact = exactText())
        return *exact;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        return fromQt(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget_))
        return fromQt(combo->currentText());
    return std::string();
}

namespace {

// The size a label's text takes at that width, its lines broken where the label breaks them.
QSize labelTextSize(const QLabel& label, int width)
{
    const int flags = (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
    // The height of 100000 is practically no limit, so wrapped text is measured in full; the width
    // is kept at 1 or more for a label that has no width yet.
    return QFontMetrics(label.font()).boundingRect(QRect(0, 0, std::max(width, 1), 100000), flags, label.text()).size();
}

bool labelShowsText(const QLabel& label)
{
    // A label with a picture or without text has nothing that could be cut off.
    if (!label.pixmap().isNull() || label.text().isEmpty())
        return true;
    const QSize needed = labelTextSize(label, label.width());
    return needed.width() <= label.width() && needed.height() <= label.height();
}

// A label whose text the program changed so that its box no longer shows it whole takes the room
// its dialog leaves free beside it: first wider (to the right of a left-aligned label, to the
// left of a right-aligned one, both ways for a centred one), as far as the next control in its
// row or the dialog's edge, then, where that is not enough, lower, as far as the next control
// under it. Where neither shows the text whole, the label keeps its box.
void fitLabel(QLabel& label)
{
    const QWidget* dialog = label.parentWidget();
    if (!dialog || labelShowsText(label))
        return;
    constexpr int kMargin = 4; // from the dialog's edge and from the next control
    const QRect box = label.geometry();
    const Qt::Alignment align = label.alignment();
    // The free span of the label's row starts as the whole dialog inside its margin; each
    // neighbour found below can only narrow it.
    int left = kMargin;
    int right = dialog->width() - kMargin;
    // Whether two boxes share at least one pixel row. QRect's bottom is the last row inside the
    // box, hence the comparisons with equality.
    const auto across = [](const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); };
    for (const QObject* child : dialog->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == &label || other->isHidden() || !other->isWidgetType())
            continue;
        const QRect rect = other->geometry();
        if (rect.contains(box)) { // a group box the label stands in
            left = std::max(left, rect.left() + kMargin);
            right = std::min(right, rect.right() - kMargin);
        } else if (across(rect, box)) {
            // Only a control wholly to one side limits that side; one that already overlaps the
            // label horizontally limits neither.
            if (rect.left() > box.right())
                right = std::min(right, rect.left() - kMargin);
            else if (rect.right() < box.left())
                left = std::max(left, rect.right() + kMargin);
        }
    }
    // The box never shrinks here: where a neighbour is closer than the margin, min and max keep
    // the present edge.
    QRect wider = box;
    if (align & Qt::AlignRight)
        wider.setLeft(std::min(box.left(), left));
    else if (align & Qt::AlignHCenter)
        wider.setCoords(std::min(box.left(), left), box.top(), std::max(box.right(), right), box.bottom());
    else
        wider.setRight(std::max(box.right(), right));
    QSize needed = labelTextSize(label, wider.width());
    if (needed.width() <= wider.width() && needed.height() <= box.height()) {
        // As wide as the text, no wider.
        const int grow = std::max(0, needed.width() - box.width());
        if (align & Qt::AlignRight)
            label.setGeometry(box.adjusted(-grow, 0, 0, 0));
        else if (align & Qt::AlignHCenter)
            label.setGeometry(box.adjusted(-grow / 2, 0, grow - grow / 2, 0));
        else
            label.setGeometry(box.adjusted(0, 0, grow, 0));
        return;
    }
    // The second attempt keeps the widened box and looks for room under it. Hence the test against
    // the span of wider, not box: a control that was clear of the old box may stand under the new
    // part.
    int bottom = dialog->height() - kMargin;
    for (const QObject* child : dialog->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == &label || other->isHidden())
            continue;
        const QRect rect = other->geometry();
        if (rect.contains(box))
            bottom = std::min(bottom, rect.bottom() - kMargin);
        else if (rect.top() > box.bottom() && rect.left() <= wider.right() && wider.left() <= rect.right())
            bottom = std::min(bottom, rect.top() - 1);
    }
    // The needed height was measured at the widened width, so the label has to take that whole
    // width here. If the text still does not fit, nothing has been changed and the label keeps its
    // geometry.
    if (needed.width() <= wider.width() && box.top() + needed.height() <= bottom)
        label.setGeometry(wider.x(), box.y(), wider.width(), std::max(box.height(), needed.height()));
}

} // namespace

// Only labels are measured; any other control counts as showing its text whole.
bool DialogItem::textShownWhole() const
{
    const auto* label = qobject_cast<const QLabel*>(widget_);
    return !label || labelShowsText(*label);
}

void DialogItem::setText(std::string_view text)
{
    const QString value = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        // Setting an equal text again would move the cursor and drop the selection of a field the
        // user is in. The multi-line branch compares for the same reason, after its line ends are
        // converted.
        if (edit->text() != value)
            edit->setText(value);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_)) {
        QString plain = value;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (multi->toPlainText() != plain)
            multi->setPlainText(plain);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        // A combo box without an edit field can only show one of its items, so the text is looked
        // up without regard to case; if no item matches, the selection is cleared.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
    } else if (auto* label = qobject_cast<QLabel*>(widget_)) {
        label->setText(value);
        // The new text may be longer than the box the template gave the label.
        fitLabel(*label);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget_)) {
        group->setTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(value);
    }
}

void DialogItem::enable(bool enabled)
{
    widget_->setEnabled(enabled);
}
bool DialogItem::isEnabled() const
{
    return widget_->isEnabled();
}
void DialogItem::show(bool visible)
{
    widget_->setVisible(visible);
}
// Tells whether the control itself was hidden. Qt's isVisible would also ask whether the window is
// on the screen, which is not so for a driven dialog or while onInitDialog of a modal one runs.
bool DialogItem::isVisible() const
{
    return !widget_->isHidden();
}
// Goes through the dialog, which records the focus even when no window is shown and selects a
// field's text.
void DialogItem::setFocus()
{
    dialog_->gotoDlgCtrl(id());
}

// 0 is unchecked, 1 checked and 2 the half-checked state of a three-state box; a control that
// cannot be checked gives 0.
int DialogItem::check() const
{
    if (auto* box = qobject_cast<QCheckBox*>(widget_))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* radio = qobject_cast<QRadioButton*>(widget_))
        return radio->isChecked() ? 1 : 0;
    return 0;
}

// Changes the state without a Clicked notification, because build connects only the clicked signal
// and Qt sends that for a click, not for a set state. A 2 given to a box without a third state
// unchecks it.
void DialogItem::setCheck(int value)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget_)) {
        box->setCheckState(value == 1                        ? Qt::Checked
                           : value == 2 && box->isTristate() ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget_)) {
        // Within an exclusive group a button cannot be unchecked directly.
        QButtonGroup* group = radio->group();
        // The exclusive rule is lifted only for the one call and put back straight after; left
        // off, later clicks could check several buttons of the group.
        const bool exclusive = group && group->exclusive();
        if (exclusive && value == 0)
            group->setExclusive(false);
        radio->setChecked(value != 0);
        if (exclusive && value == 0)
            group->setExclusive(true);
    }
}

int DialogItem::addString(std::string_view text)
{
    const QString value = toQt(text);
    const bool sorted = (control_->kind == ControlKind::ListBox && (control_->style & 0x2)) ||
                        (control_->kind == ControlKind::ComboBox && (control_->style & 0x100));
    // An unsorted control gets the text at the end. A sorted one gets it before the first greater
    // item, so equal texts keep the order in which they were added: "pear" added to "Apple",
    // "Pear" goes to index 2. This relies on the items being in order already, which insertString
    // does not keep.
    int index = count();
    if (sorted) {
        index = 0;
        while (index < count() && !lessCaseInsensitive(value, toQt(itemText(index))))
            ++index;
    }
    return insertString(index, text);
}

// An index outside the list appends. Returns the place the item took, or -1 for a control that
// holds no items.
int DialogItem::insertString(int index, std::string_view text)
{
    const QString value = toQt(text);
    if (index < 0 || index > count())
        index = count();
    if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        list->insertItem(index, value);
        return index;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        // Qt selects the first item added to an empty list-only combo box, and an insertion can
        // shift the current index. Both would send SelChange to the dialog, so signals are held
        // back while the old selection is restored. With item 2 selected, an insertion at 1 makes
        // it item 3.
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->insertItem(index, value);
        // A combo box keeps no selection when an item is added, as the familiar one does.
        combo->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
        return index;
    }
    return -1;
}

// Returns the number of items left, or -1 when there is no such item.
int DialogItem::deleteString(int index)
{
    if (index < 0 || index >= count())
        return -1;
    // takeItem hands the item over to the caller, so it has to be deleted here; removeItem of a
    // combo box needs no such step.
    if (auto* list = qobject_cast<QListWidget*>(widget_))
        delete list->takeItem(index);
    else if (auto* combo = qobject_cast<QComboBox*>(widget_))
        combo->removeItem(index);
    return count();
}

// Unlike insertString this does not hold back signals: clearing an open dialog's combo box that
// had a selection sends SelChange.
void DialogItem::resetContent()
{
    if (auto* list = qobject_cast<QListWidget*>(widget_))
        list->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(widget_))
        combo->clear();
}

int DialogItem::count() const
{
    if (auto* list = qobject_cast<QListWidget*>(widget_))
        return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(widget_))
        return combo->count();
    return 0;
}

std::string DialogItem::itemText(int index) const
{
    if (index < 0 || index >= count())
        return std::string();
    if (auto* list = qobject_cast<QListWidget*>(widget_))
        return fromQt(list->item(index)->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget_))
        return fromQt(combo->itemText(index));
    return std::string();
}

// The first item whose whole text matches without regard to case, or -1; a match of the beginning
// alone does not count.
int DialogItem::findStringExact(std::string_view text) const
{
    const QString value = toQt(text);
    for (int i = 0; i < count(); ++i)
        if (QString::compare(toQt(itemText(i)), value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// In a list of single selection this is the selected row, since a list can have a current row with
// nothing selected. In a list of several selectable items it is the current row, whether selected
// or not. -1 means none.
int DialogItem::curSel() const
{
    if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        if (list->selectionMode() == QAbstractItemView::SingleSelection) {
            const auto selected = list->selectedItems();
            return selected.isEmpty() ? -1 : list->row(selected.front());
        }
        return list->currentRow();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget_))
        return combo->currentIndex();
    return -1;
}

// An index outside the list counts as -1, which removes the selection.
void DialogItem::setCurSel(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        if (list->selectionMode() != QAbstractItemView::SingleSelection) {
            // In a list of several selectable items only the current row moves; which items are
            // selected is the business of setSel.
            list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
            return;
        }
        list->clearSelection();
        if (index >= 0)
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        combo->setCurrentIndex(index);
    }
}

bool DialogItem::isSelected(int index) const
{
    if (auto* list = qobject_cast<QListWidget*>(widget_))
        return index >= 0 && index < list->count() && list->item(index)->isSelected();
    // Without the first test an index of -1 would equal the -1 that curSel gives for no selection.
    return index >= 0 && index == curSel();
}

// Works only on lists that allow more than one selected item; index -1 means all of them.
void DialogItem::setSel(int index, bool selected)
{
    auto* list = qobject_cast<QListWidget*>(widget_);
    if (!list || list->selectionMode() == QAbstractItemView::SingleSelection)
        return;
    if (index == -1) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(selected);
    } else if (index >= 0 && index < list->count()) {
        list->item(index)->setSelected(selected);
    }
}

// The indexes come in ascending order. For a combo box the result has at most one entry.
std::vector<int> DialogItem::selectedIndexes() const
{
    std::vector<int> indexes;
    for (int i = 0; i < count(); ++i)
        if (isSelected(i))
            indexes.push_back(i);
    return indexes;
}

// Sliders and scroll bars share the base QAbstractSlider, so this and the three calls below serve
// both. Qt keeps the value inside the range, so the range has to be set first: with the 0 to 100
// that build sets, a position of 250 becomes 100.
void DialogItem::setRange(int minimum, int maximum)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget_))
        slider->setRange(minimum, maximum);
}

void DialogItem::setSteps(int line, int page)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget_)) {
        slider->setSingleStep(line);
        slider->setPageStep(page);
    }
}

int DialogItem::pos() const
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget_))
        return slider->value();
    return 0;
}

void DialogItem::setPos(int position)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget_))
        slider->setValue(position);
}

namespace {

// A multi-line field holds "\n" where its text has CR LF: positions convert between the two.
int plainToText(const QString& plain, int position)
{
    // Each line end before the position counts one character more in the CR LF text: in "a\nb"
    // position 2, before the "b", becomes 3.
    position = std::clamp(position, 0, static_cast<int>(plain.size()));
    return position + static_cast<int>(QStringView(plain).left(position).count(QLatin1Char('\n')));
}

int textToPlain(const QString& plain, int position)
{
    // Walks until the CR LF count reaches the position. For "a\nb" 3 gives 2; so does 2, which
    // lies between CR and LF, as a line end cannot be split here. A position past the end gives
    // the plain text's length.
    int text = 0;
    int index = 0;
    while (index < plain.size() && text < position) {
        text += plain[index] == QLatin1Char('\n') ? 2 : 1;
        ++index;
    }
    return index;
}

} // namespace

// Start and end count characters of the text as text() returns it, so a line end of a multi-line
// field counts two. Without a selection both are the cursor's position.
std::pair<int, int> DialogItem::editSelection() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        if (!edit->hasSelectedText())
            return {edit->cursorPosition(), edit->cursorPosition()};
        const int start = edit->selectionStart();
        return {start, start + static_cast<int>(edit->selectedText().size())};
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_)) {
        const QString plain = multi->toPlainText();
        const QTextCursor cursor = multi->textCursor();
        return {plainToText(plain, cursor.selectionStart()), plainToText(plain, cursor.selectionEnd())};
    }
    return {0, 0};
}

// Takes the positions that editSelection returns. In both kinds of field they are held within the
// text, so an end that is too large selects as far as the text goes. An end before the start puts
// the cursor at the front of the selection.
void DialogItem::setEditSelection(int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        const int length = static_cast<int>(edit->text().size());
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        edit->setSelection(start, end - start);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_)) {
        const QString plain = multi->toPlainText();
        QTextCursor cursor = multi->textCursor();
        cursor.setPosition(textToPlain(plain, start));
        // KeepAnchor leaves the anchor at the start set just before, so the range between becomes
        // selected.
        cursor.setPosition(textToPlain(plain, end), QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

// Without a selection the text goes in at the cursor. In an open dialog the change is notified as
// EditChange, as if it had been typed.
void DialogItem::replaceSelection(std::string_view text)
{
    QString value = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->insert(value);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_)) {
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextCursor cursor = multi->textCursor();
        cursor.insertText(value);
        multi->setTextCursor(cursor);
    }
}

void DialogItem::cut()
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->cut();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_))
        multi->cut();
}

// The scroll bar of a QPlainTextEdit counts lines and not pixels, so its value is the first line
// shown; lineScroll relies on the same.
int DialogItem::firstVisibleLine() const
{
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_))
        return multi->verticalScrollBar()->value();
    return 0;
}

void DialogItem::lineScroll(int lines)
{
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget_)) {
        QScrollBar* bar = multi->verticalScrollBar();
        // Negative counts scroll up. The bar stops at its ends, so too large a count is harmless.
        bar->setValue(bar->value() + lines);
    }
}

bool DialogItem::loadBitmaps(std::string_view normal, std::string_view selected, std::string_view focused,
                             std::string_view disabled, bool followSystemColours)
{
    // BitmapButton has no Q_OBJECT macro, so qobject_cast cannot tell it from other buttons;
    // dynamic_cast can.
    auto* button = dynamic_cast<BitmapButton*>(widget_);
    if (!button)
        return false;
    const std::string names[4] = {std::string(normal), std::string(selected), std::string(focused),
                                  std::string(disabled)};
    const bool loaded = button->load(dialog_->module(), names, followSystemColours);
    // The button takes the size of its normal picture and not that of the template, even if one of
    // the other pictures is missing and the result is false.
    if (button->hasNormal())
        button->resize(button->sizeHint());
    return loaded;
}

void DialogItem::reloadBitmaps()
{
    if (auto* button = dynamic_cast<BitmapButton*>(widget_))
        button->reload(dialog_->module());
}

// The picture names come from the template's caption with a letter appended: a caption "PLAY"
// looks for PLAYU as normal, PLAYD as pressed, PLAYF as focused and PLAYX as disabled. True needs
// only the normal picture, as the others fall back to it.
bool DialogItem::loadCaptionBitmaps(bool followSystemColours)
{
    const std::string caption = control_->text;
    loadBitmaps(caption + "U", caption + "D", caption + "F", caption + "X", followSystemColours);
    auto* button = dynamic_cast<BitmapButton*>(widget_);
    return button && button->hasNormal();
}

// The name of the picture for the button's present state, after the fallback to the normal one;
// empty for any other control.
std::string DialogItem::shownBitmap() const
{
    auto* button = dynamic_cast<BitmapButton*>(widget_);
    return button ? button->shown() : std::string();
}

std::uint32_t DialogItem::shownBitmapPixel(int x, int y) const
{
    auto* button = dynamic_cast<BitmapButton*>(widget_);
    return button ? button->shownPixel(x, y) : 0;
}

void DialogItem::setSystemColourHandler(std::function<void()> handler)
{
    if (auto* button = dynamic_cast<BitmapButton*>(widget_))
        button->setColourChangeHandler(std::move(handler));
}

// ---- DataExchange ----------------------------------------------------------------------------

DataExchangeFailed::~DataExchangeFailed() = default;
const char* DataExchangeFailed::what() const noexcept
{
    return "the dialog's data exchange was refused";
}

// Each exchange of a field starts here. A missing control is an error in the program and not in
// the input, so it throws ResourceError, which updateData does not catch. The id is remembered for
// fail, so a range check has to follow directly on the exchange of its field, or the focus goes to
// the wrong one.
DialogItem& DataExchange::prepare(int id)
{
    DialogItem* item = dialog_.getDlgItem(id);
    if (!item)
        throw ResourceError("dialog " + dialog_.dialogTemplate().name + " has no control " + std::to_string(id));
    lastControl_ = id;
    return *item;
}

// Shows the prompt, then puts the focus on the field last exchanged, then throws. The exception
// ends doDataExchange: variables exchanged before this field already hold their new values, those
// after it keep their old ones.
void DataExchange::fail(int messageId, const std::vector<std::string>& args)
{
    std::vector<MessageArg> formatted(args.begin(), args.end());
    const std::string text = formatMessage(sharedString(dialog_.module(), messageId), formatted);
    showMessageBox(text, sharedString(dialog_.module(), kApplicationTitle), kMbOk | kMbIconExclamation, messageId);
    if (lastControl_ != 0)
        dialog_.gotoDlgCtrl(lastControl_);
    throw DataExchangeFailed(messageId);
}

void DataExchange::text(int id, std::string& value)
{
    DialogItem& item = prepare(id);
    if (!saving_) {
        item.setText(value);
        return;
    }
    const auto exact = item.exactText();
    // The variable is not touched when the text has no exact form. The prompt is no resource
    // string, so the failure carries the id 0 and lastRefusal gives 0 for it.
    if (!exact) {
        showMessageBox("The text holds a character that cannot be used here.",
                       sharedString(dialog_.module(), kApplicationTitle), kMbOk | kMbIconExclamation);
        dialog_.gotoDlgCtrl(id);
        throw DataExchangeFailed(0);
    }
    value = *exact;
}

void DataExchange::check(int id, int& value)
{
    DialogItem& item = prepare(id);
    if (saving_)
        value = item.check();
    else
        item.setCheck(value);
}

void DataExchange::radio(int firstId, int& index)
{
    // The index counts the radio buttons from firstId in template order. Of three buttons with the
    // second checked it is 1; with none checked it is -1, and filling with -1 unchecks them all.
    // prepare has thrown if firstId does not exist, so the search below finds it.
    prepare(firstId);
    const auto& controls = dialog_.dialogTemplate().controls;
    auto it = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) { return c.id == firstId; });
    if (saving_)
        index = -1;
    // The group's buttons as the dialog groups them: up to the next control that starts a group
    // (a group box excepted); the fields and labels between its buttons take no place in it.
    int position = 0;
    for (auto first = it; it != controls.end(); ++it) {
        if (it != first && (it->style & kWsGroup) && it->kind != ControlKind::GroupBox)
            break;
        if (it->kind != ControlKind::RadioButton)
            continue;
        DialogItem* item = dialog_.getDlgItem(it->id);
        if (saving_) {
            if (item->check())
                index = position;
        } else {
            item->setCheck(position == index ? 1 : 0);
        }
        ++position;
    }
}

void DataExchange::listIndex(int id, int& index)
{
    DialogItem& item = prepare(id);
    if (saving_)
        index = item.curSel();
    else
        item.setCurSel(index);
}

void DataExchange::comboIndex(int id, int& index)
{
    listIndex(id, index);
}

void DataExchange::slider(int id, int& position)
{
    DialogItem& item = prepare(id);
    if (saving_)
        position = item.pos();
    else
        item.setPos(position);
}

void DataExchange::number(int id, double& value, int digits)
{
    DialogItem& item = prepare(id);
    const char decimal = localeDecimalCharacter();
    if (!saving_) {
        item.setText(formatDigits(value, digits));
        return;
    }
    // With 6 digits a third shows as "0.333333"; if the user leaves it alone, the variable stays a
    // third and does not become 0.333333.
    std::string text = item.text();
    // A field left as it was filled keeps the value it showed: its text holds fewer digits than
    // a double, and reading it back would change the value by a few units in the last place.
    if (text == formatDigits(value, digits))
        return;
    // Only the first 63 characters of an entry are read.
    if (text.size() > 63)
        text.resize(63);
    // Both the locale's decimal character and '.' are accepted: where it is a comma, "2,5" and
    // "2.5" both read as 2.5.
    std::string plain = text;
    for (char& c : plain)
        if (c == decimal)
            c = '.';
    const auto parsed = parseDouble(plain);
    // An infinity or a NaN is refused just like text that is no number. fail throws, so the
    // variable is assigned only a finite value.
    if (!parsed || !std::isfinite(*parsed))
        fail(961);
    value = *parsed;
    // A '.' the user typed shows as the locale's decimal character afterwards.
    if (decimal != '.') {
        std::string shown = item.text();
        for (char& c : shown)
            if (c == '.')
                c = decimal;
        item.setText(shown);
    }
}

// Returns nullopt when filling, so the callers assign only when a value was read; a refused text
// does not return at all. The range is checked in long long, where the limits of int and of
// unsigned both fit, before a caller narrows the value.
std::optional<long long> DataExchange::exchangeWhole(int id, long long shown, long long minimum, long long maximum,
                                                     int notWholePrompt)
{
    DialogItem& item = prepare(id);
    if (!saving_) {
        item.setText(std::to_string(shown));
        return std::nullopt;
    }
    std::string text = item.text();
    if (text.size() > 63)
        text.resize(63);
    const auto parsed = parseWhole(text);
    if (!parsed || *parsed < minimum || *parsed > maximum)
        fail(notWholePrompt);
    return parsed;
}

void DataExchange::integer(int id, int& value)
{
    if (const auto parsed = exchangeWhole(id, value, INT32_MIN, INT32_MAX))
        value = static_cast<int>(*parsed);
}

// A typed -1 is stored as 4294967295, which a following validateRange with a maximum of 100
// refuses with the range prompt, not the one for text that is no whole number.
void DataExchange::integer(int id, unsigned& value, int notWholePrompt)
{
    // "%u" takes a negative number modulo 2^32, so a range check refuses it later.
    if (const auto parsed = exchangeWhole(id, value, INT32_MIN, UINT32_MAX, notWholePrompt))
        value = static_cast<unsigned>(static_cast<unsigned long long>(*parsed) & 0xFFFFFFFFull);
}

void DataExchange::integer(int id, long& value)
{
    // The 32-bit long of the familiar platform.
    if (const auto parsed = exchangeWhole(id, value, INT32_MIN, INT32_MAX))
        value = static_cast<long>(*parsed);
}

// Like the other checks this does nothing when the controls are being filled, so a value out of
// range can be shown but not saved.
void DataExchange::validateRange(double value, double minimum, double maximum)
{
    // A value that does not compare is outside.
    if (saving_ && !(value >= minimum && value <= maximum))
        fail(962, {formatDigits(minimum, 15), formatDigits(maximum, 15)});
}

// The lower limit itself is refused: for 0 to 1 an entry of 0 fails and 0.001 passes. The prompt
// shows the same two limits as the check that includes both.
void DataExchange::validateRangeAbove(double value, double minimum, double maximum)
{
    if (saving_ && !(value > minimum && value <= maximum))
        fail(962, {formatDigits(minimum, 15), formatDigits(maximum, 15)});
}

void DataExchange::validateRange(int value, int minimum, int maximum)
{
    validateRange(static_cast<long>(value), static_cast<long>(minimum), static_cast<long>(maximum));
}

void DataExchange::validateRange(long value, long minimum, long maximum)
{
    if (saving_ && (value < minimum || value > maximum))
        fail(964, {std::to_string(minimum), std::to_string(maximum)});
}

void DataExchange::validateRange(unsigned value, unsigned minimum, unsigned maximum)
{
    if (saving_ && (value < minimum || value > maximum))
        fail(964, {std::to_string(minimum), std::to_string(maximum)});
}

// The limit counts bytes, which is the same as characters in this code page; a line end of a
// multi-line field takes two.
void DataExchange::validateMaxChars(const std::string& value, std::size_t limit)
{
    if (saving_ && value.size() > limit)
        fail(965, {std::to_string(limit)});
}

// ---- DialogSession ---------------------------------------------------------------------------

const std::string& DialogSession::templateName() const
{
    return dialog_.dialogTemplate().name;
}

// The number is taken only if it makes up the whole name: "130" gives 130, while "130A" and a name
// in letters give 0.
int DialogSession::templateId() const
{
    const std::string& name = templateName();
    int id = 0;
    const auto result = std::from_chars(name.data(), name.data() + name.size(), id);
    return result.ec == std::errc() && result.ptr == name.data() + name.size() ? id : 0;
}

// A driver that names a control the dialog lacks gets an exception at once instead of a null
// pointer to check.
DialogItem& DialogSession::item(int id) const
{
    DialogItem* item = dialog_.getDlgItem(id);
    if (!item)
        throw std::invalid_argument("dialog " + templateName() + " has no control " + std::to_string(id));
    return *item;
}

void DialogSession::setText(int id, std::string_view text)
{
    DialogItem& control = item(id);
    control.setText(text);
    // Edit fields send EditChange by themselves when their text changes, but build connects only
    // the index of a combo box, so the typing into one is notified here.
    if (control.kind() == ControlKind::ComboBox)
        dialog_.notify(id, Notification::EditChange);
}

std::string DialogSession::text(int id) const
{
    return item(id).text();
}

namespace {
// Tells whether a click changes the button by itself: radio buttons and the check box types 0x3
// and 0x6, the same two that build treats as automatic.
bool isAutomatic(const DialogControl& control)
{
    const unsigned long type = control.style & 0xF;
    return control.kind == ControlKind::RadioButton || type == 0x3 || type == 0x6;
}
} // namespace

// Setting a check is what a user's click does to an automatic button; a button that is not
// automatic is only set, as the program would set it.
void DialogSession::setCheck(int id, int state)
{
    DialogItem& control = item(id);
    // Setting the state sends nothing, so the notification that a click would bring follows by
    // hand, after the state is in place for the handler to read.
    control.setCheck(state);
    if (isAutomatic(control.control()))
        dialog_.notify(id, Notification::Clicked);
}

int DialogSession::check(int id) const
{
    return item(id).check();
}

// The exclusive group unchecks the other buttons before the dialog hears of the click.
void DialogSession::chooseRadio(int id)
{
    item(id).setCheck(1);
    dialog_.notify(id, Notification::Clicked);
}

void DialogSession::selectItem(int id, int index)
{
    DialogItem& control = item(id);
    // setCurSel would quietly turn a wrong index into no selection; a driver should learn of it.
    if (index < -1 || index >= control.count())
        throw std::invalid_argument("control " + std::to_string(id) + " has no item " + std::to_string(index));
    // setCurSel only moves the current row in such a list, so the selection is cleared and set
    // through setSel.
    if (control.control().style & 0x808) { // several selectable items
        control.setSel(-1, false);
        control.setSel(index, true);
    } else {
        control.setCurSel(index);
    }
}

void DialogSession::selectItem(int id, std::string_view text)
{
    const int index = item(id).findStringExact(text);
    if (index < 0)
        throw std::invalid_argument("control " + std::to_string(id) + " has no item " + std::string(text));
    selectItem(id, index);
}

// Replaces the selection. Lists of single selection ignore setSel, so this has an effect only
// where several items can be selected.
void DialogSession::selectItems(int id, const std::vector<int>& indexes)
{
    DialogItem& control = item(id);
    control.setSel(-1, false);
    for (const int index : indexes)
        control.setSel(index, true);
}

void DialogSession::doubleClickItem(int id, int index)
{
    // Selecting first makes the order that of a real double click: SelChange, if the selection
    // changes, and then DoubleClicked.
    selectItem(id, index);
    // The item clicked becomes the current one, also in a list of several selectable items.
    item(id).setCurSel(index);
    dialog_.notify(id, Notification::DoubleClicked);
}

void DialogSession::setSliderPos(int id, int position)
{
    item(id).setPos(position);
}

void DialogSession::setEditSelection(int id, int start, int end)
{
    item(id).setEditSelection(start, end);
}

void DialogSession::focus(int id)
{
    item(id).setFocus();
    // A dialog that is driven is not on the screen, so no focus event reaches it.
    if (!item(id).widget()->isVisible())
        dialog_.notify(id, Notification::SetFocus);
}

// Presses a button as a user would and returns true when that closed the dialog. OK and Cancel
// need no control in the template, as Enter and Escape reach them too; any other id must exist.
// Pressing a disabled button throws, since a user could not do it.
bool DialogSession::press(int id)
{
    if (DialogItem* button = dialog_.getDlgItem(id); button && !button->isEnabled())
        throw std::invalid_argument("button " + std::to_string(id) + " of dialog " + templateName() + " is disabled");
    if (id != kIdOkButton && id != kIdCancelButton) {
        DialogItem& control = item(id);
        // A click on an automatic check box toggles it, on a radio button checks it.
        if (control.kind() == ControlKind::CheckBox && isAutomatic(control.control()))
            control.setCheck(control.check() ? 0 : 1);
        else if (control.kind() == ControlKind::RadioButton)
            control.setCheck(1);
    }
    dialog_.notify(id, Notification::Clicked);
    // A refused OK leaves the dialog open and gives false; lastRefusal then tells which prompt was
    // shown.
    return !dialog_.isOpen();
}

bool DialogSession::isOpen() const
{
    return dialog_.isOpen();
}
int DialogSession::result() const
{
    // The result counts only once the dialog is closed; until then it is 0.
    return dialog_.isOpen() ? 0 : dialog_.result_;
}
int DialogSession::focusedControl() const
{
    return dialog_.focusedControl();
}
int DialogSession::lastRefusal() const
{
    return dialog_.lastRefusal();
}

// ---- Dialog ----------------------------------------------------------------------------------

Dialog::Dialog(const ResourceModule& module, int templateId)
    : module_(module), template_(&module.loadDialog(templateId))
{
}

// template_ points into what the module returned, and each DialogItem points to a control in it,
// so the module's template must outlive the dialog.
Dialog::Dialog(const ResourceModule& module, std::string_view templateName)
    : module_(module), template_(&module.loadDialog(templateName))
{
}

Dialog::~Dialog()
{
    destroy();
}

// Works before and after the window exists: build uses the stored caption if one was set. The
// flag, and not an empty string, marks that, so a program can also set an empty caption.
void Dialog::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    captionSet_ = true;
    if (window_)
        window_->setWindowTitle(toQt(caption_));
}

// The items exist only between build and destroy; outside that span this gives null for every id.
DialogItem* Dialog::getDlgItem(int id)
{
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second.get();
}

// Makes the window and its controls in template order, which also settles radio groups, tab order
// and the labels that belong to fields. The callers set open_ only afterwards, so signals sent
// while the widgets are set up reach no handler.
void Dialog::build()
{
    window_ = std::make_unique<DialogWindow>(*this);
    QDialog& window = *window_;
    window.setFont(dialogFont());
    window.setWindowTitle(toQt(captionSet_ ? caption_ : template_->caption));
    const DialogUnits units = dialogUnits();
    const auto px = [&](int value, double unit) { return static_cast<int>(std::lround(value * unit)); };
    window.setFixedSize(px(template_->cx, units.x), px(template_->cy, units.y));

    // These three carry over from one control to the next: the radio group being filled, the last
    // control in the tab order, and a label waiting for the control it names.
    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    QLabel* pendingBuddy = nullptr;
    for (const DialogControl& control : template_->controls) {
        QWidget* widget = nullptr;
        const unsigned long style = control.style;
        const QString text = toQt(control.text);
        switch (control.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, &window);
            const unsigned long type = style & 0x1F;
            label->setAlignment((type == 0x1   ? Qt::AlignHCenter
                                 : type == 0x2 ? Qt::AlignRight
                                               : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setWordWrap(type <= 0x2);
            label->setTextFormat(Qt::PlainText);
            // With this bit an '&' is plain text. Other labels wait for the next control that can
            // take the focus, so their mnemonic leads there; of two labels in a row only the
            // second gets it.
            if (style & 0x80) // SS_NOPREFIX
                label->setText(text);
            else
                pendingBuddy = label;
            widget = label;
            break;
        }
        case ControlKind::Edit:
            if (style & 0x4) {
                auto* edit = new QPlainTextEdit(&window);
                edit->setReadOnly(style & 0x800);
                edit->setLineWrapMode((style & 0x80) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                // Tab leaves the field as in the rest of the dialog, so it cannot be typed into
                // the text.
                edit->setTabChangesFocus(true);
                // The signal also comes when the program changes the text, so onCommand can get
                // EditChange from a setText of its own.
                QObject::connect(edit, &QPlainTextEdit::textChanged,
                                 [this, id = control.id] { notify(id, Notification::EditChange); });
                widget = edit;
            } else {
                auto* edit = new QLineEdit(&window);
                edit->setReadOnly(style & 0x800);
                if (style & 0x20)
                    edit->setEchoMode(QLineEdit::Password);
                edit->setAlignment((style & 0x3) == 0x1   ? Qt::AlignHCenter
                                   : (style & 0x3) == 0x2 ? Qt::AlignRight
                                                          : Qt::AlignLeft);
                QObject::connect(edit, &QLineEdit::textChanged,
                                 [this, id = control.id] { notify(id, Notification::EditChange); });
                widget = edit;
            }
            break;
        case ControlKind::ListBox: {
            auto* list = new QListWidget(&window);
            list->setSelectionMode((style & 0x4000)  ? QAbstractItemView::NoSelection
                                   : (style & 0x8)   ? QAbstractItemView::MultiSelection
                                   : (style & 0x800) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            QObject::connect(list, &QListWidget::itemSelectionChanged,
                             [this, id = control.id] { notify(id, Notification::SelChange); });
            QObject::connect(list, &QListWidget::itemDoubleClicked,
                             [this, id = control.id] { notify(id, Notification::DoubleClicked); });
            widget = list;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(&window);
            combo->setEditable((style & 0x3) != 0x3);
            // Pressing Enter in the edit field must not add the typed text to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            QObject::connect(combo, &QComboBox::currentIndexChanged,
                             [this, id = control.id] { notify(id, Notification::SelChange); });
            widget = combo;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, &window);
            // Otherwise Qt would let Enter press whichever push button has the focus; here the
            // template's default button keeps it.
            button->setAutoDefault(false);
            button->setDefault(control.kind == ControlKind::DefaultButton);
            QObject::connect(button, &QPushButton::clicked,
                             [this, id = control.id] { notify(id, Notification::Clicked); });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, &window);
            const unsigned long type = style & 0xF;
            box->setTristate(type == 0x5 || type == 0x6);
            const bool automatic = type == 0x3 || type == 0x6;
            QObject::connect(box, &QCheckBox::clicked, [this, box, automatic, id = control.id](bool checked) {
                // A check box that is not automatic changes only when the program changes it.
                if (!automatic) {
                    const QSignalBlocker block(box);
                    // Qt has already switched the box when the signal comes, so it is switched
                    // back before the handler runs and sees the state from before the click.
                    box->setChecked(!checked);
                }
                notify(id, Notification::Clicked);
            });
            widget = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, &window);
            // A radio button with the group style starts a new group, as does the first one after
            // another control has ended the last group.
            if (!radioGroup || (style & kWsGroup)) {
                radioGroup = new QButtonGroup(&window);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            QObject::connect(radio, &QRadioButton::clicked,
                             [this, id = control.id] { notify(id, Notification::Clicked); });
            widget = radio;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, &window);
            widget->setFocusPolicy(Qt::NoFocus);
            break;
        case ControlKind::BitmapButton: {
            auto* button = new BitmapButton(*this, control.id, &window);
            button->setText(text);
            QObject::connect(button, &QAbstractButton::clicked,
                             [this, id = control.id] { notify(id, Notification::Clicked); });
            QObject::connect(button, &QAbstractButton::pressed, [button] { button->update(); });
            QObject::connect(button, &QAbstractButton::released, [button] { button->update(); });
            widget = button;
            break;
        }
        case ControlKind::Slider:
        case ControlKind::ScrollBar: {
            // The bit for vertical is 0x2 in a slider's style but 0x1 in a scroll bar's.
            const bool vertical = style & (control.kind == ControlKind::Slider ? 0x2 : 0x1);
            QAbstractSlider* slider = nullptr;
            if (control.kind == ControlKind::Slider) {
                auto* s = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, &window);
                if (style & 0x1)
                    s->setTickPosition(QSlider::TicksBelow);
                slider = s;
            } else {
                slider = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, &window);
            }
            slider->setRange(0, 100);
            QObject::connect(slider, &QAbstractSlider::valueChanged,
                             [this, id = control.id] { notify(id, Notification::Scroll); });
            widget = slider;
            break;
        }
        // An icon without a picture in the module gets the style's information symbol, so the
        // place is not left empty.
        case ControlKind::Icon: {
            auto* label = new QLabel(&window);
            if (const auto* picture = module_.findPicture(std::string_view(control.text)))
                label->setPixmap(QPixmap(QString::fromStdString(picture->file.string())));
            else
                label->setPixmap(window.style()->standardPixmap(QStyle::SP_MessageBoxInformation));
            widget = label;
            break;
        }
        }
        // A group box sits around its radio buttons without ending their group.
        if (control.kind != ControlKind::RadioButton && control.kind != ControlKind::GroupBox && (style & kWsGroup))
            radioGroup = nullptr;

        // Position and size are each converted from dialog units and rounded: at 1.75 pixels a
        // unit, a width of 50 is 87.5 and becomes 88.
        QRect geometry(px(control.x, units.x), px(control.y, units.y), px(control.cx, units.x),
                       px(control.cy, units.y));
        if (control.kind == ControlKind::ComboBox) {
            // The template's height includes the drop-down list.
            geometry.setHeight(std::min(geometry.height(), widget->sizeHint().height()));
        }
        widget->setGeometry(geometry);
        // The window's event filter reads this property to tell which control got the focus.
        widget->setProperty("orvanControlId", control.id);
        widget->installEventFilter(&window);
        if (style & kWsDisabled)
            widget->setEnabled(false);
        // Showing a window shows its children too, unless they were hidden explicitly.
        if (!(style & kWsVisible))
            widget->hide();
        // Group boxes are siblings of the controls they surround, so one made after them would lie
        // on top and take their clicks.
        if (control.kind == ControlKind::GroupBox)
            widget->lower();

        // Radio buttons can be reached with Tab even without the style bit; other controls without
        // it take the focus only by a click.
        const bool tabStop = (style & kWsTabstop) || control.kind == ControlKind::RadioButton;
        if (control.kind != ControlKind::Static && control.kind != ControlKind::GroupBox &&
            control.kind != ControlKind::Icon) {
            widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            if (pendingBuddy) {
                pendingBuddy->setBuddy(widget);
                pendingBuddy->setTextFormat(Qt::PlainText);
                pendingBuddy = nullptr;
            }
            if (tabStop) {
                if (previousTabStop)
                    QWidget::setTabOrder(previousTabStop, widget);
                previousTabStop = widget;
            }
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        // A later control with the same id replaces the entry, so getDlgItem finds only the last
        // of several controls that share one.
        items_[control.id] = std::make_unique<DialogItem>(*this, control, widget);
        // Pictures are loaded through the item, so it must be in the map by now.
        if (control.kind == ControlKind::BitmapButton)
            items_[control.id]->loadCaptionBitmaps();
    }
    // Static texts with a mnemonic show it underlined: Qt takes "&" as the mnemonic marker
    // only in labels with a buddy; the others show the text without the marker.
    for (auto& [id, item] : items_) {
        if (auto* label = qobject_cast<QLabel*>(item->widget());
            label && !label->buddy() && !(item->control().style & 0x80)) {
            QString text = label->text();
            // The doubled "&&" stands for a real '&' and is parked as a control character while
            // the single markers are removed: "A&&B &C" becomes "A&B C".
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            text.remove(QLatin1Char('&'));
            text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            label->setText(text);
        }
    }
}

// The items point to widgets that the window deletes, so they go first. A second call does nothing
// more, which the destructor relies on after doModal.
void Dialog::destroy()
{
    items_.clear();
    window_.reset();
    child_ = false;
}

// With false the controls are filled from the variables, with true the variables are read and
// checked. On a refusal the user has already seen the prompt; the variables read before the
// refused field keep their new values.
bool Dialog::updateData(bool saveAndValidate)
{
    DataExchange exchange(*this, saveAndValidate);
    try {
        doDataExchange(exchange);
    } catch (const DataExchangeFailed& failure) {
        lastRefusal_ = failure.messageId();
        return false;
    }
    return true;
}

// open_ must be cleared before the loop is told to quit, because the loops check it afterwards to
// learn whether the dialog was closed this way. Called from onInitDialog it keeps doModal from
// starting any loop.
void Dialog::endDialog(int result)
{
    result_ = result;
    open_ = false;
    if (quitLoop_)
        quitLoop_();
}

void Dialog::gotoDlgCtrl(int id)
{
    DialogItem* item = getDlgItem(id);
    if (!item)
        return;
    // Recorded even when the window is not shown yet: runModalLoop gives this control the real
    // focus later, and a driven dialog has no other record of it.
    focused_ = id;
    QWidget* widget = item->widget();
    if (widget->isVisible())
        widget->setFocus(Qt::OtherFocusReason);
    // The whole text is selected, so typing replaces it, which suits a field that has just been
    // refused.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        multi->selectAll();
    if (auto* button = dynamic_cast<BitmapButton*>(widget))
        button->update();
}

// Fills the controls from the variables. An override should call it after its lists have their
// items, as an index into an empty list would select nothing. Neither doModal nor createChild
// looks at the returned value.
bool Dialog::onInitDialog()
{
    updateData(false);
    return true;
}

// Closes the dialog only if every field was accepted; otherwise it stays open with the focus on
// the refused one.
void Dialog::onOK()
{
    if (updateData(true))
        endDialog(kIdOkButton);
}

void Dialog::onCancel()
{
    endDialog(kIdCancelButton);
}

void Dialog::onHelp()
{
    showHelp(helpContext_, &module_);
}

// Signals, the event filter and the drivers all come in here. Qt does not support exceptions
// passing through its event loop, so they have to be caught at this point.
void Dialog::notify(int id, Notification code)
{
    // A button or field of the dialog is a user's action: what it throws is reported and the
    // dialog stays as it was.
    runUserAction([&] { handleNotification(id, code); });
}

void Dialog::handleNotification(int id, Notification code)
{
    // Drops what widgets send while they are built and what arrives after the dialog was closed.
    if (!open_)
        return;
    if (code == Notification::SetFocus) {
        const int previous = focused_;
        focused_ = id;
        // Bitmap buttons draw their focused picture by focused_, so both the control that lost the
        // focus and the one that got it need painting.
        for (int changed : {previous, id})
            if (DialogItem* item = getDlgItem(changed))
                item->widget()->update();
    }
    if (code == Notification::Clicked) {
        if (id == kIdOkButton) {
            // Cleared before the attempt, so that lastRefusal afterwards speaks of this press
            // alone.
            lastRefusal_ = 0;
            onOK();
            return;
        }
        if (id == kIdCancelButton) {
            onCancel();
            return;
        }
        if (id == kHelpButton || id == kHelpCommand) {
            onHelp();
            return;
        }
    }
    onCommand(id, code);
}

// Lets the driver act on the dialog and makes sure that it ends. If the driver leaves it open,
// events are processed until something closes it or the time is up; then it is cancelled and
// reported, so a forgotten button cannot hang the process.
void Dialog::runDriver(const DialogDriver& driver)
{
    DialogSession session(*this);
    driver.drive(session);
    if (!open_)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // endDialog calls this. It holds a reference to the local loop, so it has to be cleared as
    // soon as the loop returns.
    quitLoop_ = [&loop] { loop.quit(); };
    timer.start(driver.timeout);
    loop.exec();
    quitLoop_ = nullptr;
    if (!open_)
        return;
    const std::string message = "dialog " + template_->name + " (\"" + template_->caption +
                                "\") was still open after " + std::to_string(driver.timeout.count()) +
                                " ms: the dialog driver pressed no button that closed it; it was cancelled";
    // The dialog is cancelled first, so the handler already finds it closed. The driver's own
    // handler comes before the one for the process, and standard error is the last resort.
    endDialog(kIdCancelButton);
    if (driver.onTimeout)
        driver.onTimeout(message);
    else if (state().timeoutHandler)
        state().timeoutHandler(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

void Dialog::runModalLoop()
{
    // The control the dialog gave the focus has it when the window comes up.
    if (DialogItem* item = getDlgItem(focused_))
        item->widget()->setFocus(Qt::OtherFocusReason);
    // The window stays in exec until endDialog calls this; finish then hides it and ends the loop.
    quitLoop_ = [this] { window_->finish(result_); };
    window_->exec();
    quitLoop_ = nullptr;
    if (open_) // closed by other means than endDialog
        endDialog(kIdCancelButton);
}

// Embeds the dialog in a parent's window and returns at once, without a loop of its own. The
// window now has a Qt parent while window_ still owns it, so the dialog must be destroyed before
// the parent. As no loop is set, endDialog only records the result and stops notifications; the
// window stays until destroy.
void Dialog::createChild(QWidget& parent)
{
    build();
    // The Qt::Widget flag makes the dialog a plain child and no longer a window of its own.
    // setParent hides it, hence the show at the end.
    window_->setParent(&parent, Qt::Widget);
    child_ = true;
    open_ = true;
    result_ = 0;
    focused_ = 0;
    lastRefusal_ = 0;
    onInitDialog();
    // At the parent's corner: a dialog shown for the first time would otherwise centre itself.
    window_->move(0, 0);
    window_->show();
}

// Null for a dialog run by doModal, even while its window exists.
QWidget* Dialog::childWindow() const
{
    return child_ && window_ ? window_.get() : nullptr;
}

// Runs the dialog from build to destroy and returns its result. The window and its items are gone
// afterwards, so whatever the caller needs must have been read into variables by updateData.
int Dialog::doModal()
{
    const DialogDriver& driver = state().driver;
    // Widgets need a QApplication. With neither that nor a driver nobody could answer, so the
    // caller gets the result of Cancel.
    if (!driver.drive && !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "dialog %s cannot be shown without a display; cancelled\n", template_->name.c_str());
        return kIdCancelButton;
    }
    build();
    open_ = true;
    result_ = 0;
    focused_ = 0;
    lastRefusal_ = 0;
    // The first enabled tab stop starts with the focus; onInitDialog can move it with gotoDlgCtrl.
    for (const DialogControl& control : template_->controls)
        if ((control.style & kWsTabstop) && !(control.style & kWsDisabled)) {
            focused_ = control.id;
            break;
        }
    // Closed, the dialog leaves no help context behind it.
    const auto helpContextBack = [] {
        if (const HelpContextSink& sink = state().helpSink)
            sink(0);
    };
    try {
        onInitDialog();
        if (open_) {
            // The driver is passed as a copy, because driver refers to the shared state, which the
            // driven code may change with setDialogDriver while it runs.
            if (driver.drive)
                runDriver(DialogDriver(driver));
            else
                runModalLoop();
        }
    } catch (...) {
        // Whatever escapes must not leave a window or a help context behind. open_ is cleared
        // first, so that taking the widgets down sends nothing to the handlers.
        open_ = false;
        destroy();
        helpContextBack();
        throw;
    }
    destroy();
    helpContextBack();
    return result_;
}

} // namespace platform
