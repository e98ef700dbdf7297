// The markup font of a mode context and the stipple tables the line, outline and fill styles
// stand for: what the settings setters and the attribute application build new markups with.
#pragma once

#include "markup/MarkupModeContext.h"
#include "platform/base/Types.h"

// Rebuilds the context's `font` from its font fields (weight 700 when bold, else 400; the
// default character set, precisions and quality), deleting the one it replaces.
void CreateMarkupFont(MarkupModeContext& context);

// Styles 1 to 4: their 16-bit pattern and the repeat factor 4. Any other style (0 is solid)
// leaves both outputs as they are.
void GetLineStipple(LONG style, USHORT* pattern, LONG* factor);

// Styles 0 to 6: the context's `fillStipple` becomes the style's 32 by 32 bit picture. Any
// other style leaves it as it is.
void BuildFillStipple(MarkupModeContext& context, LONG style);
