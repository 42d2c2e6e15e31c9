// The device language on desktop: the locale environment, reduced to a language code.
#include "engine/services/language.h"

#include <cstdlib>

namespace eng {

std::string normaliseLanguage(const std::string& raw) {
    // The language is what comes before the territory, codeset or modifier.
    std::string code;
    for (char c : raw) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "en";
        code += c;
    }
    // Two letters (or the three-letter codes of the larger list); "C", "POSIX" and the like
    // name no language.
    if (code.size() < 2 || code.size() > 3) return "en";
    return code;
}

std::string languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return normaliseLanguage(v);
    }
    return "en";
}

}  // namespace eng
