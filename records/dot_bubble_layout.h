#pragma once

// The dot diagram and the bubble chart, two procedures of one summary pane and one graph pane:
// their codes and commands, the words of option block 1 (stored in the Casebook file by
// position), the results area and the table entries the computation fills, the error words the
// panes show, and their dialogs' templates, help contexts, controls and strings.

#include <cstdint>

#include "records/module_analysis.h"

namespace records::dotdiagram {

inline constexpr int kProcCode = 2842;
inline constexpr int kCommand = 32977;
inline constexpr int kTitleString = kProcCode; // "Dot Diagram"

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kGraphItemNames[] = {"Dot Diagram"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Dot Diagram",
    .menu = {"exploratory plots", "&Dot Diagram...", 1},
    .module = &kBasic3Module,
    .entries = {.prefix = "DotDiagram", .variant = 0},
    .launch = {.strings = "V0; Sel", .beginArguments = 2, .closing = ClosingStep::Graph},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 42637, .graphicalOptions = 42638},
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kSummaryItem = 1;
inline constexpr int kPlotItem = 8;

// Option word 0: the number of intervals; 0 stacks equal values (discrete data).
inline constexpr int kOptIntervals = 0;
inline constexpr int kOptLastOption = 0;
inline constexpr int kDefaultIntervals = 50; // what the options dialog offers for discrete data
inline constexpr int kMinIntervals = 2;
inline constexpr int kMaxIntervals = 1000;

// The results area: the first four doubles.
struct Results {
    double count;    // non-missing values
    double distinct; // distinct values
    double mean;
    double deviation; // standard deviation
};

// The data column: entry 0 of table A.
inline constexpr int kAData = 0;

// Error words.
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNoValues = 3;
inline constexpr int kErrAllEqual = 1042;
inline constexpr int kErrNotInData = 1025;

// Dialogs.
inline constexpr int kInputDialog = 9969;
inline constexpr int kInputHelp = 42582;
inline constexpr int kOptionsDialog = 818;
inline constexpr int kOptionsHelp = 42583;
inline constexpr int kDataField = 116;
inline constexpr int kSelectionField = 117;
inline constexpr int kDiscreteRadio = 176;
inline constexpr int kIntervalRadio = 177;
inline constexpr int kIntervalsLabel = 306;
inline constexpr int kIntervalsEdit = 141;

// Strings.
inline constexpr int kWindowTitle = 9961;
inline constexpr int kSummaryTitle = 9962;
inline constexpr int kSummaryRule = 9963;
inline constexpr int kDataLine = 9964;
inline constexpr int kObservationsLine = 9965;
inline constexpr int kMeanLine = 9966;
inline constexpr int kDeviationLine = 9967;
inline constexpr int kGraphTitle = 9968;
inline constexpr int kSentenceData = 4928;
inline constexpr int kSentenceSquares = 4929;
inline constexpr std::uint32_t kPlotTools = 6423;

} // namespace records::dotdiagram

namespace records::bubblechart {

inline constexpr int kProcCode = 2858;
inline constexpr int kCommand = 32978;
inline constexpr int kTitleString = kProcCode; // "Bubble Chart"

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kGraphItemNames[] = {"Bubble Chart"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Bubble Chart",
    .menu = {"business charts", "B&ubble Chart...", 1},
    .module = &kBasic3Module,
    .entries = {.prefix = "BubbleChart", .variant = 0},
    .launch = {.strings = "C0; C1; C2; C3; Sel", .beginArguments = 2, .closing = ClosingStep::Graph},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 42639, .graphicalOptions = 42640},
    .titleForm = TitleForm::ColumnVersusColumn,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kSummaryItem = 1;
inline constexpr int kPlotItem = 8;

// Option words of block 1.
enum BubbleOption : int {
    kOptMaxSize = 0, // the largest bubble, 1 to 100 (percent)
    kOptFilled = 1,
    kOptLevels = 2, // found by the computation: levels of the codes, 0 without codes
    kOptRowsUsed = 3,
    kOptLastOption = 3,
};
inline constexpr int kDefaultMaxSize = 10;
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 100;

// Entries of table B: the inputs.
inline constexpr int kBX = 0;
inline constexpr int kBY = 1;
inline constexpr int kBSize = 2;
inline constexpr int kBCodes = 3;
inline constexpr int kInputColumns = 4;
// Entries of table A: what the computation leaves for the graph.
inline constexpr int kALabels = 0;     // per level its label, kLabelWidth characters
inline constexpr int kALevelOfRow = 1; // per data row its level from 0, or kRowLeftOut
inline constexpr int kLabelWidth = 20;
inline constexpr int kLegendLabelWidth = 15;
inline constexpr int kRowLeftOut = -32768;

// Styles handed to the graphics engine; k is the level from 1, at most kStyledLevels.
inline constexpr int kStyledLevels = 20;
inline constexpr int kOpenStyle = -1;             // -k for level k
inline constexpr int kFilledStyleBase = -1000;    // -(1000 + k)
inline constexpr int kOpenKeyStyleBase = 1200;    // legend key: 1200 + k
inline constexpr int kFilledKeyStyleBase = 100;   // 100 + k
inline constexpr int kLegendFirstLine = 10;       // title lines 10 to 29: the legend labels
inline constexpr int kCodesTitleLine = 4;
inline constexpr std::uint32_t kPlotTools = 47984;

// Error words.
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNoValues = 3;
inline constexpr int kErrNotInData = 1025;

// Dialogs.
inline constexpr int kInputDialog = 821;
inline constexpr int kInputHelp = 42584;
inline constexpr int kOptionsDialog = 822;
inline constexpr int kOptionsHelp = 42585;
inline constexpr int kYField = 261;
inline constexpr int kXField = 122;
inline constexpr int kSizeField = 265;
inline constexpr int kCodesField = 116;
inline constexpr int kSelectionField = 117;
inline constexpr int kFilledCheck = 107;
inline constexpr int kMaxSizeEdit = 141;

// Strings.
inline constexpr int kYLine = 3009;
inline constexpr int kXLine = 3008;
inline constexpr int kSelectionLine = 3002;
inline constexpr int kObservationsLine = 2933;
inline constexpr int kLevelsLine = 3214;
inline constexpr int kSentenceData = 8926;
inline constexpr int kSentenceArea = 8927;

} // namespace records::bubblechart
