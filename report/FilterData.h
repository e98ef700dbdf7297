// The two record layouts of an attribute filter's "Filter Data" value: the part-attribute
// filter's (a scope word, then records with a type, reserved bytes and a criterion) and the
// instance-attribute filter's (name and selected flag only). The bytes come from the user's
// registry, written by another program, so every field is read through the bounded cursor and
// a record that would reach past the end ends the parse uncounted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace report {

// The selected attributes of a filter, in record order.
struct FilterSelection {
    // Names cut as the reports match them: a name holding "::" keeps what stands before its
    // first ':' ("a:b::c" gives "a"), any other name stays whole ("a:b").
    std::vector<std::string> names;
    // The longest stored name length of the selected records, terminator included.
    ULONG longest = 0;
};

// The value types of a part-attribute record, which size its criterion.
enum FilterValueType : DWORD {
    kFilterInteger = 1,
    kFilterReal = 2,
    kFilterDate = 3,
    kFilterText = 4,
};

// A part-attribute filter: false (nothing selected, scope unset) when the data cannot hold the
// scope word; otherwise the scope and the selected records before the first incomplete one.
bool ParsePartFilterData(const BYTE* data, std::size_t size, LONG& scope,
                         FilterSelection& selection);

// An instance-attribute filter: records from the first byte on.
void ParseInstanceFilterData(const BYTE* data, std::size_t size, FilterSelection& selection);

// A stored name as the reports use it (see FilterSelection::names).
std::string CutFilterName(const std::string& name);

}  // namespace report
