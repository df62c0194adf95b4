/*
 * Checks an XML tree that is parsed from text, bytes or a file, changed through its nodes and
 * written back as a string. Many tests go round: a tree is written and read again and must come
 * out equal, which ties escaping, white space and indentation together. A parent owns its children
 * and hands out raw pointers, while new, cloned and taken nodes belong to the caller. A failed
 * parse gives null and fills the error object if there is one; parseUpToError can return a tree
 * and an error at once.
 */
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

namespace {

// EXPECT is used because ASSERT needs a function that returns void. A failed parse is recorded but
// still returns null, so callers check the root before they use it.
std::unique_ptr<XmlNode> parseOk(const QString& xml)
{
    XmlNode::ParseError error;
    auto root = XmlNode::parse(xml, &error);
    EXPECT_TRUE(root) << xml.toStdString() << " -> " << error.message.toStdString();
    EXPECT_FALSE(error.isError()) << error.message.toStdString();
    return root;
}

QStringList attributeNames(const XmlNode& node)
{
    QStringList names;
    for (const auto& attribute : node.attributes())
        names << attribute.first;
    return names;
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(XmlNodeTest, ReadsTreeWithAttributesInDocumentOrder)
{
    const QString xml =
        QStringLiteral("<Skin zeta=\"1\" alpha=\"2\" mid=\"3\"><Button b=\"x\" a=\"y\"/><!-- note -->"
                       "<Label>Hi &amp; bye</Label></Skin>");
    auto root = parseOk(xml);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Skin");
    EXPECT_EQ(attributeNames(*root), QStringList({"zeta", "alpha", "mid"}));
    EXPECT_EQ(root->attribute("alpha"), "2");
    EXPECT_EQ(root->attribute("missing", "fallback"), "fallback");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_TRUE(root->child(0)->isElement());
    EXPECT_EQ(attributeNames(*root->child(0)), QStringList({"b", "a"}));
    EXPECT_TRUE(root->child(1)->isComment());
    EXPECT_EQ(root->child(1)->value(), " note ");
    EXPECT_EQ(root->child(2)->innerText(), "Hi & bye");
    EXPECT_EQ(root->child(2)->parent(), root.get());
    EXPECT_EQ(root->child(2)->indexInParent(), 2);
    // An index out of range gives null at either end.
    EXPECT_EQ(root->child(3), nullptr);
    EXPECT_EQ(root->child(-1), nullptr);
    // Written back unchanged, attribute order included.
    EXPECT_EQ(root->toString(-1), xml);
}

TEST(XmlNodeTest, SetAttributeKeepsPlaceAndAppendsNewOnes)
{
    auto node = XmlNode::element("Button");
    node->setAttribute("x", "1");
    node->setAttribute("a", "2");
    node->setAttribute("m", "3");
    node->setAttribute("x", "10"); // existing: stays first
    node->setAttribute("b", "4");
    EXPECT_EQ(attributeNames(*node), QStringList({"x", "a", "m", "b"}));
    EXPECT_EQ(node->toString(-1), "<Button x=\"10\" a=\"2\" m=\"3\" b=\"4\"/>");
    node->removeAttribute("a");
    // Removing a name that is not there changes nothing.
    node->removeAttribute("nothing");
    EXPECT_EQ(attributeNames(*node), QStringList({"x", "m", "b"}));
    EXPECT_FALSE(node->hasAttribute("a"));
    EXPECT_TRUE(node->hasAttribute("m"));
    EXPECT_EQ(node->attributeCount(), 3);
    // Names are compared exactly.
    EXPECT_FALSE(node->hasAttribute("X"));
}

TEST(XmlNodeTest, TextHandling)
{
    struct Case
    {
        const char* xml;
        int children;     // children of the root
        const char* text; // root's inner text
    };
    // White space is judged on a whole run of text, not on each piece the reader delivers. Text,
    // CDATA and resolved references join into one node, and by default a run of nothing but blanks
    // is dropped. The inner text joins the node's own text children only, so the blank inside
    // element a is missing from the two line feeds expected for the root.
    const Case cases[] = {
        {"<r>\n   \t\r\n</r>", 0, ""},
        {"<r>  x  </r>", 1, "  x  "},
        {"<r>\n  <a/>\n  <b/>\n</r>", 2, ""},
        {"<r>a<![CDATA[<b>]]>c</r>", 1, "a<b>c"},
        // Split by an entity, the trailing blank still belongs to real text.
        {"<r>&lt; </r>", 1, "< "},
        {"<r> <![CDATA[ ]]> </r>", 0, ""},
        {"<r>one<a/>two</r>", 3, "onetwo"},
        {"<r>&#65;&#x42;</r>", 1, "AB"},
        // xml:space="preserve" keeps white-space-only text, also in descendants, until an
        // element switches it back to the default.
        {"<r xml:space=\"preserve\">  </r>", 1, "  "},
        {"<r xml:space=\"preserve\">\n<a> </a>\n</r>", 3, "\n\n"},
        {"<r xml:space=\"default\">  </r>", 0, ""},
    };
    for (const Case& c : cases) {
        auto root = parseOk(QString::fromUtf8(c.xml));
        ASSERT_TRUE(root) << c.xml;
        EXPECT_EQ(root->childCount(), c.children) << c.xml;
        EXPECT_EQ(root->innerText(), QString::fromUtf8(c.text)) << c.xml;
    }
}

TEST(XmlNodeTest, PreservedSpaceReachesDescendantsOnly)
{
    // Element a inherits preserve from p, and b switches it off for itself. Element q is a sibling
    // of p, so its blank is dropped as usual.
    auto root = parseOk(QStringLiteral(
        "<r><p xml:space=\"preserve\"><a> </a><b xml:space=\"default\"> </b></p><q> </q></r>"));
    ASSERT_TRUE(root);
    const XmlNode* p = root->child(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->child(0)->innerText(), QStringLiteral(" "));
    EXPECT_EQ(p->child(1)->childCount(), 0);
    EXPECT_EQ(root->child(1)->childCount(), 0);
}

TEST(XmlNodeTest, TextAroundDroppedMarkupIsOneNode)
{
    // The reader drops processing instructions, and lets a document type through inside an element.
    for (const QString& xml : {QStringLiteral("<a>x<?pi data?>y<b/>  <?pi?>  </a>"),
                               QStringLiteral("<a>x<!DOCTYPE q>y<b/>  <?pi?>  </a>")}) {
        auto root = parseOk(xml);
        ASSERT_TRUE(root);
        // The blanks on both sides of the last instruction make one blank run, which is dropped,
        // so only the text and b are left.
        ASSERT_EQ(root->childCount(), 2) << xml.toStdString();
        EXPECT_TRUE(root->child(0)->isText());
        // Two nodes x and y would be written side by side and read back as one, so they must be
        // joined on the first read for the tree to stay the same.
        EXPECT_EQ(root->child(0)->value(), "xy");
        EXPECT_TRUE(root->child(1)->isElement());
        // Written and read again, the tree is the same.
        auto again = parseOk(root->toString(-1));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->childCount(), 2);
        EXPECT_EQ(again->innerText(), "xy");
    }
}

TEST(XmlNodeTest, DeclarationAndOuterCommentsAreNoNodes)
{
    // Only the root element is returned, so what stands outside it is gone from the tree and from
    // whatever is written from it. Inside the root the comment is kept and the instruction is
    // dropped.
    auto root = parseOk("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<?pi data?>\n"
                        "<r><!--inside--><?inner pi?></r>\n<!-- after -->\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "r");
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_TRUE(root->child(0)->isComment());
    EXPECT_FALSE(root->child(0)->isElement());
    EXPECT_FALSE(root->child(0)->isText());
    EXPECT_EQ(root->child(0)->value(), "inside");
}

TEST(XmlNodeTest, EscapesSpecialCharactersBothWays)
{
    // A parser turns a literal tab or line end in an attribute into a space, and a literal
    // carriage return in text into a line feed, so these come back only if they were written as
    // character references. Two closing square brackets and an angle bracket may not stand in text
    // as they are.
    const QString values[] = {
        "a & b",
        "<tag>",
        "x > y",
        "say \"hi\"",
        "it's",
        "&amp; literally",
        "line1\nline2",
        "tab\there",
        "cr\rhere",
        "crlf\r\nend",
        "]]>",
        "  padded  ",
        QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xa7"),
    };
    for (const QString& value : values) {
        auto node = XmlNode::element("e");
        node->setAttribute("v", value);
        node->setInnerText(value);
        // Indentation must not leak into the text: at indent 2 the padded value has to come back
        // with just its own two blanks on each side.
        for (int indent : {-1, 2}) {
            const QString written = node->toString(indent);
            auto back = parseOk(written);
            ASSERT_TRUE(back) << written.toStdString();
            EXPECT_EQ(back->attribute("v"), value) << written.toStdString();
            EXPECT_EQ(back->innerText(), value) << written.toStdString();
        }
    }
    auto node = XmlNode::element("e");
    node->setAttribute("v", "<&>\"");
    node->appendChild(XmlNode::text("<&>"));
    EXPECT_EQ(node->toString(-1), "<e v=\"&lt;&amp;&gt;&quot;\">&lt;&amp;&gt;</e>");
}

TEST(XmlNodeTest, WritesIndentedAndDocumentForms)
{
    auto root = XmlNode::element("Skin");
    root->setAttribute("w", "10");
    XmlNode* group = root->appendElement("Group");
    group->appendChild(XmlNode::comment(" first "));
    group->appendElement("Button")->setAttribute("x", "1");
    root->appendElement("Label")->setInnerText("Play");

    // Group holds no text and is spread over lines. Label holds text and stays on one line, since
    // a line break inside it would be read back as part of that text.
    EXPECT_EQ(root->toString(2), "<Skin w=\"10\">\n"
                                 "  <Group>\n"
                                 "    <!-- first -->\n"
                                 "    <Button x=\"1\"/>\n"
                                 "  </Group>\n"
                                 "  <Label>Play</Label>\n"
                                 "</Skin>");
    EXPECT_EQ(root->toString(-1), "<Skin w=\"10\"><Group><!-- first --><Button x=\"1\"/></Group>"
                                  "<Label>Play</Label></Skin>");
    // Section 1 is the second line, which is one level deep and so starts with a single indent of
    // 4.
    EXPECT_EQ(root->toString(4).section('\n', 1, 1), "    <Group>");

    const QString document = root->toDocument();
    EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Skin w=\"10\">"))
        << document.toStdString();
    auto back = parseOk(document);
    ASSERT_TRUE(back);
    // The declaration and the line breaks of the document form add no nodes, so both trees write
    // the same.
    EXPECT_EQ(back->toString(2), root->toString(2));

