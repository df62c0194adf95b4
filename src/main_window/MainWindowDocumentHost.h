#pragma once

#include "main_window/DocumentHost.h"

class MainWindow;

// The main window as the document code sees it: its code editor, canvas, progress bar, title,
// ribbon buttons and property grid.
class MainWindowDocumentHost : public DocumentHost
{
public:
    explicit MainWindowDocumentHost(MainWindow& window);

    QString editorText() const override;
    QByteArray editorLineEndCodes() const override;
    void setEditorLineEndCodes(QByteArray codes, char usual) override;
    QWidget* noticeParent() const override;
    void loadEditorText(QString text) override;
    QString editorTextDigest() const override;
    void replaceEditorText(int offset, int length, const QString& text) override;
    void clearDirtyLines() override;
    QList<int> bookmarks() const override;
    void setBookmarks(const QList<int>& lines) override;
    QString foldedLines() const override;
    void foldLinesWhenReady(const QList<int>& lines) override;
    int scrollPosition() const override;
    void setScrollPosition(int line) override;
    void setCaret(int offset) override;
    bool displayLineNumbers() const override;

    void showPicture(const Picture& picture) override;
    int canvasZoom() const override;
    QPoint canvasScroll() const override;
    void setCanvasScroll(const QPoint& offset) override;
    void armPictureWatcher() override;

    void setTitle(const QString& title, bool modified) override;
    void showProgress(int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;
    void setWaitCursor(bool wait) override;

    void setSaveEnabled(bool enabled) override;
    void addRecentFile(const QString& path) override;
    void setPictureButtons(bool emulatorVisible) override;
    void setPageSwitcher(const QStringList& names, int checked) override;

    void leaveSkinTemplate() override;
    void startAfresh() override;

    // The lines still to fold once the editor has highlighted its new text.
    const QList<int>& pendingFolds() const { return mPendingFolds; }

private:
    void foldPending();

    MainWindow& mWindow;
    // Lines to fold once the editor has highlighted the text it was given.
    QList<int> mPendingFolds;
    bool mHooked = false;
};
