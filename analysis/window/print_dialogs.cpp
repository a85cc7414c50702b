/*
 * Runs the print dialogs of the window kinds on one shared base. The base constructor collects the
 * destinations, callers may then adjust the public members, onInitDialog fills and enables the
 * controls from them, and doDataExchange ties controls to members. The analysis dialog swaps the
 * page range for a scope and carries its choices to the next use in file-level variables, which
 * last as long as the process.
 */
#include "analysis/window/print_dialogs.h"

#include <QPrinterInfo>

#include "analysis/dialogs/dialog_support.h"

namespace orvan {
namespace {

constexpr int kAllButton = 1056;
constexpr int kSelectionButton = 1057;
constexpr int kPagesButton = 1058;
constexpr int kFromField = 1152;
constexpr int kToField = 1153;
constexpr int kPrintToFileBox = 1040;
constexpr int kDestinationList = 1136;
constexpr int kAllWindowsBox = 107;

// What the analysis print dialog remembers between uses.
int rememberedScope = 0;
int rememberedAllWindows = 0;
int rememberedPrintToFile = 0;

} // namespace

const std::string& pdfDestination()
{
    static const std::string name = "PDF file";
    return name;
}

CPrintDialogBase::CPrintDialogBase(int templateId, int helpContext)
    : platform::Dialog(programDialogResources(), templateId), helpContext_(helpContext)
{
    for (const QString& printer : QPrinterInfo::availablePrinterNames())
        m_destinations.push_back(printer.toStdString());
    m_destinations.push_back(pdfDestination());
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // Without a default printer the index stays 0: the first printer, or the PDF entry when there
    // are no printers.
    for (std::size_t k = 0; k < m_destinations.size(); ++k)
        if (!preferred.isEmpty() && m_destinations[k] == preferred.toStdString())
            m_nDestination = static_cast<int>(k);
}

const std::string& CPrintDialogBase::destination() const
{
    // A negative index turns into a huge unsigned number, so it fails the bound check and yields
    // the PDF entry.
    const auto k = static_cast<std::size_t>(m_nDestination);
    return k < m_destinations.size() ? m_destinations[k] : pdfDestination();
}

bool CPrintDialogBase::onInitDialog()
{
    SetApplicationHelpContext(helpContext_);
    setHelpContext(helpContext_);
    if (platform::DialogItem* list = getDlgItem(kDestinationList)) {
        // Emptying first keeps list positions equal to indexes in m_destinations, which
        // m_nDestination relies on.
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
    // Exchanged first because the checks below depend on m_nRange.
    dx.radio(kAllButton, m_nRange);
    if (m_bRangeAllowed) {
        dx.integer(kFromField, m_nFrom);
        if (m_nRange == 2)
            dx.validateRange(m_nFrom, m_nMinPage, m_nMaxPage);
        dx.integer(kToField, m_nTo);
        // From is the lower bound here: with pages 1 to 10 and From 4, To is checked against 4 to
        // 10.
        if (m_nRange == 2)
            dx.validateRange(m_nTo, m_nFrom, m_nMaxPage);
    }
    dx.check(kPrintToFileBox, m_bPrintToFile);
    dx.listIndex(kDestinationList, m_nDestination);
}

void CPrintDialogBase::onCommand(int id, platform::Notification code)
{
    // Choosing a range puts the cursor in its first field.
    if (id == kPagesButton && code == platform::Notification::Clicked)
        if (platform::DialogItem* from = getDlgItem(kFromField))
            from->setFocus();
}

CSheetPrintDialog::CSheetPrintDialog() : CPrintDialogBase(507, 11) {}

CTextPrintDialog::CTextPrintDialog() : CPrintDialogBase(508, 10)
{
    m_bRangeAllowed = false;
}

CAnalysisPrintDialog::CAnalysisPrintDialog() : CPrintDialogBase(509, 9)
{
    m_bRangeAllowed = false;
    m_nScope = rememberedScope + 1;
    m_bAllWindows = rememberedAllWindows;
    m_bPrintToFile = rememberedPrintToFile;
}

void CAnalysisPrintDialog::doDataExchange(platform::DataExchange& dx)
{
    // The base version is not called: the button group starting at kAllButton holds the scope
    // here, so m_nRange stays untouched. Index 0 is scope 1.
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
    // A scope outside 1 to 4, such as 0 from index -1, leaves all three remembered values as they
    // were.
    if (m_nScope >= 1 && m_nScope <= 4) {
        rememberedScope = m_nScope - 1;
        rememberedAllWindows = m_bAllWindows;
        rememberedPrintToFile = m_bPrintToFile;
    }
}

} // namespace orvan
