// Every reader decodes the bytes of a file in memory exactly as it decodes the file: the same
// buffer, and the same messages (naming "(memory)" where they name the file).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/bmp/BmpReader.h"
#include "image/gif/GifReader.h"
#include "image/jpeg/JpegReader.h"
#include "image/png/PngReader.h"
#include "image/sgi/SgiReader.h"
#include "image/targa/TargaReader.h"
#include "image/tiff/TiffReader.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// Both ways of loading one format sit behind the same two signatures, so a single loop can compare
// readers whose own calls differ, as TIFF's does by taking a page.
struct Reader {
    std::function<ImageBuffer*(LPCSTR)> fromFile;
    std::function<ImageBuffer*(const Bytes&)> fromMemory;
};

template <typename R>
Reader Plain() {
    // Each call makes a new reader, so nothing left from one load can affect the next.
    return {[](LPCSTR path) { return R().Load(path); },
            [](const Bytes& bytes) { return R().LoadFromMemory(bytes.data(), bytes.size()); }};
}

Reader TiffPage(int page) {
    // The page is captured by value because the functions are called long after this one has
    // returned.
    return {[page](LPCSTR path) { return TiffReader().Load(path, page); },
            [page](const Bytes& bytes) {
                return TiffReader().LoadFromMemory(bytes.data(), bytes.size(), page);
            }};
}

// What a load gave, as one comparable text: the buffer's shape and a digest of its bytes, then
// the messages with the file's name put as the memory load names it.
std::string Outcome(ImageBuffer* loaded, const std::vector<std::string>& messages,
                    const std::string& path) {
    Loaded buffer(loaded);
    std::string text;
    if (buffer) {
        text = std::to_string(buffer->width) + "x" + std::to_string(buffer->height) + " bits " +
               std::to_string(buffer->bitsPerPixel) + " layout " + std::to_string(buffer->layout) +
               " stride " + std::to_string(buffer->stride) + " zero " +
               std::to_string(buffer->mostlyZero) + " res " +
               std::to_string(buffer->resolutionUnit) + " " + std::to_string(buffer->xResolution) +
               " " + std::to_string(buffer->yResolution);
        if (buffer->pixels != nullptr) {
            // Each byte is mixed in and the result multiplied, so the order of the bytes counts as
            // well as their values. Unsigned overflow simply wraps. Row padding goes in too, so
            // both loads must leave the same bytes there.
            std::uint64_t digest = 1469598103934665603ull;
            for (ULONGLONG i = 0; i < buffer->PixelBytes(); ++i)
                digest = (digest ^ buffer->pixels[i]) * 1099511628211ull;
            text += " pixels " + std::to_string(digest);
        }
    } else {
        text = "none";
    }
    for (std::string message : messages) {
        // The test for an empty path comes first because find("") matches at 0 each time and the
        // loop would never end. Each pass replaces one mention, until none is left.
        for (std::size_t at; !path.empty() && (at = message.find(path)) != std::string::npos;)
            message.replace(at, path.size(), "(memory)");
        text += "\n" + message;
    }
    return text;
}

TEST(MemoryLoadTests, EveryReaderDecodesBytesInMemoryAsItDecodesTheFile) {
    const struct {
        const char* fixture;
        Reader reader;
    } cases[] = {
        {"tool-8.bmp", Plain<BmpReader>()},
        {"tool-4.bmp", Plain<BmpReader>()},
        {"tool-24.bmp", Plain<BmpReader>()},
        {"tool-interlaced.gif", Plain<GifReader>()},
        {"tool-rgb-rle.tga", Plain<TargaReader>()},
        {"tool-grey.tga", Plain<TargaReader>()},
        {"tool-rle.sgi", Plain<SgiReader>()},
        {"tool-verbatim.sgi", Plain<SgiReader>()},
        {"rgb-interlaced.png", Plain<PngReader>()},
        {"rgba-16-bkgd.png", Plain<PngReader>()},
        {"rgb-300dpi.jpg", Plain<JpegReader>()},
        {"cmyk.jpg", Plain<JpegReader>()},
        {"bilevel-group4.tif", TiffPage(0)},
        {"rgb-lzw-tiles.tif", TiffPage(0)},
        {"pages-with-reduced.tif", TiffPage(1)},
        {"pages-with-reduced.tif", TiffPage(7)},  // past the last page: refused by both
        {"tarn-metadata.tif", TiffPage(0)},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const Bytes whole = TempFolder::ReadBytes(ReaderFixture(c.fixture));
        // An empty fixture would make both loads fail alike and the comparison pass without
        // decoding anything.
        ASSERT_FALSE(whole.empty());
        // The whole file, and cut in half, where each reader has something to say.
        for (const Bytes& bytes :
             {whole, Bytes(whole.begin(),
                           whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))}) {
            const std::string path = folder.Write("input", bytes);
            std::string fromFile;
            {
                // The block ends these captures before the ones for the memory load begin, so
                // neither run can collect the other's messages.
                MessageCapture boxes;
                StderrCapture errors;
                ImageBuffer* loaded = c.reader.fromFile(path.c_str());
                std::vector<std::string> messages = boxes.Lines();
                // The stderr text is added even when empty, so both lists have the same shape. It
                // is read after the load, as the box messages are.
                messages.push_back(errors.Text());
                fromFile = Outcome(loaded, messages, path);
            }
            MessageCapture boxes;
            StderrCapture errors;
            ImageBuffer* loaded = c.reader.fromMemory(bytes);
            std::vector<std::string> messages = boxes.Lines();
            messages.push_back(errors.Text());
            // No path is passed because messages of a memory load already say "(memory)". Shape,
            // resolution, pixel digest and messages are thus compared as one text, and a mismatch
            // prints both in full.
            EXPECT_EQ(Outcome(loaded, messages, ""), fromFile) << bytes.size() << " bytes";
        }
    }
    const Bytes tiff = TempFolder::ReadBytes(ReaderFixture("pages-with-reduced.tif"));
    // Counting pages is a separate call from loading one, so it is compared on its own, with a
    // file that has more than one page.
    EXPECT_EQ(TiffReader().CountPagesInMemory(tiff.data(), tiff.size()),
              TiffReader().CountPages(ReaderFixture("pages-with-reduced.tif").c_str()));
}

}  // namespace
