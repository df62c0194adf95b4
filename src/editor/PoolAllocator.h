#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace PoolDetail {

// Fixed-size blocks handed out from chunks and taken back onto a free list. Lines and their
// segments are made and dropped on the event loop only, so no lock is needed. The store is
// never destroyed: objects dropped during the program's exit still have a place to go.
template <size_t Size> class BlockStore
{
public:
    static void* take()
    {
        BlockStore& s = instance();
        if (!s.free) {
            constexpr size_t perChunk = 256;
            auto chunk = std::make_unique<Block[]>(perChunk);
            for (size_t i = 0; i < perChunk; ++i) {
                chunk[i].next = s.free;
                s.free = &chunk[i];
            }
            s.chunks.push_back(std::move(chunk));
        }
        Block* b = s.free;
        s.free = b->next;
        return b;
    }
    static void give(void* p)
    {
        BlockStore& s = instance();
        auto* b = static_cast<Block*>(p);
        b->next = s.free;
        s.free = b;
    }

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[Size];
    };
    static BlockStore& instance()
    {
        static BlockStore* store = new BlockStore;
        return *store;
    }
    Block* free = nullptr;
    std::vector<std::unique_ptr<Block[]>> chunks;
};

} // namespace PoolDetail

// An allocator for std::allocate_shared of the many small objects the editor makes per line
// (lines, segments): single objects come from a pool per size, anything else from the heap.
template <class T> struct PoolAllocator
{
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (n != 1)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(PoolDetail::BlockStore<sizeof(T)>::take());
    }
    void deallocate(T* p, size_t n)
    {
        if (n != 1)
            return std::allocator<T>().deallocate(p, n);
        PoolDetail::BlockStore<sizeof(T)>::give(p);
    }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};
