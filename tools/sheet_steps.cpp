/*
 * Drives the data-sheet window from a list of scripted steps: selecting and activating cells,
 * typing, filling the clipboard and choosing menu commands, and also saves the sheet's data.
 * runSheetSteps picks the steps of one phase, before or after the command, and passes them in list
 * order to runSheetStep, which acts on the grid or hands over to typeIntoCell or sheetCommand. The
 * window and view come from the shared shell state, and settle() runs after an action before the
 * next step starts. A status other than kRunDone ends the run of steps, while some refusals are
 * only reported on the error stream and let it continue.
 */
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calllayer/grid_view.h"
#include "datasheet/data_sheet.h"
#include "datasheet/data_file_save.h"
#include "platform/clipboard.h"
#include "platform/command_target.h"
#include "shell/data_sheet_window.h"
#include "shell/shell_state.h"
#include "tools/run_steps.h"

namespace orvan::run {
namespace {

std::string cellName(const std::vector<int>& numbers)
{
    return std::to_string(numbers[0]) + "," + std::to_string(numbers[1]);
}

// Cells are numbered from 1 and the upper bounds are inclusive, so 0 is not a cell but
// maxColumns() is.
bool isCell(const tobrin::GridControl& grid, int column, int row)
{
    return column >= 1 && column <= grid.maxColumns() && row >= 1 && row <= grid.maxRows();
}

// The text typed into the cell through the sheet window's own editor, as a user types it.
int typeIntoCell(CVxSSView& view, const SheetStep& step, std::ostream& err)
{
    tobrin::GridControl& grid = view.grid();
    const int column = step.numbers[0];
    const int row = step.numbers[1];
    auto* gridView = view.findChild<tobrin::GridView*>();
    if (!gridView || !isCell(grid, column, row)) {
        err << "orvan-run: the sheet has no cell " << cellName(step.numbers) << '\n';
        return kRunFileOrUsageError;
    }
    if (!programText(step.text, "the text for cell " + cellName(step.numbers), err))
        return kRunFileOrUsageError;
    grid.clearSelection();
    grid.setActiveCell(column, row);
    QAbstractItemDelegate* delegate = gridView->itemDelegate();
    // The Qt model counts from 0 and takes the row first, so cell 3,5 (column 3, row 5) becomes
    // index(4, 2).
    const QModelIndex index = gridView->model()->index(row - 1, column - 1);
    QWidget* editor = delegate->createEditor(gridView->viewport(), QStyleOptionViewItem(), index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // The cast also gives null when the delegate made no editor at all, and deleting null is
    // harmless. The message is written but the step counts as done, so later steps still run.
    if (!line) {
        delete editor;
        err << "orvan-run: cell " << cellName(step.numbers) << " cannot be typed into\n";
        return kRunDone;
    }
    line->setText(QString::fromStdString(step.text));
    // The delegate moves the text from the editor to the model, so this has to come before the
    // editor is destroyed.
    delegate->setModelData(editor, gridView->model(), index);
    delegate->destroyEditor(editor, index);
    settle();
    return kRunDone;
}

// A menu command of the data-sheet window, as the user chooses it: only while its item is
// enabled; the dialog it opens takes the step's settings.
int sheetCommand(const SheetStep& step, const RunDialogs& dialogs, std::ostream& err)
{
    CVxSSFrame* frame = shell().dataSheetFrame;
    const int command = step.numbers[0];
    platform::CommandUi ui(command);
    // Passing a CommandUi asks for the command's state; the later call without one carries it out.
    if (!frame || !frame->routeCommand(command, &ui)) {
        err << "orvan-run: the data-sheet window has no command " << command << '\n';
        return kRunFileOrUsageError;
    }
    if (!ui.enabled()) {
        err << "orvan-run: command " << command << " of the data-sheet window is not available\n";
        return kRunDone;
    }
    auto settings = programSettings(step.dialog, err);
    if (!settings)
        return kRunFileOrUsageError;
    // Must exist before the command is routed, because the dialog opens during that call, and must
    // outlive it so that outcome() can be read.
    const DialogStep dialog(StepDialogs::First, std::move(*settings), dialogs);
    frame->routeCommand(command);
    settle();
    const int status = dialog.outcome("sheet command " + std::to_string(command), err);
    // A dialog that refused its values was cancelled; the run goes on.
    return status == kRunInputRefused ? kRunDone : status;
}

int runSheetStep(const SheetStep& step, const RunDialogs& dialogs, std::ostream& err)
{
    CVxSSView* view = shell().dataSheetView;
    if (!view)
        return kRunFileOrUsageError;
    tobrin::GridControl& grid = view->grid();
    switch (step.kind) {
    case SheetStep::Kind::Select: {
        const auto& n = step.numbers;
        // A selection may start at 0 or below, which is no cell. The active cell is then moved to
        // the nearest valid number, so 0,4 activates cell 1,4, while setSelection still gets the
        // numbers as given.
        const int column = std::max(n[0], 1);
        const int row = std::max(n[1], 1);
        if (!isCell(grid, column, row)) {
            err << "orvan-run: the sheet has no cell " << column << "," << row << '\n';
            return kRunFileOrUsageError;
        }
        grid.setSelection({n[0], n[1]}, {n[2], n[3]});
        grid.setActiveCell(column, row);
        break;
    }
    case SheetStep::Kind::Active:
        if (!isCell(grid, step.numbers[0], step.numbers[1])) {
            err << "orvan-run: the sheet has no cell " << cellName(step.numbers) << '\n';
            return kRunFileOrUsageError;
        }
        grid.clearSelection();
        grid.setActiveCell(step.numbers[0], step.numbers[1]);
        break;
    case SheetStep::Kind::Type:
        return typeIntoCell(*view, step, err);
    case SheetStep::Kind::Clip: {
        const auto text = programText(step.text, "the text for the clipboard", err);
        if (!text)
            return kRunFileOrUsageError;
        platform::setClipboardText(*text);
        break;
    }
    case SheetStep::Kind::ClipLink: {
        // The link format: service, topic and item, each ended by a NUL.
        const auto text = programText(step.text, "the link for the clipboard", err);
        if (!text)
            return kRunFileOrUsageError;
        const std::size_t bar = text->find('|');
        const std::size_t bang = text->find('!', bar + 1);
        // For "app|doc!r1" bar is 3 and bang is 7, so the middle part has 7 - 3 - 1 = 3 characters
        // and the result is 11 bytes including three NULs. The NULs are added as single
        // characters; as string literals they would add nothing.
        const std::string data =
            text->substr(0, bar) + '\0' + text->substr(bar + 1, bang - bar - 1) + '\0' + text->substr(bang + 1) + '\0';
        platform::setClipboardData(platform::kLinkMimeType, data);
        break;
    }
    case SheetStep::Kind::Command:
        return sheetCommand(step, dialogs, err);
    case SheetStep::Kind::Answer:
        dialogs.messages.answerQuestions(step.numbers[0]);
        break;
    }
    // Reached by the kinds that break out of the switch; typing and commands return earlier and
    // settle by themselves.
    settle();
    return kRunDone;
}

} // namespace

int runSheetSteps(const RunOptions& options, bool afterCommand, const RunDialogs& dialogs, std::ostream& err)
{
    // The steps work on the sheet as the window shows it: with the file's values loaded.
    CVxSSView* view = shell().dataSheetView;
    const bool any = std::any_of(options.sheetSteps.begin(), options.sheetSteps.end(),
                                 [&](const SheetStep& step) { return step.afterCommand == afterCommand; });
    // Loading is skipped when this phase has no steps or the values are already there.
    if (any && view && !gridell::dataSheet().columns.sheetLoaded()) {
        view->RefreshBrowse();
        settle();
    }
    for (const SheetStep& step : options.sheetSteps)
        if (step.afterCommand == afterCommand)
            if (const int status = runSheetStep(step, dialogs, err); status != kRunDone)
                return status;
    return kRunDone;
}

void passSheetFocus()
{
    if (CVxSSView* view = shell().dataSheetView)
        view->announceDataChange();
    settle();
}

// The format follows the extension of the given name, while the data goes to path, so the two may
// differ. Only .csv, in any letter case, takes the copy route, which needs no view; other
// extensions are saved through the sheet view and fail without one.
int saveData(const std::string& given, const std::string& path)
{
    std::string extension = std::filesystem::path(given).extension().string();
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The save's refusal is on the error stream.
    if (extension == ".csv")
        return gridell::CallSaveCsvCopy(path) == 1 ? kRunDone : kRunFileOrUsageError;
    CVxSSView* view = shell().dataSheetView;
    return view && view->SaveDataFileByPath(path) == 1 ? kRunDone : kRunFileOrUsageError;
}

} // namespace orvan::run
