// The bench vise every stand-in view shows unless a test gives it another model: three
// assemblies and eight parts in millimetres (x to the right, y up, z to the front), each part
// with an attribute of every type, each assembly with the instance attributes of the anchor file.
#include "host/ProductModel.h"

namespace host {

namespace {

const AttributeDate kMidnight{2005, 8, 25, 0, 0, 0};
const AttributeDate kAfternoon{2005, 8, 25, 13, 5, 9};

// An assembly: its part number and the instance attributes of its serial number.
ModelNodeSpec Assembly(const char* name, const char* parent, LONG number, const char* serial) {
    return {name,
            parent,
            false,
            {},
            {},
            0,
            {ModelAttribute::Integer("Part number", number)},
            {{"Serial number", serial}, {"Supplier", "Vise Works"}}};
}

// A part: its box and shade, and an attribute of every type.
ModelNodeSpec Part(const char* name, const char* parent, std::array<float, 3> low,
                   std::array<float, 3> high, COLORREF colour, LONG number, float mass,
                   const AttributeDate& released, const std::u16string& material) {
    return {name,
            parent,
            true,
            low,
            high,
            colour,
            {
                ModelAttribute::Integer("Part number", number),
                ModelAttribute::Real("Mass", mass),
                ModelAttribute::Date("Released", released),
                ModelAttribute::Text("Material::Name", material),
                ModelAttribute::Real("Material::Density", material == u"Steel" ? 7.85f : 7.2f),
            },
            {}};
}

}  // namespace

// Parents before their children, in the order the model's keys follow.
ProductModel ProductModel::BenchVise(ULONG firstKey) {
    const char* const vise = "Bench vise";
    const char* const fixed = "Fixed jaw assembly";
    const char* const spindle = "Spindle assembly";
    const std::vector<ModelNodeSpec> specs = {
        Assembly(vise, "", 4100, "BV-0001"),
        Part("Base", vise, {-100, 0, -40}, {100, 30, 40}, RGB(96, 104, 118), 4101, 6.5f, kMidnight,
             u"Cast iron"),
        Assembly(fixed, vise, 4110, "FJ-0001"),
        Part("Fixed jaw", fixed, {-100, 30, -40}, {-60, 90, 40}, RGB(70, 110, 170), 4111, 2.25f,
             kMidnight, u"Cast iron"),
        Part("Jaw plate", fixed, {-60, 50, -36}, {-56, 86, 36}, RGB(150, 150, 150), 4112, 0.25f,
             kAfternoon, u"Steel"),
        Part("Moving jaw", vise, {0, 30, -40}, {40, 90, 40}, RGB(70, 140, 190), 4102, 1.5f,
             kAfternoon, u"Cast iron"),
        Assembly(spindle, vise, 4120, "SA-0001"),
        Part("Spindle", spindle, {40, 52, -8}, {150, 68, 8}, RGB(200, 170, 60), 4121, 0.75f,
             kAfternoon, u"Steel"),
        Part("Handle", spindle, {150, 15, -5}, {160, 105, 5}, RGB(190, 60, 50), 4122, 0.125f,
             kMidnight, u"Steel"),
        Part("Upper knob", spindle, {147, 105, -8}, {163, 115, 8}, RGB(40, 40, 40), 4123, 0.0625f,
             kMidnight, u"Rubber"),
        Part("Lower knob", spindle, {147, 5, -8}, {163, 15, 8}, RGB(40, 40, 40), 4124, 0.0625f,
             kMidnight, u"Rubber"),
    };
    return ProductModel("Bench vise", specs, firstKey);
}

}  // namespace host
