// Streams over memory, which carry a cooked mesh from the cooker to the physics runtime.
// Values are stored as their raw bytes, without alignment.
#pragma once

#include "foundation/core.h"

#include <NxPhysics.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace nx {

/// Collects what is stored in one growing block from `Heap`. It cannot be read through.
template <class Heap>
class BasicWriteBuffer : public NxStream {
public:
    BasicWriteBuffer() = default;
    BasicWriteBuffer(const BasicWriteBuffer&) = delete;
    BasicWriteBuffer& operator=(const BasicWriteBuffer&) = delete;

    ~BasicWriteBuffer() override
    {
        if (data)
            Heap::free(data);
    }

    NxU8 readByte() const override { return 0; }
    NxU16 readWord() const override { return 0; }
    NxU32 readDword() const override { return 0; }
    NxF32 readFloat() const override { return 0; }
    NxF64 readDouble() const override { return 0; }
    void readBuffer(void*, NxU32) const override {}

    NxStream& storeByte(NxU8 value) override { return storeBuffer(&value, sizeof value); }
    NxStream& storeWord(NxU16 value) override { return storeBuffer(&value, sizeof value); }
    NxStream& storeDword(NxU32 value) override { return storeBuffer(&value, sizeof value); }
    NxStream& storeFloat(NxF32 value) override { return storeBuffer(&value, sizeof value); }
    NxStream& storeDouble(NxF64 value) override { return storeBuffer(&value, sizeof value); }

    /// Throws `ccor::Exception`, and keeps what it holds, if the block cannot grow.
    NxStream& storeBuffer(const void* buffer, NxU32 size) override
    {
        if (size == 0)
            return *this;
        if (const std::uint64_t needed = std::uint64_t{usedSize} + size; needed > maxSize)
            grow(needed + SPARE_BYTES);
        std::memcpy(data + usedSize, buffer, size);
        usedSize += size;
        return *this;
    }

    NxU32 usedSize = 0;
    NxU32 maxSize = 0;
    /// Null while `maxSize` is 0.
    NxU8* data = nullptr;

private:
    static constexpr NxU32 SPARE_BYTES = 4096;

    void grow(std::uint64_t newSize)
    {
        const bool fits = newSize <= std::numeric_limits<NxU32>::max();
        void* block = fits ? Heap::allocate(static_cast<NxU32>(newSize)) : nullptr;
        if (!block) {
            throw ccor::Exception("A memory stream cannot grow to %llu bytes!",
                                  static_cast<unsigned long long>(newSize));
        }
        if (data) {
            std::memcpy(block, data, usedSize);
            Heap::free(data);
        }
        data = static_cast<NxU8*>(block);
        maxSize = static_cast<NxU32>(newSize);
    }
};

struct CHeap {
    static void* allocate(NxU32 size) { return std::malloc(size); }
    static void free(void* block) { std::free(block); }
};

using MemoryWriteBuffer = BasicWriteBuffer<CHeap>;

/// Reads bytes that it does not own and whose end it does not know. Stores do nothing.
class MemoryReadBuffer : public NxStream {
public:
    explicit MemoryReadBuffer(const NxU8* data) : cursor(data) {}

    NxU8 readByte() const override { return read<NxU8>(); }
    NxU16 readWord() const override { return read<NxU16>(); }
    NxU32 readDword() const override { return read<NxU32>(); }
    NxF32 readFloat() const override { return read<NxF32>(); }
    NxF64 readDouble() const override { return read<NxF64>(); }

    void readBuffer(void* buffer, NxU32 size) const override
    {
        if (size > 0)
            std::memcpy(buffer, cursor, size);
        cursor += size;
    }

    NxStream& storeByte(NxU8) override { return *this; }
    NxStream& storeWord(NxU16) override { return *this; }
    NxStream& storeDword(NxU32) override { return *this; }
    NxStream& storeFloat(NxF32) override { return *this; }
    NxStream& storeDouble(NxF64) override { return *this; }
    NxStream& storeBuffer(const void*, NxU32) override { return *this; }

    mutable const NxU8* cursor;

private:
    template <class T>
    T read() const
    {
        T value;
        readBuffer(&value, sizeof value);
        return value;
    }
};

} // namespace nx
