// Files a save touches: every save (Save, Save As a skin text and a project, the production of
// a platform's skin, the recovery copy, a remote set's pages, a recovered text) into folders
// already holding a file of every name it could write, someone else's. The oracle: a file this
// run did not write (or open as its document), or that another program changed since, is never
// changed unless a question named it and was answered Yes, or the user chose it in the save
// dialog (whose own question names it); a question answered No keeps its file's bytes.

#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"

#include <QDirIterator>

namespace {

class FilesASaveTouches : public SkinWindowFixture, public ::testing::WithParamInterface<MessageAnswer>
{
protected:
    using Files = QMap<QString, QByteArray>;

    QString path(const QString& name) const { return QFileInfo(docs(name)).absoluteFilePath(); }

    // Every file of the user's folder and of the recovery copies' folder, with its bytes.
    Files snapshot() const
    {
        Files files;
        for (const QString& folder : {folders.documents(), RecoveryCopy::Folder()}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = QFileInfo(it.next()).absoluteFilePath();
                files.insert(file, TestFolders::readBytes(file));
            }
        }
        return files;
    }

    // Someone else's file: another program wrote it.
    void theirs(const QString& file, const QByteArray& bytes)
    {
        TestFolders::writeBytes(file, bytes);
        own.remove(QFileInfo(file).absoluteFilePath());
    }

    // The user opens a file as the document: it is the run's to save over while it holds what
    // was read.
    void openAsDocument(const QString& file)
    {
        window->OpenFile(file, false, false);
        ASSERT_EQ(QFileInfo(document().Document).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        own.insert(QFileInfo(file).absoluteFilePath(), TestFolders::readBytes(file));
    }

    void type(const QString& text)
    {
        editor().changeSelection(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))), 0,
                                 false);
        editor().setSelText(text);
    }

    // One act of the user's that saves; chosen: the file picked in the save dialog it shows.
    // Every question is answered with the parameter; the rule is checked on every file.
    void step(const char* what, const std::function<void()>& act, const QString& chosen = QString())
    {
        SCOPED_TRACE(what);
        if (!chosen.isEmpty())
            host.queueFile(chosen);
        const Files before = snapshot();
        const qsizetype asked = host.messages.size();
        host.setDefaultMessageAnswer(GetParam());
        act();
        host.setDefaultMessageAnswer(std::nullopt);
        EXPECT_TRUE(host.allAnswersUsed());
        const Files after = snapshot();
        const auto named = [&](const QString& file) {
            const QString name = QFileInfo(file).fileName();
            for (qsizetype i = asked; i < host.messages.size(); ++i) {
                const MessageRequest& m = host.messages.at(i);
                if (!m.cancelButton.isEmpty() && (m.message.contains(name) || m.explanation.contains(name)))
                    return true;
            }
            return false;
        };
        QStringList files = before.keys() + after.keys();
        files.removeDuplicates();
        for (const QString& file : files) {
            const bool changed =
                before.value(file) != after.value(file) || before.contains(file) != after.contains(file);
            if (!changed)
                continue;
            const bool existed = before.contains(file);
            const bool runs = own.contains(file) && own.value(file) == before.value(file);
            const bool picked = !chosen.isEmpty() && QFileInfo(chosen).absoluteFilePath() == file;
            // Moved aside whole, to a name that did not exist: its bytes are kept.
            bool movedAside = false;
            for (const auto& [other, bytes] : after.asKeyValueRange())
                movedAside = movedAside || (!before.contains(other) && bytes == before.value(file));
            const bool allowed = !existed || runs || picked || movedAside ||
                                 (named(file) && GetParam() == MessageAnswer::Action);
            EXPECT_TRUE(allowed) << QDir(folders.root()).relativeFilePath(file).toStdString()
                                 << " changed without a question naming it answered Yes";
            if (named(file) && GetParam() != MessageAnswer::Action)
                EXPECT_EQ(after.value(file), before.value(file))
                    << QDir(folders.root()).relativeFilePath(file).toStdString() << " changed after No";
            if (after.contains(file))
                own.insert(file, after.value(file));
            else
                own.remove(file);
        }
        ++steps;
    }

    // The files the run may replace unasked, as it left them.
    Files own;
    int steps = 0;
};

