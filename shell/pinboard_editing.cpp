/*
 * Lets the user draw on and edit the graph of an enlarged Pinboard cell, using a floating tool
 * palette and the commands Format and Hide. Mouse events go to the lumira engine: with no tool
 * they mark and move elements, with a tool they draw a line or place a text. A format edit reads
 * the marked element into a copy, lets a dialog change it and writes it back through RightChange.
 * OnFormatElement and OnHideElement first keep the element in saved_ and its graph in editGraph_;
 * undoGraphEdit depends on these, and they hold the latest edit only.
 */
#include "shell/pinboard_editing.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/program_messages.h"
#include "records/program_commands.h"
#include "shell/style_dialogs.h"
#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "platform/command_target.h"
#include "platform/exceptions.h"
#include "platform/mdi_frames.h"
#include "platform/resource_module.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace tools = pinboard_tools;

constexpr int kPaletteBitmap = 835;
constexpr int kPaletteCaption = 724;
constexpr QSize kToolImage(16, 15);
constexpr records::ColorRef kToolbarGrey = records::rgb(192, 192, 192);
constexpr int kAddedTextEntry = 18;
constexpr int kLegendEntry = 11;
constexpr int kTextHelpContext = 13;
constexpr int kIdOk = 1;
constexpr std::size_t kMaxLine = 79;

// Undo kinds of the graph edits.
constexpr int kUndoPointStyle = 51;
constexpr int kUndoHidePoints = 52;
constexpr int kUndoLineStyle = 53;
constexpr int kUndoHideLine = 54;
constexpr int kUndoFrame = 55;
constexpr int kUndoGridOff = 56;
constexpr int kUndoBarFill = 57;
constexpr int kUndoHideBars = 58;
constexpr int kUndoFacetFill = 59;
constexpr int kUndoHideFacets = 60;
constexpr int kUndoAxisLabels = 61;
constexpr int kUndoEmptyText = 62;
constexpr int kUndoText = 63;

std::size_t at(int k)
{
    return static_cast<std::size_t>(k);
}

// Removes spaces at both ends and then cuts to the limit. Text made of spaces alone becomes empty;
// the second erase still works then, because npos + 1 wraps round to 0.
std::string trimmed(std::string text, std::size_t limit)
{
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

// The face name sits at the front of the element's text buffer. The bounded length keeps the read
// inside that field even if no terminator is found.
std::string bufferFace(const lumira::ElementTextBuffer& buffer)
{
    return std::string(buffer.data(), strnlen(buffer.data(), records::kFaceNameLength - 1));
}

void putBufferFace(lumira::ElementTextBuffer& buffer, const std::string& face)
{
    // Clears everything up to where the texts begin, so that a shorter name leaves no tail of a
    // longer one behind it.
    std::fill_n(buffer.begin(), lumira::kElementTextStart, '\0');
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), records::kFaceNameLength - 1), buffer.begin());
}

// Text sizes: hundredths of the port's height in the graph, points in the dialogs.
int pointsOf(const lumira::Graph& graph, int size)
{
    const double height = graph.settings.port.height;
    const int pixels = graph.settings.windowHeight;
    // Without a window height or a port height there is no scale, and the size passes unchanged.
    // Written as a negation, the test also catches a height that is not a number.
    if (pixels <= 0 || !(height > 0.0))
        return size;
    return static_cast<int>(std::trunc(static_cast<double>(size) * pixels / (height * 100.0)));
}

// The inverse of pointsOf, rounding where that truncates, so that opening and accepting a dialog
// tends to keep the size. With port height 1 and 350 pixels, size 5 shows as 17 points (17.5 cut),
// and 17 gives 4.86 + 0.5, cut back to 5.
int sizeOf(const lumira::Graph& graph, int points)
{
    const double height = graph.settings.port.height;
    const int pixels = graph.settings.windowHeight;
    // The sign is dropped, so a font height given as a negative number yields the same size as a
    // positive one.
    const int p = std::abs(points);
    if (pixels <= 0 || !(height > 0.0))
        return p;
    return static_cast<int>(std::trunc(p * height * 100.0 / pixels + 0.5));
}

FontDescription fontOf(const lumira::Graph& graph, const std::string& face, int size, int word, int colour)
{
    return fontOfStyleWord(face, pointsOf(graph, size), word, colour);
}

