// Opening and saving a whole record set: finding the companion files by
// base name, the header (.HDR) and information (.INF) files, and Save As.

#include "ccomtradefile.h"
#include "recorderrors.h"

#include "cwavetoolenv.h"
#include "datparse.h"
#include "recordfilewriters.h"
#include "recordsetnames.h"
#include "recordsettransaction.h"
#include "regularfile.h"
#include "texthelpers.h"
#include "wavelabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <functional>
#include <new>
#include <type_traits>

namespace {

// The header text shown for the bytes of a .HDR file: its lines (ended by
// LF, CR LF or a lone CR) up to the first empty one, each followed by "\n";
// a line over 300 characters replaces the whole text by the format error.
QString HeaderTextFromBytes(const QByteArray& bytes)
{
    QByteArray copy = NormalizeTextBytes(bytes);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    SelectTextCodec(in, RecordTextEncoding());
    QString text;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty())
            break;
        if (line.size() > 300)
            return CComtradeFile::tr("The Header File's Format is Error");
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace

bool CComtradeFile::ReadHdrFile()
{
    m_headerText.clear();
    m_headerFileBytes.clear();
    QFile file(m_hdrPath);
    QString notRegular;
    if (m_hdrPath.isEmpty() || !OpenRegularFile(file, notRegular))
        return true;
    // The whole file is kept, so that saving the record writes it back
    // whole; the text shown is what the reading rules give. A header is
    // free text, but one past the bound of the small text files is no
    // recorder's: it is refused at once rather than read into memory (and
    // never written back shortened).
    if (!ReadAllBounded(file, kMaxSmallTextFileBytes, m_headerFileBytes)) {
        m_lastError = HdrTooLargeError(m_hdrPath, qMax(file.size(), kMaxSmallTextFileBytes + 1),
                                       kMaxSmallTextFileBytes);
        return false;
    }
    m_headerText = HeaderTextFromBytes(m_headerFileBytes);
    return true;
}

bool CComtradeFile::WriteHdrFile()
{
    QFile file(m_hdrPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(HeaderFileBytes());
    return true;
}

QByteArray CComtradeFile::HeaderFileBytes() const
{
    // The file read is written back whole while its text is unchanged; a
    // changed text keeps the file's encoding and line ends.
    if (!m_headerFileBytes.isEmpty() && HeaderTextFromBytes(m_headerFileBytes) == m_headerText)
        return m_headerFileBytes;
    const QByteArray bytes = EncodeText(m_headerText, TextFileCodec(m_headerFileBytes, RecordTextEncoding()));
    return UsesCrLf(m_headerFileBytes) ? WithCrLf(bytes) : bytes;
}

QList<WAVELABEL> CComtradeFile::MarksInRecord() const
{
    const int samples = TotalSamples();
    QList<WAVELABEL> marks;
    for (const WAVELABEL& mark : m_labels) {
        if (mark.m_sample >= 0 && mark.m_sample < samples)
            marks.append(mark);
    }
    return marks;
}

bool CComtradeFile::ReadInfFile()
{
    if (!m_infoGroups.Load(m_infPath, RecordTextEncoding())) {
        m_lastError = PathError(tr("Info File Open Failed"), m_infPath);
        return false;
    }
    return true;
}

bool CComtradeFile::WriteInfFile()
{
    if (!m_infPath.contains(QLatin1String(".INF")))
        m_infPath += QLatin1String(".INF");
    if (!m_infoGroups.Save(m_infPath)) {
        m_lastError = PathError(tr("Info File Open Failed"), m_infPath);
        return false;
    }
    return true;
}

void CComtradeFile::ReadMarksBeside(const QString& folder, const QString& baseName)
{
    const QString labelName = FileNameInFolder(folder, baseName + QLatin1String(".LABEL"));
    const QString labelPath = QDir(folder).filePath(labelName);
    QString notRegular;
    QByteArray labelBytes;
    m_labelFile.Forget();
    if (ReadLabelFile(m_labels, labelPath, &m_labelCodec, &labelBytes, RecordTextEncoding(),
                      &notRegular))
        m_labelFile.Keep(labelBytes, LabelFileBytes(m_labels, m_labelCodec));
    if (!notRegular.isEmpty())
        m_openWarnings.append(CompanionNotReadWarning(labelPath, notRegular));
}

bool CComtradeFile::OpenFile(const QString& folder, const QString& fileName,
                             CLoadProgress* progress)
{
    // The progress object serves this open only.
    struct ProgressScope
    {
        CLoadProgress*& slot;
        ~ProgressScope() { slot = nullptr; }
    } scope{m_loadProgress};
    m_loadProgress = progress;
    // Every allocation of the open happens in here: the guards refuse a
    // record that cannot be held before allocating for it, and memory that
    // runs out all the same (other programs took it meanwhile) ends the open
    // with the same refusal instead of the program.
    try {
        return OpenRecordSet(folder, fileName);
    } catch (const std::bad_alloc&) {
        Clear();
        m_lastError = tr("The record is too large to be held in memory");
        return false;
    }
}

bool CComtradeFile::OpenRecordSet(const QString& folder, const QString& fileName)
{
    const auto stopped = [this](CLoadProgress::Phase phase, qint64 done) {
        if (!m_loadProgress || m_loadProgress->Step(phase, done, 1))
            return false;
        Clear();
        m_lastError = tr("Opening cancelled");
        return true;
    };

    Clear();
    m_baseName.clear();
    m_headerFileBytes.clear();
    m_labels.clear();

    const QString baseName = OpenBaseName(fileName);
    m_lastError.clear();
    // The 2013 single-file form packs the whole set into one file, which
    // this reader does not take apart.
    if (fileName.endsWith(QLatin1String(".cff"), Qt::CaseInsensitive)) {
        m_lastError = tr("%1 is a single-file record (.CFF), which cannot be read; open a "
                         "record set (.CFG and .DAT).")
                          .arg(fileName);
        return false;
    }
    if (baseName.isEmpty()) {
        m_lastError = tr("The Filename is Error!");
        return false;
    }
    if (!QDir(folder).exists()) {
        m_lastError = QStringLiteral("%1(%2)").arg(tr("The Path is Error!"), folder);
        return false;
    }

    // A save of this set that was interrupted is completed or undone
    // before anything is read, so that the files read belong together.
    QString recoveryError;
    if (!RecordSetTransaction::Recover(folder + baseName, recoveryError)) {
        m_lastError = recoveryError;
        return false;
    }

    const RecordSetPaths found = FindRecordSet(folder, baseName);
    m_hdrPath = found.hdr;
    m_cfgPath = found.cfg;
    m_datPath = found.dat;
    m_infPath = found.inf;
    m_auxPath = found.aux;
    m_folder = folder;
    m_baseName = baseName;

    if (stopped(CLoadProgress::Reading, 0))
        return false;
    if (!ReadHdrFile()) {
        Clear();
        return false;
    }

    // A missing file is reported with the path it was looked for under.
    if (m_cfgPath.isEmpty())
        m_cfgPath = folder + baseName + QLatin1String(".CFG");
    if (!ReadCfgFile()) {
        Clear();
        return false;
    }
    if (stopped(CLoadProgress::Reading, 1))
        return false;
    if (m_datPath.isEmpty())
        m_datPath = folder + baseName + QLatin1String(".DAT");
    // What the reader learns of the samples spares the preparation a pass
    // over them, as long as nothing changes them in between.
    DecodedSummary seen;
    const bool samplesRead = m_byTimestamp ? ReadDatFileByTimestamps() : ReadRateDatFile(&seen);
    if (!samplesRead) {
        Clear();
        return false;
    }

    // The marks saved with the set; the unfolding below moves them with
    // their samples.
    ReadMarksBeside(folder, baseName);

    if (CWaveToolEnv::GetInstance()->m_extensive) {
        seen = DecodedSummary();
        if (!UnfoldLowRateSegments()) {
            Clear();
            return false;
        }
    }
    ReadAuxFile(m_auxPath);

    // The information file is read too, so that saving the record keeps it;
    // an unreadable one does not stop the open.
    if (!m_infPath.isEmpty() && !ReadInfFile())
        m_lastError.clear();

    if (stopped(CLoadProgress::Preparing, 0))
        return false;
    PrepareRead(&seen);
    return !stopped(CLoadProgress::Preparing, 1);
}

bool CComtradeFile::SaveAs(const QString& folder, const QString& fileName)
{
    const QString baseName = SaveBaseName(fileName);
    m_lastError.clear();
    if (baseName.isEmpty()) {
        m_lastError = tr("The Filename is Error!");
        return false;
    }

    if (!QDir(folder).exists()) {
        m_lastError = tr("The folder %1 does not exist").arg(folder);
        return false;
    }

    const QString stem = folder + baseName;
    const QString cfgPath = stem + QLatin1String(".CFG");
    const QString datPath = stem + QLatin1String(".DAT");
    const QString hdrPath = stem + QLatin1String(".HDR");
    const QString infPath = stem + QLatin1String(".INF");

    // The set is locked while it is saved. Whatever an interrupted save
    // left of a set under this name is put right first, so that the set
    // replaced is a whole one.
    QString error;
    RecordSetTransaction files(stem);
    if (files.Busy(error) || !files.RecoverLeftovers(error)) {
        m_lastError = error;
        return false;
    }

    // Every file of the set is written beside its final name first; the
    // set is replaced only once all are written, and then in a way that an
    // interruption at any moment leaves the old or the new set to open.
    // Any file that cannot be written fails the save, the old set whole:
    // a new .CFG and .DAT beside the old companions would not belong
    // together (an old .AUX would give the new record another line's data).
    struct SetFile
    {
        QString path;
        QString openFailed;
        QString writeFailed;
        std::function<bool(QFile&)> write;
        // A companion file is written where the record has something for
        // it, where the set read had one, or where the folder holds one of
        // its name (which must not stay beside the new set); none is
        // invented empty.
        bool wanted = true;
    };
    // The samples as recorded, not the points an unfolding shows.
    const std::unique_ptr<CComtradeFile> recorded = RecordedForm();
    const CComtradeFile& saved = recorded ? *recorded : *this;
    const QString labelPath = LabelFilePath(folder, baseName);
    const QString auxPath = AuxFilePath(folder, baseName);
    const auto inFolder = [&folder](const QString& path) {
        return QFileInfo::exists(QDir(folder).filePath(FileNameInFolder(folder, QFileInfo(path).fileName())));
    };
    const QByteArray headerBytes = HeaderFileBytes();
    const QList<WAVELABEL> marks = saved.MarksInRecord();
    const QByteArray labelBytes = m_labelFile.BytesFor(LabelFileBytes(marks, saved.m_labelCodec));
    const QByteArray infoBytes = m_infoGroups.FileBytes();
    const QByteArray auxBytes = m_dfrConfig.FileBytes();
    QString datError;
    const SetFile setFiles[] = {
        {hdrPath, tr("Header File Open Failed"), tr("Header File Write Failed"),
         [&headerBytes](QFile& file) { return file.write(headerBytes) == headerBytes.size(); },
         !headerBytes.isEmpty() || !m_hdrPath.isEmpty() || inFolder(hdrPath)},
        {cfgPath, tr("Config Files Open Failed"), tr("Config File Write Failed"),
         [&saved](QFile& file) { return WriteCfgToDevice(saved, file); }},
        {datPath, tr("Data File Open Failed"), tr("Data File Write Failed"),
         [&saved, &datError](QFile& file) { return WriteDatToDevice(saved, file, datError); }},
        {infPath, tr("Info File Open Failed"), tr("Info File Write Failed"),
         [&infoBytes](QFile& file) { return file.write(infoBytes) == infoBytes.size(); },
         !m_infoGroups.isEmpty() || !m_infPath.isEmpty() || inFolder(infPath)},
        {labelPath, tr("Mark File Open Failed"), tr("Mark File Write Failed"),
         [&labelBytes](QFile& file) { return file.write(labelBytes) == labelBytes.size(); },
         !marks.isEmpty() || m_labelFile.present || inFolder(labelPath)},
        {auxPath, tr("Recorder Configuration File Open Failed"),
         tr("Recorder Configuration File Write Failed"),
         [&auxBytes](QFile& file) { return file.write(auxBytes) == auxBytes.size(); },
         m_dfrConfig.HasContent() || m_dfrConfig.m_read.present || inFolder(auxPath)},
    };
    bool written[std::extent<decltype(setFiles)>::value] = {};
    int index = 0;
    for (const SetFile& setFile : setFiles) {
        const int at = index++;
        if (!setFile.wanted)
            continue;
        if (files.Add(setFile.path, setFile.write)) {
            written[at] = true;
            continue;
        }
        if (files.LastFailure() == RecordSetTransaction::Failure::Stopped)
            return false;
        if (!datError.isEmpty()) {
            m_lastError = datError;
            return false;
        }
        const bool atOpen = files.LastFailure() == RecordSetTransaction::Failure::Open;
        m_lastError = PathError(atOpen ? setFile.openFailed : setFile.writeFailed, setFile.path);
        if (!files.LastReason().isEmpty())
            m_lastError += QStringLiteral(" (%1)").arg(files.LastReason());
        return false;
    }
    if (!files.Commit(error)) {
        m_lastError = error;
        return false;
    }

    m_folder = folder;
    m_baseName = baseName;
    m_cfgPath = cfgPath;
    m_datPath = datPath;
    // The companions the saved set has; the files written are now the
    // ones read.
    m_hdrPath = written[0] ? hdrPath : QString();
    m_infPath = written[3] ? infPath : QString();
    if (written[4])
        m_labelFile.Keep(labelBytes, LabelFileBytes(marks, saved.m_labelCodec));
    else
        m_labelFile.Forget();
    return true;
}
