// The application object: initialises the module object and chooses where resources come
// from (the resource module when one loads, else the module itself).
#pragma once

#include "platform/mfc/AppModule.h"

class CModuleApp : public CWinApp {
public:
    CModuleApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
    int ExitInstance() override;
};

extern CModuleApp theApp;
