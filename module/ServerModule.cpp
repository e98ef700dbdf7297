// The module object and its product-key replacement.
#include "module/ServerModule.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage/CodePage.h"
#include "platform/com/Activation.h"
#include "platform/resources/Resources.h"

// The one module object works out its product name once, caches it, and hands it to each registry
// script as the PRODUCT replacement.
CServerModule _Module;

const char* CServerModule::ReadProductName() {
    if (!m_bProductNameRead) {
        char fileName[kFileNameBuffer] = {};
        GetModuleFileNameA(m_hInst, fileName, kFileNameBuffer);
        std::string name = DetermineProductName(std::getenv("ZEL_DEVELOPER_ENV"), fileName);
        // The copy fits with its terminator: DetermineProductName returns at most kMaxProductName
        // characters, one fewer than the buffer holds.
        std::memcpy(m_szProductName, name.c_str(), name.size() + 1);
        m_bProductNameRead = TRUE;
        SetActivationProductKey(m_szProductName);
    }
    return m_szProductName;
}

HRESULT CServerModule::ApplyRegistryScript(UINT resourceId, BOOL doRegister, _ATL_REGMAP_ENTRY*) {
    ReadProductName();
    // The -1 counts the terminator too, so "CLSID" gives 6; a failed conversion gives 0 and leaves
    // PRODUCT empty.
    int length = MultiByteToWideChar(CP_THREAD_ACP, 0, m_szProductName, -1, nullptr, 0);
    std::vector<OLECHAR> product(static_cast<size_t>(length > 0 ? length : 1), 0);
    if (length > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, m_szProductName, -1, product.data(), length);
    // The map only points into product, which must therefore outlive the registrar call; the null
    // pair ends it.
    _ATL_REGMAP_ENTRY map[] = {{u"PRODUCT", product.data()}, {nullptr, nullptr}};
    return AtlModuleUpdateRegistryFromResourceD(
        this, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), doRegister, map, nullptr);
}
