/*
 * Carries out the Pinboard steps in command-line order: a step pastes a pane of the analysis into
 * a cell, sends the Pinboard a command, or lists its pages and items. A paste or command is first
 * asked through a CommandUi whether it is enabled, then run with a null one while a DialogStep
 * stands ready for its dialogs. The first status other than kRunDone ends the steps and is
 * returned, so a failure that should not stop the run has to come back as kRunDone.
 */
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "platform/command_target.h"
#include "records/program_commands.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "tools/headless_window.h"
#include "tools/run_steps.h"

namespace orvan::run {
namespace {

// The Pinboard's pages and items, the fractions as they are kept.
void listPinboard(const PinboardModel& model, std::ostream& out)
{
    out << "=== pinboard\n";
    const auto fraction = [](double value) {
        char text[32];
        // Six significant digits with trailing zeros dropped: a third prints as 0.333333 and a
        // half as 0.5.
        std::snprintf(text, sizeof text, "%.6g", value);
        return std::string(text);
    };
    int number = 0;
    for (const PinboardPage& page : model.pages()) {
        // Snapshot pages are passed over before the counter moves, so a page, a snapshot and
        // another page are listed as 1 and 2.
        if (page.snapshot)
            continue;
        out << "page " << ++number << " layout " << page.layoutCode << " columns";
        for (const double value : page.columnFractions)
            out << ' ' << fraction(value);
        out << " heights";
        for (const double value : page.cellHeightFractions)
            out << ' ' << fraction(value);
        out << '\n';
    }
    for (const PinboardItem& item : model.items())
        if (!item.snapshot)
            out << "item " << item.page << '.' << item.cell << (item.graph ? " graph" : " text") << " source "
                << item.sourceItem << " linked " << item.linked << " lines " << item.firstLine << '-' << item.lastLine
                << '\n';
    out.flush();
}

int pinItem(int slot, const PinboardStep& step, CVxgalFrame& pinboard, const RunDialogs& dialogs, std::ostream& err)
{
    // Both the record and its window are needed: the record says which items exist, the window
    // holds the text to copy.
    const AnalysisRecord* record = analysisRecord(slot);
    HeadlessAnalysisFrame* frame = headlessFrame(slot);
    if (!record || !frame || !hasItem(*record, step.item)) {
        err << "orvan-run: --pin: the analysis has no item " << step.item << '\n';
        return kRunFileOrUsageError;
    }
    if (step.item < records::kFirstGraphItem) {
        std::string text;
        // Carriage returns are dropped and a missing last line break is added, so that counting
        // '\n' gives the number of lines: "a\r\nb" becomes two lines.
        for (const char c : frame->textPane(step.item - 1).text())
            if (c != '\r')
                text.push_back(c);
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        const int first = step.firstLine > 0 ? step.firstLine : 1;
        // A range past the end is cut to the pane, so 5-99 of 40 lines copies 5 to 40; without a
        // range the whole pane is copied.
        const int last = step.lastLine > 0 ? std::min(step.lastLine, lines) : lines;
        pinboard.SetPendingText(slot, record->creationTime, step.item, first, last, textLines(text, first, last));
    } else if (!CopyGraphToPinboard(slot, record->creationTime, step.item,
                                    graphNumberOf(*record, step.item - records::kFirstGraphItem))) {
        return kRunDone;
    }
    PinboardModel& model = pinboard.model();
    if (model.currentPage() != step.page) {
        // The layout has to be stored before ShowPage, while currentPage still names the page
        // being left.
        model.StorePageLayout(model.page(model.currentPage()));
        model.ShowPage(step.page);
    }
    const int command = step.link ? commands::kPasteLink : commands::kPaste;
    platform::CommandUi ui(command);
    pinboard.cellCommand(step.cell, command, &ui);
    if (!ui.enabled()) {
        err << "orvan-run: --pin: " << (step.link ? "Paste Link" : "Paste") << " is not available\n";
        return kRunDone;
    }
    // A graph pasted on a graph: the paste dialog's first choice, replace.
    const DialogStep question(StepDialogs::First, {}, dialogs);
    // The same call with a null CommandUi does the paste. The DialogStep is made before it so that
    // it is there when a question opens.
    pinboard.cellCommand(step.cell, command, nullptr);
    settle();
    return question.outcome("--pin", err);
}

int pinboardCommand(const PinboardStep& step, CVxgalFrame& pinboard, const RunDialogs& dialogs, std::ostream& err)
{
    // Cell -1 addresses the Pinboard's frame. The cast gives both branches of the conditional the
    // common base type.
    platform::CommandTarget* target =
        step.cell >= 0 ? static_cast<platform::CommandTarget*>(pinboard.cellView(step.cell)) : &pinboard;
    platform::CommandUi ui(step.command);
    // A command the cell's view does not handle is offered to the frame; running it below follows
    // the same route, so the command asked about is the one that runs.
    if (!target->onCmdMsg(step.command, &ui) && !(step.cell >= 0 && pinboard.onCmdMsg(step.command, &ui))) {
        err << "orvan-run: the Pinboard has no command " << step.command << '\n';
        return kRunFileOrUsageError;
    }
    if (!ui.enabled()) {
        err << "orvan-run: Pinboard command " << step.command << " is not available\n";
        return kRunDone;
    }
    auto settings = programSettings(step.dialog, err);
    if (!settings)
        return kRunFileOrUsageError;
    const DialogStep dialog(StepDialogs::First, std::move(*settings), dialogs);
    if (!target->onCmdMsg(step.command, nullptr) && step.cell >= 0)
        pinboard.onCmdMsg(step.command, nullptr);
    settle();
    const int status = dialog.outcome("Pinboard command " + std::to_string(step.command), err);
    // A value the dialog refused does not end the run here, so later steps still get their turn.
    return status == kRunInputRefused ? kRunDone : status;
}

} // namespace

int runPinboardSteps(int slot, const RunOptions& options, const RunDialogs& dialogs, std::ostream& out,
                     std::ostream& err)
{
    if (options.pinboardSteps.empty())
        return kRunDone;
    CVxgalFrame* pinboard = shell().pinboardFrame;
    if (!pinboard) {
        err << "orvan-run: the program has no Pinboard\n";
        return kRunFileOrUsageError;
    }
    for (const PinboardStep& step : options.pinboardSteps) {
        int status = kRunDone;
        if (step.kind == PinboardStep::Kind::Pin)
            status = pinItem(slot, step, *pinboard, dialogs, err);
        else if (step.kind == PinboardStep::Kind::Command)
            status = pinboardCommand(step, *pinboard, dialogs, err);
        else
            listPinboard(pinboard->model(), out);
        if (status != kRunDone)
            return status;
    }
    return kRunDone;
}

} // namespace orvan::run
