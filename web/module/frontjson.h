#pragma once

#include <string>

// The layout and fixed texts that the desktop window and the page share, as
// one JSON object for the page to build itself from.
std::string FrontJson();