// Attributes 1, 2 and 3 carry colour, style word and size for both kinds of text element, and the
// face travels in the text buffer. Nothing reaches the graph until the caller passes both to
// RightChange.
void storeFont(const lumira::Graph& graph, lumira::ElementAttributes& a, lumira::ElementTextBuffer& text,
               const FontDescription& font)
{
    a[1] = font.colour;
    a[2] = fontStyleWord(font);
    a[3] = sizeOf(graph, font.height);
    putBufferFace(text, font.face);
}

std::string faceOfEntry(const lumira::Graph& graph, int entry)
{
    // An element may have no entry in the settings, in which case its number is out of range and
    // the face is empty.
    if (entry < 0 || entry >= records::kStyleCount)
        return {};
    const records::FaceName& face = graph.settings.faceNames[at(entry)];
    return std::string(face.data(), strnlen(face.data(), face.size()));
}

// A dialog of the texts runs with the text help context.
struct TextHelp {
    // The destructor puts the context back to 0 on every way out, including the early returns
    // after a cancelled dialog. Copying is barred because the copy's end would reset the context
    // too soon.
    TextHelp() { SetApplicationHelpContext(kTextHelpContext); }
    ~TextHelp() { SetApplicationHelpContext(0); }
    TextHelp(const TextHelp&) = delete;
    TextHelp& operator=(const TextHelp&) = delete;
};

} // namespace

PinboardEditing::PinboardEditing(CVxgalFrame& frame) : frame_(frame) {}

PinboardEditing::~PinboardEditing()
{
    // Deleting null does nothing, so this also holds when no palette was ever made. The palette's
    // actions call back into this object and must not outlive it.
    delete palette_.data();
}

// ---- the palette -------------------------------------------------------------------------------

void PinboardEditing::createPalette()
{
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::PictureResource* picture = main ? main->resources().findPicture(kPaletteBitmap) : nullptr;
    QImage strip;
    // Without the main frame or a readable picture no palette appears, and selectTool copes with
    // its absence.
    if (!picture || !strip.load(QString::fromStdString(picture->file.string())))
        return;
    auto* bar = new QToolBar(&frame_);
    bar->setWindowTitle(QString::fromStdString(LoadResString(kPaletteCaption)));
    // A small window of its own over the Pinboard, with no close box: the palette floats.
    bar->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bar->setOrientation(Qt::Horizontal);
    bar->setIconSize(kToolImage);
    bar->setObjectName(QString::number(kPaletteBitmap));
    for (int k = 0; k < tools::kToolCount; ++k) {
        // The strip holds the tool faces side by side, each 16 by 15 pixels, so the face of tool 3
        // starts at x = 48. The conversion gives each face an alpha channel, which the transparent
        // pixels below need.
        QImage face = strip.copy(k * kToolImage.width(), 0, kToolImage.width(), kToolImage.height())
                          .convertToFormat(QImage::Format_ARGB32);
        // The picture's grey background becomes transparent. Red, green and blue are equal in this
        // grey, so the differing byte orders of ColorRef and QRgb do not matter.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if ((face.pixel(x, y) & 0xFFFFFF) == static_cast<QRgb>(kToolbarGrey & 0xFFFFFF))
                    face.setPixel(x, y, qRgba(0, 0, 0, 0));
        QAction* action = bar->addAction(QIcon(QPixmap::fromImage(face)), QString());
        const int id = tools::kFirstTool + k;
        action->setData(id);
        action->setCheckable(true);
        // Qt flips a checkable action by itself at a click, so the check marks are set again from
        // tool_ afterwards; otherwise a second click on the current tool would show it unchecked.
        // The bar is the connection's context, which ends the connection when the bar is deleted.
        QObject::connect(action, &QAction::triggered, bar, [this, id] {
            platform::runUserAction([this, id] { frame_.onCmdMsg(id, nullptr); });
            selectTool(tool_);
        });
        toolActions_[at(k)] = action;
    }
    bar->adjustSize();
    // The bar is a window of its own, so its position is in screen coordinates: the frame's top
    // left corner.
    bar->move(frame_.mapToGlobal(QPoint(0, 0)));
    bar->show();
    palette_ = bar;
    // Comes after palette_ is set, because selectTool leaves the buttons alone while there is no
    // palette.
    selectTool(tools::kNoTool);
}

