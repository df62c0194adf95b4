#include "platform/ModalInSight.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

// What the window system's change asked for after it is through.
void afterTheChange()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Minimised by the window system while it blocks the program (a window manager minimises the
// window it stands over with it), a modal dialog comes back at once, and so does its parent.
TEST(ModalInSightTest, AMinimisedModalDialogComesBackWithTheWindowItStandsOver)
{
    ModalInSight::install();
    ModalInSight::install();
    QWidget main;
    main.show();
    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_TRUE(ModalInSight::standsOver(dialog, main));
    EXPECT_TRUE(ModalInSight::standsOver(dialog, dialog));

    main.setWindowState(Qt::WindowMinimized);
    dialog.setWindowState(Qt::WindowMinimized);
    afterTheChange();
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(dialog.isVisible());

    // A maximised main window stays maximised.
    main.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    afterTheChange();
    EXPECT_EQ(main.windowState(), Qt::WindowMaximized);
    dialog.hide();
}

// Windows a modal dialog does not stand over, and any window while no modal dialog is open, stay
// minimised: the user minimised them and brings them back.
TEST(ModalInSightTest, OtherWindowsStayMinimised)
{
    ModalInSight::install();
    QWidget main;
    main.show();
    QWidget tool(&main, Qt::Tool);
    tool.show();
    tool.setWindowState(Qt::WindowMinimized);
    afterTheChange();
    EXPECT_TRUE(tool.isMinimized());

    QDialog question;
    question.setModal(true);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    EXPECT_FALSE(ModalInSight::standsOver(question, main));
    main.setWindowState(Qt::WindowMinimized);
    afterTheChange();
    EXPECT_TRUE(main.isMinimized());
    question.hide();

    // A modeless dialog is no modal one.
    QDialog modeless(&main);
    modeless.show();
    modeless.setWindowState(Qt::WindowMinimized);
    afterTheChange();
    EXPECT_TRUE(modeless.isMinimized());
}
