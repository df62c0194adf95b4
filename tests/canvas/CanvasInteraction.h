#pragma once

#include "CanvasTestSupport.h"

#include "canvas/CanvasGlobals.h"
#include "platform/Ticks.h"
#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <QTest>

#include <array>
#include <vector>

// A skin canvas with a picture, a clock that stands still unless a test moves it, and a log
// of the SelChanged events it raises.
class CanvasInteraction : public ::testing::Test
{
protected:
    struct Change
    {
        int x1, y1, x2, y2;
        bool isNew;
        bool operator==(const Change& o) const
        {
            return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && isNew == o.isNew;
        }
    };

    std::unique_ptr<PanView> canvas;
    std::vector<Change> changes;
    qint64 now = 1'000'000;

    void SetUp() override { setUpCanvas(400, 300, 200, 150); }

    void setUpCanvas(int width, int height, int pictureWidth, int pictureHeight)
    {
        Ticks::setSource([this] { return now; });
        CanvasGlobals::StandardCursor = QCursor(Qt::CrossCursor);
        canvas = CanvasTest::makeCanvas(width, height);
        canvas->setBackGround(CanvasTest::makePicture(
            pictureWidth, pictureHeight, [](int x, int y) { return qRgb(x % 256, y % 256, 90); }));
        canvas->AllowRefresh = true;
        canvas->SelChanged = [this](int x1, int y1, int x2, int y2, bool isNew) {
            changes.push_back({x1, y1, x2, y2, isNew});
        };
    }

    void TearDown() override
    {
        if (canvas)
            CanvasTest::releaseModifiers(*canvas);
        Ticks::setSource({});
        CanvasGlobals::setKeyboardModifierSource({});
        CanvasGlobals::StandardCursor.reset();
        CanvasGlobals::Invert_MouseWheel = true;
    }

    // Lets the double-click interval pass, so the next release is a click of its own.
    void pause() { now += 5000; }

    // Press, move through the given points with the button held, release at the last one.
    void drag(QPoint from, std::vector<QPoint> through, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pause();
        QTest::mousePress(canvas.get(), Qt::LeftButton, modifiers, from);
        for (const QPoint& p : through)
            CanvasTest::moveTo(*canvas, p, Qt::LeftButton, modifiers);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, modifiers, through.empty() ? from : through.back());
    }

    void select(int x1, int y1, int x2, int y2)
    {
        PictureSelection& s = *canvas->Selection();
        s.X1 = x1;
        s.Y1 = y1;
        s.X2 = x2;
        s.Y2 = y2;
        canvas->Selected = true;
    }

    std::array<int, 4> corners() const
    {
        const PictureSelection& s = *canvas->Selection();
        return {s.X1, s.Y1, s.X2, s.Y2};
    }
};
