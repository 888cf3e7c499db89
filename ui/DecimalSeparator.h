#pragma once

// The user's decimal separator, taken from the default QLocale (the system
// locale unless QLocale::setDefault changed it): ',' in German, '.' in English.
char DecimalSeparator();
