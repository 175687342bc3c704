/*
 * Builds the shared display settings in layers: the constructor's values first, then those of the
 * two ini files in the working directory. GetInstance does this once, on first use, and hands out
 * the same object from then on; RebuildInstance repeats it in place. The loaders check zoom
 * factors and the left margin before storing them, because new display blocks copy them. Colours
 * come from a numbered scheme and can then be replaced one by one from the file.
 */
#include "cwavetoolenv.h"

#include <QDir>
#include <cmath>

#include "paramgroup.h"

namespace {

CWaveToolEnv* g_instance = nullptr;

// Second key of the main group in wavetoolenv.ini. If FindGroup does not find the pair,
// LoadToolEnv takes nothing from the file.
const QString kOrganisation = QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD");

// Text that is not a whole number gives 0, so a flag written as "true" reads as off; only a
// nonzero number turns it on.
int ToInt(const QString& text)
{
    return text.trimmed().toInt();
}

// Unreadable text becomes 0.0, which UsableZoom lets through and a new display block then shows as
// zoom 1.0.
double ToDouble(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// A zoom factor read from a file: 0 is kept (new display blocks turn it into
// 1.0); a negative or non-finite value becomes 1.0; others are limited to
// the range the view can show.
double UsableZoom(double v, double lo, double hi)
{
    if (!std::isfinite(v) || v < 0.0)
        return 1.0;
    // Tested before qBound, which would lift 0 to the lower limit: for the time zoom 0.03125
    // instead of the 1.0 a display block puts in its place.
    if (v == 0.0)
        return 0.0;
    return qBound(lo, v, hi);
}

// Scheme fills this by position, so the order of the fields must match its brace lists; all are
// QColor, and the compiler would not notice a swap.
struct SchemeColours
{
    QColor waveBack, waveFore, timeBack, timeFore, nameBack, nameFore, statusBack, statusFore,
        baseLine, staticLine, grid, moveLine, labelBack, labelText, labelFrame, labelConnect;
};

SchemeColours Scheme(int scheme)
{
    // Shared by the three schemes, which differ only in background, foreground, time text and base
    // line.
    const QColor grid(200, 200, 200), staticLine(213, 86, 13), moveLine(32, 32, 32),
        labelBack(242, 223, 145), labelText(255, 128, 0), labelFrame(0, 0, 0),
        labelConnect(255, 128, 64), statusFore(0, 0, 128);
    switch (scheme) {
    case 1: {
        const QColor back(230, 237, 242), fore(0, 170, 0);
        return {back,       fore, back,      QColor(0, 0, 0),  back,      fore,
                back,       statusFore, QColor(81, 166, 189), staticLine, grid, moveLine,
                labelBack,  labelText, labelFrame, labelConnect};
    }
    case 2: {
        const QColor back(50, 50, 50), fore(133, 189, 194);
        return {back,      fore,       back,      QColor(255, 255, 255), back,      fore,
                back,      statusFore, QColor(159, 154, 5), staticLine, grid, moveLine,
                labelBack, labelText,  labelFrame, labelConnect};
    }
    // Serves scheme 3, since SetColorScheme lets only 1 to 3 through.
    default: {
        const QColor back(90, 90, 90), fore(133, 189, 194);
        return {back,      fore,       back,      QColor(255, 255, 255), back,      fore,
                back,      statusFore, QColor(0, 200, 0), staticLine, grid, moveLine,
                labelBack, labelText,  labelFrame, labelConnect};
    }
    }
}

} // namespace

// The pane positions fit together: the wave pane takes 0 to 348, the tags pane 348 + 232 = 580,
// and the time pane starts there. The height rate 0.6 is the same split, 348 / 580.
CWaveToolEnv::CWaveToolEnv()
    : m_appDir(QDir::current().absolutePath()),
      m_showWaveZone(true),
      m_showDigitalZone(true),
      m_showTimeZone(true),
      m_showLabel(true),
      m_showTriggerLine(false),
      m_showBaseLine(true),
      m_showGrid(false),
      m_showVertGrid(false),
      m_showCompLine(false),
      m_baseCompute(false),
      m_extensive(false),
      m_analysisEnable(false),
      m_isEndStamp(true),
      m_language(0),
      m_dateOption(0),
      m_cruise(false),
      m_zoomX(1.0),
      m_waveZoomY(1.0),
      m_tagsZoomY(1.0),
      m_leftMargin(300),
      m_tagsViewTop(348),
      m_tagsViewHgt(232),
      m_waveViewTop(0),
      m_waveViewHgt(348),
      m_timeViewTop(580),
      m_timeViewHgt(55),
      m_minViewHgt(0),
      m_waveHeightRate(0.6f),
      m_colorScheme(1),
      m_waveFilePath(QStringLiteral("../../data/rec"))
{
    // No scheme sets m_sectionColor, so it is still an invalid colour after this.
    SetColorScheme(1);
}

CWaveToolEnv* CWaveToolEnv::GetInstance()
{
    if (!g_instance) {
        g_instance = new CWaveToolEnv();
        g_instance->LoadToolEnv();
        g_instance->LoadEnvSet();
    }
    return g_instance;
}

CWaveToolEnv* CWaveToolEnv::GetDefaultInstance()
{
    // Reads no files, but every caller gets the same object, so a change made through the pointer
    // stays for later callers.
    static CWaveToolEnv* instance = new CWaveToolEnv();
    return instance;
}

void CWaveToolEnv::RebuildInstance()
{
    // Without an instance, GetInstance does the whole job, loading included. Otherwise the
    // assignment puts back every constructor value first, which also drops a path given to
    // SetCurrentPath; pointers already handed out stay valid.
    if (!g_instance) {
        GetInstance();
        return;
    }
    *g_instance = CWaveToolEnv();
    g_instance->LoadToolEnv();
    g_instance->LoadEnvSet();
}

// Reads the groups in a fixed order and stops at the first one missing, so a file without DateSet
// keeps its colours as they were even if it has a ColorSet group.
void CWaveToolEnv::LoadToolEnv()
{
    ParamGroupList list;
    list.Load(QDir::current().absoluteFilePath(QStringLiteral("wavetoolenv.ini")));
    if (list.isEmpty()) {
        SaveToolEnv();
        return;
    }

    int g = list.FindGroup(QStringLiteral("WaveToolEnv"), kOrganisation);
    if (g < 0)
        return;
    const ParamGroup& main = list.at(g);
    // The default given here, not the constructor's value, applies when the key is missing:
    // ShowLabel starts as true but turns off if the main group lacks it.
    auto flag = [&main](const char* key, const char* def) {
        return ToInt(main.GetValue(QLatin1String(key), QLatin1String(def))) != 0;
    };
    m_showWaveZone = flag("ShowWaveZone", "1");
    m_showDigitalZone = flag("ShowDigitalZone", "1");
    m_showTimeZone = flag("ShowTimeZone", "1");
    m_showLabel = flag("ShowLabel", "0");
    m_showBaseLine = flag("ShowBaseLine", "1");
    m_showTriggerLine = flag("ShowTriggerLine", "0");
    m_showGrid = flag("ShowGrid", "0");
    m_showVertGrid = flag("ShowVertGrid", "0");
    m_showCompLine = flag("ShowCompLine", "0");
    m_extensive = flag("Extensive", "0");
    m_analysisEnable = flag("AnalysisEnable", "0");
    m_isEndStamp = flag("IsEndStamp", "1");
    m_baseCompute = flag("BaseCompute", "0");
    m_cruise = flag("Cruise", "0");
    m_waveFilePath = main.GetValue(QStringLiteral("WaveFilePath"), QString());
    m_recordEncoding = main.GetValue(QStringLiteral("RecordEncoding"), QString()).trimmed();

    g = list.FindGroup(QStringLiteral("WaveToolEnv"), QStringLiteral("Language"));
    if (g < 0)
        return;
    m_language = ToInt(list.at(g).GetValue(QStringLiteral("Type"), QStringLiteral("0")));

    g = list.FindGroup(QStringLiteral("WaveToolEnv"), QStringLiteral("DateSet"));
    if (g < 0)
        return;
    m_dateOption = ToInt(list.at(g).GetValue(QStringLiteral("DateOption"), QStringLiteral("0")));

    g = list.FindGroup(QStringLiteral("WaveToolEnv"), QStringLiteral("ColorSet"));
    if (g < 0)
        return;
    const ParamGroup& colours = list.at(g);
    // The two status keys begin with a small letter, unlike the others; keep the spelling, as it
    // is what gets looked up.
    const struct
    {
        const char* key;
        QColor* field;
    } table[] = {
        {"WaveBackColor", &m_waveBackColor},     {"WaveForeColor", &m_waveForeColor},
        {"SectionColor", &m_sectionColor},       {"TimeBackColor", &m_timeBackColor},
        {"TimeForeColor", &m_timeForeColor},     {"NameBackColor", &m_nameBackColor},
        {"NameForeColor", &m_nameForeColor},     {"statusBackColor", &m_statusBackColor},
        {"statusForeColor", &m_statusForeColor}, {"GridColor", &m_gridColor},
        {"BaseLineColor", &m_baseLineColor},     {"StaticLineColor", &m_staticLineColor},
        {"MoveLineColor", &m_moveLineColor},     {"LabelBackColor", &m_labelBackColor},
        {"LabelTextColor", &m_labelTextColor},   {"LabelFrameColor", &m_labelFrameColor},
        {"LabelConnectColor", &m_labelConnectColor},
    };
    // For a colour already set, name() returns that colour, so a missing key leaves it alone. Text
    // QColor cannot parse makes the field invalid. m_colorScheme is not touched and may no longer
    // describe the colours.
    for (const auto& entry : table) {
        // An unset colour's name() is "#000000", so a missing key makes it black.
        const QString value = colours.GetValue(QLatin1String(entry.key), entry.field->name());
        *entry.field = QColor(value);
    }
}

void CWaveToolEnv::LoadEnvSet()
{
    ParamGroupList list;
    list.Load(QDir::current().absoluteFilePath(QStringLiteral("WaveEnvSet.ini")));
    // An empty list puts the zooms and margin at fixed values, while a list that only lacks the
    // ZoomSet group leaves them as they are.
    if (list.isEmpty()) {
        m_zoomX = 1.0;
        m_waveZoomY = 1.0;
        m_tagsZoomY = 1.0;
        m_leftMargin = 300;
        SaveEnvSet();
        return;
    }
    const int g = list.FindGroup(QStringLiteral("WaveEnvTool"), QStringLiteral("ZoomSet"));
    if (g < 0)
        return;
    const ParamGroup& set = list.at(g);
    auto text = [&set](const char* key, const char* def) {
        return set.GetValue(QLatin1String(key), QLatin1String(def));
    };
    // With limits 1/32 and 16, "100" gives 16, "0.01" gives 0.03125, "-2" gives 1.0 and "0" stays
    // 0.
    m_zoomX = UsableZoom(ToDouble(text("ZoomX", "1.0")), kMinZoomX, kMaxZoomX);
    m_waveZoomY = UsableZoom(ToDouble(text("WaveZoomY", "1.0")), kMinWaveZoom, kMaxWaveZoom);
    m_tagsZoomY = UsableZoom(ToDouble(text("TagsZoomY", "1.0")), kMinTagsZoom, kMaxTagsZoom);
    // Examples: "5000" is cut to 4000, "-20" becomes 300, and "abc" reads as 0, for which display
    // blocks take 300.
    const int margin = ToInt(text("LeftMargin", "300"));
    // 0 stays 0 (display blocks take 300 for it); a negative width is unusable.
    m_leftMargin = margin < 0 ? 300 : qMin(margin, kMaxLeftMargin);
    m_tagsViewTop = ToInt(text("TagsViewTop", "348"));
    m_tagsViewHgt = ToInt(text("TagsViewHgt", "232"));
    m_waveViewTop = ToInt(text("WaveViewTop", "0"));
    m_waveViewHgt = ToInt(text("WaveViewHgt", "348"));
    m_timeViewTop = ToInt(text("TimeViewTop", "580"));
    m_timeViewHgt = ToInt(text("TimeViewHgt", "55"));
    m_minViewHgt = ToInt(text("MinViewHgt", "0"));
    m_waveHeightRate = float(ToDouble(text("WaveHeightRate", "0.6")));
}

void CWaveToolEnv::SaveToolEnv() {}

void CWaveToolEnv::SaveEnvSet() {}

void CWaveToolEnv::SetColorScheme(int scheme)
{
    // Stored before the range check: SetColorScheme(7) is remembered as 7 while the colours stay
    // as they were.
    m_colorScheme = scheme;
    if (scheme < 1 || scheme > 3)
        return;
    const SchemeColours c = Scheme(scheme);
    m_waveBackColor = c.waveBack;
    m_waveForeColor = c.waveFore;
    m_timeBackColor = c.timeBack;
    m_timeForeColor = c.timeFore;
    m_nameBackColor = c.nameBack;
    m_nameForeColor = c.nameFore;
    m_statusBackColor = c.statusBack;
    m_statusForeColor = c.statusFore;
    m_baseLineColor = c.baseLine;
    m_staticLineColor = c.staticLine;
    m_gridColor = c.grid;
    m_moveLineColor = c.moveLine;
    m_labelBackColor = c.labelBack;
    m_labelTextColor = c.labelText;
    m_labelFrameColor = c.labelFrame;
    m_labelConnectColor = c.labelConnect;
}

// Sets every colour, m_sectionColor included, but leaves m_colorScheme alone. A later
// SetColorScheme with 1 to 3 replaces them all except m_sectionColor, which keeps this grey.
void CWaveToolEnv::SetBlackColors()
{
    const QColor back(10, 10, 10), fore(0, 170, 0), white(255, 255, 255);
    m_waveBackColor = back;
    m_waveForeColor = fore;
    m_sectionColor = QColor(200, 200, 200);
    m_timeBackColor = back;
    m_timeForeColor = white;
    m_nameBackColor = back;
    m_nameForeColor = fore;
    m_statusBackColor = back;
    m_statusForeColor = QColor(0, 0, 128);
    m_gridColor = QColor(200, 200, 200);
    m_baseLineColor = QColor(81, 166, 189);
    m_staticLineColor = QColor(213, 86, 13);
    m_moveLineColor = QColor(32, 32, 32);
    m_labelBackColor = QColor(242, 223, 145);
    m_labelTextColor = QColor(255, 128, 0);
    m_labelFrameColor = QColor(0, 0, 0);
    m_labelConnectColor = QColor(255, 128, 64);
}

QString CWaveToolEnv::GetCurrentPath() const
{
    return m_appDir;
}

// Changes only the stored path. The loaders look in QDir::current(), so this does not redirect
// them to other ini files.
void CWaveToolEnv::SetCurrentPath(const QString& path)
{
    m_appDir = path;
}

// The first use may create the environment and so read both ini files. LoadToolEnv has already
// trimmed the name, so a value of blanks arrives here as empty.
QByteArray RecordTextEncoding()
{
    return CWaveToolEnv::GetInstance()->m_recordEncoding.toLatin1();
}
