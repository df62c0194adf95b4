// What a save puts on disk through the main window's own save command: bytes that agree with
// their XML declaration, and never over another program's changes unasked.
#include "SkinWindowFixture.h"

#include "app/App.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

#include <algorithm>

#include <QFile>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace {

// The text of the first element of that name, as an XML reader reads the bytes (their
// declaration and byte-order mark decide how); the reader's error when it refuses them.
QString xmlText(const QByteArray& bytes, const QString& element)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == element)
            return reader.readElementText();
    }
    return QStringLiteral("error: ") + reader.errorString();
}

class SaveKeepsOthersWork : public SkinWindowFixture
{
protected:
    // Types the text at the offset, as the editor's keys do.
    void typeAt(int offset, const QString& text)
    {
        editor().setSelStart(offset);
        editor().setSelLength(0);
        editor().setSelText(text);
    }

    // The bytes written to the path and opened; what was said on opening (the welcome notice
    // aside), each note answered.
    QStringList openedSaying(const QString& path, const QByteArray& bytes)
    {
        TestFolders::writeBytes(path, bytes);
        open();
        host.messages.clear();
        host.setDefaultMessageAnswer(MessageAnswer::Action);
        window->OpenFile(path, false, false);
        host.setDefaultMessageAnswer(std::nullopt);
        QStringList said;
        for (const MessageRequest& message : std::as_const(host.messages))
            said.append(message.message);
        return said;
    }

    // What another program saves into "shared.xml" while this window has it open.
    const QByteArray theirs = "<skin>\n  <a/>\n  <theirs/>\n</skin>\n";

    // "shared.xml" opened and typed in ("<mine/>"); another program then saves theirs into it.
    // The file's path.
    QString typedWhileAnotherProgramSaves()
    {
        const QString path = docs(QStringLiteral("shared.xml"));
        TestFolders::writeBytes(path, "<skin>\n  <a/>\n</skin>\n");
        open();
        host.messages.clear(); // the welcome notice
        window->OpenFile(path, false, false);
        typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))),
               QStringLiteral("  <mine/>\n"));
        TestFolders::writeBytes(path, theirs);
        return path;
    }
};

} // namespace

