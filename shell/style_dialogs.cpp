/*
 * Runs the modal dialogs in which a user edits how graph elements look: lines, points, fills,
 * grids, frames, texts and axes. ChoosePointStyle, ChooseLineStyle and ChooseFillStyle load an
 * element's attributes into a dialog's fields, run it, and hand back a changed copy on OK or
 * nullopt otherwise. Rows of picture buttons go through ChoiceRow, which has to be attached in
 * onInitDialog before it can swap pictures. Colours and fonts are picked through two replaceable
 * chooser functions, with the font's colour travelling beside the font in the shared
 * FontChooserColor.
 */
#include "shell/style_dialogs.h"

#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/program_messages.h"
#include "kit/number_text.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/printer_information.h"
#include "records/option_limits.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/shell_fonts.h"

namespace orvan {
namespace {

constexpr int kColorButton = 301;
constexpr int kSlider = 757;
constexpr int kFontButton = 180;
constexpr int kColorChooserHelp = 6636;
constexpr int kFontChooserHelp = 6532;
constexpr int kSliderMin = 1;
constexpr int kSliderMax = 10;
constexpr int kSliderPageStep = 2;

// In the button tables the position is the stored choice and, plus one, the picture number: 369 is
// choice 2 and shows LINE3. Reordering a table changes what a saved choice means.
constexpr int kLineButtons[] = {367, 368, 369, 370, 371};
constexpr int kLineWidthControls[] = {372, 373, 374};
constexpr int kPointButtons[] = {359, 360, 361, 362, 363, 364, 365, 366};
constexpr int kFillButtons[] = {169, 170, 171, 172, 173, 174, 175, 349};
constexpr int kModeButtons[] = {184, 358};
constexpr int kMarkButtons[] = {355, 356, 357};
constexpr int kGridButtons[] = {350, 351, 352, 353, 354};
// The position here is m_nItem of the marker dialog, so 181 is item 3 and 182 is item 4. Ids 176
// to 178 are also the family radios of the grid dialog, and 176 and 177 serve the fill and font
// dialogs too.
constexpr int kItemRadios[] = {176, 177, 178, 181, 182};
constexpr int kFamilyRadios[] = {176, 177, 178};
constexpr int kNoGridRadio = 181;
constexpr int kMarkCompanion = 306;
constexpr int kGridCompanion = 307;
constexpr int kGridButton = 206;
constexpr int kEntryFields[] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253,
                                313, 378, 379, 380, 381, 382, 383, 384, 385, 386};

// Red sits in the lowest byte, then green, then blue: rgbValue(251, 102, 102) is 0x6666FB. The
// shifts in the colour chooser unpack in the same order.
constexpr ColorValue rgbValue(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// Returns a reference to the one stored function, so setColorChooser can replace it for every
// caller. The default made here runs Qt's dialog.
ColorChooser& colorChooser()
{
    static ColorChooser chooser = [](ColorValue initial,
                                     std::array<ColorValue, 16>& custom) -> std::optional<ColorValue> {
        for (int k = 0; k < 16; ++k) {
            const ColorValue c = custom[static_cast<std::size_t>(k)];
            QColorDialog::setCustomColor(k, QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff));
        }
        const QColor chosen =
            QColorDialog::getColor(QColor(initial & 0xff, (initial >> 8) & 0xff, (initial >> 16) & 0xff));
        // The custom colours are copied back before the result is looked at, so edits to them are
        // kept even when the dialog is cancelled.
        for (int k = 0; k < 16; ++k) {
            const QColor c = QColorDialog::customColor(k);
            custom[static_cast<std::size_t>(k)] = rgbValue(c.red(), c.green(), c.blue());
        }
        // Qt reports a cancelled dialog as an invalid colour.
        if (!chosen.isValid())
            return std::nullopt;
        return rgbValue(chosen.red(), chosen.green(), chosen.blue());
    };
    return chooser;
}

// The font a graph text is drawn with: the engine's font of the text's face, style and size (a
// character cell of that many pixels).
QFont drawnFont(const FontDescription& font)
{
    platform::Font drawn;
    drawn.face = font.face;
    // The sign of the stored height is dropped, and a height of 0 becomes 1, so the drawn font has
    // a positive size.
    drawn.height = std::max(1, std::abs(font.height));
    drawn.weight = font.bold ? platform::kWeightBold : platform::kWeightNormal;
    drawn.italic = font.italic != 0;
    drawn.underline = font.underline != 0;
    drawn.strikeOut = font.strikeOut != 0;
    return platform::screenFont(drawn);
}

// What the user changed in the font chooser; whatever was left as it opened stays as the text
// has it (a face that is not installed opens on the family drawn in its place and stays).
void takeChoice(FontDescription& font, const QFont& opened, const QFont& chosen)
{
    // Compares with the font the dialog opened on, not with the stored description. When nothing
    // changed, a substituted family or a rounded size is therefore not written back into the text.
    if (sameFontChoice(chosen, opened))
        return;
    if (chosen.family() != opened.family())
        font.face = chosen.family().toStdString();
    if (chosen.pointSize() != opened.pointSize()) {
        // The new size is stored as a negative pixel height, which drawnFont turns positive again.
        // The width is cleared with it, because a width kept from the old size would no longer fit
        // the new height.
        font.height = -std::max(1, QFontInfo(chosen).pixelSize());
        font.width = 0;
    }
    // From here on the style is taken over whole, whichever part of the font changed. Only the
    // exact weight Bold counts as bold; a DemiBold choice is stored as 0.
    font.bold = chosen.weight() == QFont::Bold ? 1 : 0;
    font.italic = chosen.italic() ? 1 : 0;
    font.underline = chosen.underline() ? 1 : 0;
    font.strikeOut = chosen.strikeOut() ? 1 : 0;
    font.styleName = chosen.styleName().toStdString();
}

// Qt's font chooser stands in for the system's, opened on the font the text is drawn with; its
// colour comes from the colour chooser beside it, kept in FontChooserColor.
FontChooser& fontChooser()
{
    static FontChooser chooser = [](FontDescription& font) {
        // The opened font is kept as the baseline for takeChoice, which needs both it and the
        // result to tell what the user really changed.
        const QFont opened = dialogFontOf(drawnFont(font));
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, opened);
        if (!ok)
            return false;
        // The colour chooser follows once the font is accepted. Cancelling it keeps the colour
        // already in FontChooserColor, and the font choice still counts as OK.
        const std::optional<ColorValue> colour = colorChooser()(FontChooserColor(), StyleCustomColors());
        if (colour)
            FontChooserColor() = *colour;
        takeChoice(font, opened, chosen);
        return true;
    };
    return chooser;
}

