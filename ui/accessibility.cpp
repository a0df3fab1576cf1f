#include "ui/accessibility.h"

#include "ui/mainform.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWindow>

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

// A control of a window that a modal notice blocks: it tells screen readers
// it is insensitive and refuses their actions, yet looks as it always does
// (disabling it would grey it and move the focus). Everything else comes
// from Qt's own interface for the control, made while the factory stands
// aside.
class BlockedControlAccessible : public QObject,
                                 public QAccessibleInterface,
                                 public QAccessibleActionInterface,
                                 public QAccessibleValueInterface {
public:
    static inline bool standingAside = false;

    explicit BlockedControlAccessible(QWidget* control) : control_(control)
    {
        const QScopedValueRollback aside(standingAside, true);
        standard_ = QAccessible::queryAccessibleInterface(control);
        control->installEventFilter(this);
    }
    ~BlockedControlAccessible() override
    {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(standard_));
    }

    bool isValid() const override { return control_ && standard_->isValid(); }
    QObject* object() const override { return control_; }
    QWindow* window() const override { return standard_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return standard_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return standard_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return standard_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return standard_->parent(); }
    QAccessibleInterface* child(int index) const override { return standard_->child(index); }
    int childCount() const override { return standard_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return standard_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return standard_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { standard_->setText(t, text); }
    QRect rect() const override { return standard_->rect(); }
    QAccessible::Role role() const override { return standard_->role(); }
    QColor foregroundColor() const override { return standard_->foregroundColor(); }
    QColor backgroundColor() const override { return standard_->backgroundColor(); }

    QAccessible::State state() const override
    {
        QAccessible::State s = standard_->state();
        s.disabled = s.disabled || Blocked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface && standard_->actionInterface())
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::ValueInterface && standard_->valueInterface())
            return static_cast<QAccessibleValueInterface*>(this);
        return standard_->interface_cast(t);
    }

    QStringList actionNames() const override { return standard_->actionInterface()->actionNames(); }
    QString localizedActionName(const QString& name) const override
    {
        return standard_->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return standard_->actionInterface()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return standard_->actionInterface()->keyBindingsForAction(name);
    }
    void doAction(const QString& name) override
    {
        if (!Blocked())
            standard_->actionInterface()->doAction(name);
    }

    QVariant currentValue() const override { return standard_->valueInterface()->currentValue(); }
    QVariant maximumValue() const override { return standard_->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return standard_->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return standard_->valueInterface()->minimumStepSize(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (!Blocked())
            standard_->valueInterface()->setCurrentValue(value);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent stateChange(control_, changed);
            QAccessible::updateAccessibility(&stateChange);
        }
        return false;
    }

private:
    bool Blocked() const
    {
        const QWindow* modal = QGuiApplication::modalWindow();
        return modal && control_ && modal != control_->window()->windowHandle();
    }

    QPointer<QWidget> control_;
    QAccessibleInterface* standard_ = nullptr;
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TStubwell::staticMetaObject.className()))
        return new WindowAccessible(static_cast<TStubwell*>(object));
    if (className == QLatin1String("QLabel") && qobject_cast<TStubwell*>(object->parent())
        && IsDisplay(object->objectName()))
        return new DisplayAccessible(static_cast<QLabel*>(object));
    if ((className == QLatin1String("GlyphButton") || className == QLatin1String("TrackBar"))
        && !BlockedControlAccessible::standingAside)
        return new BlockedControlAccessible(static_cast<QWidget*>(object));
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