// An existing palette is shown again rather than rebuilt. Either way the mark on the graph is
// cleared and no tool is chosen.
void PinboardEditing::ShowPalette()
{
    lumira::ClearMark();
    if (palette_) {
        palette_->show();
        selectTool(tools::kNoTool);
        return;
    }
    createPalette();
}

// A nonzero keep only hides the palette so that ShowPalette can bring it back; 0 deletes it. In
// both cases the chosen tool is given up.
void PinboardEditing::HidePalette(int keep)
{
    if (palette_) {
        if (keep != 0) {
            palette_->hide();
        } else {
            delete palette_.data();
            // The actions belong to the bar and are gone with it, so the pointers to them must not
            // stay.
            toolActions_.fill(nullptr);
        }
    }
    tool_ = tools::kNoTool;
    selectTool(tool_);
}

// The one place that sets the tool together with the check marks, which keeps at most one button
// checked.
void PinboardEditing::selectTool(int tool)
{
    tool_ = tool;
    if (!palette_)
        return;
    for (int k = 0; k < tools::kToolCount; ++k)
        if (QAction* action = toolActions_[at(k)])
            action->setChecked(k == tool);
}

// Tool ids run without a gap from kFirstTool, so the tool number is the distance from it. With a
// ui only the check state is reported; without one the tool is chosen. Ids outside the range are
// left to others.
bool PinboardEditing::frameCommand(int id, platform::CommandUi* ui)
{
    if (id < tools::kFirstTool || id >= tools::kFirstTool + tools::kToolCount)
        return false;
    const int tool = id - tools::kFirstTool;
    if (ui) {
        ui->setCheck(tool_ == tool ? 1 : 0);
        return true;
    }
    lumira::ClearMark();
    selectTool(tool);
    return true;
}

// ---- the mouse ---------------------------------------------------------------------------------

bool PinboardEditing::enlargedIn(const CGalleryView& view) const
{
    // The model gives an enlarged cell as its number plus 100, so cell 2 is enlarged when the
    // value is 102.
    return frame_.model().enlargedCell() == view.cell() + 100;
}

// Starts a gesture that pointerMoved and buttonUp carry on with the same tool_. The text tool does
// nothing here, as its text is placed on release.
void PinboardEditing::buttonDown(CGalleryView& view, int x, int y)
{
    if (!enlargedIn(view))
        return;
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    lumira::GetGraphPointer(graph);
    if (tool_ == tools::kNoTool)
        lumira::MouseDown(graph, &view, x, y);
    else if (tool_ != tools::kTextTool)
        lumira::StartLine(graph, &view, x, y, tool_);
}

void PinboardEditing::pointerMoved(CGalleryView& view, int x, int y)
{
    // Without a captured mouse no drag is under way, and plain movement over the cell is ignored.
    if (lumira::IsCaptured() == 0 || !enlargedIn(view))
        return;
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    if (tool_ == tools::kNoTool)
        lumira::MouseMove(graph, &view, x, y);
    else if (tool_ != tools::kTextTool)
        lumira::MoveLine(graph, &view, x, y, tool_);
}

// Ends the gesture begun in buttonDown. The tool has to be reset last, since the branches still
// need to know which one was in use.
void PinboardEditing::buttonUp(CGalleryView& view, int x, int y)
{
    if (!enlargedIn(view))
        return;
    const PinboardModel& model = frame_.model();
    const int graph = model.GetCellGraph(view.cell(), 0);
    if (tool_ == tools::kNoTool) {
        std::array<double, 4> port{};
        lumira::MouseUp(graph, &view, x, y, port);
        // A graph laid over the first follows its moved or resized plot.
        for (const PinboardItem& item : model.items())
            if (item.snapshot == 0 && item.page == model.currentPage() && item.cell == view.cell())
                lumira::ScaleChange(model.GetCellGraph(view.cell(), 1));
    } else if (tool_ == tools::kTextTool) {
        AddTextAt(view, x, y);
    } else {
        lumira::EndLine(graph, &view, x, y, tool_);
    }
    // A tool serves one use.
    selectTool(tools::kNoTool);
    view.invalidate();
}

