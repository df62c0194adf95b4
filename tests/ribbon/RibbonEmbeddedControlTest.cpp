/*
 * Checks how a wrapped Qt widget is shown, hidden, placed, painted and written out as XML by the
 * ribbon parts that hold it. Each test builds a window with a red control and wraps that control,
 * then drives the wrapper directly, through a button or through a tab. Drawing goes to an
 * off-screen image, so a test can compare both the widget's own position and hidden flag and the
 * colour of a pixel. Simulate selects a button's mode and therefore comes before the Draw that
 * relies on it.
 */
#include "ribbon/RibbonEmbeddedControl.h"
#include "platform/Graphics.h"
#include "platform/XmlNode.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <memory>

namespace {

// A window (never shown) holding one red 40 x 20 control.
struct Window
{
    QWidget window;
    QWidget* control = nullptr;
    Window()
    {
        window.resize(400, 200);
        // The window owns the control and deletes it. As the child of a window that is never
        // shown, the control is not visible yet not hidden either, so the tests ask isHidden;
        // isVisible would be false throughout.
        control = new QWidget(&window);
        control->setObjectName(QStringLiteral("ZoomLabel"));
        control->setGeometry(0, 0, 40, 20);
        // Without this a plain child widget paints no background, and the pixel checks would find
        // no red.
        control->setAutoFillBackground(true);
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, Qt::red);
        control->setPalette(palette);
    }
};

std::shared_ptr<RibbonButton> holder(const std::shared_ptr<RibbonEmbeddedControl>& control)
{
    auto b = std::make_shared<RibbonButton>(QStringLiteral("Zoom"), QString(), Picture(), Picture(), 60,
                                            false, false, true, true, QString(), Picture());
    b->EmbeddedControl = control;
    b->SetStyle(3);
    return b;
}

QImage surface()
{
    QImage image(200, 120, QImage::Format_ARGB32);
    // Opaque light grey, so a red pixel can only come from drawing the control.
    image.fill(0xFFEEEEEEu);
    return image;
}

} // namespace

TEST(RibbonEmbeddedControlTest, VisibleFollowsTheStateWhenWrapped)
{
    Window w;
    RibbonEmbeddedControl shown(w.control, -1, -1);
    EXPECT_TRUE(shown.Visible());
    shown.setVisible(false);
    EXPECT_TRUE(w.control->isHidden());
    shown.setVisible(true);
    EXPECT_FALSE(w.control->isHidden());

    // Hidden before it is wrapped: the second wrapper keeps that state, and even setVisible(true)
    // must not bring the control back.
    w.control->hide();
    RibbonEmbeddedControl hidden(w.control, -1, -1);
    hidden.setVisible(true);
    EXPECT_TRUE(w.control->isHidden());
    EXPECT_FALSE(hidden.Visible());
}

