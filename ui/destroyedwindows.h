#pragma once

#include <QAbstractNativeEventFilter>

// On X11 another client can destroy one of the program's windows outright
// (xdotool windowclose, a tool killing windows), which is not a close request:
// Qt takes no notice, so a notice would leave its modal loop waiting for ever
// and a main window the process running without a window. This filter closes
// such a window as if the user had: a notice is dismissed, and the main
// window closes with every other, which ends the program.
class DestroyedWindowFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    static void Destroyed(quint32 window);
};
