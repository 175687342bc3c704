#include "csubseqset.h"

#include "ccomtradefile.h"
#include "channelproposal.h"

CSubseqSet::CSubseqSet(CComtradeFile* file, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_file(file)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    connect(m_rdCurrent, &QRadioButton::toggled, this, &CSubseqSet::OnToggled);
    m_btnPhaseSet->setEnabled(false);
    buttonHelp->hide();
    InitChannelList();
}

void CSubseqSet::InitChannelList()
{
    if (!m_file) {
        // No record: empty lists and neither mode checked.
        m_rdCurrent->setAutoExclusive(false);
        m_rdCurrent->setChecked(false);
        m_rdCurrent->setAutoExclusive(true);
        return;
    }
    {
        // Setting the mode must not run the selection before the lists hold
        // their items.
        const QSignalBlocker block(m_rdCurrent);
        m_rdCurrent->setChecked(true);
        m_rdVoltage->setChecked(false);
    }
    for (const CAnaChannel& channel : m_file->m_analogs) {
        comboBox1->addItem(channel.m_name);
        comboBox2->addItem(channel.m_name);
        comboBox3->addItem(channel.m_name);
        comboBox4->addItem(channel.m_name);
    }
    AutoSelectChannels();
}

void CSubseqSet::SelectName(QComboBox* list, const QString& name)
{
    const int i = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        list->setCurrentIndex(i);
}

void CSubseqSet::AutoSelectChannels()
{
    if (!m_file)
        return;
    const bool current = m_rdCurrent->isChecked();
    QComboBox* const lists[4] = {comboBox1, comboBox2, comboBox3, comboBox4};
    for (QComboBox* list : lists)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);

    // The recorder configuration: the first current (type containing
    // "current") or voltage (type exactly "voltage") component names the
    // channels by number, counted from 1.
    for (const DFRCOMPONENT& component : m_file->m_dfrConfig.m_components) {
        const bool qualifies = current ? component.type.contains(QLatin1String("current"))
                                       : component.type == QLatin1String("voltage");
        if (!qualifies)
            continue;
        for (int r = 0; r < 4 && r < component.analogs.size(); ++r) {
            const int index = component.analogs.at(r).rec_chnl - 1;
            if (index >= 0 && index < lists[r]->count())
                lists[r]->setCurrentIndex(index);
        }
        return;
    }

    // Otherwise the phases A, B and C of the bay the record's channels
    // propose (ChannelProposal): the faulted bay's currents, or its
    // voltages.
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(*m_file);
    const bool proposed = current ? proposal.HasCurrents() : proposal.HasVoltages();

    // Without a proposal all four (the zero phase too) by the names
    // (substring, any case), then the phase codes (exact, lower-cased);
    // later matches replace earlier ones.
    static const char* const kCurrent[4][3] = {
        {"ia", nullptr, nullptr}, {"ib", nullptr, nullptr}, {"ic", nullptr, nullptr},
        {"in", "i0", "ix"}};
    static const char* const kVoltage[4][3] = {
        {"ua", nullptr, nullptr}, {"ub", nullptr, nullptr}, {"uc", nullptr, nullptr},
        {"un", "u0", "ux"}};
    const auto& patterns = current ? kCurrent : kVoltage;
    for (int pass = 0; pass < 2; ++pass) {
        for (const CAnaChannel& channel : m_file->m_analogs) {
            const QString phase = channel.m_phase.toLower();
            for (int r = 0; r < 4; ++r) {
                bool match = false;
                for (const char* p : patterns[r]) {
                    if (!p)
                        continue;
                    const QLatin1String pattern(p);
                    match = match
                            || (pass == 0 ? channel.m_name.contains(pattern, Qt::CaseInsensitive)
                                          : phase == pattern);
                }
                if (match && !proposed)
                    SelectName(lists[r], channel.m_name);
            }
        }
    }
    if (proposed) {
        const int first = current ? ChannelProposal::Ia : ChannelProposal::Ua;
        ChannelProposal::PhaseSet set;
        for (int r = 0; r < 3; ++r) {
            set.channels[std::size_t(r)] = proposal.channels[std::size_t(first + r)];
            lists[r]->setCurrentIndex(set.channels[std::size_t(r)]);
        }
        // The zero phase is the proposed bay's own residual channel, or none:
        // a name match elsewhere in the record belongs to another bay.
        for (const ChannelProposal::PhaseSet& s : ChannelProposal::PhaseSets(*m_file, current)) {
            if (s.channels == set.channels)
                set = s;
        }
        lists[3]->setCurrentIndex(ChannelProposal::ResidualChannel(*m_file, set, current));
    }
}

void CSubseqSet::SaveSelection()
{
    m_waveNameA = comboBox1->currentText();
    m_waveNameB = comboBox2->currentText();
    m_waveNameC = comboBox3->currentText();
    m_waveNameZero = comboBox4->currentText();
    m_useZeroPhase = m_chkZeroPhase->isChecked();
    m_calcCurrent = m_rdCurrent->isChecked();
}

void CSubseqSet::OnToggled(bool)
{
    AutoSelectChannels();
}

void CSubseqSet::accept()
{
    SaveSelection();
    QDialog::accept();
}

void CSubseqSet::languageChange()
{
    setWindowTitle(tr("Vector Calculation"));
    groupBox1->setTitle(tr("Select Wave (I/U)"));
    textLabel1->setText(tr("Phase A"));
    textLabel2->setText(tr("Phase B"));
    textLabel3->setText(tr("Phase C"));
    textLabel4->setText(tr("Zero Phase"));
    buttonGroup1->setTitle(tr("Calculation Options"));
    m_rdCurrent->setText(tr("Calculate Current Vector"));
    m_rdVoltage->setText(tr("Calculate Voltage Vector"));
    groupBox3->setTitle(tr("Parameter Options"));
    m_chkZeroPhase->setText(tr("Use Zero Phase"));
    m_btnPhaseSet->setText(tr("Three Phases Configuration"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(QStringLiteral("F1")));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
}
