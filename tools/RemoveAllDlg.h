// The remove-all confirmation: a modal dialog of the module's resources, asked before every
// markup of the view is removed. Only OK confirms; Cancel and closing it do not.
#pragma once

#include "platform/mfc/Dialog.h"

class CRemoveAllDlg : public CDialog {
public:
    // The edition's template (120 in the current edition) with no parent.
    CRemoveAllDlg();
};

// Runs the confirmation; true when it ended with OK (IDOK).
bool ConfirmRemoveAll();
