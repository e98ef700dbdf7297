// The COM task allocator: memory that one side allocates and the other frees across an
// interface (session bytes, returned arrays).
#pragma once

#include "platform/base/Types.h"

// A size of 0 still gives a block that can be freed.
LPVOID CoTaskMemAlloc(SIZE_T size);
// A null block allocates; a size of 0 frees the block and gives null; on failure the old block
// stays valid and null is returned.
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size);
// Null is ignored.
void CoTaskMemFree(LPVOID block);
