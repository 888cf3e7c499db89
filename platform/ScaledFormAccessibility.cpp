/*
 * Builds the accessibility tree for a form embedded in a graphics view: application, view window,
 * form pane, then the form's controls. ScaledFormInterface chooses the interface for an object by
 * asking ViewShowing whether its window is embedded at that moment. Qt caches the interface it is
 * given, so RenewAccessibleInterfaces has to run after each embedding or release, or the old
 * choice stays in use. The interfaces keep no state of their own: they read the widgets and the
 * scene at each call.
 */
#include "platform/ScaledFormAccessibility.h"

#include "platform/PlacedAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

namespace {

// The forms a view shows: the windows embedded in its scene.
QList<QWidget*> FormsShownBy(const QGraphicsView& view) {
    QList<QWidget*> forms;
    if (view.scene() == nullptr) {
        return forms;
    }
    // Bottom of the stacking order first; this order gives the forms their child indexes.
    for (QGraphicsItem* item : view.scene()->items(Qt::AscendingOrder)) {
        // Makes the static_cast below valid, since only a QGraphicsWidget answers true here.
        if (item->isWidget()) {
            auto* proxy = qobject_cast<QGraphicsProxyWidget*>(static_cast<QGraphicsWidget*>(item));
            if (proxy != nullptr && proxy->widget() != nullptr && proxy->widget()->isWindow()) {
                forms.append(proxy->widget());
            }
        }
    }
    return forms;
}

// The view's window: its children are the forms it shows, not its viewport.
class ScaledViewAccessible : public QAccessibleWidget {
public:
    // Keeps Qt's own rectangle, because the view is a real window at its true size; only what it
    // shows needs mapping.
    explicit ScaledViewAccessible(QGraphicsView* view)
        : QAccessibleWidget(view, QAccessible::Window) {}

