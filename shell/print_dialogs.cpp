/*
 * Lets the user choose what part of a window to print and where, and keeps a page set-up per
 * window kind while the program runs. A shared base class builds the destination list, exchanges
 * the range and destination fields and opens the page set-up; the derived dialogs adjust its
 * flags, captions and range before or around its initialisation. Callers set the public members
 * before running a dialog and read the choices back from them afterwards. Page layouts, and the
 * analysis dialog's last choices, live in file-level state that outlasts each dialog object.
 */
#include "shell/print_dialogs.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <array>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/program_messages.h"

namespace orvan {
namespace {

constexpr int kAllButton = 1056;
constexpr int kSelectionButton = 1057;
constexpr int kPagesButton = 1058;
constexpr int kFromField = 1152;
constexpr int kToField = 1153;
constexpr int kPrintToFileBox = 1040;
constexpr int kPrintGridBox = 1041;
constexpr int kDestinationList = 1136;
constexpr int kAllWindowsBox = 107;
constexpr int kSetupButton = 1024;

// Captions of buttons and dialogs by window kind and caption mode.
constexpr int kAllRowsCaption = 766;
constexpr int kAllPanesCaption = 3414;
constexpr int kCommentatorCaption = 3459;
constexpr int kTextPaneCaption = 3460;
constexpr int kGraphPaneCaption = 3461;

// Help contexts of the dialogs.
constexpr int kAnalysisHelp = 9;
constexpr int kTextHelp = 10;
constexpr int kSheetHelp = 11;
constexpr int kGraphHelp = 13120;

// Each window kind's printer set-up, for the length of the run.
std::array<QPageLayout, 5>& setupLayouts()
{
    // Indexed by PrintKind, so the size must equal the number of its values; a new kind needs a
    // larger array. Built on first use because QPrinter needs the application object to exist.
    static std::array<QPageLayout, 5> layouts = [] {
        std::array<QPageLayout, 5> all;
        const QPageLayout standard = QPrinter(QPrinter::HighResolution).pageLayout();
        all.fill(standard);
        return all;
    }();
    return layouts;
}

// What the analysis print dialog remembers between uses.
int rememberedScope = 0;
// These three change only when the analysis dialog is accepted with a valid scope. rememberedScope
// counts from 0, m_nScope from 1.
int rememberedAllWindows = 0;
int rememberedPrintToFile = 0;

} // namespace

const std::string& pdfDestination()
{
    // Static because destination() hands out a reference to this string.
    static const std::string name = "PDF file";
    return name;
}

QPageLayout printerSetupLayout(PrintKind kind)
{
    return setupLayouts()[static_cast<std::size_t>(kind)];
}

void setPrinterSetupLayout(PrintKind kind, const QPageLayout& layout)
{
    setupLayouts()[static_cast<std::size_t>(kind)] = layout;
}

CPrintDialogBase::CPrintDialogBase(int templateId, int helpContext, PrintKind kind)
    : platform::Dialog(programDialogResources(), templateId), helpContext_(helpContext), kind_(kind)
{
    for (const QString& printer : QPrinterInfo::availablePrinterNames())
        m_destinations.push_back(printer.toStdString());
    m_destinations.push_back(pdfDestination());
    // Preselects the system's default printer by name. With no default or no match the index stays
    // 0: the first printer, or the PDF entry when there are no printers.
    const QString preferred = QPrinterInfo::defaultPrinterName();
    for (std::size_t k = 0; k < m_destinations.size(); ++k)
        if (!preferred.isEmpty() && m_destinations[k] == preferred.toStdString())
            m_nDestination = static_cast<int>(k);
}

const std::string& CPrintDialogBase::destination() const
{
    // A negative index turns into a huge unsigned value, so it fails the bounds test like any
    // other bad index and gives the PDF destination.
    const auto k = static_cast<std::size_t>(m_nDestination);
    return k < m_destinations.size() ? m_destinations[k] : pdfDestination();
}

bool CPrintDialogBase::printsToFile() const
{
    return m_bPrintToFile != 0 || destination() == pdfDestination();
}

bool CPrintDialogBase::onInitDialog()
{
    // Reads helpContext_ here, so a derived dialog that changes it must do so before calling this
    // method.
    SetApplicationHelpContext(helpContext_);
    setHelpContext(helpContext_);
    if (platform::DialogItem* list = getDlgItem(kDestinationList)) {
        // Filled in the order of m_destinations, because m_nDestination serves as the index into
        // both.
        list->resetContent();
        for (const std::string& name : m_destinations)
            list->addString(name);
    }
    platform::Dialog::onInitDialog();
    if (platform::DialogItem* selection = getDlgItem(kSelectionButton))
        selection->enable(m_bSelectionAllowed);
    for (int id : {kPagesButton, kFromField, kToField})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(m_bRangeAllowed);
    return true;
}

void CPrintDialogBase::doDataExchange(platform::DataExchange& dx)
{
    // The range goes first, since the checks below depend on it. From and To are checked only when
    // the range is chosen, so leftover numbers cannot block the other choices. From is exchanged
    // before To because it is To's lower limit: with pages 1 to 10 and From 4, To must lie in 4 to
    // 10.
    dx.radio(kAllButton, m_nRange);
    if (m_bRangeAllowed) {
        dx.integer(kFromField, m_nFrom);
        if (m_nRange == 2)
            dx.validateRange(m_nFrom, m_nMinPage, m_nMaxPage);
        dx.integer(kToField, m_nTo);
        if (m_nRange == 2)
            dx.validateRange(m_nTo, m_nFrom, m_nMaxPage);
    }
    dx.check(kPrintToFileBox, m_bPrintToFile);
    dx.listIndex(kDestinationList, m_nDestination);
}

void CPrintDialogBase::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // Choosing a range puts the cursor in its first field.
    if (id == kPagesButton)
        if (platform::DialogItem* from = getDlgItem(kFromField))
            from->setFocus();
    if (id == kSetupButton)
        OnPrinterSetup();
}

