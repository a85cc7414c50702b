/*
 * Leads the user through a chain of dialogs that define an experimental design, then fills the
 * experiment record and has the design written to the sheet. RunDesignWizard creates a Wizard,
 * whose run method loads defaults or the existing record and moves a step counter forward and
 * back. The dialog members and WizardState hold the answers between steps, so they survive going
 * back. When the loop reaches its end, fillRecord and finish run in that order, because the build
 * works from the filled record. If the sheet already holds other data, the design stays fixed and
 * only names are written.
 */
#include "modules/design/design_wizard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "datasheet/data_access.h"
#include "datasheet/experiment_file.h"
#include "modules/design/design_builder.h"
#include "modules/design/design_catalogue.h"
#include "modules/design/design_dialogs.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;
namespace dl = records::design;

// Values compared with the result of GetCatalogDesignType for response surface designs. They pick
// the option form in runOptions, where a type not listed here falls to the unblocked composite
// form.
constexpr int kSurfaceBoxBehnken = 2;
constexpr int kSurfaceThreeLevel = 3;
constexpr int kSurfaceDraperLin = 4;
constexpr int kSurfaceBlockedComposite = 1;
constexpr int kSurfaceBlockedDraperLin = 5;
constexpr int kWizardLevelTextLength = 12;

std::string formatted(int stringId, int value)
{
    return platform::formatMessage(modframework::LoadResString(stringId), {value});
}

// Index 0 gives the letter A, 1 gives B, and the letter is put into the format held by the string
// resource.
std::string letterName(int stringId, int index)
{
    return platform::formatMessage(modframework::LoadResString(stringId),
                                   {std::string(1, static_cast<char>('A' + index))});
}

// The family a class belongs to in the class dialog: 1 mixture only, 2 no mixture.
int familyOf(int designClass)
{
    return designClass == records::kMixtureDesign ? 1 : 2;
}

// Any value in a column after the last factor column: the sheet holds the user's data.
bool sheetHoldsOtherData(int factors)
{
    const int columns = gridell::GetNcols();
    const int rows = gridell::GetNrows();
    // The loops end through found rather than by returning, so UntieFile is reached after an early
    // hit too.
    gridell::TieFile(1);
    bool found = false;
    // One column stands before the factor columns, so with 3 factors the scan starts at column 5.
    // GetType is given c - 1 where MySSGetData is given c, as its column index starts at zero.
    for (int c = factors + 2; c <= columns && !found; ++c) {
        const bool characters = gridell::GetType(c - 1) == 'C';
        for (int row = 1; row <= rows && !found; ++row) {
            records::SheetValue value;
            gridell::MySSGetData(c, row, value);
            // Text made of blanks alone and missing numbers count as empty cells.
            found =
                characters ? value.text.find_first_not_of(' ') != std::string::npos : !records::isMissing(value.number);
        }
    }
    gridell::UntieFile();
    return found;
}

// The state the wizard keeps across its steps.
struct WizardState {
    // The unset marker is distinct from a choice of no centre points: it tells runOptions to take
    // the number from the catalogue entry.
    int centerPoints = dl::kCenterPointsUnset;
    int placement = 0;
    int replicates = 0;
    int replicateCenterPoints = 1;
    int seed = 0;
    int randomize = 1;
    int alphaType = 0;
    int mixtureModel = 0;
    int augment = 0;
    int replicatePoints = 0;
    // One flag per generator, packed into a bit mask in the record.
    std::array<int, kMostFactors> signFlags{};
    int baseRuns = 0;
    int baseErrorDf = 0;
    // A position in the list as shown, which leaves out blocked designs when displayBlocked is 0.
    // It must go through fullIndex before it can index the catalogue.
    int selection = 0;
    int displayBlocked = 1;
    // Updated only from the component dialog, so it stays true as long as that dialog has not been
    // shown.
    bool simplexPossible = true;
};

class Wizard {
public:
    // Dereferences the current experiment, so one must exist; RunDesignWizard tests this first.
    Wizard(int mode, int slot) : mode_(mode), slot_(slot), x_{*gridell::GetExperiment()} {}
    int run();

private:
    // run moves by adding or subtracting 1, so the order here is the order of the dialogs, and
    // kDone must directly follow the last of them.
    enum Step { kClassStep, kDefinitionStep, kResponseStep, kSelectionStep, kOptionStep, kDone };

