/*
 * Runs five settings records through modal dialogs, each built on the stack for one call. A call
 * copies the record into the widgets, runs the dialog and copies the widgets back; on any result
 * but Accepted it returns false before the first write, so the record stays as it was. Filling
 * order matters where a combo's index change makes the dialog move other combos. Arrays are
 * matched to widgets by position, so the order in a list of pointers is part of the contract with
 * the record.
 */
#include "widgetcomputedialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "cuiseam.h"
#include "faultphaseparamdlg.h"
#include "harmonicparamdlg.h"
#include "impedparamdlg.h"
#include "paramlist.h"
#include "powerparamdlg.h"
#include "waveselectdlg.h"

bool WidgetComputeDialogs::editPower(PowerSettings& settings)
{
    PowerParamDlg dialog(nullptr);
    if (settings.singlePhase)
        dialog.MonoPhaseSelected();
    else
        dialog.TriPhaseSelected();

    // The lists beside the boxes hold the same entries: their sizes gate the
    // companion pre-selection.
    const QStringList entries = dialog.groupBox1->fillChannels(settings.channels);
    // The lists are filled after the combos: while fillChannels emits its index changes they are
    // still empty, so the pre-selection is called with a size of 0.
    for (QStringList* list : {&dialog.m_listIa, &dialog.m_listIb, &dialog.m_listIc,
                              &dialog.m_listUa, &dialog.m_listUb, &dialog.m_listUc})
        *list = entries;
    // The boxes open on the computation's channels, each where the record
    // has it (the placeholder otherwise). Ia and Ua first: choosing them
    // moves their companions, which then take their own channels.
    if (settings.singlePhase) {
        // The pre-selection may also move the four hidden combos here; this has no effect on the
        // record, since single-phase mode reads back Ia and Ua alone.
        dialog.groupBox1->selectText(PhaseChannelRow::Ia, settings.chI);
        dialog.groupBox1->selectText(PhaseChannelRow::Ua, settings.chU);
    } else {
        for (int k = 0; k < 6; ++k)
            dialog.groupBox1->selectText(k, settings.phases[k]);
    }

    dialog.comboBox7->addItems(settings.algorithms);
    dialog.comboBox7->setCurrentIndex(settings.algorithm);
    dialog.checkBox1->setChecked(settings.currentShift);
    // The text has three decimals, so accepting the dialog untouched rounds the angle: 0.12345
    // comes back as 0.123.
    dialog.lineEdit1->setText(QString::number(settings.shiftAngle, 'f', 3));
    dialog.checkBox2->setChecked(settings.outActive);
    dialog.checkBox3->setChecked(settings.outReactive);
    dialog.checkBox4->setChecked(settings.outApparent);
    dialog.checkBox5->setChecked(settings.outFactor);

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    // The mode is read first because it decides which names are written. The other mode's names
    // keep their old values in the record.
    settings.singlePhase = dialog.radioButton1->isChecked();
    if (settings.singlePhase) {
        settings.chI = dialog.groupBox1->channelName(PhaseChannelRow::Ia);
        settings.chU = dialog.groupBox1->channelName(PhaseChannelRow::Ua);
    } else {
        for (int k = 0; k < 6; ++k)
            settings.phases[k] = dialog.groupBox1->channelName(k);
    }
    settings.algorithm = dialog.comboBox7->currentIndex();
    settings.currentShift = dialog.checkBox1->isChecked();
    settings.shiftAngle = ParamToDouble(dialog.lineEdit1->text());
    settings.outActive = dialog.checkBox2->isChecked();
    settings.outReactive = dialog.checkBox3->isChecked();
    settings.outApparent = dialog.checkBox4->isChecked();
    settings.outFactor = dialog.checkBox5->isChecked();
    return true;
}

