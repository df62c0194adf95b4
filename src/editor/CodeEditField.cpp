#include "editor/CodeEditField.h"

#include "editor/CaretBlinker.h"
#include "editor/CharSelectionManager.h"
#include "editor/GapBuffer.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/MessageCenter.h"
#include "editor/PrefixTrie.h"
#include "editor/UndoManager.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "skin/EditorDefaults.h"
#include "skin/InitModule.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPalette>

QPointer<CodeEditField> CodeEditField::mCurrentfocusedfield;
QPointer<CodeEditField> CodeEditField::DragSource;

CodeEditField::CodeEditField(QWidget* parent) : QWidget(parent)
{
    // Nothing is painted until the control has opened.
    setIgnoreRepaint(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

CodeEditField::~CodeEditField()
{
    Event_Close();
}

// ---- Owned objects.

GapBuffer* CodeEditField::TextStorage()
{
    if (!mTextstorage) {
        mTextstorage = std::make_unique<GapBuffer>();
        // The blinker comes with the text: the first access to the text starts it.
        mCaretBlinker = new CaretBlinker(this);
        mCaretBlinker->setParent(this);
    }
    return mTextstorage.get();
}

LineManager* CodeEditField::lines()
{
    if (!mLines) {
        mLines = std::make_unique<LineManager>(TextStorage(), mTabwidth);
        MessageCenter::registerForMessage(this, mLines.get());
    }
    return mLines.get();
}

UndoManager* CodeEditField::UndoMgr()
{
    if (!mUndomgr)
        mUndomgr = std::make_unique<UndoManager>();
    return mUndomgr.get();
}

CharSelectionManager* CodeEditField::HighlightedRanges()
{
    if (!mHighlightedranges)
        mHighlightedranges = std::make_unique<CharSelectionManager>();
    return mHighlightedranges.get();
}

void CodeEditField::setEnableLineFoldings(bool on)
{
    // Folding set by hand is the user's choice: a later small document must not override it.
    mEnableLineFoldingSetting = false;
    applyLineFoldings(on);
}

void CodeEditField::applyLineFoldings(bool on)
{
    if (mEnablelinefoldings && !on)
        lines()->unfoldAll();
    mEnablelinefoldings = on;
    mlineNumOffset = 0;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setReadOnly(bool on)
{
    mReadOnly = on;
    // Only becoming read-only stops the caret; becoming editable leaves it to the next
    // selection change, which restarts it.
    if (on)
        enableBlinker(false);
}

void CodeEditField::ApplyDefaults(const InitModule::EditorDefaults& d)
{
    setTextFont(d.TextFont);
    setTextSize(d.TextSize);
    setDisplayLineNumbers(d.DisplayLineNumbers);
    EnableAutocomplete = d.EnableAutocomplete;
    setLeftMarginOffset(d.LeftMarginOffset);
    setBorder(d.Border);
    setTabWidth(d.TabWidth);
    setBorderColor(d.BorderColor);
    setBackColor(d.BackColor);
    setCaretColor(d.CaretColor);
    setTextColor(d.TextColor);
    setLineNumbersColor(d.LineNumbersColor);
    setGutterBackgroundColor(d.GutterBackgroundColor);
    setGutterSeparationLineColor(d.GutterSeparationLineColor);
    setTextSelectionColor(d.TextSelectionColor);
    HighlightMatchingBrackets = d.HighlightMatchingBrackets;
    AutoCloseBrackets = d.AutoCloseBrackets;
    AutoIndentNewLines = d.AutoIndentNewLines;
    setDisplayInvisibleCharacters(d.DisplayInvisibleCharacters);
    ThickInsertionPoint = d.ThickInsertionPoint;
    setEnableLineFoldings(d.EnableLineFoldings);
}

PrefixTrie CodeEditField::CodeEditFieldWords(const QMap<QString, QString>& constants)
{
    PrefixTrie trie;
    for (const QString& word : InitModule::CodeEditFieldWords(constants))
        trie.addKey(word);
    return trie;
}

// ---- Opening, closing and focus.

void CodeEditField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mOpened)
        Event_Open();
}

void CodeEditField::Event_Open()
{
    if (mOpened)
        return;
    mOpened = true;
    setIgnoreRepaint(true);
    if (Open)
        Open();
    if (mTextFont.isEmpty())
        setTextFont(QStringLiteral("System"));
    if (mTextSize == 0)
        setTextSize(11);
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    CalculateMaxVerticalSB();
    CalculateMaxHorizontalSB();
    setAcceptDrops(true);
    setMouseTracking(true);
    enableBlinker(mHasFocus && mSelLength == 0);
    setIgnoreRepaint(false);
    if (mTextselectioncolor == QColor(Qt::black))
        setTextSelectionColor(QApplication::palette().color(QPalette::Highlight));
}

void CodeEditField::Event_Close()
{
    if (mClosed)
        return;
    mClosed = true;
    MessageCenter::unregisterReceiver(this);
    dropHighlighter();
    if (mCaretBlinker) {
        delete mCaretBlinker;
        mCaretBlinker = nullptr;
    }
    mLines.reset();
    if (mCurrentfocusedfield == this)
        mCurrentfocusedfield = nullptr;
    if (DragSource == this)
        DragSource = nullptr;
    if (Close)
        Close();
}

void CodeEditField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    mHasFocus = true;
    if (GotFocus)
        GotFocus();
    enableBlinker(mSelLength == 0);
    InvalidateAllLines();
    Redraw();
    mCurrentfocusedfield = this;
}

