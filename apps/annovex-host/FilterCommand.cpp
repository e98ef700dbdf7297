// Parsing and playing the `filter` command.
#include "apps/annovex-host/FilterCommand.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "apps/annovex-host/CategoryLookup.h"
#include "hostapi/UserFilters.h"
#include "platform/base/HResult.h"
#include "platform/base/NumberText.h"

namespace hostapp {

namespace {

// Plain range comparisons keep the test to ASCII letters and digits, whatever locale the program
// runs in.
bool IsKeyCharacter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '_' || ch == '.';
}

// A filter's key: a registry key name of letters, digits, '-', '_' and '.', not starting
// with '.'.
bool IsFilterKey(const std::string& word) {
    // The size test comes before word[0] is read, and a key may have 64 characters at most.
    if (word.empty() || word.size() > 64 || word[0] == '.')
        return false;
    for (char ch : word) {
        if (!IsKeyCharacter(ch))
            return false;
    }
    return true;
}

// An attribute name as the model spells it ("Material::Name"): no '=' (it begins the type)
// and no backslash.
bool IsAttributeName(const std::string& word) {
    return !word.empty() && word.size() <= 255 && word.find_first_of("=\\") == std::string::npos;
}

// A blank cannot stand in a word of the script, so '_' stands for one in names.
std::string BlanksForUnderscores(std::string text) {
    // The change is one way: an underscore that belongs to the name itself cannot be written in
    // the script, since each one becomes a blank.
    for (char& ch : text)
        ch = ch == '_' ? ' ' : ch;
    return text;
}

// The number is read as unsigned 32 bits and then stored in a signed LONG, so scope=4294967295 is
// kept as -1. On failure the scope is left as it was.
bool ParseScope(const std::string& text, LONG& scope) {
    std::uint64_t value = 0;
    if (!ParseDecimalNumber(std::string_view(text), 0xFFFFFFFFu, value))
        return false;
    scope = static_cast<LONG>(static_cast<DWORD>(value));
    return true;
}

}  // namespace

bool ParseFilterCommand(const std::vector<std::string>& words, host::UserFilter& filter,
                        std::string& error) {
    const char* form =
        "expected 'filter KEY part|instance [scope=N] [name=TEXT] ATTRIBUTE[=TYPE]...'";
    if (words.size() < 3) {
        error = form;
        return false;
    }
    if (!IsFilterKey(words[1])) {
        error = "'" + words[1] + "' is not a filter key (letters, digits, '.', '-' or '_')";
        return false;
    }
    if (words[2] != "part" && words[2] != "instance") {
        error = "'" + words[2] + "' is not a filter class (part or instance)";
        return false;
    }
    // Whatever the caller's filter held is cleared first, so no attributes carry over from an
    // earlier command. A failure further down leaves it partly filled, so it may be used only when
    // the result is true.
    filter = host::UserFilter{};
    filter.key = words[1];
    filter.displayName = words[1];
    filter.instanceAttributes = words[2] == "instance";
    static const std::map<std::string, DWORD> types = {
        {"integer", 1}, {"real", 2}, {"date", 3}, {"text", 4}};
    // The optional words are taken in one fixed order, scope before name. In "name=X scope=1" the
    // second word is reached as an attribute called "scope" with type "1", and is refused for its
    // type.
    size_t at = 3;
    if (at < words.size() && words[at].rfind("scope=", 0) == 0) {
        if (filter.instanceAttributes) {
            error = "an instance filter has no scope";
            return false;
        }
        if (!ParseScope(words[at].substr(6), filter.scope)) {
            error = "'" + words[at] + "' is not a scope (scope= and a 32-bit number)";
            return false;
        }
        ++at;
    }
    if (at < words.size() && words[at].rfind("name=", 0) == 0) {
        const std::string name = BlanksForUnderscores(words[at].substr(5));
        if (name.empty()) {
            error = "'name=' needs a text";
            return false;
        }
        filter.displayName = name;
        ++at;
    }
    // The index starts at 3 with at least three words present and moves only past words that
    // exist, so this unsigned subtraction cannot wrap. A command with no attribute words passes
    // and gives a filter that selects none.
    if (words.size() - at > kMaxFilterAttributes) {
        error = "a filter selects at most " + std::to_string(kMaxFilterAttributes) + " attributes";
        return false;
    }
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        // Without '=' the position is npos and substr takes the whole word. "Part_number=text"
        // splits into the name "Part number" and the type 4.
        const size_t equals = word.find('=');
        host::FilterAttribute attribute;
        attribute.name = BlanksForUnderscores(word.substr(0, equals));
        if (!IsAttributeName(attribute.name)) {
            error = "'" + word + "' is not an attribute name";
            return false;
        }
        if (equals != std::string::npos) {
            auto type = types.find(word.substr(equals + 1));
            // Types belong to part filters only, so any "=TYPE" on an instance attribute is
            // refused, even one the table knows. An attribute without a type keeps the default of
            // host::FilterAttribute.
            if (type == types.end() || filter.instanceAttributes) {
                error = "'" + word + "' has no type of a part filter (integer, real, date or text)";
                return false;
            }
            attribute.type = type->second;
        }
        filter.attributes.push_back(attribute);
    }
    return true;
}

std::string ViewerFiltersPath(const GUID& category) {
    namespace filters = hostapi::user_filters;
    // Only the secondary-object category leads to the earlier edition's path; any other category
    // gets the current one.
    if (category == kSecondaryObjectCategory)
        return filters::FiltersPath(filters::kEarlierRootVariable, filters::kEarlierDefaultRoot);
    return filters::FiltersPath(filters::kCurrentRootVariable, filters::kCurrentDefaultRoot);
}

LONG PlayFilterCommand(const host::UserFilter& filter, const std::string& filtersPath,
                       std::string& line) {
    // The line is filled in whether or not the write succeeds, so the caller can put the
    // registry's status into the account before it acts on a failure.
    const LONG status = host::WriteUserFilter(filtersPath, filter);
    line = std::string("host's filter editor writes the ") +
           (filter.instanceAttributes ? "instance" : "part") + "-attribute filter '" + filter.key +
           "' (\"" + filter.displayName + "\", " + std::to_string(filter.attributes.size()) +
           " attributes selected" +
           (filter.instanceAttributes ? "" : ", scope " + std::to_string(filter.scope)) +
           ") under HKEY_CURRENT_USER\\" + filtersPath + " -> " +
           (status == ERROR_SUCCESS ? "ERROR_SUCCESS" : "registry error " + std::to_string(status));
    return status;
}

}  // namespace hostapp