    void loadDefaults();
    void loadFromRecord();
    void readList();
    bool isMixture() const { return create_.designClass == records::kMixtureDesign; }
    // The full-list index of the shown selection.
    int fullIndex(int shown) const;
    int userSpecifiedIndex() const;
    int categoricalCount() const;
    // The option step: a dialog result (1 OK, 34 Back, cancel) after running the runner.
    int runOptions(int entryIndex);
    // What the catalogue entry gives the option dialog: the minimum centre points, the base runs
    // and error d.f. without them, the blocks, and the number of generator words read.
    struct OptionBase {
        int minimumCenterPoints;
        int runs;
        int errorDf;
        int blocks;
        int generatorWords;
    };
    void prepareOptions(DesignOptions& o, const CatalogEntry& entry, const OptionBase& base);
    // Shows the dialog (unless the sheet holds data) and keeps its answers; its result.
    int showOptions(CDesignOptionsDlg& dialog);
    int runScreeningOptions(const CatalogEntry& entry, int type);
    int runCompositeOptions(const CatalogEntry& entry, int type, bool blocked);
    int runMixtureOptions(const CatalogEntry& entry);
    void fillRecord(int entryIndex);
    int finish();
    int blockedChoice();
    void storeBlockedChoice();

    int mode_;
    int slot_;
    Experiment x_;
    // Set once in run, for an existing design. While it is true the class and definition dialogs
    // are not editable, and the selection and option dialogs are not shown.
    bool sheetData_ = false;
    CCreateDesignOptionsDlg create_;
    CFactorDefinitionDlg factors_;
    CComponentDefinitionDlg components_;
    CResponseDefinitionDlg responses_;
    WizardState s_;
    // An index into the full catalogue list, set by the selection step and used by the option step
    // and fillRecord.
    int entryIndex_ = 0;
};

int Wizard::blockedChoice()
{
    if (slot_ < 0)
        return 1;
    if (records::CProcDoc* record = modframework::recordOf(slot_))
        return record->optionBlock1[dl::kOptDisplayBlockedDesigns];
    return ModuleDisplayBlockedDesigns();
}

void Wizard::storeBlockedChoice()
{
    if (slot_ < 0) {
        ModuleDisplayBlockedDesigns() = s_.displayBlocked;
        return;
    }
    if (records::CProcDoc* record = modframework::recordOf(slot_))
        record->optionBlock1[dl::kOptDisplayBlockedDesigns] = s_.displayBlocked;
}

// Fills the entries up to the array limits, not just the 3 factors and 1 response it starts with,
// so that raising a count in the class dialog finds names and levels already there.
void Wizard::loadDefaults()
{
    create_.designClass = records::kScreeningDesign;
    create_.responses = 1;
    create_.factors = 3;
    create_.comment.clear();
    for (int i = 0; i < kMostFactors; ++i) {
        FactorDefinition& f = factors_.factor[static_cast<std::size_t>(i)];
        f.name = letterName(ids::kFactorNameFormat, i);
        f.low = modframework::FormatNumber(-1.0, 16);
        f.high = modframework::FormatNumber(1.0, 16);
        f.units.clear();
        f.continuous = 1;
    }
    for (int i = 0; i < kMostComponents; ++i) {
        ComponentDefinition& c = components_.component[static_cast<std::size_t>(i)];
        c.name = letterName(ids::kComponentNameFormat, i);
        c.low = 0.0;
        c.high = 1.0;
    }
    components_.units.clear();
    components_.total = 1.0;
    for (int i = 0; i < kMostResponses; ++i) {
        responses_.name[static_cast<std::size_t>(i)] = formatted(ids::kResponseNameFormat, i + 1);
        responses_.units[static_cast<std::size_t>(i)].clear();
    }
    // A new design takes its seed from the clock; for an existing one loadFromRecord replaces it
    // with the stored seed.
    s_.seed = static_cast<int>(platform::clockSeconds());
}

