#ifndef CMAINFRAME_H
#define CMAINFRAME_H

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

#include "cmdimainframe.h"
// The record window header needs the full wave view for its inline accessor.
#include "cwaveshow.h"
#include "cwavegraph.h"

class CComtradeFile;

// The tool's main window: opens records from files into record windows of
// the multiple-document area, numbers and titles the result pages and names
// the active record window, the target of every record command. The area
// owns the record windows, which are deleted when they are closed; the frame
// keeps the record of the latest open while its window lasts.
class CMainFrame : public CMdiMainFrame
{
    Q_OBJECT
public:
    explicit CMainFrame(CSetup* workbench);
    ~CMainFrame() override;

    // The frame's title, and the titles of the result pages that still
    // carry the title they were given, in the present language.
    void languageChange() override;
    // "Analysis Result Page" in the present language directly followed by
    // the page number.
    static QString PageTitle(int pageNo);

    // A new record window added to the area as a sub-window, not shown yet;
    // null without an area.
    CWaveGraph* CreateWaveGraph();
    // The record window of the active sub-window, or null.
    CWaveGraph* ActiveWaveGraph() const;
    // The record window carrying the page number, or a new result page with
    // the next number (-1 always makes a new one). The new page is not shown.
    CWaveGraph* ResultPage(int pageNo);
    // The result pages in the area that were never saved.
    int UnsavedResultPages() const;
    // Takes the record window out of the area and deletes it with its
    // sub-window; a page number it carried stays used.
    void RemoveWaveGraph(CWaveGraph* graph);

    // Puts the path at the head of the recent-file list, then loads it.
    bool OpenFile(const QString& path);
    // Reads the record set named by path, showing the progress of a slow
    // read (through the seam), then shows it in a new record window. On
    // failure no window is made, the "Error" box tells why and the result
    // is false; after Cancel nothing is shown and the frame is as before.
    bool LoadFile(const QString& path);
    // Hands the record just read to the current record window and shows it
    // maximised.
    void ShowLoadedFile();

    // The record window and the record of the latest open; both are null
    // once that window has been closed.
    CWaveGraph* CurrentWaveGraph() const { return m_curWaveGraph; }
    CComtradeFile* CurrentRecord() const { return m_curRecord.get(); }
    int PageCount() const { return m_pageCount; }

protected:
    // Change events of the frame (title, icon, font, style, palette) are
    // swallowed: the toggle action keeps its text and icon, and the
    // toolkit's own handling does not run for the frame.
    void changeEvent(QEvent* event) override;

private:
    // Hands the memory freed by a closed record window back to the system:
    // the allocator keeps freed blocks for reuse otherwise, above all those
    // of the threads that worked out the phasors, and the process stays as
    // large as with the record open.
    void ReturnFreedMemory();

    QPointer<CWaveGraph> m_curWaveGraph;
    std::unique_ptr<CComtradeFile> m_curRecord;
    // Releases m_curRecord when the window that shows it is destroyed.
    QMetaObject::Connection m_curRecordWatch;
    int m_pageCount;
    // The title each result page was given, by page number: a page that
    // still carries it (it was not saved under a name of its own) is
    // titled again in the new language on a language switch.
    QHash<int, QString> m_pageTitles;
};

#endif // CMAINFRAME_H