// Takes the point of release in window pixels. The dialog starts with the graph's own font
// settings for added texts, and nothing changes unless it is accepted.
void PinboardEditing::AddTextAt(CGalleryView& view, int x, int y)
{
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    const lumira::Graph* g = lumira::GetGraphPointer(graph);
    if (!g)
        return;
    CFontFaceDialog dialog;
    dialog.m_font = fontOf(*g, faceOfEntry(*g, kAddedTextEntry), g->settings.textSizes[kAddedTextEntry],
                           g->settings.textStyles[kAddedTextEntry], g->settings.textColors[kAddedTextEntry]);
    if (dialog.doModal() != kIdOk)
        return;
    // The graph is looked up again after the dialog, which may have let the window go on.
    g = lumira::GetGraphPointer(graph);
    if (!g || g->settings.windowWidth <= 0 || g->settings.windowHeight <= 0)
        return;
    const records::GraphSettings& s = g->settings;
    std::array<char, 16> face{};
    // At most 15 characters are copied into the 16, so the zero at the end always remains.
    std::copy_n(dialog.m_font.face.begin(), std::min<std::size_t>(dialog.m_font.face.size(), 15), face.begin());
    const int angle = dialog.angle();
    // Turns window pixels into port coordinates. The vertical axis is flipped, because the mouse
    // counts from the top and the port from the bottom. For a port from 0 to 1 in a window of 400
    // by 300, the point 100, 75 becomes 0.25, 0.75.
    const double px = s.port.left + s.port.width / s.windowWidth * x;
    const double py = static_cast<double>(s.windowHeight - y) / s.windowHeight * s.port.height + s.port.bottom;
    lumira::AddNewText(graph, dialog.m_strText, dialog.m_font.colour, sizeOf(*g, dialog.m_font.height),
                       fontStyleWord(dialog.m_font), angle, face, px, py, &view);
    changed(view);
}

// ---- the context menu's commands ---------------------------------------------------------------

int PinboardEditing::editableGraph(const CGalleryView& view) const
{
    const PinboardModel& model = frame_.model();
    const int cell = view.cell();
    if (!enlargedIn(view) || model.IsCellLinked(cell) || !model.CellHasGraph(model.currentPage(), cell))
        return 0;
    const int graph = model.GetCellGraph(cell, 0);
    const lumira::Graph* g = lumira::GetGraphPointer(graph);
    // A graph drawn to equal scales keeps its proportions: it is not edited here.
    if (!g || g->settings.secondAxis.equalScale != 0)
        return 0;
    return graph;
}

// With a ui it only enables or disables the menu entry. The id counts as handled even when the
// graph cannot be edited, so the command goes no further.
bool PinboardEditing::cellCommand(CGalleryView& view, int id, platform::CommandUi* ui)
{
    if (id != commands::pinboard::kToolPalette && id != commands::pinboard::kFormat && id != commands::pinboard::kHide)
        return false;
    const int graph = editableGraph(view);
    if (ui) {
        // Format and Hide need an element marked on the graph.
        ui->enable(graph != 0 && (id == commands::pinboard::kToolPalette || read(graph).attributes[0] != -1));
        return true;
    }
    if (graph == 0)
        return true;
    if (id == commands::pinboard::kToolPalette) {
        // The palette is not brought up in the middle of a drag, since showing it clears the mark
        // and resets the tool.
        if (lumira::IsCaptured() == 0)
            ShowPalette();
    } else if (id == commands::pinboard::kFormat) {
        OnFormatElement(view);
    } else {
        OnHideElement(view);
    }
    return true;
}

// Takes a full copy of the marked element. The same four parts go back through RightChange, both
// to apply an edit and to undo one, so they have to stay together.
PinboardEditing::Element PinboardEditing::read(int graph) const
{
    Element e;
    lumira::RightClick(graph, e.attributes, e.text, e.axis, e.mark);
    return e;
}

// Called once an edit is complete; the hook may be unset, in which case only the view is redrawn.
void PinboardEditing::changed(CGalleryView& view)
{
    view.invalidate();
    if (const auto& modified = frame_.model().hooks().modified)
        modified();
}