// A Windows-1252 file that gained a character it cannot hold is saved as UTF-8 when the user
// says so: its declaration then says UTF-8 too, in the file and in the editor, and every XML
// reader reads the text the editor shows. Undo takes the declaration back like any edit.
TEST_F(SaveKeepsOthersWork, AConversionToUtf8ChangesTheDeclarationToMatch)
{
    const QString path = docs(QStringLiteral("latin.xml"));
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<skin>\r\n"
                           "  <tooltip>caf\xE9 \x80</tooltip>\r\n</skin>\r\n";
    TestFolders::writeBytes(path, old);
    ASSERT_EQ(xmlText(old, QStringLiteral("tooltip")), QStringLiteral("caf\u00E9 \u20AC"));
    open();
    host.queueMessage(MessageAnswer::Action); // the note: read as Windows-1252
    window->OpenFile(path, false, false);
    ASSERT_EQ(document().FileEncoding, TextFile::Encoding::Windows1252);
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</tooltip>"))), QStringLiteral("\u6F22"));

    // No: nothing is written, the declaration stays.
    host.queueMessage(MessageAnswer::Cancel);
    window->_FileSave_Action();
    EXPECT_EQ(TestFolders::readBytes(path), old);
    EXPECT_TRUE(
        editor().Text().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")));
    EXPECT_TRUE(document().TextHasChanged());

    // Yes: UTF-8, and a declaration that says so.
    host.queueMessage(MessageAnswer::Action);
    window->_FileSave_Action();
    EXPECT_EQ(host.messages.last().explanation, QStringLiteral("Save the file as UTF-8 instead?"));
    const QByteArray saved = TestFolders::readBytes(path);
    const TextFile::Decoded read = TextFile::DecodeDocument(saved);
    EXPECT_EQ(read.encoding, TextFile::Encoding::Utf8);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")), QStringLiteral("caf\u00E9 \u20AC\u6F22"));
    EXPECT_TRUE(editor().Text().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")));
    EXPECT_FALSE(document().TextHasChanged());
    // The line ends and everything else are the file's own.
    QByteArray expected = old;
    expected.replace("windows-1252", "UTF-8").replace("caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC\xE6\xBC\xA2");
    QByteArray withoutSignatures;
    for (const QByteArray& line : saved.split('\n'))
        if (!line.contains("Skin created with the Vexlor Tool"))
            withoutSignatures += line + '\n';
    withoutSignatures.chop(1);
    EXPECT_EQ(withoutSignatures, expected);

    // Undo gives the old declaration back, and the text is unsaved again.
    editor().Undo();
    EXPECT_TRUE(
        editor().Text().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")));
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("\u6F22")));
}

// A Latin-1 file declared ISO-8859-1 is read as Windows-1252 and written with its own bytes. A
// euro sign typed into it is written as Windows-1252's 0x80, which ISO-8859-1 reads as a control:
// the declaration then says windows-1252, and every XML reader reads the text the editor shows.
// While the text holds only what ISO-8859-1 reads alike, the declaration stays.
TEST_F(SaveKeepsOthersWork, AEuroSignUnderIso88591IsDeclaredWindows1252)
{
    const QString path = docs(QStringLiteral("latin1.xml"));
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<skin>\n"
                           "  <tooltip>caf\xE9</tooltip>\n</skin>\n";
    TestFolders::writeBytes(path, old);
    open();
    host.queueMessage(MessageAnswer::Action); // the note: read as Windows-1252
    window->OpenFile(path, false, false);
    ASSERT_EQ(document().FileEncoding, TextFile::Encoding::Windows1252);
    const auto tooltipEnd = [this] {
        return static_cast<int>(editor().Text().indexOf(QStringLiteral("</tooltip>")));
    };
    typeAt(tooltipEnd(), QStringLiteral(" \u00E0"));
    ASSERT_TRUE(window->_FileSave_Action());
    QByteArray saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")), QStringLiteral("caf\u00E9 \u00E0"));

    typeAt(tooltipEnd(), QStringLiteral(" 5\u20AC"));
    ASSERT_TRUE(window->_FileSave_Action());
    saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("caf\xE9 \xE0 5\x80</tooltip>")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")), QStringLiteral("caf\u00E9 \u00E0 5\u20AC"));
    EXPECT_TRUE(
        editor().Text().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")));
}

// A file read as UTF-8 because it held only ASCII, but declared another encoding, keeps its
// declaration while it stays ASCII; once it holds more, the UTF-8 written is declared as such.
TEST_F(SaveKeepsOthersWork, AnAsciiFileDeclaringAnotherEncodingIsDeclaredUtf8OnceItHoldsMore)
{
    const QString path = docs(QStringLiteral("ascii.xml"));
    const QByteArray old =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<skin>\n  <tooltip>cafe</tooltip>\n"
        "</skin>\n";
    TestFolders::writeBytes(path, old);
    open();
    host.messages.clear(); // the welcome notice
    window->OpenFile(path, false, false);
    ASSERT_EQ(document().FileEncoding, TextFile::Encoding::Utf8);
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("cafe"))), QStringLiteral("x"));
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_TRUE(TestFolders::readBytes(path).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"));

    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("xcafe"))), QStringLiteral("\u00E9"));
    ASSERT_TRUE(window->_FileSave_Action());
    const QByteArray saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")), QStringLiteral("\u00E9xcafe"));
    for (const MessageRequest& said : host.messages)
        ADD_FAILURE() << "asked: " << said.message.toStdString() << " " << said.explanation.toStdString();
}

// The saved bytes without the lines the save adds (the program's signature).
QByteArray withoutSignatures(const QByteArray& saved)
{
    QByteArray kept;
    for (const QByteArray& line : saved.split('\n'))
        if (!line.contains("Skin created with the Vexlor Tool"))
            kept += line + '\n';
    kept.chop(1);
    return kept;
}

// A text in an encoding Qt's converters know by the name its declaration gives, read through that
// converter: the editor shows its characters, nothing is said on opening, a character the
// encoding holds is written in it, and every other line keeps its bytes. A character it cannot
// hold is asked about; Yes writes UTF-8 under a declaration that says so, and every line still
// reads as it did.
TEST_F(SaveKeepsOthersWork, ADeclaredEncodingIsReadAndWrittenByItsName)
{
    const QString path = docs(QStringLiteral("cyrillic.xml"));
    QStringEncoder koi8("koi8-r");
    ASSERT_TRUE(koi8.isValid());
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"koi8-r\"?>\r\n<skin>\r\n"
                                        "  <tooltip>\u041F\u0440\u0438\u0432\u0435\u0442</tooltip>\r\n"
                                        "  <b>\u043C\u0438\u0440</b>\n</skin>\r\n");
    const QByteArray old = koi8(text);
    EXPECT_EQ(openedSaying(path, old), QStringList());
    EXPECT_EQ(document().FileEncoding, TextFile::Encoding::Named);
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442")));

    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</b>"))), QStringLiteral("\u0416"));
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_EQ(host.messages.size(), 0);
    QByteArray saved = TestFolders::readBytes(path);
    QByteArray expected = old;
    expected.replace("</b>", QByteArray(koi8(QStringLiteral("\u0416</b>"))));
    EXPECT_EQ(withoutSignatures(saved), expected);
    EXPECT_EQ(xmlText(saved, QStringLiteral("b")), QStringLiteral("\u043C\u0438\u0440\u0416"));

    // A character koi8-r cannot hold: asked; Yes writes UTF-8, and says so.
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</b>"))), QStringLiteral("\u00E9"));
    host.queueMessage(MessageAnswer::Action);
    ASSERT_TRUE(window->_FileSave_Action());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("The text holds characters that koi8-r cannot hold."));
    saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")),
              QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"));
    EXPECT_EQ(xmlText(saved, QStringLiteral("b")), QStringLiteral("\u043C\u0438\u0440\u0416\u00E9"));
}

