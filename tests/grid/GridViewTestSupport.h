#pragma once

#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <vector>

// A shown grid view with lines built in code.
struct GridView : ::testing::Test
{
    AttrGridView view;
    AttrGridBox& grid = view.grid();

    void SetUp() override
    {
        view.resize(300, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    AttrGridBox::LinePtr addHeader(const QString& name, bool visible = true, bool expanded = true)
    {
        auto line = std::make_shared<AttrGridLine>(name, name, visible, false, 0);
        line->expanded = expanded;
        grid.Lines.push_back(line);
        return line;
    }

    AttrGridBox::LinePtr addProperty(const QString& name, const AttrGridBox::LinePtr& parent, int type,
                                     const QString& value = QString(), bool visible = true)
    {
        auto line = std::make_shared<AttrGridLine>(name, name, visible, type);
        line->Parent = parent;
        line->Value = value;
        grid.Lines.push_back(line);
        return line;
    }

    int rowOf(const AttrGridBox::LinePtr& line) const
    {
        for (int i = 0; i < grid.LineCount(); ++i)
            if (grid.Lines[static_cast<size_t>(i)] == line)
                return grid.TrueRow(i, false);
        return -1;
    }

    QImage shot() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QRgb pixel(const QImage& image, int x, int y) const { return image.pixel(x, y) & 0xFFFFFFu; }
};

// A value change the grid reported.
struct Change
{
    int row;
    QString name;
    QString value;
};

// A grid view that records the value changes it reports.
struct RecordingGridView : GridView
{
    std::vector<Change> changes;

    void SetUp() override
    {
        GridView::SetUp();
        grid.CellValueChanged = [this](int row, int, const QString& name, const QString& value) {
            changes.push_back({row, name, value});
        };
    }
};

// A recording grid view whose menus, pickers and choosers answer from a scripted host: every
// answer is queued by the test, and all of them are used by its end.
struct ScriptedGridView : RecordingGridView
{
    ScriptedHost host;
    ScopedHost scoped{host};

    void SetUp() override
    {
        RecordingGridView::SetUp();
        host.onUnexpected = [](const QString& what) { ADD_FAILURE() << qPrintable(what); };
    }
    void TearDown() override { EXPECT_TRUE(host.allAnswersUsed()); }
};
