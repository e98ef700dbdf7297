// FormatMessage's inserts: the format is parsed whole first, so that every insert's type is
// known before an argument is read; a malformed format reads no argument at all.
#include "platform/kernel/FormatMessage.h"

#include <cstring>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"

namespace platform_kernel {

namespace {

constexpr int kMaxInsert = 99;

// How an insert is laid out: printf's flags, width and precision.
struct Layout {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeros = false;
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
};

// One piece of the parsed format: literal text, or insert `number` with its conversion.
struct Piece {
    std::string text;
    int number = 0;  // 0 for literal text
    Layout layout;
    char conversion = 0;  // 'd', 'i', 'u', 'x', 'X', 'o', 'c' or 's'
};

constexpr size_t kMaxWidth = 4096;

// A run of digits as a width or precision, at most kMaxWidth.
bool ReadCount(const std::string& spec, size_t& at, size_t& count) {
    count = 0;
    while (at < spec.size() && spec[at] >= '0' && spec[at] <= '9') {
        count = count * 10 + static_cast<size_t>(spec[at] - '0');
        if (count > kMaxWidth) {
            return false;
        }
        ++at;
    }
    return true;
}

// "!spec!" after an insert number: flags, width, precision, an optional h or l (both int-sized
// here, as Windows' long is 32 bits), and one conversion.
bool ParseSpec(const std::string& spec, Layout& layout, char& conversion) {
    size_t at = 0;
    for (; at < spec.size() && std::strchr("-+ #0", spec[at]) != nullptr; ++at) {
        switch (spec[at]) {
            case '-':
                layout.left = true;
                break;
            case '+':
                layout.plus = true;
                break;
            case ' ':
                layout.space = true;
                break;
            case '#':
                layout.alternate = true;
                break;
            default:
                layout.zeros = true;
                break;
        }
    }
    if (!ReadCount(spec, at, layout.width)) {
        return false;
    }
    if (at < spec.size() && spec[at] == '.') {
        ++at;
        layout.hasPrecision = true;
        if (!ReadCount(spec, at, layout.precision)) {
            return false;
        }
    }
    if (at < spec.size() && (spec[at] == 'h' || spec[at] == 'l')) {
        ++at;
    }
    if (at + 1 != spec.size() || std::strchr("diuxXocs", spec[at]) == nullptr) {
        return false;
    }
    conversion = spec[at];
    return true;
}

bool Parse(const char* format, std::vector<Piece>& pieces) {
    std::string literal;
    auto flush = [&] {
        if (!literal.empty()) {
            pieces.push_back({literal, 0, {}, 0});
            literal.clear();
        }
    };
    for (const char* at = format; *at != 0; ++at) {
        if (*at != '%') {
            literal += *at;
            continue;
        }
        const char next = at[1];
        if (next == 0) {
            return false;  // a lone '%' at the end
        }
        ++at;
        if (next == '0') {
            break;  // the text ends here
        }
        if (next >= '1' && next <= '9') {
            int number = next - '0';
            if (at[1] >= '0' && at[1] <= '9') {
                number = number * 10 + (at[1] - '0');
                ++at;
            }
            Piece insert;
            insert.number = number;
            if (at[1] == '!') {
                const char* end = std::strchr(at + 2, '!');
                if (end == nullptr ||
                    !ParseSpec(std::string(at + 2, end), insert.layout, insert.conversion)) {
                    return false;
                }
                at = end;
            } else {
                insert.conversion = 's';
            }
            flush();
            pieces.push_back(std::move(insert));
            continue;
        }
        switch (next) {
            case 'n':
                literal += "\r\n";
                break;
            case 'r':
                literal += '\r';
                break;
            case 't':
                literal += '\t';
                break;
            default:
                literal += next;  // "%%", "%.", "%!", "% " and any other character
                break;
        }
    }
    flush();
    return true;
}

// The value an insert shows: an int-sized number or a text.
struct Value {
    bool isText = false;
    long long number = 0;
    const char* text = nullptr;
};

// The digits of a number in a base, at least `precision` of them (none for 0 with precision 0).
std::string Digits(unsigned long long value, unsigned base, bool upper, const Layout& layout) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    while (value != 0) {
        digits.insert(digits.begin(), symbols[value % base]);
        value /= base;
    }
    const size_t least = layout.hasPrecision ? layout.precision : 1;
    if (digits.size() < least) {
        digits.insert(0, least - digits.size(), '0');
    }
    return digits;
}

// One insert laid out as printf lays out its conversion.
std::string Expand(const Piece& piece, const Value& value) {
    const Layout& layout = piece.layout;
    std::string prefix;
    std::string body;
    bool numeric = true;
    switch (piece.conversion) {
        case 's': {
            const char* text = value.text != nullptr ? value.text : "";  // null shows as empty
            body = text;
            if (layout.hasPrecision && body.size() > layout.precision) {
                body.resize(layout.precision);
            }
            numeric = false;
            break;
        }
        case 'c':
            body.assign(1, static_cast<char>(value.number));
            numeric = false;
            break;
        case 'd':
        case 'i': {
            const long long number = static_cast<int>(value.number);
            prefix = number < 0 ? "-" : layout.plus ? "+" : layout.space ? " " : "";
            body = Digits(static_cast<unsigned long long>(number < 0 ? -number : number), 10, false,
                          layout);
            break;
        }
        default: {
            const unsigned number = static_cast<unsigned>(value.number);
            const unsigned base = piece.conversion == 'o' ? 8 : piece.conversion == 'u' ? 10 : 16;
            body = Digits(number, base, piece.conversion == 'X', layout);
            if (layout.alternate && base == 16 && number != 0) {
                prefix = piece.conversion == 'X' ? "0X" : "0x";
            } else if (layout.alternate && base == 8 && (body.empty() || body[0] != '0')) {
                body.insert(body.begin(), '0');
            }
            break;
        }
    }
    const size_t length = prefix.size() + body.size();
    if (length >= layout.width) {
        return prefix + body;
    }
    const size_t pad = layout.width - length;
    if (layout.left) {
        return prefix + body + std::string(pad, ' ');
    }
    if (numeric && layout.zeros && !layout.hasPrecision) {
        return prefix + std::string(pad, '0') + body;
    }
    return std::string(pad, ' ') + prefix + body;
}

void Render(const std::vector<Piece>& pieces, const std::vector<Value>& values, std::string& out) {
    out.clear();
    for (const Piece& piece : pieces) {
        out += piece.number == 0 ? piece.text
                                 : Expand(piece, values.at(static_cast<size_t>(piece.number - 1)));
    }
}

// The conversion of each insert number 1..highest; false when one is missing or two pieces
// give the same number different types.
bool InsertTypes(const std::vector<Piece>& pieces, std::vector<char>& types) {
    types.clear();
    for (const Piece& piece : pieces) {
        if (piece.number == 0) {
            continue;
        }
        if (piece.number > kMaxInsert) {
            return false;
        }
        const size_t index = static_cast<size_t>(piece.number - 1);
        if (types.size() <= index) {
            types.resize(index + 1, 0);
        }
        const bool text = piece.conversion == 's';
        if (types[index] != 0 && (types[index] == 's') != text) {
            return false;
        }
        types[index] = text ? 's' : 'd';
    }
    for (char type : types) {
        if (type == 0) {
            return false;  // the type of an argument before a used one is unknown
        }
    }
    return true;
}

}  // namespace

