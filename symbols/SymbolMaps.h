// The symbol manager's three ordered maps and a category's symbol list, as the manager keeps
// them and hands them out: keyed by the 16 id bytes compared as unsigned bytes in memory order,
// their nodes from the shared block pools. Walking a map, writing an index file and filling a
// category view all follow that order.
#pragma once

#include <cstring>

#include "hostapi/module/SymbolManager.h"
#include "module/util/BlockPoolAllocator.h"
#include "module/util/GrowableArray.h"

namespace symbols {

// Ids in memory order (not GUID's own field order: Data1 is little-endian in memory).
struct IdBytesLess {
    bool operator()(const GUID& a, const GUID& b) const {
        return std::memcmp(&a, &b, sizeof(GUID)) < 0;
    }
};

}  // namespace symbols

// A category's symbol ids in list order: data pointer, count, capacity.
class SymbolIdList : public CGrowableArray<GUID> {};

// Symbol id -> the manager's record.
class SymbolIndex : public PooledMap<GUID, SymbolStruct*, symbols::IdBytesLess> {};
// Category id -> the manager's record.
class CategoryIndex : public PooledMap<GUID, CategoryStruct*, symbols::IdBytesLess> {};
// Category id -> its symbol list (a category that never had a symbol has none).
class CatToSymbolIndex : public PooledMap<GUID, SymbolIdList*, symbols::IdBytesLess> {};
