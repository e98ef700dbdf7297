// QDUtil's message box over the host frame: the text is one of the module's string resources
// (by id) or the text given; it goes through the platform's message-box responder and the
// button chosen comes back. There is no help system here: the help id is accepted and unused.
#pragma once

#include "platform/base/Types.h"

// The string is loaded from the current resource module (AfxGetResourceHandle); a string the
// resources lack shows an empty text. The caption is the application's name.
int ZAfxMessageBox(UINT stringId, UINT type = 0, UINT helpId = 0xFFFFFFFFu);
int ZAfxMessageBox(LPCSTR text, UINT type = 0, UINT helpId = 0);
