/*
 * Keeps untyped pointers in one contiguous block, of which only the first count slots hold
 * meaningful values. Add appends one pointer, while ExtendCount counts a run of slots for its
 * caller to fill; both go through Resize when room runs out. Resize and Compact replace the block,
 * so a slot address taken earlier does not survive them.
 */
#include "geometry/PointerArray.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// A block that cannot be had throws std::bad_alloc (see the allocation policy
// in geometry/Arena.h): a list is never left short without a word.
void** AllocateSlots(int slots) {
    if (slots <= 0) {
        return nullptr;
    }
    return new void*[static_cast<unsigned>(slots)];
}

}  // namespace

PointerArray::PointerArray() : PointerArray(kDefaultCapacity, kDefaultGrowBy) {}

PointerArray::PointerArray(int capacity, int growBy)
    : items(AllocateSlots(capacity)), growBy(growBy), capacity(0), count(0) {
    // A capacity of zero or less gives a null block, and the stored capacity then stays 0 rather
    // than going negative.
    if (items != nullptr) {
        this->capacity = capacity;
    }
}

void** PointerArray::ExtendCount(int n) {
    if (n <= 0) {
        return items + count;
    }
    if (count > INT_MAX - n) {
        throw std::bad_alloc();
    }
    const int needed = count + n;
    if (needed > capacity) {
        // Doubling at the least, so that many small extensions copy O(n) slots.
        const int doubled = capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity;
        // With 1000 slots all in use, n = 1 gives 2000 slots, but n = 1500 gives 2500.
        Resize(needed > doubled ? needed : doubled);
    }
    void** first = items + count;
    count = needed;
    return first;
}

PointerArray::~PointerArray() {
    delete[] items;
}

int PointerArray::NextCapacity(int capacity, int growBy) {
    if (growBy >= 1) {
        return capacity > INT_MAX - growBy ? -1 : capacity + growBy;
    }
    // Doubling an empty block would leave it empty; one slot makes room for the pointer.
    if (capacity == 0) {
        return 1;
    }
    return capacity > INT_MAX / 2 ? -1 : 2 * capacity;
}

int PointerArray::Add(void* pointer) {
    if (pointer == nullptr) {
        return -1;
    }
    // Grow gives false only when the next capacity would pass INT_MAX; a failed allocation throws
    // instead.
    if (count >= capacity && !Grow()) {
        return -1;
    }
    items[count] = pointer;
    ++count;
    return count - 1;
}

void* PointerArray::GetAt(int index) const {
    if (index < 0 || index >= count) {
        return nullptr;
    }
    return items[index];
}

int PointerArray::Find(const void* pointer) const {
    for (int i = 0; i < count; ++i) {
        if (items[i] == pointer) {
            return i;
        }
    }
    return -1;
}

void PointerArray::Compact() {
    if (capacity == count) {
        return;
    }
    // An empty list ends with a null block and capacity 0, from which NextCapacity can still grow.
    void** block = AllocateSlots(count);
    std::copy(items, items + count, block);
    delete[] items;
    items = block;
    capacity = count;
}

bool PointerArray::Reserve(int minimumCapacity) {
    if (minimumCapacity <= capacity) {
        return true;
    }
    return Resize(minimumCapacity);
}

bool PointerArray::ReserveForNextAdd() {
    if (count < capacity) {
        return true;
    }
    if (capacity == 0) {
        return Reserve(growBy >= 1 ? growBy : 1);
    }
    return Reserve(capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity);
}

bool PointerArray::Grow() {
    const int newCapacity = NextCapacity(capacity, growBy);
    if (newCapacity < 0) {
        return false;
    }
    return Resize(newCapacity);
}

bool PointerArray::Resize(int newCapacity) {
    // Allocating before the old block is freed means that a throw leaves items, count and capacity
    // as they were.
    void** block = AllocateSlots(newCapacity);
    std::copy(items, items + count, block);
    delete[] items;
    items = block;
    capacity = newCapacity;
    return true;
}
