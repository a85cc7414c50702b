/*
 * Fixes the numbers and descriptors by which the fourteen control charts are registered, launched,
 * stored and read back. A chart kind from 0 to 13 ties the parts together: it is the variant in
 * that chart's ModuleAnalysis, the row index into kKinds and the argument of the is...Kind
 * predicates. Input columns, option words, option doubles, per-subgroup vectors and pane results
 * are addressed by plain enum indices, while the computed limits and indices sit in the Results
 * struct. Names ending in 1 and 2 belong to the first and the second chart of a pair. Since places
 * in tables and enum values must agree across these parts, a change to one usually needs a
 * matching change in others.
 */
#pragma once

// The control charts' part of the analysis record: the fourteen chart kinds with their codes
// and menu commands, the option words and doubles, the results area, the vectors of the
// column table and the input entries of the variable table. Read by the quality module and
// its tests.

#include <array>
#include <cstdint>

#include "records/module_analysis.h"

namespace records::controlchart {

// Also the size of kKinds. A row too many there fails to compile, but a row too few would compile
// and leave a zero-filled row at the end, so raise this together with the enum and the table.
inline constexpr int kKindCount = 14;

// Chart kinds: the number the program hands to the entries and the record keeps.
enum ChartKind : int {
    // The order carries meaning: the predicates below test ranges of these values, and kKinds and
    // the descriptors' variants rely on the same numbers.
    kXbarR = 0,
    kXbarS = 1,
    kXbarS2 = 2,
    kIndividuals = 3,
    // The four attribute kinds must stay adjacent, from kP to kC, because isAttributeKind tests
    // them as one range.
    kP = 4,
    kNp = 5,
    kU = 6,
    kC = 7,
    // This and the next two are the time-weighted charts of individuals; isIndividualsKind takes
    // them as one range and adds kIndividuals by name.
    kMaIndividuals = 8,
    kEwmaIndividuals = 9,
    kCusumIndividuals = 10,
    // Open end of the ranges in isSubgroupKind and isRangeKind: a kind added after kCusum would
    // count as a subgroup and range kind unless those tests change.
    kMovingAverage = 11,
    kEwma = 12,
    kCusum = 13,
};

// The procedure codes (also the string ids of the window titles) and menu commands, by kind,
// under the names the program's tables use.
inline constexpr int kXbarRCode = 1978;
inline constexpr int kXbarRCommand = 32877;
inline constexpr int kXbarSCode = 1994;
inline constexpr int kXbarSCommand = 32878;
inline constexpr int kXbarS2Code = 2010;
inline constexpr int kXbarS2Command = 32879;
inline constexpr int kIndividualsCode = 2026;
inline constexpr int kIndividualsCommand = 32880;
inline constexpr int kPCode = 2042;
inline constexpr int kPCommand = 32881;
inline constexpr int kNpCode = 2058;
inline constexpr int kNpCommand = 32882;
inline constexpr int kUCode = 2074;
inline constexpr int kUCommand = 32883;
inline constexpr int kCCode = 2090;
inline constexpr int kCCommand = 32884;
// From here neither number follows the kind. Codes run 1978 + 16 * kind for kinds 0 to 7, so kC is
// 1978 + 112 = 2090, but kind 8 has 2234, kind 9 has 2202 and kind 10 has 2218. Commands jump too:
// 32877 + 8 = 32885 belongs to kMovingAverage, kind 11, not to kind 8. Find a kind by searching
// kKinds, not by subtraction.
inline constexpr int kMaIndividualsCode = 2234;
inline constexpr int kMaIndividualsCommand = 32891;
inline constexpr int kEwmaIndividualsCode = 2202;
inline constexpr int kEwmaIndividualsCommand = 32892;
inline constexpr int kCusumIndividualsCode = 2218;
inline constexpr int kCusumIndividualsCommand = 32893;
inline constexpr int kMovingAverageCode = 2106;
inline constexpr int kMovingAverageCommand = 32885;
inline constexpr int kEwmaCode = 2122;
inline constexpr int kEwmaCommand = 32886;
inline constexpr int kCusumCode = 2138;
inline constexpr int kCusumCommand = 32887;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kXbarRTextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests",
                                                           "Capability Indices"};
