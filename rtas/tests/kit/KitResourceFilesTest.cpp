// Resource files of the stand-in host: look-ups in the current file, the plug-in's byte-order procedure, handles
// that stay with the file until detached or released, and files that cannot be read.
#include "hosts/rtas/KitControl.h"
#include "hosts/rtas/toolbox/ResourceFileFormat.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Truncates any existing file and returns the name, so the call can feed straight into a path.
std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return name;
}

// Three PgTL resources with IDs 128 to 130, two of them named Kvss so that a name look-up must
// pick the first. A 40-byte cfrg is marked by the byte-order procedure. DITL, DLOG and STR#
// records exercise the host's conversion of known types.
std::vector<qorkit::StoredResource> sampleResources()
{
    return {
        {HostFourCC("PgTL"), 128, "Kvmm", {1, 2, 3}},
        {HostFourCC("PgTL"), 129, "Kvss", {4, 5}},
        {HostFourCC("cfrg"), 0, "", std::vector<uint8_t>(40, 0)},
        {HostFourCC("PgTL"), 130, "Kvss", {6}},
        // Stored big-endian, as every resource file stores them.
        {HostFourCC("DITL"), 128, "",
         {0, 1,                                          // two items
          0, 0, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40, 8, 3,  // static text at (10, 20, 30, 40), "abc" and a pad
          'a', 'b', 'c', 0,                              //
          0, 0, 0, 0, 0xFF, 0xFB, 1, 0x2C, 2, 0xBC, 3, 0xE8, 64, 2,  // a picture at (-5, 300, 700, 1000) ...
          1, 0x2C}},                                                 // ... of resource 300
        {HostFourCC("DLOG"), 128, "",
         {0, 1, 0, 2, 0, 100, 0, 200, 0, 5, 1, 0, 1, 0, 1, 2, 3, 4, 0, 128, 0}},
        {HostFourCC("STR#"), 128, "", {0, 2, 1, 'x', 1, 'y'}},
    };
}

// Reads the two bytes at offset at in the handle's block, in the processor's order. memcpy avoids
// an unaligned read.
int16_t word16(HostHandle handle, int at)
{
    int16_t value;
    std::memcpy(&value, *handle + at, sizeof value);
    return value;
}

// Counts calls to swapFirstByte. SetUp resets it, so each test counts from zero.
int gByteOrderCalls = 0;

// Returning 1 means the plug-in took the resource and the host leaves it as it is; returning 0
// leaves it to the host. For a cfrg it writes 0xEE into the first byte, which the test reads back
// to see that the procedure ran on the loaded block.
int32_t QOR_HOST_CALL swapFirstByte(uint32_t type, void* data, int32_t size)
{
    ++gByteOrderCalls;
    // The plug-in takes its string lists itself (and leaves them as stored).
    if (type == HostFourCC("STR#"))
        return 1;
    // A size below 1 skips the write, so an empty block is never touched.
    if (type != HostFourCC("cfrg") || size < 1)
        return 0;
    static_cast<uint8_t*>(data)[0] = 0xEE;
    return 1;
}

class KitResourceFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gByteOrderCalls = 0;
        // A file of each test's own: the tests of this program run in parallel processes in one folder.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Serialises the samples with the kit's own writer. Opening the file with swapFirstByte
        // makes it the current resource file, which the first test checks.
        path = writeFile("kit-resources-" + test + ".rsr", qorkit::writeResourceFile(sampleResources()));
        // Taken before the open, so TearDown can check that closing brings the count back to this
        // number.
        handlesBefore = QorKitLiveHandles();
        refNum = OpenResourceFile(path.c_str(), 1, swapFirstByte);
        ASSERT_GT(refNum, 0);
    }
    void TearDown() override
    {
        // refNum stays 0 if the open failed, and a test may reopen the file under a new number, so
        // only a positive number is closed.
        if (refNum > 0)
            CloseResFile(refNum);
        EXPECT_EQ(QorKitLiveHandles(), handlesBefore) << "closing a file frees the handles it kept";
        std::remove(path.c_str());
    }
    std::string path;
    int16_t refNum = 0;
    int32_t handlesBefore = 0;
};

