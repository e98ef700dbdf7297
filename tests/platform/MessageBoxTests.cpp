// Message boxes are headless: a responder answers them, and without one the default button is
// chosen so that an unattended run never waits.
#include "platform/user/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBoxTests, DefaultAnswerIsTheTypesDefaultButton) {
    struct Case {
        UINT type;
        int answer;
    };
    // The type's low bits choose the set of buttons and MB_DEFBUTTON2 to 4 choose the place in it.
    // With MB_ABORTRETRYIGNORE and MB_DEFBUTTON2 the second button, Retry, is the answer.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_YESNO | MB_DEFBUTTON4, IDYES},  // no fourth button: the first
        {0xE, IDOK},                        // unknown set
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST(MessageBoxTests, WithoutResponderTheTextGoesToStandardError) {
    testing::internal::CaptureStderr();
    // The second button of OK and Cancel is the default, so the unattended answer is IDCANCEL.
    const int answer = MessageBoxA(nullptr, "Disk full", "Save", MB_OKCANCEL | MB_DEFBUTTON2);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_NE(written.find("Save"), std::string::npos);
    EXPECT_NE(written.find("Disk full"), std::string::npos);
}

TEST(MessageBoxTests, ResponderSeesTheBoxAndIsRestored) {
    std::vector<MessageBoxRequest> seen;
    // The former responder is kept and put back before the test ends, because this one holds a
    // reference to the local list.
    MessageBoxResponder previous = SetMessageBoxResponder([&seen](const MessageBoxRequest& r) {
        seen.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Replace?", nullptr, MB_YESNO), IDNO);
    // The box has only an OK button, yet IDNO comes back: the responder's answer is passed on
    // without being checked against the type.
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, "Caption", MB_OK | MB_ICONINFORMATION), IDNO);
    SetMessageBoxResponder(std::move(previous));

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Replace?");
    EXPECT_EQ(seen[0].caption, "Error");  // Windows' caption for a null one
    EXPECT_EQ(seen[0].type, MB_YESNO);
    // A null text reaches the responder as an empty string, while a null caption gets a default.
    EXPECT_EQ(seen[1].text, "");
    EXPECT_EQ(seen[1].type & MB_ICONMASK, MB_ICONINFORMATION);

    testing::internal::CaptureStderr();
    // With the former responder back, the box answers with its default button and writes its text
    // to standard error again.
    EXPECT_EQ(MessageBoxA(nullptr, "after", "restored", MB_OK), IDOK);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("after"), std::string::npos);
}

}  // namespace
