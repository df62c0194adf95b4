// The code editor's events: its set-up, the changed state and the deferred re-parse, the
// selection carried to the canvas and the property grid, completion, the caret line's look
// and bookmarks toggled in the gutter.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"

#include "canvas/CanvasGlobals.h"
#include "controls/InfoStrip.h"
#include "editor/AutocompleteOptions.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/PrefixTrie.h"
#include "element/ElementKinds.h"
#include "element/ElementReader.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "main_window/GridElementValues.h"
#include "main_window/MainWindowDocumentHost.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Strings.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "skin/PPTListModule.h"
#include "skin/TagExtent.h"
#include "tools/PictureHighlight_Window.h"

#include <QHash>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

using Strings::CI;

const QColor kSelectionColour(0xA8, 0xCD, 0xF1);
const QColor kCaretLineColour(0xDD, 0xDD, 0xDD);
const QColor kCaretLineFrame(0xCC, 0xCC, 0xCC);

// The attributes the element reader reads from the start tag of an element of that type: each
// row name of the type's template (and each other name the reader takes into that row, a
// panel's "panel"), given as an attribute of an element of its own, that the reader shows in a
// row. Asked once per type; the same for every skin.
QStringList attributesReadOn(const QString& type)
{
    static QHash<QString, QStringList> known;
    const QString key = type.toLower();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    QStringList read;
    const QString templateName = ElementKinds::TemplateName(type);
    const QString definition = templateName.isEmpty() ? QString() : PPTListModule::Shipped(templateName);
    if (!definition.isEmpty()) {
        AttrGridBox rows;
        rows.LoadFromXML(definition, false, false);
        QStringList names;
        QString group;
        for (const AttrGridBox::LinePtr& line : rows.Lines) {
            if (line->isHeader)
                group = line->Name;
            else if (!Strings::EqualsCI(group, "Type") && !line->Name.contains(QLatin1Char(' ')) &&
                     !names.contains(line->Name, Qt::CaseInsensitive))
                names << line->Name;
        }
        const QString probe = QStringLiteral("zq_read");
        QStringList attributes;
        for (const QString& name : std::as_const(names))
            attributes << ElementReader::AttributeNames(name.toLower());
        attributes.removeDuplicates();
        for (const QString& attribute : std::as_const(attributes)) {
            AttrGridBox grid;
            grid.LoadFromXML(definition, false, false);
            GridElementValues values(grid);
            if (!ElementReader::Read(QLatin1Char('<') + key + QLatin1Char(' ') + attribute +
                                         QStringLiteral("=\"") + probe + QStringLiteral("\"/>"),
                                     values))
                continue;
            for (const AttrGridBox::LinePtr& line : grid.Lines)
                if (!line->isHeader && line->Value == probe) {
                    read << attribute;
                    break;
                }
        }
    }
    // Before the templates are read nothing is known yet, and nothing is kept.
    if (definition.isEmpty())
        return read;
    return *known.insert(key, read);
}

// The skin's header attributes that no element type's reader reads either (its version, its
// deck count): they belong to the root alone. None while the templates are not read.
QStringList rootOnlyAttributes()
{
    const QStringList types = ElementKinds::ElementTypes();
    if (std::any_of(types.begin(), types.end(), [](const QString& type) {
            return PPTListModule::Shipped(ElementKinds::TemplateName(type)).isEmpty();
        }))
        return {};
    QStringList only;
    for (const QString& name : SkinHeaderText::RootAttributes())
        if (std::none_of(types.begin(), types.end(), [&name](const QString& type) {
                return attributesReadOn(type).contains(name, Qt::CaseInsensitive);
            }))
            only << name;
    return only;
}

