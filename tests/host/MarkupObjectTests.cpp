// The stand-in host's markup classes: created by class id as the module creates them, each
// class answering its own interfaces, every call logged and able to fail, and the stored form
// of IPersistMemory read back whole or refused.
#include "host/markups/MarkupStore.h"

#include <cmath>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/MarkupClassIds.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Tests make markups through the class-id route the module uses, call them through their
// interfaces, and look behind those with host_.Markups().Find, which leads from the interface
// pointer to the HostMarkup holding the state.
class MarkupObjectTests : public HostTest {
protected:
    // The returned reference belongs to the caller, who must release it. A failed creation is
    // recorded with EXPECT, so the test goes on and may receive null.
    IAnnotationObject3D* Create(const CLSID& classId) {
        IAnnotationObject3D* markup = nullptr;
        EXPECT_EQ(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup)),
            S_OK);
        return markup;
    }
    // Probes for an interface and gives back the reference it gets, so asking leaves the markup's
    // count as it was. Just S_OK counts as an answer, not other success codes.
    template <class Interface>
    bool Answers(IUnknown* markup) {
        Interface* found = nullptr;
        const HRESULT result = markup->QueryInterface(IID_PPV_ARGS(&found));
        if (found != nullptr) {
            found->Release();
        }
        return result == S_OK;
    }
};

TEST_F(MarkupObjectTests, EachClassAnswersItsOwnInterfaces) {
    struct Case {
        const CLSID* classId;
        const char* name;
        // The flags pick the expected interfaces in the loop below. Floating text, for example,
        // has a font and text but neither ITextMarkup nor IPartAnchors, and it is the one class
        // here without an anchor point.
        bool text, floating, callout, anchored;
    };
    // Each expected name ends in 1 although ten markups are made in turn, because the numbering
    // runs per class and not across the store.
    const Case cases[] = {
        {&hostapi::CLSID_TextMarkup, "Text1", true, false, false, true},
        {&hostapi::CLSID_FloatingTextMarkup, "FloatingText1", false, true, false, false},
        {&hostapi::CLSID_LineMarkup, "Line1", false, false, false, true},
        {&hostapi::CLSID_PolylineMarkup, "Polyline1", false, false, false, true},
        {&hostapi::CLSID_FreehandMarkup, "Freehand1", false, false, false, true},
        {&hostapi::CLSID_RectangleMarkup, "Rectangle1", false, false, false, true},
        {&hostapi::CLSID_PolygonMarkup, "Polygon1", false, false, false, true},
        {&hostapi::CLSID_EllipseMarkup, "Ellipse1", false, false, false, true},
        {&hostapi::CLSID_InsetImageMarkup, "InsetImage1", false, false, false, true},
        {&hostapi::CLSID_CalloutMarkup, "Callout1", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IAnnotationObject3D* markup = Create(*c.classId);
        ASSERT_NE(markup, nullptr);
        HostMarkup* made = host_.Markups().Find(markup);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), c.name);
        EXPECT_EQ(made->ClassId(), *c.classId);
        // What every markup has.
        EXPECT_TRUE(Answers<IAnnotationAttributes>(markup));
        EXPECT_TRUE(Answers<ILineEnds>(markup));
        EXPECT_TRUE(Answers<IAnnotationSelect>(markup));
        EXPECT_TRUE(Answers<IAnnotationEventSource>(markup));
        EXPECT_TRUE(Answers<IAnnotationPersistOption>(markup));
        EXPECT_TRUE(Answers<IPersistMemory>(markup));
        // What tells the classes apart.
        EXPECT_EQ(Answers<ITextFont>(markup), c.text || c.floating || c.callout);
        EXPECT_EQ(Answers<ITextMarkup>(markup), c.text || c.callout);
        EXPECT_EQ(Answers<IPartAnchors>(markup), c.text || c.callout);
        EXPECT_EQ(Answers<IAnnotationText>(markup), c.text || c.floating || c.callout);
        EXPECT_EQ(Answers<IAnnotationPinnote>(markup), c.callout);
        EXPECT_EQ(Answers<ICalloutAttributes>(markup), c.callout);
        EXPECT_EQ(Answers<ICalloutFrame>(markup), c.callout);
        EXPECT_EQ(Answers<IAnchoredAnnotation>(markup), c.anchored);
        // The table has no flag for this interface, since a single class answers it; the class id
        // decides instead.
        EXPECT_EQ(Answers<ILineMarkup>(markup), *c.classId == hostapi::CLSID_LineMarkup);
        markup->Release();
    }
    // Each markup was released at the end of its turn, yet all ten are still counted: the store
    // keeps its entries beyond the caller's last Release.
    EXPECT_EQ(host_.Markups().Markups().size(), std::size(cases));
}

