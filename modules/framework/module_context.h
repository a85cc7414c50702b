#pragma once

// The module's context: its one way out to the program, as the main program's context is the
// program's. Behind it stand the module's resource module (strings, message boxes, dialog
// templates), its numeric profile with the "Intl" values read at start-up, the slot tables and
// the Casebook that the module's own entries file, the Commentator's paragraphs, the data sheet
// and the graphics engine through the adapters the program uses too, and the one graph builder
// of the module's graph panes.

#include <array>
#include <string>
#include <string_view>

#include "kit/analysis_context.h"
#include "kit/graph_builder.h"
#include "records/analysis_record.h"

namespace platform {
class ResourceModule;
class Settings;
} // namespace platform

namespace records {
class AnalysisFrame;
class COrvanDoc;
struct PaneGraphRecord;
} // namespace records

namespace modframework {

// Asks the Commentator for the paragraphs of the record's item into the program's text
// buffer; the module that shows them installs it.
using Commentator = void (*)(records::CProcDoc& record, int item, std::string& buffer);
// Hands the Commentator window the record's item, as a graph pane does once it is drawn.
using WindowCommentator = void (*)(records::CProcDoc& record, int item);

class ModuleContext final : public orvan::AnalysisContext {
public:
    ModuleContext();
    ~ModuleContext() override;

    std::string loadString(int stringId) override;
    const orvan::NumericProfile& numericProfile() override { return profile_; }
    void showWarning(int stringId) override;
    void showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values) override;
    void showWarningText(const std::string& text) override;
    int askYesNo(int stringId) override;
    const platform::ResourceModule& dialogResources() override;
    void setHelpContext(int helpContext) override;
    int helpContext() override;
    // An input field is checked as the framework's variable check does it.
    std::optional<int> checkInputField(int field, const std::string& text, bool blankAllowed,
                                       bool charactersAllowed) override;
    std::string interpretation(int slot, int item) override;
    // Values whose squared deviations pass the largest double leave no sum of squares, variance
    // or fit to compute: their loading is refused with message 1105 in the record's error word,
    // which every analysis' summary shows, except for the analyses that describe such values
    // (Subset Analysis, Row-Wise Statistics) and for the rows' labels, brushing and selection.
    bool acceptLoadedNumbers(records::CProcDoc& record, const records::VariableEntry& entry) override;
    records::CProcDoc* record(int slot) override;
    records::COrvanDoc* casebook(int) override { return casebook_; }
    orvan::SheetAccess& sheet() override;
    orvan::GraphicsEngine& graphics() override;
    orvan::PaneGraphBuilder& graphBuilder() override { return builder_; }

    // The module's own: the profile (its "Intl" values and the modules' numeric rules), the
    // resource module by name, the Casebook of the analysis being built, the pane graph record
    // the item entry made current, the slot tables and the Commentator.
    orvan::NumericProfile& profile() { return profile_; }
    void useResourceModule(std::string_view name) { resourceModule_ = std::string(name); }
    const std::string& resourceModuleName() const { return resourceModule_; }
    records::COrvanDoc* currentCasebook() const { return casebook_; }
    void setCasebook(records::COrvanDoc* casebook) { casebook_ = casebook; }
    records::PaneGraphRecord* currentGraph() const { return currentGraph_; }
    void setCurrentGraph(records::PaneGraphRecord* graph) { currentGraph_ = graph; }
    records::AnalysisFrame* frame(int slot);
    void fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame);
    void useCommentator(Commentator commentator) { commentator_ = commentator; }
    // The Commentator's paragraphs of the record's item when the panes show them; empty
    // otherwise.
    std::string paragraphs(records::CProcDoc& record, int item);
    void useWindowCommentator(WindowCommentator commentator) { windowCommentator_ = commentator; }
    void sendToCommentatorWindow(records::CProcDoc& record, int item)
    {
        if (windowCommentator_)
            windowCommentator_(record, item);
    }

private:
    orvan::NumericProfile profile_;
    std::string resourceModule_;
    records::COrvanDoc* casebook_ = nullptr;
    records::PaneGraphRecord* currentGraph_ = nullptr;
    std::array<records::CProcDoc*, records::kAnalysisSlotCount> records_{};
    std::array<records::AnalysisFrame*, records::kAnalysisSlotCount> frames_{};
    Commentator commentator_ = nullptr;
    WindowCommentator windowCommentator_ = nullptr;
    orvan::PaneGraphBuilder builder_{*this};
};

// The module's one context.
ModuleContext& moduleContext();

// Start-up: names the resource module and reads the international settings.
void StartModule(std::string_view resourceModule);
// Reads the "Intl" values into the module's profile from the settings store (the program's
// win.ini store by default).
void ReadIntlSettings();
void ReadIntlSettings(const platform::Settings& winIni);

// The module's resource module; throws platform::ResourceError (message 1088) when it cannot
// be loaded, so that a module without its strings and dialogs fails visibly.
const platform::ResourceModule& moduleResources();

// The record and frame filed under the slot, or null.
records::CProcDoc* recordOf(int slot);
records::AnalysisFrame* frameOf(int slot);
// Files the record and frame under the slot (the module's Setup and BeginAgain entries).
void fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame);
// The Casebook the module's input and begin-again entries were handed.
records::COrvanDoc* currentCasebook();
void SetCasebook(records::COrvanDoc* casebook);

} // namespace modframework
