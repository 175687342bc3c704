#ifndef CCOMTRADEFILE_H
#define CCOMTRADEFILE_H

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QStringList>
#include <QString>
#include <QVector>

#include <memory>

#include "canachannel.h"
#include "cfgdatetime.h"
#include "cdgtchannel.h"
#include "ckrtconfigfile.h"
#include "systemfrequency.h"
#include "loadprogress.h"
#include "cwaveshowattr.h"
#include "paramgroup.h"
#include "timebase.h"
#include "wavelabel.h"

class QTextCodec;

struct DatStop;

// A record's samples as its data file holds them, kept when its low-rate
// segments were unfolded for display: saving writes these, with their
// rates and stamps, and not the synthetic points.
struct RecordedSamples
{
    QVector<double> rates;       // per segment, as recorded
    QVector<int> counts;         // per segment, as recorded
    QVector<int> shownCounts;    // per segment, as unfolded
    QVector<double> pointsPerSample; // per segment: unfolded points a sample spans, 0 when kept
    QVector<qint64> stamps;
    QStringList analogNames;     // the channels the samples belong to
    QVector<QVector<int>> raw;
    QVector<QBitArray> valid;
    QStringList digitalNames;
    QVector<QByteArray> states;

    // The recorded sample that shown sample s stands for; s itself past
    // the segments.
    qint64 RecordedSample(qint64 s) const;
};
struct DecodedSummary;

// One fault record in memory: the COMTRADE header values, the analogue and
// status channels, the sampling-rate segments, the time base, the .INF
// content, the marks, the recorder configuration, the display block, the
// record's file paths and the text of the last failure.
//
// Times on the record's axis are milliseconds relative to the trigger; x
// positions are pixels from the first sample at the display block's sample
// width and time zoom.
//
// The file operations (configuration, data, header and information files,
// opening and saving a record set, the preparation after loading) are
// members too; each family lives in a source file of its own.
class CComtradeFile : public QObject
{
    Q_OBJECT

public:
    enum {
        MaxAnalogs = 2048,
        MaxDigitals = 2048,
        MaxSegments = 10000,
    };

    CComtradeFile();
    ~CComtradeFile() override;

    // A copy of the other record, its marks included; the .AUX path and the
    // configuration line counter stay this record's own.
    CComtradeFile& operator=(const CComtradeFile& other);
    // Back to an empty record, keeping the time base, marks, display block,
    // recorder configuration, .AUX path and last error. Always true.
    bool Clear();

    void EmitLineBChanged();
    void EmitLineCChanged();
    void EmitFileOpenOver();

    // The record's time base at the display block's sample width and time
    // zoom; the conversions below are its, limited to the int range.
    TimeBase Time() const;
    // The power system's frequency this record's analyses work at: its line
    // frequency when usable, else 50 Hz (SystemFrequency::OfLineFrequency).
    double SystemHz() const;
    // Sample / pixel / time conversions. Positions outside every segment
    // give 0 (0.0 for the real-valued ones), except that a time past the end
    // lies at the last sample's x. SampleToAbsTime is the first sample's
    // date-time (m_startValue) plus the sample's time from the first sample.
    int SegmentStartSample(int k) const;
    int SegmentStartX(int k) const;
    int SegmentEndX(int k) const;
    int TotalWidthX() const;
    double XToSample(int x) const;
    int SampleToX(int s) const;
    int TimeToX(double t) const;
    double XToTime(int x) const;
    int SegmentStartTime(int k) const;
    int SegmentEndTime(int k) const;
    int SampleToTime(int s) const;
    int TimeToSample(int t) const;
    qint64 SampleToAbsTime(int s) const;
    int TotalSamples() const;
    int TotalChannels() const;
    // Channels the program may use: the declared count, limited to the
    // channels read and to MaxAnalogs / MaxDigitals; never negative.
    int UsableAnalogCount() const;
    int UsableDigitalCount() const;
    // m_startValue, m_firstSampleOffset and m_triggerOffset from the
    // first-sample and trigger date-times.
    void ComputeTimeBase();
    // The first-sample and trigger times as the configuration file gives
    // them: to the microsecond and in the order they were read in, while
    // m_firstSampleTime / m_triggerTime are still the times read; a time
    // set since counts to the millisecond, in the environment's date order.
    CfgDateTime FirstSampleCfgTime() const;
    CfgDateTime TriggerCfgTime() const;
    // Sets m_firstSampleTime / m_triggerTime together with their form.
    void SetFirstSampleTime(const CfgDateTime& time);
    void SetTriggerTime(const CfgDateTime& time);

