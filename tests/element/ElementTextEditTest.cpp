/*
 * Checks that changed element values become the smallest fitting replacements in a skin's source
 * text. ElementText::Read locates an element by offsets, valuesOf() parses that slice into an
 * XmlNode tree, and a clone of the tree is changed the way a user would change it.
 * ElementTextEdit::Edits compares the text, the loaded tree (or null) and the changed tree, and
 * Apply puts the replacements into the text. Results are compared with literal texts, or read back
 * and compared as trees. Offsets belong to the text they were read from, so an edited text has to
 * be read again before the next edit.
 */
#include "element/ElementTextEdit.h"

#include "document/SkinTextFile.h"
#include "platform/XmlNode.h"
#include "support/ChangedSpan.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Read from disk on each call. The expectations below quote this file's bytes, such as
// "800-60+10+20" and the indentation before a child, so a change to the fixture has to be carried
// into them.
QString fixture()
{
    return TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
}

// The element as the writer would describe it before any change.
std::unique_ptr<XmlNode> valuesOf(const QString& text, const ElementText::Node& element)
{
    // Skins hold bare ampersands, as in "R&B", which XML does not allow, so they are escaped
    // before parsing. The end offset is exclusive. A slice that does not parse shows up as a null
    // pointer, which most callers assert against.
    return XmlNode::parse(
        SkinTextFile::EscapeBareAmpersands(text.mid(element.start, element.end - element.start)));
}

// Takes the first place where the start text occurs, so it must be long enough to be unique:
// "<text" alone would also fit "<textzone". EXPECT is used because gtest's ASSERT macros need a
// function returning void; after a failure the caller goes on with an empty node.
ElementText::Node elementAt(const QString& text, const QString& start)
{
    const int at = static_cast<int>(text.indexOf(start));
    EXPECT_GE(at, 0) << start.toStdString();
    const std::optional<ElementText::Node> node = ElementText::Read(text, at);
    EXPECT_TRUE(node.has_value()) << start.toStdString();
    return node.value_or(ElementText::Node());
}

// The one span where two texts differ: the common prefix and suffix cut away.
struct Span
{
    QString before;
    QString after;
};

// The span can be shorter than the replacement that caused it, because equal characters at both
// ends are cut away: "v2" changed to "v3" gives "2" and "3".
Span changedSpan(const QString& a, const QString& b)
{
    const ChangedSpan span = ChangedSpan::Between(a, b);
    return {span.middle(a), span.middle(b)};
}

// Finds the first direct child of exactly this name, or null. The callers use the result
// unchecked, so they may only ask for children the element is known to have.
XmlNode* childNamed(XmlNode& node, const QString& name)
{
    for (XmlNode* child : node.children())
        if (child->isElement() && child->name() == name)
            return child;
    return nullptr;
}

} // namespace

TEST(ElementTextEdit, NothingChangedGivesNoReplacementOnAnyElementOfThePublishedSkin)
{
    const QString text = fixture();
    const std::optional<ElementText::Node> skin = ElementText::Read(text);
    ASSERT_TRUE(skin.has_value());
    // Grows while it is walked, which visits the whole tree level by level. The loop goes by index
    // because push_back may move the vector's storage; the pointers stay good since they point
    // into the skin's own tree, which is not changed.
    std::vector<const ElementText::Node*> all = {&*skin};
    for (size_t i = 0; i < all.size(); ++i)
        for (const ElementText::Node& child : all[i]->children)
            all.push_back(&child);
    for (const ElementText::Node* element : all) {
        const std::unique_ptr<XmlNode> values = valuesOf(text, *element);
        ASSERT_TRUE(values) << element->name.toStdString();
        // With what was loaded, and with nothing to compare to.
        EXPECT_TRUE(ElementTextEdit::Edits(text, *element, values.get(), *values).isEmpty())
            << element->name.toStdString();
        // With null there is no loaded state, so the values can only be measured against the text
        // itself, and equal ones must still give no edit.
        EXPECT_TRUE(ElementTextEdit::Edits(text, *element, nullptr, *values).isEmpty())
            << element->name.toStdString();
    }
}

