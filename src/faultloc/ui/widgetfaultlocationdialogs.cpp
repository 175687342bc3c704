#include "widgetfaultlocationdialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>

#include "channelchoice.h"
#include "cuiseam.h"
#include "faultlocparamdlg.h"
#include "faultlocresultdlg.h"

bool WidgetFaultLocationDialogs::editFaultLocation(FaultLocationSettings& settings)
{
    FaultLocParamDlg dialog(nullptr);
    QComboBox* const local[6] = {dialog.comboBox1, dialog.comboBox2, dialog.comboBox3,
                                 dialog.comboBox4, dialog.comboBox5, dialog.comboBox6};
    QComboBox* const opposite[6] = {dialog.comboBox1_2, dialog.comboBox2_2, dialog.comboBox3_2,
                                    dialog.comboBox4_2, dialog.comboBox5_2, dialog.comboBox6_2};
    QStringList* const dialogLists[6] = {&dialog.channelListIa, &dialog.channelListIb,
                                         &dialog.channelListIc, &dialog.channelListUa,
                                         &dialog.channelListUb, &dialog.channelListUc};
    const std::array<QString, 6>& lineChannels = settings.lineChannels;
    for (QComboBox* box : local)
        box->clear();
    for (QComboBox* box : opposite)
        box->clear();
    for (QStringList* list : dialogLists)
        list->clear();

    QStringList items{ChannelChoice::placeholder()};
    items.append(settings.channels);
    for (const QString& item : qAsConst(items)) {
        for (QComboBox* box : local)
            box->addItem(item);
        for (QComboBox* box : opposite)
            box->addItem(item);
        for (QStringList* list : dialogLists)
            list->append(item);
    }
    for (QComboBox* box : opposite)
        box->setEnabled(false);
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
            preselect(local[first], QLatin1String(first == 0 ? "ia" : "ua"));
            continue;
        }
        // The first of the three fills the other two; the line's own
        // choices then replace them.
        for (int role = first; role < first + 3; ++role) {
            if (lineItem(role) >= 1)
                local[role]->setCurrentIndex(lineItem(role));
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
        openedChannels[k] = local[k]->currentIndex();
    QString openedConstants[6];
    for (int k = 0; k < 6; ++k)
        openedConstants[k] = constantEdits[k]->text();

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    settings.faultType = dialog.comboBox25->currentText();
    for (int k = 0; k < 6; ++k) {
        settings.chosenNames[k] = local[k]->currentText();
        settings.chosenIndices[k] = local[k]->currentIndex();
        settings.channelEdited[k] = local[k]->currentIndex() != openedChannels[k];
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

void WidgetFaultLocationDialogs::showFaultLocation(double totalLength, double distance)
{
    FaultLocResultDlg dialog(nullptr);
    dialog.m_totalLength = totalLength;
    dialog.m_distance = distance;
    dialog.PaintDistance();
    ExecDialog(&dialog);
}
