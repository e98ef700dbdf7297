// The resource compiler's tokens and the expression and argument parsing its statements share.
#include "platform/resources/ScriptParser.h"

#include <limits>

#include "platform/base/NumberText.h"
#include "platform/codepage/CodePage.h"

namespace resources::script {
namespace {

// With '.' included, a plain file name such as arrow.cur is one word. Bytes outside ASCII don't
// count as word characters, so they are accepted only in strings and comments.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '$';
}

// `value` is written only on success. One suffix letter at most is removed, and the rest must be a
// number by itself.
bool ParseNumber(const std::string& text, unsigned long& value) {
    std::string_view digits = text;
    // A trailing L (long) is allowed, as resource scripts write it.
    if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l'))
        digits.remove_suffix(1);
    std::uint64_t number = 0;
    if (!ParseUnsignedNumber(digits, 0xFFFFFFFFu, number))
        return false;
    value = static_cast<unsigned long>(number);
    return true;
}

// Enters with `i` on the opening quote and, on success, leaves it just past the closing one. The
// bytes are gathered first and decoded together, since one character may take several bytes.
bool StringLiteral(const std::string& line, size_t& i, const std::string& where,
                   std::vector<Token>& out, std::string& error) {
    ++i;  // the opening quote
    std::string bytes;
    bool closed = false;
    while (i < line.size()) {
        char c = line[i];
        // A doubled quote is a quote inside the string, so "a""b" is the single string a"b. Two
        // literals meant to be joined need something between them, such as a blank.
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
        // A backslash that ends the line has nothing to escape; it is kept as a plain byte, and
        // the string then fails as unterminated.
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
                    error = where + ": unknown escape \\" + e;
                    return false;
            }
            continue;
        }
        bytes.push_back(c);
        ++i;
    }
    // Only one line is seen at a time, so a string can't run on into the next.
    if (!closed) {
        error = where + ": unterminated string";
        return false;
    }
    Token token;
    token.kind = Token::String;
    token.where = where;
    if (!DecodeUtf8(bytes, token.string)) {
        error = where + ": string is not UTF-8";
        return false;
    }
    out.push_back(std::move(token));
    return true;
}

// Define chains deeper than this are taken as a loop.
constexpr int kMaxDefineDepth = 16;
// Parentheses and signs deeper than this are refused.
constexpr int kMaxExpressionNesting = 64;

}  // namespace

// Strict UTF-8 through the code-page layer's decoder, the one of the platform: an invalid or
// overlong sequence fails. The units are appended to `out`.
bool DecodeUtf8(const std::string& bytes, std::u16string& out) {
    // MultiByteToWideChar reports failure for a length of zero, so an empty string has to succeed
    // before it is called.
    if (bytes.empty())
        return true;
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    const int size = static_cast<int>(bytes.size());
    // The first call only counts the UTF-16 units, so that `out` can grow by exactly that many;
    // the second writes them after what `out` already held.
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (units <= 0)
        return false;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(units));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size,
                               out.data() + start, units) == units;
}

// The caller passes the same `inComment` for successive lines, as it carries an open block comment
// from one to the next. Tokens read before an error stay in `out`.
bool Tokenise(const std::string& line, const std::string& where, bool& inComment,
              std::vector<Token>& out, std::string& error) {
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
            // Steps over both characters, so the star of the opening can't also serve as the start
            // of a closing mark.
            i += 2;
        } else if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"')) {
            // The L prefix changes nothing, as both forms become UTF-16. This branch must come
            // before the one for words, which would take the L as a word of its own.
            if (c == 'L')
                ++i;
            if (!StringLiteral(line, i, where, out, error))
                return false;
        } else if (IsWordChar(c)) {
            size_t start = i;
            while (i < line.size() && IsWordChar(line[i]))
                ++i;
            Token token;
            token.text = line.substr(start, i - start);
            token.where = where;
            token.kind = Token::Word;
            // A leading digit hands the whole run of word characters to ParseNumber; it is never
            // split into a number and a word. Signs are separate tokens, which Unary applies.
            if (c >= '0' && c <= '9') {
                if (!ParseNumber(token.text, token.number)) {
                    error = where + ": bad number " + token.text;
                    return false;
                }
                token.kind = Token::Number;
            }
            out.push_back(std::move(token));
        } else if (c == ',' || c == '{' || c == '}' || c == '|' || c == '(' || c == ')' ||
                   c == '-' || c == '+' || c == '~') {
            Token token;
            token.kind = Token::Punct;
            token.text = std::string(1, c);
            token.where = where;
            out.push_back(std::move(token));
            ++i;
        } else {
            error = where + ": unexpected character '" + c + "'";
            return false;
        }
    }
    return true;
}