TEST(ElementTextEdit, EachChangeTouchesOnlyItsOwnBytes)
{
    const QString text = fixture();
    struct Case
    {
        // The beginning of the start tag, searched with elementAt(), so the first element in the
        // fixture that begins like this is the one edited.
        const char* element;
        std::function<void(XmlNode&)> change;
        // The exact source text the single replacement covers; empty for a pure insertion.
        const char* wasSpan;
        const char* isSpan;
    };
    const QList<Case> cases = {
        {"<visual name=\"Info\"",
         [](XmlNode& e) {
             childNamed(e, QStringLiteral("size"))
                 ->setAttribute(QStringLiteral("width"), QStringLiteral("40"));
         },
         "30", "40"},
        // An expression the user changes is replaced whole; a number that is what the expression
        // gives keeps the expression.
        {"<visual name=\"Info\"",
         [](XmlNode& e) {
             // The expression gives 800-60+10+20 = 770, so 790 is a real change and the whole
             // expression goes. A value of 770 would have left it standing.
             childNamed(e, QStringLiteral("pos"))->setAttribute(QStringLiteral("y"), QStringLiteral("790"));
         },
         "800-60+10+20", "790"},
        {"<visual name=\"Info\"",
         [](XmlNode& e) { e.setAttribute(QStringLiteral("source"), QStringLiteral("get_level")); },
         "get_battery", "get_level"},
        {"<button action=\"[ACTION]\"",
         [](XmlNode& e) { e.setAttribute(QStringLiteral("tooltip"), QStringLiteral("Play && pause")); },
         "Play & pause", "Play && pause"},
        // On a tag wrapped over two lines, a new attribute goes at the end of its last line.
        {"<button action=\"[ACTION]\"",
         [](XmlNode& e) { e.setAttribute(QStringLiteral("dblclick"), QStringLiteral("a & b")); }, "",
         " dblclick=\"a & b\""},
        {"<textzone",
         [](XmlNode& e) {
             // The author spelled this ampersand as an entity, and the new value is expected in
             // the same spelling. The tooltip case above has bare ampersands in the source and
             // keeps them bare.
             e.setAttribute(QStringLiteral("action"), QStringLiteral("get_artist & get_album"));
         },
         "get_artist &amp; get_title", "get_artist &amp; get_album"},
        {"<slider", [](XmlNode& e) { e.removeAttribute(QStringLiteral("orientation")); },
         " orientation=\"vertical\"", ""},
        {"<multibutton",
         [](XmlNode& e) {
             e.elements(QStringLiteral("choice"))
                 .at(1)
                 ->setAttribute(QStringLiteral("value"), QStringLiteral("v3"));
         },
         "v2", "v3"},
        {"<led",
         [](XmlNode& e) {
             childNamed(e, QStringLiteral("off"))->setAttribute(QStringLiteral("x"), QStringLiteral("120"));
         },
         "100", "120"},
        {"<text action=\"get_title\"",
         [](XmlNode& e) { e.removeChild(childNamed(e, QStringLiteral("scroll"))); },
         "\n        <scroll speed=\"2\"/>", ""},
        {"<dropzone",
         [](XmlNode& e) {
             // The insertion brings its own line break and indentation, so the new child stands on
             // a line of its own.
             e.appendElement(QStringLiteral("over"))->setAttribute(QStringLiteral("x"), QStringLiteral("1"));
         },
         "", "\n        <over x=\"1\"/>"},
        {"<panel", [](XmlNode& e) { e.setAttribute(QStringLiteral("visible"), QStringLiteral("no")); }, "yes",
         "no"},
    };
    for (const Case& c : cases) {
        const ElementText::Node element = elementAt(text, QString::fromUtf8(c.element));
        const std::unique_ptr<XmlNode> before = valuesOf(text, element);
        ASSERT_TRUE(before) << c.element;
        // The change is made on a clone, so that the loaded tree stays as it was and the two can
        // be compared.
        std::unique_ptr<XmlNode> after = before->clone();
        c.change(*after);
        const QList<TextReplacement> edits = ElementTextEdit::Edits(text, element, before.get(), *after);
        // Stops the test on another count, since the checks below read the first replacement.
        ASSERT_EQ(edits.size(), 1) << c.element;
        EXPECT_EQ(text.mid(edits.at(0).offset, edits.at(0).length).toStdString(), c.wasSpan) << c.element;
        EXPECT_EQ(edits.at(0).text.toStdString(), c.isSpan) << c.element;
        // The texts differ in that one span.
        const Span span = changedSpan(text, ElementTextEdit::Apply(text, edits));
        // At most, not equal: for "30" changed to "40" the replacement covers two characters but
        // the texts differ only in "3" and "4". For an insertion nothing of the old text may
        // differ.
        EXPECT_LE(span.before.size(), strlen(c.wasSpan)) << c.element;
        EXPECT_LE(span.after.size(), strlen(c.isSpan)) << c.element;
    }
}

