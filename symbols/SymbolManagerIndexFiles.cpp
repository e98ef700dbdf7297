// The symbol manager's three index files: the slots that read and write each of them, saving
// all three, and the opening that reads them in order. Every file is written whole or not at
// all; each keeps its own pending flag until it has been written.
#include <utility>
#include <vector>

#include "hostapi/ZAfxMessageBox.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/PathForm.h"
#include "platform/kernel/WholeFile.h"
#include "platform/user/MessageBox.h"
#include "res/resource.h"
#include "symbols/SymbolManager.h"
#include "symbols/SymbolRecords.h"
#include "symbols/index/IndexFile.h"

namespace {

UINT FileNameString(int file) {
    static const UINT names[] = {IDS_CATEGORY_INDEX_FILE, IDS_SYMBOL_INDEX_FILE,
                                 IDS_CATTOSYMBOL_INDEX_FILE};
    return names[file];
}

// A message of the string table with its inserts %1, %2, ... put in as text (never as formats).
CZELString MessageWith(UINT id, const std::vector<std::string>& inserts) {
    std::string text = static_cast<LPCSTR>(module_common::LoadModuleString(id));
    for (std::size_t i = inserts.size(); i > 0; --i) {
        const std::string mark = "%" + std::to_string(i);
        std::string::size_type at = 0;
        while ((at = text.find(mark, at)) != std::string::npos) {
            text.replace(at, mark.size(), inserts[i - 1]);
            at += inserts[i - 1].size();
        }
    }
    return CZELString(text.c_str());
}

// Gives the whole file to `writer` in pieces and replaces the old one only when every piece
// was written: a failed write leaves the last good file in place.
class IndexFileWriter {
public:
    explicit IndexFileWriter(const std::string& windowsPath)
        : writer_(ToPosixPath(windowsPath), whole_file::Options{true, 0666}) {}
    void Put(const std::vector<BYTE>& bytes) { writer_.Write(bytes.data(), bytes.size()); }
    HRESULT Commit() { return writer_.Commit() == whole_file::Result::Written ? S_OK : E_FAIL; }

private:
    whole_file::Writer writer_;
};

}  // namespace

std::string SymbolManager::IndexPath(IndexFile file) const {
    std::string path = static_cast<LPCSTR>(libraryPath_);
    path += '\\';
    path += static_cast<LPCSTR>(module_common::LoadModuleString(FileNameString(file)));
    return path;
}

HRESULT SymbolManager::WriteIfOpen(IndexFile file) {
    return open_ ? WriteIndex(file) : E_FAIL;
}

