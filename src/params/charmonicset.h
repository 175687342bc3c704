#ifndef CHARMONICSET_H
#define CHARMONICSET_H

#include <QDialog>
#include <QString>

#include "paramgroup.h"
#include "ui_charmonicbase.h"

class CComtradeFile;

// The settings of the harmonic command: the source channel, the highest
// order and the two outputs (the raw wave, the harmonic amplitudes). It
// starts from "harmonicset.attr" in the working directory, or from the
// defaults, and writes nothing back.
class CHarmonicSet : public QDialog, public Ui::CHarmonicBase
{
    Q_OBJECT
public:
    explicit CHarmonicSet(CComtradeFile* file, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());

    // The widgets from the record, the attribute file and the members.
    void InitDialog();
    // The attribute file into the members; missing keys keep them.
    void LoadAttr();
    // The first item with the key in any group; false with an empty value
    // when there is none.
    bool GetAttrValue(const ParamGroupList& list, const QString& key, QString& value) const;

    CComtradeFile* m_file;
    // The choices, read after an accepted exec().
    int m_maxOrder = 5;
    QString m_rawWaveName;
    bool m_outRawWave = true;
    bool m_outAmplitude = true;

protected slots:
    virtual void languageChange();
    void accept() override;
};

#endif // CHARMONICSET_H
