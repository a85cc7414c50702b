#pragma once

// The Page Setup command: the page settings every print-out uses (header, margins, the size of
// printed graphs, whether panes share pages), edited in their dialog and kept in the Casebook
// and in the "Page Setup" settings.

#include <string>

#include "platform/dialog.h"
#include "records/export.h"

namespace records {
class COrvanDoc;
} // namespace records

namespace orvan {

class ORVAN_EXPORT CPageSetupOptionsDialog : public platform::Dialog {
public:
    CPageSetupOptionsDialog();

    std::string m_strHeader;
    int m_bShowDate = 0;
    int m_nMultiplePanes = 0;
    int m_nHorizontal = 100;
    int m_nVertical = 50;
    double m_dTop = 0.5;
    double m_dBottom = 0.5;
    double m_dLeft = 0.1;
    double m_dRight = 0.1;
    int m_bBlackAndWhite = 0;
    int m_bShowFile = 0;
    int m_bPrintBack = 0;
    int m_bWideLines = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// Writes the page settings to "Page Setup". Margins are written with a point whatever the
// locale, as they are read back.
ORVAN_EXPORT void WritePageSetup(const records::COrvanDoc& casebook);

// The Page Setup command: the dialog preset from the Casebook; on OK the settings stored back,
// written and handed to the graphics engine. True when the user confirmed.
ORVAN_EXPORT bool RunPageSetup(records::COrvanDoc& casebook);

} // namespace orvan
