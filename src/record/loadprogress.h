#ifndef LOADPROGRESS_H
#define LOADPROGRESS_H

#include <QIODevice>
#include <QtGlobal>

// How a long open of a record reports how far it got, and learns that the
// user gave up. The record calls Step at its phases and while it reads the
// data file; whoever opens the record implements Report (a progress dialog,
// or a stand-in in the tests).
class CLoadProgress
{
public:
    enum Phase {
        Reading = 0,  // header and configuration files
        Parsing = 1,  // the samples of the data file
        Preparing = 2, // channel maxima, scales and phasors
        Phasors = 3    // the phasor series of the channels ("Calculate Basic
                       // Data"), done counted in channels
    };

    virtual ~CLoadProgress();

    // Passes the state on to Report; once a report asked to stop, every
    // later step is false without asking again.
    bool Step(Phase phase, qint64 done, qint64 total);
    bool Cancelled() const { return m_cancelled; }

protected:
    // done of total units of the phase; false asks the open to stop.
    virtual bool Report(Phase phase, qint64 done, qint64 total) = 0;

private:
    bool m_cancelled = false;
};

// A read-only device over another one (not owned) that reports, before each
// read, how far into the source the reading is, as the parsing phase. Once
// the report asks to stop, every read fails, so a reader ends as at a
// short file.
class CProgressReader : public QIODevice
{
public:
    CProgressReader(QIODevice* source, CLoadProgress* progress);

    // As its source: a file has a size, so its readers size their blocks
    // by what is left of it.
    bool isSequential() const override { return !m_source || m_source->isSequential(); }
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QIODevice* m_source;
    CLoadProgress* m_progress;
};

#endif // LOADPROGRESS_H
