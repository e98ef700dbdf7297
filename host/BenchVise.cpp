// The bench vise every stand-in view shows unless a test gives it another model: three
// assemblies and eight parts in millimetres (x to the right, y up, z to the front), each part
// with an attribute of every type, each assembly with the instance attributes of the anchor file.
#include "host/ProductModel.h"

namespace host {

namespace {

std::vector<ModelAttribute> Attributes(LONG number, float mass, AttributeDate released,
                                       const std::u16string& material) {
    return {
        ModelAttribute::Integer("Part number", number),
        ModelAttribute::Real("Mass", mass),
        ModelAttribute::Date("Released", released),
        ModelAttribute::Text("Material::Name", material),
        ModelAttribute::Real("Material::Density", material == u"Steel" ? 7.85f : 7.2f),
    };
}

std::vector<std::pair<std::string, std::string>> Instance(const std::string& serial) {
    return {{"Serial number", serial}, {"Supplier", "Vise Works"}};
}

}  // namespace

ProductModel ProductModel::BenchVise(ULONG firstKey) {
    const AttributeDate midnight{2005, 8, 25, 0, 0, 0};
    const AttributeDate afternoon{2005, 8, 25, 13, 5, 9};
    std::vector<ModelNodeSpec> specs = {
        {"Bench vise",
         "",
         false,
         {},
         {},
         0,
         {ModelAttribute::Integer("Part number", 4100)},
         Instance("BV-0001")},
        {"Base",
         "Bench vise",
         true,
         {-100, 0, -40},
         {100, 30, 40},
         RGB(96, 104, 118),
         Attributes(4101, 6.5f, midnight, u"Cast iron"),
         {}},
        {"Fixed jaw assembly",
         "Bench vise",
         false,
         {},
         {},
         0,
         {ModelAttribute::Integer("Part number", 4110)},
         Instance("FJ-0001")},
        {"Fixed jaw",
         "Fixed jaw assembly",
         true,
         {-100, 30, -40},
         {-60, 90, 40},
         RGB(70, 110, 170),
         Attributes(4111, 2.25f, midnight, u"Cast iron"),
         {}},
        {"Jaw plate",
         "Fixed jaw assembly",
         true,
         {-60, 50, -36},
         {-56, 86, 36},
         RGB(150, 150, 150),
         Attributes(4112, 0.25f, afternoon, u"Steel"),
         {}},
        {"Moving jaw",
         "Bench vise",
         true,
         {0, 30, -40},
         {40, 90, 40},
         RGB(70, 140, 190),
         Attributes(4102, 1.5f, afternoon, u"Cast iron"),
         {}},
        {"Spindle assembly",
         "Bench vise",
         false,
         {},
         {},
         0,
         {ModelAttribute::Integer("Part number", 4120)},
         Instance("SA-0001")},
        {"Spindle",
         "Spindle assembly",
         true,
         {40, 52, -8},
         {150, 68, 8},
         RGB(200, 170, 60),
         Attributes(4121, 0.75f, afternoon, u"Steel"),
         {}},
        {"Handle",
         "Spindle assembly",
         true,
         {150, 15, -5},
         {160, 105, 5},
         RGB(190, 60, 50),
         Attributes(4122, 0.125f, midnight, u"Steel"),
         {}},
        {"Upper knob",
         "Spindle assembly",
         true,
         {147, 105, -8},
         {163, 115, 8},
         RGB(40, 40, 40),
         Attributes(4123, 0.0625f, midnight, u"Rubber"),
         {}},
        {"Lower knob",
         "Spindle assembly",
         true,
         {147, 5, -8},
         {163, 15, 8},
         RGB(40, 40, 40),
         Attributes(4124, 0.0625f, midnight, u"Rubber"),
         {}},
    };
    return ProductModel("Bench vise", specs, firstKey);
}

}  // namespace host