// Must follow loadDefaults, because it overwrites entries only up to the record's counts and the
// rest keep their defaults. The class and the counts are clamped first, since the loops index
// fixed arrays with them.
void Wizard::loadFromRecord()
{
    records::ExperimentRecord& r = x_.r;
    create_.designClass = std::clamp<int>(r.designClass, records::kScreeningDesign, records::kMixtureDesign);
    create_.responses = std::clamp<int>(r.responseCount, 1, kMostResponses);
    create_.factors = std::clamp<int>(r.factorCount, 2, kMostFactors);
    create_.comment = TrimmedRight(FieldText(r.description));
    const bool mixture = create_.designClass == records::kMixtureDesign;
    for (int i = 0; i < create_.factors; ++i) {
        const auto f = static_cast<std::size_t>(i);
        // The component array has its own limit, so factors of a mixture record past
        // kMostComponents are passed over.
        if (mixture && i < kMostComponents) {
            ComponentDefinition& c = components_.component[f];
            c.name = TrimmedRight(FieldText(r.factorNames[f]));
            c.low = r.lowLevel[f];
            c.high = r.highLevel[f];
        } else if (!mixture) {
            FactorDefinition& d = factors_.factor[f];
            d.name = TrimmedRight(FieldText(r.factorNames[f]));
            d.low = TrimmedRight(FieldText(r.lowLevelTexts[f]));
            d.high = TrimmedRight(FieldText(r.highLevelTexts[f]));
            d.units = TrimmedRight(FieldText(r.factorUnits[f]));
            d.continuous = r.textLevels[f] ? 0 : 1;
        }
    }
    // fillRecord writes the same units to each component, so those of the first factor speak for
    // the whole mixture.
    components_.units = TrimmedRight(FieldText(r.factorUnits[0]));
    // A total of zero or less counts as not set and becomes 1.
    components_.total = r.mixtureTotal > 0.0 ? r.mixtureTotal : 1.0;
    for (int i = 0; i < create_.responses; ++i) {
        responses_.name[static_cast<std::size_t>(i)] =
            TrimmedRight(FieldText(r.responseNames[static_cast<std::size_t>(i)]));
        responses_.units[static_cast<std::size_t>(i)] =
            TrimmedRight(FieldText(r.responseUnits[static_cast<std::size_t>(i)]));
    }
    s_.centerPoints = x_.centerPointsPerBlock();
    s_.placement = x_.centerPlacement();
    s_.replicates = x_.replicates();
    s_.replicateCenterPoints = x_.replicateCenterPoints();
    s_.seed = x_.randomSeed();
    s_.randomize = x_.randomized();
    // Bit j of the mask is the sign flag of generator j. Flags past the stored generator count
    // stay 0.
    for (int j = 0; j < std::min(x_.generatorCount(), kMostFactors); ++j)
        s_.signFlags[static_cast<std::size_t>(j)] =
            modframework::IsBitSet(static_cast<std::uint32_t>(x_.generatorSignMask()), j);
    s_.alphaType = x_.alphaType();
    s_.mixtureModel = x_.mixtureModel();
    s_.augment = x_.mixtureAugmented();
    s_.replicatePoints = x_.mixtureExtraBlends();
    s_.baseRuns = x_.baseRuns();
    s_.baseErrorDf = x_.baseErrorDf();
}

// Called for the list it leaves in entries(). No particular design is wanted, so the id is -1 and
// the chosen design is dropped.
void Wizard::readList()
{
    ChosenDesign unused;
    designCatalog().ReadDesignCatalog(create_.designClass, create_.factors, -1, unused);
}

// Mixtures ignore the blocked mark, as the selection step does. An index past the last shown
// design gives the last entry, and an empty list gives 0.
int Wizard::fullIndex(int shown) const
{
    const auto& entries = designCatalog().entries();
    if (s_.displayBlocked || create_.designClass == records::kMixtureDesign)
        return std::clamp(shown, 0, std::max(static_cast<int>(entries.size()) - 1, 0));
    // Starting at -1 makes the first unblocked entry number 0. In a list of unblocked, blocked,
    // unblocked, a shown index of 1 gives full index 2.
    int seen = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].blocked && ++seen == shown)
            return static_cast<int>(i);
    return std::max(static_cast<int>(entries.size()) - 1, 0);
}

// The user-specified design is the last entry of the list. For an empty list both this and
// fullIndex give 0, so run ends at the selection step and does not reach runOptions, which indexes
// the list without a check.
int Wizard::userSpecifiedIndex() const
{
    return std::max(static_cast<int>(designCatalog().entries().size()) - 1, 0);
}

// Screening is the one class whose factor dialog allows categorical factors. Returning 0 for the
// others keeps flags left from an earlier class choice from limiting the centre points.
int Wizard::categoricalCount() const
{
    if (create_.designClass != records::kScreeningDesign)
        return 0;
    int count = 0;
    for (int i = 0; i < create_.factors; ++i)
        count += factors_.factor[static_cast<std::size_t>(i)].continuous ? 0 : 1;
    return count;
}

// The part shared by the screening and composite forms. LoadDesignGenerators must run before it,
// since the generator words are taken from the catalogue as last loaded.
void Wizard::prepareOptions(DesignOptions& o, const CatalogEntry& entry, const OptionBase& base)
{
    o.minimumCenterPoints = base.minimumCenterPoints;
    o.baseRuns = base.runs;
    o.baseErrorDf = base.errorDf;
    o.blocks = base.blocks;
    o.baseName = TrimmedRight(entry.name);
    // A number kept from an earlier pass is raised to this design's minimum, while a larger one
    // stays.
    o.centerPoints = std::max(s_.centerPoints, base.minimumCenterPoints);
    o.placement = s_.placement;
    o.replicates = s_.replicates;
    o.replicateCenterPoints = s_.replicateCenterPoints;
    o.randomize = s_.randomize;
    o.signFlags = s_.signFlags;
    o.alphaType = s_.alphaType;
    if (base.generatorWords > 0)
        o.generatorWords = designCatalog().generatorWords();
}