// Opens the colour chooser on one colour; the dialog answers help for the chooser meanwhile.
void chooseColour(platform::Dialog& dialog, ColorValue& colour)
{
    // The dialog's own help context is saved first and put back in both places after the chooser
    // closes, whether or not a colour was picked. The colour is written only on a pick.
    const int own = dialog.helpContext();
    SetApplicationHelpContext(kColorChooserHelp);
    dialog.setHelpContext(kColorChooserHelp);
    const std::optional<ColorValue> chosen = colorChooser()(colour, StyleCustomColors());
    dialog.setHelpContext(own);
    SetApplicationHelpContext(own);
    if (chosen)
        colour = *chosen;
}

// The font chooser of every text and axis dialog: on OK the font with the colour picked in it.
bool ChooseTextFont(platform::Dialog& dialog, FontDescription& font, bool tracksOpen)
{
    // With tracksOpen set, the dialog answers the chooser's help context while it is open. The old
    // context is restored before the result is tested, so the cancel path gets it back too.
    const int own = dialog.helpContext();
    if (tracksOpen)
        dialog.setHelpContext(kFontChooserHelp);
    // FontChooserColor has to be loaded before the chooser runs, since the chooser opens its
    // colour part on that value. Without this it would start from the colour of whichever text was
    // edited last.
    FontChooserColor() = font.colour;
    // The chooser works on a copy, so the caller's font keeps its old content when the user
    // cancels.
    FontDescription chosen = font;
    const bool ok = fontChooser()(chosen);
    dialog.setHelpContext(own);
    if (!ok)
        return false;
    chosen.colour = FontChooserColor();
    font = chosen;
    return true;
}

void sliderStep(platform::DialogItem* slider, int position)
{
    if (slider)
        slider->setPos(std::clamp(position, kSliderMin, kSliderMax));
}

// Stored values outside 1 to 10 are pulled into the range for display: 0 shows as 1 and 14 as 10.
// The member itself changes when onOK reads the slider back.
void initSlider(platform::Dialog& dialog, int position)
{
    if (auto* slider = dialog.getDlgItem(kSlider)) {
        slider->setRange(kSliderMin, kSliderMax);
        // Page keys and clicks beside the handle step by two widths, not across the whole range.
        slider->setSteps(1, kSliderPageStep);
        slider->setPos(std::clamp(position, kSliderMin, kSliderMax));
        slider->show(true);
    }
}

// Without a slider in the dialog the fallback is returned as it is, unclamped, so a stored value
// survives.
int sliderPos(platform::Dialog& dialog, int fallback)
{
    auto* slider = dialog.getDlgItem(kSlider);
    return slider ? std::clamp(slider->pos(), kSliderMin, kSliderMax) : fallback;
}

void enableItem(platform::Dialog& dialog, int id, bool on)
{
    if (auto* item = dialog.getDlgItem(id))
        item->enable(on);
}

// The colour button and the width or size slider of the line and point dialogs; true when the
// event was theirs.
bool colourOrSlider(platform::Dialog& dialog, int id, platform::Notification code, ColorValue& colour, int value)
{
    // The colour goes straight into the caller's field. The slider branch merely re-seats the
    // handle within its range; the new width or size stays in the control until onOK fetches it
    // with sliderPos.
    if (id == kColorButton) {
        chooseColour(dialog, colour);
        return true;
    }
    if (id == kSlider || code == platform::Notification::Scroll) {
        sliderStep(dialog.getDlgItem(kSlider), sliderPos(dialog, value));
        return true;
    }
    return false;
}

// Builds picture names with a number that counts from 1, so callers pass the choice plus one:
// numbered("LINE", 3) gives "LINE3".
std::string numbered(const char* stem, int n)
{
    return std::string(stem) + std::to_string(n);
}

} // namespace

// One set shared by every dialog for the life of the program. The table gives the starting
// colours; the default chooser overwrites them with what the user leaves in its custom cells.
std::array<ColorValue, 16>& StyleCustomColors()
{
    static std::array<ColorValue, 16> colours{
        rgbValue(251, 102, 102), rgbValue(252, 209, 97),  rgbValue(138, 250, 78),  rgbValue(137, 252, 215),
        rgbValue(115, 118, 253), rgbValue(190, 126, 254), rgbValue(252, 129, 181), rgbValue(255, 172, 174),
        rgbValue(219, 4, 4),     rgbValue(230, 197, 64),  rgbValue(142, 202, 43),  rgbValue(55, 198, 126),
        rgbValue(47, 57, 251),   rgbValue(131, 77, 198),  rgbValue(204, 64, 201),  rgbValue(191, 64, 99)};
    return colours;
}

