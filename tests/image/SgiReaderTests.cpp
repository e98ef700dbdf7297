// The SGI reader: verbatim and run-length files of 1 to 5 channels, 1- and 2-byte samples in
// both byte orders, rows it cannot read, and the "RGB" messages of damaged headers.
#include "image/sgi/SgiReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "image/core/ImageHandle.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;
// samples[z][y][x]
using Channels = std::vector<std::vector<std::vector<unsigned>>>;

// Builds SGI image files in memory from nested sample lists, loads them with SgiReader and
// compares the pixels and messages that come back. MakeSgi writes the header through Writer in the
// chosen byte order, then either plain samples or two row tables followed by rows from PutRleRow.
// Rows turns a loaded buffer back into byte lists for comparison. Damage tests patch a built file
// at offsets that follow from that layout. Tests fill the spec by position, as in {true, false, 1,
// 2, kGrey}, so its field order matters.
struct SgiSpec {
    bool bigEndian = true;
    bool runLength = false;
    unsigned bytesPerSample = 1;
    unsigned dim = 3;
    Channels channels;
    unsigned typeOverride = 0;  // a raw storage type, for damaged files
};

class Writer {
public:
    explicit Writer(bool bigEndian) : bigEndian_(bigEndian) {}
    void U16(unsigned v) { bigEndian_ ? w.U16BE(v) : w.U16LE(v); }
    void U32(DWORD v) { bigEndian_ ? w.U32BE(v) : w.U32LE(v); }
    // A size other than 2 writes one byte. The cast to void is needed because both arms of the
    // conditional must have the same type, and U16 returns nothing.
    void Sample(unsigned v, unsigned bytes) { bytes == 2 ? U16(v) : static_cast<void>(w.U8(v)); }
    FileBytes w;

private:
    bool bigEndian_;
};

// One run-length row: a repeat packet for each stretch of equal samples, literals otherwise.
void PutRleRow(Writer& out, const std::vector<unsigned>& row, unsigned bytes) {
    // A packet starts with a count in the low seven bits, hence the limit of 127; 0x80 marks
    // literals, and a zero count ends the row. The row 5, 5, 5, 1, 2 becomes 3, 5, then 0x82, 1,
    // 2, then 0. Counts are as wide as samples, so 2-byte files carry 2-byte counts.
    std::size_t x = 0;
    while (x < row.size()) {
        std::size_t same = 1;
        while (x + same < row.size() && row[x + same] == row[x] && same < 127)
            ++same;
        if (same >= 2) {
            out.Sample(static_cast<unsigned>(same), bytes);
            out.Sample(row[x], bytes);
            x += same;
            continue;
        }
        std::size_t literal = 1;
        // A literal stretch stops before two equal samples so that they can start a repeat packet:
        // 1, 2, 2 gives 0x81, 1, then 2, 2. The last sample has no successor and is taken without
        // comparing.
        while (x + literal < row.size() && literal < 127 &&
               (x + literal + 1 >= row.size() || row[x + literal] != row[x + literal + 1]))
            ++literal;
        out.Sample(static_cast<unsigned>(0x80 | literal), bytes);
        for (std::size_t i = 0; i < literal; ++i)
            out.Sample(row[x + i], bytes);
        x += literal;
    }
    out.Sample(0, bytes);
}

