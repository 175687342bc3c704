// The display-option file: display settings of a record's view kept in
// "displayoption.attr" in the working directory.

#include "ccomtradefile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "paramgroup.h"
#include "texthelpers.h"

namespace {

// Values outside these ranges would break drawing or index past the
// display tables; they are ignored and the field keeps its value.
bool IsPenStyle(int style)
{
    // The pen styles the channel painters and the style tables know.
    return (style >= 0 && style <= 5) || style == 15;
}

bool IsPenWidth(int width)
{
    return width >= 0 && width <= 20;
}

// A usable size in pixels: a grid step of 0 would never advance.
bool IsSize(double x, double low, double high)
{
    return std::isfinite(x) && x >= low && x <= high;
}

struct ChannelEntry
{
    QString name;
    bool hasWidth = false;
    bool hasStyle = false;
    bool hasPlace = false;
    int width = 0;
    int style = 0;
    int place = 0; // group number or display position
};

// Name, line width, line style and group or position, separated by
// commas; a field is only taken when every field before it exists.
ChannelEntry SplitEntry(const QString& entry)
{
    ChannelEntry e;
    GetCommaField(entry, 0, e.name);
    QString field;
    if (!GetCommaField(entry, 1, field))
        return e;
    e.hasWidth = true;
    e.width = field.toInt();
    if (!GetCommaField(entry, 2, field))
        return e;
    e.hasStyle = true;
    e.style = field.toInt();
    if (!GetCommaField(entry, 3, field))
        return e;
    e.hasPlace = true;
    e.place = field.toInt();
    return e;
}

} // namespace

void CComtradeFile::LoadDisplayOption()
{
    QString path = QDir::current().absolutePath() + QLatin1Char('/')
                   + QStringLiteral("displayoption.attr");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    path = info.absoluteFilePath();

    ParamGroupList groups;
    groups.Load(path);
    if (groups.isEmpty())
        return;

    const QString organisation = tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD");
    CWaveShowAttr& attr = m_showAttr;

    int g = groups.FindGroup(tr("Display Attribute"), organisation);
    if (g < 0)
        return;
    {
        const ParamGroup& group = groups.at(g);
        attr.m_valueMode =
            static_cast<unsigned char>(group.GetValue(tr("Value Type"), QStringLiteral("0")).toInt()
                                       & 0xff);
        const double width =
            group.GetValue(tr("Sampling Width"), QStringLiteral("2")).toDouble();
        if (IsSize(width, 0.5, 1000.0))
            attr.m_sampleWidth = width;
        const double grid = group.GetValue(tr("Grid Height"), QStringLiteral("5")).toDouble();
        if (IsSize(grid, 1.0, 10000.0))
            attr.m_gridHeight = grid;
        const double row =
            group.GetValue(tr("State Channel Height"), QStringLiteral("20")).toDouble();
        if (IsSize(row, 1.0, 10000.0))
            attr.m_dgtHeight = row;
    }

    g = groups.FindGroup(tr("Analogous Channel Display"), organisation);
    if (g < 0)
        return;
    {
        const ParamGroup& group = groups.at(g);
        const int count = std::min(
            group.GetValue(tr("Analogous Channel Count"), QStringLiteral("0")).toInt(),
            m_analogCount);
        for (int i = 0; i < count && i < CWaveShowAttr::MaxChannels; ++i) {
            const ChannelEntry e =
                SplitEntry(group.GetValue(tr("Analogous Channel") + QString::number(i), QString()));
            attr.m_anaName[i] = e.name;
            if (e.hasWidth && IsPenWidth(e.width))
                attr.m_anaLineWidth[i] = e.width;
            if (e.hasStyle && IsPenStyle(e.style))
                attr.m_anaLineStyle[i] = e.style;
            if (e.hasPlace && e.place >= 0 && e.place < CWaveShowAttr::MaxChannels)
                attr.m_anaGroup[i] = e.place;
        }
    }

    g = groups.FindGroup(tr("State Channel Display"), organisation);
    if (g < 0)
        return;
    {
        const ParamGroup& group = groups.at(g);
        const int count =
            std::min(group.GetValue(tr("State Channel Count"), QStringLiteral("0")).toInt(),
                     m_digitalCount);
        for (int i = 0; i < count && i < CWaveShowAttr::MaxChannels; ++i) {
            const ChannelEntry e =
                SplitEntry(group.GetValue(tr("Status Channel") + QString::number(i), QString()));
            attr.m_dgtName[i] = e.name;
            if (e.hasWidth && IsPenWidth(e.width))
                attr.m_dgtLineWidth[i] = e.width;
            if (e.hasStyle && IsPenStyle(e.style))
                attr.m_dgtLineStyle[i] = e.style;
            if (e.hasPlace && e.place >= -1 && e.place < CWaveShowAttr::MaxChannels)
                attr.m_dgtOrder[i] = e.place;
        }
    }
}
