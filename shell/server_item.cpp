/*
 * Serves a pane of an analysis window by name: drawn on a canvas, measured, or rendered as text, a
 * bitmap or clipboard data. Requests start from the parsed kind, creation time and item, which the
 * document turns into a window slot and row, and the frame there hands out the graph or text pane.
 * Copying and dragging both go through PaneData, which picks the text or bitmap rendering by kind.
 * The only state kept between requests is the pane pointer of the latest lookup, which is not
 * owned and is replaced by the next one.
 */
#include "shell/server_item.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <charconv>

#include "analysis/framework/analysis_window.h"
#include "platform/canvas_outputs.h"
#include "platform/drag_drop.h"
#include "platform/text_encoding.h"
#include "platform/window_metrics.h"
#include "shell/casebook_document.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// One HIMETRIC unit is 0.01 mm, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

// Writes row only once the document knows the pane. The result is still null when the slot's
// window is no CProcFrame, so callers test the frame and not the row.
CProcFrame* paneFrame(const COrvanDoc& document, char kind, std::uint32_t time, std::uint32_t item, int& row)
{
    const auto found = document.FindLinkedPane(kind, time, static_cast<int>(item));
    if (!found)
        return nullptr;
    row = found->row;
    return dynamic_cast<CProcFrame*>(analysisWindow(found->slot));
}

// The product is formed in long long because int would overflow above about 845,000 pixels.
// Division drops the fraction: 100 pixels at 96 dpi give 254000 / 96 = 2645. A resolution of zero
// counts as 1, which avoids a division by zero.
platform::Size himetricOf(platform::Size pixels, int dpiX, int dpiY)
{
    return {static_cast<int>(static_cast<long long>(pixels.width) * kHimetricPerInch / std::max(dpiX, 1)),
            static_cast<int>(static_cast<long long>(pixels.height) * kHimetricPerInch / std::max(dpiY, 1))};
}

} // namespace

// The document is held by reference and must outlive the item. A name that does not parse is no
// error here: the kind stays 'U', for which FindPane gives null.
CServerItem::CServerItem(COrvanDoc& document, std::string itemName)
    : document_(document), itemName_(std::move(itemName))
{
    ParseItemName();
}

// Kind 'T', time 1000 and item 3 give "T-1000-3", which parseItemName reads back to the same
// values.
std::string CServerItem::itemNameOf(char kind, std::uint32_t creationTime, std::uint32_t item)
{
    return std::string(1, kind) + "-" + std::to_string(creationTime) + "-" + std::to_string(item);
}

// The lines "a" and "b" give seven bytes: a CR LF b CR LF and the zero. No lines at all still give
// the zero byte, so the result is never empty and PaneData can take its last byte off.
std::string CServerItem::serverText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    text.push_back('\0');
    return text;
}

// The outputs are reset first and set only after both numbers are read, so a failure never leaves
// a half-read name. The shortest name that passes is of the form "T-1-2", hence the five
// characters. The kind letter itself is not checked here, and characters after the item number are
// ignored.
bool CServerItem::parseItemName(const std::string& name, char& kind, std::uint32_t& creationTime, std::uint32_t& item)
{
    kind = 'U';
    creationTime = item = 0;
    if (name.size() < 5 || name[1] != '-')
        return false;
    std::uint32_t numbers[2] = {};
    const char* next = name.data() + 2;
    const char* end = name.data() + name.size();
    for (int k = 0; k < 2; ++k) {
        // from_chars takes no leading blank or sign and reports a number above 4294967295 as an
        // error, so such names fail.
        const auto [stop, error] = std::from_chars(next, end, numbers[k]);
        if (error != std::errc() || stop == next)
            return false;
        next = stop;
        if (k == 0) {
            if (next == end || *next != '-')
                return false;
            ++next;
        }
    }
    kind = name[0];
    creationTime = numbers[0];
    item = numbers[1];
    return true;
}

bool CServerItem::ParseItemName()
{
    return parseItemName(itemName_, kind_, creationTime_, item_);
}

// Clears pane_ before the lookup so that a failed one cannot leave the pointer of an earlier
// request behind. Kinds other than 'H' and 'T' give null even when the frame is found.
records::PaneView* CServerItem::FindPane()
{
    pane_ = nullptr;
    int row = -1;
    CProcFrame* frame = paneFrame(document_, kind_, creationTime_, item_, row);
    if (!frame)
        return nullptr;
    if (kind_ == 'H')
        pane_ = frame->graphPane(row);
    else if (kind_ == 'T')
        pane_ = frame->textPane(row);
    return pane_;
}

// Looks the frame up by itself, but the redraw after a restore goes to pane_, so FindPane has to
// come first for the pane to be invalidated.
void CServerItem::ActivatePane()
{
    int row = -1;
    CProcFrame* frame = paneFrame(document_, kind_, creationTime_, item_, row);
    if (!frame)
        return;
    if (frame->isMinimised()) {
        frame->showWindow(platform::ShowState::Restore);
        if (pane_)
            pane_->invalidatePane();
    }
    frame->activateFrame(platform::ShowState::Show);
}

