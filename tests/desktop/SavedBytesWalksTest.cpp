// What a save puts on disk, tried as a user tries it: skins opened with Ctrl+O through the file
// dialog, a value typed into the grid and applied from the ribbon, Ctrl+S pressed on the
// keyboard; and a file another program changed after it was opened, saved over only when the
// user says so.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "grid/AttrGridBox.h"
#include "main_window/MainWindow.h"
#include "platform/TextFile.h"
#include "support/SavedSkinFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringEncoder>
#include <QTest>

using namespace DesktopProgram;

namespace {

class BytesKeptRoundTripWalks : public DesktopWalk
{
};

class ProducedSkinWalks : public DesktopWalk
{
};

class SaveOverOthersWorkWalks : public DesktopWalk
{
protected:
    // The published skin (its file in skin) started with, "<!-- mine -->" typed at its end with
    // real keys; another program then saves its own change into the file, which theirs gets.
    // The window; nullptr (the step failed) without real keys or when the typing did not reach
    // the text.
    MainWindow* typedWhileAnotherProgramSaves(QString& skin, QByteArray& theirs)
    {
        if (!RealInput::available())
            return nullptr;
        skin = copyPublishedSkin(documents(QStringLiteral("skins")));
        MainWindow* w = startWithSkin(skin);
        if (!w)
            return nullptr;
        CodeEditField& editor = *w->Skin_EditField();
        RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
        if (!waitFor(QStringLiteral("the editor to hold the keyboard"),
                     [&] { return QApplication::focusWidget() == &editor; }))
            return nullptr;
        RealInput::key(Qt::Key_End, Qt::ControlModifier);
        RealInput::key(Qt::Key_Return);
        RealInput::type(QStringLiteral("<!-- mine -->"));
        if (!waitFor(QStringLiteral("the typing in the editor"),
                     [&] { return editor.Text().contains(QStringLiteral("<!-- mine -->")); }))
            return nullptr;
        theirs = TestFolders::readBytes(skin);
        theirs.append("<!-- theirs -->\r\n");
        TestFolders::writeBytes(skin, theirs);
        return w;
    }
};

// A key pressed on the keyboard of the X server: it goes where the window system sends it.
void keyOnTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    RealInput::key(key, modifiers);
}

const QStringList kSample = {
    QStringLiteral(
        "<skin name=\"caf\u00E9 \u20AC\" tooltip=\"Rock &amp; Roll\" version=\"600\" width=\"1600\" "
        "height=\"1000\">"),
    QStringLiteral("  <button action=\"play_pause\">"),
    QStringLiteral("    <pos x=\"10\" y=\"20\"/>"),
    QStringLiteral("    <size width=\"30\" height=\"40\"/>"),
    QStringLiteral("  </button>"),
    QStringLiteral("  <!-- na\u00EFve &amp; more -->"),
    QStringLiteral("</skin>"),
};

} // namespace

