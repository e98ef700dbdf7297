// Attribute application against the stand-in host's markups and view: every step in its order,
// the anchor of anchored markups, and markups that lack each required or optional interface.
#include "tools/MarkupAttributes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "hostapi/host/MarkupObjects.h"
#include "tests/tools/support/ManagerValues.h"
#include "tests/tools/support/StandInView.h"

namespace tools_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MarkupAttributesTest : public StandInViewTest {
protected:
    void SetUp() override {
        SetDefaults(context_);
        // A part of the view's model picked at a world point; the view's camera and attribute
        // give values of their own.
        picked_ = {{1.0f, 2.0f, 3.0f}, host_.Model().KeyOf("Moving jaw")};
        // The values 42.5 and 5 come back as viewVectorLength and viewValue in the markups'
        // states, which shows they were read from this view.
        Services().camera.SetViewVectorLength(42.5f);
        View().SetViewAttribute(5);
    }
    // The markup references are released before the base fixture tears down, so none held here
    // outlives it.
    void TearDown() override {
        markups_.clear();
        StandInViewTest::TearDown();
    }
    // Creates the markup by class id, then has the host look up its own object behind that
    // interface pointer, so a test can read State() or withhold interfaces. The reference stored
    // in markups_ keeps the object alive after the local pointer goes. The check is an EXPECT
    // because ASSERT macros need a function returning void.
    host::HostMarkup& Make(const CLSID& classId) {
        CComPtr<IAnnotationObject3D> markup;
        EXPECT_EQ(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup.p)),
            S_OK);
        markups_.push_back(markup);
        return *host_.Markups().Find(markup);
    }
    // Passes context_ and values_.fields as they stand, so whatever an earlier application wrote
    // into them is the input of the next one.
    HRESULT Apply(host::HostMarkup& markup) {
        return ApplyMarkupAttributes(context_, Bindings(), values_.fields, picked_,
                                     static_cast<IAnnotationObject3D*>(&markup));
    }
    // The calls on one markup, by method name only.
    std::vector<std::string> Methods(const host::HostMarkup& markup) {
        std::vector<std::string> methods;
        for (const std::string& line : host_.Log().LinesOf(markup.Name() + ".")) {
            // Takes the text between the first dot and the first parenthesis: in "Line1.SetFill("
            // the dot is at 5 and the parenthesis at 13, so 7 characters from 6 give "SetFill".
            // Dots in the arguments do no harm, as they come later.
            const size_t dot = line.find('.');
            methods.push_back(line.substr(dot + 1, line.find('(') - dot - 1));
        }
        return methods;
    }
    // The model tree's calls: the picked node's path, its key and its box.
    std::vector<std::string> ModelTreeCalls() {
        // The lines are grouped by method in the order of this list, not by time, so a test on the
        // result proves order only among calls of the same method. The view's name and its dot are
        // cut off.
        std::vector<std::string> calls;
        for (const char* method : {"GetID(", "GetKey(", "GetExtents("}) {
            for (const std::string& line : ViewCalls(method)) {
                calls.push_back(line.substr(View().Name().size() + 1));
            }
        }
        return calls;
    }
    // The path is stored in pickedPath_ so that a reference can be returned; the next call
    // overwrites what that reference shows.
    const std::string& PickedPath() {
        return pickedPath_ = host_.Model().PathOf(picked_.nodeInstance);
    }

    MarkupModeContext context_;
    ManagerValues values_;
    PickedAnchor picked_;
    std::string pickedPath_;
    // Owning references that keep each markup made by a test alive until TearDown.
    std::vector<CComPtr<IAnnotationObject3D>> markups_;
};

// The calls a floating line logs, in order, up to the view value. The list is compared as a whole,
// so a step added, dropped or moved in the application has to be changed here too.
const std::vector<std::string> kCommonSteps = {
    "SetPersistOption", "SetSelectState", "SetFillColor",   "SetEdgeColor", "SetLineColor",
    "SetTextColor",     "SetSelectColor", "SetLineStipple", "SetLineWidth", "SetStartStyle",
    "SetStartSize",     "SetStartLength", "SetStartWidth",  "SetEndStyle",  "SetEndSize",
    "SetEndLength",     "SetEndWidth",    "SetEdgeStipple", "SetEdgeWidth", "SetFillMode",
    "SetFill",          "SetDrawOption",  "SetViewValue"};

