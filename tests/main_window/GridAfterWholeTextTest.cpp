// The whole text cut, deleted or typed over, and brought back by a paste or an Undo: the grid
// shows what the same selection shows in a window that opened the resulting text afresh, not
// the header form it showed for the empty text meanwhile; and a value edited in the skin grid
// changes that value's bytes alone, whatever the grid read before the text changed.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "skin/XMLErrors.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

QList<QPair<QString, QString>> rootAttributes(const QString& text);
QList<QPair<QString, QString>> headerChildValues(const QString& text);

class GridAfterWholeText : public SkinWindowFixture
{
protected:
    // The skin of tests/data opened as the user opens it, shown, with a click into its text.
    QString openAndClickIn(const QString& skin)
    {
        const QString text = openSweptSkin(skin);
        showActive();
        clickAt(static_cast<int>(text.indexOf(QLatin1String("<skin"))) + 2);
        return text;
    }

    void clickAt(int offset)
    {
        CodeEditField& field = editor();
        field.setFocus();
        int x = 0;
        int y = 0;
        field.XYAtCharPos(offset, x, y);
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y - field.TextHeight() / 2));
        // A second click right after would be a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }

public:
    // A key where the keyboard is, as the window's own key handling takes it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }

protected:
    // The grid's rows as the list shows them: caption, value and tick.
    QStringList rowsShown() { return SkinCorpus::RowsShown(grid()); }

    // The grid shows the skin's header as the text holds it: the skin's rows, each value of the
    // root's start tag that has a row in it.
    ::testing::AssertionResult showsHeaderOf(const QString& text)
    {
        if (value(QStringLiteral("Type.Type")).compare(QLatin1String("Skin"), Qt::CaseInsensitive) != 0)
            return ::testing::AssertionFailure() << "the grid shows no header but:\n"
                                                 << rowsShown().join(QLatin1Char('\n')).toStdString();
        for (const auto& [name, held] : rootAttributes(text)) {
            const QString row = QStringLiteral("Skin.") + name;
            if (grid().GetLine(row) && value(row) != held)
                return ::testing::AssertionFailure()
                       << row.toStdString() << " shows \"" << value(row).toStdString()
                       << "\", the text holds \"" << held.toStdString() << "\"";
        }
        // The header's own children give their rows (the first of a name).
        for (const auto& [row, held] : headerChildValues(text))
            if (grid().GetLine(row) && value(row) != held)
                return ::testing::AssertionFailure()
                       << row.toStdString() << " shows \"" << value(row).toStdString()
                       << "\", the text holds \"" << held.toStdString() << "\"";
        return ::testing::AssertionSuccess();
    }

    // The list row that shows the named value (its caption the name and a colon), -1 when none does.
    int shownRow(const QString& caption)
    {
        for (int row = 0; row < grid().ListCount(); ++row)
            if (grid().CellText(row, 0).compare(caption + QLatin1Char(':'), Qt::CaseInsensitive) == 0)
                return row;
        return -1;
    }

    // A value typed into a row through the grid's own cell editor and committed with Return.
    void typeIntoRow(int row, const QString& value)
    {
        AttrGridView& view = *window->AttrGrid();
        view.setFocus();
        view.handleCellClick(row, 1, 5, 5, QString());
        ASSERT_TRUE(view.ActiveCell()) << grid().CellText(row, 0).toStdString();
        QTest::keyClick(view.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(view.ActiveCell(), value);
        QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
        if (view.ActiveCell())
            view.endEditing();
        settle();
    }

    // What a window that opens the text afresh shows in its grid for the same selection.
    QStringList freshWindowRows(const QString& text, int from, int length)
    {
        window.reset();
        // The first window's settings and copies would have the second offer a recovery.
        QFile::remove(configPath());
        QFile::remove(recoveryPath());
        QFile::remove(ownCopy());
        const QString path = docs(QStringLiteral("Skin.xml"));
        QFile::remove(ownCopy(path));
        TestFolders::writeFile(path, text);
        open().OpenFile(path, true, false);
        showActive();
        EXPECT_EQ(editor().Text().toStdString(), text.toStdString());
        editor().setFocus();
        editor().changeSelection(from, length, false);
        settle();
        return rowsShown();
    }
};

// Just past the ">" that ends the tag starting at tag: the first one outside its quoted values.
int tagEndAfter(const QString& text, int tag)
{
    QChar quote;
    for (int i = tag + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('>'))
            return i + 1;
    }
    return static_cast<int>(text.size());
}

// Whether offset lies inside a tag of text: after a "<" whose ">" (outside quoted values) does
// not come before it.
bool insideTag(const QString& text, int offset)
{
    const int open = static_cast<int>(text.lastIndexOf(QLatin1Char('<'), offset - 1));
    if (open < 0)
        return false;
    // A tag the text ends in before its ">" holds the text's end too.
    const int end = tagEndAfter(text, open);
    return end > offset || (end == text.size() && !text.endsWith(QLatin1Char('>')));
}