TEST(RibbonEmbeddedControlTest, ButtonPlacesShowsAndPaintsItsControl)
{
    Window w;
    auto wrapper = std::make_shared<RibbonEmbeddedControl>(w.control, -1, -1);
    auto b = holder(wrapper);
    QImage image = surface();

    b->Simulate(0);
    {
        Graphics g(&image);
        // The result is the button's width, 60, which leaves (60 - 40) / 2 = 10 on either side of
        // the control.
        EXPECT_EQ(b->Draw(g, 10, 5, 100, 50, true), 60);
    }
    // Centred on the button and in the icon band: (100 + 10 + 10, 50 + 5 + 6 + 3).
    EXPECT_EQ(w.control->pos(), QPoint(120, 64));
    EXPECT_FALSE(w.control->isHidden());
    // The image leaves out the 100, 50 offset that the widget's position includes: the picture
    // starts at 20, 14 and the sample lies 5 pixels inside it. The mask drops alpha.
    EXPECT_EQ(image.pixel(20 + 5, 14 + 5) & 0xFFFFFFu, 0xFF0000u);

    // Small mode hides it.
    b->Simulate(1);
    {
        Graphics g(&image);
        b->Draw(g, 10, 5, 100, 50, true);
    }
    EXPECT_TRUE(w.control->isHidden());

    // Pop-up mode parks it out of sight and paints its picture.
    QImage popup = surface();
    b->Simulate(3);
    {
        Graphics g(&popup);
        b->Draw(g, 10, 5, 100, 50, true);
    }
    EXPECT_EQ(w.control->pos(), QPoint(-1000, -1000));
    // A fresh image is used because this is the same point, 25, 19, that the first drawing already
    // turned red.
    EXPECT_EQ(popup.pixel(10 + 10 + 5, 5 + 9 + 5) & 0xFFFFFFu, 0xFF0000u);

    // A section hides it when asked to.
    b->Simulate(0);
    {
        Graphics g(&image);
        // Drawing in mode 0 again shows the control, so the section has something to hide.
        b->Draw(g, 10, 5, 100, 50, true);
    }
    RibbonSection section(QStringLiteral("S"), QString(), 0, false, 0, Picture(), true, true, QString(),
                          Picture());
    section.Buttons = {b};
    section.ClearAllStates(true, false);
    EXPECT_FALSE(w.control->isHidden());
    section.ClearAllStates(true, true);
    EXPECT_TRUE(w.control->isHidden());
}

TEST(RibbonEmbeddedControlTest, TabShowsItsControlsOnlyWithSections)
{
    Window w;
    auto wrapper = std::make_shared<RibbonEmbeddedControl>(w.control, 10, 5);
    wrapper->FixedPosition = true;
    RibbonTab empty(QStringLiteral("T"), QString(), true, Picture(), QString());
    empty.EmbeddedControls = {wrapper};
    w.control->move(0, 0);
    QImage image = surface();
    {
        Graphics g(&image);
        // With no sections the tab must leave the control where it was put.
        empty.Draw(g, 0, 24, 0, 0, 192, 0, false);
    }
    EXPECT_EQ(w.control->pos(), QPoint(0, 0));

    RibbonTab tab(QStringLiteral("T"), QString(), true, Picture(), QString());
    tab.Sections = {std::make_shared<RibbonSection>(QStringLiteral("S"), QString(), 0, false, 0, Picture(),
                                                    true, true, QString(), Picture())};
    tab.EmbeddedControls = {wrapper};
    tab.SetStyle(3, false);
    // Hides the control first, so that finding it shown afterwards proves Draw did it.
    tab.ClearAllStates(false);
    EXPECT_TRUE(w.control->isHidden());
    {
        Graphics g(&image);
        tab.Draw(g, 0, 24, 0, 0, 192, 0, false);
    }
    EXPECT_FALSE(w.control->isHidden());
    // With FixedPosition the given left and top are used as they are, without centring.
    EXPECT_EQ(w.control->pos(), QPoint(10, 5));
    EXPECT_EQ(image.pixel(15, 10) & 0xFFFFFFu, 0xFF0000u);
}

TEST(RibbonEmbeddedControlTest, DefinitionElement)
{
    Window w;
    auto wrapper = std::make_shared<RibbonEmbeddedControl>(w.control, 10, 5);
    auto b = holder(wrapper);
    XmlNode section(XmlNode::Kind::Element, QStringLiteral("section"));
    b->appendToXMLNode(section, false, false);
    const XmlNode* e = section.child(0)->firstChild(QStringLiteral("embeddedcontrol"));
    // Stops the test here if the element is absent, since the lines below dereference the pointer.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->attribute("left"), "10");
    EXPECT_EQ(e->attribute("top"), "5");
    EXPECT_FALSE(e->hasAttribute("container"));
    // The element's text is the widget's object name, set in Window.
    EXPECT_EQ(e->innerText(), QStringLiteral("ZoomLabel"));
}
