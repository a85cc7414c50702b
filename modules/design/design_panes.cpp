// The panes of the design-attributes procedure. The design summary describes the experiment;
// a pane that finds the experiment unusable shows why.

#include <algorithm>
#include <string>

#include "datasheet/experiment_record.h"
#include "modules/design/design_attributes.h"
#include "modules/design/design_builder.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/message_format.h"
#include "records/design_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;
namespace dl = records::design;

constexpr const char* kLineEnd = "\r\n";

std::string str(int id)
{
    return modframework::LoadResString(id);
}

std::string withNumber(int id, long value)
{
    return platform::formatMessage(str(id), {value});
}

std::string padTo(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

std::string errorText(int error)
{
    switch (error) {
    case 1:
        return str(1005);
    case 2:
        return str(1004);
    case 3:
        return str(1007);
    default:
        return str(error);
    }
}

std::string designSummary(records::CProcDoc& record)
{
    std::string text = str(ids::kSummaryTitle) + kLineEnd + str(ids::kSummaryTitle + 1) + kLineEnd;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (record.errorMessageId != 0 || !experiment) {
        text += errorText(record.errorMessageId ? record.errorMessageId : ids::kExperimentFileInvalid) + kLineEnd;
        return text;
    }
    Experiment x{*experiment};
    records::ExperimentRecord& r = *experiment;
    const bool mixture = r.designClass == records::kMixtureDesign;
    const bool catalogue = x.catalogDesignId() != 0;
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    const int responses = std::clamp<int>(r.responseCount, 0, records::kMaxDesignResponses);
    text += str(ids::kDesignClassLabel) + str(ids::kDesignClassLabel + 1 + std::clamp<int>(r.designClass, 0, 2)) +
            kLineEnd;
    std::string name = x.designName();
    if (mixture)
        name = name.substr(0, std::min<std::size_t>(name.size(), 30));
    text += str(ids::kDesignNameLabel) + name + kLineEnd;
    if (r.designClass == records::kResponseSurfaceDesign && (x.designType() == 0 || x.designType() == 4) &&
        x.alphaType() >= 0 && x.alphaType() <= 3)
        text += str(ids::kCharacteristicLabel) + str(ids::kCharacteristicLabel + 1 + x.alphaType()) + kLineEnd;
    text += str(ids::kFileNameLabel) + TrimmedRight(FieldText(r.path)) + kLineEnd;
    const std::string comment = TrimmedRight(FieldText(r.description));
    if (!comment.empty())
        text += str(ids::kCommentLabel) + comment + kLineEnd;
    text += kLineEnd;
    text += str(ids::kBaseDesignTitle) + kLineEnd + str(ids::kBaseDesignTitle + 1) + kLineEnd;
    const auto twoColumns = [&](std::string first, const std::string& second, bool alwaysPad) {
        if (!second.empty() || alwaysPad)
            first = padTo(first, 35);
        text += first + second + kLineEnd;
    };
    twoColumns(mixture ? withNumber(9331, k) : withNumber(9329, k), catalogue ? withNumber(9330, x.blockCount()) : "",
               !mixture);
    twoColumns(withNumber(9332, responses), catalogue && !mixture ? withNumber(9333, x.centerPointsPerBlock()) : "",
               false);
    twoColumns(catalogue ? withNumber(9334, r.runCount) : "",
               catalogue && !mixture ? withNumber(9335, x.designErrorDf()) : "", false);
    if (mixture && catalogue) {
        static constexpr int kModelNames[4] = {9342, 9343, 9345, 9344};
        text += str(9341) + str(kModelNames[std::clamp(x.mixtureModel(), 0, 3)]) + kLineEnd;
    }
    if (catalogue)
        text += platform::formatMessage(str(9336), {str(x.randomized() ? 9338 : 9339)}) + kLineEnd + kLineEnd;
    text += str(mixture ? 9348 : 9346) + kLineEnd + str(mixture ? 9349 : 9347) + kLineEnd;
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        text += padTo(FieldText(r.factorNames[i]).substr(0, 20), 20) + "   " + padTo(FieldText(r.lowLevelTexts[i]), 12) +
                " " + padTo(FieldText(r.highLevelTexts[i]), 12) + " " + padTo(FieldText(r.factorUnits[i]), 10) + "   ";
        if (!mixture)
            text += str(r.textLevels[i] ? 9339 : 9338);
        text += kLineEnd;
    }
    text += kLineEnd;
    if (mixture)
        text += str(9350) + modframework::FormatNumber(r.mixtureTotal, 16) + " " + FieldText(r.factorUnits[0]) +
                kLineEnd + kLineEnd;
    text += str(9351) + std::string(kLineEnd) + str(9352) + kLineEnd;
    for (int j = 0; j < responses; ++j) {
        const auto i = static_cast<std::size_t>(j);
        text += padTo(FieldText(r.responseNames[i]).substr(0, 20), 20) + "   " + FieldText(r.responseUnits[i]) + "   " +
                kLineEnd;
    }
    text += kLineEnd;
    return text;
}

} // namespace

int BuildAttributesPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record)
        return 0;
    std::string text;
    if (item == dl::kSummaryItem)
        text = designSummary(*record);
    else if (record->errorMessageId != 0)
        text = str(ids::kNoOutputDataError) + kLineEnd;
    else
        return 1; // the other panes come with the design's attributes
    if (item == dl::kSummaryItem && record->errorMessageId == 0)
        text += modframework::moduleContext().paragraphs(*record, item);
    modframework::StorePaneText(view, slot, item, text);
    return 1;
}

} // namespace dumarel