TEST_F(MarkupAttributesTest, AFloatingLineGetsEveryAttributeInOrderAndNoAnchor) {
    host::HostMarkup& line = Make(hostapi::CLSID_LineMarkup);
    ASSERT_EQ(Apply(line), S_OK);
    std::vector<std::string> expected = kCommonSteps;
    expected.push_back("SetTextFrameShape");
    EXPECT_EQ(Methods(line), expected);
    const host::MarkupState& s = line.State();
    // The default fill 0x0080FFFF, each byte times the single-precision 1/255.
    EXPECT_EQ(s.fillColor, (host::Rgb{255 * 0.003921569f, 255 * 0.003921569f, 128 * 0.003921569f}));
    EXPECT_EQ(s.selectColor.blue, 255 * 0.003921569f);
    EXPECT_EQ(s.lineStipple.factor, 4);
    EXPECT_EQ(s.lineStipple.pattern, 0xFFFFu);
    EXPECT_EQ(s.fillMode, 1);
    EXPECT_EQ(s.fillStipple[0], 0xFF);
    EXPECT_EQ(s.startLength, 6);
    EXPECT_EQ(s.drawOption, 1);
    EXPECT_EQ(s.viewValue, 5);
    EXPECT_EQ(s.persistOption, 1);
    EXPECT_EQ(s.textFrameShape, 0);  // the snapshot's frame shape
    EXPECT_FALSE(s.anchored);
    // A floating markup must not even ask the view to convert the picked point.
    EXPECT_THAT(ViewCalls("Normalized"), IsEmpty());
}

TEST_F(MarkupAttributesTest, AnchoredShapesGetTheirNodeAndPartAnchoredOnesOnlyThePoint) {
    context_.anchorMode = ANNOVEX_ANCHOR;
    // Where the view shows the picked point, and the picked part's path and box.
    float shown[2] = {0.0f, 0.0f};
    // The expected anchor is taken from the same view call the application uses. It is logged as
    // well, but ModelTreeCalls does not pick it up.
    ASSERT_EQ(View().NormalizedScreenPointFromWorldPoint(picked_.point, shown), S_OK);
    const std::string& path = PickedPath();
    const host::ModelNode& part = *host_.Model().Find(picked_.nodeInstance);

    host::HostMarkup& ellipse = Make(hostapi::CLSID_EllipseMarkup);
    ASSERT_EQ(Apply(ellipse), S_OK);
    const host::MarkupState& shape = ellipse.State();
    EXPECT_TRUE(shape.anchored);
    EXPECT_EQ(shape.anchorX, shown[0]);
    EXPECT_EQ(shape.anchorY, shown[1]);
    // The anchor's x and y are normalized screen values, while z stays the picked world point's
    // own 3.
    EXPECT_EQ(shape.worldZ, 3.0f);
    EXPECT_EQ(shape.viewVectorLength, 42.5f);
    EXPECT_EQ(shape.nodePath, std::vector<BYTE>(path.begin(), path.end()));
    // The box is checked by its centre, halfway between the part's low and high corners.
    EXPECT_FLOAT_EQ(shape.boxX, (part.low[0] + part.high[0]) / 2.0f);
    EXPECT_FLOAT_EQ(shape.boxZ, (part.low[2] + part.high[2]) / 2.0f);
    const std::string key = std::to_string(picked_.nodeInstance);
    const std::string size = std::to_string(path.size());
    // GetID runs twice: with size 0 and a null buffer to learn the path's length, then with a
    // buffer of that length. GetKey turns the path back into a key, and GetExtents is asked with
    // that key.
    EXPECT_THAT(ModelTreeCalls(),
                ElementsAre("GetID(" + key + ", 0, null)", "GetID(" + key + ", " + size + ", ptr)",
                            "GetKey(" + size + ", ptr)", "GetExtents(" + key + ")"));

    // A text keeps its part in its anchors: point and length, no path or box; and its frame
    // style from the snapshot.
    host::HostMarkup& text = Make(hostapi::CLSID_TextMarkup);
    ASSERT_EQ(Apply(text), S_OK);
    EXPECT_TRUE(text.State().anchored);
    EXPECT_EQ(text.State().viewVectorLength, 42.5f);
    EXPECT_TRUE(text.State().nodePath.empty());
    EXPECT_EQ(text.State().frameStyle, context_.dialogFrameStyle);
    // These are still the ellipse's four calls, since the log was not cleared; the text added
    // none.
    EXPECT_EQ(ModelTreeCalls().size(), 4u);
}