int Wizard::showOptions(CDesignOptionsDlg& dialog)
{
    DesignOptions& o = dialog.options;
    // Above 3 centre points, placement 1 needs the base runs to split into centerPoints - 1 equal
    // parts. With 16 base runs, 5 centre points stay because 16 % 4 is 0, but 6 are reset to 0
    // because 16 % 5 is 1.
    if (o.centerPointsAllowed && o.placement == 1 && o.centerPoints > 3 && o.baseRuns % (o.centerPoints - 1) != 0)
        o.centerPoints = 0;
    const int result = sheetData_ ? dl::kResultOk : dialog.doModal();
    // The answers are kept whatever the result, so they are there again after Back. When no dialog
    // was shown, this still carries the base runs and error d.f. into the state for fillRecord.
    s_.centerPoints = o.centerPoints;
    s_.placement = o.placement;
    s_.replicates = o.replicates;
    s_.randomize = o.randomize;
    s_.signFlags = o.signFlags;
    s_.alphaType = o.alphaType;
    s_.baseRuns = o.baseRuns;
    s_.baseErrorDf = o.baseErrorDf;
    return result;
}

// Serves the screening designs and also the Box-Behnken and three-level surface designs, which use
// the same form.
int Wizard::runScreeningOptions(const CatalogEntry& entry, int type)
{
    const int k = create_.factors;
    const bool surface = create_.designClass == records::kResponseSurfaceDesign;
    const int blocks = entry.blockSize > 0 ? std::max(entry.runs / entry.blockSize, 1) : 1;
    int e = 0;
    // Sets the minimum centre points per block for a Box-Behnken design. For other types e stays
    // 0, so nothing is taken off the catalogue's runs.
    if (surface && type == kSurfaceBoxBehnken) {
        if (blocks > 1)
            e = k == 4 ? 1 : 3;
        else
            e = k <= 4 ? 3 : k <= 6 ? 6 : 8;
    }
    CDesignOptionsDlg dialog(CDesignOptionsDlg::Form::kScreening, surface      ? ids::kSurfaceScreeningOptionsHelp
                                                                  : blocks > 1 ? ids::kBlockedScreeningOptionsHelp
                                                                               : ids::kScreeningOptionsHelp);
    DesignOptions& o = dialog.options;
    o.kind = surface ? 1 : blocks > 1 ? 2 : 0;
    o.designClass = create_.designClass;
    o.factors = k;
    const int words = designCatalog().LoadDesignGenerators(create_.designClass, k, entryIndex_);
    // The minimum centre points are taken out of each block. A Box-Behnken entry for 4 factors
    // with 27 runs in 3 blocks has e = 1, which leaves 24 base runs.
    prepareOptions(o, entry, {e, entry.runs - e * blocks, entry.errorDf - e * blocks, blocks, words});
    // Centre points need a middle level: one categorical factor alternates its two levels
    // (an even number of centre points), more than one allows none.
    const int categorical = categoricalCount();
    o.centerPointsAllowed = categorical <= 1;
    o.evenCenterPoints = categorical == 1;
    // Comes after prepareOptions, which sets the centre points from the state. With one
    // categorical factor 3 centre points become 0, while 4 stay.
    if ((categorical == 1 && o.centerPoints % 2 != 0) || !o.centerPointsAllowed)
        o.centerPoints = 0;
    return showOptions(dialog);
}