// Side channel between a font chooser and its caller: the caller stores the text's colour here
// before the call and reads the picked one afterwards. The value stays between calls, so it must
// be set anew each time.
ColorValue& FontChooserColor()
{
    static ColorValue colour = 0;
    return colour;
}

// Returns the chooser that was in place, so a caller can put it back later. An empty function
// changes nothing, which makes it a way to read the current chooser and keeps the slot callable.
ColorChooser setColorChooser(ColorChooser chooser)
{
    ColorChooser previous = colorChooser();
    if (chooser)
        colorChooser() = std::move(chooser);
    return previous;
}

// Works as setColorChooser does, for fonts. A replacement has to keep the same contract: return
// false on cancel, and leave the colour in FontChooserColor.
FontChooser setFontChooser(FontChooser chooser)
{
    FontChooser previous = fontChooser();
    if (chooser)
        fontChooser() = std::move(chooser);
    return previous;
}

// Calls the chooser without the colour handling of ChooseTextFont. The caller has to fill
// FontChooserColor beforehand and copy it into font.colour afterwards.
bool runFontChooser(FontDescription& font)
{
    return fontChooser()(font);
}

// Compares the whole name without regard to case: "Courier" matches, "Courier New" does not.
// CFontFaceDialog uses the answer to withhold vertical text.
bool isRasterFace(std::string_view face)
{
    std::string upper(face);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* raster : {"SYSTEM", "SMALL FONTS", "COURIER", "FIXEDSYS", "MS SANS SERIF", "MS SERIF"})
        if (upper == raster)
            return true;
    return false;
}

int styleNameId(bool bold, bool italic)
{
    if (bold && italic)
        return 3418;
    if (bold)
        return 3419;
    return italic ? 3420 : 3421;
}

// Packs the four style flags into bits: bold 1, italic 2, strike-out 4, underline 8. Bold and
// underlined text gives 1 + 8 = 9. fontOfStyleWord reads the same bits, so the two must change
// together.
int fontStyleWord(const FontDescription& font)
{
    return (font.bold ? 1 : 0) + (font.italic ? 2 : 0) + (font.strikeOut ? 4 : 0) + (font.underline ? 8 : 0);
}

// Reverses fontStyleWord: word 6 gives italic and strike-out, with bold and underline off. Higher
// bits are ignored, and the style name is looked up from bold and italic alone.
FontDescription fontOfStyleWord(const std::string& face, int height, int word, ColorValue colour)
{
    FontDescription font;
    font.face = face;
    font.height = height;
    font.width = 0;
    font.bold = word & 1;
    font.italic = (word >> 1) & 1;
    font.strikeOut = (word >> 2) & 1;
    font.underline = (word >> 3) & 1;
    font.styleName = LoadResString(styleNameId(font.bold != 0, font.italic != 0));
    font.colour = colour;
    return font;
}

// Walks the text once, keeping flags for what the next character may be. With '.' as decimal, "
// -1.5E-3 " passes, while "1 2", "- 5", "1.2.3", "1E2.5" and "1,000" fail. A false return leaves
// value untouched.
bool ParseAxisNumberText(std::string_view text, char decimal, double& value)
{
    bool blankAllowed = true, signAllowed = true, pointAllowed = true, digitAllowed = true, leading = true;
    bool exponentAllowed = false, inExponent = false, pointSeen = false, digitSeen = false;
    for (const char c : text) {
        if (c == ' ') {
            if (!blankAllowed)
                return false;
            // Blanks before the number change nothing. A blank after it has begun closes it, so
            // that further blanks alone may follow.
            if (!leading)
                signAllowed = digitAllowed = exponentAllowed = pointAllowed = false;
        } else if (c == '+' || c == '-') {
            if (!signAllowed)
                return false;
            blankAllowed = signAllowed = leading = false;
            if (inExponent)
                exponentAllowed = pointAllowed = false;
            else
                pointAllowed = exponentAllowed = true;
        } else if (c >= '0' && c <= '9') {
            if (!digitAllowed)
                return false;
            signAllowed = leading = false;
            blankAllowed = digitSeen = true;
            if (inExponent) {
                pointAllowed = exponentAllowed = false;
            } else {
                exponentAllowed = true;
                // A digit allows a decimal character as long as none has been seen, so "12." is
                // fine and the second point of "1.2.3" is refused.
                pointAllowed = !pointSeen;
            }
        } else if (c == 'E' || c == 'e') {
            if (!exponentAllowed)
                return false;
            // Directly after the exponent letter a sign or digit may come, but no blank and no
            // decimal character. Since inExponent stays set, the digits that follow keep a second
            // E or a point out.
            blankAllowed = exponentAllowed = pointAllowed = false;
            signAllowed = inExponent = true;
        } else if (c == decimal) {
            if (!pointAllowed)
                return false;
            signAllowed = pointAllowed = leading = false;
            exponentAllowed = blankAllowed = pointSeen = true;
        } else {
            return false;
        }
    }
    // Text without a single digit, such as an empty field, "-" or ".", passes the loop and is
    // refused here.
    if (!digitSeen)
        return false;
    // The conversion gets the same decimal character the loop checked against. With the settings'
    // own character, accepted text could be read as a different number.
    IntlSettings intl = intlSettings();
    intl.decimal = decimal;
    std::string copy(text);
    value = ParseLocaleNumber(copy, intl);
    return true;
}

// ---- ChoiceRow ------------------------------------------------------------------------------

