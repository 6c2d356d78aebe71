#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator whose resize leaves numbers unset instead of zeroing them: for
// arrays that are sized on one thread and then filled whole on the workers, so
// that the first touch of the memory (its page faults and zeroing by the
// system) is shared out with the filling instead of done on one thread first.
template <typename T>
class UnsetNumberAllocator : public std::allocator<T> {
    static_assert(std::is_arithmetic_v<T>);

  public:
    template <typename U>
    struct rebind {
        using other = UnsetNumberAllocator<U>;
    };

    UnsetNumberAllocator() = default;
    template <typename U>
    UnsetNumberAllocator(const UnsetNumberAllocator<U>&) noexcept {}

    // Made without a value: left as the memory holds it.
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A vector whose every element the code that sizes it goes on to set.
template <typename T>
using FilledVector = std::vector<T, UnsetNumberAllocator<T>>;
