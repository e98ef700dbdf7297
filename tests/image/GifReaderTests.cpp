// The GIF reader: frames, interlacing, colour tables through the 1.5 gamma table, comments as
// metadata, and damaged files that must end cleanly without a message.
#include "image/gif/GifReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/image/support/FileBytes.h"
#include "tests/image/support/GifTestEncoder.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// Colour table entries as red, green, blue triples.
using Colours = std::vector<std::array<BYTE, 3>>;

// The packed-field size code of a table of n entries (n a power of two, 2 to 256).
unsigned SizeCode(std::size_t n) {
    // A code c means 2 << c entries: 2 gives 0, 4 gives 1, 256 gives 7. A count of 3 would give 1
    // and promise 4 entries while PutTable writes 3, so a reader would take the bytes that follow
    // as colours.
    unsigned code = 0;
    while ((std::size_t{2} << code) < n)
        ++code;
    return code;
}

void PutTable(FileBytes& w, const Colours& colours) {
    for (const auto& c : colours)
        w.U8(c[0]).U8(c[1]).U8(c[2]);
}

struct Frame {
    WORD width;
    WORD height;
    std::vector<BYTE> indices;  // in stored order
    Colours local = {};
    bool interlaced = false;
    // The smallest size GIF allows, enough for indices 0 to 3; a frame with higher indices must
    // raise it.
    int codeSize = 2;
};

// Writes one image block and returns the writer so that a caller can add the trailer. An
// interlaced frame only gets its flag set and its rows are not reordered, so the caller must
// supply the indices in pass order.
FileBytes& PutFrame(FileBytes& w, const Frame& frame) {
    BYTE flags = frame.interlaced ? 0x40 : 0;
    if (!frame.local.empty())
        flags = static_cast<BYTE>(flags | 0x80 | SizeCode(frame.local.size()));
    w.U8(',').U16LE(0).U16LE(0).U16LE(frame.width).U16LE(frame.height).U8(flags);
    if (!frame.local.empty())
        PutTable(w, frame.local);
    w.U8(static_cast<unsigned>(frame.codeSize));
    return w.Bytes(ToGifSubBlocks(EncodeGifLzw(frame.indices, frame.codeSize)));
}

// The screen size need not match a frame: the tests below expect the picture to take the frame's
// size, such as 3 x 2 on a 4 x 4 screen.
FileBytes GifStart(const Colours& global, WORD width = 4, WORD height = 4) {
    FileBytes w;
    w.Text("GIF89a").U16LE(width).U16LE(height);
    // The flag byte for four colours is 0x80 | 1 = 0x81; with no colours it is 0 and PutTable adds
    // nothing.
    w.U8(global.empty() ? 0 : 0x80 | SizeCode(global.size())).U8(0).U8(0);
    PutTable(w, global);
    return w;
}

// Adding 0.5 before the cast rounds to the nearest value: 128 gives about 90.7 and so 91.
BYTE Gamma(BYTE v) {
    return static_cast<BYTE>(std::pow(v / 255.0, 1.5) * 255.0 + 0.5);
}

// The picture a frame must give: rows top first, colours through the gamma table.
RgbaPicture Expected(WORD width, WORD height, const std::vector<BYTE>& topDownIndices,
                     const Colours& colours) {
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    for (BYTE index : topDownIndices) {
        const std::array<BYTE, 3> c =
            index < colours.size() ? colours[index] : std::array<BYTE, 3>{0, 0, 0};
        picture.rgba.insert(picture.rgba.end(), {Gamma(c[0]), Gamma(c[1]), Gamma(c[2]), 255});
    }
    return picture;
}

// No entry is black, so an index beyond the table or memory left at zero cannot pass for a real
// colour. The entries also stay distinct after gamma.
const Colours kFour = {{255, 0, 0}, {0, 128, 0}, {0, 0, 64}, {255, 255, 255}};

