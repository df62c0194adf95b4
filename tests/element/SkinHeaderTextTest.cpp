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
