// The input dialog of the time-series procedures: the series, its sampling interval, start and
// seasonality, a trading-days variable and a selection; for Forecasting also the number of
// forecasts and of the periods withheld for validation.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "kit/intl_settings.h"
#include "modules/framework/bitmap_push_button.h"
#include "modules/timeseries/time_series_dialogs.h"

namespace sevorn {

class CDescriptiveMethodsDlg : public TimeSeriesDialog {
public:
    explicit CDescriptiveMethodsDlg(int variant);

    static constexpr int kNoSeasonality = -32768;

    int variant = 0;
    // The declared fields, in their order.
    std::string data;
    std::string tradingDays;
    std::string select;
    int sort = 1;
    int interval = 7; // 0 years .. 7 other
    int onceEvery = 1;
    std::string startingAt = "1";
    int seasonality = 2; // kNoSeasonality: none
    // Forecasting's own fields.
    int forecasts = 10;
    int withheld = 0;
    int withheldMaximum = 2147483647;

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void makeActive(int field);
    void enterSelection();
    void convertStart(int newInterval);
    const orvan::IntlSettings& intl() const;

    std::array<modframework::CBitmapPushButton, 3> arrows_;
    std::vector<int> controls_; // data, trading days, selection, then the dialog's own
    int active_ = -1;
    int previousInterval_ = 7;
};

} // namespace sevorn
