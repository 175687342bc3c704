#ifndef CGRIDSET_H
#define CGRIDSET_H

#include <QDialog>

#include "cwaveshowattr.h"
#include "ui_cgridbase.h"

class CComtradeFile;

// The grid dialog: sample width, grid step and status row height of a
// record's display block. Typed values are limited silently; OK writes the
// three values into the record's display block.
class CGridSet : public QDialog, public Ui_CGridBase
{
    Q_OBJECT
public:
    // Limits of the three values, in pixels. The upper limits keep the
    // view's integer pixel positions from overflowing.
    static constexpr double kMinSampleWidth = 2.0;
    static constexpr double kMaxSampleWidth = 20.0;
    static constexpr double kMinGridHeight = 2.0;
    static constexpr double kMaxGridHeight = 1000.0;
    static constexpr double kMinDgtHeight = 5.0;
    static constexpr double kMaxDgtHeight = 500.0;

    CGridSet(CComtradeFile* record, QWidget* parent = nullptr,
             Qt::WindowFlags flags = Qt::WindowFlags());
    ~CGridSet() override;

    // Writes the copy's three values into the edits.
    void ShowValues();

    // The number in the text, read with a point as decimal separator
    // whatever the locale (blanks around it allowed), limited to lo..hi;
    // a text that is no number counts as 0 and so gives lo.
    static double ParseLimited(const QString& text, double lo, double hi);

public slots:
    void accept() override;
    virtual void languageChange();

private:
    CComtradeFile* m_record;
    CWaveShowAttr m_attr;
};

#endif // CGRIDSET_H
