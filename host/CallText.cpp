// Readable names of the ids and results in the stand-in host's call record.
#include "host/CallText.h"

#include <cstdio>

#include "platform/com/NamedGuid.h"

namespace host {

// Turns ids, addresses, floating-point numbers and results into the text of a logged call. Ids and
// results are looked up by name first and fall back to their numeric form, so an unknown value
// still gives a usable line.
std::string GuidName(const GUID& guid) {
    if (const char* name = NamedGuid::NameOf(guid)) {
        return name;
    }
    return FormatGuid(guid);
}

std::string CallText(const Address& address) {
    if (address.value == nullptr) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%p", address.value);
    return text;
}

std::string FloatText(double value) {
    char text[32];
    // Six significant digits at most: 1234567 becomes "1.23457e+06", so close values can log
    // alike.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string HResultName(HRESULT result) {
    struct Named {
        HRESULT value;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {S_OK, "S_OK"},
        {S_FALSE, "S_FALSE"},
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_POINTER, "E_POINTER"},
        {E_FAIL, "E_FAIL"},
        {E_UNEXPECTED, "E_UNEXPECTED"},
        {E_HANDLE, "E_HANDLE"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {E_ACCESSDENIED, "E_ACCESSDENIED"},
        {CO_E_NOT_SUPPORTED, "CO_E_NOT_SUPPORTED"},
    };
    for (const auto& named : kNames) {
        if (named.value == result) {
            return named.name;
        }
    }
    char text[16];
    // HRESULT is signed and %X takes an unsigned value, hence the cast. Ten characters and the
    // terminator fit the buffer.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

}  // namespace host
