// The bytes a stand-in part instance saves itself as (IPersistMemory), which the module keeps in
// its anchors and session data and hands back for loading: the node the anchor file keeps it for,
// the toolkit location set on it and its instance attributes. Decoding reads outside bytes: every
// length is checked against what remains, and a bad block gives an error and no state.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

namespace host {

struct PartInstanceState {
    std::string nodeName;
    std::string locationName;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// "PIN1", then the node name, the location name and the attribute count, each text a 32-bit
// little-endian length and its bytes, each attribute its name and its value.
std::vector<BYTE> EncodePartInstance(const PartInstanceState& state);
// True and the state when the bytes are exactly one whole block; else false, the error, and the
// state left as it was.
bool DecodePartInstance(const BYTE* bytes, size_t size, PartInstanceState& state,
                        std::string& error);

}  // namespace host
