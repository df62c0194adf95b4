/*
 * Checks which rectangle of the skin picture the text of an element selects, and what the canvas,
 * the preview and the message bar show afterwards. The fixture lays a picture on the canvas whose
 * pixel colours encode their own coordinates, so a piece cut from it tells where it came from. The
 * element tests hand their text straight to SelectPosition. Most panel tests first put a whole
 * skin into the edit field, because panels are looked up there by id. The helpers rect and layers
 * read the outcome back from the canvas, as a QRect and as the list of placed panels.
 */
#include "MainWindowTestSupport.h"
#include "canvas/DisplaySkinElement.h"
#include "canvas/DisplaySkinPannel.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"

#include <QImage>
#include <QTimer>

namespace {

// The sample element: size 70 x 30, pos (100, 200), down relative (+0, +30), over absolute.
const QString kElement = QStringLiteral("<button action=\"play\">\n"
                                        "\t<size width=\"70\" height=\"30\"/>\n"
                                        "\t<pos x=\"100\" y=\"200\"/>\n"
                                        "\t<down x=\"+0\" y=\"+30\"/>\n"
                                        "\t<over x=\"300\" y=\"200\"/>\n"
                                        "</button>");

// A picture whose every pixel tells its own place: red = x, green = y (both mod 256).
Picture placePicture(int width, int height)
{
    // The new image's memory is uninitialised, so the loops below must set every pixel.
    QImage image(width, height, QImage::Format_ARGB32);
    // Blue holds the part of the place that red and green lose to the modulus: 16 per 256 columns
    // plus 1 per 256 rows. Pixel (169, 259) becomes red 169, green 3, blue 1. At 640 x 600 the row
    // part stays below 16, so no two pixels share a colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return Picture(image);
}

// Gives the element and panel tests a window with a known picture and one way to read the
// selection.
class MainWindowElementRectTest : public MainWindowFixture
{
protected:
    // Selected starts as false so that a test can see SelectPosition turn it on, and see that
    // PannelLayer leaves it off. The picture must be at least as large as the farthest place a
    // test reads; the panel with its down state at (300, 400) is well inside.
    MainWindow& window()
    {
        MainWindow& w = build();
        w.Skin_Canvas()->setBackGround(placePicture(640, 600));
        w.Skin_Canvas()->Selected = false;
        return w;
    }

