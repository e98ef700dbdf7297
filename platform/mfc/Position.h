// MFC's POSITION: an opaque place in a sequence (list-view selections, file-dialog results),
// null at the end.
#pragma once

struct AfxPosition;
using POSITION = AfxPosition*;
