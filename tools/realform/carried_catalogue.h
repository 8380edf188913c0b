// SPDX-License-Identifier: MIT
// realform's catalogues carried in the program, for a system without
// gettext (Windows): a table of each language's translations, made at
// build time from po/LANGUAGE.po by tools/po_to_cpp.py, and the reader's
// language chosen from the same variables that gettext reads, with the
// system's own display language where none of them is set.
#pragma once

#include <cstddef>
#include <string_view>

namespace realform {

struct catalogue_entry {
    const char* message;
    const char* translation;
};

// One language's translations, sorted by message as strcmp orders them.
struct carried_catalogue {
    const char* language;
    const catalogue_entry* entries;
    std::size_t count;
};

// Every carried catalogue (the generated table).
extern const carried_catalogue carried_catalogues[];
extern const std::size_t carried_catalogue_count;

// The catalogue's translation of the text; the text itself without one.
const char* carried_translation(const carried_catalogue& catalogue, const char* text);

// What decides the reader's language: the variables LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (null where unset), and the language the system
// shows its own texts in ("de"; empty when it is not one realform speaks).
struct language_settings {
    const char* language_list;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    std::string_view system_language;
};

// The catalogue of the reader's language, chosen as gettext chooses: the
// first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; in
// the C locale every text stays English, otherwise LANGUAGE, where set,
// lists the languages to try in turn, else the locale's own language is
// the one. Where none of the three is set, LANGUAGE or else the system's
// language decides. A language is the letters before "_", ".", "@" or "-"
// ("de_DE.UTF-8" is "de"). Null for English.
const carried_catalogue* chosen_catalogue(const language_settings& settings);

}  // namespace realform
