// The viewer session file of the stand-in host: the frame broker's records survive a write and a
// read, a damaged file gives a reason and no records, and a failed write keeps the former file.
#include "host/SessionFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hostapi/module/ModuleManager.h"
#include "platform/kernel/WholeFile.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives each test a folder of its own under the system's temporary folder, and a fixed set of
// records to write, encode or damage.
class SessionFileTests : public HostTest {
protected:
    void SetUp() override {
        // The test's name keeps the tests of one run apart, so that they can all use the same file
        // name inside their folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("annovex-session-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // Removes whatever is inside as well, including the folder that the failed-write test puts
        // where the temporary file would go.
        std::filesystem::remove_all(folder_);
        HostTest::TearDown();
    }
    // Picked for their edges: the first and third differ only in their last number, so a lookup
    // has to use it; the second has no data; the third has 300 bytes, more than a one-byte count
    // can hold.
    std::vector<SessionRecordEntry> SampleRecords() const {
        return {{kSessionDataRecordKey, 0, 0x300, {1, 2, 3}},
                {kOldMarkupRecordKey, 0, 0x300, {}},
                {kSessionDataRecordKey, 0, 0x301, std::vector<BYTE>(300, 0xAB)}};
    }
    std::filesystem::path folder_;
};

TEST_F(SessionFileTests, FrameBrokerRecordsSurviveAWriteAndARead) {
    host_.Frame().ReplaceSessionRecords(SampleRecords());
    const std::string path = (folder_ / "viewer.session").string();
    std::string error;
    ASSERT_TRUE(WriteSessionFile(path, host_.Frame().AllSessionRecords(), error)) << error;
    // A successful write leaves only the finished file under its real name.
    EXPECT_FALSE(std::filesystem::exists(whole_file::TemporaryPath(path)));

    // host_ still has the records in memory, so a second host is used: what it holds can only have
    // come from the file.
    StandInHost reopened;
    const SessionDecodeResult read = ReadSessionFile(path);
    ASSERT_TRUE(read.ok) << read.error;
    reopened.Frame().ReplaceSessionRecords(read.records);
    // The record without data counts too; a reader that dropped it would give 2.
    EXPECT_EQ(reopened.Frame().SessionRecordCount(), 3u);
    EXPECT_EQ(reopened.Frame().SessionRecord(kSessionDataRecordKey, 0x300),
              (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(reopened.Frame().SessionRecord(kOldMarkupRecordKey, 0x300), std::vector<BYTE>{});
    EXPECT_EQ(reopened.Frame().SessionRecord(kSessionDataRecordKey, 0x301),
              std::vector<BYTE>(300, 0xAB));
}

TEST_F(SessionFileTests, DamagedBytesGiveAReasonAndNoRecords) {
    const std::vector<BYTE> good = EncodeSession(SampleRecords());
    // Overwrites the four bytes of the record count at offset 8, lowest byte first: a count of 4
    // becomes 04 00 00 00. The rest of the file stays good.
    auto withCount = [&](ULONG count) {
        std::vector<BYTE> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[8 + static_cast<size_t>(i)] = static_cast<BYTE>(count >> (8 * i));
        }
        return bytes;
    };
    std::vector<BYTE> longRecord = good;
    // Turns a count of 3 into 255. More than 300 bytes still follow, so this record fits but
    // swallows the headers after it. The next header is then read from the run of 0xAB bytes, and
    // the byte count found there is far past the end.
    longRecord[8 + 4 + 24] = 0xFF;  // the first record's byte count, low byte
    std::vector<BYTE> trailing = good;
    trailing.push_back(0);
    std::vector<BYTE> wrongMagic = good;
    wrongMagic[0] = 'X';
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        const char* reason;
    };
    // Ten bytes hold the first eight and only half of the count. The huge count is refused as more
    // than the bytes could hold, while a count of 4 gets past that check, helped by the 300-byte
    // record, and fails only when the data runs out at record 3, counted from 0.
    const Case cases[] = {
        {"empty", {}, "not a session file"},
        {"wrong magic", wrongMagic, "not a session file"},
        {"no count", std::vector<BYTE>(good.begin(), good.begin() + 10), "record count"},
        {"huge count", withCount(0xFFFFFFFFu), "fewer records"},
        {"one record more", withCount(4), "ends inside record 3"},
        {"record past the end", longRecord, "longer than the file"},
        {"trailing byte", trailing, "after its last record"},
    };
    for (const auto& c : cases) {
        const SessionDecodeResult result = DecodeSession(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_THAT(result.error, HasSubstr(c.reason)) << c.what;
        EXPECT_THAT(result.records, IsEmpty()) << c.what;
    }
}

TEST_F(SessionFileTests, EveryTruncationIsRefused) {
    const std::vector<BYTE> good = EncodeSession(SampleRecords());
    // The whole must decode first; otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(DecodeSession(good.data(), good.size()).ok);
    for (size_t size = 0; size < good.size(); ++size) {
        // A copy of exactly that size, so a read past it is caught by the sanitizers.
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(size));
        const SessionDecodeResult result = DecodeSession(cut.data(), cut.size());
        EXPECT_FALSE(result.ok) << size;
        // Late cuts leave the first two records complete, yet even those must not be handed out.
        EXPECT_THAT(result.records, IsEmpty()) << size;
    }
}

TEST_F(SessionFileTests, FailedWriteKeepsTheFormerFile) {
    const std::string path = (folder_ / "viewer.session").string();
    std::string error;
    ASSERT_TRUE(WriteSessionFile(path, SampleRecords(), error)) << error;
    const auto before = std::filesystem::file_size(path);
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(whole_file::TemporaryPath(path));
    // Writes an empty list, whose file would be shorter, so the unchanged size below shows that
    // the former file was not replaced.
    EXPECT_FALSE(WriteSessionFile(path, {}, error));
    EXPECT_THAT(error, HasSubstr("cannot create"));
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_TRUE(ReadSessionFile(path).ok);
    EXPECT_FALSE(ReadSessionFile((folder_ / "missing").string()).ok);
}

}  // namespace
}  // namespace host::testing
