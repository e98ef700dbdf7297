// Both editions' module libraries loaded as the host loads them, each test with its own copy
// of the library and its own hive: registration writes exactly the keys of the class scripts
// and the type library under the product key and unregistration takes them away again,
// keeping what is shared; the product key's sources and their order; the resource module;
// class objects through a mapped class id; and DllCanUnloadNow.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "hostapi/ZELClassRegistry.h"
#include "platform/com/Activation.h"
#include "platform/loader/Module.h"
#include "platform/registry/Registry.h"
#include "platform/resources/Resources.h"
#include "platform/user/Cursor.h"
#include "tests/support/RegistryDump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace {

// Checks a built module library from outside: it loads a private copy, calls the exports and
// compares the registry with a model built from tables. An EditionCase holds what one edition
// should write, and ExpectedKeys turns it into the same text lines that registry_dump::Dump gives,
// so missing and surplus keys both show. LoadedModule copies the library when constructed but
// loads it only in Load, which leaves a test room to set variables and place files first. The
// fixture clears those variables around each test, and each TEST_P body runs once per edition.
struct ClassRegistration {
    const char* progId;
    const char* description;
    const char* clsid;  // as the script writes it
};

// One edition's expected contents. The tests branch on these fields and not on the edition's name,
// so a changed library needs its table changed with it.
struct EditionCase {
    const char* name;
    const char* library;
    // The order carries meaning: ExpectedKeys gives the implemented category to the next to last
    // entry.
    std::vector<ClassRegistration> classes;
    const char* category;
    const char* categoryDescription;
    std::vector<std::pair<const char*, const char*>> interfaces;
    // True when ZEL_RESPATH decides where the class scripts are loaded from.
    bool readsResPath;
    std::vector<WORD> scripts;  // REGISTRY resource ids
    bool hasStrings;            // the earlier edition's string table
};

const ClassRegistration kPart = {"AnnovexPart.AnnovexPart", "AnnovexPart Class",
                                 "{66631693-7118-11D3-B6F0-00105A1B0657}"};
const ClassRegistration kModuleManager = {"AnnovexModuleManager.AnnovexModuleManager",
                                          "AnnovexModuleManager Class",
                                          "{2750FBD0-61EC-11D2-B6AE-00105A1B0657}"};
const ClassRegistration kManager = {"AnnovexManager.AnnovexManager", "AnnovexManager Class",
                                    "{2750FBCE-61EC-11D2-B6AE-00105A1B0657}"};
const ClassRegistration kUndoRedo = {"AnnovexUndoRedo.AnnovexUndoRedo", "AnnovexUndoRedo Class",
                                     "{EA7D34A3-FCED-11D2-8F86-00104B5F200E}"};
const ClassRegistration kUndoStep = {"UndoRedoObj.UndoRedoObj", "UndoRedoObj Class",
                                     "{9BEB81B3-FE4A-11D2-8F8A-00104B5F200E}"};
// The dump is compared as text, so the mixed case of this id has to match what the script writes.
const ClassRegistration kSymbols = {"Annovex.SymbolManager", "SymbolManager Class",
                                    "{C1A7C74E-64AA-43ea-843B-FAEB17889A25}"};

// With six classes the next to last is kModuleManager, which therefore carries the category. The
// class count also tells the class object test that this edition has kSymbols.
const EditionCase kCurrent = {"current",
                              ANNOVEX_MODULE_CURRENT,
                              {kSymbols, kPart, kUndoStep, kUndoRedo, kModuleManager, kManager},
                              "{E230D110-5FF7-11d5-957E-00105A1AFA07}",
                              "ZEL Late Loadable Secondary Object",
                              {{"{2750FBCF-61EC-11D2-B6AE-00105A1B0657}", "IAnnovexModuleManager"},
                               {"{2750FBCD-61EC-11D2-B6AE-00105A1B0657}", "IAnnovexManager"},
                               {"{EA7D34A2-FCED-11D2-8F86-00104B5F200E}", "IAnnovexUndoRedo"},
                               {"{9BEB81B2-FE4A-11D2-8F8A-00104B5F200E}", "IUndoRedoObj"},
                               {"{66631692-7118-11D3-B6F0-00105A1B0657}", "IAnnovexPart"},
                               {"{27839AC2-B303-11D3-A4DC-00105A1B062B}", "IAnnovexLayer"},
                               {"{427896A2-749D-11D5-A4FB-00105A1B062B}", "IBuildPartInstanceData"},
                               {"{C16AD3C9-FA7B-45A4-8E80-18F1B98FF40F}", "ISymbolManager"}},
                              true,
                              {100, 102, 104, 106, 108, 254},
                              false};