    // Both corners belong to the selection, and QRect built from two points counts the same way:
    // 100 to 169 is 70 wide. Without a selection the result is a null QRect.
    static QRect rect(const MainWindow& w)
    {
        const auto s = w.Skin_Canvas()->Selection();
        return s ? QRect(QPoint(s->X1, s->Y1), QPoint(s->X2, s->Y2)) : QRect();
    }
};

// Table test of how size, pos and a state tag combine. The far corner is the near corner plus the
// size minus 1, so 200 with height 30 ends at 229. A leading sign makes a coordinate an offset
// from pos, and x and y are judged separately.
TEST_F(MainWindowElementRectTest, ElementAndStateRectanglesByExactTag)
{
    struct Case
    {
        const char* name;
        QString text;
        QString node;
        // Written as corner points, not as x, y, width, height, so the numbers match X1, Y1, X2
        // and Y2 directly.
        QRect expected; // corners X1, Y1 to X2, Y2
    };
    // The longer tag names stand before the shorter ones on purpose: a search for the bare word
    // "down" or "selected" would stop inside "downselected" and give its place. The down tag also
    // mixes an absolute x of 400 with a relative y, 200 + 30 = 230.
    const QString downSelectedFirst = QStringLiteral("<button>\n"
                                                     "<size width=\"70\" height=\"30\"/>\n"
                                                     "<pos x=\"100\" y=\"200\"/>\n"
                                                     "<downselected x=\"+0\" y=\"+60\"/>\n"
                                                     "<selected x=\"300\" y=\"260\"/>\n"
                                                     "<down x=\"400\" y=\"+30\"/>\n"
                                                     "</button>");
    // Only the line breaks go; the tabs stay, so the tags are still separated but no longer by
    // lines.
    const QString oneLine = QString(kElement).replace(QLatin1Char('\n'), QString());
    // Some expected values by hand: x="-5" against pos 100 gives 95, while y="100+20" has no
    // leading sign and is a sum of its own, 120. Without a size the far corner falls one before
    // the near one, (9, 19) for (10, 20), which QRect counts as width and height 0.
    const std::vector<Case> cases = {
        {"pos", kElement, "pos", QRect(QPoint(100, 200), QPoint(169, 229))},
        {"Pos in capitals", kElement, "POS", QRect(QPoint(100, 200), QPoint(169, 229))},
        {"down relative", kElement, "down", QRect(QPoint(100, 230), QPoint(169, 259))},
        {"over absolute", kElement, "over", QRect(QPoint(300, 200), QPoint(369, 229))},
        {"absent node gives pos", kElement, "selected", QRect(QPoint(100, 200), QPoint(169, 229))},
        // The exact tag: "down" is not "downselected", "selected" is not inside it.
        {"down after downselected", downSelectedFirst, "down", QRect(QPoint(400, 230), QPoint(469, 259))},
        {"selected after downselected", downSelectedFirst, "selected",
         QRect(QPoint(300, 260), QPoint(369, 289))},
        {"downselected", downSelectedFirst, "downselected", QRect(QPoint(100, 260), QPoint(169, 289))},
        // On one line, the down state is still read from its own tag.
        {"one line", oneLine, "down", QRect(QPoint(100, 230), QPoint(169, 259))},
        // A relative pos is its own value, never added to itself.
        {"relative pos",
         QStringLiteral("<logo>\n<size width=\"10\" height=\"10\"/>\n<pos x=\"+5\" y=\"-3\"/>\n</logo>"),
         "pos", QRect(QPoint(5, -3), QPoint(14, 6))},
        {"arithmetic and minus",
         QStringLiteral("<b>\n<size width=\"10\" height=\"5\"/>\n<pos x=\"100\" y=\"20\"/>\n"
                        "<down x=\"-5\" y=\"100+20\"/>\n</b>"),
         "down", QRect(QPoint(95, 120), QPoint(104, 124))},
        // Absent attributes are 0, whatever stands at a fixed place of the text.
        {"absent y", QStringLiteral("<slider>\n<size width=\"4\" height=\"4\"/>\n<pos x=\"7\"/>\n</slider>"),
         "pos", QRect(QPoint(7, 0), QPoint(10, 3))},
        {"no size", QStringLiteral("<b>\n<pos x=\"10\" y=\"20\"/>\n</b>"), "pos",
         QRect(QPoint(10, 20), QPoint(9, 19))},
        // "x=" inside another attribute name is not x.
        {"max is not x",
         QStringLiteral("<b>\n<size width=\"4\" height=\"4\"/>\n<pos max=\"9\" x=\"1\" y=\"2\"/>\n</b>"),
         "pos", QRect(QPoint(1, 2), QPoint(4, 5))},
    };
    // One window serves the whole table, so each case also shows that nothing is left over from
    // the selection before it.
    MainWindow& w = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.SelectPosition(c.text, c.node, false);
        const auto s = w.Skin_Canvas()->Selection();
        // Stops here when there is no selection, because the next lines dereference it.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->X1, c.expected.left());
        EXPECT_EQ(s->Y1, c.expected.top());
        EXPECT_EQ(s->X2, c.expected.right());
        EXPECT_EQ(s->Y2, c.expected.bottom());
        EXPECT_TRUE(w.Skin_Canvas()->Selected);
    }
}

