#include "ui/playeraccessibility.h"

#include "front/playerlayout.h"

#include <QAccessibleWidget>
#include <QLabel>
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

// A caption or a figure among simulated players: the exact figure's name
// already holds both, so that a review of the view reads each row once.
class ReadWithItsRowAccessible : public QAccessibleWidget {
public:
    explicit ReadWithItsRowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }
};

bool ReadWithItsRow(const QObject* label)
{
    const QString name = label->objectName();
    for (std::size_t i = 0; i < FigureCaptionLabels.size(); ++i)
        if (name == QLatin1String(FigureCaptionLabels[i].name) || name == QLatin1String(SimulatedFigureLabels[i].name))
            return true;
    return false;
}

QAccessibleInterface* PlayerSideFactory(const QString& className, QObject* object)
{
    // A window of its own, as screen readers know windows, not a plain part.
    if (className == QLatin1String("TPlayerSide"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("PlayerChart"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    if (className == QLatin1String("QLabel") && object->parent()
        && object->parent()->metaObject()->className() == QLatin1String("TPlayerSide") && ReadWithItsRow(object))
        return new ReadWithItsRowAccessible(static_cast<QWidget*>(object));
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
