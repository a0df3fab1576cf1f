/*
 * Gives screen readers what the window's widgets alone do not: the painted board and graphs,
 * captions tied to their displays, spoken announcements, and controls that count as disabled while
 * a modal window blocks them. Qt calls AccessibleFactory when it needs an interface for an object,
 * and the window's interface then creates its extra children, which point back to the window. The
 * functions at the end look that interface up again to send events through those children. The
 * factory has to be installed before the window is first queried, since Qt keeps the interface it
 * has made for an object.
 */
#include "ui/accessibility.h"

#include "front/layout.h"

#include "ui/mainform.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QScopedValueRollback>
#include <QWindow>

namespace {

// Where a display keeps the caption it is read with.
constexpr char CaptionProperty[] = "captionForScreenReaders";

// Goes by object name alone, so a label is only treated as a display if it carries the exact name
// of a slot.
bool IsDisplay(const QString& objectName)
{
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (objectName == QLatin1String(DisplaySlotName(DisplaySlot(i))))
            return true;
    return false;
}

// The rectangle is in layout coordinates; PaintedAccessible::rect maps it to the screen each time
// it is asked.
struct PaintedAreaSpec {
    QRect rect;
    QAccessible::Role role;
    Message name;
};

// The entries must stay in the order of TStubwell::PaintedArea, because Spec uses the enum value
// as the index.
constexpr std::array<PaintedAreaSpec, TStubwell::PaintedAreaCount> PaintedAreas{{
    {BoardRect, QAccessible::Graphic, BoardName},
    {WinnersGraphRect, QAccessible::Chart, WinnersGraphName},
    {ProfitGraphRect, QAccessible::Chart, ProfitGraphName},
}};

// One line of text that cannot be edited or selected. Screen readers review
// a window by the text of its parts, laid out where each character shows.
class LineText : public QAccessibleTextInterface {
public:
    // Read afresh on every call, so an offset is only good for as long as the text stays the same.
    virtual QString Line() const = 0;

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    int characterCount() const override { return int(Line().size()); }

    // A negative or too large end means the end of the line. For "Ok", (0, -1) gives "Ok", (1, 9)
    // gives "k", and (2, -1) gives nothing because the start is not before the end.
    QString text(int startOffset, int endOffset) const override
    {
        const QString line = Line();
        if (endOffset < 0 || endOffset > line.size())
            endOffset = int(line.size());
        return startOffset < 0 || startOffset >= endOffset ? QString() : line.mid(startOffset, endOffset - startOffset);
    }

    // Takes screen coordinates, as characterRect returns them. The first match wins, so in a
    // painted area, where the characters share one rectangle, the answer is 0; a point outside
    // gives -1.
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }

    // The whole line counts as one stretch with no attributes, which is why the range runs from 0
    // to the character count.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A part of the window with no widget of its own: it holds on to the window
// and is owned by the window's interface.
class WindowPart : public QAccessibleInterface {
public:
    explicit WindowPart(TStubwell* window) : window_(window) {}

    // The pointer clears itself when the window is destroyed, so a part that is still referred to
    // then reports itself invalid instead of reaching into a dead window.
    bool isValid() const override { return !window_.isNull(); }
    // With no object behind it, Qt cannot find a part by querying an object; WindowAccessible has
    // to register it by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<TStubwell> window_;
};

// The board or a graph. Its text is its name and what it shows now, so that
// reviewing the window line by line reads it where it is painted.
class PaintedAccessible : public WindowPart, public LineText {
public:
    PaintedAccessible(TStubwell* window, TStubwell::PaintedArea area) : WindowPart(window), area_(area) {}

    // The cast matters: with several base classes the returned void pointer must address the text
    // interface within this object, not the object's start.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QAccessible::Role role() const override { return Spec().role; }

    using LineText::text;
    // Declaring this overload would hide the one that takes two offsets, hence the using
    // declaration before it.
    QString text(QAccessible::Text t) const override
    {
        if (!window_)
            return {};
        if (t == QAccessible::Name)
            return Name();
        if (t == QAccessible::Description)
            return window_->Description(area_);
        return {};
    }

    QRect rect() const override
    {
        if (!window_)
            return {};
        // The mapped area is relative to the window, so only its corner needs moving to screen
        // coordinates; the size already fits the window's present scale.
        const QRect area = window_->MapAreaFromLayout(Spec().rect);
        return {window_->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !window_ || !window_->isVisible();
        s.readOnly = true;
        return s;
    }

    QString Line() const override
    {
        // Both texts go in through a single arg call, so a percent sign with a digit in the name
        // could not be mistaken for the place of the description.
        return window_ ? QStringLiteral("%1: %2").arg(Name(), window_->Description(area_)) : QString();
    }

    // The words are not laid out on the picture: each character covers it all.
    QRect characterRect(int offset) const override
    {
        return offset >= 0 && offset < characterCount() ? rect() : QRect();
    }

private:
    const PaintedAreaSpec& Spec() const { return PaintedAreas[int(area_)]; }
    QString Name() const
    {
        const std::string_view name = Spec().name;
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

    TStubwell::PaintedArea area_;
};

// What screen readers are told without the focus moving: a notification
// whose name is the message, shown anew for every message. It has no size,
// so that a review of the window passes it by.
class AnnouncementAccessible : public WindowPart {
public:
    using WindowPart::WindowPart;

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? message_ : QString(); }
    QRect rect() const override { return {}; }

    // Invisible until the first message, which matches Say sending no hide event for that one.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = message_.isEmpty() || !window_ || !window_->isVisible();
        s.readOnly = true;
        return s;
    }

