/*
 * Checks a growable array of raw pointers: what calls return at their limits, how the capacity
 * moves and which slots survive a change of storage. The tests store addresses of local ints, so
 * order and identity can be compared exactly. Growth follows the second constructor argument: a
 * positive one is added to the capacity, while zero or less doubles it, with 0 becoming 1.
 */
#include "geometry/PointerArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Distinct addresses to store; the array never dereferences them.
std::vector<int> MakeSlots(int n) {
    // The caller must keep the vector at this size while its addresses are stored, since growing
    // it could move the ints.
    return std::vector<int>(static_cast<std::size_t>(n));
}

// The array is already full when null arrives, so an Add that grew before checking its argument
// would show up as capacity 2.
TEST(PointerArrayTest, NullIsRefusedWithoutChange) {
    PointerArray array(1, 1);
    int value = 0;
    array.Add(&value);
    EXPECT_EQ(array.Add(nullptr), -1);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_EQ(array.GetCapacity(), 1);
    EXPECT_EQ(array.Find(nullptr), -1);
}

TEST(PointerArrayTest, GrowsByIncrementOrDoublingAndKeepsOrder) {
    struct Case {
        int capacity;
        int growBy;
        int adds;
        int expectedCapacity;
    };
    // Each row ends with the capacity after all the adds. With {2, -1, 5, 8} the third add doubles
    // 2 to 4 and the fifth doubles 4 to 8; {-4, 3, 1, 3} shows a negative start treated as 0, then
    // one step of 3.
    const std::vector<Case> cases = {
        {1000, 1000, 1000, 1000},
        {1000, 1000, 1001, 2000},
        {1000, 1000, 2001, 3000},
        {5, 1, 5, 5},
        {5, 1, 6, 6},
        {5, 1, 7, 7},
        {2, 0, 3, 4},
        {2, -1, 5, 8},
        {0, 0, 1, 1},
        {0, 0, 3, 4},
        {0, -7, 2, 2},
        {-4, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "capacity " << c.capacity << " growBy " << c.growBy << " adds " << c.adds);
        PointerArray array(c.capacity, c.growBy);
        std::vector<int> slots = MakeSlots(c.adds);
        for (int i = 0; i < c.adds; ++i) {
            ASSERT_EQ(array.Add(&slots[static_cast<std::size_t>(i)]), i);
        }
        EXPECT_EQ(array.GetCapacity(), c.expectedCapacity);
        for (int i = 0; i < c.adds; ++i) {
            ASSERT_EQ(array.GetAt(i), &slots[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(PointerArrayTest, DefaultArrayHasRoomForAThousand) {
    PointerArray array;
    EXPECT_EQ(array.GetCapacity(), 1000);
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(PointerArrayTest, NextCapacityRefusesToPassTheLargestInt) {
    struct Case {
        int capacity;
        int growBy;
        int expected;
    };
    // The result must fit an int: INT_MAX - 10 plus 10 is exactly INT_MAX, and plus 11 gives -1.
    // INT_MAX is odd, so INT_MAX / 2 doubles to INT_MAX - 1, while doubling one more would pass
    // the limit.
    const std::vector<Case> cases = {
        {1000, 1000, 2000},
        {0, 0, 1},
        {0, -5, 1},
        {3, 0, 6},
        {INT_MAX - 10, 10, INT_MAX},
        {INT_MAX - 10, 11, -1},
        {INT_MAX, INT_MAX, -1},
        {INT_MAX / 2, 0, INT_MAX - 1},
        {INT_MAX / 2 + 1, -1, -1},
        {INT_MAX, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " growBy " << c.growBy);
        EXPECT_EQ(PointerArray::NextCapacity(c.capacity, c.growBy), c.expected);
    }
}

TEST(PointerArrayTest, GetAtGivesNullOutsideTheRange) {
    PointerArray array(4, 1);
    EXPECT_EQ(array.GetAt(0), nullptr);
    std::vector<int> slots = MakeSlots(3);
    for (int& slot : slots) {
        array.Add(&slot);
    }
    EXPECT_EQ(array.GetAt(-1), nullptr);
    // The bound is the count, not the capacity: slot 3 lies within the capacity of 4 but was never
    // filled.
    EXPECT_EQ(array.GetAt(3), nullptr);
    EXPECT_EQ(array.GetAt(INT_MAX), nullptr);
    EXPECT_EQ(array.GetAt(2), &slots[2]);
}

// All three ints hold 7, so only a comparison of addresses can tell them apart.
TEST(PointerArrayTest, FindMatchesIdentityAndTheFirstSlot) {
    PointerArray array(4, 1);
    int a = 7;
    int b = 7;
    int absent = 7;
    EXPECT_EQ(array.Find(&a), -1);
    array.Add(&a);
    array.Add(&b);
    array.Add(&a);
    EXPECT_EQ(array.Find(&a), 0);
    EXPECT_EQ(array.Find(&b), 1);
    EXPECT_EQ(array.Find(&absent), -1);
}

TEST(PointerArrayTest, ClearKeepsTheStorage) {
    PointerArray array(2, 5);
    std::vector<int> slots = MakeSlots(3);
    for (int& slot : slots) {
        array.Add(&slot);
    }
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetAt(0), nullptr);
    EXPECT_EQ(array.Add(&slots[2]), 0);
    // The third add took the capacity from 2 to 7, and Clear left it there.
    EXPECT_EQ(array.GetCapacity(), 7);
}

TEST(PointerArrayTest, CompactShrinksToTheCountAndGrowsAgain) {
    PointerArray array;
    std::vector<int> slots = MakeSlots(4);
    for (int i = 0; i < 3; ++i) {
        array.Add(&slots[static_cast<std::size_t>(i)]);
    }
    array.Compact();
    EXPECT_EQ(array.GetCapacity(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array.GetAt(i), &slots[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(array.Add(&slots[3]), 3);
    // Growth resumes from the compacted size: 3 plus the default step of 1000.
    EXPECT_EQ(array.GetCapacity(), 1003);
}

TEST(PointerArrayTest, CompactOfAnEmptyArrayLeavesNoSlots) {
    struct Case {
        int growBy;
        int capacityAfterAdd;
    };
    // Capacity 0 must still be able to grow: a positive step gives the step itself, and the
    // doubling rule gives 1 because 0 doubled stays 0.
    for (const Case& c : std::vector<Case>{{1000, 1000}, {1, 1}, {0, 1}, {-2, 1}}) {
        SCOPED_TRACE(testing::Message() << "growBy " << c.growBy);
        PointerArray array(10, c.growBy);
        array.Compact();
        EXPECT_EQ(array.GetCapacity(), 0);
        EXPECT_EQ(array.GetAt(0), nullptr);
        int value = 0;
        EXPECT_EQ(array.Add(&value), 0);
        EXPECT_EQ(array.GetCapacity(), c.capacityAfterAdd);
        EXPECT_EQ(array.GetAt(0), &value);
    }
}

}  // namespace

TEST(PointerArrayTest, ReserveMakesRoomWithoutChangingTheGrowthRule) {
    std::vector<int> slots = MakeSlots(3);
    PointerArray array(5, 1);
    array.Add(&slots[0]);
    EXPECT_TRUE(array.Reserve(2));  // never shrinks
    EXPECT_EQ(array.GetCapacity(), 5);
    EXPECT_TRUE(array.Reserve(40));
    EXPECT_EQ(array.GetCapacity(), 40);
    EXPECT_EQ(array.GetAt(0), &slots[0]);

    PointerArray full(2, 1);
    full.Add(&slots[0]);
    EXPECT_TRUE(full.ReserveForNextAdd());  // room left: nothing changes
    EXPECT_EQ(full.GetCapacity(), 2);
    full.Add(&slots[1]);
    EXPECT_TRUE(full.ReserveForNextAdd());
    // The full array goes from 2 to 4 here, although its own step of 1 would give 3.
    EXPECT_EQ(full.GetCapacity(), 4);
    EXPECT_EQ(full.Add(&slots[2]), 2);
    EXPECT_EQ(full.GetAt(1), &slots[1]);
}
