// SPDX-License-Identifier: MIT
// The catalogues carried in the program, as realform on Windows uses them:
// the table made from po/ at build time, found by a binary search, and the
// reader's language chosen from gettext's variables and the system's.
#include "tools/realform/carried_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const realform::carried_catalogue* german() {
    for (std::size_t i = 0; i < realform::carried_catalogue_count; ++i)
        if (std::strcmp(realform::carried_catalogues[i].language, "de") == 0) return &realform::carried_catalogues[i];
    return nullptr;
}

TEST(CarriedCatalogue, EachIsSortedAsTheSearchNeeds) {
    ASSERT_GT(realform::carried_catalogue_count, 0u);
    for (std::size_t i = 0; i < realform::carried_catalogue_count; ++i) {
        const realform::carried_catalogue& catalogue = realform::carried_catalogues[i];
        ASSERT_GT(catalogue.count, 0u) << catalogue.language;
        for (std::size_t e = 1; e < catalogue.count; ++e)
            EXPECT_LT(std::strcmp(catalogue.entries[e - 1].message, catalogue.entries[e].message), 0)
                << catalogue.language << ": " << catalogue.entries[e].message;
    }
}

TEST(CarriedCatalogue, EveryMessageIsFoundAsItsTranslation) {
    for (std::size_t i = 0; i < realform::carried_catalogue_count; ++i) {
        const realform::carried_catalogue& catalogue = realform::carried_catalogues[i];
        for (std::size_t e = 0; e < catalogue.count; ++e) {
            // A copy, so that the search compares the text, not the pointer.
            std::string message = catalogue.entries[e].message;
            EXPECT_STREQ(realform::carried_translation(catalogue, message.c_str()), catalogue.entries[e].translation);
        }
    }
}

TEST(CarriedCatalogue, GermanTranslatesTheLabelsAndLeavesAnUnknownText) {
    const realform::carried_catalogue* de = german();
    ASSERT_NE(de, nullptr);
    EXPECT_STREQ(realform::carried_translation(*de, "Stored"), "Gespeichert");
    EXPECT_STREQ(realform::carried_translation(*de, "unknown option %s"), "unbekannte Option %s");
    // Before the first entry, after the last, between two, and a prefix.
    for (const char* unknown : {"", " ", "\x7f", "zzz", "Store", "Storedx"}) {
        EXPECT_EQ(realform::carried_translation(*de, unknown), unknown) << unknown;
    }
}

struct choice_case {
    realform::language_settings settings;
    bool german;
};

TEST(CarriedCatalogue, TheReadersLanguageIsChosenAsGettextChoosesIt) {
    const choice_case cases[] = {
        // The first of LC_ALL, LC_MESSAGES and LANG that is set decides.
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8", ""}, true},
        {{nullptr, "de_DE.UTF-8", nullptr, nullptr, ""}, true},
        {{nullptr, nullptr, "de_AT", "C", ""}, true},
        {{nullptr, nullptr, "C", "de_DE.UTF-8", ""}, false},
        {{nullptr, "C", nullptr, "de_DE.UTF-8", ""}, false},
        {{nullptr, "POSIX", nullptr, nullptr, "de"}, false},
        {{nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, ""}, false},
        {{nullptr, nullptr, nullptr, "de", ""}, true},
        {{nullptr, nullptr, nullptr, "de-DE", ""}, true},
        {{nullptr, nullptr, nullptr, "dek", ""}, false},
        {{nullptr, nullptr, nullptr, "fr_FR.UTF-8", "de"}, false},
        // An empty variable is not set.
        {{"", "", "", "de_DE.UTF-8", ""}, true},
        // LANGUAGE before the others, but not in the C locale; a language
        // without a catalogue passes to the next.
        {{"de", "C", nullptr, nullptr, ""}, false},
        {{"en", nullptr, nullptr, "de_DE.UTF-8", ""}, false},
        {{"de", nullptr, nullptr, "C.UTF-8", ""}, true},
        {{"fr:de", nullptr, nullptr, "C.UTF-8", ""}, true},
        {{"fr:it", nullptr, nullptr, "de_DE.UTF-8", ""}, false},
        {{":de_CH", nullptr, nullptr, "en_GB", ""}, true},
        // None of the three set: LANGUAGE, or else the system's language.
        {{nullptr, nullptr, nullptr, nullptr, "de"}, true},
        {{nullptr, nullptr, nullptr, nullptr, ""}, false},
        {{"de", nullptr, nullptr, nullptr, ""}, true},
        {{"en", nullptr, nullptr, nullptr, "de"}, false},
    };
    for (const choice_case& c : cases) {
        const realform::language_settings& s = c.settings;
        auto shown = [](const char* v) { return v == nullptr ? std::string("unset") : '"' + std::string(v) + '"'; };
        EXPECT_EQ(realform::chosen_catalogue(s), c.german ? german() : nullptr)
            << "LANGUAGE " << shown(s.language_list) << ", LC_ALL " << shown(s.lc_all) << ", LC_MESSAGES "
            << shown(s.lc_messages) << ", LANG " << shown(s.lang) << ", system \"" << s.system_language << '"';
    }
}

}  // namespace