// The one value the edit changed: what stands between the old and the new text's common start
// and end lies inside the quotes (either kind) of an attribute of that name, which now holds the
// value; or, where the tag held no such attribute, that attribute was added to the tag; or the
// text of a child of that name now is the value; and nothing else changed.
::testing::AssertionResult onlyValueChanged(const QString& before, const QString& after, const QString& name,
                                            const QString& value)
{
    if (after == before)
        return ::testing::AssertionSuccess();
    const ChangedSpan span = ChangedSpan::Between(before, after);
    const int head = static_cast<int>(span.head);
    const int tail = static_cast<int>(span.tail);
    const QString removed = span.middle(before);
    const QString added = span.middle(after);
    // Added whole to a tag.
    static const QRegularExpression attribute(QStringLiteral("^\\s*([\\w.:-]+)=([\"'])(.*)\\2\\s*$"));
    if (const QRegularExpressionMatch match = attribute.match(added);
        removed.isEmpty() && match.hasMatch() && insideTag(before, head) &&
        match.captured(1).compare(name, Qt::CaseInsensitive) == 0 && match.captured(3) == value)
        return ::testing::AssertionSuccess();
    // A child's text (a copyright line's) changed in place, between its tags.
    const int child =
        static_cast<int>(before.lastIndexOf(QLatin1Char('<') + name, head - 1, Qt::CaseInsensitive));
    const int childText = child >= 0 ? static_cast<int>(before.indexOf(QLatin1Char('>'), child)) + 1 : 0;
    const QString endTag = QStringLiteral("</") + name;
    const int childEnd =
        child >= 0 ? static_cast<int>(before.indexOf(endTag, childText, Qt::CaseInsensitive)) : -1;
    if (child >= 0 && childText <= head && childEnd >= before.size() - tail &&
        after.mid(childText, after.indexOf(endTag, childText, Qt::CaseInsensitive) - childText) == value)
        return ::testing::AssertionSuccess();
    // Changed in place, between its quotes.
    const int open = static_cast<int>(std::max(before.lastIndexOf(QLatin1Char('"'), head - 1),
                                               before.lastIndexOf(QLatin1Char('\''), head - 1)));
    const QChar quote = open >= 0 ? before.at(open) : QChar();
    const int close = open >= 0 ? static_cast<int>(before.indexOf(quote, open + 1)) : -1;
    const int newClose = open >= 0 ? static_cast<int>(after.indexOf(quote, open + 1)) : -1;
    static const QRegularExpression named(QStringLiteral("([\\w.:-]+)\\s*=\\s*$"));
    const QRegularExpressionMatch owner = named.match(before.left(std::max(open, 0)));
    const bool inPlace = open >= 0 && insideTag(before, open) && owner.hasMatch() &&
                         owner.captured(1).compare(name, Qt::CaseInsensitive) == 0 &&
                         close >= before.size() - tail - 1 &&
                         after.mid(open + 1, newClose - open - 1) == value;
    if (!inPlace)
        return ::testing::AssertionFailure()
               << "changed \"" << removed.toStdString() << "\" into \"" << added.toStdString() << "\" at "
               << head << " in the line \""
               << before.mid(before.lastIndexOf(QLatin1Char('\n'), head) + 1, 160)
                      .section(QLatin1Char('\n'), 0, 0)
                      .toStdString()
               << "\"";
    return ::testing::AssertionSuccess();
}

// No element went into a tag: where the edit put markup in, it did so outside every tag.
::testing::AssertionResult noElementInATag(const QString& before, const QString& after)
{
    const ChangedSpan span = ChangedSpan::Between(before, after);
    const int head = static_cast<int>(span.head);
    const QString added = span.middle(after);
    if (added.contains(QLatin1Char('<')) && insideTag(before, head))
        return ::testing::AssertionFailure()
               << "wrote \"" << added.toStdString() << "\" inside the tag \""
               << before.mid(before.lastIndexOf(QLatin1Char('<'), head - 1), 80).toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

// The text of a saved file without the signature line the save puts in.
QString withoutSignature(const QString& saved)
{
    QString text = saved;
    text.remove(QLatin1String(SkinTextFile::Signature) + QLatin1Char('\n'));
    return text;
}

// A text that is nothing but a skin's header: the root's start tag, the header's own children
// and the root's end tag, blanks between.
bool bareHeader(const QString& text)
{
    static const QRegularExpression other(
        QStringLiteral("<(?!/?(?:skin|copyright2|copyright|tooltip|init)[\\s>/])"),
        QRegularExpression::CaseInsensitiveOption);
    return text.trimmed().startsWith(QLatin1String("<skin"), Qt::CaseInsensitive) &&
           !other.match(text).hasMatch();
}

// The root start tag's attributes, values decoded.
QList<QPair<QString, QString>> rootAttributes(const QString& text)
{
    const int open = static_cast<int>(text.indexOf(QLatin1String("<skin"), 0, Qt::CaseInsensitive));
    // The tag's own end: the first ">" outside its quoted values.
    int end = open + 1;
    for (; end < text.size(); ++end)
        if (text.at(end) == QLatin1Char('>') && insideTag(text, end))
            break;
    static const QRegularExpression attribute(
        QStringLiteral("([\\w.:-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    QList<QPair<QString, QString>> attributes;
    auto matches = attribute.globalMatch(text.mid(open, end - open));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString value = match.captured(2) + match.captured(3);
        value.replace(QLatin1String("&quot;"), QLatin1String("\""));
        value.replace(QLatin1String("&apos;"), QLatin1String("'"));
        value.replace(QLatin1String("&lt;"), QLatin1String("<"));
        value.replace(QLatin1String("&gt;"), QLatin1String(">"));
        value.replace(QLatin1String("&amp;"), QLatin1String("&"));
        attributes.append({match.captured(1), value});
    }
    return attributes;
}

// The values of the header's tooltip and init (the first of each) and of its copyright lines (the
// blanks around a line's text aside, as its row reads it), as the skin grid's rows name them;
// values in double quotes, as the texts here write them.
QList<QPair<QString, QString>> headerChildValues(const QString& text)
{
    QList<QPair<QString, QString>> values;
    static const QRegularExpression attribute(QStringLiteral("([\\w]+)=\"([^\"]*)\""));
    for (const char* child : {"tooltip", "init"}) {
        static const QRegularExpression tag(QStringLiteral("<(tooltip|init)\\b([^>]*)>"));
        auto tags = tag.globalMatch(text);
        while (tags.hasNext()) {
            const QRegularExpressionMatch found = tags.next();
            if (found.captured(1) != QLatin1String(child))
                continue;
            auto matches = attribute.globalMatch(found.captured(2));
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                values.append(
                    {QLatin1String(child == QByteArray("init") ? "Init." : "Tooltip.") + match.captured(1),
                     match.captured(2)});
            }
            break;
        }
    }
    for (const char* line : {"copyright", "copyright2"}) {
        const QRegularExpression own(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(line)));
        const QRegularExpressionMatch match = own.match(text);
        if (match.hasMatch())
            values.append({QStringLiteral("Skin.") + QLatin1String(line), match.captured(1).trimmed()});
    }
    return values;
}

