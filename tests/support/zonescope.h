#ifndef ZONESCOPE_H
#define ZONESCOPE_H

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace QuillTest {

// Puts the process into the time zone named (an IANA name such as
// "America/New_York") for the life of the scope and restores the zone that
// was in force before, TZ unset included.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    bool m_hadZone;
    QByteArray m_oldZone;
};

} // namespace QuillTest

#endif // ZONESCOPE_H
