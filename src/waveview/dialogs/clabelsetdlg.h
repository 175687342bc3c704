#ifndef CLABELSETDLG_H
#define CLABELSETDLG_H

#include <QDialog>
#include <QFont>

#include "ui_clabelsetbase.h"
#include "wavelabel.h"

class CComtradeFile;

// The mark editor: the channel a mark belongs to, its text and its font.
// It never owns the mark: SetLabel attaches one (the record's own or a
// copy, as the caller chooses) and OK writes channel, text, font and box
// size into it. Until OK nothing of the mark changes, so Cancel leaves it
// exactly as it was.
class CLabelSetDlg : public QDialog, public Ui_CLabelSetBase
{
    Q_OBJECT
public:
    explicit CLabelSetDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Attaches the mark and fills the widgets from the record and the mark:
    // the analogue channel names (with their entry index as item data), then
    // the status names; the last entry named exactly as the mark's channel is
    // selected, else the first. Nothing at all when either pointer is null.
    void SetLabel(CComtradeFile* record, WAVELABEL* label);
    // Detaches the mark: OK then behaves like Cancel and the font button
    // does nothing.
    void ResetLabel();

    // The attached mark, null when none.
    WAVELABEL* Label() const { return m_pLabel; }
    // True once a font was confirmed since the mark was attached; that
    // font is written into the mark by OK.
    bool HasChosenFont() const { return m_fontChosen; }
    QFont ChosenFont() const { return m_chosenFont; }

    // Box size of a mark: point size x characters + 24 wide (line breaks
    // count as characters), point size + 10 high (one line, whatever the
    // text holds).
    static QSize BoxSize(int pointSize, const QString& text);

    // Runs the editor (through the dialog seam) on the mark, owned by the
    // caller and not by the record's list, so that nothing points into that
    // list while the dialog runs. True when the user confirmed.
    static bool EditMark(QWidget* parent, CComtradeFile* record, WAVELABEL* mark);

public slots:
    // With a mark: channel, text, the chosen font and the box size into the
    // mark, Accepted. Without one: Rejected.
    void accept() override;
    virtual void OnSelChannel(int index);
    virtual void OnSelStyle(int index);
    // Asks for a font (starting from the mark's family and size, or from the
    // font already chosen); a confirmed font is held until OK.
    virtual void OnSetFont();
    virtual void languageChange();

private:
    WAVELABEL* m_pLabel;
    bool m_fontChosen;
    QFont m_chosenFont;
};

#endif // CLABELSETDLG_H
