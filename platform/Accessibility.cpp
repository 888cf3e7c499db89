/*
 * Gives Qt's accessibility layer the interfaces through which assistive tools read and set the
 * platform's controls. InstallAccessibleInterfaces stores the decimal separator and registers
 * PlatformControls as a factory; Qt then calls that with a class name and an object, and it picks
 * a wrapper or returns null. The wrappers keep no copy of a control's value: they read the widget
 * when asked, so answers follow its current state. NotifyDescriptionChanged is the opposite
 * direction, telling tools to ask again.
 */
#include "platform/Accessibility.h"

#include "platform/ImageHolder.h"
#include "platform/PaintBox.h"
#include "platform/PlacedAccessible.h"
#include "platform/ScaledFormAccessibility.h"
#include "platform/UpDown.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>
#include <QVariant>
#include <cmath>

namespace {

// The window's decimal separator, for the values the bars report.
char decimalSeparator = '.';

// A scroll bar that speaks in the units of the value it sets.
class ScrollBarAccessible : public PlacedWidgetAccessible, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(QScrollBar* bar)
        : PlacedWidgetAccessible(bar, QAccessible::ScrollBar) {}

    // Qt finds the value interface only through this call. The cast to the second base comes
    // before the conversion to void*, because that base lies at another address than the object's
    // start.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : PlacedWidgetAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        // A description set on the widget itself wins; the value with its unit only fills the gap.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return ShownText(Bar()->value());
        }
        return PlacedWidgetAccessible::text(t);
    }

    QVariant currentValue() const override { return Shown(Bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        // The inverse of Shown, rounded to the nearest position: with factor 1 and divisor 10, a
        // value of 3.04 gives 30.4 and so position 30. QScrollBar limits the result to its range.
        Bar()->setValue(static_cast<int>(std::lround(value.toDouble() * Divisor() / Factor())));
    }
    QVariant maximumValue() const override { return Shown(Bar()->maximum()); }
    QVariant minimumValue() const override { return Shown(Bar()->minimum()); }
    // The step can go through the same conversion as a position because Shown is a pure scaling
    // without an offset.
    QVariant minimumStepSize() const override { return Shown(Bar()->singleStep()); }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }

    double Factor() const { return PropertyOrOne("shownValueFactor"); }
    double Divisor() const { return PropertyOrOne("shownValueDivisor"); }
    double PropertyOrOne(const char* name) const {
        const QVariant value = Bar()->property(name);
        return value.isValid() ? value.toDouble() : 1.0;
    }

    // Divided last, so 30 / 10 is 3 exactly, as the simulation takes it.
    double Shown(int position) const { return position * Factor() / Divisor(); }

    QString ShownText(int position) const {
        const int decimals = Bar()->property("shownValueDecimals").toInt();
        // QString::number writes a point whatever the locale, so the replacement below always
        // finds it. With divisor 10, one decimal and a comma as separator, position 15 becomes
        // "1,5" before the suffix. Unset decimals read as 0.
        QString number = QString::number(Shown(position), 'f', decimals);
        number.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
        return number + Bar()->property("shownValueSuffix").toString();
    }
};

class UpDownAccessible : public PlacedWidgetAccessible, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown)
        : PlacedWidgetAccessible(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : PlacedWidgetAccessible::interface_cast(type);
    }

    QVariant currentValue() const override { return Arrows()->position(); }
    // Tools set the value as the user would, one arrow click at a time, so
    // the handlers run as for the user's clicks.
    void setCurrentValue(const QVariant& value) override {
        const int target = value.toInt();
        // The direction is chosen once. When the target equals the position this picks prevButton,
        // but the loop ends before clicking it.
        QString arrow = target > Arrows()->position() ? QStringLiteral("nextButton")
                                                      : QStringLiteral("prevButton");
        // Bounds the clicks: at one position per click, a range of 1 to 5 needs at most 4 from end
        // to end. It also ends the loop if a click's handlers keep moving the position elsewhere.
        for (int guard = Arrows()->maximum() - Arrows()->minimum(); guard > 0; --guard) {
            if (Arrows()->position() == target) {
                break;
            }
            const int before = Arrows()->position();
            if (auto* button = Arrows()->findChild<QAbstractButton*>(arrow)) {
                button->click();
            }
            // A click without effect means that no further one will help, as when the arrow is
            // missing or disabled or the end of the range is reached. A target beyond the range
            // therefore stops at its end.
            if (Arrows()->position() == before) {
                break;
            }
        }
    }
    QVariant maximumValue() const override { return Arrows()->maximum(); }
    QVariant minimumValue() const override { return Arrows()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDown* Arrows() const { return static_cast<UpDown*>(widget()); }
};

// A label named for what it shows ("Neigungswinkel in Grad") whose text
// ("= 9,09°") stays readable.
class NamedLabelAccessible : public PlacedTextAccessible {
public:
    explicit NamedLabelAccessible(QLabel* label)
        : PlacedTextAccessible(label, QAccessible::StaticText) {}

    // Both of the base's texts: the one overridden below and the text interface's.
    using PlacedTextAccessible::text;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return Text();
        }
        return PlacedTextAccessible::text(t);
    }

protected:
    // Read from the label on every call, so a changed caption needs no update here.
    QString Text() const override { return static_cast<QLabel*>(widget())->text(); }
};

class PaintBoxAccessible : public PlacedWidgetAccessible {
public:
    explicit PaintBoxAccessible(PaintBox* box)
        : PlacedWidgetAccessible(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        // Unlike the controls above, the paint box's own Description is used even if an accessible
        // description is set on the widget.
        if (t == QAccessible::Description) {
            return static_cast<PaintBox*>(widget())->Description();
        }
        return PlacedWidgetAccessible::text(t);
    }
};

// Qt asks with the object's most derived class name first and then with those of its base classes,
// until an interface comes back. The object is thus at least of the named class, which the static
// casts below rely on. Qt takes ownership of the returned interface.
QAccessibleInterface* PlatformControls(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return ScaledFormInterface(className, object);
    }
    if (className == QLatin1String("ScrollBar")) {
        return new ScrollBarAccessible(static_cast<QScrollBar*>(widget));
    }
    if (className == QLatin1String("UpDown")) {
        return new UpDownAccessible(static_cast<UpDown*>(widget));
    }
    if (className == QLatin1String("PaintBox")) {
        return new PaintBoxAccessible(static_cast<PaintBox*>(widget));
    }
    // A picture holder without a name holds what is only copied from, or
    // the chart's background behind the named chart.
    if (className == QLatin1String("ImageHolder") && !widget->accessibleName().isEmpty()) {
        return new PlacedWidgetAccessible(widget, QAccessible::Graphic);
    }
    // Checked before ScaledFormInterface, so a label with a name gets this wrapper whatever that
    // function would return for it.
    if (className == QLatin1String("QLabel") && !widget->accessibleName().isEmpty()) {
        return new NamedLabelAccessible(static_cast<QLabel*>(widget));
    }
    if (QAccessibleInterface* shown = ScaledFormInterface(className, object)) {
        return shown;
    }
    // Base class names are asked for too, so this also catches top-level widgets of derived
    // classes for which no earlier name gave an interface.
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    // Null passes the question on to Qt's other factories and the next base class.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces(char separator) {
    // Set before the factory is installed, so the first value a tool reads already has the right
    // separator.
    decimalSeparator = separator;
    QAccessible::installFactory(PlatformControls);
}

void NotifyDescriptionChanged(QWidget* widget) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The event can live on the stack, since updateAccessibility does not take ownership of it.
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
