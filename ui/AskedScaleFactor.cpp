/*
 * Divides a requested scale between Qt and the caller: a valid factor of 1 or more stays in the
 * environment for Qt, a smaller one is handed back.
 */
#include "ui/AskedScaleFactor.h"

#include <QtGlobal>
#include <cmath>
#include <cstdio>

std::optional<double> SaneScaleFactor(const QByteArray& text) {
    bool valid = false;
    const double factor = text.trimmed().toDouble(&valid);
    if (!valid || !std::isfinite(factor) || factor < MinimumScaleFactor ||
        factor > MaximumScaleFactor) {
        return std::nullopt;
    }
    return factor;
}

double TakeScaleFactorBelowOne() {
    // Qt takes an empty value for none.
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    if (asked.isEmpty()) {
        return 1.0;
    }
    const std::optional<double> factor = SaneScaleFactor(asked);
    if (!factor) {
        std::fprintf(stderr,
                     "downhill: ignoring QT_SCALE_FACTOR=\"%s\": not a scale factor from %g to "
                     "%g; the window opens at the screen's own scale\n",
                     asked.constData(), MinimumScaleFactor, MaximumScaleFactor);
        qunsetenv("QT_SCALE_FACTOR");
        return 1.0;
    }
    if (*factor >= 1.0) {
        return 1.0;
    }
    // With "0.5", Qt reads 1 and the caller gets 0.5, so the factor is not applied twice.
    qputenv("QT_SCALE_FACTOR", "1");
    return *factor;
}
