#pragma once

#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"

#include "editor/CodeEditField.h"
#include "element/ElementText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

// The window with the element lists read and the text indented by the given unit, for the tests
// that open a skin, select its elements and write them back through the grid.
class SkinWindowFixture : public MainWindowFixture
{
protected:
    explicit SkinWindowFixture(QString indentation = QStringLiteral("  "))
        : indentation(std::move(indentation))
    {
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(PPTListModule::Open());
        // As the program's start-up sets it.
        Indent::indentation = indentation;
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ASSERT_TRUE(PPTListModule::Open());
    }

    // A new document as made from nothing: version 700, two decks.
    void makeNewDocuments()
    {
        prepareDocument = [](SkinDocument& document) {
            document.SkinVersion = QStringLiteral("700");
            document.nbdecks = 2;
        };
    }

    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // The skin and its picture side by side, opened as the user would.
    MainWindow& openSkin(const char* fixture)
    {
        const QString skin = copyData(QLatin1String(fixture), docs(QStringLiteral("Skin.xml")));
        writeSkinPicture(docs(QStringLiteral("Skin.png")), 1600, 1000);
        MainWindow& w = open();
        w.OpenFile(skin, true, false);
        EXPECT_FALSE(w.Skin_Canvas()->BackGround().isNull());
        return w;
    }

    // A skin of tests/data beside a picture of 1920 x 1080, opened as the user would, for the
    // sweeps over every element: the text as the editor read it.
    QString openSweptSkin(const QString& skin)
    {
        const QString path = copyData(skin, docs(QStringLiteral("Skin.xml")));
        writeSkinPicture(docs(QStringLiteral("Skin.png")), 1920, 1080);
        open().OpenFile(path, true, false);
        return editor().Text();
    }

    AttrGridBox& grid() { return window->GetAttrGrid(); }
    QString value(const QString& row) { return grid().CellValue(row, false); }
    void set(const QString& row, const QString& text) { grid().setCellValue(row, false, text); }
    CodeEditField& editor() { return *window->Skin_EditField(); }

    // Lets the property timer run, as it does after any change of the selection or the rectangle.
    void settle() { window->PropertyTimer_Action(); }

    // A rectangle laid on the canvas as a drag draws one, from `place`'s top-left pixel to its
    // bottom-right one; the drawn selection.
    std::shared_ptr<PictureSelection> layRectangle(const QRect& place)
    {
        PanView& canvas = *window->Skin_Canvas();
        auto drawn = std::make_shared<PictureSelection>();
        drawn->X1 = place.left();
        drawn->Y1 = place.top();
        drawn->X2 = place.right();
        drawn->Y2 = place.bottom();
        canvas.setSelection(drawn);
        canvas.Selected = true;
        canvas.setSelectionChange(true);
        return drawn;
    }

    // Selects from..to as a drag over the text does, and lets the property timer run.
    void selectRange(int from, int to)
    {
        editor().setSelStart(from);
        editor().setSelLength(to - from);
        window->Skin_EditField_SelChanged(0, 0, to - from);
        settle();
    }
    // Selects the whole element that starts with start (its lines, as a drag over them does).
    int select(const QString& start)
    {
        const QString text = editor().Text();
        const int at = static_cast<int>(text.indexOf(start));
        EXPECT_GE(at, 0) << start.toStdString();
        const std::optional<ElementText::Node> node = ElementText::Read(text, at);
        EXPECT_TRUE(node.has_value()) << start.toStdString();
        selectRange(at, node ? node->end : at);
        return at;
    }
    // A value typed into the grid and committed with Return.
    void type(const QString& row, const QString& v)
    {
        grid().setCellValue(row, true, v);
        settle();
    }
    // A type chosen in the grid's Type list, which a click on the row's cell opens: the list
    // offers the element types and the user picks one of them.
    void chooseType(const QString& chosen)
    {
        const int row = rowOf(QStringLiteral("Type.Type"));
        ASSERT_GE(row, 0) << "no Type row";
        const qsizetype asked = host.menus.size();
        host.queueMenu(chosen);
        window->AttrGrid()->handleCellClick(row, 1, 5, 5, QString());
        ASSERT_EQ(host.menus.size(), asked + 1) << "no Type list opened";
        QStringList offered;
        for (const MenuEntry& entry : host.menus.last())
            offered << entry.tag;
        ASSERT_TRUE(offered.contains(chosen, Qt::CaseInsensitive))
            << offered.join(QLatin1Char(' ')).toStdString();
        settle();
    }
    // The ribbon's Apply, and the property timer after it.
    void apply()
    {
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        settle();
    }

    // The type's template with every value emptied, as for an element without attributes.
    void emptyGrid(const QString& type)
    {
        window->LoadAttrGrid(type);
        window->LoadElementXML(QLatin1Char('<') + type + QStringLiteral("/>"));
    }

    QString built() { return window->BuildElementXML()->toString(-1); }

    // The grid's row that shows the line of the given full name ("Position.Y"), or -1.
    int rowOf(const QString& name)
    {
        for (int i = 0; i < grid().ListCount(); ++i)
            if (const AttrGridBox::LinePtr line = grid().GetLine(grid().TrueRow(i, true)))
                if (!line->isHeader && line->FullName().compare(name, Qt::CaseInsensitive) == 0)
                    return i;
        return -1;
    }

    // The row's cell opened, its text selected whole, typed over and ended with Return.
    void typeIntoCell(const QString& name, const QString& typed)
    {
        AttrGridView& view = *window->AttrGrid();
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view.EditCell(row, 1);
        ASSERT_TRUE(view.ActiveCell());
        view.ActiveCell()->selectAll();
        QTest::keyClicks(view.ActiveCell(), typed);
        QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
        settle();
    }

    // The text with the first was at or after from replaced by is.
    static QString replaced(QString text, int from, const QString& was, const QString& is)
    {
        const int at = static_cast<int>(text.indexOf(was, from));
        EXPECT_GE(at, 0) << was.toStdString();
        if (at >= 0)
            text.replace(at, static_cast<int>(was.size()), is);
        return text;
    }

    const QString indentation;
};