HRESULT SymbolManager::WriteIndex(IndexFile file) {
    if (file == kSymbolFile && moved_) {
        // The thumbnails sit in the new folder now; the record lengths and the hint are
        // computed after the monikers changed.
        for (auto& [id, record] : symbols_)
            RepointThumbnail(*record);
    }
    if (file == kSymbolFile)
        moved_ = 0;
    if (libraryPath_.IsEmpty())
        return E_FAIL;
    IndexFileWriter writer(IndexPath(file));
    std::vector<BYTE> bytes;
    if (file == kCategoryFile) {
        DWORD largest = 0;
        for (const auto& [id, record] : categories_) {
            if (record->name != nullptr)
                largest =
                    std::max(largest, symbols::NameBlockBytes(static_cast<LPCSTR>(*record->name)));
        }
        symbols::PutIndexHeader(bytes, symbols::kCategoryIndexVersion,
                                static_cast<DWORD>(categories_.size()),
                                symbols::CategoryIndexHint(largest));
        writer.Put(bytes);
        for (const auto& [id, record] : categories_) {
            bytes.clear();
            symbols::PutCategoryRecord(bytes, symbols::StoreCategory(*record));
            writer.Put(bytes);
        }
    } else if (file == kSymbolFile) {
        // The monikers are saved once, for the hint and the records both.
        std::vector<std::pair<std::vector<BYTE>, std::vector<BYTE>>> monikers;
        monikers.reserve(symbols_.size());
        std::uint64_t largest = 0;
        for (const auto& [id, record] : symbols_) {
            symbols::StoredSymbol sizes;
            sizes.kind = record->kind == 0 ? 0 : 1;
            sizes.image = symbols::SaveMoniker(record->image);
            if (sizes.kind == 0)
                sizes.source = symbols::SaveMoniker(record->source);
            if (record->name != nullptr)
                sizes.name = static_cast<LPCSTR>(*record->name);
            largest = std::max(largest, symbols::SymbolVariablePart(sizes));
            monikers.emplace_back(std::move(sizes.image), std::move(sizes.source));
        }
        symbols::PutIndexHeader(bytes, symbols::kSymbolIndexVersion,
                                static_cast<DWORD>(symbols_.size()),
                                symbols::SymbolIndexHint(largest));
        writer.Put(bytes);
        std::size_t index = 0;
        for (const auto& [id, record] : symbols_) {
            symbols::StoredSymbol stored;
            stored.id = record->id;
            stored.kind = record->kind == 0 ? 0 : 1;
            stored.image = std::move(monikers[index].first);
            stored.source = std::move(monikers[index].second);
            ++index;
            if (record->name != nullptr)
                stored.name = static_cast<LPCSTR>(*record->name);
            stored.bitmap = symbols::StoreBitmap(record->bitmap);
            bytes.clear();
            symbols::PutSymbolRecord(bytes, stored);
            writer.Put(bytes);
        }
    } else {
        std::size_t largest = 0;
        for (const auto& [id, list] : lists_)
            largest = std::max(largest, static_cast<std::size_t>(list->GetCount()));
        symbols::PutIndexHeader(bytes, symbols::kCatToSymbolIndexVersion,
                                static_cast<DWORD>(lists_.size()),
                                symbols::CatToSymbolIndexHint(largest));
        writer.Put(bytes);
        for (const auto& [id, list] : lists_) {
            bytes.clear();
            symbols::PutListRecord(bytes, id, list->GetData(),
                                   static_cast<std::size_t>(list->GetCount()));
            writer.Put(bytes);
        }
    }
    const HRESULT result = writer.Commit();
    if (SUCCEEDED(result))
        pending_[file] = false;
    return result;
}

void SymbolManager::RepointThumbnail(SymbolStruct& record) {
    if (record.kind != 0 || record.image == nullptr)
        return;
    // The thumbnail keeps its file name and sits in the new folder's Images.
    const std::string local = static_cast<LPCSTR>(MkGetLocalCopyPath(record.image));
    const std::string name = local.substr(local.find_last_of("\\/") + 1);
    std::string path = static_cast<LPCSTR>(libraryPath_);
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += "Images\\" + name;
    IZELDataMoniker* moved = nullptr;
    if (FAILED(MkCreateMoniker(path.c_str(), &moved)))
        return;
    record.image->Release();
    record.image = moved;
    MarkPending(kSymbolFile);
}

HRESULT SymbolManager::ReadIndex(IndexFile file) {
    const bool clearsMoved = file == kSymbolFile;
    if (libraryPath_.IsEmpty()) {
        if (clearsMoved)
            moved_ = 0;
        return E_FAIL;
    }
    const std::string path = IndexPath(file);
    symbols::FileIndexSource source;
    if (!source.Open(path)) {
        if (clearsMoved)
            moved_ = 0;
        return E_FAIL;
    }
    symbols::IndexReadResult result;
    if (file == kCategoryFile) {
        result = symbols::ReadCategoryIndex(source, [&](symbols::StoredCategory&& stored) {
            // A repeated id: the last record stays.
            PutCategory(symbols::RestoreCategory(stored));
        });
    } else if (file == kSymbolFile) {
        result = symbols::ReadSymbolIndex(source, [&](symbols::StoredSymbol&& stored) {
            // A repeated id: the first record stays.
            if (symbols_.find(stored.id) != symbols_.end())
                return;
            SymbolStruct* record = symbols::RestoreSymbol(stored);
            if (moved_)
                RepointThumbnail(*record);
            symbols_.emplace(record->id, record);
        });
        moved_ = 0;
    } else {
        result = symbols::ReadCatToSymbolIndex(source, [&](symbols::StoredList&& stored) {
            // A repeated category: the first list stays.
            if (lists_.find(stored.category) != lists_.end())
                return;
            SymbolIdList* list = new SymbolIdList();
            for (const GUID& id : stored.symbols)
                list->Add(id);
            lists_.emplace(stored.category, list);
        });
    }
    if (result.olderVersion)
        MarkPending(file);
    if (!result.problem.empty())
        ReportDamage(file, result);
    return result.readable ? S_OK : E_FAIL;
}

