/*
 * Implements DocumentHost with plain public fields in place of widgets. Overrides that report
 * state return a field a test can preset, and overrides that change state write a field or raise a
 * counter. The text, bookmarks, scroll position and canvas offset go both ways: what the document
 * code sets, it reads back.
 */
#pragma once

#include "main_window/DocumentHost.h"
#include "platform/Picture.h"

#include <QPoint>
#include <QStringList>
#include <functional>

// A window for the document code: holds what the real window would show, so tests can read it.
class FakeDocumentHost : public DocumentHost
{
public:
    QString text;
    // Counts whole loads only: replaceEditorText leaves it alone, so a test can tell a reload from
    // an edit in place.
    int loads = 0;
    int dirtyClears = 0;
    QList<int> marks;
    // Not changed by foldLinesWhenReady, which stores its lines in foldRequests; foldedLines keeps
    // returning what was put here.
    QString folds;
    QList<int> foldRequests;
    int scroll = 0;
    bool lineNumbers = true;

    Picture canvas;
    int zoom = 1;
    QPoint canvasOffset;
    int watcherArms = 0;

    QString title;
    bool modified = false;
    QStringList titles;
    bool progressVisible = false;
    // -1 means not reported yet, which a real 0 could not show.
    int progressMaximum = -1;
    int progressValue = -1;
    bool waiting = false;

    bool saveEnabled = false;
    // Every call in order, repeats included, where saveEnabled keeps just the last.
    QList<bool> saveEnables;
    QStringList recent;
    bool emulatorVisible = false;
    int pictureButtonCalls = 0;
    QStringList pages;
    int checkedPage = -1;
    int gridSwitches = 0;

    // Called at every progress step while a file is written or read.
    std::function<void(int)> onProgress;

    QString editorText() const override { return text; }
    void loadEditorText(QString t) override
    {
        text = t;
        ++loads;
    }
    void replaceEditorText(int offset, int length, const QString& with) override
    {
        // A length of 0 inserts; offset 2, length 3 and "X" turn "abcdef" into "abXf".
        text.replace(offset, length, with);
    }
    void clearDirtyLines() override { ++dirtyClears; }
    QList<int> bookmarks() const override { return marks; }
    void setBookmarks(const QList<int>& lines) override { marks = lines; }
    QString foldedLines() const override { return folds; }
    void foldLinesWhenReady(const QList<int>& lines) override { foldRequests = lines; }
    int scrollPosition() const override { return scroll; }
    void setScrollPosition(int line) override { scroll = line; }
    bool displayLineNumbers() const override { return lineNumbers; }

    void showPicture(const Picture& picture) override { canvas = picture; }
    int canvasZoom() const override { return zoom; }
    QPoint canvasScroll() const override { return canvasOffset; }
    void setCanvasScroll(const QPoint& offset) override { canvasOffset = offset; }
    void armPictureWatcher() override { ++watcherArms; }

    void setTitle(const QString& t, bool m) override
    {
        title = t;
        modified = m;
        titles << t;
    }
    void showProgress(int maximum) override
    {
        // progressValue is not reset here, so it holds the previous run's last step until
        // setProgress is called.
        progressVisible = true;
        progressMaximum = maximum;
    }
    void setProgress(int value) override
    {
        // Stored before the callback runs, so onProgress can read the current step from the field.
        // Calling an empty std::function would throw, hence the test.
        progressValue = value;
        if (onProgress)
            onProgress(value);
    }
    void hideProgress() override { progressVisible = false; }
    void setWaitCursor(bool wait) override { waiting = wait; }

    void setSaveEnabled(bool enabled) override
    {
        saveEnabled = enabled;
        saveEnables << enabled;
    }
    void addRecentFile(const QString& path) override
    {
        // Removing first keeps a path from appearing twice: adding b to [a, b] gives [b, a].
        recent.removeAll(path);
        recent.prepend(path);
    }
    void setPictureButtons(bool emulator) override
    {
        emulatorVisible = emulator;
        ++pictureButtonCalls;
    }
    void setPageSwitcher(const QStringList& names, int checked) override
    {
        pages = names;
        checkedPage = checked;
    }
    void leaveSkinTemplate() override { ++gridSwitches; }
};
