// DataLinkUtil's moniker file dialog: MFC's file dialog whose chosen files come back as data
// monikers, one per file, so callers never handle the paths themselves.
#pragma once

#include <string>
#include <vector>

#include "hostapi/Monikers.h"
#include "platform/mfc/FileDialog.h"

class CMonikerFileDialog : public CFileDialog {
public:
    // The initial moniker (when given) names the file first shown; flags are OFN_* as for
    // CFileDialog, and OFN_ALLOWMULTISELECT lets the person choose several files.
    explicit CMonikerFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr,
                                IZELDataMoniker* initialMoniker = nullptr,
                                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                LPCSTR filter = nullptr, CWnd* parent = nullptr);
    ~CMonikerFileDialog() override;

    // The dialog's title: kept for the next DoModal (there is no window before it runs).
    void SetWindowTextA(LPCSTR title);
    void SetWindowText(LPCSTR title) { SetWindowTextA(title); }

    // IDOK with the chosen files, IDCANCEL for Cancel or a failure; either way the files of
    // an earlier run are forgotten.
    INT_PTR DoModal() override;

    // The number of files chosen by the last DoModal (0 after Cancel or before any run).
    int GetNumMonikers() const { return static_cast<int>(m_chosen.size()); }
    // A new moniker (one reference, the caller releases it) for chosen file `index`; null past
    // the end, for a negative index, or when no moniker could be made.
    IZELDataMoniker* GetMoniker(int index) const;

private:
    std::string m_title;
    std::vector<char> m_files;          // room for several chosen files
    std::vector<std::string> m_chosen;  // Windows-form paths of the last IDOK
};