    int childCount() const override { return int(Forms().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> forms = Forms();
        return index >= 0 && index < forms.size()
                   ? QAccessible::queryAccessibleInterface(forms[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A child whose object is no widget casts to nullptr, which the list never holds, so the
        // result is -1.
        return child != nullptr ? int(Forms().indexOf(qobject_cast<QWidget*>(child->object())))
                                : -1;
    }
    QAccessibleInterface* focusChild() const override {
        for (QWidget* form : Forms()) {
            // focusWidget() is the form's own record of its focused control and does not depend on
            // the form being the active window. With several forms the lowest in the stack that
            // has one wins.
            if (QWidget* focus = form->focusWidget()) {
                return QAccessible::queryAccessibleInterface(focus);
            }
        }
        return nullptr;
    }

private:
    QList<QWidget*> Forms() const { return FormsShownBy(*static_cast<QGraphicsView*>(widget())); }
};

// The top-level windows, without the forms a view shows: those are the
// view's children.
class ApplicationAccessible : public QAccessibleObject {
public:
    ApplicationAccessible() : QAccessibleObject(qApp) {}

    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return int(Windows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> windows = Windows();
        return index >= 0 && index < windows.size() ? windows[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares pointers, which works because Qt hands out the same cached interface for an
        // object until it is deleted. The const_cast only fits the list's element type; nothing is
        // changed through it.
        return int(Windows().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* focusChild() const override {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus != nullptr ? focus->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return QGuiApplication::applicationName();
        case QAccessible::Description:
            return QGuiApplication::applicationFilePath();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    // Collected anew at each call, so an index is good only until a window opens or closes.
    static QList<QAccessibleInterface*> Windows() {
        QList<QAccessibleInterface*> windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop) {
                continue;
            }
            QAccessibleInterface* root = window->accessibleRoot();
            if (root == nullptr || root->object() == nullptr) {
                continue;
            }
            const auto* widget = qobject_cast<const QWidget*>(root->object());
            // A root that is no widget cannot be embedded in a view, so it stays in the list.
            if (widget == nullptr || ViewShowing(*widget) == nullptr) {
                windows.append(root);
            }
        }
        return windows;
    }
};

// A form shown in a view: a pane of the view's window.
class ShownFormAccessible : public PlacedWidgetAccessible {
public:
    explicit ShownFormAccessible(QWidget* form) : PlacedWidgetAccessible(form, QAccessible::Pane) {}

    // Mirrors the view's child list, so that walking up from a form leads to the window that lists
    // it. Once the form has left the view, Qt's usual parent is given.
    QAccessibleInterface* parent() const override {
        QGraphicsView* view = ViewShowing(*widget());
        return view != nullptr ? QAccessible::queryAccessibleInterface(view->window())
                               : PlacedWidgetAccessible::parent();
    }
};

// Drops an ampersand and keeps the character after it, whatever it is: "&Save && Exit" becomes
// "Save & Exit". An ampersand at the very end has nothing to mark and stays.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Takes the place of Qt's own button interface, so name, checked state and actions have to be
// supplied here. The constructor accepts only a QAbstractButton, which is what makes the cast in
// Button() valid.
class ButtonAccessible : public PlacedWidgetAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : PlacedWidgetAccessible(button, RoleOf(*button)) {}

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget takes precedence over its caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return WithoutMnemonic(Button()->text());
        }
        return PlacedWidgetAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = PlacedWidgetAccessible::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(Button())) {
            state.defaultButton = push->isDefault();
        }
        return state;
    }
    QStringList actionNames() const override {
        QStringList names = PlacedWidgetAccessible::actionNames();
        if (Button()->isEnabled()) {
            // Put first, ahead of the base's actions; a disabled button does not offer it.
            names.prepend(Button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names;
    }
    void doAction(const QString& action) override {
        // Either name clicks, whether or not the button is checkable. click() emits the same
        // signals as a user's press, so the program reacts as usual.
        if (Button()->isEnabled() && (action == pressAction() || action == toggleAction())) {
            Button()->click();
            return;
        }
        PlacedWidgetAccessible::doAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    // Static because it runs while the base is still being constructed, before widget() can be
    // used.
    static QAccessible::Role RoleOf(const QAbstractButton& button) {
        if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
            return QAccessible::RadioButton;
        }
        if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
            return QAccessible::CheckBox;
        }
        return QAccessible::Button;
    }
};

// Opens the text interface to editing: selection and caret, fixed in the base, are passed on to
// the line edit here.
class LineEditAccessible : public PlacedTextAccessible {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : PlacedTextAccessible(edit, QAccessible::EditableText) {}

    // Both of the base's texts: the one overridden below and the text interface's.
    using PlacedTextAccessible::text;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Text();
        }
        return PlacedTextAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = PlacedTextAccessible::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        PlacedTextAccessible::selection(index, startOffset, endOffset);
        // A line edit has at most one selection, so only index 0 can name it; otherwise the
        // offsets stay as the base left them.
        if (index == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // Replaces the present selection, as there is no second one to add.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int /*index*/) override { Edit()->deselect(); }
    void setSelection(int /*index*/, int startOffset, int endOffset) override {
        // Tools give start and end, QLineEdit wants start and length: offsets 2 and 5 become
        // setSelection(2, 3).
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

protected:
    // Serves the Value text above and the base's characterCount().
    QString Text() const override { return Edit()->text(); }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

// A label without a name of its own is named by its text.
class LabelAccessible : public PlacedWidgetAccessible {
public:
    explicit LabelAccessible(QLabel* label)
        : PlacedWidgetAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return PlacedWidgetAccessible::text(t);
    }
};

// Goes by Qt base class, so the program's own subclasses, RadioButton for one, are matched too.
// Never returns nullptr; Qt's cache takes ownership of the result.
QAccessibleInterface* ControlInShownForm(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return new ButtonAccessible(button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return new LineEditAccessible(edit);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return new LabelAccessible(label);
    }
    // Panels and frame lines.
    return new PlacedWidgetAccessible(widget, widget->findChildren<QWidget*>().isEmpty()
                                                  ? QAccessible::Client
                                                  : QAccessible::Pane);
}

} // namespace

// Returning nullptr leaves the object to the other factories and Qt's own interfaces, so widgets
// in ordinary windows are unaffected.
QAccessibleInterface* ScaledFormInterface(const QString& /*className*/, QObject* object) {
    if (object == qApp) {
        return new ApplicationAccessible;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // Tested before the embedding check, which the view itself would fail, being shown by no other
    // view. A view that is merely a child widget is not treated as a window.
    if (auto* view = qobject_cast<QGraphicsView*>(widget); view != nullptr && view->isWindow()) {
        return new ScaledViewAccessible(view);
    }
    // Asks about the window, not the widget, because it is the whole form that sits in the proxy.
    if (ViewShowing(*widget->window()) == nullptr) {
        return nullptr;
    }
    return widget->isWindow() ? new ShownFormAccessible(widget) : ControlInShownForm(widget);
}

void RenewAccessibleInterfaces(QWidget& view, QWidget& form) {
    // Qt makes a widget's interface at its first accessibility event, with
    // or without a tool listening, so the form's controls have theirs
    // already.
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    // findChildren() leaves out the form itself, and the view is no child of it.
    widgets << &form << &view;
    for (QWidget* widget : widgets) {
        // The query creates an interface where none exists yet; it is then deleted like the
        // others.
        if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(widget)) {
            // Frees the interface and clears its cache entry, so pointers to it obtained earlier
            // must not be used afterwards.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
    }
    // The application's list of windows leaves the form out.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(qApp)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
}