    // Lookups over the display block and the channel lists.
    int MaxAnalogGroup() const;
    bool IsAnalogGroupFree(int group) const;
    int MaxDigitalOrder() const;
    bool IsDigitalOrderFree(int order) const;
    CAnaChannel* FindAnalog(const QString& name);
    CDgtChannel* FindDigital(const QString& name);
    // The mark whose box holds the point (record pixels), or null; null
    // too while the environment hides marks.
    WAVELABEL* LabelAt(const QPoint& p);

    // Rewrites the shown unit of every analogue channel for value mode 0
    // (the file's unit), 1 (primary) or 2 (secondary).
    void SetUnitMode(int mode);

    // Path of a record's recorder configuration file: folder/base.AUX.
    static QString AuxFilePath(const QString& folder, const QString& baseName);
    // The recorder configuration of this record from the file, replacing
    // whatever it held (the configuration's own reader appends).
    void ReadAuxFile(const QString& path);
    void WriteAuxFile(const QString& path) const;

    // ---- Added by the file operations (separate source files) ----

    // Configuration file (ccomtradefile_cfg.cpp). The reader fills the
    // record from m_cfgPath; the writer writes it there. Failures leave
    // their text in m_lastError (some malformed files leave it empty).
    bool ReadCfgFile();
    bool WriteCfgFile();
    // The configuration text for the record window's pages, appended.
    void WriteCfgText(QString& text) const;
    void WriteCfgHeaderText(QString& text) const;

    // Data file (ccomtradefile_dat.cpp), at m_datPath, in the format
    // m_isAscii names.
    bool ReadDatFile();
    bool ReadDatFileByTimestamps();
    bool WriteDatFile();

    // The record set (ccomtradefile_io.cpp). folder ends with a separator;
    // fileName is the bare name of any file of the set. With a progress
    // object the open reports its phases and the reading of the data file
    // to it; when it asks to stop, the record is cleared, the text is
    // "Opening cancelled" and the result false. What an interrupted save
    // of the set left is put right first (RecordSetTransaction); memory
    // that runs out ends the open with "The record is too large to be held
    // in memory" and the record cleared. The set's .INF and marks (.LABEL)
    // are read too, so that saving the record keeps them.
    bool OpenFile(const QString& folder, const QString& fileName,
                  CLoadProgress* progress = nullptr);
    // Writes every file of the set (.HDR, .CFG, .DAT, .INF, .LABEL with the
    // marks that lie in the record, .AUX) beside its final name and replaces
    // the old set only once all are written, so that an interruption at any
    // moment leaves the old or the new set whole (RecordSetTransaction). Any
    // file that cannot be written fails the save, the old set untouched,
    // with the file and the system's reason in m_lastError.
    bool SaveAs(const QString& folder, const QString& fileName);
    bool ReadHdrFile();
    bool WriteHdrFile();
    bool ReadInfFile();
    bool WriteInfFile();
    // The marks of the set folder/baseName.LABEL (any case of the name) into
    // m_labels; a mark file that is no regular file is left unread with a
    // warning in m_openWarnings.
    void ReadMarksBeside(const QString& folder, const QString& baseName);