int Wizard::runCompositeOptions(const CatalogEntry& entry, int type, bool blocked)
{
    const int k = create_.factors;
    const bool draperLin = type == kSurfaceDraperLin || type == kSurfaceBlockedDraperLin;
    const int words = designCatalog().LoadDesignGenerators(create_.designClass, k, entryIndex_);
    // Cube runs for 4 to 8 factors, with counts outside that range clamped to the nearest end; 6
    // factors give 16.
    static constexpr std::array<int, 5> kDraperLinCube{8, 12, 16, 24, 36};
    // In the other composites each generator word halves the two-level cube: 5 factors with 1 word
    // give 2 to the power 4, or 16 runs.
    const double cube =
        draperLin ? kDraperLinCube[static_cast<std::size_t>(std::clamp(k - 4, 0, 4))] : std::ldexp(1.0, k - words);
    const int blocks =
        blocked ? std::max(entry.blocks, 1) : (entry.blockSize > 0 ? std::max(entry.runs / entry.blockSize, 1) : 1);
    // The catalogue's runs hold the minimum centre points of a blocked design, 2 per block of
    // the others.
    const int e = blocked ? (draperLin && k > 5 ? 2 : 1)
                          : (s_.alphaType == 2 ? RotatableOrthogonalCenterPoints(draperLin ? 4 : 0, k, cube) : 2);
    // What is subtracted can differ from the minimum e. With alpha type 2 the minimum is
    // calculated, yet an unblocked entry still includes 2, so 16 runs in one block give 14 base
    // runs whatever e is.
    const int included = blocked ? e : 2;
    CDesignOptionsDlg dialog(blocked ? CDesignOptionsDlg::Form::kBlockedComposite : CDesignOptionsDlg::Form::kComposite,
                             blocked ? ids::kBlockedCompositeOptionsHelp : ids::kCompositeOptionsHelp);
    DesignOptions& o = dialog.options;
    prepareOptions(o, entry, {e, entry.runs - included * blocks, entry.errorDf - included * blocks, blocks, words});
    o.designType = draperLin ? 4 : 0;
    o.cubeRuns = cube;
    o.factors = k;
    o.designClass = create_.designClass;
    return showOptions(dialog);
}

int Wizard::runMixtureOptions(const CatalogEntry& entry)
{
    const int q = create_.factors;
    CMixtureDesignOptionsDlg dialog;
    MixtureOptions& o = dialog.options;
    // An entry of kind 1 offers no cubic model, so a cubic choice (3) kept from another design
    // drops to model 2.
    o.cubicAllowed = entry.kind != 1;
    o.model = s_.mixtureModel;
    if (!o.cubicAllowed && o.model == 3)
        o.model = 2;
    o.replicatePoints = s_.replicatePoints;
    o.randomize = s_.randomize;
    o.augment = s_.augment;
    o.components = q;
    o.baseName = TrimmedRight(entry.name);
    for (std::size_t m = 0; m < 4; ++m) {
        // The marker for a model without runs must not reach the dialog as a count, so it becomes
        // 0.
        o.modelRuns[m] = entry.modelRuns[m] == kMissingRuns ? 0 : entry.modelRuns[m];
        // With 3 components, augmenting counts as 3 runs for kind 1 and as 4 for the other kinds.
        o.augmentRuns[m] = entry.kind == 1 ? q : q + 1;
    }
    int result = dl::kResultOk;
    if (!sheetData_)
        result = dialog.doModal();
    s_.mixtureModel = o.model;
    s_.replicatePoints = o.replicatePoints;
    s_.randomize = o.randomize;
    s_.augment = o.augment;
    // Read after the dialog, because the base runs follow from the model finally chosen.
    s_.baseRuns = o.modelRuns[static_cast<std::size_t>(std::clamp(o.model, 0, 3))];
    s_.baseErrorDf = 0;
    return result;
}

int Wizard::runOptions(int entryIndex)
{
    auto& entries = const_cast<std::vector<CatalogEntry>&>(designCatalog().entries());
    const int type = designCatalog().GetCatalogDesignType(create_.designClass, create_.factors, entryIndex);
    const CatalogEntry& entry = entries[static_cast<std::size_t>(entryIndex)];
    // Only an unset number is replaced, so one that the user gave or the record held survives
    // another visit to this step.
    if (s_.centerPoints == dl::kCenterPointsUnset)
        s_.centerPoints = entry.centerPoints;
    switch (create_.designClass) {
    case records::kScreeningDesign:
        return runScreeningOptions(entry, type);
    case records::kResponseSurfaceDesign:
        if (type == kSurfaceBoxBehnken || type == kSurfaceThreeLevel)
            return runScreeningOptions(entry, type);
        return runCompositeOptions(entry, type, type == kSurfaceBlockedComposite || type == kSurfaceBlockedDraperLin);
    default:
        return runMixtureOptions(entry);
    }
}

