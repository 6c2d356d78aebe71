#include "geometry/PointerArray.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// Allocation failure is reported by a null block, never by an exception, so that a
// huge list can be refused with -1 instead of ending the program.
void** AllocateSlots(int slots) {
    if (slots <= 0) {
        return nullptr;
    }
    return new (std::nothrow) void*[static_cast<unsigned>(slots)];
}

}  // namespace

PointerArray::PointerArray() : PointerArray(kDefaultCapacity, kDefaultGrowBy) {}

PointerArray::PointerArray(int capacity, int growBy)
    : items(AllocateSlots(capacity)), growBy(growBy), capacity(0), count(0) {
    if (items != nullptr) {
        this->capacity = capacity;
    }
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
    void** block = AllocateSlots(count);
    if (count > 0 && block == nullptr) {
        // Keeping the larger block loses nothing; only the slack stays.
        return;
    }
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
    void** block = AllocateSlots(newCapacity);
    if (block == nullptr) {
        return false;
    }
    std::copy(items, items + count, block);
    delete[] items;
    items = block;
    capacity = newCapacity;
    return true;
}
