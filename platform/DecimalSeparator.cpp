#include "platform/DecimalSeparator.h"

#include <QLocale>

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Number texts are built from single bytes; a separator outside Latin-1
    // (or one of several characters) falls back to the point.
    if (point.size() != 1 || point.at(0).toLatin1() == 0) {
        return '.';
    }
    return point.at(0).toLatin1();
}
