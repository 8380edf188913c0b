// SPDX-License-Identifier: MIT
#include "tools/realform/translation.h"

#ifdef REALFORM_GETTEXT
#include <langinfo.h>
#include <libintl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#elif defined(__EMSCRIPTEN__)
#include <functional>
#include <map>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

#include "tools/realform/carried_catalogue.h"
#endif

namespace realform {

#ifdef REALFORM_GETTEXT

namespace {

// The catalogues' folder: share/locale beside the executable's bin/, as
// in the installation and in the build; the installed folder when the
// executable's own path is unknown.
std::string locale_folder() {
    std::array<char, 4096> path;
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return REALFORM_LOCALE_DIR;
    std::string folder(path.data(), static_cast<std::size_t>(length));
    std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return REALFORM_LOCALE_DIR;
    folder.resize(slash + 1);
    return folder + REALFORM_LOCALE_FROM_BIN;
}

}  // namespace

const char* translated(const char* text) { return ::dgettext(REALFORM_TEXT_DOMAIN, text); }

void use_readers_language() {
    // LC_NUMERIC stays "C": a German locale's decimal comma must not reach
    // the "%g" form or any number realform reads or writes.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    // A statically linked program holds only the locale categories it
    // uses, and setlocale leaves out one it does not: asking for an item
    // of LC_MESSAGES links that category in.
    static_cast<void>(::nl_langinfo(YESEXPR));
    ::bindtextdomain(REALFORM_TEXT_DOMAIN, locale_folder().c_str());
}

#elif defined(__EMSCRIPTEN__)

namespace {

// The texts that the page has handed over, by the text as written.
std::map<std::string, std::string, std::less<> >& page_texts() {
    static std::map<std::string, std::string, std::less<> > texts;
    return texts;
}

}  // namespace

const char* translated(const char* text) {
    auto found = page_texts().find(std::string_view(text));
    return found != page_texts().end() ? found->second.c_str() : text;
}

void translate_as(const char* text, const char* translation) { page_texts()[text] = translation; }

void use_readers_language() {}

#elif defined(_WIN32)

namespace {

// The catalogue of the reader's language; none for English.
const carried_catalogue* readers_catalogue = nullptr;

}  // namespace

const char* translated(const char* text) {
    return readers_catalogue != nullptr ? carried_translation(*readers_catalogue, text) : text;
}

void use_readers_language() {
    // The language Windows shows its own texts in, for a reader who has set
    // none of gettext's variables, as nobody on Windows does.
    bool system_speaks_german = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_GERMAN;
    readers_catalogue = chosen_catalogue({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                          std::getenv("LANG"), system_speaks_german ? "de" : ""});
}

#else

const char* translated(const char* text) { return text; }

void use_readers_language() {}

#endif

std::size_t columns_of(std::string_view text) {
    std::size_t columns = 0;
    for (char c : text)
        if (!continues_a_character(c)) ++columns;
    return columns;
}

std::size_t bytes_of_columns(std::string_view text, std::size_t columns) {
    std::size_t bytes = 0;
    for (std::size_t taken = 0; bytes < text.size(); ++bytes) {
        if (!continues_a_character(text[bytes]) && taken++ == columns) break;
    }
    return bytes;
}

std::string said(const char* format, std::initializer_list<std::string_view> words) {
    std::string text;
    fill_in(format, words, [&text](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace realform
