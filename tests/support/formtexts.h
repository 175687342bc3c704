#ifndef FORMTEXTS_H
#define FORMTEXTS_H

// Whether a form shows the whole text of every button, label and group
// title: a widget narrower than its text needs is listed. The
// check runs on the form as built and shown, in English and again with the
// program's Chinese translation installed before the form is built (the
// forms set their texts while they are constructed).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "tstranslator.h"

namespace QuillTest {

// Builds a form; the caller owns it. A column type of test tables.
using FormMaker = std::function<QWidget*()>;

// "objectName 'text': 70 < 96" for a widget 70 pixels wide whose text
// needs 96.
inline QString DescribeCut(const QWidget* w, const QString& text, int need)
{
    return QStringLiteral("%1 '%2': %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(need);
}

// The width a text lacks on a machine without a font for its script: the
// toolkit measures each character the font cannot draw as a narrow box,
// where a Chinese font draws it a full em wide.
inline int MissingGlyphWidth(const QWidget* w, const QString& text)
{
    const QFontMetrics fm = w->fontMetrics();
    const int em = QFontInfo(w->font()).pixelSize();
    int extra = 0;
    for (const QChar c : text) {
        if (!c.isSpace() && !fm.inFont(c))
            extra += qMax(0, em - fm.horizontalAdvance(c));
    }
    return extra;
}

// True when a layout of the widget's parent places it: the layout then
// sizes it by the size hint the real font gives.
inline bool InLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout())
        return false;
    const std::function<bool(const QLayout*)> holds = [&](const QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == w || (item->layout() && holds(item->layout())))
                return true;
        }
        return false;
    };
    return holds(parent->layout());
}

// The width a push button's text needs: the text with its mnemonic, the
// icon, the style's margin and frame. The style's minimum width for push
// buttons is left out: a short text such as ">" fits a narrower button.
inline int PushButtonNeed(const QPushButton* b)
{
    int need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    return need + b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
        + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

// The buttons, labels and group boxes of the shown form whose text does not
// fit, one line each; empty when everything fits.
inline QStringList CutTexts(QWidget* form)
{
    QStringList cuts;
    // Widths only: a text cut short loses letters at its ends.
    const auto check = [&](QWidget* w, const QString& text, int need) {
        if (!InLayout(w))
            need += MissingGlyphWidth(w, text);
        if (w->width() < need)
            cuts << DescribeCut(w, text, need);
    };
    const QList<QAbstractButton*> buttons = form->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (!b->isVisibleTo(form) || b->text().isEmpty())
            continue;
        if (auto* push = qobject_cast<QPushButton*>(b))
            check(b, b->text(), PushButtonNeed(push));
        else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            check(b, b->text(), b->sizeHint().width());
    }
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    for (QLabel* l : labels) {
        if (!l->isVisibleTo(form) || l->text().isEmpty())
            continue;
        // A wrapping label breaks its text instead.
        if (!l->wordWrap())
            check(l, l->text(), l->sizeHint().width());
    }
    const QList<QGroupBox*> groups = form->findChildren<QGroupBox*>();
    for (QGroupBox* g : groups) {
        if (!g->isVisibleTo(form) || g->title().isEmpty())
            continue;
        check(g, g->title(), g->minimumSizeHint().width());
    }
    return cuts;
}

// Builds the form with make, shows it and lists its cut texts; then the
// same with the Chinese translation installed, those lines prefixed "zh ".
inline QStringList CutTextsInBothLanguages(const FormMaker& make)
{
    QStringList cuts;
    for (const bool chinese : {false, true}) {
        TsTranslator translator;
        if (chinese) {
            if (!translator.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")))
                return {QStringLiteral("the Chinese translation cannot be read")};
            QCoreApplication::installTranslator(&translator);
        }
        std::unique_ptr<QWidget> form(make());
        form->show();
        QCoreApplication::processEvents();
        const QStringList found = CutTexts(form.get());
        for (const QString& line : found)
            cuts << (chinese ? QStringLiteral("zh ") : QString()) + line;
        form.reset();
        if (chinese)
            QCoreApplication::removeTranslator(&translator);
    }
    return cuts;
}

// The test of one table row: the form made by make cuts no text.
inline void VerifyWholeTexts(const FormMaker& make)
{
    const QStringList cuts = CutTextsInBothLanguages(make);
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QStringLiteral("; "))));
}

} // namespace QuillTest

Q_DECLARE_METATYPE(QuillTest::FormMaker)

#endif // FORMTEXTS_H
