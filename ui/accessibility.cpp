#include "ui/accessibility.h"

#include "ui/mainform.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace {

bool IsDisplay(const QString& objectName)
{
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (objectName == QLatin1String(DisplaySlotName(DisplaySlot(i))))
            return true;
    return false;
}

struct PaintedAreaSpec {
    QRect rect;
    QAccessible::Role role;
    const char* name;
};

constexpr std::array<PaintedAreaSpec, TStubwell::PaintedAreaCount> PaintedAreas{{
    {BoardRect, QAccessible::Graphic, "Ticket board"},
    {WinnersGraphRect, QAccessible::Chart, "Percent of Winning Tickets in the Box"},
    {ProfitGraphRect, QAccessible::Chart, "Profit Percentage"},
}};

// The board or a graph: it has no widget, so its interface holds on to the
// window and is owned by the window's interface.
class PaintedAccessible : public QAccessibleInterface {
public:
    PaintedAccessible(TStubwell* window, TStubwell::PaintedArea area) : window_(window), area_(area) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return Spec().role; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!window_)
            return {};
        if (t == QAccessible::Name)
            return QString::fromLatin1(Spec().name);
        if (t == QAccessible::Description)
            return window_->Description(area_);
        return {};
    }

    QRect rect() const override
    {
        if (!window_)
            return {};
        return {window_->mapToGlobal(Spec().rect.topLeft()), Spec().rect.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !window_ || !window_->isVisible();
        s.readOnly = true;
        return s;
    }

private:
    const PaintedAreaSpec& Spec() const { return PaintedAreas[int(area_)]; }

    QPointer<TStubwell> window_;
    TStubwell::PaintedArea area_;
};

// The window with the painted areas after its child widgets.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(TStubwell* window) : QAccessibleWidget(window, QAccessible::Window)
    {
        for (int i = 0; i < TStubwell::PaintedAreaCount; ++i) {
            auto* painted = new PaintedAccessible(window, TStubwell::PaintedArea(i));
            painted_[i] = painted;
            // Registered so that the accessibility cache hands out ids for it.
            ids_[i] = QAccessible::registerAccessibleInterface(painted);
        }
    }
    ~WindowAccessible() override
    {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + TStubwell::PaintedAreaCount; }

    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index >= widgets && index < widgets + TStubwell::PaintedAreaCount)
            return painted_[index - widgets];
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < TStubwell::PaintedAreaCount; ++i)
            if (child == painted_[i])
                return QAccessibleWidget::childCount() + i;
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < TStubwell::PaintedAreaCount; ++i)
            if (painted_[i]->rect().contains(x, y))
                return painted_[i];
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface* Painted(TStubwell::PaintedArea area) const { return painted_[int(area)]; }

private:
    std::array<QAccessibleInterface*, TStubwell::PaintedAreaCount> painted_{};
    std::array<QAccessible::Id, TStubwell::PaintedAreaCount> ids_{};
};

// A statistic display: named by its caption, its text is its value.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TStubwell::staticMetaObject.className()))
        return new WindowAccessible(static_cast<TStubwell*>(object));
    if (className == QLatin1String("QLabel") && qobject_cast<TStubwell*>(object->parent())
        && IsDisplay(object->objectName()))
        return new DisplayAccessible(static_cast<QLabel*>(object));
    return nullptr;
}


} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = (QAccessible::installFactory(AccessibleFactory), true);
    Q_UNUSED(installed);
}

void AnnounceDescriptionChange(TStubwell* window, TStubwell::PaintedArea area)
{
    if (auto* accessible = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window))) {
        QAccessibleEvent event(accessible->Painted(area), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