TEST_F(KitResourceFiles, LooksUpByNumberNameAndPosition)
{
    EXPECT_EQ(CurResFile(), refNum);
    HostHandle byId = Get1Resource(HostFourCC("PgTL"), 129);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(GetHandleSize(byId), 2);
    EXPECT_EQ((*byId)[1], 5);
    EXPECT_EQ(Get1Resource(HostFourCC("PgTL"), 129), byId) << "the same resource is the same handle";

    // A length-prefixed name: the first byte, 4, is the count of characters that follow.
    const unsigned char name[] = "\x04Kvss";
    HostHandle byName = Get1NamedResource(HostFourCC("PgTL"), name);
    EXPECT_EQ(byName, byId) << "the first of that name";
    // Only the three PgTL entries are counted, out of the seven resources in the file.
    EXPECT_EQ(Count1Resources(HostFourCC("PgTL")), 3);
    // Positions count from 1 among PgTL entries in file order, so 3 is ID 130. Positions 0 and 4
    // below fall outside 1 to 3 and give null.
    HostHandle third = Get1IndResource(HostFourCC("PgTL"), 3);
    ASSERT_NE(third, nullptr);
    int16_t id = 0;
    uint32_t type = 0;
    unsigned char found[256] = {};
    GetResInfo(third, &id, &type, found);
    EXPECT_EQ(id, 130);
    EXPECT_EQ(type, HostFourCC("PgTL"));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(found) + 1, found[0]), "Kvss");

    EXPECT_EQ(Get1Resource(HostFourCC("PgTL"), 131), nullptr);
    EXPECT_EQ(ResError(), -192);
    EXPECT_EQ(Get1IndResource(HostFourCC("PgTL"), 0), nullptr);
    EXPECT_EQ(Get1IndResource(HostFourCC("PgTL"), 4), nullptr);
}

TEST_F(KitResourceFiles, TheByteOrderProcedureSeesEachResourceOnceAsItIsRead)
{
    HostHandle fragment = Get1Resource(HostFourCC("cfrg"), 0);
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(uint8_t((*fragment)[0]), 0xEE);
    // A second look-up returns the handle the file keeps, so the procedure is not called again and
    // the count stays 1.
    Get1Resource(HostFourCC("cfrg"), 0);
    EXPECT_EQ(gByteOrderCalls, 1);
}

// The types a host knows come in the processor's order, as a host's resource services deliver them, unless the
// plug-in's byte-order procedure took the resource.
TEST_F(KitResourceFiles, KnownTypesArriveInTheProcessorsOrder)
{
    // An item's rectangle words start four bytes into the item. The first item begins at 2, after
    // the count. The second begins at 20, after the first item's 14 bytes and its 4 bytes of text
    // and pad.
    HostHandle list = Get1Resource(HostFourCC("DITL"), 128);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(word16(list, 0), 1) << "two items";
    const int16_t first[] = {10, 20, 30, 40};
    const int16_t second[] = {-5, 300, 700, 1000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(word16(list, 2 + 4 + 2 * i), first[i]) << i;
        EXPECT_EQ(word16(list, 20 + 4 + 2 * i), second[i]) << i;
    }
    EXPECT_EQ(std::string(*list + 16, 3), "abc") << "texts stay as they are";
    EXPECT_EQ(word16(list, 20 + 14), 300) << "the picture's resource ID";

    // The 32-bit word at offset 14 equals 0x01020304 only if it arrived in the processor's order.
    HostHandle dialog = Get1Resource(HostFourCC("DLOG"), 128);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(word16(dialog, 0), 1);
    EXPECT_EQ(word16(dialog, 6), 200);
    EXPECT_EQ(word16(dialog, 8), 5) << "the definition ID";
    int32_t reference = 0;
    std::memcpy(&reference, *dialog + 14, sizeof reference);
    EXPECT_EQ(reference, 0x01020304);
    EXPECT_EQ(word16(dialog, 18), 128) << "the item list's ID";

    // The procedure returned 1 for STR#, so the count's bytes 0 and 2 stay in their stored order.
    HostHandle strings = Get1Resource(HostFourCC("STR#"), 128);
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(uint8_t((*strings)[0]), 0);
    EXPECT_EQ(uint8_t((*strings)[1]), 2) << "taken by the plug-in's procedure: left as stored";
    EXPECT_EQ(uint8_t((*Get1Resource(HostFourCC("PgTL"), 128))[0]), 1) << "a type the host does not know";
}

