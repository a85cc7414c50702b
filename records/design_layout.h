#pragma once

// The design module's words: the commands that create and open a design, the design-attributes
// procedure's items and option words, the wizard's result words and the controls of its
// dialogs. The module, the program's design commands and the tests read this one header.

#include "records/module_analysis.h"

namespace records::design {

// The design-attributes procedure: one code per design class.
inline constexpr int kScreeningDesignCode = 2378;
inline constexpr int kResponseSurfaceDesignCode = 2394;
inline constexpr int kMixtureDesignCode = 2410;

// The design-attributes window of each class as the program knows it (records/module_analysis.h):
// its entries, item names, help and title. The design commands open it.
inline constexpr std::string_view kScreeningTextItemNames[] = {"Design Summary", "Worksheet", "Alias Structure",
                                                               "Correlation Matrix"};
inline constexpr std::string_view kScreeningGraphItemNames[] = {"Power Curve"};
inline constexpr ModuleAnalysis kScreeningAttributes{
    .code = kScreeningDesignCode,
    .title = "Screening Design Attributes",
    .module = &kDesignModule,
    .entries = {.prefix = "DOEOpen",
                .optionsForm = OptionsForm::Text,
                .optionsFollowUp = OptionsFollowUp::DesignAttributes},
    .textItems = kScreeningTextItemNames,
    .graphItems = kScreeningGraphItemNames,
    .help = {.tabularOptions = 11041, .graphicalOptions = 11046},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr std::string_view kResponseSurfaceTextItemNames[] = {"Design Summary", "Worksheet",
                                                                     "Correlation Matrix"};
inline constexpr ModuleAnalysis kResponseSurfaceAttributes{
    .code = kResponseSurfaceDesignCode,
    .title = "Response Surface Design Attributes",
    .module = &kDesignModule,
    .entries = {.prefix = "DOEOpen",
                .optionsForm = OptionsForm::Text,
                .optionsFollowUp = OptionsFollowUp::DesignAttributes},
    .textItems = kResponseSurfaceTextItemNames,
    .help = {.tabularOptions = 11076},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr std::string_view kMixtureTextItemNames[] = {"Design Summary", "Worksheet"};
inline constexpr ModuleAnalysis kMixtureAttributes{
    .code = kMixtureDesignCode,
    .title = "Mixture Design Attributes",
    .module = &kDesignModule,
    .entries = {.prefix = "DOEOpen",
                .optionsForm = OptionsForm::Text,
                .optionsFollowUp = OptionsFollowUp::DesignAttributes},
    .textItems = kMixtureTextItemNames,
    .help = {.tabularOptions = 11100},
    .titleForm = TitleForm::NameOnly,
};

inline constexpr int kCreateDesignMenuItem = 32901;
inline constexpr int kOpenDesignMenuItem = 32902;
inline constexpr int kAugmentDesignMenuItem = 32903;

// The design-attributes items by class: text items, graph items.
enum DesignItem : int {
    kSummaryItem = 1,
    kWorksheetItem = 2,
    kAliasItem = 3,       // screening; the correlation matrix for a response surface
    kCorrelationItem = 4, // screening
    kPowerCurveItem = 8,
};

// Option words of the integer block (the Casebook file stores them by index).
enum DesignOption : int {
    kOptWorksheetSpacing = 0,  // line ends after each worksheet row: 1, 2 or 3
    kOptFirstResponseShown = 1, // 1..16: the worksheet shows response n
    kOptAliasMaxOrder = 17,
    kOptCorrelationMaxOrder = 18,
    kOptDisplayBlockedDesigns = 19,
    kOptPowerErrorDf = 20,
};
// Byte 0 of the double block: the power curve's significance level.
inline constexpr int kOptPowerAlpha = 0;

// How a dialog of the wizard was left.
inline constexpr int kResultOk = 1;
inline constexpr int kResultSkipDefine = 33;
inline constexpr int kResultBack = 34;

// Centre points not yet chosen: the design's default applies.
inline constexpr int kCenterPointsUnset = -32768;

// Dialog templates.
enum DesignDialog : int {
    kCreateOptionsDialog = 570,
    kFactorDialog = 571,
    kResponseDialog = 572,
    kSelectionDialog = 574,
    kScreeningOptionsDialog = 575,
    kGeneratorsDialog = 577,
    kBlockedCompositeDialog = 635,
    kCompositeDialog = 636,
    kComponentDialog = 639,
    kMixtureOptionsDialog = 640,
    kMaxOrderDialog = 530,
    kWorksheetOptionsDialog = 531,
    kPowerCurveOptionsDialog = 591,
    // Design augmentation.
    kAugmentDialog = 598,
    kReplicateDialog = 599,
    kFactorChoiceDialog = 633,
    kFoldoverDialog = 634,
};

// The actions of the Augment Design dialog, in the order of its radio buttons.
enum AugmentAction : int {
    kReplicateAction = 0,
    kFoldoverAction = 1,
    kCollapseAction = 2,
    kClearMainEffectsAction = 3,
    kClearFactorAction = 4,
    kAddStarPointsAction = 5,
};

// Controls shared by the design dialogs.
enum DesignControl : int {
    kCheck107 = 107,
    kCheck108 = 108,
    kBackButton = 119,
    kSkipDefineButton = 119, // the first dialog has no Back
    kGeneratorsButton = 119,
    kOptionsBackButton = 120,
    kEdit141 = 141,
    kEdit142 = 142,
    kEdit143 = 143,
    kEdit144 = 144,
    kEdit145 = 145,
    kRadio176 = 176,
    kRadio177 = 177,
    kRadio178 = 178,
    kRadio181 = 181,
    kRadio182 = 182,
    kRadio234 = 234,
    kRadio235 = 235,
    kRadio236 = 236,
    kStatic306 = 306,
    kStatic307 = 307,
    kDesignList = 347,
    kStatic372 = 372,
    kStatic373 = 373,
    kCenterPointGroup = 380,
    kStatic443 = 443,
    kStatic546 = 546,
    kFirstResponseCheck = 553,
    // The Design Generators dialog's rows: the generated letter, the sign, the other letters.
    kFirstGeneratorLetter = 700,
    kFirstGeneratorSign = 720,
    kFirstGeneratorRest = 740,
};

}  // namespace records::design