// A koi8-r skin saved as a project keeps koi8-r in the project and in the skin text beside it,
// and the project opens again with the same Cyrillic.
TEST_F(SaveKeepsOthersWork, ADeclaredEncodingSurvivesAProject)
{
    const QString path = docs(QStringLiteral("cyrillic.xml"));
    const QString greeting = QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n<skin>\n"
                                        "  <tooltip>%1</tooltip>\n</skin>\n")
                             .arg(greeting);
    QStringEncoder koi8("koi8-r");
    EXPECT_EQ(openedSaying(path, koi8(text)), QStringList());
    writeSkinPicture(docs(QStringLiteral("cyrillic.png")), 320, 480);
    window->Open_Picture(docs(QStringLiteral("cyrillic.png")), false);

    const QString project = docs(QStringLiteral("cyrillic.vxproj"));
    host.queueFile(project);
    ASSERT_TRUE(window->SaveFile(QString(), true, QStringLiteral("Project")));
    EXPECT_EQ(
        xmlText(TestFolders::readBytes(docs(QStringLiteral("cyrillic.xml"))), QStringLiteral("tooltip")),
        greeting);
    EXPECT_TRUE(TestFolders::readBytes(project).contains(QByteArray(koi8(greeting))));

    window->Skin_EditField()->setText(QStringLiteral("<skin/>"));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    window->Ribbon_OpenRecent(project);
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<tooltip>%1</tooltip>").arg(greeting)))
        << editor().Text().toStdString();
    EXPECT_EQ(document().FileEncoding, TextFile::Encoding::Named);
}

// A koi8-r project opened as the program starts (a file given to it) reads as it was written:
// nothing said about its encoding, the Cyrillic as typed; a save then replaces the skin text it
// wrote beside the project without asking, in koi8-r still.
TEST_F(SaveKeepsOthersWork, AKoi8ProjectReopensAsWrittenAndReplacesItsOwnTextBeside)
{
    const QString path = docs(QStringLiteral("k.xml"));
    const QString greeting = QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n"
                                        "<skin name=\"Enc\" version=\"8\">\n"
                                        "<!-- %1 comment -->\n  <tooltip>%1</tooltip>\n</skin>\n")
                             .arg(greeting);
    QStringEncoder koi8("koi8-r");
    EXPECT_EQ(openedSaying(path, koi8(text)), QStringList());
    writeSkinPicture(docs(QStringLiteral("pic.png")), 320, 480);
    window->Open_Picture(docs(QStringLiteral("pic.png")), false);
    const QString project = docs(QStringLiteral("kp.vxproj"));
    const QString beside = docs(QStringLiteral("kp.xml"));
    host.queueFile(project);
    ASSERT_TRUE(window->SaveFile(QString(), true, QStringLiteral("Project")));

    window.reset();
    App::OpenFile = project;
    host.messages.clear();
    open();
    QStringList said;
    for (const MessageRequest& message : std::as_const(host.messages))
        if (!message.message.contains(QLatin1String("Welcome")))
            said.append(message.message);
    EXPECT_TRUE(std::none_of(said.cbegin(), said.cend(), [](const QString& m) {
        return m.contains(QLatin1String("UTF-8"));
    })) << said.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(document().Document, QFileInfo(project).absoluteFilePath());
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<!-- %1 comment -->").arg(greeting)))
        << editor().Text().toStdString();
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<tooltip>%1</tooltip>").arg(greeting)));

    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</tooltip>"))), QStringLiteral("!"));
    host.messages.clear();
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_EQ(host.messages.size(), 0) << host.messages.value(0).message.toStdString();
    for (const QString& file : {project, beside}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray saved = TestFolders::readBytes(file);
        EXPECT_TRUE(saved.contains(QByteArray(koi8(QStringLiteral("<tooltip>%1!</tooltip>").arg(greeting)))));
        EXPECT_TRUE(saved.contains(QByteArray(koi8(QStringLiteral("<!-- %1 comment -->").arg(greeting)))));
        EXPECT_TRUE(saved.contains("encoding=\"koi8-r\""));
    }
}

