#pragma once

// The options dialogs of the graphs that show a sample's distribution: box-and-whisker plots,
// histograms (with or without the choice of a frequency polygon), normal probability plots and
// density traces. The analyses' options routines fill the members from the record, run the
// dialog and copy the members back after OK.

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace orvan {

inline constexpr int kBoxWhiskerMode = 0;
inline constexpr int kLevelBoxWhiskerMode = 1; // the box-and-whisker plots by factor levels

class ORVAN_EXPORT CBoxWhiskerOptionsDialog : public CPaneOptionsDialog {
public:
    CBoxWhiskerOptionsDialog();

    int m_bOutliers = 1;
    int m_bNotch = 0;
    int m_bMean = 1;
    int m_nMode = kBoxWhiskerMode; // set by the caller
    int m_nDirection = 0;          // 0 vertical boxes, anything else horizontal (1 after OK)

protected:
    int openingHelpContext() const override;
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// The histogram of Two-Sample Comparison: bars, up to 1000 classes.
class ORVAN_EXPORT CHistogramOptionsDialog : public CPaneOptionsDialog {
public:
    CHistogramOptionsDialog();

    int m_bRelative = 0;
    int m_bCumulative = 0;
    int m_bHold = 0;
    unsigned m_nClasses = 1; // 1 to the dialog's most classes
    double m_dLower = 0.0;
    double m_dUpper = 1e-200;

protected:
    CHistogramOptionsDialog(int templateId, int helpContext, unsigned maxClasses);
    void doDataExchange(platform::DataExchange& dx) override;
    // Exchanged between the choices of the counts and the classes.
    virtual void exchangeForm(platform::DataExchange&) {}

private:
    unsigned maxClasses_;
};

// The histogram of One-Variable Analysis and its one-column plot: bars or a frequency polygon,
// up to 300 classes.
class ORVAN_EXPORT CFrequencyHistogramOptionsDialog : public CHistogramOptionsDialog {
public:
    CFrequencyHistogramOptionsDialog();

    int m_nType = 0; // 0 bars, 1 frequency polygon

protected:
    void exchangeForm(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CNormalProbPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CNormalProbPlotOptionsDialog();

    int m_nFitLine = 2;   // 0 none, 1 through the quartiles, 2 least squares
    int m_nDirection = 0; // set by the caller: 0 percentages across, anything else up (1 after OK)

protected:
    int helpButtonContext() const override;
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CDensityTraceOptionsDialog : public CPaneOptionsDialog {
public:
    CDensityTraceOptionsDialog();

    int m_nMethod = 0;     // 0 boxcar, anything else cosine (1 after OK)
    int m_nWidth = 0;      // interval width, percent of the axis: 10 to 90
    int m_nResolution = 0; // points across the axis: 20 to 200

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace orvan