    // -- Preparation after loading (ccomtradefile_prepare.cpp) --
    // Fills the display block (names, scales, status-area mode), the
    // maxima, phase numbers, the line-frequency default and the phasor
    // series; the phasors are computed when the environment asks for them.
    void PrepareAfterLoad();
    // Replaces every segment at or below the system frequency (SystemHz, one
    // sample per cycle) by synthetic cycles of twelve points (600 Hz at
    // 50 Hz, 720 Hz at 60 Hz) that join the phase of the neighbouring
    // segments. A segment keeps the time it lasts, so every later sample
    // keeps its time; marks move with their samples, and the recorded
    // samples are kept in m_recorded for saving. False, with the last error
    // set and the record unchanged, when the unfolded record would not fit
    // in memory or the stamps of a segment to unfold go backwards (its
    // cycles could not be counted); otherwise true.
    bool UnfoldLowRateSegments();
    // Phase at the first sample and just after the last sample of every
    // segment faster than the system frequency, per analogue channel: entry
    // (segment * m_analogCount + channel) * 2 and the next one. Writes
    // nothing at or past length.
    void ComputeSegmentPhases(double* table, int length);
    // -- Display-option file (ccomtradefile_displayoption.cpp) --
    // Reads "displayoption.attr" of the working directory into m_showAttr.
    void LoadDisplayOption();
    // -- end of preparation --

    // ---- Other loaders and savers (ccomtradefile_other.cpp) ----
    // None shows a message; a failure is false, in some cases with a text
    // in m_lastError.

    // OpenFile / SaveAs driven by the items "path", "filename" and (saving)
    // "filetype" of a parameter list; keys compared exactly, the last item
    // with a key counts.
    bool OpenByParams(const QList<ParamItem>& params);
    bool SaveByParams(const QList<ParamItem>& params);
    // The folder (kept as given, ending with a separator), the upper-case
    // base name and the .HDR, .CFG, .DAT and .INF paths; existing files are
    // found without regard to case. Reads nothing.
    void SetDirAndBaseName(const QString& folder, const QString& fileName);
    // Reads the configuration at path unless it is the one already held.
    bool SetCfgPath(const QString& path);
    bool WriteCfgFileTo(const QString& path);
    // Keeps the channels with these numbers, in this order, and makes the
    // record one segment of the rate and count (time-stamp mode: the count).
    void KeepChannels(const QList<int>& analogNumbers, const QList<int>& digitalNumbers,
                      float sampleRate, int sampleCount);