void CodeEditField::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    loseFocus();
}

void CodeEditField::loseFocus()
{
    CurrentEventID = 0;
    mHasFocus = false;
    if (LostFocus)
        LostFocus();
    enableBlinker(false);
    // The selection and the coloured words change shade without the focus.
    InvalidateAllLines();
    Redraw();
}

bool CodeEditField::focusNextPrevChild(bool)
{
    // Tab is a key of the text, not a move to the next control.
    return false;
}

void CodeEditField::enableBlinker(bool on)
{
    if (!mCaretBlinker)
        return;
    if (on && !mReadOnly) {
        mCaretBlinker->setRepeating(true);
        CaretState = true;
    } else {
        mCaretBlinker->setRepeating(false);
        CaretState = false;
    }
}

namespace {

// Runs Copy, Cut or Paste for a key this platform binds to them; false for any other key.
bool runClipboardKey(CodeEditField& editor, const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        editor.EditCopy();
    } else if (event.matches(QKeySequence::Cut)) {
        // Nothing selected cuts nothing and leaves the clipboard alone; a text that may not
        // change gives nothing away.
        if (editor.SelLength() > 0 && !editor.ReadOnly())
            editor.EditCut();
    } else if (event.matches(QKeySequence::Paste)) {
        editor.EditPaste();
    } else {
        return false;
    }
    return true;
}

} // namespace

void CodeEditField::keyPressEvent(QKeyEvent* event)
{
    // This platform's clipboard keys, as Qt's own text fields take them: under X11 Ctrl+Insert
    // copies, Shift+Delete cuts and Shift+Insert pastes, beside Ctrl+C, Ctrl+X and Ctrl+V.
    if (runClipboardKey(*this, *event)) {
        event->accept();
        return;
    }
    // This platform's Home, End, page and word keys reach the handlers as the keys that do the
    // same there.
    const Keys::KeyPress press = Keys::editingKey(*event);
    if (press.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The handlers read the modifier keys of this event.
    const bool wasInEvent = mInInputEvent;
    const Qt::KeyboardModifiers oldModifiers = mEventModifiers;
    mInInputEvent = true;
    mEventModifiers = Keys::modifiersOf(press);
    const bool handled = Event_KeyDown(press.typed());
    mInInputEvent = wasInEvent;
    mEventModifiers = oldModifiers;
    if (!handled)
        QWidget::keyPressEvent(event);
}

bool CodeEditField::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key)) {
        Redraw();
        return true;
    }
    if (mCaretBlinker)
        mCaretBlinker->Reset();
    return HandleKeyDown(key);
}

void CodeEditField::ToggleLineFold(int line)
{
    if (!mEnablelinefoldings)
        return;
    const int r = lines()->toggleLineFolding(line);
    if (r < 0) {
        InvalidateLine(line);
        return;
    }
    TextLine* caretLine = lines()->getLine(mCaretline);
    if (caretLine && !caretLine->visible)
        if (TextLine* target = lines()->getLine(r))
            changeSelection(target->Offset(), 0, false);
    InvalidateAllLines();
    if (FoldsChanged)
        FoldsChanged();
}