void ChoiceRow::attach(platform::Dialog& dialog, const int* ids, int count)
{
    // Must run before release, select or loadFamily, which reach the buttons through the dialog
    // pointer kept here. The row does not own the dialog. A count beyond the capacity of ids_ is
    // cut down to it.
    dialog_ = &dialog;
    count_ = std::min(count, static_cast<int>(ids_.size()));
    std::copy_n(ids, count_, ids_.begin());
    // The pictures' greys are drawn in the system's colours, and again when those change.
    for (int k = 0; k < count_; ++k)
        if (auto* item = dialog.getDlgItem(ids_[static_cast<std::size_t>(k)])) {
            item->loadCaptionBitmaps(true);
            item->setSystemColourHandler([item] { item->reloadBitmaps(); });
        }
}

// Answers -1 for an id outside the row, which the command handlers use to tell its buttons from
// other controls.
int ChoiceRow::indexOf(int id) const
{
    for (int k = 0; k < count_; ++k)
        if (ids_[static_cast<std::size_t>(k)] == id)
            return k;
    return -1;
}

// Unpresses the old button, stores the new index and presses the new one: with "LINE", current 0
// and id 369, LINE1 is released and LINE3 pressed. False means a foreign id or the button already
// chosen, so callers skip follow-up work. A current of -1 is fine, since release ignores it.
bool ChoiceRow::choose(int id, int& current, const char* stem)
{
    const int k = indexOf(id);
    if (k < 0 || k == current)
        return false;
    release(current, numbered(stem, current + 1));
    current = k;
    select(k, numbered(stem, k + 1), true);
    return true;
}

// Gives button k the pictures named base plus U, D and F, and X when disabled is set. An index
// outside the row is ignored here and in release and select, so callers may pass an unset choice.
void ChoiceRow::loadFamily(int k, const std::string& base, bool disabled)
{
    if (k < 0 || k >= count_)
        return;
    if (auto* item = dialog_->getDlgItem(id(k))) {
        item->loadBitmaps(base + "U", base + "D", base + "F", disabled ? base + "X" : std::string(), true);
        item->widget()->update();
    }
}

void ChoiceRow::release(int k, const std::string& base)
{
    if (k < 0 || k >= count_)
        return;
    if (auto* item = dialog_->getDlgItem(id(k))) {
        item->loadBitmaps(base + "U", base + "D", base + "F", {}, true);
        item->widget()->update();
    }
}

// A chosen button looks pressed because the D picture also takes the place of the U picture;
// release undoes this by loading U again. At most one button of a row should be in this state.
void ChoiceRow::select(int k, const std::string& base, bool focus)
{
    if (k < 0 || k >= count_)
        return;
    if (auto* item = dialog_->getDlgItem(id(k))) {
        item->loadBitmaps(base + "D", base + "D", base + "FD", {}, true);
        item->widget()->update();
        if (focus)
            item->setFocus();
    }
}

// ---- Line, point and fill -------------------------------------------------------------------

CLineStyleDialog::CLineStyleDialog() : platform::Dialog(programDialogResources(), 756) {}

// The slider and its companion controls are usable for line type 0 alone; onInitDialog and
// onCommand both apply that rule.
void CLineStyleDialog::enableWidth(bool on)
{
    enableItem(*this, kSlider, on);
    for (const int id : kLineWidthControls)
        enableItem(*this, id, on);
}

bool CLineStyleDialog::onInitDialog()
{
    setHelpContext(6551);
    SetApplicationHelpContext(6551);
    platform::Dialog::onInitDialog();
    row_.attach(*this, kLineButtons, 5);
    // A stored type outside 0 to 4 leaves every button unpressed and the width disabled, until the
    // user clicks one.
    if (m_nLineType >= 0 && m_nLineType < 5)
        row_.select(m_nLineType, numbered("LINE", m_nLineType + 1), true);
    enableWidth(m_nLineType == 0);
    initSlider(*this, m_nWidth);
    // The chosen button was given the focus above, and false is returned. The grid and marker
    // dialogs select without focus and return true.
    return false;
}

void CLineStyleDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (colourOrSlider(*this, id, code, m_color, m_nWidth))
        return;
    // The width controls follow the type, and need an update only when the choice really changed.
    if (row_.choose(id, m_nLineType, "LINE"))
        enableWidth(m_nLineType == 0);
}

void CLineStyleDialog::onOK()
{
    // The slider is read here and not while it moves, so a cancelled dialog leaves m_nWidth as it
    // was.
    m_nWidth = sliderPos(*this, m_nWidth);
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

CPointStyleDialog::CPointStyleDialog() : platform::Dialog(programDialogResources(), 755) {}

void CPointStyleDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(107, m_bFilled);
}

bool CPointStyleDialog::onInitDialog()
{
    setHelpContext(6574);
    SetApplicationHelpContext(6574);
    platform::Dialog::onInitDialog();
    row_.attach(*this, kPointButtons, 8);
    if (m_nSymbol >= 0 && m_nSymbol < 8)
        row_.select(m_nSymbol, numbered("POINT", m_nSymbol + 1), true);
    enableItem(*this, kSlider, true);
    initSlider(*this, m_nSize);
    return false;
}

void CPointStyleDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (colourOrSlider(*this, id, code, m_color, m_nSize))
        return;
    row_.choose(id, m_nSymbol, "POINT");
}

void CPointStyleDialog::onOK()
{
    // As with the line width, the size is fetched from the slider on OK and not earlier.
    m_nSize = sliderPos(*this, m_nSize);
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

CFillPatternDialog::CFillPatternDialog() : platform::Dialog(programDialogResources(), 114) {}

void CFillPatternDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(176, m_nColorTarget);
}

