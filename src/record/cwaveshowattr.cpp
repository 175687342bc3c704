/*
 * Sets the starting state of a record's display block and puts parts of it back on request. The
 * constructor takes the zoom factors and left margin from the shared CWaveToolEnv, then runs the
 * per-channel resets over the whole arrays. Later resets work from fixed values and do not look at
 * the environment again; both public ones return the analogue scales to m_anaDefaultScale.
 */
#include "cwaveshowattr.h"

#include "cwavetoolenv.h"
#include "tracecolors.h"

CWaveShowAttr::CWaveShowAttr()
    : m_sampleWidth(2.0),
      m_gridHeight(50.0),
      m_spareHeight(30.0),
      m_dgtHeight(20.0),
      m_spareWidth(100.0),
      m_valueMode(2),
      m_minBandHeight(18),
      m_spareInt(80),
      m_zoneActive(false),
      m_lineBTime(0),
      m_lineBSample(0),
      m_triggerLineTime(0),
      m_triggerLineSample(0),
      m_lineCTime(0),
      m_lineCSample(0),
      m_pointerTime(0),
      m_pointerSample(0),
      m_selAnalog(-1),
      m_selDigital(-1),
      m_dgtAreaMode(1),
      m_markColor(170, 0, 255)
{
    // A zero in the environment counts as not set and gets the fixed value instead. The first call
    // of GetInstance also reads the ini files.
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    m_zoomX = env->m_zoomX == 0.0 ? 1.0 : env->m_zoomX;
    m_anaZoom = env->m_waveZoomY == 0.0 ? 1.0 : env->m_waveZoomY;
    m_dgtZoom = env->m_tagsZoomY == 0.0 ? 1.0 : env->m_tagsZoomY;
    m_leftMargin = env->m_leftMargin == 0 ? 300 : env->m_leftMargin;

    for (int i = 0; i < MaxChannels; ++i) {
        // Has to come before ResetAnalogue, which copies this value into m_anaScale.
        m_anaDefaultScale[i] = 1.0;
        ResetAnalogue(i);
        ResetDigital(i);
    }
}

void CWaveShowAttr::ResetAnalogue(int i)
{
    m_anaColor[i] = PhaseColors[i % 3];
    m_anaLineStyle[i] = 1;
    m_anaLineWidth[i] = 1;
    m_anaScale[i] = m_anaDefaultScale[i];
    m_anaHeight[i] = 60.0;
    m_anaGroup[i] = i;
    // Indexed by group number: this shows group i again, whichever channels were in it.
    m_groupHidden[i] = 0;
    m_anaPrinted[i] = 1;
}

void CWaveShowAttr::ResetDigital(int i)
{
    m_dgtColor[i] = DgtPhaseColors[i % 3];
    m_dgtLineStyle[i] = 1;
    m_dgtLineWidth[i] = 1;
    m_dgtOrder[i] = i;
    m_dgtHidden[i] = 0;
    m_dgtPrinted[i] = 1;
}

void CWaveShowAttr::ResetChannelAttr()
{
    for (int i = 0; i < MaxChannels; ++i) {
        ResetAnalogue(i);
        ResetDigital(i);
    }
}

void CWaveShowAttr::ResetZoom()
{
    m_sampleWidth = 2.0;
    m_gridHeight = 20.0;
    m_spareHeight = 30.0;
    m_dgtHeight = 20.0;
    m_zoomX = 1.0;
    m_anaZoom = 1.0;
    m_dgtZoom = 1.0;
    for (int i = 0; i < MaxChannels; ++i) {
        m_anaHeight[i] = 60.0;
        m_anaScale[i] = m_anaDefaultScale[i];
    }
}
