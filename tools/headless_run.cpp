#include "tools/headless_run.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/dialogs/input_dialog_fields.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/file_dialog.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"
#include "records/customer_module.h"
#include "shell/analysis_launchers.h"
#include "shell/application_services.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/orvan_app.h"
#include "shell/shell_state.h"
#include "tools/graph_files.h"
#include "tools/headless_window.h"

namespace orvan::run {
namespace {

struct Message {
    int id = 0;
    std::string text; // Windows-1252
};

void settle()
{
    QApplication::processEvents();
    platform::flushClosedWindows();
}

// Every message box is answered with its default button and written to the error stream.
class MessageLog {
public:
    explicit MessageLog(std::ostream& err)
        : previous_(platform::setMessageBoxHook([this, &err](const platform::MessageBoxRequest& request) {
              shown_.push_back({request.messageId, request.text});
              err << "message " << request.messageId << ": " << platform::cp1252ToUtf8(request.text) << '\n';
              return platform::defaultAnswer(request.style);
          }))
    {
    }
    ~MessageLog() { platform::setMessageBoxHook(std::move(previous_)); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::size_t count() const { return shown_.size(); }
    const Message& last() const { return shown_.back(); }

private:
    std::vector<Message> shown_;
    platform::MessageBoxHook previous_;
};

// A run has nobody to choose a file: every file dialog is cancelled, and said so on the error
// stream.
class FileDialogRefusal {
public:
    explicit FileDialogRefusal(std::ostream& err)
        : previous_(platform::setFileDialogHook([&err](const platform::FileDialogRequest& request) {
              err << "orvan-run: file dialog \"" << platform::cp1252ToUtf8(request.title) << "\" cancelled\n";
              return std::optional<std::string>();
          }))
    {
    }
    ~FileDialogRefusal() { platform::setFileDialogHook(std::move(previous_)); }
    FileDialogRefusal(const FileDialogRefusal&) = delete;
    FileDialogRefusal& operator=(const FileDialogRefusal&) = delete;

private:
    platform::FileDialogHook previous_;
};

// Types the fields into the first input dialog and presses OK, which runs the dialog's own
// checks; a refusal cancels the dialog. Every other dialog is accepted as it opens.
class InputDriver {
public:
    InputDriver(const std::map<int, std::string>& fields, const MessageLog& messages)
        : fields_(fields), messages_(messages)
    {
        platform::DialogDriver driver;
        driver.drive = [this](platform::DialogSession& session) { drive(session); };
        previous_ = platform::setDialogDriver(std::move(driver));
    }
    ~InputDriver() { platform::setDialogDriver(std::move(previous_)); }
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // The field the dialog does not have, 0 when all were there.
    int missingField() const { return missingField_; }
    const std::optional<Message>& refusal() const { return refusal_; }

private:
    void drive(platform::DialogSession& session)
    {
        const int templateId = session.templateId();
        if (typed_ || !findInputDialogShape(templateId)) {
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
            return;
        }
        typed_ = true;
        for (const auto& [field, text] : fields_) {
            const int control = inputFieldControl(templateId, field);
            if (control == 0) {
                missingField_ = field;
                session.press(platform::kIdCancel);
                return;
            }
            session.setText(control, text);
        }
        const std::size_t before = messages_.count();
        if (session.press(platform::kIdOk))
            return;
        refusal_ = messages_.count() > before ? messages_.last() : Message{};
        session.press(platform::kIdCancel);
    }

