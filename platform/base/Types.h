// The Windows base types with their Windows widths, so that structures, files and
// interfaces keep the layouts the module and its host agree on.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using FLOAT = float;
using DOUBLE = double;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using OLECHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

// Macros as on Windows, so that C libraries with their own TRUE and FALSE (libjpeg, libtiff) agree.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(BOOL) == 4 && sizeof(HRESULT) == 4);
static_assert(sizeof(WCHAR) == 2 && sizeof(OLECHAR) == 2);

// Windows' byte and word helpers. The word helpers take any integer, as the macros take message
// parameters (WPARAM, LPARAM) and 32-bit values alike.
template <typename Integer>
constexpr WORD LOWORD(Integer value) {
    return static_cast<WORD>(static_cast<DWORD_PTR>(value) & 0xFFFFu);
}
template <typename Integer>
constexpr WORD HIWORD(Integer value) {
    return static_cast<WORD>((static_cast<DWORD_PTR>(value) >> 16) & 0xFFFFu);
}
constexpr BYTE LOBYTE(WORD value) {
    return static_cast<BYTE>(value & 0xFFu);
}
constexpr BYTE HIBYTE(WORD value) {
    return static_cast<BYTE>((value >> 8) & 0xFFu);
}
constexpr DWORD MAKELONG(WORD low, WORD high) {
    return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
}
