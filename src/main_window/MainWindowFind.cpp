// The find step of the Find and Replace window, on the main window's editor.

#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "platform/Host.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace {

// The five rows of context below a match must not push a match near the top out of view, and
// the editor repaints at once: the last match's line no longer shows selected, this one does,
// though the keyboard stays in the Find window.
void showMatch(CodeEditField& editor, int offset)
{
    editor.ViewToCharPos(offset);
    editor.InvalidateAllLines();
    editor.Redraw();
}

} // namespace

void MainWindow::Find(const QString& findText, const QString& replaceText)
{
    CodeEditField& editor = *Skin_EditField();
    if (findText.isEmpty())
        return;
    if (!replaceText.isEmpty() && editor.SelText().compare(findText, Qt::CaseInsensitive) == 0)
        editor.setSelText(replaceText);
    // The search starts at the end of the selection, so the occurrence found last (or a
    // replacement just made) is never found again.
    const int caret = editor.SelStart() + editor.SelLength();
    editor.changeSelection(caret, 0, false);
    const QString text = editor.Text();
    const qsizetype found = text.indexOf(findText, caret, Qt::CaseInsensitive);
    if (found >= 0) {
        editor.changeSelection(int(found), int(findText.size()), false);
        if (QScrollBar* bar = verticalSB())
            bar->setValue(bar->value() + 5);
        showMatch(editor, int(found));
        return;
    }
    MessageRequest question;
    question.message = Language::Messages[12];
    if (const qsizetype at = question.message.indexOf(QStringLiteral("%value")); at >= 0)
        question.message.replace(at, 6, findText);
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.alternateButton = Language::Lng(QStringLiteral("No"));
    // The question belongs to the window that searched (Find and Replace, or this one), and
    // that window has the keyboard again once it is answered: without a window manager to hand
    // it back, the next key (Escape to close Find and Replace) would reach no window.
    const QPointer<QWidget> searcher = QApplication::activeWindow();
    question.parent = searcher ? searcher.data() : this;
    const MessageAnswer answer = Host::instance().message(question);
    if (searcher && searcher->isVisible())
        searcher->activateWindow();
    if (answer != MessageAnswer::Action)
        return;
    const qsizetype first = text.indexOf(findText, 0, Qt::CaseInsensitive);
    if (first >= 0) {
        editor.changeSelection(int(first), int(findText.size()), false);
        showMatch(editor, int(first));
    }
}
