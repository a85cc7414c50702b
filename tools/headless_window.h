#pragma once

// An analysis window for runs without a user: one text pane per text item and one graph pane
// per graph item, each keeping what its builder gave it, over the program's own dispatchers.
// The headless driver puts its classes on the analysis template, so that a launch opens it
// exactly as it would open an analysis window; it keeps the count of open windows as a window
// does when it is shown, minimised and restored.

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "analysis/framework/analysis_window.h"
#include "analysis/framework/module_binding.h"
#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"

namespace orvan::run {

class CapturedPane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override
    {
        lines_.reset();
        text_ = text;
    }
    void takePaneText(std::string&& text) override
    {
        lines_.reset();
        text_ = std::move(text);
    }
    // Kept as given: the whole text is written when it is first asked for.
    void takePaneLines(std::shared_ptr<const records::PaneLines> lines) override
    {
        text_.clear();
        lines_ = std::move(lines);
    }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}

    // The text as the builder stored it: Windows-1252, lines ended by CR LF.
    const std::string& text() const
    {
        if (lines_) {
            text_ = lines_->text();
            lines_.reset();
        }
        return text_;
    }
    // The lines made when shown, until the whole text is asked for; null for a written text.
    const records::PaneLines* lines() const { return lines_.get(); }

private:
    mutable std::string text_;
    mutable std::shared_ptr<const records::PaneLines> lines_;
};

// The analysis document: it opens its record in the Casebook's slot being launched and closes
// it after its window.
class HeadlessAnalysisDoc : public platform::Document {
public:
    bool onNewDocument() override;
    void onCloseDocument() override;
    int slot() const { return slot_; }

private:
    int slot_ = -1;
};

class HeadlessAnalysisFrame : public platform::MdiChildFrame, public AnalysisWindow {
public:
    HeadlessAnalysisFrame();
    ~HeadlessAnalysisFrame() override;

    // Files the frame as the slot's window.
    void attachToSlot(int slot);

    int slot() const override { return slot_; }
    bool isMinimised() const override { return isMinimized(); }
    const AnalysisModule& module() const override { return module_; }
    int textRowOf(const records::PaneView& view) const override;
    int graphRowOf(const records::PaneView& view) const override;
    records::PaneView* graphPane(int row) override;
    int enlargedGraphRow() const override { return -1; }
    int graphRowHeight(int) const override { return 1; }
    int outerRowHeight() const override { return 1; }
    bool isSpinning() const override { return false; }
    // Builds every pane whose item is to be built.
    void updatePanes() override;
    void printPanes(GraphDevice&, int, int) override {}
    void closeAnalysis() override;
    void setPaneFeatureMask(int item, std::uint32_t mask) override;
    std::uint32_t paneFeatureMask(int item) const override;
    // Whether the graph item's pane sent its paragraph to the Commentator when it was built.
    bool sentParagraph(int item) const;

    const CapturedPane& textPane(int row) const { return textPanes_.at(static_cast<std::size_t>(row)); }
    CapturedPane& textPane(int row) { return textPanes_.at(static_cast<std::size_t>(row)); }

    // The window has no commands of its own; the menus' commands go where they are carried out.
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    void onSizeChanged() override { countOpenWindow(); }
    void onShowWindow(bool) override { countOpenWindow(); }

private:
    // A window shown and not minimised counts among the Casebook's open windows, once.
    void countOpenWindow();

    int slot_ = -1;
    AnalysisModule module_;
    std::array<CapturedPane, records::kPaneCount> textPanes_;
    std::array<CapturedPane, records::kPaneCount> graphPanes_;
    std::array<std::uint32_t, records::kItemCount + 1> featureMasks_{};
    std::array<bool, records::kItemCount + 1> sentParagraphs_{};
};

class HeadlessAnalysisView : public QWidget, public platform::View {
public:
    QWidget* widget() override { return this; }
    void onInitialUpdate() override;
};

// Makes the template open headless analysis windows.
void useHeadlessAnalysisWindows(platform::DocTemplate& analysisTemplate);

} // namespace orvan::run
