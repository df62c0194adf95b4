/*
 * Edits one cell's text in an application-modal dialog and holds what is entered to a length limit
 * and an input mask. The constructor fills the text area from the grid's row and makes the window
 * its event filter. Typed keys pass through eventFilter before the editor sees them, while pasted
 * and dropped text arrives in the editor's insertFromMimeData; both work out the resulting length
 * alike and ask maskAccepts about each character. The buttons and Ctrl+Enter set UseValue before
 * closing the dialog, so UseValue and text() hold the result afterwards.
 */
#include "grid/AttrGridWindow.h"

#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/WindowFrame.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The positions of a mask: each placeholder or literal, without the modifiers.
QString maskPositions(const QString& mask, QString* literals)
{
    // Both results have one character per position, and a '1' in literals marks a character that
    // must match exactly: ">AA-99;_" gives the positions "AA-99" and the literals "00100".
    QString body = mask;
    // A trailing ";c" only names the blank character.
    const int semicolon = body.lastIndexOf(QLatin1Char(';'));
    if (semicolon >= 0 && semicolon == body.size() - 2)
        body.truncate(semicolon);
    QString positions;
    QString literal;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // The character after a backslash is a literal even if it is a placeholder letter: \A9
        // gives the positions "A9" and the literals "10".
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            positions += body.at(++i);
            literal += QLatin1Char('1');
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        positions += c;
        literal += QStringLiteral("9AaNnXx0DdHhBb#").contains(c) ? QLatin1Char('0') : QLatin1Char('1');
    }
    *literals = literal;
    return positions;
}

// The text area: pasted and dropped text is held to the limit and the mask like typed text.
class LimitedTextEdit : public QPlainTextEdit
{
public:
    LimitedTextEdit(QWidget* parent, const QString& mask, int limit)
        : QPlainTextEdit(parent), mMask(mask), mLimit(limit)
    {
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText())
            return;
        QString text = source->text();
        const QTextCursor cursor = textCursor();
        // The selection is about to be replaced, so it does not count: with a limit of 10 and 8
        // characters of which 3 are selected, 5 are kept and 5 may come in. The clamp to 0 covers
        // a text already over the limit.
        if (mLimit > 0) {
            const int kept =
                document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
            text.truncate(std::max(0, mLimit - kept));
        }
        // The mask is checked after the cut, and one refused character drops the whole paste.
        for (int i = 0; i < text.size(); ++i)
            if (!AttrGridWindow::maskAccepts(mMask, cursor.selectionStart() + i, text.at(i)))
                return;
        insertPlainText(text);
    }

private:
    QString mMask;
    int mLimit;
};

} // namespace

bool AttrGridWindow::maskAccepts(const QString& mask, int pos, QChar ch)
{
    if (mask.isEmpty())
        return true;
    QString literals;
    const QString positions = maskPositions(mask, &literals);
    // A position past the end of the mask is refused, so a mask also caps the length.
    if (pos < 0 || pos >= positions.size())
        return false;
    const QChar m = positions.at(pos);
    if (literals.at(pos) == QLatin1Char('1'))
        return ch == m;
    switch (m.unicode()) {
    case '9':
    case '0':
        return ch.isDigit();
    case 'D':
    case 'd':
        // D takes 1 to 9, while d takes 0 as well.
        return ch.isDigit() && (m == QLatin1Char('d') || ch != QLatin1Char('0'));
    case '#':
        return ch.isDigit() || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case 'A':
    case 'a':
        return ch.isLetter();
    case 'N':
    case 'n':
        return ch.isLetterOrNumber();
    case 'H':
    case 'h':
        return QStringLiteral("0123456789abcdefABCDEF").contains(ch);
    case 'B':
    case 'b':
        return ch == QLatin1Char('0') || ch == QLatin1Char('1');
    default: // X, x: any character
        return !ch.isNull();
    }
}

