// Tokeniser and parser of the registrar's script language. Tokens are separated by white
// space only (a class id key "{...}" starts with a brace), quoted names use '...' with ''
// for a quote.
#include "platform/atl/RegistrarScript.h"

#include "platform/base/NameCompare.h"

namespace registrar {
namespace {

// Turns script text into the Script tree in two steps: Tokenise splits the bytes into tokens with
// line numbers, then Parser goes through them once by recursive descent, looking one token ahead.
// ParseKeys and ParseBlock read lists of entries and hand each key to ParseOneKey, which calls
// ParseBlock again for a nested block. A failing step sets the error text and returns false, which
// callers pass straight up. The quoted mark keeps quoted text from being read as a keyword or
// punctuation.
struct Token {
    std::u16string text;
    bool quoted = false;
    size_t line = 0;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool EqualsNoCase(const std::u16string& a, const char* b) {
    return EqualsNoCaseAscii(std::u16string_view(a), std::string_view(b));
}

bool Tokenise(const char* text, size_t size, std::vector<Token>& tokens, std::string& error) {
    size_t pos = 0;
    size_t line = 1;
    while (pos < size) {
        char c = text[pos];
        if (IsSpace(c)) {
            if (c == '\n')
                ++line;
            ++pos;
            continue;
        }
        Token token;
        // The line is taken where the token starts, so an error about quoted text that spans lines
        // points to its opening quote.
        token.line = line;
        if (c == '\'') {
            token.quoted = true;
            ++pos;
            bool closed = false;
            while (pos < size) {
                char q = text[pos];
                if (q == '\'') {
                    // A doubled quote stands for one: 'it''s' gives it's. The bound check covers a
                    // quote that is the script's last byte.
                    if (pos + 1 < size && text[pos + 1] == '\'') {
                        token.text.push_back(u'\'');
                        pos += 2;
                        continue;
                    }
                    // The closing quote ends the token even without white space after it: 'a'b
                    // makes two tokens. An empty pair '' makes an empty token, which can serve as
                    // an empty value.
                    ++pos;
                    closed = true;
                    break;
                }
                if (q == '\n')
                    ++line;
                // Going through unsigned char keeps bytes above 127 in the Latin-1 range: where
                // char is signed, 0xE9 would otherwise widen to 0xFFE9 instead of 0x00E9.
                token.text.push_back(static_cast<char16_t>(static_cast<unsigned char>(q)));
                ++pos;
            }
            if (!closed) {
                error = "unterminated quoted text from line " + std::to_string(token.line);
                return false;
            }
        } else {
            // Only white space ends an unquoted token, so a brace must stand alone to open a
            // block: "Name{" is one token.
            while (pos < size && !IsSpace(text[pos])) {
                token.text.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[pos])));
                ++pos;
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Holds the tokens and a reference to the caller's error string, which must outlive the parser.
// The token list doesn't change after construction, so references from Next stay valid while pos_
// moves on.
class Parser {
public:
    Parser(std::vector<Token> tokens, std::string& error)
        : tokens_(std::move(tokens)), error_(error) {}

    bool ParseAll(Script& script) {
        while (!AtEnd()) {
            RootBlock block;
            const Token& root = Next();
            // Root names must be unquoted. A root may appear more than once, each time giving its
            // own block, and a script with no tokens parses to an empty tree.
            if (root.quoted || !RootOf(root.text, block.root))
                return Fail("unknown registry root", root);
            if (!Expect("{"))
                return false;
            if (!ParseKeys(block.keys, 1))
                return false;
            script.roots.push_back(std::move(block));
        }
        return true;
    }

private:
    static bool RootOf(const std::u16string& name, ScriptRoot& root) {
        if (EqualsNoCase(name, "HKCR") || EqualsNoCase(name, "HKEY_CLASSES_ROOT")) {
            root = ScriptRoot::ClassesRoot;
            return true;
        }
        if (EqualsNoCase(name, "HKCU") || EqualsNoCase(name, "HKEY_CURRENT_USER")) {
            root = ScriptRoot::CurrentUser;
            return true;
        }
        return false;
    }

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    // Has no bounds check of its own: callers test AtEnd first.
    const Token& Next() { return tokens_[pos_++]; }
    // Matches one-character tokens only, so it serves for braces and "=" but not for words.
    bool PeekIs(const char* text) const {
        return !AtEnd() && !tokens_[pos_].quoted && tokens_[pos_].text.size() == 1 &&
               EqualsNoCase(tokens_[pos_].text, text);
    }
    bool Fail(const std::string& what, const Token& at) {
        error_ = what + " at line " + std::to_string(at.line);
        return false;
    }
    bool FailAtEnd(const std::string& what) {
        error_ = what + " at the end of the script";
        return false;
    }
    // Moves on only when the token matches. The end of the script is tested before tokens_[pos_]
    // is used for the message.
    bool Expect(const char* text) {
        if (PeekIs(text)) {
            ++pos_;
            return true;
        }
        if (AtEnd())
            return FailAtEnd(std::string("missing '") + text + "'");
        return Fail(std::string("expected '") + text + "'", tokens_[pos_]);
    }

    // After "=": a type letter and the value's text.
    bool ParseValue(ScriptValue& value) {
        if (AtEnd())
            return FailAtEnd("missing value type");
        const Token& type = Next();
        if (type.quoted)
            return Fail("expected a value type", type);
        if (EqualsNoCase(type.text, "s"))
            value.type = ValueType::String;
        else if (EqualsNoCase(type.text, "d"))
            value.type = ValueType::Number;
        else if (EqualsNoCase(type.text, "b"))
            value.type = ValueType::Binary;
        else
            return Fail("unknown value type", type);
        if (AtEnd())
            return FailAtEnd("missing value");
        const Token& text = Next();
        // An unquoted brace here means that the value was left out; a value that is a lone brace
        // has to be quoted. A class id such as "{...}" passes, since the whole token is compared.
        if (!text.quoted && (text.text == u"{" || text.text == u"}"))
            return Fail("missing value", text);
        // Whether the text fits its type can't be judged yet, because replacements are still
        // unexpanded; EncodeValue checks that when the script is run.
        value.text = text.text;
        return true;
    }

    // The keys directly under a root: no values there, only keys.
    bool ParseKeys(std::vector<ScriptKey>& keys, int depth) {
        while (true) {
            if (AtEnd())
                return FailAtEnd("missing '}'");
            if (PeekIs("}")) {
                ++pos_;
                return true;
            }
            if (!tokens_[pos_].quoted && EqualsNoCase(tokens_[pos_].text, "val"))
                return Fail("a value belongs inside a key's block", tokens_[pos_]);
            if (!ParseOneKey(keys, depth))
                return false;
        }
    }

    // The block of one key: named values and subkeys in any order.
    bool ParseBlock(ScriptKey& key, int depth) {
        // The root's block is level 1 and each key's block adds one, so a key directly under a
        // root opens level 2. Level 64 is accepted and 65 refused. This also bounds the recursion
        // of the functions that later walk the tree.
        if (depth > kMaxScriptDepth)
            return AtEnd() ? FailAtEnd("blocks nested too deeply")
                           : Fail("blocks nested too deeply", tokens_[pos_]);
        while (true) {
            if (AtEnd())
                return FailAtEnd("missing '}'");
            // Tested before key entries, so a key that is itself called val has to be quoted.
            if (!tokens_[pos_].quoted && EqualsNoCase(tokens_[pos_].text, "val")) {
                ++pos_;
                if (AtEnd())
                    return FailAtEnd("missing value name");
                NamedValue named;
                named.name = Next().text;
                if (!Expect("=") || !ParseValue(named.value))
                    return false;
                key.values.push_back(std::move(named));
                continue;
            }
            if (PeekIs("}")) {
                ++pos_;
                return true;
            }
            if (!ParseOneKey(key.subkeys, depth))
                return false;
        }
    }

    // One key entry: [NoRemove|ForceRemove|Delete] name [= type value] [{ block }].
    bool ParseOneKey(std::vector<ScriptKey>& keys, int depth) {
        const Token& first = Next();
        if (!first.quoted && first.text == u"{")
            return Fail("unexpected '{'", first);
        ScriptKey key;
        const Token* nameToken = &first;
        if (!first.quoted) {
            // Only unquoted words count as flags; a key named Delete is written 'Delete'.
            if (EqualsNoCase(first.text, "NoRemove"))
                key.flag = KeyFlag::NoRemove;
            else if (EqualsNoCase(first.text, "ForceRemove"))
                key.flag = KeyFlag::ForceRemove;
            else if (EqualsNoCase(first.text, "Delete"))
                key.flag = KeyFlag::Delete;
        }
        // After a flag the next token is always the name, even if it is another flag word:
        // "NoRemove Delete" is a NoRemove key called Delete.
        if (key.flag != KeyFlag::None) {
            if (AtEnd())
                return FailAtEnd("missing key name");
            nameToken = &Next();
        }
        if (!nameToken->quoted &&
            (nameToken->text == u"{" || nameToken->text == u"}" || nameToken->text == u"="))
            return Fail("missing key name", *nameToken);
        key.name = nameToken->text;
        // Only a quoted '' gets this far empty, as unquoted tokens hold at least one character.
        if (key.name.empty())
            return Fail("empty key name", *nameToken);
        // The default value and the block are both optional, but the value has to come first.
        if (PeekIs("=")) {
            ++pos_;
            ScriptValue value;
            if (!ParseValue(value))
                return false;
            key.defaultValue = value;
        }
        if (PeekIs("{")) {
            ++pos_;
            if (!ParseBlock(key, depth + 1))
                return false;
        }
        // Added only once its value and block have parsed, so the list never holds a half-read
        // key.
        keys.push_back(std::move(key));
        return true;
    }

    std::vector<Token> tokens_;
    // Index of the next unread token; equal to the token count at the end.
    size_t pos_ = 0;
    std::string& error_;
};

}  // namespace

// Parsed roots are appended to the script, so pass in an empty one, as RunScript does.
bool ParseScript(const char* text, size_t size, Script& script, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenise(text, size, tokens, error))
        return false;
    Parser parser(std::move(tokens), error);
    return parser.ParseAll(script);
}

}  // namespace registrar
