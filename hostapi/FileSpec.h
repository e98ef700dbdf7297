// The host installation's file-path class: a path split into folder, title and extension, as
// other modules of the host read it through the getters. The last dot of the whole path starts
// the extension, also when it lies in a folder name.
#pragma once

#include "hostapi/ZELString.h"

class CFileSpec {
public:
    CFileSpec() = default;
    // A null path counts as empty.
    explicit CFileSpec(const char* fileSpecText);
    CFileSpec(const CFileSpec&) = default;
    CFileSpec& operator=(const CFileSpec&) = default;
    virtual ~CFileSpec() = default;

    // Stores the path with every '/' turned into '\' and splits it.
    void SetFileSpec(const char* newPath);
    // The file system is asked only for a path that is not empty.
    bool Exists() const;

    const CZELString& GetFileSpec() const { return fileSpec; }
    const CZELString& GetName() const { return name; }
    const CZELString& GetTitle() const { return title; }
    const CZELString& GetPath() const { return path; }
    const CZELString& GetExt() const { return ext; }

private:
    void NormalizeSeparators();
    void SplitFileSpec();

    CZELString fileSpec;
    CZELString name;
    CZELString title;
    CZELString path;
    CZELString ext;
};