    // Mixed content keeps its text exactly, even when written indented.
    auto mixed = parseOk("<p>Hello <b>bold</b> world<!--c--> end</p>");
    ASSERT_TRUE(mixed);
    auto again = parseOk(mixed->toString(2));
    ASSERT_TRUE(again);
    // Only direct text is joined, "Hello ", " world" and " end", hence the two spaces where the
    // bold element stood.
    EXPECT_EQ(again->innerText(), "Hello  world end");
    // Compared without indentation, so a blank added by the indented form would show.
    EXPECT_EQ(again->toString(-1), mixed->toString(-1));

    EXPECT_EQ(XmlNode::text("a<b")->toString(), "a&lt;b");
    EXPECT_EQ(XmlNode::comment("c")->toString(), "<!--c-->");
}

TEST(XmlNodeTest, MalformedInputGivesErrorWithPosition)
{
    struct Case
    {
        const char* xml;
        int line; // 0: any
    };
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"just text", 1},
        {"<a>", 0},
        {"<a>\n  <b></c>\n</a>", 2},
        {"<a x=\"1\" x=\"2\"/>", 1},
        {"<a x=1/>", 1},
        {"<a/><b/>", 1},
        {"<a>&nope;</a>", 1},
        {"<a>\n\n   <</a>", 3},
        {"<a b=\"<\"/>", 1},
        {"<?xml version=\"1.0\"?>", 0},
        {"<a><!-- open </a>", 0},
        {"\x01<a/>", 1},
    };
    for (const Case& c : cases) {
        XmlNode::ParseError error;
        auto root = XmlNode::parse(QString::fromUtf8(c.xml), &error);
        EXPECT_FALSE(root) << c.xml;
        EXPECT_TRUE(error.isError()) << c.xml;
        // Errors in empty input or at its very end must give a position too, counted from 1.
        EXPECT_GE(error.line, 1) << c.xml;
        EXPECT_GE(error.column, 1) << c.xml;
        if (c.line) {
            EXPECT_EQ(error.line, c.line) << c.xml << ": " << error.message.toStdString();
        }
    }
    // The column points into the line (1-based): the stray '<' in line 3 is near column 5.
    XmlNode::ParseError error;
    EXPECT_FALSE(XmlNode::parse("<a>\n\n   <</a>", &error));
    // Three blanks put the first bracket at column 4 and the stray one at column 5. The range
    // allows the reader one column either way.
    EXPECT_EQ(error.line, 3);
    EXPECT_GE(error.column, 4);
    EXPECT_LE(error.column, 6);
    // No error object: still no crash.
    EXPECT_FALSE(XmlNode::parse("<a>"));
    // A successful parse clears an earlier error.
    EXPECT_TRUE(XmlNode::parse("<a/>", &error));
    EXPECT_FALSE(error.isError());
}