    void Say(const QString& message)
    {
        // Readers speak a notification when it shows, so it hides first.
        if (!message_.isEmpty())
            Send(QAccessible::ObjectHide);
        // The text changes between the hide and the show: the hide still belongs to the old
        // message, and a reader that asks for the name on either of the next two events gets the
        // new one. The same message twice runs through the whole sequence again.
        message_ = message;
        Send(QAccessible::NameChanged);
        Send(QAccessible::ObjectShow);
    }

private:
    void Send(QAccessible::Event type)
    {
        // Built from the interface, since object() is null and there is no QObject to name as the
        // source.
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }

    QString message_;
};

// The window with the painted areas and the announcement after its child
// widgets.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(TStubwell* window) : QAccessibleWidget(window, QAccessible::Window)
    {
        // Fills the slots in enum order, on which Painted and child rely; the announcement takes
        // the last slot.
        for (int i = 0; i < TStubwell::PaintedAreaCount; ++i)
            parts_[i] = new PaintedAccessible(window, TStubwell::PaintedArea(i));
        announcement_ = new AnnouncementAccessible(window);
        parts_.back() = announcement_;
        // Registered so that the accessibility cache hands out ids for them.
        for (int i = 0; i < PartCount; ++i)
            ids_[i] = QAccessible::registerAccessibleInterface(parts_[i]);
    }
    ~WindowAccessible() override
    {
        // Registering handed the parts over to Qt's accessibility cache. Removing them by id also
        // deletes them, so they must not be deleted through parts_ as well.
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + PartCount; }

    QAccessibleInterface* child(int index) const override
    {
        // The widget count is read each time, as it may change. With 20 child widgets, indexes 20
        // to 22 are the painted areas and 23 is the announcement.
        const int widgets = QAccessibleWidget::childCount();
        if (index >= widgets && index < widgets + PartCount)
            return parts_[index - widgets];
        return QAccessibleWidget::child(index);
    }

    // Has to remain the exact inverse of child, or readers that step from one sibling to the next
    // lose their place.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < PartCount; ++i)
            if (child == parts_[i])
                return QAccessibleWidget::childCount() + i;
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Painted areas are tried first, because the base class only knows child widgets and would
        // not find them. The announcement is left out, having no area to hit.
        for (int i = 0; i < TStubwell::PaintedAreaCount; ++i)
            if (parts_[i]->rect().contains(x, y))
                return parts_[i];
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface* Painted(TStubwell::PaintedArea area) const { return parts_[int(area)]; }
    AnnouncementAccessible* Announcement() const { return announcement_; }

private:
    // One more than the painted areas, for the announcement.
    static constexpr int PartCount = TStubwell::PaintedAreaCount + 1;
    std::array<QAccessibleInterface*, PartCount> parts_{};
    std::array<QAccessible::Id, PartCount> ids_{};
    AnnouncementAccessible* announcement_ = nullptr;
};

// A statistic display or the outcome line: named by its text like any label,
// labelled by its caption, and read as text where it shows.
class DisplayAccessible : public QAccessibleWidget, public LineText {
public:
    explicit DisplayAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using LineText::text;
    QString text(QAccessible::Text t) const override
    {
        // The general widget interface does not know about a label's text, so the name is supplied
        // here.
        if (t == QAccessible::Name)
            return Label()->text();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // Set by SetCaption. A display without a caption has no such property, the value comes out
        // null, and no relation is added. The match argument is a set of flags, so the label
        // relation is only given when asked for.
        auto* caption = Label()->property(CaptionProperty).value<QObject*>();
        if (caption && (match & QAccessible::Label))
            found.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
        return found;
    }

    QString Line() const override { return Label()->text(); }

    QRect characterRect(int offset) const override
    {
        const QLabel* label = Label();
        const QString line = label->text();
        if (offset < 0 || offset >= line.size())
            return {};
        const QFontMetrics metrics = label->fontMetrics();
        // Finds where the label draws its line: a box of the text's size, placed in the contents
        // rectangle by the label's own alignment and direction.
        const QRect box = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                              QSize(metrics.horizontalAdvance(line), metrics.height()),
                                              label->contentsRect());
        // Measures the line up to the character and up to just after it, so spacing between
        // neighbours is counted. If the prefixes of "86" measure 0, 7 and 13 pixels, the "6"
        // starts 7 pixels into the box and is 6 wide.
        const int left = metrics.horizontalAdvance(line.left(offset));
        const int right = metrics.horizontalAdvance(line.left(offset + 1));
        return {label->mapToGlobal(QPoint(box.left() + left, box.top())), QSize(right - left, box.height())};
    }

