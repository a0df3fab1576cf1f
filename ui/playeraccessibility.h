#pragma once

class QString;
class QWidget;

// Screen readers get the player's side as a window and its chart as a
// chart, named and described by its text equivalent, and hear what the view
// announces without the focus moving.
void InstallPlayerSideAccessibility();

// A widget of no size whose only part is to be announced: made hidden.
QWidget* NewAnnouncement(QWidget* window);

// Has screen readers say text now, wherever the focus is, and leaves the
// focus there.
void SayAnnouncement(QWidget* announcement, const QString& text);
