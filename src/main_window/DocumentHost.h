#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "platform/Strings.h"

class Picture;
class QWidget;

// What the document code needs of the window that shows the document: the code editor's
// text and view, the canvas, the progress bar, the title, the ribbon and the pointer. The main
// window implements it; tests use a fake. Dialogs and message boxes go through Host instead.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // ---- Code editor ----
    virtual QString editorText() const = 0;
    // Replaces the whole text as a fresh document: no undo history, no changed-line marks.
    // The editor and its scroll bars stay disabled until the new text has been highlighted.
    // A text handed in with std::move becomes the editor's own store without a copy.
    virtual void loadEditorText(QString text) = 0;
    // The codes of the editor's lines' ends, carried with the lines through the edits
    // (CodeEditField::setLineEndCodes); empty when it keeps none.
    virtual QByteArray editorLineEndCodes() const { return QByteArray(); }
    virtual void setEditorLineEndCodes(QByteArray /*codes*/, char /*usual*/) {}
    // The digest (Strings::Md5Hex) of the editor's text, made without a copy of it.
    virtual QString editorTextDigest() const { return Strings::Md5Hex(editorText()); }
    // Replaces a part of the editor's text as one edit the user can undo; the selection
    // stays on the same text.
    virtual void replaceEditorText(int offset, int length, const QString& text) = 0;
    // The editor forgets its changed-line marks (after a save).
    virtual void clearDirtyLines() = 0;
    virtual QList<int> bookmarks() const = 0;
    virtual void setBookmarks(const QList<int>& lines) = 0;
    // The folded block-start lines as the editor saves them ("3|17"), and the lines to fold
    // once the loaded text has been highlighted.
    virtual QString foldedLines() const = 0;
    virtual void foldLinesWhenReady(const QList<int>& lines) = 0;
    // Index of the first visible line.
    virtual int scrollPosition() const = 0;
    virtual void setScrollPosition(int line) = 0;
    // Puts the caret at an offset of the editor's text, selecting nothing.
    virtual void setCaret(int /*offset*/) {}
    virtual bool displayLineNumbers() const = 0;

    // ---- Canvas ----
    virtual void showPicture(const Picture& picture) = 0;
    // Zoom factor (percent / 100) and scroll offsets, kept per page of a remote set.
    virtual int canvasZoom() const = 0;
    virtual QPoint canvasScroll() const = 0;
    virtual void setCanvasScroll(const QPoint& offset) = 0;
    // Starts the single period after which the picture file is checked for outside changes.
    virtual void armPictureWatcher() = 0;

    // ---- Window ----
    virtual void setTitle(const QString& title, bool modified) = 0;
    // Maximum 0: an indeterminate bar.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;
    virtual void setWaitCursor(bool wait) = 0;

    // ---- Ribbon ----
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void addRecentFile(const QString& path) = 0;
    // The remote-skin emulator button, and the Matrix and Stats buttons that need a picture.
    virtual void setPictureButtons(bool emulatorVisible) = 0;
    // The page switcher of a remote set: one entry per page, checked the one shown; hidden
    // when names is empty.
    virtual void setPageSwitcher(const QStringList& names, int checked) = 0;

    // ---- Property grid ----
    // After an open: a grid that shows the skin template switches to the button template; a
    // text that is nothing but a header shows the header's rows.
    virtual void leaveSkinTemplate() = 0;
    // A document is opened or started: nothing of the previous one's element stays shown
    // (its rectangle, its grid rows, its status-bar texts), nor anything made from its text
    // over the picture (the highlighter's click targets, panel layers).
    virtual void startAfresh() {}
    // The window a notice about the document belongs to: it comes in front of it with the
    // keyboard, at start-up too.
    virtual QWidget* noticeParent() const { return nullptr; }
};
