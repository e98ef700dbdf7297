// MENU and MENUEX statements of the resource compiler, written in Windows' menu template
// layouts (a header, then the items depth first, the last of each level marked).
#include <map>

#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/ScriptParser.h"

namespace resources::script {
namespace {

// Deeper nesting than this is refused rather than followed.
constexpr int kMaxMenuDepth = 32;

struct Item {
    std::u16string text;
    DWORD id = 0;
    WORD flags = 0;  // MENU: the MF_* option flags
    DWORD type = 0;  // MENUEX: MFT_*, MFS_* and the help id of a popup
    DWORD state = 0;
    DWORD helpId = 0;
    bool popup = false;
    std::vector<Item> items;
};

// Statements that may stand between the type and BEGIN; their values change nothing here.
bool SkipOptionalStatements(Parser& parser) {
    while (parser.IsWord("LANGUAGE") || parser.IsWord("CHARACTERISTICS") ||
           parser.IsWord("VERSION")) {
        bool language = parser.Next().text == "LANGUAGE";
        DWORD ignored = 0;
        if (!parser.Value(ignored))
            return false;
        if (language && !(parser.Comma() && parser.Value(ignored)))
            return false;
    }
    return true;
}

bool Options(Parser& parser, WORD& flags) {
    static const std::map<std::string, WORD> kOptions = {{"CHECKED", MF_CHECKED},
                                                         {"GRAYED", MF_GRAYED},
                                                         {"HELP", MF_HELP},
                                                         {"INACTIVE", MF_DISABLED},
                                                         {"MENUBARBREAK", MF_MENUBARBREAK},
                                                         {"MENUBREAK", MF_MENUBREAK}};
    // Options follow the text or id, separated by commas or blanks.
    for (;;) {
        bool comma = parser.TakeComma();
        if (parser.AtEnd() || parser.Peek().kind != Token::Word) {
            if (comma)
                return parser.Fail(parser.WhereNow(), "expected a menu option after ','");
            return true;
        }
        auto option = kOptions.find(parser.Peek().text);
        if (option == kOptions.end()) {
            if (comma)
                return parser.Fail(parser.WhereNow(), "unknown menu option " + parser.Peek().text);
            return true;  // the next statement's word
        }
        flags = static_cast<WORD>(flags | option->second);
        parser.Next();
    }
}

// An optional argument of MENUEX: absent when the next token is not a comma, or empty
// between two commas.
bool OptionalValue(Parser& parser, DWORD& value, bool& more) {
    if (!more || !parser.TakeComma()) {
        more = false;
        return true;
    }
    if (parser.IsPunct(",") || parser.IsWord("BEGIN") || parser.IsPunct("{") || parser.IsEnd() ||
        parser.IsWord("MENUITEM") || parser.IsWord("POPUP"))
        return true;
    return parser.Value(value);
}

bool Items(Parser& parser, bool extended, int depth, std::vector<Item>& items) {
    if (depth > kMaxMenuDepth)
        return parser.Fail(parser.WhereNow(), "menus nested too deeply");
    std::string where = parser.WhereNow();
    if (!parser.Begin())
        return false;
    while (!parser.IsEnd()) {
        if (parser.AtEnd())
            return parser.Fail(parser.WhereNow(), "menu without END");
        Item item;
        if (parser.IsWord("MENUITEM")) {
            parser.Next();
            if (parser.IsWord("SEPARATOR")) {
                parser.Next();
                item.type = extended ? MFT_SEPARATOR : 0;
                items.push_back(std::move(item));
                continue;
            }
            if (!parser.String(item.text, "the item's text"))
                return false;
            if (extended) {
                bool more = true;
                if (!OptionalValue(parser, item.id, more) ||
                    !OptionalValue(parser, item.type, more) ||
                    !OptionalValue(parser, item.state, more))
                    return false;
            } else {
                WORD id = 0;
                if (!parser.Comma() || !parser.Word16(id, "menu item id") ||
                    !Options(parser, item.flags))
                    return false;
                item.id = id;
            }
        } else if (parser.IsWord("POPUP")) {
            parser.Next();
            item.popup = true;
            if (!parser.String(item.text, "the popup's text"))
                return false;
            if (extended) {
                bool more = true;
                if (!OptionalValue(parser, item.id, more) ||
                    !OptionalValue(parser, item.type, more) ||
                    !OptionalValue(parser, item.state, more) ||
                    !OptionalValue(parser, item.helpId, more))
                    return false;
            } else if (!Options(parser, item.flags)) {
                return false;
            }
            if (!Items(parser, extended, depth + 1, item.items))
                return false;
        } else {
            return parser.Fail(parser.WhereNow(),
                               "expected MENUITEM or POPUP, not '" + parser.Peek().text + "'");
        }
        items.push_back(std::move(item));
    }
    parser.Next();
    // The layout marks the end of a level on its last item, so a level can't be empty.
    if (items.empty())
        return parser.Fail(where, "empty menu");
    return true;
}

void Write(ResourceWriter& out, const std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        bool last = i + 1 == items.size();
        WORD flags = static_cast<WORD>(item.flags | (last ? MF_END : 0));
        if (item.popup) {
            out.PutU16LE(static_cast<WORD>(flags | MF_POPUP));
            out.PutText(item.text);
            Write(out, item.items);
        } else {
            out.PutU16LE(flags);
            out.PutU16LE(static_cast<WORD>(item.id));
            out.PutText(item.text);
        }
    }
}

void WriteExtended(ResourceWriter& out, const std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        out.PutU32LE(item.type);
        out.PutU32LE(item.state);
        out.PutU32LE(item.id);
        out.PutU16LE(
            static_cast<WORD>((i + 1 == items.size() ? 0x80 : 0) | (item.popup ? 0x01 : 0)));
        out.PutText(item.text);
        out.AlignToDword();
        if (item.popup) {
            out.PutU32LE(item.helpId);
            WriteExtended(out, item.items);
        }
    }
}

}  // namespace

bool CompileMenu(Parser& parser, bool extended, std::vector<BYTE>& data) {
    std::vector<Item> items;
    if (!SkipOptionalStatements(parser) || !Items(parser, extended, 0, items))
        return false;
    ResourceWriter out;
    if (extended) {
        out.PutU16LE(1);  // version
        out.PutU16LE(4);  // offset of the items after this word
        out.PutU32LE(0);  // help id of the menu
        WriteExtended(out, items);
    } else {
        out.PutU16LE(0);
        out.PutU16LE(0);
        Write(out, items);
    }
    data = std::move(out.Data());
    return true;
}

}  // namespace resources::script
