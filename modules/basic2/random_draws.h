// The module's random numbers: a shuffled combination of three linear congruential generators,
// seeded from the C run-time generator, and a variate generator for each of Probability
// Distributions' 22 distributions. The draws follow one another in a fixed order, so that a
// seed repeats a whole sequence. Where a method would never end or take time in proportion to
// a parameter (the multiplication method of a large Poisson mean, one Bernoulli draw per trial
// of a large binomial, one geometric draw per success, one uniform per Erlang stage), a
// rejection or mixture method takes over above a limit; below it the sequences are those of the
// classic methods.
#pragma once

#include <array>
#include <cstdint>

namespace duvale {

class RandomNumbers {
public:
    // A value strictly between 0 and 1.
    double uniform();
    // A new sequence from the C run-time generator: S = -((rand() rand()) mod 99999), and one
    // draw that starts the table (nothing restarts when the product is a multiple of 99999).
    void seedFromRuntime();
    // The sequence of the seed word S (a negative S restarts the table).
    void seed(std::int32_t s) { seed_ = s; }
    std::int32_t seedWord() const { return seed_; }

    int bernoulli(double p);
    double binomial(double p, double n);
    double discreteUniform(double upper, double lower);
    double uniformRange(double upper, double lower);
    double geometric(double p);
    double negativeBinomial(double p, double k);
    double poisson(double mean);
    double beta(double a, double b);
    double chiSquare(double df);
    double erlang(double k, double rate);
    double exponential(double mean);
    double extremeValue(double location, double scale);
    double f(double df1, double df2);
    double gamma(double shape, double rate);
    double laplace(double mean, double rate);
    double logistic(double mean, double sd);
    double lognormal(double mean, double sd);
    double normal(double mean, double sd);
    double pareto(double shape);
    double studentT(double df);
    double triangular(double lower, double upper, double mode);
    double weibull(double shape, double scale);

private:
    double gammaCheng(double a);
    double gammaSmallShape(double a);
    double poissonRejection(double mean);
    double binomialRejection(double p, double n);

    std::int32_t seed_ = 0;
    std::int32_t ix1_ = 0, ix2_ = 0, ix3_ = 0;
    std::array<double, 97> table_{};
    double spare_ = 0;
    bool haveSpare_ = false;
    std::int32_t spareSeed_ = 0;
};

// The module's generator: one sequence for the life of the module.
RandomNumbers& ModuleRandomNumbers();

// One value of Probability Distributions' distribution (0 to 21 in its catalogue's order) from
// a parameter set p1, p2, p3; NaN for a number outside the catalogue.
double DrawDistribution(RandomNumbers& random, int distribution, double p1, double p2, double p3);

} // namespace duvale
