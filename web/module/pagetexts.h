#pragma once

#include "core/catalogue.h"

// The texts boot.js shows before the module has loaded, or in its place
// when it cannot load. They are here so that xgettext finds them;
// web/tools/boottexts.py writes every language's into boot.js at build time.
inline constexpr Message BootTexts[] = {
    N_("Loading Stubwell Prize…"),
    // TRANSLATORS: ./run.sh --web is a command, kept as it is.
    N_("Stubwell Prize cannot run from a file opened in the browser, which refuses to load its WebAssembly that way. "
       "Serve the folder from a web server instead, for example with ./run.sh --web, and open the address it prints."),
    N_("Stubwell Prize needs WebAssembly, which this browser does not have or has turned off."),
    N_("Stubwell Prize could not be loaded. Check the connection and reload the page."),
};
