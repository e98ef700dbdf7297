// The library-wide cache of decoded tiles that every tiled bilevel buffer (layout 7) shares:
// slots with least-recently-used replacement, dirty tiles coded again with Group 4 when their
// slot is reused. It serves one thread, like the rest of the library.
#pragma once

#include <cstddef>
#include <vector>

#include "image/core/BilevelTile.h"
#include "platform/base/Types.h"

class ImageBuffer;

// Slots the cache starts with.
inline constexpr std::size_t kInitialTileSlots = 100;
// Tile flags: combine each row with the row above after decoding; invert after decoding.
inline constexpr BYTE kTileCombineRows = 0x01;
inline constexpr BYTE kTileInvert = 0x02;

struct TileSlot {
    std::vector<BYTE> tile;  // allocated at first use
    ImageBuffer* owner = nullptr;
    std::size_t tileIndex = 0;
    ULONGLONG lastUse = 0;
    bool dirty = false;
};

class TileCache {
public:
    TileCache();
    static TileCache& Instance();

    // Counts a layout-7 buffer as a user; the first user finds 100 slots.
    void AddUser(ImageBuffer& buffer);
    bool IsUser(const ImageBuffer& buffer) const;
    // Frees the buffer's slots without writing them back; the last user frees the cache.
    void RemoveUser(ImageBuffer& buffer);

    // The decoded tile of the buffer, loaded into a slot when needed, and stamped. The bytes
    // stay valid until the slot is taken for another tile.
    BYTE* Touch(ImageBuffer& buffer, std::size_t tileIndex);
    // A slot for a tile whose every byte the caller writes next: attached, not decoded.
    BYTE* TouchForOverwrite(ImageBuffer& buffer, std::size_t tileIndex);
    // The tile's bytes when it is cached, else null; not stamped.
    BYTE* CachedTile(ImageBuffer& buffer, std::size_t tileIndex);
    void MarkDirty(ImageBuffer& buffer, std::size_t tileIndex);
    // Frees the tile's slot without writing it back (its coded bytes are being replaced).
    void Drop(ImageBuffer& buffer, std::size_t tileIndex);
    // Makes room for a span over this many tiles at once.
    void EnsureSlots(std::size_t count);
    std::size_t SlotCount() const { return slots_.size(); }
    // The room a write-back codes into; 0 restores the default, which always suffices. A
    // smaller room makes the write-back of a busy tile fail, which keeps it in its slot.
    void SetWorkAreaBytes(std::size_t bytes);

private:
    int TakeSlot();
    bool WriteBack(TileSlot& slot);
    void Detach(TileSlot& slot);
    void Attach(int slotIndex, ImageBuffer& buffer, std::size_t tileIndex);
    void Load(TileSlot& slot);

    std::vector<TileSlot> slots_;
    ULONGLONG clock_ = 0;
    std::vector<ImageBuffer*> users_;
    std::vector<BYTE> workArea_;  // the Group 4 output of a write-back, made at the first one
    std::size_t workAreaBytes_;
};
