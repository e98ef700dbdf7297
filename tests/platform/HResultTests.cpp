// HRESULT values must be Windows' own: they cross to the host and are compared there.
#include "platform/base/HResult.h"

#include <gtest/gtest.h>

namespace {

TEST(HResultTests, KeepsWindowsValues) {
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), 0x80004005u);
    EXPECT_EQ(static_cast<DWORD>(E_POINTER), 0x80004003u);
    EXPECT_EQ(static_cast<DWORD>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<DWORD>(E_OUTOFMEMORY), 0x8007000Eu);
    EXPECT_EQ(static_cast<DWORD>(CO_E_NOT_SUPPORTED), 0x80004021u);
    EXPECT_EQ(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)), 0x80070005u);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
}

TEST(HResultTests, SuccessIsTheSignBit) {
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_UNEXPECTED));
    EXPECT_FALSE(FAILED(S_OK));
}

}  // namespace