// Attribute 0 tells the kind of the marked element and decides how it disappears: the grid type is
// set to 0, bars, points, lines and facets go through HideSeries, and texts and axis labels are
// emptied.
void PinboardEditing::OnHideElement(CGalleryView& view)
{
    PinboardModel& model = frame_.model();
    const int graph = model.GetCellGraph(view.cell(), 0);
    // Kept before anything changes, because undoGraphEdit writes exactly this state back.
    editGraph_ = graph;
    saved_ = read(graph);
    const int element = saved_.mark[1];
    switch (saved_.attributes[0]) {
    case 1:
        if (lumira::Graph* g = lumira::GetGraphPointer(graph)) {
            // The grid is switched off directly in the settings, not through RightChange, so its
            // old type needs a place of its own beside saved_.
            savedGrid_ = g->settings.gridType;
            g->settings.gridType = 0;
            model.RecordGraphEdit(kUndoGridOff);
        }
        break;
    case 2:
        model.HideSeries(view.cell(), 1, element, kUndoHideBars);
        break;
    case 3:
        model.HideSeries(view.cell(), 3, element, kUndoHidePoints);
        break;
    case 4:
        model.HideSeries(view.cell(), 3, element, kUndoHideLine);
        break;
    case 5:
        // In hide mode no dialog opens; 0 means the graph is gone or the element is no text, and
        // then nothing is recorded.
        if (EditText(view, 1) == 0)
            return;
        model.RecordGraphEdit(kUndoEmptyText);
        break;
    case 6:
        if (EditAxisLabels(view, 1) == 0)
            return;
        model.RecordGraphEdit(kUndoAxisLabels);
        break;
    case 7:
    // Kind 9 is hidden together with the facets, although OnFormatElement gives it the line
    // dialog.
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        model.HideSeries(view.cell(), 11, element, kUndoHideFacets);
        break;
    default:
        break;
    }
    changed(view);
}

void PinboardEditing::OnFormatElement(CGalleryView& view)
{
    PinboardModel& model = frame_.model();
    const int graph = model.GetCellGraph(view.cell(), 0);
    editGraph_ = graph;
    saved_ = read(graph);
    // Kind 0 is recorded before the dialog and the real kind only after the edit went through, so
    // a cancelled dialog leaves 0 as the last kind recorded.
    model.RecordGraphEdit(0);
    int kind = 0;
    int done = 1;
    switch (saved_.attributes[0]) {
    case 1:
        done = EditFrameStyle(view), kind = kUndoFrame;
        break;
    case 2:
        done = EditFillStyle(view), kind = kUndoBarFill;
        break;
    case 3:
        done = EditPointStyle(view), kind = kUndoPointStyle;
        break;
    case 4:
    case 9:
        done = EditLineStyle(view), kind = kUndoLineStyle;
        break;
    case 5:
        done = EditText(view, 0), kind = kUndoText;
        break;
    case 6:
        done = EditAxisLabels(view, 0), kind = kUndoAxisLabels;
        break;
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
        done = EditFillStyle(view), kind = kUndoFacetFill;
        break;
    default:
        break;
    }
    if (done == 0)
        return;
    model.RecordGraphEdit(kind);
    changed(view);
}

// The kind must be that of the latest edit, as there is a single saved state. Only switching the
// grid off needs its own way back; for other kinds the whole saved element is written over the
// present one.
void PinboardEditing::undoGraphEdit(int kind)
{
    if (kind == kUndoGridOff) {
        if (lumira::Graph* g = lumira::GetGraphPointer(editGraph_))
            g->settings.gridType = savedGrid_;
        return;
    }
    lumira::RightChange(editGraph_, saved_.attributes, saved_.text, saved_.axis, saved_.mark);
}

// ---- the style dialogs -------------------------------------------------------------------------

int PinboardEditing::editElementStyle(CGalleryView& view, StyleChooser choose, bool repaint)
{
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    Element e = read(graph);
    const auto chosen = choose(e.attributes);
    if (!chosen)
        return 0;
    e.attributes = *chosen;
    lumira::FillColors(shell().colours);
    lumira::RightChange(graph, e.attributes, e.text, e.axis, e.mark);
    if (repaint)
        view.invalidate();
    return 1;
}

int PinboardEditing::EditPointStyle(CGalleryView& view)
{
    return editElementStyle(view, ChoosePointStyle, false);
}

int PinboardEditing::EditLineStyle(CGalleryView& view)
{
    return editElementStyle(view, ChooseLineStyle, true);
}

int PinboardEditing::EditFillStyle(CGalleryView& view)
{
    return editElementStyle(view, [](const lumira::ElementAttributes& a) { return ChooseFillStyle(a, false); }, false);
}

