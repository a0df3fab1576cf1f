#pragma once

#include "ui/mainform.h"

// Screen readers get the board and the graphs, which are painted rather than
// widgets, as extra children of the window, and read each display's text as
// its value.
void InstallWindowAccessibility();

void AnnounceDescriptionChange(TStubwell* window, TStubwell::PaintedArea area);