const QByteArray someones = "<skin version=\"600\">\n  <someone's work=\"keep me\"/>\n</skin>\n";

} // namespace

TEST_P(FilesASaveTouches, NothingTheRunDidNotWriteIsReplacedUnasked)
{
    open();
    // The folder holds the user's skin and its picture, and a file of every name a save of it
    // could write.
    TestFolders::writeBytes(docs(QStringLiteral("mine.xml")), "<skin version=\"600\">\n  <a/>\n</skin>\n");
    writeSkinPicture(docs(QStringLiteral("art.png")), 320, 200);
    for (const char* name :
         {"copy.xml", "other.xml", "other.vxproj", "mine.vxproj", "art.xml", "art.vxproj", "set/main.vxproj"})
        theirs(docs(QString::fromLatin1(name)), someones + name);
    TestFolders::writeFile(docs(QStringLiteral("set/pages.xml")),
                           QStringLiteral("<pages>\n<page x=\"0\" y=\"0\">main</page>\n"
                                          "<page x=\"1\" y=\"0\">fx</page>\n</pages>\n"));
    TestFolders::writeBytes(docs(QStringLiteral("set/main.xml")), "<skin name=\"main\">\n</skin>\n");
    TestFolders::writeBytes(docs(QStringLiteral("set/fx.xml")), "<skin name=\"fx\">\n</skin>\n");
    writeSkinPicture(docs(QStringLiteral("set/main.bmp")), 320, 480);
    writeSkinPicture(docs(QStringLiteral("set/fx.bmp")), 320, 480);
    // The copies of a program that ended without saving (after the start, which would offer
    // them).
    const qint64 gone = 4194301;
    const QString goneCopy = RecoveryCopy::PathOf(path(QStringLiteral("mine.xml")), gone);
    theirs(goneCopy, path(QStringLiteral("mine.xml")).toUtf8() + "\n<skin>\n  <unsaved/>\n</skin>\n");
    theirs(goneCopy + QStringLiteral(".state"), "not a state");
    theirs(RecoveryCopy::PathOf(QString(), gone), "\n<skin>\n  <untitled/>\n</skin>\n");
    // And one of an earlier program that had this one's process id, kept when the start offered it.
    const QString sameId = RecoveryCopy::Path(path(QStringLiteral("mine.xml")));
    theirs(sameId, path(QStringLiteral("mine.xml")).toUtf8() + "\n<skin>\n  <same-id/>\n</skin>\n");
    theirs(sameId + QStringLiteral(".state"), "its state");

    host.messages.clear();

    openAsDocument(docs(QStringLiteral("mine.xml")));
    window->Open_Picture(docs(QStringLiteral("art.png")), false);
    ASSERT_FALSE(window->PicturePath.isEmpty());

    type(QStringLiteral("  <b/>\n"));
    step("Save", [&] { window->_FileSave_Action(); });
    theirs(docs(QStringLiteral("mine.xml")), someones + "changed by another program");
    type(QStringLiteral("  <c/>\n"));
    step("Save after another program changed the file", [&] { window->_FileSave_Action(); });

    type(QStringLiteral("  <d/>\n"));
    step("the recovery copy after a pause in typing", [&] {
        window->Skin_XML_Timer_Action();
        QTRY_VERIFY_WITH_TIMEOUT(
            TestFolders::readFile(RecoveryCopy::Path(document().Document)).contains(QLatin1String("<d/>")),
            30000);
    });

    type(QStringLiteral("  <e/>\n"));
    step(
        "Save As a project beside someone's skin text",
        [&] { window->Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsProject")); },
        docs(QStringLiteral("other.vxproj")));
    ASSERT_TRUE(window->ProjectFile);
    ASSERT_FALSE(document().TextHasChanged()); // the project is saved, whatever the answer

    theirs(docs(QStringLiteral("other.xml")), someones + "changed again by another program");
    type(QStringLiteral("  <f/>\n"));
    step("Save of the project after another program changed its skin text",
         [&] { window->_FileSave_Action(); });

    step("Produce", [&] { window->Produce(QStringLiteral("Windows")); });

    INI_Read_Write::AutoProduce = true;
    INI_Read_Write::AutoProduceOS = QStringLiteral("MacOS");
    type(QStringLiteral("  <g/>\n"));
    step("Save of the project, producing after it", [&] { window->_FileSave_Action(); });
    theirs(docs(QStringLiteral("art.xml")), someones + "produced by someone else");
    type(QStringLiteral("  <h/>\n"));
    step("Save of the project, producing over someone's file", [&] { window->_FileSave_Action(); });
    INI_Read_Write::AutoProduce = false;

    step(
        "Save As a skin text",
        [&] { window->Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsXML")); },
        docs(QStringLiteral("copy.xml")));

    type(QStringLiteral("  <i/>\n"));
    step(
        "Save As a project under the opened skin's name",
        [&] { window->Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsProject")); },
        docs(QStringLiteral("mine.vxproj")));

    // A remote set: its first page is the document.
    host.setDefaultMessageAnswer(MessageAnswer::Alternate); // nothing unsaved to keep
    window->OpenFile(docs(QStringLiteral("set/pages.xml")), true, false);
    host.setDefaultMessageAnswer(std::nullopt);
    ASSERT_TRUE(document().iRemote);
    own.insert(path(QStringLiteral("set/main.xml")),
               TestFolders::readBytes(docs(QStringLiteral("set/main.xml"))));
    type(QStringLiteral("<j/>\n"));
    step("Save of a remote set's page", [&] { window->_FileSave_Action(); });
    theirs(docs(QStringLiteral("set/main.xml")), someones + "a page changed by another program");
    type(QStringLiteral("<k/>\n"));
    step("Save of a page another program changed", [&] { window->_FileSave_Action(); });
    type(QStringLiteral("<l/>\n"));
    step(
        "Save As a project of a remote set's page",
        [&] { window->Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsProject")); },
        docs(QStringLiteral("set/main.vxproj")));

    // The copy another program left behind, opened and saved: a name is always asked.
    if (QFileInfo::exists(goneCopy)) {
        host.setDefaultMessageAnswer(MessageAnswer::Alternate);
        window->OpenFile(goneCopy, false, false);
        host.setDefaultMessageAnswer(std::nullopt);
        ASSERT_TRUE(document().Recovered);
        step(
            "Save of a recovered text", [&] { window->_FileSave_Action(); }, docs(QStringLiteral("art.xml")));
    }
    EXPECT_GE(steps, 13);
}

INSTANTIATE_TEST_SUITE_P(AnsweredNoOrYes, FilesASaveTouches,
                         ::testing::Values(MessageAnswer::Cancel, MessageAnswer::Action),
                         [](const ::testing::TestParamInfo<MessageAnswer>& info) {
                             return info.param == MessageAnswer::Action ? std::string("Yes")
                                                                        : std::string("No");
                         });

namespace {

class SkinTextBesideAProject : public SkinWindowFixture
{
protected:
    void openMine()
    {
        TestFolders::writeBytes(docs(QStringLiteral("mine.xml")),
                                "<skin version=\"600\">\n  <a/>\n</skin>\n");
        writeSkinPicture(docs(QStringLiteral("art.png")), 320, 200);
        open();
        host.messages.clear();
        window->OpenFile(docs(QStringLiteral("mine.xml")), false, false);
        window->Open_Picture(docs(QStringLiteral("art.png")), false);
        editor().changeSelection(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))), 0,
                                 false);
        editor().setSelText(QStringLiteral("  <b/>\n"));
    }

    void saveAsProject(const QString& name)
    {
        host.queueFile(docs(name));
        window->Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsProject"));
    }

    // The questions asked since the given count, as "message | explanation".
    QStringList asked(qsizetype since) const
    {
        QStringList out;
        for (qsizetype i = since; i < host.messages.size(); ++i)
            out << host.messages.at(i).message + QStringLiteral(" | ") + host.messages.at(i).explanation;
        return out;
    }
};

} // namespace

// Someone's "other.xml" beside the project "other.vxproj": the save asks, naming it; No keeps its
// bytes and the project is saved; after another program changes it, the next Ctrl+S asks again,
// and Yes writes the skin text there.
TEST_F(SkinTextBesideAProject, SomeonesFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString other = docs(QStringLiteral("other.xml"));
    const QByteArray someones = "<notes>someone's own</notes>\n";
    TestFolders::writeBytes(other, someones);
    openMine();
    const QString question =
        QStringLiteral("\"") + QDir::toNativeSeparators(QFileInfo(other).absoluteFilePath()) +
        QStringLiteral("\" is already there, and what it holds was not saved here. | A project "
                       "is saved with its skin text beside it, under this name. Replace the "
                       "file? No keeps it, and the project is saved all the same.");

    host.queueMessage(MessageAnswer::Cancel);
    saveAsProject(QStringLiteral("other.vxproj"));
    EXPECT_EQ(asked(0), QStringList{question});
    EXPECT_EQ(TestFolders::readBytes(other), someones);
    EXPECT_TRUE(window->ProjectFile);
    EXPECT_FALSE(document().TextHasChanged());
    EXPECT_TRUE(TestFolders::readFile(docs(QStringLiteral("other.vxproj"))).contains(QLatin1String("<b/>")));

    // Asked again at every save while the file is not the one saved here; Yes writes it.
    editor().setSelText(QStringLiteral("  <c/>\n"));
    host.queueMessage(MessageAnswer::Action);
    EXPECT_TRUE(window->_FileSave_Action());
    EXPECT_EQ(asked(1), QStringList{question});
    EXPECT_TRUE(TestFolders::readFile(other).contains(QLatin1String("<c/>")));

    // Written here and unchanged: replaced unasked.
    editor().setSelText(QStringLiteral("  <d/>\n"));
    EXPECT_TRUE(window->_FileSave_Action());
    EXPECT_EQ(asked(2), QStringList());
    EXPECT_TRUE(TestFolders::readFile(other).contains(QLatin1String("<d/>")));

    // Changed by another program since: asked once more.
    TestFolders::writeBytes(other, someones);
    editor().setSelText(QStringLiteral("  <e/>\n"));
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_TRUE(window->_FileSave_Action());
    EXPECT_EQ(asked(2), QStringList{question});
    EXPECT_EQ(TestFolders::readBytes(other), someones);
}

// The skin text the user opened, saved as a project of its own name: the skin text beside it is
// that file, and it is replaced unasked while it holds what was read.
TEST_F(SkinTextBesideAProject, TheOpenedSkinTextIsTheUsersToReplace)
{
    openMine();
    saveAsProject(QStringLiteral("mine.vxproj"));
    EXPECT_EQ(asked(0), QStringList());
    EXPECT_TRUE(TestFolders::readFile(docs(QStringLiteral("mine.xml"))).contains(QLatin1String("<b/>")));
}

// After a new start, the skin text beside an opened project that holds the project's own text is
// what an earlier save wrote: replaced unasked. One that holds anything else is asked about.
TEST_F(SkinTextBesideAProject, AfterANewStartOnlyTheProjectsOwnSkinTextIsReplacedUnasked)
{
    openMine();
    saveAsProject(QStringLiteral("mine.vxproj"));
    const QString beside = docs(QStringLiteral("mine.xml"));
    for (const bool someoneChangedIt : {false, true}) {
        SCOPED_TRACE(someoneChangedIt ? "changed by someone" : "as the last save left it");
        window.reset();
        if (someoneChangedIt)
            TestFolders::writeBytes(beside, "<notes>someone's own</notes>\n");
        open();
        host.messages.clear();
        window->OpenFile(docs(QStringLiteral("mine.vxproj")), true, false);
        ASSERT_TRUE(window->ProjectFile);
        ASSERT_EQ(asked(0), QStringList());
        editor().changeSelection(static_cast<int>(editor().Text().indexOf(QStringLiteral("</skin>"))), 0,
                                 false);
        editor().setSelText(QStringLiteral("  <again/>\n"));
        if (someoneChangedIt)
            host.queueMessage(MessageAnswer::Cancel);
        EXPECT_TRUE(window->_FileSave_Action());
        EXPECT_EQ(asked(0).size(), someoneChangedIt ? 1 : 0)
            << asked(0).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(TestFolders::readFile(beside).contains(QLatin1String("someone's own")), someoneChangedIt);
        EXPECT_EQ(TestFolders::readFile(beside).contains(QLatin1String("<again/>")), !someoneChangedIt);
    }
}
