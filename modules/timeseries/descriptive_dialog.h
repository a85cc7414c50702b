// The input dialog of the time-series procedures: the series, its sampling interval, start and
// seasonality, a trading-days variable and a selection; for Forecasting also the number of
// forecasts and of the periods withheld for validation.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "kit/intl_settings.h"
#include "modules/framework/column_input_dialog.h"
#include "modules/timeseries/time_series_dialogs.h"

namespace sevorn {

class CDescriptiveMethodsDlg : public modframework::ColumnInputDialog {
public:
    explicit CDescriptiveMethodsDlg(int variant);

    static constexpr int kNoSeasonality = -32768;

    int variant = 0;
    // The declared fields, in their order.
    std::string& data = texts[0];
    std::string& tradingDays = texts[1];
    std::string& select = texts[2];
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
    bool checkFields() override;

private:
    void convertStart(int newInterval);
    const orvan::IntlSettings& intl() const;

    std::vector<int> controls_; // data, trading days, selection, then the dialog's own
    int previousInterval_ = 7;
};

} // namespace sevorn
