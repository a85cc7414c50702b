/*
 * Puts together the explanatory paragraph of a design pane from numbered string resources, and
 * computes the power of a two-sided t test. DoeDesignInterpret chooses sentences by pane item, by
 * the facts of the current experiment and by values kept in the procedure's record. For
 * correlations it relies on counts that correlationMatrix in design_panes.cpp leaves in
 * paneResults, so that pane must be built before its paragraph. EffectPower serves both the power
 * paragraph and the curve, which keeps their figures in agreement.
 */
#include "modules/design/design_interpret.h"

#include <algorithm>
#include <cmath>

#include "datasheet/experiment_file.h"
#include "modules/design/design_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "platform/message_format.h"
#include "records/design_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;

namespace dl = records::design;

// The screening design type of a Plackett-Burman design.
constexpr int kPlackettBurmanType = 1;

// One sentence of the paragraph, followed by two blanks.
struct Paragraph {
    // The three blanks indent the first line of the paragraph.
    std::string text = "   ";
    void add(int id) { text += modframework::LoadResString(id) + "  "; }
    void add(int id, std::initializer_list<platform::MessageArg> args)
    {
        text += platform::formatMessage(modframework::LoadResString(id), args) + "  ";
    }
    // Adds a sentence without the two trailing blanks, for use at the end of a paragraph.
    void addLast(int id) { text += modframework::LoadResString(id); }
    std::string done() const { return text + "\r\n\r\n"; }
};

std::string trimmedBoth(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks alone has no first character to cut from, and substr with npos would throw,
    // so it becomes empty here.
    return first == std::string::npos ? std::string() : TrimmedRight(text.substr(first));
}

std::string number(double value)
{
    return modframework::FormatNumber(value, 16);
}

} // namespace

// At ratio 0 the two tails add up to alpha itself. With alpha 0.05 and 10 degrees of freedom t is
// about 2.228, so ratio 4 gives P(T < 1.772) plus a negligible far tail, about 0.95.
double EffectPower(double ratio, double alpha, double df)
{
    const double t = modframework::TQuantile(1.0 - alpha / 2.0, df);
    // Both tails as lower tails (the upper one by symmetry), never as one minus a probability.
    return modframework::TDistCdf(-(ratio + t), df) + modframework::TDistCdf(ratio - t, df);
}