TEST(ElementTextEdit, WithoutWhatWasLoadedEmptyValuesNeverOverwriteAndEmptyPartsAreNotAdded)
{
    const QString text =
        QStringLiteral("<skin name=\"a\" version=\"2020\">\n    <copyright>c</copyright>\n</skin>");
    const ElementText::Node element = *ElementText::Read(text);
    // Built by hand and not from the text, as when no loaded values are at hand. The empty name
    // must not wipe out "a", the equal version gives no edit, and the width, absent from the text,
    // is added.
    auto after = XmlNode::element(QStringLiteral("skin"));
    after->setAttribute(QStringLiteral("name"), QString());
    after->setAttribute(QStringLiteral("version"), QStringLiteral("2020"));
    after->setAttribute(QStringLiteral("width"), QStringLiteral("800"));
    // A blank counts as empty here: the author's "c" must survive it.
    after->appendElement(QStringLiteral("copyright"))->appendChild(XmlNode::text(QStringLiteral(" ")));
    XmlNode* tooltip = after->appendElement(QStringLiteral("tooltip"));
    tooltip->setAttribute(QStringLiteral("font"), QString());
    EXPECT_EQ(ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, nullptr, *after)),
              QStringLiteral(
                  "<skin name=\"a\" version=\"2020\" width=\"800\">\n    <copyright>c</copyright>\n</skin>"));
    // The same tree now has a real value in each of the two parts that were passed over, so both
    // are written. The edits start again from the unchanged text, which is why the width is
    // expected once more.
    tooltip->setAttribute(QStringLiteral("font"), QStringLiteral("Arial"));
    childNamed(*after, QStringLiteral("copyright"))->setInnerText(QStringLiteral("R&B"));
    EXPECT_EQ(
        ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, nullptr, *after)),
        QStringLiteral("<skin name=\"a\" version=\"2020\" width=\"800\">\n    <copyright>R&B</copyright>\n"
                       "    <tooltip font=\"Arial\"/>\n</skin>"));
}

TEST(ElementTextEdit, NewChildrenOfAnElementWithoutAnyTakeTheProgramsLayout)
{
    // Two kinds of childless element. In "a" the slash of the self-closing tag gives way to ">",
    // the child and a closing tag, while the author's blank before the slash stays. In "b" the
    // child goes in before the line of the closing tag. Either way it is indented by two more than
    // its parent: four blanks under two.
    const QString text = QStringLiteral("  <a x=\"1\" />\n  <b>\n  </b>");
    auto child = XmlNode::element(QStringLiteral("pos"));
    child->setAttribute(QStringLiteral("x"), QStringLiteral("2"));
    for (const char* name : {"a", "b"}) {
        const ElementText::Node element = elementAt(text, QLatin1Char('<') + QLatin1String(name));
        auto after = valuesOf(text, element);
        auto before = after->clone();
        after->appendChild(child->clone());
        const QString changed =
            ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, before.get(), *after));
        const QString expected =
            QLatin1String(name) == QLatin1String("a")
                ? QStringLiteral("  <a x=\"1\" >\n    <pos x=\"2\"/>\n  </a>\n  <b>\n  </b>")
                : QStringLiteral("  <a x=\"1\" />\n  <b>\n    <pos x=\"2\"/>\n  </b>");
        EXPECT_EQ(changed, expected) << name;
    }
}