// At the end there is no token to peek at, so the error is placed at the last one read.
std::string Parser::WhereNow() const {
    if (!AtEnd())
        return Peek().where;
    return tokens_.empty() ? std::string("script") : tokens_.back().where;
}

// Returns false so that callers can report and leave in one statement. A second call would replace
// the message, so a caller that gets false passes it on without another Fail.
bool Parser::Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
}

bool Parser::Comma() {
    if (TakeComma())
        return true;
    return Fail(WhereNow(), AtEnd() ? "expected ',' at the end of the script"
                                    : "expected ',' before '" + Peek().text + "'");
}

bool Parser::Begin() {
    if (IsWord("BEGIN") || IsPunct("{")) {
        ++pos_;
        return true;
    }
    return Fail(WhereNow(), "expected BEGIN");
}

// A negative result becomes its two's complement: -1 & 0xFFFFFFFF is 0xFFFFFFFF.
bool Parser::Value(DWORD& value) {
    long long wide = 0;
    if (!Or(wide))
        return false;
    value = static_cast<DWORD>(static_cast<unsigned long long>(wide) & 0xFFFFFFFFull);
    return true;
}

bool Parser::Word16(WORD& value, const char* what) {
    // Taken before parsing, because afterwards the parser stands on the token behind the value.
    std::string where = WhereNow();
    long long wide = 0;
    if (!Or(wide))
        return false;
    // Both forms of minus one are let through: -1 stays negative in the wide value, while ~0
    // arrives as 0xFFFFFFFF.
    if (wide == -1 || wide == 0xFFFFFFFFll) {
        value = 0xFFFF;
        return true;
    }
    if (wide < 0 || wide > 0xFFFF)
        return Fail(where, std::string(what) + " above 65535");
    value = static_cast<WORD>(wide);
    return true;
}

bool Parser::Coordinate(SHORT& value) {
    std::string where = WhereNow();
    long long wide = 0;
    if (!Or(wide))
        return false;
    // The range is signed, so -1 passes but 0xFFFF is refused, unlike in Word16.
    if (wide < -32768 || wide > 32767)
        return Fail(where, "position or size " + std::to_string(wide) + " out of range");
    value = static_cast<SHORT>(wide);
    return true;
}

// Starts from the caller's bits, so defaults can be switched off: 0x50000000 with NOT 0x10000000 |
// 0x00800000 gives 0x40800000. Terms are read with Additive and not Or, which would swallow the |
// and leave no chance to see a NOT after it.
bool Parser::Style(DWORD& style) {
    for (;;) {
        bool clear = IsWord("NOT");
        if (clear)
            ++pos_;
        long long term = 0;
        if (!Additive(term))
            return false;
        DWORD bits = static_cast<DWORD>(static_cast<unsigned long long>(term) & 0xFFFFFFFFull);
        style = clear ? (style & ~bits) : (style | bits);
        if (!IsPunct("|"))
            return true;
        ++pos_;
    }
}

// Replaces `text`. Tokens don't record line ends, so literals on successive lines are joined as
// well.
bool Parser::String(std::u16string& text, const char* what) {
    if (!IsString())
        return Fail(WhereNow(), std::string("expected ") + what);
    text = Next().string;
    while (IsString())
        text += Next().string;
    return true;
}

// The loosest level of the expression: 1 | 2 + 4 is 1 | 6, which is 7.
bool Parser::Or(long long& value) {
    if (!Additive(value))
        return false;
    while (IsPunct("|")) {
        ++pos_;
        long long next = 0;
        if (!Additive(next))
            return false;
        value = static_cast<long long>(static_cast<unsigned long long>(value) |
                                       static_cast<unsigned long long>(next));
    }
    return true;
}