// Follows one SelectPosition call to its three effects: the SelChanged callback, the canvas's
// current selection index, and the preview picture cut from the skin.
TEST_F(MainWindowElementRectTest, SelectionIsAnnouncedRecordedAndPreviewed)
{
    MainWindow& w = window();
    std::vector<QRect> announced;
    w.Skin_Canvas()->SelChanged = [&](int x1, int y1, int x2, int y2, bool byUser) {
        // The selection comes from code, not from the mouse, and the callback must be able to tell
        // the two apart.
        EXPECT_FALSE(byUser);
        announced.emplace_back(QPoint(x1, y1), QPoint(x2, y2));
    };
    w.SelectPosition(kElement, QStringLiteral("down"), false);
    // One call announces the rectangle twice with the same values, so a handler has to bear being
    // called again for an unchanged selection.
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0], QRect(QPoint(100, 230), QPoint(169, 259)));
    EXPECT_EQ(announced[1], announced[0]);
    EXPECT_EQ(w.Skin_Canvas()->currentSelection() >= 0, true);

    ASSERT_EQ(w.Preview()->DisplayObjects.size(), 1u);
    auto element = std::dynamic_pointer_cast<DisplaySkinElement>(w.Preview()->DisplayObjects[0]);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->pPos.size(), QSize(70, 30));
    // The preview's first pixel is the skin picture's pixel at the rectangle's corner.
    EXPECT_EQ(element->pPos.image().pixelColor(0, 0), QColor(100, 230, 0));
    // The last pixel of the 70 x 30 piece is picture pixel (100 + 69, 230 + 29) = (169, 259).
    // Checking both ends catches a piece that is shifted, scaled or one pixel short.
    EXPECT_EQ(element->pPos.image().pixelColor(69, 29), QColor(169, 259 % 256, 1));

    // An element without size empties the preview.
    w.SelectPosition(QStringLiteral("<b>\n<pos x=\"1\" y=\"2\"/>\n</b>"), QStringLiteral("pos"), false);
    EXPECT_TRUE(w.Preview()->DisplayObjects.empty());
}

// The relative x="+1" has no pos to be added to. The call must then leave the earlier rectangle
// alone and put a message in the bar, even though y="2" could be used by itself.
TEST_F(MainWindowElementRectTest, RelativeStateWithoutPosIsReportedAndChangesNothing)
{
    MainWindow& w = window();
    w.SelectPosition(kElement, QStringLiteral("pos"), false);
    const QRect before = rect(w);
    w.SelectPosition(QStringLiteral("<b>\n<size width=\"5\" height=\"5\"/>\n<down x=\"+1\" y=\"2\"/>\n</b>"),
                     QStringLiteral("down"), false);
    EXPECT_EQ(rect(w), before);
    // The message is a translated text with a %Pos placeholder, so the expected string is built
    // from the language table and holds whatever language is loaded.
    const QString expected = QString(Language::Lng(QStringLiteral("NeedsAPosSelected")))
                                 .replace(QStringLiteral("%Pos"), QStringLiteral("<pos"));
    EXPECT_EQ(w.macBar()->PartText(1), expected);
}

// The width is derived from the height, not the other way round, and a height that is too small is
// raised first.
TEST_F(MainWindowElementRectTest, LogoSelectionKeepsTheLogoProportion)
{
    MainWindow& w = window();
    const float ratio = 4.116279f;
    w.LogoSelection(ratio); // no selection: nothing
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Height(), rect(w).height());

    w.SelectPosition(
        QStringLiteral("<logo>\n<size width=\"5\" height=\"10\"/>\n<pos x=\"0\" y=\"0\"/>\n</logo>"),
        QStringLiteral("pos"), false);
    w.LogoSelection(ratio);
    // Height 10 is raised to 17, and the width follows from the raised value: 17 x 4.116279 =
    // 69.98, cut down to 69, not rounded to 70. From the old height it would have been 41.
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Height(), 17);
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Width(), 69);
    w.SelectPosition(
        QStringLiteral("<logo>\n<size width=\"5\" height=\"43\"/>\n<pos x=\"0\" y=\"0\"/>\n</logo>"),
        QStringLiteral("pos"), false);
    w.LogoSelection(ratio);
    // A height of 43 needs no raising: 43 times the ratio is 177.
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Width(), 177);
}

// ---- Panel layers ----