// Random value changes, new and removed attributes and children on random elements of the
// published skin: after every step the text reads back as the intended element, and every byte
// outside the replacements is the author's.
TEST(ElementTextEdit, RandomEditsReadBackAsIntendedAndKeepUntouchedBytes)
{
    // A fixed seed makes the generator give the same numbers on every run, so a failing step can
    // be reached again.
    std::mt19937 random(51);
    QString text = fixture();
    // Chosen to strain the quoting: bare and doubled ampersands, both kinds of quote, a literal
    // entity, angle brackets, and the empty value, which has rules of its own below.
    const QStringList values = {QStringLiteral("1"),      QStringLiteral("a & b"), QStringLiteral("R&&B"),
                                QStringLiteral("x\"y"),   QStringLiteral("it's"),  QStringLiteral("&amp;"),
                                QStringLiteral("<b>"),    QStringLiteral(""),      QStringLiteral("800-60"),
                                QStringLiteral("[DECKN]")};
    const QStringList names = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("deck"),
                               QStringLiteral("zoom"), QStringLiteral("new")};
    for (int step = 0; step < 400; ++step) {
        // Each step edits the result of the one before, so the offsets have to be taken afresh.
        const std::optional<ElementText::Node> skin = ElementText::Read(text);
        ASSERT_TRUE(skin.has_value()) << step;
        std::vector<const ElementText::Node*> all;
        // Starts from the skin's children, so the root itself is never picked. A step removes at
        // most a child of the picked element, not that element, so the skin's own children remain
        // and there is always something to pick.
        for (const ElementText::Node& child : skin->children)
            all.push_back(&child);
        for (size_t i = 0; i < all.size(); ++i)
            for (const ElementText::Node& child : all[i]->children)
                all.push_back(&child);
        const ElementText::Node& element = *all.at(random() % all.size());
        const std::unique_ptr<XmlNode> before = valuesOf(text, element);
        ASSERT_TRUE(before) << step;
        std::unique_ptr<XmlNode> after = before->clone();
        // The node to change: the element or one of its element children.
        QList<XmlNode*> targets = {after.get()};
        for (XmlNode* child : after->children())
            if (child->isElement())
                targets.append(child);
        XmlNode& target = *targets.at(static_cast<int>(random() % targets.size()));
        // Two of the five outcomes set an attribute, which makes that the most frequent change.
        // Several outcomes may change nothing, for instance a removal on an element without
        // attributes; the edits may then be empty.
        switch (random() % 5) {
        case 0:
        case 1:
            target.setAttribute(names.at(static_cast<int>(random() % names.size())),
                                values.at(static_cast<int>(random() % values.size())));
            break;
        case 2:
            if (target.attributeCount() > 0)
                target.removeAttribute(
                    target.attributes().at(static_cast<int>(random() % target.attributeCount())).first);
            break;
        case 3:
            // Character data is no place for an element in a skin.
            if (!target.innerText().isEmpty())
                break;
            target.appendElement(QStringLiteral("added"))
                ->setAttribute(QStringLiteral("v"), values.at(static_cast<int>(random() % values.size())));
            break;
        default:
            // The picked element cannot be removed from its own tree, so a draw that lands on it
            // leaves everything as it is.
            if (&target != after.get())
                after->removeChild(&target);
            break;
        }
        // An attribute set empty where it was absent stays absent: so the writer means.
        // A new child is written whole, as the program lays one out, without its empty values.
        std::function<void(XmlNode&)> added = [&](XmlNode& node) {
            // Walks a copy of the attribute list, since removing from the node changes the list it
            // came from.
            for (const auto& [name, value] : QList<QPair<QString, QString>>(node.attributes()))
                if (value.isEmpty())
                    node.removeAttribute(name);
            for (XmlNode* child : node.elements())
                added(*child);
        };
        // Turns the changed tree into what the text should read back as. An attribute that is
        // empty and was absent before is dropped; one that existed and was emptied stays. It
        // alters the tree in place.
        std::function<void(XmlNode&, const XmlNode*)> intended = [&](XmlNode& node, const XmlNode* was) {
            if (!was)
                return;
            for (const auto& [name, value] : QList<QPair<QString, QString>>(node.attributes()))
                if (value.isEmpty() && (!was || !was->hasAttribute(name)))
                    node.removeAttribute(name);
            const QList<XmlNode*> old = was ? was->elements() : QList<XmlNode*>();
            const QList<XmlNode*> now = node.elements();
            for (int i = 0; i < now.size(); ++i) {
                const bool paired = i < old.size() && old.at(i)->name() == now.at(i)->name();
                // Beyond the old children of its name: a child of its own, written new.
                const auto sameName = [&](const XmlNode* o) { return o->name() == now.at(i)->name(); };
                // Tells an added child from one that only moved up. If "off" and "over" become
                // "over" alone, the names at index 0 differ, but one "over" is not more than the
                // old one, so it is no new child. An "added" where there was none counts 1 against
                // 0 and is new.
                const bool beyond = std::count_if(now.begin(), now.begin() + i + 1, sameName) >
                                    std::count_if(old.begin(), old.end(), sameName);
                if (!paired && beyond)
                    added(*now.at(i));
                else
                    intended(*now.at(i), paired ? old.at(i) : nullptr);
            }
        };

        // Has to see the tree before intended() tidies it, so that leaving out the empty values is
        // the work of the edits.
        const QList<TextReplacement> edits = ElementTextEdit::Edits(text, element, before.get(), *after);
        const QString changed = ElementTextEdit::Apply(text, edits);
        // Replacements in order, apart, inside the element.
        int at = element.start;
        for (const TextReplacement& edit : edits) {
            ASSERT_GE(edit.offset, at) << step;
            ASSERT_LE(edit.offset + edit.length, element.end) << step;
            at = edit.offset + edit.length;
        }
        // Made one replacement (one undo step in the editor), they change the text alike.
        if (!edits.isEmpty()) {
            // QString::replace works in place, hence the copy: the original text is still needed
            // below.
            const TextReplacement joined = ElementTextEdit::Joined(text, edits);
            EXPECT_EQ(QString(text).replace(joined.offset, joined.length, joined.text), changed) << step;
        }
        // Outside the element nothing moved.
        ASSERT_EQ(changed.left(element.start), text.left(element.start)) << step;
        // Negative when the text shrank. Adding new="1" with its leading blank makes the text 8
        // characters longer, so what followed the element must now begin 8 further on.
        const int grown = static_cast<int>(changed.size() - text.size());
        ASSERT_EQ(changed.mid(element.end + grown), text.mid(element.end)) << step;
        // Read back by the XML reader, the element holds the intended values.
        const std::optional<ElementText::Node> reread = ElementText::Read(changed, element.start);
        // The old start offset still holds, because everything before the element was just shown
        // to be unchanged.
        ASSERT_TRUE(reread.has_value()) << step << changed.toStdString();
        const std::unique_ptr<XmlNode> result = valuesOf(changed, *reread);
        ASSERT_TRUE(result) << step;
        // Only now, with the edits made, may the tree be reduced to the expected values.
        intended(*after, before.get());
        ASSERT_EQ(result->toString(-1).toStdString(), after->toString(-1).toStdString()) << step;
        text = changed;
    }
}

