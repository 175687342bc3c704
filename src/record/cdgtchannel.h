#ifndef CDGTCHANNEL_H
#define CDGTCHANNEL_H

#include <QByteArray>
#include <QString>

// One status (digital) channel of a record: its configuration line and one
// byte per sample as the data file gives it (0 or 1).
class CDgtChannel
{
public:
    CDgtChannel();

    // Number, name, phase, circuit and normal state into out, whose values
    // are emptied; its operated flag stays.
    void CopyHeaderTo(CDgtChannel& out) const;
    // Values a..b inclusive into out; nothing unless
    // 0 <= a < b < number of values.
    void GetSubRange(CDgtChannel& out, int a, int b) const;
    // An unshared copy of the values.
    void Detach();
    // m_operated: some value byte is 1.
    void UpdateOperated();

    int m_index;
    QString m_name;
    QString m_phase;
    QString m_circuit;
    unsigned char m_normalState;
    QByteArray m_values;
    bool m_operated;
};

#endif // CDGTCHANNEL_H