// A graph pane measures as its window. A text pane is measured from its lines, so a longest line
// of 40 characters among 3, at 7 pixels average width and 15 pixels spacing, gives 280 by 45. The
// width is an estimate when the font is proportional. A null pane gives a zero size.
platform::Size CServerItem::paneSize(records::PaneView* pane) const
{
    if (auto* graph = dynamic_cast<CProcViewg*>(pane))
        return platform::windowSize(*graph);
    if (auto* text = dynamic_cast<TextPane*>(pane)) {
        // The lines at the pane's font: the longest across, all of them down.
        const QWidget* widget = text->paneWidget();
        const std::vector<std::string> lines = text->rangeLines();
        std::size_t longest = 0;
        for (const std::string& line : lines)
            longest = std::max(longest, line.size());
        const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
        return {static_cast<int>(longest) * metrics.averageCharWidth(),
                static_cast<int>(lines.size()) * metrics.lineSpacing()};
    }
    return {0, 0};
}

bool CServerItem::OnDraw(platform::Canvas& canvas, platform::Size& himetric)
{
    records::PaneView* pane = FindPane();
    if (!pane)
        return false;
    ActivatePane();
    // Activating may restore and redraw the window, so the pane is looked up afresh instead of
    // trusting the earlier pointer.
    pane = FindPane();
    if (!pane)
        return false;
    const platform::Size size = paneSize(pane);
    canvas.setWindowOrg({0, 0});
    // Equal window and viewport extents make one logical unit one pixel, the unit in which the
    // size was measured.
    canvas.setWindowExt(size);
    canvas.setViewportExt(size);
    if (auto* graph = dynamic_cast<CProcViewg*>(pane)) {
        graph->drawPane(canvas);
    } else if (auto* text = dynamic_cast<TextPane*>(pane)) {
        const QWidget* widget = text->paneWidget();
        const int lineHeight = widget ? widget->fontMetrics().lineSpacing() : 16;
        int y = 0;
        for (const std::string& line : text->rangeLines()) {
            canvas.textOut({0, y}, line);
            y += lineHeight;
        }
    }
    const platform::DeviceCaps caps = canvas.deviceCaps();
    himetric = himetricOf(size, caps.dpiX, caps.dpiY);
    return true;
}

bool CServerItem::OnGetExtent(platform::Size& himetric)
{
    records::PaneView* pane = FindPane();
    if (!pane)
        return false;
    const platform::Size size = paneSize(pane);
    // Text panes are converted at 96 dpi; a graph pane replaces this by its own window's
    // resolution.
    int dpiX = 96;
    int dpiY = 96;
    if (auto* graph = dynamic_cast<CProcViewg*>(pane)) {
        const platform::DeviceCaps caps = platform::windowDeviceCaps(*graph);
        dpiX = caps.dpiX;
        dpiY = caps.dpiY;
    }
    himetric = himetricOf(size, dpiX, dpiY);
    return true;
}

// A graph pane gives no value, while a text pane without lines gives a value holding just the zero
// byte.
std::optional<std::string> CServerItem::OnRenderText()
{
    auto* text = dynamic_cast<TextPane*>(FindPane());
    if (!text)
        return std::nullopt;
    return serverText(text->rangeLines());
}

std::unique_ptr<platform::ImageOutput> CServerItem::OnRenderBitmap()
{
    auto* graph = dynamic_cast<CProcViewg*>(FindPane());
    if (!graph)
        return nullptr;
    const platform::Size size = platform::windowSize(*graph);
    // A pane without area gives no bitmap, so copying or dragging it fails as if it were not
    // found.
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    auto bitmap = std::make_unique<platform::ImageOutput>(size);
    graph->drawPane(bitmap->canvas());
    return bitmap;
}

// The clipboard and drags need a GUI application, so without one there is no data at all. The
// rendering calls look the pane up anew, and a failure there returns null before any link is
// built.
std::unique_ptr<QMimeData> CServerItem::PaneData(bool withLink)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    if (kind_ == 'T') {
        std::optional<std::string> text = OnRenderText();
        if (!text)
            return nullptr;
        // The zero byte ends the rendering for a container, not the clipboard's text.
        text->pop_back();
        data->setText(QString::fromStdString(platform::cp1252ToUtf8(*text)));
    } else if (kind_ == 'H') {
        const std::unique_ptr<platform::ImageOutput> bitmap = OnRenderBitmap();
        if (!bitmap)
            return nullptr;
        data->setImageData(bitmap->image());
    } else {
        return nullptr;
    }
    if (withLink) {
        const std::string& program = shell().applicationTitle;
        // Each zero is appended as a single char because a string literal would end at it. The
        // length is then passed to QByteArray explicitly, so that the zeros between the fields
        // survive.
        std::string link = (program.empty() ? std::string("Orvan") : program) + '\0';
        link += document_.casebookPath + '\0';
        link += itemName_ + '\0';
        data->setData(QString::fromLatin1(kPaneLinkMimeType),
                      QByteArray(link.data(), static_cast<qsizetype>(link.size())));
    }
    return data;
}

bool CServerItem::CopyToClipboard(bool withLink)
{
    std::unique_ptr<QMimeData> data = PaneData(withLink);
    if (!data)
        return false;
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

// True means that the drag was started, not that anything accepted the drop.
bool CServerItem::DoDragDrop(QWidget& source)
{
    std::unique_ptr<QMimeData> data = PaneData(true);
    if (!data)
        return false;
    platform::startDrag(source, std::move(data), Qt::CopyAction);
    return true;
}

} // namespace orvan
