#pragma once

// The user's decimal separator, taken from the default QLocale (the system
// locale unless QLocale::setDefault changed it): ',' in German, '.' in English,
// by the rule of NumberSeparator (simulation/NumberFormat.h).
char DecimalSeparator();
