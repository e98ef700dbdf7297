// The window of one view of the stand-in host: a top-level window whose pixel surface shows the
// model (ViewRenderer) under whatever else is drawn on it, with the view's mapping, the cursor
// it shows, its status line and the mouse and key input a person gives it. Input arrives as the
// viewer's window gets it: the key state set, then the WM_* message sent to the window, whose
// listeners (the view's event source) receive it as a MSG with the point in view coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ViewMapping.h"
#include "host/ViewRenderer.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/user/Handles.h"
#include "platform/user/Messages.h"

namespace host {

class ViewWindow {
public:
    ViewWindow(ULONG viewHandle, LONG width, LONG height, std::vector<SceneBox> model);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    HWND Window() const { return window_; }
    ULONG ViewHandle() const { return viewHandle_; }
    const ViewMapping& Mapping() const { return mapping_; }
    const std::vector<SceneBox>& Model() const { return model_; }

    // A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK) at a
    // window point, with Shift and Ctrl held as given; the button stays down from a down or
    // double click to the next up. Returns the window's answer.
    LRESULT Mouse(UINT message, LONG x, LONG y, bool shift, bool ctrl);
    // A key pressed and released: WM_KEYDOWN and WM_KEYUP, inside the presses of the held
    // Shift and Ctrl keys (each its own WM_KEYDOWN before and WM_KEYUP after).
    void Key(UINT virtualKey, bool shift, bool ctrl);
    // Where the mouse last was, in window points; false before any mouse message.
    bool MousePoint(POINT& point) const;
    // The cursor the window shows: the last one set for it, else its class's arrow.
    HCURSOR Cursor() const;

    void SetStatusText(std::string text) { status_ = std::move(text); }
    const std::string& StatusText() const { return status_; }

    // Called with every message the window receives, in view coordinates.
    void AddMessageListener(std::function<void(const MSG&)> listener);
    // Called after the model is painted, to draw on top of it (markups, rubber bands).
    void AddPainter(std::function<void(HDC)> painter);

    // Paints the window now: the model, then the painters.
    void Repaint();
    // Marks the whole window for painting at the next picture or update.
    void Invalidate();
    // What the view shows: the window's pixels (painted first when something marked them for
    // painting, so XOR feedback drawn on the window since its last paint stays in the picture)
    // with the cursor drawn at the mouse point.
    std::shared_ptr<PixelSurface> Picture();

private:
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void DrawCursor(const std::shared_ptr<PixelSurface>& picture) const;
    void DrawSystemCursor(const std::shared_ptr<PixelSurface>& picture, WORD systemId) const;

    ULONG viewHandle_;
    ViewMapping mapping_;
    std::vector<SceneBox> model_;
    HWND window_ = nullptr;
    std::string status_;
    bool buttonDown_ = false;
    bool mouseSeen_ = false;
    POINT mouse_{};
    DWORD time_ = 0;
    std::vector<std::function<void(const MSG&)>> listeners_;
    std::vector<std::function<void(HDC)>> painters_;
};

}  // namespace host
