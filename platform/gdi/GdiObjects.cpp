// The handle table of the process and the display settings every context reports.
#include "platform/gdi/GdiObjects.h"

#include <algorithm>

#include "platform/kernel/ProcessSlots.h"

namespace gdi {
namespace {

// Turns handle numbers into shared objects and works out where a device context's drawing lands.
// An object is registered once, and later calls trade its number for a shared_ptr through Find;
// the table and the display settings sit in one heap object reached through State(). The context
// methods build on one another: Target picks the surface, DeviceClip cuts the drawable area to it,
// and Clip and Origin relate that to logical coordinates.
struct Shared {
    ObjectTable objects;
    Display display;
};

Shared& State() {
    static Shared* shared = static_cast<Shared*>(
        process_slots::Slot("gdi.objects", []() -> void* { return new Shared(); }));
    return *shared;
}

UINT_PTR Key(const void* handle) {
    return reinterpret_cast<UINT_PTR>(handle);
}

}  // namespace

ObjectTable& Objects() {
    return State().objects;
}

Display& DisplaySettings() {
    return State().display;
}

// The object must not be null. It learns its handle before the pointer is moved into the map;
// handles run 0x1000, 0x1004, 0x1008.
UINT_PTR ObjectTable::Add(std::shared_ptr<Object> object) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    const UINT_PTR handle = next_;
    next_ += 4;
    object->handle = handle;
    objects_.emplace(handle, std::move(object));
    return handle;
}

// The caller gets its own shared_ptr, so the object outlives a Remove made meanwhile.
std::shared_ptr<Object> ObjectTable::Find(const void* handle) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    auto it = objects_.find(Key(handle));
    return it == objects_.end() ? nullptr : it->second;
}

bool ObjectTable::Remove(const void* handle) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return objects_.erase(Key(handle)) != 0;
}

std::shared_ptr<Object> ObjectTable::Stock(int index, std::shared_ptr<Object> (*make)(int)) {
    if (index < 0 || static_cast<size_t>(index) >= stock_.size())
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(lock);
    UINT_PTR& handle = stock_[static_cast<size_t>(index)];
    // 0 means not made yet, since handles start at 0x1000. Find and Add lock again while the lock
    // is held here, so it has to be recursive; holding it across `make` keeps two threads from
    // making the same stock object twice.
    if (handle != 0)
        return Find(reinterpret_cast<const void*>(handle));
    std::shared_ptr<Object> made = make(index);
    if (!made)
        return nullptr;
    made->stock = true;
    handle = Add(made);
    return made;
}

std::shared_ptr<DeviceContext> FindDc(HDC dc) {
    return FindAs<DeviceContext>(dc, OBJ_DC, OBJ_MEMDC);
}

PixelSurface* DeviceContext::Target() const {
    if (Memory())
        return state.bitmap ? state.bitmap->pixels.get() : nullptr;
    return windowSurface.get();
}

RECT DeviceContext::DeviceClip() const {
    const PixelSurface* target = Target();
    if (!target)
        return RECT{0, 0, 0, 0};
    RECT clip{0, 0, target->Width(), target->Height()};
    // An area of {-5, 10, 95, 60} on an 80 x 40 surface gives {5, 0, 85, 30}: the five columns
    // left of the surface are cut, yet (0, 0) stays the area's corner.
    if (!Memory() && !wholeSurface) {
        // The window's area within the surface, in the context's own coordinates.
        const LONG left = std::max<LONG>(area.left, 0);
        const LONG top = std::max<LONG>(area.top, 0);
        const LONG right = std::min<LONG>(area.right, target->Width());
        const LONG bottom = std::min<LONG>(area.bottom, target->Height());
        clip = RECT{left - area.left, top - area.top, right - area.left, bottom - area.top};
    }
    if (state.clipped)
        clip =
            RECT{std::max(clip.left, state.clipRect.left), std::max(clip.top, state.clipRect.top),
                 std::min(clip.right, state.clipRect.right),
                 std::min(clip.bottom, state.clipRect.bottom)};
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return RECT{0, 0, 0, 0};
    return clip;
}

RECT DeviceContext::Clip() const {
    const RECT device = DeviceClip();
    // Testing one axis is enough, because DeviceClip turns a rectangle empty either way into all
    // zeros.
    if (device.right <= device.left)
        return device;
    const POINT shift = Shift();
    return RECT{device.left - shift.x, device.top - shift.y, device.right - shift.x,
                device.bottom - shift.y};
}

POINT DeviceContext::Origin() const {
    const POINT shift = Shift();
    if (Memory() || wholeSurface)
        return shift;
    return POINT{area.left + shift.x, area.top + shift.y};
}

SIZE DeviceContext::Extent() const {
    const PixelSurface* target = Target();
    if (Memory() || wholeSurface)
        return target ? SIZE{target->Width(), target->Height()} : SIZE{0, 0};
    return SIZE{area.right - area.left, area.bottom - area.top};
}

}  // namespace gdi
