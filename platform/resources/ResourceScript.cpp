// The resource-script compiler: a preprocessor pass (includes, defines, conditionals) that
// yields tokens, then statements over them.
#include "platform/resources/ResourceScript.h"

#include <cstdio>
#include <map>

#include "platform/base/ByteWriter.h"
#include "platform/resources/ScriptParser.h"

namespace resources {
namespace {

using script::Parser;
using script::Token;

// Compiles a resource script into bundle entries in two passes that share the state of one
// Compiler. The first walks the script and its includes depth first, keeps the defines and gathers
// the tokens in one list. The second reads statements from that list through a Parser and appends
// their entries. Menus, dialogs, cursors and bitmaps have compilers of their own, other files are
// stored as they are, and strings are collected by id and packed into blocks of 16. The first
// failure ends the run and leaves its reason in the error text.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Serves a single run: defines, tokens, strings and the cursor counter build up and are never
// reset. The options, reader and error text are held by reference and must outlive the object.
class Compiler {
public:
    Compiler(const ScriptOptions& options, const FileReader& reader, std::string& error)
        : options_(options), reader_(reader), error_(error) {
        // Headers test RC_INVOKED to offer resource scripts their #define form.
        defines_["RC_INVOKED"] = "1";
        // These names are set before the first line is read, so the script's #ifdef sees them, and
        // a #define or #undef in the script can still change them.
        for (const std::string& name : options.defines)
            defines_[name] = "1";
    }

    bool Run(const std::string& path, std::vector<ResourceEntry>& entries) {
        if (!Preprocess(path, 0))
            return false;
        // Parsing starts once the whole script and its includes are preprocessed. The parser
        // therefore gets the define table as the last line left it, not as it stood where a token
        // was read.
        Parser parser(tokens_, defines_, error_);
        // Each statement has to consume at least one token or fail, else this loop would not end.
        while (!parser.AtEnd()) {
            if (!Statement(parser, entries))
                return false;
        }
        return true;
    }

private:
    // --- preprocessing -------------------------------------------------------------
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

    // Tries the folder of the file that holds the reference, then the include folders in their
    // given order; the first candidate the reader can open wins. The path that worked goes to
    // found, so that references inside that file resolve from its own folder. Includes and the
    // data files of resources both come through here.
    std::optional<std::string> Resolve(const std::string& name, const std::string& from,
                                       std::string& found) {
        std::vector<std::string> candidates{FolderOf(from) + name};
        for (const std::string& folder : options_.includeFolders)
            candidates.push_back(folder + "/" + name);
        for (const std::string& candidate : candidates) {
            if (auto text = reader_(candidate)) {
                found = candidate;
                return text;
            }
        }
        return std::nullopt;
    }

    bool Preprocess(const std::string& path, int depth) {
        if (depth > 16)
            return Fail(path, "includes nested too deeply");
        std::optional<std::string> text = reader_(path);
        if (!text)
            return Fail(path, "cannot read");
        return PreprocessText(*text, path, depth);
    }

    static std::string Trim(const std::string& s) {
        // The carriage return counts as a blank, so directives read the same from files with CRLF
        // line ends.
        size_t a = s.find_first_not_of(" \t\r");
        if (a == std::string::npos)
            return std::string();
        size_t b = s.find_last_not_of(" \t\r");
        return s.substr(a, b - a + 1);
    }