bool CFillPatternDialog::onInitDialog()
{
    setHelpContext(6528);
    SetApplicationHelpContext(6528);
    platform::Dialog::onInitDialog();
    row_.attach(*this, kFillButtons, 8);
    if (m_nPattern >= 0 && m_nPattern < 8)
        row_.select(m_nPattern, numbered("FILL", m_nPattern + 1), true);
    // With the outline locked its radio is disabled, so the colour button keeps working on the
    // fill.
    if (m_bOutlineLocked)
        enableItem(*this, 177, false);
    return false;
}

void CFillPatternDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id == 176 || id == 177) {
        // The target is recorded at the click, because the colour button may be pressed next and
        // reads m_nColorTarget at once to pick the field to edit.
        m_nColorTarget = id == 176 ? 0 : 1;
        return;
    }
    if (id == kColorButton) {
        chooseColour(*this, m_nColorTarget == 0 ? m_fillColor : m_outlineColor);
        return;
    }
    row_.choose(id, m_nPattern, "FILL");
}

// ---- Grid and frame -------------------------------------------------------------------------

CGridStyleDialog::CGridStyleDialog() : platform::Dialog(programDialogResources(), 208) {}

// Each family has five consecutive pictures: family 2, row 3 gives 5 * 2 + 3 + 1, so GRID14.
// Family 3, meaning no grid, falls back to the pictures of family 0.
std::string CGridStyleDialog::base(int row) const
{
    const int family = m_nFamily >= 0 && m_nFamily <= 2 ? m_nFamily : 0;
    return numbered("GRID", 5 * family + row + 1);
}

bool CGridStyleDialog::onInitDialog()
{
    setHelpContext(6537);
    SetApplicationHelpContext(6537);
    platform::Dialog::onInitDialog();
    row_.attach(*this, kGridButtons, 5);
    if (m_nRow >= 0 && m_nRow < 5)
        row_.select(m_nRow, base(m_nRow), false);
    if (m_nFamily >= 0 && m_nFamily <= 2) {
        if (auto* radio = getDlgItem(kFamilyRadios[m_nFamily]))
            radio->setCheck(1);
        if (m_nFamily != 0)
            applyFamily(m_nFamily);
    } else {
        if (auto* radio = getDlgItem(kNoGridRadio))
            radio->setCheck(1);
        // Without a grid no row is chosen: the row's button loses its pressed look.
        if (m_nRow >= 0 && m_nRow < 5)
            row_.release(m_nRow, base(m_nRow));
        // Any family outside 0 to 2 becomes 3, the single value this dialog hands back for no
        // grid.
        m_nFamily = 3;
        for (const int id : kGridButtons)
            enableItem(*this, id, false);
        enableItem(*this, kGridCompanion, false);
    }
    return true;
}

// The order matters because base() reads m_nFamily: the release before the assignment names the
// old family's picture, and the loads after it name the new one. The chosen row is pressed last,
// since loadFamily resets all five buttons. An invalid row is shown as row 0.
void CGridStyleDialog::applyFamily(int family)
{
    const int row = m_nRow >= 0 && m_nRow < 5 ? m_nRow : 0;
    row_.release(row, base(row));
    m_nFamily = family;
    for (const int id : kGridButtons)
        enableItem(*this, id, true);
    enableItem(*this, kGridCompanion, true);
    for (int k = 0; k < 5; ++k)
        row_.loadFamily(k, base(k), true);
    row_.select(row, base(row), false);
}

void CGridStyleDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id == kColorButton) {
        chooseColour(*this, m_gridColor);
        return;
    }
    for (int f = 0; f < 3; ++f)
        if (id == kFamilyRadios[f]) {
            applyFamily(f);
            return;
        }
    if (id == kNoGridRadio) {
        if (m_nFamily <= 2)
            row_.release(m_nRow, base(m_nRow));
        // m_nRow is left alone, so picking a family again brings the former row back through
        // applyFamily.
        m_nFamily = 3;
        for (const int button : kGridButtons)
            enableItem(*this, button, false);
        enableItem(*this, kGridCompanion, false);
        return;
    }
    const int k = row_.indexOf(id);
    if (k < 0 || k == m_nRow)
        return;
    row_.release(m_nRow, base(m_nRow));
    m_nRow = k;
    row_.select(k, base(k), false);
}

CMarkerStyleDialog::CMarkerStyleDialog() : platform::Dialog(programDialogResources(), 207) {}

// Frame mode 1 uses the second set of three pictures: style 2 is MARK3 in mode 0 and MARK6 in mode
// 1. A mode change therefore needs the marks loaded again.
std::string CMarkerStyleDialog::markBase(int style) const
{
    return numbered("MARK", style + 1 + (m_nFrameMode == 1 ? 3 : 0));
}

void CMarkerStyleDialog::loadMarks()
{
    for (int k = 0; k < 3; ++k)
        marks_.loadFamily(k, markBase(k), true);
}

// Brings the mark buttons in line with the current item. Items 0 to 2 each have a mark style;
// items 3 and 4 have none, so the buttons are disabled and m_nMarkStyle must not be indexed with
// them.
void CMarkerStyleDialog::refreshMarks()
{
    if (m_bMarksLocked)
        return;
    if (m_nItem >= 3) {
        for (const int id : kMarkButtons)
            enableItem(*this, id, false);
        enableItem(*this, kMarkCompanion, false);
        return;
    }
    for (const int id : kMarkButtons)
        enableItem(*this, id, true);
    enableItem(*this, kMarkCompanion, true);
    // shownMark_ remembers which button is drawn pressed, or -1 for none. It is kept while an item
    // without marks is current, so the right button is released once an axis is chosen again.
    if (shownMark_ >= 0)
        marks_.release(shownMark_, markBase(shownMark_));
    const int style = m_nMarkStyle[static_cast<std::size_t>(m_nItem)];
    shownMark_ = style >= 0 && style <= 2 ? style : -1;
    if (shownMark_ >= 0)
        marks_.select(shownMark_, markBase(shownMark_), false);
}