std::string DoeDesignInterpret(const records::CProcDoc& record, int item)
{
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!experiment)
        return {};
    Experiment x{*experiment};
    const records::ExperimentRecord& r = *experiment;
    const bool mixture = r.designClass == records::kMixtureDesign;
    const bool screening = r.designClass == records::kScreeningDesign;
    const bool catalogue = x.catalogDesignId() != 0;
    std::string name = x.designName();
    // The cut comes before the trim, so that blanks left at the new end go too.
    name = trimmedBoth(name.substr(0, std::min<std::size_t>(name.size(), r.designClass == records::kResponseSurfaceDesign ? 36 : 28)));
    const int runs = catalogue ? r.runCount : 0;
    // Only screening designs have an alias structure; for the other classes the alias item gets
    // the correlation paragraph instead.
    if (item == dl::kAliasItem && !screening)
        item = dl::kCorrelationItem;
    Paragraph p;
    switch (item) {
    case dl::kSummaryItem: {
        if (catalogue)
            p.add(mixture ? 6263 : 6201, {name, r.factorCount, runs});
        else
            p.add(mixture ? 6264 : 6202, {r.factorCount});
        if (x.blocksPerReplicate() == 1)
            p.add(6207);
        else if (x.blocksPerReplicate() > 1)
            p.add(6208, {x.blocksPerReplicate()});
        if (!catalogue) {
            p.add(6261);
            p.add(6262);
        } else if (x.randomized()) {
            p.add(6203);
            p.add(6204);
        } else {
            p.add(6205);
            p.add(6206);
        }
        if (catalogue && !mixture) {
            // Few error degrees of freedom bring a warning. The last branch sees 2 or a negative
            // count, since 0 and 1 are taken above it; from 3 on nothing is said.
            const int df = x.designErrorDf();
            if (df == 0) {
                p.add(6209);
                p.add(6210);
                p.add(6211);
            } else if (df == 1) {
                p.add(6219);
                p.add(6213);
                p.add(6211);
            } else if (df < 3) {
                p.add(6212, {df});
                p.add(6213);
                p.add(6211);
            }
        }
        if (catalogue && screening && x.screeningAliasCode() >= 1 && x.screeningAliasCode() <= 4)
            p.add(6214);
        // The sentence of the model type (linear to cubic); a type outside them has none, its
        // two blanks stay.
        if (catalogue && mixture) {
            // The four ids follow the model numbers, so model 0 takes 6265 and model 3 takes 6268.
            if (x.mixtureModel() >= 0 && x.mixtureModel() <= 3)
                p.add(6265 + x.mixtureModel());
            else
                p.text += "  ";
        }
        return p.done();
    }
    case dl::kWorksheetItem:
        p.add(6215);
        p.add(6216);
        p.add(6217);
        p.addLast(6218);
        return p.done();
    case dl::kAliasItem: {
        p.add(6221);
        const int code = x.screeningAliasCode();
        const auto sentences = [&p](std::initializer_list<int> ids) {
            for (const int id : ids)
                p.add(id);
        };
        // Design type -1 is the user's own design and is tested first, because the later tests for
        // "not Plackett-Burman" would also accept it. A type and code without a branch keep just
        // the opening sentence.
        if (x.designType() == -1)
            sentences({6222, 6223});
        else if (x.designType() == kPlackettBurmanType && code == 3)
            sentences({6224, 6225, 6226});
        else if (x.designType() == kPlackettBurmanType && code == 4)
            sentences({6227, 6228, 6229});
        else if (x.designType() != kPlackettBurmanType && code == 0)
            sentences({6230, 6231});
        else if (x.designType() != kPlackettBurmanType && code == 3)
            sentences({6232, 6233, 6234});
        else if (x.designType() != kPlackettBurmanType && code == 4)
            sentences({6235, 6236, 6237, 6238});
        else if (x.designType() != kPlackettBurmanType && code == 5)
            sentences({6239});
        return p.done();
    }
    case dl::kCorrelationItem: {
        p.add(6241);
        p.add(6242);
        p.add(6243);
        // The counts nest: a perfect correlation is also strong and nonzero. Counts of 5, 2 and 0
        // therefore give the sentence with 5, then the one for strong but not perfect
        // correlations.
        const int nonzero = record.paneResults[0];
        const int strong = record.paneResults[1];
        const int perfect = record.paneResults[2];
        if (nonzero == 0) {
            p.add(6244);
            p.add(6245);
        } else {
            if (nonzero == 1)
                p.add(6246);
            else
                p.add(6247, {nonzero});
            if (strong == 0) {
                p.add(6248);
            } else if (perfect > 0) {
                p.add(6260);
            } else {
                p.add(6249);
                if (!mixture)
                    p.add(6250);
            }
        }
        if (mixture)
            p.addLast(6269);
        return p.done();
    }
    case dl::kPowerCurveItem: {
        const double alpha = record.optionValue(dl::kOptPowerAlpha);
        const double df = record.optionBlock1[dl::kOptPowerErrorDf];
        // These conditions match the ones under which powerCurve draws no curve, so no paragraph
        // explains a missing graph.
        if (df <= 0.0 || x.designType() == -1)
            return {};
        // Effects of +4 and -4 have equal power, as the sign only exchanges the two tails.
        const double power = std::max(EffectPower(4.0, alpha, df), EffectPower(-4.0, alpha, df));
        p.add(6251);
        p.add(6252);
        p.add(6253);
        // Numbers are set between string pieces here: a power of 0.95 appears first as it is, then
        // as 95 percent, followed by the confidence level, which is 95 for alpha 0.05.
        p.text += modframework::LoadResString(ids::kAtARatio) + number(power) + ".  ";
        p.text += modframework::LoadResString(ids::kThisMeansThat) + number(100.0 * power) + modframework::LoadResString(ids::kChanceThatIt) +
                  number(100.0 * (1.0 - alpha)) + modframework::LoadResString(ids::kConfidenceLevel) + "  ";
        p.add(6258);
        p.add(6259);
        return p.done();
    }
    default:
        return {};
    }
}

} // namespace dumarel
