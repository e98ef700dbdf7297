// CGrowableArray: the module's growable array over raw slots, with the growth and copy rules
// every list of the module relies on (capacity 1, 2, 4, 8, ... under Add; exact sizes under
// SetSize and FreeExtra). What making, copying and dropping one element means comes from
// GrowableArrayTraits, so that arrays of counted interface pointers hold their references.
//
// Failure: no operation throws. An operation that would need storage it cannot get (the
// allocation fails, or the size cannot be represented) leaves the array exactly as it was and
// says so through its result: Add and EnsureIndex give -1, ElementAtGrow gives null, the others
// give false. A copy constructed from an array it could not copy is empty.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

#include "module/util/AllocationLimits.h"

// What one element's life means for an element type. This general form uses the type's own
// value semantics: a new element is value-initialised (zero for plain values and points), a
// copy is the type's copy, and destruction is its destructor. Element types whose members are
// counted references specialise it (see GrowableArrayElements.h).
template <typename T>
struct GrowableArrayTraits {
    static void Construct(T* slot) { ::new (static_cast<void*>(slot)) T(); }
    static void CopyConstruct(T* slot, const T& source) {
        ::new (static_cast<void*>(slot)) T(source);
    }
    static void Assign(T& target, const T& source) { target = source; }
    static void Destroy(T& element) { element.~T(); }
};

template <typename T, typename Traits = GrowableArrayTraits<T>>
class CGrowableArray {
public:
    CGrowableArray() = default;

    // Starts empty; when the other array holds elements, exactly that many slots are taken.
    CGrowableArray(const CGrowableArray& other) {
        if (other.count_ > 0 && Reallocate(other.count_, false)) {
            for (int i = 0; i < other.count_; ++i)
                Traits::CopyConstruct(data_ + i, other.data_[i]);
            count_ = other.count_;
        }
    }

    CGrowableArray& operator=(const CGrowableArray& other) {
        Assign(other);
        return *this;
    }

    ~CGrowableArray() { FreeStorage(); }

    // Appends a copy of value and returns the new count (-1 when the storage cannot grow).
    // The value is taken before the storage moves, so it may be one of this array's elements.
    int Add(const T& value) {
        if (count_ >= capacity_) {
            alignas(T) unsigned char taken[sizeof(T)];
            T* held = reinterpret_cast<T*>(taken);
            Traits::CopyConstruct(held, value);
            const bool grown = Reallocate(GrownCapacity(std::int64_t{count_} + 1), true);
            if (grown)
                Traits::CopyConstruct(data_ + count_, *held);
            Traits::Destroy(*held);
            if (!grown)
                return -1;
        } else {
            Traits::CopyConstruct(data_ + count_, value);
        }
        return ++count_;
    }

    // Makes index valid (a negative index counts as 0), filling new slots with new elements,
    // and returns it; -1 when the storage cannot grow.
    int EnsureIndex(int index) {
        if (index < 0)
            index = 0;
        if (index < count_)
            return index;
        if (index >= capacity_ && !Reallocate(GrownCapacity(std::int64_t{index} + 1), true))
            return -1;
        for (int i = count_; i <= index; ++i)
            Traits::Construct(data_ + i);
        count_ = index + 1;
        return index;
    }

    // EnsureIndex, then the element's address; null when the storage cannot grow.
    T* ElementAtGrow(int index) {
        const int valid = EnsureIndex(index);
        return valid < 0 ? nullptr : data_ + valid;
    }

    // EnsureIndex, then stores value there. The value is taken first, as in Add.
    bool SetAtGrow(int index, const T& value) {
        alignas(T) unsigned char taken[sizeof(T)];
        T* held = reinterpret_cast<T*>(taken);
        Traits::CopyConstruct(held, value);
        const int valid = EnsureIndex(index);
        if (valid >= 0)
            Traits::Assign(data_[valid], *held);
        Traits::Destroy(*held);
        return valid >= 0;
    }

    // Sets the count (a negative n counts as 0); growing takes exactly n slots, no doubling.
    bool SetSize(int n) {
        if (n < 0)
            n = 0;
        if (capacity_ < n && !Reallocate(n, true))
            return false;
        for (int i = count_; i < n; ++i)
            Traits::Construct(data_ + i);
        for (int i = count_ - 1; i >= n; --i)
            Traits::Destroy(data_[i]);
        count_ = n;
        return true;
    }

    void RemoveAll() { FreeStorage(); }

