/*
 * Writes the paragraphs for comparing several samples, in two wordings: one names a response and a
 * factor, the other speaks of a number of columns. BuildOneWayText takes the wording from the case
 * number and a Builder assembles the text from options and stored results. The sentences on
 * multiple range tests and on intervals for means are in free functions that take the Paragraph
 * and plain values, so they do not depend on the Builder or on a record. The analysis must have
 * stored its counts and test results beforehand.
 */
#include "commentary/oneway_text.h"

#include <string>

#include "commentary/paragraph.h"
#include "commentary/two_sample_text.h"
#include "records/analysis_record.h"
#include "records/oneway_layout.h"

namespace notarin {
namespace {

namespace layout = records::oneway;

// Most methods open with a choice on columns_ and then add sentences common to both wordings, so a
// change to the common part affects both.
class Builder : public ParagraphPieces<Builder> {
public:
    Builder(const records::CProcDoc& record, bool columns)
        : record_(record), columns_(columns), y_(record.columnTable[0].expression), f_(record.columnTable[1].expression)
    {
        // The cast only serves to call the accessor on a const record; the two counts are read and
        // nothing is assigned through it.
        const auto& results = const_cast<records::CProcDoc&>(record).results<layout::Results>();
        // Counts are stored as floating-point values; adding 0.5 before truncation rounds them, so
        // 2.9999 becomes 3 and not 2.
        n_ = static_cast<int>(results.observationCount + 0.5);
        g_ = static_cast<int>(results.levelCount + 0.5);
        level_ = record.optionValue(layout::kValueConfidence);
        // The level is a percentage: 95 gives an alpha of about 0.05. Verdicts compare P-values
        // with this alpha, while the text also quotes the level.
        alpha_ = 1.0 - 0.01 * level_;
    }

    std::string build(int caseNumber)
    {
        switch (caseNumber) {
        case 1:
            columns_ ? s(8431, {g_}).sep().s(8432) : s(8301, {y_}).sep().s(8302, {y_, g_, f_});
            sep().s(8303).sep().s(8304).sep().s(8305).sep().s(8306).sep();
            break;
        case 2:
            summaryStatistics();
            break;
        case 3:
            anovaTable();
            break;
        case 4:
            columns_ ? s(8436) : s(8331, {y_, f_});
            sep().s(8332).sep();
            // Kinds 1 and 2 share a method, as do 3 and 4; the even one of each pair takes 8333,
            // and the remaining kinds take 8334.
            s(interval() == 2 || interval() == 4 ? 8333 : 8334).sep();
            if (interval() != 0)
                s(8335).sep();
            intervalMethod();
            if (interval() != 0)
                s(8343).sep().s(8344);
            break;
        case 5:
            rangeTests();
            break;
        case 6:
            varianceCheck();
            break;
        case 7:
            kruskalWallis();
            break;
        case 8:
            columns_ ? s(8439, {g_}) : s(8401, {y_, f_});
            sep().s(8402, {n_}).sep().s(8403, {n_}).sep().s(8404).sep().s(8405);
            break;
        case 9:
            columns_ ? s(8440, {g_}) : s(8406, {y_, f_});
            sep();
            if (interval() != 0)
                s(8407).sep();
            intervalMethod();
            // Kinds above 4 are the LSD, Tukey, Scheffe and Bonferroni intervals, which get this
            // extra sentence.
            if (interval() > 4)
                s(8408).sep();
            s(8409);
            break;
        case 10:
            boxPlots();
            break;
        case 11:
            columns_ ? s(8442).sep().s(8443).sep().s(8444) : s(8413, {f_}).sep().s(8414, {y_, y_}).sep().s(8415, {f_});
            break;
        case 12:
            if (columns_)
                s(8445).sep().s(8446).sep().s(8447).sep().s(8448).sep().s(8450).sep().s(8451);
            else
                s(8416, {y_}).sep().s(8417, {y_, y_}).sep().s(8418, {g_, f_}).sep().s(8419, {y_}).sep();
            if (!columns_)
                s(8420).sep().s(8421, {y_, y_, y_});
            break;
        case 13:
            s(columns_ ? 8452 : 8422).sep().s(8423);
            break;
        // This case has a single wording, without a choice on columns_.
        case 21:
            s(8307, {g_, y_}).sep().s(8308);
            break;
        default:
            return {};
        }
        return p_.finish();
    }

private:
    // Leaves a blank line before the next sentence and returns the builder so that a chain can
    // start from it.
    Builder& breakParagraph()
    {
        p_.literal("\r\n\r\n");
        return *this;
    }

