// The remove-all confirmation dialog.
#include "tools/RemoveAllDlg.h"

#include "module/Edition.h"

CRemoveAllDlg::CRemoveAllDlg() : CDialog(Edition().removeAllDialog, nullptr) {}

bool ConfirmRemoveAll() {
    CRemoveAllDlg dialog;
    // Any result but IDOK, a failed DoModal included, counts as a refusal.
    return dialog.DoModal() == IDOK;
}
