// The host installation's copy-out helper: an 8-bit string to a caller's UTF-16 buffer under
// the two-call protocol of the string-returning COM methods, and the XML writer's entry.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include "hostapi/ZELString.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"
#include "platform/base/Visibility.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

class CStringHelper {
public:
    // Does nothing; exported by the module, as other modules construct the helper.
    ANNOVEX_VISIBLE CStringHelper();

    // length null: E_POINTER. No buffer: *length = the characters without the terminator.
    // A buffer whose *length is not above that count: E_INVALIDARG, nothing copied. Otherwise the
    // text and its terminator are copied and *length = the count. Text converts from the ANSI
    // code page.
    static HRESULT GetString(const CZELString& text, ULONG* length, WCHAR* buffer);

    // The markup of every child of `node`, in order and without separators, as 8-bit text in
    // the ANSI code page; E_POINTER when text is null. Defined by the XML text writer, which
    // only the current edition links (with Xerces-C); the scratch size is accepted for the
    // callers' sake and not needed.
    static HRESULT DomChildrenToString(const XERCES_CPP_NAMESPACE::DOMNode* node, CZELString* text,
                                       ULONG scratchSize = 0);
};
