// The symbol manager's live records (SymbolStruct, CategoryStruct with their heap name, bitmap
// and moniker references): making, freeing, and turning them into the index files' plain
// records and back (a picture through GetBitmapBits and CreateBitmapIndirect, a moniker through
// its IPersistMemory).
#pragma once

#include <string>
#include <vector>

#include "hostapi/module/SymbolManager.h"
#include "symbols/index/IndexRecords.h"

namespace symbols {

// Frees a record the manager owns: releases its monikers, deletes its name and bitmap.
void FreeSymbolRecord(SymbolStruct* record);
void FreeCategoryRecord(CategoryStruct* record);

// The picture's six BITMAP fields and its rows; an empty picture (no bitmap, or one
// GetObject cannot describe) is an empty stored bitmap.
StoredBitmap StoreBitmap(const CBitmap* bitmap);
// A new CBitmap of the stored picture; an empty (handle-less) one when there is none.
CBitmap* RestoreBitmap(const StoredBitmap& stored);

// The moniker's saved bytes (IPersistMemory::Save with clear-dirty into a zero-filled buffer of
// GetSizeMax bytes); empty for a null moniker or one that cannot be saved.
std::vector<BYTE> SaveMoniker(IZELDataMoniker* moniker);
// A data moniker (host class) restored from saved bytes; null when there are none or the host
// cannot make or load one.
IZELDataMoniker* LoadMoniker(const std::vector<BYTE>& bytes);

// Plain records for a writer, and live records (owned by the caller) from a reader's.
StoredCategory StoreCategory(const CategoryStruct& record);
StoredSymbol StoreSymbol(const SymbolStruct& record);
CategoryStruct* RestoreCategory(const StoredCategory& stored);
SymbolStruct* RestoreSymbol(const StoredSymbol& stored);

// The built-in "All Symbols" category: its id, string 2057 and bitmap 259 of the resources.
CategoryStruct* MakeAllSymbolsRecord();

}  // namespace symbols
