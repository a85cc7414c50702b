#pragma once

// Small dialogs of the analysis window's toolbar and commands: the jitter of the enlarged
// graph's points, its smoother, and the window's own title.

#include <string>

#include "analysis/dialogs/dialog_conventions.h"
#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

// Two trackbars from 0 to 100; lines move them by 10, pages by 20.
class ORVAN_EXPORT CJitterDialog : public platform::Dialog {
public:
    CJitterDialog();

    int m_nFirst = 0;
    int m_nSecond = 0;

protected:
    bool onInitDialog() override;
    void onOK() override;
};

// The smoothing method (0 none, 1 to 4 the smoothers) and its span in percent of the points.
class ORVAN_EXPORT CSmoothingDialog : public platform::Dialog {
public:
    CSmoothingDialog();

    int m_nSpan = 50;
    int m_nMethod = -1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// One column name or expression: the point labels (mode 0, character columns allowed) or the
// brushing variable (mode 1, numbers only). The field may be left empty.
class ORVAN_EXPORT CColumnChoiceDialog : public CArrowFieldDialog {
public:
    enum Mode { kIdentify = 0, kBrush = 1 };

    explicit CColumnChoiceDialog(int mode);

    int mode() const { return m_nMode; }
    // The field's text, trimmed after OK.
    std::string& choice() { return field(1); }

protected:
    int openingHelpContext() const override;
    void setLabels() override;
    bool charactersAllowed(int number) const override;

private:
    int m_nMode;
};

class ORVAN_EXPORT CAnalysisTitleDialog : public platform::Dialog {
public:
    CAnalysisTitleDialog();

    std::string m_strTitle;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

} // namespace orvan