const QString kPanels = QStringLiteral("<skin>\n"
                                       "<pannel id=\"deck\" group=\"g1\">\n"
                                       "\t<size width=\"40\" height=\"20\"/>\n"
                                       "\t<pos x=\"10\" y=\"20\"/>\n"
                                       "\t<down x=\"+0\" y=\"+120\"/>\n"
                                       "</pannel>\n"
                                       "<panel id=\"fx\" group=\"g1\">\n"
                                       "\t<size width=\"30\" height=\"10\"/>\n"
                                       "\t<pos x=\"10\" y=\"20\"/>\n"
                                       "\t<down x=\"300\" y=\"400\"/>\n"
                                       "</panel>\n"
                                       "<pannel id=\"knob\" group=\"g2\" pannel=\"deck\">\n"
                                       "\t<size width=\"5\" height=\"5\"/>\n"
                                       "\t<pos x=\"12\" y=\"22\"/>\n"
                                       "\t<down x=\"500\" y=\"500\"/>\n"
                                       "</pannel>\n"
                                       "<pannel id=\"a\" group=\"ga\" pannel=\"b\">\n"
                                       "\t<size width=\"5\" height=\"5\"/>\n\t<pos x=\"1\" y=\"1\"/>\n"
                                       "\t<down x=\"1\" y=\"1\"/>\n</pannel>\n"
                                       "<pannel id=\"b\" group=\"gb\" pannel=\"a\">\n"
                                       "\t<size width=\"5\" height=\"5\"/>\n\t<pos x=\"2\" y=\"2\"/>\n"
                                       "\t<down x=\"2\" y=\"2\"/>\n</pannel>\n"
                                       "<pannel id=\"self\" group=\"gs\" pannel=\"self\">\n"
                                       "\t<size width=\"5\" height=\"5\"/>\n\t<pos x=\"3\" y=\"3\"/>\n"
                                       "\t<down x=\"3\" y=\"3\"/>\n</pannel>\n"
                                       "<pannel id=\"open\">\n</skin>");

// Lists the panels at the top level of the canvas in drawing-list order, leaving out objects of
// other types. Panels nested in another one are not listed; they are reached through Child.
std::vector<std::shared_ptr<DisplaySkinPannel>> layers(const MainWindow& w)
{
    std::vector<std::shared_ptr<DisplaySkinPannel>> result;
    for (const auto& object : w.Skin_Canvas()->DisplayObjects)
        if (auto panel = std::dynamic_pointer_cast<DisplaySkinPannel>(object))
            result.push_back(panel);
    return result;
}

// The id is matched without regard to case, and the returned text runs from the opening tag to the
// end tag of the same spelling. An unknown id gives an empty string, and so does the panel "open",
// which has no end tag; it stands last in the skin so that no later end tag can be taken for its
// own.
TEST_F(MainWindowElementRectTest, SearchPannelFindsEitherSpellingUpToItsEndTag)
{
    MainWindow& w = window();
    w.Skin_EditField()->setText(kPanels);
    EXPECT_TRUE(w.SearchPannel(QStringLiteral("DECK")).startsWith(QLatin1String("<pannel id=\"deck\"")));
    EXPECT_TRUE(w.SearchPannel(QStringLiteral("deck")).endsWith(QLatin1String("</pannel>")));
    EXPECT_TRUE(w.SearchPannel(QStringLiteral("fx")).endsWith(QLatin1String("</panel>")));
    EXPECT_EQ(w.SearchPannel(QStringLiteral("fx")).count(Module1::RC), 4);
    EXPECT_EQ(w.SearchPannel(QStringLiteral("nothing")), QString());
    EXPECT_EQ(w.SearchPannel(QStringLiteral("open")), QString());
}

