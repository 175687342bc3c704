#include "ckrtconfigfile.h"

CKRTConfigFile::CKRTConfigFile()
    : m_analogNum(0),
      m_binaryNum(0),
      m_sampleRate(0)
{
}
