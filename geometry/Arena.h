#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Allocation policy of the geometry model, and with it of the whole Open:
//
// - Points, mesh vertices, edges, triangles and normals live in arenas owned
//   by their cloud or mesh: large blocks, each object constructed in place,
//   never deleted one by one. Their addresses never change while the owner
//   lives; freeing them is dropping the blocks.
// - Out of memory is an exception: every allocation throws std::bad_alloc
//   when it cannot be had. Nothing in the geometry or document code catches
//   it (no part of a half-read file is kept silently); it leaves the Open,
//   whose caller reports "Not enough memory" and keeps what it had before.
//
// The objects stored here must be trivially destructible: nothing runs when
// a block goes.

// One block of raw memory of `bytes`, aligned to `alignment` (a power of two);
// throws std::bad_alloc.
void* AllocateArenaBlock(std::size_t bytes, std::size_t alignment);
void FreeArenaBlock(void* block);

// Gives the memory that the heap keeps after frees back to the system: the
// reading threads' scratch buffers are freed into heaps of their own, which
// would otherwise stay as large as at the peak of an Open for the life of the
// viewer; so would the bins a software rasteriser frees after a frame.
void ReleaseFreedMemory();

// Objects of one type in blocks of kBlockBytes aligned to kBlockBytes: element
// i is found from its index by arithmetic, and from an element's address the
// owner and the block's number, recorded at the block's start, are found by
// masking the address. Mesh elements use this to reach their mesh, and to
// learn their own index, without a field of their own.
template <class T>
class ElementArena {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");

  public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    explicit ElementArena(const void* owner) : owner(owner) {}
    ~ElementArena() { Clear(); }
    ElementArena(const ElementArena&) = delete;
    ElementArena& operator=(const ElementArena&) = delete;

    std::size_t GetCount() const { return count; }

    T& operator[](std::size_t i) const {
        return *reinterpret_cast<T*>(blocks[i / kPerBlock] + kFirstOffset +
                                     (i % kPerBlock) * sizeof(T));
    }
    T* At(std::size_t i) const { return &(*this)[i]; }

    // Room for n more elements at the end; gives the index of the first. The
    // caller constructs each of them (placement new) before reading it.
    std::size_t Extend(std::size_t n) {
        const std::size_t first = count;
        const std::size_t needed = (count + n + kPerBlock - 1) / kPerBlock;
        blocks.reserve(needed);
        while (blocks.size() < needed) {
            auto* block = static_cast<unsigned char*>(AllocateArenaBlock(kBlockBytes, kBlockBytes));
            new (block) BlockHeader{owner, blocks.size()};
            blocks.push_back(block);
        }
        count += n;
        return first;
    }

    template <class... Args>
    T& Emplace(Args&&... args) {
        const std::size_t i = Extend(1);
        return *new (At(i)) T(std::forward<Args>(args)...);
    }

    void Clear() {
        for (unsigned char* block : blocks) {
            FreeArenaBlock(block);
        }
        blocks.clear();
        count = 0;
    }

    // The owner given to the arena that holds element.
    static const void* OwnerOf(const T* element) { return HeaderOf(element).owner; }
    // Element's index in the arena that holds it.
    static std::size_t IndexOf(const T* element) {
        const auto offset = reinterpret_cast<std::uintptr_t>(element) & (kBlockBytes - 1);
        return HeaderOf(element).number * kPerBlock + (offset - kFirstOffset) / sizeof(T);
    }

  private:
    struct BlockHeader {
        const void* owner;
        std::size_t number;
    };

    static const BlockHeader& HeaderOf(const T* element) {
        const auto base = reinterpret_cast<std::uintptr_t>(element) & ~(kBlockBytes - 1);
        return *reinterpret_cast<const BlockHeader*>(base);
    }

    static constexpr std::size_t kFirstOffset =
        (sizeof(BlockHeader) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr std::size_t kPerBlock = (kBlockBytes - kFirstOffset) / sizeof(T);

    const void* owner;
    std::vector<unsigned char*> blocks;
    std::size_t count = 0;
};

// Objects of several sizes one after another in blocks, for the points of a
// cloud: each allocation comes after the one before it in the same block, or
// at the start of a new block when it does not fit.
class ByteArena {
  public:
    static constexpr std::size_t kDefaultBlockBytes = std::size_t{256} << 10;

    explicit ByteArena(std::size_t blockBytes = kDefaultBlockBytes) : blockBytes(blockBytes) {}
    ~ByteArena() { Clear(); }
    ByteArena(ByteArena&& other) noexcept;
    ByteArena& operator=(ByteArena&& other) noexcept;
    ByteArena(const ByteArena&) = delete;
    ByteArena& operator=(const ByteArena&) = delete;

    // size bytes aligned to 8 (size at most the block size).
    void* Allocate(std::size_t size) {
        size = (size + 7) & ~std::size_t{7};
        if (size > left) {
            NewBlock();
        }
        void* at = next;
        next += size;
        left -= size;
        return at;
    }

    // Takes over every block of other, which is left empty.
    void Adopt(ByteArena&& other);
    void Clear();
    std::size_t GetBlockCount() const { return blocks.size(); }

  private:
    void NewBlock();

    std::size_t blockBytes;
    std::vector<unsigned char*> blocks;
    unsigned char* next = nullptr;
    std::size_t left = 0;
};
