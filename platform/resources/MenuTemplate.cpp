// Reading menu templates: the standard layout (flags, id, text; popups carry no id) and the
// extended one (type, state, id, a resource-info word, DWORD-aligned text, popups with a
// help id), each level ended by its last item.
#include "platform/resources/MenuTemplate.h"

#include "platform/resources/ResourceBundle.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"

namespace resources {
namespace {

// Decodes the bytes of a menu resource into a tree of items. The LoadMenuTemplate overloads share
// Load, which finds the resource and passes its bytes to ParseMenuTemplate; that reads the header
// and picks ReadItems or ReadExtendedItems by its version. Both readers take one level per call
// and recurse for a popup, all on the same cursor, so the order of the reads is the layout itself.
constexpr int kMaxDepth = 32;

bool Fail(std::string* reason, const char* what) {
    if (reason)
        *reason = what;
    return false;
}

bool ReadItems(ByteCursor& in, int depth, std::vector<MenuTemplateItem>& items,
               std::string* reason) {
    // The nesting comes from the bytes, so the recursion needs a bound. The top level is depth 0,
    // which makes 33 levels the deepest menu accepted.
    if (depth > kMaxDepth)
        return Fail(reason, "menus nested too deeply");
    for (;;) {
        MenuTemplateItem item;
        WORD flags = 0;
        if (!in.ReadU16LE(flags))
            return Fail(reason, "menu ends inside an item");
        item.popup = (flags & MF_POPUP) != 0;
        if (!item.popup) {
            WORD id = 0;
            if (!in.ReadU16LE(id))
                return Fail(reason, "menu ends inside an item");
            item.id = id;
        }
        if (!ReadText(in, item.text))
            return Fail(reason, "menu text without its end");
        item.flags = flags & ~MF_END;
        // A separator is either flagged as one or an item with no flags but MF_END, id 0 and no
        // text. Flags 0x0080, id 0 and an empty text thus make a separator that also ends its
        // level.
        item.separator =
            !item.popup && ((flags & MF_SEPARATOR) != 0 ||
                            (item.id == 0 && item.text.empty() && (flags & ~MF_END) == 0));
        // A popup's children follow its text directly. Its own MF_END is tested after they are
        // read: flags 0x0090 mean a popup that is the last item of this level, and say nothing
        // about its children.
        if (item.popup && !ReadItems(in, depth + 1, item.items, reason))
            return false;
        items.push_back(std::move(item));
        if (flags & MF_END)
            return true;
    }
}

bool ReadExtendedItems(ByteCursor& in, int depth, std::vector<MenuTemplateItem>& items,
                       std::string* reason) {
    if (depth > kMaxDepth)
        return Fail(reason, "menus nested too deeply");
    for (;;) {
        MenuTemplateItem item;
        DWORD type = 0, state = 0, id = 0;
        WORD info = 0;
        if (!in.ReadU32LE(type) || !in.ReadU32LE(state) || !in.ReadU32LE(id) || !in.ReadU16LE(info))
            return Fail(reason, "menu ends inside an item");
        if (!ReadText(in, item.text))
            return Fail(reason, "menu text without its end");
        // The padding follows the text even when the item is no popup. An item at offset 8 with
        // the text "Cut" takes 14 bytes of fields and 8 of text, ends at 30 and is padded to 32.
        AlignToDword(in);
        item.type = type;
        item.state = state;
        item.id = id;
        item.popup = (info & 0x01) != 0;
        item.separator = (type & MFT_SEPARATOR) != 0;
        if (item.popup) {
            // The help id stands between the padding and the first child, and only popups have it;
            // reading it for other items would shift everything after them.
            if (!in.ReadU32LE(item.helpId))
                return Fail(reason, "menu ends inside an item");
            if (!ReadExtendedItems(in, depth + 1, item.items, reason))
                return false;
        }
        items.push_back(std::move(item));
        if (info & 0x80)
            return true;
    }
}

template <typename Char>
std::optional<MenuTemplate> Load(HINSTANCE instance, const Char* name) {
    HRSRC found = nullptr;
    // RT_MENU is a number in pointer form, so the cast for the ANSI call changes its type and not
    // its value.
    if constexpr (sizeof(Char) == 1)
        found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_MENU));
    else
        found = FindResourceW(instance, name, RT_MENU);
    if (!found)
        return std::nullopt;
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    MenuTemplate menu;
    if (!ParseMenuTemplate(bytes, SizeofResource(instance, found), menu, nullptr))
        return std::nullopt;
    return menu;
}

}  // namespace

bool ParseMenuTemplate(const BYTE* bytes, size_t size, MenuTemplate& menu, std::string* reason) {
    ByteCursor in(bytes, size);
    WORD version = 0, offset = 0;
    if (!in.ReadU16LE(version) || !in.ReadU16LE(offset))
        return Fail(reason, "menu header cut short");
    // The items go into a local template, so the caller's menu stays as it was when any read
    // fails.
    MenuTemplate parsed;
    if (version == 0) {
        if (!in.Skip(offset))
            return Fail(reason, "menu header offset past the end");
        if (!ReadItems(in, 0, parsed.items, reason))
            return false;
    } else if (version == 1) {
        // The offset counts from the end of the version word, over the help id.
        if (offset < 4 || !in.ReadU32LE(parsed.helpId) || !in.Skip(offset - 4u))
            return Fail(reason, "menu header offset past the end");
        parsed.extended = true;
        if (!ReadExtendedItems(in, 0, parsed.items, reason))
            return false;
    } else {
        return Fail(reason, "unknown menu template version");
    }
    menu = std::move(parsed);
    return true;
}

std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCSTR name) {
    return Load(instance, name);
}

std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCWSTR name) {
    return Load(instance, name);
}

}  // namespace resources
