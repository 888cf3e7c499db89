/*
 * Sets covered controls to NoFocus and keeps their old policy in a dynamic property until a later
 * pass finds them uncovered. Registered panels sit in one list for the whole program, and a
 * watcher on each panel reruns the pass over its window when the panel is shown or hidden. Each
 * pass works out afresh, from stacking order and geometry, what is covered, so panels may overlap.
 */
#include "platform/CoveredControls.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <vector>

namespace {

// Where a covered control keeps the focus policy it has when uncovered.
constexpr const char* UncoveredPolicy = "focusPolicyWhenUncovered";

std::vector<QPointer<QWidget>>& CoveringPanels() {
    static std::vector<QPointer<QWidget>> panels;
    return panels;
}

// True if `control`, or the container it lies in, is a sibling of `panel`
// stacked below it and inside its rectangle, with the panel shown.
bool CoveredBy(const QWidget* control, const QWidget* panel) {
    // isHidden rather than !isVisible: a panel in a window that is not on screen yet already
    // counts as shown.
    if (panel->isHidden() || panel->isAncestorOf(control)) {
        return false;
    }
    const QWidget* container = panel->parentWidget();
    // Climbs to the ancestor that is a direct child of the panel's container, since only siblings
    // can be compared by stacking order.
    for (const QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (w->parentWidget() == container) {
            const QObjectList& stack = container->children(); // bottom first
            return w != panel && stack.indexOf(w) < stack.indexOf(panel) &&
                   panel->geometry().contains(w->geometry());
        }
    }
    return false;
}

bool Covered(const QWidget* control) {
    for (const QPointer<QWidget>& panel : CoveringPanels()) {
        // A destroyed panel leaves a null pointer in the list, which is skipped.
        if (panel && CoveredBy(control, panel)) {
            return true;
        }
    }
    return false;
}

// The next control along the tab chain after `from` that takes Tab focus.
QWidget* NextTabStop(QWidget* from) {
    // The focus chain is a ring, so the walk ends back at `from`. Covered controls drop out by
    // their policy, which must therefore be updated first.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(w->window()) &&
            w->isEnabled()) {
            return w;
        }
    }
    return nullptr;
}

void UpdateFocusPolicies(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QVariant saved = control->property(UncoveredPolicy);
        if (Covered(control)) {
            // The saved property also marks a control as handled; without that check a second pass
            // could store NoFocus as the policy to restore.
            if (!saved.isValid() && control->focusPolicy() != Qt::NoFocus) {
                control->setProperty(UncoveredPolicy, static_cast<int>(control->focusPolicy()));
                control->setFocusPolicy(Qt::NoFocus);
            }
        } else if (saved.isValid()) {
            control->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
            // An invalid QVariant removes the property, so the next covering saves the policy
            // anew.
            control->setProperty(UncoveredPolicy, QVariant());
        }
    }
    QWidget* focus = window->focusWidget();
    if (focus != nullptr && focus->focusPolicy() == Qt::NoFocus && Covered(focus)) {
        if (QWidget* next = NextTabStop(focus)) {
            next->setFocus(Qt::TabFocusReason);
        } else {
            focus->clearFocus();
        }
    }
}

class PanelWatcher : public QObject {
public:
    explicit PanelWatcher(QWidget* panel) : QObject(panel) { panel->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // These events follow the panel's own show and hide calls, even while its window is not
        // visible.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            UpdateFocusPolicies(static_cast<QWidget*>(watched)->window());
        }
        return false;
    }
};

} // namespace

void KeepCoveredControlsFromKeyboard(QWidget* panel) {
    CoveringPanels().emplace_back(panel);
    new PanelWatcher(panel);
    UpdateFocusPolicies(panel->window());
}