TEST(XmlNodeTest, NeverLoadsExternalEntitiesOrDtds)
{
    QTemporaryDir dir;
    // The files exist and the URLs lead to them, so a parser that followed one would bring the
    // marker text into the tree or the message, where the checks look for it.
    const QString secretPath = writeBytes(dir, "secret.txt", "TOPSECRET");
    const QString url = QUrl::fromLocalFile(secretPath).toString();
    writeBytes(dir, "defs.dtd", "<!ENTITY inc \"TOPSECRET\">");
    const QString dtdUrl = QUrl::fromLocalFile(dir.filePath("defs.dtd")).toString();

    // The rows reach outside through an entity in text, in an attribute, through a parameter
    // entity and through the document type itself. The last row declares an external entity
    // without using it and must be refused as well.
    const QString documents[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>a &x; b</r>",
        "<!DOCTYPE r [<!ENTITY x PUBLIC \"-//x\" \"" + url + "\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r a=\"&x;\"/>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]><r>&inc;</r>",
        "<!DOCTYPE r SYSTEM \"" + dtdUrl + "\"><r>&inc;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>text</r>",
    };
    for (const QString& xml : documents) {
        XmlNode::ParseError error;
        auto root = XmlNode::parse(xml, &error);
        EXPECT_FALSE(root) << xml.toStdString() << " gave " << (root ? root->toString().toStdString() : "");
        EXPECT_TRUE(error.isError()) << xml.toStdString();
        EXPECT_FALSE(error.message.contains("TOPSECRET"));
    }

    // Entities declared inside the document are plain text substitutions and are fine.
    auto root = parseOk("<!DOCTYPE r [<!ENTITY y \"why\">]><r t=\"&y;\">a &y; b</r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->innerText(), "a why b");
    EXPECT_EQ(root->attribute("t"), "why");

    // Exponential entity expansion stops with an error instead of eating memory.
    QString laughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    QString previous = "a";
    // Each name stands for ten of the one before, so after six levels g would expand to a million
    // copies of the first entity's text.
    for (const char* name : {"b", "c", "d", "e", "f", "g"}) {
        laughs += QStringLiteral("<!ENTITY %1 \"").arg(name);
        for (int i = 0; i < 10; ++i)
            laughs += "&" + previous + ";";
        laughs += "\">";
        previous = name;
    }
    laughs += "]><r>&g;</r>";
    XmlNode::ParseError error;
    EXPECT_FALSE(XmlNode::parse(laughs, &error));
    EXPECT_TRUE(error.isError());
}

TEST(XmlNodeTest, RefusesTooDeepNestingWithoutCrashing)
{
    // Work that calls itself for each level of a tree takes stack for each level, so nesting needs
    // a limit. A depth of 20000 must be refused and one of 200 accepted; the limit lies somewhere
    // between.
    const int depth = 20000;
    const QString xml = QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
    XmlNode::ParseError error;
    EXPECT_FALSE(XmlNode::parse(xml, &error));
    EXPECT_TRUE(error.isError());

    const QString fine = QString("<a>").repeated(200) + QString("</a>").repeated(200);
    EXPECT_TRUE(XmlNode::parse(fine));
}

TEST(XmlNodeTest, CloneIsDeepAndDetached)
{
    auto root = parseOk("<r a=\"1\" b=\"2\"><c x=\"1\">t<!--k--><d/></c></r>");
    ASSERT_TRUE(root);
    XmlNode* c = root->child(0);
    // The copy belongs to the caller and has no parent, hence the index of -1, although the node
    // it came from sits in the root.
    auto copy = c->clone();
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->indexInParent(), -1);
    EXPECT_EQ(copy->toString(-1), c->toString(-1));
    ASSERT_EQ(copy->childCount(), 3);
    for (XmlNode* child : copy->children()) {
        EXPECT_EQ(child->parent(), copy.get());
        // No child may be shared: both trees own their nodes, and a shared one would be freed
        // twice.
        for (XmlNode* original : c->children())
            EXPECT_NE(child, original);
    }
    // One change of each kind follows: an attribute, an attribute further down, a text and the
    // child list. The root must still write as it was read.
    copy->setAttribute("x", "changed");
    copy->child(2)->setAttribute("new", "1");
    copy->child(0)->setValue("other");
    copy->appendElement("extra");
    EXPECT_EQ(root->toString(-1), "<r a=\"1\" b=\"2\"><c x=\"1\">t<!--k--><d/></c></r>");

    auto whole = root->clone();
    // Frees the original tree, and with it the node that c points to. The clone has to hold
    // everything itself to be written after this.
    root.reset();
    EXPECT_EQ(whole->toString(-1), "<r a=\"1\" b=\"2\"><c x=\"1\">t<!--k--><d/></c></r>");
}