// The attribute names written in the start tag whose "<" stands at `open` of `text`, before and
// after the caret, up to the tag's ">" (or up to the "<" of the next tag when it lost its ">"),
// quoted values passed over. The name in which the word at `typed` stands is the one being
// typed, not one the tag already holds.
QStringList attributesWrittenIn(const QString& text, qsizetype open, qsizetype typed)
{
    qsizetype end = TagExtent::CloseOf(text, open + 1);
    if (end < 0)
        end = text.size();
    const auto inName = [](QChar c) {
        return !c.isSpace() && c != QLatin1Char('=') && c != QLatin1Char('"') && c != QLatin1Char('\'') &&
               c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('/');
    };
    QStringList names;
    qsizetype at = open + 1;
    while (at < end && inName(text.at(at)))
        ++at; // the element's own name
    while (at < end) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('<'))
            break;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(c, at + 1);
            if (close < 0 || close >= end)
                break;
            at = close + 1;
            continue;
        }
        if (!inName(c)) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < end && inName(text.at(at)))
            ++at;
        qsizetype next = at;
        while (next < end && text.at(next).isSpace())
            ++next;
        if (next < end && text.at(next) == QLatin1Char('=') && !(start <= typed && typed <= at))
            names << text.mid(start, at - start);
    }
    return names;
}

} // namespace

void MainWindow::LoadAutocompleteWords()
{
    MyAutocomplete = std::make_shared<PrefixTrie>(
        CodeEditField::CodeEditFieldWords(document().Constants.value_or(QMap<QString, QString>())));
}

void MainWindow::Skin_EditField_Open()
{
    CodeEditField& editor = *mSkinEditField;
    editor.SetScrollbars(mHorizontalSB, mVerticalSB);
    LoadAutocompleteWords();
    editor.setTextSelectionColor(kSelectionColour);
    auto definition = std::make_shared<HighlightDefinition>();
    if (PPTListModule::XMLHighlight.isEmpty() || !definition->LoadFromXml(PPTListModule::XMLHighlight))
        definition.reset();
    if (definition == editor.SyntaxDefinition())
        return;
    editor.setSyntaxDefinition(definition);
    // The settings read when the window opens may switch these on again.
    editor.setEnableLineFoldings(false);
    editor.setDisplayDirtyLines(false);
    editor.setDisplayRightMarginMarker(false);
    editor.ClearDirtyLines();
}

void MainWindow::Skin_EditField_SelChanged(int line, int column, int length)
{
    recoveryStateChanged();
    QString position = QStringLiteral("%1:%2").arg(line).arg(column);
    if (length > 0)
        position += QStringLiteral(" (%1)").arg(length);
    writeStatus(0, position, 0);
    writeStatus(1, QString(), 0);
    // An Undo or Redo is followed once its change is told (Skin_EditField_TextChanged).
    if (mSkinEditField->ReplayingUndo())
        return;
    followEditorSelection();
}

void MainWindow::followEditorSelection()
{
    CodeEditField& editor = *mSkinEditField;
    const int length = editor.SelLength();
    const QString selection = editor.SelText();
    const std::shared_ptr<RibbonButton> picSelect = mRibbon->GetButton(QStringLiteral("PicSelect"));
    // Caret moves and short selections stop here, and so do the program's own writes.
    if (selection.size() < 11 || !selection.contains(QLatin1Char('<')) || WritingXML) {
        // A caret is where a new element goes: the grid keeps its rows for it. Any other
        // selection leaves the element being edited, and the grid has nothing to apply. In a
        // text that is nothing but a header, the grid shows the header.
        if (!WritingXML && !showHeaderOfBareText()) {
            if (length > 0)
                leaveEditedElement();
            else if (mEditedElement)
                startNewElement();
        }
        if (picSelect && picSelect->Enabled) {
            picSelect->Enabled = false;
            mRibbon->Redisplay();
        }
        return;
    }

    // Exactly one whole element, blanks around it aside, its brackets balanced and its own end
    // tag last, that stands as an element of its own (a button's pos or a panel's state does
    // not), and the root element only while it is short.
    const std::optional<EditedElement> edited =
        EditedElement::InText(editor.Text(), editor.SelStart(), length);
    if (!edited) {
        if (!showHeaderOfBareText())
            leaveEditedElement();
        return;
    }
    const QString name = edited->name();
    const bool root = name.compare(QLatin1String("skin"), CI) == 0;
    if (root && editor.LineNumAtCharPos(int(selection.size())) > 10) {
        if (!showHeaderOfBareText())
            leaveEditedElement();
        return;
    }

    if (picSelect && !picSelect->Enabled) {
        picSelect->Enabled = true;
        mRibbon->Redisplay();
    }

    // Holding the Control key keeps the canvas selection where it is. On this keyboard that
    // is the Meta key: Ctrl is already held for Ctrl+Shift+arrow selections.
    const bool control = CanvasGlobals::KeyboardModifiers().testFlag(Qt::MetaModifier);
    takeUpEditedElement(*edited, !control && !root);
}