// Spreads the attributes over the dialog's fields and gathers them again the same way, so each
// conversion on the way in has its inverse after the dialog. Change the two sides together.
int PinboardEditing::EditFrameStyle(CGalleryView& view)
{
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    Element e = read(graph);
    auto& d = e.attributes;
    CMarkerStyleDialog dialog;
    dialog.m_colors = {d[1], d[9], d[10], d[6], d[12]};
    // The graph stores -1 where the dialog uses 2; the other styles are the same on both sides.
    for (int k = 0; k < 3; ++k)
        dialog.m_nMarkStyle[at(k)] = d[at(k + 2)] == -1 ? 2 : d[at(k + 2)];
    dialog.m_nFrameMode = d[5];
    // The first two axes can always be set, the third only when attribute 11 is nonzero.
    dialog.m_bAxisEnabled = {1, 1, d[11] != 0 ? 1 : 0};
    if (d[8] == 0) {
        dialog.m_nGridFamily = 3;
        dialog.m_nGridRow = 0;
    } else {
        // The grid is one number, 0 for none and otherwise 3 * row + family + 1. Thus 5 gives
        // family 1 and row 1, and 3 * 1 + 1 + 1 makes 5 again. Family 3 is the dialog's way of
        // saying no grid.
        dialog.m_nGridFamily = (d[8] - 1) % 3;
        dialog.m_nGridRow = (d[8] - 1) / 3;
    }
    dialog.m_gridColor = d[7];
    if (dialog.doModal() != kIdOk)
        return 0;
    // The axis colours the dialog lets the user choose are written, as the graph pane writes them.
    d[1] = dialog.m_colors[0];
    d[9] = dialog.m_colors[1];
    d[10] = dialog.m_colors[2];
    for (int k = 0; k < 3; ++k) {
        const int style = dialog.m_nMarkStyle[at(k)];
        d[at(k + 2)] = style == 2 ? -1 : style;
    }
    d[5] = dialog.m_nFrameMode;
    d[8] = dialog.m_nGridFamily == 3 ? 0 : 3 * dialog.m_nGridRow + dialog.m_nGridFamily + 1;
    d[7] = dialog.m_gridColor;
    d[6] = dialog.m_colors[3];
    d[12] = dialog.m_colors[4];
    lumira::RightChange(graph, d, e.text, e.axis, e.mark);
    return 1;
}

// With hide nonzero every label is emptied without a dialog; otherwise the user edits labels and
// font. Gives 0 when the graph is gone, the element is not of kind 6 or the dialog was cancelled.
int PinboardEditing::EditAxisLabels(CGalleryView& view, int hide)
{
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    const lumira::Graph* g = lumira::GetGraphPointer(graph);
    Element e = read(graph);
    auto& d = e.attributes;
    if (!g || d[0] != 6)
        return 0;
    // A negative count is taken as 0, which keeps the sizes computed from it valid.
    const int lines = std::max(0, d[12]);
    const auto texts = lumira::ElementTexts(e.text);
    // The labels begin at the fourth text. The three places before them are filled with empty
    // strings so that the labels keep their positions.
    std::vector<std::string> stored{"", "", ""};
    // Labels can be cut in the dialog's labels() or when they do not fit the buffer. Below, the
    // write has to stay the first operand: after the || it would be skipped whenever the dialog
    // had already shortened something.
    bool shortened = false;
    if (hide != 0) {
        stored.resize(at(3 + lines));
    } else {
        const TextHelp help;
        CGraphTextDialog dialog;
        for (int i = 0; i < lines && at(i + 3) < texts.size(); ++i)
            dialog.m_strLabels += texts[at(i + 3)] + "\r\n";
        const bool xAxis = d[6] == 1;
        dialog.m_bXLabelOption = xAxis ? 1 : 0;
        dialog.m_bVerticalLabels = xAxis && (d[10] == 2 || d[10] == 3) ? 1 : 0;
        dialog.m_nLabelWord = d[11];
        dialog.m_font = fontOf(*g, faceOfEntry(*g, d[8]), d[3], d[2], d[1]);
        if (dialog.doModal() != kIdOk)
            return 0;
        storeFont(*g, d, e.text, dialog.m_font);
        // Attribute 10 combines two choices: its remainder by 2 is kept and 2 is added for
        // vertical labels. So 1 becomes 3 when vertical is ticked, and 3 goes back to 1 when it is
        // cleared.
        if (xAxis)
            d[10] = d[10] % 2 + (dialog.m_bVerticalLabels ? 2 : 0);
        d[11] = dialog.m_nLabelWord;
        const std::vector<std::string> labels = dialog.labels(lines, shortened);
        stored.insert(stored.end(), labels.begin(), labels.end());
    }
    // Emptied labels lose nothing however few of them the buffer holds.
    shortened = (!lumira::WriteElementTexts(e.text, stored) && hide == 0) || shortened;
    lumira::RightChange(graph, d, e.text, e.axis, e.mark);
    // Told only after the graph has taken the labels, so the message describes what is already
    // there.
    if (shortened)
        ReportLabelsCut();
    return 1;
}

