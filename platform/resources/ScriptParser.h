// Inside the resource compiler: the tokens a script is read as, and the parser the
// statements share (numbers and expressions with #defined names, style lists with NOT,
// strings, BEGIN/END, and the first error with its file and line). Only the compiler's own
// files include this.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/resources/ResourceBundle.h"

namespace resources::script {

struct Token {
    enum Kind { Word, Number, String, Punct } kind = Word;
    std::string text;       // words and punctuation as written
    std::u16string string;  // string literals, decoded
    unsigned long number = 0;
    std::string where;  // "file:line"
};

// Appends the tokens of one line of a script (continuing or opening a block comment).
bool Tokenise(const std::string& line, const std::string& where, bool& inComment,
              std::vector<Token>& out, std::string& error);
bool DecodeUtf8(const std::string& bytes, std::u16string& out);

using Defines = std::map<std::string, std::string>;

class Parser {
public:
    Parser(const std::vector<Token>& tokens, const Defines& defines, std::string& error,
           int depth = 0)
        : tokens_(tokens), defines_(defines), error_(error), depth_(depth) {}

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    const Token& Peek() const { return tokens_[pos_]; }
    const Token& Next() { return tokens_[pos_++]; }
    std::string WhereNow() const;
    bool IsWord(const char* word) const {
        return !AtEnd() && Peek().kind == Token::Word && Peek().text == word;
    }
    bool IsPunct(const char* p) const {
        return !AtEnd() && Peek().kind == Token::Punct && Peek().text == p;
    }
    bool IsString() const { return !AtEnd() && Peek().kind == Token::String; }
    bool IsDefined(const std::string& name) const { return defines_.count(name) != 0; }

    bool Fail(const std::string& where, const std::string& what);
    // A required comma before the next argument.
    bool Comma();
    // An optional comma: true when one was there (and taken).
    bool TakeComma() {
        if (!IsPunct(","))
            return false;
        ++pos_;
        return true;
    }
    bool Begin();
    bool IsEnd() const { return IsWord("END") || IsPunct("}"); }

    // An expression of numbers and #defined names with |, +, -, ~ and parentheses, kept to
    // 32 bits as the resource compiler does (so -1 is 0xFFFFFFFF).
    bool Value(DWORD& value);
    // A value that must fit in 16 bits; -1 (IDC_STATIC) gives 0xFFFF. `what` names it in
    // the error.
    bool Word16(WORD& value, const char* what);
    // A signed 16-bit position or size.
    bool Coordinate(SHORT& value);
    // Terms joined by |, each optionally preceded by NOT, applied in order to `style`: a
    // term sets its bits, a NOT term clears them.
    bool Style(DWORD& style);
    // One or more adjacent string literals, joined as in C.
    bool String(std::u16string& text, const char* what);

private:
    bool Or(long long& value);
    bool Additive(long long& value);
    bool Unary(long long& value);
    bool Name(const Token& token, long long& value);

    const std::vector<Token>& tokens_;
    const Defines& defines_;
    std::string& error_;
    int depth_;
    int nesting_ = 0;
    size_t pos_ = 0;
};

// Statements that compile to one resource's bytes; the parser stands after the type word.
bool CompileMenu(Parser& parser, bool extended, std::vector<BYTE>& data);
bool CompileDialog(Parser& parser, bool extended, std::vector<BYTE>& data);

// Files that are checked and turned into resources at build time. A cursor file gives one
// RT_CURSOR entry per image (ids from `nextImageId` on) and the RT_GROUP_CURSOR directory.
bool CompileCursorFile(const std::string& bytes, const ResourceId& name, WORD& nextImageId,
                       std::vector<ResourceEntry>& out, std::string& reason);
// A .bmp file gives its bitmap without the file header, as Windows keeps RT_BITMAP.
bool CompileBitmapFile(const std::string& bytes, std::vector<BYTE>& data, std::string& reason);

}  // namespace resources::script