// Texts that are nothing but a skin's header, in the shapes authors write them: attributes the grid
// has no row for, single quotes, line breaks and odd blanks inside the tag, a root that closes its
// own tag, header children; and as an author's file starts, the XML declaration, a document type
// and comments beside the root, or the first lines of a published skin closed by the root's end tag.
const char* const kHeaderOnlyTexts[] = {
    "<skin name=\"A\" version=\"2\" foo=\"x\" >",
    "<skin name=\"A\" version=\"2\" foo=\"x\" ></skin>\n",
    "<skin name='A'  version='2'\n      width=\"800\" height='600' foo=\"x\">\n</skin>\n",
    "<skin name=\"A\" version=\"2\" foo=\"x\"/>\n",
    "  <skin\n    name = \"A > B\"\tversion=\"8\"  >\n  <copyright>Me</copyright>\n  <tooltip "
    "font=\"Arial\"/>\n"
    "</skin>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin name=\"A\" version=\"2\" width=\"10\">\n</skin>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin name=\"A\" version=\"2\" width=\"10\">\n\n</skin>",
    "<!-- c -->\n<skin name=\"A\" version=\"2\" foo=\"x\">\n  <copyright>Ana and "
    "Bo</copyright>\n</skin>\n"
    "<!-- end -->\n",
    "<!-- c -->\n<skin name=\"A\" width=\"10\"/>\n",
    "<?xml version=\"1.0\"?>\n<!-- by Ana -->\n  <skin name=\"A\" width=\"10\" />\n<!-- end -->\n",
    "<!-- c -->\n<skin name=\"A\" version=\"7\" width=\"10\"></skin>",
    "<skin name=\"A\" width=\"10\">\n  <copyright>Ana</copyright>\n  <copyright2>Bo</copyright2>\n</skin>\n",
    "<?xml version=\"1.0\"?>\n<!DOCTYPE skin>\n<!-- by Ana -->\n<skin name='A' version='2'\n"
    "      height=\"600\">\n  <copyright>Ana</copyright>\n  <init action=\"x\"/>\n</skin>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--\n    Denon Prime style skin for 4 decks\n"
    "    Shared by its author: keep this notice & the credits\n-->\n"
    "<skin name=\"denonprime\" version=\"2020\" nbdecks=\"4\" width=\"1920\" height=\"1080\"\n"
    "      author=\"DJ Tom && Jerry\">\n    <copyright>R&B Studio & friends</copyright>\n"
    "    <!-- ==================== deck panels ==================== -->\n</skin>\n",
    "<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">\n  "
    "<copyright>Me</copyright>\n"
    "  <!-- tooltip colours -->\n  <tooltip font=\"Arial\" size=\"12\" color=\"#FFFFFF\"/>\n"
    "  <init action=\"deck 1 play\"/>\n</skin>\n",
    "<skin name=\"A\" version=\"8\"><!-- by Ana --><copyright>Ana</copyright> <!-- x --> <init "
    "action=\"play\"/></skin>",
};

} // namespace

// Every route by which the whole text goes and comes back, on a published skin and a corpus
// skin. The empty text shows the skin's header form; once the text holds anything again the
// grid shows what a window that opened the resulting text shows for the same selection (a
// caret after a Select All that never emptied the text keeps the grid Select All emptied), and
// an edit of a value the grid shows changes that value alone.
TEST_F(GridAfterWholeText, TheGridAfterTheWholeTextCameBackIsAFreshWindowsAndAnEditWritesOneValue)
{
    const char* const skins[] = {"skin/published_skin.xml", "corpus/club_four_decks.xml"};
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers](GridAfterWholeText& t) { t.press(key, modifiers); };
    };
    const auto typing = [](const char* typed) {
        return [typed](GridAfterWholeText&) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
        };
    };
    // After Ctrl+A: what takes the text away, and what brings it (or another) back.
    const struct
    {
        const char* what;
        std::function<void(GridAfterWholeText&)> takeAway;
        std::function<void(GridAfterWholeText&)> bringBack;
    } routes[] = {
        {"Ctrl+A, Ctrl+X, Ctrl+V", key(Qt::Key_X, Qt::ControlModifier), key(Qt::Key_V, Qt::ControlModifier)},
        {"Ctrl+A, Delete, Ctrl+Z", key(Qt::Key_Delete), key(Qt::Key_Z, Qt::ControlModifier)},
        {"Ctrl+A, Ctrl+X, Ctrl+Z", key(Qt::Key_X, Qt::ControlModifier), key(Qt::Key_Z, Qt::ControlModifier)},
        {"Ctrl+A, typing, Ctrl+Z", typing("<"), key(Qt::Key_Z, Qt::ControlModifier)},
        {"Ctrl+A, Backspace, typing", key(Qt::Key_Backspace), typing("<skin a=\"1\">")},
    };
    for (const char* skin : skins) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(route.what) + " on " + skin);
            const QString original = openAndClickIn(QLatin1String(skin));
            ASSERT_TRUE(editor().hasFocus());
            press(Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(editor().SelLength(), original.size());
            route.takeAway(*this);
            const bool emptied = editor().TextLength() == 0;
            // The empty text shows the header form a new skin starts from.
            if (emptied)
                EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin"));
            route.bringBack(*this);
            // The pause after the edits: the skin is parsed again.
            window->Skin_XML_Thread_Run();
            settle();
            const QString text = editor().Text();
            const int from = editor().SelStart();
            const int length = editor().SelLength();
            const QStringList rows = rowsShown();

            // An edit of the value the grid shows for a height, through the grid's own editor.
            const int heightRow = shownRow(QStringLiteral("height"));
            if (heightRow >= 0) {
                typeIntoRow(heightRow, QStringLiteral("1081"));
                EXPECT_TRUE(onlyValueChanged(text, editor().Text(), QStringLiteral("height"),
                                             QStringLiteral("1081")));
            }

            const QStringList fresh = freshWindowRows(text, from, length);
            if (!emptied && rows.isEmpty())
                continue;
            EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(),
                      fresh.join(QLatin1Char('\n')).toStdString());
        }
    }
}

