// Reading dialog templates in both layouts: the frame (style, place, menu, class, title,
// font) and one DWORD-aligned record per control (place, id, class, text, creation data).
#include "platform/resources/DialogTemplate.h"

#include "platform/codepage/CodePage.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"

namespace {

using resources::AlignToDword;
using resources::ReadS16;
using resources::ReadText;

// Returns false so that a caller can give the reason and leave in one statement. `reason` may be
// null, as it is when Load parses a resource.
bool Fail(std::string* reason, const char* what) {
    if (reason)
        *reason = what;
    return false;
}

// Converts in one pass into a buffer of two bytes per unit, then trims it to the length written. A
// failed conversion gives an empty string.
std::string Ansi(const std::u16string& text) {
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    std::string out(text.size() * 2, '\0');
    int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

// A name field: 0x0000 none, 0xFFFF and a number, or a zero-terminated text.
struct Name {
    bool isNumber = false;
    WORD number = 0;
    std::u16string text;
    // Number 101 becomes "#101"; a field that was absent becomes an empty string.
    std::string AsText() const { return isNumber ? "#" + std::to_string(number) : Ansi(text); }
};

// The first word decides the form. An absent name leaves `name` as it was, so callers must pass a
// fresh one.
bool ReadName(ByteCursor& in, Name& name) {
    WORD first = 0;
    if (!in.ReadU16LE(first))
        return false;
    if (first == 0)
        return true;
    if (first == 0xFFFF) {
        name.isNumber = true;
        return in.ReadU16LE(name.number);
    }
    // The first character has already been consumed by the test above, so it is put back in front:
    // for "OK", `first` is the O and `rest` is "K".
    std::u16string rest;
    if (!ReadText(in, rest))
        return false;
    name.text = static_cast<char16_t>(first) + rest;
    return true;
}

// Null marks an atom outside the six predefined classes, and ReadItem then refuses the control.
const char* AtomName(WORD atom) {
    switch (atom) {
        case resources::kClassAtomButton:
            return "Button";
        case resources::kClassAtomEdit:
            return "Edit";
        case resources::kClassAtomStatic:
            return "Static";
        case resources::kClassAtomListBox:
            return "ListBox";
        case resources::kClassAtomScrollBar:
            return "ScrollBar";
        case resources::kClassAtomComboBox:
            return "ComboBox";
        default:
            return nullptr;
    }
}

// The && chain fixes the order of the reads, which is the order in the template, and stops at the
// first one that fails.
bool ReadPlace(ByteCursor& in, short& x, short& y, short& cx, short& cy) {
    return ReadS16(in, x) && ReadS16(in, y) && ReadS16(in, cx) && ReadS16(in, cy);
}

// Reads one control and leaves the cursor just after its creation data. On failure `item` may be
// half filled, so the caller must discard it.
bool ReadItem(ByteCursor& in, bool extended, DialogItemTemplate& item, std::string* reason) {
    // Aligned before a control and not after it: creation data can end at any byte, and the last
    // control need not be followed by padding.
    AlignToDword(in);
    bool ok = true;
    // The layouts differ in more than the help id: the extended one puts the extended style before
    // the style and has a 32-bit id, while the classic one has the style first and a 16-bit id.
    if (extended) {
        ok = in.ReadU32LE(item.helpId) && in.ReadU32LE(item.exStyle) && in.ReadU32LE(item.style) &&
             ReadPlace(in, item.x, item.y, item.cx, item.cy) && in.ReadU32LE(item.id);
    } else {
        WORD id = 0;
        ok = in.ReadU32LE(item.style) && in.ReadU32LE(item.exStyle) &&
             ReadPlace(in, item.x, item.y, item.cx, item.cy) && in.ReadU16LE(id);
        item.id = id;
    }
    if (!ok)
        return Fail(reason, "dialog ends inside a control");
    Name className, text;
    if (!ReadName(in, className) || !ReadName(in, text))
        return Fail(reason, "dialog ends inside a control's class or text");
    // A class given by atom keeps both the atom and its name, so later code can go by `className`
    // in either case.
    if (className.isNumber) {
        const char* name = AtomName(className.number);
        if (!name)
            return Fail(reason, "unknown control class atom");
        item.classAtom = className.number;
        item.className = name;
    } else if (className.text.empty()) {
        return Fail(reason, "control without a class");
    } else {
        item.className = Ansi(className.text);
    }
    // A numeric text field goes to `textId` and leaves `text` empty, so `textIsId` must be checked
    // before either is used.
    item.textIsId = text.isNumber;
    item.textId = text.number;
    item.text = text.isNumber ? std::string() : Ansi(text.text);
    WORD extra = 0;
    if (!in.ReadU16LE(extra))
        return Fail(reason, "dialog ends inside a control");
    // DLGTEMPLATE counts the size word itself in its creation data; DLGTEMPLATEEX does not.
    size_t count = extra;
    // A classic size word of 6 leaves 4 bytes to read. Words of 0 and 1 both give no data; without
    // the test the unsigned subtraction would wrap to a huge count.
    if (!extended)
        count = count >= 2 ? count - 2 : 0;
    if (!in.ReadVector(count, item.creationData))
        return Fail(reason, "control data past the end");
    return true;
}

// Looks the template up by name or number and parses it without asking for a reason, so callers
// learn only whether it worked.
template <typename Char>
bool Load(HINSTANCE instance, const Char* name, DialogTemplate* out) {
    if (!out)
        return false;
    HRSRC found = nullptr;
    if constexpr (sizeof(Char) == 1)
        found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_DIALOG));
    else
        found = FindResourceW(instance, name, RT_DIALOG);
    if (!found)
        return false;
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    if (!ParseDialogTemplate(bytes, SizeofResource(instance, found), out, nullptr))
        return false;
    // Set after parsing, because the parser replaces the whole of `*out`. A template found by a
    // string name has no number to record.
    if (IS_INTRESOURCE(name))
        out->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    return true;
}

}  // namespace