void CPrintDialogBase::OnPrinterSetup()
{
    // The page dialog stands over this one.
    const platform::DialogItem* setup = getDlgItem(kSetupButton);
    RunPrintSetup(setup ? setup->widget()->window() : nullptr, kind_);
}

bool RunPrintSetup(QWidget* owner, std::optional<PrintKind> kind)
{
    // This printer object only carries the layout into and out of the page dialog. Without a kind
    // the dialog starts from the sheet's layout, and accepting it overwrites the layouts of all
    // five kinds; cancelling changes none.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(printerSetupLayout(kind.value_or(PrintKind::Sheet)));
    QPageSetupDialog setup(&printer, owner);
    setup.setWindowTitle(QStringLiteral("Print Setup"));
    if (setup.exec() != QDialog::Accepted)
        return false;
    if (kind) {
        setPrinterSetupLayout(*kind, printer.pageLayout());
    } else {
        for (QPageLayout& layout : setupLayouts())
            layout = printer.pageLayout();
    }
    return true;
}

CSheetPrintDialog::CSheetPrintDialog() : CPrintDialogBase(507, kSheetHelp, PrintKind::Sheet) {}

bool CSheetPrintDialog::onInitDialog()
{
    CPrintDialogBase::onInitDialog();
    if (platform::DialogItem* all = getDlgItem(kAllButton))
        all->setText(LoadResString(kAllRowsCaption));
    return true;
}

void CSheetPrintDialog::doDataExchange(platform::DataExchange& dx)
{
    CPrintDialogBase::doDataExchange(dx);
    dx.check(kPrintGridBox, m_bPrintGrid);
}

CTextPrintDialog::CTextPrintDialog() : CPrintDialogBase(508, kTextHelp, PrintKind::Text)
{
    m_bRangeAllowed = false;
}

