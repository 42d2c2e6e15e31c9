// The device language, as a two-letter lower-case code.
#pragma once
#include <string>

namespace eng {

// From LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "de"); "en" when none is set.
std::string languageFromEnvironment();
// Normalises "de_DE.UTF-8", "DE", "pt-BR" to "de", "de", "pt". Anything that does not start
// with a two- or three-letter code ("", "C", "POSIX", "12") gives "en".
std::string normaliseLanguage(const std::string& raw);

}  // namespace eng