TEST_F(MarkupObjectTests, CreationAndCallsAreLoggedAndCanBePlannedToFail) {
    // A fault is matched by the beginning of the call as the log writes it, and is spent by one
    // call: the same creation succeeds right afterwards.
    host_.Faults().Fail("MarkupClasses.CreateInstance(EllipseMarkup", E_OUTOFMEMORY);
    IAnnotationObject3D* none = nullptr;
    EXPECT_EQ(ZELCoCreateInstance(hostapi::CLSID_EllipseMarkup, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&none)),
              E_OUTOFMEMORY);
    EXPECT_EQ(none, nullptr);

    IAnnotationObject3D* markup = Create(hostapi::CLSID_EllipseMarkup);
    IAnnotationAttributes* attributes = nullptr;
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&attributes)), S_OK);
    // The name is still Ellipse1, so the creation that failed above used up no number.
    host_.Faults().Fail("Ellipse1.SetLineColor(", E_FAIL);
    EXPECT_EQ(attributes->SetLineColor(1.0f, 0.5f, 0.25f), E_FAIL);
    // A planned failure must come before the state is touched: the colour is still the default one
    // until the repeated call succeeds.
    EXPECT_EQ(host_.Markups().Find(markup)->State().lineColor, Rgb{});
    EXPECT_EQ(attributes->SetLineColor(1.0f, 0.5f, 0.25f), S_OK);
    EXPECT_EQ(host_.Markups().Find(markup)->State().lineColor, (Rgb{1.0f, 0.5f, 0.25f}));
    // Both calls are logged with their arguments, and a result is appended just to the one that
    // failed.
    EXPECT_THAT(host_.Log().LinesOf("Ellipse1."),
                ElementsAre("Ellipse1.SetLineColor(1, 0.5, 0.25) -> E_FAIL",
                            "Ellipse1.SetLineColor(1, 0.5, 0.25)"));
    EXPECT_THAT(host_.Log().Lines(),
                Contains("MarkupClasses.CreateInstance(EllipseMarkup, IAnnotationObject3D) -> "
                         "E_OUTOFMEMORY"));

    // A test may take an optional interface away from one markup.
    host_.Markups().Find(markup)->Withhold(IID_ILineEnds);
    EXPECT_FALSE(Answers<ILineEnds>(markup));
    attributes->Release();
    markup->Release();
}

TEST_F(MarkupObjectTests, AnchorsAndTextAreHandedOutTwoCall) {
    IAnnotationObject3D* markup = Create(hostapi::CLSID_TextMarkup);
    CComPtr<IPartAnchors> list;
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&list.p)), S_OK);
    CComPtr<IPartAnchor> anchor;
    ASSERT_EQ(ZELCoCreateInstance(hostapi::CLSID_PartAnchor, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&anchor.p)),
              S_OK);
    ASSERT_EQ(list->AddAnchor(anchor), S_OK);
    LONG count = 0;
    // Without a buffer the call reports how many anchors there are and hands out none.
    ASSERT_EQ(list->GetAnchors(&count, nullptr), S_OK);
    EXPECT_EQ(count, 1);
    IPartAnchor* given[1] = {};
    LONG room = 0;
    // A buffer with room for fewer anchors than are held is refused outright, not partly filled,
    // so the slot stays null.
    EXPECT_EQ(list->GetAnchors(&room, given), E_INVALIDARG);
    EXPECT_EQ(given[0], nullptr);
    room = 1;
    ASSERT_EQ(list->GetAnchors(&room, given), S_OK);
    EXPECT_EQ(given[0], anchor.p);
    // The list adds a reference for each pointer it hands out, separate from the one the anchor
    // variable holds, so it is released here.
    given[0]->Release();

    // The text is kept in the ANSI code page, so the 8-bit placing and the wide text agree.
    CComPtr<IAnnotationText> text;
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&text.p)), S_OK);
    ASSERT_EQ(text->SetText(u"Caf\u00e9"), S_OK);
    EXPECT_EQ(host_.Markups().Find(markup)->State().text, "Caf\xe9");
    ULONG length = 0;
    ASSERT_EQ(text->GetText(&length, nullptr), S_OK);
    // The reported length leaves out the terminator: four characters here, while the buffer needs
    // room for five.
    EXPECT_EQ(length, 4u);
    std::u16string buffer(5, u'#');
    ULONG small = 4;  // no room for the terminator
    EXPECT_EQ(text->GetText(&small, buffer.data()), E_INVALIDARG);
    ULONG enough = 5;
    ASSERT_EQ(text->GetText(&enough, buffer.data()), S_OK);
    // The buffer started as five '#' characters, so a match in all five places shows that the
    // terminator was written too.
    EXPECT_EQ(buffer, std::u16string(u"Caf\u00e9") + u'\0');
    // The count goes in as the capacity, 5, and comes back as the text length, 4.
    EXPECT_EQ(enough, 4u);
    markup->Release();
}

