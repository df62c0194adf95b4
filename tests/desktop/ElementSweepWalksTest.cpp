// The element sweep with a hand: on each corpus skin, a seeded sample of its elements and of their
// parts is selected with the X server's own keys (a click into the text, Ctrl+Home, Down to the
// first line, Shift+Down over the lines) and applied with a click on the ribbon. An element fills
// the grid with its type and its own place and shows its rectangle where it has a place; a part
// leaves the grid empty and Apply says why; no Apply changes a byte; and after every gesture the
// screen shows what the window holds. The elements are told by the corpus' own plain reading.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "skin/PictureSelection.h"
#include "support/SkinCorpus.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <iostream>
#include <random>

using namespace DesktopProgram;

namespace {
namespace sweepwalk {

constexpr int kElementsPerSkin = 6;
constexpr int kPartsPerSkin = 3;

class ElementSweepWalks : public DesktopWalk, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

} // namespace sweepwalk
} // namespace

using namespace sweepwalk;

TEST_P(ElementSweepWalks, SampledElementsAndPartsSelectedByKeys)
{
    const QString fixture = QString::fromStdString(GetParam());
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"), fixture,
                                             QStringLiteral("corpus"), QSize(1920, 1080));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    PanView& canvas = *w->Skin_Canvas();
    const QString original = editor.Text();
    const QList<SkinCorpus::Node> nodes = SkinCorpus::Read(original);

    // The sample: nodes whose own lines a user selects, elements and parts apart.
    QList<int> elements;
    QList<int> parts;
    for (int i = 0; i < nodes.size(); ++i) {
        const auto [from, to] = SkinCorpus::Selection(original, nodes.at(i));
        const bool wholeLines = from != nodes.at(i).start || to != nodes.at(i).end;
        if (!wholeLines)
            continue;
        if (SkinCorpus::IsElement(nodes, i))
            elements << i;
        else if (SkinCorpus::PartOf(nodes, i) >= 0)
            parts << i;
    }
    ASSERT_GE(elements.size(), kElementsPerSkin);
    ASSERT_GE(parts.size(), kPartsPerSkin);
    std::mt19937 random(20261216u + quint32(fixture.size()));
    std::shuffle(elements.begin(), elements.end(), random);
    std::shuffle(parts.begin(), parts.end(), random);
    QList<std::pair<int, bool>> walk;
    for (int k = 0; k < kElementsPerSkin; ++k)
        walk << std::make_pair(elements.at(k), true);
    for (int k = 0; k < kPartsPerSkin; ++k)
        walk.insert(1 + 2 * k, std::make_pair(parts.at(k), false));

    ScreenTruth::Watch screenTruth;
    const QString needsOne = Language::Lng(QStringLiteral("ApplyNeedsOneElement"));
    for (const auto& [index, element] : walk) {
        const SkinCorpus::Node& node = nodes.at(index);
        const auto [from, to] = SkinCorpus::Selection(original, node);
        const int first = editor.LineNumAtCharPos(from);
        const int count = int(original.mid(from, to - from).count(QLatin1Char('\n')));
        const std::string about =
            QStringLiteral("<%1> on lines %2-%3%4")
                .arg(node.name)
                .arg(first + 1)
                .arg(first + count)
                .arg(element ? QString()
                             : QStringLiteral(", a part of <%1>")
                                   .arg(nodes.at(SkinCorpus::PartOf(nodes, index)).name))
                .toStdString();
        SCOPED_TRACE(about);

        // The first line scrolled into view (as the wheel brings it), a click at its start, and
        // Shift+Down over the lines.
        if (w->AttrGrid()->ActiveCell())
            RealInput::key(Qt::Key_Escape);
        editor.setScrollPosition(std::max(0, first - 4));
        ASSERT_TRUE(waitFor(QStringLiteral("the line in view"), [&] {
            const QPoint at = pointAtCharacter(editor, from);
            return at.y() > 0 && at.y() < editor.height() - editor.TextHeight() * 2;
        }));
        RealInput::click(&editor, pointAtCharacter(editor, from));
        ASSERT_TRUE(waitFor(QStringLiteral("the caret at the line's start"),
                            [&] {
                                return QApplication::focusWidget() == &editor && editor.SelStart() == from &&
                                       editor.SelLength() == 0;
                            }))
            << "the caret at " << editor.SelStart() << " instead of " << from;
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier, count);
        ASSERT_TRUE(waitFor(QStringLiteral("the lines selected"),
                            [&] { return editor.SelStart() == from && editor.SelLength() == to - from; }))
            << editor.SelStart() << "+" << editor.SelLength() << " instead of " << from << "+" << to - from;

        if (element) {
            const bool typeShown = waitFor(QStringLiteral("the element's type in the grid"), [&] {
                return SkinCorpus::SameType(grid.CellValue(QStringLiteral("Type.Type"), false), node.name);
            });
            EXPECT_TRUE(typeShown) << "the grid shows the type \""
                                   << grid.CellValue(QStringLiteral("Type.Type"), false).toStdString()
                                   << "\"";
            const SkinCorpus::Place place = SkinCorpus::OwnPlace(nodes, index);
            const auto own = SkinCorpus::PlaceRows(place);
            for (const auto& [row, attribute] : own)
                if (typeShown && attribute)
                    EXPECT_EQ(grid.CellValue(row, false).toStdString(), attribute->value.toStdString())
                        << row.toStdString();
            if (typeShown && (place.x || place.y))
                EXPECT_TRUE(canvas.Selected) << "the canvas shows no rectangle";
        } else {
            EXPECT_TRUE(waitFor(QStringLiteral("the grid emptied"), [&] {
                return SkinCorpus::ValuesShown(grid).isEmpty();
            })) << SkinCorpus::ValuesShown(grid).join(QStringLiteral(", ")).toStdString();
        }

        ASSERT_TRUE(showRibbonTab(*w, 1));
        ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
        if (!element) {
            EXPECT_TRUE(waitFor(QStringLiteral("the reason in the status strip"),
                                [&] { return w->macBar()->PartText(1) == needsOne; }));
        }
        settle(200);
        ASSERT_EQ(editor.Text().toStdString(), original.toStdString()) << "Apply changed the text";
        ASSERT_FALSE(editor.CanUndo());
    }
    std::cout << "  " << fixture.toStdString() << ": " << walk.size() << " selections, "
              << screenTruth.checks() << " screens checked\n";
    screenshot(QStringLiteral("element-sweep-walk-%1").arg(fixture.section(QLatin1Char('/'), -1)));
}

// The corpus skins' paths, as the walks' parameters.
std::vector<std::string> corpusSkinNames()
{
    std::vector<std::string> names;
    for (const QString& skin : SkinCorpus::Skins())
        names.push_back(skin.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Corpus, ElementSweepWalks, ::testing::ValuesIn(corpusSkinNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             QString name = QString::fromStdString(info.param).section(QLatin1Char('/'), -1);
                             name.chop(4);
                             return name.toStdString();
                         });
