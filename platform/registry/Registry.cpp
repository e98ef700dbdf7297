// The registry API over the hive file. The hive is read again whenever the file changed
// under us (another process registered something) or ANNOVEX_REGISTRY names another file,
// and every change is written back whole before the call returns.
#include "platform/registry/Registry.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/Hive.h"
#include "platform/registry/HiveFile.h"

// Carries out the Reg* calls on one Store per process, which holds the parsed hive, the stamp of
// the file it came from and the open handles. A call that works on keys locks the store, lets
// Refresh reload a changed file, walks from the root to its key and, after a change, has Commit
// write the hive. A handle keeps a root and names instead of a Key pointer, because a reload
// replaces the keys. A Key pointer therefore must not outlive the locked call that found it.
struct HKEY__ {
    registry::Root root;
    std::vector<std::u16string> path;
};

namespace {

using registry::Hive;
using registry::Key;
using registry::Root;

// Tells whether the file changed without reading it. A save renames a new file into place, so the
// inode can reveal a change that size and time would miss.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
};

// A path that can't be examined gives the default stamp. Two such stamps are equal, so a file that
// stays missing isn't loaded again on every call.
FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
        stamp.modifiedNs =
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

// The process's view of the hive and its open key handles.
class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }
    // The store's own methods don't lock; their callers hold this mutex for the whole call.
    std::mutex& Mutex() { return mutex_; }

    // Brings the hive up to date with its file; ERROR_SUCCESS or why it can't be used.
    LONG Refresh() {
        std::string path = registry::HivePath();
        // Taken before the load. If the file is replaced in between, the older stamp is kept, no
        // longer matches, and the next call loads again.
        FileStamp stamp = StampOf(path);
        // A failed status is kept too, so a damaged file isn't parsed again until its stamp or the
        // path changes.
        if (loaded_ && path == path_ && stamp == stamp_)
            return status_;
        path_ = path;
        stamp_ = stamp;
        loaded_ = true;
        std::string reason;
        problem_.clear();
        switch (registry::LoadHiveFile(path, hive_, reason)) {
            case registry::LoadResult::Loaded:
            // A missing file is a valid empty hive; the first successful Commit creates it.
            case registry::LoadResult::Missing:
                status_ = ERROR_SUCCESS;
                break;
            case registry::LoadResult::Unreadable:
                // LoadHiveFile left the earlier content in place, possibly that of another path,
                // so it is cleared here.
                hive_ = Hive{};
                status_ = ERROR_CANTREAD;
                problem_ = reason;
                break;
            case registry::LoadResult::Corrupt:
                // A damaged hive is neither used nor overwritten: its content may still be saved.
                hive_ = Hive{};
                // This status stops Resolve, so no call gets as far as Commit and the damaged file
                // stays as it is.
                status_ = ERROR_BADDB;
                problem_ = reason;
                break;
        }
        return status_;
    }

    // Writes the changed hive; on failure the change is dropped by reading the file again.
    LONG Commit() {
        if (!registry::SaveHiveFile(path_, hive_)) {
            // The reading is left to the next Refresh; until then hive_ still holds the change
            // that wasn't saved.
            loaded_ = false;
            return ERROR_CANTWRITE;
        }
        // Without the new stamp the next call would take this write for another process's change
        // and reload the hive.
        stamp_ = StampOf(path_);
        return ERROR_SUCCESS;
    }

    Hive& HiveData() { return hive_; }
    const std::string& Problem() const { return problem_; }

    // The object's address serves as both the HKEY and the map key. The store owns the object
    // until CloseHandle; opening one key twice gives two handles, each closed on its own.
    HKEY NewHandle(Root root, std::vector<std::u16string> path) {
        auto handle = std::make_unique<HKEY__>();
        handle->root = root;
        handle->path = std::move(path);
        HKEY raw = handle.get();
        handles_.emplace(raw, std::move(handle));
        return raw;
    }
    bool CloseHandle(HKEY key) { return handles_.erase(key) == 1; }
    // Looks at the pointer's value alone, so a closed handle can be tested without reading freed
    // memory.
    bool IsOpenHandle(HKEY key) const { return handles_.count(key) == 1; }

private:
    std::mutex mutex_;
    bool loaded_ = false;
    std::string path_;
    FileStamp stamp_;
    LONG status_ = ERROR_SUCCESS;
    std::string problem_;  // the file and what is wrong with it, when status_ is a failure
    Hive hive_;
    std::map<HKEY, std::unique_ptr<HKEY__>> handles_;
};

