// What the module's analysis entries share: the text pane that shows message 1101 for an
// analysis in error, the options entry that rebuilds its pane, the set-up's title texts and the
// loading of a column given without the selection.
#pragma once

#include <string>
#include <vector>

#include "kit/module_entries.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {

// A text pane: item `ErrorItem` shows a data error itself, the others message 1101; the
// Commentator's paragraphs follow a pane without error.
template <std::string (*Text)(records::CProcDoc&), int ErrorItem>
int TextPaneOrNoOutput(records::PaneView* view, int slot, int item)
{
    constexpr int kNoOutput = resource_ids::sovrin::kNoOutputDataError;
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text;
    if (record->errorMessageId != 0 && item != ErrorItem) {
        text = modframework::LoadResString(kNoOutput) + "\r\n";
    } else {
        text = Text(*record);
        if (record->errorMessageId == 0)
            text += modframework::moduleContext().paragraphs(*record, item);
    }
    return modframework::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// The analysis of every slot, for OptionsThenRebuild.
template <const orvan::AnalysisDescriptor& Analysis> const orvan::AnalysisDescriptor& TheAnalysis(int)
{
    return Analysis;
}

// After an accepted options dialog: the pane rebuilt at once, the others when next shown.
template <int (*Run)(int, int), const orvan::AnalysisDescriptor& (*Analysis)(int)>
int OptionsThenRebuild(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record)
        return 0;
    const int result = Run(slot, item);
    if (result) {
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        orvan::BuildModuleItem(Analysis(slot), view, slot, item, modframework::moduleContext().currentGraph());
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return result;
}

// The set-up's title buffer: each field's text after a NUL, field 1 first.
inline void AppendFieldTexts(std::string& titleBuffer, const std::vector<std::string>& fields)
{
    for (const std::string& field : fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
}

// A column that may be left blank, loaded without the selection (its values count as given, and
// a selection must not take them away): option word `word` 1 where it is given; false where a
// given column does not load.
inline bool LoadGivenColumn(records::CProcDoc& record, int slot, int entry, int word)
{
    records::VariableEntry& variable = record.variableTable[static_cast<std::size_t>(entry)];
    record.optionBlock1[static_cast<std::size_t>(word)] = 0;
    if (modframework::TrimBlanks(variable.expression).empty()) {
        variable.freeData();
        return true;
    }
    if (modframework::LoadVariable(-1 - slot, variable) == 0)
        return false;
    record.optionBlock1[static_cast<std::size_t>(word)] = 1;
    return true;
}

} // namespace quental
