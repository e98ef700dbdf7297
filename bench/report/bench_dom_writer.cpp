// The XML text writer beside Xerces' DOMLSSerializer writing the same document in one run: a
// report of 10,000 part rows (attributes, a text cell, now and then a character outside ASCII)
// written to memory, ours as 8-bit ANSI text, the serializer's as UTF-8 bytes.
#include <benchmark/benchmark.h>

#include <string>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include "hostapi/StringHelper.h"
#include "report/xml/XercesPlatform.h"

namespace {

using namespace xercesc;

constexpr int kRows = 10000;

// Owns Xerces and the document for the program's run.
struct ReportDocument {
    ReportDocument() {
        // The LS feature asks for an implementation that can also create serializers.
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
        document = implementation->createDocument(nullptr, u"Panoreport", nullptr);
        DOMElement* table = document->createElement(u"Table");
        document->getDocumentElement()->appendChild(table);
        for (int row = 0; row < kRows; ++row) {
            DOMElement* part = document->createElement(u"Part");
            const std::u16string number = std::u16string(u"") + ToUtf16(std::to_string(row));
            part->setAttribute(u"key", number.c_str());
            part->setAttribute(u"name", (u"Bolt M8x" + number).c_str());
            // Rows 0, 10, 20 and so on carry the character outside ASCII, 1,000 of the 10,000.
            part->setAttribute(u"material", row % 10 == 0 ? u"Stahl gehärtet" : u"Steel");
            part->setAttribute(u"mass", u"1.250000");
            DOMElement* family = document->createElement(u"Family");
            // The ampersand and the angle brackets make the writers escape text in each row.
            family->appendChild(document->createTextNode(u"Vise & Jaw <Assembly>"));
            part->appendChild(family);
            table->appendChild(part);
        }
    }
    // Releasing the document frees its nodes with it.
    ~ReportDocument() { document->release(); }

    // Widens byte by byte, which is right for ASCII only; here it receives just digits.
    static std::u16string ToUtf16(const std::string& ascii) {
        return std::u16string(ascii.begin(), ascii.end());
    }

    // Being a member, this is set up before the constructor's body first uses Xerces and destroyed
    // only after the destructor's body has released the document.
    report::XercesPlatformScope xerces;
    DOMDocument* document = nullptr;
};

// Built at the first call, ahead of the timed loop, then shared by both benchmarks.
ReportDocument& Document() {
    static ReportDocument document;
    return document;
}

void BM_DomChildrenToString(benchmark::State& state) {
    DOMDocument* document = Document().document;
    size_t bytes = 0;
    for (auto _ : state) {
        CZELString text;
        CStringHelper::DomChildrenToString(document, &text);
        // The text is 8-bit, so its length is its byte count. Each iteration writes the same text,
        // so the last length times the iterations gives the total.
        bytes = static_cast<size_t>(text.GetLength());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_DomChildrenToString)->Unit(benchmark::kMillisecond);

void BM_XercesSerializer(benchmark::State& state) {
    DOMDocument* document = Document().document;
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    size_t bytes = 0;
    for (auto _ : state) {
        // Serializer, output and target are made anew each time, as the string is in the benchmark
        // above.
        DOMLSSerializer* serializer = implementation->createLSSerializer();
        DOMLSOutput* output = implementation->createLSOutput();
        MemBufFormatTarget target;
        // The output only refers to the target, which must therefore outlive the write.
        output->setByteStream(&target);
        output->setEncoding(u"UTF-8");
        serializer->write(document->getDocumentElement(), output);
        bytes = target.getLen();
        benchmark::DoNotOptimize(target.getRawBuffer());
        output->release();
        serializer->release();
    }
    // UTF-8 takes two bytes for the ä and ANSI one, so the byte rates of the two benchmarks rest
    // on slightly different totals.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_XercesSerializer)->Unit(benchmark::kMillisecond);

}  // namespace
