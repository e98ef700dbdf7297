// The tile cache: which slot a tile takes, how it is decoded into it and coded back out.
#include "image/tiled/TileCache.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "image/core/ImageBuffer.h"
#include "image/g4/Group4Decoder.h"
#include "image/g4/Group4Encoder.h"
#include "image/text/ReportImageError.h"

namespace {

// A 512 x 512 tile codes to at most 7 bits a pixel plus a little per row, so one byte per pixel
// always holds it and a write-back cannot fail for want of room.
constexpr std::size_t kWorkAreaBytes = 8 * kTileBytes;

void InvertBytes(BYTE* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<BYTE>(~bytes[i]);
    }
}

}  // namespace

TileCache::TileCache() : workAreaBytes_(kWorkAreaBytes) {}

// Zero restores the default size. The old area is released because WriteBack allocates only when
// it finds the area empty, and so picks up the new size.
void TileCache::SetWorkAreaBytes(std::size_t bytes) {
    workAreaBytes_ = bytes == 0 ? kWorkAreaBytes : bytes;
    std::vector<BYTE>().swap(workArea_);
}

TileCache& TileCache::Instance() {
    static TileCache cache;
    return cache;
}

// The slots are created with the first user and released again when RemoveUser takes out the last
// one.
void TileCache::AddUser(ImageBuffer& buffer) {
    if (slots_.empty()) {
        slots_.resize(kInitialTileSlots);
    }
    users_.push_back(&buffer);
}

bool TileCache::IsUser(const ImageBuffer& buffer) const {
    return std::find(users_.begin(), users_.end(), &buffer) != users_.end();
}

// Frees the buffer's slots without coding them back, so changes held only in dirty slots are
// discarded.
void TileCache::RemoveUser(ImageBuffer& buffer) {
    const auto found = std::find(users_.begin(), users_.end(), &buffer);
    if (found == users_.end()) {
        return;
    }
    users_.erase(found);
    for (TileSlot& slot : slots_) {
        if (slot.owner == &buffer) {
            slot.owner = nullptr;
            slot.tileIndex = 0;
            slot.lastUse = 0;
            slot.dirty = false;
        }
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    if (users_.empty()) {
        std::vector<TileSlot>().swap(slots_);
        std::vector<BYTE>().swap(workArea_);
    }
}

// Only grows the cache. A resize may move the slots, so no TileSlot reference may be held across
// it.
void TileCache::EnsureSlots(std::size_t count) {
    if (slots_.size() < count) {
        slots_.resize(count);
    }
}

// Codes the slot's pixels into its owner's storage; the slot must have an owner. On failure the
// slot stays dirty and the previous coded form is untouched. On success the tile's flags are
// cleared, because Load already applied them to these pixels and would otherwise apply them twice.
bool TileCache::WriteBack(TileSlot& slot) {
    if (workArea_.empty()) {
        workArea_.resize(workAreaBytes_);
    }
    const std::optional<std::size_t> coded =
        EncodeGroup4(slot.tile.data(), kTileSize, kTileSize, workArea_.data(), workArea_.size());
    if (!coded) {
        ReportImageError("g4TileData", "Serious error in image compression.");
        return false;
    }
    TiledStorage& tiles = slot.owner->tiles;
    std::vector<BYTE>& block = tiles.codedTiles[slot.tileIndex];
    // The block never shrinks: recoding a 900-byte block to 700 bytes leaves its capacity at 900
    // and sets the coded length to 700, which is what Load decodes.
    if (block.size() < *coded) {
        block.resize(*coded);
    }
    std::copy_n(workArea_.begin(), *coded, block.begin());
    tiles.codedLengths[slot.tileIndex] = static_cast<DWORD>(*coded);
    tiles.codedCapacities[slot.tileIndex] = static_cast<DWORD>(block.size());
    // The coded form now holds the tile exactly as it is.
    tiles.tileFlags[slot.tileIndex] = 0;
    slot.dirty = false;
    return true;
}

// Breaks the link on both sides; -1 in cacheSlots means the tile is not cached. Nothing is written
// back here, so a dirty slot must go through WriteBack first if its changes are to survive.
void TileCache::Detach(TileSlot& slot) {
    if (slot.owner != nullptr) {
        slot.owner->tiles.cacheSlots[slot.tileIndex] = -1;
    }
    slot.owner = nullptr;
    slot.tileIndex = 0;
    slot.dirty = false;
}

// Returns the index of an ownerless slot with pixel memory. Its pixels are still those of the tile
// it held before, so the caller must load or overwrite them.
int TileCache::TakeSlot() {
    // A free slot first; else the least recently used (the first of equals). A dirty slot
    // whose write-back fails keeps its tile and is passed over.
    std::vector<bool> refused(slots_.size(), false);
    // Each pass either returns or refuses one more slot, so the loop ends.
    for (;;) {
        int victim = -1;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!refused[i] && slots_[i].owner == nullptr) {
                victim = static_cast<int>(i);
                break;
            }
        }
        if (victim < 0) {
            // With lastUse values 5, 3 and 3 the strict comparison picks index 1.
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (!refused[i] &&
                    (victim < 0 ||
                     slots_[i].lastUse < slots_[static_cast<std::size_t>(victim)].lastUse)) {
                    victim = static_cast<int>(i);
                }
            }
        }
        // Every slot was refused: the cache grows by one rather than lose unsaved pixels. The new
        // slot has no owner, so this pass returns it.
        if (victim < 0) {
            slots_.emplace_back();
            victim = static_cast<int>(slots_.size() - 1);
            refused.push_back(false);
        }
        // Taken only after the possible emplace_back, which may move the slots.
        TileSlot& slot = slots_[static_cast<std::size_t>(victim)];
        if (slot.owner != nullptr && slot.dirty && !WriteBack(slot)) {
            refused[static_cast<std::size_t>(victim)] = true;
            continue;
        }
        Detach(slot);
        // Pixel memory is allocated when a slot is first taken, so unused slots cost little.
        if (slot.tile.empty()) {
            slot.tile.assign(kTileBytes, 0);
        }
        return victim;
    }
}

