/*
 * Supplies aligned raw blocks and the parts of ByteArena that own them. The arena hands out memory
 * between next and left in its newest block, and each block must have exactly one owner, since
 * Clear frees them all.
 */
#include "geometry/Arena.h"

#include <malloc.h>

#include <cstdlib>

void* AllocateArenaBlock(std::size_t bytes, std::size_t alignment) {
    // aligned_alloc wants a multiple of the alignment: 100 bytes at alignment 64 become 128.
    void* block = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void FreeArenaBlock(void* block) {
    std::free(block);
}

void ReleaseFreedMemory() {
    malloc_trim(0);
}

ByteArena::ByteArena(ByteArena&& other) noexcept
    : blockBytes(other.blockBytes),
      blocks(std::move(other.blocks)),
      next(other.next),
      left(other.left) {
    // Without this reset other could still hand out memory from blocks it no longer owns.
    other.blocks.clear();
    other.next = nullptr;
    other.left = 0;
}

ByteArena& ByteArena::operator=(ByteArena&& other) noexcept {
    if (this != &other) {
        Clear();
        blockBytes = other.blockBytes;
        blocks = std::move(other.blocks);
        next = other.next;
        left = other.left;
        other.blocks.clear();
        other.next = nullptr;
        other.left = 0;
    }
    return *this;
}

void ByteArena::Adopt(ByteArena&& other) {
    blocks.insert(blocks.end(), other.blocks.begin(), other.blocks.end());
    other.blocks.clear();
    other.next = nullptr;
    other.left = 0;
    // What is left of this arena's last block stays unused: new objects go
    // after the adopted ones.
    next = nullptr;
    left = 0;
}

void ByteArena::Clear() {
    for (unsigned char* block : blocks) {
        FreeArenaBlock(block);
    }
    blocks.clear();
    next = nullptr;
    left = 0;
}

void ByteArena::NewBlock() {
    // Reserving first means push_back cannot throw and leak the new block.
    blocks.reserve(blocks.size() + 1);
    auto* block = static_cast<unsigned char*>(AllocateArenaBlock(blockBytes, 64));
    blocks.push_back(block);
    next = block;
    left = blockBytes;
}
