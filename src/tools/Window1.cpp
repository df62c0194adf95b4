#include "tools/Window1.h"

#include "document/SkinDocument.h"
#include "language/Language.h"
#include "platform/FontFit.h"
#include "platform/RedoKey.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "tools/AutoCompleteSuggestion.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<Window1> sSharedWindow1;

// The action's text area. Return ends the editor, so a line end only comes in with a paste or a
// drop: there it becomes a blank. The action is one attribute value of the skin, in which a line
// end reads as a blank, and the grid shows it on one line.
class ActionTextArea : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QString text = source->text();
        // A CR LF pair is one line end.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (QChar& c : text)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        QMimeData blanked;
        blanked.setText(text);
        QPlainTextEdit::insertFromMimeData(&blanked);
    }
};

} // namespace

Window1* Window1::Shared(QWidget* parent, SkinDocument& document)
{
    if (!sSharedWindow1)
        sSharedWindow1 = new Window1(parent);
    sSharedWindow1->mDocument = &document;
    return sSharedWindow1;
}

Window1::Window1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(Language::Lng(QStringLiteral("ActionEditor")));
    setModal(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 381);
    mTextArea = new ActionTextArea(this);
    mTextArea->setTabChangesFocus(true);
    mTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mTextArea->installEventFilter(this);
    // Ctrl+Y redoes, as in the program's other texts.
    RedoKey::install(*mTextArea);
    QObject::connect(mTextArea, &QPlainTextEdit::textChanged, this, [this] { TextArea1_TextChange(); });
    mSubmit = new QPushButton(QStringLiteral("Submit"), this);
    mSubmit->setMinimumSize(std::max(80, mSubmit->sizeHint().width()), 22);
    mSubmit->setAutoDefault(false);
    mSubmit->setDefault(false);
    QObject::connect(mSubmit, &QPushButton::clicked, this, [this] { PushButton_Submit_Action(); });
    setTabOrder(mTextArea, mSubmit);
    // The text takes what the window has; the button stays below it, in the middle.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 37, 20);
    column->setSpacing(12);
    column->addWidget(mTextArea, 1);
    column->addWidget(mSubmit, 0, Qt::AlignHCenter);
    FontFit::scaleWithSystemFont(*this);
    fitToScreen();
}

void Window1::fitToScreen()
{
    // Never larger than the screen's free area, so that the button stays in reach.
    if (const QSize room = FontFit::roomOnScreen(*this); room.isValid())
        resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
}

QString Window1::ShowModal(const QString& text)
{
    // The language may have changed since the dialog was last shown.
    setWindowTitle(Language::Lng(QStringLiteral("ActionEditor")));
    mTextArea->setPlainText(text);
    QTextCursor cursor = mTextArea->textCursor();
    cursor.movePosition(QTextCursor::End);
    mTextArea->setTextCursor(cursor);
    fitToScreen();
    // The keys go into the text, whatever held them when the dialog was last closed (a click on
    // Submit leaves it there).
    mTextArea->setFocus(Qt::OtherFocusReason);
    // The value given is offered for too, once the dialog holds the keyboard: a list that took
    // the keyboard before the window manager gave it to the new dialog would lose it to the
    // dialog at once and close.
    mOfferWhenActive = true;
    exec();
    mOfferWhenActive = false;
    return mTextArea->toPlainText();
}

bool Window1::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && mOfferWhenActive && isVisible()) {
        mOfferWhenActive = false;
        TextArea1_TextChange();
    }
    return handled;
}

void Window1::PushButton_Submit_Action()
{
    hide();
}

void Window1::reject()
{
    // Escape ends the editor like any other way out: the text is kept.
    if (AutoCompleteSuggestion* popup = SuggestionWnd())
        popup->cancel();
    hide();
}

void Window1::closeEvent(QCloseEvent* event)
{
    // The close is refused but the dialog hides: the shared dialog and its text survive.
    event->ignore();
    hide();
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTextArea && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The suggestions shown take their keys first, also when the window system left the
        // keyboard with the text: Return or Tab accepts one, Escape closes them and only a
        // second Escape leaves the dialog.
        AutoCompleteSuggestion* popup = SuggestionWnd();
        if (popup && popup->isVisible()) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                popup->Submit(QString());
                return true;
            }
            if (key == Qt::Key_Escape) {
                popup->cancel();
                return true;
            }
        }
        // A line end ends the dialog and is not typed into the value.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mSubmit->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QStringList Window1::Candidates(const QStringList& actionList, const QString& skinVersion)
{
    // The version is read as everywhere else in the program, so "2020" is a recent format.
    const bool older = SkinDocument::VersionMajor(skinVersion) < 6 && Strings::Val(skinVersion) > 0;
    QStringList result;
    for (const QString& entry : actionList) {
        if (!older) {
            // An entry is the name, "*|*" and its description, which may hold a "|" of its own.
            const qsizetype separator = entry.indexOf(QLatin1String("*|*"));
            result.append(separator < 0 ? entry : entry.left(separator));
            continue;
        }
        const int open = entry.indexOf(QLatin1Char('"'));
        if (open < 0)
            continue;
        const int close = entry.indexOf(QLatin1Char('"'), open + 1);
        const QString name = close < 0 ? entry.mid(open + 1) : entry.mid(open + 1, close - open - 1);
        if (name.isEmpty() || name.contains(QLatin1String("sample"), Qt::CaseInsensitive))
            continue;
        result.append(name);
    }
    return result;
}

QStringList Window1::Matches(const QStringList& candidates, const QString& text)
{
    const int space = text.lastIndexOf(QLatin1Char(' '));
    const QString last = space < 0 ? text : text.mid(space + 1);
    QStringList result;
    for (const QString& candidate : candidates)
        if (candidate.left(last.size()).compare(last, Qt::CaseInsensitive) == 0)
            result.append(candidate);
    return result;
}

void Window1::TextArea1_TextChange()
{
    const QStringList candidates =
        Candidates(Module1::Action_list, mDocument ? mDocument->SkinVersion : QString());
    if (candidates.size() == 1) {
        // One action is nothing to choose from.
        if (AutoCompleteSuggestion* popup = SuggestionWnd())
            popup->close();
        return;
    }
    const QStringList matches = Matches(candidates, mTextArea->toPlainText());
    AutoCompleteSuggestion* shown = SuggestionWnd();
    if (shown && !shown->isVisible())
        shown = nullptr;
    if (matches.isEmpty()) {
        // Nothing to offer shows no list, which would take the keys (Escape first of all)
        // unseen.
        if (shown)
            shown->cancel();
        return;
    }
    if (shown) {
        shown->loadSuggestions(matches, true);
        return;
    }
    // Setting the text before the dialog shows offers nothing yet: there is no place to open.
    if (!isVisible())
        return;
    auto* popup = new AutoCompleteSuggestion(this);
    mSuggestionWndReference = popup;
    // Just below the caret, where the user looks.
    const QPoint at = mTextArea->viewport()->mapToGlobal(mTextArea->cursorRect().bottomLeft());
    popup->Show(at.x(), at.y() + 2, mTextArea, matches, true, 0);
}
