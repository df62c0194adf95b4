#include "main_window/MainWindowTestSupport.h"
#include "main_window/SkinWindowFixture.h"

#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "platform/CooperativeThread.h"
#include "platform/Ticks.h"
#include "skin/TextSelection.h"
#include "tools/PictureHighlight_Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

namespace {

const char kHighlightSkin[] = "<skin name=\"Highlight\" version=\"8\" width=\"120\" height=\"80\">\n" // 0
                              "<button action=\"play\">\n"                                            // 1
                              "<size width=\"20\" height=\"20\"/>\n"                                  // 2
                              "<pos x=\"10\" y=\"10\"/>\n"                                            // 3
                              "</button>\n"                                                           // 4
                              "<slider action=\"volume\" pannel=\"mixer\">\n"                         // 5
                              "<size width=\"30\" height=\"10\"/>\n"                                  // 6
                              "<pos x=\"60\" y=\"40\"/>\n"                                            // 7
                              "</slider>\n"                                                           // 8
                              "</skin>\n";

class PictureHighlightWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Module1::HighlightOption.clear();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        Module1::HighlightOption.clear();
    }

    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // The skin and a white picture of it, opened as the user opens them.
    MainWindow& openSkin()
    {
        TestFolders::writeFile(docs(QStringLiteral("Highlight.xml")), QString::fromLatin1(kHighlightSkin));
        QImage white(120, 80, QImage::Format_RGB32);
        white.fill(Qt::white);
        white.save(docs(QStringLiteral("Highlight.png")));
        MainWindow& w = open();
        w.OpenFile(docs(QStringLiteral("Highlight.xml")), true, false);
        EXPECT_FALSE(w.Skin_Canvas()->BackGround().isNull());
        return w;
    }

    static QImage picture(MainWindow& w)
    {
        return w.Skin_Canvas()->BackGround().image().convertToFormat(QImage::Format_RGB32);
    }

    static void waitForPass(MainWindow& w)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
    }

    static QList<QRect> targets(MainWindow& w)
    {
        QList<QRect> rects;
        for (const auto& object : w.Skin_Canvas()->DisplayObjects)
            if (auto target = std::dynamic_pointer_cast<DisplayObjectInvisible>(object))
                rects.append(QRect(target->X, target->Y, target->Width, target->Height));
        return rects;
    }
};

TEST_F(PictureHighlightWindowTest, TheRibbonOpensThePaletteThatHighlightsAndRestoresExactly)
{
    MainWindow& w = openSkin();
    w.show();
    const QImage clean = picture(w);
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Matrix"));
    PictureHighlight_Window* p = PictureHighlight_Window::Existing();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    // Room below the tip for the palette's own Close button.
    EXPECT_EQ(p->size(), QSize(230, 283));
    EXPECT_TRUE(p->windowTitle().isEmpty());
    EXPECT_EQ(p->CheckBox1()->text(), QStringLiteral("Highlight the Picture"));
    EXPECT_EQ(p->RadioButton3()->text(), QStringLiteral("Pannel :"));
    EXPECT_FALSE(p->CheckBox1()->isChecked());
    EXPECT_FALSE(p->RadioButton1()->isChecked() || p->RadioButton2()->isChecked() ||
                 p->RadioButton3()->isChecked());
    EXPECT_EQ(p->TempPicture.image().size(), QSize(120, 80));

    // Ticking paints every element; the button's green over white and one target on its lines.
    QTest::mouseClick(p->CheckBox1(), Qt::LeftButton);
    waitForPass(w);
    const QColor green = w.Skin_Canvas()->BackGround().image().pixelColor(15, 15);
    EXPECT_NEAR(green.red(), 201, 2);
    EXPECT_NEAR(green.green(), 255, 2);
    EXPECT_NEAR(green.blue(), 228, 2);
    EXPECT_EQ(targets(w), QList<QRect>({QRect(10, 10, 20, 20), QRect(60, 40, 30, 10)}));
    const auto button =
        std::dynamic_pointer_cast<DisplayObjectInvisible>(w.Skin_Canvas()->DisplayObjects.at(0));
    const auto* lines = std::any_cast<TextSelection>(&button->Tag);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->StartLine, 1);
    EXPECT_EQ(lines->EndLine, 4);
    saveScreenshot(*p, QStringLiteral("picture_highlighter.png"));
    saveScreenshot(w, QStringLiteral("picture_highlighter_canvas.png"));

    // Only the elements in no panel: the slider's green goes, its target too.
    QTest::mouseClick(p->RadioButton2(), Qt::LeftButton);
    EXPECT_EQ(Module1::HighlightOption, QStringLiteral("nopannel"));
    waitForPass(w);
    EXPECT_EQ(targets(w), QList<QRect>({QRect(10, 10, 20, 20)}));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().image().pixelColor(70, 45), QColor(Qt::white));

    // Unticking restores every pixel and removes every display object.
    QTest::mouseClick(p->CheckBox1(), Qt::LeftButton);
    EXPECT_FALSE(w.PictureHighLighter()->IsRunning());
    EXPECT_EQ(picture(w), clean);
    EXPECT_TRUE(w.Skin_Canvas()->DisplayObjects.empty());

    // Unticked, a choice only sets the option.
    QTest::mouseClick(p->RadioButton1(), Qt::LeftButton);
    EXPECT_TRUE(Module1::HighlightOption.isEmpty());
    EXPECT_FALSE(w.PictureHighLighter()->IsRunning());
    EXPECT_EQ(picture(w), clean);
}