void SymbolManager::ReportDamage(IndexFile file, const symbols::IndexReadResult& result) const {
    const std::string path = IndexPath(file);
    if (!result.readable) {
        ZAfxMessageBox(MessageWith(IDS_SYMBOL_INDEX_UNREADABLE, {path, result.problem}), MB_OK);
        return;
    }
    // The records after the damage are gone from memory; the file as it was is kept beside
    // the library, since the next save replaces it.
    const std::string kept = path + ".damaged";
    CopyFileA(path.c_str(), kept.c_str(), FALSE);
    ZAfxMessageBox(MessageWith(IDS_SYMBOL_INDEX_DAMAGED, {path, result.problem, kept}), MB_OK);
}

HRESULT SymbolManager::Open() {
    if (open_)
        return S_OK;
    if (libraryPath_.IsEmpty())
        return E_FAIL;
    // What a failed opening left in memory is not merged into this one.
    FreeAllRecords();
    HRESULT result = EnsureLibrary();
    if (SUCCEEDED(result)) {
        result = ReadIndex(kCategoryFile);
        if (SUCCEEDED(result))
            result = ReadIndex(kSymbolFile);
        if (SUCCEEDED(result))
            result = ReadIndex(kListFile);
        if (SUCCEEDED(result)) {
            EnsureAllSymbols();
            // An older version or re-pointed thumbnails: written again at once.
            if (AnyPending())
                SaveIndices();
        }
    }
    open_ = SUCCEEDED(result) ? 1 : 0;
    return result;
}

HRESULT SymbolManager::SaveIndices() {
    HRESULT first = S_OK;
    for (IndexFile file : {kCategoryFile, kSymbolFile, kListFile}) {
        const HRESULT result = WriteIndex(file);
        if (FAILED(result) && SUCCEEDED(first))
            first = result;
    }
    return first;
}

HRESULT SymbolManager::WriteIndiciesToDisk() {
    ANNOVEX_MODULE_STATE();
    if (libraryPath_.IsEmpty() || !open_)
        return E_FAIL;
    return SaveIndices();
}

HRESULT SymbolManager::ReadSymbolIndexFromDisk() {
    ANNOVEX_MODULE_STATE();
    return ReadIndex(kSymbolFile);
}

HRESULT SymbolManager::WriteSymbolIndexToDisk() {
    ANNOVEX_MODULE_STATE();
    return WriteIfOpen(kSymbolFile);
}

HRESULT SymbolManager::ReadCategoryIndexFromDisk() {
    ANNOVEX_MODULE_STATE();
    return ReadIndex(kCategoryFile);
}

HRESULT SymbolManager::WriteCategoryIndexToDisk() {
    ANNOVEX_MODULE_STATE();
    return WriteIfOpen(kCategoryFile);
}

HRESULT SymbolManager::ReadCategoryToSymbolIndexFromDisk() {
    ANNOVEX_MODULE_STATE();
    return ReadIndex(kListFile);
}

HRESULT SymbolManager::WriteCategoryToSymbolIndexToDisk() {
    ANNOVEX_MODULE_STATE();
    return WriteIfOpen(kListFile);
}