void MainWindow::Skin_EditField_TextChanged()
{
    const bool empty = mSkinEditField->TextLength() == 0 && mSkinEditField->MaxVisibleLines() == 1;
    mBareHeaderText.reset();
    // The header form shown for the empty text goes once the user gives the text anything; the
    // skeleton the form writes itself keeps it.
    if (!empty && mHeaderOfEmptyText && !WritingXML)
        leaveHeaderOfEmptyText();
    if (mSkinEditField->ReplayingUndo()) {
        // Undo and Redo may bring back the saved text: the title then drops its mark.
        const bool changed = document().unsavedWith(mDocumentHost->editorTextDigest());
        if (changed != TextHasChanged())
            setTextHasChanged(changed);
        followReplayedEdit();
    } else {
        // Its place in the text is no longer known.
        mElementTakenOut.reset();
        if (!TextHasChanged())
            setTextHasChanged(true);
    }
    // A text replaced whole may be another skin: an open highlighter palette follows it, as it
    // follows a document opened.
    if (mSkinEditField->ReplacedWholeText())
        if (PictureHighlight_Window* palette = PictureHighlight_Window::Existing())
            palette->TextReplacedWhole();
    dropParseJob();
    // The copy holds the text before this change: the state beside it waits for the next one.
    mCopyHoldsText = false;
    mRecoveryStateTimer->stop();
    if (empty)
        showHeaderOfEmptyText(QStringLiteral("skin"));
    // Restarting the single-shot timer parses once, a second after the last change.
    mSkinXMLTimer->setSingleShot(true);
    mSkinXMLTimer->start();
}

