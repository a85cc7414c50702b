#pragma once

// The dialogs of design creation: the class and sizes, the factors, the mixture components,
// the responses and the choice of a catalogue design; then the options of the chosen design
// (screening and three-level, composite, blocked composite, mixture) and its generator signs.
// Each keeps its values in public members that the wizard sets before and reads after it, so
// that Back keeps what was typed; OK and Back both check and save the fields first. A dialog is
// left with result 1 (OK), 34 (Back), 33 (Skip Define) or Cancel.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/value_dialogs.h"
#include "records/design_layout.h"
#include "records/experiment_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {

inline constexpr int kMostFactors = records::kMaxDesignFactors;
inline constexpr int kMostComponents = 12;
inline constexpr int kMostResponses = records::kMaxDesignResponses;
inline constexpr int kMostGeneratorRows = 11;

// The radio buttons that choose a factor, component or response, in letter order.
inline constexpr std::array<int, 16> kLetterButtons{
    resource_ids::fenwix::kRadio1,  resource_ids::fenwix::kRadio2,  resource_ids::fenwix::kRadio3,
    resource_ids::fenwix::kRadio4,  resource_ids::fenwix::kRadio5,  resource_ids::fenwix::kRadio6,
    resource_ids::fenwix::kRadio7,  resource_ids::fenwix::kRadio8,  resource_ids::fenwix::kRadio9,
    resource_ids::fenwix::kRadio10, resource_ids::fenwix::kRadio11, resource_ids::fenwix::kRadio12,
    resource_ids::fenwix::kRadio13, resource_ids::fenwix::kRadio14, resource_ids::fenwix::kRadio15,
    resource_ids::fenwix::kRadio16};

// Valid variable name: a letter, "#" or "_" first, then up to `length` characters of blanks,
// "#$%.?@", digits, letters and "_".
bool IsValidVariableName(std::string_view text, std::size_t length);
// Equal names, case ignored, blank-padded to `length`.
bool SameName(std::string_view a, std::string_view b, std::size_t length);

// The common behaviour: help context, OK and Back after a full check, the result word.
class DesignDialog : public modframework::HelpedDialog {
public:
    DesignDialog(int templateId, int helpContext, int backButton);
    int result = 0;

protected:
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;
    // Checks and saves every field and leaves with the result; false when refused.
    bool leave(int resultWord);
    // Set while OK or Back checks the whole dialog (not one factor of it).
    bool checkingAll() const { return checkingAll_; }
    virtual void afterRefusal() {}
    virtual void onControl(int /*id*/, platform::Notification /*code*/) {}

private:
    int backButton_;
    bool checkingAll_ = false;
};

class CCreateDesignOptionsDlg : public DesignDialog {
public:
    static constexpr int kFields[3] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3};
    CCreateDesignOptionsDlg();
    int restriction = 0; // 0 none, 1 mixture only, 2 no mixture
    bool editable = true;
    int designClass = 0;
    int responses = 1;
    int factors = 3;
    std::string comment;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;

private:
    void showFactorLabel(int chosenClass);
};

struct FactorDefinition {
    int continuous = 1;
    std::string name;
    std::string units;
    std::string low;
    std::string high;
};

class CFactorDefinitionDlg : public DesignDialog {
public:
    static constexpr int kFields[4] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3, resource_ids::fenwix::kEdit4};
    CFactorDefinitionDlg();
    bool categoricalAllowed = true;
    bool editable = true;
    int factors = 3;
    int current = 0;
    std::array<FactorDefinition, kMostFactors> factor;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;

private:
    void enableFields();
};

struct ComponentDefinition {
    std::string name;
    double low = 0.0;
    double high = 1.0;
};

class CComponentDefinitionDlg : public DesignDialog {
public:
    static constexpr int kFields[5] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3, resource_ids::fenwix::kEdit4,
                                       resource_ids::fenwix::kEdit5};
    CComponentDefinitionDlg();
    bool simplexPossible = true;
    bool editable = true;
    int components = 3;
    int current = 0;
    double total = 1.0;
    std::string units;
    std::array<ComponentDefinition, kMostComponents> component;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;
    void afterRefusal() override;

private:
    bool adjusted_ = false;
};

// The constraint check of mixture limits: a message id (0 when they pass), the limits adjusted
// in place where the limits imply tighter ones (9278), and whether simplex designs fit them.
struct ConstraintCheck {
    int message = 0;
    double argument = 0.0; // the total, or the component number, that the message names
    bool simplexPossible = true;
};
ConstraintCheck CheckMixtureConstraints(std::span<double> low, std::span<double> high, double total);

class CResponseDefinitionDlg : public DesignDialog {
public:
    static constexpr int kFields[2] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit4};
    CResponseDefinitionDlg();
    int responses = 1;
    int current = 0;
    int designClass = 0;
    std::array<std::string, kMostResponses> name;
    std::array<std::string, kMostResponses> units;
    std::vector<std::string> factorNames; // of the components for a mixture
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;
};