// Works like editPower without a mode. The channel boxes get no placeholder, so a box whose name
// is not found shows a real channel, and that channel is written back on Accepted.
bool WidgetComputeDialogs::editImped(ImpedSettings& settings)
{
    ImpedParamDlg dialog(nullptr);
    // Each name becomes current where it equals the box's channel, so with
    // equal names the last one is current; with none the first item shows.
    dialog.groupBox1->fill(settings.channels);
    for (int k = 0; k < 6; ++k)
        dialog.groupBox1->selectText(k, settings.phases[k]);
    // The first item added to an empty combo becomes current by itself, so an unknown fault type
    // leaves the first one showing. A match takes the index just added: found as the second entry,
    // it is count 2 minus 1. With duplicates the last one wins.
    for (const QString& faultType : qAsConst(settings.faultTypes)) {
        dialog.comboBox10->addItem(faultType);
        if (faultType == settings.faultType)
            dialog.comboBox10->setCurrentIndex(dialog.comboBox10->count() - 1);
    }
    dialog.comboBox7->addItems(settings.algorithms);
    dialog.comboBox7->setCurrentIndex(settings.algorithm);
    dialog.lineEdit1->setText(QString::number(settings.k0, 'f', 3));
    dialog.lineEdit2->setText(QString::number(settings.shiftAngle, 'f', 3));
    dialog.checkBox1->setChecked(settings.currentShift);

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    for (int k = 0; k < 6; ++k)
        settings.phases[k] = dialog.groupBox1->channelName(k);
    settings.faultType = dialog.comboBox10->currentText();
    settings.algorithm = dialog.comboBox7->currentIndex();
    settings.k0 = ParamToDouble(dialog.lineEdit1->text());
    settings.currentShift = dialog.checkBox1->isChecked();
    settings.shiftAngle = ParamToDouble(dialog.lineEdit2->text());
    return true;
}

// Edits the harmonic settings with one channel box instead of a channel group. The channel is
// found by name while the box is filled, so without a match the first channel shows and is what
// Accepted writes back.
bool WidgetComputeDialogs::editHarmonic(HarmonicSettings& settings)
{
    HarmonicParamDlg dialog(nullptr);
    for (const QString& channel : qAsConst(settings.channels)) {
        dialog.comboBox1->addItem(channel);
        if (channel == settings.rawWaveName)
            dialog.comboBox1->setCurrentIndex(dialog.comboBox1->count() - 1);
    }
    dialog.lineEdit1->setText(QString::number(settings.maxOrder));
    dialog.checkBox1->setChecked(settings.outRawWave);
    dialog.checkBox2->setChecked(settings.outAmplitude);
    dialog.checkBox3->setChecked(settings.outInstant);
    // Page boxes count from 1 and the array from 0, so page 1 stands for outPages[0].
    for (int p = 1; p <= HarmonicSettings::kPages; ++p)
        dialog.PageBox(p)->setChecked(settings.outPages[p - 1]);
    // A graphType outside 0 to 2 passes false to all three buttons.
    dialog.radioButton1->setChecked(settings.graphType == 0);
    dialog.radioButton2->setChecked(settings.graphType == 1);
    dialog.radioButton3->setChecked(settings.graphType == 2);

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    settings.rawWaveName = dialog.comboBox1->currentText();
    settings.maxOrder = ParamToInt(dialog.lineEdit1->text());
    settings.outRawWave = dialog.checkBox1->isChecked();
    settings.outAmplitude = dialog.checkBox2->isChecked();
    settings.outInstant = dialog.checkBox3->isChecked();
    for (int p = 1; p <= HarmonicSettings::kPages; ++p)
        settings.outPages[p - 1] = dialog.PageBox(p)->isChecked();
    // With no button checked, graphType keeps the value it came with.
    if (dialog.radioButton1->isChecked())
        settings.graphType = 0;
    else if (dialog.radioButton2->isChecked())
        settings.graphType = 1;
    else if (dialog.radioButton3->isChecked())
        settings.graphType = 2;
    return true;
}

// Edits which waves are output and to which pages. settings.channels is only read; the right-hand
// list and the page boxes are what comes back.
bool WidgetComputeDialogs::editWaveOutput(WaveOutputSettings& settings)
{
    WaveOutputDlg dialog(nullptr);
    // Clearing removes whatever items the form itself brought. The two lists are then filled
    // independently, so a name present in both record lists shows on both sides.
    dialog.listBox1->clear();
    dialog.listBox2->clear();
    dialog.listBox1->addItems(settings.channels);
    dialog.listBox2->addItems(settings.outputWaves);
    for (int p = 1; p <= WaveOutputSettings::kPages; ++p)
        dialog.PageBox(p)->setChecked(settings.outputPages[p - 1]);

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    for (int p = 1; p <= WaveOutputSettings::kPages; ++p)
        settings.outputPages[p - 1] = dialog.PageBox(p)->isChecked();
    // The old names are dropped before the right-hand list is read from top to bottom, so its
    // order becomes the output order.
    settings.outputWaves.clear();
    for (int i = 0; i < dialog.listBox2->count(); ++i)
        settings.outputWaves.append(dialog.listBox2->item(i)->text());
    return true;
}