    // Handles one file line by line: directives change the defines and conditions, other lines in
    // active branches become tokens. Conditions and the comment state are local, so each file must
    // close what it opens, while defines and tokens are shared by all files. An include is
    // processed on the spot, which puts its tokens between those of the lines around it.
    bool PreprocessText(const std::string& text, const std::string& path, int depth) {
        // Each entry: is the enclosing branch active, has this conditional taken a branch.
        std::vector<std::pair<bool, bool>> conditions;
        auto active = [&]() {
            // All enclosing conditionals must be active: an #ifdef that holds inside a branch not
            // taken still yields nothing.
            for (const auto& c : conditions) {
                if (!c.first)
                    return false;
            }
            return true;
        };
        size_t line = 0;
        size_t pos = 0;
        bool inComment = false;
        // The bound includes text.size(), so a text that ends in a newline gives one last empty
        // line, which does nothing. Without a final newline, pos becomes size + 1 after the last
        // line and the loop ends.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string current = text.substr(pos, end - pos);
            pos = end + 1;
            ++line;
            std::string where = path + ":" + std::to_string(line);
            std::string trimmed = Trim(current);
            // Within a block comment a line starting with # is no directive; it goes to the
            // tokeniser, which looks for the comment's end.
            if (!inComment && !trimmed.empty() && trimmed[0] == '#') {
                std::string directive = trimmed.substr(1);
                size_t space = directive.find_first_of(" \t");
                std::string word = directive.substr(0, space);
                std::string rest =
                    space == std::string::npos ? std::string() : Trim(directive.substr(space));
                size_t comment = rest.find("//");
                if (comment != std::string::npos)
                    rest = Trim(rest.substr(0, comment));
                if (word == "ifdef" || word == "ifndef") {
                    bool defined = defines_.count(rest) != 0;
                    bool take = word == "ifdef" ? defined : !defined;
                    // Pushed even inside a branch not taken, so that the matching #endif has an
                    // entry to pop.
                    conditions.push_back({take, take});
                } else if (word == "else") {
                    if (conditions.empty())
                        return Fail(where, "#else without #ifdef");
                    // Active only if no branch was taken before. After a false #ifdef the pair
                    // goes from (false, false) to (true, true); after a true one it becomes
                    // (false, true).
                    conditions.back().first = !conditions.back().second;
                    conditions.back().second = true;
                } else if (word == "endif") {
                    if (conditions.empty())
                        return Fail(where, "#endif without #ifdef");
                    conditions.pop_back();
                } else if (!active()) {
                    // Inside a branch not taken every other directive is skipped.
                } else if (word == "include") {
                    // The length test keeps a lone quote from counting as both the opening and the
                    // closing one. Quoted and angled names are searched alike, from the including
                    // file's folder first.
                    if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') ||
                                             (rest.front() == '<' && rest.back() == '>')))
                        return Fail(where, "#include needs a quoted file name");
                    std::string found;
                    std::string name = rest.substr(1, rest.size() - 2);
                    std::optional<std::string> included = Resolve(name, path, found);
                    if (!included)
                        return Fail(where, "cannot find " + name);
                    // The script itself is depth 0, so includes may go 16 deep. This is what stops
                    // a file that includes itself without an #ifndef guard.
                    if (depth >= 16)
                        return Fail(where, "includes nested too deeply");
                    if (!PreprocessText(*included, found, depth + 1))
                        return false;
                } else if (word == "define") {
                    size_t split = rest.find_first_of(" \t");
                    std::string name = rest.substr(0, split);
                    if (name.empty())
                        return Fail(where, "#define needs a name");
                    // The value is kept as text, unevaluated: "#define IDM_OPEN 101" stores "101"
                    // under IDM_OPEN. A name without a value stores an empty text, which is enough
                    // for #ifdef. A later #define of the same name replaces the value.
                    defines_[name] =
                        split == std::string::npos ? std::string() : Trim(rest.substr(split));
                } else if (word == "undef") {
                    defines_.erase(rest);
                } else if (word == "pragma") {
                    // Code-page and similar pragmas: the script is UTF-8 whatever they say.
                } else {
                    return Fail(where, "unsupported directive #" + word);
                }
                continue;
            }
            if (!active())
                continue;
            // inComment carries a block comment from one line to the next. The untrimmed line is
            // passed with its place, which the parse errors and SourceFileOf use later.
            if (!script::Tokenise(current, where, inComment, tokens_, error_))
                return false;
        }
        if (!conditions.empty())
            return Fail(path, "#ifdef without #endif");
        if (inComment)
            return Fail(path, "unterminated comment");
        return true;
    }

    // --- statements ----------------------------------------------------------------
    static bool IsMemoryOption(const Parser& parser) {
        // Memory options (DISCARDABLE, PRELOAD ...) mean nothing here.
        for (const char* word :
             {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "PURE", "IMPURE", "FIXED"}) {
            if (parser.IsWord(word))
                return true;
        }
        return false;
    }

    // Compiles one statement. STRINGTABLE and LANGUAGE begin with their keyword; everything else
    // is a name, a type, optional memory options and then a body or a file name. An entry is
    // appended only after its body or file compiled.
    bool Statement(Parser& parser, std::vector<ResourceEntry>& entries) {
        if (parser.IsWord("STRINGTABLE")) {
            parser.Next();
            return StringTable(parser, entries);
        }
        // The language is parsed and dropped, since entries have no field for it. Two versions of
        // a resource that differ only in language therefore count as defined twice.
        if (parser.IsWord("LANGUAGE")) {
            parser.Next();
            DWORD primary = 0, sub = 0;
            return parser.Value(primary) && parser.Comma() && parser.Value(sub);
        }
        const Token& nameToken = parser.Peek();
        ResourceId name;
        // A word with no define is a name by itself, any other token has to give a 16-bit number.
        // With IDR_MAIN defined as 101, "IDR_MAIN MENU" makes menu 101; without the define it
        // makes a menu named "IDR_MAIN".
        if (nameToken.kind == Token::Word && !parser.IsDefined(nameToken.text)) {
            std::u16string text;
            script::DecodeUtf8(nameToken.text, text);
            name = ResourceId::Text(text);
            parser.Next();
        } else {
            WORD number = 0;
            if (!parser.Word16(number, "resource id"))
                return false;
            name = ResourceId::Number(number);
        }
        if (parser.AtEnd() || parser.Peek().kind != Token::Word)
            return parser.Fail(parser.WhereNow(), "expected a resource type");
        const Token& typeToken = parser.Next();
        const std::string& typeWord = typeToken.text;
        // Refused by name, because an unknown type word is otherwise taken as a custom type and
        // its file would be stored as it is.
        if (typeWord == "ACCELERATORS" || typeWord == "ICON" || typeWord == "VERSIONINFO")
            return parser.Fail(typeToken.where, typeWord + " resources are not supported yet");
        while (IsMemoryOption(parser))
            parser.Next();
        // Compares the type as TypeOf maps it, so MENU 101 and MENUEX 101 collide. String blocks
        // are not covered here: StringTable finds duplicates by string id.
        for (const ResourceEntry& existing : entries) {
            if (existing.type.Matches(TypeOf(typeWord)) && existing.name.Matches(name))
                return parser.Fail(nameToken.where, "resource defined twice");
        }
        ResourceEntry entry{TypeOf(typeWord), name, {}};
        if (typeWord == "MENU" || typeWord == "MENUEX") {
            if (!script::CompileMenu(parser, typeWord == "MENUEX", entry.data))
                return false;
            entries.push_back(std::move(entry));
            return true;
        }
        if (typeWord == "DIALOG" || typeWord == "DIALOGEX") {
            if (!script::CompileDialog(parser, typeWord == "DIALOGEX", entry.data))
                return false;
            entries.push_back(std::move(entry));
            return true;
        }
        // Everything else is taken from a file.
        if (!parser.IsString())
            return parser.Fail(parser.WhereNow(), "expected the resource's file name");
        const Token& fileToken = parser.Next();
        std::string fileName;
        for (char16_t c : fileToken.string) {
            // Past this test the cast to char loses nothing. Backslashes become slashes, so a
            // script's res\app.bmp opens as res/app.bmp.
            if (c > 0x7F)
                return parser.Fail(fileToken.where, "file names must be ASCII");
            fileName.push_back(c == u'\\' ? '/' : static_cast<char>(c));
        }
        std::string found;
        // Searched from the folder of the file the statement stands in, which for an included
        // script may differ from the main script's folder.
        std::optional<std::string> bytes = Resolve(fileName, SourceFileOf(fileToken), found);
        if (!bytes)
            return parser.Fail(fileToken.where, "cannot read " + fileName);
        std::string reason;
        if (typeWord == "CURSOR") {
            // The name goes to the group; the images get ids of their own.
            std::vector<ResourceEntry> made;
            if (!script::CompileCursorFile(*bytes, name, nextCursorImage_, made, reason))
                return parser.Fail(fileToken.where, fileName + ": " + reason);
            // One cursor file can give several entries, so the list made by CompileCursorFile is
            // appended and the entry prepared above goes unused.
            for (ResourceEntry& image : made)
                entries.push_back(std::move(image));
            return true;
        }
        if (typeWord == "BITMAP") {
            if (!script::CompileBitmapFile(*bytes, entry.data, reason))
                return parser.Fail(fileToken.where, fileName + ": " + reason);
        } else {
            entry.data.assign(bytes->begin(), bytes->end());
        }
        entries.push_back(std::move(entry));
        return true;
    }

    // The predefined types by their Windows numbers; any other word names a type by text.
    // A cursor's name belongs to its group.
    static ResourceId TypeOf(const std::string& word) {
        // A cursor is registered under the group type, so the duplicate check compares its name
        // with other groups and not with the numbered images.
        static const std::map<std::string, WORD> kPredefined = {
            {"CURSOR", kTypeGroupCursor}, {"BITMAP", kTypeBitmap}, {"MENU", kTypeMenu},
            {"MENUEX", kTypeMenu},        {"DIALOG", kTypeDialog}, {"DIALOGEX", kTypeDialog}};
        auto predefined = kPredefined.find(word);
        if (predefined != kPredefined.end())
            return ResourceId::Number(predefined->second);
        std::u16string text;
        script::DecodeUtf8(word, text);
        return ResourceId::Text(text);
    }

    static std::string SourceFileOf(const Token& token) {
        // The place has the form path:line, as PreprocessText builds it. Cutting at the last colon
        // keeps a drive letter: "C:/app/main.rc:12" gives "C:/app/main.rc". A change to that form
        // has to be made here too.
        size_t colon = token.where.find_last_of(':');
        return token.where.substr(0, colon);
    }

    bool StringTable(Parser& parser, std::vector<ResourceEntry>& entries) {
        while (!parser.AtEnd() && parser.Peek().kind == Token::Word && !parser.IsWord("BEGIN"))
            parser.Next();  // memory options
        if (!parser.Begin())
            return false;
        while (!parser.IsEnd()) {
            if (parser.AtEnd())
                return parser.Fail(parser.WhereNow(), "STRINGTABLE without END");
            // Taken before the id is consumed, so the errors below point at the string's own entry
            // and not at the token after it.
            std::string where = parser.WhereNow();
            WORD id = 0;
            if (!parser.Word16(id, "string id"))
                return false;
            parser.TakeComma();
            std::u16string text;
            if (!parser.String(text, "a string"))
                return false;
            // A block stores each length in 16 bits, so 65535 code units is the longest string
            // that fits.
            if (text.size() > 0xFFFF)
                return parser.Fail(where, "string too long");
            // The map holds the strings of all tables so far, so an id repeated in a later
            // STRINGTABLE is caught as well.
            if (!strings_.emplace(id, text).second)
                return parser.Fail(where, "string " + std::to_string(id) + " defined twice");
        }
        parser.Next();
        RebuildStringBlocks(entries);
        return true;
    }

    // The string blocks are rebuilt from every string so far, so several STRINGTABLEs can
    // fill one block.
    void RebuildStringBlocks(std::vector<ResourceEntry>& entries) {
        // Old string blocks are dropped and the other entries moved over in their order, so the
        // new blocks come after them.
        std::vector<ResourceEntry> kept;
        for (ResourceEntry& entry : entries) {
            if (!(entry.type.isNumber && entry.type.number == kTypeString))
                kept.push_back(std::move(entry));
        }
        std::map<WORD, std::vector<const std::u16string*>> blocks;
        for (const auto& item : strings_) {
            auto& block = blocks[StringBlockOf(item.first)];
            // Only the first string of a block makes this grow; later calls leave the filled slots
            // alone. Id 101 goes to block 101 / 16 + 1 = 7, slot 101 % 16 = 5. The stored pointers
            // refer into strings_, which does not change during the rebuild.
            block.resize(16, nullptr);
            block[item.first % 16] = &item.second;
        }
        for (const auto& block : blocks) {
            ResourceEntry entry;
            entry.type = ResourceId::Number(kTypeString);
            entry.name = ResourceId::Number(block.first);
            // All 16 slots are written, since a reader finds a string by counting lengths from the
            // block's start. An unused slot is a zero length: a block holding just "OK" takes 16 *
            // 2 + 2 * 2 = 36 bytes.
            for (const std::u16string* text : block.second) {
                ByteWriter out(entry.data);
                out.PutU16LE(static_cast<WORD>(text ? text->size() : 0));
                if (text)
                    out.PutUtf16LE(*text);
            }
            kept.push_back(std::move(entry));
        }
        // By now the kept entries have been moved out of the old list, so it has to be replaced as
        // a whole.
        entries = std::move(kept);
    }

    const ScriptOptions& options_;
    const FileReader& reader_;
    std::string& error_;
    std::map<std::string, std::string> defines_;
    std::vector<Token> tokens_;
    // Cursor images are numbered through the whole script, as the resource compiler does.
    WORD nextCursorImage_ = 1;
    std::map<WORD, std::u16string> strings_;
};

}  // namespace

// Starts from an empty list. On failure entries can still hold what the statements before the
// error produced, so the result must be checked before they are used.
bool CompileResourceScript(const std::string& path, const ScriptOptions& options,
                           const FileReader& reader, std::vector<ResourceEntry>& entries,
                           std::string& error) {
    entries.clear();
    Compiler compiler(options, reader, error);
    return compiler.Run(path, entries);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Binary mode returns the bytes unchanged, with no line-end conversion; PreprocessText copes
    // with CRLF itself.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string text;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text.append(chunk, got);
    // fread returns 0 both at the end and on an error, so the error flag tells them apart; it has
    // to be read before the file is closed. A partly read file gives no text at all, while an
    // empty one gives an empty text.
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace resources
