// CStatusHelper: the status text that the host's modules build up and hand around, with the
// default status it was last reset to.
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/Types.h"
#include "platform/base/Visibility.h"
#include "platform/mfc/CString.h"

// Exported by the module: other modules of the host call Reset, SetStatus and AddStatus.
class ANNOVEX_VISIBLE CStatusHelper {
public:
    // The values are named by the header the host's modules share; this module only stores and
    // hands back whichever one it is given, so any 32-bit value is kept as it is.
    enum DefaultStatus : LONG {};

    CStatusHelper() = default;

    // Stores the default status and empties the text.
    void Reset(DefaultStatus defaultStatus);
    // Replaces the text.
    void SetStatus(const CZELString& text);
    // Puts text first, then two blanks, then the text held so far.
    void AddStatus(const CString& text);

    const CZELString& GetStatus() const { return text_; }
    DefaultStatus GetDefaultStatus() const { return defaultStatus_; }

private:
    CZELString text_;
    DefaultStatus defaultStatus_{};
};
