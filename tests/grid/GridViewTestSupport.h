#pragma once

#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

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
