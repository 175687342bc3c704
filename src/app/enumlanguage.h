#ifndef ENUMLANGUAGE_H
#define ENUMLANGUAGE_H

#include <QtGlobal>

// The application's language code, as the environment file stores it.
enum enumLanguage : qint32 {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_RUSSIAN = 2
};

#endif // ENUMLANGUAGE_H
