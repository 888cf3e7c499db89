/*
 * Passes the default locale's decimal point through NumberSeparator on each call.
 */
#include "ui/DecimalSeparator.h"

#include "simulation/NumberFormat.h"

#include <QLocale>

char DecimalSeparator() {
    return NumberSeparator(QLocale().decimalPoint().toStdString());
}