// Walks through the life of one layer: placed, asked for again, given a child, then replaced. The
// layer lies at the panel's pos but shows the picture from its down place, here (10 + 0, 20 +
// 120).
TEST_F(MainWindowElementRectTest, PanelLayerIsCutAtTheDownPositionAndReplacesItsGroup)
{
    MainWindow& w = window();
    w.Skin_EditField()->setText(kPanels);
    w.PannelLayer(QStringLiteral("deck"));
    auto placed = layers(w);
    ASSERT_EQ(placed.size(), 1u);
    // This is a reference into placed, so it must not be used once placed is filled again further
    // down.
    const auto& deck = placed[0];
    EXPECT_EQ(deck->Name, QStringLiteral("deck"));
    EXPECT_EQ(deck->Group, QStringLiteral("g1"));
    EXPECT_EQ(QRect(deck->X, deck->Y, deck->Width, deck->Height), QRect(10, 20, 40, 20));
    EXPECT_EQ(deck->HelpTag, QStringLiteral("Pannel: deck"));
    // Pixel (0, 0) of the layer is the picture's pixel at the down position (10, 140).
    EXPECT_EQ(deck->Pic.image().pixelColor(0, 0), w.Skin_Canvas()->BackGround().image().pixelColor(10, 140));
    EXPECT_EQ(rect(w), QRect(10, 20, 40, 20));
    EXPECT_FALSE(w.Skin_Canvas()->Selected);
    EXPECT_TRUE(w.Skin_Redraw_Timer()->isActive());

    // The same panel again adds nothing and does not ask for a repaint.
    w.Skin_Redraw_Timer()->stop();
    // The timer was stopped by hand just before, so finding it idle afterwards proves that this
    // call did not start it.
    w.PannelLayer(QStringLiteral("deck"));
    EXPECT_EQ(layers(w).size(), 1u);
    EXPECT_FALSE(w.Skin_Redraw_Timer()->isActive());

    // A child of another group is drawn inside its parent.
    w.PannelLayer(QStringLiteral("knob"));
    placed = layers(w);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(placed[0]->Child.size(), 1u);
    // The link must hold in both directions: the parent lists the child, and the child names the
    // same parent object.
    EXPECT_EQ(placed[0]->Child[0]->Parent(), placed[0]);
    EXPECT_EQ(std::static_pointer_cast<DisplaySkinPannel>(placed[0]->Child[0])->Name, QStringLiteral("knob"));

    // A panel of the same group ("<panel" spelling) takes the place of the first.
    w.PannelLayer(QStringLiteral("fx"));
    placed = layers(w);
    // The groups decide this: fx and deck both carry g1, so the count stays at one and the knob
    // inside deck leaves the top level with it.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->Name, QStringLiteral("fx"));
    EXPECT_EQ(placed[0]->Pic.image().pixelColor(0, 0),
              w.Skin_Canvas()->BackGround().image().pixelColor(300, 400));
}

// Parents are placed before their children, so a loop in the pannel attributes would never end
// without a stop. The skin holds a loop of two and a panel that points at itself.
TEST_F(MainWindowElementRectTest, ParentCyclesEndAndPanelWithoutDownOnlyMovesTheSelection)
{
    MainWindow& w = window();
    w.Skin_EditField()->setText(kPanels);
    // a's parent is b, whose parent is a: b is placed once, at the top, and a inside it.
    w.PannelLayer(QStringLiteral("a"));
    ASSERT_EQ(layers(w).size(), 1u);
    EXPECT_EQ(layers(w)[0]->Name, QStringLiteral("b"));
    ASSERT_EQ(layers(w)[0]->Child.size(), 1u);
    // A panel naming itself as its parent is placed once.
    w.PannelLayer(QStringLiteral("self"));
    // The group gs differs from that of b, so the new panel is added behind it and replaces
    // nothing.
    ASSERT_EQ(layers(w).size(), 2u);
    EXPECT_EQ(layers(w)[1]->Name, QStringLiteral("self"));
    EXPECT_TRUE(layers(w)[1]->Child.empty());

    // Clears the canvas first, so that the empty list at the end can be credited to SetLayer.
    w.Skin_Canvas()->RemoveObject(-1);
    w.SetLayer(QStringLiteral(
        "<pannel id=\"p\">\n<size width=\"8\" height=\"9\"/>\n<pos x=\"3\" y=\"4\"/>\n</pannel>"));
    EXPECT_EQ(rect(w), QRect(3, 4, 8, 9));
    EXPECT_TRUE(layers(w).empty());
}

// Asking for the down state places no layer, while asking for pos brings in the panel named by the
// element. PannelLayer moves the selection to the panel, so the element's own rectangle has to be
// set after it; the final 4 x 4 selection shows that order.
TEST_F(MainWindowElementRectTest, ElementOfAPanelShowsThePanelLayerForPosOnly)
{
    MainWindow& w = window();
    w.Skin_EditField()->setText(kPanels);
    const QString element = QStringLiteral("<button pannel=\"deck\">\n<size width=\"4\" height=\"4\"/>\n"
                                           "<pos x=\"11\" y=\"21\"/>\n<down x=\"+0\" y=\"+1\"/>\n</button>");
    w.SelectPosition(element, QStringLiteral("down"), false);
    EXPECT_TRUE(layers(w).empty());
    w.SelectPosition(element, QStringLiteral("pos"), false);
    ASSERT_EQ(layers(w).size(), 1u);
    EXPECT_EQ(layers(w)[0]->Name, QStringLiteral("deck"));
    EXPECT_EQ(rect(w), QRect(11, 21, 4, 4));
}

} // namespace
