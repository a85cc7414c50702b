#pragma once

// A small analysis window for the tests of the Casebook file: a document that opens an
// analysis record in the slot being launched, a frame with seven text panes that build their
// items through the pane dispatcher, and a launch of One-Variable Analysis as its launcher
// makes one. Registered on the program's analysis template while a test needs it.

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "analysis/framework/analysis_window.h"
#include "analysis/framework/module_binding.h"
#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/pane_view.h"

namespace orvan::test {

class TextPane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { this->text = text; }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}

    std::string text;
};

class TestAnalysisDocument : public platform::Document {
public:
    ~TestAnalysisDocument() override;
    bool onNewDocument() override;
    void onCloseDocument() override;
    int slot() const { return slot_; }

private:
    int slot_ = -1;
};

class TestAnalysisFrame : public platform::MdiChildFrame, public AnalysisWindow {
public:
    ~TestAnalysisFrame() override;

    int slot() const override;
    bool isMinimised() const override { return isMinimized(); }
    const AnalysisModule& module() const override { return module_; }
    int textRowOf(const records::PaneView& view) const override;
    int graphRowOf(const records::PaneView&) const override { return -1; }
    records::PaneView* graphPane(int) override { return nullptr; }
    int enlargedGraphRow() const override { return -1; }
    int graphRowHeight(int) const override { return 0; }
    int outerRowHeight() const override { return 0; }
    bool isSpinning() const override { return false; }
    void updatePanes() override;
    void printPanes(GraphDevice&, int, int) override {}
    void closeAnalysis() override;
    void setPaneFeatureMask(int, std::uint32_t) override {}
    std::uint32_t paneFeatureMask(int) const override { return 0; }

    // The text of each text pane, built now.
    std::array<std::string, 7> paneTexts();

    std::array<TextPane, 7> panes;

private:
    AnalysisModule module_;
};

class TestAnalysisView : public QWidget, public platform::View {
public:
    QWidget* widget() override { return this; }
    void onInitialUpdate() override;
};

// Puts the classes above on the analysis template of the running program.
void registerTestAnalysisWindow();

// One-Variable Analysis of the column with the launcher's defaults, begun and shown in the
// next free slot; that slot, or -1.
int launchOneVariable(const std::string& column);

} // namespace orvan::test
