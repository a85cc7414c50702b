/*
 * Works out from coded factor values which effects of a design are confounded and how strongly
 * their columns correlate. A term is a string of factor letters, and its column is the product of
 * the columns those letters name, with A as column 0. AliasContrasts multiplies straight from a
 * flat row-major matrix, while EffectCorrelations goes through TermValue so that missing factor
 * values carry into the term's column. The functions share no state.
 */
#include "modules/design/design_properties.h"

#include <cmath>

#include "modules/design/effect_terms.h"
#include "records/missing_value.h"

namespace dumarel {

std::optional<std::vector<std::string>> AliasContrasts(const std::vector<double>& matrix, int k, int runs,
                                                       int maxOrder)
{
    const auto n = static_cast<std::size_t>(std::max(runs, 0));
    const auto width = static_cast<std::size_t>(k);
    if (k <= 0 || matrix.size() < n * width)
        return std::vector<std::string>{};
    std::vector<std::vector<double>> columns;
    std::vector<std::string> labels;
    const auto column = [&](const std::string& term) {
        std::vector<double> values(n, 1.0);
        for (const char letter : term)
            for (std::size_t r = 0; r < n; ++r)
                values[r] *= matrix[r * width + static_cast<std::size_t>(letter - 'A')];
        return values;
    };
    for (const std::string& term : BuildEffectTerms(k, maxOrder, false)) {
        const std::vector<double> values = column(term);
        bool joined = false;
        // Main effects skip the comparison, so each opens its own contrast even when two of their
        // columns coincide.
        if (term.size() > 1)
            for (std::size_t c = 0; c < columns.size() && !joined; ++c) {
                double inner = 0.0;
                for (std::size_t r = 0; r < n; ++r)
                    inner += values[r] * columns[c][r];
                // With coded values of -1 and 1 the sum is an exact whole number, so the
                // comparison needs no tolerance. In four runs where C equals AB the sum is 4, and
                // the label C becomes C+AB.
                if (inner != 0.0) {
                    labels[c] += (inner > 0.0 ? "+" : "-") + term;
                    joined = true;
                }
            }
        if (joined)
            continue;
        if (static_cast<int>(columns.size()) == kMostContrasts)
            return std::nullopt;
        columns.push_back(values);
        labels.push_back(term);
    }
    return labels;
}

double TermValue(const std::string& term, const std::vector<double>& codedRow)
{
    double value = 1.0;
    for (const char letter : term) {
        // A letter below A wraps to a huge unsigned index, so this one test catches letters
        // outside the row on either side.
        const auto f = static_cast<std::size_t>(letter - 'A');
        if (f >= codedRow.size() || records::isMissing(codedRow[f]))
            return records::kMissing;
        value *= codedRow[f];
    }
    return value;
}

std::optional<std::vector<std::vector<double>>> EffectCorrelations(const std::vector<std::vector<double>>& rows,
                                                                   const std::vector<std::string>& terms)
{
    const std::size_t g = terms.size();
    std::vector<std::vector<double>> values(g);
    for (std::size_t t = 0; t < g; ++t)
        for (const std::vector<double>& row : rows)
            values[t].push_back(TermValue(terms[t], row));
    std::vector<std::vector<double>> r(g, std::vector<double>(g, records::kMissing));
    for (std::size_t i = 0; i < g; ++i) {
        // Set without looking at the data, so it is 1 even for a constant column.
        r[i][i] = 1.0;
        for (std::size_t j = 0; j < i; ++j) {
            // The means are taken again for each pair, because the rows two terms share differ
            // from pair to pair.
            double mx = 0.0;
            double my = 0.0;
            std::size_t count = 0;
            for (std::size_t row = 0; row < rows.size(); ++row)
                if (!records::isMissing(values[i][row]) && !records::isMissing(values[j][row])) {
                    mx += values[i][row];
                    my += values[j][row];
                    ++count;
                }
            if (count == 0)
                return std::nullopt;
            mx /= static_cast<double>(count);
            my /= static_cast<double>(count);
            double sxx = 0.0;
            double syy = 0.0;
            double sxy = 0.0;
            for (std::size_t row = 0; row < rows.size(); ++row)
                if (!records::isMissing(values[i][row]) && !records::isMissing(values[j][row])) {
                    const double dx = values[i][row] - mx;
                    const double dy = values[j][row] - my;
                    sxx += dx * dx;
                    syy += dy * dy;
                    sxy += dx * dy;
                }
            const double value = sxx > 0.0 && syy > 0.0 ? sxy / std::sqrt(sxx * syy) : records::kMissing;
            r[i][j] = value;
            r[j][i] = value;
        }
    }
    return r;
}

} // namespace dumarel
