/*
 * Carries the document code's requests out on the window's own widgets, mostly by one direct call,
 * so text, scroll and zoom are read afresh each time. The state held between calls is the list of
 * lines waiting to be folded and the flag that the editor's callback is hooked. Folding takes two
 * steps: foldLinesWhenReady stores the lines, and foldPending uses them once highlighting
 * completes. The lines should be handed over after their text is loaded, since a pass that ends
 * earlier would use them up on the former text.
 */
#include "main_window/MainWindowDocumentHost.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "grid/AttrGridBox.h"
#include "main_window/MainWindow.h"
#include "main_window/MenuMnemonics.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonThread.h"

#include <QProgressBar>
#include <QTimer>

#include <algorithm>

MainWindowDocumentHost::MainWindowDocumentHost(MainWindow& window) : mWindow(window) {}

QString MainWindowDocumentHost::editorText() const
{
    return mWindow.Skin_EditField()->Text();
}

QString MainWindowDocumentHost::editorTextDigest() const
{
    // The gap buffer holds its text as two runs, one on each side of the gap; hashing them in
    // order spares a joined copy of the whole text.
    GapBuffer* text = mWindow.Skin_EditField()->TextStorage();
    QStringView first;
    QStringView second;
    text->spans(0, text->Length(), first, second);
    return Strings::Md5Hex(first, second);
}

void MainWindowDocumentHost::replaceEditorText(int offset, int length, const QString& text)
{
    CodeEditField& editor = *mWindow.Skin_EditField();
    // An undo step of its own, the selection kept where it was.
    editor.CurrentEventID = 0;
    editor.Replace_private(offset, length, text, -1, true, true);
}

void MainWindowDocumentHost::loadEditorText(QString text)
{
    CodeEditField& editor = *mWindow.Skin_EditField();
    editor.ResetUndo();
    editor.ClearDirtyLines();
    editor.setText(std::move(text));
    // Cleared a second time for whatever setText itself records: otherwise a freshly loaded text
    // could be undone to the former one or show lines as edited.
    editor.ResetUndo();
    editor.ClearDirtyLines();
}

QByteArray MainWindowDocumentHost::editorLineEndCodes() const
{
    return mWindow.Skin_EditField()->lineEndCodes();
}

void MainWindowDocumentHost::setEditorLineEndCodes(QByteArray codes, char usual)
{
    mWindow.Skin_EditField()->setLineEndCodes(std::move(codes), usual);
}

void MainWindowDocumentHost::clearDirtyLines()
{
    mWindow.Skin_EditField()->ClearDirtyLines();
}

QList<int> MainWindowDocumentHost::bookmarks() const
{
    return mWindow.Skin_EditField()->BookmarkList();
}

void MainWindowDocumentHost::setBookmarks(const QList<int>& lines)
{
    CodeEditField& editor = *mWindow.Skin_EditField();
    editor.ClearBookmarks();
    for (int line : lines)
        editor.AddBookmark(line);
}

// Line indexes count from 0 and are joined by bars: folds at 3 and 12 give "3|12", no folds an
// empty string. A fold flag counts only on a line that is a block start.
QString MainWindowDocumentHost::foldedLines() const
{
    LineManager* lines = mWindow.Skin_EditField()->lines();
    QStringList folded;
    for (int i = 0; lines && i < lines->Count(); ++i) {
        const TextLine* line = lines->getLine(i);
        if (line && line->isBlockStart && line->folded)
            folded << QString::number(i);
    }
    return folded.join(QLatin1Char('|'));
}

void MainWindowDocumentHost::foldLinesWhenReady(const QList<int>& lines)
{
    mPendingFolds = lines;
    CodeEditField& editor = *mWindow.Skin_EditField();
    if (!mHooked) {
        mHooked = true;
        // Block starts are known only once the highlighter has been over the new text.
        auto previous = editor.HighlightingComplete;
        // Hooked once per host, since wrapping the callback at each load would lengthen the chain.
        // The lambda holds a pointer to this host, which must live as long as the editor can call
        // it.
        editor.HighlightingComplete = [this, previous] {
            if (previous)
                previous();
            foldPending();
        };
    }
}

QWidget* MainWindowDocumentHost::noticeParent() const
{
    return &mWindow;
}

void MainWindowDocumentHost::foldPending()
{
    // Taking the list out first leaves it empty, so the next highlighting pass, which calls this
    // again, does not toggle the same lines back. The lines are dropped too when folding is
    // switched off.
    const QList<int> lines = std::exchange(mPendingFolds, {});
    CodeEditField& editor = *mWindow.Skin_EditField();
    if (!editor.EnableLineFoldings())
        return;
    // The folds the file was opened with change nothing that is unsaved.
    const auto told = std::exchange(editor.FoldsChanged, nullptr);
    for (int line : lines)
        editor.ToggleLineFold(line);
    editor.FoldsChanged = told;
}

int MainWindowDocumentHost::scrollPosition() const
{
    return mWindow.Skin_EditField()->ScrollPosition();
}

void MainWindowDocumentHost::setScrollPosition(int line)
{
    mWindow.Skin_EditField()->setScrollPosition(line);
}

void MainWindowDocumentHost::setCaret(int offset)
{
    CodeEditField& editor = *mWindow.Skin_EditField();
    // The offset may lie outside the text: 500 in a text of 120 characters becomes 120, and a
    // negative one 0.
    editor.changeSelection(std::clamp(offset, 0, editor.TextLength()), 0, false);
}