// Three samples of the round trip: UTF-16LE with CR LF and a declaration, Windows-1252 mixing CR
// LF and LF (its notice answered), UTF-8 with its mark whose button is applied with its block
// folded (folded on its fold mark, selected on its line number). Each file is the original with
// that one value changed, the signature lines aside, and an XML reader reads what the editor
// shows.
TEST_F(BytesKeptRoundTripWalks, SamplesOpenedChangedInTheGridAndSavedKeepTheirBytes)
{
    ASSERT_TRUE(RealInput::available());
    const struct
    {
        const char* name;
        TextFile::Encoding encoding;
        bool mark;
        const char* declaration;
        bool mixed;
        bool folded;
    } samples[] = {
        {"utf16le-crlf.xml", TextFile::Encoding::Utf16LE, true, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
         false, false},
        {"cp1252-mixed.xml", TextFile::Encoding::Windows1252, false,
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", true, false},
        {"utf8-folded.xml", TextFile::Encoding::Utf8, true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         false, true},
    };
    // Folding on, as a user who folds has it.
    seedSettings(QStringLiteral("[XML]\nEnableLineFoldings=1\n"));
    MainWindow* w = start();
    ASSERT_TRUE(w);
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        QStringList lines = kSample;
        lines.prepend(QString::fromLatin1(sample.declaration));
        QString original;
        for (qsizetype i = 0; i < lines.size(); ++i)
            original +=
                lines.at(i) + (sample.mixed && i % 2 == 1 ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        const QByteArray bytes = *TextFile::Encode(original, sample.encoding, sample.mark);
        const QString path = documents(QStringLiteral("samples/") + QLatin1String(sample.name));
        TestFolders::writeBytes(path, bytes);

        answers.add(QStringLiteral("open the sample"), ModalAnswers::typeFileName(path));
        if (sample.encoding == TextFile::Encoding::Windows1252)
            answers.add(QStringLiteral("the Windows-1252 notice"), ModalAnswers::click(QStringLiteral("OK")));
        keyOnTheKeyboard(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(waitForAnswers());
        ASSERT_TRUE(waitFor(QStringLiteral("the sample to open"), [&] { return w->Document == path; }));
        CodeEditField& editor = *w->Skin_EditField();
        ASSERT_TRUE(waitFor(QStringLiteral("the sample's text in the editor"),
                            [&] { return editor.Text().contains(QStringLiteral("caf\u00E9 \u20AC")); }));

        // The button's four lines selected: a click before its line, Shift+Down four times;
        // its x typed into the grid, Apply.
        ASSERT_TRUE(waitForMainWindow(*w));
        const ScreenTruth::Watch screenTruth;
        const QString text = editor.Text();
        const int lineStart = static_cast<int>(text.lastIndexOf(
                                  u'\n', text.indexOf(QStringLiteral("<button action=\"play_pause\">")))) +
                              1;
        if (sample.folded) {
            // The button's block folded with a click on its fold mark (its pos and size lines
            // hidden), and the button selected with a click on its line number: the line with
            // the block folded under it.
            ASSERT_TRUE(editor.EnableLineFoldings());
            const int line = editor.LineNumAtCharPos(lineStart);
            int mark = -1;
            ASSERT_TRUE(waitFor(QStringLiteral("the button's fold mark"), [&] {
                for (int x = editor.LineNumOffset(); x >= 0 && mark < 0; --x)
                    if (editor.onFoldMark(x, line))
                        mark = x;
                return mark >= 0;
            }));
            const int y = pointAtCharacter(editor, lineStart).y();
            RealInput::click(&editor, QPoint(mark, y));
            ASSERT_TRUE(waitFor(QStringLiteral("the button's block folded"),
                                [&] { return !editor.lines()->getLine(line + 1)->visible; }));
            RealInput::click(&editor, QPoint((editor.LineNumOffset() - editor.FoldingOffset()) / 2, y));
            ASSERT_TRUE(waitFor(QStringLiteral("the folded button selected"),
                                [&] { return editor.SelStart() == lineStart && editor.SelLength() > 0; }));
        } else {
            RealInput::click(&editor, pointAtCharacter(editor, lineStart));
            ASSERT_TRUE(waitFor(QStringLiteral("the caret before the button's line"), [&] {
                return QApplication::focusWidget() == &editor && editor.SelStart() == lineStart;
            }));
            RealInput::key(Qt::Key_Down, Qt::ShiftModifier, 4);
        }
        ASSERT_TRUE(waitFor(QStringLiteral("the button's x in the grid"), [&] {
            return w->GetAttrGrid().CellValue(QStringLiteral("Position.X"), false) == QLatin1String("10");
        }));
        ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Position.X"), QStringLiteral("15")));
        ASSERT_TRUE(showRibbonTab(*w, 1));
        ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
        ASSERT_TRUE(waitFor(QStringLiteral("the applied x in the text"), [&] {
            return editor.Text().contains(QStringLiteral("<pos x=\"15\" y=\"20\"/>"));
        }));

        // Ctrl+S on the keyboard: nothing to ask.
        keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("the sample to be saved"), [&] { return !w->TextHasChanged(); }));
        ASSERT_TRUE(waitForAnswers());
        const QByteArray saved = TestFolders::readBytes(path);
        const TextFile::Decoded read = TextFile::DecodeDocument(saved);
        EXPECT_EQ(read.encoding, sample.encoding);
        EXPECT_EQ(read.byteOrderMark, sample.mark);
        EXPECT_EQ(TextFile::Encode(read.text, sample.encoding, sample.mark).value_or(QByteArray()), saved);
        QString expected = original;
        expected.replace(QStringLiteral("<pos x=\"10\""), QStringLiteral("<pos x=\"15\""));
        EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(read.text).toStdString(), expected.toStdString());
        ASSERT_FALSE(SavedSkinFile::Refused(SavedSkinFile::XmlRead(bytes)));
        EXPECT_EQ(SavedSkinFile::XmlRead(saved),
                  SavedSkinFile::XmlRead(SavedSkinFile::AsWritten(editor.Text())));
    }
    expectAnswering(*w);
}

