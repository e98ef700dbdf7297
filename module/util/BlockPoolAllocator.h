// The allocator of the module's ordered maps and sets: every node comes from the shared block
// pool of the node's size, acquired when the container (its node allocator) is made and
// released when it is destroyed. Node types whose sizes round alike share one pool.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <type_traits>
#include <utility>

#include "module/util/BlockPool.h"

template <typename T>
class BlockPoolAllocator {
public:
    using value_type = T;
    // Two allocators of one type always hold the same shared pool (it lives while either does),
    // and a rebound one holds the pool of its own size, so any of them can free the other's.
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    BlockPoolAllocator() noexcept : pool_(AcquireBlockPool(sizeof(T))) {}
    BlockPoolAllocator(const BlockPoolAllocator&) noexcept : pool_(AcquireBlockPool(sizeof(T))) {}
    template <typename U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept  // NOLINT: rebinding converts
        : pool_(AcquireBlockPool(sizeof(T))) {}
    // Same type, same shared pool: nothing to exchange.
    BlockPoolAllocator& operator=(const BlockPoolAllocator&) noexcept { return *this; }
    ~BlockPoolAllocator() { ReleaseBlockPool(pool_); }

    // Single nodes come from the pool; arrays (which ordered containers never ask for) from the
    // heap, so that one allocator still serves any standard use.
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks are heap-aligned");
        if (n != 1)
            return std::allocator<T>().allocate(n);
        void* block = pool_ != nullptr ? pool_->Allocate() : nullptr;
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* pointer, std::size_t n) noexcept {
        if (n != 1) {
            std::allocator<T>().deallocate(pointer, n);
            return;
        }
        pool_->Free(pointer);
    }

    BlockPool* GetPool() const noexcept { return pool_; }

private:
    BlockPool* pool_;
};

template <typename T, typename U>
bool operator==(const BlockPoolAllocator<T>&, const BlockPoolAllocator<U>&) noexcept {
    return true;
}

template <typename T, typename U>
bool operator!=(const BlockPoolAllocator<T>&, const BlockPoolAllocator<U>&) noexcept {
    return false;
}

// The module's ordered containers, their nodes from the shared pools.
template <typename Key, typename Value, typename Compare = std::less<Key>>
using PooledMap = std::map<Key, Value, Compare, BlockPoolAllocator<std::pair<const Key, Value>>>;

template <typename Key, typename Compare = std::less<Key>>
using PooledSet = std::set<Key, Compare, BlockPoolAllocator<Key>>;