TEST_F(MarkupObjectTests, SinksAdvisedOnAMarkupAreHeldUntilWithdrawn) {
    IAnnotationObject3D* markup = Create(hostapi::CLSID_LineMarkup);
    IAnnotationEventSource* source = nullptr;
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&source)), S_OK);
    ASSERT_EQ(source->Advise(&module_), S_OK);
    HostMarkup& made = *host_.Markups().Find(markup);
    EXPECT_EQ(made.Sinks().Fire(2, markup, 0), S_OK);
    EXPECT_THAT(module_.calls, ElementsAre("OnAnnotationEvent(0, 2, ptr, 0)"));
    EXPECT_EQ(source->Unadvise(&module_), S_OK);
    // The first Unadvise removed the sink, so a second one finds nothing to withdraw and is
    // refused.
    EXPECT_EQ(source->Unadvise(&module_), E_INVALIDARG);
    source->Release();
    markup->Release();
}

// Sets a value through every interface a callout has, so a round trip shows each field kept.
void GiveEveryValue(IAnnotationObject3D* markup) {
    IAnnotationAttributes* a = nullptr;
    ILineEnds* ends = nullptr;
    ITextFont* font = nullptr;
    IAnchoredAnnotation* anchor = nullptr;
    ICalloutAttributes* callout = nullptr;
    ICalloutFrame* frame = nullptr;
    // The ASSERT macros return without a value, so this helper has to be void; a failure here
    // leaves the helper alone and not the test that called it.
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&a)), S_OK);
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&ends)), S_OK);
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&font)), S_OK);
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&anchor)), S_OK);
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&callout)), S_OK);
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&frame)), S_OK);
    a->SetFillColor(1.0f, 1.0f, 0.5f);
    a->SetLineStipple(2, 4, 0xAAAA);
    a->SetLineWidth(2.5f);
    BYTE stipple[128];
    for (int i = 0; i < 128; ++i) {
        // Each byte equals its own index, so a shifted or shortened copy would show; the round
        // trip test looks at the last one, 127.
        stipple[i] = static_cast<BYTE>(i);
    }
    a->SetFill(3, 0.75f, stipple);
    a->SetTextFrameShape(2);
    ends->SetEndLength(25);
    HFONT made = CreateFontA(-13, 0, 0, 0, 700, 1, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    EXPECT_EQ(font->SetFont(made), S_OK);
    // The font is deleted before the markup is saved, so SetFont has to take the face, height and
    // weight out of the handle during the call.
    DeleteObject(made);
    const BYTE path[] = {1, 2, 3};
    anchor->SetAnchorPoint(0.25f, 0.75f, 1.0f, 2.0f, 3.0f);
    anchor->SetNodePath(sizeof path, path);
    callout->SetAlphaId("B");
    callout->SetSymbolExtent2(64.0f);
    frame->SetFrameSize1(12.5f);
    // One release for each of the six interfaces queried above; the caller's own reference on the
    // markup stays.
    for (IUnknown* held : std::initializer_list<IUnknown*>{a, ends, font, anchor, callout, frame}) {
        held->Release();
    }
}