TEST(ElementTextEdit, AttributesOfOneNameInTwoLetterCasesAreEachTheirOwn)
{
    // XML names differ by letter case, so X and x are two attributes. A lookup that ignored case
    // would meet X first and change the wrong one.
    const QString text = QStringLiteral("<over X=\"3\" x=\"5\"/>");
    const ElementText::Node element = *ElementText::Read(text);
    const std::unique_ptr<XmlNode> before = valuesOf(text, element);
    EXPECT_TRUE(ElementTextEdit::Edits(text, element, before.get(), *before).isEmpty());
    std::unique_ptr<XmlNode> after = before->clone();
    after->setAttribute(QStringLiteral("x"), QStringLiteral("6"));
    EXPECT_EQ(ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, before.get(), *after)),
              QStringLiteral("<over X=\"3\" x=\"6\"/>"));
}

// A place or size the author wrote on the start tag is changed there: the writer's pos and size
// children, read from those attributes, never become a second size.
TEST(ElementTextEdit, APlaceOrSizeOnTheStartTagIsChangedThere)
{
    const QString text =
        QStringLiteral("<panel name=\"battery\" x=\"+1260-90+5\" y=\"+10\" width=\"80\" height=\"27\">\n"
                       "    <visual/>\n</panel>");
    const ElementText::Node element = *ElementText::Read(text);
    auto before = valuesOf(text, element);
    // The text has no size or pos child. These two are added to the loaded tree by hand, with the
    // values of the start tag's attributes, to stand for what the writer describes.
    XmlNode* size = before->appendElement(QStringLiteral("size"));
    size->setAttribute(QStringLiteral("width"), QStringLiteral("80"));
    size->setAttribute(QStringLiteral("height"), QStringLiteral("27"));
    XmlNode* pos = before->appendElement(QStringLiteral("pos"));
    pos->setAttribute(QStringLiteral("x"), QStringLiteral("+1260-90+5"));
    pos->setAttribute(QStringLiteral("y"), QStringLiteral("+10"));
    auto after = before->clone();
    // Although the tree has two children the text lacks, nothing was changed, so neither may be
    // inserted.
    EXPECT_TRUE(ElementTextEdit::Edits(text, element, before.get(), *after).isEmpty());
    childNamed(*after, QStringLiteral("size"))->setAttribute(QStringLiteral("width"), QStringLiteral("60"));
    childNamed(*after, QStringLiteral("pos"))->setAttribute(QStringLiteral("y"), QStringLiteral("+12"));
    // Each literal occurs once in the text, so these replacements touch only the start tag. The
    // expression in x was not changed and must come through as written.
    QString expected = text;
    expected.replace(QStringLiteral("width=\"80\""), QStringLiteral("width=\"60\""));
    expected.replace(QStringLiteral("y=\"+10\""), QStringLiteral("y=\"+12\""));
    EXPECT_EQ(ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, before.get(), *after)),
              expected);
    // Without what was loaded (a type changed), the same.
    EXPECT_EQ(ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, element, nullptr, *after)), expected);
}