    // Moves to storage of newCapacity slots; the old elements are destroyed and the old storage
    // freed. With copy set the elements are copied across; with it clear the first count slots
    // get new elements, so the array never holds a slot without a live element below its count.
    // A capacity below the count is refused.
    bool Reallocate(std::int64_t newCapacity, bool copy) {
        if (newCapacity < count_ || newCapacity > std::numeric_limits<int>::max())
            return false;
        T* fresh = nullptr;
        if (newCapacity > 0) {
            const std::size_t bytes = annovex::util::CheckedAllocationBytes(
                static_cast<std::uint64_t>(newCapacity), sizeof(T));
            if (bytes == 0)
                return false;
            fresh = static_cast<T*>(::operator new(bytes, std::nothrow));
            if (fresh == nullptr)
                return false;
        }
        for (int i = 0; i < count_; ++i) {
            if (copy)
                Traits::CopyConstruct(fresh + i, data_[i]);
            else
                Traits::Construct(fresh + i);
        }
        for (int i = count_ - 1; i >= 0; --i)
            Traits::Destroy(data_[i]);
        ::operator delete(data_);
        data_ = fresh;
        capacity_ = static_cast<int>(newCapacity);
        return true;
    }

    // Removes n elements at index and gives 1; an index outside the array gives 0 and changes
    // nothing; n negative or past the end cuts the array at index.
    int RemoveAt(int index, int n) {
        if (index < 0 || index >= count_)
            return 0;
        if (n < 0 || n > count_ - index) {
            SetSize(index);  // shrinking never allocates
            return 1;
        }
        for (int i = index; i + n < count_; ++i)
            Traits::Assign(data_[i], data_[i + n]);
        for (int i = count_ - 1; i >= count_ - n; --i)
            Traits::Destroy(data_[i]);
        count_ -= n;
        return 1;
    }

    // Inserts copies of source[0..n) at index (0 <= index <= count). n <= 0 changes nothing.
    // source must not point into this array: the storage may move before it is read.
    bool InsertAt(int index, const T* source, int n) {
        if (n <= 0)
            return true;
        if (index < 0 || index > count_ || source == nullptr)
            return false;
        const std::int64_t last = std::int64_t{count_} - 1 + n;
        if (last >= std::numeric_limits<int>::max())
            return false;
        const int oldCount = count_;
        if (EnsureIndex(static_cast<int>(last)) < 0)
            return false;
        for (int i = oldCount - 1; i >= index; --i)
            Traits::Assign(data_[i + n], data_[i]);
        for (int k = 0; k < n; ++k)
            Traits::Assign(data_[index + k], source[k]);
        return true;
    }

    // Trims the capacity to the count; an empty array gives its storage back.
    bool FreeExtra() {
        if (count_ == 0) {
            FreeStorage();
            return true;
        }
        return capacity_ == count_ || Reallocate(count_, true);
    }

    // Makes this array a copy of other: existing elements are assigned, the rest copied in.
    bool Assign(const CGrowableArray& other) {
        if (&other == this)
            return true;
        if (other.count_ < count_) {
            SetSize(other.count_);
        } else if (capacity_ < other.count_ && !Reallocate(other.count_, false)) {
            return false;
        }
        for (int i = 0; i < other.count_; ++i) {
            if (i < count_)
                Traits::Assign(data_[i], other.data_[i]);
            else
                Traits::CopyConstruct(data_ + i, other.data_[i]);
        }
        count_ = other.count_;
        return true;
    }

    // The first element equal to value at or after start: true and its index, or false and -1
    // (a start at or past the count finds nothing; a negative start counts as 0).
    bool Find(const T& value, int start, int& index) const {
        for (int i = start < 0 ? 0 : start; i < count_; ++i) {
            if (data_[i] == value) {
                index = i;
                return true;
            }
        }
        index = -1;
        return false;
    }

    int GetCount() const { return count_; }
    int GetCapacity() const { return capacity_; }
    T* GetData() { return data_; }
    const T* GetData() const { return data_; }
    T& operator[](int index) { return data_[index]; }
    const T& operator[](int index) const { return data_[index]; }

private:
    // The growth rule max(needed, 2 x capacity), in 64 bits so that it cannot wrap; a result
    // beyond the slot count's range is refused by Reallocate.
    std::int64_t GrownCapacity(std::int64_t needed) const {
        return std::max(needed, std::int64_t{2} * capacity_);
    }

    void FreeStorage() {
        for (int i = count_ - 1; i >= 0; --i)
            Traits::Destroy(data_[i]);
        ::operator delete(data_);
        data_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }

    T* data_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};
