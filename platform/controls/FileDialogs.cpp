// The open and save file dialogs over the dialog driver.
#include "platform/controls/FileDialogs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/DialogDriver.h"
#include "platform/kernel/PathForm.h"
#include "platform/user/MessageBox.h"

namespace {

// A person who keeps giving refused answers is taken to have cancelled after this many.
constexpr int kMostAnswers = 100;

// One error value serves the whole process. Run sets it to 0 on entry, so a cancelled dialog
// leaves 0, and a failure stays readable until the next dialog call.
DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

// Splits the zero-separated filter text into pairs. The bytes Text\0*.txt\0\0 become one pair,
// Text and *.txt, and a null filter gives no pairs. The caller's text has to end with the extra
// zero, because an empty string is what stops the loop.
std::vector<std::pair<std::string, std::string>> ParseFilter(LPCSTR filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (filter == nullptr)
        return pairs;
    while (*filter != '\0') {
        std::string description = filter;
        filter += description.size() + 1;
        // A description with no patterns after it, as in All\0\0, is kept with empty patterns. The
        // loop has to stop here, since this zero is the final one and a further step would read
        // past the list.
        if (*filter == '\0') {
            pairs.emplace_back(std::move(description), std::string());
            break;
        }
        std::string patterns = filter;
        filter += patterns.size() + 1;
        pairs.emplace_back(std::move(description), std::move(patterns));
    }
    return pairs;
}

// stat follows symbolic links, so a link to a regular file counts as a file. A failed stat counts
// as no file, whatever the cause.
bool IsFile(const std::string& posixPath) {
    struct stat info = {};
    return stat(posixPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& posixPath) {
    struct stat info = {};
    return stat(posixPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A chosen path as the dialog hands it back: absolute, in Windows form, with the default
// extension added to a name that has none.
std::string Resolve(const std::string& chosen, const OPENFILENAMEA& dialog) {
    std::string posix = ToPosixPath(chosen);
    // A relative name is placed in the dialog's initial folder, or in the current directory when
    // none is given. With /home/work as the current directory, notes becomes /home/work/notes.
    if (posix.empty() || posix[0] != '/') {
        std::string folder =
            dialog.lpstrInitialDir != nullptr ? ToPosixPath(dialog.lpstrInitialDir) : std::string();
        if (folder.empty()) {
            char current[4096] = {};
            if (getcwd(current, sizeof(current)) != nullptr)
                folder = current;
        }
        // With no folder at all the slash is left out, because adding it would turn the name into
        // one at the root.
        posix = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + posix;
    }
    std::string path = ToWindowsPath(posix);
    // The dot is looked for in the name alone, so a dot in a folder name does not suppress the
    // extension. With txt as the default, notes becomes notes.txt while notes.v2 stays as it is.
    const std::string name = PathName(path);
    if (dialog.lpstrDefExt != nullptr && dialog.lpstrDefExt[0] != '\0' &&
        name.find('.') == std::string::npos)
        path += std::string(".") + dialog.lpstrDefExt;
    return path;
}

std::string Caption(const OPENFILENAMEA& dialog, bool save) {
    if (dialog.lpstrTitle != nullptr && dialog.lpstrTitle[0] != '\0')
        return dialog.lpstrTitle;
    return save ? "Save As" : "Open";
}

// Whether a chosen file is taken; a refusal is told to the person with the dialog's own
// messages, and the dialog asks again.
bool Acceptable(const std::string& path, const OPENFILENAMEA& dialog, bool save) {
    const std::string posix = ToPosixPath(path);
    const std::string caption = Caption(dialog, save);
    const std::string name = PathName(path);
    // Either flag asks for the folder check, when saving as well as when opening. It comes first,
    // so a missing folder is reported as such and not as a missing file.
    if ((dialog.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) &&
        !IsFolder(ToPosixPath(PathFolder(path) + "\\"))) {
        const std::string text = path + "\nPath does not exist.\nCheck the path and try again.";
        MessageBoxA(dialog.hwndOwner, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!save && (dialog.Flags & OFN_FILEMUSTEXIST) && !IsFile(posix)) {
        const std::string text = name + "\nFile not found.\nCheck the file name and try again.";
        MessageBoxA(dialog.hwndOwner, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Answering No returns false, which makes Run ask the driver again instead of cancelling the
    // dialog.
    if (save && (dialog.Flags & OFN_OVERWRITEPROMPT) && IsFile(posix)) {
        const std::string text = name + " already exists.\nDo you want to replace it?";
        return MessageBoxA(dialog.hwndOwner, text.c_str(), caption.c_str(),
                           MB_YESNO | MB_ICONWARNING) == IDYES;
    }
    return true;
}

// The result as the buffer holds it: one path, or the folder and then each name.
std::string Packed(const std::vector<std::string>& paths, WORD& fileOffset) {
    // Needs at least one path. For one.txt and two.txt in C:\a the result is
    // C:\a\0one.txt\0two.txt\0\0 with an offset of 5, and for one.txt alone it is
    // C:\a\one.txt\0\0, also with 5. In both forms the offset is the folder's length plus one
    // character, a backslash or a zero.
    std::string packed;
    if (paths.size() == 1) {
        packed = paths[0];
        packed.push_back('\0');
        fileOffset = static_cast<WORD>(PathFolder(paths[0]).size() + 1);
    } else {
        const std::string folder = PathFolder(paths[0]);
        packed = folder;
        packed.push_back('\0');
        fileOffset = static_cast<WORD>(folder.size() + 1);
        for (const std::string& path : paths) {
            packed += PathName(path);
            packed.push_back('\0');
        }
    }
    packed.push_back('\0');
    return packed;
}

// Translates the caller's structure into the driver's request. lpstrFile must not be null, which
// Run checks beforehand.
FileDialogRequest RequestOf(const OPENFILENAMEA& dialog, bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = Caption(dialog, save);
    request.filters = ParseFilter(dialog.lpstrFilter);
    // Filter numbers start at 1, so 0 is taken as the first pair.
    request.filterIndex = dialog.nFilterIndex == 0 ? 1 : static_cast<int>(dialog.nFilterIndex);
    request.initialFolder = dialog.lpstrInitialDir != nullptr ? dialog.lpstrInitialDir : "";
    // The length is bounded by nMaxFile, so a buffer without a terminating zero is not read past
    // its end.
    request.initialName.assign(dialog.lpstrFile, strnlen(dialog.lpstrFile, dialog.nMaxFile));
    request.defaultExtension = dialog.lpstrDefExt != nullptr ? dialog.lpstrDefExt : "";
    request.flags = dialog.Flags;
    return request;
}

// Writes the accepted files into the caller's structure; false when its buffer is too small.
bool HandBack(OPENFILENAMEA& dialog, const std::vector<std::string>& paths, int filterIndex) {
    WORD fileOffset = 0;
    const std::string packed = Packed(paths, fileOffset);
    // The packed size includes both closing zeros, so the 12 characters of C:\a\one.txt need a
    // buffer of 14.
    if (packed.size() > dialog.nMaxFile) {
        LastError() = FNERR_BUFFERTOOSMALL;
        if (dialog.nMaxFile >= 2) {
            // The size is reported in two bytes, so anything larger is capped at 65535. A buffer
            // of one byte cannot hold it and is left untouched.
            const WORD needed = static_cast<WORD>(std::min<std::size_t>(packed.size(), 0xFFFF));
            std::memcpy(dialog.lpstrFile, &needed, sizeof(needed));
        }
        return false;
    }
    std::memcpy(dialog.lpstrFile, packed.data(), packed.size());
    dialog.nFileOffset = fileOffset;
    const std::string firstName = PathName(paths[0]);
    const std::size_t dot = firstName.rfind('.');
    // The extension offset counts from the start of the buffer. For C:\a\one.txt the name starts
    // at 5 and its dot is at 3, giving 9, the first letter of txt. Without a dot it points at the
    // closing zero, and several files give 0.
    if (paths.size() > 1)
        dialog.nFileExtension = 0;
    else if (dot == std::string::npos)
        dialog.nFileExtension = static_cast<WORD>(paths[0].size());
    else
        dialog.nFileExtension = static_cast<WORD>(fileOffset + dot + 1);
    if (dialog.lpstrFileTitle != nullptr && dialog.nMaxFileTitle > 0) {
        // A title that does not fit is cut without an error, with one byte kept for the closing
        // zero.
        const std::size_t copied =
            std::min<std::size_t>(firstName.size(), dialog.nMaxFileTitle - 1);
        std::memcpy(dialog.lpstrFileTitle, firstName.data(), copied);
        dialog.lpstrFileTitle[copied] = '\0';
    }
    if (filterIndex > 0)
        dialog.nFilterIndex = static_cast<DWORD>(filterIndex);
    return true;
}

BOOL Run(OPENFILENAMEA* dialog, bool save) {
    LastError() = 0;
    // A structure that ends just before pvReserved is accepted, so the code here must not touch
    // that field or the ones after it.
    if (dialog == nullptr || dialog->lStructSize < offsetof(OPENFILENAMEA, pvReserved)) {
        LastError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) {
        LastError() = FNERR_INVALIDFILENAME;
        return FALSE;
    }
    // Built once, before anything is written to the caller's buffer, so each repeated question is
    // the same.
    const FileDialogRequest request = RequestOf(*dialog, save);
    const bool multiple = !save && (dialog->Flags & OFN_ALLOWMULTISELECT);
    for (int answers = 0; answers < kMostAnswers; ++answers) {
        std::shared_ptr<DialogDriver> driver = GetDialogDriver();
        std::optional<FileDialogAnswer> answer;
        if (driver)
            answer = driver->AnswerFileDialog(request);
        else
            std::fprintf(stderr, "%s  (no answer: Cancel)\n", request.Describe().c_str());
        if (!answer || answer->paths.empty())
            return FALSE;
        std::vector<std::string> paths;
        for (const std::string& chosen : answer->paths) {
            paths.push_back(Resolve(chosen, *dialog));
            if (!multiple)
                break;
        }
        bool accepted = true;
        for (const std::string& path : paths) {
            // Packed stores a single folder for all the names, so files from different folders
            // cannot be handed back together.
            if (PathFolder(path) != PathFolder(paths[0])) {
                std::fprintf(stderr, "%s: the files chosen together lie in different folders\n",
                             request.Describe().c_str());
                accepted = false;
                break;
            }
            if (!Acceptable(path, *dialog, save)) {
                accepted = false;
                break;
            }
        }
        // A buffer that is too small ends the dialog at once, because asking again would not
        // enlarge it.
        if (accepted)
            return HandBack(*dialog, paths, answer->filterIndex) ? TRUE : FALSE;
    }
    // Running out of answers leaves the error at 0, so the caller sees an ordinary Cancel.
    return FALSE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) {
    return Run(dialog, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) {
    return Run(dialog, true);
}

DWORD CommDlgExtendedError() {
    return LastError();
}