// A project Save As cancelled at the question about the missing picture changes nothing: the
// text is as unchanged as before, with no step to undo, and no file is written.
TEST_F(SaveKeepsOthersWork, ACancelledProjectSaveChangesNothing)
{
    const QString path = docs(QStringLiteral("mine.xml"));
    const QByteArray bytes = "<skin version=\"600\">\n  <a/>\n</skin>\n";
    EXPECT_EQ(openedSaying(path, bytes), QStringList());
    const QString title = window->windowTitle();
    ASSERT_FALSE(title.startsWith(QLatin1String("* ")));
    ASSERT_FALSE(editor().CanUndo());
    host.queueFile(docs(QStringLiteral("other.vxproj")));
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(window->SaveFile(QString(), true, QStringLiteral("Project")));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.last().message.startsWith(QLatin1String("This document has no picture")));
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_FALSE(document().TextHasChanged());
    EXPECT_FALSE(editor().CanUndo());
    EXPECT_EQ(document().Document, QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(QFileInfo::exists(docs(QStringLiteral("other.vxproj"))));
    EXPECT_FALSE(QFileInfo::exists(docs(QStringLiteral("other.xml"))));
    EXPECT_EQ(TestFolders::readBytes(path), bytes);
}

// A character a declared multi-byte encoding cannot hold is asked about before a byte is
// written; No keeps the file as it was.
TEST_F(SaveKeepsOthersWork, ACharacterTheDeclaredEncodingCannotHoldIsAskedAbout)
{
    const QString path = docs(QStringLiteral("japanese.xml"));
    QStringEncoder sjis("shift_jis");
    ASSERT_TRUE(sjis.isValid());
    const QByteArray old = sjis(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\n<skin>\n"
                                               "  <tooltip>\u65E5\u672C</tooltip>\n</skin>\n"));
    EXPECT_EQ(openedSaying(path, old), QStringList());
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("\u65E5\u672C")));
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</tooltip>"))), QStringLiteral("\u00E9"));
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(window->_FileSave_Action());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("The text holds characters that shift_jis cannot hold."));
    EXPECT_EQ(TestFolders::readBytes(path), old);
    EXPECT_TRUE(document().TextHasChanged());
}

// A declared encoding that no converter knows: the bytes are read as Windows-1252 as before, and
// the note names the declaration; the author's bytes are written back as they were, and a
// character beyond ASCII they did not hold is asked about before it is written.
TEST_F(SaveKeepsOthersWork, AnEncodingNoConverterKnowsIsNamedOnOpening)
{
    const QString path = docs(QStringLiteral("unknown.xml"));
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"x-vexlor-unknown\"?>\n<skin>\n"
                           "  <tooltip>caf\xE9</tooltip>\n</skin>\n";
    EXPECT_EQ(openedSaying(path, old),
              QStringList{QStringLiteral("This file declares the encoding \"x-vexlor-unknown\", which cannot "
                                         "be read here: it was read as Windows-1252.")});
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))), QStringLiteral("<a/>\n"));
    ASSERT_TRUE(window->_FileSave_Action());
    QByteArray expected = old;
    expected.replace("</skin>", "<a/>\n</skin>");
    EXPECT_EQ(withoutSignatures(TestFolders::readBytes(path)), expected);

    // A character the file did not hold has no known bytes under that declaration: asked.
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</tooltip>"))), QStringLiteral("\u00FC"));
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(window->_FileSave_Action());
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("The text holds characters that x-vexlor-unknown cannot hold."));
    EXPECT_EQ(withoutSignatures(TestFolders::readBytes(path)), expected);
}

