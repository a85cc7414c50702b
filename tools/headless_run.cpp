#include "tools/headless_run.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "datasheet/data_file_format.h"
#include "datasheet/delimited_import.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "platform/memory_exhaustion.h"
#include "platform/memory_shortfall.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"
#include "records/program_commands.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_print.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "tools/dialog_steps.h"
#include "tools/headless_window.h"
#include "tools/run_steps.h"

namespace orvan::run {

void settle()
{
    QApplication::processEvents();
    platform::flushClosedWindows();
}

// A pane's text for the output: UTF-8, lines ended by LF.
std::string outputText(const std::string& paneText)
{
    std::string text;
    text.reserve(paneText.size());
    for (char c : paneText)
        if (c != '\r')
            text.push_back(c);
    return platform::cp1252ToUtf8(text);
}

// A text of the command line in the program's encoding.
std::optional<std::string> programText(const std::string& given, const std::string& what, std::ostream& err)
{
    auto converted = platform::utf8ToCp1252(given);
    if (!converted)
        err << "orvan-run: " << what << " holds a character the program cannot keep\n";
    return converted;
}

std::optional<Setting> programSetting(const ControlValue& given, std::ostream& err)
{
    const auto value = programText(given.value, "the value of control " + std::to_string(given.control), err);
    if (!value)
        return std::nullopt;
    return Setting{given.control, *value, std::nullopt, given.order};
}

std::optional<std::vector<Setting>> programSettings(const std::vector<ControlValue>& given, std::ostream& err)
{
    std::vector<Setting> settings;
    for (const ControlValue& value : given) {
        auto setting = programSetting(value, err);
        if (!setting)
            return std::nullopt;
        settings.push_back(std::move(*setting));
    }
    return settings;
}

namespace {

// The clock stopped at the run's time, if it has one, for as long as the run lasts.
class StoppedClock {
public:
    explicit StoppedClock(std::optional<std::int64_t> seconds) : stopped_(seconds.has_value())
    {
        if (stopped_)
            platform::fixClock(seconds);
    }
    ~StoppedClock()
    {
        if (stopped_)
            platform::fixClock(std::nullopt);
    }
    StoppedClock(const StoppedClock&) = delete;
    StoppedClock& operator=(const StoppedClock&) = delete;

private:
    bool stopped_;
};

// The program for the run, ended on every way out.
class Program {
public:
    Program()
    {
        StartOptions options;
        options.showSplash = false;
        options.singleInstance = false;
        options.unseen = true;
        app_ = startApplication(options);
        settle();
    }
    ~Program()
    {
        if (app_)
            app_->ExitInstance();
        app_.reset();
        settle();
        platform::releaseDeferredLibraries();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    explicit operator bool() const { return app_ != nullptr; }

private:
    std::unique_ptr<COrvanApp> app_;
};

std::optional<std::map<int, std::string>> programFields(const std::map<int, std::string>& given, std::ostream& err)
{
    std::map<int, std::string> fields;
    for (const auto& [field, text] : given) {
        const auto converted = programText(text, "field " + std::to_string(field), err);
        if (!converted)
            return std::nullopt;
        fields.emplace(field, *converted);
    }
    return fields;
}

// A path of the command line in the program's encoding (an empty one stays empty).
std::optional<std::string> programPath(const std::string& given, std::ostream& err)
{
    auto converted = platform::utf8ToCp1252(given);
    if (!converted)
        err << "orvan-run: the program cannot name the file " << given << '\n';
    return converted;
}

// For a text --data file whose separator the run does not choose, the separator button that
// the file's own form asks for: a comma for a ".csv" file or a first line of commas, else a tab.
std::optional<int> textSeparatorButton(const std::string& path, const std::vector<ControlValue>& imports)
{
    constexpr int kButtons[] = {1007, 1008, 1009, 1011}; // tab, blank, comma, fixed widths
    if (path.empty() || gridell::fileKindOf(path) != gridell::kFileText)
        return std::nullopt;
    for (const ControlValue& given : imports)
        if (std::find(std::begin(kButtons), std::end(kButtons), given.control) != std::end(kButtons))
            return std::nullopt;
    // The importer refuses a longer first line, so what follows it never decides; a file of no
    // line breaks is not read whole for it.
    std::ifstream file(gridell::fileSystemPath(path), std::ios::binary);
    std::string first(gridell::kImportLineLimit + 2, '\0');
    file.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(file.gcount()));
    return gridell::defaultSeparator(path, first) == gridell::kSeparatorComma ? kButtons[2] : kButtons[0];
}

} // namespace

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    // The Casebook names its data file by its whole path, found again from any folder.
    const auto dataPath = programPath(
        options.dataFile.empty() ? options.dataFile : std::filesystem::absolute(options.dataFile).string(), err);
    const auto casebookPath = programPath(options.casebook.value_or(std::string()), err);
    const auto savePath = programPath(options.saveCasebook.value_or(std::string()), err);
    const auto saveDataPath =
        programPath(options.saveData ? std::filesystem::absolute(*options.saveData).string() : std::string(), err);
    if (!dataPath || !casebookPath || !savePath || !saveDataPath)
        return kRunFileOrUsageError;
    std::error_code error;
    // A missing or unreadable file is the program's to refuse, with its reason; a folder or a
    // device is never opened.
    if (!dataPath->empty() && std::filesystem::exists(options.dataFile, error) &&
        !std::filesystem::is_regular_file(options.dataFile, error)) {
        err << "orvan-run: cannot open " << options.dataFile << ": it is not a file\n";
        return kRunFileOrUsageError;
    }
    const auto fields = programFields(options.fields, err);
    if (!fields)
        return kRunFileOrUsageError;
    std::vector<Setting> inputs;
    for (const ControlValue& input : options.inputs) {
        auto setting = programSetting(input, err);
        if (!setting)
            return kRunFileOrUsageError;
        inputs.push_back(std::move(*setting));
    }
    std::vector<Setting> imports;
    for (const ControlValue& input : options.imports) {
        auto setting = programSetting(input, err);
        if (!setting)
            return kRunFileOrUsageError;
        imports.push_back(std::move(*setting));
    }
    if (const auto separator = textSeparatorButton(*dataPath, options.imports))
        imports.insert(imports.begin(), Setting{*separator, "1", std::nullopt, 0});
    TemplateSettings templates;
    for (const TemplateValue& given : options.dialogs) {
        auto setting = programSetting(given.setting, err);
        if (!setting)
            return kRunFileOrUsageError;
        templates.add(given.templateId, std::move(*setting));
    }
    if (options.command != 0 && !isAnalysisLauncher(options.command) && !isDesignCommand(options.command)) {
        err << "orvan-run: command " << options.command << " starts no analysis\n";
        return kRunFileOrUsageError;
    }
    if (options.graphsFolder) {
        // A folder the run makes goes again when memory runs out before the run is done.
        if (!std::filesystem::exists(*options.graphsFolder, error))
            platform::removeOnMemoryExhaustion(std::filesystem::absolute(*options.graphsFolder, error));
        if (std::filesystem::create_directories(*options.graphsFolder, error), error) {
            err << "orvan-run: cannot make the folder " << options.graphsFolder->string() << '\n';
            return kRunFileOrUsageError;
        }
    }