TEST(GifReader, GammaTableGivesTheStoredValues) {
    // 128 becomes 91, 64 becomes 32, 255 stays 255.
    TempFolder folder;
    FileBytes w = GifStart({{128, 64, 255}, {0, 0, 0}});
    PutFrame(w, {1, 1, {0}}).U8(';');
    Loaded buffer(GifReader().Load(folder.Write("g.gif", w.Data()).c_str()));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->layout, kLayoutBgr);
    EXPECT_EQ(buffer->bitsPerPixel, 24);
    // Pixels are stored blue first, so red 128, green 64, blue 255 come out as 255, 32, 91. The
    // numbers are written out, which keeps this check independent of Gamma.
    EXPECT_EQ((Bytes(buffer->pixels, buffer->pixels + 3)), (Bytes{255, 32, 91}));
}

TEST(GifReader, DecodesFramesTablesAndInterlacing) {
    struct Variant {
        const char* name;
        Bytes file;
        RgbaPicture expected;
    };
    std::vector<Variant> variants;
    {
        FileBytes w = GifStart(kFour);
        PutFrame(w, {3, 2, {0, 1, 2, 3, 2, 1}}).U8(';');
        variants.push_back(
            {"3 x 2, top row first", w.Data(), Expected(3, 2, {0, 1, 2, 3, 2, 1}, kFour)});
    }
    {
        // Ten rows stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9: row r holds index r % 4.
        const std::vector<int> order = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
        // Interlacing stores rows in four passes: every eighth from 0, every eighth from 4, every
        // fourth from 2, then every second from 1. Each row here is two equal pixels.
        std::vector<BYTE> stored, topDown;
        for (int row : order)
            stored.insert(stored.end(), 2, static_cast<BYTE>(row % 4));
        for (int row = 0; row < 10; ++row)
            topDown.insert(topDown.end(), 2, static_cast<BYTE>(row % 4));
        Frame frame{2, 10, stored};
        frame.interlaced = true;
        FileBytes w = GifStart(kFour);
        PutFrame(w, frame).U8(';');
        variants.push_back({"interlaced rows", w.Data(), Expected(2, 10, topDown, kFour)});
    }
    {
        const Colours local = {{10, 20, 30}, {40, 50, 60}};
        Frame frame{2, 1, {1, 0}, local};
        FileBytes w = GifStart(kFour);
        PutFrame(w, frame).U8(';');
        variants.push_back({"local table first", w.Data(), Expected(2, 1, {1, 0}, local)});
    }
    {
        FileBytes w;
        w.Text("GIF87a").U16LE(2).U16LE(1).U8(0).U8(0).U8(0);
        PutFrame(w, {2, 1, {0, 1}, {{1, 2, 3}, {4, 5, 6}}}).U8(';');
        variants.push_back(
            {"local table alone", w.Data(), Expected(2, 1, {0, 1}, {{1, 2, 3}, {4, 5, 6}})});
    }
    {
        FileBytes w = GifStart(kFour);
        // Only the second frame is expected, at 2 x 1; the 3 x 3 one before it must leave no
        // trace.
        PutFrame(w, {3, 3, std::vector<BYTE>(9, 1)});
        PutFrame(w, {2, 1, {3, 2}}).U8(';');
        variants.push_back({"last frame at its own size", w.Data(), Expected(2, 1, {3, 2}, kFour)});
    }
    {
        // Code size 3 over a 4-entry table: indices 4 to 7 have no colour.
        Frame frame{3, 1, {7, 1, 4}};
        // Code 4 is the clear code at code size 2, so indices 4 to 7 can only be written at size 3
        // or more.
        frame.codeSize = 3;
        FileBytes w = GifStart(kFour);
        PutFrame(w, frame).U8(';');
        variants.push_back(
            {"indices beyond the table are black", w.Data(), Expected(3, 1, {7, 1, 4}, kFour)});
    }
    {
        FileBytes w = GifStart(kFour);
        w.U8(0x21).U8(0xF9).U8(4).Fill(4).U8(0);  // a graphic control block is skipped
        w.U8(0x00).U8(0x13);                      // stray bytes between blocks
        PutFrame(w, {1, 1, {2}});
        w.U8(0xFF);  // ends the file like the trailer
        // If reading went on past 0xFF, this frame would replace the expected index 2 with 3.
        PutFrame(w, {1, 1, {3}});
        variants.push_back(
            {"extensions, stray bytes and 0xFF", w.Data(), Expected(1, 1, {2}, kFour)});
    }
    {
        FileBytes w = GifStart(kFour);
        PutFrame(w, {1, 2, {3, 3}});  // the file ends without a trailer
        variants.push_back({"no trailer", w.Data(), Expected(1, 2, {3, 3}, kFour)});
    }
    for (const Colours& table : {kFour, Colours{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}) {
        // Two indices, then the data ends: the rest of the image is index 0.
        GifCodePacker codes;
        // Clear, then index 3 twice, and no end code. That covers 2 of the 9 pixels and leaves 7
        // to index 0, which with kFour must be red and not zeroed memory.
        codes.Put(4, 3);
        codes.Put(3, 3);
        codes.Put(3, 3);
        FileBytes w = GifStart(table);
        w.U8(',').U16LE(0).U16LE(0).U16LE(3).U16LE(3).U8(0).U8(2);
        w.Bytes(ToGifSubBlocks(codes.Finish())).U8(';');
        variants.push_back(
            {table[0][0] == 0 ? "data cut short, colour 0 black" : "data cut short, colour 0 red",
             w.Data(), Expected(3, 3, {3, 3, 0, 0, 0, 0, 0, 0, 0}, table)});
    }
    {
        FileBytes w = GifStart(kFour);
        w.U8(';');
        variants.push_back({"no image block: an empty image", w.Data(), RgbaPicture{}});
    }
    TempFolder folder;
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Capturing starts before the load and anew for each variant, so a message is reported
        // under the file that caused it.
        MessageCapture messages;
        Loaded buffer(GifReader().Load(folder.Write("v.gif", variant.file).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->layout, kLayoutBgr);
        EXPECT_EQ(buffer->bitsPerPixel, 24);
        EXPECT_EQ(FirstDifference(variant.expected, PictureOf(*buffer)), "");
        EXPECT_TRUE(messages.Lines().empty());
    }
}

TEST(GifReader, CommentSubBlocksBecomeMetadata) {
    FileBytes w = GifStart(kFour);
    // Each sub-block becomes its own entry, so two comment extensions give three. The second
    // sub-block's 7 bytes are "sec", a zero and "ond", and its value ends at the zero.
    w.U8(0x21).U8(0xFE).U8(5).Text("first").U8(7).Text("sec").U8(0).Text("ond").U8(0);
    PutFrame(w, {1, 1, {0}});
    w.U8(0x21).U8(0xFE).U8(5).Text("third").U8(0).U8(';');
    TempFolder folder;
    Loaded buffer(GifReader().Load(folder.Write("c.gif", w.Data()).c_str()));
    ASSERT_TRUE(buffer);
    std::vector<std::string> keys, values;
    for (const auto& key : buffer->metadataKeys)
        keys.emplace_back(static_cast<LPCSTR>(key));
    for (const auto& value : buffer->metadataValues)
        values.emplace_back(static_cast<LPCSTR>(value));
    EXPECT_EQ(keys, (std::vector<std::string>{"Comment 0", "Comment 1", "Comment 2"}));
    EXPECT_EQ(values, (std::vector<std::string>{"first", "sec", "third"}));
}

TEST(GifReader, ToolMadeFilesMatchTheirSourcePicture) {
    RgbaPicture source = ReadNetpbm(ReaderFixture("netpbm/source.ppm"));
    ASSERT_EQ(source.width, 7);
    // The reader applies gamma to its colours, so the source must get it too; every fourth byte is
    // alpha and stays as it is.
    for (std::size_t i = 0; i < source.rgba.size(); ++i)
        if (i % 4 != 3)
            source.rgba[i] = Gamma(source.rgba[i]);
    for (const char* name : {"tool.gif", "tool-interlaced.gif"}) {
        SCOPED_TRACE(name);
        Loaded buffer(GifReader().Load(ReaderFixture(name).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(FirstDifference(source, PictureOf(*buffer)), "");
    }
    Loaded commented(GifReader().Load(ReaderFixture("tool-interlaced.gif").c_str()));
    ASSERT_EQ(commented->metadataValues.GetCount(), 1);
    EXPECT_STREQ(static_cast<LPCSTR>(commented->metadataValues.GetAt(0)), "made by pamtogif");
}

TEST(GifReader, RefusesFilesItCannotColourOrDecodeSilently) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The screen descriptor takes 7 bytes after the signature, so 6 are too few. Flags 0x81
    // promise 4 colours of 3 bytes, 12 in all, and only 5 follow.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not GIF", FileBytes().Text("GIT89a").Fill(7).Data()},
        {"short screen descriptor", FileBytes().Text("GIF89a").Fill(6).Data()},
        {"short global table",
         FileBytes().Text("GIF89a").U16LE(1).U16LE(1).U8(0x81).U16LE(0).Fill(5).Data()},
    };
    {
        FileBytes w = GifStart({});
        PutFrame(w, {1, 1, {0}}).U8(';');
        cases.push_back({"no colour table at all", w.Data()});
    }
    {
        // 65535 x 65535 pixels of 3 bytes pass the library's limit, even before a smaller frame.
        FileBytes w = GifStart(kFour);
        // That is about 12.9 billion bytes asked for by a file holding one index. The load must
        // fail here and not go on to the good frame.
        PutFrame(w, {0xFFFF, 0xFFFF, {0}});
        PutFrame(w, {1, 1, {0}}).U8(';');
        cases.push_back({"frame beyond the memory limit", w.Data()});
    }
    for (int codeSize : {1, 9, 12}) {
        FileBytes w = GifStart(kFour);
        w.U8(',').U16LE(0).U16LE(0).U16LE(1).U16LE(1).U8(0).U8(static_cast<unsigned>(codeSize));
        // One sub-block of two bytes, then the terminator, so the block is well formed apart from
        // its code size. Unlike data cut short, which is filled up with index 0, this must refuse
        // the file.
        w.U8(2).U8(0xFF).U8(0xFF).U8(0).U8(';');
        cases.push_back({codeSize == 1   ? "code size 1"
                         : codeSize == 9 ? "code size 9"
                                         : "code size 12",
                         w.Data()});
    }
    TempFolder folder;
    MessageCapture messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GifReader().Load(folder.Write("bad.gif", c.bytes).c_str()), nullptr);
    }
    EXPECT_EQ(GifReader().Load(folder.File("missing.gif").c_str()), nullptr);
    EXPECT_TRUE(messages.Lines().empty());
}