TEST_F(MarkupObjectTests, SavedStateLoadsBackIntoANewMarkupOfTheClass) {
    IAnnotationObject3D* original = Create(hostapi::CLSID_CalloutMarkup);
    GiveEveryValue(original);
    // The points are put straight into the state, because the helper's interface calls set none.
    host_.Markups().Find(original)->State().points = {0.1f, 0.2f, 0.3f, 0.4f};
    IPersistMemory* persist = nullptr;
    ASSERT_EQ(original->QueryInterface(IID_PPV_ARGS(&persist)), S_OK);
    ULONG size = 0;
    ASSERT_EQ(persist->GetSizeMax(&size), S_OK);
    std::vector<BYTE> bytes(size);
    // One byte less than the reported size must be refused, with the code for a full medium,
    // before the same buffer is used for the real save.
    EXPECT_EQ(persist->Save(bytes.data(), TRUE, size - 1), STG_E_MEDIUMFULL);
    ASSERT_EQ(persist->Save(bytes.data(), TRUE, size), S_OK);
    // TRUE in the save asked for the dirty mark to be cleared, so S_FALSE now says that nothing
    // has changed since.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    persist->Release();

    IAnnotationObject3D* restored = Create(hostapi::CLSID_CalloutMarkup);
    // Changed before the load, so the check at the end can tell whether loading overwrote it.
    host_.Markups().Find(restored)->State().editAllowed = 0;
    IPersistMemory* loader = nullptr;
    ASSERT_EQ(restored->QueryInterface(IID_PPV_ARGS(&loader)), S_OK);
    ASSERT_EQ(loader->Load(bytes.data(), size), S_OK);
    const MarkupState& was = host_.Markups().Find(original)->State();
    const MarkupState& is = host_.Markups().Find(restored)->State();
    // Comparing the two stored forms covers every saved field at once. A field that saving leaves
    // out would be missing from both sides and go unnoticed, which is why single values are
    // checked as well.
    EXPECT_EQ(SaveMarkupState(is), SaveMarkupState(was));
    EXPECT_EQ(is.fontFace, "Arial");
    EXPECT_EQ(is.fontWeight, 700);
    EXPECT_EQ(is.alphaId, "B");
    EXPECT_EQ(is.nodePath, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(is.fillStipple[127], 127);
    EXPECT_EQ(is.points.size(), 4u);
    // The edit permission is the markup's own, not part of what it stores: a load keeps it.
    EXPECT_EQ(is.editAllowed, 0);
    loader->Release();
    original->Release();
    restored->Release();
}

// The closed shapes' geometry calls land in the state, are logged as given and survive the
// stored form (the ellipse's doubles exactly, the image's path in the ANSI code page).
TEST_F(MarkupObjectTests, ClosedShapesKeepTheirShapeValuesThroughTheStoredForm) {
    IAnnotationObject3D* ellipse = Create(hostapi::CLSID_EllipseMarkup);
    IAnnotationObject3D* image = Create(hostapi::CLSID_InsetImageMarkup);
    IEllipseMarkup* ellipseShape = nullptr;
    IInsetImageMarkup* imageShape = nullptr;
    ASSERT_EQ(ellipse->QueryInterface(IID_PPV_ARGS(&ellipseShape)), S_OK);
    ASSERT_EQ(image->QueryInterface(IID_PPV_ARGS(&imageShape)), S_OK);
    // One third has no exact binary form, so passing through a float anywhere would change it; -1
    // and 0.125 would survive that unnoticed. The log shows it cut to six digits, hence the exact
    // comparison with the state at the end.
    const double thirds = 1.0 / 3.0;
    EXPECT_EQ(ellipseShape->SetEllipse(19, 1, -1.0, thirds, 0.125), S_OK);
    EXPECT_EQ(ellipseShape->AddEllipsePoint(0.5f, 0.25f), S_OK);
    EXPECT_EQ(imageShape->SetInsetImage(28, u"\\pictures\\caf\u00e9.png"), S_OK);
    EXPECT_EQ(imageShape->AddInsetImageCorner(0.1f, 0.2f), S_OK);
    EXPECT_THAT(host_.Log().Lines(), Contains("Ellipse1.SetEllipse(19, 1, -1, 0.333333, 0.125)"));
    EXPECT_THAT(host_.Log().Lines(),
                Contains("InsetImage1.SetInsetImage(28, \"\\pictures\\caf\xe9.png\")"));
    ellipseShape->Release();
    imageShape->Release();

    for (IAnnotationObject3D* markup : {ellipse, image}) {
        const MarkupState& was = host_.Markups().Find(markup)->State();
        // A fresh state, so whatever matches afterwards must have come from the bytes. The kind is
        // passed to the loader separately, as what the stored form is expected to hold.
        MarkupState is;
        const std::vector<BYTE> bytes = SaveMarkupState(was);
        ASSERT_TRUE(LoadMarkupState(bytes.data(), bytes.size(), was.kind, is));
        EXPECT_EQ(is.markupId, was.markupId);
        EXPECT_EQ(is.shapeFlag, was.shapeFlag);
        EXPECT_EQ(is.shapeValues, was.shapeValues);
        EXPECT_EQ(is.imagePath, was.imagePath);
        EXPECT_EQ(is.points, was.points);
        markup->Release();
    }
    // The loop has released both markups, but the store still finds them by their pointers, which
    // serve just as keys here.
    const MarkupState& ellipseState = host_.Markups().Find(ellipse)->State();
    EXPECT_EQ(ellipseState.shapeValues[1], thirds);
    EXPECT_EQ(host_.Markups().Find(image)->State().imagePath, "\\pictures\\caf\xe9.png");
}

// One good stored form is damaged in several ways and offered to the same markup, which must
// refuse each and keep its state; the undamaged form is loaded last.
TEST_F(MarkupObjectTests, DamagedStoredFormsAreRefusedAndChangeNothing) {
    MarkupState state;
    state.kind = MarkupKind::Polygon;
    state.text = "kept";
    state.points = {0.5f, 0.5f};
    const std::vector<BYTE> good = SaveMarkupState(state);

    IAnnotationObject3D* markup = Create(hostapi::CLSID_PolygonMarkup);
    HostMarkup& target = *host_.Markups().Find(markup);
    // A marker set in the target alone. It is checked once after all the refusals, so a load that
    // applied some fields before finding the damage would be noticed.
    target.State().lineWidth = 9.0f;
    IPersistMemory* persist = nullptr;
    ASSERT_EQ(markup->QueryInterface(IID_PPV_ARGS(&persist)), S_OK);
    // Every truncation, one byte too many, another class's form, a length past the end.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // The cuts run from an empty buffer up to one byte short of the whole form; the length is
        // printed with a failure to show where reading went wrong.
        std::vector<BYTE> part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(persist->Load(part.data(), static_cast<ULONG>(part.size())), E_INVALIDARG) << cut;
    }
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    EXPECT_EQ(persist->Load(longer.data(), static_cast<ULONG>(longer.size())), E_INVALIDARG);
    // Nothing but the kind differs from the good form, so the refusal can come from that alone.
    state.kind = MarkupKind::Line;
    std::vector<BYTE> otherClass = SaveMarkupState(state);
    EXPECT_EQ(persist->Load(otherClass.data(), static_cast<ULONG>(otherClass.size())),
              E_INVALIDARG);
    std::vector<BYTE> hugeText = good;
    // The inset image's path (empty here) is the last field: make its length claim more than
    // is there.
    const size_t pathLength = hugeText.size() - 4;
    // Of the length's four bytes just the last becomes 0x7F. Read low byte first, that claims
    // 0x7F000000 bytes, about two billion, where none follow. The value is still positive as a
    // signed number, so a test for negative lengths would not catch it; the length has to be
    // compared with what remains.
    hugeText[pathLength + 3] = 0x7F;
    EXPECT_EQ(persist->Load(hugeText.data(), static_cast<ULONG>(hugeText.size())), E_INVALIDARG);
    EXPECT_EQ(target.State().lineWidth, 9.0f);

    // The same bytes unaltered are accepted by the same markup, which shows that the damage caused
    // the refusals. The cast is needed because Load takes a pointer to non-const bytes.
    EXPECT_EQ(persist->Load(const_cast<BYTE*>(good.data()), static_cast<ULONG>(good.size())), S_OK);
    EXPECT_EQ(target.State().text, "kept");
    persist->Release();
    markup->Release();
}

}  // namespace
}  // namespace host::testing