// A skin in koi8-r, as its declaration says, opened with Ctrl+O: the editor shows its Cyrillic
// without a notice; "x" typed with real keys and Ctrl+S write koi8-r again, every other line with
// its own bytes. A pasted "é", which koi8-r cannot hold, is asked about at Ctrl+S; Yes writes
// UTF-8 under a declaration that says so, and the Cyrillic still reads as it did.
TEST_F(BytesKeptRoundTripWalks, AKoi8RSkinKeepsItsCyrillicThroughASaveAndAConversion)
{
    ASSERT_TRUE(RealInput::available());
    const QString greeting = QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
    const QString world = QStringLiteral("\u043C\u0438\u0440");
    const QString original =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"koi8-r\"?>\r\n"
                       "<skin name=\"%1\" version=\"600\" width=\"1600\" height=\"1000\">\r\n"
                       "  <tooltip>%1</tooltip>\r\n  <b>%2</b>\r\n</skin>\r\n")
            .arg(greeting, world);
    QStringEncoder koi8("koi8-r");
    const QByteArray bytes = koi8(original);
    const QString path = documents(QStringLiteral("samples/cyrillic.xml"));
    TestFolders::writeBytes(path, bytes);
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    answers.add(QStringLiteral("open the koi8-r skin"), ModalAnswers::typeFileName(path));
    keyOnTheKeyboard(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the skin to open"), [&] { return w->Document == path; }));
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_TRUE(waitFor(QStringLiteral("the Cyrillic in the editor"),
                        [&] { return editor.Text().contains(QStringLiteral("<b>%1</b>").arg(world)); }));
    ASSERT_TRUE(waitForMainWindow(*w));
    const ScreenTruth::Watch screenTruth;

    const auto typedAtTheEndOfB = [&](const std::function<void()>& typing, const QString& typed) {
        const int end = static_cast<int>(editor.Text().indexOf(QStringLiteral("</b>")));
        RealInput::click(&editor, pointAtCharacter(editor, end));
        ASSERT_TRUE(waitFor(QStringLiteral("the caret before </b>"), [&] {
            return QApplication::focusWidget() == &editor && editor.SelStart() == end;
        }));
        typing();
        ASSERT_TRUE(waitFor(QStringLiteral("the typing"),
                            [&] { return editor.Text().contains(typed + QStringLiteral("</b>")); }));
    };
    typedAtTheEndOfB([] { RealInput::type(QStringLiteral("x")); }, world + u'x');
    keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the koi8-r save"), [&] { return !w->TextHasChanged(); }));
    QByteArray expected = bytes;
    expected.replace("</b>", "x</b>");
    QString withoutSignatures = SavedSkinFile::WithoutSignatureLines(
        QString::fromLatin1(TestFolders::readBytes(path))); // one byte a character, as koi8-r
    EXPECT_EQ(withoutSignatures.toLatin1(), expected);

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("\u00E9"));
    ASSERT_TRUE(waitFor(QStringLiteral("the \u00E9 on the clipboard"),
                        [&] { return clipboard->text() == QStringLiteral("\u00E9"); }));
    typedAtTheEndOfB([] { keyOnTheKeyboard(Qt::Key_V, Qt::ControlModifier); },
                     world + QStringLiteral("x\u00E9"));
    QString asked;
    answers.add(QStringLiteral("koi8-r cannot hold it: save as UTF-8? Yes"), [&asked](QWidget* dialog) {
        asked = ModalAnswers::describe(dialog);
        ModalAnswers::click(QStringLiteral("Yes"))(dialog);
    });
    keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(asked.contains(QStringLiteral("The text holds characters that koi8-r cannot hold.")))
        << asked.toStdString();
    ASSERT_TRUE(waitFor(QStringLiteral("the UTF-8 save"), [&] { return !w->TextHasChanged(); }));
    const QByteArray saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << saved.toStdString();
    EXPECT_EQ(SavedSkinFile::XmlRead(saved), SavedSkinFile::XmlRead(SavedSkinFile::AsWritten(editor.Text())));
    EXPECT_TRUE(QString::fromUtf8(saved).contains(QStringLiteral("<tooltip>%1</tooltip>").arg(greeting)));
    expectAnswering(*w);
}

