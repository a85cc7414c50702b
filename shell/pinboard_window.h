#pragma once

// The Pinboard window: its document, its frame and its view. The frame keeps the item that a
// copy to the Pinboard leaves pending for its next paste; the pages themselves are drawn by the
// view.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CVxgalDoc : public platform::Document {};

class ORVAN_EXPORT CVxgalFrame : public platform::MdiChildFrame {
public:
    CVxgalFrame();
    ~CVxgalFrame() override;

    // A text copied from a pane: its source (slot, the analysis' creation time, item), its
    // first and last line (counted from 1) and its lines, each ended by a line feed.
    struct PendingText {
        int slot = 0;
        std::uint32_t creationTime = 0;
        int item = 0;
        int firstLine = 0;
        int lastLine = 0;
        std::string text;
    };
    void SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine, std::string text);
    const std::optional<PendingText>& pendingText() const { return pendingText_; }

    // Hidden, whatever was asked: the Casebook view shows the window minimised.
    void activateFrame(platform::ShowState state) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool onCreateFrame() override;

private:
    std::optional<PendingText> pendingText_;
};

class ORVAN_EXPORT CGalleryView : public QWidget, public platform::View {
public:
    CGalleryView();
    QWidget* widget() override { return this; }
};

}  // namespace orvan
