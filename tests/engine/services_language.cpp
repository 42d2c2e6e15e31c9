// The device language from the locale environment.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/services/language.h"

// The last seven rows expect the fallback "en": an empty name, the C and POSIX locales, digits, a
// non-ASCII letter and a missing language part. "fil_PH" keeps three letters, so a code is not cut
// to two.
TEST(Language, LocaleNamesReduceToTheirLanguage) {
    struct Case {
        const char* raw;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "de"}, {"DE", "de"},        {"pt-BR", "pt"},     {"fr_CA", "fr"},  {"ja_JP.eucJP", "ja"},
        {"sr_RS@latin", "sr"}, {"zh_Hant_TW", "zh"}, {"fil_PH", "fil"},  {"", "en"},       {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},      {"12_34", "en"},    {"d\xc3\xa9", "en"}, {"_DE", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::normaliseLanguage(c.raw), c.code) << '"' << c.raw << '"';
}

// In the last row LC_ALL is "C", which counts as set: the search stops there and gives "en"
// although LANG names German.
TEST(Language, TheFirstSetVariableWins) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, "ko_KR", "ru_RU", "ko"},
        {"es_ES", "ko_KR", "ru_RU", "es"},
        {"", "", "ar_EG", "ar"},  // empty values count as unset
        {"C", nullptr, "de_DE", "en"},
    };
    for (const auto& c : cases) {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        const char* values[] = {c.all, c.messages, c.lang};
        // Null entries are unset explicitly, or a value from an earlier row would leak into this
        // one.
        for (int i = 0; i < 3; ++i) {
            if (values[i]) ::setenv(names[i], values[i], 1);
            else ::unsetenv(names[i]);
        }
        // Streaming a null char pointer is undefined, hence the placeholder.
        auto shown = [](const char* v) { return v ? v : "(unset)"; };
        EXPECT_EQ(eng::languageFromEnvironment(), c.code) << shown(c.all) << " / " << shown(c.messages) << " / " << shown(c.lang);
    }
}