// The skin is opened and typed in; another program then saves the file. Ctrl+S asks before it
// writes over that: Escape, then No, write nothing and leave the text unsaved (the title keeps
// its mark, the next Ctrl+S asks again); Yes writes. Once this window wrote the file, Ctrl+S
// asks nothing.
TEST_F(SaveOverOthersWorkWalks, AFileAnotherProgramChangedIsSavedOverOnlyWhenTheUserSaysSo)
{
    QString skin;
    QByteArray theirs;
    MainWindow* w = typedWhileAnotherProgramSaves(skin, theirs);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();

    const auto realEscape = [](QWidget*) { RealInput::key(Qt::Key_Escape); };
    const QList<QPair<QString, ModalAnswers::Answer>> refusals = {
        {QStringLiteral("overwrite? Escape"), realEscape},
        {QStringLiteral("overwrite? No"), ModalAnswers::click(QStringLiteral("No"))},
    };
    // The user comes back to the editor (a click in it) before each Ctrl+S.
    const auto backToTheEditor = [&] {
        ASSERT_TRUE(waitForMainWindow(*w));
        RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
        ASSERT_TRUE(waitFor(QStringLiteral("the editor to hold the keyboard"),
                            [&] { return QApplication::focusWidget() == &editor; }));
    };
    for (const auto& [what, answer] : refusals) {
        SCOPED_TRACE(what.toStdString());
        QString asked;
        answers.add(what, [&asked, answer = answer](QWidget* dialog) {
            asked = ModalAnswers::describe(dialog);
            answer(dialog);
        });
        backToTheEditor();
        keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(waitForAnswers());
        EXPECT_TRUE(asked.contains(QStringLiteral("Another program changed \"club.xml\"")))
            << asked.toStdString();
        settle();
        EXPECT_EQ(TestFolders::readBytes(skin), theirs);
        EXPECT_TRUE(w->TextHasChanged());
        EXPECT_TRUE(w->isWindowModified() || w->windowTitle().contains(QLatin1Char('*')))
            << w->windowTitle().toStdString();
        EXPECT_EQ(w->Document, skin);
    }

    answers.add(QStringLiteral("overwrite? Yes"), ModalAnswers::click(QStringLiteral("Yes")));
    backToTheEditor();
    keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the text to be saved"), [&] { return !w->TextHasChanged(); }));
    EXPECT_TRUE(readText(skin).contains(QLatin1String("<!-- mine -->")));
    EXPECT_FALSE(readText(skin).contains(QLatin1String("<!-- theirs -->")));

    // What this window wrote is its own: typed again and saved, nothing is asked (a dialog
    // nobody expects fails the walk).
    backToTheEditor();
    keyOnTheKeyboard(Qt::Key_End, Qt::ControlModifier);
    keyOnTheKeyboard(Qt::Key_Return);
    RealInput::type(QStringLiteral("<!-- again -->"));
    ASSERT_TRUE(waitFor(QStringLiteral("the second typing"), [&] { return w->TextHasChanged(); }));
    keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the second save"),
                        [&] { return readText(skin).contains(QLatin1String("<!-- again -->")); }));
    EXPECT_TRUE(answers.answered().size() == 3) << answers.answered().join(QLatin1Char('\n')).toStdString();
    expectAnswering(*w);
}

