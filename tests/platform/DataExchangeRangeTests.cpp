// The range checks of dialog data exchange for every numeric type: a value inside (bounds
// included) passes, one outside is refused with MFC's text for that type's range.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/DataExchange.h"
#include "tests/support/MessageCapture.h"

namespace {

// What a check shows and whether it refused; the exchange validates as a dialog's OK does.
struct Outcome {
    bool refused = false;
    // Texts of the message boxes the check raised, in the order they came.
    std::vector<std::string> shown;
};

// Runs one check in a saving exchange, the direction in which DDV functions validate. A refusal
// arrives as CDataExchangeFailure after its message; other exceptions pass through and fail the
// test.
Outcome Check(const std::function<void(CDataExchange*)>& check) {
    Outcome outcome;
    MessageCapture boxes;
    CDataExchange exchange(nullptr, TRUE);
    // No dialog or control exists here. A DDX call would normally have set this field before the
    // DDV check that follows it, so a non-null handle is put in by hand.
    exchange.m_hWndLastControl = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7777));
    try {
        check(&exchange);
    } catch (const CDataExchangeFailure&) {
        outcome.refused = true;
    }
    outcome.shown = boxes.Texts();
    return outcome;
}

TEST(DataExchangeRangeTests, EveryTypeRefusesOnlyOutsideItsRangeWithItsText) {
    struct Case {
        const char* what;
        std::function<void(CDataExchange*)> check;
        const char* refusal;  // null: the value passes
    };
    // The values are picked to expose a wrong type on the way: 4000000000 does not fit a signed
    // 32-bit int, and 200 and 250 do not fit a signed byte. The float bound 0.1f has to equal
    // itself and print as 0.1, without the digits it gains as a double.
    const Case cases[] = {
        {"int low bound", [](CDataExchange* e) { DDV_MinMaxInt(e, -5, -5, 7); }, nullptr},
        {"int above", [](CDataExchange* e) { DDV_MinMaxInt(e, 8, -5, 7); },
         "Please enter an integer between -5 and 7."},
        {"uint high bound",
         [](CDataExchange* e) { DDV_MinMaxUInt(e, 4000000000u, 1, 4000000000u); }, nullptr},
        {"uint below", [](CDataExchange* e) { DDV_MinMaxUInt(e, 0, 1, 4000000000u); },
         "Please enter an integer between 1 and 4000000000."},
        {"long below", [](CDataExchange* e) { DDV_MinMaxLong(e, -100001, -100000, 0); },
         "Please enter an integer between -100000 and 0."},
        {"byte inside", [](CDataExchange* e) { DDV_MinMaxByte(e, 200, 10, 250); }, nullptr},
        {"byte above", [](CDataExchange* e) { DDV_MinMaxByte(e, 251, 10, 250); },
         "Please enter an integer between 10 and 250."},
        {"float bound", [](CDataExchange* e) { DDV_MinMaxFloat(e, 0.1f, 0.1f, 2.5f); }, nullptr},
        {"float above", [](CDataExchange* e) { DDV_MinMaxFloat(e, 2.6f, 0.1f, 2.5f); },
         "Please enter a number between 0.1 and 2.5."},
        {"double below", [](CDataExchange* e) { DDV_MinMaxDouble(e, -0.5, 0.0, 1.0); },
         "Please enter a number between 0 and 1."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Outcome outcome = Check(test.check);
        EXPECT_EQ(outcome.refused, test.refusal != nullptr);
        if (test.refusal != nullptr) {
            // Comparing the whole list also demands that a refusal shows exactly one box.
            EXPECT_EQ(outcome.shown, std::vector<std::string>{test.refusal});
        } else {
            EXPECT_TRUE(outcome.shown.empty());
        }
    }
}

// With FALSE the exchange moves members into controls. A member out of range, such as 99 for 0 to
// 1, must then neither throw nor raise a box, or the dialog could not open.
TEST(DataExchangeRangeTests, LoadingADialogChecksNothing) {
    MessageCapture boxes;
    CDataExchange loading(nullptr, FALSE);
    loading.m_hWndLastControl = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7777));
    EXPECT_NO_THROW(DDV_MinMaxInt(&loading, 99, 0, 1));
    EXPECT_NO_THROW(DDV_MinMaxDouble(&loading, 99.0, 0.0, 1.0));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
