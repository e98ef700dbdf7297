// The resource-script compiler: a preprocessor pass (includes, defines, conditionals) that
// yields tokens, then statements over them.
#include "platform/resources/ResourceScript.h"

#include <cstdio>
#include <map>
#include <set>

namespace resources {
namespace {

struct Token {
    enum Kind { Word, Number, String, Punct } kind = Word;
    std::string text;       // words and punctuation as written
    std::u16string string;  // string literals, decoded
    unsigned long number = 0;
    std::string where;  // "file:line"
};

bool DecodeUtf8(const std::string& bytes, std::u16string& out) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        size_t extra = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            code = c & 0x1Fu;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0Fu;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07u;
            extra = 3;
        } else {
            return false;
        }
        if (bytes.size() - i <= extra && extra > 0)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        i += extra + 1;
        if (code >= 0x110000 || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Compiler {
public:
    Compiler(const ScriptOptions& options, const FileReader& reader, std::string& error)
        : options_(options), reader_(reader), error_(error) {
        for (const std::string& name : options.defines)
            defines_[name] = "1";
    }

    bool Run(const std::string& path, std::vector<ResourceEntry>& entries) {
        if (!Preprocess(path, 0))
            return false;
        while (pos_ < tokens_.size()) {
            if (!Statement(entries))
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
        size_t a = s.find_first_not_of(" \t\r");
        if (a == std::string::npos)
            return std::string();
        size_t b = s.find_last_not_of(" \t\r");
        return s.substr(a, b - a + 1);
    }

    bool PreprocessText(const std::string& text, const std::string& path, int depth) {
        // Each entry: is the enclosing branch active, has this conditional taken a branch.
        std::vector<std::pair<bool, bool>> conditions;
        auto active = [&]() {
            for (const auto& c : conditions) {
                if (!c.first)
                    return false;
            }
            return true;
        };
        size_t line = 0;
        size_t pos = 0;
        bool inComment = false;
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string current = text.substr(pos, end - pos);
            pos = end + 1;
            ++line;
            std::string where = path + ":" + std::to_string(line);
            std::string trimmed = Trim(current);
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
                    conditions.push_back({take, take});
                } else if (word == "else") {
                    if (conditions.empty())
                        return Fail(where, "#else without #ifdef");
                    conditions.back().first = !conditions.back().second;
                    conditions.back().second = true;
                } else if (word == "endif") {
                    if (conditions.empty())
                        return Fail(where, "#endif without #ifdef");
                    conditions.pop_back();
                } else if (!active()) {
                    // Inside a branch not taken every other directive is skipped.
                } else if (word == "include") {
                    if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') ||
                                             (rest.front() == '<' && rest.back() == '>')))
                        return Fail(where, "#include needs a quoted file name");
                    std::string found;
                    std::string name = rest.substr(1, rest.size() - 2);
                    std::optional<std::string> included = Resolve(name, path, found);
                    if (!included)
                        return Fail(where, "cannot find " + name);
                    if (depth >= 16)
                        return Fail(where, "includes nested too deeply");
                    if (!PreprocessText(*included, found, depth + 1))
                        return false;
                } else if (word == "define") {
                    size_t split = rest.find_first_of(" \t");
                    std::string name = rest.substr(0, split);
                    if (name.empty())
                        return Fail(where, "#define needs a name");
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
            if (!Tokenise(current, where, inComment))
                return false;
        }
        if (!conditions.empty())
            return Fail(path, "#ifdef without #endif");
        if (inComment)
            return Fail(path, "unterminated comment");
        return true;
    }