// A skin grid read from the root, and the version then changed in the text by typing (the caret
// keeps the grid's rows): a height edited in the grid changes the height alone, not the version
// the grid read before.
TEST_F(GridAfterWholeText, AHeaderEditWritesOnlyTheValueChangedInTheGrid)
{
    const QString skin = QStringLiteral("<skin name=\"mini\" version=\"2020\" nbdecks=\"4\" width=\"1920\" "
                                        "height=\"1080\" author=\"Tom && Jerry\">\n"
                                        "  <copyright>R&amp;B Studio</copyright>\n"
                                        "  <button action=\"play_pause\">\n"
                                        "    <pos x=\"10\" y=\"20\"/>\n"
                                        "    <size width=\"40\" height=\"20\"/>\n"
                                        "  </button>\n"
                                        "</skin>\n");
    const QString path = TestFolders::writeFile(docs(QStringLiteral("Skin.xml")), skin);
    writeSkinPicture(docs(QStringLiteral("Skin.png")), 1920, 1080);
    open().OpenFile(path, true, false);
    showActive();
    select(QStringLiteral("<skin"));
    ASSERT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin"));
    ASSERT_EQ(value(QStringLiteral("Skin.version")), QStringLiteral("2020"));

    // The version typed anew in the text: "2020" becomes "2021".
    const int digit = static_cast<int>(skin.indexOf(QLatin1String("2020\""))) + 4;
    clickAt(digit);
    ASSERT_EQ(editor().SelStart(), digit);
    press(Qt::Key_Backspace);
    QTest::keyClicks(&editor(), QStringLiteral("1"));
    const QString typed = editor().Text();
    ASSERT_TRUE(typed.contains(QLatin1String("version=\"2021\"")));
    window->Skin_XML_Thread_Run();
    settle();

    const int row = shownRow(QStringLiteral("height"));
    ASSERT_GE(row, 0) << rowsShown().join(QLatin1Char('\n')).toStdString();
    typeIntoRow(row, QStringLiteral("1081"));
    QString expected = typed;
    expected.replace(QLatin1String("height=\"1080\""), QLatin1String("height=\"1081\""));
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());

    // Applied again with nothing changed: nothing is written.
    apply();
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());

    // Undone in the text: the height goes back, and the grid no longer says 1081 but shows
    // what a fresh window shows for the selection the Undo leaves.
    editor().setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editor().Text().toStdString(), typed.toStdString());
    settle();
    const QStringList rows = rowsShown();
    const int from = editor().SelStart();
    const int length = editor().SelLength();
    EXPECT_FALSE(rows.join(QLatin1Char('\n')).contains(QLatin1String("1081")));
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(),
              freshWindowRows(typed, from, length).join(QLatin1Char('\n')).toStdString());
}

namespace {

// One step of a route: a key where the keyboard is (the editor given it first, as a click into
// its margin does), or "Row=value", a value typed into a skin grid row through its own cell (the
// Skin type picked in the Type row first, when the grid shows another).
struct Step
{
    QString name;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString row;
    QString value;
    // "Apply": the ribbon's Apply.
    bool apply = false;
    bool writes() const { return apply || !row.isEmpty(); }
};

Step parseStep(const QString& word)
{
    Step step;
    step.name = word;
    step.apply = word == QLatin1String("Apply");
    if (step.apply)
        return step;
    if (const int equals = static_cast<int>(word.indexOf(QLatin1Char('='))); equals > 0) {
        step.row = word.left(equals);
        step.value = word.mid(equals + 1);
        return step;
    }
    const QKeySequence sequence(word);
    if (sequence.count() == 1) {
        step.key = sequence[0].key();
        step.modifiers = sequence[0].keyboardModifiers();
    }
    return step;
}

} // namespace

