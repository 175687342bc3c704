#ifndef CWAVEFILEDIALOG_H
#define CWAVEFILEDIALOG_H

#include <QFileDialog>

class QGroupBox;
class QRadioButton;

// The file dialog of Save As: names the files to write and, in an added
// group of two radio buttons, the data file format. The toolkit's own
// widget-based dialog is used so the group can sit in its grid layout. It
// accepts in save mode: a name whose record set exists already is taken
// only when the user agrees to replace that set.
class CWaveFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    CWaveFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                    const QString& filter);
    ~CWaveFileDialog() override;

    // The files of the record set that saving under path would replace (any
    // of .HDR, .CFG, .DAT, .INF, .AUX with the base name the set is written
    // under, any case); empty when there are none or path names a folder.
    static QStringList ExistingSetFiles(const QString& path);

    QGroupBox* m_formatBox;
    QRadioButton* m_asciiButton;
    QRadioButton* m_binaryButton;

public slots:
    // Asks before a record set is replaced; No keeps the dialog open with
    // nothing accepted.
    void accept() override;
};

#endif // CWAVEFILEDIALOG_H
