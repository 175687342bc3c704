/*
 * Asks where to save a record set, offers a choice of data format, and prevents an existing set
 * from being replaced unasked. On accept, the chosen path is reduced to a folder and base name,
 * ExistingSetFiles looks up the set's files there, and a question follows if it finds some. The
 * format is not acted on here: it stays readable from the public radio buttons.
 */
#include "cwavefiledialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cuiseam.h"
#include "recordsetnames.h"

CWaveFileDialog::CWaveFileDialog(QWidget* parent, const QString& caption,
                                 const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    // The widget-based dialog must be chosen before the layout is read:
    // the platform's native dialog has no layout to add the group to.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // A save dialog: its button says Save, and the question about replacing
    // is asked here for the whole record set, not for the one file named.
    setAcceptMode(QFileDialog::AcceptSave);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_formatBox = new QGroupBox(tr("Select Fromat:"), this);
    m_asciiButton = new QRadioButton(tr("ASCII"), m_formatBox);
    // Radio buttons with the same parent exclude each other, so checking Binary later clears this
    // one.
    m_asciiButton->setChecked(true);
    m_binaryButton = new QRadioButton(tr("Binary"), m_formatBox);

    auto* box = new QVBoxLayout;
    box->addWidget(m_asciiButton);
    box->addWidget(m_binaryButton);
    box->addStretch(1);
    m_formatBox->setLayout(box);

    // If the layout is no grid, the group stays a child of the dialog but gets no place in its
    // layout.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_formatBox, 1, 3, 1, 1);
}

CWaveFileDialog::~CWaveFileDialog() = default;

QStringList CWaveFileDialog::ExistingSetFiles(const QString& path)
{
    // A folder yields no files, so accept passes it straight to the base class without a question.
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return {};
    const QString baseName = SaveBaseName(info.fileName());
    if (baseName.isEmpty())
        return {};
    const RecordSetPaths set = FindRecordSet(info.absolutePath() + QLatin1Char('/'), baseName);
    QStringList files;
    // An empty member is skipped: with only a .CFG and a .DAT found, the list has two entries.
    for (const QString& file : {set.hdr, set.cfg, set.dat, set.inf, set.aux}) {
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void CWaveFileDialog::accept()
{
    // With nothing selected this is an empty string, which leads to no question.
    const QString path = selectedFiles().value(0);
    const QStringList existing = ExistingSetFiles(path);
    if (!existing.isEmpty()) {
        const QString stem =
            QFileInfo(path).absolutePath() + QLatin1Char('/') + SaveBaseName(QFileInfo(path).fileName());
        const QString text = tr("The record %1 already exists:\n%2\nDo you want to replace it?")
                                 .arg(stem, existing.join(QLatin1Char('\n')));
        // No is the default button, and any answer but Yes returns before the base class can close
        // the dialog.
        if (ShowMessage(this, QMessageBox::Question, windowTitle(), text,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    QFileDialog::accept();
}