    const std::map<int, std::string>& fields_;
    const MessageLog& messages_;
    platform::DialogDriver previous_;
    bool typed_ = false;
    int missingField_ = 0;
    std::optional<Message> refusal_;
};

// The program for the run, ended on every way out.
class Program {
public:
    Program()
    {
        StartOptions options;
        options.showSplash = false;
        options.singleInstance = false;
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

// The name of a text item: the customer procedure's own, otherwise the program's string
// (procedure code + item).
std::string textItemName(const AnalysisRecord& record, int item)
{
    const int code = record.procCode;
    if (!isCustomerCode(code))
        return LoadResString(code + item);
    const auto& state = framework();
    const int index = code - records::kFirstCustomCode;
    if (index >= std::min(state.customProcedureCount, records::kCustomProcedureCount))
        return {};
    const auto& field = state.customProcedures[static_cast<std::size_t>(index)].textItemNames[item - 1];
    return std::string(field, strnlen(field, sizeof field));
}

// Every text and graph item of the analysis in a pane of its own, built.
void buildEveryItem(AnalysisRecord& record)
{
    const int texts = std::clamp(record.tabularItemCount, 0, records::kPaneCount);
    const int graphs = std::clamp(record.graphicalItemCount, 0, records::kPaneCount);
    for (int row = 0; row < texts; ++row)
        record.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < graphs; ++row)
        record.graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

int graphNumberOf(const AnalysisRecord& record, int row)
{
    const auto index = static_cast<std::size_t>(row);
    if (const auto& graph = record.paneGraphRecords[index]; graph && graph->graphNumber != 0)
        return graph->graphNumber;
    return record.graphNumbers[index];
}

std::optional<std::map<int, std::string>> programFields(const std::map<int, std::string>& given, std::ostream& err)
{
    std::map<int, std::string> fields;
    for (const auto& [field, text] : given) {
        const auto converted = platform::utf8ToCp1252(text);
        if (!converted) {
            err << "orvan-run: field " << field << " holds a character the program cannot keep\n";
            return std::nullopt;
        }
        fields.emplace(field, *converted);
    }
    return fields;
}

// Every item of the analysis in the slot built and written: its text items to the output, its
// graph items to files in the graphs folder. When the run holds several analyses, a heading
// names each, and its graph files carry its slot.
int writeAnalysis(int slot, bool several, const RunOptions& options, std::ostream& out, std::ostream& err)
{
    if (AnalysisRecord* record = analysisRecord(slot))
        buildEveryItem(*record);
    settle();
    const AnalysisRecord* record = analysisRecord(slot);
    const auto* frame = dynamic_cast<HeadlessAnalysisFrame*>(analysisWindow(slot));
    if (!record || !frame) {
        err << "orvan-run: analysis " << slot << " has no window\n";
        return kRunFileOrUsageError;
    }
    if (several) {
        const platform::Document* document = frame->activeDocument();
        out << "=== analysis " << slot << ": " << platform::cp1252ToUtf8(document ? document->title() : std::string())
            << '\n';
    }
    for (int row = 0; row < std::clamp(record->tabularItemCount, 0, records::kPaneCount); ++row) {
        const std::string text = outputText(frame->textPane(row).text());
        out << "=== item " << row + 1 << ": " << platform::cp1252ToUtf8(textItemName(*record, row + 1)) << '\n' << text;
        if (!text.empty() && text.back() != '\n')
            out << '\n';
    }
    out.flush();
    if (!options.graphsFolder)
        return kRunDone;
    const std::string prefix = several ? "analysis-" + std::to_string(slot) + "-" : std::string();
    try {
        for (int row = 0; row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount); ++row)
            writeGraphFiles(graphNumberOf(*record, row), *options.graphsFolder, records::kFirstGraphItem + row, prefix);
    } catch (const platform::FileError& failure) {
        err << "orvan-run: " << failure.what() << '\n';
        return kRunFileOrUsageError;
    }
    return kRunDone;
}

// A path of the command line in the program's encoding (an empty one stays empty).
std::optional<std::string> programPath(const std::string& given, std::ostream& err)
{
    auto converted = platform::utf8ToCp1252(given);
    if (!converted)
        err << "orvan-run: the program cannot name the file " << given << '\n';
    return converted;
}

// The Casebook file opened with its data file, and every analysis it holds computed and
// written in slot order. Each window is minimised again once written, since only a few may be
// open at once.
int reopenCasebook(const std::string& path, const RunOptions& options, std::ostream& out, std::ostream& err)
{
    // The Casebook this run started with holds nothing of the user's (at most the data file
    // given with --data): it is given up without the question whether to save it.
    if (COrvanDoc* current = shell().casebookDocument)
        current->SetModifiedFlag(false);
    const std::vector<int> reopened = openCasebookFrom(path);
    settle();
    const COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook || casebook->casebookPath != path)
        return kRunFileOrUsageError; // the refusal's message is on the error stream
    for (int slot : reopened) {
        if (!showRestoredAnalysis(slot)) {
            err << "orvan-run: analysis " << slot << " of the Casebook did not reopen\n";
            return kRunFileOrUsageError;
        }
        settle();
        if (const int status = writeAnalysis(slot, true, options, out, err); status != kRunDone)
            return status;
        if (auto* frame = dynamic_cast<platform::MdiChildFrame*>(analysisWindow(slot)))
            frame->showWindow(platform::ShowState::ShowMinNoActive);
        settle();
    }
    return kRunDone;
}

} // namespace

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    // The Casebook names its data file by its whole path, found again from any folder.
    const auto dataPath =
        programPath(options.dataFile.empty() ? options.dataFile : std::filesystem::absolute(options.dataFile).string(), err);
    const auto casebookPath = programPath(options.casebook.value_or(std::string()), err);
    const auto savePath = programPath(options.saveCasebook.value_or(std::string()), err);
    if (!dataPath || !casebookPath || !savePath)
        return kRunFileOrUsageError;
    std::error_code error;
    if (!dataPath->empty() && !std::filesystem::is_regular_file(options.dataFile, error)) {
        err << "orvan-run: cannot open " << options.dataFile << '\n';
        return kRunFileOrUsageError;
    }
    const auto fields = programFields(options.fields, err);
    if (!fields)
        return kRunFileOrUsageError;
    if (options.command != 0 && !isAnalysisLauncher(options.command)) {
        err << "orvan-run: command " << options.command << " starts no analysis\n";
        return kRunFileOrUsageError;
    }
    if (options.graphsFolder && (std::filesystem::create_directories(*options.graphsFolder, error), error)) {
        err << "orvan-run: cannot make the folder " << options.graphsFolder->string() << '\n';
        return kRunFileOrUsageError;
    }