// A graph's place in its list gives its item number, 8 for the first, so the OC curve is item 11
// here. Reordering the list also means changing the optionsGraph bits in kKinds.
inline constexpr std::string_view kXbarRGraphItemNames[] = {"X-bar Chart", "Range Chart", "Tolerance Chart",
                                                            "OC Curve"};
// Variant 0 is kXbarR. beginA is left at its default here, whereas the other thirteen descriptors
// set it to the same number as their variant.
inline constexpr ModuleAnalysis kXbarRAnalysis{
    .code = kXbarRCode,
    .command = kXbarRCommand,
    .title = "X-bar and R Charts",
    .menu = {"quality control/&Variables Charts", "X-bar and &R Charts...", 3},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 0, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginB = 1},
    .textItems = kXbarRTextItemNames,
    .graphItems = kXbarRGraphItemNames,
    .help = {.tabularOptions = 7580, .graphicalOptions = 7614},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kXbarSTextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests",
                                                           "Capability Indices"};
// The S chart takes the place the range chart has for X-bar and R, so the dispersion chart is item
// 9 in the three X-bar analyses.
inline constexpr std::string_view kXbarSGraphItemNames[] = {"X-bar Chart", "S Chart", "Tolerance Chart", "OC Curve"};
// Uses the same Vchart entries and launch strings as kXbarRAnalysis; the variant and beginA, both
// 1, carry the difference in kind.
inline constexpr ModuleAnalysis kXbarSAnalysis{
    .code = kXbarSCode,
    .command = kXbarSCommand,
    .title = "X-bar and S Charts",
    .menu = {"quality control/&Variables Charts", "X-bar and &S Charts...", 4},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 1, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginA = 1, .beginB = 1},
    .textItems = kXbarSTextItemNames,
    .graphItems = kXbarSGraphItemNames,
    .help = {.tabularOptions = 7650, .graphicalOptions = 7657},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kXbarS2TextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests",
                                                            "Capability Indices"};
inline constexpr std::string_view kXbarS2GraphItemNames[] = {"X-bar Chart", "S-squared Chart", "Tolerance Chart",
                                                             "OC Curve"};
// Variant and beginA are both 2, the value of kXbarS2, and must move with it.
inline constexpr ModuleAnalysis kXbarS2Analysis{
    .code = kXbarS2Code,
    .command = kXbarS2Command,
    .title = "X-bar and S-squared Charts",
    .menu = {"quality control/&Variables Charts", "X-bar and S-s&quared Charts...", 5},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 2, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginA = 2, .beginB = 1},
    .textItems = kXbarS2TextItemNames,
    .graphItems = kXbarS2GraphItemNames,
    .help = {.tabularOptions = 7664, .graphicalOptions = 7672},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kIndividualsTextItemNames[] = {"Analysis Summary", "Individuals Charts Report",
                                                                 "Runs Tests", "Capability Indices"};