// Closing a window whose file another program changed: Yes to the close question saves, and No
// to the question about the other program's changes refuses that save, so the window stays
// open with the text unsaved and the other program's file as it was.
TEST_F(SaveOverOthersWorkWalks, AClosingWhoseSaveIsRefusedKeepsTheWindowAndTheText)
{
    QString skin;
    QByteArray theirs;
    MainWindow* w = typedWhileAnotherProgramSaves(skin, theirs);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();

    QStringList asked;
    const auto noting = [&asked](ModalAnswers::Answer answer) {
        return [&asked, answer](QWidget* dialog) {
            asked << ModalAnswers::describe(dialog);
            answer(dialog);
        };
    };
    answers.add(QStringLiteral("save before closing? Yes"),
                noting(ModalAnswers::click(QStringLiteral("Yes"))));
    answers.add(QStringLiteral("overwrite? No"), noting(ModalAnswers::click(QStringLiteral("No"))));
    keyOnTheKeyboard(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(1).contains(QStringLiteral("Another program changed \"club.xml\"")))
        << asked.at(1).toStdString();
    settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->TextHasChanged());
    EXPECT_TRUE(w->isWindowModified() || w->windowTitle().contains(QLatin1Char('*')))
        << w->windowTitle().toStdString();
    EXPECT_TRUE(editor.Text().contains(QStringLiteral("<!-- mine -->")));
    EXPECT_EQ(TestFolders::readBytes(skin), theirs);
    expectAnswering(*w);
}

// "Produce the platform Skin when saving": the skin text open a moment before has the picture's
// name, which the produced skin takes. Saved as a project, the production asks before it
// replaces that file: No keeps its bytes (the project is saved all the same), Yes replaces it,
// and a file the production wrote itself is replaced unasked.
TEST_F(ProducedSkinWalks, SavingAProjectAsksBeforeTheProducedSkinReplacesTheOpenSkinText)
{
    if (!RealInput::available())
        GTEST_SKIP() << "no X server with the XTest extension";
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QByteArray mine = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin, QStringLiteral("AutoProduce=1\nAutoProduceOS=Windows\n"));
    ASSERT_TRUE(w);
    const QString project = folder + QStringLiteral("/club-project.vxproj");

    QString asked;
    answers.add(QStringLiteral("name the project"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/club-project")));
    answers.add(QStringLiteral("replace club.xml? No"), [&asked](QWidget* dialog) {
        asked = ModalAnswers::describe(dialog);
        ModalAnswers::click(QStringLiteral("No"))(dialog);
    });
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsProject")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the project to be saved"),
                        [&] { return w->Document == project && !w->TextHasChanged(); }));
    EXPECT_TRUE(asked.contains(skin)) << asked.toStdString();
    EXPECT_EQ(TestFolders::readBytes(skin), mine);
    EXPECT_TRUE(readText(project).startsWith(QLatin1String("<vxproj version=\"1.1\">")));
    EXPECT_FALSE(w->windowTitle().contains(QLatin1Char('*'))) << w->windowTitle().toStdString();

    // Saved again, Yes: the platform's skin replaces it.
    answers.add(QStringLiteral("replace club.xml? Yes"), ModalAnswers::click(QStringLiteral("Yes")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("Save")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(
        waitFor(QStringLiteral("the produced skin"), [&] { return TestFolders::readBytes(skin) != mine; }));
    EXPECT_TRUE(TestFolders::readBytes(skin).contains(SkinTextFile::Signature));

    // Typed and saved with Ctrl+S: the file it produced itself is replaced unasked (a dialog
    // nobody expects fails the walk).
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor to hold the keyboard"),
                        [&] { return QApplication::focusWidget() == &editor; }));
    keyOnTheKeyboard(Qt::Key_End, Qt::ControlModifier);
    keyOnTheKeyboard(Qt::Key_Return);
    RealInput::type(QStringLiteral("<!-- produced again -->"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typing"), [&] { return w->TextHasChanged(); }));
    keyOnTheKeyboard(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the produced skin with the typing"),
                        [&] { return TestFolders::readBytes(skin).contains("<!-- produced again -->"); }));
    EXPECT_EQ(answers.answered().size(), 3) << answers.answered().join(QLatin1Char('\n')).toStdString();
    expectAnswering(*w);
}
