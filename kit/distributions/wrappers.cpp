/*
 * Hands every call straight to the kit with no checks or state of its own, so bad arguments and
 * edge cases come out as the kit routine decides. The gamma functions, the F density and the
 * studentized range start take no tail; the other calls fix it at Lower.
 */
#include "kit/distributions/wrappers.h"

#include "kit/distributions/distributions.h"

// The main program's routines by their own names and argument orders: each is the lower tail
// (or lower-tail quantile) of the distribution function of the analysis kit.

namespace orvan {

using kit::Tail;

double NormalCdf(double z)
{
    return kit::normalDistribution(z, Tail::Lower);
}
double InverseNormal(double p)
{
    // Undoes NormalCdf: p = 0.975 gives about 1.96.
    return kit::normalQuantile(p, Tail::Lower);
}
double TDistCdf(double t, double df)
{
    return kit::tDistribution(t, df, Tail::Lower);
}
double TQuantile(double p, double df)
{
    return kit::tQuantile(p, df, Tail::Lower);
}
double GammaFunction(double x)
{
    return kit::gammaFunction(x);
}
double LogGamma(double x)
{
    return kit::logGamma(x);
}
double LogGammaLanczos(double x)
{
    return kit::logGammaLanczos(x);
}
double IncompleteBeta(double x, double a, double b)
{
    return kit::incompleteBeta(x, a, b, Tail::Lower);
}
double ChiSquareCdf(double x, double df)
{
    return kit::chiSquareDistribution(x, df, Tail::Lower);
}
double ChiSquareQuantile(double p, double df)
{
    return kit::chiSquareQuantile(p, df, Tail::Lower);
}
double FDistCdf(double x, double df1, double df2)
{
    return kit::fDistribution(x, df1, df2, Tail::Lower);
}
double FQuantile(double p, double df1, double df2)
{
    return kit::fQuantile(p, df1, df2, Tail::Lower);
}
double InverseIncompleteBeta(double p, double a, double b)
{
    return kit::inverseIncompleteBeta(p, a, b, Tail::Lower);
}
double FDensity(double x, double df1, double df2)
{
    return kit::fDensity(x, df1, df2);
}
double StudentizedRangeStart(double df, double r, double p)
{
    return kit::studentizedRangeStart(df, r, p);
}

double StudentizedRangeQuantile(double df, double r, double p)
{
    // The kit wants p first and df last, the reverse of the order here. All three are doubles, so
    // a mix-up would still compile.
    return kit::studentizedRangeQuantile(p, r, df, Tail::Lower);
}

double StudentizedRangeCdf(double df, double r, double q, double /*step*/)
{
    // Here df and q trade places, and step is dropped.
    return kit::studentizedRangeDistribution(q, r, df, Tail::Lower);
}

} // namespace orvan
