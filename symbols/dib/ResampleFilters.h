// The filters of the two-pass filtered rescaling the symbol pictures are made with, by the
// numbers callers pass, each with its support (the distance beyond which it is 0).
#pragma once

namespace symbols {

// Filter numbers as callers store them; any number not listed means Hermite.
inline constexpr int kBoxFilter = 0;
inline constexpr int kTriangleFilter = 1;
inline constexpr int kBellFilter = 2;
inline constexpr int kBSplineFilter = 3;
inline constexpr int kHermiteFilter = 4;
inline constexpr int kLanczos3Filter = 5;
inline constexpr int kMitchellFilter = 6;

using ResampleFilter = double (*)(double x);

double BoxFilter(double x);
double TriangleFilter(double x);
double BellFilter(double x);
double BSplineFilter(double x);
double HermiteFilter(double x);
double Lanczos3Filter(double x);
double MitchellFilter(double x);

struct FilterChoice {
    ResampleFilter filter;
    double support;
};

// The filter and support of a number (numbers not listed: Hermite).
FilterChoice ChooseResampleFilter(int number);

}  // namespace symbols