bool WidgetComputeDialogs::editFaultPhase(FaultPhaseSettings& settings)
{
    FaultPhaseParamDlg dialog(nullptr);
    dialog.m_LineNames = settings.lines;
    dialog.m_ChannelNames = settings.channelNames;
    // The order here fixes the meaning of lineParameters[p]: 0 is m_ParRatedU and 6 is
    // m_ParThreeI.
    const QList<QStringList*> dialogParameters = {
        &dialog.m_ParRatedU, &dialog.m_ParRatedI, &dialog.m_ParStartI, &dialog.m_ParDeltaI0,
        &dialog.m_ParI0,     &dialog.m_ParU0,     &dialog.m_ParThreeI};
    for (int p = 0; p < dialogParameters.size(); ++p)
        *dialogParameters.at(p) = settings.lineParameters[p];
    const QList<QStringList*> dialogDefaults = {&dialog.m_CfgIa, &dialog.m_CfgIb,
                                                &dialog.m_CfgIc, &dialog.m_CfgUa,
                                                &dialog.m_CfgUb, &dialog.m_CfgUc};
    for (int k = 0; k < 6; ++k)
        *dialogDefaults.at(k) = settings.defaultChannels[k];
    dialog.m_bAllChannels = settings.freeChoice;
    const QList<QStringList*> dialogChoices = {&dialog.m_SelIa, &dialog.m_SelIb,
                                               &dialog.m_SelIc, &dialog.m_SelUa,
                                               &dialog.m_SelUb, &dialog.m_SelUc};
    for (int k = 0; k < 6; ++k)
        *dialogChoices.at(k) = settings.lineChannels[k];

    // The choice lists take the placeholder and the channel names as well:
    // their length tells the dialog how many channels it may pre-select.
    const QStringList entries = dialog.groupBox1->fillChannels(settings.analogs);
    // The entries go behind the per-line channels, so the channel of line i stays at index i. With
    // 2 lines and 4 channels a list grows from 2 to 7 entries, the placeholder included.
    for (QStringList* choices : dialogChoices)
        choices->append(entries);

    // The combos open on the first line's channels (those its configuration
    // names or, without one, the record's phase channels) where the record
    // has them; otherwise on the placeholder.
    for (int k = 0; k < 6; ++k) {
        // value(0) yields an empty name when the line list is empty; the combo then stays on the
        // placeholder it was filled with.
        const QString name = settings.lineChannels[k].value(0);
        if (!name.isEmpty())
            dialog.groupBox1->selectText(k, name);
    }

    // One array serves both the filling and the reading back, so parameters[p] returns from the
    // field it was shown in.
    QLineEdit* const edits[7] = {dialog.lineEdit1, dialog.lineEdit2, dialog.lineEdit3,
                                 dialog.lineEdit4, dialog.lineEdit5, dialog.lineEdit6,
                                 dialog.lineEdit7};
    for (int p = 0; p < 7; ++p)
        edits[p]->setText(settings.parameters[p]);
    // An empty unit leaves the form's own label text in place.
    if (!settings.voltageUnit.isEmpty())
        dialog.textLabel9->setText(settings.voltageUnit);
    if (!settings.currentUnit.isEmpty()) {
        dialog.textLabel10->setText(settings.currentUnit);
        dialog.textLabel10_2->setText(settings.currentUnit);
    }

    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;

    for (int k = 0; k < 6; ++k)
        settings.lineChannels[k] = *dialogChoices.at(k);
    for (int k = 0; k < 6; ++k)
        settings.channels[k] = dialog.groupBox1->channelName(k);
    for (int p = 0; p < 7; ++p)
        settings.parameters[p] = edits[p]->text();
    return true;
}
