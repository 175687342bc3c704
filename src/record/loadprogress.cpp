/*
 * Passes the progress of a load to its listener and turns a refusal into failed reads: m_cancelled
 * is never reset, so readData returns -1 from then on.
 */
#include "loadprogress.h"

CLoadProgress::~CLoadProgress() = default;

bool CLoadProgress::Step(Phase phase, qint64 done, qint64 total)
{
    if (!m_cancelled && !Report(phase, done, total))
        m_cancelled = true;
    return !m_cancelled;
}

CProgressReader::CProgressReader(QIODevice* source, CLoadProgress* progress)
    : m_source(source), m_progress(progress)
{
}

qint64 CProgressReader::size() const
{
    return m_source ? m_source->size() : 0;
}

qint64 CProgressReader::readData(char* data, qint64 maxSize)
{
    if (!m_source)
        return -1;
    // The position is taken before the read, so the coming block is not yet counted.
    if (m_progress
        && !m_progress->Step(CLoadProgress::Parsing, m_source->pos(), m_source->size()))
        return -1;
    return m_source->read(data, maxSize);
}

qint64 CProgressReader::writeData(const char*, qint64)
{
    return -1;
}