    int interval() const { return record_.optionBlock1[layout::kWordIntervalKind]; }
    int method() const { return record_.optionBlock1[layout::kWordRangeMethod]; }
    int word(int w) const { return record_.optionBlock1[static_cast<std::size_t>(w)]; }
    int count(layout::ResultWord r) const { return record_.paneResults[r]; }
    double result(layout::TestResult r) const { return record_.paneResultDoubles[r]; }
    bool unequal() const { return count(layout::kResultUnequalSizes) != 0; }

    void summaryStatistics()
    {
        columns_ ? s(8433, {g_}).sep().s(8434) : s(8311, {y_, g_, f_}).sep().s(8312);
        sep().s(8313).sep();
        // The warning paragraph on unequal spread appears only when the pane stored a positive
        // value here.
        if (count(layout::kResultSdRatio) > 0) {
            breakParagraph().s(8314).sep().s(8315).sep().s(8316).sep();
            columns_ ? s(8453) : s(8317, {y_});
            sep();
        }
        if (const int c = count(layout::kResultNonNormalLevels); c > 0) {
            breakParagraph();
            columns_ ? s(8454, {c}) : s(8318, {c, f_});
            sep().s(8319).sep().s(8320).sep();
        }
    }

    // A P-value equal to alpha is not significant.
    void anovaTable()
    {
        columns_ ? s(8435) : s(8321, {y_});
        sep().s(8322).n(result(layout::kTestF)).s(8323).sep();
        // Both branches share the outline sentence, alpha, sentence, level, 8328, and the
        // significant one adds 8329. At a level of 95, a P-value of 0.03 takes the second branch.
        if (alpha_ <= result(layout::kTestFP)) {
            s(8324).n(alpha_);
            columns_ ? s(8353, {g_}) : s(8325, {y_, f_});
            n(level_).s(8328);
        } else {
            s(8326).n(alpha_);
            columns_ ? s(8354, {g_}) : s(8327, {y_, f_});
            n(level_).s(8328).sep().s(8329);
        }
    }

    void intervalMethod()
    {
        // Indexed by kind minus 3. Kinds 3 and 4 both map to Confidence, and kind 6 reads entry 3,
        // which is Tukey.
        constexpr MeansIntervals kKinds[] = {MeansIntervals::Confidence, MeansIntervals::Confidence,
                                             MeansIntervals::Lsd,        MeansIntervals::Tukey,
                                             MeansIntervals::Scheffe,    MeansIntervals::Bonferroni};
        // Kind 0, or one above 8, adds no sentence.
        const int kind = interval();
        if (kind == 1 || kind == 2)
            s(8336).sep();
        else if (kind >= 3 && kind <= 8)
            AppendMeansIntervalSentences(p_, kKinds[kind - 3], level_, unequal());
    }

    void rangeTests()
    {
        // The summary is filled by position, so the order must match its fields: pairs, groups,
        // method, level, unequal sizes.
        AppendRangeTestSentences(p_, {count(layout::kResultSignificantPairs), count(layout::kResultHomogeneousGroups),
                                      method(), level_, unequal()});
    }

    void varianceCheck()
    {
        columns_ ? s(8437, {g_}) : s(8376, {y_, g_, f_});
        sep().s(8377).sep();
        const double p = result(layout::kTestVarianceP);
        // Equality counts as not significant, as in anovaTable(); the follow-up test below uses
        // the same strict comparison, so verdict and advice agree.
        if (alpha_ > p)
            s(8378).n(alpha_).s(8380);
        else
            s(8379).n(alpha_).s(8381);
        n(level_).s(8382).sep();
        if (p < alpha_) {
            s(8383).sep();
            // This sentence needs a significant test together with a stored ratio and unequal
            // sample sizes.
            if (count(layout::kResultSdRatio) > 0 && unequal())
                s(8384);
        }
    }

    void kruskalWallis()
    {
        if (columns_)
            s(8438, {g_}).sep().s(8449).sep().s(7895);
        else
            s(8386, {y_, g_, f_}).sep().s(8387).sep().s(8388);
        sep();
        const double p = result(layout::kTestKruskalWallisP);
        if (alpha_ > p)
            s(8389).n(alpha_).s(8391);
        else
            s(8390).n(alpha_).s(8392);
        n(level_).s(8393).sep();
        // The follow-up sentence is added only after a significant result.
        if (p < alpha_)
            s(8394);
    }

