// A file named as a project that holds none (empty, or another kind of file) opens nothing: the
// user hears that it holds no project, and the open document stays as it was.

#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"

#include <QRandomGenerator>

namespace {

class NotAProject : public SkinWindowFixture
{
};

} // namespace

TEST_F(NotAProject, AnEmptyOrRandomProjectFileOpensNothingAndSaysWhy)
{
    QRandomGenerator random(7);
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise += char(1 + random.bounded(255)); // no NUL: read as a text, not refused as binary
    QByteArray printable;
    for (int i = 0; i < 400; ++i)
        printable += char(0x20 + random.bounded(0x5F));
    const struct
    {
        const char* kind;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"a line end alone", "\r\n"},
        {"a note", "remember to buy milk\n"},
        {"random printable characters", printable},
        {"random bytes", noise},
        {"a skin text", "<skin name=\"a\" version=\"8\"/>\n\n"},
        {"a skin text with its declaration",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin name=\"a\" version=\"8\">\n  <a/>\n</skin>\n"},
    };
    const QString skin = docs(QStringLiteral("mine.xml"));
    TestFolders::writeBytes(skin, "<skin version=\"600\">\n  <a/>\n</skin>\n");
    open();
    window->OpenFile(skin, false, false);
    host.messages.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = docs(QStringLiteral("other.vxproj"));
        TestFolders::writeBytes(path, c.bytes);
        const QString text = editor().Text();
        host.messages.clear();
        host.queueMessage(MessageAnswer::Action); // the one message: it is read
        window->OpenFile(path, true, false);
        ASSERT_EQ(host.messages.size(), 1);
        const MessageRequest& said = host.messages.first();
        EXPECT_EQ(said.icon, MessageRequest::Icon::Stop);
        // The reason alone: trying again cannot help.
        EXPECT_EQ(said.message,
                  QStringLiteral("\"other.vxproj\" holds no project: it is empty, or another kind of file."));
        EXPECT_EQ(said.explanation, QString());
        // Nothing opened: the skin text is still the document, as it was.
        EXPECT_EQ(document().Document, QFileInfo(skin).absoluteFilePath());
        EXPECT_FALSE(document().ProjectFile);
        EXPECT_EQ(editor().Text(), text);
        EXPECT_EQ(TestFolders::readBytes(path), c.bytes);
    }
}
