// Parser of the type-library description.
#include "platform/typelib/TypeLibDescription.h"

#include <sstream>

namespace typelib {
namespace {

// Reads "major.minor" in decimal, each part one to five digits and at most 65535. "1.0" gives 1
// and 0; "1", ".5", "1." and "1.2.3" are refused.
bool ParseVersion(const std::string& text, WORD& major, WORD& minor) {
    size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size() || dot > 5 ||
        text.size() - dot - 1 > 5)
        return false;
    unsigned long parts[2] = {0, 0};
    std::string pieces[2] = {text.substr(0, dot), text.substr(dot + 1)};
    for (int i = 0; i < 2; ++i) {
        for (char c : pieces[i]) {
            if (c < '0' || c > '9')
                return false;
            // The five-digit limit above keeps this at 99999 or less, so it cannot overflow before
            // the range check.
            parts[i] = parts[i] * 10 + static_cast<unsigned long>(c - '0');
        }
        if (parts[i] > 0xFFFF)
            return false;
    }
    // Both results are written only after both parts have passed.
    major = static_cast<WORD>(parts[0]);
    minor = static_cast<WORD>(parts[1]);
    return true;
}

// Accepts 1 to 255 ASCII letters, digits and underscores, not starting with a digit. The
// comparisons are spelled out, so the locale has no influence.
bool IsName(const std::string& text) {
    if (text.empty() || text.size() > 255)
        return false;
    for (char c : text) {
        bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return !(text[0] >= '0' && text[0] <= '9');
}

}  // namespace

bool ParseDescription(const char* text, size_t size, Description& description,
                      std::string& reason) {
    // Everything is collected here and moved out at the end, so a failed parse leaves the caller's
    // description untouched.
    Description parsed;
    bool haveLibrary = false;
    size_t lineNumber = 0;
    size_t pos = 0;
    // Copied by size, so the text needs no terminator. A null text becomes an empty one and ends
    // in "no library line".
    std::string all(text ? text : "", text ? size : 0);
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a reason matches
        // the text as written.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword, name, id;
        // Missing words leave their strings empty, and IsName refuses an empty name. Name and id
        // are checked before the keyword, so an unknown keyword with a bad name is reported as
        // "bad name".
        words >> keyword >> name >> id;
        auto fail = [&](const std::string& what) {
            reason = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (!IsName(name))
            return fail("bad name");
        auto guid = ParseGuid(id);
        if (!guid)
            return fail("bad id");
        if (keyword == "library") {
            if (haveLibrary)
                return fail("a second library line");
            std::string version;
            words >> version;
            if (!ParseVersion(version, parsed.majorVersion, parsed.minorVersion))
                return fail("bad version");
            std::string rest;
            std::getline(words, rest);
            // The help string runs from the first quote to the last, so quotes inside it are kept
            // as they are. A single quote makes both positions equal and fails, "" gives an empty
            // string, and only spaces or tabs may stand outside.
            size_t open = rest.find('"');
            size_t close = rest.rfind('"');
            if (open == std::string::npos || close == open ||
                rest.find_first_not_of(" \t") != open ||
                rest.find_first_not_of(" \t", close + 1) != std::string::npos)
                return fail("the help string must be quoted");
            parsed.helpString = rest.substr(open + 1, close - open - 1);
            parsed.name = name;
            parsed.libraryId = *guid;
            haveLibrary = true;
            continue;
        }
        Declaration declaration;
        if (keyword == "interface")
            declaration.kind = Declaration::Interface;
        else if (keyword == "coclass")
            declaration.kind = Declaration::CoClass;
        else
            return fail("unknown declaration '" + keyword + "'");
        std::string extra;
        if (words >> extra)
            return fail("unexpected text after the id");
        // Compares ids across both kinds, so an interface and a coclass cannot share one.
        for (const Declaration& existing : parsed.declarations) {
            if (existing.id == *guid)
                return fail("id declared twice");
        }
        declaration.name = name;
        declaration.id = *guid;
        parsed.declarations.push_back(declaration);
    }
    // The library line may stand anywhere among the declarations, so its absence is known only at
    // the end.
    if (!haveLibrary) {
        reason = "no library line";
        return false;
    }
    description = std::move(parsed);
    return true;
}

}  // namespace typelib