// UTF-8 bytes under a declared name no converter knows are read as UTF-8 and said to be; the
// first save declares the UTF-8 it writes.
TEST_F(SaveKeepsOthersWork, Utf8UnderAnUnknownDeclarationIsSaidAndDeclaredUtf8)
{
    const QString path = docs(QStringLiteral("unknown-utf8.xml"));
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"x-vexlor-unknown\"?>\n<skin>\n"
                           "  <tooltip>caf\xC3\xA9</tooltip>\n</skin>\n";
    EXPECT_EQ(openedSaying(path, old),
              QStringList{QStringLiteral("This file declares the encoding \"x-vexlor-unknown\", which cannot "
                                         "be read here: it was read as UTF-8.")});
    typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))), QStringLiteral("<a/>\n"));
    ASSERT_TRUE(window->_FileSave_Action());
    const QByteArray saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << saved.toStdString();
    EXPECT_EQ(xmlText(saved, QStringLiteral("tooltip")), QStringLiteral("caf\u00E9"));
}

// Another program saved the file after this window opened it: the save asks before it writes
// over that. No (and Escape, which answers No) writes nothing and keeps the text unsaved; the
// next save asks again; Yes writes. A file touched but not changed, or gone, asks nothing.
TEST_F(SaveKeepsOthersWork, AFileAnotherProgramChangedIsNotOverwrittenUnasked)
{
    const QString path = typedWhileAnotherProgramSaves();
    for (int asked = 1; asked <= 2; ++asked) {
        host.queueMessage(MessageAnswer::Cancel);
        window->_FileSave_Action();
        ASSERT_EQ(host.messages.size(), asked);
        EXPECT_EQ(
            host.messages.last().message,
            QStringLiteral("Another program changed \"shared.xml\" after it was opened or saved here."));
        EXPECT_EQ(TestFolders::readBytes(path), theirs);
        EXPECT_TRUE(document().TextHasChanged());
        EXPECT_EQ(document().Document, QFileInfo(path).absoluteFilePath());
    }
    host.queueMessage(MessageAnswer::Action);
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_TRUE(TestFolders::readBytes(path).contains("<mine/>"));
    EXPECT_FALSE(document().TextHasChanged());

    // What this window wrote is its own: the next save asks nothing (an unexpected question
    // fails the test), even when the file was only touched meanwhile.
    typeAt(0, QStringLiteral("<!-- again -->\n"));
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_TRUE(TestFolders::readBytes(path).startsWith("<!-- again -->"));

    // A file another program removed loses nothing by being written.
    typeAt(0, QStringLiteral("<!-- once more -->\n"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(window->SaveFile(QFileInfo(path).absoluteFilePath(), false, QString()));
    EXPECT_TRUE(TestFolders::readBytes(path).startsWith("<!-- once more -->"));
    EXPECT_EQ(host.messages.size(), 3);
}

// A save that wrote nothing says so, whatever stopped it: No to the question about another
// program's changes, a name dialog cancelled, a file that could not be written. Nothing that
// waits for a saved text goes on: the text stays unsaved, and after Yes to the close question
// and No to the overwrite question the window stays open with the text.
TEST_F(SaveKeepsOthersWork, ASaveThatWroteNothingSaysSo)
{
    const QString path = typedWhileAnotherProgramSaves();

    host.queueMessage(MessageAnswer::Cancel); // overwrite? No
    EXPECT_FALSE(window->_FileSave_Action());
    EXPECT_TRUE(document().TextHasChanged());
    EXPECT_EQ(TestFolders::readBytes(path), theirs);

    window->show();
    host.queueMessage(MessageAnswer::Action); // save the changes? Yes
    host.queueMessage(MessageAnswer::Cancel); // overwrite? No
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<mine/>")));
    EXPECT_TRUE(document().TextHasChanged());
    EXPECT_EQ(TestFolders::readBytes(path), theirs);
    ASSERT_EQ(host.messages.size(), 3);

    // The file gone, Save asks for a name: the dialog cancelled, then a name in a folder that
    // is not there.
    ASSERT_TRUE(QFile::remove(path));
    host.queueFile(QString());
    EXPECT_FALSE(window->_FileSave_Action());
    host.queueFile(QString());
    EXPECT_FALSE(window->_FileSaveAs_Action());
    const QString nowhere = docs(QStringLiteral("gone/shared.xml"));
    host.queueFile(nowhere);
    host.queueMessage(MessageAnswer::Action); // the failure's report
    EXPECT_FALSE(window->_FileSave_Action());
    EXPECT_TRUE(
        host.messages.last().message.startsWith(QStringLiteral("A problem occurred when saving the file.")))
        << host.messages.last().message.toStdString();
    EXPECT_TRUE(document().TextHasChanged());
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // Saved, it says so.
    host.queueFile(path);
    EXPECT_TRUE(window->_FileSave_Action());
    EXPECT_FALSE(document().TextHasChanged());
    EXPECT_TRUE(TestFolders::readBytes(path).contains("<mine/>"));
    EXPECT_TRUE(host.allAnswersUsed());
}
