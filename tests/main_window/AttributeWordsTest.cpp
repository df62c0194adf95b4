// The words the code editor offers for an attribute typed inside a start tag, held against one
// rule: a word is an attribute the element reader reads on that element (as the window's grid
// shows it), or an attribute opener of the editor's word list, which every element has; the
// skin's own header attributes (its version, its deck count) go on the root alone; an attribute
// the tag already holds is not offered again.
#include "SyncTestSupport.h"
#include "editor/AutocompleteOptions.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "skin/InitModule.h"
#include "support/SkinCorpus.h"

#include <QListWidget>
#include <QPointer>

#include <algorithm>

namespace {

const QString kOpener = QStringLiteral("=\"");

// The name of the attribute a word opens ("color" of "color=\"#").
QString attributeOf(const QString& word)
{
    return word.left(word.indexOf(kOpener));
}

class AttributeWordsTest : public SyncFixture
{
protected:
    // The element types and the root.
    const QStringList kinds = {
        QStringLiteral("browser"),    QStringLiteral("button"),  QStringLiteral("dropzone"),
        QStringLiteral("grabzone"),   QStringLiteral("logo"),    QStringLiteral("multibutton"),
        QStringLiteral("pannel"),     QStringLiteral("panel"),   QStringLiteral("rhythm"),
        QStringLiteral("rhythmzone"), QStringLiteral("scratch"), QStringLiteral("scratchwave"),
        QStringLiteral("slider"),     QStringLiteral("songpos"), QStringLiteral("textzone"),
        QStringLiteral("video"),      QStringLiteral("visual"),  QStringLiteral("skin")};
    // The attributes the skin's start tag carries in the skins and the skin grid shows.
    const QStringList header = {QStringLiteral("name"),    QStringLiteral("version"),
                                QStringLiteral("width"),   QStringLiteral("height"),
                                QStringLiteral("nbdecks"), QStringLiteral("iremote")};

    QStringList common;   // the word list's attribute openers
    QStringList rootOnly; // the header's attributes that no element type reads
    QHash<QString, bool> readCache;

    void SetUp() override
    {
        SyncFixture::SetUp();
        for (const QString& word : InitModule::CodeEditFieldWords())
            if (word.contains(kOpener))
                common << word;
    }

    // Whether the window's grid shows a value given to the attribute on an element of the kind:
    // its type's grid loaded and the element read, as a selected element is.
    bool reads(const QString& kind, const QString& attribute)
    {
        const QString key = kind.toLower() + QLatin1Char(' ') + attribute.toLower();
        if (const auto found = readCache.constFind(key); found != readCache.constEnd())
            return *found;
        MainWindow& w = *window;
        w.LoadAttrGrid(kind);
        w.LoadElementXML(QLatin1Char('<') + kind + QLatin1Char(' ') + attribute +
                         QStringLiteral("=\"zq_shown\"/>"));
        const AttrGridBox& grid = w.GetAttrGrid();
        const bool read =
            std::any_of(grid.Lines.begin(), grid.Lines.end(), [](const AttrGridBox::LinePtr& l) {
                return !l->isHeader && l->Value == QLatin1String("zq_shown");
            });
        readCache.insert(key, read);
        return read;
    }

    void findRootOnly()
    {
        for (const QString& name : header) {
            ASSERT_TRUE(reads(QStringLiteral("skin"), name)) << name.toStdString();
            if (std::none_of(kinds.begin(), kinds.end() - 1,
                             [&](const QString& kind) { return reads(kind, name); }))
                rootOnly << name;
        }
        // The testers' word, and the deck count; a panel's, a group's and a visual's name is theirs too.
        ASSERT_TRUE(rootOnly.contains(QStringLiteral("version"))) << rootOnly.join(' ').toStdString();
        ASSERT_TRUE(rootOnly.contains(QStringLiteral("nbdecks"))) << rootOnly.join(' ').toStdString();
        ASSERT_FALSE(rootOnly.contains(QStringLiteral("width"))) << rootOnly.join(' ').toStdString();
        ASSERT_FALSE(rootOnly.contains(QStringLiteral("name"))) << rootOnly.join(' ').toStdString();
    }

    // The words offered for prefix, typed after text in the editor.
    QStringList offered(const QString& text, const QString& prefix)
    {
        CodeEditField& e = *window->Skin_EditField();
        e.setText(text + prefix);
        e.changeSelection(int(text.size() + prefix.size()), 0, false);
        return window->Skin_EditField_AutocompleteOptionsForPrefix(prefix)->Options;
    }