    // Headerless binary records (2 bytes per analogue value, then 16 status
    // channels to a 16-bit word), timed by the record's segments.
    // All of m_analogCount / m_digitalCount from m_datPath:
    bool ReadBinaryDatStream();
    // Chosen 1-based positions of records with the given totals, into the
    // record's first channels, from a time-named file or from memory:
    bool ReadDatSelected(const QString& path, int* analogTotal, int* digitalTotal,
                         const QList<int>& analogPositions, const QList<int>& digitalPositions);
    bool ReadDatFromBuffer(const char* data, int size, int* analogTotal, int* digitalTotal,
                           const QList<int>& analogPositions, const QList<int>& digitalPositions);
    // A headerless data file named by its start time, for the configuration
    // already read (or read here from cfgPath).
    bool OpenTimeNamedDat(const QString& path);
    bool OpenCfgAndTimeNamedDat(const QString& datPath, const QString& cfgPath);
    // Configuration and headerless data from their own folders, plus the
    // marks beside the data file.
    bool OpenFileVariant(const QString& datFolder, const QString& datName,
                         const QString& cfgFolder, const QString& cfgName);

signals:
    void LineBChanged();
    void LineCChanged();
    void FileOpenOver();

public:
    QString m_revYear;
    bool m_isAscii;
    QString m_headerText;
    QString m_stationName;
    int m_recDevId;
    // The recorder id as the configuration file wrote it (any text in the
    // 1999 layout); empty for a record not read from a file. The writer
    // gives it back unchanged while m_recDevId is still its number.
    QString m_recDevIdText;
    int m_totalChannels;
    int m_analogCount;
    int m_digitalCount;
    double m_lineFreq;
    int m_rateCount;          // 0: samples timed by the data file's stamps
    double m_timeMult;
    bool m_byTimestamp;
    int m_stampSampleCount;
    bool m_cumulativeEndSamples;
    QVector<double> m_sampleRates;   // Hz per segment
    QVector<int> m_sampleCounts;     // samples per segment
    // The other number fields of the configuration file as it wrote them,
    // given back by the writer while they still read as the values (see
    // CfgNumberText): the line frequency, the rate and the end sample of
    // each rate line, the time multiplier. Null for a record not read from
    // a file.
    QString m_lineFreqText;
    QStringList m_sampleRateTexts;
    QStringList m_endSampleTexts;
    QString m_timeMultText;
    QDateTime m_firstSampleTime;
    QDateTime m_triggerTime;
    // What the configuration file said of these two times beyond what a
    // QDateTime holds (microseconds, order of day and month); see
    // FirstSampleCfgTime. CopyRecordTimes copies them with the times.
    CfgDateTime m_firstSampleForm;
    CfgDateTime m_triggerForm;
    QVector<qint64> m_sampleStamps;  // us from the first sample
    // Set while the samples shown are unfolded: the samples as recorded.
    QSharedPointer<const RecordedSamples> m_recorded;
    ParamGroupList m_infoGroups;     // the .INF content
    QList<CAnaChannel> m_analogs;
    QList<CDgtChannel> m_digitals;
    CKRTConfigFile m_dfrConfig;
    QList<WAVELABEL> m_labels;
    CWaveShowAttr m_showAttr;
    qint64 m_startValue;             // ms since the epoch of the first sample
    QVector<qint64> m_sampleTimes;   // ms per sample, from the data readers
    QVector<double> m_analogMax;     // per analogue channel, raw units
    int m_triggerOffset;
    int m_firstSampleOffset;         // first sample relative to the trigger, ms
    QString m_folder;
    QString m_baseName;
    QString m_lastError;
    // What the open found amiss in a record it still opened, one text per
    // finding; the caller shows them once the record is open.
    QStringList m_openWarnings;
    int m_cfgLine;
    QString m_hdrPath;
    QString m_cfgPath;
    QString m_datPath;
    QString m_infPath;
    QString m_auxPath;

    // The .HDR file as read. Saving writes it back whole while m_headerText
    // is still the text shown for it, so nothing after its first empty line
    // (or a long line) is lost.
    QByteArray m_headerFileBytes;
    // The encodings the .CFG and the mark file were read in (null: the
    // default); Save As writes them in the same, as it does the .INF and
    // a changed header text, so that the recorder's own tools still read
    // the copy.
    QTextCodec* m_cfgCodec = nullptr;
    QTextCodec* m_labelCodec = nullptr;
    // The mark file as read, which Save As gives back while the marks are
    // those read.
    KeptTextFile m_labelFile;

private:
    // The progress of the open in course, read by the data file readers;
    // null outside OpenFile.
    CLoadProgress* m_loadProgress = nullptr;
    // Why the data file reader stopped where it did, with `expected`
    // samples asked for: the user gave up, the file ended, or the line or
    // record does not fit.
    QString DatStopError(const DatStop& stop, qint64 expected) const;
    // The bytes of the header file: the file read, while its text is
    // unchanged, else the text in the local 8-bit encoding.
    QByteArray HeaderFileBytes() const;
    // The marks Save As writes: those whose sample lies in the record.
    QList<WAVELABEL> MarksInRecord() const;
    // The record as its data file holds it, for saving: the recorded
    // samples, rates and stamps in place of unfolded points, marks on the
    // recorded samples they belong to. Null when the samples shown are the
    // recorded ones (or no longer match what was recorded).
    std::unique_ptr<CComtradeFile> RecordedForm() const;
    // The body of OpenFile, which catches what it throws when memory runs
    // out.
    bool OpenRecordSet(const QString& folder, const QString& fileName);
    // ReadDatFile; with `seen`, what the reader learnt of the samples while
    // decoding them (the extremes and operated states).
    bool ReadRateDatFile(DecodedSummary* seen);
    // PrepareAfterLoad; with `seen` (for every channel, of the samples as
    // they still are), the maxima and operated states are taken from it
    // instead of another pass over the samples.
    void PrepareRead(const DecodedSummary* seen);

