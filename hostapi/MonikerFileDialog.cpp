// CMonikerFileDialog over CFileDialog: the chosen paths are read back once per run and turned
// into monikers on request.
#include "hostapi/MonikerFileDialog.h"

#include <cstring>

namespace {

// Room for the folder and every name of a multiple selection; a choice that does not fit
// fails the dialog (FNERR_BUFFERTOOSMALL) rather than losing files.
constexpr std::size_t kMultipleSelectionRoom = 32768;

}  // namespace

CMonikerFileDialog::CMonikerFileDialog(BOOL openFileDialog, LPCSTR defaultExtension,
                                       IZELDataMoniker* initialMoniker, DWORD flags, LPCSTR filter,
                                       CWnd* parent)
    : CFileDialog(openFileDialog, defaultExtension,
                  initialMoniker != nullptr ? initialMoniker->GetPath() : nullptr, flags, filter,
                  parent) {
    if (flags & OFN_ALLOWMULTISELECT) {
        m_files.assign(kMultipleSelectionRoom, '\0');
        std::strncpy(m_files.data(), m_ofn.lpstrFile, m_ofn.nMaxFile - 1);
        m_ofn.lpstrFile = m_files.data();
        m_ofn.nMaxFile = static_cast<DWORD>(m_files.size());
    }
}

CMonikerFileDialog::~CMonikerFileDialog() = default;

void CMonikerFileDialog::SetWindowTextA(LPCSTR title) {
    m_title = title != nullptr ? title : "";
    m_ofn.lpstrTitle = m_title.empty() ? nullptr : m_title.c_str();
    if (m_hWnd != nullptr)
        CFileDialog::SetWindowText(title);
}

INT_PTR CMonikerFileDialog::DoModal() {
    m_chosen.clear();
    const INT_PTR result = CFileDialog::DoModal();
    if (result != IDOK)
        return result;
    for (POSITION at = GetStartPosition(); at != nullptr;)
        m_chosen.push_back(GetNextPathName(at).str());
    return result;
}

IZELDataMoniker* CMonikerFileDialog::GetMoniker(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_chosen.size())
        return nullptr;
    IZELDataMoniker* moniker = nullptr;
    return SUCCEEDED(MkCreateMoniker(m_chosen[static_cast<std::size_t>(index)].c_str(), &moniker))
               ? moniker
               : nullptr;
}