Bytes MakeSgi(const SgiSpec& spec) {
    const unsigned z = static_cast<unsigned>(spec.channels.size());
    const unsigned y = z ? static_cast<unsigned>(spec.channels[0].size()) : 0;
    const unsigned x = y ? static_cast<unsigned>(spec.channels[0][0].size()) : 0;
    Writer out(spec.bigEndian);
    out.U16(474);
    // The high byte tells run-length from verbatim and the low byte gives the sample size, so
    // 0x0102 is run-length with 2-byte samples. An override changes this field alone; the data is
    // still laid out by runLength and bytesPerSample.
    out.U16(spec.typeOverride ? spec.typeOverride
                              : (spec.runLength ? 0x100u : 0u) | spec.bytesPerSample);
    out.U16(spec.dim);
    out.U16(x);
    out.U16(y);
    out.U16(z);
    out.w.Fill(512 - 12);
    if (!spec.runLength) {
        for (const auto& channel : spec.channels)
            for (const auto& row : channel)
                for (unsigned v : row)
                    out.Sample(v, spec.bytesPerSample);
        return out.w.Data();
    }
    // Rows are encoded first because both tables, written ahead of the data, depend on the encoded
    // sizes. Rows of channel 0 come first, then those of channel 1, and so on.
    std::vector<Bytes> rows;
    for (const auto& channel : spec.channels) {
        for (const auto& row : channel) {
            Writer one(spec.bigEndian);
            PutRleRow(one, row, spec.bytesPerSample);
            rows.push_back(one.w.Data());
        }
    }
    // Two tables of 4 bytes per row lie between header and data. For kGrey with two rows the first
    // row starts at 512 + 16 = 528 and, being 5 bytes long, puts the second at 533.
    DWORD offset = 512 + 8 * static_cast<DWORD>(rows.size());
    for (const Bytes& row : rows) {
        out.U32(offset);
        offset += static_cast<DWORD>(row.size());
    }
    for (const Bytes& row : rows)
        out.U32(static_cast<DWORD>(row.size()));
    for (const Bytes& row : rows)
        out.w.Bytes(row);
    return out.w.Data();
}

// The buffer's pixels as A, B, G, R quadruples, bottom row first.
std::vector<Bytes> Rows(const ImageBuffer& buffer) {
    std::vector<Bytes> rows;
    for (LONG y = 0; y < buffer.height; ++y) {
        // Steps by stride but copies just width × 4 bytes, so padding stays out of the comparison.
        // The buffer must have 32 bits a pixel.
        const BYTE* row = buffer.pixels + static_cast<std::size_t>(y) * buffer.stride;
        rows.emplace_back(row, row + static_cast<std::size_t>(buffer.width) * 4);
    }
    return rows;
}

const Channels kGrey = {{{10, 20, 30}, {40, 50, 60}}};
const Channels kColour = {{{1, 2}}, {{3, 4}}, {{5, 6}}};

TEST(SgiReader, ReadsEveryStorageChannelCountAndByteOrder) {
    struct Variant {
        const char* name;
        SgiSpec spec;
        std::vector<Bytes> rows;  // A B G R per pixel, file's bottom row first
    };
    const std::vector<Bytes> grey = {{255, 10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30},
                                     {255, 40, 40, 40, 255, 50, 50, 50, 255, 60, 60, 60}};
    const std::vector<Bytes> colour = {{255, 5, 3, 1, 255, 6, 4, 2}};
    // Channels fill red, green, blue and alpha in turn, and alpha is 255 where the file has none.
    // The fifth channel lands on red again, so 9 replaces 1. A 2-byte sample is cut and not
    // rounded: 0x0080 gives 0.
    const std::vector<Variant> variants = {
        {"verbatim grey, big-endian", {true, false, 1, 2, kGrey}, grey},
        {"verbatim grey, little-endian", {false, false, 1, 2, kGrey}, grey},
        {"run-length grey, big-endian", {true, true, 1, 2, kGrey}, grey},
        {"run-length grey, little-endian", {false, true, 1, 2, kGrey}, grey},
        {"three channels are red, green, blue", {true, false, 1, 3, kColour}, colour},
        {"run-length colour", {true, true, 1, 3, kColour}, colour},
        {"two channels are grey and alpha",
         {true, false, 1, 3, {{{7, 8}}, {{100, 200}}}},
         {{100, 7, 7, 7, 200, 8, 8, 8}}},
        {"four channels carry alpha",
         {true, true, 1, 3, {{{1}}, {{2}}, {{3}}, {{4}}}},
         {{4, 3, 2, 1}}},
        {"a fifth channel overwrites the first",
         {true, false, 1, 3, {{{1}}, {{2}}, {{3}}, {{4}}, {{9}}}},
         {{4, 3, 2, 9}}},
        {"2-byte samples keep their high byte, big-endian",
         {true, false, 2, 3, {{{0x1234, 0xFF01}}, {{0x0080, 0x8000}}, {{0xABCD, 0}}}},
         {{255, 0xAB, 0x00, 0x12, 255, 0x00, 0x80, 0xFF}}},
        {"2-byte samples keep their high byte, little-endian run-length",
         {false, true, 2, 3, {{{0x1234, 0xFF01}}, {{0x0080, 0x8000}}, {{0xABCD, 0}}}},
         {{255, 0xAB, 0x00, 0x12, 255, 0x00, 0x80, 0xFF}}},
        {"long runs", {true, true, 1, 2, {{std::vector<unsigned>(300, 77)}}}, {[] {
             // A run of 300 exceeds one packet and is stored as repeats of 127, 127 and 46.
             Bytes row;
             for (int i = 0; i < 300; ++i)
                 row.insert(row.end(), {255, 77, 77, 77});
             return row;
         }()}},
    };
    TempFolder folder;
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        MessageCapture messages;
        Loaded buffer(SgiReader().Load(folder.Write("v.rgb", MakeSgi(variant.spec)).c_str()));
        ASSERT_TRUE(buffer) << testing::PrintToString(messages.Lines());
        EXPECT_EQ(buffer->layout, kLayoutAbgr);
        EXPECT_EQ(buffer->bitsPerPixel, 32);
        EXPECT_EQ(Rows(*buffer), variant.rows);
        EXPECT_TRUE(messages.Lines().empty());
    }
}

