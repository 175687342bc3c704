// Opening and saving a whole record set: finding the companion files by
// base name, the header (.HDR) and information (.INF) files, and Save As.

#include "ccomtradefile.h"
#include "recorderrors.h"

#include "cwavetoolenv.h"
#include "datparse.h"
#include "recordfilewriters.h"
#include "recordsetnames.h"
#include "recordsettransaction.h"
#include "texthelpers.h"
#include "wavelabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <new>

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
    SelectTextCodec(in);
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
    if (m_hdrPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return true;
    // The whole file is kept, so that saving the record writes it back
    // whole; the text shown is what the reading rules give.
    m_headerFileBytes = file.readAll();
    m_headerText = HeaderTextFromBytes(m_headerFileBytes);
    return true;
}

bool CComtradeFile::WriteHdrFile()
{
    WriteHeaderBytes(m_hdrPath);
    return true;
}

bool CComtradeFile::WriteHeaderBytes(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The file read is written back whole while its text is unchanged.
    const QByteArray bytes = !m_headerFileBytes.isEmpty() && HeaderTextFromBytes(m_headerFileBytes) == m_headerText
        ? m_headerFileBytes
        : QTextCodec::codecForLocale()->fromUnicode(m_headerText);
    return file.write(bytes) == bytes.size() && file.flush();
}

bool CComtradeFile::ReadInfFile()
{
    if (!m_infoGroups.Load(m_infPath)) {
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
    ReadHdrFile();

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

    const QString stem = folder + baseName;
    const QString cfgPath = stem + QLatin1String(".CFG");
    const QString datPath = stem + QLatin1String(".DAT");
    const QString hdrPath = stem + QLatin1String(".HDR");
    const QString infPath = stem + QLatin1String(".INF");

    // Whatever an interrupted save left of a set under this name is put
    // right first, so that the set replaced is a whole one.
    QString error;
    if (!RecordSetTransaction::Recover(stem, error)) {
        m_lastError = error;
        return false;
    }

    // Every file of the set is written beside its final name first; the
    // set is replaced only once all are written, and then in a way that an
    // interruption at any moment leaves the old or the new set to open.
    // The header, information, mark and recorder configuration files do
    // not stop the save when they cannot be written.
    RecordSetTransaction files(stem);
    files.Add(hdrPath, [this](const QString& path) { return WriteHeaderBytes(path); });
    bool opened = false;
    if (!files.Add(cfgPath, [this, &opened](const QString& path) {
            QFile file(path);
            opened = file.open(QIODevice::WriteOnly);
            return opened && WriteCfgToDevice(*this, file) && file.flush();
        })) {
        m_lastError = PathError(opened ? tr("Config File Write Failed") : tr("Config Files Open Failed"), cfgPath);
        return false;
    }
    QString datError;
    if (!files.Add(datPath, [this, &opened, &datError](const QString& path) {
            QFile file(path);
            opened = file.open(QIODevice::WriteOnly);
            return opened && WriteDatToDevice(*this, file, datError) && file.flush();
        })) {
        if (!datError.isEmpty())
            m_lastError = datError;
        else
            m_lastError = PathError(opened ? tr("Data File Write Failed") : tr("Data File Open Failed"), datPath);
        return false;
    }
    if (!files.Add(infPath, [this](const QString& path) { return m_infoGroups.Save(path); }))
        m_lastError = PathError(tr("Info File Open Failed"), infPath);
    files.Add(LabelFilePath(folder, baseName),
              [this](const QString& path) { return WriteLabelFile(m_labels, path); });
    files.Add(AuxFilePath(folder, baseName), [this](const QString& path) {
        m_dfrConfig.Save(path);
        return QFile::exists(path);
    });
    if (!files.Commit(error)) {
        m_lastError = error;
        return false;
    }

    m_folder = folder;
    m_baseName = baseName;
    m_cfgPath = cfgPath;
    m_datPath = datPath;
    m_hdrPath = hdrPath;
    m_infPath = infPath;
    return true;
}
