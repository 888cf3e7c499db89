#include "platform/FontPixelHeights.h"

#include <QVariant>
#include <QWidget>

namespace {

void ApplyOwnPixelHeight(QWidget* widget) {
    const QVariant height = widget->property("fontPixelHeight");
    if (!height.isValid()) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
}

} // namespace

void ApplyFontPixelHeights(QWidget* root) {
    if (root == nullptr) {
        return;
    }
    // Parents come before their children in this order, so a child's own
    // height is applied after the parent's has been passed down to it.
    ApplyOwnPixelHeight(root);
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        ApplyOwnPixelHeight(widget);
    }
}