// A required interface or step that fails ends the application with its result; what came
// before stays applied.
TEST_F(MarkupAttributesTest, RequiredInterfacesAndAnchorStepsThatFailEndIt) {
    // GUID_NULL withholds nothing, an empty fault injects nothing, and an empty lastStep means the
    // markup logged no call at all.
    struct Case {
        const char* name;
        bool anchored;
        const CLSID* classId;
        IID withheld;
        std::string fault;
        HRESULT result;
        const char* lastStep;
    };
    const std::string view = View().Name();
    // The size and "ptr" belong to the pattern so that it matches the second GetID, which fills
    // the buffer, and not the first, which has "0, null".
    const std::string pathCall = view + ".GetID(" + std::to_string(picked_.nodeInstance) + ", " +
                                 std::to_string(PickedPath().size()) + ", ptr";
    // The last steps show the order: anchoring comes before every attribute, as point, view vector
    // length, node path and box. A failing camera therefore leaves only SetAnchorPoint done, while
    // a missing ILineEnds is noticed only after SetLineWidth.
    const Case cases[] = {
        {"no attributes", false, &hostapi::CLSID_LineMarkup, IID_IAnnotationAttributes, "",
         E_NOINTERFACE, "SetSelectState"},
        {"no line ends", false, &hostapi::CLSID_LineMarkup, IID_ILineEnds, "", E_NOINTERFACE,
         "SetLineWidth"},
        {"no anchor", true, &hostapi::CLSID_LineMarkup, IID_IAnchoredAnnotation, "", E_NOINTERFACE,
         ""},
        {"no frame style", true, &hostapi::CLSID_TextMarkup, IID_ITextFrameStyle, "", E_NOINTERFACE,
         "SetTextFrameShape"},
        {"point fails", true, &hostapi::CLSID_LineMarkup, GUID_NULL,
         view + ".NormalizedScreenPointFromWorldPoint(", E_ACCESSDENIED, ""},
        {"camera fails", true, &hostapi::CLSID_LineMarkup, GUID_NULL, view + ".GetCameraMount(",
         E_ACCESSDENIED, "SetAnchorPoint"},
        {"path fails", true, &hostapi::CLSID_LineMarkup, GUID_NULL, pathCall, E_ACCESSDENIED,
         "SetViewVectorLength"},
        {"box fails", true, &hostapi::CLSID_LineMarkup, GUID_NULL, view + ".GetExtents(",
         E_ACCESSDENIED, "SetNodePath"},
    };
    // The cases share one host, so each fault has to be used up by its own case: "camera fails"
    // needs the point conversion that the case before it made fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in both directions, because context_ keeps the mode of the previous case.
        context_.anchorMode = c.anchored ? ANNOVEX_ANCHOR : ANNOVEX_FLOAT;
        host::HostMarkup& markup = Make(*c.classId);
        if (c.withheld != GUID_NULL) {
            markup.Withhold(c.withheld);
        }
        if (!c.fault.empty()) {
            host_.Faults().Fail(c.fault, c.result);
        }
        EXPECT_EQ(Apply(markup), c.result);
        const std::vector<std::string> steps = Methods(markup);
        // back() on an empty vector is undefined, so a markup without calls is compared as an
        // empty string.
        EXPECT_EQ(steps.empty() ? std::string() : steps.back(), c.lastStep);
    }
}

TEST_F(MarkupAttributesTest, OptionalInterfacesAreSkipped) {
    struct Case {
        const CLSID* classId;
        IID withheld;
        const char* skipped;
    };
    // Each row withholds one interface and names a method that must then be missing from the log,
    // while the application still returns S_OK.
    const Case cases[] = {
        {&hostapi::CLSID_LineMarkup, IID_IAnnotationPersistOption, "SetPersistOption"},
        {&hostapi::CLSID_LineMarkup, IID_IAnnotationSelect, "SetSelectState"},
        {&hostapi::CLSID_FloatingTextMarkup, IID_ITextFont, "SetFont"},
        {&hostapi::CLSID_CalloutMarkup, IID_ICalloutAttributes, "SetAlphaId"},
        {&hostapi::CLSID_CalloutMarkup, IID_ICalloutFrame, "SetFrameSizeMode"},
    };
    for (const Case& c : cases) {
        host::HostMarkup& markup = Make(*c.classId);
        markup.Withhold(c.withheld);
        EXPECT_EQ(Apply(markup), S_OK) << c.skipped;
        const std::vector<std::string> steps = Methods(markup);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), c.skipped), 0) << c.skipped;
    }
    // A view without IViewAttribute gives markups no view value.
    View().Withhold(IID_IViewAttribute);
    // This line keeps all its own interfaces, so a missing SetViewValue can only come from the
    // view.
    host::HostMarkup& line = Make(hostapi::CLSID_LineMarkup);
    EXPECT_EQ(Apply(line), S_OK);
    const std::vector<std::string> steps = Methods(line);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "SetViewValue"), 0);
}

