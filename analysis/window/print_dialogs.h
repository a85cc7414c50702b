#pragma once

// The print dialogs of the window kinds: what to print (all, the selection, a range of pages or
// rows; for an analysis window which panes and whether every window) and where (one of the
// system's printers or a PDF file). Each kind remembers its own choices between uses.

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

// The destination list's entry for a PDF file, after the system's printers.
ORVAN_EXPORT const std::string& pdfDestination();

class ORVAN_EXPORT CPrintDialogBase : public platform::Dialog {
public:
    CPrintDialogBase(int templateId, int helpContext);

    int m_nRange = 0; // 0 all, 1 the selection, 2 the From-To range
    int m_nFrom = 1;
    int m_nTo = 1;
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
    int m_bPrintToFile = 0;
    bool m_bSelectionAllowed = false;
    bool m_bRangeAllowed = true;
    std::vector<std::string> m_destinations; // filled in construction: printers, then PDF
    int m_nDestination = 0;

    const std::string& destination() const;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    int helpContext_;
};

// The data sheet's: rows From to To; range kind 0 all, 1 selection, 2 rows.
class ORVAN_EXPORT CSheetPrintDialog : public CPrintDialogBase {
public:
    CSheetPrintDialog();
};

// Text of the Casebook, the Commentator and a single text pane.
class ORVAN_EXPORT CTextPrintDialog : public CPrintDialogBase {
public:
    CTextPrintDialog();
};

// An analysis window's: which panes (scope 1 all, 2 those shown, 3 text, 4 graphs) and whether
// every open analysis window is printed. The choices are remembered for the next use.
class ORVAN_EXPORT CAnalysisPrintDialog : public CPrintDialogBase {
public:
    CAnalysisPrintDialog();

    int m_nScope = 1;
    int m_bAllWindows = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

} // namespace orvan
