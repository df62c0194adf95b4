#include "main_window/MainWindowTestSupport.h"

#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "platform/CooperativeThread.h"
#include "skin/TextSelection.h"
#include "tools/PictureHighlight_Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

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

} // namespace
