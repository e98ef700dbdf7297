// The host installation's file-path class: a path split into folder, title and extension, as
// other modules of the host read it through the getters. The last dot of the whole path starts
// the extension, also when it lies in a folder name.
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/Visibility.h"

class CFileSpec {
public:
    // The default constructor and the getters are the module's own and exported by it; the rest
    // is the host installation's library.
    ANNOVEX_VISIBLE CFileSpec();
    // A null path counts as empty.
    explicit CFileSpec(const char* fileSpecText);
    CFileSpec(const CFileSpec&) = default;
    CFileSpec& operator=(const CFileSpec&) = default;
    virtual ~CFileSpec() = default;

    // Stores the path with every '/' turned into '\' and splits it.
    void SetFileSpec(const char* newPath);
    // The file system is asked only for a path that is not empty.
    bool Exists() const;

    ANNOVEX_VISIBLE const CZELString& GetFileSpec() const;
    ANNOVEX_VISIBLE const CZELString& GetName() const;
    ANNOVEX_VISIBLE const CZELString& GetTitle() const;
    ANNOVEX_VISIBLE const CZELString& GetPath() const;
    ANNOVEX_VISIBLE const CZELString& GetExt() const;

private:
    void NormalizeSeparators();
    void SplitFileSpec();

    CZELString fileSpec;
    CZELString name;
    CZELString title;
    CZELString path;
    CZELString ext;
};
