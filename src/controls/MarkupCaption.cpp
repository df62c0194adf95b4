/*
 * Holds the label's properties and turns mouse input into link actions. The setters of the text
 * and default styles go through InvalidateText, which builds a new parser and asks for a repaint
 * through Redraw(nullptr). Painting and mouse handling meet in two members: a paint refills
 * UrlPositions with the links it drew, and Event_MouseMove keeps the index of the hovered one in
 * UrlOver, which the next paint and Event_MouseDown read.
 */
#include "controls/MarkupCaption.h"

#include "controls/BBCodeManager.h"
#include "platform/Host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

MarkupCaption::MarkupCaption(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where BBCodeManager is a complete type; the unique_ptr could not delete it from
// the header's forward declaration alone.
MarkupCaption::~MarkupCaption() = default;

void MarkupCaption::setText(const QString& text)
{
    mText = text;
    InvalidateText();
}

int MarkupCaption::TabWidth() const
{
    return TextStorage ? int(TextStorage->TABCHAR().size()) : 0;
}

void MarkupCaption::setTabWidth(int width)
{
    // Before the text is first set there is no word to measure; the next parse starts afresh.
    if (!TextStorage)
        return;
    TextStorage->setTabWidth(width);
    Redraw(nullptr);
}

// The markup needs no new parse, so only the margins are read again; TextChanged makes preProcess
// redo the lines for the new text width.
void MarkupCaption::setMargins(const QString& margins)
{
    mMargins = margins;
    ParseMargins();
    TextChanged = true;
    ++mRepaintRequests;
    update();
}

void MarkupCaption::setTextAlign(int align)
{
    mTextalign = align;
    InvalidateText();
}

void MarkupCaption::setTextColor(const QColor& color)
{
    mTextcolor = color;
    InvalidateText();
}

void MarkupCaption::setTextFont(const QString& font)
{
    mTextfont = font;
    InvalidateText();
}

void MarkupCaption::setTextSize(int size)
{
    mTextsize = size;
    InvalidateText();
}

void MarkupCaption::setUnderline(bool on)
{
    mUnderline = on;
    InvalidateText();
}

void MarkupCaption::setStrike(bool on)
{
    mStrike = on;
    InvalidateText();
}

void MarkupCaption::setItalic(bool on)
{
    mItalic = on;
    InvalidateText();
}

void MarkupCaption::setBold(bool on)
{
    mBold = on;
    InvalidateText();
}

void MarkupCaption::setVAlign(int align)
{
    mValign = align;
    Redraw(nullptr);
}

// The defaults must be in the new parser before setText reads the markup. BackColor is then
// overwritten from the parser, so colours assigned to that field directly last only until the next
// text or style change.
void MarkupCaption::InvalidateText()
{
    TextChanged = true;
    auto parser = std::make_unique<BBCodeManager>();
    parser->bold = mBold;
    parser->italic = mItalic;
    parser->strike = mStrike;
    parser->underline = mUnderline;
    parser->TextAlign.append(mTextalign);
    parser->textfont.append(mTextfont);
    parser->TextSize.append(mTextsize);
    parser->setText(mText, mTextcolor);
    TextStorage = std::move(parser);
    BackColor = TextStorage->BackColor;
    Redraw(nullptr);
}

QString MarkupCaption::RealText() const
{
    QString text;
    if (TextStorage)
        for (const BBCodeStorage& word : TextStorage->Words)
            text += word.Text;
    return text;
}

void MarkupCaption::Event_Open()
{
    AutoUpdate();
    if (Open)
        Open();
}

// The first rectangle holding the point wins, and nothing is repainted while the pointer stays on
// one link. StandardPointer starts false, so the first move outside the links resets the pointer
// once; later ones return early.
void MarkupCaption::Event_MouseMove(int x, int y)
{
    for (int i = 0; i < UrlPositions.size(); ++i) {
        if (!UrlPositions[i].contains(x, y))
            continue;
        if (i != UrlOver) {
            UrlOver = i;
            Redraw(nullptr);
            setToolTip(UrlPositions[i].UrlText);
            setCursor(Qt::PointingHandCursor);
            StandardPointer = false;
        }
        return;
    }
    if (StandardPointer)
        return;
    UrlOver = -1;
    Redraw(nullptr);
    setToolTip(QString());
    setCursor(Qt::ArrowCursor);
    StandardPointer = true;
}

// The link comes from the last move's UrlOver, not from x and y. The result tells mousePressEvent
// whether to accept the press; Qt passes an unaccepted one on to the parent widget.
bool MarkupCaption::Event_MouseDown(int x, int y)
{
    if (!isEnabled())
        return false;
    // A repaint since the last move may have removed the link that was under the mouse; an
    // entry that no longer exists means no link.
    if (UrlOver < 0 || UrlOver >= UrlPositions.size())
        return MouseDown ? MouseDown(x, y) : false;
    UrlPositions[UrlOver].Show(window());
    return true;
}

void MarkupCaption::Event_MouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void MarkupCaption::Event_MouseExit()
{
    if (MouseExit)
        MouseExit();
}

void MarkupCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Redraw(&painter);
}

void MarkupCaption::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Event_MouseMove(p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void MarkupCaption::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    event->setAccepted(Event_MouseDown(p.x(), p.y()));
}

void MarkupCaption::enterEvent(QEnterEvent* event)
{
    Event_MouseEnter();
    QWidget::enterEvent(event);
}

void MarkupCaption::leaveEvent(QEvent* event)
{
    Event_MouseExit();
    QWidget::leaveEvent(event);
}