TEST(XmlNodeTest, InsertTakeAndRemoveChildren)
{
    auto root = XmlNode::element("r");
    // These pointers stay good while siblings are inserted around them, which the later calls rely
    // on. An index does not, so it is asked for again when needed.
    XmlNode* a = root->appendElement("a");
    XmlNode* c = root->appendElement("c");
    XmlNode* b = root->insertBefore(XmlNode::element("b"), c);
    EXPECT_EQ(b->parent(), root.get());
    XmlNode* first = root->insertBefore(XmlNode::comment("first"), a);
    // With null as the reference node the new one goes last.
    XmlNode* last = root->insertBefore(XmlNode::element("z"), nullptr);
    EXPECT_EQ(root->toString(-1), "<r><!--first--><a/><b/><c/><z/></r>");
    EXPECT_EQ(first->indexInParent(), 0);
    EXPECT_EQ(last->indexInParent(), 4);

    // A node that is not a child is no place to insert: the new node goes last.
    auto other = XmlNode::element("other");
    XmlNode* stranger = other->appendElement("s");
    root->insertBefore(XmlNode::element("y"), stranger);
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), "y");
    EXPECT_EQ(other->childCount(), 1);

    // Indexes are clamped rather than refused: -5 means the front and 999 the end.
    root->insertChild(-5, XmlNode::element("front"));
    root->insertChild(999, XmlNode::element("back"));
    EXPECT_EQ(root->child(0)->name(), "front");
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), "back");

    // The order is now front, the comment, a, b, so b is found at index 3. Ownership passes to the
    // caller; an index out of range gives null and takes nothing.
    auto taken = root->takeChild(b->indexInParent());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(root->takeChild(100), nullptr);
    // The same node moves under c, so the pointer b still refers to it, while taken is empty from
    // here on.
    c->appendChild(std::move(taken));
    EXPECT_EQ(root->toString(-1), "<r><front/><!--first--><a/><c><b/></c><z/><y/><back/></r>");

    root->removeChild(stranger); // not ours: nothing happens
    EXPECT_EQ(other->childCount(), 1);
    // The root owned this node, so removing it deletes it and the pointer a must not be used any
    // more.
    root->removeChild(a);
    EXPECT_EQ(root->toString(-1), "<r><front/><!--first--><c><b/></c><z/><y/><back/></r>");
    EXPECT_EQ(root->appendChild(nullptr), nullptr);
    root->clearChildren();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(root->toString(-1), "<r/>");
}