// Copies the dialogs' answers into the record. An index outside the list leaves entry null and the
// catalogue id 0, and id 0 is handled as the user-specified design.
void Wizard::fillRecord(int entryIndex)
{
    records::ExperimentRecord& r = x_.r;
    Experiment& x = x_;
    const auto& entries = designCatalog().entries();
    const CatalogEntry* entry = entryIndex >= 0 && static_cast<std::size_t>(entryIndex) < entries.size()
                                    ? &entries[static_cast<std::size_t>(entryIndex)]
                                    : nullptr;
    if (mode_ == kNewDesign)
        SetPaddedField(r.path, modframework::LoadResString(ids::kUntitledFileName), 80);
    r.designClass = create_.designClass;
    storeBlockedChoice();
    // Must be set before ReadDesignCatalog, which is given this id to find the chosen design's
    // name and description.
    x.catalogDesignId() = entry ? entry->id : 0;
    ChosenDesign chosen;
    designCatalog().ReadDesignCatalog(create_.designClass, create_.factors, x.catalogDesignId(), chosen);
    // The user-specified design is named by its list entry, which a list that could not be
    // read does not hold.
    if (x.catalogDesignId() == 0 && TrimmedRight(chosen.designName).empty())
        chosen.designName = modframework::LoadResString(ids::kUserSpecifiedDesign);
    x.setDesignName(TrimmedRight(chosen.designName));
    SetPaddedField(r.comment, chosen.description, chosen.description.size());
    r.responseCount = create_.responses;
    r.factorCount = create_.factors;
    r.mixtureTotal = components_.total;
    StampCreationTime(x);
    SetPaddedField(r.description, create_.comment, 53);
    SetPaddedField(r.secondName, modframework::LoadResString(ids::kBlockColumnName), 10);
    SetPaddedField(r.shortName, modframework::LoadResString(ids::kRunColumnName), 10);
    const bool mixture = isMixture();
    for (int i = 0; i < kMostFactors; ++i) {
        const auto f = static_cast<std::size_t>(i);
        // The name is cleared so that no factor of an earlier, larger design stays named. The
        // slot's other fields keep what they held.
        if (i >= create_.factors) {
            r.factorNames[f].fill('\0');
            continue;
        }
        // Components carry numeric limits, so their level texts are made from the numbers. Factors
        // carry text, and for continuous ones the numbers are parsed from it.
        if (mixture) {
            const ComponentDefinition& c = components_.component[f];
            SetPaddedField(r.factorNames[f], c.name, 32);
            SetPaddedField(r.lowLevelTexts[f], modframework::FormatNumber(c.low, 16), kWizardLevelTextLength);
            SetPaddedField(r.highLevelTexts[f], modframework::FormatNumber(c.high, 16), kWizardLevelTextLength);
            SetPaddedField(r.factorUnits[f], components_.units, 10);
            r.lowLevel[f] = c.low;
            r.highLevel[f] = c.high;
            r.textLevels[f] = 0;
            continue;
        }
        const FactorDefinition& d = factors_.factor[f];
        SetPaddedField(r.factorNames[f], d.name, 32);
        SetPaddedField(r.lowLevelTexts[f], d.low, kWizardLevelTextLength);
        SetPaddedField(r.highLevelTexts[f], d.high, kWizardLevelTextLength);
        SetPaddedField(r.factorUnits[f], d.units, 10);
        if (d.continuous) {
            double low = -1.0;
            double high = 1.0;
            modframework::ParseDoubleText(d.low, low);
            modframework::ParseDoubleText(d.high, high);
            r.lowLevel[f] = low;
            r.highLevel[f] = high;
            r.textLevels[f] = 0;
        } else {
            // The two texts of a categorical factor stand for the coded levels -1 and 1.
            // textLevels marks the factor, so that loadFromRecord turns continuous off again.
            r.lowLevel[f] = -1.0;
            r.highLevel[f] = 1.0;
            r.textLevels[f] = 1;
        }
    }
    for (int j = 0; j < kMostResponses; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (j >= create_.responses) {
            r.responseNames[i].fill('\0');
            continue;
        }
        SetPaddedField(r.responseNames[i], responses_.name[i], 32);
        SetPaddedField(r.responseUnits[i], responses_.units[i], 10);
    }
    if (mixture) {
        // These fields are set directly for a mixture, with -1 as the type of a user-specified
        // one. The other classes get theirs from the description read above, so that read has to
        // come first.
        x.designType() = entry && x.catalogDesignId() != 0 ? entry->kind : -1;
        x.blocksPerReplicate() = 1;
        x.setGeneratorCount(0);
    } else {
        SetDescriptionFields(x, DescriptionFieldsOf(create_.designClass, chosen.description));
    }
    x.randomized() = s_.randomize;
    x.centerPlacement() = s_.placement;
    x.randomSeed() = s_.seed;
    x.replicates() = s_.replicates;
    x.mixtureExtraBlends() = s_.replicatePoints;
    x.replicateCenterPoints() = s_.replicateCenterPoints;
    x.baseRuns() = s_.baseRuns;
    x.baseErrorDf() = s_.baseErrorDf;
    x.userRuns() = 0;
    // Packs the flags the way loadFromRecord unpacks them: flags 0 and 2 give 1 + 4 = 5.
    std::int32_t mask = 0;
    for (int j = 0; j < std::min(create_.factors, kMostFactors); ++j)
        if (s_.signFlags[static_cast<std::size_t>(j)])
            mask |= 1 << j;
    x.generatorSignMask() = mask;
    // The number is still unset when the option step was not reached, as with a new user-specified
    // design, and the marker must not get into the record.
    const int centerPoints = s_.centerPoints == dl::kCenterPointsUnset ? 0 : s_.centerPoints;
    // Only the fields of the chosen class are written from here on; those of the other classes
    // keep their values.
    if (create_.designClass == records::kScreeningDesign) {
        x.centerPointsPerBlock() = centerPoints;
    } else if (create_.designClass == records::kResponseSurfaceDesign) {
        x.centerPointsPerBlock() = centerPoints;
        x.alphaType() = s_.alphaType;
        x.rsAxialValue() = 1.414;
    } else {
        x.mixtureModel() = s_.mixtureModel;
        x.mixtureAugmented() = s_.augment;
    }
}

