#pragma once

// A pane of an analysis window as another program's link sees it: named "%c-%lu-%lu" (kind
// letter, the analysis' creation time, the item), it keeps no copy of the pane but finds it again
// for every request, so it follows the analysis while its window is open and fails quietly once
// it is closed. Text panes render as text, graph panes as a bitmap. Embedding in other programs
// is not offered on this platform; the pane copy with a link uses the item within the program.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "records/export.h"

class QMimeData;
class QWidget;

namespace platform {
class ImageOutput;
}

namespace records {
class PaneView;
}

namespace orvan {

class COrvanDoc;

// The clipboard type of a link to a pane: the program's name, the Casebook's path and the item
// name, each ended by a zero byte.
inline constexpr const char* kPaneLinkMimeType = "application/x-orvan-pane-link";

class ORVAN_EXPORT CServerItem {
public:
    CServerItem(COrvanDoc& document, std::string itemName);

    static std::string itemNameOf(char kind, std::uint32_t creationTime, std::uint32_t item);
    // What a text pane's lines render as: each line ended by CR LF, then one zero byte.
    static std::string serverText(const std::vector<std::string>& lines);

    const std::string& itemName() const { return itemName_; }
    char paneKind() const { return kind_; }
    std::uint32_t creationTime() const { return creationTime_; }
    std::uint32_t itemNumber() const { return item_; }

    // Reads the name; false (and kind 'U', zeros) unless all three fields are there.
    bool ParseItemName();
    static bool parseItemName(const std::string& name, char& kind, std::uint32_t& creationTime, std::uint32_t& item);
    // The pane's view as the Casebook finds it now; null when its window is not open.
    records::PaneView* FindPane();
    // Brings the pane's analysis window forward, restoring it when it is minimised.
    void ActivatePane();

    // Draws the pane (activating its window) and gives its size in HIMETRIC units; false
    // without a pane.
    bool OnDraw(platform::Canvas& canvas, platform::Size& himetric);
    // The pane's size in HIMETRIC units, its window left as it is.
    bool OnGetExtent(platform::Size& himetric);
    // A text pane's selected lines (all without a selection) as serverText gives them.
    std::optional<std::string> OnRenderText();
    // A graph pane's picture at the pane's size.
    std::unique_ptr<platform::ImageOutput> OnRenderBitmap();
    // The pane as a copy or a drag carries it: a text pane as its text, a graph pane as its
    // bitmap, and with `withLink` the link under the pane-link type. Null when the pane is not
    // found.
    std::unique_ptr<QMimeData> PaneData(bool withLink);
    // Puts the pane on the clipboard in place of what was there; false, the clipboard left
    // alone, when the pane is not found.
    bool CopyToClipboard(bool withLink);
    // Drags the pane, link included, out of the source window as a copy; false when the pane is
    // not found.
    bool DoDragDrop(QWidget& source);

private:
    platform::Size paneSize(records::PaneView* pane) const;

    COrvanDoc& document_;
    std::string itemName_;
    char kind_ = 'U';
    std::uint32_t creationTime_ = 0;
    std::uint32_t item_ = 0;
    records::PaneView* pane_ = nullptr;
};

} // namespace orvan