    const StoppedClock clock(options.time);
    MessageLog messages(err);
    const RunDialogs dialogs{messages, templates, options.listFields ? &out : nullptr};
    FileDialogRefusal fileDialogs(err);
    Program program;
    ShellState& state = shell();
    if (!program || !state.analysisTemplate || !state.dataSheetView || !state.casebookDocument || !state.mainFrame) {
        err << "orvan-run: the program could not start\n";
        return kRunFileOrUsageError;
    }
    useHeadlessAnalysisWindows(*state.analysisTemplate);
    // A pane that could not be built shows the data-error text, as a pane of bad data does, or
    // its own "Out of memory.": the status tells them apart, and the error stream says which.
    const auto panesBuilt = [&err, notBuilt = framework().panesNotBuilt, shortfalls = platform::memoryShortfalls()] {
        if (platform::memoryShortfalls() != shortfalls)
            err << "orvan-run: not enough memory to build every pane\n";
        return framework().panesNotBuilt == notBuilt && platform::memoryShortfalls() == shortfalls;
    };
    CommentatorSends commentator;
    if (options.commentator)
        framework().appendFlag = *options.commentator ? 1 : 0;

    if (!dataPath->empty()) {
        COrvanDoc& casebook = *state.casebookDocument;
        casebook.dataFilePath.clear();
        // A foreign file's options dialog takes the --import settings and OK.
        const DialogStep importOptions(StepDialogs::First, std::move(imports), dialogs);
        state.dataSheetView->OpenDataFileByPath(*dataPath);
        settle();
        // A file refused before its options dialog opened (its message is on the error stream)
        // never offered the dialog's controls.
        if (!casebook.dataFilePath.empty() || importOptions.opened())
            if (const int status = importOptions.outcome("--import", err); status != kRunDone)
                return status;
        if (casebook.dataFilePath.empty()) {
            err << "orvan-run: cannot open " << options.dataFile << " as data\n";
            return kRunFileOrUsageError;
        }
    }
    if (options.query)
        if (const int status = runQuery(options, err); status != kRunDone)
            return status;
    const bool several = options.casebook.has_value();
    if (several) {
        if (const int status = reopenCasebook(*casebookPath, options, commentator, out, err); status != kRunDone)
            return status;
        if (!panesBuilt())
            return kRunPaneNotBuilt;
    }

    if (const int status = runSheetSteps(options, false, dialogs, err); status != kRunDone)
        return status;

