#pragma once

// The custom chart, an empty chart with the user's titles, scaling and reference lines, which
// two modules carry under their own codes: its part of the analysis record (stored in the
// Casebook file by position), its items, and each module's ids of it.

#include "records/module_analysis.h"

namespace records::customchart {

// The chart of the third basic module and the quality module's.
inline constexpr int kBasicCode = 5700;
inline constexpr int kBasicCommand = 32786;
inline constexpr int kQualityCode = 2186;
inline constexpr int kQualityCommand = 32890;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kBasicTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kBasicGraphItemNames[] = {"Custom Chart"};
inline constexpr ModuleAnalysis kBasicAnalysis{
    .code = kBasicCode,
    .command = kBasicCommand,
    .title = "Custom Chart",
    .menu = {"plot", "&Custom Chart...", 1},
    .module = &kBasic3Module,
    .entries = {.prefix = "Custom"},
    .launch = {.form = DialogForm::S, .strings = "V0; V1; V2", .closing = ClosingStep::Graph},
    .textItems = kBasicTextItemNames,
    .graphItems = kBasicGraphItemNames,
    .help = {.tabularOptions = 42645, .graphicalOptions = 42646},
};
inline constexpr std::string_view kQualityTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kQualityGraphItemNames[] = {"Custom Chart"};
inline constexpr ModuleAnalysis kQualityAnalysis{
    .code = kQualityCode,
    .command = kQualityCommand,
    .title = "Custom Chart",
    .menu = {"quality control", "C&ustom Chart...", 22},
    .module = &kQualityModule,
    .entries = {.prefix = "Custom"},
    .launch = {.form = DialogForm::S, .strings = "V0; V1; V2", .closing = ClosingStep::Graph},
    .textItems = kQualityTextItemNames,
    .graphItems = kQualityGraphItemNames,
    .help = {.tabularOptions = 8220, .graphicalOptions = 8222},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kBasicAnalysis.textItemCount();
inline constexpr int kGraphItems = kBasicAnalysis.graphItemCount();
static_assert(kQualityAnalysis.textItemCount() == kTextItems && kQualityAnalysis.graphItemCount() == kGraphItems);
inline constexpr int kSummaryItem = 1;
inline constexpr int kChartItem = 8;

// Table A entries 0 to 2: the titles (texts only).
inline constexpr int kATopTitle = 0;
inline constexpr int kAYTitle = 1;
inline constexpr int kAXTitle = 2;
inline constexpr int kTitleCount = 3;

// Option words 0 to 7: the direction of line 1 to 8 (index of the options dialog's list).
inline constexpr int kOptFirstDirection = 0;
inline constexpr int kOptLastOption = 7;
inline constexpr int kLineCount = 8;
enum Direction : int { kHorizontal = 0, kVertical = 1 };
// Option doubles: X From, To, By, Y From, To, By, then the position of line 1 to 8 (missing:
// no line).
inline constexpr int kValueXFrom = 0;
inline constexpr int kValueYFrom = 3;
inline constexpr int kValueFirstPosition = 6;
inline constexpr int kScalingCount = 6;

// The dialogs' controls: the titles and the scaling (141 to 149), and per line its position
// and its direction list.
inline constexpr int kInputControls[] = {141, 142, 143, 144, 145, 146, 147, 148, 149};
inline constexpr int kPositionControls[kLineCount] = {141, 143, 145, 147, 149, 253, 378, 380};
inline constexpr int kDirectionControls[kLineCount] = {347, 348, 456, 457, 458, 459, 460, 461};

inline constexpr unsigned kChartTools = 0xB800;

// The ids one module gives the chart.
struct Ids {
    int procCode;    // also the window title's string, and the items' names follow it
    int command;
    int inputDialog; // "Custom Chart" and its help context
    int inputHelp;
    int optionsDialog; // "Custom Chart Options" and its help context
    int optionsHelp;
    int lastSentence; // the Commentator's paragraph: the sentences from 8056 to this one
    const ModuleAnalysis* analysis;
};

// Strings of the module's resources.
inline constexpr int kFirstInstruction = 4163; // to 4169, the summary's seven lines
inline constexpr int kLastInstruction = 4169;
inline constexpr int kHorizontalText = 4216;
inline constexpr int kVerticalText = 4217;
inline constexpr int kSentencePurpose = 8056;
inline constexpr int kSentenceOverlay = 8057;

inline constexpr Ids kBasicIds{kBasicCode, kBasicCommand, 453, 42614, 454, 42615, kSentenceOverlay, &kBasicAnalysis};
inline constexpr Ids kQualityIds{kQualityCode,         kQualityCommand,  453, 8214, 454, 8224,
                                 kSentencePurpose + 4, &kQualityAnalysis};

} // namespace records::customchart