    // The words offered for prefix typed at the "|" of text.
    QStringList offeredAt(const QString& text, const QString& prefix)
    {
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        CodeEditField& e = *window->Skin_EditField();
        e.setText(text.left(caret) + prefix + text.mid(caret + 1));
        e.changeSelection(int(caret + prefix.size()), 0, false);
        return window->Skin_EditField_AutocompleteOptionsForPrefix(prefix)->Options;
    }

    // The rule over the words offered for prefix inside a start tag of the kind that holds the
    // attributes held; the faults found.
    QStringList breaches(const QString& kind, const QString& prefix, const QStringList& words,
                         const QStringList& held = {})
    {
        QStringList faults;
        const bool root = kind.compare(QLatin1String("skin"), Qt::CaseInsensitive) == 0;
        const auto fault = [&](const QString& what) {
            faults << QStringLiteral("<%1 \"%2\": %3 (offered: %4)")
                          .arg(kind, prefix, what, words.join(QLatin1Char(' ')));
        };
        for (const QString& word : words) {
            if (!word.contains(kOpener) || !word.startsWith(prefix, Qt::CaseInsensitive)) {
                fault(word + QStringLiteral(" is no attribute for the prefix"));
                continue;
            }
            const QString name = attributeOf(word);
            if (held.contains(name, Qt::CaseInsensitive))
                fault(word + QStringLiteral(" is held by the tag already"));
            else if (!root && rootOnly.contains(name, Qt::CaseInsensitive))
                fault(word + QStringLiteral(" belongs to the root alone"));
            else if (!common.contains(word) && !reads(kind, name))
                fault(word + QStringLiteral(" is neither read there nor every element's"));
        }
        if (words.size() != QSet<QString>(words.begin(), words.end()).size())
            fault(QStringLiteral("a word twice"));
        // Every element's words are there (the colour's "#" with them), the root's header there.
        for (const QString& word : common)
            if (word.startsWith(prefix, Qt::CaseInsensitive) && !words.contains(word) &&
                !held.contains(attributeOf(word), Qt::CaseInsensitive) &&
                (root || !rootOnly.contains(attributeOf(word))))
                fault(word + QStringLiteral(" is missing"));
        return faults;
    }
};

// A table over every element type and the root: for each attribute of its grid's rows, of the word
// list and of the skin's header, and for either spelling of a panel, the words offered after its
// first letter and its first two keep the rule, and hold it when the reader reads it there.
TEST_F(AttributeWordsTest, EveryStartTagOffersWhatItsElementReadsAndWhatEveryElementHas)
{
    open();
    findRootOnly();
    QStringList faults;
    int wordsChecked = 0;
    for (const QString& kind : kinds) {
        const bool root = kind == QLatin1String("skin");
        QStringList names = header;
        // Both spellings of a panel, both names of a deck.
        names << QStringLiteral("panel") << QStringLiteral("pannel") << QStringLiteral("deck")
              << QStringLiteral("chan");
        for (const QString& word : std::as_const(common))
            names << attributeOf(word);
        if (!root) {
            window->LoadAttrGrid(kind);
            for (const AttrGridBox::LinePtr& line : window->GetAttrGrid().Lines)
                if (!line->isHeader && !line->Name.contains(QLatin1Char(' ')))
                    names << line->Name.toLower();
        }
        names.removeDuplicates();
        for (const QString& name : std::as_const(names)) {
            // On the root, the header's attributes (what the reader makes of a tooltip's row
            // given on the root is none of its own).
            const bool wanted = root ? header.contains(name) : reads(kind, name);
            // The tag holds one attribute, which is not offered again: x, or y where x is typed.
            const QString held = name == QLatin1String("x") ? QStringLiteral("y") : QStringLiteral("x");
            for (int typed : {1, 2}) {
                const QString prefix = name.left(typed);
                const QStringList words = offered(
                    QStringLiteral("<skin>\n  <%1 %2=\"1\" ").arg(root ? QStringLiteral("skin") : kind, held),
                    prefix);
                faults << breaches(kind, prefix, words, {held});
                wordsChecked += int(words.size());
                if (wanted && !words.contains(name + kOpener))
                    faults << QStringLiteral("<%1 \"%2\": %3 read there, not offered (offered: %4)")
                                  .arg(kind, prefix, name, words.join(QLatin1Char(' ')));
            }
        }
    }
    EXPECT_GT(wordsChecked, 1000);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();

    // The testers' cases among them.
    const QString button = QStringLiteral("<skin>\n  <button action=\"play\" ");
    QStringList words = offered(button, QStringLiteral("pa"));
    EXPECT_TRUE(words.contains(QStringLiteral("panel=\""))) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("pannel=\""))) << words.join(' ').toStdString();
    words = offered(button, QStringLiteral("v"));
    EXPECT_FALSE(words.contains(QStringLiteral("version=\""))) << words.join(' ').toStdString();
    words = offered(button, QStringLiteral("c"));
    EXPECT_TRUE(words.contains(QStringLiteral("color=\"#"))) << words.join(' ').toStdString();
    words = offered(QStringLiteral("<skin "), QStringLiteral("v"));
    EXPECT_EQ(words, QStringList{QStringLiteral("version=\"")});
}