// Parses into a local template and moves it to `*out` only at the end, so a failure at any point
// leaves the caller's template unchanged. The fields have variable lengths, so they can only be
// read in order.
bool ParseDialogTemplate(const BYTE* bytes, size_t size, DialogTemplate* out, std::string* reason) {
    if (!out)
        return Fail(reason, "no template to fill");
    ByteCursor in(bytes, size);
    DialogTemplate parsed;
    WORD version = 0, signature = 0;
    if (!in.ReadU16LE(version) || !in.ReadU16LE(signature))
        return Fail(reason, "dialog header cut short");
    // A classic template has no signature and starts directly with its style: 0x80C80080 reads
    // here as version 0x0080 and signature 0x80C8, and the two are joined again below.
    parsed.extended = version == 1 && signature == 0xFFFF;
    if (parsed.extended) {
        if (!in.ReadU32LE(parsed.helpId) || !in.ReadU32LE(parsed.exStyle) ||
            !in.ReadU32LE(parsed.style))
            return Fail(reason, "dialog header cut short");
    } else {
        // The two words were the style.
        parsed.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
        if (!in.ReadU32LE(parsed.exStyle))
            return Fail(reason, "dialog header cut short");
    }
    WORD count = 0;
    if (!in.ReadU16LE(count) || !ReadPlace(in, parsed.x, parsed.y, parsed.cx, parsed.cy))
        return Fail(reason, "dialog header cut short");
    // The order is fixed: menu, class, title. The title is always text, so it is read without the
    // numeric form that the other two allow.
    Name menu, className;
    std::u16string title;
    if (!ReadName(in, menu) || !ReadName(in, className) || !ReadText(in, title))
        return Fail(reason, "dialog header's names cut short");
    parsed.menu = menu.AsText();
    parsed.className = className.AsText();
    parsed.title = Ansi(title);
    // The font fields exist only when this style bit is set. Without it the controls follow the
    // title directly, and reading a font would consume the first of them.
    if (parsed.style & resources::kDialogStyleSetFont) {
        if (!in.ReadU16LE(parsed.pointSize))
            return Fail(reason, "dialog font cut short");
        // Only the extended layout has weight, italic and charset between the point size and the
        // face name.
        if (parsed.extended) {
            if (!in.ReadU16LE(parsed.weight) || !in.ReadU8(parsed.italic) ||
                !in.ReadU8(parsed.charset))
                return Fail(reason, "dialog font cut short");
        }
        std::u16string face;
        if (!ReadText(in, face))
            return Fail(reason, "dialog font cut short");
        parsed.faceName = Ansi(face);
    }
    // Each control but the last takes at least 24 bytes, so a count the bytes can't hold is
    // refused before anything is reserved.
    if (count > in.Remaining() / 24 + 1)
        return Fail(reason, "more controls than the template holds");
    // The check above bounds this by the data itself: with 100 bytes left, no more than 100 / 24 +
    // 1 = 5 controls are accepted.
    parsed.items.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        DialogItemTemplate item;
        // One bad control rejects the whole template; ReadItem has already set the reason.
        if (!ReadItem(in, parsed.extended, item, reason))
            return false;
        parsed.items.push_back(std::move(item));
    }
    *out = std::move(parsed);
    return true;
}

// The two overloads differ only in the character type, from which Load picks the ANSI or the wide
// lookup.
bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out) {
    return Load(instance, name, out);
}

bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate* out) {
    return Load(instance, name, out);
}