// Five classes, without kSymbols; kModuleManager is again the next to last. The category differs
// from the current edition's, as do the script ids, though 106 and 108 occur in both.
const EditionCase kEarlier = {"earlier",
                              ANNOVEX_MODULE_EARLIER,
                              {kPart, kUndoStep, kUndoRedo, kModuleManager, kManager},
                              "{D32D6794-0E6E-11D1-8866-006097D423FB}",
                              "ZEL Secondary Object",
                              {{"{2750FBCF-61EC-11D2-B6AE-00105A1B0657}", "IAnnovexModuleManager"},
                               {"{2750FBCD-61EC-11D2-B6AE-00105A1B0657}", "IAnnovexManager"},
                               {"{EA7D34A2-FCED-11D2-8F86-00104B5F200E}", "IAnnovexUndoRedo"},
                               {"{9BEB81B2-FE4A-11D2-8F8A-00104B5F200E}", "IUndoRedoObj"},
                               {"{66631692-7118-11D3-B6F0-00105A1B0657}", "IAnnovexPart"},
                               {"{27839AC2-B303-11D3-A4DC-00105A1B062B}", "IAnnovexLayer"}},
                              false,
                              {103, 105, 106, 107, 108},
                              true};

// The binary form of kModuleManager.clsid, for calls that take a GUID; the two have to be changed
// together.
constexpr GUID kModuleManagerId = {
    0x2750FBD0, 0x61EC, 0x11D2, {0xB6, 0xAE, 0x00, 0x10, 0x5A, 0x1B, 0x06, 0x57}};
// The binary form of kSymbols.clsid. Letter case, which matters in the text form, has no meaning
// here.
constexpr GUID kSymbolManagerId = {
    0xC1A7C74E, 0x64AA, 0x43EA, {0x84, 0x3B, 0xFA, 0xEB, 0x17, 0x88, 0x9A, 0x25}};
// An id that no edition's table contains: one test maps it to a real class, another expects
// activation to reject it.
constexpr GUID kUnknownId = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