// Offsets of a run-length file's tables, for damaging single rows.
constexpr std::size_t kRowStart = 512;

void Put32BE(Bytes& bytes, std::size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (24 - 8 * i));
}

TEST(SgiReader, RowsItCannotReadKeepThePreviousSamples) {
    // Grey, 3 rows of 2: row 1 is damaged in each case and must repeat row 0.
    const Channels channels = {{{1, 2}, {3, 4}, {5, 6}}};
    const Bytes good = MakeSgi({true, true, 1, 2, channels});
    // Three rows give a start table at 512 and a size table at 524, so adding 4 to either reaches
    // the entry of row 1. Rows take 4 bytes each from 536 and the file ends at 548; a start of 546
    // therefore runs 2 bytes past the end.
    const std::size_t sizes = kRowStart + 3 * 4;
    struct Case {
        const char* name;
        std::size_t at;
        DWORD value;
    };
    const std::vector<Case> cases = {
        {"row longer than the work buffer", sizes + 4, 1000},
        {"row starting beyond the file", kRowStart + 4, 0x7FFFFFF0},
        {"row running past the end of the file", kRowStart + 4,
         static_cast<DWORD>(good.size() - 2)},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        Put32BE(bytes, c.at, c.value);
        Loaded buffer(SgiReader().Load(folder.Write("r.rgb", bytes).c_str()));
        ASSERT_TRUE(buffer);
        const std::vector<Bytes> rows = Rows(*buffer);
        EXPECT_EQ(rows[1], rows[0]);
        // Row 2 must still decode, which shows that one bad row does not end the load.
        EXPECT_EQ(rows[2], (Bytes{255, 5, 5, 5, 255, 6, 6, 6}));
    }
    // A row that expands to more samples than the width stops at the width.
    Bytes bytes = good;
    const std::size_t rowZero = kRowStart + 6 * 4;
    // Replaces the count 0x82, two literals, by a repeat of the sample 1 behind it. Storing more
    // than the width of 2 would write outside the row.
    bytes[rowZero] = 0x7F;  // repeat 127 times
    Loaded buffer(SgiReader().Load(folder.Write("w.rgb", bytes).c_str()));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(Rows(*buffer)[0], (Bytes{255, 1, 1, 1, 255, 1, 1, 1}));
}

