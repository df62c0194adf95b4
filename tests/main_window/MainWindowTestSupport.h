#pragma once

#include "app/App.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/PanView.h"
#include "controls/Splitter.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsWriter.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

// A copy of a file of tests/data at the target path.
inline QString copyData(const QString& relative, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile::copy(TestFolders::dataFile(relative), target);
    return target;
}

// A skin picture with a few element-like shapes, so a screenshot shows where it landed.
inline QString writeSkinPicture(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 44, 52));
    QPainter painter(&image);
    for (int i = 0; i < 12; ++i) {
        painter.fillRect(10 + (i % 6) * 50, 100 * (1 + i / 6), 40, 20, QColor(200, 80 + i * 10, 60));
    }
    painter.fillRect(10, 300, 300, 20, QColor(90, 160, 220));
    painter.end();
    image.save(path);
    return path;
}

// Presses on a splitter's middle and drags it horizontally by dx, as the user does.
inline void dragSplitter(Splitter* splitter, int dx)
{
    const QPoint grip(splitter->width() / 2, splitter->height() / 2);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(dx, 0)),
                     QPointF(splitter->mapToGlobal(grip + QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grip + QPoint(dx, 0));
}

// The canvas between the splitters with its bars in their places, right of it and under it:
// a shown bar beside the canvas and as long as it, a hidden bar's place covered by the canvas.
inline ::testing::AssertionResult canvasJoinsItsBars(MainWindow& w)
{
    const QRect canvas = w.Skin_Canvas()->geometry();
    const QRect v = w.vScrollbar()->geometry();
    const QRect h = w.hScrollBar()->geometry();
    const bool vShown = !w.vScrollbar()->isHidden();
    const bool hShown = !w.hScrollBar()->isHidden();
    const auto text = [](const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    const int left = w.Splitter1()->geometry().right() + 2;
    const int right = vShown ? v.left() : v.right() + 1;
    const int bottom = hShown ? h.top() : h.bottom() + 1;
    if (canvas.left() != left || canvas.right() + 1 != right || canvas.bottom() + 1 != bottom ||
        v.left() + 18 != w.Splitter2()->x() || v.top() != canvas.top() || v.height() != canvas.height() ||
        h.left() != canvas.left() || h.width() != canvas.width() || h.top() != w.horizontalSB()->y())
        return ::testing::AssertionFailure()
               << "canvas " << text(canvas) << ", vScrollbar " << text(v) << (vShown ? " shown" : " hidden")
               << ", hScrollBar " << text(h) << (hShown ? " shown" : " hidden") << ", splitters at "
               << w.Splitter1()->x() << " and " << w.Splitter2()->x();
    return ::testing::AssertionSuccess();
}

// Saved only when VEXLOR_SCREENSHOT_DIR names a folder, for a person to look at.
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name);
}

// Fresh folders, a scripted host, the settings and language at their start values and a quit
// that only counts. The window is built by each test, hidden, at the design size.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::VersionNumber = QStringLiteral("3.1.4");
        App::OpenFile.clear();
        App::NotFiles.clear();
        App::QuitProgram = [this] { ++quits; };
        App::ClearQuitRequest();
        INI_Read_Write::ResetToStartValues();
        Language::ResetToStartValues();
        Language::SetMessages();
        Module1::mTitle.clear();
        Module1::ResetSettingsToStartValues();
        Module1::Copied_Selection.reset();
        Module1::ManualSelection = std::make_shared<PictureSelection>();
        host.onUnexpected = [](const QString& what) {
            ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
        };
    }

    void TearDown() override
    {
        window.reset();
        App::QuitProgram = nullptr;
        App::ClearQuitRequest();
        App::OpenFile.clear();
        App::NotFiles.clear();
        INI_Read_Write::ResetToStartValues();
        INI_Read_Write::SetTarget(nullptr);
    }

    MainWindow& build()
    {
        window = std::make_unique<MainWindow>();
        if (prepareDocument)
            prepareDocument(window->document());
        return *window;
    }

    // The window's document as the tests start it; set in SetUp.
    std::function<void(SkinDocument&)> prepareDocument;
    SkinDocument& document() { return window->document(); }

    // Builds the window and runs its opening; the welcome notice is answered.
    MainWindow& open()
    {
        build();
        host.setDefaultMessageAnswer(MessageAnswer::Action);
        window->Event_Open();
        host.setDefaultMessageAnswer(std::nullopt);
        return *window;
    }

    MainWindow& showActive()
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    static QString configPath() { return Folders::settingsFile(); }
    static void seed(const QString& text) { TestFolders::writeFile(configPath(), text); }
    // The one copy older versions kept in the application folder.
    static QString recoveryPath() { return RecoveryCopy::OldPath(); }
    // This program's own copy of a document's text.
    static QString ownCopy(const QString& document = QString()) { return RecoveryCopy::Path(document); }

    // The messages shown whose text is the given one.
    int shown(const QString& text) const
    {
        int count = 0;
        for (const MessageRequest& request : host.messages)
            count += request.message == text ? 1 : 0;
        return count;
    }

    TestFolders folders;
    ScriptedHost host;
    ScopedHost scoped{host};
    std::unique_ptr<MainWindow> window;
    int quits = 0;
};