// Sets both directions of the link, slot to tile and tile to slot, which must agree. The slot must
// come from TakeSlot, already detached from its former tile.
void TileCache::Attach(int slotIndex, ImageBuffer& buffer, std::size_t tileIndex) {
    TileSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    slot.owner = &buffer;
    slot.tileIndex = tileIndex;
    slot.dirty = false;
    buffer.tiles.cacheSlots[tileIndex] = slotIndex;
}

// Rebuilds the pixels from the coded form and the tile's flags. The order matters: rows are
// combined on the decoded data, and inversion comes last.
void TileCache::Load(TileSlot& slot) {
    const TiledStorage& tiles = slot.owner->tiles;
    const std::size_t index = slot.tileIndex;
    const BYTE flags = tiles.tileFlags[index];
    BYTE* tile = slot.tile.data();
    if (tiles.codedLengths[index] > 0) {
        // Cleared first, so a short code leaves white rather than another tile's rows.
        std::memset(tile, 0, kTileBytes);
        DecodeGroup4(tiles.codedTiles[index].data(), tiles.codedLengths[index], kTileSize,
                     kTileSize, tile, kTileBytes);
        if ((flags & kTileCombineRows) != 0) {
            CombineTileRows(tile, kTileSize - 1);
        }
    } else {
        // A tile without code is one solid colour chosen by mostlyZero; kTileInvert still applies,
        // so 0x00 can end as 0xFF.
        std::memset(tile, slot.owner->mostlyZero == 1 ? 0x00 : 0xFF, kTileBytes);
    }
    if ((flags & kTileInvert) != 0) {
        InvertBytes(tile, kTileBytes);
    }
}

// Returns the tile's pixels, decoding them on a miss. The pointer serves only while the tile keeps
// its slot: a later miss on another tile may reuse it. After changing pixels, call MarkDirty, or
// eviction drops the change.
BYTE* TileCache::Touch(ImageBuffer& buffer, std::size_t tileIndex) {
    int slotIndex = buffer.tiles.cacheSlots[tileIndex];
    if (slotIndex < 0) {
        slotIndex = TakeSlot();
        Attach(slotIndex, buffer, tileIndex);
        Load(slots_[static_cast<std::size_t>(slotIndex)]);
    }
    // Looked up by index after TakeSlot, which may have moved the slots.
    TileSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    // The highest stamp marks the most recent use, so this tile is the last choice for eviction.
    slot.lastUse = ++clock_;
    return slot.tile.data();
}

// Like Touch but without decoding: on a miss the pixels are left over from another tile, so the
// caller must write the whole tile and then call MarkDirty.
BYTE* TileCache::TouchForOverwrite(ImageBuffer& buffer, std::size_t tileIndex) {
    int slotIndex = buffer.tiles.cacheSlots[tileIndex];
    if (slotIndex < 0) {
        slotIndex = TakeSlot();
        Attach(slotIndex, buffer, tileIndex);
    }
    TileSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    slot.lastUse = ++clock_;
    return slot.tile.data();
}

// Neither loads the tile nor renews its lastUse, so looking does not protect it from eviction.
BYTE* TileCache::CachedTile(ImageBuffer& buffer, std::size_t tileIndex) {
    const int slotIndex = buffer.tiles.cacheSlots[tileIndex];
    return slotIndex < 0 ? nullptr : slots_[static_cast<std::size_t>(slotIndex)].tile.data();
}

// Does nothing for a tile that is not cached, so call it while the touched tile still holds its
// slot.
void TileCache::MarkDirty(ImageBuffer& buffer, std::size_t tileIndex) {
    const int slotIndex = buffer.tiles.cacheSlots[tileIndex];
    if (slotIndex >= 0) {
        slots_[static_cast<std::size_t>(slotIndex)].dirty = true;
    }
}

// Discards the cached pixels, unsaved changes included; the next Touch decodes the stored form
// again.
void TileCache::Drop(ImageBuffer& buffer, std::size_t tileIndex) {
    const int slotIndex = buffer.tiles.cacheSlots[tileIndex];
    if (slotIndex >= 0) {
        TileSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
        Detach(slot);
        slot.lastUse = 0;
    }
}
