#include "linestylecodes.h"

// The pictures live in this static library; registering them here makes
// sure the linker keeps them whatever program uses the dialogs.
static void RegisterLineStylePictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(linestyles);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace LineStyleCodes {

QString PicturePath(int entry)
{
    return QStringLiteral(":/images/xpm/style%1.xpm").arg(entry + 1, 2, 10, QLatin1Char('0'));
}

QPixmap Picture(int entry)
{
    if (entry < 0 || entry >= kCount)
        return QPixmap();
    RegisterLineStylePictures();
    return QPixmap(PicturePath(entry));
}

int EntryOf(int style)
{
    for (int i = 0; i < kCount; ++i) {
        if (kCodes[i] == style)
            return i;
    }
    return -1;
}

Qt::PenStyle PenStyleOf(int style)
{
    if (style >= Qt::NoPen && style <= Qt::CustomDashLine)
        return static_cast<Qt::PenStyle>(style);
    return Qt::NoPen;
}

QPen TracePen(const QColor& color, int width, int style)
{
    return QPen(QBrush(color), width, PenStyleOf(style));
}

} // namespace LineStyleCodes
