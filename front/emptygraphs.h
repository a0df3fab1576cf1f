#pragma once

#include "front/graphs.h"

// The two graphs before the first sale: background, axis texts and lines as
// the desktop window draws them. The window draws its own; the page's build
// compiles these from the source that stubwell_webassets writes, since a
// browser's text rendering cannot give the same pixels.
Pixels EmptyGraph(GraphKind kind);