// The text emptied, a header row typed into the empty text's grid (its skeleton written), then
// Undo, Redo and Undo again, each followed by another header row typed, and the text emptied
// again by typing or brought back by Redo: after every step but a row typed the grid shows what a
// window that read the text afresh shows for the same selection (the empty text as the first
// Ctrl+A and Delete after opening the skin leaves it), so a value the user took back never stays
// in the grid; and a header row typed writes what that window writes for the same row: the
// skeleton of a new skin on the empty text, that value alone on a text with a header.
TEST_F(GridAfterWholeText, AfterHeaderEditsUndoneAndRedoneTheGridIsAFreshReadAndAnEditWritesItsRowAlone)
{
    const char* const skins[] = {"skin/published_ampersands.xml", "skin/published_skin.xml"};
    const char* const routes[] = {
        "Ctrl+A Del Skin.name=NewName Ctrl+Z Skin.copyright=Zed",
        "Ctrl+A Del Skin.name=NewName Ctrl+Z Ctrl+Y Skin.height=700",
        "Ctrl+A Del Skin.name=NewName Ctrl+Z Ctrl+Y Ctrl+Z Skin.copyright=Zed",
        "Ctrl+A Ctrl+X Skin.copyright=Zed Ctrl+Z Ctrl+Z Skin.name=Other",
        "Ctrl+A Del Ctrl+Z Ctrl+Y Skin.name=NewName Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y Skin.height=700",
        "Ctrl+A Del Skin.name=NewName Ctrl+A Backspace Skin.copyright=Zed Ctrl+Z Skin.height=700",
        "Ctrl+A Del Skin.name=NewName Ctrl+Z Ctrl+Y Apply Skin.height=700",
        "Ctrl+A Del Skin.name=NewName Skin.version=8 Ctrl+Z Apply Ctrl+Z Ctrl+Y Ctrl+Y Apply "
        "Skin.copyright=Zed",
    };
    // The route's window before a step (after the one named), and what the step wrote there.
    struct Seen
    {
        QString after;
        bool afterRowTyped = false;
        QString text;
        int from = 0;
        int length = 0;
        QStringList rows;
        Step typed;
        QString written;
    };
    const auto showSkinGrid = [this] {
        if (value(QStringLiteral("Type.Type")).compare(QLatin1String("Skin"), Qt::CaseInsensitive) != 0)
            grid().setCellValue(QStringLiteral("Type.Type"), true, QStringLiteral("Skin"));
    };
    for (const char* skin : skins) {
        for (const char* route : routes) {
            SCOPED_TRACE(std::string(route) + " on " + skin);
            openAndClickIn(QLatin1String(skin));
            QList<Seen> seen;
            Step done;
            done.name = QStringLiteral("the opening");
            const QStringList words = QString::fromLatin1(route).split(QLatin1Char(' '));
            for (int i = 0; i <= words.size(); ++i) {
                Seen now;
                now.after = done.name;
                now.afterRowTyped = done.writes();
                now.text = editor().Text();
                now.from = editor().SelStart();
                now.length = editor().SelLength();
                now.rows = rowsShown();
                // A text that is nothing but a header shows it, whatever the caret.
                if (bareHeader(now.text))
                    EXPECT_TRUE(showsHeaderOf(now.text)) << "after " << done.name.toStdString();
                if (i == words.size()) {
                    seen.append(now);
                    break;
                }
                const Step step = parseStep(words.at(i));
                if (!step.row.isEmpty()) {
                    now.typed = step;
                    showSkinGrid();
                    typeIntoCell(step.row, step.value);
                    now.written = editor().Text();
                } else if (step.apply) {
                    now.typed = step;
                    apply();
                    now.written = editor().Text();
                    EXPECT_TRUE(noElementInATag(now.text, now.written))
                        << "after " << done.name.toStdString();
                } else {
                    ASSERT_NE(step.key, Qt::Key_unknown) << step.name.toStdString();
                    editor().setFocus();
                    press(step.key, step.modifiers);
                    // The pause after the edit: the skin is parsed again.
                    window->Skin_XML_Thread_Run();
                    settle();
                }
                seen.append(now);
                done = step;
            }

            // Each state again, in a window that read its text afresh with the same selection:
            // the empty text as the first Ctrl+A and Delete after the skin was opened leaves it.
            const auto readAfresh = [this, skin](const Seen& state) {
                if (!state.text.isEmpty())
                    return freshWindowRows(state.text, state.from, state.length);
                openAndClickIn(QLatin1String(skin));
                press(Qt::Key_A, Qt::ControlModifier);
                press(Qt::Key_Delete);
                window->Skin_XML_Thread_Run();
                settle();
                EXPECT_EQ(editor().TextLength(), 0);
                return rowsShown();
            };
            for (const Seen& state : seen) {
                SCOPED_TRACE(
                    "after " + state.after.toStdString() + ", the text " +
                    (state.text.isEmpty() ? std::string("empty") : state.text.left(60).toStdString()));
                // The grid a row was typed into keeps the user's rows; any other is a fresh read.
                if (state.afterRowTyped && !state.typed.writes())
                    continue;
                const QStringList fresh = readAfresh(state);
                if (!state.afterRowTyped)
                    EXPECT_EQ(state.rows.join(QLatin1Char('\n')).toStdString(),
                              fresh.join(QLatin1Char('\n')).toStdString());
                if (!state.typed.writes())
                    continue;
                if (state.typed.apply) {
                    apply();
                    EXPECT_EQ(state.written.toStdString(), editor().Text().toStdString()) << "Apply";
                    continue;
                }
                showSkinGrid();
                typeIntoCell(state.typed.row, state.typed.value);
                EXPECT_EQ(state.written.toStdString(), editor().Text().toStdString())
                    << state.typed.name.toStdString();
                if (!state.text.isEmpty())
                    EXPECT_TRUE(onlyValueChanged(state.text, state.written,
                                                 state.typed.row.section(QLatin1Char('.'), 1),
                                                 state.typed.value));
            }
        }
    }
}