// Returns 1 once the sheet is written and 0 when the design cannot be built. With other data on
// the sheet nothing is built, since new runs would no longer match the values beside them.
int Wizard::finish()
{
    if (sheetData_) {
        WriteDesignColumns(x_, 0, 0, 0, kWriteNamesOnly);
        return 1;
    }
    if (BuildDesign(x_) != BuildResult::kBuilt) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return 0;
    }
    WriteDesignColumns(x_, 0, 0, 0, kWriteNew);
    return 1;
}

int Wizard::run()
{
    x_.sheetHasOtherData() = 0;
    loadDefaults();
    // In this mode the record's answers are accepted without showing dialogs, until a step turns
    // the flag off because it needs the user.
    bool autoAccept = mode_ == kRedefineAsked;
    if (mode_ != kNewDesign) {
        loadFromRecord();
        // Needs the factor count to know where the other columns begin, so loadFromRecord has to
        // come first.
        sheetData_ = sheetHoldsOtherData(create_.factors);
        x_.sheetHasOtherData() = sheetData_ ? 1 : 0;
    }
    s_.displayBlocked = blockedChoice();
    int restriction = mode_ == kNewDesign ? 0 : familyOf(create_.designClass);
    // The selection as the record names it, in the list as shown.
    bool selectionFromRecord = mode_ != kNewDesign;
    // Set when the class dialog ends with kResultSkipDefine. The definition and response dialogs
    // are then passed over in both directions until the class dialog is answered again.
    bool skipDefinitions = false;
    // The direction of the last move. A step that shows no dialog reads it to pass the user on the
    // same way; otherwise Back would stop there and turn forward again.
    bool forward = true;
    int step = kClassStep;
    while (step != kDone) {
        if (step < kClassStep) {
            // Back past every step not shown: the first dialog is shown.
            step = kClassStep;
            autoAccept = false;
        }
        int answer = dl::kResultOk;
        switch (step) {
        case kClassStep:
            if (!autoAccept) {
                create_.restriction = restriction;
                create_.editable = !sheetData_;
                answer = create_.doModal();
                if (answer != dl::kResultOk && answer != dl::kResultSkipDefine)
                    return 0;
                skipDefinitions = answer == dl::kResultSkipDefine;
            }
            // Once a class is accepted, the class dialog is limited to its family when the user
            // comes back to it.
            restriction = familyOf(create_.designClass);
            readList();
            // Runs once, after the first read of the list, so that later visits keep the user's
            // own selection. Hidden blocked entries are left out of the count, as in fullIndex,
            // and an id that is not found gives 0.
            if (selectionFromRecord) {
                const auto& entries = designCatalog().entries();
                s_.selection = 0;
                int shown = 0;
                for (const CatalogEntry& entry : entries) {
                    if (!s_.displayBlocked && entry.blocked && create_.designClass != records::kMixtureDesign)
                        continue;
                    if (entry.id == x_.catalogDesignId()) {
                        s_.selection = shown;
                        break;
                    }
                    ++shown;
                }
                selectionFromRecord = false;
            }
            // The next step is set here and continue skips the answer handling at the end of the
            // loop, which would move one step further.
            step = kDefinitionStep;
            forward = true;
            continue;
        case kDefinitionStep:
            if (!autoAccept && !skipDefinitions) {
                if (isMixture()) {
                    components_.components = create_.factors;
                    components_.editable = !sheetData_;
                    // The count may have fallen since the last visit, so the current component is
                    // pulled back into range.
                    components_.current = std::min(components_.current, create_.factors - 1);
                    answer = components_.doModal();
                    s_.simplexPossible = components_.simplexPossible;
                } else {
                    factors_.factors = create_.factors;
                    factors_.editable = !sheetData_;
                    factors_.categoricalAllowed = create_.designClass == records::kScreeningDesign;
                    factors_.current = std::min(factors_.current, create_.factors - 1);
                    answer = factors_.doModal();
                }
            } else if (!forward) {
                // Goes below the first step on purpose: the start of the loop then turns off
                // automatic acceptance and shows the class dialog.
                step = kClassStep - 1;
                continue;
            }
            break;
        case kResponseStep:
            // With other data on the sheet the selection and option dialogs stay closed, so
            // automatic acceptance has to stop here for the user to see a dialog.
            if (sheetData_)
                autoAccept = false;
            if (!autoAccept && !skipDefinitions) {
                responses_.responses = create_.responses;
                responses_.designClass = create_.designClass;
                responses_.current = std::min(responses_.current, create_.responses - 1);
                responses_.factorNames.clear();
                for (int i = 0; i < create_.factors; ++i)
                    responses_.factorNames.push_back(isMixture()
                                                         ? components_.component[static_cast<std::size_t>(i)].name
                                                         : factors_.factor[static_cast<std::size_t>(i)].name);
                answer = responses_.doModal();
            } else if (!forward) {
                step = kDefinitionStep;
                continue;
            }
            break;
        case kSelectionStep: {
            CDesignSelectionDlg selection(create_.designClass);
            const auto& entries = designCatalog().entries();
            for (const CatalogEntry& entry : entries) {
                selection.allTexts.push_back(entry.text);
                if (!entry.blocked || create_.designClass == records::kMixtureDesign)
                    selection.unblockedTexts.push_back(entry.text);
            }
            if (isMixture() && !s_.simplexPossible) {
                selection.allTexts.assign(1, entries.empty() ? std::string() : entries.back().text);
                selection.unblockedTexts = selection.allTexts;
            }
            const int shownCount =
                static_cast<int>((s_.displayBlocked ? selection.allTexts : selection.unblockedTexts).size());
            // Another class or factor count, or hiding blocked designs, may have left a list too
            // short for the old selection.
            if (s_.selection >= shownCount)
                s_.selection = 0;
            // The user-specified design ends the wizard at this step, so an automatic pass would
            // otherwise finish without showing a dialog.
            if (fullIndex(s_.selection) == userSpecifiedIndex())
                autoAccept = false;
            if (!autoAccept && !sheetData_) {
                selection.displayBlocked = s_.displayBlocked;
                selection.selection = s_.selection;
                const int before = s_.selection;
                answer = selection.doModal();
                if (answer == dl::kResultOk || answer == dl::kResultBack) {
                    s_.displayBlocked = selection.displayBlocked;
                    s_.selection = selection.selection;
                    // The old number of centre points belonged to another design; unsetting it
                    // makes runOptions take the new entry's number.
                    if (s_.selection != before)
                        s_.centerPoints = dl::kCenterPointsUnset;
                }
            } else if (!forward) {
                step = kResponseStep;
                continue;
            }
            // A mixture whose limits allow no simplex design has only the user-specified design.
            if (isMixture() && !s_.simplexPossible)
                s_.selection = userSpecifiedIndex();
            entryIndex_ = fullIndex(s_.selection);
            // There are no options to ask for here, so the option step is skipped and the base
            // counts are cleared. The test for OK leaves Back to the handling below.
            if (answer == dl::kResultOk && entryIndex_ == userSpecifiedIndex()) {
                s_.baseRuns = 0;
                s_.baseErrorDf = 0;
                step = kDone;
                continue;
            }
            break;
        }
        case kOptionStep:
            // Turned off so that Back from the options shows the selection dialog instead of
            // accepting it again. The option dialog itself does not depend on this flag.
            autoAccept = false;
            answer = runOptions(entryIndex_);
            break;
        default:
            break;
        }
        if (answer == dl::kResultBack) {
            forward = false;
            --step;
        } else if (answer == dl::kResultOk || answer == dl::kResultSkipDefine) {
            forward = true;
            ++step;
        } else {
            // Any other answer cancels the wizard before fillRecord has run.
            return 0;
        }
    }
    fillRecord(entryIndex_);
    return finish();
}

} // namespace

// The choice is static, so it lasts from one wizard run to the next, and callers change it through
// the returned reference. It starts with blocked designs shown.
int& ModuleDisplayBlockedDesigns()
{
    static int choice = 1;
    return choice;
}

// Returns 1 when the sheet was written, and 0 when there is no experiment, the user cancels or the
// build fails. A mode other than kRedefineAll and kNewDesign is taken as kRedefineAsked.
int RunDesignWizard(int mode, int slot)
{
    if (!gridell::GetExperiment())
        return 0;
    Wizard wizard(mode == kRedefineAll || mode == kNewDesign ? mode : kRedefineAsked, slot);
    return wizard.run();
}

} // namespace dumarel
