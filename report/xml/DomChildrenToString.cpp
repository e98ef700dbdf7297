// CStringHelper's XML entry: the children of a DOM node written by the node printer into a
// string target.
#include <xercesc/dom/DOMNode.hpp>

#include "hostapi/StringHelper.h"
#include "report/xml/DomWriter.h"
#include "report/xml/StringFormatTarget.h"
#include "report/xml/XercesPlatform.h"

HRESULT CStringHelper::DomChildrenToString(const xercesc::DOMNode* node, CZELString* text, ULONG) {
    if (text == nullptr)
        return E_POINTER;
    // The caller made the DOM, so Xerces is running; the scope keeps it so while we write.
    report::XercesPlatformScope xerces;
    report::StringFormatTarget target;
    {
        report::DomWriter writer(&target);
        if (node != nullptr) {
            for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr;
                 child = child->getNextSibling())
                writer.Print(child);
        }
    }
    *text = target.GetText();
    return S_OK;
}