private:
    const QLabel* Label() const { return static_cast<const QLabel*>(widget()); }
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
    // Shared with AccessibleFactory, which returns null for these controls while it is set.
    static inline bool standingAside = false;

    explicit BlockedControlAccessible(QWidget* control) : control_(control)
    {
        // Without the flag the query below would come back to the factory, which would build
        // another of these objects, and so on without end. The rollback restores the old value
        // when the constructor returns.
        const QScopedValueRollback aside(standingAside, true);
        standard_ = QAccessible::queryAccessibleInterface(control);
        // Lets eventFilter see the control's blocked and unblocked events, which is why this class
        // is also a QObject.
        control->installEventFilter(this);
    }
    ~BlockedControlAccessible() override
    {
        // The query in the constructor left the standard interface in Qt's cache, so it is removed
        // there by its id, which deletes it too.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(standard_));
    }

    // The control is tested first, so the standard interface is not asked once its widget has
    // gone.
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
        // Blocking only adds to the state: a control that is disabled in its own right stays so
        // when no modal window is open.
        s.disabled = s.disabled || Blocked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Actions and values are offered only if the standard interface has them. The forwarding
        // methods below depend on this, as they use actionInterface() and valueInterface() without
        // testing for null.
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
    // A blocked action is dropped silently; names, descriptions and key bindings can still be
    // read.
    void doAction(const QString& name) override
    {
        if (!Blocked())
            standard_->actionInterface()->doAction(name);
    }

    QVariant currentValue() const override { return standard_->valueInterface()->currentValue(); }
    QVariant maximumValue() const override { return standard_->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return standard_->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return standard_->valueInterface()->minimumStepSize(); }
    // Follows the same rule as doAction: the value stays readable while blocked, but cannot be
    // set.
    void setCurrentValue(const QVariant& value) override
    {
        if (!Blocked())
            standard_->valueInterface()->setCurrentValue(value);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The flag in the event says which part of the state changed, not its new value, so
        // blocking and unblocking send the same event and the reader calls state() for the result.
        // Returning false lets the control handle the event as usual.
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
        // A control inside the modal window itself is not blocked, and without a modal window none
        // is.
        return modal && control_ && modal != control_->window()->windowHandle();
    }

    QPointer<QWidget> control_;
    QAccessibleInterface* standard_ = nullptr;
};

// Qt calls this with the object's class name and then with those of its base classes until an
// interface is made. Null means this factory has nothing to offer and the search goes on.
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TStubwell::staticMetaObject.className()))
        return new WindowAccessible(static_cast<TStubwell*>(object));
    // Only labels directly on the window that bear a display's name are taken; other labels keep
    // Qt's own interface.
    if (className == QLatin1String("QLabel") && qobject_cast<TStubwell*>(object->parent())
        && IsDisplay(object->objectName()))
        return new DisplayAccessible(static_cast<QLabel*>(object));
    if ((className == QLatin1String("GlyphButton") || className == QLatin1String("TrackBar"))
        && !BlockedControlAccessible::standingAside)
        return new BlockedControlAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

WindowAccessible* AccessibleWindow(TStubwell* window)
{
    // Gives null if the window has no interface or one that this factory did not make, so callers
    // must test the result.
    return dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
}

} // namespace

void InstallWindowAccessibility()
{
    // The static's initialiser runs once, so calling this again does not install the factory a
    // second time.
    static const bool installed = (QAccessible::installFactory(AccessibleFactory), true);
    Q_UNUSED(installed);
}

void SetCaption(QLabel* display, QLabel* caption)
{
    // Stored as a plain QObject pointer, the exact type relations reads back; the property does
    // not keep the caption alive.
    display->setProperty(CaptionProperty, QVariant::fromValue<QObject*>(caption));
}

// The event carries no text: readers come back for the description, which the window works out
// then. Call this once the window already gives the new one.
void AnnounceDescriptionChange(TStubwell* window, TStubwell::PaintedArea area)
{
    if (WindowAccessible* accessible = AccessibleWindow(window)) {
        QAccessibleEvent event(accessible->Painted(area), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Stops early when no assistive technology is active, so no interface is built just to hold an
// unheard message.
void Announce(TStubwell* window, const QString& text)
{
    // A run that outlives its window has no one left to tell.
    if (!QAccessible::isActive() || !window->isVisible())
        return;
    if (WindowAccessible* accessible = AccessibleWindow(window))
        accessible->Announcement()->Say(text);
}