TEST(SgiReader, RowsAndChannelsBeyondTheFileAreNotRead) {
    // 65535 rows of 65535 channels stated, two rows of one channel stored: the rest are
    // unreadable rows, which a load must pass over without trying each of them.
    FileBytes w;
    // The stated size makes 65535 × 65535, about 4.29 billion, channel rows. Just rows 0 and 1 of
    // the red channel are stored, so green, blue and alpha stay 0, and later rows repeat the
    // samples of row 1.
    w.U16BE(474).U16BE(1).U16BE(3).U16BE(2).U16BE(0xFFFF).U16BE(0xFFFF).Fill(512 - 12);
    w.U8(11).U8(12).U8(21).U8(22);
    TempFolder folder;
    Loaded buffer(SgiReader().Load(folder.Write("many.rgb", w.Data()).c_str()));
    ASSERT_TRUE(buffer);
    const std::vector<Bytes> rows = Rows(*buffer);
    ASSERT_EQ(rows.size(), 0xFFFFu);
    EXPECT_EQ(rows[0], (Bytes{0, 0, 0, 11, 0, 0, 0, 12}));
    EXPECT_EQ(rows[1], (Bytes{0, 0, 0, 21, 0, 0, 0, 22}));
    EXPECT_EQ(rows.back(), rows[1]);
}

TEST(SgiReader, AnEndlessStreamIsReadOnlyAsFarAsTheImageUses) {
    // A verbatim 4 × 2 grey image on a pipe that never ends: the reader takes its 520 bytes
    // and stops, where reading the whole stream would take all 64 MiB the writer offers.
    FileBytes w;
    w.U16BE(474).U16BE(1).U16BE(2).U16BE(4).U16BE(2).U16BE(1).Fill(512 - 12);
    w.U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8);
    TempFolder folder;
    const std::string path = folder.File("endless.sgi");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Once the reader closes the pipe, a further write raises SIGPIPE, which by default ends the
    // process. Ignored, it makes write return -1 and the loop stops.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    // Writing needs its own thread because opening a pipe for writing blocks until a reader opens
    // it, which happens inside Load. If Load did not open the path, the join below would wait
    // forever.
    std::thread writer([&] {
        const int pipe = open(path.c_str(), O_WRONLY);
        if (pipe < 0)
            return;
        std::vector<BYTE> bytes = w.Data();
        bytes.resize(1 << 16, 0);
        while (written < (std::size_t{64} << 20)) {
            const ssize_t put = write(pipe, bytes.data(), bytes.size());
            if (put <= 0)
                break;
            written += static_cast<std::size_t>(put);
            bytes.assign(1 << 16, 0);
        }
        close(pipe);
    });
    Loaded buffer(SgiReader().Load(path.c_str()));
    // Join comes before the first assertion, since an early return would destroy a running thread
    // and end the process. It also makes the plain variable written readable here without a lock.
    writer.join();
    std::signal(SIGPIPE, previous);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(Rows(*buffer)[1], (Bytes{255, 5, 5, 5, 255, 6, 6, 6, 255, 7, 7, 7, 255, 8, 8, 8}));
    // The limit is far above 520 bytes because the pipe and buffered reading take in more than the
    // image uses.
    EXPECT_LT(written, std::size_t{8} << 20);
}

