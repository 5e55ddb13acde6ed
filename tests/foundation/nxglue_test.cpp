/*
 * Checks the physics glue: the text of its messages, and a write buffer whose bytes a reader takes
 * back in the same order. The buffer's growth is checked by exact sizes, and its failure by what
 * it still holds afterwards.
 */
#include "foundation/memstream.h"
#include "foundation/nxglue.h"

#include "tests/support/matchers.h"

using testing::HasSubstr;

TEST(OutputStream, WritesOneDebuggerLineForEachMessage)
{
    nx::OutputStream stream;
    const std::string written = standardErrorOf([&] {
        // The percent sign has to come out as it is, so the message cannot be serving as a format
        // string.
        stream.reportError(NXE_INVALID_PARAMETER, "100% wrong", "a.cpp", 12);
        EXPECT_EQ(stream.reportAssertViolation("x > 0", "b.cpp", 34), 2);
        stream.print("");
    });
    EXPECT_EQ(written,
              "NXERROR a.cpp : 12 : 100% wrong\nNXASSERT b.cpp : 34 : x > 0\nNXMESSAGE \n");
}

TEST(MemoryStream, GrowsTo4096BytesBeyondWhatIsNeeded)
{
    const std::string block(4096, 'b');
    nx::MemoryWriteBuffer buffer;
    buffer.storeBuffer(block.data(), 0);
    EXPECT_EQ(buffer.data, nullptr);

    buffer.storeByte('a').storeBuffer(block.data(), 4096);
    // The first byte made room for 1 + 4096. The block fills that exactly, so there was no second
    // growth.
    EXPECT_EQ(buffer.maxSize, 4097u);

    buffer.storeByte('c');
    EXPECT_EQ(buffer.maxSize, 4098u + 4096);
    EXPECT_EQ(std::string(buffer.data, buffer.data + buffer.usedSize), 'a' + block + 'c');
}

TEST(MemoryStream, ReadsBackUnalignedValues)
{
    nx::MemoryWriteBuffer written;
    written.storeByte(1).storeWord(2).storeDword(3).storeFloat(4.5f).storeDouble(6.25);
    // 1 + 2 + 4 + 4 + 8 bytes without padding, so the word already starts at the odd offset 1.
    EXPECT_EQ(written.usedSize, 19u);

    const nx::MemoryReadBuffer read(written.data);
    EXPECT_EQ(read.readByte(), 1);
    EXPECT_EQ(read.readWord(), 2);
    EXPECT_EQ(read.readDword(), 3u);
    EXPECT_EQ(read.readFloat(), 4.5f);
    EXPECT_EQ(read.readDouble(), 6.25);
}

TEST(MemoryStream, ThrowsAndKeepsItsBytesWhenItCannotGrow)
{
    struct SmallHeap : nx::CHeap {
        static void* allocate(NxU32 size) { return size < 5000 ? std::malloc(size) : nullptr; }
    };
    nx::BasicWriteBuffer<SmallHeap> buffer;
    // Asks for 4 + 4096 = 4100 bytes, which this heap still grants.
    buffer.storeDword(42);

    // Too much for the heap; past 32 bits with the spare bytes; past 32 bits without them.
    for (const NxU32 size : {5000u, 0xFFFFF000u, 0xFFFFFFFFu}) {
        // In 32 bits, 4 + 0xFFFFF000 + 4096 would wrap round to 4, a size that the heap would
        // grant.
        EXPECT_THAT(failureOf([&] { buffer.storeBuffer(&buffer, size); }),
                    HasSubstr("cannot grow"));
        EXPECT_EQ(buffer.usedSize, 4u);
        EXPECT_EQ(buffer.maxSize, 4100u);
        EXPECT_EQ(nx::MemoryReadBuffer(buffer.data).readDword(), 42u);
    }
}