    MessageLog messages(err);
    const FileDialogRefusal fileDialogs(err);
    Program program;
    ShellState& state = shell();
    if (!program || !state.analysisTemplate || !state.dataSheetView || !state.casebookDocument || !state.mainFrame) {
        err << "orvan-run: the program could not start\n";
        return kRunFileOrUsageError;
    }
    useHeadlessAnalysisWindows(*state.analysisTemplate);
    if (options.commentator)
        framework().appendFlag = *options.commentator ? 1 : 0;

    if (!dataPath->empty()) {
        COrvanDoc& casebook = *state.casebookDocument;
        casebook.dataFilePath.clear();
        state.dataSheetView->OpenDataFileByPath(*dataPath);
        settle();
        if (casebook.dataFilePath.empty()) {
            err << "orvan-run: cannot open " << options.dataFile << " as data\n";
            return kRunFileOrUsageError;
        }
    }
    const bool several = options.casebook.has_value();
    if (several) {
        if (const int status = reopenCasebook(*casebookPath, options, out, err); status != kRunDone)
            return status;
    }

    if (options.command != 0) {
        COrvanDoc& casebook = *state.casebookDocument;
        const auto slotsInUse = casebook.slotInUse;
        {
            InputDriver input(*fields, messages);
            state.mainFrame->routeCommand(options.command);
            settle();
            if (input.missingField() != 0) {
                err << "orvan-run: the input dialog has no field " << input.missingField() << '\n';
                return kRunFileOrUsageError;
            }
            if (input.refusal())
                return kRunInputRefused;
        }
        const int slot = casebook.launchSlot;
        if (!analysisRecord(slot) || slotsInUse[static_cast<std::size_t>(slot)] ||
            !dynamic_cast<HeadlessAnalysisFrame*>(analysisWindow(slot))) {
            err << "orvan-run: command " << options.command << " opened no analysis\n";
            return kRunFileOrUsageError;
        }
        if (const int status = writeAnalysis(slot, several, options, out, err); status != kRunDone)
            return status;
    }

    // The save's refusal is on the error stream.
    if (options.saveCasebook && saveCasebookTo(*savePath) != 1)
        return kRunFileOrUsageError;
    return kRunDone;
}

} // namespace orvan::run