// A new part carries only the values the user gave it.
TEST(ElementTextEdit, ANewPartWritesNoEmptyValue)
{
    auto over = XmlNode::element(QStringLiteral("over"));
    over->setAttribute(QStringLiteral("x"), QString());
    over->setAttribute(QStringLiteral("y"), QStringLiteral("4"));
    EXPECT_EQ(ElementTextEdit::Write(*over, QString(), ElementTextEdit::Options()),
              QStringLiteral("<over y=\"4\"/>"));
}

// An element that holds a text of its own takes no new child, which would stand in that text:
// nothing at all is written and the element is named. Values of its start tag, and a child of an
// element that holds none, are written as ever.
TEST(ElementTextEdit, AnElementsTextNeverTakesAChild)
{
    const struct
    {
        const char* about;
        const char* element;
        const char* child;     // a child the user's rows add, or none
        const char* attribute; // an attribute the user's rows add to the start tag, or none
        const char* written;   // the text after the edit; null: nothing written
        const char* heldBy;    // the element named as holding the text
    } cases[] = {
        {"a copyright's text, a place", "<copyright>R&B Studio & friends</copyright>", "pos", nullptr,
         nullptr, "copyright"},
        {"a copyright's text, a place and a panel", "<copyright>R&B Studio & friends</copyright>", "pos",
         "pannel", nullptr, "copyright"},
        {"a copyright's text, a panel alone", "<copyright>R&B Studio & friends</copyright>", nullptr,
         "pannel", "<copyright pannel=\"p\">R&B Studio & friends</copyright>", ""},
        {"a text over lines", "<Copyright>\n    Ana & Bo\n  </Copyright>", "size", nullptr, nullptr,
         "Copyright"},
        {"a CDATA section", "<text><![CDATA[ <slider action=\"x\"> ]]></text>", "pos", nullptr, nullptr,
         "text"},
        {"a text beside a comment", "<author><!-- who -->Ana</author>", "pos", nullptr, nullptr, "author"},
        {"a text beside a child", "<note>Ana<b/></note>", "pos", nullptr, nullptr, "note"},
        {"blanks and a comment alone", "<init>\n  <!-- later -->\n</init>", "pos", nullptr,
         "<init>\n  <!-- later -->\n  <pos x=\"5\"/>\n</init>", ""},
        {"an empty element", "<init></init>", "pos", nullptr, "<init>\n  <pos x=\"5\"/>\n</init>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.about);
        const QString text = QString::fromUtf8(c.element);
        const std::optional<ElementText::Node> element = ElementText::Read(text);
        ASSERT_TRUE(element.has_value());
        const auto before = valuesOf(text, *element);
        ASSERT_TRUE(before);
        auto after = before->clone();
        // Set beside one another, the first three cases show that it is all or nothing: the start
        // tag takes the attribute when it comes alone, but not when a refused child comes with it.
        if (c.child)
            after->appendElement(QString::fromUtf8(c.child))
                ->setAttribute(QStringLiteral("x"), QStringLiteral("5"));
        if (c.attribute)
            after->setAttribute(QString::fromUtf8(c.attribute), QStringLiteral("p"));
        QString heldBy;
        const QList<TextReplacement> edits =
            ElementTextEdit::Edits(text, *element, before.get(), *after, ElementTextEdit::Options(), &heldBy);
        EXPECT_EQ(heldBy, QString::fromUtf8(c.heldBy));
        EXPECT_EQ(ElementTextEdit::Apply(text, edits), c.written ? QString::fromUtf8(c.written) : text);
        // Equal texts alone would also allow a replacement that writes back the same characters,
        // so the list itself must be empty.
        if (!c.written)
            EXPECT_TRUE(edits.isEmpty());
        // Without what was loaded (a type chosen again), the same.
        heldBy.clear();
        // The name was cleared first, so that this call has to report the holder itself and cannot
        // pass on the earlier answer.
        EXPECT_EQ(ElementTextEdit::Apply(text, ElementTextEdit::Edits(text, *element, nullptr, *after,
                                                                      ElementTextEdit::Options(), &heldBy)),
                  c.written ? QString::fromUtf8(c.written) : text);
        EXPECT_EQ(heldBy, QString::fromUtf8(c.heldBy));
    }
}