// Turns "/tmp/a/Annovex.dll" into "\tmp\a\Annovex.dll", the form in which registrations hold the
// module's path.
std::string WindowsForm(std::string path) {
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

// Every key and value a registration of `edition` writes with product key `product`.
std::set<std::string> ExpectedKeys(const EditionCase& edition, const std::string& product,
                                   const std::string& module) {
    // A key gives a line with its path, and a value gives a further line "path | name = value".
    // Being a set, it takes a path added twice, such as InprocServer32 with its two values, as one
    // key line.
    std::set<std::string> lines;
    // `module` must be in Windows form, since the folder is found by its last backslash.
    std::string folder = module.substr(0, module.find_last_of('\\'));
    // An empty value adds the key line alone; the name "@" marks a key's default value.
    auto key = [&](const std::string& path, const std::string& value = std::string(),
                   const std::string& name = "@") {
        lines.insert(path);
        if (!value.empty())
            lines.insert(path + " | " + name + " = " + value);
    };
    // The dump lists both roots even when the module writes nothing directly under them, so the
    // model needs them too.
    key("HKCR");
    key("HKCU");
    std::string productPath = "HKCR";
    size_t start = 0;
    // Each part between backslashes is a key of its own. For "Vendor\Classes" the first round ends
    // at 6 and adds HKCR\Vendor, the second runs from 7 to 14 and adds HKCR\Vendor\Classes, and
    // start becomes 15, past the size of 14, which ends the loop. A name without a backslash takes
    // one round.
    while (start <= product.size()) {
        size_t end = product.find('\\', start);
        if (end == std::string::npos)
            end = product.size();
        productPath += "\\" + product.substr(start, end - start);
        key(productPath);
        start = end + 1;
    }
    // The entry has to be taken by reference, because the category check below compares its
    // address with that of an element in the vector.
    for (const ClassRegistration& c : edition.classes) {
        // The versioned name and the plain one each get a key. The plain one points to the
        // versioned one through CurVer, and the class key points back to both.
        std::string versioned = std::string(c.progId) + ".1";
        key("HKCR\\" + versioned, c.description);
        key("HKCR\\" + versioned + "\\CLSID", c.clsid);
        key(std::string("HKCR\\") + c.progId, c.description);
        key(std::string("HKCR\\") + c.progId + "\\CurVer", versioned);
        // Only the class keys move with the product key; the ProgID keys above stay directly under
        // HKCR.
        std::string classKey = productPath + "\\" + c.clsid;
        key(classKey, c.description);
        key(classKey + "\\ProgID", versioned);
        key(classKey + "\\VersionIndependentProgID", c.progId);
        key(classKey + "\\InprocServer32", module);
        key(classKey + "\\InprocServer32", "Apartment", "ThreadingModel");
        // Picks the next to last class by address: index 4 of six, or index 3 of five, which is
        // kModuleManager in both tables.
        if (&c == &edition.classes[edition.classes.size() - 2]) {
            key(classKey + "\\Implemented Categories");
            key(classKey + "\\Implemented Categories\\" + edition.category);
        }
    }
    key("HKCR\\Component Categories");
    // The description is stored under the value name 409, not as the key's default value.
    key(std::string("HKCR\\Component Categories\\") + edition.category, edition.categoryDescription,
        "409");
    // The type library and interface keys do not depend on the product key, so they are the same
    // for every `product`.
    std::string library = "HKCR\\TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}";
    key("HKCR\\TypeLib");
    key(library);
    key(library + "\\1.0", "Annovex 1.0 Type Library");
    key(library + "\\1.0\\0");
    key(library + "\\1.0\\0\\win32", module);
    key(library + "\\1.0\\FLAGS", "0");
    // The help folder is the module's folder without a trailing backslash.
    key(library + "\\1.0\\HELPDIR", folder);
    key("HKCR\\Interface");
    for (const auto& entry : edition.interfaces) {
        std::string path = std::string("HKCR\\Interface\\") + entry.first;
        key(path, entry.second);
        key(path + "\\ProxyStubClsid32", "{00020424-0000-0000-C000-000000000046}");
        key(path + "\\TypeLib", "{2750FBC0-61EC-11D2-B6AE-00105A1B0657}");
        // The version is a named value on the TypeLib key, beside the library id in its default
        // value.
        key(path + "\\TypeLib", "1.0", "Version");
    }
    return lines;
}

// `a` is taken by value, so the merge changes a copy and the caller's baseline can be used for
// several comparisons.
std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The path is relative to HKEY_CLASSES_ROOT, so it is given without the "HKCR\" that the dump
// lines begin with.
bool KeyExists(const std::string& path) {
    return registry_dump::KeyExists(HKEY_CLASSES_ROOT, WidenUnits(path).c_str());
}

// Null removes the variable, while "" sets it to an empty value. The tests rely on the difference,
// as an empty ZEL_RESPATH does not act like an unset one.
void SetVariable(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// One copy of an edition's library in a folder of its own, loaded for one test.
class LoadedModule {
public:
    // A separate subfolder per copy gives each its own path, so the loader treats it as a new
    // module, and files placed beside one copy are not beside another. Nothing is loaded yet.
    LoadedModule(const EditionCase& edition, const TempFolder& folder,
                 const std::string& subfolder = "module") {
        std::string dir = folder.File(subfolder);
        mkdir(dir.c_str(), 0700);
        path_ = dir + "/Annovex.dll";
        TempFolder::CopyFile(edition.library, path_);
    }
    // A test's local module goes before the fixture's members, so the library is unloaded while
    // its folder and hive still exist.
    ~LoadedModule() { Unload(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // Variables and files that the module reads must be in place before this call.
    bool Load() {
        module_ = LoadLibraryA(path_.c_str());
        return module_ != nullptr;
    }
    // The handle is cleared after it is freed, so an explicit Unload followed by the destructor
    // frees the library once.
    void Unload() {
        if (module_)
            FreeLibrary(module_);
        module_ = nullptr;
    }
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }
    HRESULT CanUnloadNow() { return Call("DllCanUnloadNow"); }
    // A missing export gives E_FAIL, which the callers' checks for specific results then report as
    // a failure.
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
        auto entry =
            ProcAs<DllGetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
        return entry ? entry(clsid, iid, object) : E_FAIL;
    }
    HMODULE Handle() const { return module_; }
    std::string WindowsPath() const { return WindowsForm(path_); }
    const std::string& Path() const { return path_; }
    // Keeps the forward slashes, since tests use it to write files, in contrast to WindowsPath,
    // which is for comparing with the registry.
    std::string Folder() const { return path_.substr(0, path_.find_last_of('/')); }

private:
    // The entry is looked up at each call and not cached, so it belongs to the handle loaded at
    // that moment.
    HRESULT Call(const char* name) {
        auto entry = ProcAs<HRESULT (*)()>(GetProcAddress(module_, name));
        return entry ? entry() : E_FAIL;
    }
    std::string path_;
    HMODULE module_ = nullptr;
};

// The test's name line shows the edition, not the case's address.
void PrintTo(const EditionCase* edition, std::ostream* out) {
    *out << edition->name;
}

// The parameter is a pointer to one of the two edition tables, which have static storage and
// outlive the tests.
class ModuleEditionTests : public ::testing::TestWithParam<const EditionCase*> {
protected:
    // Values set in the shell that starts the tests would change the product key or the resource
    // module, so both variables are removed first.
    void SetUp() override {
        unsetenv("ZEL_DEVELOPER_ENV");
        unsetenv("ZEL_RESPATH");
    }
    // The environment belongs to the whole process, so what a test set would otherwise reach the
    // next one.
    void TearDown() override {
        unsetenv("ZEL_DEVELOPER_ENV");
        unsetenv("ZEL_RESPATH");
    }
    const EditionCase& Edition() const { return *GetParam(); }
    // Someone else's class under CLSID, which the module must keep; the keys with it.
    static std::set<std::string> AddForeignClass() {
        HKEY other = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{FOREIGN}", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &other, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(other);
        // The dump contains HKCR\CLSID as well as the class under it. Tests that merge this
        // baseline therefore expect the CLSID key to outlive the module's unregistration.
        return registry_dump::Dump();
    }
    TempHive hive_;
    TempFolder folder_;
};

TEST_P(ModuleEditionTests, RegistrationWritesExactlyItsKeysAndUnregistrationKeepsShared) {
    // The baseline has to be taken before the module writes anything.
    const std::set<std::string> before = AddForeignClass();

    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    ASSERT_EQ(module.Register(), S_OK);
    // The whole registry is compared, so a key written in an unexpected place fails the test just
    // as a missing one does.
    EXPECT_EQ(registry_dump::Dump(),
              Union(before, ExpectedKeys(Edition(), "CLSID", module.WindowsPath())));

    // Registering again changes nothing.
    ASSERT_EQ(module.Register(), S_OK);
    EXPECT_EQ(registry_dump::Dump(),
              Union(before, ExpectedKeys(Edition(), "CLSID", module.WindowsPath())));

    ASSERT_EQ(module.Unregister(), S_OK);
    // The shared component category and its description stay, as do the container keys.
    std::set<std::string> kept = {
        "HKCR\\Component Categories",
        std::string("HKCR\\Component Categories\\") + Edition().category,
        std::string("HKCR\\Component Categories\\") + Edition().category +
            " | 409 = " + Edition().categoryDescription,
        "HKCR\\Interface",
        "HKCR\\TypeLib",
    };
    // The library's and interfaces' own keys must be gone while their containers remain;
    // HKCR\CLSID is not in `kept` because the baseline already holds it.
    EXPECT_EQ(registry_dump::Dump(), Union(before, kept));
}

TEST_P(ModuleEditionTests, ProductKeyComesFromTheVariableThenTheFileThenClsid) {
    struct Case {
        const char* variable;  // null: unset
        const char* file;      // null: no DLLPROD.TXT
        const char* expected;
    };
    // The expected name is the product key under which the class ids are written, with "CLSID" as
    // the fallback when neither source gives a name.
    const Case cases[] = {
        {nullptr, nullptr, "CLSID"},
        {"DevKey", nullptr, "DevKey"},
        {"DevKey", "Vendor\r\n", "DevKey"},  // the variable wins; the file is not read
        {nullptr, "Vendor\r\nSecond line\r\n", "Vendor"},
        {nullptr, "Vendor", "Vendor"},  // no line end
        {nullptr, "CLSID\r\n", "CLSID"},
        {nullptr, "", "CLSID"},                // empty file
        {nullptr, "\r\nVendor\r\n", "CLSID"},  // an empty first line counts as none
        {"", nullptr, "CLSID"},                // an empty value counts as unset
        {"", "Vendor\n", "Vendor"},
        {"Vendor\\Classes", nullptr, "Vendor\\Classes"},  // a backslash nests keys
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "<unset>") + " / " +
                     (c.file ? c.file : "<no file>"));
        // A new hive for each case keeps an earlier case's keys out of the exact comparison. It is
        // declared before the module, so the module is unloaded first.
        TempHive hive;
        // Gives the folders case0, case1 and so on, so a DLLPROD.TXT from one case is not beside
        // the next case's library.
        LoadedModule module(Edition(), folder_, "case" + std::to_string(index++));
        if (c.file)
            TempFolder::WriteFile(module.Folder() + "/DLLPROD.TXT", c.file);
        SetVariable("ZEL_DEVELOPER_ENV", c.variable);
        ASSERT_TRUE(module.Load());
        ASSERT_EQ(module.Register(), S_OK);
        EXPECT_EQ(registry_dump::Dump(), ExpectedKeys(Edition(), c.expected, module.WindowsPath()));
        EXPECT_EQ(module.Unregister(), S_OK);
        // Unregistration has to find the same product key again, or the class would still be
        // there.
        EXPECT_FALSE(KeyExists(std::string(c.expected) + "\\" + kModuleManager.clsid));
    }
}

