// The small product model the host program's views show: a bench vise of five parts. The viewer
// loads real models from files; the stand-in host needs one model to give its views a subject.
#pragma once

#include <array>

namespace hostapp {

struct ModelPart {
    const char* name;
    const char* parent;  // null for the assembly's root
};

struct ProductModel {
    const char* name;
    std::array<ModelPart, 6> nodes;
};

inline constexpr ProductModel kBuiltInModel = {
    "Bench vise",
    {{{"Bench vise", nullptr},
      {"Base", "Bench vise"},
      {"Fixed jaw", "Bench vise"},
      {"Moving jaw", "Bench vise"},
      {"Spindle", "Bench vise"},
      {"Handle", "Spindle"}}},
};

}  // namespace hostapp
