#include "wavelabel.h"

#include <QObject>

WAVELABEL::WAVELABEL()
    : m_text(QObject::tr("Mark")),
      m_time(50),
      m_fontFamily(QStringLiteral("Arial")),
      m_bold(false),
      m_italic(false),
      m_pointSize(9),
      m_sample(10),
      m_offsetY(10.0),
      m_boxSize(60, 60)
{
}