TEST_P(ModuleEditionTests, ProductKeyIsFixedForOneLoad) {
    LoadedModule module(Edition(), folder_);
    setenv("ZEL_DEVELOPER_ENV", "FirstKey", 1);
    ASSERT_TRUE(module.Load());
    ASSERT_EQ(module.Register(), S_OK);
    // The variable changes while the module stays loaded. The second registration must still use
    // FirstKey, so that a later unregistration looks where the keys were written.
    setenv("ZEL_DEVELOPER_ENV", "SecondKey", 1);
    ASSERT_EQ(module.Register(), S_OK);
    EXPECT_TRUE(KeyExists(std::string("FirstKey\\") + kModuleManager.clsid));
    EXPECT_FALSE(KeyExists("SecondKey"));
}

// Classes registered under DLLPROD.TXT's product key are found by activation that knows the key,
// as the module's own copy of the platform does from its load on.
TEST_P(ModuleEditionTests, ActivationFindsClassesUnderTheProductKeyOfTheFile) {
    LoadedModule module(Edition(), folder_);
    TempFolder::WriteFile(module.Folder() + "/DLLPROD.TXT", "Vendor\r\n");
    ASSERT_TRUE(module.Load());
    ASSERT_EQ(module.Register(), S_OK);
    ASSERT_TRUE(KeyExists(std::string("Vendor\\") + kModuleManager.clsid));
    IUnknown* object = nullptr;
    // Activation is first tried without the product key. Its failure shows that the success below
    // comes from the key and not from an entry under CLSID.
    SetActivationProductKey(nullptr);
    EXPECT_EQ(CoCreateInstance(kModuleManagerId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    SetActivationProductKey("Vendor");
    ASSERT_EQ(CoCreateInstance(kModuleManagerId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    object->Release();
    // The setting outlives this test's objects, so it is put back for the tests that follow.
    SetActivationProductKey(nullptr);
    EXPECT_EQ(module.Unregister(), S_OK);
    // Activation may still hold the library it loaded for the object; this lets it go once the
    // object is released.
    CoFreeUnusedLibraries();
}

// Whatever the product key holds, it is one key name: it can't add, delete or force-remove
// anything the scripts don't say.
TEST_P(ModuleEditionTests, HostileProductKeyCannotChangeWhatIsWritten) {
    const std::set<std::string> before = AddForeignClass();
    // The text holds a closing quote and brace, a ForceRemove of CLSID, a value line and a
    // %MODULE% placeholder. It has no backslash, so ExpectedKeys models it as a single key with
    // the text unchanged.
    const char* hostile = "x' } ForceRemove CLSID { val 409 = s '%MODULE%";
    setenv("ZEL_DEVELOPER_ENV", hostile, 1);
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    ASSERT_EQ(module.Register(), S_OK);
    EXPECT_EQ(registry_dump::Dump(),
              Union(before, ExpectedKeys(Edition(), hostile, module.WindowsPath())));
    ASSERT_EQ(module.Unregister(), S_OK);
    // The foreign class would be missing if the ForceRemove in the name had been carried out on
    // CLSID.
    EXPECT_TRUE(KeyExists("CLSID\\{FOREIGN}"));
}

// A class script that fails is reported, even though the type library registers after it.
TEST_P(ModuleEditionTests, FailedClassScriptIsReportedDespiteTheTypeLibrary) {
    setenv("ZEL_DEVELOPER_ENV", "\\", 1);  // names no key: every class script is refused
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    // The result is the scripts' failure, yet the next check finds the type library key: the later
    // step ran and its success did not hide the error.
    EXPECT_EQ(module.Register(), E_INVALIDARG);
    EXPECT_TRUE(KeyExists("TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0"));
    // Unregistration follows the same pattern: the error is returned and the type library is still
    // removed.
    EXPECT_EQ(module.Unregister(), E_INVALIDARG);
    EXPECT_FALSE(KeyExists("TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}"));
}

TEST_P(ModuleEditionTests, ClassObjectsThroughMappedIdsAndUnloadWhenNothingHolds) {
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    // The starting point: a module that is loaded but has handed nothing out may be unloaded.
    EXPECT_EQ(module.CanUnloadNow(), S_OK);

    // From here on a request for kUnknownId is answered with the class object of kModuleManagerId.
    ASSERT_EQ(ZELSetReferenceGUID(kUnknownId, kModuleManagerId), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(
        module.GetClassObject(kUnknownId, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
        S_OK);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);  // the caller holds the class object
    IUnknown* manager = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&manager)),
              S_OK);
    // Any non-null outer pointer will do, since the call has to be refused before the pointer is
    // used; this one does not point to a COM object.
    IUnknown* aggregated = reinterpret_cast<IUnknown*>(&factory);
    // Starts non-null so that the null found afterwards proves the failed call cleared it.
    void* refused = &factory;
    EXPECT_EQ(factory->CreateInstance(aggregated, IID_IUnknown, &refused), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    // The same class object again: made once, kept by the module.
    IClassFactory* again = nullptr;
    ASSERT_EQ(module.GetClassObject(kModuleManagerId, IID_IClassFactory,
                                    reinterpret_cast<void**>(&again)),
              S_OK);
    // This request used the real id and the first one the mapped id; the equal pointers show that
    // both lead to one class object.
    EXPECT_EQ(again, factory);
    again->Release();
    // The test's last reference to the class object goes here, leaving the created object as the
    // only thing that keeps the module in use.
    factory->Release();
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);  // the object is alive
    manager->Release();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);

    ASSERT_EQ(module.GetClassObject(kModuleManagerId, IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)),
              S_OK);
    // The lock is independent of the class object's references, so it keeps counting after the
    // release on the next line.
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);  // a server lock
    // The earlier pointer was released, so the class object is fetched again just to undo the
    // lock. Each LockServer(TRUE) needs its own LockServer(FALSE).
    ASSERT_EQ(module.GetClassObject(kModuleManagerId, IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)),
              S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);

    // As with `refused`, a non-null start shows that an unknown class id clears the result.
    void* none = &factory;
    EXPECT_EQ(module.GetClassObject(GUID_NULL, IID_IClassFactory, &none),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(module.GetClassObject(kModuleManagerId, IID_IClassFactory, nullptr), E_POINTER);
    HRESULT symbols = module.GetClassObject(kSymbolManagerId, IID_IClassFactory, &none);
    // Six classes mean the edition whose table includes kSymbols; with five the same id must be
    // unknown.
    EXPECT_EQ(symbols, Edition().classes.size() == 6 ? S_OK : CLASS_E_CLASSNOTAVAILABLE);
    // A class object was handed out only on success; on failure there is no reference to give
    // back.
    if (SUCCEEDED(symbols))
        static_cast<IUnknown*>(none)->Release();
}

