#pragma once

#include "editor/CaretOwner.h"
#include "editor/CharSelection.h"
#include "editor/DataRange.h"
#include "editor/DocumentSymbol.h"
#include "editor/HighlighterOwner.h"
#include "editor/MessageReceiver.h"
#include "editor/UndoableEditor.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AutocompleteOptions;
class BookmarkBar;
class CaretBlinker;
class CodeEditFieldPrinter;
class CharSelectionManager;
class GapBuffer;
class Graphics;
class HighlightDefinition;
class LineHighlighter;
class LineManager;
class ModifiedLineRange;
class ModifiedLineRangeManager;
class PrefixTrie;
class QAction;
class QContextMenuEvent;
class QDrag;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QPagedPaintDevice;
class QPainter;
class QSizeF;
class SuggestionWindow;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QScrollBar;
class TextLine;
class TextPlaceholder;
class UndoManager;

namespace InitModule {
struct EditorDefaults;
}

// The XML code editor: a custom-painted view over the editor's own text model (gap buffer,
// line index, undo manager) with a gutter of line numbers, bookmarks and fold markers. Every
// change of the text passes through Replace_private or Remove_private; painting happens only
// in the paint event, from a back buffer in which only the rows marked since the last paint
// are painted again.
//
// The class is split over 22 sources along its seams:
//   CodeEditField.cpp              state, owned objects, focus, opening and closing
//   CodeEditFieldEdit.cpp          edit primitives, undo, text and line access
//   CodeEditFieldSelection.cpp     the selection
//   CodeEditFieldCaret.cpp         moving the caret, page up and down, home and end
//   CodeEditFieldScanners.cpp      character classes and scanning the text for them
//   CodeEditFieldGeometry.cpp      rows, columns and pixels
//   CodeEditFieldScroll.cpp        scrolling
//   CodeEditFieldPaint.cpp         painting the text
//   CodeEditFieldGutter.cpp        painting the gutter
//   CodeEditFieldDisplay.cpp       appearance settings
//   CodeEditFieldMessages.cpp      messages and background highlighting
//   CodeEditFieldKeys.cpp          key handling
//   CodeEditFieldMouse.cpp         clicks, double and triple clicks, mouse drags
//   CodeEditFieldDrag.cpp          dragging and dropping text
//   CodeEditFieldClipboard.cpp     cut, copy, paste and the context menu
//   CodeEditFieldFind.cpp          finding text
//   CodeEditFieldBrackets.cpp      matching brackets and block highlighting
//   CodeEditFieldAutocomplete.cpp  autocomplete
//   CodeEditFieldIndent.cpp        indenting
//   CodeEditFieldFolding.cpp       folding
//   CodeEditFieldSymbols.cpp       document symbols
//   CodeEditFieldPrint.cpp         printing (with CodeEditFieldPrinter)
class CodeEditField : public QWidget,
                      public MessageReceiver,
                      public UndoableEditor,
                      public CaretOwner,
                      public HighlighterOwner
{
public:
    // The most characters the text can hold: its places are int offsets.
    static constexpr qint64 MaxTextLength = 2147483647;

    explicit CodeEditField(QWidget* parent = nullptr);
    ~CodeEditField() override;

    // ---- Events raised to the host. An event without a handler counts as answered false.
    std::function<std::shared_ptr<AutocompleteOptions>(const QString& prefix)> AutocompleteOptionsForPrefix;
    std::function<void(const QString& typed, int offset, const QString& partner, int partnerOffset)>
        BlockCharsMatched;
    std::function<void()> Close;
    std::function<bool(QMenu* menu, int x, int y)> ConstructContextualMenu;
    // The entry chosen in the contextual menu; without a handler the entry's own command runs.
    std::function<bool(QAction* item)> ContextualMenuAction;
    std::function<void()> EnableMenuItems;
    std::function<void()> GotFocus;
    // A bookmark was added or removed, by whatever command: the bookmark bar beside the editor
    // follows at once.
    std::function<void()> BookmarksChanged;
    // A block was folded or unfolded.
    std::function<void()> FoldsChanged;
    std::function<void(int line, int x, int y)> GutterClicked;
    std::function<void()> HighlightingComplete;
    std::function<void()> HorizontalScrollValueChanged;
    std::function<bool(const QString& key)> KeyDown;
    std::function<void(int count)> LineCountChanged;
    std::function<void()> LostFocus;
    std::function<void(float width)> MaxLineLengthChanged;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseMove;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> Open;
    std::function<void(int line, Graphics& g, int x, int y, int width, int height)> PaintAboveLine;
    std::function<void(int line, Graphics& g, int x, int y, int width, int height)> PaintBelowLine;
    std::function<void(Graphics& g)> PaintOver;
    std::function<void(const QString& label, int lineIndex, TextLine* line, TextPlaceholder* placeholder,
                       bool byDoubleClick)>
        PlaceholderSelected;
    std::function<void()> ScrollValuesChanged;
    std::function<void(int line, int column, int length)> SelChanged;
    std::function<bool(int& x, int& y)> ShouldDisplaySuggestionWindowAtPos;
    std::function<bool(const QString& key, bool hasOptions)> ShouldTriggerAutocomplete;
    std::function<void()> TextChanged;
    std::function<void(int offset, const QString& text)> TextInserted;
    std::function<void(int offset, const QString& text)> TextRemoved;
    std::function<bool(int line, QColor& color)> UseBackgroundColorForLine;
    std::function<QImage(int line)> UseBookmarkIconForLine;
    std::function<void()> VerticalScrollValueChanged;

    // ---- Plain settings.
    bool AutoCloseBrackets = false;
    bool AutocompleteAppliesStandardCase = true;
    bool AutoIndentNewLines = true;
    QColor BracketHighlightColor = QColor(0xFF, 0xFF, 0x00);
    bool ClearHighlightedRangesOnTextChange = true;
    bool disableReset = false;
    bool EnableAutocomplete = false;
    bool HighlightBlocksOnMouseOverGutter = false;
    bool HighlightMatchingBrackets = true;
    int HighlightMatchingBracketsMode = 0;
    int IndentPixels = 16;
    int RightScrollMargin = 150;
    bool ThickInsertionPoint = true;
    QString Watermark;
    // The block under the mouse, keys "x", "y", "w", "h" in text-area coordinates; empty: none.
    QVariantMap MouseOverBlock;

    // ---- Appearance properties over their fields.
    QColor BackColor() const { return mBackColor; }
    void setBackColor(const QColor& c);
    bool Border() const { return mDrawFrame; }
    void setBorder(bool on);
    QColor BorderColor() const { return mFrameColor; }
    void setBorderColor(const QColor& c);
    QColor CaretColor() const { return mCaretColor; }
    void setCaretColor(const QColor& c);
    QColor DirtyLinesColor() const { return mDirtylinescolor; }
    void setDirtyLinesColor(const QColor& c);
    bool DisplayDirtyLines() const { return mDisplaydirtylines; }
    void setDisplayDirtyLines(bool on);
    bool DisplayInvisibleCharacters() const { return mDisplayInvisibleCharacters; }
    void setDisplayInvisibleCharacters(bool on);
    bool DisplayLineNumbers() const { return mDisplayLineNumbers; }
    void setDisplayLineNumbers(bool on);
    bool DisplayRightMarginMarker() const { return mDisplayrightmarginmarker; }
    void setDisplayRightMarginMarker(bool on);
    QColor GutterBackgroundColor() const { return mGutterBackgroundColor; }
    void setGutterBackgroundColor(const QColor& c);
    QColor GutterSeparationLineColor() const { return mGutterSeparationLineColor; }
    void setGutterSeparationLineColor(const QColor& c);
    int LeftMarginOffset() const { return mLeftMarginOffset; }
    void setLeftMarginOffset(int px);
    QColor LineNumbersColor() const { return mLineNumbersColor; }
    void setLineNumbersColor(const QColor& c);
    QColor TextColor() const { return mTextColor; }
    void setTextColor(const QColor& c);
    QColor TextSelectionColor() const { return mTextselectioncolor; }
    void setTextSelectionColor(const QColor& c);
    int RightMarginAtPixel();
    void setRightMarginAtPixel(int px);
    bool IndentVisually() const override { return mIndentVisually; }
    // Re-indenting goes on through the following lines; otherwise only the first one.
    bool KeepEntireTextIndented() const override { return mKeepEntireTextIndented; }
    void setKeepEntireTextIndented(bool on) { mKeepEntireTextIndented = on; }
    void setIndentVisually(bool on);
    bool EnableLineFoldings() const override { return mEnablelinefoldings; }
    // The user's choice: also forgets that a large document switched folding off.
    void setEnableLineFoldings(bool on);
    bool enableLineFoldingSetting() const { return mEnableLineFoldingSetting; }
    bool ReadOnly() const { return mReadOnly; }
    void setReadOnly(bool on);
    bool IgnoreRepaint() const { return mIgnorerepaint; }
    // True while SelChanged and then TextChanged report the selection and the change an Undo or
    // Redo made.
    bool ReplayingUndo() const { return mReplayingUndo; }
    // True while TextChanged reports a change that took away every character of a text that
    // had any: Select All typed over, pasted over or deleted, or an Undo or Redo of such an
    // edit. A whole new text set by setText (a document, a conversion) is no such edit.
    bool ReplacedWholeText() const { return mReplacedWholeText; }
    void setIgnoreRepaint(bool on) { mIgnorerepaint = on; }

    // Applies the built-in defaults of the editor's look and behaviour, in their order.
    void ApplyDefaults(const InitModule::EditorDefaults& defaults);
    // A new trie holding the built-in autocomplete words and the project's constant names.
    static PrefixTrie CodeEditFieldWords(const QMap<QString, QString>& constants = {});

    // ---- Owned objects, created on first use.
    GapBuffer* TextStorage();
    LineManager* lines();
    UndoManager* UndoMgr();
    CharSelectionManager* HighlightedRanges();
    QHash<int, bool>& invalidLines() { return mInvalidlines; }
    QMap<int, QVariant>& BookmarkTable() { return mBookmarktable; }
    void setBookmarkTable(const QMap<int, QVariant>& table) { mBookmarktable = table; }
    CaretBlinker* caretBlinker() const { return mCaretBlinker; }

    // ---- Syntax definition and background highlighting (CodeEditFieldMessages.cpp).
    std::shared_ptr<HighlightDefinition> SyntaxDefinition() const { return mSyntaxDefinition; }
    void setSyntaxDefinition(const std::shared_ptr<HighlightDefinition>& definition);
    void Highlight();
    void ReHighlight();
    void HighlightCharacterRange(int offset, int length, const QColor& color, bool rounded);
    void ClearHighlightedCharacterRanges();
    void receiveMessage(Message& message) override;
    // Waits for the background highlighting to finish; for tests and tools without an event
    // loop of their own.
    void finishHighlighting();
    // How often the highlighter reported the lines on screen coloured.
    int screenPasses() const { return mScreenPasses; }
    LineHighlighter* highLighter();
    ModifiedLineRangeManager* modifiedLines();
    ModifiedLineRange& VisibleLineRange() override;

    // ---- Text, selection and line access (CodeEditFieldEdit.cpp).
    QString Text();
    // A text handed in with std::move becomes the editor's store without a copy.
    void setText(QString value);
    int TextLength() const override;
    int SelStart() const { return mSelStart; }
    void setSelStart(int value) override;
    void selectRange(int start, int length) override;
    int SelLength() const { return mSelLength; }
    void setSelLength(int value);
    QString SelText();
    void setSelText(const QString& value);
    int CaretPos() const override { return mCaretPos; }
    void setCaretPos(int value);
    int CaretLine() const override { return mCaretline; }
    int LineCount() const override;
    QString GetLine(int index);
    int LineNumAtCharPos(int offset);
    QString LineDelimiter();
    bool Save(const QString& path);
    QString Stats();
    void AppendText(const QString& text);

    // ---- Edit primitives and undo (CodeEditFieldEdit.cpp).
    void Replace_private(int offset, int length, const QString& text, int eventID, bool keepSelection,
                         bool skipBracketHighlight) override;
    void Remove_private(int offset, int length, bool moveCaretBack) override;
    void Insert(int offset, const QString& text) override;
    void replayLineEnds(const QByteArray& ends) override { mReplayedLineEnds = ends; }
    void replayFolds(const QList<QPoint>& folds) override { mReplayedFolds = folds; }
    // The folded blocks that lie whole among the lines of the text from offset on (as their
    // first and last lines counted from offset's line), which removing that text takes away.
    QList<QPoint> foldsWithin(int offset, int length) override;
    // The end each line had in its file, one code a line, for a file whose lines do not all end
    // alike. Every edit carries the codes with their lines: a line break removed takes its code
    // with it (Undo gives it back), a break put in takes the code of the one it replaces, else
    // `usual`. Codes that do not give one to every line are dropped, and so are they when the
    // whole text is replaced.
    void setLineEndCodes(QByteArray codes, char usual);
    // Empty when none are kept.
    QByteArray lineEndCodes() const;
    void Paste();
    // Every paste (the key, the menus, the middle click) goes through here: the text takes the
    // document's line ending, and a block of lines brings its own indentation.
    void PasteText(const QString& text);
    // The selection clipboard (CodeEditFieldClipboard.cpp): a selection made here
    // becomes the platform's selection text; a middle click pastes it at the point.
    void publishSelection();
    bool PasteSelectionAt(int x, int y);
    void Undo();
    void Redo();
    bool CanUndo();
    bool CanRedo();
    int CurrentUndoEventID() const { return CurrentEventID; }
    void DisableUndoHandling();
    void ResetUndo();
    void ResetUndoDirtyFlag();
    bool IsDirty();
    bool IsUndoing() const override;
    void ClearDirtyLines();

    // ---- Selection (CodeEditFieldSelection.cpp).
    void changeSelection(int start, int length, bool byDoubleClick);
    // Selects from a fixed end (the caret) to the end the keys then move, as a double or
    // triple click leaves it: the keys go on from `moving`, Up and Down at its column.
    void selectFromTo(int fixed, int moving, bool byDoubleClick);
    int CaretColumn();
    void SelectAll();
    void SelectLine(int line, bool redraw);
    // The column Up and Down go back to (as pixels along a line): the place they keep, or the
    // moving end's own place when none is kept.
    int caretDesiredColumn();
    // Keeps the column of the place `pos` for Up and Down; a negative `pos` keeps none, so that
    // they go on from wherever the moving end then stands.
    void updateDesiredColumn(int pos);
    void keepColumnForVerticalMove();

    // ---- Geometry (CodeEditFieldGeometry.cpp).
    Graphics& tmpPicture();
    int TextHeight();
    void setTextHeight(int value) { mTextHeight = value; }
    double XposForOffset(TextLine* line, int offset);
    int offsetForXPos(TextLine* line, int x);
    void XYAtCharPos(int offset, int& x, int& y);
    void XYAtCharPos(int offset, int lineNumber, int& x, int& y);
    void getFieldXY(int& x, int& y);
    int FoldingOffset();
    int CharPosAtXY(int x, int y);
    QString TextFont() const { return mTextFont; }
    void setTextFont(const QString& name);
    int TextSize() const { return mTextSize; }
    void setTextSize(int size);
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int width);
    QString LineNumbersTextFont() const { return mLinenumberstextfont; }
    void setLineNumbersTextFont(const QString& name);
    int LineNumbersTextSize() const { return mLinenumberstextsize; }
    void setLineNumbersTextSize(int size);

    // ---- Scrolling and view metrics (CodeEditFieldScroll.cpp).
    int ScrollPosition() const { return mscrollPosition; }
    void setScrollPosition(int row);
    int ScrollPositionX() const { return mScrollPositionX; }
    void setScrollPositionX(int px);
    int MaxVisibleLines();
    // The rows the view shows whole at its height, the row cut by the bottom edge left out.
    int WholeRowsOnScreen();
    int LineNumOffset();
    // The size the line numbers are drawn at: LineNumbersTextSize, or smaller where the editor's
    // rows are too low for it, so that each number stays whole within its row.
    int LineNumbersShownSize();
    void resetLineNumOffset() { mlineNumOffset = 0; }
    int GutterWidth() { return LineNumOffset(); }
    void changeScrollValues(int horizontal, int vertical);
    void CalculateMaxHorizontalSB();
    void CalculateMaxVerticalSB();
    void SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical);
    void ViewToCharPos(int offset);
    void ViewToCharPos(int lineNumber, int offset);
    // Scrolls as little as it takes for the lines from first to last to show whole; where they
    // do not all fit, the first stands at the top.
    void ViewToLines(int firstLine, int lastLine);
    // The line index's reports (named apart from the host events of the same name).
    void onLineCountChanged(int count);
    void onMaxLineLengthChanged(int lineIndex);
    int linesOnScreenCount() const { return linesOnScreen; }

    // ---- Repaint requests and caret (CodeEditFieldPaint.cpp).
    void InvalidateLine(int line) override;
    void InvalidateAllLines() { InvalidateLine(-1); }
    void Redraw();
    void RedrawCaret() override;
    void PaintCaret(int offset, Graphics& g);
    void enableBlinker(bool on);
    void loseFocus();
    static CodeEditField* CurrentFocusedField() { return mCurrentfocusedfield; }
    bool caretShownNext() const { return CaretState; }
    bool fullRefreshPending() const { return fullRefresh; }

    // ---- Gutter marks and pictures (CodeEditFieldGutter.cpp).
    bool LineHasBookmark(int line) const { return mBookmarktable.contains(line); }
    void AddBookmark(int line);
    void ClearBookmark(int line);
    void ClearBookmarks();
    QList<int> BookmarkList() const;
    QImage LineIcon(int line);
    void setLineIcon(int line, const QImage& picture);
    void ClearLineIcons();
    static QImage BookmarkImage();
    static QImage BlockStartImage();
    static QImage BlockEndImage();
    static QImage BlockFoldedImage();
    static QImage RightMarginLineImage();
    // The off-screen pictures of the last paint, the text area and the line numbers: the
    // field's size times the screen's device pixel ratio, which they carry.
    const QImage& backBuffer() const { return mBackBuffer; }
    const QImage& gutterPicture() const { return Gutter; }

    // ---- Folding (the commands come with the folding Part; the editor needs this one).
    void ToggleLineFold(int line);

    // ---- Key handling (CodeEditFieldKeys.cpp).
    virtual bool HandleKeyDown(const QString& key);
    // Re-indents lines after the highlighter found their block markers changed.
    void ReindentLinesFrom(int first, int last);
    // Shows the partner of a typed bracket.
    void HighlightOpeningBlock(const QString& bracket, int offset);
    void HighlightClosingBlock(const QString& bracket, int offset);
    // Draws the ring around a matched bracket for one paint.
    void PaintHighlightedBlock(Graphics& g);

    // ---- Completion, indentation, folding commands, symbols and printing.
    // Completion (CodeEditFieldAutocomplete.cpp).
    DataRange CurrentWord();
    std::shared_ptr<AutocompleteOptions> CurrentAutocompleteOptions() const
    {
        return mCurrentAutocompleteOptions;
    }
    bool fetchAutocompleteOptions();
    // The caret stands inside an XML comment ("<!--" not yet closed by "-->").
    bool CaretInComment();
    void AutocompleteEOL();
    void AutocompleteManual();
    void AutocompleteOptionSelected(const QString& option);
    void AutocompleteCancelled(bool refocus);
    void SelectNextPlaceholder();
    QString TrailingSuggestion() const { return trailingSuggestion; }
    SuggestionWindow* CurrentSuggestionWindow() const;
    // Indentation (CodeEditFieldIndent.cpp).
    bool IndentLine_private(int line, bool reindent);
    // The same with the step of indentation a level adds (a walk over many lines reads the
    // text's step once).
    bool IndentLine_private(int line, bool reindent, const QString& step);
    static QString indentStr(int levels);
    // One step of new indentation, the text's own (SelectionIndent::NewStep): blanks in a text
    // indented with blanks, a tab in one indented with tabs, the program's setting in a text
    // with no indentation.
    QString indentUnit();
    // What Tab types: the text's own step in a text that is indented (blanks where it indents
    // with blanks), a tab in one that is not.
    QString typedTab();
    // Tab and Shift+Tab on the lines of the selection (or the caret's line): each line that
    // has text gains one step of indentation, or loses one; the selection then covers the
    // same lines whole. One undo.
    void IndentSelectedLines(bool outdent);
    void ReindentText();
    void ReindentText(int fromLine, int toLine);
    // The step a re-indenting walk writes: none in visual indentation, else the text's own.
    QString reindentStep();
    // Folding commands (CodeEditFieldFolding.cpp).
    void FoldAllLines();
    void UnfoldAllLines();
    void FoldBlockAtCaretPos();
    QString SaveFoldLines();
    // Opens the folded blocks that hide the line of an offset, telling FoldsChanged.
    void revealOffset(int offset);
    // Block under the mouse, line marks and symbols (CodeEditFieldSymbols.cpp).
    void CreateMouseOverBlockHighlight(int line);
    // None until a line with symbols was coloured.
    std::optional<QList<DocumentSymbol>> DocumentSymbols();
    std::optional<DocumentSymbol> CaretSymbol();
    std::optional<DocumentSymbol> SymbolAtLine(int line);
    int SymbolCount() const { return static_cast<int>(CurrentDocumentSymbols.size()); }
    // Printing (CodeEditFieldPrint.cpp): the printer sets g to the editor's font.
    std::unique_ptr<::CodeEditFieldPrinter> CodeEditFieldPrinter(Graphics& g);
    // Prints the whole text, page after page, as the print command does; false when the
    // device cannot be painted on.
    bool PrintText(QPagedPaintDevice& device, bool lineNumbers);
    // The page loop over any painter: pages of the given size in points; newPage starts the
    // next one and returns false to stop.
    void PrintPages(QPainter& painter, const QSizeF& page, bool lineNumbers,
                    const std::function<bool()>& newPage);

    // The framework's opening and closing of the control: Event_Open runs at the first show,
    // Event_Close when the control is destroyed or closed by its host.
    void Event_Open();
    void Event_Close();
    bool Event_KeyDown(const QString& key);

    int CurrentEventID = 0;
    // The id of a new undo group: the current tick, never 0 (0 marks a record undone alone).
    static int NewUndoEventID();
    // The id of a new undo step: a new group id that differs from the last record's, so that a
    // step begun within the tick of the one before is still undone on its own.
    int newUndoStepID();
    // The undo step of a typed key, or of a completion accepted: the typing's own while its burst
    // lasts (its first key less than 3 seconds ago, no deletion between), else a new one.
    void continueTypingStep();

    // ==== Keyboard commands, caret motion, scanners, brackets, find, mouse, drag and drop,
    // clipboard and menus (CodeEditFieldKeys.cpp, CodeEditFieldCaret.cpp,
    // CodeEditFieldScanners.cpp, CodeEditFieldBrackets.cpp, CodeEditFieldFind.cpp,
    // CodeEditFieldMouse.cpp, CodeEditFieldDrag.cpp, CodeEditFieldClipboard.cpp).

    // Deletes the selection, else one character (with option: a word) before or after the caret.
    void DeleteChars(bool forward);
    // Takes the selection away as the user's own deletion (a key, Cut, Edit › Delete): Undo
    // gives it back with the caret after it and nothing selected.
    void removeSelection();
    void moveCaretLeft(bool command);
    void moveCaretRight(bool command);
    void moveCaretUp(bool option, bool command);
    void moveCaretDown(bool option, bool command);
    // The page keys scroll the view and leave the caret where it is.
    void PageUp();
    void PageDown();
    void ScrollHome();
    void ScrollEnd();

    // Character classes and scans over the text. Forward scans return the offset of the
    // character found (the text length when none); backward scans the offset just after it
    // (0 when none).
    static bool matchesRegex(const QString& pattern, const QString& text);
    static bool IsAlpha(const QString& character);
    static bool IsWhitespace(const QString& character);
    bool IsBlockChar(const QString& character);
    int nextAlpha(int offset);
    int nextNonAlpha(int offset);
    int nextCharInSet(int offset, const QString& pattern);
    int nextNonWhitespace(int offset, int limit);
    int previousAlpha(int offset);
    int previousNonAlpha(int offset);
    int previousCharInSet(int offset, const QString& pattern);
    int previousNonWhitespace(int offset);
    // The word stops of the caret motion: a run of blanks counts as one character, so an
    // indentation is passed in one move.
    int nextWordStop(int offset);
    int previousWordStop(int offset);
    // The offset one character before or after `offset`, a character being what a reader sees
    // as one (a grapheme: a letter with its combining marks, an emoji sequence, a CR LF).
    int characterBefore(int offset);
    int characterAfter(int offset);
    // An offset inside a character (between the halves of a surrogate pair, before a combining
    // mark) moved past the character (forward) or to its start; any other offset as it is.
    int snapToCharacter(int offset, bool forward);
    // The whole-character offset of a line nearest to x (as offsetForXPos measures it): a
    // vertical move never lands inside a character.
    int characterForXPos(TextLine* line, int x);
    // The end of the selection that the keys move: the end away from the caret.
    int movingSelectionEnd() const;
    // Where a caret step that reached a line a fold hides stands: forward, at the start of the
    // next shown line; back, at the end of the shown line above (the folded line). Offsets on
    // shown lines, and every offset without folding, as they are.
    int shownOffset(int offset, bool forward);
    static QString Reverse(const QString& text);

    // The partner of a bracket counting nesting of its own kind; -1 when none.
    int NextBlockChar(const QString& openChar, int offset, QString& closeChar);
    int PreviousBlockChar(const QString& closeChar, int offset, QString& openChar);
    // The line that opens the fold block around a line; -1 when none.
    int OpeningBlockLineForLine(int line);
    int blockRingX() const { return blockBeginPosX; }
    int blockRingY() const { return blockBeginPosY; }
    CharSelectionPtr matchingBlockHighlight() const { return MatchingBlockHighlight; }

    // Selects the next occurrence of a literal text; -1 when there is none.
    int Find(const QString& text, bool ignoreCase, bool wrap, bool redraw, int startOffset);

    // Mouse.
    int CharPosAtLineNum(int line);
    void HandleDragOnGutter(int x, int y);
    void HandleVerticalMouseDrag(int x, int y);
    void HandleHorizontalMouseDrag(int x, int y);
    // The unit a double click at offset p selects: a word, a run of white space or punctuation,
    // the inside of brackets.
    void unitAround(int p, int& start, int& length);
    // Cuts a run found around p to the line that holds p, its line end left out.
    void keepWithinLine(int p, int& start, int& length);
    // The line a triple click's third press selected while the button stays down; -1 otherwise.
    int mTripleClickLine = -1;
    void handleDoubleClick();
    void handleTripleClick();
    // The end of a line taken whole: the next shown line's start, past the lines a fold hides
    // under it; the text's end after the last line.
    int wholeLineEnd(int line);
    // Selects a line whole, with its line end (and the block a fold hides under it), as the
    // line clicked of a triple click.
    void selectWholeLine(int line);
    // The mark the gutter shows for a line's block (start, folded start or end); none without
    // folding or where the line opens or closes no block.
    QImage foldMark(const TextLine& line);
    // x lies on the fold mark of the line: only the mark folds and unfolds.
    bool onFoldMark(int x, int line);
    // Puts out the block lit under the pointer, repainting when one was lit.
    void clearMouseOverBlock();
    // After a double or a triple click, a Shift-click (and a drag on from it) extends the
    // selection by whole words or whole lines from the word or line first clicked, as in Qt's
    // field; a plain click, or a selection made otherwise since, ends that.
    enum class ClickUnit { Character, Word, Line };
    ClickUnit mClickUnit = ClickUnit::Character;
    // The word or the line (with its line end) that the double or triple click selected.
    int mClickUnitStart = 0;
    int mClickUnitEnd = 0;
    // The selection the clicks by units last left: while it stands, they go on.
    int mClickUnitSelStart = -1;
    int mClickUnitSelLength = -1;
    int mClickUnitCaret = -1;
    // The button went down with Shift after a double or triple click: the drag goes on by units.
    bool mShiftPressByUnits = false;
    void startClickUnit(ClickUnit unit, int start, int end);
    // The unit clicks go on by now, Character when they no longer hold.
    ClickUnit heldClickUnit() const;
    void rememberClickUnitSelection();
    // Extends the selection from the clicked word or line to the one at the pointer.
    void extendByClickUnit(int x, int y);
    // From the word [clickedStart, clickedEnd) to the edge of the word under the pointer nearer
    // to it; false where the pointer is on no word (the selection then stays).
    bool wordwiseEnds(int clickedStart, int clickedEnd, int x, int y, bool onWordOnly, int& fixed,
                      int& moving);
    // From the line [clickedStart, clickedEnd) to the whole line holding offset `at`.
    void linewiseEnds(int clickedStart, int clickedEnd, int at, bool onNumbers, int& fixed, int& moving);
    void HandleTextDrag(int x, int y);
    QImage SelectedTextDragImage();
    // Runs a text drag; tests replace it to deliver the drag events themselves. Returns the
    // action the drop took.
    static std::function<Qt::DropAction(QDrag* drag)> DragRunner;

    // Clipboard commands and menus.
    void Copy();
    // Edit › Delete and Cut, from any key, menu or window: the user's own deletion of the
    // selection (removeSelection); with nothing selected they do nothing.
    void EditClear();
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditSelectAll();
    // Fills the contextual menu (the host first); true: show it.
    bool Event_ConstructContextualMenu(QMenu* menu, int x, int y);
    // Enables the Edit menu's items of this control's window for this control.
    void Event_EnableMenuItems();
    // The action of an Edit menu item by its name ("EditCut"): the window's own item when its
    // menu bar has one, else the control's.
    QAction* EditMenuItem(const QString& name);
    // Shows the contextual menu for a point of the control.
    void showContextualMenu(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The pointer left the control, or went onto a child of it: no block stays lit.
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool checkDoubleClick(int x, int y);
    bool checkTripleClick(int x, int y);
    // The drag under way is of this control's own selected text.
    bool dragsOwnText() const;
    // Accepts a drag or a drop of text, moving or copying as the drop would.
    void acceptDrag(QDropEvent* event);
    // Drops text at a point of the control: a copy, or, for text dragged within the control
    // without `copy`, the text itself moved there.
    void DropObject(const QString& text, const QPoint& point, bool copy);
    // The modifier keys of the event being handled, else the keyboard's.
    Qt::KeyboardModifiers currentModifiers() const;

    Qt::KeyboardModifiers mEventModifiers;
    bool mInInputEvent = false;
    // Set while a cut or a paste replaces the user's selection: what Undo then leaves.
    enum class UndoLeaves { AsTheEventSays, CaretAfter, CaretWhereItStood };
    UndoLeaves mUndoLeaves = UndoLeaves::AsTheEventSays;
    bool mReplayingUndo = false;
    bool mReplacedWholeText = false;
    // See setLineEndCodes; the codes an Undo or Redo gives the line breaks it puts back.
    QByteArray mLineEnds;
    char mUsualLineEnd = 0;
    std::optional<QByteArray> mReplayedLineEnds;
    QList<QPoint> mReplayedFolds;
    // Folds again the blocks a replay gives back, once its text is in.
    void refold(int offset);
    bool lineEndsKept() const;
    // Before an edit that replaces removed by text at offset: the codes of the line breaks it
    // removes (from *line on) and the codes the ones it puts in take.
    void lineEndsOfEdit(int offset, QStringView removed, QStringView text, int* line, QByteArray* removedEnds,
                        QByteArray* insertedEnds);
    // After it: the codes move with their lines.
    void spliceLineEnds(int line, const QByteArray& removedEnds, const QByteArray& insertedEnds);
    QString blockCharsPattern;
    int lastMouseDownX = 0;
    int lastMouseDownY = 0;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    qint64 lastClickTicks = 0;
    qint64 lastTripleClickTicks = 0;
    qint64 lastDragTicks = 0;
    bool isDoubleClick = false;
    // The platform reported the press as the second of a double click; its release selects.
    bool mDoubleClickPressed = false;
    bool DragTextOnDrag = false;
    bool mMousePressed = false;
    // A selection made while the mouse is down reaches the selection clipboard at the release.
    bool mSelectionUnpublished = false;
    // Set while the user's own selecting (Shift with a caret key, the mouse, Select All) changes
    // the selection: only then does it become the primary selection, and only then do its ends
    // step over folded blocks rather than open them, as a selection made by a command does.
    bool mUserSelecting = false;
    int selectedLine = -1;
    bool cursorIsIbeam = true;
    QHash<QString, QAction*> mEditActions;

public:
protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // ---- Painting (CodeEditFieldPaint.cpp, CodeEditFieldGutter.cpp).
    void DrawContents(QPainter& target);
    void prepareGutter(Graphics& G);
    void paintGutterCell(Graphics& H, int i, TextLine* line, double Y, double F, int P);
    void paintRange(Graphics& G, const CharSelection& R, int i, TextLine* line, int top, int P, int L);
    // Records the lines the pass drew, for the background highlighter.
    void noteVisibleLines(int first, int count);
    void redraw_private();

    // Message reactions (CodeEditFieldMessages.cpp).
    void recordChangedLines(int first, int count);
    void LineHighlighted(int line);
    void LineSymbolsRemoved(const QVariant& lines);
    // Switches folding without the user's choice: a large document turns it off and a later
    // smaller one back on.
    void applyLineFoldings(bool on);
    void HandleTextChanged();
    void stopHighlighter();
    // Stops the highlighter and lets it go, when the control closes.
    void dropHighlighter();
    const std::shared_ptr<ModifiedLineRangeManager>& modifiedLinesPtr();
    // Forgets the line ranges waiting for the highlighter.
    void forgetChangedLines();

    // Fields.
    bool mHasFocus = false; // "hasFocus" (QWidget::hasFocus names the platform's own state)
    bool CaretState = false;
    bool mRedrawCaret = false;
    bool mRedrawEverything = false;
    bool fullRefresh = false;
    bool loadingDocument = false;
    bool typing = false;
    bool Dragging = false;
    // The place whose column Up and Down go back to, or -1: none kept. Every edit and every
    // placing of the caret or the selection forgets it, as in Qt's text field; only Up, Down and
    // the page keys keep it from one key to the next (mKeepingColumn), so that a place kept
    // never outlives the text it was taken in.
    int desiredColumnCharPos = -1;
    bool mKeepingColumn = false;
    int lastDrawnTopLine = -1;
    // The lines the last paint reached from the first shown one, those that folds hide among
    // them included: a span of lines, not of rows (WholeRowsOnScreen counts those).
    int linesOnScreen = 0;
    int blockBeginPosX = -1;
    int blockBeginPosY = -1;
    int lastLongestLineLength = 0;
    double lastLongestLinePixels = 0;
    double keyDownTime = 0;
    double redrawTime = 0;
    QString trailingSuggestion;
    int AutocompleteSuggestionInsertionX = 0;
    int DragTextPos = 0;
    std::unique_ptr<DataRange> DragTextSelection;
    static QPointer<CodeEditField> DragSource;
    CharSelectionPtr previouslyDrawnSelection;
    CharSelectionPtr MatchingBlockHighlight;
    QImage mBackBuffer;
    QImage Gutter;
    QPointer<QScrollBar> horizontalSB;
    QPointer<QScrollBar> verticalSB;
    // Lines that carry symbols, by the line object.
    QHash<const TextLine*, bool> CurrentDocumentSymbols;
    int mScreenPasses = 0;

    // Completion state (CodeEditFieldAutocomplete.cpp).
    QPointer<SuggestionWindow> currentSuggestionWindow;
    std::shared_ptr<AutocompleteOptions> mCurrentAutocompleteOptions;
    QString OptionForTrailingSuggestion;
    void receiveSuggestionMessage(Message& message);
    void recolourIndentedLine(int line);
    // Where typed text goes in: its line, its column and the line's leading blanks before it.
    struct TypedPlace
    {
        int line = -1;
        int column = 0;
        int blanks = 0;
    };
    TypedPlace typedPlace(int offset);
    // After text typed at place, the caret's line lines up with its block's start while it
    // closes the block and the text went in after its leading blanks.
    void alignClosingLine(const TypedPlace& place);
    // After Return, the caret's line takes its indentation.
    void indentNewLine();
    bool mDocumentSymbolsSeen = false;

private:
    // Undo (back) or Redo, refused with a beep while the editor is read-only.
    void replayUndo(bool back);
    // Shows the bracket at match as the partner of the one at the caret.
    void markMatchingBracket(int match);
    static QPointer<CodeEditField> mCurrentfocusedfield;

    std::unique_ptr<GapBuffer> mTextstorage;
    std::unique_ptr<LineManager> mLines;
    std::unique_ptr<UndoManager> mUndomgr;
    std::unique_ptr<CharSelectionManager> mHighlightedranges;
    CaretBlinker* mCaretBlinker = nullptr;
    std::unique_ptr<QImage> sharedTmpPicture;
    std::unique_ptr<Graphics> mTmpGraphics;
    std::shared_ptr<HighlightDefinition> mSyntaxDefinition;
    std::unique_ptr<LineHighlighter> mHighlighter;
    std::shared_ptr<ModifiedLineRangeManager> mModifiedlines;
    std::shared_ptr<ModifiedLineRange> mVisibleLineRange;
    QHash<int, bool> mInvalidlines;
    QMap<int, QVariant> mBookmarktable;

    bool mOpened = false;
    bool mClosed = false;
    QColor mBackColor = QColor(Qt::black);
    bool mDrawFrame = false;
    QColor mFrameColor = QColor(Qt::black);
    QColor mCaretColor = QColor(Qt::black);
    QColor mDirtylinescolor = QColor(0xFF, 0x99, 0x99);
    bool mDisplaydirtylines = false;
    bool mDisplayInvisibleCharacters = false;
    bool mDisplayLineNumbers = false;
    bool mDisplayrightmarginmarker = false;
    bool mEnablelinefoldings = false;
    bool mEnableLineFoldingSetting = false;
    QColor mGutterBackgroundColor = QColor(Qt::black);
    QColor mGutterSeparationLineColor = QColor(Qt::black);
    bool mIgnorerepaint = false;
    bool mIndentVisually = false;
    // The text's step when visual indentation took its whitespace away: leaving it writes that.
    QString mStepBeforeVisual;
    bool mKeepEntireTextIndented = false;
    int mLeftMarginOffset = 0;
    QColor mLineNumbersColor = QColor(Qt::black);
    QString mLinenumberstextfont = QStringLiteral("System");
    int mLinenumberstextsize = 9;
    bool mReadOnly = false;
    int mRightmargin = 0;
    int mscrollPosition = 0;
    int mScrollPositionX = 0;
    int mSelStart = 0;
    int mSelLength = 0;
    int mCaretPos = 0;
    int mCaretline = 0;
    int mTabwidth = 4;
    QColor mTextColor = QColor(Qt::black);
    QString mTextFont;
    int mTextHeight = 0;
    int mTextSize = 0;
    QColor mTextselectioncolor = QColor(Qt::black);
    int mlineNumOffset = 0;
    // LineNumbersShownSize as measured with the gutter width (0: not measured).
    int mLineNumbersShownSize = 0;
};
