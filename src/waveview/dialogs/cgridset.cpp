/*
 * Shows three sizes from a copy of the record's display block and, on OK, limits the typed values
 * and writes just those three back. The other fields of the record's block are left alone, so the
 * copy cannot overwrite them with older values.
 */
#include "cgridset.h"

#include <QLineEdit>
#include <cmath>

#include "ccomtradefile.h"

CGridSet::CGridSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    // Without a record the edits show the values of a default-constructed block.
    if (m_record)
        m_attr = m_record->m_showAttr;
    ShowValues();
}

CGridSet::~CGridSet() = default;

void CGridSet::languageChange()
{
    setWindowTitle(tr("Grid Settings"));
    groupBox5->setTitle(tr("Grid Parameters"));
    m_Label1->setText(tr("Sampling Interval"));
    m_Label2->setText(tr("Grid Height"));
    m_Label3->setText(tr("State Channel Height"));
    buttonHelp->setText(tr("&Help"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void CGridSet::ShowValues()
{
    // Six significant digits in the C locale, the format ParseLimited reads back.
    m_EditGridWidth->setText(QString::number(m_attr.m_sampleWidth, 'g', 6));
    m_EditGridHeight->setText(QString::number(m_attr.m_gridHeight, 'g', 6));
    m_EditDgtHeight->setText(QString::number(m_attr.m_dgtHeight, 'g', 6));
}

double CGridSet::ParseLimited(const QString& text, double lo, double hi)
{
    bool ok = false;
    // QString's own conversion: C locale, no group separators.
    double value = text.trimmed().toDouble(&ok);
    // "nan" and "inf" read as numbers; neither is a usable size.
    if (!ok || std::isnan(value))
        value = 0.0;
    // NaN had to be replaced beforehand, since it compares false with both limits and would pass
    // through; an infinity simply ends at a limit. With limits 2 and 20, "35" gives 20, while
    // "abc" and "7,5" count as 0 and give 2.
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
    return value;
}

void CGridSet::accept()
{
    if (!m_record)
        return;
    m_attr.m_dgtHeight = ParseLimited(m_EditDgtHeight->text(), kMinDgtHeight, kMaxDgtHeight);
    m_attr.m_sampleWidth = ParseLimited(m_EditGridWidth->text(), kMinSampleWidth, kMaxSampleWidth);
    m_attr.m_gridHeight = ParseLimited(m_EditGridHeight->text(), kMinGridHeight, kMaxGridHeight);

    CWaveShowAttr& attr = m_record->m_showAttr;
    attr.m_sampleWidth = m_attr.m_sampleWidth;
    attr.m_gridHeight = m_attr.m_gridHeight;
    attr.m_dgtHeight = m_attr.m_dgtHeight;
    QDialog::accept();
}