TEST_F(PictureHighlightWindowTest, ThePanelMenuHoldsThePanelsAndPicksThatPanelsElements)
{
    MainWindow& w = openSkin();
    w.document().Pannel = QStringList({QStringLiteral("deck"), QStringLiteral("mixer")});
    PictureHighlight_Window* p = PictureHighlight_Window::Shared(w);
    ASSERT_NE(p, nullptr);
    QComboBox& menu = *p->Pannel_PopupMenu();
    ASSERT_EQ(menu.count(), 2);
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_TRUE(p->RadioButton3()->isEnabled());
    // Filling the menu chose nothing.
    EXPECT_TRUE(Module1::HighlightOption.isEmpty());

    p->CheckBox1()->setChecked(true);
    waitForPass(w);
    EXPECT_EQ(targets(w).size(), 2);
    menu.setCurrentIndex(1);
    EXPECT_EQ(Module1::HighlightOption, QStringLiteral("pannel=\"mixer\""));
    waitForPass(w);
    EXPECT_EQ(targets(w), QList<QRect>({QRect(60, 40, 30, 10)}));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().image().pixelColor(15, 15), QColor(Qt::white));
    EXPECT_FALSE(p->RadioButton3()->isChecked());

    // Closing with the box ticked restores the pixels but keeps the click targets.
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PictureHighlight_Window::Existing(), nullptr);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().image().pixelColor(65, 45), QColor(Qt::white));
    EXPECT_EQ(targets(w).size(), 1);

    // An empty panel list disables the menu and "Pannel :".
    w.document().Pannel.clear();
    p = PictureHighlight_Window::Shared(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Pannel_PopupMenu()->count(), 0);
    EXPECT_FALSE(p->Pannel_PopupMenu()->isEnabled());
    EXPECT_FALSE(p->RadioButton3()->isEnabled());
    // A new palette starts unticked, yet highlights with the option chosen last.
    EXPECT_FALSE(p->CheckBox1()->isChecked());
    EXPECT_EQ(Module1::HighlightOption, QStringLiteral("pannel=\"mixer\""));
}