// A record that ends inside a field, or an item list that claims more than it holds, is converted no further than its
// bytes reach (AddressSanitizer watches the blocks, which are exactly the resource's size).
TEST_F(KitResourceFiles, ShortKnownResourcesAreConvertedOnlyAsFarAsTheyReach)
{
    // Closes the sample file so the same path can be rewritten with cut resources and reopened
    // without a byte-order procedure.
    CloseResFile(refNum);
    const std::vector<uint8_t> list = {0x7F, 0xFF, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 8, 9, 'x'};
    std::vector<qorkit::StoredResource> cut;
    // One DITL for each prefix length from 0 to 17, with the ID equal to the length, so every cut
    // point inside a field is read once.
    for (size_t size = 0; size <= list.size(); ++size)
        cut.push_back({HostFourCC("DITL"), int16_t(size), "", std::vector<uint8_t>(list.begin(), list.begin() + long(size))});
    // DLOG records of every length from 0 up to the 21 bytes of the sample dialog, all filled with
    // ones.
    for (size_t size = 0; size <= 21; ++size)
        cut.push_back({HostFourCC("DLOG"), int16_t(size), "", std::vector<uint8_t>(size, 1)});
    // A string list of a single byte, too short to hold even its count word.
    cut.push_back({HostFourCC("STR#"), 1, "", {1}});
    writeFile(path, qorkit::writeResourceFile(cut));
    refNum = OpenResourceFile(path.c_str(), 1, nullptr);
    ASSERT_GT(refNum, 0);
    for (size_t size = 0; size <= list.size(); ++size)
        ASSERT_NE(Get1Resource(HostFourCC("DITL"), int16_t(size)), nullptr) << size;
    HostHandle whole = Get1Resource(HostFourCC("DITL"), int16_t(list.size()));
    // The count is converted even though only one item fits, and conversion stops after that item.
    EXPECT_EQ(word16(whole, 0), 0x7FFF);
    EXPECT_EQ(word16(whole, 12), 4) << "the one item that fits";
    EXPECT_EQ(uint8_t((*whole)[14]), 8);
    for (size_t size = 0; size <= 21; ++size)
        ASSERT_NE(Get1Resource(HostFourCC("DLOG"), int16_t(size)), nullptr) << size;
    EXPECT_EQ(uint8_t((*Get1Resource(HostFourCC("STR#"), 1))[0]), 1);
}

TEST_F(KitResourceFiles, DetachedHandlesBelongToTheCallerReleasedOnesAreGone)
{
    HostHandle detached = Get1Resource(HostFourCC("PgTL"), 128);
    // Once detached, the handle is the caller's to dispose, and the next look-up reads a new
    // handle from the file.
    DetachResource(detached);
    HostHandle fresh = Get1Resource(HostFourCC("PgTL"), 128);
    EXPECT_NE(fresh, detached) << "a detached resource is read anew";
    EXPECT_EQ((*detached)[2], 3);
    DisposeHandle(detached);
    // MemError 0 shows that neither release failed, and TearDown's handle count shows nothing is
    // left behind.
    ReleaseResource(fresh);
    EXPECT_EQ(MemError(), 0);
}

TEST_F(KitResourceFiles, LookUpsSearchTheCurrentFileOnly)
{
    // File 0 is searched on its own, so the plug-in file's resource is not found through it.
    UseResFile(0);
    EXPECT_EQ(Get1Resource(HostFourCC("PgTL"), 128), nullptr);
    UseResFile(refNum);
    EXPECT_NE(Get1Resource(HostFourCC("PgTL"), 128), nullptr);
    // An unknown reference number sets -193 and leaves the current file as it was.
    UseResFile(999);
    EXPECT_EQ(ResError(), -193);
    EXPECT_EQ(CurResFile(), refNum);
}

TEST(KitResourceFileErrors, MissingAndDamagedFilesAreRefused)
{
    EXPECT_EQ(OpenResourceFile("no-such-file.rsr", 1, nullptr), -1);
    EXPECT_EQ(ResError(), -193);
    std::vector<uint8_t> bytes = qorkit::writeResourceFile(sampleResources());
    // Dropping one byte makes the file shorter than its last resource's data length, and the open
    // refuses it with -39.
    bytes.pop_back();  // the last resource's data is cut short
    const std::string path = writeFile("kit-damaged.rsr", bytes);
    EXPECT_EQ(OpenResourceFile(path.c_str(), 1, nullptr), -1);
    EXPECT_EQ(ResError(), -39);
    // Neither failed open leaves a file open.
    EXPECT_EQ(QorKitOpenResourceFiles(), 0);
    std::remove(path.c_str());
}

TEST(KitResourceFileFormat, RefusesInconsistentFiles)
{
    const std::vector<uint8_t> good = qorkit::writeResourceFile(sampleResources());
    ASSERT_TRUE(qorkit::parseResourceFile(good.data(), good.size()).has_value());
    // Each damaged copy breaks one rule: a byte trailing the last resource, a wrong first magic
    // byte, a count whose high byte is 0x7F, and an ID that no longer fits in 16 bits.
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> hugeCount = good;
    hugeCount[4] = 0x7F;
    std::vector<uint8_t> idOutOfRange = good;
    idOutOfRange[12] = 0x00;
    idOutOfRange[13] = 0x01;  // id 0x0001_0080
    for (const std::vector<uint8_t>* bytes : {&trailing, &badMagic, &hugeCount, &idOutOfRange})
        EXPECT_FALSE(qorkit::parseResourceFile(bytes->data(), bytes->size()).has_value());
    // Every proper prefix of a good file is refused, from empty up to one byte short.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(qorkit::parseResourceFile(good.data(), cut).has_value()) << cut << " bytes";
}

}  // namespace