// Null reads as empty text, so a null value name means the value with the empty name.
std::u16string Text(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

// Splits "a\b\c" into its names; empty names (doubled or edge backslashes) are skipped.
bool SplitPath(LPCWSTR subKey, std::vector<std::u16string>& names) {
    // Null or empty text yields no names, which stands for the handle's own key.
    std::u16string text = Text(subKey);
    std::u16string current;
    for (char16_t c : text) {
        if (c == u'\\') {
            if (!current.empty())
                names.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last name has no backslash after it to push it in the loop.
    if (!current.empty())
        names.push_back(current);
    // A name of 255 units passes and one of 256 fails. `names` stays filled on failure, so callers
    // must go by the result.
    for (const auto& name : names) {
        if (name.size() > registry::kMaxKeyName)
            return false;
    }
    return true;
}

// Where a handle points: its root and the names below it.
struct Location {
    Root root;
    std::vector<std::u16string> path;
};

// The predefined roots aren't entered in the store's handles, so they are matched first. Any other
// handle is dereferenced only after the store confirms that it is open.
LONG LocationOf(Store& store, HKEY key, Location& location) {
    if (key == HKEY_CLASSES_ROOT) {
        location = {Root::ClassesRoot, {}};
    } else if (key == HKEY_CURRENT_USER) {
        location = {Root::CurrentUser, {}};
    } else if (key && store.IsOpenHandle(key)) {
        location = {key->root, key->path};
    } else {
        return ERROR_INVALID_HANDLE;
    }
    return ERROR_SUCCESS;
}

// An empty path gives the root itself. Null means that some name on the way is gone, for instance
// after another process deleted it.
Key* Walk(Hive& hive, const Location& location) {
    Key* key = &hive.RootKey(location.root);
    for (const auto& name : location.path) {
        key = key->Find(name);
        if (!key)
            return nullptr;
    }
    return key;
}

// Resolves an open handle to its key in the current hive.
LONG Resolve(Store& store, HKEY handle, Location& location, Key*& key) {
    // Has to come before the walk: a reload frees the old keys, and a pointer found earlier would
    // dangle.
    LONG status = store.Refresh();
    if (status != ERROR_SUCCESS)
        return status;
    status = LocationOf(store, handle, location);
    if (status != ERROR_SUCCESS)
        return status;
    key = Walk(store.HiveData(), location);
    // The handle stays open after its key is deleted. If a key is later created at the same names,
    // the handle reaches that one.
    return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// The preamble every call on an open key shares: the store locked for the call, the hive
// brought up to date and the handle resolved to its key; then `call(store, location, key)`.
template <class Call>
LONG WithResolvedKey(HKEY handle, Call call) {
    Store& store = Store::Instance();
    // The mutex isn't recursive, so `call` must not use any Reg* function that locks the store
    // again.
    std::lock_guard<std::mutex> lock(store.Mutex());
    Location location{};
    Key* key = nullptr;
    const LONG status = Resolve(store, handle, location, key);
    if (status != ERROR_SUCCESS)
        return status;
    return call(store, location, key);
}

// Copies a name out with Windows' length protocol (length in characters, terminator counted
// on the way in, not on the way out).
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD length) {
    if (!length || !buffer)
        return ERROR_INVALID_PARAMETER;
    // Equal isn't enough, because the terminator needs a place: "Run" needs a length of 4, and a
    // length of 3 gets ERROR_MORE_DATA with 3 reported back.
    if (*length <= name.size()) {
        *length = static_cast<DWORD>(name.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.data(), name.size() * sizeof(char16_t));
    buffer[name.size()] = 0;
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Sizes here are in bytes, and the data goes out as stored, with no terminator added. The type is
// written first, so the caller gets it even when the buffer turns out too small.
LONG CopyData(const registry::Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (type)
        *type = value.type;
    // A buffer without a size has no known capacity.
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (!size)
        return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(value.data.size());
    // No buffer means the caller is asking how large one must be.
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // Nothing is copied in part: for 6 bytes of data and a size of 4, the size becomes 6 and the
    // buffer stays as it was.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    // The data pointer of an empty vector may be null, which memcpy must not be given.
    if (needed)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

}  // namespace

// The options and the access mask are unnamed and have no effect. `*result` is cleared before any
// other work, so a failed open leaves it null.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return WithResolvedKey(key, [&](Store& store, Location& location, Key* parent) -> LONG {
        std::vector<std::u16string> names;
        if (!SplitPath(subKey, names))
            return ERROR_INVALID_PARAMETER;
        Key* target = parent;
        for (const auto& name : names) {
            target = target->Find(name);
            if (!target)
                return ERROR_FILE_NOT_FOUND;
            // Takes the stored spelling, not the caller's, so the handle's path matches the tree.
            location.path.push_back(target->name);
        }
        *result = store.NewHandle(location.root, location.path);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return WithResolvedKey(key, [&](Store& store, Location& location, Key* target) -> LONG {
        LONG status = ERROR_SUCCESS;
        std::vector<std::u16string> names;
        if (!SplitPath(subKey, names))
            return ERROR_INVALID_PARAMETER;
        // Tested before anything is created: a handle 510 names deep plus 3 more makes 513 and is
        // refused. Without this, the saved file could nest deeper than ReadKey accepts.
        if (location.path.size() + names.size() > static_cast<size_t>(registry::kMaxDepth))
            return ERROR_INVALID_PARAMETER;
        bool anyCreated = false;
        // Creates each missing key on the way, so "a\b\c" can add up to three keys, saved by a
        // single Commit.
        for (const auto& name : names) {
            bool created = false;
            target = target->FindOrCreate(name, created);
            // One new key is enough: with "a" present and "b" missing, "a\b" reports
            // REG_CREATED_NEW_KEY.
            anyCreated = anyCreated || created;
            location.path.push_back(target->name);
        }
        // When the whole path existed, the file isn't written. When the save fails, the caller
        // gets no handle, and the new keys go with the next reload.
        if (anyCreated) {
            status = store.Commit();
            if (status != ERROR_SUCCESS)
                return status;
        }
        if (disposition)
            *disposition = anyCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *result = store.NewHandle(location.root, location.path);
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key) {
    // These have no entry to remove, so closing them succeeds and they stay usable.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    Store& store = Store::Instance();
    std::lock_guard<std::mutex> lock(store.Mutex());
    // There is no Refresh before this, so handles can be closed even while the hive file is
    // unreadable.
    return store.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    // Null data is accepted with size 0 and stores an empty value.
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    // REG_DWORD is the one type whose size is checked here; data of other types is stored as
    // given.
    if (type == REG_DWORD && size != sizeof(DWORD))
        return ERROR_INVALID_PARAMETER;
    std::u16string name = Text(valueName);
    if (name.size() > registry::kMaxValueName)
        return ERROR_INVALID_PARAMETER;
    return WithResolvedKey(key, [&](Store& store, Location&, Key* target) -> LONG {
        registry::Value value;
        value.type = type;
        value.data.assign(data, data + size);
        auto it = target->values.find(name);
        if (it != target->values.end()) {
            // Type and data are replaced but the first spelling stays: setting "PATH" over "Path"
            // keeps "Path".
            value.name = it->second.name;
            it->second = std::move(value);
        } else {
            value.name = name;
            target->values.emplace(name, std::move(value));
        }
        // Runs even when the new data equals the old, so each successful set rewrites the file.
        return store.Commit();
    });
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD size) {
    return WithResolvedKey(key, [&](Store&, Location&, Key* target) -> LONG {
        auto it = target->values.find(Text(valueName));
        if (it == target->values.end())
            return ERROR_FILE_NOT_FOUND;
        return CopyData(it->second, type, data, size);
    });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    return WithResolvedKey(key, [&](Store& store, Location&, Key* target) -> LONG {
        // The lookup ignores case as NameLess does. When nothing was erased, the file isn't
        // written.
        if (target->values.erase(Text(valueName)) == 0)
            return ERROR_FILE_NOT_FOUND;
        return store.Commit();
    });
}

namespace {

// Finds the parent of key\subKey and the child's name there; the key itself may not be a root.
LONG ResolveChild(Store& store, HKEY key, LPCWSTR subKey, Key*& parent, std::u16string& child) {
    Location location{};
    Key* base = nullptr;
    // Resolve doesn't lock, so the caller must hold the store's mutex and keep it while using
    // `parent`.
    LONG status = Resolve(store, key, location, base);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<std::u16string> names;
    if (!SplitPath(subKey, names))
        return ERROR_INVALID_PARAMETER;
    // The handle's own names come first, so an empty subKey on a handle to "a\b" gives parent "a"
    // and child "b".
    std::vector<std::u16string> full = location.path;
    full.insert(full.end(), names.begin(), names.end());
    if (full.empty())
        return ERROR_ACCESS_DENIED;  // the predefined roots can't be deleted
    child = full.back();
    full.pop_back();
    // A key has no link to its parent, so the parent is found by walking again from the root with
    // the last name removed.
    parent = Walk(store.HiveData(), Location{location.root, full});
    if (!parent || !parent->Find(child))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    Store& store = Store::Instance();
    std::lock_guard<std::mutex> lock(store.Mutex());
    Key* parent = nullptr;
    std::u16string child;
    LONG status = ResolveChild(store, key, subKey, parent, child);
    if (status != ERROR_SUCCESS)
        return status;
    // Find can't return null here, as ResolveChild found the child under the same lock. Values
    // don't prevent the deletion; subkeys do.
    if (!parent->Find(child)->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    // Handles to the erased key stay in the store and get ERROR_KEY_DELETED until they are closed.
    parent->subkeys.erase(child);
    return store.Commit();
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
    Store& store = Store::Instance();
    std::lock_guard<std::mutex> lock(store.Mutex());
    // Without a subKey the key is emptied but kept, which also works for a root; ResolveChild
    // would refuse that.
    if (!subKey || !*subKey) {
        Location location{};
        Key* target = nullptr;
        LONG status = Resolve(store, key, location, target);
        if (status != ERROR_SUCCESS)
            return status;
        target->subkeys.clear();
        target->values.clear();
        return store.Commit();
    }
    Key* parent = nullptr;
    std::u16string child;
    LONG status = ResolveChild(store, key, subKey, parent, child);
    if (status != ERROR_SUCCESS)
        return status;
    // The parent's map owns the child, so erasing it frees everything beneath it as well.
    parent->subkeys.erase(child);
    return store.Commit();
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR keyClass,
                   LPDWORD classLength, PFILETIME lastWrite) {
    return WithResolvedKey(key, [&](Store&, Location&, Key* target) -> LONG {
        LONG status = ERROR_SUCCESS;
        if (index >= target->subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        // The index is a position in NameLess order, not a lasting identity. After the key at 0 is
        // deleted, the one that was at 1 answers to 0, so a caller that deletes while counting up
        // skips keys.
        auto it = target->subkeys.begin();
        std::advance(it, static_cast<long>(index));
        status = CopyName(it->second->name, name, nameLength);
        if (status != ERROR_SUCCESS)
            return status;
        // Keys here store neither a class nor a write time, so the class comes back empty and the
        // time zero.
        if (keyClass && classLength && *classLength > 0)
            keyClass[0] = 0;
        if (classLength)
            *classLength = 0;
        if (lastWrite)
            *lastWrite = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD size) {
    return WithResolvedKey(key, [&](Store&, Location&, Key* target) -> LONG {
        LONG status = ERROR_SUCCESS;
        if (index >= target->values.size())
            return ERROR_NO_MORE_ITEMS;
        auto it = target->values.begin();
        std::advance(it, static_cast<long>(index));
        // The name goes out before the data. If the data buffer is then too small, the name and
        // its length are already written, and the length must be set to the buffer's size again
        // before a retry.
        status = CopyName(it->second.name, name, nameLength);
        if (status != ERROR_SUCCESS)
            return status;
        return CopyData(it->second, type, data, size);
    });
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                      LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                      LPDWORD securityDescriptor, PFILETIME lastWrite) {
    return WithResolvedKey(key, [&](Store&, Location&, Key* target) -> LONG {
        // Name lengths are in UTF-16 units without the terminator, data in bytes. For a longest
        // name of 7, CopyName needs a buffer of 8. A key with no entries reports zeros.
        size_t longestKey = 0, longestName = 0, longestData = 0;
        for (const auto& entry : target->subkeys)
            longestKey = std::max(longestKey, entry.second->name.size());
        for (const auto& entry : target->values) {
            longestName = std::max(longestName, entry.second.name.size());
            longestData = std::max(longestData, entry.second.data.size());
        }
        // The terminator is written only when the buffer has room for one unit.
        if (keyClass && classLength && *classLength > 0)
            keyClass[0] = 0;
        if (classLength)
            *classLength = 0;
        if (subKeys)
            *subKeys = static_cast<DWORD>(target->subkeys.size());
        if (maxSubKeyLength)
            *maxSubKeyLength = static_cast<DWORD>(longestKey);
        if (maxClassLength)
            *maxClassLength = 0;
        if (values)
            *values = static_cast<DWORD>(target->values.size());
        if (maxValueNameLength)
            *maxValueNameLength = static_cast<DWORD>(longestName);
        if (maxValueLength)
            *maxValueLength = static_cast<DWORD>(longestData);
        if (securityDescriptor)
            *securityDescriptor = 0;
        if (lastWrite)
            *lastWrite = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

LONG CheckRegistryHive(std::string* problem) {
    Store& store = Store::Instance();
    std::lock_guard<std::mutex> lock(store.Mutex());
    // Needs no handle, so a caller can learn the hive's state before opening a key. A missing file
    // counts as success.
    const LONG status = store.Refresh();
    // On success the text is emptied, so no earlier message remains in it.
    if (problem != nullptr)
        *problem = status == ERROR_SUCCESS ? std::string() : store.Problem();
    return status;
}