    void boxPlots()
    {
        columns_ ? s(8441, {g_}) : s(8410, {g_, f_});
        sep().s(7312).sep().s(7313).sep();
        if (word(layout::kWordBoxMean))
            s(7314).sep();
        // With outside points switched off, 7328 stands in for the sentences that report their
        // counts.
        if (!word(layout::kWordBoxOutliers)) {
            s(7328);
        } else {
            AppendOutsidePointSentences(p_, count(layout::kResultBoxOutside), count(layout::kResultBoxFarOutside));
        }
        sep();
        if (word(layout::kWordBoxNotch))
            s(7329).sep().s(8411).sep().s(8412);
    }

    const records::CProcDoc& record_;
    bool columns_;
    std::string y_;
    std::string f_;
    int n_ = 0;
    int g_ = 0;
    // The starting values of level_ and alpha_ are replaced in the constructor by those from the
    // record.
    double level_ = 95.0;
    double alpha_ = 0.05;
};

} // namespace

// Gives the number of differing pairs and of homogeneous groups, then describes the method. Each
// path ends with a separator, so the caller can go on with another sentence.
void AppendRangeTestSentences(Paragraph& p, const RangeTestSummary& t)
{
    p.sentence(8356).separator().sentence(8357).separator();
    // Many, one and no pairs have separate sentences, and only the first takes the count.
    if (t.pairs > 1)
        p.sentence(8358, {t.pairs});
    else
        p.sentence(t.pairs == 1 ? 8359 : 8360);
    p.number(t.level).sentence(8361).separator();
    t.groups > 1 ? p.sentence(8362, {t.groups}) : p.sentence(8363);
    p.separator().sentence(8364).separator();
    // The risk is quoted as a percentage: a level of 95 gives 5.
    const double risk = 100.0 - t.level;
    switch (t.method) {
    case 0:
        p.sentence(8365).separator().sentence(8371).number(risk).sentence(8373).separator();
        break;
    case 1:
        p.sentence(8366).separator().sentence(8371).number(risk).sentence(8374).separator();
        // The same two sentences on unequal sample sizes are added for Tukey intervals in
        // AppendMeansIntervalSentences().
        if (t.unequal)
            p.sentence(8350).separator().sentence(8351).separator();
        break;
    case 2:
        p.sentence(8367).separator().sentence(8372).number(risk).sentence(8374).separator().sentence(8375).separator();
        break;
    case 3:
    case 4:
    case 5:
        // Methods 3, 4 and 5 differ only in their opening sentence, 8368, 8369 or 8370, so those
        // ids must stay consecutive.
        p.sentence(8368 + t.method - 3).separator().sentence(8371).number(risk).sentence(8374).separator();
        break;
    // An unknown method keeps the general sentences above and gets no description.
    default:
        break;
    }
}

// Describes one kind of interval, with the level as a percentage; None adds nothing. The unequal
// flag matters only for Tukey.
void AppendMeansIntervalSentences(Paragraph& p, MeansIntervals kind, double level, bool unequal)
{
    switch (kind) {
    case MeansIntervals::Confidence:
        p.sentence(8337).number(level).sentence(8338).separator().number(level).sentence(8339).separator();
        break;
    case MeansIntervals::Lsd:
        p.sentence(8340).separator().sentence(8341).number(level).sentence(8342).separator();
        break;
    case MeansIntervals::Tukey:
        p.sentence(8345).separator().sentence(8346).number(level).sentence(8342).separator();
        if (unequal)
            p.sentence(8350).separator().sentence(8351).separator();
        break;
    case MeansIntervals::Scheffe:
        // Scheffe shares the closing fragment 8342 with the other multiple comparison kinds and
        // then adds a sentence of its own.
        p.sentence(8347).separator().sentence(8348).number(level).sentence(8342).separator();
        p.sentence(8352).separator();
        break;
    case MeansIntervals::Bonferroni:
        p.sentence(8349).separator().sentence(8346).number(level).sentence(8342).separator();
        break;
    case MeansIntervals::None:
        break;
    }
}

std::string BuildOneWayText(const records::CProcDoc& record, int caseNumber)
{
    // Numbers above 30 ask for the columns wording of the case 30 lower: 31 is case 1 and 43 is
    // case 13. The number 30 itself matches no case and gives an empty text.
    const bool columns = caseNumber > 30;
    return Builder(record, columns).build(columns ? caseNumber - 30 : caseNumber);
}

} // namespace notarin
