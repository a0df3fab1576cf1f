#pragma once

#include "ui/mainform.h"

class QLabel;

// Screen readers get the board and the graphs, which are painted rather than
// widgets, as extra children of the window, and read each display's text
// together with the caption beside it.
void InstallWindowAccessibility();

// The caption a screen reader reads before the display's figure.
void SetCaption(QLabel* display, QLabel* caption);

void AnnounceDescriptionChange(TStubwell* window, TStubwell::PaintedArea area);

// Has screen readers say text now, wherever the focus is, and leaves the
// focus there.
void Announce(TStubwell* window, const QString& text);