bool CMarkerStyleDialog::onInitDialog()
{
    // Starts on the first enabled axis: flags 0, 1, 1 give item 1. With no axis enabled it starts
    // on item 3, which has no mark style.
    m_nItem = m_bAxisEnabled[0] ? 0 : m_bAxisEnabled[1] ? 1 : m_bAxisEnabled[2] ? 2 : 3;
    setHelpContext(6505);
    SetApplicationHelpContext(6505);
    platform::Dialog::onInitDialog();
    modes_.attach(*this, kModeButtons, 2);
    if (m_nFrameMode == 0 || m_nFrameMode == 1)
        modes_.select(m_nFrameMode, numbered("MODE", m_nFrameMode + 1), false);
    marks_.attach(*this, kMarkButtons, 3);
    if (m_nFrameMode == 1)
        loadMarks();
    const int style = m_nItem >= 3 ? 0 : m_nMarkStyle[static_cast<std::size_t>(m_nItem)];
    shownMark_ = style >= 0 && style <= 2 ? style : -1;
    if (shownMark_ >= 0)
        marks_.select(shownMark_, markBase(shownMark_), false);
    for (int k = 0; k < 3; ++k)
        enableItem(*this, kItemRadios[k], m_bAxisEnabled[static_cast<std::size_t>(k)] != 0);
    if (auto* radio = getDlgItem(kItemRadios[m_nItem]))
        radio->setCheck(1);
    if (m_bGridLocked)
        enableItem(*this, kGridButton, false);
    if (m_bFrameLocked)
        for (const int id : kModeButtons)
            enableItem(*this, id, false);
    if (m_bMarksLocked)
        for (const int id : kMarkButtons)
            enableItem(*this, id, false);
    else if (m_nItem >= 3)
        refreshMarks();
    return true;
}

void CMarkerStyleDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    for (int k = 0; k < 5; ++k)
        if (id == kItemRadios[k]) {
            m_nItem = k;
            refreshMarks();
            return;
        }
    if (id == kColorButton) {
        // Colours exist for all five items, so unlike the mark styles they are indexed without a
        // check for item 3 or 4.
        chooseColour(*this, m_colors[static_cast<std::size_t>(m_nItem)]);
        return;
    }
    if (id == kGridButton) {
        // The grid dialog works on copies of the three grid fields, and they are taken back on OK
        // alone.
        CGridStyleDialog grid;
        grid.m_gridColor = m_gridColor;
        grid.m_nFamily = m_nGridFamily;
        grid.m_nRow = m_nGridRow;
        if (grid.doModal() == 1) {
            m_gridColor = grid.m_gridColor;
            m_nGridFamily = grid.m_nFamily;
            m_nGridRow = grid.m_nRow;
        }
        // The grid dialog set the application's help context to its own, so this dialog's is
        // restored on either outcome.
        setHelpContext(6505);
        SetApplicationHelpContext(6505);
        return;
    }
    if (const int mode = modes_.indexOf(id); mode >= 0) {
        if (mode == m_nFrameMode)
            return;
        if (m_nFrameMode == 0 || m_nFrameMode == 1)
            modes_.release(m_nFrameMode, numbered("MODE", m_nFrameMode + 1));
        // The old mode button is released before this, while m_nFrameMode still names it.
        // loadMarks has to come after, because markBase takes the picture set from the mode; it
        // also draws every mark unpressed, so the shown one is pressed again.
        m_nFrameMode = mode;
        modes_.select(mode, numbered("MODE", mode + 1), false);
        loadMarks();
        if (!m_bMarksLocked && m_nItem < 3 && shownMark_ >= 0)
            marks_.select(shownMark_, markBase(shownMark_), false);
        refreshMarks();
        return;
    }
    if (const int k = marks_.indexOf(id); k >= 0 && m_nItem < 3) {
        // A reference into the array, so the assignment below stores the new style for this item
        // and leaves the other axes alone.
        int& style = m_nMarkStyle[static_cast<std::size_t>(m_nItem)];
        if (style == k)
            return;
        if (shownMark_ >= 0)
            marks_.release(shownMark_, markBase(shownMark_));
        style = k;
        shownMark_ = k;
        marks_.select(k, markBase(k), false);
    }
}

// ---- Texts ----------------------------------------------------------------------------------

CFontFaceDialog::CFontFaceDialog() : platform::Dialog(programDialogResources(), 123) {}

void CFontFaceDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(141, m_strText);
    dx.radio(176, m_nOrientation);
}

bool CFontFaceDialog::onInitDialog()
{
    setHelpContext(6613);
    SetApplicationHelpContext(6613);
    platform::Dialog::onInitDialog();
    // Vertical text is withheld when the caller locks it or when the face is one of the raster
    // fonts.
    if (m_bVerticalLocked || isRasterFace(m_font.face))
        enableItem(*this, 177, false);
    return true;
}

void CFontFaceDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id != kFontButton)
        return;
    // Brings the typed text and the orientation from the controls into the fields before the
    // chooser runs.
    updateData(true);
    if (!ChooseTextFont(*this, m_font, true))
        return;
    // The new face may have switched between raster and other fonts, so whether vertical text is
    // allowed is decided again.
    if (!m_bVerticalLocked && !isRasterFace(m_font.face)) {
        enableItem(*this, 177, true);
        return;
    }
    // Field and radios are set by hand together; changing the field alone would leave the vertical
    // button checked on screen.
    m_nOrientation = 0;
    if (auto* across = getDlgItem(176))
        across->setCheck(1);
    if (auto* up = getDlgItem(177)) {
        up->setCheck(0);
        up->enable(false);
    }
}

CTextEntriesDialog::CTextEntriesDialog() : platform::Dialog(programDialogResources(), 377)
{
    setHelpContext(6632);
}

bool CTextEntriesDialog::onInitDialog()
{
    SetApplicationHelpContext(6632);
    return platform::Dialog::onInitDialog();
}

void CTextEntriesDialog::doDataExchange(platform::DataExchange& dx)
{
    // Line k is bound to the k-th id in kEntryFields, so kLines must not exceed the 21 ids of that
    // table.
    for (int k = 0; k < kLines; ++k)
        dx.text(kEntryFields[k], m_lines[static_cast<std::size_t>(k)]);
}

void CTextEntriesDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id == kFontButton)
        ChooseTextFont(*this, m_font, false);
}

// ---- Axes -----------------------------------------------------------------------------------

CAxisScalingDialog::CAxisScalingDialog() : platform::Dialog(programDialogResources(), 824) {}

void CAxisScalingDialog::refuse(int messageId)
{
    ShowWarningById(messageId);
}

// The limit is stored only when the text parses; unreadable text leaves the earlier value.
// ParseAxisDate behaves the same way.
bool CAxisScalingDialog::ParseAxisNumber(const std::string& text, int which)
{
    double value = 0.0;
    if (!ParseAxisNumberText(text, platform::localeDecimalCharacter(), value))
        return false;
    store(which, value);
    return true;
}

bool CAxisScalingDialog::ParseAxisDate(const std::string& text, int which)
{
    const double value = ParseValueByType(text, m_typeLetter);
    // The value -32768 marks text that could not be read as the axis's type.
    if (value == -32768.0)
        return false;
    store(which, value);
    return true;
}

// Argument which is 0 for the start and 1 for the end. The limits are compared on the second call
// only, so the start must be parsed first.
bool CAxisScalingDialog::ParseAxisLimit(const std::string& text, int which)
{
    const bool ok = m_bDateAxis ? ParseAxisDate(text, which) : ParseAxisNumber(text, which);
    if (!ok) {
        refuse(which == 0 ? 1047 : 1048);
        return false;
    }
    // Written as a negated comparison so that equal limits and a NaN are refused as well.
    if (which == 1 && !(m_to > m_from)) {
        refuse(1049);
        return false;
    }
    return true;
}

void CAxisScalingDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(107, m_bHold);
    dx.check(108, m_bNoLabelFactor);
    dx.check(109, m_bLogarithmic);
    dx.check(110, m_bVerticalLabels);
    // The limits are exchanged as text because they may be dates; onOK turns them into numbers.
    dx.text(141, m_strFrom);
    dx.text(142, m_strTo);
    dx.number(143, m_by);
    dx.validateRange(m_by, 0.0, 1e200);
    dx.integer(144, m_nLabelWord);
    dx.validateRange(m_nLabelWord, records::kTickThinningLimits.low, records::kTickThinningLimits.high);
}

bool CAxisScalingDialog::onInitDialog()
{
    setHelpContext(42579);
    SetApplicationHelpContext(42579);
    // The limits get their text before the base onInitDialog runs: a date label on a date axis,
    // otherwise a number written with FormatNumber's argument 16.
    m_strFrom = m_bDateAxis ? FormatDateLabel(m_from, m_typeLetter) : FormatNumber(m_from, 16);
    m_strTo = m_bDateAxis ? FormatDateLabel(m_to, m_typeLetter) : FormatNumber(m_to, 16);
    platform::Dialog::onInitDialog();
    enableItem(*this, 110, m_bXLabelOption != 0);
    if (m_bLogNotAllowed)
        enableItem(*this, 109, false);
    if (m_bDateAxis) {
        enableItem(*this, 108, false);
        enableItem(*this, 109, false);
    }
    return true;
}

void CAxisScalingDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id == kFontButton)
        ChooseTextFont(*this, m_font, true);
}

// Checks in order: field ranges, the two limits, the step, the number of ticks, then the
// logarithm. A refusal keeps the dialog open, though limits already parsed stay stored, so callers
// should use the fields only after a result of 1.
void CAxisScalingDialog::onOK()
{
    if (!updateData(true))
        return;
    if (!ParseAxisLimit(m_strFrom, 0) || !ParseAxisLimit(m_strTo, 1))
        return;
    // The field check lets 0 through, but a step of 0 would divide by zero in the tick count
    // below.
    if (!(m_by > 0.0)) {
        refuse(1050);
        return;
    }
    const double noFactorAtOpening = m_openLabelFactor == 0.0 ? 1.0 : 0.0;
    // True when the axis opened logarithmic and the sole change among these values is that the
    // logarithm was switched off. The tick limit is then not applied to limits and a step the user
    // did not touch.
    const bool unchanged = m_bWasLogarithmic && !m_bLogarithmic && m_from == m_openFrom && m_to == m_openTo &&
                           m_by == m_openBy && static_cast<double>(m_bNoLabelFactor) == noFactorAtOpening;
    // Counts the steps rounded up plus the starting tick: 0 to 10 by 3 gives 4 + 1 = 5. A
    // logarithmic axis is exempt.
    if (!unchanged && !m_bLogarithmic && std::ceil((m_to - m_from) / m_by) + 1.0 > kMaxTicks) {
        refuse(1024);
        return;
    }
    // A logarithm needs a positive start; the end is then positive too, as it was already found to
    // be larger.
    if (!unchanged && m_bLogarithmic && !(m_from > 0.0)) {
        refuse(1023);
        return;
    }
    SetApplicationHelpContext(0);
    endDialog(1);
}

