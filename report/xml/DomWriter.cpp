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

bool HasText(const XMLCh* text) {
    return text != nullptr && *text != 0;
}

}  // namespace

void WriteDomString(XMLFormatter& formatter, const XMLCh* text) {
    if (HasText(text))
        formatter << text;
}

DomWriter::DomWriter(xercesc::XMLFormatTarget* target)
    : formatter_(std::make_unique<XMLFormatter>("UTF-8", target, XMLFormatter::NoEscapes,
                                                XMLFormatter::UnRep_CharRef,
                                                xercesc::XMLPlatformUtils::fgMemoryManager)) {}

DomWriter::~DomWriter() = default;

void DomWriter::Print(const DOMNode* node) {
    if (node == nullptr)
        return;
    XMLFormatter& out = *formatter_;
    switch (node->getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            PrintElement(node);
            break;
        case DOMNode::TEXT_NODE: {
            const XMLCh* value = node->getNodeValue();
            if (HasText(value))
                out.formatBuf(value, xercesc::XMLString::stringLen(value),
                              XMLFormatter::CharEscapes, XMLFormatter::DefaultUnRep);
            break;
        }
        case DOMNode::CDATA_SECTION_NODE:
            out << XMLFormatter::NoEscapes << u"<![CDATA[";
            WriteDomString(out, node->getNodeValue());
            out << u"]]>";
            break;
        case DOMNode::ENTITY_REFERENCE_NODE:
            out << XMLFormatter::NoEscapes << u"&";
            WriteDomString(out, node->getNodeName());
            out << u";";
            break;
        case DOMNode::ENTITY_NODE:
            PrintEntity(node);
            break;
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            out << XMLFormatter::NoEscapes << u"<?";
            WriteDomString(out, node->getNodeName());
            if (HasText(node->getNodeValue())) {
                out << u" ";
                WriteDomString(out, node->getNodeValue());
            }
            out << u"?>";
            break;
        case DOMNode::COMMENT_NODE:
            out << XMLFormatter::NoEscapes << u"<!--";
            WriteDomString(out, node->getNodeValue());
            out << u"-->";
            break;
        case DOMNode::DOCUMENT_NODE:
            for (const DOMNode* child = node->getFirstChild(); child != nullptr;
                 child = child->getNextSibling()) {
                Print(child);
                out << XMLFormatter::NoEscapes << u"\n";
            }
            break;
        case DOMNode::DOCUMENT_TYPE_NODE:
            PrintDocumentType(node);
            break;
        default:  // attributes (written with their element), fragments, notations
            break;
    }
}

void DomWriter::PrintElement(const DOMNode* node) {
    XMLFormatter& out = *formatter_;
    out << XMLFormatter::NoEscapes << u"<";
    WriteDomString(out, node->getNodeName());
    if (const xercesc::DOMNamedNodeMap* attributes = node->getAttributes()) {
        const XMLSize_t count = attributes->getLength();
        for (XMLSize_t i = 0; i < count; ++i) {
            const DOMNode* attribute = attributes->item(i);
            out << XMLFormatter::NoEscapes << u" ";
            WriteDomString(out, attribute->getNodeName());
            out << u"=\"" << XMLFormatter::AttrEscapes;
            WriteDomString(out, attribute->getNodeValue());
            out << XMLFormatter::NoEscapes << u"\"";
        }
    }
    const DOMNode* child = node->getFirstChild();
    if (child == nullptr) {
        out << XMLFormatter::NoEscapes << u"/>";
        return;
    }
    out << XMLFormatter::NoEscapes << u">";
    for (; child != nullptr; child = child->getNextSibling())
        Print(child);
    out << XMLFormatter::NoEscapes << u"</";
    WriteDomString(out, node->getNodeName());
    out << u">";
}

void DomWriter::PrintDocumentType(const DOMNode* node) {
    const auto* type = static_cast<const xercesc::DOMDocumentType*>(node);
    XMLFormatter& out = *formatter_;
    out << XMLFormatter::NoEscapes << u"<!DOCTYPE ";
    WriteDomString(out, type->getNodeName());
    if (HasText(type->getPublicId())) {
        out << u" PUBLIC \"";
        WriteDomString(out, type->getPublicId());
        out << u"\"";
        if (HasText(type->getSystemId())) {
            out << u" \"";
            WriteDomString(out, type->getSystemId());
            out << u"\"";
        }
    } else if (HasText(type->getSystemId())) {
        out << u" SYSTEM \"";
        WriteDomString(out, type->getSystemId());
        out << u"\"";
    }
    if (HasText(type->getInternalSubset())) {
        out << u"[";
        WriteDomString(out, type->getInternalSubset());
        out << u"]";
    }
    out << u">";
}

void DomWriter::PrintEntity(const DOMNode* node) {
    const auto* entity = static_cast<const xercesc::DOMEntity*>(node);
    XMLFormatter& out = *formatter_;
    out << XMLFormatter::NoEscapes << u"<!ENTITY ";
    WriteDomString(out, entity->getNodeName());
    if (HasText(entity->getPublicId())) {
        out << u"PUBLIC \"";
        WriteDomString(out, entity->getPublicId());
        out << u"\"";
    }
    if (HasText(entity->getSystemId())) {
        out << u"SYSTEM \"";
        WriteDomString(out, entity->getSystemId());
        out << u"\"";
    }
    if (HasText(entity->getNotationName())) {
        out << u"NDATA \"";
        WriteDomString(out, entity->getNotationName());
        out << u"\"";
    }
    out << u">\n";
}

}  // namespace report