bool FormatMessageInserts(const char* format, va_list* arguments, std::string& out) {
    out.clear();
    std::vector<Piece> pieces;
    std::vector<char> types;
    if (format == nullptr || !Parse(format, pieces) || !InsertTypes(pieces, types) ||
        (!types.empty() && arguments == nullptr)) {
        return false;
    }
    std::vector<Value> values(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == 's') {
            values[i].isText = true;
            values[i].text = va_arg(*arguments, const char*);
        } else {
            values[i].number = va_arg(*arguments, int);
        }
    }
    Render(pieces, values, out);
    return true;
}

bool FormatMessageInserts(const char* format, const DWORD_PTR* array, size_t count,
                          std::string& out) {
    out.clear();
    std::vector<Piece> pieces;
    std::vector<char> types;
    if (format == nullptr || !Parse(format, pieces) || !InsertTypes(pieces, types) ||
        types.size() > count || (!types.empty() && array == nullptr)) {
        return false;
    }
    std::vector<Value> values(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == 's') {
            values[i].isText = true;
            values[i].text = reinterpret_cast<const char*>(array[i]);
        } else {
            values[i].number = static_cast<long long>(array[i] & 0xFFFFFFFFu);
        }
    }
    Render(pieces, values, out);
    return true;
}

}  // namespace platform_kernel

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD, DWORD, LPSTR buffer, DWORD size,
                     va_list* arguments) {
    if ((flags & FORMAT_MESSAGE_FROM_STRING) == 0 || source == nullptr || buffer == nullptr ||
        size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    buffer[0] = 0;
    const char* format = static_cast<const char*>(source);
    std::string text;
    bool ok = true;
    if ((flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0) {
        text = format;  // the inserts stay as they are written
    } else if ((flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) != 0) {
        ok = platform_kernel::FormatMessageInserts(
            format, reinterpret_cast<const DWORD_PTR*>(arguments), 99, text);
    } else {
        ok = platform_kernel::FormatMessageInserts(format, arguments, text);
    }
    if (!ok) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (text.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}
