#pragma once

// The options dialogs of the statistics panes: which summary statistics a table shows, the
// percentages of a percentiles table, a confidence level, the null value, significance level
// and alternative of the one-sample tests, the outside points of a stem-and-leaf display and
// the classes of a frequency table. The analyses' options routines fill the members from the
// record, run the dialog and copy the members back after OK.

#include <array>

#include "platform/dialog.h"
#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace orvan {

// What every pane-options dialog shares: its help context announced to the application while
// it is open (0 again after OK or Cancel) and opened by Help.
class ORVAN_EXPORT CPaneOptionsDialog : public platform::Dialog {
protected:
    CPaneOptionsDialog(int templateId, int helpContext);

    virtual int openingHelpContext() const { return helpContext_; }
    virtual int helpButtonContext() const { return openingHelpContext(); }

    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;

    // A member kept by the radio buttons 176 and 177 outside the data exchange: any value but 0
    // checks the second button on opening, and OK reads 0 or 1 before it reads the controls.
    void keepInRadioPair(int& member) { pairMember_ = &member; }

    // The classes of a frequency table or histogram, exchanged and checked in this order: the
    // number of classes (1 to maxClasses), the lower limit, the upper limit (above the lower
    // one, at most 1e200).
    static void exchangeClasses(platform::DataExchange& dx, int classesId, int lowerId, int upperId, unsigned& classes,
                                unsigned maxClasses, double& lower, double& upper);

private:
    int helpContext_;
    int* pairMember_ = nullptr;
};

inline constexpr int kSummaryStatisticOptions = 19;

class ORVAN_EXPORT CSummaryStatsOptionsDialog : public CPaneOptionsDialog {
public:
    CSummaryStatsOptionsDialog();

    // One check state per statistic, average to sum; the caller fills all of them.
    std::array<int, kSummaryStatisticOptions> m_bStatistic{};
    int m_bSelectAll = 0; // kept for the caller, not read by the dialog

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
};

// Runs the dialog on the record's statistic words, one per statistic from `firstWord`; true when
// accepted and the words hold the choice.
ORVAN_EXPORT bool RunSummaryStatsOptions(records::CProcDoc& record, int firstWord);

inline constexpr int kPercentageFields = 10;

class ORVAN_EXPORT CPercentilesOptionsDialog : public CPaneOptionsDialog {
public:
    CPercentilesOptionsDialog();

    std::array<double, kPercentageFields> m_dPercent{}; // each 0 to 99.99

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CConfidenceIntervalsOptionsDialog : public CPaneOptionsDialog {
public:
    CConfidenceIntervalsOptionsDialog();

    double m_dLevel = 0.0001; // percent, 0.0001 to 99.9999

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CHypothesisTestsOptionsDialog : public CPaneOptionsDialog {
public:
    CHypothesisTestsOptionsDialog();

    double m_dNullValue = 0.0;
    double m_dAlpha = 5.0;  // percent, 0.01 to 99.99
    int m_nAlternative = 0; // 0 not equal, 1 less than, 2 greater than

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

class ORVAN_EXPORT CStemLeafOptionsDialog : public CPaneOptionsDialog {
public:
    CStemLeafOptionsDialog();

    int m_bFlagOutside = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CFrequencyTabOptionsDialog : public CPaneOptionsDialog {
public:
    CFrequencyTabOptionsDialog();

    unsigned m_nClasses = 1; // 1 to 300
    double m_dLower = 0.0;
    double m_dUpper = 1e-200;
    int m_bHold = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace orvan
