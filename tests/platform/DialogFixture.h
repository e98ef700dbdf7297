// Dialog templates built in code for the dialog tests, in the shape the resource compiler
// gives them, and a message-box responder that records what was shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/CommonControls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/StandardControls.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/user/Window.h"

namespace dialog_fixture {

// Builds DialogTemplate values in code through chained calls. The constructor fills in the frame,
// each control method appends an item to the same made_ template and returns the builder, and Get
// gives access to the result. The shorthand methods go through Control, so items stand in the
// order of the calls. kControl holds the styles the interactive controls share, with the tab stop
// among them.
inline constexpr DWORD kControl = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

class TemplateBuilder {
public:
    TemplateBuilder(WORD id, std::string title, short cx = 200, short cy = 120) {
        made_.id = id;
        made_.title = std::move(title);
        made_.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        made_.cx = cx;
        made_.cy = cy;
        made_.pointSize = 8;
        made_.faceName = "MS Sans Serif";
    }
    // Replaces the whole style rather than adding to it: the caption, DS_SETFONT and the other
    // constructor defaults are lost unless passed again.
    TemplateBuilder& Style(DWORD style) {
        made_.style = style;
        return *this;
    }
    // The default position is the same for each call, so controls overlap unless x and y are
    // given.
    TemplateBuilder& Control(DWORD id, const char* className, std::string text, DWORD style,
                             short x = 10, short y = 10, short cx = 50, short cy = 14) {
        DialogItemTemplate item;
        item.id = id;
        item.className = className;
        item.text = std::move(text);
        item.style = style;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        made_.items.push_back(std::move(item));
        return *this;
    }
    TemplateBuilder& Edit(DWORD id, DWORD style = 0) {
        return Control(id, WC_EDITA, "", kControl | WS_BORDER | ES_AUTOHSCROLL | style);
    }
    TemplateBuilder& Button(DWORD id, std::string text, DWORD type = BS_PUSHBUTTON) {
        return Control(id, WC_BUTTONA, std::move(text), kControl | type);
    }
    TemplateBuilder& Combo(DWORD id, DWORD kind = CBS_DROPDOWNLIST, DWORD style = 0) {
        return Control(id, WC_COMBOBOXA, "", kControl | WS_VSCROLL | kind | style);
    }
    // A style passed here takes the place of LBS_NOTIFY, so include that flag again if
    // notifications are wanted.
    TemplateBuilder& List(DWORD id, DWORD style = LBS_NOTIFY) {
        return Control(id, WC_LISTBOXA, "", kControl | WS_BORDER | WS_VSCROLL | style);
    }
    TemplateBuilder& ListView(DWORD id, DWORD style = LVS_REPORT) {
        return Control(id, WC_LISTVIEWA, "", kControl | WS_BORDER | style, 10, 10, 150, 80);
    }
    // Leaves kControl out because it carries WS_TABSTOP, and a label should not take a tab stop.
    TemplateBuilder& Static(DWORD id, std::string text) {
        return Control(id, WC_STATICA, std::move(text), WS_CHILD | WS_VISIBLE | SS_LEFT);
    }
    // The reference points into the builder, so it must not outlive it, and later chained calls
    // change what it shows.
    const DialogTemplate& Get() const { return made_; }

private:
    DialogTemplate made_;
};

}  // namespace dialog_fixture
