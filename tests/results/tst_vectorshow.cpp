// The value list chart, the phasor list built on it and the phasor window
// that holds the phasor diagram and the phasor list side by side.

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QImage>
#include <QMenu>
#include <QTranslator>
#include <algorithm>

#include "charttext.h"
#include "clistgraphshow.h"
#include "cvectorlist.h"
#include "cvectorpicture.h"
#include "cvectorset.h"
#include "cvectorshow.h"
#include "cvectorshowset.h"
#include "paramgroup.h"
#include "quilltest.h"
#include "treetexts.h"
#include "tstranslator.h"
#include "vectorfixtures.h"

namespace {

QStringList Headers(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.columnCount(); ++i)
        texts << tree.headerItem()->text(i);
    return texts;
}

// The texts of one column, row by row.
QStringList Column(const QTreeWidget& tree, int column)
{
    QStringList texts;
    for (int r = 0; r < tree.topLevelItemCount(); ++r)
        texts << tree.topLevelItem(r)->text(column);
    return texts;
}

QList<QTreeWidgetItem*> Rows(const QTreeWidget& tree)
{
    QList<QTreeWidgetItem*> rows;
    for (int r = 0; r < tree.topLevelItemCount(); ++r)
        rows << tree.topLevelItem(r);
    return rows;
}

// A list with seven headers "c0" .. "c6" and three rows.
void FillSeven(CListGraphShow& list)
{
    for (int i = 0; i < 7; ++i)
        list.SetHeader(QStringLiteral("c%1").arg(i), i);
    list.SetColumnValues({"a", "b", "c"}, 0);
}

// Counts the context-menu events that reach it.
class MenuWatcher : public QWidget
{
public:
    int menuEvents = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        ++menuEvents;
        event->accept();
    }
};

// A right click as the window system delivers it, into the widget's viewport.
bool RightClick(QWidget* target)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Marks every text it is asked for with its context.
class ContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        return QString::fromLatin1(context) + ':' + QString::fromLatin1(text);
    }
};

} // namespace