    // The segments a walk may visit: at most m_rateCount and MaxSegments;
    // a segment missing from the vectors has no samples and no rate.
    int SegmentLimit() const;
    int CountOf(int k) const;
    double RateOf(int k) const;
};

// Makes `to` keep the time of `from`: the first-sample and trigger
// date-times with their form (microseconds, order of day and month), the
// start value and the offsets its time axis is built from. A record made
// from another (a result page, a computation's output, an assigned copy)
// takes them so that the same sample reads the same time, relative to the
// trigger and as a date-time, in both, and is saved with the same dates.
// Every time field a record carries belongs here.
void CopyRecordTimes(const CComtradeFile& from, CComtradeFile& to);

// Channel-list helpers: the first channel whose m_index equals the number.
bool DelAnaChannel(QList<CAnaChannel>& list, int index);
bool GetAnaChannel(const QList<CAnaChannel>& list, int index, CAnaChannel& out);
bool DelDgtChannel(QList<CDgtChannel>& list, int index);
bool GetDgtChannel(const QList<CDgtChannel>& list, int index, CDgtChannel& out);

// Helpers of the preparation (ccomtradefile_prepare.cpp).
// One-cycle effective value and phase (degrees since the last rising zero
// crossing) of every sample; n samples at `rate` Hz, one cycle of a system
// at hz (SystemFrequency::CycleSamples).
void CalcRmsPhase(const double* samples, int n, unsigned int rate, double* magnitudes,
                  double* phases, double hz = SystemFrequency::kDefaultHz);
// Inserts the elements of `inserted` after element p of target (p < 0: in
// front; p at or past the last element: appended). Always true.
bool VecInsertAfter(QVector<int>& target, const QVector<int>& inserted, int p);
bool VecInsertAfter(QVector<qint64>& target, const QVector<qint64>& inserted, int p);
bool InsertBits(QBitArray& target, const QBitArray& inserted, int p);
bool InsertBytes(QByteArray& target, const QByteArray& inserted, int p);
// Removes n elements from p on (nothing for n <= 0 or p outside the
// elements; cut to p elements when fewer follow). Always true.
bool VecRemove(QVector<int>& target, int p, int n);
bool VecRemove(QVector<qint64>& target, int p, int n);
bool RemoveBits(QBitArray& target, int p, int n);
bool RemoveBytes(QByteArray& target, int p, int n);

// ---- Free functions of the other loaders (ccomtradefile_other.cpp) ----

// The channel lists of the configuration named by the "path" and
// "filename" items; a malformed spot ends the reading. True once the file
// opened.
bool ReadCfgChannelLists(const QList<ParamItem>& params, QList<CAnaChannel>& analogs,
                         QList<CDgtChannel>& digitals);
// A channel-selection file: "analogue total,status total", then the
// analogue and (optional) status positions, comma separated.
bool ReadCommaTable(const QString& path, int& analogTotal, int& digitalTotal,
                    QList<int>& analogs, QList<int>& digitals);
// Replaces the GB2312 Roman numerals one to twelve (bytes A2 F1 .. A2 FC,
// one byte per character) by "I" .. "XII".
void ToRomanNumeral(QString& text);

#endif // CCOMTRADEFILE_H