// The font reaches a text through the dialog fields of context_: the first text copies fontFace,
// fontHeight and textFrameShape into them, and later texts read the copy.
TEST_F(MarkupAttributesTest, TheFirstTextFillsTheSnapshotThatLaterTextsKeep) {
    context_.fontFace = "Arial";
    context_.fontHeight = -16;
    context_.fontBold = TRUE;
    context_.textFrameShape = 2;
    host::HostMarkup& first = Make(hostapi::CLSID_FloatingTextMarkup);
    ASSERT_EQ(Apply(first), S_OK);
    EXPECT_EQ(std::string(context_.dialogFontFace), "Arial");
    EXPECT_EQ(context_.dialogFontHeight, -16);
    EXPECT_EQ(context_.dialogFrameShape, 2);
    EXPECT_EQ(first.State().fontFace, "Arial");
    EXPECT_EQ(first.State().fontHeight, -16);
    // fontBold TRUE becomes the weight 700, which is FW_BOLD.
    EXPECT_EQ(first.State().fontWeight, 700);
    EXPECT_EQ(first.State().textFrameShape, 2);

    context_.fontFace = "Courier New";
    host::HostMarkup& second = Make(hostapi::CLSID_FloatingTextMarkup);
    ASSERT_EQ(Apply(second), S_OK);
    // The new face in context_ has no effect, because the snapshot still says Arial.
    EXPECT_EQ(second.State().fontFace, "Arial");
}

TEST_F(MarkupAttributesTest, CalloutsTakeTheManagersValuesInTheViewsUnits) {
    // In pixels: the extents as they are, the frame size mode forced to 1.
    context_.frameSizeMode = 3;
    host::HostMarkup& pixels = Make(hostapi::CLSID_CalloutMarkup);
    ASSERT_EQ(Apply(pixels), S_OK);
    EXPECT_EQ(pixels.State().alphaId, "A");
    EXPECT_EQ(pixels.State().calloutValues[4], 1);
    EXPECT_EQ(pixels.State().symbolValues[0], 3);
    EXPECT_EQ(pixels.State().symbolExtents[0], 64.0f);
    EXPECT_EQ(pixels.State().frameSizeMode, 1);
    // The forced mode is written back, so the 3 set above is lost from the context too.
    EXPECT_EQ(context_.frameSizeMode, 1);
    EXPECT_TRUE(values_.extentsConverted);

    // In lengths: the view's current unit (points, a pixel is three quarters of one) is taken
    // once and the values are handed over in it; the manager keeps them in pixels (unit 0).
    Settings().ChangeUnits(1, hostapi::view_unit::kPoints);
    host::HostMarkup& lengths = Make(hostapi::CLSID_CalloutMarkup);
    ASSERT_EQ(Apply(lengths), S_OK);
    EXPECT_EQ(values_.extentUnit, hostapi::view_unit::kPoints);
    EXPECT_EQ(lengths.State().symbolExtentUnit, hostapi::view_unit::kPoints);
    // 64 pixels times 0.75 are 48 points; likewise the 5.25 below stands for 7 pixels.
    EXPECT_EQ(lengths.State().symbolExtents[0], 48.0f);
    EXPECT_EQ(lengths.State().symbolExtents[2], 5.25f);
    // Only the values handed over are converted. Were the stored ones scaled as well, a further
    // callout would shrink again, from 48 to 36.
    EXPECT_EQ(values_.extents[0], 64.0f);
    EXPECT_EQ(lengths.State().frameSizeUnit, hostapi::view_unit::kPoints);
    EXPECT_EQ(lengths.State().frameSize1, 48.0f);
    EXPECT_EQ(context_.frameSize1, 64.0f);
    // The log still holds the first callout's calls, so two is the total for both applications.
    EXPECT_EQ(ViewCalls("Settings.GetCurrentUnit").size(), 2u);
}

}  // namespace
}  // namespace tools_testing
