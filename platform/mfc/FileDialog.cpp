// CFileDialog over the open and save file dialogs.
#include "platform/mfc/FileDialog.h"

#include <cstring>

#include "platform/kernel/PathForm.h"

namespace {

// MFC's default room for the chosen path.
constexpr std::size_t kPathRoom = 260;

}  // namespace

// Prepares the OPENFILENAMEA block that DoModal hands to the open or save dialog. The strings are
// copied into members first and the block then points into them, so they must not be resized or
// reassigned afterwards. The path buffer carries the initial name in and the chosen paths out, and
// the getters all read it back through Chosen.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : m_ofn{}, m_bOpenFileDialog(openFileDialog) {
    m_pParentWnd = parent;
    m_fileBuffer.assign(kPathRoom, '\0');
    // At most 259 characters are copied; the last byte stays the NUL set by assign.
    if (fileName != nullptr)
        std::strncpy(m_fileBuffer.data(), fileName, kPathRoom - 1);
    if (filter != nullptr) {
        m_filter = filter;
        // For example "Text|*.txt" becomes "Text", NUL, "*.txt", and the NUL added below together
        // with the string's own terminator makes the double NUL that ends the list.
        for (char& ch : m_filter) {
            if (ch == '|')
                ch = '\0';
        }
        m_filter.push_back('\0');  // a filter without the final "||" still ends
    }
    if (defaultExtension != nullptr)
        m_defaultExtension = defaultExtension;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    m_ofn.lpstrFileTitle = m_fileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_fileTitle);
    // The Explorer style separates several chosen names with NULs, which Chosen depends on.
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    // Looked up now rather than in the constructor, since the parent's window may have been
    // created in between.
    m_ofn.hwndOwner = OwnerWindow();
    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

std::vector<std::string> CFileDialog::Chosen() const {
    std::vector<std::string> paths;
    // Read through m_ofn and not m_fileBuffer, because a caller may have put in a larger buffer.
    const char* buffer = m_ofn.lpstrFile;
    if (buffer == nullptr || buffer[0] == '\0')
        return paths;
    const std::string first = buffer;
    const char* next = buffer + first.size() + 1;
    // Several files: the folder, then each name, then an empty string.
    const bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) &&
                         static_cast<std::size_t>(next - buffer) < m_ofn.nMaxFile && *next != '\0';
    if (!several) {
        paths.push_back(first);
        return paths;
    }
    // The bound is tested before the byte is read, so a full buffer ends the walk too.
    while (static_cast<std::size_t>(next - buffer) < m_ofn.nMaxFile && *next != '\0') {
        const std::string name = next;
        // A root folder such as "C:\" already ends with a backslash; "C:\Docs" needs one before
        // the name.
        paths.push_back(first + (first.empty() || first.back() == '\\' ? "" : "\\") + name);
        next += name.size() + 1;
    }
    return paths;
}

CString CFileDialog::GetPathName() const {
    const std::vector<std::string> paths = Chosen();
    return paths.empty() ? CString() : CString(paths[0].c_str());
}

CString CFileDialog::GetFileName() const {
    return CString(PathName(GetPathName().str()).c_str());
}

// The part after the last dot, without the dot: "a.tar.gz" gives "gz".
CString CFileDialog::GetFileExt() const {
    const std::string name = GetFileName().str();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? CString() : CString(name.substr(dot + 1).c_str());
}

// Without a dot, rfind gives npos and substr keeps the whole name; "a.tar.gz" gives "a.tar".
CString CFileDialog::GetFileTitle() const {
    const std::string name = GetFileName().str();
    const std::size_t dot = name.rfind('.');
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const {
    return CString(PathFolder(GetPathName().str()).c_str());
}

// A position is the file's index plus one, since null has to mean the end.
POSITION CFileDialog::GetStartPosition() const {
    return Chosen().empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const {
    const std::vector<std::string> paths = Chosen();
    const auto index = static_cast<std::size_t>(reinterpret_cast<INT_PTR>(position)) - 1;
    if (position == nullptr || index >= paths.size()) {
        position = nullptr;
        return CString();
    }
    // With two files, position 1 returns the first and becomes 2; position 2 returns the second
    // and becomes null, which ends the caller's loop.
    position = index + 1 < paths.size()
                   ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(index + 2))
                   : nullptr;
    return CString(paths[index].c_str());
}
