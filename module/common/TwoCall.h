// Reading a list, byte block, wide or 8-bit text the host hands out in two calls (a first call
// with no buffer for the size or count, a second into a buffer of that size), the one way the
// module's classes do it: the host's size is checked against a limit before anything is
// allocated, and what comes back is cut to what was asked for.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ComPtr.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace module_common {

// call(ULONG* count, Value* values or null), for a list of plain values (ids, indices, bytes).
// A count above maxCount gives E_OUTOFMEMORY; a count of 0 gives an empty list without a second
// call. The second answer may list fewer than the first announced, never more than the room.
template <class Value, class Call>
HRESULT ReadValueList(Call&& call, std::vector<Value>& values, ULONG maxCount) {
    values.clear();
    ULONG count = 0;
    HRESULT result = call(&count, nullptr);
    if (FAILED(result) || count == 0) {
        return result;
    }
    if (count > maxCount) {
        return E_OUTOFMEMORY;
    }
    values.assign(count, Value{});
    ULONG filled = count;
    result = call(&filled, values.data());
    if (FAILED(result)) {
        values.clear();
        return result;
    }
    values.resize(std::min(filled, count));
    return result;
}

// call(ULONG* size, BYTE* bytes or null): a byte block, read as a list of bytes.
template <class Call>
HRESULT ReadByteBlock(Call&& call, std::vector<BYTE>& bytes, ULONG maxBytes) {
    return ReadValueList(std::forward<Call>(call), bytes, maxBytes);
}

namespace two_call_detail {

// The text read both readers share: the first call gives the length without the NUL, the second
// fills room for the text and its NUL.
template <class Char, class Call>
HRESULT ReadText(Call&& call, std::basic_string<Char>& text, ULONG maxLength) {
    text.clear();
    ULONG length = 0;
    HRESULT result = call(&length, nullptr);
    if (FAILED(result)) {
        return result;
    }
    if (length > maxLength) {
        return E_OUTOFMEMORY;
    }
    std::basic_string<Char> read(static_cast<size_t>(length) + 1, Char{});
    ULONG room = length + 1;
    result = call(&room, read.data());
    if (FAILED(result)) {
        return result;
    }
    read[length] = Char{};  // a host that filled the whole room gave no more than its length
    read.resize(std::char_traits<Char>::length(read.c_str()));
    text = std::move(read);
    return S_OK;
}

}  // namespace two_call_detail

// call(ULONG* length, WCHAR* text or null): the first call gives the length without the NUL, the
// second fills room for the text and its NUL (room 1 for an empty text). A length above maxChars
// gives E_OUTOFMEMORY. The text ends at its first NUL, wherever the host put it; a failed call
// leaves it empty.
template <class Call>
HRESULT ReadWideText(Call&& call, std::u16string& text, ULONG maxChars) {
    return two_call_detail::ReadText(std::forward<Call>(call), text, maxChars);
}

// call(ULONG* length, char* text or null): 8-bit text by the same rule, the length counted in
// bytes without the NUL. A length above maxBytes gives E_OUTOFMEMORY.
template <class Call>
HRESULT ReadAnsiText(Call&& call, std::string& text, ULONG maxBytes) {
    return two_call_detail::ReadText(std::forward<Call>(call), text, maxBytes);
}

// call(LONG* count, Interface** objects or null), the objects handed out referenced; they are
// taken into `objects` in their positions. A count above maxCount gives E_OUTOFMEMORY.
template <class Interface, class Call>
HRESULT ReadObjectList(Call&& call, std::vector<CComPtr<Interface>>& objects, LONG maxCount) {
    objects.clear();
    LONG count = 0;
    HRESULT result = call(&count, nullptr);
    if (FAILED(result) || count <= 0) {
        return result;
    }
    if (count > maxCount) {
        return E_OUTOFMEMORY;
    }
    std::vector<Interface*> received(static_cast<size_t>(count), nullptr);
    LONG filled = count;
    result = call(&filled, received.data());
    if (FAILED(result)) {
        return result;  // a failed call hands out nothing
    }
    // Positions are kept (a null entry stays null); entries past the count given back are let go.
    const size_t kept = static_cast<size_t>(std::clamp<LONG>(filled, 0, count));
    objects.resize(kept);
    for (size_t index = 0; index < received.size(); ++index) {
        if (index < kept) {
            objects[index].Attach(received[index]);
        } else if (received[index] != nullptr) {
            received[index]->Release();
        }
    }
    return result;
}

}  // namespace module_common