// Texts that are nothing but a skin's header, in the shapes authors write them, with the XML
// declaration and comments beside the root or not, opened as the user opens them: for a caret
// anywhere (in the declaration or a comment too) the grid shows the header, a row edited there writes that
// value alone (in place, or the attribute added to the tag), every other byte kept in the text and in the
// bytes saved; Apply writes no element into the tag, and Undo and Redo leave the grid a fresh read of the
// text.
TEST_F(GridAfterWholeText, AHeaderOnlyTextOfAnyShapeShowsItsHeaderAndAnEditWritesItsRowAlone)
{
    const struct
    {
        const char* row;
        const char* value;
    } edits[] = {{"name", "B"}, {"height", "700"}, {"version", "9"}};
    const QString path = docs(QStringLiteral("Skin.xml"));
    for (const char* shape : kHeaderOnlyTexts) {
        for (const auto& edit : edits) {
            const QString text = QString::fromUtf8(shape);
            SCOPED_TRACE(std::string(edit.row) + " in " + shape);
            window.reset();
            QFile::remove(configPath());
            QFile::remove(recoveryPath());
            QFile::remove(ownCopy());
            QFile::remove(ownCopy(path));
            TestFolders::writeFile(path, text);
            open().OpenFile(path, true, false);
            showActive();
            ASSERT_EQ(editor().Text().toStdString(), text.toStdString());
            // Opened, and a caret put at the text's start (inside the declaration or a comment
            // before the root), inside the start tag, after it and at the text's end.
            EXPECT_TRUE(showsHeaderOf(text)) << "opened";
            const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
            const int tagEnd = tagEndAfter(text, tag);
            for (const int caret : {1, tag + 3, tagEnd, static_cast<int>(text.size())}) {
                clickAt(caret);
                settle();
                EXPECT_TRUE(showsHeaderOf(text)) << "the caret at " << caret;
            }
            // Apply with nothing changed writes nothing, and no element.
            clickAt(tag + 3);
            apply();
            EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "Apply";

            const QString row = QStringLiteral("Skin.") + QLatin1String(edit.row);
            ASSERT_GE(rowOf(row), 0) << row.toStdString();
            typeIntoCell(row, QLatin1String(edit.value));
            const QString written = editor().Text();
            EXPECT_TRUE(onlyValueChanged(text, written, QLatin1String(edit.row), QLatin1String(edit.value)));
            EXPECT_TRUE(showsHeaderOf(written)) << "written";
            window->_FileSave_Action();
            const QByteArray saved = TestFolders::readBytes(path);

            // Undone and done again: the grid reads the text each time.
            editor().setFocus();
            press(Qt::Key_Z, Qt::ControlModifier);
            settle();
            EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
            EXPECT_TRUE(showsHeaderOf(text)) << "undone";
            window->_FileSave_Action();
            const QByteArray unwritten = TestFolders::readBytes(path);
            EXPECT_TRUE(onlyValueChanged(QString::fromUtf8(unwritten), QString::fromUtf8(saved),
                                         QLatin1String(edit.row), QLatin1String(edit.value)))
                << "saved";
            press(Qt::Key_Y, Qt::ControlModifier);
            settle();
            EXPECT_EQ(editor().Text().toStdString(), written.toStdString()) << "redone";
            EXPECT_TRUE(showsHeaderOf(written)) << "redone";
            const QString redone = editor().Text();
            apply();
            EXPECT_TRUE(noElementInATag(redone, editor().Text()));
            EXPECT_EQ(editor().Text().toStdString(), redone.toStdString()) << "Apply after Redo";
            // Applied, the grid shows what a fresh read of the text shows, and the status strip
            // refuses nothing.
            for (const int part : {0, 1})
                EXPECT_NE(window->macBar()->PartText(part),
                          Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
            const QStringList shown = rowsShown();
            EXPECT_EQ(shown, freshWindowRows(redone, editor().SelStart(), editor().SelLength())) << "Apply";
        }
    }
}

// In a text that is nothing but a skin's header, of any shape, with the XML declaration and
// comments beside the root or not, the user lays the first element as in a text without them,
// wherever the caret stands (right after the root's start tag, at the end of its line, at the
// start of the end tag's line, inside the header's children): with no picture open by its type
// chosen in the grid's Type list, with one by that list too (its place typed into the rows or
// not) or by the ribbon's element key. The grid shows the header until then; Apply writes the
// element inside the root after the header's children, on a line of its own at their
// indentation (one step deeper than the root's start tag where they have none of their own
// line), the root's end tag on a line of its own (a root that closes its
// own tag opened for it, its "/" alone taken away), every other byte of the text and of the
// bytes saved kept, and Check for Errors clean where the text was. The grid then shows what a
// fresh read of the text shows for the element, the status strip refuses nothing, and Undo
// gives the text and its header grid back byte for byte.
TEST_F(GridAfterWholeText, AFirstElementIsLaidInAHeaderOnlyTextOfAnyShapeAsInAText)
{
    const QString path = docs(QStringLiteral("Skin.xml"));
    const QString picture = docs(QStringLiteral("Skin.png"));
    enum class Route { TypeList, TypeListOnPicture, TypeListOnPictureWithPlace, ElementKey };
    const QStringList refusals = {Language::Lng(QStringLiteral("ApplyNeedsARectangle")),
                                  Language::Lng(QStringLiteral("ApplyNeedsOneElement"))};
    int turn = 0;
    for (const char* shape : kHeaderOnlyTexts) {
        const QString text = QString::fromUtf8(shape);
        const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
        const int tagEnd = tagEndAfter(text, tag);
        const int endTag = static_cast<int>(text.lastIndexOf(QLatin1String("</skin>")));
        const bool selfClosing = text.at(tagEnd - 2) == QLatin1Char('/');
        int tagLineEnd = tagEnd;
        while (tagLineEnd < text.size() && text.at(tagLineEnd) != QLatin1Char('\n'))
            ++tagLineEnd;
        const int endLine = endTag < 0 ? static_cast<int>(text.size())
                                       : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), endTag) + 1);
        const int copyright = static_cast<int>(text.indexOf(QLatin1String("<copyright>")));
        const int inHeader = copyright >= 0 ? copyright + 13 : tag + 3;
        const QString rootIndent = text.mid(text.lastIndexOf(QLatin1Char('\n'), tag) + 1)
                                       .section(QRegularExpression(QStringLiteral("[^ \\t]")), 0, 0);
        // The header's children where they begin their lines, after the root's start tag: the
        // element takes their indentation; else it goes one step deeper than the start tag.
        std::optional<QString> childIndent;
        int lastChild = -1;
        for (const char* header : {"<copyright", "<tooltip", "<init"})
            lastChild = std::max(lastChild, static_cast<int>(text.lastIndexOf(QLatin1String(header))));
        if (lastChild > tagEnd) {
            const int from = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), lastChild)) + 1;
            if (from >= tagEnd && text.mid(from, lastChild - from).trimmed().isEmpty())
                childIndent = text.mid(from, lastChild - from);
        }
        QList<int> carets;
        for (const int caret : {tagEnd, tagLineEnd, endLine, inHeader})
            if (!carets.contains(caret))
                carets.append(caret);
        for (const int caret : carets) {
            // The routes take turns over the carets and the shapes.
            const Route route = Route(turn++ % 4);
            const bool withPicture = route != Route::TypeList;
            SCOPED_TRACE(QStringLiteral("route %1, caret at %2 in ")
                             .arg(static_cast<int>(route))
                             .arg(caret)
                             .toStdString() +
                         shape);
            window.reset();
            QFile::remove(configPath());
            QFile::remove(recoveryPath());
            QFile::remove(ownCopy());
            QFile::remove(ownCopy(path));
            QFile::remove(picture);
            if (withPicture)
                writeSkinPicture(picture, 1200, 700);
            TestFolders::writeFile(path, text);
            open().OpenFile(path, true, false);
            showActive();
            ASSERT_EQ(editor().Text().toStdString(), text.toStdString());
            ASSERT_EQ(window->Skin_Canvas()->BackGround().isNull(), !withPicture);

            clickAt(caret);
            settle();
            ASSERT_TRUE(showsHeaderOf(text));
            if (route == Route::ElementKey) {
                ASSERT_FALSE(window->Skin_Canvas()->Selected);
                window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Button"));
                settle();
                EXPECT_TRUE(window->Skin_Canvas()->Selected) << "no rectangle laid";
            } else {
                chooseType(QStringLiteral("Button"));
            }
            ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
            if (route == Route::TypeListOnPictureWithPlace)
                for (const char* row : {"Position.X", "Position.Y", "Position.Width", "Position.Height"})
                    typeIntoCell(QLatin1String(row), QStringLiteral("12"));
            typeIntoCell(QStringLiteral("Parameters.action"), QStringLiteral("play_pause"));
            apply();
            const QString written = editor().Text();
            for (const QString& refusal : refusals)
                for (const int part : {0, 1})
                    EXPECT_NE(window->macBar()->PartText(part), refusal);

            // Put in whole inside the root after the header's children, on a line of its
            // own at their indentation; nothing of the text taken away but the "/" of a root
            // that closed its own tag, with the blanks before it on its line.
            const int element = static_cast<int>(written.indexOf(QLatin1String("<button")));
            ASSERT_GE(element, 0) << written.toStdString();
            int slash = tagEnd - 2;
            while (selfClosing &&
                   (text.at(slash - 1) == QLatin1Char(' ') || text.at(slash - 1) == QLatin1Char('\t')))
                --slash;
            const ChangedSpan span = ChangedSpan::Between(text, written, element);
            EXPECT_EQ(span.middle(text).toStdString(),
                      selfClosing ? text.mid(slash, tagEnd - 1 - slash).toStdString() : "")
                << written.toStdString();
            EXPECT_GE(span.head, selfClosing ? slash : tagEnd) << written.toStdString();
            for (const char* header : {"<copyright", "<tooltip", "<init"})
                EXPECT_LT(written.lastIndexOf(QLatin1String(header)), element) << written.toStdString();
            const QString ahead = written.mid(written.lastIndexOf(QLatin1Char('\n'), element) + 1);
            const QString indent =
                ahead.left(element - (written.lastIndexOf(QLatin1Char('\n'), element) + 1));
            if (!childIndent)
                EXPECT_TRUE(indent.startsWith(rootIndent) && indent.size() > rootIndent.size() &&
                            indent.trimmed().isEmpty())
                    << "indented \"" << indent.toStdString() << "\" under \"" << rootIndent.toStdString()
                    << "\"";
            else
                EXPECT_EQ(indent.toStdString(), childIndent->toStdString()) << written.toStdString();
            const std::optional<ElementText::Node> node = ElementText::Read(written, element);
            ASSERT_TRUE(node.has_value()) << written.toStdString();
            EXPECT_TRUE(node->end == written.size() || written.mid(node->end).startsWith(QLatin1Char('\n')))
                << written.toStdString();
            const int closing = static_cast<int>(written.lastIndexOf(QLatin1String("</skin>")));
            if (endTag >= 0 || selfClosing) {
                EXPECT_GT(closing, node->end) << written.toStdString();
                const int from =
                    static_cast<int>(written.lastIndexOf(QLatin1Char('\n'), std::max(closing, 0))) + 1;
                // An end tag on a line of its own stays as it was; one the root's start
                // tag shared its line with, or the root lacked, stands under the start tag.
                const QString endAhead = endTag < 0 ? QString() : text.mid(endLine, endTag - endLine);
                const QString endIndent = endTag >= 0 && endAhead.trimmed().isEmpty() ? endAhead : rootIndent;
                EXPECT_EQ(written.mid(from, std::max(closing - from, 0)).toStdString(),
                          endIndent.toStdString())
                    << written.toStdString();
                if (XMLErrors::Check(text).isEmpty())
                    EXPECT_EQ(XMLErrors::Check(written), QStringList()) << written.toStdString();
            }
            if (route == Route::TypeListOnPictureWithPlace)
                EXPECT_TRUE(written.contains(QLatin1String("<pos x=\"12\" y=\"12\"/>")) &&
                            written.contains(QLatin1String("<size width=\"12\" height=\"12\"/>")))
                    << written.toStdString();
            EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
            EXPECT_EQ(value(QStringLiteral("Parameters.action")), QStringLiteral("play_pause"))
                << rowsShown().join(QLatin1Char('\n')).toStdString();
            const QStringList shown = rowsShown();
            const int selStart = editor().SelStart();
            const int selLength = editor().SelLength();
            window->_FileSave_Action();
            const QString saved = withoutSignature(QString::fromUtf8(TestFolders::readBytes(path)));

            // Taken back: the text as it was, byte for byte, its header in the grid.
            editor().setFocus();
            press(Qt::Key_Z, Qt::ControlModifier);
            settle();
            EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
            EXPECT_TRUE(showsHeaderOf(text)) << "undone";
            // The bytes saved before and after the Undo differ by the element alone (the
            // program's signature line, which a longer text gets, aside).
            window->_FileSave_Action();
            const QString unwritten = withoutSignature(QString::fromUtf8(TestFolders::readBytes(path)));
            const ChangedSpan savedSpan = ChangedSpan::Between(unwritten, saved);
            EXPECT_EQ(savedSpan.middle(unwritten).toStdString(), span.middle(text).toStdString()) << "saved";
            EXPECT_EQ(savedSpan.middle(saved).toStdString(), span.middle(written).toStdString()) << "saved";
            clickAt(tagEnd);
            settle();
            EXPECT_TRUE(showsHeaderOf(text)) << "the caret after the start tag again";

            // The grid after Apply is what a window that opens the written text shows for
            // the element (a window opened afresh once a shape).
            if (caret == carets.first())
                EXPECT_EQ(shown, freshWindowRows(written, selStart, selLength));
        }
    }
}

