#pragma once

#include "core/catalogue.h"

// The texts boot.js shows before the module has loaded, or in its place
// when it cannot load. They are here so that xgettext finds them;
// web/tools/boottexts.py writes every language's into boot.js at build time.
inline constexpr Message BootTexts[] = {
    N_("Loading Stubwell Prize…"),
    // TRANSLATORS: shown by index.html opened from disk; stubwell-prize.html
    // is the name of a file, kept as it is.
    N_("Opened from disk, this page cannot load its other files, which browsers allow only to a page that a web server sends. "
       "Open stubwell-prize.html instead, in the same folder: it holds the whole of Stubwell Prize in one file."),
    N_("Stubwell Prize needs WebAssembly, which this browser does not have or has turned off."),
    N_("Stubwell Prize could not be loaded. Check the connection and reload the page."),
};
