#include "platform/RadioButton.h"

namespace {

void RaiseClickWhenChecked(RadioButton* button) {
    QObject::connect(button, &QRadioButton::toggled, button, [button](bool checked) {
        if (checked) {
            emit button->Click();
        }
    });
}

} // namespace

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    RaiseClickWhenChecked(this);
}

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    RaiseClickWhenChecked(this);
}