bool CTextPrintDialog::onInitDialog()
{
    // The caller sets m_bSelectionAllowed and m_nCaptionMode after construction, so they can only
    // be acted on here, ahead of the base initialisation.
    if (m_bSelectionAllowed)
        m_nRange = 1;
    if (m_nCaptionMode != 0) {
        // The window's own caption; help then has no context of its own.
        helpContext_ = 0;
        setCaption(LoadResString(m_nCaptionMode == 1 ? kCommentatorCaption : kTextPaneCaption));
    }
    return CPrintDialogBase::onInitDialog();
}

CGraphPrintDialog::CGraphPrintDialog() : CPrintDialogBase(736, kGraphHelp, PrintKind::Graph)
{
    m_bRangeAllowed = false;
}

bool CGraphPrintDialog::onInitDialog()
{
    if (m_nCaptionMode != 0) {
        helpContext_ = 0;
        // Mode 1 drops the help context too but keeps the template's caption.
        if (m_nCaptionMode == 2)
            setCaption(LoadResString(kGraphPaneCaption));
    }
    // A graph prints whole, so any range set earlier is discarded.
    m_nRange = 0;
    return CPrintDialogBase::onInitDialog();
}

CGalleryPrintDialog::CGalleryPrintDialog(int currentPage)
    : CPrintDialogBase(737, kSheetHelp, PrintKind::Pinboard), currentPage_(currentPage)
{
    m_bSelectionAllowed = true;
}

int CGalleryPrintDialog::firstPage() const
{
    // With pages 1 to 8, page 3 current and From 4 To 6, this and lastPage() give 1 and 8 for all,
    // 3 and 3 for the selection, 4 and 6 for the range.
    return printsAll() ? m_nMinPage : m_nRange == 1 ? currentPage_ : m_nFrom;
}

int CGalleryPrintDialog::lastPage() const
{
    return printsAll() ? m_nMaxPage : m_nRange == 1 ? currentPage_ : m_nTo;
}

CAnalysisPrintDialog::CAnalysisPrintDialog() : CPrintDialogBase(509, kAnalysisHelp, PrintKind::Analysis)
{
    // The four scope buttons stand in the standard range group, "Panes now shown" in the
    // selection's place, so the selection must be allowed for all four to be chosen.
    m_bSelectionAllowed = true;
    m_bRangeAllowed = false;
    m_nScope = rememberedScope + 1;
    m_bAllWindows = rememberedAllWindows;
    m_bPrintToFile = rememberedPrintToFile;
}

bool CAnalysisPrintDialog::onInitDialog()
{
    CPrintDialogBase::onInitDialog();
    if (platform::DialogItem* all = getDlgItem(kAllButton))
        all->setText(LoadResString(kAllPanesCaption));
    return true;
}

void CAnalysisPrintDialog::doDataExchange(platform::DataExchange& dx)
{
    // Leaves out the base exchange, which would read the same buttons into m_nRange. The button
    // index counts from 0, so scope 3 is button 2 and is turned back into 3 afterwards.
    int scopeIndex = m_nScope - 1;
    dx.radio(kAllButton, scopeIndex);
    m_nScope = scopeIndex + 1;
    dx.check(kAllWindowsBox, m_bAllWindows);
    dx.check(kPrintToFileBox, m_bPrintToFile);
    dx.listIndex(kDestinationList, m_nDestination);
}

void CAnalysisPrintDialog::onOK()
{
    platform::Dialog::onOK();
    // With no button chosen, index -1 gives scope 0, and the remembered values stay as they were.
    // The destination is not kept; the next dialog starts again from the default printer.
    if (m_nScope >= 1 && m_nScope <= 4) {
        rememberedScope = m_nScope - 1;
        rememberedAllWindows = m_bAllWindows;
        rememberedPrintToFile = m_bPrintToFile;
    }
}

} // namespace orvan