// Every start tag of the skins of tests/data, a word begun in it after its attributes: the words
// offered keep the rule and name no attribute the tag carries; each attribute it carries that the
// reader reads there is offered after its first letter in a tag of its kind that holds none yet
// (a button's "panel" as well as its "pannel").
TEST_F(AttributeWordsTest, EveryStartTagOfTheSkinsKeepsTheRule)
{
    open();
    findRootOnly();
    QStringList faults;
    int tags = 0;
    // The words offered in a bare start tag, by its name and the prefix.
    QHash<QString, QStringList> bare;
    for (const QString& skin : SkinCorpus::EverySkin()) {
        const QString text = TestFolders::readFile(TestFolders::dataFile(skin));
        const QList<SkinCorpus::Node> nodes = SkinCorpus::Read(text);
        for (const SkinCorpus::Node& node : nodes) {
            // The caret after the tag's last attribute, where a new one is typed.
            int end = node.tagEnd - 1;
            if (text.at(end - 1) == QLatin1Char('/'))
                --end;
            while (end > node.start && text.at(end - 1).isSpace())
                --end;
            const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), node.start)) + 1;
            const QString before = text.mid(lineStart, end - lineStart) + QLatin1Char(' ');
            // A tag whose quotes do not pair (a broken value) leaves the caret in a value, or runs
            // on into the next tag.
            if (before.count(QLatin1Char('"')) % 2 != 0 ||
                text.mid(node.start + 1, end - node.start - 1).contains(QLatin1Char('<')))
                continue;
            QStringList prefixes = {QStringLiteral("v"), QStringLiteral("c"), QStringLiteral("n")};
            for (const SkinCorpus::Attribute& attribute : node.attributes)
                prefixes << attribute.name.left(1).toLower();
            prefixes.removeDuplicates();
            ++tags;
            const QString where =
                skin + QLatin1Char(':') + QString::number(text.left(node.start).count(QLatin1Char('\n')) + 1);
            QStringList held;
            for (const SkinCorpus::Attribute& attribute : node.attributes)
                held << attribute.name;
            for (const QString& prefix : std::as_const(prefixes)) {
                const QStringList words = offered(before, prefix);
                for (const QString& word : words)
                    if (held.contains(attributeOf(word), Qt::CaseInsensitive))
                        faults << where + QStringLiteral(": <") + node.name + QStringLiteral(" \"") + prefix +
                                      QStringLiteral("\" offers ") + word +
                                      QStringLiteral(", which it holds");
                const bool root = node.name.compare(QLatin1String("skin"), Qt::CaseInsensitive) == 0;
                const QString kind =
                    root || kinds.contains(node.name, Qt::CaseInsensitive) ? node.name.toLower() : QString();
                if (kind.isEmpty()) {
                    // A part of an element or a holder (a pos, a state, a group): every element's
                    // words, and none of the root's own.
                    for (const QString& word : words)
                        if (!common.contains(word) || rootOnly.contains(attributeOf(word)))
                            faults << where + QStringLiteral(": <") + node.name + QStringLiteral(" \"") +
                                          prefix + QStringLiteral("\" offers ") + word;
                    continue;
                }
                for (const QString& fault : breaches(kind, prefix, words, held))
                    faults << where + QStringLiteral(": ") + fault;
                const QString bareKey = kind + QLatin1Char(' ') + prefix;
                if (!bare.contains(bareKey))
                    bare.insert(bareKey,
                                offered(root ? QStringLiteral("<skin ")
                                             : QStringLiteral("<skin>\n  <") + kind + QLatin1Char(' '),
                                        prefix));
                const QStringList fresh = bare.value(bareKey);
                for (const SkinCorpus::Attribute& attribute : node.attributes) {
                    const QString name = attribute.name.toLower();
                    if (name.startsWith(prefix) && (root ? header.contains(name) : reads(kind, name)) &&
                        !fresh.contains(name + kOpener))
                        faults << where + QStringLiteral(": <") + node.name + QStringLiteral(" \"") + prefix +
                                      QStringLiteral("\" does not offer ") + attribute.name +
                                      QStringLiteral(", which it carries, in a bare tag (offered: ") +
                                      fresh.join(QLatin1Char(' ')) + QLatin1Char(')');
                }
            }
        }
    }
    EXPECT_GT(tags, 1000);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