TEST_F(PictureHighlightWindowTest, WithoutAPictureThePaletteClosesAtOnce)
{
    MainWindow& w = build();
    w.Skin_Canvas()->setBackGround(Picture());
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Matrix"));
    EXPECT_EQ(PictureHighlight_Window::Existing(), nullptr);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(PictureHighlightWindowTest, ACopyIsNeverDrawnOverAnotherPictureAndARestoreStopsARunningPass)
{
    MainWindow& w = openSkin();
    PictureHighlight_Window* p = PictureHighlight_Window::Shared(w);
    ASSERT_NE(p, nullptr);
    p->CheckBox1()->setChecked(true);
    waitForPass(w);

    // Another picture of the same size arrives (a reload): the old copy must not cover it.
    QImage blue(120, 80, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 200));
    w.Skin_Canvas()->setBackGround(Picture(blue));
    p->CheckBox1()->setChecked(false);
    EXPECT_EQ(picture(w), blue);
    // The new picture is the one restored from now on.
    p->CheckBox1()->setChecked(true);
    waitForPass(w);
    EXPECT_NE(picture(w), blue);
    p->CheckBox1()->setChecked(false);
    EXPECT_EQ(picture(w), blue);

    // A picture of another size, or none at all: nothing is drawn.
    QImage small(40, 40, QImage::Format_RGB32);
    small.fill(QColor(10, 20, 30));
    w.Skin_Canvas()->setBackGround(Picture(small));
    p->RadioButton1()->setChecked(true);
    p->close();
    EXPECT_EQ(picture(w), small);
    p = PictureHighlight_Window::Shared(w);
    ASSERT_NE(p, nullptr);
    w.Skin_Canvas()->setBackGround(Picture());
    p->CheckBox1()->setChecked(true);
    waitForPass(w);
    p->CheckBox1()->setChecked(false);
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());

    // A choice made during a pass stops it before the picture goes back: no green survives.
    w.Skin_Canvas()->setBackGround(Picture(blue));
    p->CheckBox1()->setChecked(true);
    ASSERT_TRUE(w.PictureHighLighter()->IsRunning());
    p->CheckBox1()->setChecked(false);
    EXPECT_FALSE(w.PictureHighLighter()->IsRunning());
    QTest::qWait(50);
    EXPECT_EQ(picture(w), blue);
}

