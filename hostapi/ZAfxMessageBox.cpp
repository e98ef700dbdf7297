// ZAfxMessageBox over MessageBoxA, with the text from the resources when given by id.
#include "hostapi/ZAfxMessageBox.h"

#include <vector>

#include "platform/mfc/AppModule.h"
#include "platform/resources/Resources.h"
#include "platform/user/MessageBox.h"

namespace {

// The longest string a string table holds.
constexpr int kLongestString = 4096;

LPCSTR Caption() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : nullptr;
}

}  // namespace

int ZAfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    std::vector<char> text(kLongestString + 1, '\0');
    LoadStringA(AfxGetResourceHandle(), stringId, text.data(), kLongestString + 1);
    return ZAfxMessageBox(text.data(), type, helpId);
}

int ZAfxMessageBox(LPCSTR text, UINT type, UINT) {
    return MessageBoxA(nullptr, text, Caption(), type);
}