TEST(GifReader, SurvivesEveryTruncationAndRandomDamage) {
    std::vector<Bytes> originals = {ReadWholeFile(ReaderFixture("tool-interlaced.gif"))};
    std::size_t firstFrameEnd = 0;
    {
        std::vector<BYTE> indices(40 * 30);
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<BYTE>((i * 7 / 13) % 4);
        FileBytes w = GifStart(kFour);
        PutFrame(w, {40, 30, indices});
        // Taken before the second frame is added, so a cut at this length holds the header, the
        // global table and exactly one whole frame.
        firstFrameEnd = w.Size();
        PutFrame(w, {3, 2, {0, 1, 2, 3, 2, 1}, {}, true}).U8(';');
        originals.push_back(w.Data());
    }
    std::mt19937 random(11);
    MessageCapture messages;
    for (const Bytes& original : originals) {
        // Each length from 0 to one byte short is tried. The width check inside picks its file by
        // size, so the fixture must not be longer than firstFrameEnd, or it would be checked for
        // width 40 too.
        for (std::size_t keep = 0; keep < original.size(); ++keep) {
            Loaded buffer(GifReader().LoadFromMemory(original.data(), keep));
            // A file cut after a whole frame still gives that frame.
            if (original.size() > firstFrameEnd && keep == firstFrameEnd) {
                ASSERT_TRUE(buffer);
                EXPECT_EQ(buffer->width, 40);
            }
        }
        for (int round = 0; round < 150; ++round) {
            // A fresh copy each round keeps damage from adding up: at most three bytes differ from
            // the original.
            Bytes damaged = original;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random() % damaged.size()] = static_cast<BYTE>(random());
            // No result is required of a damaged file: a picture or null will do, as long as
            // nothing crashes and no message appears.
            Loaded buffer(GifReader().LoadFromMemory(damaged.data(), damaged.size()));
        }
    }
    EXPECT_TRUE(messages.Lines().empty());
}

}  // namespace