    if (options.pinboardFile) {
        const auto path = programPath(std::filesystem::absolute(*options.pinboardFile).string(), err);
        if (!path)
            return kRunFileOrUsageError;
        // The refusal's message is on the error stream.
        if (!OpenPinboard(*path))
            return kRunFileOrUsageError;
        settle();
    }

    if (options.command != 0) {
        COrvanDoc& casebook = *state.casebookDocument;
        if (isDesignCommand(options.command)) {
            platform::CommandUi ui(options.command);
            if (!state.mainFrame->routeCommand(options.command, &ui) || !ui.enabled()) {
                err << "orvan-run: command " << options.command << " is not available\n";
                return kRunFileOrUsageError;
            }
            // Open Design asks for its experiment file: the data file of the run.
            if (options.command == commands::kOpenDesign && !dataPath->empty())
                fileDialogs.answerNextOpen(*dataPath);
        }
        // A design command may give the slot of the design-attributes window it replaces to the
        // new one: the launch is told by the slot it records.
        casebook.launchSlot = -1;
        {
            const DialogStep input(StepDialogs::Launch, std::move(inputs), dialogs, *fields);
            state.mainFrame->routeCommand(options.command);
            settle();
            if (const int status = input.outcome("command " + std::to_string(options.command), err); status != kRunDone)
                return status;
        }
        const int slot = casebook.launchSlot;
        if (slot < 0 || !analysisRecord(slot) || !headlessFrame(slot)) {
            err << "orvan-run: command " << options.command << " opened no analysis\n";
            return kRunFileOrUsageError;
        }
        // Open Design shows its window minimised, which builds no panes.
        if (analysisWindow(slot)->isMinimised()) {
            showRestoredAnalysis(slot);
            settle();
        }
        buildEveryItem(*analysisRecord(slot), options);
        settle();
        if (options.listFields)
            return listItemFields(slot, out);
        if (const int status = runSheetSteps(options, true, dialogs, err); status != kRunDone)
            return status;
        if (!options.sheetSteps.empty())
            passSheetFocus();
        if (!options.excludedRows.empty())
            if (const int status = excludeRows(slot, options.excludedRows, err); status != kRunDone)
                return status;
        if (const int status = setItemOptions(slot, options.itemOptions, dialogs, err); status != kRunDone)
            return status;
        if (!options.savedResults.empty())
            if (const int status = saveResults(slot, options.savedResults, dialogs, err); status != kRunDone)
                return status;
        if (const int status = writeAnalysis(slot, several, options, commentator, out, err); status != kRunDone)
            return status;
        if (!panesBuilt())
            return kRunPaneNotBuilt;
        if (const int status = runPinboardSteps(slot, options, dialogs, out, err); status != kRunDone)
            return status;
    }
    if (!options.pageSetup.empty() || !options.prints.empty())
        if (const int status = runPrinting(options, state.casebookDocument->launchSlot, dialogs, err);
            status != kRunDone)
            return status;
    if (const int unopened = templates.unopened()) {
        err << "orvan-run: no dialog of template " << unopened << " was opened\n";
        return kRunFileOrUsageError;
    }

    if (options.printClip) {
        out << "=== clipboard\n";
        const std::string text = outputText(platform::clipboardText().value_or(std::string()));
        out << text;
        if (!text.empty() && text.back() != '\n')
            out << '\n';
        out.flush();
    }
    if (options.saveData)
        if (const int status = saveData(*options.saveData, *saveDataPath); status != kRunDone)
            return status;
    if (options.pinboardMetafile) {
        const std::filesystem::path file = std::filesystem::absolute(*options.pinboardMetafile);
        if (!state.pinboardFrame || !writePageMetafile(*state.pinboardFrame, *state.casebookDocument, file)) {
            err << "orvan-run: cannot write the Pinboard page to " << *options.pinboardMetafile << '\n';
            return kRunFileOrUsageError;
        }
    }
    // The saves' refusals are on the error stream. A Casebook saved after its Pinboard has the
    // Pinboard saved again, naming the Casebook its links belong to.
    if (options.savePinboard) {
        const auto path = programPath(std::filesystem::absolute(*options.savePinboard).string(), err);
        if (!path || SavePinboardTo(*path) != 1)
            return kRunFileOrUsageError;
    }
    if (options.saveCasebook && saveCasebookTo(*savePath) != 1)
        return kRunFileOrUsageError;
    return kRunDone;
}

std::vector<RunnableCommand> runnableCommands()
{
    std::ostringstream ignored;
    const MessageLog messages(ignored);
    const FileDialogRefusal fileDialogs(ignored);
    const Program program;
    std::vector<RunnableCommand> commands;
    if (!program)
        return commands;
    for (const RunnableAnalysis& analysis : runnableAnalyses())
        commands.push_back({analysis.command, platform::cp1252ToUtf8(analysis.name)});
    return commands;
}

} // namespace orvan::run
