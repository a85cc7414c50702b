/*
 * Holds constant tables that describe each input dialog: its fields with their controls and
 * checks, and how names move into them. findInputDialogShape searches the tables by template id,
 * and inputFieldControl uses that search to turn a field number into a control id. A field's
 * number is its position in its array plus one, so reordering entries renumbers the fields for
 * every caller. The tables last for the whole run, so a returned pointer stays valid and is never
 * freed.
 */
#include "analysis/dialogs/input_dialog_fields.h"

#include <array>

#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

using enum FieldKind;

// Every selection field: optional, numeric.
constexpr InputField kSelect{117, Selection, true, false};

// Values run control, kind, blankAllowed, charactersAllowed, then the line limits, which stay 0
// when left out. The first entry is thus a required field that refuses character columns.
constexpr InputField kOneVariable[] = {{116, Single, false, false}, kSelect};
constexpr InputField kTabulation[] = {{116, Single, false, true}, kSelect};
constexpr InputField kXY[] = {{116, Single, false, false}, {122, Single, false, false}, kSelect};
constexpr InputField kCrosstab[] = {{116, Single, false, true}, {122, Single, false, true}, kSelect};
constexpr InputField kDataCodes[] = {{116, Single, false, false}, {122, Single, false, true}, kSelect};
// Field 2 takes sample codes of characters only in the second input form (the dialog decides).
constexpr InputField kTwoSample[] = {{116, Single, false, false}, {122, Single, false, false}, kSelect};
constexpr InputField kXYZ[] = {
    {116, Single, false, false}, {122, Single, false, false}, {261, Single, false, false}, kSelect};

// Numbering follows this order and not the control ids: field 2 is control 265 and field 3 is
// control 122. In kMultiPlot field 2 is control 261, so a number cannot be carried from one
// template to another.
constexpr InputField kMultiPlot2[] = {{116, MultiLine, false, false, 16},
                                      {265, MultiLine, true, false, 16},
                                      {122, Single, false, false},
                                      {261, Single, false, false},
                                      kSelect};
constexpr InputField kMultiPlot[] = {
    {116, MultiLine, false, false, 16}, {261, MultiLine, true, false, 16}, {122, Single, false, false}, kSelect};
constexpr InputField kTable[] = {
    {116, MultiLine, false, false, 64}, {122, MultiLine, true, false, 64}, {261, Single, true, true}, kSelect};
constexpr InputField kTwoWayTable[] = {{116, MultiLine, false, false, 64}, {261, Single, true, true}, kSelect};
// The only list here with a lower limit: one name is too few, 2 to 128 lines pass.
constexpr InputField kColumns[] = {{116, MultiLine, false, false, 128, 2}, kSelect};
constexpr InputField kMultifactor[] = {
    {116, Single, false, false}, {122, MultiLine, false, true, 128}, {261, MultiLine, true, false, 64}, kSelect};
// The column-input family: the selection of Multiple Regression comes before its weight.
constexpr InputField kMultiReg[] = {
    {116, Single, false, false}, {122, MultiLine, false, false, 128}, kSelect, {141, Single, true, false}};
// Neither this dialog nor the bar chart has a selection field, so code must look at the kind and
// not assume that the last field is the selection.
constexpr InputField kPiechart[] = {{116, Single, false, false}, {122, Single, true, true}};
constexpr InputField kBarchart[] = {{116, Single, false, false}, {122, Single, true, true}, {261, Single, true, false}};
constexpr InputField kPaired[] = {{116, Single, false, false}, {122, Single, false, false}, kSelect};

// The scatterplots' graph options: labels (characters too), then the error-bar columns.
constexpr InputField kXYPlotOptions[] = {
    {141, Single, true, true}, {142, Single, true, false}, {143, Single, true, false}};
// The first three fields match kXYPlotOptions, so their numbers mean the same in both dialogs;
// field 4 is the addition.
constexpr InputField kXYZPlotOptions[] = {
    {141, Single, true, true}, {142, Single, true, false}, {143, Single, true, false}, {144, Single, true, false}};
// The glyph plots' options: the label column (characters too), checked when labels use it.
constexpr InputField kGlyphPlotOptions[] = {{122, Single, true, true}};
// The analysis toolbar's label or brushing column: may be left empty; its mode decides on
// character columns.
constexpr InputField kColumnChoice[] = {{116, Single, true, true}};
constexpr int kColumnChoiceDialog = 299;

// The flags are multiColumn, then insertAtCaret. Every shape with a MultiLine field sets the
// first, and only some of those set the second. A new dialog needs both a field array and an entry
// here, with a template id of its own, because the search stops at the first match.
constexpr std::array kShapes{
    InputDialogShape{ids::kOneVariableInputDialog, kOneVariable, false, false},
    InputDialogShape{ids::kTabulationInputDialog, kTabulation, false, false},
    InputDialogShape{ids::kXYInputDialog, kXY, false, false},
    InputDialogShape{ids::kCrosstabInputDialog, kCrosstab, false, false},
    InputDialogShape{ids::kDataCodesInputDialog, kDataCodes, false, false},
    InputDialogShape{ids::kTwoSampleInputDialog, kTwoSample, false, false},
    InputDialogShape{ids::kXYZInputDialog, kXYZ, false, false},
    InputDialogShape{ids::kMultiPlotInputDialog2, kMultiPlot2, true, false},
    InputDialogShape{ids::kMultiPlotInputDialog, kMultiPlot, true, false},
    InputDialogShape{ids::kTableInputDialog, kTable, true, true},
    InputDialogShape{ids::kTwoWayTableInputDialog, kTwoWayTable, true, true},
    InputDialogShape{ids::kColumnsInputDialog, kColumns, true, false},
    InputDialogShape{ids::kMultifactorInputDialog, kMultifactor, true, false},
    InputDialogShape{ids::kMultiRegInputDialog, kMultiReg, true, true},
    InputDialogShape{ids::kPiechartInputDialog, kPiechart, false, false},
    InputDialogShape{ids::kBarchartInputDialog, kBarchart, false, false},
    InputDialogShape{ids::kPairedInputDialog, kPaired, false, false},
    InputDialogShape{ids::kXYPlotOptionsDialog, kXYPlotOptions, false, false},
    InputDialogShape{ids::kXYZPlotOptionsDialog, kXYZPlotOptions, false, false},
    InputDialogShape{ids::kMultiVarPlotOptionsDialog, kGlyphPlotOptions, false, false},
    InputDialogShape{kColumnChoiceDialog, kColumnChoice, false, false},
};

} // namespace

const InputDialogShape* findInputDialogShape(int templateId)
{
    // The loop variable has to be a reference: the function returns its address, and a copy would
    // be gone after the return.
    for (const InputDialogShape& shape : kShapes)
        if (shape.templateId == templateId)
            return &shape;
    return nullptr;
}

int inputFieldControl(int templateId, int field)
{
    const InputDialogShape* shape = findInputDialogShape(templateId);
    // The lower bound needs its own test, since field 0 would pass the size comparison and then
    // index before the first entry. The null test comes first because the last one reads the
    // shape.
    if (!shape || field < 1 || static_cast<std::size_t>(field) > shape->fields.size())
        return 0;
    // For Multiple Regression, field 3 gives 117, the selection, and field 4 gives 141, the
    // weight; field 5 has already returned 0 above.
    return shape->fields[static_cast<std::size_t>(field - 1)].control;
}

} // namespace orvan