// A table of start tags holding attributes, on one line or several, the caret ("|") before, among
// or after them: for the first letter and the first two of each attribute held (and of a few
// others), no word offered names an attribute the tag holds, and the words are those of a bare tag
// of the kind without the ones held; the name the caret stands in is the one being typed.
TEST_F(AttributeWordsTest, AStartTagLeavesOutTheAttributesItHolds)
{
    open();
    findRootOnly();
    struct Case
    {
        QString kind;
        QString text;
        QStringList held;
    };
    const QList<Case> cases = {
        {"slider", "<skin>\n  <slider deck=\"[DECKN]\" |/>\n</skin>", {"deck"}},
        {"slider", "<skin>\n  <slider deck=\"[DECKN]\" |", {"deck"}},
        {"slider", "<skin>\n  <slider | deck=\"1\" action=\"volume\"/>", {"deck", "action"}},
        {"slider", "<skin>\n  <slider |ck=\"1\" action=\"volume\"/>", {"action"}},
        {"button", "<skin>\n  <button action=\"play\" |>\n  </button>", {"action"}},
        {"button",
         "<skin>\n  <button action=\"play\" x=\"1\"\n     y=\"2\" |\n     WIDTH = \"20\"\n"
         "     height='10' pannel=\"a\">\n  </button>",
         {"action", "x", "y", "width", "height", "pannel"}},
        // A quoted value's ">" and "=" end nothing and hold nothing.
        {"button", "<skin>\n  <button action=\"a > b x=1\" | pan='p y=2 >'/>", {"action", "pan"}},
        // A tag that lost its ">" ends at the next one.
        {"slider", "<skin>\n  <slider deck=\"1\" |\n  <button action=\"play\" x=\"1\"/>", {"deck"}},
        {"skin",
         "<skin version=\"8\" | name=\"A\"\n      width=\"1024\" height=\"768\">\n</skin>",
         {"version", "name", "width", "height"}},
        {"skin", "<skin name=\"A\" |\n      nbdecks=\"2\">\n</skin>", {"name", "nbdecks"}},
    };
    QStringList faults;
    int checked = 0;
    for (const Case& c : cases) {
        QStringList prefixes = {QStringLiteral("v"), QStringLiteral("c"), QStringLiteral("p"),
                                QStringLiteral("a"), QStringLiteral("de")};
        for (const QString& name : c.held)
            prefixes << name.left(1) << name.left(2);
        prefixes.removeDuplicates();
        const bool root = c.kind == QLatin1String("skin");
        for (const QString& prefix : std::as_const(prefixes)) {
            const QStringList words = offeredAt(c.text, prefix);
            QStringList expected = offered(root ? QStringLiteral("<skin ")
                                                : QStringLiteral("<skin>\n  <") + c.kind + QLatin1Char(' '),
                                           prefix);
            expected.removeIf(
                [&](const QString& w) { return c.held.contains(attributeOf(w), Qt::CaseInsensitive); });
            const QString where = QString(c.text).replace(QLatin1Char('\n'), QLatin1String("\\n")) +
                                  QStringLiteral(" \"") + prefix + QStringLiteral("\": ");
            for (const QString& word : words)
                if (c.held.contains(attributeOf(word), Qt::CaseInsensitive))
                    faults << where + word + QStringLiteral(" is held already");
            if (words != expected)
                faults << where + QStringLiteral("offered ") + words.join(QLatin1Char(' ')) +
                              QStringLiteral(", wanted ") + expected.join(QLatin1Char(' '));
            checked += int(words.size());
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();

    // The testers' slider: "d" offers no second deck, but the name being typed at the caret is
    // still offered where the tag holds it nowhere else.
    QStringList words =
        offeredAt(QStringLiteral("<skin>\n  <slider deck=\"[DECKN]\" | />"), QStringLiteral("d"));
    EXPECT_FALSE(words.contains(QStringLiteral("deck=\""))) << words.join(' ').toStdString();
    words = offeredAt(QStringLiteral("<skin>\n  <slider |ck=\"[DECKN]\" />"), QStringLiteral("de"));
    EXPECT_TRUE(words.contains(QStringLiteral("deck=\""))) << words.join(' ').toStdString();
}

// From the keyboard: Tab after a button's "pa" offers its panel in both spellings, and the one
// chosen goes into the text; "co" gives the colour with its "#" inside a tag; a button's "ve" has
// no version to give, the root's has.
TEST_F(AttributeWordsTest, TabInAStartTagGivesTheElementsWords)
{
    MainWindow& w = open();
    w.resize(1024, 600);
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    e.setFocus();
    // Types the keys after text and presses Tab: the list's words when it opened (closed again).
    const auto tab = [&](const QString& text, const QString& keys) {
        e.setText(text);
        e.changeSelection(e.TextLength(), 0, false);
        QTest::keyClicks(&e, keys);
        QTest::keyClick(&e, Qt::Key_Tab);
        QStringList listed;
        if (QPointer<SuggestionWindow> popup = e.CurrentSuggestionWindow()) {
            for (int i = 0; i < popup->optionList()->count(); ++i)
                listed << popup->optionList()->item(i)->text();
        }
        return listed;
    };
    const QString button = QStringLiteral("<skin>\n  <button action=\"play\" ");

    // The first Tab gives what both have in common, the next lists them.
    QStringList listed = tab(button, QStringLiteral("pa"));
    EXPECT_EQ(e.Text(), button + QStringLiteral("pan"));
    EXPECT_EQ(e.CurrentSuggestionWindow(), nullptr);
    QTest::keyClick(&e, Qt::Key_Tab);
    QPointer<SuggestionWindow> popup = e.CurrentSuggestionWindow();
    ASSERT_TRUE(popup) << e.Text().toStdString();
    for (int i = 0; i < popup->optionList()->count(); ++i)
        listed << popup->optionList()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("panel=\""), QStringLiteral("pannel=\"")}));
    // Down to the spelling the skins mostly write, and Return.
    QListWidget* list = popup->optionList();
    while (list->currentRow() >= 0 && list->currentItem()->text() != QLatin1String("panel=\"") &&
           list->currentRow() + 1 < list->count())
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(e.Text(), button + QStringLiteral("panel=\""));
    QTRY_VERIFY_WITH_TIMEOUT(!popup, 30000);

    // The colour: given at once where it is the one word, chosen where the element reads a
    // plain colour too.
    for (const QString& tag : {QStringLiteral("button action=\"play\""), QStringLiteral("textzone"),
                               QStringLiteral("visual"), QStringLiteral("pos")}) {
        const QString text = QStringLiteral("<skin>\n  <") + tag + QLatin1Char(' ');
        listed = tab(text, QStringLiteral("col"));
        if (QPointer<SuggestionWindow> open = e.CurrentSuggestionWindow()) {
            EXPECT_TRUE(listed.contains(QStringLiteral("color=\"#"))) << listed.join(' ').toStdString();
            QListWidget* colours = open->optionList();
            while (colours->currentItem()->text() != QLatin1String("color=\"#") &&
                   colours->currentRow() + 1 < colours->count())
                QTest::keyClick(colours, Qt::Key_Down);
            QTest::keyClick(colours, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!open, 30000);
        }
        EXPECT_EQ(e.Text(), text + QStringLiteral("color=\"#")) << tag.toStdString();
    }

    // No version on a button: Tab, with nothing to offer, indents; the root's is given.
    listed = tab(button, QStringLiteral("ve"));
    EXPECT_EQ(e.CurrentSuggestionWindow(), nullptr) << listed.join(' ').toStdString();
    EXPECT_FALSE(e.Text().contains(QLatin1String("version"))) << e.Text().toStdString();
    listed = tab(QStringLiteral("<skin "), QStringLiteral("ve"));
    EXPECT_EQ(e.Text(), QStringLiteral("<skin version=\"")) << listed.join(' ').toStdString();
}

} // namespace
