#pragma once

#include <string_view>

// The language a program started with this environment shows, as gettext
// decides it: the locale of messages is the first set of LC_ALL,
// LC_MESSAGES and LANG; a C or POSIX one (or none) gives English whatever
// LANGUAGE says; otherwise each entry of LANGUAGE's colon-separated list,
// else the locale itself, is tried in turn ("fr_CA.UTF-8" as "fr_CA", then
// "fr"), and the first with a catalogue is taken. English is the program's
// own language, so an English entry ends the search with English, as does
// a list with no language that has a catalogue. A null pointer is an unset
// variable.
std::string_view LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang);
