#ifndef CWAVEFILEDIALOG_H
#define CWAVEFILEDIALOG_H

#include <QFileDialog>

class QGroupBox;
class QRadioButton;

// The file dialog of Save As: names the files to write and, in an added
// group of two radio buttons, the data file format. The toolkit's own
// widget-based dialog is used so the group can sit in its grid layout.
class CWaveFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    CWaveFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                    const QString& filter);
    ~CWaveFileDialog() override;

    QGroupBox* m_formatBox;
    QRadioButton* m_asciiButton;
    QRadioButton* m_binaryButton;
};

#endif // CWAVEFILEDIALOG_H
