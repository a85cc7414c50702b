/*
 * Edits the look of a pane's graph through modal dialogs, and builds the context menu that offers
 * those edits. runStyleCommand dispatches a command id to a handler, which gets the marked element
 * from readSelectedElement as an integer array d, a text buffer and axis values. Once the dialog
 * is confirmed, the handler saves the old element with remember, changes d and the matching fields
 * of the pane's record, and sends the element to the engine with drawChange. The undo store is a
 * single object shared by the panes, so it also holds the item and graph numbers that tie it to
 * one of them. The meaning of d's entries depends on the element kind in d[0]: d[5], for example,
 * is a style index for points, lines and fills but the frame mode for the whole graph.
 */
#include "shell/style_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/program_graphs.h"
#include "analysis/framework/program_messages.h"
#include "kit/number_text.h"
#include "records/program_commands.h"
#include "shell/style_dialogs.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/pane_graph_record.h"

namespace orvan {
namespace {

constexpr int kDefaultsSlot = 18; // the free-text and added-text look
constexpr int kLegendSlot = 11;
// Longest line in characters that cut() lets through to the record and the engine.
constexpr std::size_t kMaxLine = 79;
constexpr int kTextEntryLines = CTextEntriesDialog::kLines;
constexpr int kStyleHelp = 13;

// Undo kinds.
enum : int {
    // undo() switches on these to decide which record fields to put back. The empty store has kind
    // -1, so -1 must not be used for a command.
    kUndoPoint = 1,
    kUndoLine = 2,
    kUndoGraph = 3,
    kUndoFill = 4,
    kUndoDelete = 5,
    kUndoText = 6,
    kUndoFont = 7,
    kUndoEntries = 8,
    kUndoScaling = 9,
    kUndoLabels = 10,
};

// Guards the per-style arrays of the record. Handlers test an index from the engine with this
// before they use it as a subscript, because a negative or too large one is possible.
bool inStyles(int s)
{
    return s >= 0 && s < records::kStyleCount;
}

std::size_t at(int s)
{
    return static_cast<std::size_t>(s);
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask 8, bit 3 gives true and bit 35 gives false.
bool bit(std::uint32_t mask, int n)
{
    return n >= 0 && n < 32 && ((mask >> n) & 1u) != 0;
}

std::string rightTrimmed(std::string text)
{
    // For an empty or all-blank text the search returns npos, and npos + 1 wraps to 0, so the
    // whole string is erased. No separate test is needed.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string cut(std::string text)
{
    if (text.size() > kMaxLine)
        text.resize(kMaxLine);
    return text;
}

std::string faceText(const records::FaceName& face)
{
    // The length is bounded by the array size because a name that fills the array has no
    // terminating zero to stop at.
    return std::string(face.data(), strnlen(face.data(), face.size()));
}

records::FaceName faceName(std::string_view text)
{
    records::FaceName face{};
    // At most size - 1 characters are copied into the zeroed array, so a terminator remains even
    // when a long name is cut.
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), face.size() - 1), face.begin());
    return face;
}

// The front of an element's text buffer holds its font name. It is read up to a zero or
// kFaceNameLength - 1 characters, the same span that putBufferFace writes.
std::string bufferFace(const lumira::ElementTextBuffer& buffer)
{
    return std::string(buffer.data(), strnlen(buffer.data(), records::kFaceNameLength - 1));
}

void putBufferFace(lumira::ElementTextBuffer& buffer, const records::FaceName& face)
{
    // Clearing the area first removes the tail of a longer earlier name. The buffer from
    // kElementTextStart on is left as it is, so the face can be changed without touching what
    // stands there.
    std::fill_n(buffer.begin(), lumira::kElementTextStart, '\0');
    std::copy_n(face.begin(), records::kFaceNameLength - 1, buffer.begin());
}

FontDescription fontOf(const records::PaneGraphRecord& graph, const std::string& face, int engineSize, int bits,
                       int colour)
{
    return fontOfStyleWord(face, dialogSizeOf(graph, engineSize), bits, colour);
}

// Text line i of the pane's record (the lines of all the graph's texts, in element order).
struct RecordLines {
    // Held by reference, so the const methods still change the record. An object of this type must
    // not outlive the graph it was made from.
    records::PaneGraphRecord& graph;
    // Text and length of a line live in two separate arrays, which may be absent or of different
    // sizes. A line counts as present when both arrays reach it.
    bool has(int line) const
    {
        return line >= 0 && graph.elementTexts && graph.elementCoordinates &&
               static_cast<std::size_t>(line) < graph.elementTexts->size() &&
               static_cast<std::size_t>(line) < graph.elementCoordinates->size();
    }
    std::string read(int line) const
    {
        if (!has(line))
            return {};
        const auto& text = (*graph.elementTexts)[at(line)];
        const double length = (*graph.elementCoordinates)[at(line)].length;
        // The length is stored as a double and may not fit the text field. Clamping it before the
        // conversion keeps a negative or oversized length from reading outside the field.
        const auto n = static_cast<std::size_t>(std::clamp(length, 0.0, static_cast<double>(text.size())));
        return std::string(text.data(), n);
    }
    // The field is padded with blanks, and the number of characters written goes into the line's
    // coordinates, where read() finds it. A value longer than the field is cut, and a line that
    // does not exist is skipped silently.
    void write(int line, const std::string& value) const
    {
        if (!has(line))
            return;
        auto& text = (*graph.elementTexts)[at(line)];
        text.fill(' ');
        std::copy_n(value.begin(), std::min(value.size(), text.size()), text.begin());
        (*graph.elementCoordinates)[at(line)].length = static_cast<double>(std::min(value.size(), text.size()));
    }
};

// The result points into the record's own header storage, so it must not be kept across anything
// that resizes that storage. It is null for a missing table or an element number outside it.
records::TextElement* headerOf(records::PaneGraphRecord& graph, int element)
{
    if (!graph.elementHeaders || element < 0 || static_cast<std::size_t>(element) >= graph.elementHeaders->size())
        return nullptr;
    return &(*graph.elementHeaders)[at(element)];
}

void markModified(StylePane& pane)
{
    if (pane.record)
        pane.record->casebook().SetModifiedFlag(true);
}

void setKeptGraph(StylePane& pane, int number)
{
    if (pane.record)
        pane.record->casebook().keptGraphNumber = number;
}

void markItemDirty(StylePane& pane)
{
    // Items count from 1 and the flags from 0, so item 1 sets itemDirty[0]. An item outside the
    // range sets nothing.
    if (pane.record && pane.item >= 1 && pane.item <= records::kItemCount)
        pane.record->itemDirty[at(pane.item - 1)] = 1;
}

void repaint(StylePane& pane)
{
    if (pane.repaint)
        pane.repaint();
}

// Must run after the dialog is confirmed, so that a cancelled dialog leaves the earlier undo in
// place, and before the description or text is changed, because it copies them as the state to
// return to. It does not fill the opening field, which axisScaling sets right afterwards.
void remember(StylePane& pane, int kind, const SelectedElement& before)
{
    GraphChangeUndo& undo = graphChangeUndo();
    undo.kind = kind;
    undo.item = pane.item;
    undo.graph = pane.graph->graphNumber;
    undo.description = before.description;
    undo.text = before.text;
    undo.axis = before.axis;
    undo.selection = before.selection;
}

// Frameon packs two choices: the low bit is the frame, and adding 2 means vertical labels. A new
// frame of 0 or 1 replaces the low bit and keeps the other, so Frameon 3 with frame 0 becomes 2.
// Values outside 0 to 3 stay as they are.
void applyLayoutCode(records::PaneGraphRecord& graph, int frame)
{
    if (graph.Frameon == 0 || graph.Frameon == 1)
        graph.Frameon = frame;
    else if (graph.Frameon == 2 || graph.Frameon == 3)
        graph.Frameon = frame + 2;
}

// The record's fields of a text slot, or of a free text's defaults and header.
void storeTextLook(records::PaneGraphRecord& graph, const lumira::ElementAttributes& d, const records::FaceName& face,
                   bool withAngle)
{
    // The slot decides where the look goes. A valid style index updates that style, a negative one
    // means a free text, and an index past the styles is ignored.
    const int slot = d[8];
    if (inStyles(slot)) {
        graph.faceNames[at(slot)] = face;
        graph.TXColor[at(slot)] = d[1];
        graph.TXSize[at(slot)] = d[3];
        graph.TXFont[at(slot)] = d[2];
        if (withAngle) {
            // In a three-dimensional graph, text slot 3 keeps its angle in a field of its own, so
            // TXAngle must not be overwritten for it.
            if (slot == 3 && graph.threeDimensional)
                graph.TXExtraAngle = d[9];
            else
                graph.TXAngle[at(slot)] = d[9];
        }
        return;
    }
    if (slot >= 0)
        return;
    // A free text's look also becomes the default for the next added text, which runAddedText
    // reads from this slot. The element's own header, found through d[5], is updated as well if it
    // exists.
    graph.faceNames[kDefaultsSlot] = face;
    graph.TXColor[kDefaultsSlot] = d[1];
    graph.TXSize[kDefaultsSlot] = d[3];
    graph.TXFont[kDefaultsSlot] = d[2];
    if (records::TextElement* header = headerOf(graph, d[5])) {
        header->faceName = face;
        header->color = d[1];
        header->size = d[3];
        header->fontStyle = d[2];
        if (withAngle)
            header->angle = d[9];
    }
}

// Changes the description and the buffer but not the record. Callers follow it with storeTextLook,
// which copies d[1] to d[3] into the record, so swapping the two calls would store the old colour,
// style and size there.
void storeFont(records::PaneGraphRecord& graph, lumira::ElementAttributes& d, lumira::ElementTextBuffer& buffer,
               const FontDescription& font)
{
    d[1] = font.colour;
    d[2] = fontStyleWord(font);
    d[3] = engineSizeOf(graph, font.height);
    putBufferFace(buffer, faceName(font.face));
}

void drawChange(StylePane& pane, const SelectedElement& element)
{
    lumira::RightChange(pane.graph->graphNumber, element.description, element.text, element.axis, element.selection);
}

// ---- The commands ---------------------------------------------------------------------------

void pointStyle(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    // The dialog function works from the current description and returns a complete new one, or
    // nothing on cancel, in which case neither the record nor the engine is touched.
    const auto chosen = ChoosePointStyle(e.description);
    if (!chosen)
        return;
    remember(pane, kUndoPoint, e);
    // The engine gets the pane's colour table before the change is sent, since the colour in the
    // description is a number and not a colour value.
    if (pane.colours)
        lumira::FillColors(*pane.colours);
    // Binds to the element's own description after the new one is assigned, so the record update
    // below and drawChange see the same values.
    auto& d = e.description = *chosen;
    // d[5] names the style the element is drawn with. If it lies outside the record's styles, the
    // engine's graph is still changed but the record is not.
    if (inStyles(d[5])) {
        auto& g = *pane.graph;
        g.PColor[at(d[5])] = d[1], g.PType[at(d[5])] = d[2], g.PSize[at(d[5])] = d[3];
    }
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void lineStyle(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    const auto chosen = ChooseLineStyle(e.description);
    if (!chosen)
        return;
    remember(pane, kUndoLine, e);
    if (pane.colours)
        lumira::FillColors(*pane.colours);
    auto& d = e.description = *chosen;
    if (inStyles(d[5])) {
        auto& g = *pane.graph;
        g.LColor[at(d[5])] = d[1], g.LType[at(d[5])] = d[2], g.LWidth[at(d[5])] = d[3];
    }
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void fillStyle(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    // Bit 21 of the pane's feature mask goes to the dialog as its second argument, so what the
    // fill dialog offers can depend on the graph.
    const auto chosen = ChooseFillStyle(e.description, bit(pane.featureMask, 21));
    if (!chosen)
        return;
    remember(pane, kUndoFill, e);
    if (pane.colours)
        lumira::FillColors(*pane.colours);
    auto& d = e.description = *chosen;
    if (inStyles(d[5])) {
        auto& g = *pane.graph;
        // The order of the entries is easy to mix up: d[1] is the fill colour, d[2] the fill type
        // and d[3] the outline colour.
        g.BFillcolor[at(d[5])] = d[1], g.BOutcolor[at(d[5])] = d[3], g.BFilltype[at(d[5])] = d[2];
    }
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void graphStyle(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    auto& d = e.description;
    CMarkerStyleDialog dialog;
    dialog.m_colors = {d[1], d[9], d[10], d[6], d[12]};
    // The description uses -1 where the dialog uses 2 for the third mark style. The loop after the
    // dialog reverses this, and both must change together.
    for (int k = 0; k < 3; ++k)
        dialog.m_nMarkStyle[at(k)] = d[at(k + 2)] == -1 ? 2 : d[at(k + 2)];
    dialog.m_nFrameMode = d[5];
    // A grid code above 0 packs a family (0 to 2) and a row: code 5 gives family (5 - 1) % 3 = 1
    // and row (5 - 1) / 3 = 1. After the dialog, 3 * 1 + 1 + 1 returns 5. Family 3 stands for code
    // 0, no grid.
    if (d[8] == 0) {
        dialog.m_nGridFamily = 3;
        dialog.m_nGridRow = 0;
    } else {
        dialog.m_nGridFamily = (d[8] - 1) % 3;
        dialog.m_nGridRow = (d[8] - 1) / 3;
    }
    dialog.m_gridColor = d[7];
    const std::uint32_t mask = pane.featureMask;
    dialog.m_bGridLocked = bit(mask, 15) ? 0 : 1;
    dialog.m_bFrameLocked = bit(mask, 16) ? 1 : 0;
    // The third axis also needs d[11] to be nonzero, which readSelectedElement sets for a
    // three-dimensional graph when nothing is marked.
    dialog.m_bAxisEnabled = {bit(mask, 17) ? 0 : 1, bit(mask, 18) ? 0 : 1, d[11] != 0 && !bit(mask, 19) ? 1 : 0};
    dialog.m_bMarksLocked = bit(mask, 20) ? 1 : 0;
    if (dialog.doModal() != 1)
        return;
    remember(pane, kUndoGraph, e);
    auto& g = *pane.graph;
    d[1] = dialog.m_colors[0], d[9] = dialog.m_colors[1], d[10] = dialog.m_colors[2];
    d[6] = dialog.m_colors[3], d[12] = dialog.m_colors[4];
    for (int k = 0; k < 3; ++k) {
        const int style = dialog.m_nMarkStyle[at(k)];
        d[at(k + 2)] = style == 2 ? -1 : style;
        g.AXStyle[at(k)] = d[at(k + 2)];
    }
    g.AXColor = {d[1], d[9], d[10]};
    g.Backcolor2 = d[6];
    g.Backcolor = d[12];
    d[5] = dialog.m_nFrameMode;
    // Goes through applyLayoutCode instead of a plain assignment, because the record's Frameon
    // also carries the vertical labels choice, which this dialog does not show.
    applyLayoutCode(g, d[5]);
    d[8] = dialog.m_nGridFamily == 3 ? 0 : 3 * dialog.m_nGridRow + dialog.m_nGridFamily + 1;
    g.Gridtype = d[8];
    d[7] = dialog.m_gridColor;
    g.Gridcolor = d[7];
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void deleteText(StylePane& pane)
{
    if (!pane.enlarged)
        return;
    SelectedElement e = readSelectedElement(pane);
    if (e.kind() != 5)
        return;
    remember(pane, kUndoDelete, e);
    // The text is overwritten with a marker and not removed, so the record's line numbers stay
    // valid for the other texts. The engine's element and the record's line must both get it, or
    // they would differ after a rebuild.
    lumira::WriteElementTexts(e.text, {"~~"});
    drawChange(pane, e);
    RecordLines{*pane.graph}.write(e.selection[4], "~~");
    repaint(pane);
}

// ---- Text format ----------------------------------------------------------------------------

void textWithFontFace(StylePane& pane, SelectedElement& e)
{
    auto& d = e.description;
    auto& g = *pane.graph;
    const int slot = d[8];
    const RecordLines lines{g};
    CFontFaceDialog dialog;
    // The record's line is preferred. The engine's first text serves when the record has no such
    // line, and an element without texts opens an empty field.
    dialog.m_strText = lines.has(d[4]) ? lines.read(d[4])
                                       : (lumira::ElementTexts(e.text).empty() ? "" : lumira::ElementTexts(e.text)[0]);
    // A styled text takes its face from the record. A free text has no style slot, so its face
    // comes from the element's buffer.
    const std::string face = inStyles(slot) ? faceText(g.faceNames[at(slot)]) : bufferFace(e.text);
    dialog.m_font = fontOf(g, face, d[3], d[2], d[1]);
    dialog.showAngle(d[9]);
    if (dialog.doModal() != 1)
        return;
    remember(pane, kUndoText, e);
    // Trimming before cutting matters for a line with leading or inner blanks only in that
    // trailing ones are gone before the limit applies: 70 letters followed by 20 blanks keep their
    // 70 letters.
    const std::string text = cut(rightTrimmed(dialog.m_strText));
    lines.write(d[4], text);
    lumira::WriteElementTexts(e.text, {text});
    storeFont(g, d, e.text, dialog.m_font);
    // The angle must be in d[9] before storeTextLook runs, since that call takes it from there.
    d[9] = dialog.angle();
    storeTextLook(g, d, faceName(dialog.m_font.face), true);
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void textWithEntries(StylePane& pane, SelectedElement& e)
{
    auto& d = e.description;
    auto& g = *pane.graph;
    // d[6] is the number of entries. It is limited to the lines the dialog has, because it also
    // indexes the dialog's array.
    const int count = std::clamp(d[6], 0, kTextEntryLines);
    CTextEntriesDialog dialog;
    const auto texts = lumira::ElementTexts(e.text);
    for (int i = 0; i < count && at(i) < texts.size(); ++i)
        dialog.m_lines[at(i)] = texts[at(i)];
    dialog.m_font = fontOf(g, faceText(g.faceNames[kLegendSlot]), d[3], d[2], d[1]);
    if (dialog.doModal() != 1)
        return;
    remember(pane, kUndoEntries, e);
    std::vector<std::string> stored;
    const RecordLines lines{g};
    for (int i = 0; i < count; ++i) {
        const std::string line = cut(rightTrimmed(dialog.m_lines[at(i)]));
        // The entries occupy consecutive record lines starting at d[4]. undo() relies on the same
        // layout to put them back.
        lines.write(d[4] + i, line);
        stored.push_back(line);
    }
    lumira::WriteElementTexts(e.text, stored);
    storeFont(g, d, e.text, dialog.m_font);
    storeTextLook(g, d, faceName(dialog.m_font.face), false);
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void textWithFontOnly(StylePane& pane, SelectedElement& e)
{
    auto& d = e.description;
    auto& g = *pane.graph;
    // Used without a range test: textFormat calls this function for slots 15 to 17 alone, and
    // another caller would have to check the slot first.
    const int slot = d[8];
    FontDescription font = fontOf(g, faceText(g.faceNames[at(slot)]), d[3], d[2], d[1]);
    // The chooser's colour travels through a shared variable. It has to be set before the chooser
    // runs and read back afterwards, because font.colour is not taken as the result.
    FontChooserColor() = d[1];
    if (!runFontChooser(font))
        return;
    remember(pane, kUndoFont, e);
    font.colour = FontChooserColor();
    storeFont(g, d, e.text, font);
    storeTextLook(g, d, faceName(font.face), false);
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void textFormat(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    if (e.kind() != 5)
        return;
    // The help context applies while the dialog is open. The handlers return here on cancel too,
    // so the reset at the end is reached either way.
    SetApplicationHelpContext(kStyleHelp);
    const int slot = e.description[8];
    if (slot == kLegendSlot)
        textWithEntries(pane, e);
    else if (slot >= 15 && slot <= 17)
        textWithFontOnly(pane, e);
    else
        textWithFontFace(pane, e);
    SetApplicationHelpContext(0);
}

// ---- Axis format ----------------------------------------------------------------------------

bool isDateLetter(char c)
{
    return c == 'D' || c == 'M' || c == 'Q' || c == 'T' || c == 'S';
}

double readLabel(const std::string& text, char letter)
{
    if (isDateLetter(letter))
        return ParseValueByType(text, letter);
    // The parser gets a copy, so the caller's text stays unchanged whatever the parser does with
    // its argument.
    std::string copy = text;
    return ParseLocaleNumber(copy);
}

void axisLabels(StylePane& pane, SelectedElement& e, int a)
{
    auto& d = e.description;
    auto& g = *pane.graph;
    const auto texts = lumira::ElementTexts(e.text);
    const int titleLines = std::max(0, d[12]);
    CGraphTextDialog dialog;
    // The first three texts of an axis element are two labels and the scale text, as axisScaling
    // reads them. The editable lines start at index 3, and d[12] tells how many there are.
    for (int i = 0; i < titleLines && at(i + 3) < texts.size(); ++i)
        dialog.m_strLabels += texts[at(i + 3)] + "\r\n";
    dialog.m_nLabelWord = g.axisLabelWords[at(a - 1)];
    dialog.m_bXLabelOption = a == 1 ? 1 : 0;
    dialog.m_bVerticalLabels = a == 1 && g.Frameon >= 2 ? 1 : 0;
    dialog.m_font = fontOf(g, inStyles(d[8]) ? faceText(g.faceNames[at(d[8])]) : "", d[3], d[2], d[1]);
    if (dialog.doModal() != 1)
        return;
    remember(pane, kUndoLabels, e);
    // Keeps the frame bit and sets the vertical labels part anew: Frameon 1 with vertical labels
    // becomes 1 + 2 = 3. The dialog offers this choice for axis 1, so the other axes must leave
    // Frameon alone.
    if (a == 1)
        g.Frameon = (g.Frameon & 1) + (dialog.m_bVerticalLabels ? 2 : 0);
    g.axisLabelWords[at(a - 1)] = dialog.m_nLabelWord;
    storeFont(g, d, e.text, dialog.m_font);
    storeTextLook(g, d, faceName(dialog.m_font.face), false);
    d[10] = g.Frameon;
    d[11] = dialog.m_nLabelWord;
    // Three leading entries keep the edited lines at index 3 and up, where both the loop above and
    // undo() look for them.
    std::vector<std::string> stored{"", "", ""};
    bool shortened = false;
    // The loop below subscripts the result up to titleLines - 1, so labels() has to return at
    // least that many lines.
    const std::vector<std::string> labels = dialog.labels(titleLines, shortened);
    const RecordLines lines{g};
    for (int i = 0; i < titleLines; ++i)
        lines.write(e.selection[4] + i, labels[at(i)]);
    stored.insert(stored.end(), labels.begin(), labels.end());
    // The write stands on the left of the || on purpose. With the operands swapped, labels already
    // shortened by the dialog would skip the write altogether.
    shortened = !lumira::WriteElementTexts(e.text, stored) || shortened;
    setKeptGraph(pane, g.graphNumber);
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
    if (shortened)
        ReportLabelsCut();
}

void axisScaling(StylePane& pane, SelectedElement& e, int a)
{
    auto& d = e.description;
    auto& g = *pane.graph;
    const auto h = at(a - 1);
    CAxisScalingDialog dialog;
    // No graph is kept while the scaling dialog is open. A confirmed change sets this graph's
    // number below, and after a cancel axisFormat sets it again if the axis is held.
    setKeptGraph(pane, -1);
    dialog.m_font = fontOf(g, inStyles(d[8]) ? faceText(g.faceNames[at(d[8])]) : "", d[3], d[2], d[1]);
    const char letter = g.axisTypeLetters[h];
    dialog.m_bDateAxis = isDateLetter(letter) ? 1 : 0;
    dialog.m_typeLetter = letter;
    dialog.m_bHold = d[7];
    // The flag is inverted on the way into the dialog: a freeStep of 0 shows as "no label factor"
    // switched on. newFlag below inverts it back.
    const int scalingFlag = g.freeStep[h] == 0 ? 1 : 0;
    dialog.m_bNoLabelFactor = scalingFlag;
    // The permission for a logarithmic scale is one bit per axis: bit 5 for axis 1, bit 6 for axis
    // 2.
    dialog.m_bLogNotAllowed = bit(pane.featureMask, 4 + a) ? 0 : 1;
    dialog.m_bLogarithmic = dialog.m_bWasLogarithmic = d[4] != 0 ? 1 : 0;
    dialog.m_bXLabelOption = a == 1 ? 1 : 0;
    dialog.m_bVerticalLabels = a == 1 && g.Frameon >= 2 ? 1 : 0;
    dialog.m_nLabelWord = g.axisLabelWords[h];

    // The scaling shown comes from the axis' labels.
    const auto texts = lumira::ElementTexts(e.text);
    const auto text = [&](std::size_t k) { return k < texts.size() ? texts[k] : std::string(); };
    double x1 = readLabel(text(0), letter);
    double x2 = readLabel(text(1), letter);
    // Flipping both signs makes the pair ascend, so the step comes out positive: labels 5 and 3
    // become -5 and -3 with step 2.
    if (x2 < x1)
        x1 = -x1, x2 = -x2;
    double m = 1.0;
    // The number is what remains after dropping the first two characters and the last one, so
    // "ab100c" gives 100. Four characters are the least that leave a digit, and a shorter text
    // keeps the factor 1.
    if (const std::string scale = text(2); scale.size() >= 4) {
        std::string digits = scale.substr(2, scale.size() - 3);
        m = ParseLocaleNumber(digits);
    }
    // The first entry of the tick table is the number of ticks. The clamp bounds it before it is
    // converted to an integer and used in the end value.
    const int n = static_cast<int>(std::clamp(g.tickTables[h][0], 0.0, 41.0));
    const double factorFlag = scalingFlag == 0 ? 1.0 : 0.0;
    // A logarithmic axis steps by a factor of 10, so a first label of 1 with 4 ticks ends at 1 *
    // 10^3 = 1000. A linear one multiplies by the scale factor: labels 0 and 2, factor 100 and 6
    // ticks give step 200 and end 0 + 5 * 200 = 1000.
    if (d[4] != 0) {
        dialog.m_from = x1;
        dialog.m_by = 10.0;
        dialog.m_to = x1 * std::pow(10.0, n - 1);
    } else {
        dialog.m_from = m * x1;
        dialog.m_by = m * (x2 - x1);
        dialog.m_to = dialog.m_from + (n - 1) * dialog.m_by;
        // Set before remember() runs, so the undo store holds the scaling as shown here. For a
        // logarithmic axis the values read from the engine stay in place.
        e.axis = {dialog.m_from, dialog.m_to, dialog.m_by, factorFlag};
    }
    // A copy of the values at opening. It later shows whether the user changed the scaling, and it
    // becomes the undo store's opening values.
    dialog.m_openFrom = dialog.m_from;
    dialog.m_openTo = dialog.m_to;
    dialog.m_openBy = dialog.m_by;
    dialog.m_openLabelFactor = factorFlag;
    if (dialog.doModal() != 1) {
        setKeptGraph(pane, -1);
        return;
    }
    remember(pane, kUndoScaling, e);
    // Comes after remember(), which leaves this field alone. undo() feeds these four values back
    // to SetAxisTicks.
    graphChangeUndo().opening = {dialog.m_openFrom, dialog.m_openTo, dialog.m_openBy, dialog.m_openLabelFactor};

    if (a == 1)
        g.Frameon = (g.Frameon & 1) + (dialog.m_bVerticalLabels ? 2 : 0);
    g.axisLabelWords[h] = dialog.m_nLabelWord;
    storeFont(g, d, e.text, dialog.m_font);
    storeTextLook(g, d, faceName(dialog.m_font.face), false);
    d[10] = g.Frameon;
    d[11] = dialog.m_nLabelWord;
    d[12] = 0;
    d[7] = dialog.m_bHold;
    const int newFlag = dialog.m_bNoLabelFactor == 0 ? 1 : 0;
    // Takes the dialog's values if the axis was linear and stays linear. In the other cases e.axis
    // keeps what the engine delivered, which the switch back from a logarithmic scale needs below.
    if (!dialog.m_bLogarithmic && !dialog.m_bWasLogarithmic)
        e.axis = {dialog.m_from, dialog.m_to, dialog.m_by, static_cast<double>(newFlag)};
    g.userAxisSettings[h] = e.axis;

    // A held axis refuses new ticks: the user's own change must still reach it.
    g.fixedScale[h] = 0;
    // SetAxisTicks has no parameter for the graph, so the record is made current before the call.
    framework().currentGraphRecord = &g;
    const bool leftLog = dialog.m_bWasLogarithmic && !dialog.m_bLogarithmic;
    const bool unchanged = dialog.m_from == dialog.m_openFrom && dialog.m_to == dialog.m_openTo &&
                           dialog.m_by == dialog.m_openBy && static_cast<double>(newFlag) == dialog.m_openLabelFactor;
    // Leaving the logarithmic scale without touching the values would apply them to a linear axis:
    // 1 to 1000 with step 10 means about 100 ticks. The linear values kept in e.axis are used
    // instead.
    if (leftLog && unchanged) {
        const int flag = static_cast<int>(e.axis[3]);
        g.freeStep[h] = flag;
        SetAxisTicks(a, e.axis[0], e.axis[1], e.axis[2], flag, 0);
    } else {
        g.freeStep[h] = newFlag;
        SetAxisTicks(a, dialog.m_from, dialog.m_to, dialog.m_by, newFlag, dialog.m_bLogarithmic);
    }
    setKeptGraph(pane, g.graphNumber);
    d[4] = dialog.m_bLogarithmic;
    g.logarithmic[h] = dialog.m_bLogarithmic;
    // The hold is put back after the ticks are set, because it was cleared above to let them
    // through.
    g.fixedScale[h] = d[7];
    markItemDirty(pane);
    drawChange(pane, e);
    repaint(pane);
    markModified(pane);
}

void axisFormat(StylePane& pane)
{
    SelectedElement e = readSelectedElement(pane);
    if (e.kind() != 6)
        return;
    const int a = e.description[6];
    // Must come before the subscripts a - 1 here and in the two handlers, which do not check the
    // axis again.
    if (a < 1 || a > records::kPaneAxisCount)
        return;
    SetApplicationHelpContext(kStyleHelp);
    // Bits 8 and up, one per axis from axis 1, tell whether the axis has a scaling to edit.
    // Without its bit, the axis gets the dialog for label lines.
    if (bit(pane.featureMask, 7 + a))
        axisScaling(pane, e, a);
    else
        axisLabels(pane, e, a);
    if (pane.graph->fixedScale[at(a - 1)] != 0)
        setKeptGraph(pane, pane.graph->graphNumber);
    SetApplicationHelpContext(0);
}

// ---- Undo -----------------------------------------------------------------------------------

void undo(StylePane& pane)
{
    GraphChangeUndo& u = graphChangeUndo();
    if (!undoAvailable(pane))
        return;
    auto& g = *pane.graph;
    // The remembered element goes back to the engine first, whatever the kind. The switch then
    // repairs the record fields that the command had changed.
    lumira::RightChange(g.graphNumber, u.description, u.text, u.axis, u.selection);
    const auto& d = u.description;
    const int s = d[5];
    const auto texts = lumira::ElementTexts(u.text);
    const RecordLines lines{g};
    switch (u.kind) {
    case kUndoPoint:
        if (inStyles(s))
            g.PColor[at(s)] = d[1], g.PType[at(s)] = d[2], g.PSize[at(s)] = d[3];
        break;
    case kUndoLine:
        if (inStyles(s))
            g.LColor[at(s)] = d[1], g.LType[at(s)] = d[2], g.LWidth[at(s)] = d[3];
        break;
    case kUndoGraph:
        g.AXColor = {d[1], d[9], d[10]};
        g.AXStyle = {d[2], d[3], d[4]};
        g.Backcolor2 = d[6];
        g.Backcolor = d[12];
        // Restores the frame and leaves the current vertical labels choice, as graphStyle did when
        // it made the change.
        applyLayoutCode(g, d[5]);
        g.Gridtype = d[8];
        g.Gridcolor = d[7];
        break;
    case kUndoFill:
        if (inStyles(s))
            g.BFillcolor[at(s)] = d[1], g.BOutcolor[at(s)] = d[3], g.BFilltype[at(s)] = d[2];
        break;
    case kUndoDelete:
        // The deletion wrote the record's line too: it comes back with the graph's.
        lines.write(u.selection[4], texts.empty() ? std::string() : cut(texts[0]));
        break;
    case kUndoText:
        lines.write(d[4], texts.empty() ? std::string() : cut(texts[0]));
        // The face is read from the remembered buffer because the record's copy already has the
        // new one.
        storeTextLook(g, d, faceName(bufferFace(u.text)), true);
        break;
    case kUndoFont:
        storeTextLook(g, d, faceName(bufferFace(u.text)), false);
        break;
    case kUndoEntries:
        for (int i = 0; i < std::clamp(d[6], 0, kTextEntryLines); ++i)
            lines.write(d[4] + i, at(i) < texts.size() ? cut(texts[at(i)]) : std::string());
        storeTextLook(g, d, faceName(bufferFace(u.text)), false);
        break;
    case kUndoScaling:
    case kUndoLabels: {
        const int a = d[6];
        if (a < 1 || a > records::kPaneAxisCount)
            break;
        const auto h = at(a - 1);
        // Offset 3 skips the two labels and the scale text, matching the way axisLabels stored the
        // lines.
        if (u.kind == kUndoLabels)
            for (int i = 0; i < std::max(0, d[12]); ++i)
                lines.write(u.selection[4] + i, at(i + 3) < texts.size() ? cut(texts[at(i + 3)]) : std::string());
        g.Frameon = d[10];
        g.axisLabelWords[h] = d[11];
        storeTextLook(g, d, faceName(bufferFace(u.text)), false);
        g.logarithmic[h] = d[4];
        // Released so that SetAxisTicks can act on a held axis. The remembered hold returns after
        // the call.
        g.fixedScale[h] = 0;
        g.userAxisSettings[h] = u.axis;
        if (u.kind == kUndoScaling) {
            // The flag is kept as a double, 0.0 or 1.0. Adding 0.5 before the conversion rounds it
            // to the nearest integer.
            g.freeStep[h] = static_cast<int>(u.opening[3] + 0.5);
            framework().currentGraphRecord = &g;
            SetAxisTicks(a, u.opening[0], u.opening[1], u.opening[2], g.freeStep[h], g.logarithmic[h]);
        }
        g.fixedScale[h] = d[7];
        markItemDirty(pane);
        setKeptGraph(pane, g.graphNumber);
        break;
    }
    default:
        break;
    }
    // Emptying the store makes undo a single step: a second call finds kind -1 and does nothing.
    clearGraphChangeUndo();
    repaint(pane);
}

} // namespace

GraphChangeUndo& graphChangeUndo()
{
    static GraphChangeUndo store;
    return store;
}

void clearGraphChangeUndo()
{
    graphChangeUndo() = GraphChangeUndo{};
}

// Scales by window height and the graph's port, then truncates. With PORT[3] 0.5 and Wheight 120,
// engine size 3 gives 120 * 3 / 50 = 7.2, so 7. Without a usable height or port, the size passes
// through unchanged.
int dialogSizeOf(const records::PaneGraphRecord& graph, int engineSize)
{
    const double p = graph.PORT[3];
    const int b = graph.Wheight;
    if (b <= 0 || !(p > 0.0))
        return engineSize;
    return static_cast<int>(std::trunc(static_cast<double>(b) * engineSize / (p * 100.0)));
}

// Reverse of dialogSizeOf, rounding to nearest to make up for the truncation there: with the same
// numbers, 7 * 50 / 120 + 0.5 = 3.4 gives 3 again. The sign is dropped, so a height of -7 counts
// as 7.
int engineSizeOf(const records::PaneGraphRecord& graph, int dialogSize)
{
    const double p = graph.PORT[3];
    const int b = graph.Wheight;
    const int size = std::abs(dialogSize);
    if (b <= 0 || !(p > 0.0))
        return size;
    return static_cast<int>(std::trunc(size * p * 100.0 / b + 0.5));
}

SelectedElement readSelectedElement(const StylePane& pane)
{
    SelectedElement e;
    // Preset so that a pane without a graph returns kind -1, which matches none of the element
    // kinds in the menu.
    e.description[0] = -1;
    if (!pane.graph)
        return e;
    const auto& g = *pane.graph;
    lumira::RightClick(g.graphNumber, e.description, e.text, e.axis, e.selection);
    if (e.kind() != -1)
        return e;
    // Nothing marked: the whole graph, as the pane's record has it.
    auto& d = e.description;
    // These entries must keep the order that graphStyle reads and the undo of a graph change
    // writes back. The vertical labels part of Frameon is stripped, so 3 gives frame 1.
    d.fill(0);
    d[0] = 1;
    d[1] = g.AXColor[0], d[9] = g.AXColor[1], d[10] = g.AXColor[2];
    d[2] = g.AXStyle[0], d[3] = g.AXStyle[1], d[4] = g.AXStyle[2];
    d[5] = g.Frameon == 1 || g.Frameon == 3 ? 1 : 0;
    d[6] = g.Backcolor2;
    d[7] = g.Gridcolor;
    d[8] = g.Gridtype;
    d[11] = g.threeDimensional != 0 ? 1 : 0;
    d[12] = g.Backcolor;
    e.selection.fill(0);
    e.selection[0] = -1;
    return e;
}

bool undoAvailable(const StylePane& pane)
{
    const GraphChangeUndo& u = graphChangeUndo();
    // The item and graph must match the pane, because the store is shared and its values would
    // otherwise be applied to another graph.
    return u.kind != -1 && pane.enlarged && pane.graph && u.item == pane.item && u.graph == pane.graph->graphNumber;
}

bool deleteTextAvailable(const StylePane& pane)
{
    if (!pane.enlarged || !pane.graph || pane.graph->graphNumber == 0)
        return false;
    const SelectedElement element = readSelectedElement(pane);
    return element.kind() == 5 && element.description[8] != kLegendSlot;
}

platform::MenuItem styleContextMenu(const platform::MenuItem& base, const StylePane& pane,
                                    const SelectedElement& element)
{
    platform::MenuItem menu = base;
    const auto command = [](int id, int text) {
        platform::MenuItem item;
        item.id = id;
        item.text = LoadResString(text);
        return item;
    };
    std::vector<platform::MenuItem> added;
    switch (element.kind()) {
    case 1:
        added.push_back(command(commands::style::kGraphStyle, 731));
        break;
    case 2:
    case 7:
        added.push_back(command(commands::style::kFillStyle, 730));
        break;
    case 3:
        added.push_back(command(commands::style::kPointStyle, 733));
        break;
    case 4:
        added.push_back(command(commands::style::kLineStyle, 732));
        break;
    case 5:
        added.push_back(command(commands::style::kTextFormat, element.description[8] == kLegendSlot ? 764 : 728));
        added.push_back(command(commands::style::kDeleteText, 827));
        break;
    case 6:
        added.push_back(command(commands::style::kAxisFormat, 729));
        break;
    default:
        break;
    }
    if (!added.empty()) {
        added.push_back(command(commands::style::kUndo, 826));
        platform::MenuItem separator;
        separator.separator = true;
        added.push_back(separator);
    }
    auto& items = menu.items;
    const auto before = [&](int id) {
        // Returns the end of the list when the id is absent, so the insertions below then append.
        // It looks at the top level of the menu and not into submenus.
        return std::find_if(items.begin(), items.end(), [id](const platform::MenuItem& i) { return i.id == id; });
    };
    items.insert(before(commands::graph_pane::kPaneOptions), added.begin(), added.end());
    if (pane.enlarged && bit(pane.featureMask, 3)) {
        platform::MenuItem separator;
        separator.separator = true;
        // Searched after the first insertion, because inserting into the vector invalidates
        // earlier iterators.
        const auto where = before(commands::graph_pane::kCopyToPinboard);
        const auto inserted = items.insert(where, command(commands::style::kResetViewpoint, 734));
        items.insert(inserted + 1, separator);
    }
    return menu;
}

// True means the id belongs to this set, not that something changed: a cancelled dialog also
// returns true.
bool runStyleCommand(StylePane& pane, int command)
{
    if (!pane.graph)
        return false;
    switch (command) {
    case commands::style::kPointStyle:
        pointStyle(pane);
        return true;
    case commands::style::kLineStyle:
        lineStyle(pane);
        return true;
    case commands::style::kFillStyle:
        fillStyle(pane);
        return true;
    case commands::style::kGraphStyle:
        graphStyle(pane);
        return true;
    case commands::style::kDeleteText:
        deleteText(pane);
        return true;
    case commands::kDeleteCells:
        // The general delete command goes through the availability test, which spares the legend,
        // and counts as handled even when no text is marked.
        if (deleteTextAvailable(pane))
            deleteText(pane);
        return true;
    case commands::style::kTextFormat:
    case commands::style::kTextFormatOutside:
        textFormat(pane);
        return true;
    case commands::style::kAxisFormat:
        axisFormat(pane);
        return true;
    case commands::style::kUndo:
    case commands::kUndo:
        undo(pane);
        return true;
    default:
        return false;
    }
}

void runAddedText(StylePane& pane, const AnalysisModule* module, int installedModules)
{
    if (!pane.graph || !pane.enlarged)
        return;
    auto& g = *pane.graph;
    CFontFaceDialog dialog;
    dialog.m_font = fontOf(g, faceText(g.faceNames[kDefaultsSlot]), g.TXSize[kDefaultsSlot], g.TXFont[kDefaultsSlot],
                           g.TXColor[kDefaultsSlot]);
    if (dialog.doModal() != 1)
        return;
    const int angle = dialog.angle();
    PaneGraphBuilder& builder = graphBuilder();
    // The text itself is not sent to the engine here. It waits in the shared builder together with
    // its angle until the pane is built.
    builder.pendingText = dialog.m_strText;
    builder.pendingAngle = angle;
    const records::FaceName face = faceName(dialog.m_font.face);
    g.faceNames[kDefaultsSlot] = face;
    g.TXColor[kDefaultsSlot] = dialog.m_font.colour;
    g.TXSize[kDefaultsSlot] = engineSizeOf(g, dialog.m_font.height);
    g.TXFont[kDefaultsSlot] = fontStyleWord(dialog.m_font);

    lumira::ElementAttributes d{};
    d[0] = 5;
    // Read back from the record fields set just above, so the size is already in engine units.
    d[1] = g.TXColor[kDefaultsSlot];
    d[2] = g.TXFont[kDefaultsSlot];
    d[3] = g.TXSize[kDefaultsSlot];
    d[8] = kDefaultsSlot;
    d[9] = angle;
    lumira::ElementTextBuffer buffer{};
    putBufferFace(buffer, face);
    lumira::RightChange(g.graphNumber, d, buffer, lumira::AxisDoubles{}, lumira::MarkCopy{});

    if (module) {
        static constexpr std::pair<int, const char*> kEntries[] = {{1, "QualSetAddedText"},
                                                                   {2, "TimeSetAddedText"},
                                                                   {4, "DoeSetAddedText"},
                                                                   {8, "MultvSetAddedText"},
                                                                   {32, "ModelSetAddedText"}};
        std::vector<const char*> names;
        // The mask selects which names to try: a value of 5 adds the entries for 1 and 4. The two
        // base names below are tried regardless of the mask.
        for (const auto& [maskBit, name] : kEntries)
            if ((installedModules & maskBit) != 0)
                names.push_back(name);
        names.push_back("Base2SetAddedText");
        names.push_back("Base3SetAddedText");
        for (const char* name : names)
            if (auto* entry = module->find<records::SetAddedTextEntry>(name))
                entry(dialog.m_strText, angle);
    }
    markItemDirty(pane);
    repaint(pane);
    markModified(pane);
}

} // namespace orvan