std::shared_ptr<AutocompleteOptions>
MainWindow::Skin_EditField_AutocompleteOptionsForPrefix(const QString& prefix)
{
    auto options = std::make_shared<AutocompleteOptions>();
    options->Prefix = prefix;
    if (!MyAutocomplete)
        return options;
    QString common;
    QStringList words = MyAutocomplete->wordsForPrefix(prefix, common);
    const DataRange current = mSkinEditField->CurrentWord();
    if (current.Offset() > 0) {
        // Typed inside a start tag, after its name and outside any quoted value, a word is an
        // attribute name: only attribute openers ("align=\"") are offered there.
        const int from = std::max(current.Offset() - 4000, 0);
        const QString before = mSkinEditField->TextStorage()->getText(from, current.Offset() - from);
        const qsizetype open = before.lastIndexOf(QLatin1Char('<'));
        bool inTag = open >= 0 && before.size() > open + 1 && before.back().isSpace() &&
                     !before.mid(open + 1).trimmed().isEmpty();
        // No ">" has closed the tag since, but one inside a quoted value ("kill > low"), and the
        // word stands in no value.
        QChar quote;
        inTag = inTag && TagExtent::CloseOf(before, open + 1, &quote) < 0 && quote.isNull();
        if (inTag) {
            const QString tag = before.mid(open + 1).section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
            const bool root = tag.compare(QLatin1String("skin"), CI) == 0;
            // Every attribute the element reader reads on this element's start tag (a slider's
            // deck, a button's panel in either spelling), as the skins write them; the root's are
            // its header's.
            QStringList read;
            if (root)
                read = SkinHeaderText::RootAttributes();
            else if (ElementKinds::IsElementType(tag))
                read = attributesReadOn(tag);
            // The attribute openers of the word list ("align=\"", "color=\"#"), which every
            // element has, but the root's own header attributes on any other tag.
            const QStringList rootOnly = root ? QStringList() : rootOnlyAttributes();
            QStringList attributes;
            for (const QString& w : std::as_const(words)) {
                const qsizetype equals = w.indexOf(QLatin1String("=\""));
                if (equals <= 0)
                    continue;
                const QString name = w.left(equals);
                if (rootOnly.contains(name, CI) && !read.contains(name, CI))
                    continue;
                attributes.append(w);
            }
            for (const QString& name : std::as_const(read))
                if (name.startsWith(prefix, Qt::CaseInsensitive) &&
                    !attributes.contains(name + QStringLiteral("=\""), Qt::CaseInsensitive))
                    attributes.append(name + QStringLiteral("=\""));
            // Not an attribute the tag already holds (the reader would take one of the two):
            // the one at the caret is still being typed.
            const qsizetype after =
                std::min<qsizetype>(mSkinEditField->TextLength() - current.Offset(), 4000);
            const QString tagText =
                before + mSkinEditField->TextStorage()->getText(current.Offset(), int(after));
            const QStringList held = attributesWrittenIn(tagText, open, before.size());
            attributes.removeIf([&held](const QString& w) {
                return held.contains(w.left(w.indexOf(QLatin1String("=\""))), CI);
            });
            std::sort(attributes.begin(), attributes.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            QString attributeCommon = attributes.value(0);
            for (const QString& other : std::as_const(attributes))
                attributeCommon.truncate(EditFieldGlobals::LongestCommonPrefixIndex(attributeCommon, other));
            options->Options = attributes;
            options->LongestCommonPrefix = attributeCommon;
            return options;
        }
    }
    // The tag words are kept with their "<", which ends a word in the editor: typed after a
    // "<", the name completes from them, without the "<" that is already there.
    const DataRange word = mSkinEditField->CurrentWord();
    if (word.Offset() > 0 &&
        mSkinEditField->TextStorage()->getText(word.Offset() - 1, 1) == QLatin1String("<")) {
        QString tagCommon;
        QStringList tags = MyAutocomplete->wordsForPrefix(QLatin1Char('<') + prefix, tagCommon);
        for (QString& tag : tags)
            tag.remove(0, 1);
        tags.append(words);
        tags.removeDuplicates();
        words = tags;
        common = words.value(0);
        for (const QString& other : std::as_const(words))
            common.truncate(EditFieldGlobals::LongestCommonPrefixIndex(common, other));
    }
    options->Options = words;
    options->LongestCommonPrefix = common;
    return options;
}

bool MainWindow::Skin_EditField_ShouldTriggerAutocomplete(const QString& key, bool hasOptions)
{
    return hasOptions && key == QString(QChar(Keys::Tab));
}

void MainWindow::Skin_EditField_HighlightingComplete()
{
    mSkinEditField->setEnabled(true);
    mVerticalSB->setEnabled(true);
    mHorizontalSB->setEnabled(true);
    mSkinEditField->Redraw();
}

bool MainWindow::Skin_EditField_UseBackgroundColorForLine(int line, QColor& colour)
{
    if (line != mSkinEditField->CaretLine())
        return false;
    colour = kCaretLineColour;
    return true;
}

void MainWindow::Skin_EditField_PaintBelowLine(int line, Graphics& g, int x, int y, int width, int height)
{
    if (line != mSkinEditField->CaretLine())
        return;
    g.ForeColor = kCaretLineFrame;
    g.DrawLine(x, y + height - 1, x + width, y + height - 1);
    g.DrawLine(x, y, x + width, y);
}

void MainWindow::Skin_EditField_GutterClicked(int, int x, int)
{
    CodeEditField& editor = *mSkinEditField;
    if (!editor.DisplayLineNumbers() || x >= 10)
        return;
    const QList<int> before = editor.BookmarkList();
    const int line = editor.CaretLine();
    if (editor.LineHasBookmark(line))
        editor.ClearBookmark(line);
    else
        editor.AddBookmark(line);
    bookmarksCommanded(before);
}

void MainWindow::bookmarksCommanded(const QList<int>& before)
{
    // Bookmarks are part of a project file.
    if (mSkinEditField->BookmarkList() != before)
        projectChangedBesidesText();
    mBookmarkBar1->UpdateBookmarks();
}

void MainWindow::projectChangedBesidesText()
{
    if (!ProjectFile)
        return;
    document().ProjectChangedBesidesText = true;
    if (!TextHasChanged())
        setTextHasChanged(true);
    // The recovery copy follows, as after typing.
    dropParseJob();
    mSkinXMLTimer->setSingleShot(true);
    mSkinXMLTimer->start();
}