    static bool IsWordChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.' || c == '$';
    }

    bool Tokenise(const std::string& line, const std::string& where, bool& inComment) {
        size_t i = 0;
        while (i < line.size()) {
            if (inComment) {
                size_t close = line.find("*/", i);
                if (close == std::string::npos)
                    return true;
                inComment = false;
                i = close + 2;
                continue;
            }
            char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
                return true;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
                inComment = true;
                i += 2;
            } else if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"')) {
                if (c == 'L')
                    ++i;
                if (!StringLiteral(line, i, where))
                    return false;
            } else if (IsWordChar(c)) {
                size_t start = i;
                while (i < line.size() && IsWordChar(line[i]))
                    ++i;
                Token token;
                token.text = line.substr(start, i - start);
                token.where = where;
                token.kind = Token::Word;
                if (c >= '0' && c <= '9') {
                    if (!ParseNumber(token.text, token.number))
                        return Fail(where, "bad number " + token.text);
                    token.kind = Token::Number;
                }
                tokens_.push_back(std::move(token));
            } else if (c == ',' || c == '{' || c == '}' || c == '|' || c == '(' || c == ')' ||
                       c == '-' || c == '+') {
                Token token;
                token.kind = Token::Punct;
                token.text = std::string(1, c);
                token.where = where;
                tokens_.push_back(std::move(token));
                ++i;
            } else {
                return Fail(where, std::string("unexpected character '") + c + "'");
            }
        }
        return true;
    }

    static bool ParseNumber(const std::string& text, unsigned long& value) {
        std::string digits = text;
        // A trailing L (long) is allowed, as resource scripts write it.
        if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l'))
            digits.pop_back();
        int base = 10;
        size_t start = 0;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            start = 2;
        }
        if (start >= digits.size())
            return false;
        value = 0;
        for (size_t i = start; i < digits.size(); ++i) {
            char c = digits[i];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : 99;
            if (d >= base)
                return false;
            value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
            if (value > 0xFFFFFFFFul)
                return false;
        }
        return true;
    }

    bool StringLiteral(const std::string& line, size_t& i, const std::string& where) {
        ++i;  // the opening quote
        std::string bytes;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i];
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    bytes.push_back('"');
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            if (c == '\\' && i + 1 < line.size()) {
                char e = line[i + 1];
                i += 2;
                switch (e) {
                    case 'n':
                        bytes.push_back('\n');
                        break;
                    case 't':
                        bytes.push_back('\t');
                        break;
                    case 'r':
                        bytes.push_back('\r');
                        break;
                    case 'a':
                        bytes.push_back('\a');
                        break;
                    case '\\':
                        bytes.push_back('\\');
                        break;
                    case '"':
                        bytes.push_back('"');
                        break;
                    case '0':
                        bytes.push_back('\0');
                        break;
                    default:
                        return Fail(where, std::string("unknown escape \\") + e);
                }
                continue;
            }
            bytes.push_back(c);
            ++i;
        }
        if (!closed)
            return Fail(where, "unterminated string");
        Token token;
        token.kind = Token::String;
        token.where = where;
        if (!DecodeUtf8(bytes, token.string))
            return Fail(where, "string is not UTF-8");
        tokens_.push_back(std::move(token));
        return true;
    }

    // --- statements ----------------------------------------------------------------
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    const Token& Peek() const { return tokens_[pos_]; }
    std::string WhereNow() const {
        return AtEnd() ? (tokens_.empty() ? std::string("script") : tokens_.back().where)
                       : Peek().where;
    }
    bool IsWord(const char* word) const {
        return !AtEnd() && Peek().kind == Token::Word && Peek().text == word;
    }
    bool IsPunct(const char* p) const {
        return !AtEnd() && Peek().kind == Token::Punct && Peek().text == p;
    }

    // A number, or a name #defined as one (following chains of names).
    bool Number(unsigned long& value) {
        if (AtEnd())
            return Fail(WhereNow(), "missing number");
        const Token& token = tokens_[pos_++];
        if (token.kind == Token::Number) {
            value = token.number;
            return true;
        }
        if (token.kind == Token::Word) {
            std::string text = token.text;
            for (int hops = 0; hops < 16; ++hops) {
                auto it = defines_.find(text);
                if (it == defines_.end())
                    break;
                text = it->second;
                if (ParseNumber(text, value))
                    return true;
            }
        }
        return Fail(token.where, "expected a number, not '" + token.text + "'");
    }

    bool Begin() {
        if (IsWord("BEGIN") || IsPunct("{")) {
            ++pos_;
            return true;
        }
        return Fail(WhereNow(), "expected BEGIN");
    }
    bool IsEnd() const { return IsWord("END") || IsPunct("}"); }

    bool Statement(std::vector<ResourceEntry>& entries) {
        if (IsWord("STRINGTABLE")) {
            ++pos_;
            return StringTable(entries);
        }
        if (IsWord("LANGUAGE")) {
            ++pos_;
            unsigned long primary = 0, sub = 0;
            if (!Number(primary))
                return false;
            if (IsPunct(","))
                ++pos_;
            return Number(sub);
        }
        // name TYPE "file": a resource taken whole from a file.
        const Token& nameToken = Peek();
        ResourceId name;
        if (nameToken.kind == Token::Word && defines_.count(nameToken.text) == 0) {
            std::u16string text;
            DecodeUtf8(nameToken.text, text);
            name = ResourceId::Text(text);
            ++pos_;
        } else {
            unsigned long number = 0;
            if (!Number(number))
                return false;
            if (number > 0xFFFF)
                return Fail(nameToken.where, "resource id above 65535");
            name = ResourceId::Number(static_cast<WORD>(number));
        }
        if (AtEnd() || Peek().kind != Token::Word)
            return Fail(WhereNow(), "expected a resource type");
        const Token& typeToken = tokens_[pos_++];
        ResourceId type;
        static const std::map<std::string, WORD> kPredefined = {{"CURSOR", kTypeCursor},
                                                                {"BITMAP", kTypeBitmap}};
        auto predefined = kPredefined.find(typeToken.text);
        if (predefined != kPredefined.end()) {
            type = ResourceId::Number(predefined->second);
        } else if (typeToken.text == "MENU" || typeToken.text == "DIALOG" ||
                   typeToken.text == "DIALOGEX" || typeToken.text == "MENUEX" ||
                   typeToken.text == "ACCELERATORS" || typeToken.text == "ICON") {
            return Fail(typeToken.where, typeToken.text + " resources are not supported yet");
        } else {
            std::u16string text;
            DecodeUtf8(typeToken.text, text);
            type = ResourceId::Text(text);
        }
        // Memory options (DISCARDABLE, PRELOAD ...) mean nothing here.
        while (IsWord("DISCARDABLE") || IsWord("PRELOAD") || IsWord("LOADONCALL") ||
               IsWord("MOVEABLE") || IsWord("PURE") || IsWord("IMPURE") || IsWord("FIXED"))
            ++pos_;
        if (AtEnd() || Peek().kind != Token::String)
            return Fail(WhereNow(), "expected the resource's file name");
        const Token& fileToken = tokens_[pos_++];
        std::string fileName;
        for (char16_t c : fileToken.string) {
            if (c > 0x7F)
                return Fail(fileToken.where, "file names must be ASCII");
            fileName.push_back(c == u'\\' ? '/' : static_cast<char>(c));
        }
        std::string found;
        std::optional<std::string> bytes = Resolve(fileName, SourceFileOf(fileToken), found);
        if (!bytes)
            return Fail(fileToken.where, "cannot read " + fileName);
        for (const ResourceEntry& existing : entries) {
            if (existing.type.Matches(type) && existing.name.Matches(name))
                return Fail(nameToken.where, "resource defined twice");
        }
        ResourceEntry entry;
        entry.type = type;
        entry.name = name;
        entry.data.assign(bytes->begin(), bytes->end());
        entries.push_back(std::move(entry));
        return true;
    }

    static std::string SourceFileOf(const Token& token) {
        size_t colon = token.where.find_last_of(':');
        return token.where.substr(0, colon);
    }

    bool StringTable(std::vector<ResourceEntry>& entries) {
        while (!AtEnd() && Peek().kind == Token::Word && !IsWord("BEGIN"))
            ++pos_;  // memory options
        if (!Begin())
            return false;
        while (!IsEnd()) {
            if (AtEnd())
                return Fail(WhereNow(), "STRINGTABLE without END");
            std::string where = Peek().where;
            unsigned long id = 0;
            if (!Number(id))
                return false;
            if (id > 0xFFFF)
                return Fail(where, "string id above 65535");
            if (IsPunct(","))
                ++pos_;
            if (AtEnd() || Peek().kind != Token::String)
                return Fail(WhereNow(), "expected a string");
            std::u16string text = tokens_[pos_++].string;
            // Adjacent literals join, as in C.
            while (!AtEnd() && Peek().kind == Token::String)
                text += tokens_[pos_++].string;
            if (text.size() > 0xFFFF)
                return Fail(where, "string too long");
            if (!strings_.emplace(static_cast<WORD>(id), text).second)
                return Fail(where, "string " + std::to_string(id) + " defined twice");
        }
        ++pos_;
        RebuildStringBlocks(entries);
        return true;
    }

    // The string blocks are rebuilt from every string so far, so several STRINGTABLEs can
    // fill one block.
    void RebuildStringBlocks(std::vector<ResourceEntry>& entries) {
        std::vector<ResourceEntry> kept;
        for (ResourceEntry& entry : entries) {
            if (!(entry.type.isNumber && entry.type.number == kTypeString))
                kept.push_back(std::move(entry));
        }
        std::map<WORD, std::vector<const std::u16string*>> blocks;
        for (const auto& item : strings_) {
            auto& block = blocks[StringBlockOf(item.first)];
            block.resize(16, nullptr);
            block[item.first % 16] = &item.second;
        }
        for (const auto& block : blocks) {
            ResourceEntry entry;
            entry.type = ResourceId::Number(kTypeString);
            entry.name = ResourceId::Number(block.first);
            for (const std::u16string* text : block.second) {
                size_t length = text ? text->size() : 0;
                entry.data.push_back(static_cast<BYTE>(length & 0xFF));
                entry.data.push_back(static_cast<BYTE>(length >> 8));
                for (size_t i = 0; i < length; ++i) {
                    entry.data.push_back(static_cast<BYTE>((*text)[i] & 0xFF));
                    entry.data.push_back(static_cast<BYTE>((*text)[i] >> 8));
                }
            }
            kept.push_back(std::move(entry));
        }
        entries = std::move(kept);
    }

    const ScriptOptions& options_;
    const FileReader& reader_;
    std::string& error_;
    std::map<std::string, std::string> defines_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::map<WORD, std::u16string> strings_;
};

}  // namespace

bool CompileResourceScript(const std::string& path, const ScriptOptions& options,
                           const FileReader& reader, std::vector<ResourceEntry>& entries,
                           std::string& error) {
    entries.clear();
    Compiler compiler(options, reader, error);
    return compiler.Run(path, entries);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string text;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text.append(chunk, got);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace resources