TEST(XmlNodeTest, FindsElementChildrenOnly)
{
    // The text and the comment both read Button, yet a lookup by name sees elements only. Of the
    // five children three are elements, and two of those are named Button.
    auto root = parseOk("<r>Button<!--Button--><Label n=\"1\"/><Button n=\"2\"/><Button n=\"3\"/></r>");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->firstChild("Button"));
    EXPECT_EQ(root->firstChild("Button")->attribute("n"), "2");
    EXPECT_EQ(root->firstChild("Slider"), nullptr);
    EXPECT_EQ(root->elements("Button").size(), 2);
    EXPECT_EQ(root->elements().size(), 3);
    EXPECT_EQ(root->children().size(), 5);
}

TEST(XmlNodeTest, SetInnerTextReplacesOnlyText)
{
    auto root = parseOk("<r><a/>one<!--c-->two<b/>three</r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->innerText(), "onetwothree");
    // The new text takes the place of the first text child and the other text children are
    // removed, while the elements and the comment stay where they are.
    root->setInnerText("new & <text>");
    EXPECT_EQ(root->innerText(), "new & <text>");
    EXPECT_EQ(root->toString(-1), "<r><a/>new &amp; &lt;text&gt;<!--c--><b/></r>");
    root->setInnerText("");
    EXPECT_EQ(root->toString(-1), "<r><a/><!--c--><b/></r>");
    // The empty text above removed the text child instead of leaving it empty, or x would land
    // after a. With none to replace, the new one is put first.
    root->setInnerText("x");
    EXPECT_EQ(root->toString(-1), "<r>x<a/><!--c--><b/></r>");
}

TEST(XmlNodeTest, ParseFileReadsUtf8)
{
    QTemporaryDir dir;
    const QByteArray body = "<r t=\"\xc3\xa9\">\xe2\x82\xac</r>";
    const QString eAcute = QString::fromUtf8("\xc3\xa9");
    const QString euro = QString::fromUtf8("\xe2\x82\xac");

    // The bytes are UTF-8 in all three, and neither the mark nor a declaration of ISO-8859-1 may
    // change the result. Taken at its word, that declaration would turn é into two characters.
    for (const QByteArray& bytes : {body, QByteArray("\xEF\xBB\xBF") + body,
                                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body}) {
        XmlNode::ParseError error;
        auto root = XmlNode::parseFile(writeBytes(dir, "f.xml", bytes), &error);
        ASSERT_TRUE(root) << error.message.toStdString();
        EXPECT_EQ(root->attribute("t"), eAcute);
        EXPECT_EQ(root->innerText(), euro);
    }

    XmlNode::ParseError error;
    EXPECT_FALSE(XmlNode::parseFile(writeBytes(dir, "bad.xml", "<r>\n  ab\xff</r>"), &error));
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.column, 5);

    // These are the first two bytes of a three-byte character, and the file ends before the third.
    EXPECT_FALSE(XmlNode::parseFile(writeBytes(dir, "cut.xml", "<r>\xe2\x82"), &error));
    EXPECT_TRUE(error.isError());

    EXPECT_FALSE(XmlNode::parseFile(writeBytes(dir, "broken.xml", "<r>\n<a></r>"), &error));
    EXPECT_EQ(error.line, 2);

    EXPECT_FALSE(XmlNode::parseFile(dir.filePath("missing.xml"), &error));
    EXPECT_TRUE(error.isError());
    EXPECT_TRUE(error.message.contains("missing.xml")) << error.message.toStdString();

    EXPECT_FALSE(XmlNode::parseFile(dir.path(), &error)); // a folder
    EXPECT_TRUE(error.isError());
}

