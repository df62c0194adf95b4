#include "element/SkinHeaderText.h"

#include <gtest/gtest.h>

TEST(SkinHeaderText, FindsTheStartTagAndTheHeaderChildrenThatFollowIt)
{
    struct Case
    {
        const char* text;
        bool found;
        const char* header; // the text the span covers
        const char* tag;
    } cases[] = {
        {"", false, "", ""},
        {"<button/>", false, "", ""},
        {"<skin name=\"a\">\n<copyright> </copyright>\n</skin>", false, "", ""},
        {"<skin name=\"a\"/>", false, "", ""},
        {"<skin name=\"a > b\" version=\"7\">\n  <copyright>x</copyright>\n  <tooltip font=\"A\"/>\n"
         "  <init action=\"play\"/>\n  <button/>\n</skin>",
         true,
         "<skin name=\"a > b\" version=\"7\">\n  <copyright>x</copyright>\n  <tooltip font=\"A\"/>\n"
         "  <init action=\"play\"/>",
         "<skin name=\"a > b\" version=\"7\">"},
        {"<?xml version=\"1.0\"?>\n<SKIN width=\"1\">\n<Copyright2>y</Copyright2><pannel/></SKIN>", true,
         "<SKIN width=\"1\">\n<Copyright2>y</Copyright2>", "<SKIN width=\"1\">"},
        // A header child after an element is not the header's.
        {"<skin>\n<button/>\n<copyright>z</copyright>\n</skin>", true, "<skin>", "<skin>"},
        {"<skinny/><skin a=\"1\"><copyright>unclosed<button/></skin>", true, "<skin a=\"1\">",
         "<skin a=\"1\">"},
        {"<skin a=\"1", false, "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const SkinHeaderText::Span span = SkinHeaderText::Find(text);
        EXPECT_EQ(span.found, c.found) << c.text;
        if (!span.found)
            continue;
        EXPECT_EQ(text.mid(span.start, span.length), QString::fromUtf8(c.header)) << c.text;
        EXPECT_EQ(text.mid(span.start, span.tagLength), QString::fromUtf8(c.tag)) << c.text;
    }
}

// A skin's start tag holding the size of a rectangle never drawn takes its picture's; a size
// the author wrote stays, a start tag without both sizes too, and every other byte is kept.
TEST(SkinHeaderText, AStartTagWithoutASizeTakesThePictures)
{
    const struct
    {
        const char* text;
        const char* expected; // with the picture 1200 x 700
    } cases[] = {
        {"<skin name=\"second\" version=\"700\" width=\"1\" height=\"1\">\n<copyright> </copyright>\n</skin>",
         "<skin name=\"second\" version=\"700\" width=\"1200\" height=\"700\">\n<copyright> "
         "</copyright>\n</skin>"},
        {"<skin name=\"a\" width='' height=\"1\"><button/></skin>",
         "<skin name=\"a\" width='1200' height=\"700\"><button/></skin>"},
        {"<skin\n  height=\"1\"\n  name=\"a\" width=\" \"\n>",
         "<skin\n  height=\"700\"\n  name=\"a\" width=\"1200\"\n>"},
        // The author's size, or one typed, stays; so does a header without a size.
        {"<skin name=\"a\" width=\"1280\" height=\"1\"></skin>",
         "<skin name=\"a\" width=\"1280\" height=\"700\"></skin>"},
        {"<skin width=\"[W]\" height=\"800\"></skin>", "<skin width=\"[W]\" height=\"800\"></skin>"},
        {"<skin name=\"a\" height=\"1\">\n</skin>", "<skin name=\"a\" height=\"1\">\n</skin>"},
        {"<skin version=\"8\">\n</skin>", "<skin version=\"8\">\n</skin>"},
        // No start tag of a skin, or one never closed: nothing.
        {"", ""},
        {"<button width=\"1\" height=\"1\"/>", "<button width=\"1\" height=\"1\"/>"},
        {"<skin width=\"1\" height=\"1", "<skin width=\"1\" height=\"1"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<TextReplacement> edits = SkinHeaderText::PictureSize(text, 1200, 700);
        EXPECT_EQ(ElementTextEdit::Apply(text, edits).toStdString(), c.expected) << c.text;
    }
}

// A text that holds nothing but the skin's header, whatever its shape, is a bare one, with the
// span of that header; a text with anything else beside it is not.
TEST(SkinHeaderText, ATextOfNothingButAHeaderIsBareWhateverItsShape)
{
    // bare: nothing but the header; headerOnly: no element but the root and its header children,
    // whatever an author's file has beside the root (the XML declaration, comments, a document
    // type).
    const struct
    {
        const char* text;
        bool bare;
        bool headerOnly;
        const char* header;
        bool selfClosing;
    } cases[] = {
        {"", false, false, "", false},
        {"<button/>", false, false, "", false},
        {"<skin name=\"A\" version=\"2\" foo=\"x\" >", true, true,
         "<skin name=\"A\" version=\"2\" foo=\"x\" >", false},
        {"\n  <skin name='A'\n        width='8'>\n  <copyright>Me</copyright>\n</skin>\n", true, true,
         "<skin name='A'\n        width='8'>\n  <copyright>Me</copyright>", false},
        {"<skin name=\"A\" foo=\"x\"/>", true, true, "<skin name=\"A\" foo=\"x\"/>", true},
        {"<SKIN\tname = \"a > b\" />\n</SKIN>", true, true, "<SKIN\tname = \"a > b\" />", true},
        {"<skin name=\"A\"/>\n<button/>", false, false, "", true},
        {"<?xml version=\"1.0\"?>\n<skin name=\"A\"></skin>", false, true, "<skin name=\"A\">", false},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- by Ana -->\n<!DOCTYPE skin>\n"
         "<skin name=\"A\">\n  <copyright>Ana &amp; Bo</copyright>\n</skin>\n<!-- end -->\n",
         false, true, "<skin name=\"A\">\n  <copyright>Ana &amp; Bo</copyright>", false},
        {"<!-- <button/> -->\n<skin name=\"A\"/>", false, true, "<skin name=\"A\"/>", true},
        // Comments among the header's children.
        {"<skin name=\"A\">\n  <copyright>Me</copyright>\n  <!-- tooltip colours -->\n  <tooltip "
         "size=\"9\"/>\n"
         "  <init action=\"deck 1 play\"/>\n</skin>\n",
         true, true,
         "<skin name=\"A\">\n  <copyright>Me</copyright>\n  <!-- tooltip colours -->\n  <tooltip "
         "size=\"9\"/>\n"
         "  <init action=\"deck 1 play\"/>",
         false},
        {"<?xml version=\"1.0\"?>\n<skin name=\"A\"><!-- a --><!-- b -->\n<copyright>Me</copyright><!-- c "
         "-->\n</skin>",
         false, true, "<skin name=\"A\"><!-- a --><!-- b -->\n<copyright>Me</copyright>", false},
        {"<skin name=\"A\">\n  <copyright>Me</copyright>\n  <!-- c -->\n  <button/>\n  <tooltip/>\n</skin>",
         false, false, "", false},
        {"<?xml version=\"1.0\"?>\n<skin name=\"A\">\n<button/>\n</skin>", false, false, "", false},
        {"<?xml version=\"1.0\"?>\nA <skin name=\"A\"></skin>", false, false, "", false},
        {"<skin name=\"A\"></skin>\n</skin>", false, false, "", false},
        {"<skin name=\"A\">\n<button/>\n</skin>", false, false, "", false},
        {"<skin name=\"A", false, false, "", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const SkinHeaderText::Span span = SkinHeaderText::Find(text);
        EXPECT_EQ(span.bare(), c.bare) << c.text;
        EXPECT_EQ(span.headerOnly, c.headerOnly) << c.text;
        // A header-only text's root comes first, as its beginning alone tells.
        if (c.headerOnly)
            EXPECT_TRUE(SkinHeaderText::RootComesFirst(text.left(40))) << c.text;
        if (!span.headerOnly)
            continue;
        EXPECT_EQ(text.mid(span.start, span.length), QString::fromUtf8(c.header)) << c.text;
        EXPECT_EQ(span.selfClosing, c.selfClosing) << c.text;
    }
    EXPECT_FALSE(SkinHeaderText::RootComesFirst(QStringLiteral("<?xml version=\"1.0\"?><button/><skin>")));
    EXPECT_FALSE(SkinHeaderText::RootComesFirst(QStringLiteral("<!-- c --><define name=\"a\">")));
    // A beginning that ends inside the first tag leaves it to the whole text, whose first element
    // may be the root, its name cut short; a first tag closed before it is one of its own.
    const QString prolog = QStringLiteral("<?xml version=\"1.0\"?>\n<!-- ") +
                           QString(4000, QLatin1Char('c')) +
                           QStringLiteral(" -->\n<skin name=\"A\">\n</skin>\n");
    ASSERT_TRUE(SkinHeaderText::Find(prolog).headerOnly);
    const qsizetype root = prolog.indexOf(QLatin1String("<skin"));
    for (qsizetype cut = root + 1; cut <= root + 14; ++cut)
        EXPECT_TRUE(SkinHeaderText::RootComesFirst(prolog.left(cut))) << cut - root;
    EXPECT_FALSE(SkinHeaderText::RootComesFirst(QStringLiteral("<!-- c --><button/><sk")));
    EXPECT_FALSE(SkinHeaderText::RootComesFirst(QStringLiteral("<!-- c --><sk name=\"a\">")));
}

// The first element of a text that holds nothing but a header goes inside the root after the
// header, among the header's children or one step deeper than the root's start tag, on a line of
// its own; the root's end tag on a line of its own at the start tag's indentation. A root that closes its own
// tag is opened: its "/" goes and its end tag follows the element. Every other byte stays.
TEST(SkinHeaderText, TheFirstElementGoesInsideTheRootAfterTheHeader)
{
    const struct
    {
        const char* text;
        const char* laid; // with "<e/>" laid, or "" when the text holds more than a header
    } cases[] = {
        {"<skin name=\"A\">\n</skin>\n", "<skin name=\"A\">\n  <e/>\n</skin>\n"},
        {"<skin name=\"A\">\n  <copyright>Me</copyright>\n</skin>",
         "<skin name=\"A\">\n  <copyright>Me</copyright>\n  <e/>\n</skin>"},
        {"  <skin name=\"A\">\n  <copyright>Me</copyright>\n  <tooltip font=\"A\"/>\n</skin>",
         "  <skin name=\"A\">\n  <copyright>Me</copyright>\n  <tooltip font=\"A\"/>\n  <e/>\n</skin>"},
        {"<skin name=\"A\"></skin>\n", "<skin name=\"A\">\n  <e/>\n</skin>\n"},
        {"<skin name=\"A\">  </skin>", "<skin name=\"A\">\n  <e/>\n</skin>"},
        {"\t<skin name=\"A\"><copyright>Me</copyright></skin>",
         "\t<skin name=\"A\"><copyright>Me</copyright>\n\t  <e/>\n\t</skin>"},
        {"<skin name=\"A\" foo=\"x\"/>\n", "<skin name=\"A\" foo=\"x\">\n  <e/>\n</skin>\n"},
        {"<!-- c -->\n  <skin name=\"A\" />\n<!-- end -->",
         "<!-- c -->\n  <skin name=\"A\">\n    <e/>\n  </skin>\n<!-- end -->"},
        // The blanks that set the "/" apart go with it; a line break before it stays.
        {"<skin name=\"A\" \t />", "<skin name=\"A\">\n  <e/>\n</skin>"},
        {"<skin />", "<skin>\n  <e/>\n</skin>"},
        {"<skin name=\"A\"\n  />", "<skin name=\"A\"\n  >\n  <e/>\n</skin>"},
        {"<?xml version=\"1.0\"?>\n<skin name=\"A\">\n\n</skin>\n<!-- end -->\n",
         "<?xml version=\"1.0\"?>\n<skin name=\"A\">\n\n  <e/>\n</skin>\n<!-- end -->\n"},
        {"<?xml version=\"1.0\"?>\n<skin name=\"A\"\n      author=\"Tom && Jerry\">\n    <copyright>R&B "
         "&</copyright>\n    <!-- panels -->\n</skin>\n",
         "<?xml version=\"1.0\"?>\n<skin name=\"A\"\n      author=\"Tom && Jerry\">\n    <copyright>R&B "
         "&</copyright>\n    <!-- panels -->\n    <e/>\n</skin>\n"},
        {"<skin name=\"A\">\n  <copyright>Me</copyright>",
         "<skin name=\"A\">\n  <copyright>Me</copyright>\n  <e/>"},
        {"<skin name=\"A\">\n<button/>\n</skin>", ""},
        {"<button/>", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const SkinHeaderText::FirstElementPlace place =
            SkinHeaderText::FirstElement(text, 0, QStringLiteral("  "), QStringLiteral("\n"));
        EXPECT_EQ(place.found, *c.laid != 0) << c.text;
        if (!place.found)
            continue;
        ASSERT_GE(place.offset, 0) << c.text;
        ASSERT_LE(place.offset + place.length, text.size()) << c.text;
        const QString laid = QString(text).replace(place.offset, place.length,
                                                   place.before + QStringLiteral("<e/>") + place.after);
        EXPECT_EQ(laid.toStdString(), std::string(c.laid)) << c.text;
    }
}

// A caret inside the root after the header is a place of its own, as in any text; one in the
// header, before the root or after it is not.
TEST(SkinHeaderText, ACaretInsideTheRootAfterTheHeaderKeepsItsPlace)
{
    const QString text =
        QStringLiteral("<!-- c -->\n<skin name=\"A\">\n  <copyright>Me</copyright>\n\n</skin>\n<!-- e -->");
    const int header = static_cast<int>(text.indexOf(QLatin1String("</copyright>"))) + 12;
    const int endTag = static_cast<int>(text.indexOf(QLatin1String("</skin>")));
    for (int caret = 0; caret <= text.size(); ++caret) {
        const bool found =
            SkinHeaderText::FirstElement(text, caret, QStringLiteral("  "), QStringLiteral("\n")).found;
        EXPECT_EQ(found, caret <= header || caret > endTag) << caret;
    }
    // A root that closes its own tag has no inside yet.
    const QString closed = QStringLiteral("<skin name=\"A\"/>\n");
    for (int caret = 0; caret <= closed.size(); ++caret)
        EXPECT_TRUE(
            SkinHeaderText::FirstElement(closed, caret, QStringLiteral("  "), QStringLiteral("\n")).found)
            << caret;
}