// The highlighter ticked over a published skin, then the text edited: a click on an overlay
// selects the lines of the element it was drawn for, where they stand now, and the grid shows
// that element; an overlay whose element is gone selects nothing.
class HighlightThenEditTest : public SkinWindowFixture
{
protected:
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        Module1::HighlightOption.clear();
        // The clock moves on between clicks only as the test says: no two make a double click.
        Ticks::setSource([this] { return now; });
    }
    void TearDown() override
    {
        SkinWindowFixture::TearDown();
        Module1::HighlightOption.clear();
        Ticks::setSource({});
    }

    // Ticks "Highlight the Picture" on a new palette; the pass runs on.
    PictureHighlight_Window* tick()
    {
        PictureHighlight_Window* p = PictureHighlight_Window::Shared(*window);
        EXPECT_NE(p, nullptr);
        if (p)
            QTest::mouseClick(p->CheckBox1(), Qt::LeftButton);
        return p;
    }

    // The whole text selected and the given one put over it, as the edit tables start each edit.
    void putBackText(const QString& text)
    {
        CodeEditField& e = editor();
        e.setSelStart(0);
        e.setSelLength(e.TextLength());
        e.setSelText(text);
        ASSERT_EQ(e.Text(), text);
    }

    // A whole pass over every element, then the palette closed with Escape: its overlays.
    std::vector<std::shared_ptr<DisplayObjectInvisible>> highlightAndClose()
    {
        PictureHighlight_Window* p = tick();
        if (!p)
            return {};
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->PictureHighLighter()->IsRunning(); }, 30000));
        QTest::keyClick(p, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PictureHighlight_Window::Existing(), nullptr);
        return targets();
    }

    std::vector<std::shared_ptr<DisplayObjectInvisible>> targets() const
    {
        std::vector<std::shared_ptr<DisplayObjectInvisible>> found;
        for (const auto& object : window->Skin_Canvas()->DisplayObjects)
            if (auto target = std::dynamic_pointer_cast<DisplayObjectInvisible>(object))
                found.push_back(target);
        return found;
    }

    // A press at a point of the picture, scrolled into view first, the pointer moved by `by`
    // picture pixels with the button held, and released, as a hand does it.
    void press(QPoint at, QPoint by = QPoint())
    {
        PanView& canvas = *window->Skin_Canvas();
        const auto scrolled = [](int to, int picture, int shown) {
            return std::clamp(to - shown / 2, 0, std::max(picture - shown, 0));
        };
        canvas.setScrollDeltaX(scrolled(int(at.x() * canvas.Unit()),
                                        int(canvas.BackGround().width() * canvas.Unit()), canvas.width()));
        canvas.setScrollDeltaY(scrolled(int(at.y() * canvas.Unit()),
                                        int(canvas.BackGround().height() * canvas.Unit()), canvas.height()));
        const auto shown = [&canvas](QPoint p) {
            return QPoint(int(p.x() * canvas.Unit()) - canvas.scrollDeltaX(),
                          int(p.y() * canvas.Unit()) - canvas.scrollDeltaY());
        };
        const QPoint from = shown(at);
        const QPoint to = shown(at + by);
        ASSERT_TRUE(canvas.rect().contains(from) && canvas.rect().contains(to)) << at.x() << "," << at.y();
        now += 5000;
        if (by.isNull()) {
            QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, from);
        } else {
            QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(&canvas, from + (to - from) * step / 4);
            QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, to);
        }
        settle();
    }

    // What the user sees after a press: the editor's selection and first line shown, the
    // canvas's rectangle.
    QString seen()
    {
        CodeEditField& e = editor();
        const PanView& canvas = *window->Skin_Canvas();
        const std::shared_ptr<PictureSelection> s = canvas.Selection();
        return QStringLiteral("text %1+%2 from line %3, rectangle %4")
            .arg(e.SelStart())
            .arg(e.SelLength())
            .arg(e.ScrollPosition())
            .arg(s ? s->SelectionText() + (canvas.Selected ? QStringLiteral(" selected") : QString())
                   : QStringLiteral("none"));
    }

    // A click on each point, then a drag from it, each from the top of the text with nothing
    // selected: what the user sees after each.
    QStringList pressEach(const std::vector<QPoint>& points)
    {
        QStringList outcomes;
        for (const QPoint& at : points) {
            for (const QPoint by : {QPoint(), QPoint(24, 16)}) {
                editor().changeSelection(0, 0, false);
                editor().setScrollPosition(0);
                press(at, by);
                outcomes << QStringLiteral("%1 at %2,%3: ")
                                    .arg(by.isNull() ? QStringLiteral("click") : QStringLiteral("drag"))
                                    .arg(at.x())
                                    .arg(at.y()) +
                                seen();
            }
        }
        return outcomes;
    }

    static QPoint middle(const QRect& r) { return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2); }
    static QRect place(const DisplayObjectInvisible& target)
    {
        return QRect(target.X, target.Y, target.Width, target.Height);
    }

    // A press and release in the middle of a target, scrolled into view first, as a hand clicks it.
    void click(const DisplayObjectInvisible& target)
    {
        PanView& canvas = *window->Skin_Canvas();
        const QPoint middle(target.X + target.Width / 2, target.Y + target.Height / 2);
        const auto scrolled = [](int at, int picture, int shown) {
            return std::clamp(at - shown / 2, 0, std::max(picture - shown, 0));
        };
        canvas.setScrollDeltaX(scrolled(int(middle.x() * canvas.Unit()),
                                        int(canvas.BackGround().width() * canvas.Unit()), canvas.width()));
        canvas.setScrollDeltaY(scrolled(int(middle.y() * canvas.Unit()),
                                        int(canvas.BackGround().height() * canvas.Unit()), canvas.height()));
        const QPoint at(int(middle.x() * canvas.Unit()) - canvas.scrollDeltaX(),
                        int(middle.y() * canvas.Unit()) - canvas.scrollDeltaY());
        ASSERT_TRUE(canvas.rect().contains(at)) << target.X << "," << target.Y;
        now += 5000;
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }

    // The element the selection holds as the grid shows it: its type and its place.
    QString gridShows()
    {
        return value(QStringLiteral("Type.Type")).toLower() + QLatin1Char(' ') + value(QStringLiteral("x")) +
               QLatin1Char(',') + value(QStringLiteral("y")) + QLatin1Char(' ') +
               value(QStringLiteral("width")) + QLatin1Char('x') + value(QStringLiteral("height"));
    }

    // The same, read from the element's own text.
    static QString written(const QString& element)
    {
        const auto attribute = [&element](const char* tag, const char* name) {
            const QRegularExpression re(
                QStringLiteral("<%1\\b[^>]*\\s%2=\"([^\"]*)\"").arg(QLatin1String(tag), QLatin1String(name)));
            return re.match(element).captured(1);
        };
        const QString type =
            QRegularExpression(QStringLiteral("<(\\w+)")).match(element).captured(1).toLower();
        return type + QLatin1Char(' ') + attribute("pos", "x") + QLatin1Char(',') + attribute("pos", "y") +
               QLatin1Char(' ') + attribute("size", "width") + QLatin1Char('x') + attribute("size", "height");
    }

    qint64 now = 1'000'000;
};

