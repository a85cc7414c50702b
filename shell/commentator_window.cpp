/*
 * Runs the Commentator window's view: its place in the shared shell state, its commands and its
 * font. onInitialUpdate enters the view, its frame and its document in shell(), where the
 * forwarding code and other windows find them, and onDestroy takes them out again. A command goes
 * first to the view's own map, then to forwardCommand for the windows that own it, and last to the
 * edit view. The font and text colour live in the shell state, and a change of font is also
 * written to the settings.
 */
#include "shell/commentator_window.h"

#include <QPalette>

#include <algorithm>

#include "analysis/framework/framework_state.h"
#include "commentary/notarin.h"
#include "records/entry_points.h"
#include "records/program_commands.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_frames.h"
#include "shell/command_forwarding.h"
#include "shell/module_probe.h"
#include "shell/orvan_app.h"
#include "shell/print_jobs.h"
#include "shell/shell_fonts.h"
#include "shell/shell_state.h"
#include "shell/view_commands.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The settings section in which applyCommentatorFont stores the font and colour.
constexpr std::string_view kFontSection = "CommentatorFont";
// The Commentator shows the paragraph again at this width when it gets the focus.
constexpr int kFocusWidth = 50;
// The help context while the font dialog is open; OnHelp derives its topic from the context set at
// that time.
constexpr int kFontHelpContext = 12;
// The print dialog's caption for the Commentator's text.
constexpr int kCommentatorCaptionMode = 1;

}  // namespace

CNotarinView::CNotarinView() = default;

CNotarinView::~CNotarinView() = default;

// The map is built once, on the first call, and shared by later calls. kCloseAnalysis has an empty
// handler so that the command ends here and this standing window stays open. The print commands
// use lambdas because OnPrint needs to know whether a preview is wanted.
platform::CommandMap<CNotarinView>& CNotarinView::commands()
{
    static platform::CommandMap<CNotarinView> map = [] {
        platform::CommandMap<CNotarinView> m;
        m.on(commands::kHelp, &CNotarinView::OnHelp)
            .on(commands::kContextHelp, &CNotarinView::OnHelp)
            .on(commands::kWindowHelp, &CNotarinView::OnHelp)
            .on(commands::kTextFont, &CNotarinView::ChangeCommentatorFont)
            .onRange(commands::kCloseAnalysis, commands::kCloseAnalysis, [](CNotarinView&, int) {})
            .on(commands::kUndo, &CNotarinView::OnUndo)
            .update(commands::kUndo, &CNotarinView::OnUpdateUndo)
            .on(commands::kCopyToPinboard, &CNotarinView::OnCopyToPinboard)
            .onRange(commands::kFilePrint, commands::kFilePrint, [](CNotarinView& view, int) { view.OnPrint(false); })
            .onRange(commands::kPrint, commands::kPrint, [](CNotarinView& view, int) { view.OnPrint(false); })
            .onRange(commands::kFilePrintPreview, commands::kFilePrintPreview,
                     [](CNotarinView& view, int) { view.OnPrint(true); })
            .onRange(commands::kPrintPreview, commands::kPrintPreview,
                     [](CNotarinView& view, int) { view.OnPrint(true); })
            .on(commands::kToggleCommentator, &CNotarinView::OnToggleCommentator)
            .update(commands::kToggleCommentator, &CNotarinView::OnUpdateToggleCommentator);
        return m;
    }();
    return map;
}

// The frame's width is cut to three quarters with its top left corner kept: 800 by 400 becomes 600
// by 400. The frame and document pointers are null if the casts fail, hence the checks.
void CNotarinView::onInitialUpdate()
{
    ShellState& state = shell();
    state.commentatorFrame = dynamic_cast<CNotarinFrame*>(parentFrame());
    state.commentatorDocument = dynamic_cast<CNotarinDoc*>(document());
    state.commentatorView = this;
    if (CNotarinFrame* frame = state.commentatorFrame) {
        frame->disableCloseItem();
        const QRect r = frame->normalRect();
        frame->setNormalRect(QRect(r.topLeft(), QSize(r.width() * 3 / 4, r.height())));
    }
    if (state.commentatorDocument)
        state.commentatorDocument->setTitle(LoadResString(ids::kCommentatorTitle));
    setFont(fontObject(state.commentatorFont));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colourOf(state.textColour));
    setPalette(colours);
    state.screenPixelsPerInch = logicalDpiY();
}

// The pointers are cleared only if they still belong to this view, so a view registered later
// keeps its entries.
void CNotarinView::onDestroy()
{
    ShellState& state = shell();
    if (state.commentatorView == this) {
        state.commentatorView = nullptr;
        state.commentatorFrame = nullptr;
        state.commentatorDocument = nullptr;
    }
}

// The own map must come first: kTextFont, for one, also has a route to the data-sheet view, and
// forwarding it first would change the wrong window's font.
bool CNotarinView::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (commands().route(*this, id, ui))
        return true;
    return forwardCommand(id, ui, CommandHome::CommentatorView) || platform::EditView::onCmdMsg(id, ui);
}

// The base class handles the focus first. The interpret callback may be unset, and then the text
// stays as it is.
void CNotarinView::focusInEvent(QFocusEvent* event)
{
    platform::EditView::focusInEvent(event);
    FrameworkState& state = framework();
    if (state.interpret)
        state.interpret(nullptr, -1, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), kFocusWidth, 1);
}

void CNotarinView::onContextMenu(const QPoint& globalPosition)
{
    showEditContextMenu(*this, ids::kCommentatorContextMenu, globalPosition);
}

// Without an application object the command does nothing.
void CNotarinView::OnHelp()
{
    if (COrvanApp* app = shell().application)
        app->ShowHelpTopic(helpTopicForContext(app->helpContext(), kApplicationHelpTopic));
}

void CNotarinView::OnPrint(bool preview)
{
    PrintTextCommand(*this, shell().commentatorFont, preview, kCommentatorCaptionMode);
}

void CNotarinView::OnCopyToPinboard()
{
    copyTextToPinboard(*this);
}

void CNotarinView::OnUndo()
{
    undo();
}

void CNotarinView::OnUpdateUndo(platform::CommandUi& ui)
{
    ui.enable(canUndo());
}

void CNotarinView::OnToggleCommentator()
{
    // The modules that analysis windows hold keep the flag they were given.
    toggleCommentatorFlag();
}

void CNotarinView::OnUpdateToggleCommentator(platform::CommandUi& ui)
{
    updateCommentatorToggle(ui);
}

// The help context goes back to 0 whether the dialog was accepted or cancelled. A cancelled dialog
// gives no font and leaves state and settings alone; the text colour is handed on unchanged.
void CNotarinView::ChangeCommentatorFont()
{
    COrvanApp* app = shell().application;
    if (app)
        app->setHelpContext(kFontHelpContext);
    const std::optional<records::LogicalFont> chosen = askWindowFont(shell().commentatorFont, this);
    if (app)
        app->setHelpContext(0);
    if (chosen)
        applyCommentatorFont(*chosen, shell().textColour);
}

// The colour is the shell's single text colour, which the data sheet's font command also writes
// with its own font.
void CNotarinView::applyCommentatorFont(const records::LogicalFont& font, std::int32_t colour)
{
    ShellState& state = shell();
    state.commentatorFont = font;
    state.textColour = colour;
    writeFontSetting(kFontSection, FontSetting{font, colour});
    notarin::ChangeFont(state.application);
    setFont(fontObject(font));
}

}  // namespace orvan
