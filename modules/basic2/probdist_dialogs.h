// Probability Distributions' dialogs: the choice of distribution (template 702) and the
// parameter sets of the chosen one (703 with one parameter, 705 with two, 706 the triangular).
#pragma once

#include <array>
#include <span>

#include "modules/framework/value_dialogs.h"
#include "records/probdist_layout.h"

namespace duvale {

class CProbdistInputDialog : public modframework::HelpedDialog {
public:
    CProbdistInputDialog();
    int distribution = records::probdist::kNormal; // the radio group's index

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// One row per parameter set, one column per parameter. Row 1 must be filled; a row 2 to 5
// whose field holds no character is missing, which makes the set inactive.
class CProbdistParametersDialog : public modframework::HelpedDialog {
public:
    explicit CProbdistParametersDialog(int distribution);
    // [parameter][set], the missing value where not given.
    std::array<std::array<double, records::probdist::kSetCount>, records::probdist::kMaxParameters> values{};
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int distribution_;
    int columns_;
    std::array<int, records::probdist::kSetCount * records::probdist::kMaxParameters> fields_{};
};

// The template of the distribution's parameter dialog.
int ParametersTemplateOf(int distribution);

} // namespace duvale