bool MainWindowDocumentHost::displayLineNumbers() const
{
    return mWindow.Skin_EditField()->DisplayLineNumbers();
}

void MainWindowDocumentHost::showPicture(const Picture& picture)
{
    PanView& canvas = *mWindow.Skin_Canvas();
    canvas.setBackGround(picture);
    canvas.AllowRefresh = true;
    canvas.update();
    mWindow.headerTakesPictureSize(picture);
    // Without a picture the emulator has nothing to show: it is not offered.
    if (picture.isNull()) {
        CommandBand& ribbon = *mWindow.Ribbon();
        if (const auto button = ribbon.GetButton(QStringLiteral("Emulator")); button && button->Visible) {
            button->Visible = false;
            ribbon.Redisplay();
        }
    }
}

int MainWindowDocumentHost::canvasZoom() const
{
    // The fraction is cut off, not rounded: a unit of 2.5 is reported as 2.
    return static_cast<int>(mWindow.Skin_Canvas()->Unit());
}

QPoint MainWindowDocumentHost::canvasScroll() const
{
    const PanView& canvas = *mWindow.Skin_Canvas();
    return QPoint(canvas.scrollDeltaX(), canvas.scrollDeltaY());
}

void MainWindowDocumentHost::setCanvasScroll(const QPoint& offset)
{
    PanView& canvas = *mWindow.Skin_Canvas();
    canvas.setScrollDeltaX(offset.x());
    canvas.setScrollDeltaY(offset.y());
    canvas.update();
}

void MainWindowDocumentHost::armPictureWatcher()
{
    QTimer* timer = mWindow.UpdatePictureTimer();
    // Single shot: the timer fires once and has to be armed again for the next time. Arming it
    // while it runs starts the interval over.
    timer->setSingleShot(true);
    timer->start();
}

void MainWindowDocumentHost::setTitle(const QString& title, bool modified)
{
    Q_UNUSED(modified); // the title's "* " is the modified mark
    mWindow.setWindowTitle(title);
}

void MainWindowDocumentHost::showProgress(int maximum)
{
    QProgressBar* bar = mWindow.Progress_Bar();
    // A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy bar.
    bar->setRange(0, qMax(0, maximum));
    bar->setValue(0);
    bar->show();
    // The busy bar is painted at once instead of waiting for the event loop, which a long task may
    // hold up.
    if (maximum <= 0)
        bar->repaint();
}

void MainWindowDocumentHost::setProgress(int value)
{
    mWindow.Progress_Bar()->setValue(value);
}

void MainWindowDocumentHost::hideProgress()
{
    mWindow.Progress_Bar()->hide();
}

void MainWindowDocumentHost::setWaitCursor(bool wait)
{
    if (wait)
        mWindow.setCursor(Qt::WaitCursor);
    else
        mWindow.unsetCursor();
}

void MainWindowDocumentHost::setSaveEnabled(bool enabled)
{
    // The button follows shortly after, when the event loop gets to the request.
    (new RibbonThread)->Enable(mWindow.Ribbon(), QStringLiteral("Save"), enabled);
}

void MainWindowDocumentHost::addRecentFile(const QString& path)
{
    mWindow.Open_Recent(path);
}

void MainWindowDocumentHost::setPictureButtons(bool emulatorVisible)
{
    CommandBand& ribbon = *mWindow.Ribbon();
    if (const auto button = ribbon.GetButton(QStringLiteral("Emulator")))
        button->Visible = emulatorVisible;
    for (const char* name : {"Matrix", "Stats"})
        if (const auto button = ribbon.GetButton(QString::fromLatin1(name)))
            button->Enabled = true;
    // A button shown or hidden changes its section's width: the tab is laid out again.
    ribbon.Redisplay();
}

void MainWindowDocumentHost::setPageSwitcher(const QStringList& names, int checked)
{
    CommandBand& ribbon = *mWindow.Ribbon();
    const auto button = ribbon.GetButton(QStringLiteral("SwitchPage"));
    if (!button)
        return;
    // An empty list hides the button and leaves its menu as it was.
    button->Visible = !names.isEmpty();
    if (!names.isEmpty()) {
        auto menu = std::make_shared<MenuEntry>();
        for (int i = 0; i < names.size(); ++i) {
            MenuEntry item;
            // A page's file name is shown as written: an "&" in it marks no letter.
            item.text = MenuMnemonics::Literal(names.at(i));
            // The tag carries the page's index, so pages of the same name stay distinct. With
            // three names and checked 1, the tags are 0, 1 and 2 and the second is ticked; an
            // index outside the list ticks none.
            item.tag = QString::number(i);
            item.checked = i == checked;
            menu->children.append(item);
        }
        button->Menu = menu;
    }
    ribbon.Redisplay();
}

void MainWindowDocumentHost::leaveSkinTemplate()
{
    // A text that is nothing but a header shows it.
    if (mWindow.showHeaderOfBareText(true))
        return;
    // The match is exact, capital S included: a grid showing another type is left as it is.
    if (mWindow.GetAttrGrid().CellValue(QStringLiteral("type.type"), false) == QLatin1String("Skin"))
        mWindow.LoadAttrGrid(QStringLiteral("Button"));
}

void MainWindowDocumentHost::startAfresh()
{
    mWindow.StartAfresh();
}