// With hide nonzero the text is emptied without a dialog. Otherwise the entry in attribute 8 picks
// the dialog: several lines for the legend, the font alone for entries 15 to 17, and text, font
// and angle for the rest.
int PinboardEditing::EditText(CGalleryView& view, int hide)
{
    const int graph = frame_.model().GetCellGraph(view.cell(), 0);
    const lumira::Graph* g = lumira::GetGraphPointer(graph);
    Element e = read(graph);
    auto& d = e.attributes;
    if (!g || d[0] != 5)
        return 0;
    const int entry = d[8];
    const auto texts = lumira::ElementTexts(e.text);
    if (hide != 0) {
        // A legend has as many texts as attribute 6 says and all must be emptied; any other
        // element has one.
        const std::size_t count = entry == kLegendEntry ? at(std::max(0, d[6])) : 1;
        lumira::WriteElementTexts(e.text, std::vector<std::string>(count));
        lumira::RightChange(graph, d, e.text, e.axis, e.mark);
        return 1;
    }
    const TextHelp help;
    // A negative entry has no face in the graph's settings, so the name comes from the element's
    // own buffer.
    const std::string face = entry >= 0 ? faceOfEntry(*g, entry) : bufferFace(e.text);
    if (entry == kLegendEntry) {
        // Held to the number of lines the dialog has, because count also serves as an index into
        // m_lines.
        const int count = std::clamp(d[6], 0, CTextEntriesDialog::kLines);
        CTextEntriesDialog dialog;
        for (int i = 0; i < count && at(i) < texts.size(); ++i)
            dialog.m_lines[at(i)] = texts[at(i)];
        dialog.m_font = fontOf(*g, face, d[3], d[2], d[1]);
        if (dialog.doModal() != kIdOk)
            return 0;
        std::vector<std::string> stored;
        for (int i = 0; i < count; ++i)
            stored.push_back(trimmed(dialog.m_lines[at(i)], kMaxLine));
        lumira::WriteElementTexts(e.text, stored);
        storeFont(*g, d, e.text, dialog.m_font);
    } else if (entry >= 15 && entry <= 17) {
        FontDescription font = fontOf(*g, face, d[3], d[2], d[1]);
        // The font chooser takes its colour through this shared variable, so it is set before the
        // call and read back after it.
        FontChooserColor() = d[1];
        // Saved here because storeFont overwrites the whole style word. With 5 in the word, kept
        // is 4; if the new font gives 2, the result is 2 | 4, which is 6.
        const int kept = d[2] & 12;
        if (!runFontChooser(font))
            return 0;
        font.colour = FontChooserColor();
        storeFont(*g, d, e.text, font);
        // Strike-out and underline stay as they were.
        d[2] = (d[2] & 3) | kept;
    } else {
        CFontFaceDialog dialog;
        dialog.m_strText = texts.empty() ? std::string() : texts[0];
        dialog.m_font = fontOf(*g, face, d[3], d[2], d[1]);
        dialog.showAngle(d[9]);
        if (dialog.doModal() != kIdOk)
            return 0;
        lumira::WriteElementTexts(e.text, {trimmed(dialog.m_strText, kMaxLine)});
        storeFont(*g, d, e.text, dialog.m_font);
        // The angle belongs to this dialog alone; the legend and entries 15 to 17 keep the one
        // they had.
        d[9] = dialog.angle();
    }
    lumira::RightChange(graph, d, e.text, e.axis, e.mark);
    return 1;
}

} // namespace orvan