// The skin grid shows the deck count and init rows that a skin of version 7 or later has from
// the moment it shows the header, as a change of one of its rows shows them, and none of them for
// an older skin or a remote's: a version-8 skin's deck count is there to be edited at once. A row
// edited writes its value alone, and after Apply the grid is what a fresh read shows.
TEST_F(GridAfterWholeText, TheDeckCountRowIsShownAsTheSkinsVersionHasItFromTheStart)
{
    struct Case
    {
        const char* text;
        const char* decks; // the Decks row's value, none when the row is hidden
    };
    const Case cases[] = {
        {"<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">\n"
         "  <copyright>me</copyright>\n</skin>\n",
         "2"},
        {"<!-- mine -->\n<skin name=\"Hdr\" version=\"700\" nbdecks=\"4\" width=\"1024\" height=\"768\" />\n",
         "4"},
        {"<?xml version=\"1.0\"?>\n<skin name=\"Old\" version=\"600\" width=\"1024\" "
         "height=\"768\">\n</skin>\n",
         nullptr},
        {"<skin name=\"R\" version=\"8\" nbdecks=\"2\" iremote=\"True\" width=\"1024\" "
         "height=\"768\">\n</skin>\n",
         nullptr},
        {"<skin name=\"Full\" version=\"2020\" nbdecks=\"4\" width=\"1024\" height=\"768\">\n"
         "  <button action=\"play\">\n    <pos x=\"1\" y=\"2\"/>\n    <size width=\"3\" height=\"4\"/>\n"
         "  </button>\n</skin>\n",
         "4"},
    };
    const QRegularExpression name(QStringLiteral("name=\"[^\"]*\""));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const int root = static_cast<int>(text.indexOf(QLatin1String("<skin")));
        // The whole root selected, as a click on its line number and a Shift+click on its last do.
        const std::optional<ElementText::Node> whole = ElementText::Read(text, root);
        ASSERT_TRUE(whole.has_value());
        const QStringList opened = freshWindowRows(text, root, whole->end - root);
        ASSERT_TRUE(showsHeaderOf(text));
        const auto decksShown = [&] {
            const int row = shownRow(QStringLiteral("Decks"));
            return row < 0 ? QStringLiteral("(none)") : grid().CellText(row, 1);
        };
        const QString expectedDecks = c.decks ? QString::fromUtf8(c.decks) : QStringLiteral("(none)");
        EXPECT_EQ(decksShown().toStdString(), expectedDecks.toStdString())
            << opened.join(QLatin1Char('\n')).toStdString();
        const bool initShown = std::any_of(opened.begin(), opened.end(), [](const QString& row) {
            return row.startsWith(QLatin1String("Init"));
        });
        EXPECT_EQ(initShown, c.decks != nullptr) << opened.join(QLatin1Char('\n')).toStdString();
        // The skin's elements are their own: a button's action is no value of the skin's.
        EXPECT_FALSE(opened.join(QLatin1Char('\n')).contains(QLatin1String("= play")))
            << opened.join(QLatin1Char('\n')).toStdString();

        // The name edited: that value alone written, the same rows shown.
        const int nameRow = shownRow(QStringLiteral("Name"));
        ASSERT_GE(nameRow, 0);
        typeIntoRow(nameRow, QStringLiteral("Two"));
        QString expected = text;
        expected.replace(text.indexOf(name, root), name.match(text, root).capturedLength(),
                         QStringLiteral("name=\"Two\""));
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        EXPECT_EQ(decksShown().toStdString(), expectedDecks.toStdString());

        // Applied with nothing more changed: nothing written, and in a text that is only a
        // header the grid a fresh read's.
        apply();
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        EXPECT_EQ(decksShown().toStdString(), expectedDecks.toStdString());
        if (!SkinHeaderText::Find(expected).headerOnly)
            continue;
        const QStringList applied = rowsShown();
        const int from = static_cast<int>(editor().SelStart());
        const int length = static_cast<int>(editor().SelLength());
        EXPECT_EQ(applied.join(QLatin1Char('\n')).toStdString(),
                  freshWindowRows(expected, from, length).join(QLatin1Char('\n')).toStdString());
    }
}

// Two copyright lines of the same name: the Copyright row shows the first, and an edit of the row
// is written over that one, the second line kept as it is.
TEST_F(GridAfterWholeText, OfTwoCopyrightLinesTheRowShowsAndEditsTheFirst)
{
    const QString text =
        QStringLiteral("<?xml version=\"1.0\"?>\n<!-- c -->\n"
                       "<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">\n"
                       "  <copyright>Me & you</copyright>\n"
                       "  <copyright>Second line</copyright>\n"
                       "</skin>\n");
    const int root = static_cast<int>(text.indexOf(QLatin1String("<skin")));
    const QStringList opened = freshWindowRows(text, root, 0);
    const int row = shownRow(QStringLiteral("Copyright"));
    ASSERT_GE(row, 0) << opened.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(grid().CellText(row, 1).toStdString(), "Me & you");
    typeIntoRow(row, QStringLiteral("Edited"));
    QString expected = text;
    expected.replace(QLatin1String("Me & you"), QLatin1String("Edited"));
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
    EXPECT_EQ(grid().CellText(shownRow(QStringLiteral("Copyright")), 1).toStdString(), "Edited");
}
