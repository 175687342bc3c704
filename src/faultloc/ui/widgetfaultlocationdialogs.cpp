#include "widgetfaultlocationdialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>

#include "cuiseam.h"
#include "faultlocparamdlg.h"
#include "faultlocresultdlg.h"

bool WidgetFaultLocationDialogs::editFaultLocation(FaultLocationSettings& settings)
{
    FaultLocParamDlg dialog(nullptr);
    PhaseChannelRow* const local = dialog.groupBox1;
    const std::array<QString, 6>& lineChannels = settings.lineChannels;
    // The lists beside the local combos hold the same entries: their sizes
    // gate the companion pre-selection.
    const QStringList items = local->fillChannels(settings.channels);
    dialog.groupBox2->fill(items);
    for (QStringList* list : {&dialog.channelListIa, &dialog.channelListIb,
                              &dialog.channelListIc, &dialog.channelListUa,
                              &dialog.channelListUb, &dialog.channelListUc})
        *list = items;
    for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
        dialog.groupBox2->combo(k)->setEnabled(false);
    dialog.checkBox2_2->setEnabled(false);

    // The selectors open on the line's own channels. Without them Ia and Ua
    // open on the first channel whose name holds "ia" ("ua"); the dialog
    // then moves Ib, Ic (Ub, Uc) to the channels after it.
    const auto preselect = [&items](QComboBox* box, const QLatin1String& part) {
        for (int k = 1; k < items.size(); ++k) {
            if (items.at(k).toLower().contains(part)) {
                box->setCurrentIndex(k);
                return;
            }
        }
    };
    const auto lineItem = [&items, &lineChannels](int role) {
        const QString& name = lineChannels[role];
        return name.isEmpty() ? -1 : items.indexOf(name, 1);
    };
    for (int first : {0, 3}) {
        if (lineItem(first) < 1) {
            preselect(local->combo(first), QLatin1String(first == 0 ? "ia" : "ua"));
            continue;
        }
        // The first of the three fills the other two; the line's own
        // choices then replace them.
        for (int role = first; role < first + 3; ++role) {
            if (lineItem(role) >= 1)
                local->combo(role)->setCurrentIndex(lineItem(role));
        }
    }

    dialog.lineEdit1->setText(QStringLiteral("78.00"));
    dialog.lineEdit1_2->setText(QStringLiteral("78.00"));
    dialog.lineEdit4->setText(QStringLiteral("0.00"));
    // R1, X1, R0, X0, C1 and the length, in the order of the settings.
    QLineEdit* const constantEdits[6] = {dialog.lineEdit8, dialog.lineEdit7,  dialog.lineEdit10,
                                         dialog.lineEdit9, dialog.lineEdit5, dialog.lineEdit6};
    for (int k = 0; k < 6; ++k)
        constantEdits[k]->setText(settings.constants[k]);

    dialog.comboBox25->clear();
    for (const QString& name : qAsConst(settings.faultTypes)) {
        dialog.comboBox25->addItem(name);
        if (name == settings.faultType)
            dialog.comboBox25->setCurrentIndex(dialog.comboBox25->count() - 1);
    }

    // What the dialog opens with, to tell the user's changes from it.
    int openedChannels[6];
    for (int k = 0; k < 6; ++k)
        openedChannels[k] = local->chosenIndex(k);
    QString openedConstants[6];
    for (int k = 0; k < 6; ++k)
        openedConstants[k] = constantEdits[k]->text();

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    settings.faultType = dialog.comboBox25->currentText();
    for (int k = 0; k < 6; ++k) {
        settings.chosenNames[k] = local->channelName(k);
        settings.chosenIndices[k] = local->chosenIndex(k);
        settings.channelEdited[k] = local->chosenIndex(k) != openedChannels[k];
    }
    for (int k = 0; k < 6; ++k) {
        settings.constants[k] = constantEdits[k]->text();
        settings.constantEdited[k] = constantEdits[k]->text() != openedConstants[k];
    }
    settings.localAngle = dialog.lineEdit1->text();
    return true;
}

bool WidgetFaultLocationDialogs::runWithProgress(const QString& label, const QString& cancelText,
                                                 const std::function<bool()>& running,
                                                 const std::function<void()>& wait)
{
    QProgressDialog progress(label, cancelText, 0, 0);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    bool cancelled = false;
    while (running()) {
        if (progress.wasCanceled()) {
            cancelled = true;
            break;
        }
        wait();
    }
    progress.hide();
    return !cancelled;
}

void WidgetFaultLocationDialogs::showFaultLocation(const FaultLocationShown& shown)
{
    FaultLocResultDlg dialog(nullptr);
    dialog.m_totalLength = shown.totalLength;
    dialog.m_distance = shown.distance;
    dialog.m_located = shown.located;
    dialog.m_remark = shown.remark;
    dialog.PaintDistance();
    ExecDialog(&dialog);
}