// There is no tolerance chart, so the OC curve is item 10 here and not 11 as in the X-bar
// analyses. Code that tests an item number has to know the kind as well.
inline constexpr std::string_view kIndividualsGraphItemNames[] = {"X Chart", "MR(2) Chart", "OC Curve"};
// The launch strings name V0 and V4, which match kEntryObservations and kEntryLabels; the
// statistic, dispersion and size columns have no place in this input. The Individ dialog is named
// because the input differs from that of the subgroup charts.
inline constexpr ModuleAnalysis kIndividualsAnalysis{
    .code = kIndividualsCode,
    .command = kIndividualsCommand,
    .title = "Individuals Charts",
    .menu = {"quality control/&Variables Charts", "&Individuals Charts...", 6},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 3, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Individ", .strings = "V0; V4; Sel", .beginArguments = 2, .beginA = 3, .beginB = 1},
    .textItems = kIndividualsTextItemNames,
    .graphItems = kIndividualsGraphItemNames,
    .help = {.tabularOptions = 7681, .graphicalOptions = 7697},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kPTextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests"};
inline constexpr std::string_view kPGraphItemNames[] = {"p Chart", "OC Curve"};
// Launch starts at V1, the statistic, and adds V3 for sizes and V4 for labels. With no
// observations column at V0, the title form is SecondVariable. The opts entry is Achart although
// the other entries keep the Vchart prefix.
inline constexpr ModuleAnalysis kPAnalysis{
    .code = kPCode,
    .command = kPCommand,
    .title = "p Chart",
    .menu = {"quality control/&Attributes Charts", "&p Chart...", 7},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart",
                .variant = 4,
                .opts = "Achart",
                .saveResults = "Vchart",
                .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Achart", .strings = "V1; V3; V4; Sel", .beginArguments = 2, .beginA = 4, .beginB = 1},
    .textItems = kPTextItemNames,
    .graphItems = kPGraphItemNames,
    .help = {.tabularOptions = 8004, .graphicalOptions = 8012},
    .titleForm = TitleForm::SecondVariable,
};

inline constexpr std::string_view kNpTextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests"};
inline constexpr std::string_view kNpGraphItemNames[] = {"np Chart", "OC Curve"};
// Takes the same dialog and columns as the p chart; variant 5 is what lets the shared entries
// treat the V1 values as np values instead of proportions.
inline constexpr ModuleAnalysis kNpAnalysis{
    .code = kNpCode,
    .command = kNpCommand,
    .title = "np Chart",
    .menu = {"quality control/&Attributes Charts", "&np Chart...", 8},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart",
                .variant = 5,
                .opts = "Achart",
                .saveResults = "Vchart",
                .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Achart", .strings = "V1; V3; V4; Sel", .beginArguments = 2, .beginA = 5, .beginB = 1},
    .textItems = kNpTextItemNames,
    .graphItems = kNpGraphItemNames,
    .help = {.tabularOptions = 8023, .graphicalOptions = 8029},
    .titleForm = TitleForm::SecondVariable,
};

inline constexpr std::string_view kUTextItemNames[] = {"Analysis Summary", "Subgroup Reports", "Runs Tests"};
inline constexpr std::string_view kUGraphItemNames[] = {"u Chart", "OC Curve"};
// Same launch as the p and np charts apart from beginA, with variant 6 selecting the u chart.
inline constexpr ModuleAnalysis kUAnalysis{
    .code = kUCode,
    .command = kUCommand,
    .title = "u Chart",
    .menu = {"quality control/&Attributes Charts", "&u Chart...", 9},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart",
                .variant = 6,
                .opts = "Achart",
                .saveResults = "Vchart",
                .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Achart", .strings = "V1; V3; V4; Sel", .beginArguments = 2, .beginA = 6, .beginB = 1},
    .textItems = kUTextItemNames,
    .graphItems = kUGraphItemNames,
    .help = {.tabularOptions = 8039, .graphicalOptions = 8045},
    .titleForm = TitleForm::SecondVariable,
};

inline constexpr std::string_view kCTextItemNames[] = {"Analysis Summary", "c Chart Report", "Runs Tests"};
inline constexpr std::string_view kCGraphItemNames[] = {"c Chart", "OC Curve"};
// Unlike the other attribute charts its strings leave out V3, the sizes, which agrees with
// countsObservations being true for kC.
inline constexpr ModuleAnalysis kCAnalysis{
    .code = kCCode,
    .command = kCCommand,
    .title = "c Chart",
    .menu = {"quality control/&Attributes Charts", "&c Chart...", 10},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart",
                .variant = 7,
                .opts = "Achart",
                .saveResults = "Vchart",
                .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Achart", .strings = "V1; V4; Sel", .beginArguments = 2, .beginA = 7, .beginB = 1},
    .textItems = kCTextItemNames,
    .graphItems = kCGraphItemNames,
    .help = {.tabularOptions = 8054, .graphicalOptions = 8061},
    .titleForm = TitleForm::SecondVariable,
};

// Without a Runs Tests pane, Capability Indices is text item 3 here, the number Runs Tests has in
// the X-bar and Individuals lists, where capability is item 4.
inline constexpr std::string_view kMaIndividualsTextItemNames[] = {"Analysis Summary", "MA Individuals Chart Report",
                                                                   "Capability Indices"};
inline constexpr std::string_view kMaIndividualsGraphItemNames[] = {"Moving Average Chart", "MR(2) Chart", "OC Curve"};
// The menu number is 14 because the three subgroup charts of this menu, kinds 11 to 13, take 11 to
// 13. From here on the menu number is no longer the kind plus 3.
inline constexpr ModuleAnalysis kMaIndividualsAnalysis{
    .code = kMaIndividualsCode,
    .command = kMaIndividualsCommand,
    .title = "Moving Average Individuals Chart",
    .menu = {"quality control/&Time-Weighted Charts", "Moving Average &Individuals Chart...", 14},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 8, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Individ", .strings = "V0; V4; Sel", .beginArguments = 2, .beginA = 8, .beginB = 1},
    .textItems = kMaIndividualsTextItemNames,
    .graphItems = kMaIndividualsGraphItemNames,
    .help = {.tabularOptions = 8124, .graphicalOptions = 8130},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kEwmaIndividualsTextItemNames[] = {
    "Analysis Summary", "EWMA Individuals Chart Report", "Capability Indices"};
inline constexpr std::string_view kEwmaIndividualsGraphItemNames[] = {"EWMA Chart", "MR(2) Chart", "OC Curve"};
// Differs from the moving average version in its names, numbers and help; the launch reads the
// same two columns through the same dialog.
inline constexpr ModuleAnalysis kEwmaIndividualsAnalysis{
    .code = kEwmaIndividualsCode,
    .command = kEwmaIndividualsCommand,
    .title = "EWMA Individuals Chart",
    .menu = {"quality control/&Time-Weighted Charts", "EWMA In&dividuals Chart...", 15},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 9, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Individ", .strings = "V0; V4; Sel", .beginArguments = 2, .beginA = 9, .beginB = 1},
    .textItems = kEwmaIndividualsTextItemNames,
    .graphItems = kEwmaIndividualsGraphItemNames,
    .help = {.tabularOptions = 8135, .graphicalOptions = 8140},
    .titleForm = TitleForm::OneOrTwoVariables,
};

// The CuSum kinds have neither capability indices nor an OC curve, hence two text and two graph
// items and the mask 3 for both in kKinds.
inline constexpr std::string_view kCusumIndividualsTextItemNames[] = {"Analysis Summary",
                                                                      "CuSum Individuals Chart Report"};
inline constexpr std::string_view kCusumIndividualsGraphItemNames[] = {"Cumulative Sum Chart", "MR(2) Chart"};
// Variant 10 is the last of the individuals range in isIndividualsKind.
inline constexpr ModuleAnalysis kCusumIndividualsAnalysis{
    .code = kCusumIndividualsCode,
    .command = kCusumIndividualsCommand,
    .title = "Cumulative Sum Individuals Chart",
    .menu = {"quality control/&Time-Weighted Charts", "CuSum Indi&viduals Chart...", 16},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 10, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.dialog = "Individ", .strings = "V0; V4; Sel", .beginArguments = 2, .beginA = 10, .beginB = 1},
    .textItems = kCusumIndividualsTextItemNames,
    .graphItems = kCusumIndividualsGraphItemNames,
    .help = {.tabularOptions = 8145, .graphicalOptions = 8150},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kMovingAverageTextItemNames[] = {"Analysis Summary", "MA Chart Report",
                                                                   "Capability Indices"};
inline constexpr std::string_view kMovingAverageGraphItemNames[] = {"Moving Average Chart", "Range Chart",
                                                                    "Tolerance Chart", "OC Curve"};
// Back to the full set of five columns and no dialog name, as in the X-bar analyses, because this
// kind works on subgroups.
inline constexpr ModuleAnalysis kMovingAverageAnalysis{
    .code = kMovingAverageCode,
    .command = kMovingAverageCommand,
    .title = "Moving Average Chart",
    .menu = {"quality control/&Time-Weighted Charts", "&Moving Average Chart...", 11},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 11, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginA = 11, .beginB = 1},
    .textItems = kMovingAverageTextItemNames,
    .graphItems = kMovingAverageGraphItemNames,
    .help = {.tabularOptions = 8070, .graphicalOptions = 8079},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kEwmaTextItemNames[] = {"Analysis Summary", "EWMA Chart Report",
                                                          "Capability Indices"};
inline constexpr std::string_view kEwmaGraphItemNames[] = {"EWMA Chart", "Range Chart", "Tolerance Chart", "OC Curve"};
// Variant and beginA are 12, the value of kEwma, which isEwmaKind pairs with kind 9.
inline constexpr ModuleAnalysis kEwmaAnalysis{
    .code = kEwmaCode,
    .command = kEwmaCommand,
    .title = "EWMA Chart",
    .menu = {"quality control/&Time-Weighted Charts", "&EWMA Chart...", 12},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 12, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginA = 12, .beginB = 1},
    .textItems = kEwmaTextItemNames,
    .graphItems = kEwmaGraphItemNames,
    .help = {.tabularOptions = 8089, .graphicalOptions = 8097},
    .titleForm = TitleForm::OneOrTwoVariables,
};

inline constexpr std::string_view kCusumTextItemNames[] = {"Analysis Summary", "CuSum Chart Report"};
inline constexpr std::string_view kCusumGraphItemNames[] = {"Cumulative Sum Chart", "Range Chart"};
// Takes all five input columns like the other subgroup charts, though it offers just two text and
// two graph items.
inline constexpr ModuleAnalysis kCusumAnalysis{
    .code = kCusumCode,
    .command = kCusumCommand,
    .title = "Cumulative Sum Chart",
    .menu = {"quality control/&Time-Weighted Charts", "&CuSum Chart...", 13},
    .module = &kQualityModule,
    .entries = {.prefix = "Vchart", .variant = 13, .saveResults = "Vchart", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0; V1; V2; V3; V4; Sel", .beginArguments = 2, .beginA = 13, .beginB = 1},
    .textItems = kCusumTextItemNames,
    .graphItems = kCusumGraphItemNames,
    .help = {.tabularOptions = 8106, .graphicalOptions = 8115},
    .titleForm = TitleForm::OneOrTwoVariables,
};

// One chart kind's entry in kKinds. The row does not hold its kind, so its position is the key.
// The item counts come from the descriptors and follow their lists, but the two option masks are
// typed by hand and must be adjusted when a list gains, loses or reorders an item.
struct KindRow {
    int code;       // procedure code, also the string id of the window title
    int command;    // menu command
    // Equals 4401 plus the kind throughout the table, for example 4405 for kP, kind 4.
    int heading;    // string id of the Analysis Summary heading
    int textItems;
    int graphItems;
    // Example: 15 = 1 + 2 + 4 + 8 marks text items 1 to 4, and 7 marks items 1 to 3. In the table
    // each kind has the bits of all its text items set.
    int optionsText;  // bit t - 1: text item t has options
    // Example: 7 marks items 8, 9 and 10, and 1 marks item 8 alone. The OC curve is last in the
    // lists that have it and its bit is clear in those rows: with four graphs the mask is 7, with
    // three it is 3, with two it is 1.
    int optionsGraph; // bit g - 1: graph item 7 + g has options
    // Follows no formula from the kind or from the descriptor's help numbers, so a new row needs
    // its own value.
    int saveHelp;     // help context of its Save Results Options
};

// By kind.
inline constexpr std::array<KindRow, kKindCount> kKinds{{
    {kXbarRCode, kXbarRCommand, 4401, kXbarRAnalysis.textItemCount(), kXbarRAnalysis.graphItemCount(), 15, 7, 7632},
    {kXbarSCode, kXbarSCommand, 4402, kXbarSAnalysis.textItemCount(), kXbarSAnalysis.graphItemCount(), 15, 7, 7689},
    {kXbarS2Code, kXbarS2Command, 4403, kXbarS2Analysis.textItemCount(), kXbarS2Analysis.graphItemCount(), 15, 7, 7674},
    {kIndividualsCode, kIndividualsCommand, 4404, kIndividualsAnalysis.textItemCount(),
     kIndividualsAnalysis.graphItemCount(), 15, 3, 7700},
    {kPCode, kPCommand, 4405, kPAnalysis.textItemCount(), kPAnalysis.graphItemCount(), 7, 1, 8014},
    {kNpCode, kNpCommand, 4406, kNpAnalysis.textItemCount(), kNpAnalysis.graphItemCount(), 7, 1, 8031},
    {kUCode, kUCommand, 4407, kUAnalysis.textItemCount(), kUAnalysis.graphItemCount(), 7, 1, 8047},
    {kCCode, kCCommand, 4408, kCAnalysis.textItemCount(), kCAnalysis.graphItemCount(), 7, 1, 8063},
    {kMaIndividualsCode, kMaIndividualsCommand, 4409, kMaIndividualsAnalysis.textItemCount(),
     kMaIndividualsAnalysis.graphItemCount(), 7, 3, 8131},
    {kEwmaIndividualsCode, kEwmaIndividualsCommand, 4410, kEwmaIndividualsAnalysis.textItemCount(),
     kEwmaIndividualsAnalysis.graphItemCount(), 7, 3, 8141},
    {kCusumIndividualsCode, kCusumIndividualsCommand, 4411, kCusumIndividualsAnalysis.textItemCount(),
     kCusumIndividualsAnalysis.graphItemCount(), 3, 3, 8151},
    {kMovingAverageCode, kMovingAverageCommand, 4412, kMovingAverageAnalysis.textItemCount(),
     kMovingAverageAnalysis.graphItemCount(), 7, 7, 8083},
    {kEwmaCode, kEwmaCommand, 4413, kEwmaAnalysis.textItemCount(), kEwmaAnalysis.graphItemCount(), 7, 7, 8100},
    {kCusumCode, kCusumCommand, 4414, kCusumAnalysis.textItemCount(), kCusumAnalysis.graphItemCount(), 3, 3, 8118},
}};

// True for kinds 0 to 2 and 11 to 13. With isIndividualsKind and isAttributeKind it divides the
// fourteen kinds without overlap: 6 + 4 + 4. The argument is not checked against kKindCount, so 14
// or more would also give true.
constexpr bool isSubgroupKind(int kind)
{
    return kind == kXbarR || kind == kXbarS || kind == kXbarS2 || kind >= kMovingAverage;
}
// The subgroup kinds without kXbarS and kXbarS2, that is 0 and 11 to 13: the ones whose second
// graph is a Range Chart. The MR(2) charts of the individuals kinds are not included.
constexpr bool isRangeKind(int kind)
{
    return kind == kXbarR || kind >= kMovingAverage;
}
// True for 3 and 8 to 10. Two tests are needed because the attribute kinds 4 to 7 lie between
// them.
constexpr bool isIndividualsKind(int kind)
{
    return kind == kIndividuals || (kind >= kMaIndividuals && kind <= kCusumIndividuals);
}
// True for 4 to 7, the kinds launched through the Achart dialog.
constexpr bool isAttributeKind(int kind)
{
    return kind >= kP && kind <= kC;
}
// Each smoothing method has an individuals kind and a subgroup kind three numbers higher, here 8
// and 11; callers that need to tell the two apart must also ask isIndividualsKind or
// isSubgroupKind.
constexpr bool isMovingAverageKind(int kind)
{
    return kind == kMaIndividuals || kind == kMovingAverage;
}
constexpr bool isEwmaKind(int kind)
{
    return kind == kEwmaIndividuals || kind == kEwma;
}
// Pairs kinds 10 and 13, the two whose lists lack capability indices and an OC curve.
constexpr bool isCusumKind(int kind)
{
    return kind == kCusumIndividuals || kind == kCusum;
}
// Kinds whose counts are of observations, not of subgroups.
constexpr bool countsObservations(int kind)
{
    // The c chart is the one attribute kind included, so the result is true for 3, 7, 8, 9 and 10.
    return isIndividualsKind(kind) || kind == kC;
}

// Input dialogs (templates of the module's resources).
inline constexpr int kSubgroupDialog = 406;
inline constexpr int kIndividualsDialog = 410;
inline constexpr int kAttributeDialog = 445;
inline constexpr int kCountsDialog = 447;

// Variable table entries: the input columns.
enum VariableEntryIndex : int {
    // These indices match the V numbers in the launch strings: V0 for this entry up to V4 for the
    // labels. Renumbering an entry means changing the strings of the descriptors too.
    kEntryObservations = 0,
    kEntryStatistic = 1,  // means, proportions, np values, defects per unit or counts
    kEntryDispersion = 2, // ranges, standard deviations or variances
    // Absent from the launch strings of the individuals kinds and of the c chart, so code for
    // those kinds cannot count on a column here.
    kEntrySizes = 3,      // subgroup numbers or sizes
    kEntryLabels = 4,
};
// One more than the last index, kEntryLabels.
inline constexpr int kVariableEntries = 5;

// Option words (block 1).
enum Word : int {
    // Tells which columns carry the data: the raw values of kEntryObservations, or the ready-made
    // values of kEntryStatistic and kEntryDispersion.
    kWordInputForm = 0, // 0 observations, 1 subgroup statistics
    kWordControlToStandard = 1,
    kWordNormalize = 2,
    kWordUseAverageSize = 3,
    kWordSpecifyLimits = 4, // under control to standard: 0 parameters, 1 the limits themselves
    kWordReserved5 = 5,
    kWordReserved6 = 6,
    kWordExcludeSubgroup = 7,
    kWordIncludeSubgroup = 8,
    kWordReportChoice = 9,
    // The on/off words, parameters and capability words lie back to back: 10 + 6 = 16, 16 + 8 =
    // 24, 24 + 7 = 31. Raising one of the counts below would run into the next group.
    kWordRunsRuleOn = 10,     // 10 to 15: rules A to F
    kWordRunsRuleParams = 16, // 16 to 23
    kWordCapabilityOn = 24,   // 24 to 30
    // Words 31 to 35 serve the first chart, and their second-chart twins lie ten higher, at 41 to
    // 45.
    kWordOuterWarning1 = 31,
    kWordInnerWarning1 = 32,
    kWordMaLine1 = 33,
    kWordMaOrder1 = 34,
    kWordEwmaLine1 = 35,
    kWordTolPoints = 36,
    kWordTolNominal = 37,
    kWordConstantSize = 38,
    kWordOuterWarning2 = 41,
    kWordInnerWarning2 = 42,
    kWordMaLine2 = 43,
    kWordMaOrder2 = 44,
    kWordEwmaLine2 = 45,
    kWordChartKind = 46,
    kWordRotateLabels1 = 47,
    kWordVmaskPlacement = 48,
    kWordPlotOriginal = 49,
    kWordTolRotate = 50,
    kWordVmaskPosition = 51,
    // Breaks the ten-word spacing of the other pairs: its first-chart twin is word 47, so 47 + 10
    // would miss it.
    kWordRotateLabels2 = 52,
    // Must follow the highest word in use; words 0 to 52 make 53 in all.
    kLastWord = 52,
};
// Rules A to F, the length of the run of words from kWordRunsRuleOn.
inline constexpr int kRunsRules = 6;
// Words from kWordRunsRuleParams. There are eight for six rules, so a rule's number does not by
// itself give its parameter's place.
inline constexpr int kRunsRuleParamCount = 8;
// Words from kWordCapabilityOn, as many as the index fields cp to k in Results.
inline constexpr int kCapabilityIndices = 7;

// Option doubles (block 2).
enum Value : int {
    // The sigma multiples of the two charts are two places apart here, the given limits three
    // apart and the warning values ten apart, so there is no common step from chart 1 to chart 2.
    kValueUpperSigma1 = 0,
    kValueLowerSigma1 = 1,
    kValueUpperSigma2 = 2,
    kValueLowerSigma2 = 3,
    kValueStdMean = 4,
    kValueStdSigma = 5,
    // The six given limits stand in the order of the Limit enum, so kValueGivenUcl1 + limit finds
    // one: kLcl2 is 5 and 6 + 5 = 11, kValueGivenLcl2.
    kValueGivenUcl1 = 6,
    kValueGivenCl1 = 7,
    kValueGivenLcl1 = 8,
    kValueGivenUcl2 = 9,
    kValueGivenCl2 = 10,
    kValueGivenLcl2 = 11,
    // Rules A and B have no double here. Counting rules from A = 0, rule r is at 10 + r, so F, r =
    // 5, is at 15.
    kValueRunsSigmaC = 12, // 12 to 15: rules C to F
    kValueUsl = 16,
    kValueNominal = 17,
    kValueLsl = 18,
    kValueOuterSigma1 = 19,
    kValueInnerSigma1 = 20,
    kValueLambda1 = 21,
    // Four doubles in a row under one name; 26 to 28 have no name, and the second chart's group
    // starts again at 29.
    kValueGivenOuterUpper1 = 22, // 22 to 25
    kValueOuterSigma2 = 29,
    kValueInnerSigma2 = 30,
    kValueLambda2 = 31,
    kValueGivenOuterUpper2 = 32, // 32 to 35
    kValueCusumAlpha = 37,
    kValueCusumBeta = 38,
    kValueCusumShift = 39,
};

// Column table entries: one value per subgroup (flags as ints, labels as characters).
enum Vector : int {
    // The element type depends on the entry, so a vector has to be read as what it holds: a flag
    // vector taken as doubles would give nonsense.
    kVecSizes = 0,
    kVecStat1 = 1,
    kVecStat2 = 2,
    kVecUpper1 = 3,
    kVecLower1 = 4,
    kVecUpper2 = 5,
    kVecLower2 = 6,
    kVecBeyond1 = 7,
    kVecBeyond2 = 8,
    kVecOverlay1 = 10, // the unsmoothed statistic of the smoothed and cumulated kinds
    kVecEwma1 = 11,
    kVecMa2 = 12,
    kVecEwma2 = 13,
    kVecRuns1 = 14,
    kVecRuns2 = 15,
    kVecNumbers = 16,
    kVecLabels = 17,
    // The raw limits repeat the order of the limits at 3 to 6, twenty places higher: kVecLower2 is
    // 6 and kVecRawLower2 is 26.
    kVecRawUpper1 = 23,
    kVecRawLower1 = 24,
    kVecRawUpper2 = 25,
    kVecRawLower2 = 26,
};
// Counts places, not names: 27 is one more than the last index, and 9 and 18 to 22 have no name
// here.
inline constexpr int kVectorCount = 27;
inline constexpr int kLabelWidth = 20;

// The limits ChartLimitValue gives.
enum Limit : int { kUcl1 = 0, kCl1 = 1, kLcl1 = 2, kUcl2 = 3, kCl2 = 4, kLcl2 = 5 };

// The results area.
struct Results {
    // Counts in this part are kept as doubles, unlike the four 32-bit counts at the end, so
    // convert before using one as an index or loop bound.
    double subgroupCount;
    double averageSize;
    // Separate fields in the order of the Limit enum. They cannot be indexed by it portably,
    // whereas unclamped can.
    double ucl1, cl1, lcl1, ucl2, cl2, lcl2;
    double centre;
    double meanDispersion;
    double sigma;
    double cp, cpk, cpkUpper, cpkLower, cr, cpm, k;
    double pooledDf;
    double rawLcl1;
    double cusumMeanDeviation;
    double usedCount;
    // Indexed by Limit: unclamped[kLcl1], element 2, is the value to set beside lcl1 to see
    // whether clamping changed it.
    double unclamped[6]; // ucl1 to lcl2 as never clamped
    // Left by the Analysis Summary for the Commentator.
    std::int32_t beyondCount1;
    std::int32_t beyondCount2;
    std::int32_t excludedCount;
    std::int32_t mrSignalCount;
};

// Pane results the Runs Tests pane leaves for the Commentator.
enum PaneResult : int {
    // Integer places, numbered separately from PaneResultDouble; 0 means this entry here and the
    // OC probe's level there.
    kPaneRunsLetters = 0,        // rule letters listed
    kPaneFirstViolation = 1,     // the first subgroup listed, from 1
    kPaneFirstViolationFlags = 2, // its flag word
    // Left by the chart panes: points beyond the limits and excluded, of each chart.
    kPaneChart1Beyond = 3,
    // The second chart's pair follows directly, so a count for chart 2 is two places after the
    // same count for chart 1.
    kPaneChart1Excluded = 4,
    kPaneChart2Beyond = 5,
    kPaneChart2Excluded = 6,
    // Left by the tolerance chart: observations outside the specifications, and included.
    kPaneSpecBeyond = 7,
    kPaneToleranceObservations = 8,
};
// Pane results (doubles) the OC curve leaves: the probe's level and its chance of acceptance.
enum PaneResultDouble : int {
    // Meaningful together: the acceptance chance at place 1 belongs to the level at place 0, so
    // the two should be written as a pair.
    kPaneOcProbeLevel = 0,
    kPaneOcProbeAcceptance = 1,
};

// Error ids of the computation besides the messages that stand for themselves.
inline constexpr int kErrorOutOfMemory = 2;
inline constexpr int kErrorNegative = 1063;
inline constexpr int kErrorNotIntegers = 1091;
inline constexpr int kErrorSubgroupBelowTwo = 1171;
inline constexpr int kErrorSubgroupAbove25 = 1172;
inline constexpr int kErrorTooFewSubgroups = 1173;
inline constexpr int kErrorAboveOne = 1174;
inline constexpr int kErrorNpAboveSize = 1176;
// Far from the other numbers, so a test for a range around 1171 to 1176 would not catch it.
inline constexpr int kErrorStandardNpTooLarge = 9005;

// The Save Results labels: result name at 4601 + 2i, default column at 4602 + 2i.
inline constexpr int kSaveLabelFirst = 4601;

} // namespace records::controlchart
