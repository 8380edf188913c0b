// SPDX-License-Identifier: MIT
#include "tools/realform/carried_catalogue.h"

#include <algorithm>
#include <cstring>

namespace realform {

// Finds a text's translation by binary search, and picks the table to search from the reader's
// settings. chosen_catalogue narrows the settings to a list or a single locale, and both end in
// catalogue_of, which compares bare language names. Its result may be null, so it needs a check
// before carried_translation, which takes a reference.
const char* carried_translation(const carried_catalogue& catalogue, const char* text) {
    const catalogue_entry* end = catalogue.entries + catalogue.count;
    const catalogue_entry* found = std::lower_bound(
        catalogue.entries, end, text,
        [](const catalogue_entry& entry, const char* wanted) { return std::strcmp(entry.message, wanted) < 0; });
    // The search yields the first message not below the text, perhaps the end or another message,
    // hence both tests. The fallback is the caller's own pointer.
    return found != end && std::strcmp(found->message, text) == 0 ? found->translation : text;
}

namespace {

bool is_set(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

// "de_DE.UTF-8", "de-DE" and "de" all name the language "de".
std::string_view language_of(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@-")); }

const carried_catalogue* catalogue_of(std::string_view locale) {
    std::string_view language = language_of(locale);
    if (language.empty()) return nullptr;
    for (std::size_t i = 0; i < carried_catalogue_count; ++i)
        if (language == carried_catalogues[i].language) return &carried_catalogues[i];
    return nullptr;
}

// The first language of a list such as "fr:de" that has a catalogue; as
// with gettext, a language without one ("en" too) passes to the next.
const carried_catalogue* first_in_list(std::string_view list) {
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        if (const carried_catalogue* found = catalogue_of(list.substr(0, colon))) return found;
        // Without a colon the whole rest goes, which ends the loop. An empty item, as in "fr::de",
        // finds no catalogue and is passed over.
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return nullptr;
}

}  // namespace

const carried_catalogue* chosen_catalogue(const language_settings& settings) {
    const char* locale = is_set(settings.lc_all)        ? settings.lc_all
                         : is_set(settings.lc_messages) ? settings.lc_messages
                         : is_set(settings.lang)        ? settings.lang
                                                        : nullptr;
    if (locale != nullptr && (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)) return nullptr;
    // A set list is final: when none of its languages has a catalogue, the locale is not tried.
    if (is_set(settings.language_list)) return first_in_list(settings.language_list);
    return catalogue_of(locale != nullptr ? std::string_view(locale) : settings.system_language);
}

}  // namespace realform