TEST_F(HighlightThenEditTest, AClickOnAnOverlaySelectsItsElementWhereTheEditsLeftIt)
{
    const QString original = openSweptSkin(QStringLiteral("skin/published_skin.xml"));
    showActive();
    CodeEditField& e = editor();
    PictureHighlight_Window* p = PictureHighlight_Window::Shared(*window);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->CheckBox1(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->PictureHighLighter()->IsRunning(), 30000);
    std::vector<std::shared_ptr<DisplayObjectInvisible>> targets;
    for (const auto& object : window->Skin_Canvas()->DisplayObjects)
        if (auto target = std::dynamic_pointer_cast<DisplayObjectInvisible>(object))
            targets.push_back(target);
    ASSERT_GE(targets.size(), 6u);

    // Each overlay over the text as it was drawn: the element's lines, from the start of its start
    // tag's line to the end of its end tag's, and the grid showing it.
    struct Element
    {
        int start;
        QString lines;
    };
    std::vector<Element> drawnFor;
    for (const auto& target : targets) {
        e.changeSelection(0, 0, false);
        click(*target);
        const QString lines = e.SelText();
        ASSERT_TRUE(e.SelStart() == 0 || original.at(e.SelStart() - 1) == QLatin1Char('\n'));
        ASSERT_TRUE(lines.endsWith(QLatin1Char('\n'))) << lines.toStdString();
        EXPECT_EQ(gridShows().toStdString(), written(lines).toStdString());
        drawnFor.push_back({e.SelStart(), lines});
    }

    // Edits as the table gives them: the text from the start of `from` to the end of `to` (none:
    // nothing) is replaced by `typed`, then taken back by Undo, or taken back and done again.
    enum class Then { Stays, Undone, Redone };
    struct Edit
    {
        const char* what;
        const char* from;
        const char* to;
        const char* typed;
        Then then;
    };
    const char* const standalone = "            <button action=\"standalone_mode\"";
    const Edit edits[] = {
        {"two lines typed above every element", "    <panel name=\"battery\"", nullptr,
         "    <!-- moved down -->\n    <!-- by two lines -->\n", Then::Stays},
        {"an element above taken away", standalone, "            </button>\n", "", Then::Stays},
        {"an element taken away and given back", standalone, "            </button>\n", "", Then::Undone},
        {"a line added inside an element above", "                <text fontsize=\"14\"", nullptr,
         "                <down x=\"0\" y=\"200\"/>\n", Then::Stays},
        {"a line typed above, undone and done again", "    <slider action=\"pitch\"", nullptr,
         "    <!-- one more -->\n", Then::Redone},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // Each edit starts from the text the overlays were drawn over.
        ASSERT_NO_FATAL_FAILURE(putBackText(original));
        const int from = int(original.indexOf(QLatin1String(edit.from)));
        ASSERT_GE(from, 0);
        const int to =
            edit.to ? int(original.indexOf(QLatin1String(edit.to), from) + qstrlen(edit.to)) : from;
        ASSERT_GE(to, from);
        const QString typed = QString::fromLatin1(edit.typed);
        e.setSelStart(from);
        e.setSelLength(to - from);
        if (typed.isEmpty())
            QTest::keyClick(&e, Qt::Key_Delete);
        else
            e.setSelText(typed);
        if (edit.then != Then::Stays)
            window->_EditUndo_Action();
        if (edit.then == Then::Redone)
            window->_EditRedo_Action();
        QString expectedText = original;
        if (edit.then != Then::Undone)
            expectedText.replace(from, to - from, typed);
        ASSERT_EQ(e.Text().toStdString(), expectedText.toStdString());

        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(drawnFor[i].lines.toStdString());
            // Where the element's lines went: moved by an edit above them, changed by one inside
            // them, gone with an edit over them.
            int start = drawnFor[i].start;
            QString lines = drawnFor[i].lines;
            bool gone = false;
            if (edit.then != Then::Undone) {
                const int end = start + int(lines.size());
                if (to <= start) {
                    start += int(typed.size()) - (to - from);
                } else if (from > start && to < end) {
                    lines.replace(from - start, to - from, typed);
                } else if (from < end) {
                    gone = true;
                }
            }
            e.changeSelection(0, 0, false);
            click(*targets[i]);
            if (gone) {
                EXPECT_EQ(e.SelStart(), 0);
                EXPECT_EQ(e.SelLength(), 0);
                continue;
            }
            EXPECT_EQ(e.SelStart(), start);
            EXPECT_EQ(e.SelText().toStdString(), lines.toStdString());
            EXPECT_EQ(gridShows().toStdString(), written(lines).toStdString());
        }
    }
}

