#ifndef CWAVETOOLENV_H
#define CWAVETOOLENV_H

#include <QColor>
#include <QString>

// The process-wide display environment: what every record window shares.
// Created on first use from "wavetoolenv.ini" and "WaveEnvSet.ini" in the
// working directory, never written back and never destroyed.
class CWaveToolEnv
{
public:
    CWaveToolEnv();

    static CWaveToolEnv* GetInstance();
    // A second instance holding only the constructor's values.
    static CWaveToolEnv* GetDefaultInstance();
    // Rebuilds the process-wide instance in place (same address) from the
    // files of the current directory, as a fresh start would. For tests.
    static void RebuildInstance();

    void LoadToolEnv();
    void LoadEnvSet();
    // Callers invoke these after changing the environment; the files are
    // only read, so neither stores anything.
    void SaveToolEnv();
    void SaveEnvSet();

    void SetColorScheme(int scheme);
    void SetBlackColors();
    QString GetCurrentPath() const;
    void SetCurrentPath(const QString& path);

    QString m_appDir;
    bool m_showWaveZone;
    bool m_showDigitalZone;
    bool m_showTimeZone;
    bool m_showLabel;
    bool m_showTriggerLine;
    bool m_showBaseLine;
    bool m_showGrid;
    bool m_showVertGrid;
    bool m_showCompLine;
    bool m_baseCompute;
    bool m_extensive;
    bool m_analysisEnable;
    bool m_isEndStamp;
    int m_language;
    int m_dateOption;
    bool m_cruise;
    double m_zoomX;
    double m_waveZoomY;
    double m_tagsZoomY;
    int m_leftMargin;
    int m_tagsViewTop;
    int m_tagsViewHgt;
    int m_waveViewTop;
    int m_waveViewHgt;
    int m_timeViewTop;
    int m_timeViewHgt;
    int m_minViewHgt;
    float m_waveHeightRate;
    int m_colorScheme;
    QString m_waveFilePath;
    // The encoding the records' text files are in, by its codec name;
    // empty (the default) to tell it from each file's bytes.
    QString m_recordEncoding;

    QColor m_waveBackColor;
    QColor m_waveForeColor;
    QColor m_sectionColor;
    QColor m_timeBackColor;
    QColor m_timeForeColor;
    QColor m_nameBackColor;
    QColor m_nameForeColor;
    QColor m_statusBackColor;
    QColor m_statusForeColor;
    QColor m_gridColor;
    QColor m_baseLineColor;
    QColor m_staticLineColor;
    QColor m_moveLineColor;
    QColor m_labelBackColor;
    QColor m_labelTextColor;
    QColor m_labelFrameColor;
    QColor m_labelConnectColor;

    // Limits of the zoom factors; a value read from a file is kept inside.
    static constexpr double kMinZoomX = 1.0 / 32.0;
    static constexpr double kMaxZoomX = 16.0;
    static constexpr double kMinWaveZoom = 0.5;
    static constexpr double kMaxWaveZoom = 20.0;
    static constexpr double kMinTagsZoom = 0.5;
    static constexpr double kMaxTagsZoom = 100.0;
    static constexpr int kMaxLeftMargin = 4000;
};

// The encoding the user named for the records' text files (the
// environment's m_recordEncoding), empty for automatic.
QByteArray RecordTextEncoding();

#endif // CWAVETOOLENV_H
