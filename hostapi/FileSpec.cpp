// Splitting a file path into its parts; Exists asks the file system.
#include "hostapi/FileSpec.h"

#include <sys/stat.h>

#include "platform/kernel/PathForm.h"

CFileSpec::CFileSpec() = default;

const CZELString& CFileSpec::GetFileSpec() const {
    return fileSpec;
}

const CZELString& CFileSpec::GetName() const {
    return name;
}

const CZELString& CFileSpec::GetTitle() const {
    return title;
}

const CZELString& CFileSpec::GetPath() const {
    return path;
}

const CZELString& CFileSpec::GetExt() const {
    return ext;
}

CFileSpec::CFileSpec(const char* fileSpecText) {
    SetFileSpec(fileSpecText);
}

void CFileSpec::SetFileSpec(const char* newPath) {
    fileSpec = newPath;
    NormalizeSeparators();
    SplitFileSpec();
}

bool CFileSpec::Exists() const {
    if (fileSpec.IsEmpty()) {
        return false;
    }
    struct stat status {};
    return ::stat(ToPosixPath(fileSpec.str()).c_str(), &status) == 0;
}

void CFileSpec::NormalizeSeparators() {
    fileSpec.Replace('/', '\\');
}

void CFileSpec::SplitFileSpec() {
    name.Empty();
    title.Empty();
    path.Empty();
    ext.Empty();

    CZELString rest = fileSpec;
    const int dot = rest.ReverseFind('.');
    if (dot >= 0) {
        ext = rest.Mid(dot);
        rest = rest.Left(dot);
    }
    int separator = rest.ReverseFind('\\');
    if (separator < 0) {
        separator = rest.ReverseFind('/');
    }
    if (separator < 0) {
        separator = rest.ReverseFind(':');
    }
    if (separator >= 0) {
        title = rest.Mid(separator + 1);
        path = rest.Left(separator + 1);
    } else {
        title = rest;
    }
    name = title + ext;
}
