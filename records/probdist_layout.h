#pragma once

// Probability Distributions' part of the analysis record and its names: its code and command,
// its items, the words of option block 1 and the doubles of block 2 (their places are part of
// the Casebook file), the pane results its Commentator reads, and the ids of its dialogs and
// strings in the module's resources. The module, its panes and the tests read this one header.

#include "records/module_analysis.h"

namespace records::probdist {

inline constexpr int kProcCode = 2650;
inline constexpr int kCommand = 32932;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Tail Areas", "Critical Values",
                                                      "Random Numbers"};
inline constexpr std::string_view kGraphItemNames[] = {"Density/Mass Function", "CDF", "Survivor Function",
                                                       "Log Survivor Function", "Hazard Function"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Probability Distributions",
    .menu = {"describe", "&Probability Distributions...", 3},
    .module = &kBasic2Module,
    .entries = {.prefix = "Probdist", .variant = 0, .saveResults = "Probdist"},
    .launch = {.beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 13010, .graphicalOptions = 13019},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();

// Items.
inline constexpr int kSummaryItem = 1;
inline constexpr int kTailAreasItem = 2;
inline constexpr int kCriticalValuesItem = 3;
inline constexpr int kRandomNumbersItem = 4;

inline constexpr int kDistributionCount = 22;
inline constexpr int kFirstContinuous = 6; // distributions 0 to 5 are counts
inline constexpr int kSetCount = 5;
inline constexpr int kMaxParameters = 3;
inline constexpr int kNormal = 16; // a new analysis proposes it

// Option words of block 1.
enum ProbdistOption : int {
    kOptSelectedDistribution = 0, // 0 to 21 in the catalogue's order
    kOptParameterCount = 1,       // of the chosen distribution, 1 to 3
    kOptFirstActive = 2,          // 2 to 6: set i has every parameter
    kOptRandomSampleSize = 7,     // values Save Results draws per set
    kOptLastOption = 7,
};

// Option doubles of block 2: parameter j of set i at kValueParameters + 5 j + i, then the five
// values of the tail-areas pane and the five probabilities of the critical-values pane.
inline constexpr int kValueParameters = 0;
inline constexpr int kValueCriticalValues = 15;
inline constexpr int kValueTailAreas = 20;

inline constexpr int kDefaultSampleSize = 100;
inline constexpr int kMaxSampleSize = 100000;

// The pane results the Commentator quotes (paneResultDoubles): set 1 at the first value, and
// its quantile of the first probability.
inline constexpr int kResultFirstLowerTail = 0;
inline constexpr int kResultFirstDensity = 1;
inline constexpr int kResultFirstUpperTail = 2;
inline constexpr int kResultFirstQuantile = 3;

// Dialog templates and controls of the module's resources.
inline constexpr int kInputDialog = 702;
inline constexpr int kOneParameterDialog = 703;
inline constexpr int kTwoParameterDialog = 705;
inline constexpr int kTriangularDialog = 706;
inline constexpr int kRandomNumbersDialog = 704;
inline constexpr int kCriticalValuesDialog = 131;
inline constexpr int kTailAreasDialog = 133;
inline constexpr int kFirstColumnLabel = 306;
inline constexpr int kSecondColumnLabel = 689;
// The distribution chooser's radio buttons, in the catalogue's order.
inline constexpr int kChooserRadios[kDistributionCount] = {176, 177, 178, 181, 182, 234, 235, 236, 237, 238, 239,
                                                           240, 498, 499, 500, 501, 502, 503, 504, 505, 506, 534};
// The parameter fields: column j, set i.
inline constexpr int kParameterFields[kMaxParameters][kSetCount] = {
    {141, 142, 143, 144, 145}, {707, 694, 695, 696, 697}, {708, 709, 710, 711, 712}};

// Strings of the module's resources.
inline constexpr int kTitleString = 9701;
inline constexpr int kSummaryHeading = 9702;
inline constexpr int kDistributionLabel = 9703;
inline constexpr int kParametersHeader = 9704;
inline constexpr int kSetLabel = 9705;
inline constexpr int kFirstDistributionName = 9706;
inline constexpr int kTailAreasTitle = 9744;
inline constexpr int kLowerTailsTitle = 9746;
inline constexpr int kDensitiesTitle = 9747;
inline constexpr int kProbabilitiesTitle = 9748;
inline constexpr int kUpperTailsTitle = 9749;
inline constexpr int kTailAreasHeader = 9750;
inline constexpr int kCriticalValuesTitle = 9751;
inline constexpr int kCriticalValuesHeader = 9753;
inline constexpr int kRandomNumbersTitle = 9754;
inline constexpr int kRandomNumbersFirstLine = 9756;
inline constexpr int kSampleSizeLine = 9758;
inline constexpr int kNoOptions = 1100;
// Save Results: the sample of set i is labelled by string 1543 + 2 i, its column named by the
// string after it.
inline constexpr int kFirstSampleLabel = 1543;

// Help contexts.
inline constexpr int kInputHelp = 13009;
inline constexpr int kTriangularHelp = 42605;
inline constexpr int kTailAreasHelp = 42608;
inline constexpr int kCriticalValuesHelp = 42609;
inline constexpr int kRandomNumbersHelp = 42610;
inline constexpr int kSaveResultsHelp = 13025;

} // namespace records::probdist