bool Parser::Additive(long long& value) {
    if (!Unary(value))
        return false;
    // Works from left to right, so 10 - 3 - 2 is 5. The remainder keeps its sign: 0 - 1 stays -1,
    // which Word16 and Coordinate rely on, while 0xFFFFFFFF + 1 becomes 0.
    while (IsPunct("+") || IsPunct("-")) {
        bool add = Next().text == "+";
        long long next = 0;
        if (!Unary(next))
            return false;
        // Kept within 32 bits at each step, so no chain of terms can overflow.
        value = (add ? value + next : value - next) % 0x100000000ll;
    }
    return true;
}

bool Parser::Unary(long long& value) {
    if (AtEnd())
        return Fail(WhereNow(), "missing number");
    // Parentheses and signs nest by recursion, so their depth is bounded.
    struct Nesting {
        // Refers to the parser's own counter. The destructor lowers it on every return, failures
        // included, so terms that stand side by side don't add up.
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(nesting_);
    // The innermost operand counts as a level too, so a number in 63 pairs of parentheses passes
    // and one in 64 is refused.
    if (nesting_ > kMaxExpressionNesting)
        return Fail(WhereNow(), "expression nested too deeply");
    // A sign applies to the next operand only: -1 + 2 is 1. The complement is taken in 32 bits and
    // comes out positive, so ~1 is 0xFFFFFFFE, whereas a minus gives a negative value.
    if (IsPunct("-") || IsPunct("~")) {
        bool negate = Next().text == "-";
        if (!Unary(value))
            return false;
        value = negate ? -value : static_cast<long long>(~static_cast<DWORD>(value));
        return true;
    }
    // Inside parentheses the expression starts again at its loosest level, so | is allowed there.
    if (IsPunct("(")) {
        ++pos_;
        if (!Or(value))
            return false;
        if (!IsPunct(")"))
            return Fail(WhereNow(), "expected ')'");
        ++pos_;
        return true;
    }
    // The token is taken before its kind is known, so the error below uses its own place; WhereNow
    // would already give the next token's.
    const Token& token = Next();
    if (token.kind == Token::Number) {
        value = static_cast<long long>(token.number);
        return true;
    }
    if (token.kind == Token::Word)
        return Name(token, value);
    return Fail(token.where,
                "expected a number, not '" +
                    (token.kind == Token::String ? std::string("\"...\"") : token.text) + "'");
}

// A #defined name stands for its text, which is read as an expression of its own.
bool Parser::Name(const Token& token, long long& value) {
    // The text is looked up and tokenised at each use. As it is evaluated by itself, a name
    // defined as 1 + 2 gives -3 after a minus sign, where pasting the text in would give 1.
    auto it = defines_.find(token.text);
    if (it == defines_.end())
        return Fail(token.where, "expected a number, not '" + token.text + "'");
    // Stops names that lead back to themselves, such as A defined as B and B as A, before the
    // recursion exhausts the stack.
    if (depth_ >= kMaxDefineDepth)
        return Fail(token.where, "#define of " + token.text + " nested too deeply");
    std::vector<Token> tokens;
    bool inComment = false;
    std::string error;
    // The tokens get the place where the name is used, so errors point there and not at the
    // #define. Text that is empty or only a comment leaves no tokens and fails here.
    if (!Tokenise(it->second, token.where, inComment, tokens, error) || tokens.empty())
        return Fail(token.where, "expected a number, not '" + token.text + "'");
    // The inner parser keeps references to `tokens` and to the shared error, so `tokens` must
    // outlive it, and its message is already in place when Or fails. Its nesting count starts at
    // zero; depth_ + 1 is what limits the chain.
    Parser inner(tokens, defines_, error_, depth_ + 1);
    if (!inner.Or(value))
        return false;
    // Or stops at the first token it can't use, so a name defined as 1 2 would otherwise pass as
    // 1.
    if (!inner.AtEnd())
        return Fail(token.where, "#define of " + token.text + " is not a number");
    return true;
}

}  // namespace resources::script
