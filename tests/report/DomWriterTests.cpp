// The XML text writer: small DOM documents written by CStringHelper::DomChildrenToString, one
// table of what each node type, escape and character comes out as.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include "hostapi/StringHelper.h"
#include "report/xml/DomWriter.h"
#include "report/xml/StringFormatTarget.h"
#include "report/xml/XercesPlatform.h"

namespace {

using namespace xercesc;

class DomWriterTests : public ::testing::Test {
protected:
    // Each test gets a document with an empty root element. Tests hang their nodes under that
    // root, and since only its children are written, the root's own tag does not appear in the
    // text.
    void SetUp() override {
        DOMImplementation* implementation =
            DOMImplementationRegistry::getDOMImplementation(u"Core");
        document_ = implementation->createDocument(nullptr, u"Panoreport", nullptr);
        holder_ = document_->getDocumentElement();
    }
    // Releasing the document also frees the nodes made from it, so the tests need not release
    // nodes that are still attached.
    void TearDown() override { document_->release(); }

    DOMElement* Element(const XMLCh* name) { return document_->createElement(name); }

    // As a member, this is built before SetUp runs and destroyed after TearDown, so Xerces is
    // ready for the whole life of the document.
    report::XercesPlatformScope xerces_;
    DOMDocument* document_ = nullptr;
    DOMElement* holder_ = nullptr;  // the node whose children are written
};

TEST_F(DomWriterTests, WritesEachKindOfChild) {
    // A case holds a function that fills the emptied holder through the document's factory
    // methods, and the exact bytes expected.
    struct Case {
        const char* what;
        std::function<void(DOMDocument&, DOMElement&)> build;
        std::string text;
    };
    const Case cases[] = {
        {"no children", [](DOMDocument&, DOMElement&) {}, ""},
        {"attributes in map order, empty element",
         [](DOMDocument& d, DOMElement& h) {
             DOMElement* row = d.createElement(u"Row");
             row->setAttribute(u"a", u"1");
             row->setAttribute(u"b", u"2");
             h.appendChild(row);
         },
         "<Row a=\"1\" b=\"2\"/>"},
        {"attribute escapes",
         [](DOMDocument& d, DOMElement& h) {
             DOMElement* cell = d.createElement(u"Cell");
             // In an attribute the quote, the ampersand and the opening angle bracket are escaped,
             // since they would break the value or the markup. The closing bracket stays as it is,
             // unlike in text.
             cell->setAttribute(u"v", u"say \"x\" & <y>");
             h.appendChild(cell);
         },
         "<Cell v=\"say &quot;x&quot; &amp; &lt;y>\"/>"},
        {"character escapes in text, nested elements, siblings without separators",
         [](DOMDocument& d, DOMElement& h) {
             DOMElement* outer = d.createElement(u"Part");
             // In text the closing bracket is escaped as well. The elements that follow show that
             // no blanks or line feeds are added between siblings.
             outer->appendChild(d.createTextNode(u"a<b & c>d"));
             outer->appendChild(d.createElement(u"Empty"));
             h.appendChild(outer);
             h.appendChild(d.createElement(u"Next"));
         },
         "<Part>a&lt;b &amp; c&gt;d<Empty/></Part><Next/>"},
        {"processing instructions with and without data",
         [](DOMDocument& d, DOMElement& h) {
             h.appendChild(d.createProcessingInstruction(u"style", u"href=\"a.css\""));
             // With empty data the target name is followed directly by "?>", without the blank
             // that separates data in the row above it.
             h.appendChild(d.createProcessingInstruction(u"mark", u""));
         },
         "<?style href=\"a.css\"?><?mark?>"},
        {"comment and CDATA keep their text unescaped",
         [](DOMDocument& d, DOMElement& h) {
             // XML does not expand entities inside comments and CDATA sections, so escaping here
             // would change the content for a reader.
             h.appendChild(d.createComment(u" a & b "));
             h.appendChild(d.createCDATASection(u"x < y && z"));
         },
         "<!-- a & b --><![CDATA[x < y && z]]>"},
        {"entity reference",
         [](DOMDocument& d, DOMElement& h) { h.appendChild(d.createEntityReference(u"nbsp")); },
         "&nbsp;"},
        {"characters outside ASCII: one ANSI byte, or '?' outside the code page",
         [](DOMDocument& d, DOMElement& h) {
             DOMElement* name = d.createElement(u"Name");
             name->setAttribute(u"t", u"Caf\u00E9");
             name->appendChild(d.createTextNode(u"\u00E9t\u00E9 \u20AC \u4E2D"));
             h.appendChild(name);
         },
         "<Name t=\"Caf\xE9\">\xE9t\xE9 \x80 ?</Name>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one document, so the nodes of the row before have to go first.
        // removeChild only detaches a node and returns it, and release then frees it.
        while (holder_->getFirstChild() != nullptr)
            holder_->removeChild(holder_->getFirstChild())->release();
        c.build(*document_, *holder_);
        // The old content shows that the result replaces the text and is not added to it, which
        // matters most for the row that expects an empty string.
        CZELString text = "stale";
        ASSERT_EQ(CStringHelper::DomChildrenToString(holder_, &text), S_OK);
        EXPECT_EQ(std::string(static_cast<const char*>(text)), c.text);
    }
}

TEST_F(DomWriterTests, DocumentTypesAndDocuments) {
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"Core");
    struct Case {
        const XMLCh* publicId;
        const XMLCh* systemId;
        std::string text;
    };
    // The identifiers choose the form: a public one gives PUBLIC followed by both, a system one
    // alone gives SYSTEM, and neither gives just the name.
    const Case cases[] = {
        {u"-//Corp//Report//EN", u"report.dtd",
         "<!DOCTYPE Panoreport PUBLIC \"-//Corp//Report//EN\" \"report.dtd\">\n<Panoreport/>\n"},
        {nullptr, u"report.dtd", "<!DOCTYPE Panoreport SYSTEM \"report.dtd\">\n<Panoreport/>\n"},
        {nullptr, nullptr, "<!DOCTYPE Panoreport>\n<Panoreport/>\n"},
    };
    for (const Case& c : cases) {
        DOMDocumentType* type =
            implementation->createDocumentType(u"Panoreport", c.publicId, c.systemId);
        // The document takes over the type node, so the release at the end of the loop frees both.
        DOMDocument* document = implementation->createDocument(nullptr, u"Panoreport", type);
        // A document writes each child followed by a line feed.
        report::StringFormatTarget target;
        {
            // The inner block ends the writer before the target is read, so the text is complete
            // by then.
            report::DomWriter writer(&target);
            writer.Print(document);
        }
        EXPECT_EQ(target.Text(), c.text);
        document->release();
    }
}

TEST_F(DomWriterTests, NullTextIsRefusedAndNullNodeWritesNothing) {
    // The two nulls differ: without a place for the result the call fails, while a missing node
    // counts as having no children, so the call succeeds and clears the old text.
    EXPECT_EQ(CStringHelper::DomChildrenToString(holder_, nullptr), E_POINTER);
    CZELString text = "stale";
    EXPECT_EQ(CStringHelper::DomChildrenToString(nullptr, &text), S_OK);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringFormatTargetTests, TakesTheCountNotATerminatorAndConvertsLeniently) {
    report::StringFormatTarget target;
    const XMLByte chunk[] = {'a', 'b', 'c', 'd'};
    // The array goes on with 'c' and 'd', so reading past the count of 2 would show up in the
    // text.
    target.writeChars(chunk, 2, nullptr);                // no terminator after the two bytes
    // The bytes C3 A9 are one UTF-8 character and become the single byte E9. FF cannot occur in
    // UTF-8, so it becomes '?' and the conversion goes on with the 'x' after it.
    const XMLByte accented[] = {0xC3, 0xA9, 0xFF, 'x'};  // é, then an ill-formed byte
    target.writeChars(accented, sizeof accented, nullptr);
    target.writeChars(chunk, 0, nullptr);
    EXPECT_EQ(target.Text(), "ab\xE9?x");
}

}  // namespace
