#pragma once

// A growable, index-addressed list of untyped object pointers: the one container
// of the geometry model. It never owns what it points to; whoever fills it
// decides who deletes the objects. Destroying it releases only its storage.
class PointerArray {
  public:
    static constexpr int kDefaultCapacity = 1000;
    static constexpr int kDefaultGrowBy = 1000;

    PointerArray();
    // growBy <= 0 makes the capacity double when the block is full.
    PointerArray(int capacity, int growBy);
    virtual ~PointerArray();

    PointerArray(const PointerArray&) = delete;
    PointerArray& operator=(const PointerArray&) = delete;

    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }

    // Appends; gives the new pointer's index, or -1 for a null pointer (nothing stored)
    // or when the count would pass the largest int. Storage that cannot be had
    // throws std::bad_alloc, as every allocation does (geometry/Arena.h).
    int Add(void* pointer);
    // The pointer in slot index, or null outside 0 .. count - 1.
    void* GetAt(int index) const;
    // Index of the first slot holding exactly this pointer, or -1.
    int Find(const void* pointer) const;
    // Empties the array; the storage and capacity stay. Deletes nothing.
    void Clear() { count = 0; }
    // Shrinks the storage to exactly count slots.
    void Compact();
    // Makes room for at least minimumCapacity pointers at once (never shrinks).
    // Add itself grows by the fixed increment, which copies a list of millions
    // of pointers thousands of times; loaders that know or can bound the final
    // size reserve it, then Compact.
    bool Reserve(int minimumCapacity);
    // Doubles the block when it is full: for loaders that cannot know the
    // final size, so that filling n pointers copies O(n) slots in all.
    bool ReserveForNextAdd();

    // The capacity after one growth step of a full block: capacity + growBy when
    // growBy >= 1, else double (one slot for an empty block); -1 when that would
    // pass the largest int.
    static int NextCapacity(int capacity, int growBy);

  protected:
    // Counts n more slots at the end and gives the first of them, for a holder
    // that fills them all (never with null) before anything reads them. The
    // block at least doubles when it must grow.
    void** ExtendCount(int n);

  private:
    bool Grow();
    // Moves the pointers into a block of newCapacity >= count slots.
    bool Resize(int newCapacity);

    void** items;
    int growBy;
    int capacity;
    int count;
};