TEST(XmlNodeTest, WritingACharacterXmlCannotHoldFailsInsteadOfChangingTheText)
{
    const struct
    {
        const char* name;
        QString bad;
        const char* code;
    } cases[] = {
        {"control character", QString(QChar(0x0001)), "U+0001"},
        {"escape", QString(QChar(0x001B)), "U+001B"},
        {"non-character", QString(QChar(0xFFFE)), "U+FFFE"},
        {"lone high surrogate", QString(QChar(0xD83C)), "U+D83C"},
        {"lone low surrogate", QString(QChar(0xDFA7)), "U+DFA7"},
    };
    enum Place { AttributeValue, Text, Comment, ElementName };
    for (const auto& c : cases) {
        // Five characters are tried in four places each. The trace prints the place by its number
        // in the enum, from 0 for an attribute value to 3 for an element name.
        for (Place place : {AttributeValue, Text, Comment, ElementName}) {
            SCOPED_TRACE(std::string(c.name) + " at place " + std::to_string(place));
            // The bad character sits one level down, so the failure has to travel from the inner
            // element to the root. The whole result is then empty, not a part of the tree.
            auto root = XmlNode::element("r");
            XmlNode* inner = root->appendElement(place == ElementName ? "e" + c.bad : QStringLiteral("e"));
            const QString value = QStringLiteral("a") + c.bad + QStringLiteral("b");
            if (place == AttributeValue)
                inner->setAttribute("v", value);
            else if (place == Text)
                inner->appendChild(XmlNode::text(value));
            else if (place == Comment)
                inner->appendChild(XmlNode::comment(value));
            QString error;
            EXPECT_TRUE(root->toString(2, &error).isEmpty());
            EXPECT_TRUE(error.contains(QLatin1String(c.code))) << error.toStdString();
            EXPECT_TRUE(root->toDocument(-1, &error).isEmpty());
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // Tab, line ends, a surrogate pair and the last characters before the excluded ones are
    // written and read back unchanged.
    const QString fine = QStringLiteral("\t\r\n ") + QString::fromUtf8("\xf0\x9f\x8e\xa7") + QChar(0xD7FF) +
                         QChar(0xE000) + QChar(0xFFFD);
    // U+D7FF and U+E000 stand on either side of the surrogates and U+FFFD just before U+FFFE, so a
    // range check that is off by one shows here.
    auto node = XmlNode::element("e");
    node->setAttribute("v", fine);
    // Filled on purpose: a write that succeeds must clear an old message.
    QString error = QStringLiteral("stale");
    const QString written = node->toString(-1, &error);
    EXPECT_TRUE(error.isEmpty());
    auto back = parseOk(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attribute("v"), fine);
}

TEST(XmlNodeTest, BytesParseAsTheirTextDoes)
{
    const char* const inputs[] = {
        "<r a=\"1\" b=\"\xc3\xa9\"><c>t&amp;u</c><!--k--><d/></r>",
        "<r>\n  <a>\n</r>",
        "<r>\n<a x=\"1\" x=\"2\"/></r>",
        "<r>\n\n\xe2\x82\xac<a>&bogus;</a></r>",
        "<?xml version=\"1.0\"?>\n<r/>\n<s/>",
        "",
        "<r a=\"Rock & roll\"/>",
    };
    // Kept as byte arrays because one input below holds a NUL, where a plain C string would end.
    QList<QByteArray> all;
    for (const char* input : inputs)
        all << QByteArray(input);
    // Bytes the reader would take for UTF-16, and too few bytes for its guess.
    all << QByteArray("<\0a/>", 5) << QByteArray("< >") << QByteArray("<a");
    // Two byte-order marks before a declaration of another encoding: the text is UTF-8 all
    // the same, read whole or cut at the same fault.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    all << "\xEF\xBB\xBF\xEF\xBB\xBF" + latin1 + "<r t=\"\xC3\xA9\">\xE2\x82\xAC</r>"
        << QByteArray::fromHex("efbbbfefbbbf3c3f786d6c2076657273696f6e3d22312e302220656e636f64696e673d2249"
                               "534f2d383835392d31223f3e0a3c7220743d22c3a9223ee282ac413c2f72c3a9da823d22c3"
                               "a9da822c3c223ec3a9da823d22c3a9d382")
        << "\xEF\xBB\xBF" + latin1 + "<r t=\"\xC3\xA9\"/>";
    for (const QByteArray& bytes : all) {
        SCOPED_TRACE(bytes.toStdString());
        XmlNode::ParseError fromText;
        XmlNode::ParseError fromBytes;
        // The parse of the text sets the standard. The bytes must give the same tree or fail at
        // the same line and column; the wording of the messages is not compared.
        auto a = XmlNode::parse(QString::fromUtf8(bytes), &fromText);
        auto b = XmlNode::parseUtf8(bytes, &fromBytes);
        // Leaves the test when only one of the two parsed, so checking a alone is enough below
        // before both are used.
        ASSERT_EQ(bool(a), bool(b));
        if (a) {
            EXPECT_EQ(a->toString(-1), b->toString(-1));
        }
        EXPECT_EQ(fromText.line, fromBytes.line);
        EXPECT_EQ(fromText.column, fromBytes.column);
        EXPECT_EQ(fromText.isError(), fromBytes.isError());
    }
    // A large attribute value, as a picture embedded in a skin holds.
    const QByteArray big = "<r v=\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"/>";
    auto root = XmlNode::parseUtf8(big);
    ASSERT_TRUE(root);
    // Five mebibytes in a single value must come through uncut.
    EXPECT_EQ(root->attribute("v").size(), 5 * 1024 * 1024);
}

TEST(XmlNodeTest, ParseUpToErrorKeepsWhatWasReadBeforeTheFault)
{
    XmlNode::ParseError error;
    // The reference &roll lacks its semicolon. Reading ends there, so d, which comes after it,
    // never enters the tree.
    auto root = XmlNode::parseUpToError("<r>\n<a>1</a>\n<b>2</b>\n<c>Rock&roll</c><d/></r>", &error);
    ASSERT_TRUE(root);
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.line, 4);
    // The element whose text the fault cut is dropped with it.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->innerText(), "1");
    EXPECT_EQ(root->child(1)->innerText(), "2");
    root = XmlNode::parseUpToError("<r><a>1</a>x<b><c/>Rock&roll</b></r>", &error);
    ASSERT_TRUE(root);
    // Here b stays, since it already held a whole child when the fault came, and only its cut text
    // is lost. In the first input c had nothing but such text.
    EXPECT_EQ(root->toString(-1), "<r><a>1</a>x<b><c/></b></r>");
    // Without a root element there is nothing to keep, so the result is null as in a plain parse.
    EXPECT_FALSE(XmlNode::parseUpToError("<", &error));
    EXPECT_TRUE(error.isError());
    EXPECT_TRUE(XmlNode::parseUpToError("<r/>", &error));
    EXPECT_FALSE(error.isError());
}

TEST(XmlNodeTest, ParseFileRefusesAPipeInsteadOfWaitingForAWriter)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.xml");
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The kind of file has to be known before such an open; otherwise the test would
    // hang rather than fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    XmlNode::ParseError error;
    EXPECT_FALSE(XmlNode::parseFile(pipe, &error));
    EXPECT_TRUE(error.message.contains("not a regular file")) << error.message.toStdString();
}