AttrGridWindow::AttrGridWindow(AttrGridView* grid, int row_, const QString& mask, int limit)
    : QDialog(grid ? grid->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      row(row_), Reference(grid), mMask(mask), mLimit(std::max(0, limit))
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then the
    // editor and buttons that resizeEvent places have been created.
    resize(393, 360);

    EditField1 = new LimitedTextEdit(this, mMask, mLimit);
    EditField1->setGeometry(20, 14, 353, 301);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab is entered as text here instead of moving the focus, which is why eventFilter treats it
    // as a typed character.
    EditField1->setTabChangesFocus(false);
    EditField1->setFont(Graphics::font(QStringLiteral("System"), 0));
    QPalette colours = EditField1->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(colours);
    EditField1->installEventFilter(this);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setGeometry(293, 327, 80, 22);
    CancelBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(201, 327, 80, 22);
    OKBtn->setDefault(true);
    setTabOrder(EditField1, CancelBtn);
    setTabOrder(CancelBtn, OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, &AttrGridWindow::pressOK);
    connect(CancelBtn, &QPushButton::clicked, this, &AttrGridWindow::pressCancel);

    if (grid) {
        setWindowTitle(grid->grid().CellText(row, 0));
        // The value is set directly, bypassing eventFilter and insertFromMimeData, so it is
        // neither cut to the limit nor checked against the mask.
        EditField1->setPlainText(grid->grid().CellText(row, 1));
    }
    EditField1->moveCursor(QTextCursor::End);
    EditField1->setFocus(Qt::OtherFocusReason);
    // On a small screen (or at a large scale) the window, frame and all, stays on the screen's
    // free area: the text area gives way and scrolls.
    WindowFrame::keepOnScreen(*this);
}

QString AttrGridWindow::text() const
{
    return EditField1->toPlainText();
}

void AttrGridWindow::pressOK()
{
    // The flag is set before accept(), because accept() emits the dialog's signals and their
    // handlers may already read it.
    UseValue = true;
    accept();
}

void AttrGridWindow::pressCancel()
{
    UseValue = false;
    reject();
}

bool AttrGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != EditField1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool lineEnd = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                         key->text() == QLatin1String("\r") || key->text() == QLatin1String("\n") ||
                         key->text() == QLatin1String("\r\n");
    if (lineEnd && Keys::controlHeld(key->modifiers())) {
        pressOK();
        return true;
    }
    // Every form of the Enter key is judged as the single character the text will hold for it.
    const QString typed = lineEnd ? QStringLiteral("\n") : key->text();
    // Keys without text, such as the arrows, and control codes such as Backspace add no
    // characters, so the editor gets them even when the text is full.
    if (typed.isEmpty() ||
        (typed.size() == 1 && typed.at(0).unicode() < 32 && !lineEnd && typed.at(0) != QLatin1Char('\t')))
        return false;
    if (typed.at(0).unicode() == 127)
        return false;
    const QTextCursor cursor = EditField1->textCursor();
    // characterCount() includes the final paragraph separator, so an empty document counts 1.
    const int length = EditField1->document()->characterCount() - 1;
    const int after =
        length - (cursor.selectionEnd() - cursor.selectionStart()) + static_cast<int>(typed.size());
    // Returning true swallows the key. At a limit of 10 with 10 characters, a letter would make 11
    // and is refused, but with one character selected it makes 10 and passes.
    if (mLimit > 0 && after > mLimit)
        return true;
    if (!mMask.isEmpty()) {
        for (int i = 0; i < typed.size(); ++i)
            if (!maskAccepts(mMask, cursor.selectionStart() + i, typed.at(i)))
                return true;
    }
    return false;
}

void AttrGridWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The buttons are as large as their captions need (80 x 22 at the usual font), at the
    // lower right; the text takes the rest.
    const auto fitted = [](QPushButton* button) { return button->sizeHint().expandedTo(QSize(80, 22)); };
    const QSize cancel = fitted(CancelBtn);
    const QSize ok = fitted(OKBtn);
    const int rowHeight = std::max(cancel.height(), ok.height());
    // At 393 x 360 with 80 x 22 buttons, top is 360 - 11 - 22 = 327, Cancel starts at 293, OK at
    // 201, and the text area is 353 x 301, the same places the constructor gives them.
    const int top = h - 11 - rowHeight;
    CancelBtn->setGeometry(w - 20 - cancel.width(), top, cancel.width(), rowHeight);
    OKBtn->setGeometry(CancelBtn->x() - 12 - ok.width(), top, ok.width(), rowHeight);
    EditField1->setGeometry(20, 14, std::max(0, w - 40), std::max(0, top - 12 - 14));
}

AttrGridView* AttrGridWindow::owner() const
{
    // Qt sets the pointer to null when the grid is destroyed, so test it before use.
    return Reference.data();
}