TEST_P(ModuleEditionTests, HostCreatesObjectsThroughTheRegistration) {
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    ASSERT_EQ(module.Register(), S_OK);
    IUnknown* object = nullptr;
    // Activation reads the module's path from the registry and loads the library from there, so
    // this also checks that the registered path is usable.
    ASSERT_EQ(CoCreateInstance(kModuleManagerId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    // Activation loaded the same file, hence the same module, and so the object counts in the copy
    // this test asks.
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    object->Release();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
    CoFreeUnusedLibraries();
    // No key in the hive names this class, so activation has to fail without creating anything.
    EXPECT_EQ(CoCreateInstance(kUnknownId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
}

// Which resource module the current edition loads shows in where its class scripts come
// from: the marker resource module's part-object script writes HKCR\ResourceModuleMarker.
// The earlier edition ignores ZEL_RESPATH, and its resource module (the one beside it) serves
// MFC only, so its scripts always come from the module itself.
TEST_P(ModuleEditionTests, ResourceModuleIsChosenAsTheEditionSays) {
    struct Case {
        const char* name;
        bool setResPath;
        std::string resPath;
        std::string markerFile;  // where the marker module is put, relative to the folder
        bool currentUsesIt;
    };
    std::string base = WindowsForm(folder_.Path());
    // The name is appended to the variable's text as it stands. The folder plus "\res" becomes
    // "\resAnnovex_res.dll", a file next to the res folder, which is why the third marker has that
    // odd name. The last case expects false because a marker beside the module does not supply
    // scripts in either edition.
    const Case cases[] = {
        {"unset, nothing beside the module", false, "", "", false},
        {"folder with a trailing backslash", true, base + "\\res\\", "res/Annovex_res.dll", true},
        {"folder without it joins the names", true, base + "\\res", "resAnnovex_res.dll", true},
        {"a folder without a resource module", true, base + "\\empty\\", "", false},
        {"beside the module", false, "", "CASE/Annovex_res.dll", false},
    };
    int index = 0;
    mkdir(folder_.File("res").c_str(), 0700);
    mkdir(folder_.File("empty").c_str(), 0700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHive hive;
        std::string sub = "m" + std::to_string(index++);
        LoadedModule module(Edition(), folder_, sub);
        std::string marker = c.markerFile;
        // The test's subfolder is known only in the loop, so "CASE" stands for it. In the fifth
        // case `sub` is "m4", and substr(4) keeps "/Annovex_res.dll", giving "m4/Annovex_res.dll".
        if (marker.rfind("CASE/", 0) == 0)
            marker = sub + marker.substr(4);
        // This has to follow the construction of `module`, which creates the subfolder that the
        // marker may go into.
        if (!marker.empty())
            TempFolder::CopyFile(ANNOVEX_MARKER_RESOURCES, folder_.File(marker));
        SetVariable("ZEL_RESPATH", c.setResPath ? c.resPath.c_str() : nullptr);
        ASSERT_TRUE(module.Load());
        EXPECT_EQ(module.Register(), S_OK);
        // A case counts only for an edition that reads the variable, so the earlier edition
        // expects no marker in any of the five.
        bool expected = Edition().readsResPath && c.currentUsesIt;
        EXPECT_EQ(KeyExists("ResourceModuleMarker"), expected);
        // Whichever source supplies the scripts, the ordinary classes have to be registered.
        EXPECT_EQ(KeyExists(std::string("CLSID\\") + kManager.clsid), true);
        module.Unregister();
        module.Unload();
        // The marker is deleted after the unload, so that a later case can't pick it up.
        if (!marker.empty())
            std::remove(folder_.File(marker).c_str());
    }
}

// The resource module's name comes from the environment or the installation: a program
// that stands where it is looked for is not run, and the module's own resources serve.
TEST_P(ModuleEditionTests, ProgramInPlaceOfTheResourceModuleNeverRuns) {
    // The program is placed where this edition looks: in the folder named by ZEL_RESPATH, or
    // beside the module when the variable is not read.
    LoadedModule module(Edition(), folder_);
    const std::string program = Edition().readsResPath ? folder_.File("Annovex_res.dll")
                                                       : module.Folder() + "/Annovex_res.dll";
    // The probe notes each step of its life in this file when it runs.
    const std::string log = folder_.File("probe.log");
    TempFolder::CopyFile(ANNOVEX_LOADER_PROBE, program);
    setenv("ANNOVEX_PROBE_LOG", log.c_str(), 1);
    SetVariable("ZEL_RESPATH", (WindowsForm(folder_.Path()) + "\\").c_str());
    ASSERT_TRUE(module.Load());
    EXPECT_EQ(module.Register(), S_OK);
    EXPECT_TRUE(KeyExists(std::string("CLSID\\") + kManager.clsid));
    module.Unregister();
    // Unloading comes before the check, so a step the program would log while being unloaded is
    // caught too.
    module.Unload();
    unsetenv("ANNOVEX_PROBE_LOG");
    // A non-zero result means the log does not exist, so not even the program's first step was
    // noted.
    EXPECT_NE(access(log.c_str(), F_OK), 0) << "the program ran";
}

// An empty ZEL_RESPATH names "Annovex_res.dll" alone, found by the search order (here the
// current folder).
TEST_P(ModuleEditionTests, EmptyResPathSearchesForTheResourceModule) {
    // The current folder belongs to the whole process, so it is remembered here and restored at
    // the end.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    TempFolder::CopyFile(ANNOVEX_MARKER_RESOURCES, folder_.File("Annovex_res.dll"));
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
    // Set to empty and not removed: the edition that reads it then looks for the bare file name.
    setenv("ZEL_RESPATH", "", 1);
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    EXPECT_EQ(module.Register(), S_OK);
    // The marker script runs only in the edition that reads the variable, although the file is in
    // the current folder for both.
    EXPECT_EQ(KeyExists("ResourceModuleMarker"), Edition().readsResPath);
    module.Unload();
    ASSERT_EQ(chdir(previous), 0);
}

TEST_P(ModuleEditionTests, CarriesItsOwnScriptsTypeLibraryAndStrings) {
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    // Goes through the whole range and not just the listed ids, so a script that belongs only to
    // the other edition is found as well. For example, 100 must be absent from the earlier edition
    // and 103 from the current one.
    for (WORD id = 100; id <= 254; ++id) {
        bool expected = false;
        for (WORD script : Edition().scripts)
            expected = expected || script == id;
        EXPECT_EQ(FindResourceW(module.Handle(), MAKEINTRESOURCEW(id), u"REGISTRY") != nullptr,
                  expected)
            << id;
    }
    EXPECT_NE(FindResourceW(module.Handle(), MAKEINTRESOURCEW(1), u"TYPELIB"), nullptr);
    char16_t text[64] = {};
    if (Edition().hasStrings) {
        // The result is the number of characters without the terminator, 7 for "Annovex".
        EXPECT_EQ(LoadStringW(module.Handle(), 100, text, 64), 7);
        EXPECT_EQ(std::u16string(text), u"Annovex");
        EXPECT_GT(LoadStringW(module.Handle(), 102, text, 64), 0);
        EXPECT_EQ(std::u16string(text), u"AnnovexModuleManager Class");
    } else {
        // LoadStringW returns 0 when the string does not exist, which is how the lack of a string
        // table shows.
        EXPECT_EQ(LoadStringW(module.Handle(), 100, text, 64), 0);
    }
}

TEST_P(ModuleEditionTests, CarriesTheToolCursorsWithTheirHotspots) {
    LoadedModule module(Edition(), folder_);
    ASSERT_TRUE(module.Load());
    // One list serves both editions, so each of them has to carry all of these cursors.
    const WORD ids[] = {122, 124, 126, 128, 130, 133, 134, 135,
                        136, 137, 138, 139, 140, 141, 142, 145};
    for (WORD id : ids) {
        CursorShape shape;
        // The shape is read only after this succeeds; a missing cursor ends the test here and
        // names its id.
        ASSERT_TRUE(GetCursorShape(LoadCursorA(module.Handle(), MAKEINTRESOURCEA(id)), &shape))
            << id;
        EXPECT_EQ(shape.size.cx, 32) << id;
        EXPECT_EQ(shape.size.cy, 32) << id;
        // Cursor 135 has its hotspot at (11, 20), the others at (7, 6). The hotspot is the pixel
        // that counts as the mouse position, so a wrong one would shift where a tool acts.
        EXPECT_EQ(shape.hotspot.x, id == 135 ? 11 : 7) << id;
        EXPECT_EQ(shape.hotspot.y, id == 135 ? 20 : 6) << id;
    }
}

// The addresses of the tables are passed, not copies. The naming function ends each test's name
// with "/current" or "/earlier", so one edition can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Editions, ModuleEditionTests, ::testing::Values(&kCurrent, &kEarlier),
                         [](const ::testing::TestParamInfo<const EditionCase*>& param) {
                             return std::string(param.param->name);
                         });

}  // namespace
