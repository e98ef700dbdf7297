// The shape of the built-in bench vise as its views draw it: one box per part, in millimetres
// (x to the right, y up, z to the front), in the colours the pictures show.
#pragma once

#include <vector>

#include "host/ViewRenderer.h"

namespace hostapp {

inline std::vector<host::SceneBox> BuiltInModelBoxes() {
    return {
        {"Base", {-100, 0, -40}, {100, 30, 40}, RGB(96, 104, 118)},
        {"Fixed jaw", {-100, 30, -40}, {-60, 90, 40}, RGB(70, 110, 170)},
        {"Moving jaw", {0, 30, -40}, {40, 90, 40}, RGB(70, 140, 190)},
        {"Spindle", {40, 52, -8}, {150, 68, 8}, RGB(200, 170, 60)},
        {"Handle", {150, 15, -5}, {160, 105, 5}, RGB(190, 60, 50)},
    };
}

}  // namespace hostapp
