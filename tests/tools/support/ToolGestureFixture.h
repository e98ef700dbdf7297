// The drawing manager of a 400 x 300 view driven by window messages as the view's event source
// passes them to a tool: a gesture is a list of steps, each a mouse message at a view point or
// a key, and a test reads the markups the host made, their normalized points, the status line
// and the cursor afterwards.
#pragma once

#include <utility>
#include <vector>

#include "platform/user/Messages.h"
#include "tests/markup/support/DrawingManagerFixture.h"

namespace tools_testing {

// One thing a person does: a mouse message at a point, or a key pressed or released.
struct GestureStep {
    UINT message;
    LONG x = 0;
    LONG y = 0;
    WPARAM key = 0;
};
inline GestureStep Down(LONG x, LONG y) {
    return {WM_LBUTTONDOWN, x, y};
}
inline GestureStep Move(LONG x, LONG y) {
    return {WM_MOUSEMOVE, x, y};
}
inline GestureStep Up(LONG x, LONG y) {
    return {WM_LBUTTONUP, x, y};
}
inline GestureStep DoubleClick(LONG x, LONG y) {
    return {WM_LBUTTONDBLCLK, x, y};
}
inline GestureStep ShiftDown() {
    return {WM_KEYDOWN, 0, 0, static_cast<WPARAM>(VK_SHIFT)};
}
inline GestureStep ShiftUp() {
    return {WM_KEYUP, 0, 0, static_cast<WPARAM>(VK_SHIFT)};
}

class ToolGestureTest : public markup_testing::DrawingManagerTest {
public:
    using Tool = BOOL (AnnovexManager::*)(MSG*);

protected:
    static constexpr LONG kWidth = 400;
    static constexpr LONG kHeight = 300;

    // Whether the tool consumed the step's message.
    BOOL Send(Tool tool, const GestureStep& step) {
        MSG message{};
        message.hwnd = View().Window().Window();
        message.message = step.message;
        message.wParam = step.key;
        message.pt = POINT{step.x, step.y};
        return (object_->*tool)(&message);
    }
    // Every step in order; the answers.
    std::vector<BOOL> Play(Tool tool, const std::vector<GestureStep>& steps) {
        std::vector<BOOL> answers;
        for (const GestureStep& step : steps) {
            answers.push_back(Send(tool, step));
        }
        return answers;
    }

    // The markups the host made of a kind, in the order made.
    std::vector<host::HostMarkup*> MarkupsOf(host::MarkupKind kind) {
        std::vector<host::HostMarkup*> found;
        for (const auto& markup : host_.Markups().Markups()) {
            if (markup->Kind() == kind) {
                found.push_back(markup.get());
            }
        }
        return found;
    }
    // View points as the host's markup holds them: normalized x, y pairs.
    static std::vector<float> Normalized(const std::vector<std::pair<LONG, LONG>>& points) {
        std::vector<float> values;
        for (const auto& [x, y] : points) {
            values.push_back(static_cast<float>(x) / static_cast<float>(kWidth));
            values.push_back(static_cast<float>(y) / static_cast<float>(kHeight));
        }
        return values;
    }
    // Whether the view's annotation manager holds the markup (the manager attached it).
    bool Attached(const host::HostMarkup& markup) {
        return host_.Annotation().ManagerOf(view_).Holds(
            static_cast<const IAnnotationObject3D*>(&markup));
    }
};

}  // namespace tools_testing