TEST(SgiReader, ToolMadeFilesMatchTheirSourcePicture) {
    // These fixtures do not come from MakeSgi, so a misreading of the format shared by MakeSgi and
    // the reader would show here.
    const RgbaPicture colour = ReadNetpbm(ReaderFixture("netpbm/source.ppm"));
    const RgbaPicture grey = ReadNetpbm(ReaderFixture("netpbm/source.pgm"));
    const std::vector<std::pair<const char*, const RgbaPicture*>> files = {
        {"tool-verbatim.sgi", &colour}, {"tool-rle.sgi", &colour}, {"tool-grey-rle.sgi", &grey}};
    for (const auto& [name, expected] : files) {
        SCOPED_TRACE(name);
        Loaded buffer(SgiReader().Load(ReaderFixture(name).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(FirstDifference(*expected, PictureOf(*buffer)), "");
    }
}

TEST(SgiReader, OneChannelFileLoadsAsGreyBgrThroughTheHandle) {
    TempFolder folder;
    const std::string path = folder.Write("scan.bw", MakeSgi({true, false, 1, 2, kGrey}));
    FileImage* image = new FileImage(path.c_str());
    // The test takes a reference by hand and gives it up through Release at the end, in place of
    // delete.
    ++image->refCount;
    ASSERT_NE(image->buffer, nullptr);
    EXPECT_EQ(image->buffer->layout, kLayoutBgr);
    EXPECT_EQ(image->buffer->bitsPerPixel, 24);
    EXPECT_EQ((Bytes(image->buffer->pixels, image->buffer->pixels + 3)), (Bytes{10, 10, 10}));
    image->Release();
}

TEST(SgiReader, RefusesDamagedHeadersWithItsMessage) {
    const std::string rgb = "ZELImage: RGB|";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;  // "" for none
    };
    Bytes badMagic = MakeSgi({true, false, 1, 2, kGrey});
    // The magic 474 is 0x01DA, stored as 01 DA in this big-endian file. With the second byte
    // changed, the message shows the pair read low byte first, as db01.
    badMagic[1] = 0xDB;
    const Bytes runLength = MakeSgi({true, true, 1, 2, kGrey});
    // The short header is cut from the file with the bad magic, so its message proves that the
    // length is checked first. With two rows, starts fill bytes 512 to 519 and sizes 520 to 527;
    // cutting at 516 and 524 ends inside each table.
    const std::vector<Case> cases = {
        {"short header", Bytes(badMagic.begin(), badMagic.begin() + 100),
         rgb + "iopen: error on read of image header\n"},
        {"bad magic", badMagic, rgb + "iopen: bad magic in image file db01\n"},
        {"short row starts", Bytes(runLength.begin(), runLength.begin() + 516),
         rgb + "iopen: error on read of rowstart\n"},
        {"short row sizes", Bytes(runLength.begin(), runLength.begin() + 524),
         rgb + "iopen: error on read of rowsize\n"},
        {"x size 0", MakeSgi({true, false, 1, 2, {{{}}}}), ""},
        {"y size 0", MakeSgi({true, false, 1, 2, {{}}}), ""},
        {"storage type 2", MakeSgi({true, false, 1, 2, kGrey, 0x0201}),
         rgb + "getrow: weird image type\n"},
        {"dimension 4", MakeSgi({true, false, 1, 4, kGrey}), rgb + "img_seek: weird dim\n"},
        {"3-byte samples", MakeSgi({true, false, 1, 2, kGrey, 0x0003}),
         rgb + "getrow: weird bpp\n"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        EXPECT_EQ(SgiReader().Load(folder.Write("bad.rgb", c.bytes).c_str()), nullptr);
        EXPECT_EQ(messages.Lines(), c.message.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.message});
    }
    // One capture covers both loads, so a single expected line also proves that the folder added
    // none.
    MessageCapture messages;
    const std::string missing = folder.File("missing.rgb");
    EXPECT_EQ(SgiReader().Load(missing.c_str()), nullptr);
    EXPECT_EQ(SgiReader().Load(folder.Path().c_str()), nullptr);  // a folder: silently
    EXPECT_EQ(messages.Lines(), std::vector<std::string>{rgb + "iopen: error opening image file '" +
                                                         missing + "'\n"});
}

TEST(SgiReader, SurvivesEveryTruncationAndRandomDamage) {
    const std::vector<Bytes> originals = {
        ReadWholeFile(ReaderFixture("tool-rle.sgi")),
        MakeSgi({false, true, 2, 3, {{{1, 2, 3}, {4, 4, 4}}, {{9, 9, 9}, {0, 1, 0}}}}),
    };
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(9);
    for (const Bytes& original : originals) {
        // Tries each shorter length from 0 up. Whether a buffer comes back is left open, as a cut
        // file may still load; what counts is that the load returns and shows at most one message.
        for (std::size_t keep = 0; keep < original.size(); ++keep) {
            MessageCapture messages;
            Loaded buffer(SgiReader().LoadFromMemory(original.data(), keep));
            EXPECT_LE(messages.Lines().size(), 1u);
        }
        for (int round = 0; round < 150; ++round) {
            Bytes damaged = original;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random() % damaged.size()] = static_cast<BYTE>(random());
            MessageCapture messages;
            Loaded buffer(SgiReader().LoadFromMemory(damaged.data(), damaged.size()));
            EXPECT_LE(messages.Lines().size(), 1u);
        }
    }
}

}  // namespace