CGraphTextDialog::CGraphTextDialog() : platform::Dialog(programDialogResources(), 825) {}

void CGraphTextDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(261, m_strLabels);
    dx.check(107, m_bVerticalLabels);
    dx.validateMaxChars(m_strLabels, 32704);
    dx.integer(141, m_nLabelWord);
    dx.validateRange(m_nLabelWord, records::kTickThinningLimits.low, records::kTickThinningLimits.high);
}

bool CGraphTextDialog::onInitDialog()
{
    setHelpContext(42580);
    SetApplicationHelpContext(42580);
    platform::Dialog::onInitDialog();
    enableItem(*this, 107, m_bXLabelOption != 0);
    return true;
}

void CGraphTextDialog::onOK()
{
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

void CGraphTextDialog::onCommand(int id, platform::Notification code)
{
    // Only a click chooses: the focus that moves onto a button chooses nothing.
    if (code != platform::Notification::Clicked && code != platform::Notification::Scroll)
        return;
    if (id == kFontButton)
        ChooseTextFont(*this, m_font, true);
}

// Splits the typed text into exactly count labels, dropping carriage returns: "Jan\r\nFeb" with
// count 3 gives "Jan", "Feb" and an empty label. Blank lines in between stay as empty labels, so
// later ones keep their tick.
std::vector<std::string> CGraphTextDialog::labels(int count, bool& cut) const
{
    // A text line of a graph holds 80 characters with its end.
    constexpr std::size_t kLabelLength = 79;
    std::vector<std::string> typed;
    std::string line;
    for (const char c : m_strLabels) {
        if (c == '\n') {
            typed.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    // The last line needs no line end to be a label.
    if (!line.empty())
        typed.push_back(line);
    // Surplus lines are dropped before the lengths are checked, so they do not set cut; that flag
    // reports shortened labels alone. A negative count gives an empty list.
    typed.resize(static_cast<std::size_t>(std::max(0, count)));
    cut = false;
    for (std::string& label : typed)
        if (label.size() > kLabelLength) {
            label.resize(kLabelLength);
            cut = true;
        }
    return typed;
}

// Meant to follow a call of labels() that set cut.
void ReportLabelsCut()
{
    ShowInfoById(resource_ids::wexlar::kTickLabelsCut);
}

// The stored type folds symbol and fill into one number: 1 to 8 are open symbols, 9 is symbol 0
// filled, and 10 to 13 are symbols 4 to 7 filled. Type 12 opens as symbol 6 filled and returns as
// 7 + 5 = 12. Attributes not edited here are kept from the copy.
std::optional<lumira::ElementAttributes> ChoosePointStyle(const lumira::ElementAttributes& element)
{
    lumira::ElementAttributes d = element;
    CPointStyleDialog dialog;
    dialog.m_color = d[1];
    dialog.m_nSize = d[3];
    const int type = d[2];
    if (type >= 1 && type <= 8)
        dialog.m_nSymbol = type - 1;
    else if (type == 9)
        dialog.m_nSymbol = 0;
    else if (type >= 10 && type <= 13)
        dialog.m_nSymbol = type - 6;
    dialog.m_bFilled = type > 8 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return std::nullopt;
    int code = dialog.m_nSymbol + 1;
    // Only the circle and the last four symbols have a filled form.
    if (dialog.m_bFilled) {
        if (code == 1)
            code = 9;
        else if (code >= 5 && code <= 8)
            code += 5;
    }
    d[1] = dialog.m_color, d[2] = code, d[3] = dialog.m_nSize;
    return d;
}

std::optional<lumira::ElementAttributes> ChooseLineStyle(const lumira::ElementAttributes& element)
{
    lumira::ElementAttributes d = element;
    CLineStyleDialog dialog;
    dialog.m_color = d[1];
    // The stored type counts from 1 and the dialog from 0. A stored 0 becomes -1, presses no
    // button, and returns as 0 if the user picks none.
    dialog.m_nLineType = d[2] - 1;
    dialog.m_nWidth = d[3];
    if (dialog.doModal() != platform::kIdOk)
        return std::nullopt;
    d[1] = dialog.m_color, d[2] = dialog.m_nLineType + 1, d[3] = dialog.m_nWidth;
    return d;
}

std::optional<lumira::ElementAttributes> ChooseFillStyle(const lumira::ElementAttributes& element, bool outlineLocked)
{
    lumira::ElementAttributes d = element;
    CFillPatternDialog dialog;
    dialog.m_fillColor = d[1];
    dialog.m_outlineColor = d[3];
    // Unlike line types, the pattern number is stored from 0 just as the dialog uses it, so
    // nothing is added or taken away.
    dialog.m_nPattern = d[2];
    dialog.m_bOutlineLocked = outlineLocked ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return std::nullopt;
    d[1] = dialog.m_fillColor;
    d[2] = dialog.m_nPattern;
    // Series 19 draws its outline in its fill colour.
    d[3] = d[5] == 19 ? dialog.m_fillColor : dialog.m_outlineColor;
    return d;
}

} // namespace orvan