// A skin highlighted, then another document opened: nothing made from the first text acts on
// the second. Clicks and drags where the first skin's overlays lay give what they give in a
// session that opened only the second document, over the same picture; before the open, the
// same clicks still selected their elements, the palette closed.
TEST_F(HighlightThenEditTest, AnotherDocumentOpenedTakesNothingOfTheOverlaysOfTheOneBefore)
{
    const QString club =
        copyData(QStringLiteral("corpus/club_four_decks.xml"), docs(QStringLiteral("Club.xml")));
    const QString clubPicture = writeSkinPicture(docs(QStringLiteral("Club.png")), 1920, 1080);
    // The same skin and picture kept as a project, saved as the user saves one.
    const QString project = docs(QStringLiteral("ClubProject.vxproj"));
    open().OpenFile(club, true, false);
    host.queueFile(project);
    ASSERT_TRUE(window->SaveFile(QString(), true, QStringLiteral("Project")));

    struct Route
    {
        const char* what;
        // Opened with the palette open again and its pass not yet through the first text.
        bool duringPass;
        std::function<void()> open;
    };
    const Route routes[] = {
        {"another skin opened", false, [&] { window->OpenFile(club, true, false); }},
        {"a new skin, then its picture", false,
         [&] {
             window->Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
             window->Open_Picture(clubPicture, false);
         }},
        {"a project opened", false, [&] { window->OpenFile(project, true, false); }},
        {"another skin opened while a pass runs", true, [&] { window->OpenFile(club, true, false); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        openSweptSkin(QStringLiteral("skin/published_skin.xml"));
        showActive();
        CodeEditField& e = editor();
        std::vector<QPoint> points;
        const auto overlays = highlightAndClose();
        ASSERT_GE(overlays.size(), 6u);
        for (const auto& target : overlays) {
            SCOPED_TRACE(target->Y);
            const auto* lines = std::any_cast<TextSelection>(&target->Tag);
            ASSERT_TRUE(lines);
            QString element;
            for (int i = lines->StartLine; i <= lines->EndLine; ++i)
                element += e.GetLine(i);
            e.changeSelection(0, 0, false);
            click(*target);
            EXPECT_EQ(e.SelStart(), e.CharPosAtLineNum(lines->StartLine));
            EXPECT_EQ(e.SelText().toStdString(), element.toStdString());
            points.push_back(middle(place(*target)));
        }
        if (route.duringPass) {
            // A new pass, opened and ticked again, that has made its first overlays.
            tick();
            while (targets().size() < 2 && window->PictureHighLighter()->IsRunning())
                QCoreApplication::processEvents();
            ASSERT_TRUE(window->PictureHighLighter()->IsRunning());
        }
        route.open();
        QTRY_VERIFY_WITH_TIMEOUT(!window->PictureHighLighter()->IsRunning(), 30000);
        const QStringList after = pressEach(points);
        const QImage shown = window->Skin_Canvas()->BackGround().image();
        const QString text = e.Text();

        // The second document alone, in a session of its own.
        open();
        showActive();
        route.open();
        EXPECT_EQ(editor().Text(), text);
        EXPECT_TRUE(window->Skin_Canvas()->BackGround().image() == shown) << "another picture shown";
        EXPECT_EQ(pressEach(points).join(QLatin1Char('\n')).toStdString(),
                  after.join(QLatin1Char('\n')).toStdString());
    }
}

// Overlays over a text whose elements were since taken away: where the overlay of an element
// that is gone lies, a click or a drag does what it does over overlays drawn afresh for the text
// as it stands, selecting the element below or drawing a rectangle; an element given back by
// Undo is selected again.
TEST_F(HighlightThenEditTest, AnOverlayWhoseElementIsGoneLetsThePressThrough)
{
    const QString original = openSweptSkin(QStringLiteral("skin/published_skin.xml"));
    showActive();
    CodeEditField& e = editor();

    enum class Then { Stays, ClickedAndUndone };
    struct Edit
    {
        const char* what;
        const char* from;
        const char* to;
        const char* typed;
        Then then;
    };
    const Edit edits[] = {
        {"the scratch wave over the video taken away", "    <scratchwave", "    </scratchwave>\n", "",
         Then::Stays},
        {"a button made a comment: the elements below it move up",
         "            <button action=\"standalone_mode\"", "            </button>\n",
         "            <!-- no standalone mode -->\n", Then::Stays},
        {"the scratch wave taken away, clicked, and given back", "    <scratchwave", "    </scratchwave>\n",
         "", Then::ClickedAndUndone},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        ASSERT_NO_FATAL_FAILURE(putBackText(original));
        const auto overlays = highlightAndClose();
        ASSERT_GE(overlays.size(), 6u);
        // Where each overlay lies, and where two of them overlap.
        std::vector<QPoint> points;
        for (size_t i = 0; i < overlays.size(); ++i) {
            points.push_back(middle(place(*overlays[i])));
            for (size_t j = 0; j < i; ++j)
                if (const QRect both = place(*overlays[i]) & place(*overlays[j]); !both.isEmpty())
                    points.push_back(middle(both));
        }
        ASSERT_GT(points.size(), overlays.size());

        const int from = int(original.indexOf(QLatin1String(edit.from)));
        ASSERT_GE(from, 0);
        const int to = int(original.indexOf(QLatin1String(edit.to), from) + qstrlen(edit.to));
        e.setSelStart(from);
        e.setSelLength(to - from);
        if (*edit.typed)
            e.setSelText(QString::fromLatin1(edit.typed));
        else
            QTest::keyClick(&e, Qt::Key_Delete);
        if (edit.then == Then::ClickedAndUndone) {
            for (const QPoint& at : points)
                press(at);
            window->_EditUndo_Action();
            ASSERT_EQ(e.Text(), original);
        }
        const QString edited = e.Text();
        const QStringList overOld = pressEach(points);

        // The same presses over overlays drawn for the text as it stands.
        ASSERT_EQ(e.Text(), edited);
        highlightAndClose();
        EXPECT_EQ(pressEach(points).join(QLatin1Char('\n')).toStdString(),
                  overOld.join(QLatin1Char('\n')).toStdString());
    }
}

// The palette left open with its box ticked and a panel row chosen, then the document replaced by
// another skin: by another file opened, by the other skin pasted over the whole text, by Undo
// back to the skin before. Once the new text is read, the palette shows what a palette opened
// afresh on it shows (its rows, its tick, its choice), and the canvas, grabbed, shows the clean
// picture: no area of the skin before stays painted. The same skin pasted over itself is an edit
// of that skin: the palette and its areas stay as they were.
TEST_F(HighlightThenEditTest, TheOpenPaletteFollowsTheDocumentToAnotherSkin)
{
    // The other skin has panels of its own (the first has none, and lists "NoPannels"), and the
    // same picture beside it: what stays painted is the palette's doing.
    const QString other = copyData(QStringLiteral("skin/real_skin.xml"), docs(QStringLiteral("Other.xml")));
    writeSkinPicture(docs(QStringLiteral("Other.png")), 1920, 1080);
    const QString otherText = TestFolders::readFile(other);
    ASSERT_TRUE(otherText.contains(QLatin1String("<pannel id=\"effects\"")));

    // What the palette shows, as the user reads it.
    const auto shows = [](const PictureHighlight_Window& p) {
        const QComboBox& menu = *p.Pannel_PopupMenu();
        QStringList rows;
        for (int i = 0; i < menu.count(); ++i)
            rows << menu.itemText(i);
        const char* choice = p.RadioButton1()->isChecked()   ? "all"
                             : p.RadioButton2()->isChecked() ? "no panel"
                             : p.RadioButton3()->isChecked() ? "panel"
                                                             : "none";
        return QStringLiteral("ticked %1, choice %2, panel menu %3 [%4] at \"%5\"")
            .arg(p.CheckBox1()->isChecked() ? QStringLiteral("yes") : QStringLiteral("no"),
                 QLatin1String(choice),
                 menu.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 rows.join(QStringLiteral(", ")), menu.currentText())
            .toStdString();
    };
    const auto grabbed = [this] { return window->Skin_Canvas()->grab().toImage(); };
    // The palette ticked, its last panel row chosen and "All Elements" clicked, the pass through.
    const auto highlight = [this] {
        PictureHighlight_Window* p = tick();
        ASSERT_NE(p, nullptr);
        QComboBox& menu = *p->Pannel_PopupMenu();
        ASSERT_GT(menu.count(), 0);
        menu.setCurrentIndex(menu.count() - 1);
        QTest::mouseClick(p->RadioButton1(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->PictureHighLighter()->IsRunning(); }, 30000));
    };
    // The text pasted over the whole text with the editor's keys.
    const auto pasteOverAll = [this](const QString& text) {
        host.clipboard = text;
        QTest::keyClick(&editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    };
    // Waits until the document has read the text, as it does a second after an edit.
    const auto waitUntilRead = [](const QSignalSpy& read) {
        return QTest::qWaitFor([&read] { return read.count() > 0; }, 10000);
    };

    enum class Palette { Afresh, AsItWas };
    struct Route
    {
        const char* what;
        std::function<void()> replace;
        Palette then;
        // The skin the text holds afterwards.
        const QString* after;
        // The palette highlights the other skin, pasted over the first, and Undo replaces it.
        bool highlightPasted = false;
    };
    QString original;
    const Route routes[] = {
        {"another skin opened", [&] { window->OpenFile(other, true, false); }, Palette::Afresh, &otherText},
        {"another skin pasted over the whole text", [&] { pasteOverAll(otherText); }, Palette::Afresh,
         &otherText},
        {"Undo back from a pasted skin", [&] { QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier); },
         Palette::Afresh, &original, true},
        {"the same skin pasted over itself", [&] { pasteOverAll(original); }, Palette::AsItWas, &original},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        original = openSweptSkin(QStringLiteral("skin/published_skin.xml"));
        showActive();
        const QImage clean = grabbed();
        if (route.highlightPasted) {
            QSignalSpy read(&window->document(), &SkinDocument::scanned);
            pasteOverAll(otherText);
            ASSERT_EQ(editor().Text(), otherText);
            ASSERT_TRUE(waitUntilRead(read));
        }
        highlight();
        PictureHighlight_Window* p = PictureHighlight_Window::Existing();
        ASSERT_NE(p, nullptr);
        const std::string before = shows(*p);
        const QImage painted = grabbed();
        ASSERT_NE(painted, clean) << "the pass painted nothing";

        QSignalSpy read(&window->document(), &SkinDocument::scanned);
        route.replace();
        ASSERT_EQ(editor().Text().toStdString(), route.after->toStdString());
        ASSERT_TRUE(waitUntilRead(read));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->PictureHighLighter()->IsRunning(); }, 30000));
        ASSERT_EQ(PictureHighlight_Window::Existing(), p);
        const std::string shown = shows(*p);
        const QImage canvas = grabbed();

        if (route.then == Palette::AsItWas) {
            EXPECT_EQ(shown, before);
            EXPECT_TRUE(canvas == painted) << "the areas of the skin went";
            continue;
        }
        EXPECT_TRUE(canvas == clean) << "an area of the skin before stays painted";
        // A palette opened afresh on the same document.
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PictureHighlight_Window* fresh = PictureHighlight_Window::Shared(*window);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(shown, shows(*fresh));
        fresh->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