class TestVectorShow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QuillTest::seam().clear(); }

    void listConstruction()
    {
        CListGraphShow list;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(list.palette().color(g, QPalette::Button), QColor(255, 170, 0));
        QVERIFY(list.hasAutoScroll());
        QVERIFY(list.showDropIndicator());
        QCOMPARE(list.textElideMode(), Qt::ElideLeft);
        QCOMPARE(list.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QCOMPARE(list.horizontalScrollMode(), QAbstractItemView::ScrollPerItem);
        QCOMPARE(list.autoExpandDelay(), -1);
        QCOMPARE(list.indentation(), 24);
        QVERIFY(!list.rootIsDecorated());
        QVERIFY(list.uniformRowHeights());
        QVERIFY(!list.itemsExpandable());
        QVERIFY(!list.isAnimated());

        const LISTATTRIBUTE& attr = list.Attr();
        QCOMPARE(attr.m_windowTitle, QStringLiteral("Default Simple List"));
        QCOMPARE(attr.m_title, QStringLiteral("Default List"));
        QCOMPARE(attr.m_windowWidth, 400);
        QCOMPARE(attr.m_windowHeight, 600);
        QCOMPARE(attr.m_backColor, QColor(224, 224, 224));
        QVERIFY(attr.m_columnColors.isEmpty());

        // Two untitled columns and no rows; columns 0 and 1 hold three empty texts.
        QCOMPARE(Headers(list), (QStringList{QString(), QString()}));
        QCOMPARE(list.topLevelItemCount(), 0);
        QCOMPARE(list.ColumnValues(0), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(list.ColumnValues(1), (QStringList{QString(), QString(), QString()}));
        QVERIFY(list.ColumnValues(2).isEmpty());

        // The methods, in their order, RefreshValue with and without its flag.
        const QMetaObject* meta = list.metaObject();
        QStringList methods;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            methods << QString::fromLatin1(meta->method(i).methodSignature());
        QCOMPARE(methods, (QStringList{"RebuildList()", "RefreshValue(int,bool)", "RefreshValue(int)",
                                     "resizeColumn()", "OnShowProperty()", "OnPrint()"}));
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        // Seven columns: max(5, (W - 20) / (7 + 1)), truncated, where that
        // is wider than the header and the texts of each column need.
        QTest::newRow("820 px") << 820 << 100;
        QTest::newRow("1220 px") << 1220 << 150;
    }

    void columnWidths()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        CListGraphShow list;
        FillSeven(list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.resize(width, 120); // the resize event sizes the columns
        QTRY_COMPARE(list.width(), width);
        for (int i = 0; i < 7; ++i)
            QTRY_COMPARE(list.columnWidth(i), expected);
        // A rebuild sizes them as well.
        list.SetHeader("new", 0);
        QCOMPARE(list.columnWidth(6), expected);
    }

    void columnsStayReadable()
    {
        // A record window's dock list narrowed (another window in front, the
        // dock squeezed) and widened again keeps every text whole; values
        // that grow later widen their column.
        CListGraphShow list;
        const QStringList titles{"Channel Name", "Sample Value", "Effective Value", "Amplitude",
                                 "Angle",        "Real",         "Image"};
        for (int i = 0; i < titles.size(); ++i)
            list.SetHeader(titles.at(i), i);
        list.SetColumnValues({"UA feeder 1", "IA feeder 1"}, 0);
        for (int i = 1; i < 7; ++i)
            list.SetColumnValues({"-12345.678", "0.125"}, i);
        list.resize(900, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QString what;
        for (int width : {900, 120, 40, 1400, 300}) {
            list.resize(width, 200);
            QTRY_COMPARE(list.width(), width);
            QVERIFY2(QuillTest::TreeTextsWhole(list, what), qPrintable(QString::number(width) + ": " + what));
        }
        list.SetColumnValues({"-1234567890.125", "1.000"}, 4);
        QVERIFY2(QuillTest::TreeTextsWhole(list, what), qPrintable(what));

        // The user drags the right edge of column 1 by 60 px: a refresh of the
        // values and a resize of the list keep that width.
        QHeaderView* header = list.header();
        const int before = list.columnWidth(1);
        const int edge = header->sectionViewportPosition(1) + before - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
        QMouseEvent drag(QEvent::MouseMove, QPoint(edge + 60, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &drag);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            QPoint(edge + 60, y));
        QCOMPARE(list.columnWidth(1), before + 60);
        list.SetColumnValues({"1.000", "2.000"}, 1);
        list.resize(200, 200);
        QTRY_COMPARE(list.width(), 200);
        list.resize(1300, 200);
        QTRY_COMPARE(list.width(), 1300);
        QCOMPARE(list.columnWidth(1), before + 60);
        // The other columns still follow the list's width.
        QCOMPARE(list.columnWidth(2), std::max((1300 - 20) / 8, list.header()->sectionSizeHint(2)));
    }

    void columnFitsEveryText_data()
    {
        QTest::addColumn<QList<QStringList>>("steps");
        // Column 1's texts on successive refreshes; the column must end as
        // wide as the widest text it was ever given needs.
        QTest::newRow("numbers grow")
            << QList<QStringList>{{"1.000", "2.000"}, {"-12345.678", "0.1"}, {"1.5", "2"}};
        // Fewer characters than the widest text so far, yet wider: a width
        // guessed from the count of characters would miss it.
        QTest::newRow("fewer but wider letters")
            << QList<QStringList>{{"1111111111111111111111", "1"}, {"1", "WWWWWWWWWWWWWWWW"}};
        QTest::newRow("beyond plain ASCII")
            << QList<QStringList>{{"1.000", "1"}, {"\u00c4\u00d6\u00dc\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac", "1"}};
        QTest::newRow("spaces and signs")
            << QList<QStringList>{{"1", "2"}, {"-1.5e+06 % / ~", "M M M M M M M M"}};
    }

    void columnFitsEveryText()
    {
        QFETCH(QList<QStringList>, steps);
        CListGraphShow list;
        list.SetHeader("Name", 0);
        list.SetHeader("Value", 1);
        list.SetColumnValues({"a", "b"}, 0);
        list.resize(60, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // A cell shows its text whole when the column holds the text's
        // advance and the delegate's margin of PM_FocusFrameHMargin + 1 on
        // either side, plus 2; the header needs its size hint.
        const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 2;
        const QFontMetrics fm = list.fontMetrics();
        int widest = list.header()->sectionSizeHint(1);
        for (const QStringList& texts : steps) {
            list.SetColumnValues(texts, 1);
            for (const QString& text : texts)
                widest = std::max(widest, fm.horizontalAdvance(text) + margin);
            // The narrow list gives each column max(5, (60 - 20) / 3) = 13 px.
            QCOMPARE(list.columnWidth(1), std::max(13, widest));
        }
        QString what;
        QVERIFY2(QuillTest::TreeTextsWhole(list, what), qPrintable(what));
    }

    void rowTextsAskedOnlyForRowsInView()
    {
        // 500 rows in a list 120 px high: only the few rows in view are
        // asked for their texts, the others when they come into view or
        // their items are read.
        CListGraphShow list;
        list.SetHeader("Name", 0);
        list.SetHeader("Value", 1);
        list.SetHeader("Other", 2);
        list.resize(300, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QStringList names;
        for (int i = 0; i < 500; ++i)
            names << QStringLiteral("n%1").arg(i);
        const QString wide(40, QLatin1Char('W'));
        QSet<int> asked;
        int step = 1;
        const auto source = [&](int row, int column) {
            asked.insert(row);
            // The last row's value is wide: its column widens when the row
            // comes into view.
            if (row == 499 && column == 1)
                return wide;
            return QStringLiteral("s%1r%2c%3").arg(step).arg(row).arg(column);
        };
        const auto inView = [&list] {
            const QRect view = list.viewport()->rect();
            QSet<int> rows;
            for (int i = 0; i < list.topLevelItemCount(); ++i) {
                if (list.visualItemRect(list.topLevelItem(i)).intersects(view))
                    rows.insert(i);
            }
            return rows;
        };
        const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 2;
        const int wideNeed = list.fontMetrics().horizontalAdvance(wide) + margin;

        list.SetRowTexts(names, 3, source);
        list.viewport()->repaint();
        QCOMPARE(Column(list, 0), names);
        QVERIFY(asked.contains(0));
        QVERIFY(!inView().isEmpty() && inView().size() < 20);
        QVERIFY2(inView().contains(asked), "a row out of view was asked");
        QVERIFY(list.columnWidth(1) < wideNeed);

        // Scrolled to the end: the last rows are asked, and the column holds
        // the wide text whole.
        list.scrollToBottom();
        list.viewport()->repaint();
        QVERIFY(asked.contains(499));
        QVERIFY(!asked.contains(250));
        QVERIFY(list.columnWidth(1) >= wideNeed);
        QCOMPARE(list.topLevelItem(499)->text(1), wide);
        // An item read out of view gives its text all the same.
        QCOMPARE(list.topLevelItem(250)->text(2), QStringLiteral("s1r250c2"));

        // The next step: the same rows, their new texts, asked again only in
        // view.
        const QList<QTreeWidgetItem*> rows = Rows(list);
        step = 2;
        asked.clear();
        list.SetRowTexts(names, 3, source);
        list.viewport()->repaint();
        QCOMPARE(Rows(list), rows);
        QVERIFY(asked.contains(499));
        QVERIFY2(inView().contains(asked), "a row out of view was asked");
        QCOMPARE(list.topLevelItem(498)->text(2), QStringLiteral("s2r498c2"));
        QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("s2r0c1"));
        QCOMPARE(list.ColumnValues(2).at(7), QStringLiteral("s2r7c2"));

        // Texts set as columns end the asking: the other columns are empty.
        const QStringList values(QVector<QString>(500, QStringLiteral("v")).toList());
        list.SetColumnValues(values, 1);
        QCOMPARE(Column(list, 1), values);
        QCOMPARE(Column(list, 2), QStringList(QVector<QString>(500).toList()));
    }

    void columnZero()
    {
        CListGraphShow list;
        FillSeven(list);
        QCOMPARE(Column(list, 0), (QStringList{"a", "b", "c"}));
        QVERIFY(dynamic_cast<DataListItem*>(list.topLevelItem(0)));
        QCOMPARE(list.topLevelItem(0)->type(), 0);

        // An equal list keeps the rows and writes their texts again.
        const QList<QTreeWidgetItem*> before = Rows(list);
        list.topLevelItem(1)->setText(0, "edited");
        list.SetColumnValues({"a", "b", "c"}, 0);
        QCOMPARE(Rows(list), before);
        QCOMPARE(Column(list, 0), (QStringList{"a", "b", "c"}));

        // A different list makes one row per entry.
        list.SetColumnValues({"x", "y"}, 0);
        QCOMPARE(Column(list, 0), (QStringList{"x", "y"}));
        list.SetColumnValues({"1", "2", "3", "4"}, 0);
        QCOMPARE(Column(list, 0), (QStringList{"1", "2", "3", "4"}));
        list.SetColumnValues({}, 0);
        QCOMPARE(list.topLevelItemCount(), 0);
    }

    void otherColumns()
    {
        CListGraphShow list;
        FillSeven(list);
        list.SetColumnValues({"p", "q", "r"}, 3);
        QCOMPARE(Column(list, 3), (QStringList{"p", "q", "r"}));
        // Shorter: the remaining rows keep their texts.
        list.SetColumnValues({"s"}, 3);
        QCOMPARE(Column(list, 3), (QStringList{"s", "q", "r"}));
        // Longer: cut at the row count, no row is added.
        list.SetColumnValues({"t", "u", "v", "w", "z"}, 3);
        QCOMPARE(Column(list, 3), (QStringList{"t", "u", "v"}));
        QCOMPARE(list.ColumnValues(3).size(), 5);

        // Columns outside 0..29 change nothing.
        for (int column : {30, -1, 100}) {
            list.SetColumnValues({"bad"}, column);
            QCOMPARE(Column(list, 0), (QStringList{"a", "b", "c"}));
            QCOMPARE(Column(list, 3), (QStringList{"t", "u", "v"}));
            QVERIFY(list.ColumnValues(column).isEmpty());
        }
        list.RefreshValue(30, true);
        list.RefreshValue(-1, true);
        QCOMPARE(list.topLevelItemCount(), 3);

        // Column 29 is the last that can be set; it fills no tree column.
        list.SetColumnValues({"last"}, 29);
        QCOMPARE(list.ColumnValues(29), QStringList{"last"});

        // Other columns never make rows.
        list.Clear();
        QCOMPARE(list.topLevelItemCount(), 0);
        QCOMPARE(Headers(list).size(), 7);
        for (int c = 0; c < CListGraphShow::kMaxColumns; ++c)
            QVERIFY(list.ColumnValues(c).isEmpty());
        list.SetColumnValues({"p"}, 3);
        QCOMPARE(list.topLevelItemCount(), 0);
        list.SetColumnValues({"a"}, 0);
        QCOMPARE(Column(list, 0), QStringList{"a"});
        QCOMPARE(Column(list, 3), QStringList{QString()});
    }

    void headers()
    {
        CListGraphShow list;
        FillSeven(list);
        // The text it already shows: nothing happens, the rows stay.
        list.SetHeader("c2", 2);
        QCOMPARE(list.topLevelItemCount(), 3);

        // Another text: the rows go, and come back only with another column 0.
        list.SetHeader("C2", 2);
        QCOMPARE(Headers(list).at(2), QStringLiteral("C2"));
        QCOMPARE(list.topLevelItemCount(), 0);
        list.SetColumnValues({"a", "b", "c"}, 0);
        QCOMPARE(list.topLevelItemCount(), 0);
        list.SetColumnValues({"a", "b"}, 0);
        QCOMPARE(list.topLevelItemCount(), 2);

        // An index beyond the headers appends.
        CListGraphShow two;
        two.SetHeader("x", 5);
        QCOMPARE(Headers(two), (QStringList{QString(), QString(), "x"}));
        two.SetHeader("y", -1);
        QCOMPARE(Headers(two).size(), 4);
        QCOMPARE(Headers(two).at(3), QStringLiteral("y"));

        // From 30 headers on, replacing is skipped while appending works.
        CListGraphShow full;
        while (full.Headers().size() < 30)
            full.SetHeader(QStringLiteral("h%1").arg(full.Headers().size()), 99);
        full.SetHeader("changed", 4);
        QCOMPARE(Headers(full).at(4), QStringLiteral("h4"));
        full.SetHeader("more", 30);
        QCOMPARE(Headers(full).size(), 31);
        QCOMPARE(Headers(full).at(30), QStringLiteral("more"));
        QCOMPARE(full.Headers(), Headers(full));
    }

    void rightClick()
    {
        MenuWatcher parent;
        auto* list = new CListGraphShow(&parent);
        parent.resize(200, 200);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The watcher itself sees a click (the check can fail).
        RightClick(&parent);
        QCOMPARE(parent.menuEvents, 1);

        // Into the rows, onto the header and onto the list's frame.
        QVERIFY(RightClick(list->viewport()));
        QVERIFY(RightClick(list->header()->viewport()));
        QVERIFY(RightClick(list));
        QCOMPARE(parent.menuEvents, 1);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(list->findChildren<QMenu*>().isEmpty());
    }

    void loadDefaults()
    {
        CListGraphShow list;
        list.LoadAttr(ParamGroupList());
        const LISTATTRIBUTE& attr = list.Attr();
        QVERIFY(attr.m_windowTitle.isEmpty());
        QVERIFY(attr.m_title.isEmpty());
        QCOMPARE(attr.m_windowWidth, 600);
        QCOMPARE(attr.m_windowHeight, 400);
        QCOMPARE(attr.m_backColor, QColor(255, 0, 0));
        QCOMPARE(attr.m_columnColors, QList<QColor>() << QColor(0, 255, 0) << QColor(0, 255, 0)
                                                      << QColor(0, 255, 0) << QColor(0, 255, 0)
                                                      << QColor(0, 255, 0) << QColor(0, 255, 0)
                                                      << QColor(0, 255, 0) << QColor(0, 255, 0)
                                                      << QColor(0, 255, 0));
        // A second load replaces the colours instead of adding to them.
        list.LoadAttr(ParamGroupList());
        QCOMPARE(list.Attr().m_columnColors.size(), 9);

        // The first group is read, whatever it is called; texts that are no
        // numbers read 0.
        ParamGroupList doc;
        ParamGroup& group = doc[doc.AddGroup("Anything", "")];
        group.SetValue("Window Width", "wide");
        group.SetValue("Column Color Array", "2");
        group.SetValue("Color1", "1,2");
        doc[doc.AddGroup("Simple List Display Attribute", "")].SetValue("Window Height", "7");
        list.LoadAttr(doc);
        QCOMPARE(list.Attr().m_windowWidth, 0);
        QCOMPARE(list.Attr().m_windowHeight, 400);
        QCOMPARE(list.Attr().m_columnColors,
                 (QList<QColor>{QColor(0, 255, 0), QColor(1, 2, 0)}));
    }

    void damagedColorCount()
    {
        // A count no list can have would fill memory; it is cut.
        ParamGroupList doc;
        doc[doc.AddGroup("g", "")].SetValue("Column Color Array", "2000000000");
        CListGraphShow list;
        list.LoadAttr(doc);
        QCOMPARE(list.Attr().m_columnColors.size(), CListGraphShow::kMaxColumnColors);
        doc[0].SetValue("Column Color Array", "-3");
        list.LoadAttr(doc);
        QVERIFY(list.Attr().m_columnColors.isEmpty());
    }

    void saveAndLoad_data()
    {
        QTest::addColumn<bool>("throughFile");
        QTest::newRow("in memory") << false;
        QTest::newRow("through a file") << true;
    }

    void saveAndLoad()
    {
        QFETCH(bool, throughFile);
        CListGraphShow source;
        ParamGroupList seed;
        seed[seed.AddGroup("x", "")].SetValue("Column Color Array", "3");
        seed[0].SetValue("Color0", "10,20,30");
        seed[0].SetValue("Color2", "40,50,60");
        seed[0].SetValue("Window Title", "Values = now");
        seed[0].SetValue("Pie Title", "t");
        seed[0].SetValue("Window Width", "321");
        seed[0].SetValue("Window Height", "123");
        seed[0].SetValue("Background Color", "1,2,3");
        source.LoadAttr(seed);

        ParamGroupList doc;
        source.SaveAttr(doc);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc.at(0).first, QStringLiteral("Simple List Display Attribute"));
        QCOMPARE(doc.at(0).second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QStringList keys;
        for (const ParamItem& item : doc.at(0).items)
            keys << item.key + '=' + item.value;
        QCOMPARE(keys, (QStringList{"Window Title=Values = now", "Pie Title=t", "Window Width=321",
                                    "Window Height=123", "Background Color=1,2,3",
                                    "Column Color Array=3", "Color0=10,20,30", "Color1=0,255,0",
                                    "Color2=40,50,60"}));
        // Saving again replaces in place.
        source.SaveAttr(doc);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc.at(0).items.size(), 9);

        if (throughFile) {
            QuillTest::WorkDir dir;
            QVERIFY(doc.Save(dir.filePath("list.attr")));
            QVERIFY(doc.Load(dir.filePath("list.attr")));
        }
        CListGraphShow target;
        target.LoadAttr(doc);
        QCOMPARE(target.Attr().m_windowTitle, source.Attr().m_windowTitle);
        QCOMPARE(target.Attr().m_title, source.Attr().m_title);
        QCOMPARE(target.Attr().m_windowWidth, 321);
        QCOMPARE(target.Attr().m_windowHeight, 123);
        QCOMPARE(target.Attr().m_backColor, QColor(1, 2, 3));
        QCOMPARE(target.Attr().m_columnColors, source.Attr().m_columnColors);
    }

    void vectorList()
    {
        CVectorList list;
        QCOMPARE(list.Attr().m_windowWidth, 200);
        QCOMPARE(list.Attr().m_windowHeight, 300);
        QCOMPARE(list.Attr().m_windowTitle, QStringLiteral("Default Simple List"));
        QCOMPARE(list.Attr().m_backColor, QColor(224, 224, 224));
        list.SetColumnTitle("Name", 0);
        list.SetColumnTitle("Value", 1);
        list.SetColumnData({"Ua", "Ub"}, 0);
        list.SetColumnData({"1", "2"}, 1);
        QCOMPARE(Headers(list), (QStringList{"Name", "Value"}));
        QCOMPARE(Column(list, 1), (QStringList{"1", "2"}));
        QVERIFY(dynamic_cast<DataListItem1*>(list.topLevelItem(0)));
        QVERIFY(!dynamic_cast<DataListItem*>(list.topLevelItem(0)));
        QCOMPARE(list.topLevelItem(0)->type(), 0);

        ParamGroupList doc;
        list.SaveAttributes(doc);
        QCOMPARE(doc.at(0).first, QStringLiteral("Simple List Display Attribute"));
        QCOMPARE(doc.GetValue("Window Width", QString()), QStringLiteral("200"));
        list.LoadAttributes(ParamGroupList());
        QCOMPARE(list.Attr().m_windowWidth, 600);
        list.EditAttributes();
        list.ClearAll();
        QCOMPARE(list.topLevelItemCount(), 0);
        QVERIFY(list.ColumnValues(0).isEmpty());
        list.ShowList();
        QVERIFY(list.isVisible());
    }

    void attributeNamesTranslated()
    {
        // Each class reads and writes the names of its own translation context.
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ParamGroupList doc;
        CVectorList().SaveAttributes(doc);
        CListGraphShow().SaveAttr(doc);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(doc.size(), 2);
        QCOMPARE(doc.at(0).first, QStringLiteral("CVectorList:Simple List Display Attribute"));
        QCOMPARE(doc.at(0).second,
                 QStringLiteral("CVectorList:HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCOMPARE(doc.at(0).items.at(0).key, QStringLiteral("CVectorList:Window Title"));
        QCOMPARE(doc.at(0).items.at(0).value, QStringLiteral("CVectorList:Default Simple List"));
        QCOMPARE(doc.at(1).first, QStringLiteral("CListGraphShow:Simple List Display Attribute"));
        QCOMPARE(doc.at(1).items.at(1).key, QStringLiteral("CListGraphShow:Pie Title"));
        QCOMPARE(doc.at(1).items.at(1).value, QStringLiteral("CListGraphShow:Default List"));
        QCOMPARE(doc.at(1).items.last().key, QStringLiteral("CListGraphShow:Column Color Array"));

        // With the program's translation both lists write the same Chinese names.
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        ParamGroupList zh;
        CVectorList().SaveAttributes(zh);
        CListGraphShow().SaveAttr(zh);
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(zh.size(), 1);
        QCOMPARE(zh.at(0).first, QString::fromUtf8("简单列表显示属性"));
        QCOMPARE(zh.at(0).items.at(0).key, QString::fromUtf8("窗口标题"));
        QCOMPARE(zh.at(0).items.at(0).value, QString::fromUtf8("默认简单列表"));
    }

    void windowLayout()
    {
        CVectorShow window;
        QCOMPARE(window.size(), QSize(500, 300));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.Picture()->parentWidget(), &window);
        QCOMPARE(window.List()->parentWidget(), &window);
        // The diagram at the left, the list in the rest, both inside the
        // window. W = 500, H = 300: max(W/3, min(H, W/2)) = max(166, 250).
        QCOMPARE(window.Picture()->geometry(), QRect(0, 0, 250, 300));
        QCOMPARE(window.List()->geometry(), QRect(250, 0, 250, 300));

        // A low wide window: the diagram a square of the height (250 > 700 / 3).
        window.Resize(QSize(700, 250));
        QCOMPARE(window.Picture()->geometry(), QRect(0, 0, 250, 250));
        QCOMPARE(window.List()->geometry(), QRect(250, 0, 450, 250));
        // A tall narrow one: the list keeps half the width.
        window.Resize(QSize(300, 400));
        QCOMPARE(window.Picture()->geometry(), QRect(0, 0, 150, 400));
        QCOMPARE(window.List()->geometry(), QRect(150, 0, 150, 400));
        // A very wide one: a third of the width.
        window.Resize(QSize(1500, 300));
        QCOMPARE(window.Picture()->geometry(), QRect(0, 0, 500, 300));

        // A resize by the user lays the children out as well.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(301, 100);
        QTRY_COMPARE(window.Picture()->geometry(), QRect(0, 0, 100, 100));
        QCOMPARE(window.List()->geometry(), QRect(100, 0, 201, 100));

        QCOMPARE(window.Show(), 0);
        QVERIFY(window.Picture()->isVisible());
        QVERIFY(window.List()->isVisible());
    }

    void windowForwards()
    {
        CVectorShow window;
        const QList<CVectorItem> vectors = {Vector("V", {1}, 0, Qt::red, "Ua"),
                                            Vector("V", {2}, -120, Qt::blue, "Ub"),
                                            Vector("V", {3}, 120, Qt::green, "Uc")};
        window.SetChannelList(vectors);
        const QList<CVectorItem> back = window.GetChannelList();
        QCOMPARE(back.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back.at(i).m_name, vectors.at(i).m_name);
            QCOMPARE(back.at(i).m_amplitude, vectors.at(i).m_amplitude);
            QCOMPARE(back.at(i).m_angle, vectors.at(i).m_angle);
        }
        QCOMPARE(window.Picture()->Attr().m_names, (QStringList{"Ua", "Ub", "Uc"}));
        QCOMPARE(window.Picture()->UnitMax().value("V"), 3.0);

        window.ClearList();
        for (int c = 0; c < 5; ++c)
            window.SetColumnTitle(QStringLiteral("T%1").arg(c), c);
        window.SetColumnData({"Ua", "Ub", "Uc"}, 0);
        for (int c = 1; c < 5; ++c)
            window.SetColumnData({QString::number(c), QString::number(10 * c)}, c);
        QCOMPARE(Headers(*window.List()), (QStringList{"T0", "T1", "T2", "T3", "T4"}));
        QCOMPARE(Column(*window.List(), 0), (QStringList{"Ua", "Ub", "Uc"}));
        QCOMPARE(Column(*window.List(), 4), (QStringList{"4", "40", QString()}));
    }

    void windowAttributes()
    {
        CVectorShow window;
        ParamGroupList doc;
        window.SaveAttr(doc);
        ParamGroupList diagramOnly;
        window.Picture()->SaveAttributes(diagramOnly);
        QCOMPARE(doc.size(), diagramOnly.size() + 1);
        for (int i = 0; i < diagramOnly.size(); ++i)
            QCOMPARE(doc.at(i).first, diagramOnly.at(i).first);
        QCOMPARE(doc.last().first, QStringLiteral("Simple List Display Attribute"));
        QCOMPARE(doc.last().second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCOMPARE(doc.last().GetValue("Window Width", QString()), QStringLiteral("200"));

        // Both read the first group: the list takes the diagram's title,
        // sizes and background.
        doc[0].SetValue("Window Title", "Phasors");
        doc[0].SetValue("Window Width", "640");
        doc[0].SetValue("Window Height", "480");
        doc[0].SetValue("Background Color", "0,0,255");
        window.LoadAttr(doc);
        const LISTATTRIBUTE& list = window.List()->Attr();
        QCOMPARE(list.m_windowTitle, QStringLiteral("Phasors"));
        QCOMPARE(list.m_windowWidth, 640);
        QCOMPARE(list.m_windowHeight, 480);
        QCOMPARE(list.m_backColor, QColor(0, 0, 255));
        QCOMPARE(list.m_title, QString()); // no "Pie Title" in the diagram's group
        QCOMPARE(window.Picture()->Attr().m_backColor, QColor(0, 0, 255));
        QCOMPARE(window.Picture()->Attr().m_width, 640);
    }

    void windowSelection()
    {
        // The selection dialog of the window acts on what the diagram draws.
        CVectorShow window;
        window.SetChannelList(
            {Vector("V", {1}, 0, Qt::red, "Ua"), Vector("V", {1}, 90, Qt::blue, "Ub")});
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* set = qobject_cast<CVectorShowSet*>(dialog);
            CVectorAttr attr = set->Attr();
            attr.m_selection.clearBit(1);
            set->SetAttr(attr);
            return int(QDialog::Accepted);
        };
        window.onSelectShow();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CVectorShowSet"});
        QVERIFY(window.Picture()->Attr().m_selection.testBit(0));
        QVERIFY(!window.Picture()->Attr().m_selection.testBit(1));

        // Editing the attributes runs the diagram's attribute dialog.
        QuillTest::seam().dialogHandler = nullptr;
        window.OnShowProperty();
        QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CVectorShowSet", "CVectorSet"}));
    }

    void windowEvents()
    {
        MenuWatcher parent;
        auto* window = new CVectorShow(&parent);
        parent.resize(600, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Between the children (x 0..1) the window itself takes the click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
        QApplication::sendEvent(window, &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(parent.menuEvents, 0);
        QVERIFY(!QApplication::activePopupWidget());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QVERIFY(press.isAccepted());
    }
};

QUILL_TEST_MAIN(TestVectorShow)
#include "tst_vectorshow.moc"
