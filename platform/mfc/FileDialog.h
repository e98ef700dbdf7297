// MFC's file dialog: the open and save dialogs with MFC's filter string ("Text (*.txt)|*.txt||"),
// default extension and flags, and the chosen path or paths read back in Windows form.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/FileDialogs.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Position.h"

class CFileDialog : public CDialog {
public:
    // MFC's defaults: OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT; filter pairs are separated by '|'.
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr,
                         LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR filter = nullptr, CWnd* parent = nullptr);
    ~CFileDialog() override;

    // IDOK with the files chosen, IDCANCEL for Cancel or a failure (CommDlgExtendedError).
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // The chosen files one after another (several with OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // Callers may change it before DoModal, as in MFC (a larger buffer for many files).
    OPENFILENAMEA m_ofn;

private:
    std::vector<std::string> Chosen() const;

    BOOL m_bOpenFileDialog;
    std::string m_filter;  // the filter with '|' turned to the NUL separators
    std::string m_defaultExtension;
    std::vector<char> m_fileBuffer;
    char m_fileTitle[260] = {};
};
