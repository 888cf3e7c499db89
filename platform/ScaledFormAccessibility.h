#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// What assistive tools are told of a form shown scaled in a graphics view
// (the window for screens too small for the form's layout): one window, the
// view, holding the form and its controls, each at its rectangle on the
// screen. Without this, the form would be a second top-level window of its
// own size, and every control would report its unscaled size.
//
// The interfaces for the view, the application and the form's standard Qt
// controls while the form is shown in a view; nullptr for everything else.
// Called by the platform's accessibility factory.
QAccessibleInterface* ScaledFormInterface(const QString& className, QObject* object);

// Drops the interfaces made for `view` and the widgets of `form`, so that
// tools ask again and meet the ones that suit: after the form was put into
// the view, and after it was taken out again.
void RenewAccessibleInterfaces(QWidget& view, QWidget& form);
