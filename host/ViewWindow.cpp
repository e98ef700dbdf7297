// The view's window class, its painting and the input the host program and tests give it.
#include "host/ViewWindow.h"

#include <iterator>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/user/Cursor.h"
#include "platform/user/KeyState.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace host {
namespace {

// Runs a real window for one view: input methods set the key and mouse state and send a message,
// WindowProc finds the ViewWindow through the window's user data, and Handle either paints or
// passes the input to the listeners. Sending is synchronous, so listeners have finished by the
// time Mouse or Key returns. Painting draws the model first and the painters over it. Picture
// copies the resulting pixels and adds the cursor to the copy only.
constexpr const char* kViewClass = "AnnovexHostView";

void RegisterViewClass(WNDPROC procedure) {
    // The static initializer runs once per process, so the class is registered for the first view
    // and shared by later ones.
    static const bool registered = [procedure] {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.lpszClassName = kViewClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

// Keys held for one piece of input, released again when it is over.
class HeldKeys {
public:
    HeldKeys(bool shift, bool ctrl) : shift_(shift), ctrl_(ctrl) {
        if (shift_)
            SetKeyDown(VK_SHIFT, true);
        if (ctrl_)
            SetKeyDown(VK_CONTROL, true);
    }
    ~HeldKeys() {
        if (shift_)
            SetKeyDown(VK_SHIFT, false);
        if (ctrl_)
            SetKeyDown(VK_CONTROL, false);
    }

private:
    bool shift_, ctrl_;
};

}  // namespace

ViewWindow::ViewWindow(ULONG viewHandle, LONG width, LONG height, std::vector<SceneBox> model)
    : viewHandle_(viewHandle), mapping_(width, height), model_(std::move(model)) {
    RegisterViewClass(&ViewWindow::WindowProc);
    const std::string title = "View " + std::to_string(viewHandle);
    window_ = CreateWindowExA(0, kViewClass, title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0,
                              static_cast<int>(width), static_cast<int>(height), nullptr, nullptr,
                              nullptr, this);
    // Set only after creation, so messages sent while the window is being created find no view and
    // go to DefWindowProcA.
    if (window_)
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Brings the first picture onto the surface now that messages can reach Handle; it does
    // nothing if creation failed.
    Repaint();
}

ViewWindow::~ViewWindow() {
    if (window_) {
        // Cleared first, so the messages DestroyWindow sends no longer reach this object.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT ViewWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<ViewWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (view)
        return view->Handle(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ViewWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window_, &paint);
        if (dc)
            Paint(dc);
        // BeginPaint and EndPaint frame the painting even without a DC; BeginPaint also clears the
        // update region, without which WM_PAINT would keep coming.
        EndPaint(window_, &paint);
        return 0;
    }
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
        (message >= WM_KEYFIRST && message <= WM_KEYLAST)) {
        // The time is a counter, not a clock: the first input message carries 1, the next 2. A key
        // message carries the last mouse point.
        MSG msg{window_, message, wParam, lParam, ++time_, mouse_};
        // Copied, so a listener may add another while it is told.
        const auto listeners = listeners_;
        for (const auto& listener : listeners)
            listener(msg);
        return 0;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

void ViewWindow::Paint(HDC dc) {
    DrawScene(dc, model_, mapping_.Width(), mapping_.Height());
    for (const auto& painter : painters_)
        painter(dc);
}

void ViewWindow::Repaint() {
    if (!window_)
        return;
    // UpdateWindow paints only when something is marked, so the whole window is marked first. No
    // erase is asked for, since DrawScene fills the background itself.
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

LRESULT ViewWindow::Mouse(UINT message, LONG x, LONG y, bool shift, bool ctrl) {
    // Updated before the key flags are built, so a press carries MK_LBUTTON and its release does
    // not.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        buttonDown_ = true;
    else if (message == WM_LBUTTONUP)
        buttonDown_ = false;
    // Recorded before sending, because Handle copies this point into the MSG.
    mouse_ = POINT{x, y};
    mouseSeen_ = true;
    // Stays in scope until SendMessageA has returned, so listeners that query the key state see
    // Shift and Ctrl down.
    HeldKeys held(shift, ctrl);
    // The window is a borderless popup at the screen's origin, so window points serve as screen
    // points.
    SetCursorPos(static_cast<int>(x), static_cast<int>(y));
    // With Shift held, a left press gives 1 | 4 = 5 and the following release gives 4.
    WPARAM keys = (buttonDown_ ? MK_LBUTTON : 0) | (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0);
    return SendMessageA(window_, message, keys,
                        MakePointLParam(static_cast<int>(x), static_cast<int>(y)));
}

void ViewWindow::Key(UINT virtualKey, bool shift, bool ctrl) {
    // lParam: repeat count 1; a release also has the previous-state and transition bits.
    const LPARAM press = 1;
    const LPARAM release = static_cast<LPARAM>(0xC0000001u);
    auto send = [this](UINT message, UINT key, LPARAM lParam) {
        // The key state changes before the message goes out, so a listener sees the key already
        // down on WM_KEYDOWN and already up on WM_KEYUP.
        SetKeyDown(static_cast<int>(key), message == WM_KEYDOWN);
        SendMessageA(window_, message, key, lParam);
    };
    if (shift)
        send(WM_KEYDOWN, VK_SHIFT, press);
    if (ctrl)
        send(WM_KEYDOWN, VK_CONTROL, press);
    send(WM_KEYDOWN, virtualKey, press);
    send(WM_KEYUP, virtualKey, release);
    // Released in reverse order, so Shift encloses Ctrl and both enclose the key.
    if (ctrl)
        send(WM_KEYUP, VK_CONTROL, release);
    if (shift)
        send(WM_KEYUP, VK_SHIFT, release);
}

bool ViewWindow::MousePoint(POINT& point) const {
    // Written even when the answer is false; the point is then (0, 0).
    point = mouse_;
    return mouseSeen_;
}

HCURSOR ViewWindow::Cursor() const {
    if (!window_)
        return nullptr;
    // Until something sets one, the window shows its class's cursor, the arrow.
    HCURSOR set = GetWindowCursor(window_);
    return set ? set : LoadCursorA(nullptr, IDC_ARROW);
}

void ViewWindow::AddMessageListener(std::function<void(const MSG&)> listener) {
    listeners_.push_back(std::move(listener));
}

void ViewWindow::AddPainter(std::function<void(HDC)> painter) {
    painters_.push_back(std::move(painter));
    // Paints at once, so with a window the new painter is called before this returns.
    Repaint();
}

void ViewWindow::Invalidate() {
    if (window_)
        InvalidateRect(window_, nullptr, FALSE);
}

std::shared_ptr<PixelSurface> ViewWindow::Picture() {
    if (window_)
        UpdateWindow(window_);
    std::shared_ptr<PixelSurface> shown = window_ ? GetWindowSurface(window_) : nullptr;
    if (!shown)
        return nullptr;
    // A copy, so the cursor never gets into the window's own pixels and the caller may keep or
    // change the picture.
    auto picture = std::make_shared<PixelSurface>(*shown);
    DrawCursor(picture);
    return picture;
}

// The cursor as the screen shows it. A cursor with masks: the AND mask keeps or clears each
// pixel, then the XOR mask inverts it (monochrome masks: white where a bit is set). The
// system's cursors have no pixels of their own here, so the arrow and the cross are drawn as
// their outlines, black with a white edge, at their hotspot.
void ViewWindow::DrawCursor(const std::shared_ptr<PixelSurface>& shown) const {
    PixelSurface& picture = *shown;
    CursorShape shape;
    HCURSOR cursor = Cursor();
    if (!mouseSeen_ || !cursor || !GetCursorShape(cursor, &shape))
        return;
    // A shape without both masks is taken as a system cursor and drawn by its id.
    if (shape.andMask.empty() || shape.xorMask.empty()) {
        DrawSystemCursor(shown, shape.systemId);
        return;
    }
    // Puts the hotspot on the mouse point: with the mouse at (100, 50) and a hotspot of (5, 5),
    // the top left is (95, 45).
    const LONG left = mouse_.x - shape.hotspot.x, top = mouse_.y - shape.hotspot.y;
    for (LONG row = 0; row < shape.size.cy; ++row) {
        for (LONG column = 0; column < shape.size.cx; ++column) {
            // Masks hold one entry per pixel, row by row: at width 32, row 2 and column 3 give
            // entry 67.
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(shape.size.cx) +
                              static_cast<size_t>(column);
            // Later entries lie further on still, so a mask shorter than the stated size ends the
            // drawing here.
            if (at >= shape.andMask.size() || at >= shape.xorMask.size())
                return;
            const LONG x = left + column, y = top + row;
            // Clips a cursor that hangs over the picture's edge.
            if (!picture.Contains(x, y))
                continue;
            // AND and XOR set inverts the picture, so the background (236, 239, 243) becomes (19,
            // 16, 12); AND alone keeps it, XOR alone gives white, and neither gives black.
            COLORREF colour = shape.andMask[at] ? picture.Pixel(x, y) : RGB(0, 0, 0);
            if (shape.xorMask[at])
                colour =
                    RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
            picture.SetPixel(x, y, colour);
        }
    }
}

void ViewWindow::DrawSystemCursor(const std::shared_ptr<PixelSurface>& picture,
                                  WORD systemId) const {
    HDC dc = CreateSurfaceDC(picture);
    if (!dc)
        return;
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HBRUSH fill = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, edge);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    const LONG x = mouse_.x, y = mouse_.y;
    // Every id other than the cross is drawn as the arrow.
    if (systemId == IDC_CROSS.id) {
        // Two bars through the hotspot.
        Rectangle(dc, x - 10, y - 1, x + 11, y + 2);
        // Rectangle leaves out its right and bottom edges, so each bar is 21 by 3 pixels: a black
        // line one pixel wide inside the white pen's border.
        Rectangle(dc, x - 1, y - 10, x + 2, y + 11);
    } else {
        // The first point is the tip, which lies on the mouse point.
        const POINT arrow[] = {{x, y},          {x, y + 17},     {x + 4, y + 13}, {x + 7, y + 20},
                               {x + 9, y + 19}, {x + 6, y + 12}, {x + 12, y + 12}};
        Polygon(dc, arrow, static_cast<int>(std::size(arrow)));
    }
    // The old objects go back first, because GDI does not delete a pen or brush properly while it
    // is selected into a DC.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(edge);
    DeleteObject(fill);
    DeleteDC(dc);
}

}  // namespace host
