#pragma once

// The print dialogs of the window kinds: what to print (all, the selection, a range of pages or
// rows; for an analysis window which panes and whether every window) and where (one of the
// system's printers or a PDF file). Each kind remembers its own choices between uses.

#include <optional>
#include <string>
#include <vector>

#include <QPageLayout>

#include "platform/dialog.h"
#include "records/export.h"

class QWidget;

namespace orvan {

// The destination list's entry for a PDF file, after the system's printers.
ORVAN_EXPORT const std::string& pdfDestination();

// The window kinds that print, each with a printer set-up of its own.
enum class PrintKind { Sheet, Text, Analysis, Graph, Pinboard };

// The page (size, orientation, margins of the device) the kind's Setup button last chose.
ORVAN_EXPORT QPageLayout printerSetupLayout(PrintKind kind);
ORVAN_EXPORT void setPrinterSetupLayout(PrintKind kind, const QPageLayout& layout);
// The printer's page dialog, titled "Print Setup" so that it is told apart from File > Page
// Setup (the header, date and graph settings of print-outs): for one kind's Setup button, or
// for every kind (File > Print Setup). True when the user accepted a page.
ORVAN_EXPORT bool RunPrintSetup(QWidget* owner, std::optional<PrintKind> kind);

class ORVAN_EXPORT CPrintDialogBase : public platform::Dialog {
public:
    CPrintDialogBase(int templateId, int helpContext, PrintKind kind);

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
    // 0 keeps the template's caption; 1 and 2 give the kind's own (text: 1 the Commentator,
    // 2 an analysis pane; graph: 2 a graph pane).
    int m_nCaptionMode = 0;

    const std::string& destination() const;
    // Whether the print-out goes into a file: the PDF destination, or Print to file ticked.
    bool printsToFile() const;
    // Whether everything prints: neither the selection nor a range was chosen.
    virtual bool printsAll() const { return m_nRange == 0; }
    PrintKind kind() const { return kind_; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

    // The Setup button: the page set-up of this kind's printer.
    virtual void OnPrinterSetup();
    int helpContext_;

private:
    PrintKind kind_;
};

// The data sheet's: rows From to To; range kind 0 all, 1 selection, 2 rows; the sheet's text
// pages, or the grid as the window shows it.
class ORVAN_EXPORT CSheetPrintDialog : public CPrintDialogBase {
public:
    CSheetPrintDialog();

    int m_bPrintGrid = 0;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// Text of the Casebook, the Commentator and a single text pane: all of it or the selected
// lines (offered, and chosen at first, when text is selected).
class ORVAN_EXPORT CTextPrintDialog : public CPrintDialogBase {
public:
    CTextPrintDialog();

protected:
    bool onInitDialog() override;
};

// One graph pane, always whole.
class ORVAN_EXPORT CGraphPrintDialog : public CPrintDialogBase {
public:
    CGraphPrintDialog();

protected:
    bool onInitDialog() override;
};

// The Pinboard's: all pages, the current page (the selection) or pages From to To.
class ORVAN_EXPORT CGalleryPrintDialog : public CPrintDialogBase {
public:
    explicit CGalleryPrintDialog(int currentPage);

    // The pages chosen: the current one for the selection, From to To for the range, else all.
    int firstPage() const;
    int lastPage() const;

private:
    int currentPage_;
};

// An analysis window's: which panes (scope 1 all, 2 those shown, 3 text, 4 graphs) and whether
// every open analysis window is printed. The choices are remembered for the next use.
class ORVAN_EXPORT CAnalysisPrintDialog : public CPrintDialogBase {
public:
    CAnalysisPrintDialog();

    int m_nScope = 1;
    int m_bAllWindows = 0;

    // Every pane of the window (scope 1).
    bool printsAll() const override { return m_nScope == 1; }

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

} // namespace orvan
