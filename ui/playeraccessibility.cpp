#include "ui/playeraccessibility.h"

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

constexpr char AnnouncementName[] = "Announcement";

// Readers speak a notification as it shows, with its name as the message.
// It has no size, so that a review of the window passes it by.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QRect rect() const override { return {}; }
};

QAccessibleInterface* PlayerSideFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("PlayerChart"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(AnnouncementName)
        && object->parent() && static_cast<QWidget*>(object->parent())->isWindow())
        return new AnnouncementAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallPlayerSideAccessibility()
{
    static const bool installed = (QAccessible::installFactory(PlayerSideFactory), true);
    Q_UNUSED(installed);
}

QWidget* NewAnnouncement(QWidget* window)
{
    auto* announcement = new QWidget(window);
    announcement->setObjectName(QLatin1String(AnnouncementName));
    announcement->setGeometry(0, 0, 0, 0);
    announcement->hide();
    return announcement;
}

void SayAnnouncement(QWidget* announcement, const QString& text)
{
    if (!QAccessible::isActive() || !announcement->window()->isVisible())
        return;
    announcement->hide();
    announcement->setAccessibleName(text);
    announcement->show();
}
