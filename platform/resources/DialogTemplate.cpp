// Reading dialog templates in both layouts: the frame (style, place, menu, class, title,
// font) and one DWORD-aligned record per control (place, id, class, text, creation data).
#include "platform/resources/DialogTemplate.h"

#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"

namespace resources {
namespace {

bool Fail(std::string* reason, const char* what) {
    if (reason)
        *reason = what;
    return false;
}

// A name field: 0x0000 none, 0xFFFF and a number, or a zero-terminated text.
bool ReadName(ByteReader& in, TemplateName& name) {
    name = TemplateName{};
    WORD first = 0;
    if (!in.U16(first))
        return false;
    if (first == 0)
        return true;
    if (first == 0xFFFF) {
        name.isNumber = true;
        return in.U16(name.number);
    }
    std::u16string rest;
    if (!in.Text(rest))
        return false;
    name.text = static_cast<char16_t>(first) + rest;
    return true;
}

std::u16string AtomName(WORD atom) {
    switch (atom) {
        case kClassAtomButton:
            return u"Button";
        case kClassAtomEdit:
            return u"Edit";
        case kClassAtomStatic:
            return u"Static";
        case kClassAtomListBox:
            return u"ListBox";
        case kClassAtomScrollBar:
            return u"ScrollBar";
        case kClassAtomComboBox:
            return u"ComboBox";
        default:
            return std::u16string();
    }
}

bool ReadPlace(ByteReader& in, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy) {
    return in.S16(x) && in.S16(y) && in.S16(cx) && in.S16(cy);
}

bool ReadControl(ByteReader& in, bool extended, DialogControl& control, std::string* reason) {
    in.AlignToDword();
    bool ok = true;
    if (extended) {
        ok = in.U32(control.helpId) && in.U32(control.exStyle) && in.U32(control.style) &&
             ReadPlace(in, control.x, control.y, control.cx, control.cy) && in.U32(control.id);
    } else {
        WORD id = 0;
        ok = in.U32(control.style) && in.U32(control.exStyle) &&
             ReadPlace(in, control.x, control.y, control.cx, control.cy) && in.U16(id);
        control.id = id;
    }
    if (!ok)
        return Fail(reason, "dialog ends inside a control");
    TemplateName className;
    if (!ReadName(in, className) || !ReadName(in, control.text))
        return Fail(reason, "dialog ends inside a control's class or text");
    if (className.isNumber) {
        control.classAtom = className.number;
        control.className = AtomName(className.number);
        if (control.className.empty())
            return Fail(reason, "unknown control class atom");
    } else if (className.text.empty()) {
        return Fail(reason, "control without a class");
    } else {
        control.className = className.text;
    }
    WORD extra = 0;
    if (!in.U16(extra))
        return Fail(reason, "dialog ends inside a control");
    // DLGTEMPLATE counts the size word itself in its creation data; DLGTEMPLATEEX does not.
    size_t count = extra;
    if (!extended && count >= 2)
        count -= 2;
    if (!in.Bytes(count, control.creationData))
        return Fail(reason, "control data past the end");
    return true;
}

template <typename Char>
std::optional<DialogTemplate> Load(HINSTANCE instance, const Char* name) {
    HRSRC found = nullptr;
    if constexpr (sizeof(Char) == 1)
        found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_DIALOG));
    else
        found = FindResourceW(instance, name, RT_DIALOG);
    if (!found)
        return std::nullopt;
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    DialogTemplate dialog;
    if (!ParseDialogTemplate(bytes, SizeofResource(instance, found), dialog, nullptr))
        return std::nullopt;
    return dialog;
}

}  // namespace

bool ParseDialogTemplate(const BYTE* bytes, size_t size, DialogTemplate& dialog,
                         std::string* reason) {
    ByteReader in(bytes, size);
    DialogTemplate parsed;
    WORD version = 0, signature = 0;
    if (!in.U16(version) || !in.U16(signature))
        return Fail(reason, "dialog header cut short");
    parsed.extended = version == 1 && signature == 0xFFFF;
    WORD count = 0;
    if (parsed.extended) {
        if (!in.U32(parsed.helpId) || !in.U32(parsed.exStyle) || !in.U32(parsed.style))
            return Fail(reason, "dialog header cut short");
    } else {
        // The two words were the style.
        parsed.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
        if (!in.U32(parsed.exStyle))
            return Fail(reason, "dialog header cut short");
    }
    if (!in.U16(count) || !ReadPlace(in, parsed.x, parsed.y, parsed.cx, parsed.cy))
        return Fail(reason, "dialog header cut short");
    if (!ReadName(in, parsed.menu) || !ReadName(in, parsed.className) || !in.Text(parsed.caption))
        return Fail(reason, "dialog header's names cut short");
    if (parsed.style & kDialogStyleSetFont) {
        parsed.hasFont = true;
        if (!in.U16(parsed.pointSize))
            return Fail(reason, "dialog font cut short");
        if (parsed.extended) {
            BYTE italic = 0;
            if (!in.U16(parsed.weight) || !in.U8(italic) || !in.U8(parsed.charset))
                return Fail(reason, "dialog font cut short");
            parsed.italic = italic != 0;
        }
        if (!in.Text(parsed.faceName))
            return Fail(reason, "dialog font cut short");
    }
    // Each control but the last takes at least 24 bytes, so a count the bytes can't hold is
    // refused before anything is reserved.
    if (count > in.Remaining() / 24 + 1)
        return Fail(reason, "more controls than the template holds");
    parsed.controls.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        DialogControl control;
        if (!ReadControl(in, parsed.extended, control, reason))
            return false;
        parsed.controls.push_back(std::move(control));
    }
    dialog = std::move(parsed);
    return true;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    return Load(instance, name);
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCWSTR name) {
    return Load(instance, name);
}

}  // namespace resources
