// Cluster Analysis' Commentator paragraphs.

#include "modules/multivariate/multv_interpret.h"

#include "modules/multivariate/multv_sentences.h"

namespace polmare {

using namespace sentences;

// Picks the sentences for a pane from the option words and from what the text panes left in
// ClusterResults. It must therefore run after the icicle or schedule text of the same record was
// built; otherwise it describes an earlier build.
std::string ClusterInterpret(const records::CProcDoc& record, int item)
{
    const int k = word(record, cl::kOptClusters);
    const int complete = word(record, cl::kOptCompleteRows);
    const bool variables = word(record, cl::kOptVariables) != 0;
    // One word of each pair is chosen by whether variables or rows are clustered, and is then
    // filled into the sentences below.
    const std::string word1 = S(variables ? 6902 : 6901);
    const std::string word2 = S(variables ? 6904 : 6903);
    const auto& results = modframework::ResultsOf<cl::ClusterResults>(record);
    switch (item) {
    case cl::kSummaryItem: {
        std::string method;
        if (word(record, cl::kOptMethod) == kKMeans)
            method = joined({F(6915, k), F(6916, word2), S(6917)});
        else
            method = joined({F(6908, word2), F(6909, word1), S(6910), k == 1 ? S(6911) : F(6912, k), S(6913),
                             S(6914)});
        // A single cluster has a sentence of its own, without a number for k.
        return paragraph(joined({k == 1 ? formatted(6905, {std::to_string(complete), word1})
                                        : formatted(6906, {std::to_string(k), std::to_string(complete), word1}),
                                 F(6907, word1), method}) +
                         kSeparator);
    }
    case cl::kMembershipItem:
        return paragraph(joined({F(6918, word2), S(6919)}));
    case cl::kIcicleItem:
        // The flag is 0 when the pane holds a message instead of the plot, for instance after
        // k-means.
        if (!results.icicleBuilt)
            return paragraph(S(6925));
        return paragraph(joined({F(6920, k), F(6921, word1), S(6922), S(6923), F(6924, word1)}));
    case cl::kScheduleItem: {
        // Keyed on the schedule pane's own flag: the first merge is what that pane left.
        if (!results.scheduleBuilt)
            return paragraph(S(6930));
        std::string text = joined({F(6926, word1),
                                   formatted(6927, {word2, std::to_string(results.firstMergeFirst), word2,
                                                    std::to_string(results.firstMergeSecond)}),
                                   S(6928) + N(results.firstMergeDistance) + "."});
        // A value of 0 means that the cluster of the first merge is not merged again within the
        // schedule, so the sentence about its next stage is left out.
        if (results.firstMergeNext >= 1)
            return paragraph(joined({text, F(6929, results.firstMergeNext)}));
        return paragraph(text + kSeparator);
    }
    case cl::kDendrogramItem:
        return paragraph(joined({S(6931), S(6932)}));
    case cl::kScatterplot2DItem:
    case cl::kScatterplot3DItem:
        // The same two cases in which BuildClusterScatterplot shows a message instead of points.
        if (variables || word(record, cl::kOptDistanceMatrix))
            return paragraph(S(6935));
        return paragraph(joined({S(6933), S(6934)}));
    case cl::kDistancePlotItem:
        if (word(record, cl::kOptMethod) == kKMeans)
            return paragraph(S(6936));
        return paragraph(joined({S(6937), S(6938)}));
    default:
        return {};
    }
}

} // namespace polmare
