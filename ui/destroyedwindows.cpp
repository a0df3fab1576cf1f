#include "ui/destroyedwindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

bool DestroyedWindowFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY)
        Destroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
    return false;
}

void DestroyedWindowFilter::Destroyed(quint32 window)
{
    // A window the program destroys itself has left its widget by now.
    QWidget* widget = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == window && w->isVisible())
            widget = w;
    if (!widget)
        return;
    // Closed once Qt is done with the X event, not from inside its handling.
    // Qt's requests on the gone window fail with BadWindow errors, which it
    // reports only in its debug log.
    QMetaObject::invokeMethod(
        qApp,
        [widget = QPointer<QWidget>(widget)] {
            if (!widget)
                return;
            if (QWidget* parent = widget->parentWidget()) {
                widget->close();
                // The window manager may have focused the parent while the
                // notice still blocked it, and Qt passed that focus on to
                // the notice's window, now gone.
                parent->activateWindow();
            } else {
                QApplication::closeAllWindows();
            }
        },
        Qt::QueuedConnection);
}
