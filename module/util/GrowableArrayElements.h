// The element types the module keeps in growable arrays beside plain 4-byte values and strings:
// float and integer points for the drawing tools, and the two records of counted interface
// pointers (the anchored-markup work list and the markup list), whose array traits take a
// reference for every copy and give it back for every element destroyed.
#pragma once

#include "module/util/GrowableArray.h"
#include "platform/base/Types.h"
#include "platform/com/Unknown.h"

// A point in view-window or normalized view coordinates.
struct FloatPoint {
    FLOAT x;
    FLOAT y;
};

// A point in view-window pixels, for drawing on the view window.
struct IntPoint {
    LONG x;
    LONG y;
};

namespace annovex::util {

// Counted assignment: the new reference is taken before the old one is given back, so that
// assigning an element to itself (or to one that shares the pointer) never drops the last one.
template <typename Interface>
void AssignCountedRef(Interface*& target, Interface* source) {
    if (source != nullptr)
        source->AddRef();
    Interface* old = target;
    target = source;
    if (old != nullptr)
        old->Release();
}

template <typename Interface>
Interface* CopyCountedRef(Interface* source) {
    if (source != nullptr)
        source->AddRef();
    return source;
}

template <typename Interface>
void ReleaseCountedRef(Interface*& held) {
    Interface* old = held;
    held = nullptr;
    if (old != nullptr)
        old->Release();
}

}  // namespace annovex::util

// One anchored markup to delete when its parts go away: {markup, anchor list owner, anchor},
// each a held reference or null. Over any interface type with AddRef and Release.
template <typename Markup, typename Owner = Markup, typename Anchor = Markup>
struct BasicNodeAnchorRef {
    Markup* markup;
    Owner* anchorOwner;
    Anchor* anchor;
};

template <typename Markup, typename Owner, typename Anchor>
struct GrowableArrayTraits<BasicNodeAnchorRef<Markup, Owner, Anchor>> {
    using Element = BasicNodeAnchorRef<Markup, Owner, Anchor>;

    static void Construct(Element* slot) { ::new (static_cast<void*>(slot)) Element{}; }
    static void CopyConstruct(Element* slot, const Element& source) {
        ::new (static_cast<void*>(slot)) Element{annovex::util::CopyCountedRef(source.markup),
                                                 annovex::util::CopyCountedRef(source.anchorOwner),
                                                 annovex::util::CopyCountedRef(source.anchor)};
    }
    static void Assign(Element& target, const Element& source) {
        annovex::util::AssignCountedRef(target.markup, source.markup);
        annovex::util::AssignCountedRef(target.anchorOwner, source.anchorOwner);
        annovex::util::AssignCountedRef(target.anchor, source.anchor);
    }
    // The three references are given back last first.
    static void Destroy(Element& element) {
        annovex::util::ReleaseCountedRef(element.anchor);
        annovex::util::ReleaseCountedRef(element.anchorOwner);
        annovex::util::ReleaseCountedRef(element.markup);
    }
};

// One entry of a mode's markup list: the held markup and the ids of its layer and layer item
// (0 = none). A new entry has a null markup and ids 0 until whoever fills it sets them.
template <typename Markup>
struct BasicMarkupEntry {
    Markup* markup;
    ULONG layerId;
    ULONG itemId;
};

template <typename Markup>
struct GrowableArrayTraits<BasicMarkupEntry<Markup>> {
    using Element = BasicMarkupEntry<Markup>;

    static void Construct(Element* slot) { ::new (static_cast<void*>(slot)) Element{}; }
    static void CopyConstruct(Element* slot, const Element& source) {
        ::new (static_cast<void*>(slot))
            Element{annovex::util::CopyCountedRef(source.markup), source.layerId, source.itemId};
    }
    static void Assign(Element& target, const Element& source) {
        annovex::util::AssignCountedRef(target.markup, source.markup);
        target.layerId = source.layerId;
        target.itemId = source.itemId;
    }
    static void Destroy(Element& element) { annovex::util::ReleaseCountedRef(element.markup); }
};

// The module's instances. The markup list and the work list hold their markups, anchor list
// owners and anchors as IUnknown until the markup interfaces they point to are declared.
using NodeAnchorRef = BasicNodeAnchorRef<IUnknown>;
using MarkupEntry = BasicMarkupEntry<IUnknown>;
