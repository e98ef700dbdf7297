// The resampling filters; each is written in the form its formula is stated, so thumbnails come
// out with the same bytes wherever they are made.
#include "symbols/dib/ResampleFilters.h"

#include <cmath>

namespace symbols {
namespace {

// Each filter turns a distance from the window's centre into a weight. ChooseResampleFilter pairs
// it with its support, from which the resampler sizes its window, so the two must change together:
// too small a support would cut weights off.
constexpr double kPi = 3.141592653589793;

double Sinc(double t) {
    // Avoids 0 / 0, whose NaN would spread into the pixel sums.
    if (t == 0.0)
        return 1.0;
    t *= kPi;
    return std::sin(t) / t;
}

}  // namespace

double BoxFilter(double x) {
    // Only one end is included, so of two pixels at -0.5 and 0.5 just one counts.
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}

double TriangleFilter(double x) {
    const double t = std::fabs(x);
    return t < 1.0 ? 1.0 - t : 0.0;
}

double BellFilter(double x) {
    const double t = std::fabs(x);
    if (t < 0.5)
        return 0.75 - t * t;
    // The pieces meet at 0.5, where both give 0.5.
    if (t < 1.5) {
        const double u = t - 1.5;
        return 0.5 * (u * u);
    }
    return 0.0;
}

double BSplineFilter(double x) {
    const double t = std::fabs(x);
    if (t < 1.0) {
        const double tt = t * t;
        return 0.5 * tt * t - tt + 2.0 / 3.0;
    }
    if (t < 2.0) {
        const double u = 2.0 - t;
        return u * u * u / 6.0;
    }
    return 0.0;
}

double HermiteFilter(double x) {
    const double t = std::fabs(x);
    return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
}

double Lanczos3Filter(double x) {
    const double t = std::fabs(x);
    // Some weights are negative, so sums can leave 0 to 255 and rely on the resampler's clamp.
    return t < 3.0 ? Sinc(t) * Sinc(t / 3.0) : 0.0;
}

// Mitchell and Netravali's cubic with B = C = 1/3.
double MitchellFilter(double x) {
    const double t = std::fabs(x);
    const double tt = t * t;
    if (t < 1.0)
        return (7.0 * t * tt - 12.0 * tt + 16.0 / 3.0) / 6.0;
    // Both pieces give 1/18 at t = 1.
    if (t < 2.0)
        return (-(7.0 / 3.0) * t * tt + 12.0 * tt - 20.0 * t + 32.0 / 3.0) / 6.0;
    return 0.0;
}

FilterChoice ChooseResampleFilter(int number) {
    switch (number) {
        case kBoxFilter:
            return {BoxFilter, 0.5};
        case kTriangleFilter:
            return {TriangleFilter, 1.0};
        case kBellFilter:
            return {BellFilter, 1.5};
        case kBSplineFilter:
            return {BSplineFilter, 2.0};
        case kLanczos3Filter:
            return {Lanczos3Filter, 3.0};
        case kMitchellFilter:
            return {MitchellFilter, 2.0};
        // kHermiteFilter has no case of its own and lands here too.
        default:
            return {HermiteFilter, 1.0};
    }
}

}  // namespace symbols
