// The node printer of the XML text writer: streams one DOM node, and the subtree of an
// element or document, as markup through a Xerces XMLFormatter writing UTF-8 to its target.
#pragma once

#include <memory>
#include <string>

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

namespace report {

class DomWriter {
public:
    // The formatter writes "UTF-8", escapes nothing unless asked, and writes a character the
    // encoding cannot hold as a character reference.
    explicit DomWriter(xercesc::XMLFormatTarget* target);
    ~DomWriter();
    DomWriter(const DomWriter&) = delete;
    DomWriter& operator=(const DomWriter&) = delete;

    void Print(const xercesc::DOMNode* node);
    // Hands the formatter what is still gathered; Print's callers call it when they are done
    // (the destructor does too).
    void Flush();

private:
    // Markup written without escapes is gathered and handed to the formatter in one piece
    // before the next escaped text, so the formatter and its target see few, longer chunks.
    void Raw(const XMLCh* text);
    void Escaped(const XMLCh* text, xercesc::XMLFormatter::EscapeFlags escapes);

    void PrintElement(const xercesc::DOMNode* node);
    void PrintDocumentType(const xercesc::DOMNode* node);
    void PrintEntity(const xercesc::DOMNode* node);

    std::unique_ptr<xercesc::XMLFormatter> formatter_;
    std::u16string pending_;
};

// Writes a DOM string as it stands; a null or empty string writes nothing.
void WriteDomString(xercesc::XMLFormatter& formatter, const XMLCh* text);

}  // namespace report
