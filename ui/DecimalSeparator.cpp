#include "platform/DecimalSeparator.h"

#include <QLocale>

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Number texts are built from single bytes and shown as UTF-8, so only an
    // ASCII separator can stand in them; any other (or one of several
    // characters) falls back to the point.
    if (point.size() != 1 || point.at(0).unicode() >= 0x80) {
        return '.';
    }
    return point.at(0).toLatin1();
}
