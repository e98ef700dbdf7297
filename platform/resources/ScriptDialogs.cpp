// DIALOG and DIALOGEX statements of the resource compiler: the frame's options and the
// control statements with the resource compiler's default styles, written in Windows'
// DLGTEMPLATE and DLGTEMPLATEEX layouts.
#include <map>

#include "platform/base/NameCompare.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/ScriptParser.h"

namespace resources::script {
namespace {

// Window and control style bits with Windows' values, for the defaults below.
constexpr DWORD kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000;
// kCaption includes the kBorder bit, so a captioned dialog has a border too.
constexpr DWORD kCaption = 0x00C00000, kBorder = 0x00800000, kSysMenu = 0x00080000;
constexpr DWORD kGroup = 0x00020000, kTabStop = 0x00010000;

// A text or a resource id, as templates hold menus, classes and control texts.
struct TemplateName {
    // Chooses which member counts: number when set, otherwise text, where an empty text means no
    // name was given.
    bool isNumber = false;
    WORD number = 0;
    std::u16string text;
};

// One parsed control, held until all are read because the template's header stores their count
// ahead of them. For classic dialogs id fits 16 bits and helpId stays 0, since the parser refuses
// anything else.
struct DialogControl {
    DWORD id = 0;
    std::u16string className;  // when classAtom is 0
    WORD classAtom = 0;
    TemplateName text;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
};

// The order of operands after a control keyword, which is what Control switches on.
enum class Form {
    Text,     // KEYWORD "text", id, x, y, cx, cy [, style [, exstyle [, help]]]
    NoText,   // KEYWORD id, x, y, cx, cy [, style [, exstyle [, help]]]
    Icon,     // ICON icon, id, x, y [, cx, cy [, style [, exstyle [, help]]]]
    Control,  // CONTROL "text", id, class, style, x, y, cx, cy [, exstyle [, help]]
};

struct ControlKind {
    Form form;
    WORD atom;
    DWORD style;  // beside WS_CHILD | WS_VISIBLE
};

// Built on the first call and kept for the program's life, so Control can hold a reference to an
// entry. LTEXT, for example, ends up as kChild | kVisible | kGroup = 0x50020000 before its own
// style operand is read.
const std::map<std::string, ControlKind>& ControlKinds() {
    static const std::map<std::string, ControlKind> kinds = {
        {"LTEXT", {Form::Text, resources::kClassAtomStatic, 0x0 | kGroup}},
        {"CTEXT", {Form::Text, resources::kClassAtomStatic, 0x1 | kGroup}},
        {"RTEXT", {Form::Text, resources::kClassAtomStatic, 0x2 | kGroup}},
        {"PUSHBUTTON", {Form::Text, resources::kClassAtomButton, 0x0 | kTabStop}},
        {"DEFPUSHBUTTON", {Form::Text, resources::kClassAtomButton, 0x1 | kTabStop}},
        {"CHECKBOX", {Form::Text, resources::kClassAtomButton, 0x2 | kTabStop}},
        {"AUTOCHECKBOX", {Form::Text, resources::kClassAtomButton, 0x3 | kTabStop}},
        {"RADIOBUTTON", {Form::Text, resources::kClassAtomButton, 0x4 | kTabStop}},
        {"STATE3", {Form::Text, resources::kClassAtomButton, 0x5 | kTabStop}},
        {"AUTO3STATE", {Form::Text, resources::kClassAtomButton, 0x6 | kTabStop}},
        {"GROUPBOX", {Form::Text, resources::kClassAtomButton, 0x7}},
        {"AUTORADIOBUTTON", {Form::Text, resources::kClassAtomButton, 0x9 | kTabStop}},
        {"PUSHBOX", {Form::Text, resources::kClassAtomButton, 0xA | kTabStop}},
        {"EDITTEXT", {Form::NoText, resources::kClassAtomEdit, kBorder | kTabStop}},
        {"COMBOBOX", {Form::NoText, resources::kClassAtomComboBox, 0x1 | kTabStop}},
        {"LISTBOX", {Form::NoText, resources::kClassAtomListBox, 0x1 | kBorder}},
        {"SCROLLBAR", {Form::NoText, resources::kClassAtomScrollBar, 0x0}},
        {"ICON", {Form::Icon, resources::kClassAtomStatic, 0x3}},
        {"CONTROL", {Form::Control, 0, 0}},
    };
    return kinds;
}

// The predefined classes by name, in any case, as CONTROL statements may give them.
WORD AtomOfClass(const std::u16string& name) {
    static const std::pair<const char*, WORD> kNames[] = {
        {"BUTTON", resources::kClassAtomButton},       {"EDIT", resources::kClassAtomEdit},
        {"STATIC", resources::kClassAtomStatic},       {"LISTBOX", resources::kClassAtomListBox},
        {"SCROLLBAR", resources::kClassAtomScrollBar}, {"COMBOBOX", resources::kClassAtomComboBox}};
    for (const auto& entry : kNames) {
        if (EqualsNoCaseAscii(std::u16string_view(name), std::string_view(entry.first)))
            return entry.second;
    }
    // Zero means the class isn't predefined and has to be written by name.
    return 0;
}

// A text or a resource id: a string, or a number or #defined name.
bool TextOrId(Parser& parser, TemplateName& name) {
    if (parser.IsString())
        return parser.String(name.text, "a text");
    // A bare word that no #define covers is itself the name, as in MENU MainMenu. A defined one
    // falls through to be evaluated as a number.
    if (!parser.AtEnd() && parser.Peek().kind == Token::Word &&
        !parser.IsDefined(parser.Peek().text)) {
        DecodeUtf8(parser.Next().text, name.text);
        return true;
    }
    name.isNumber = true;
    return parser.Word16(name.number, "resource id");
}

// The dialog's own settings, preset to what holds when a statement is left out. The default style
// is 0x80000000 | 0x00800000 | 0x00080000 = 0x80880000; CompileDialog adds the caption and font
// bits at the end, so statement order doesn't matter.
struct Frame {
    bool extended = false;
    DWORD style = kPopup | kBorder | kSysMenu;
    bool caption = false;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu, className;
    std::u16string title;
    bool font = false;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 1;  // DEFAULT_CHARSET
    std::u16string face;
};

// Reads four coordinates and the commas between them, but not a comma after the last: callers use
// that one to tell whether optional operands follow.
bool Place(Parser& parser, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy) {
    return parser.Coordinate(x) && parser.Comma() && parser.Coordinate(y) && parser.Comma() &&
           parser.Coordinate(cx) && parser.Comma() && parser.Coordinate(cy);
}

// Reads option statements in any order until the body opens. BEGIN or "{" is only looked at here
// and left for CompileDialog's call to Begin. A repeated option overwrites or adds to what the
// earlier one set.
bool FrameOptions(Parser& parser, Frame& frame) {
    for (;;) {
        if (parser.AtEnd())
            return parser.Fail(parser.WhereNow(), "expected BEGIN");
        const Token& word = parser.Peek();
        if (parser.IsWord("STYLE")) {
            parser.Next();
            // An explicit STYLE starts from zero and so drops the popup, border and system menu
            // defaults. Control styles differ: Style is handed a value that already holds the
            // keyword's defaults.
            frame.style = 0;
            if (!parser.Style(frame.style))
                return false;
        } else if (parser.IsWord("EXSTYLE")) {
            parser.Next();
            if (!parser.Style(frame.exStyle))
                return false;
        } else if (parser.IsWord("CAPTION")) {
            parser.Next();
            frame.caption = true;
            if (!parser.String(frame.title, "the caption's text"))
                return false;
        } else if (parser.IsWord("FONT")) {
            parser.Next();
            frame.font = true;
            if (!parser.Word16(frame.pointSize, "font size") || !parser.Comma() ||
                !parser.String(frame.face, "the font's face name"))
                return false;
            // Weight, italic and charset are optional from left to right, and only the extended
            // template has fields for them. Those left out keep the Frame defaults 0, 0 and 1.
            if (parser.IsPunct(",")) {
                if (!frame.extended)
                    return parser.Fail(word.where, "FONT weight, italic and charset need DIALOGEX");
                DWORD value = 0;
                parser.Next();
                if (!parser.Word16(frame.weight, "font weight"))
                    return false;
                if (parser.TakeComma()) {
                    if (!parser.Value(value))
                        return false;
                    // Any nonzero value is stored as 1, since the template has a single byte for
                    // the flag.
                    frame.italic = value != 0;
                    if (parser.TakeComma()) {
                        if (!parser.Value(value))
                            return false;
                        frame.charset = static_cast<BYTE>(value);
                    }
                }
            }
        } else if (parser.IsWord("MENU")) {
            parser.Next();
            if (!TextOrId(parser, frame.menu))
                return false;
        } else if (parser.IsWord("CLASS")) {
            parser.Next();
            if (!TextOrId(parser, frame.className))
                return false;
        } else if (parser.IsWord("LANGUAGE")) {
            parser.Next();
            // Both numbers are parsed so that the script stays in step, then dropped: the template
            // has no field for a language.
            DWORD ignored = 0;
            if (!parser.Value(ignored) || !parser.Comma() || !parser.Value(ignored))
                return false;
        } else if (parser.IsWord("CHARACTERISTICS") || parser.IsWord("VERSION")) {
            parser.Next();
            DWORD ignored = 0;
            if (!parser.Value(ignored))
                return false;
        } else if (parser.IsWord("BEGIN") || parser.IsPunct("{")) {
            return true;
        } else {
            return parser.Fail(word.where, "unknown dialog option '" + word.text + "'");
        }
    }
}

// The optional style, extended style and help id that end most control statements.
bool Tail(Parser& parser, bool extended, bool withStyle, DialogControl& control) {
    // Each operand can be present only if the one before it is, so the first missing comma ends
    // the statement successfully. CONTROL passes withStyle as false because its style comes
    // earlier, before the coordinates.
    if (withStyle) {
        if (!parser.TakeComma())
            return true;
        if (!parser.Style(control.style))
            return false;
    }
    if (!parser.TakeComma())
        return true;
    if (!parser.Style(control.exStyle))
        return false;
    if (!parser.TakeComma())
        return true;
    if (!extended)
        return parser.Fail(parser.WhereNow(), "a control's help id needs DIALOGEX");
    return parser.Value(control.helpId);
}

// Parses one control statement into `control`. The caller must have ruled out the end of input and
// the closing END, as CompileDialog does before each call.
bool Control(Parser& parser, bool extended, DialogControl& control) {
    const Token& keyword = parser.Peek();
    if (keyword.kind != Token::Word)
        return parser.Fail(keyword.where, "expected a control, not '" + keyword.text + "'");
    auto kind = ControlKinds().find(keyword.text);
    if (kind == ControlKinds().end())
        return parser.Fail(keyword.where, "unknown control " + keyword.text);
    parser.Next();
    const ControlKind& k = kind->second;
    control.classAtom = k.atom;
    // The defaults go in before any operand is read, so a statement without a style still yields a
    // visible child window.
    control.style = kChild | kVisible | k.style;
    // The id is 32 bits wide in DLGITEMTEMPLATEEX but 16 in DLGITEMTEMPLATE, so a classic dialog
    // reads it through Word16, and WriteControl's narrowing cast then loses nothing.
    auto id = [&]() {
        if (extended)
            return parser.Value(control.id);
        WORD small = 0;
        if (!parser.Word16(small, "control id"))
            return false;
        control.id = small;
        return true;
    };
    switch (k.form) {
        case Form::Text:
            return parser.String(control.text.text, "the control's text") && parser.Comma() &&
                   id() && parser.Comma() &&
                   Place(parser, control.x, control.y, control.cx, control.cy) &&
                   Tail(parser, extended, true, control);
        case Form::NoText:
            return id() && parser.Comma() &&
                   Place(parser, control.x, control.y, control.cx, control.cy) &&
                   Tail(parser, extended, true, control);
        case Form::Icon:
            if (!TextOrId(parser, control.text) || !parser.Comma() || !id() || !parser.Comma() ||
                !parser.Coordinate(control.x) || !parser.Comma() || !parser.Coordinate(control.y))
                return false;
            // An ICON may stop after x and y; cx and cy then stay 0. If a width is given, the
            // height must follow.
            if (!parser.TakeComma())
                return true;
            return parser.Coordinate(control.cx) && parser.Comma() &&
                   parser.Coordinate(control.cy) && Tail(parser, extended, true, control);
        case Form::Control: {
            if (!TextOrId(parser, control.text) || !parser.Comma() || !id() || !parser.Comma())
                return false;
            // Taken before the class is consumed, so that the errors below point at the class and
            // not at what comes after it.
            std::string where = parser.WhereNow();
            std::u16string className;
            if (parser.IsString()) {
                if (!parser.String(className, "the control's class"))
                    return false;
            } else if (!parser.AtEnd() && parser.Peek().kind == Token::Word) {
                DecodeUtf8(parser.Next().text, className);
                // An unquoted class must be one of the six predefined names. A quoted one may be
                // any text, though "Button" in quotes still becomes the atom through the lookup
                // below.
                if (AtomOfClass(className) == 0)
                    return parser.Fail(where, "unknown control class; quote a class name");
            } else {
                return parser.Fail(where, "expected the control's class");
            }
            control.classAtom = AtomOfClass(className);
            if (control.classAtom == 0)
                control.className = className;
            // Only a quoted "" gets this far with no characters; written out, it would be a
            // template without a class.
            if (className.empty())
                return parser.Fail(where, "empty control class");
            return parser.Comma() && parser.Style(control.style) && parser.Comma() &&
                   Place(parser, control.x, control.y, control.cx, control.cy) &&
                   Tail(parser, extended, false, control);
        }
    }
    return false;
}

// A leading 0xFFFF tells the reader that a 16-bit id follows instead of text, so id 101 is written
// as 0xFFFF, 0x0065.
void WriteName(ResourceWriter& out, const TemplateName& name) {
    if (name.isNumber) {
        out.PutU16LE(0xFFFF);
        out.PutU16LE(name.number);
    } else {
        out.PutText(name.text);  // an empty text is the single zero of "none"
    }
}

void WriteControl(ResourceWriter& out, bool extended, const DialogControl& control) {
    // Windows expects each control to start on a 4-byte boundary, and the variable-length texts
    // before it can end anywhere.
    out.AlignToDword();
    // The two layouts order these fields differently: the extended one has help id, extended
    // style, style; the classic one has style, then extended style.
    if (extended) {
        out.PutU32LE(control.helpId);
        out.PutU32LE(control.exStyle);
        out.PutU32LE(control.style);
    } else {
        out.PutU32LE(control.style);
        out.PutU32LE(control.exStyle);
    }
    // The casts keep the bit pattern, so a coordinate of -1 is stored as 0xFFFF and reads back as
    // -1.
    out.PutU16LE(static_cast<WORD>(control.x));
    out.PutU16LE(static_cast<WORD>(control.y));
    out.PutU16LE(static_cast<WORD>(control.cx));
    out.PutU16LE(static_cast<WORD>(control.cy));
    if (extended)
        out.PutU32LE(control.id);
    else
        out.PutU16LE(static_cast<WORD>(control.id));
    if (control.classAtom != 0) {
        out.PutU16LE(0xFFFF);
        out.PutU16LE(control.classAtom);
    } else {
        out.PutText(control.className);
    }
    WriteName(out, control.text);
    out.PutU16LE(0);  // no creation data
}

}  // namespace

// Parses a whole dialog, from its coordinates to END, and only then writes the template. `data` is
// assigned at the very end, so a failed parse leaves it as it was.
bool CompileDialog(Parser& parser, bool extended, std::vector<BYTE>& data) {
    Frame frame;
    frame.extended = extended;
    if (!Place(parser, frame.x, frame.y, frame.cx, frame.cy))
        return false;
    // A fifth operand here is the dialog's help id, which only DLGTEMPLATEEX can store.
    if (parser.TakeComma()) {
        if (!extended)
            return parser.Fail(parser.WhereNow(), "a dialog's help id needs DIALOGEX");
        if (!parser.Value(frame.helpId))
            return false;
    }
    if (!FrameOptions(parser, frame) || !parser.Begin())
        return false;
    std::vector<DialogControl> controls;
    while (!parser.IsEnd()) {
        if (parser.AtEnd())
            return parser.Fail(parser.WhereNow(), "dialog without END");
        DialogControl control;
        if (!Control(parser, extended, control))
            return false;
        controls.push_back(std::move(control));
    }
    parser.Next();
    // The header holds the count in 16 bits; a larger one would wrap and hide controls.
    if (controls.size() > 0xFFFF)
        return parser.Fail(parser.WhereNow(), "more than 65535 controls");
    // A captioned dialog with the default style gets 0x80880000 | 0x00C00000 = 0x80C80000, plus
    // the font bit if FONT was given.
    DWORD style = frame.style | (frame.caption ? kCaption : 0) |
                  (frame.font ? resources::kDialogStyleSetFont : 0);
    ResourceWriter out;
    if (extended) {
        // Version 1 followed by 0xFFFF is how a reader recognises the extended layout; a classic
        // template begins directly with its style.
        out.PutU16LE(1);
        out.PutU16LE(0xFFFF);
        out.PutU32LE(frame.helpId);
        out.PutU32LE(frame.exStyle);
        out.PutU32LE(style);
    } else {
        out.PutU32LE(style);
        out.PutU32LE(frame.exStyle);
    }
    out.PutU16LE(static_cast<WORD>(controls.size()));
    out.PutU16LE(static_cast<WORD>(frame.x));
    out.PutU16LE(static_cast<WORD>(frame.y));
    out.PutU16LE(static_cast<WORD>(frame.cx));
    out.PutU16LE(static_cast<WORD>(frame.cy));
    WriteName(out, frame.menu);
    WriteName(out, frame.className);
    out.PutText(frame.title);
    // Tests the final style and not frame.font, because a reader looks for the font fields
    // whenever this bit is set. If STYLE alone sets it, size 0 and an empty face are written, and
    // the layout still agrees with the bit.
    if (style & resources::kDialogStyleSetFont) {
        out.PutU16LE(frame.pointSize);
        if (extended) {
            out.PutU16LE(frame.weight);
            out.PutU8(frame.italic);
            out.PutU8(frame.charset);
        }
        out.PutText(frame.face);
    }
    for (const DialogControl& control : controls)
        WriteControl(out, extended, control);
    data = std::move(out.Data());
    return true;
}

}  // namespace resources::script