class CDesignSelectionDlg : public DesignDialog {
public:
    explicit CDesignSelectionDlg(int designClass);
    int designClass = 0;
    int displayBlocked = 1;
    int selection = 0;
    std::vector<std::string> allTexts;
    std::vector<std::string> unblockedTexts;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;

private:
    void fillList();
};

// The options of a design as the option dialogs show and return them.
struct DesignOptions {
    int randomize = 1;
    int centerPoints = 0;
    int minimumCenterPoints = 0;
    int replicates = 0;
    int placement = 0; // 0 random, 1 spaced, 2 first, 3 last
    int replicateCenterPoints = 1;
    std::string baseName;
    int baseRuns = 0;
    int baseErrorDf = 0;
    int blocks = 1;
    std::vector<std::string> generatorWords;
    std::array<int, kMostFactors> signFlags{}; // 0 plus, 1 minus
    bool centerPointsAllowed = true;
    bool evenCenterPoints = false;
    int kind = 0; // screening dialog: 0 screening, 1 three-level, 2 blocked
    int designClass = 0; // of the design being made: how its error d.f. are counted
    int factors = 0;
    // Composite designs.
    int designType = 0; // 0 central composite, 4 Draper-Lin
    double cubeRuns = 0.0;
    int alphaType = 0;
};

// Runs shown: with the replicate-centre flag (b + c·blocks)(r + 1), else b(r + 1) + c·blocks.
int ShownRuns(const DesignOptions& o, int centerPoints, int replicates);
// Error d.f. shown: those the design will have, as its Design Summary counts them.
int ShownErrorDf(const DesignOptions& o, int centerPoints, int replicates);
// The minimum centre points of the rotatable and orthogonal composite design of F cube runs.
int RotatableOrthogonalCenterPoints(int designType, int k, double cubeRuns);
// The axial distance of the alpha type with c centre points.
double AxialDistance(int alphaType, double cubeRuns, int k, int centerPoints);
// The orthogonal-blocking axial distance of a blocked composite design.
double BlockedAxialDistance(double cubeRuns, int k, int centerPoints, int blocks);

class CDesignOptionsDlg : public DesignDialog {
public:
    static constexpr int kFields[2] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2};
    enum class Form { kScreening, kComposite, kBlockedComposite };
    CDesignOptionsDlg(Form form, int helpContext);
    DesignOptions options;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;

private:
    void showCounts();
    void enablePlacement();
    int typedInt(int control) const;
    Form form_;
    bool settingMinimum_ = false;
};

struct MixtureOptions {
    int model = 0; // 0 linear, 1 quadratic, 2 special cubic, 3 cubic
    int replicatePoints = 0;
    int randomize = 1;
    int augment = 0;
    bool cubicAllowed = true;
    int components = 3;
    std::string baseName;
    std::array<int, 4> modelRuns{};
    std::array<int, 4> augmentRuns{};
};

class CMixtureDesignOptionsDlg : public DesignDialog {
public:
    static constexpr int kFields[1] = {resource_ids::fenwix::kEdit2};
    CMixtureDesignOptionsDlg();
    MixtureOptions options;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onControl(int id, platform::Notification code) override;

private:
    void showRuns();
};

class CDesignGeneratorsDlg : public modframework::HelpedDialog {
public:
    CDesignGeneratorsDlg(std::vector<std::string> words, std::array<int, kMostFactors> signs);
    std::array<int, kMostFactors> signFlags{};

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::vector<std::string> words_;
};

// --- Design augmentation -------------------------------------------------------------------

// "Augment Design": the action (AugmentAction order), each radio button enabled by its flag.
class CAugmentDesignDlg : public modframework::HelpedDialog {
public:
    CAugmentDesignDlg();
    int action = 0;
    std::array<bool, 6> enabled{true, true, true, true, true, true};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Replicate Design": the number of replicates to add, 1 to 100.
class CReplicateDesignDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[1] = {resource_ids::fenwix::kEdit1};
    CReplicateDesignDlg();
    int replicates = 1;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Collapse Design" (or "Clear a Factor"): one factor chosen by its letter button, labelled with
// the factor names; the buttons beyond the factor count are blank and disabled.
class CFactorChoiceDlg : public modframework::HelpedDialog {
public:
    enum Mode { kCollapse = 0, kClearFactor = 1 };
    explicit CFactorChoiceDlg(int mode);
    int factors = 0;
    std::array<std::string, kMostFactors> names;
    int chosen = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int mode_;
};

// "Foldover Design": the new factor's name, levels, units and whether it is continuous.
class CFoldoverDesignDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[4] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3, resource_ids::fenwix::kEdit4};
    CFoldoverDesignDlg();
    bool continuousAllowed = true;
    int continuous = 1;
    std::string name;
    std::string units;
    std::string low = "-1.0";
    std::string high = "1.0";
    // The names the new factor must not take: a factor's (9301) or a response's (9305).
    std::vector<std::string> factorNames;
    std::vector<std::string> responseNames;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

} // namespace dumarel
