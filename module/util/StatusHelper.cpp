// The status helper's exported members.
#include "module/util/StatusHelper.h"

// Builds a status text newest first: adding "B" to a held "A" gives "B  A", while adding to an
// empty text leaves two trailing blanks.
void CStatusHelper::Reset(DefaultStatus defaultStatus) {
    defaultStatus_ = defaultStatus;
    text_.Empty();
}

void CStatusHelper::SetStatus(const CZELString& text) {
    text_ = text;
}

void CStatusHelper::AddStatus(const CString& text) {
    CString combined = text;
    combined += "  ";
    combined += text_;
    text_ = combined;
}
