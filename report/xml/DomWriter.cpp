// Markup of each node type, in the layout the report viewer reads: attributes in the order of
// the element's attribute map, empty elements closed with "/>", no separators between
// siblings. Xerces 3 has no XML-declaration node, so a document writes only its children.
#include "report/xml/DomWriter.h"

#include <xercesc/dom/DOMDocumentType.hpp>
#include <xercesc/dom/DOMEntity.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

namespace report {

namespace {

using xercesc::DOMNode;
using xercesc::XMLFormatter;

// Null and empty count alike, so a DOM getter may return either for a missing value and the
// callers below need no null check of their own.
bool HasText(const XMLCh* text) {
    return text != nullptr && *text != 0;
}

}  // namespace

// Goes straight to the formatter under whatever escape mode it holds at that moment, unlike the
// writer's own methods, which name the mode on each call.
void WriteDomString(XMLFormatter& formatter, const XMLCh* text) {
    if (HasText(text))
        formatter << text;
}

// The target is not owned and must outlive the writer, since the destructor still writes to it.
// The character-reference setting given here is what DefaultUnRep falls back to in the later
// formatBuf calls.
DomWriter::DomWriter(xercesc::XMLFormatTarget* target)
    : formatter_(std::make_unique<XMLFormatter>("UTF-8", target, XMLFormatter::NoEscapes,
                                                XMLFormatter::UnRep_CharRef,
                                                xercesc::XMLPlatformUtils::fgMemoryManager)) {}

// Markup still pending reaches the target only here, so the target's text is complete only once
// the writer is gone; DomChildrenToString ends the writer's block before it reads the text.
DomWriter::~DomWriter() {
    Flush();
}

// Gathers markup in pending_ so that many short pieces become one formatter call. Nothing is
// escaped on this path.
void DomWriter::Raw(const XMLCh* text) {
    if (HasText(text))
        pending_.append(text);
}

void DomWriter::Flush() {
    if (pending_.empty())
        return;
    formatter_->formatBuf(pending_.data(), pending_.size(), XMLFormatter::NoEscapes,
                          XMLFormatter::DefaultUnRep);
    pending_.clear();
}

// Text from the DOM that must not be read as markup takes this path, past pending_.
void DomWriter::Escaped(const XMLCh* text, XMLFormatter::EscapeFlags escapes) {
    if (!HasText(text))
        return;
    // Pending markup comes earlier in the document, so it must go out first; without this an
    // attribute value would land before its own name and opening quote.
    Flush();
    formatter_->formatBuf(text, xercesc::XMLString::stringLen(text), escapes,
                          XMLFormatter::DefaultUnRep);
}

// Recurses through PrintElement, so stack use grows with the nesting depth of the tree.
void DomWriter::Print(const DOMNode* node) {
    if (node == nullptr)
        return;
    switch (node->getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            PrintElement(node);
            break;
        case DOMNode::TEXT_NODE:
            Escaped(node->getNodeValue(), XMLFormatter::CharEscapes);
            break;
        case DOMNode::CDATA_SECTION_NODE:
            Raw(u"<![CDATA[");
            // Unescaped because an ampersand inside CDATA stands for itself; escaping it would
            // change the text.
            Raw(node->getNodeValue());
            Raw(u"]]>");
            break;
        // Written by name only; its children are not visited, so an expansion held below the
        // reference stays out of the output.
        case DOMNode::ENTITY_REFERENCE_NODE:
            Raw(u"&");
            Raw(node->getNodeName());
            Raw(u";");
            break;
        case DOMNode::ENTITY_NODE:
            PrintEntity(node);
            break;
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            Raw(u"<?");
            Raw(node->getNodeName());
            // Without data the instruction closes right after its name, with no stray space.
            if (HasText(node->getNodeValue())) {
                Raw(u" ");
                Raw(node->getNodeValue());
            }
            Raw(u"?>");
            break;
        case DOMNode::COMMENT_NODE:
            Raw(u"<!--");
            Raw(node->getNodeValue());
            Raw(u"-->");
            break;
        case DOMNode::DOCUMENT_NODE:
            for (const DOMNode* child = node->getFirstChild(); child != nullptr;
                 child = child->getNextSibling()) {
                Print(child);
                Raw(u"\n");
            }
            break;
        case DOMNode::DOCUMENT_TYPE_NODE:
            PrintDocumentType(node);
            break;
        default:  // attributes (written with their element), fragments, notations
            break;
    }
}

// An element p with id 7 and the text a<b comes out as <p id="7">a&lt;b</p>.
void DomWriter::PrintElement(const DOMNode* node) {
    Raw(u"<");
    Raw(node->getNodeName());
    if (const xercesc::DOMNamedNodeMap* attributes = node->getAttributes()) {
        const XMLSize_t count = attributes->getLength();
        for (XMLSize_t i = 0; i < count; ++i) {
            const DOMNode* attribute = attributes->item(i);
            Raw(u" ");
            Raw(attribute->getNodeName());
            Raw(u"=\"");
            // AttrEscapes also covers the double quote, which would otherwise end the value early.
            Escaped(attribute->getNodeValue(), XMLFormatter::AttrEscapes);
            Raw(u"\"");
        }
    }
    const DOMNode* child = node->getFirstChild();
    // Presence of a child decides, not its output: an element holding just an empty text node gets
    // separate start and end tags.
    if (child == nullptr) {
        Raw(u"/>");
        return;
    }
    Raw(u">");
    for (; child != nullptr; child = child->getNextSibling())
        Print(child);
    Raw(u"</");
    Raw(node->getNodeName());
    Raw(u">");
}

void DomWriter::PrintDocumentType(const DOMNode* node) {
    // The cast relies on Print having checked the node type first.
    const auto* type = static_cast<const xercesc::DOMDocumentType*>(node);
    Raw(u"<!DOCTYPE ");
    Raw(type->getNodeName());
    if (HasText(type->getPublicId())) {
        Raw(u" PUBLIC \"");
        Raw(type->getPublicId());
        Raw(u"\"");
        // After a public id the system id follows as a second quoted string without a keyword;
        // SYSTEM appears only when there is no public id.
        if (HasText(type->getSystemId())) {
            Raw(u" \"");
            Raw(type->getSystemId());
            Raw(u"\"");
        }
    } else if (HasText(type->getSystemId())) {
        Raw(u" SYSTEM \"");
        Raw(type->getSystemId());
        Raw(u"\"");
    }
    if (HasText(type->getInternalSubset())) {
        Raw(u"[");
        // The subset is itself declarations, so it is copied unescaped.
        Raw(type->getInternalSubset());
        Raw(u"]");
    }
    Raw(u">");
}

void DomWriter::PrintEntity(const DOMNode* node) {
    // Valid only for an ENTITY_NODE, the case under which Print calls this.
    const auto* entity = static_cast<const xercesc::DOMEntity*>(node);
    Raw(u"<!ENTITY ");
    Raw(entity->getNodeName());
    if (HasText(entity->getPublicId())) {
        Raw(u"PUBLIC \"");
        Raw(entity->getPublicId());
        Raw(u"\"");
    }
    if (HasText(entity->getSystemId())) {
        Raw(u"SYSTEM \"");
        Raw(entity->getSystemId());
        Raw(u"\"");
    }
    if (HasText(entity->getNotationName())) {
        Raw(u"NDATA \"");
        Raw(entity->getNotationName());
        Raw(u"\"");
    }
    Raw(u">\n");
}

}  // namespace report
