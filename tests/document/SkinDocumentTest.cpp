#include "document/SkinDocument.h"
#include "document/iRemotePage.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"

#include "support/BrowserLists.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class SkinDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { resetBrowserLists(); }

    // Puts the scanned values into a known state before each case.
    void resetScan(const QString& version = QString(), int decks = 0, int width = 1, int height = 1)
    {
        doc.SkinVersion = version;
        doc.nbdecks = decks;
        doc.Skin_Width = width;
        doc.Skin_Height = height;
        resetBrowserLists();
    }

    SkinDocument doc;
};

} // namespace

TEST_F(SkinDocumentTest, HeaderLinesSetVersionDecksAndSize)
{
    struct Case
    {
        const char* text;
        int decksBefore;
        const char* version;
        int decks;
        int width;
        int height;
    };
    const Case cases[] = {
        // Every header line sets the version; the last one wins.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin version=\"601\" nbdecks=\"4\" width=\"1024\" "
         "height=\"768\">",
         0, "601", 4, 1024, 768},
        // A skin line without a version is no header line: the declaration's version stays.
        {"<?xml version=\"1.0\"?>\n<skin name=\"x\" width=\"800\" height=\"600\">", 0, "1.0", 2, 1, 1},
        {"<skin version=\"8\" nbdecks=\"1\">", 0, "8", 2, 1, 1},
        {"<skin version=\"8\" nbdecks=\"0\">", 0, "8", 2, 1, 1},
        {"<skin version=\"8\" nbdecks=\"many\">", 0, "8", 2, 1, 1},
        {"<skin version=\"8\" nbdecks=\"4.7\">", 0, "8", 4, 1, 1},
        // Without nbdecks a count of 2 or more stays, a lower one rises to 2.
        {"<skin version=\"8\">", 6, "8", 6, 1, 1},
        {"<skin version=\"8\">", 1, "8", 2, 1, 1},
        // "width" without a height value: the height becomes 0.
        {"<skin version=\"8\" width=\"640\">", 0, "8", 2, 640, 0},
        {"<SKIN VERSION=\"7\" NBDECKS=\"3\" WIDTH=\"10\" HEIGHT=\"20\">", 0, "7", 3, 10, 20},
        // Values in single quotes, or in both kinds of quotes, read as in double quotes.
        {"<skin name='A' version='8' nbdecks='4' width='640' height='480'>", 0, "8", 4, 640, 480},
        {"<skin name=\"Bob's\" version='9' nbdecks=\"3\" width='10' height=\"20\">", 0, "9", 3, 10, 20},
        {"<skin name='say \"hi\"' version=\"2\">", 0, "2", 2, 1, 1},
        // A line with letters beyond ASCII is searched with full case folding.
        {"<skin name=\"caf\xE9\" VERSION=\"9\" nbdecks=\"3\">", 0, "9", 3, 1, 1},
    };
    for (const Case& c : cases) {
        resetScan(QString(), c.decksBefore);
        doc.Lecture(QString::fromLatin1(c.text));
        EXPECT_EQ(doc.SkinVersion, QString::fromLatin1(c.version)) << c.text;
        EXPECT_EQ(doc.nbdecks, c.decks) << c.text;
        EXPECT_EQ(doc.Skin_Width, c.width) << c.text;
        EXPECT_EQ(doc.Skin_Height, c.height) << c.text;
    }
}

TEST_F(SkinDocumentTest, TextWithoutHeaderKeepsEarlierValues)
{
    resetScan(QStringLiteral("601"), 4, 1024, 768);
    doc.Lecture(QStringLiteral("<button action=\"play\">\n</button>"));
    EXPECT_EQ(doc.SkinVersion, QStringLiteral("601"));
    EXPECT_EQ(doc.nbdecks, 4);
    EXPECT_EQ(doc.Skin_Width, 1024);
    EXPECT_EQ(doc.Skin_Height, 768);
    EXPECT_FALSE(doc.BrowserInXML);
}

TEST_F(SkinDocumentTest, PanelIdsSortedWithoutDuplicates)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"<pannel id=\"b\">\n<pannel id=\"a\">\n<pannel id=\"b\">", {"a", "b"}},
        {"<pannel id=\"Deck\">\n<pannel id=\"deck\">\n<pannel id=\"Alpha\">", {"Alpha", "Deck"}},
        {"<pannel visible=\"yes\">\n<pannel id=\"z\">", {"", "z"}},
        // One n, or no blank after the name: not a panel line.
        {"<panel id=\"a\">\n<pannel>\n<pannelx id=\"c\">", {"NoPannels"}},
        {"", {"NoPannels"}},
        // A header line with a panel on it counts as a header line only.
        {"<pannel id=\"p\" version=\"2\">", {"NoPannels"}},
        {"<pannel id='b'>\n<pannel id=\"a\">", {"a", "b"}},
    };
    for (const Case& c : cases) {
        resetScan();
        doc.Lecture(QString::fromLatin1(c.text));
        EXPECT_EQ(doc.Pannel, c.expected) << c.text;
    }
}

TEST_F(SkinDocumentTest, BrowserBlockFontsSizesAndColours)
{
    resetScan();
    SkinModule::B_Text_Size[1] = 99; // from the settings file; the options line has no size
    const QString text = TestFolders::readFile(TestFolders::dataFile("skin/real_skin.xml"));
    ASSERT_FALSE(text.isEmpty());
    doc.Lecture(text);
    EXPECT_TRUE(doc.BrowserInXML);
    EXPECT_EQ(doc.SkinVersion, QStringLiteral("8"));
    EXPECT_EQ(doc.nbdecks, 2);
    EXPECT_EQ(doc.Skin_Width, 1024);
    EXPECT_EQ(doc.Skin_Height, 768);
    EXPECT_EQ(doc.Pannel, QStringList({"effects", "mixer"}));
    EXPECT_EQ(SkinModule::B_Text_Font[0], QStringLiteral("Arial Black"));
    EXPECT_EQ(SkinModule::B_Text_Size[0], 12);
    EXPECT_EQ(SkinModule::B_Text_Color[0], QColor(255, 128, 0));
    EXPECT_EQ(SkinModule::B_Selected_Color[0], QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(SkinModule::B_Stripes_Color[0], QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(SkinModule::B_Text_Font[1], QStringLiteral("Tahoma"));
    EXPECT_EQ(SkinModule::B_Text_Size[1], 99);
    EXPECT_EQ(SkinModule::B_Stripes_Color[1], QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(SkinModule::B_Text_Font[2], QStringLiteral("Verdana"));
    EXPECT_EQ(SkinModule::B_Text_Size[2], 9);
    EXPECT_EQ(SkinModule::W_Colors[0], QColor(0x01, 0x01, 0x01));
    EXPECT_EQ(SkinModule::W_Colors[1], QColor(0x02, 0x02, 0x02));
    // The widgets element runs over two lines: only its first line is read.
    EXPECT_EQ(SkinModule::W_Colors[6], QColor(0, 0, 0));
    // A "<text" line after "</browser>" does not belong to the block.
    EXPECT_EQ(SkinModule::B_Text_Font[0], QStringLiteral("Arial Black"));
}

TEST_F(SkinDocumentTest, BrowserWithoutEndRunsToTheLastLine)
{
    resetScan();
    doc.Lecture(QStringLiteral("<browser><text font=\"A\" size=\"10\" />\n"
                               "<textzone>\n<text font=\"Later\" color=\"#0000FF\" />"));
    EXPECT_TRUE(doc.BrowserInXML);
    EXPECT_EQ(SkinModule::B_Text_Font[0], QStringLiteral("Later"));
    EXPECT_EQ(SkinModule::B_Text_Size[0], 10);
    EXPECT_EQ(SkinModule::B_Text_Color[0], QColor(0, 0, 255));
}

TEST_F(SkinDocumentTest, LineEndsOfEveryKind)
{
    resetScan();
    doc.Lecture(QStringLiteral("<pannel id=\"a\">\r\n<pannel id=\"c\">\r<pannel id=\"b\">\n"));
    EXPECT_EQ(doc.Pannel, QStringList({"a", "b", "c"}));
}

TEST_F(SkinDocumentTest, InitResetsRelativePositionsAndConstants)
{
    doc.Constants.reset();
    doc.RelativePos.clear();
    doc.Init();
    doc.RelativePos[0].X = QStringLiteral("+5");
    doc.Constants->insert(QStringLiteral("LEFT_X"), QStringLiteral("10"));
    doc.Init();
    const QStringList names = {"Selected", "Down",      "Over",         "Up",
                               "Clipmask", "Mousemask", "Downselected", "Overselected"};
    ASSERT_EQ(doc.RelativePos.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(doc.RelativePos[i].Name, names[i]);
        EXPECT_EQ(doc.RelativePos[i].X, QStringLiteral("+0"));
        EXPECT_EQ(doc.RelativePos[i].Y, QStringLiteral("+0"));
        EXPECT_FALSE(doc.RelativePos[i].Enabled);
    }
    ASSERT_TRUE(doc.Constants.has_value());
    EXPECT_TRUE(doc.Constants->isEmpty());
}

TEST_F(SkinDocumentTest, BrowserLinesThatNeverCloseReadOnceToTheEnd)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* font0;
        int size0;
        const char* font1;
    } cases[] = {
        {"self-closing browser lines, the last text wins",
         "<browser />\n<text font=\"A\" size=\"3\" />\n<browser />\n<text font=\"B\" />\n<browser />", "B", 3,
         ""},
        {"a block, then an open browser line",
         "<browser>\n<text font=\"A\" size=\"3\" />\n</browser>\n<text font=\"Z\" />\n<browser x=\"1\" />\n"
         "<options font=\"O\" />",
         "A", 3, "O"},
        {"a browser line inside a closed block",
         "<browser>\n<browser />\n<text font=\"A\" />\n</browser>\n<text font=\"Z\" size=\"9\" />", "A", 0,
         ""},
    };
    for (const Case& c : cases) {
        resetScan();
        doc.Lecture(QString::fromLatin1(c.text));
        EXPECT_TRUE(doc.BrowserInXML) << c.name;
        EXPECT_EQ(SkinModule::B_Text_Font[0], QString::fromLatin1(c.font0)) << c.name;
        EXPECT_EQ(SkinModule::B_Text_Size[0], c.size0) << c.name;
        EXPECT_EQ(SkinModule::B_Text_Font[1], QString::fromLatin1(c.font1)) << c.name;
    }
    // Many panels, each id twice in either letter case: the first of each pair stays.
    QStringList lines;
    QStringList expected;
    for (int k = 0; k < 20000; ++k) {
        const QString id = QStringLiteral("p%1").arg(k, 5, 10, QLatin1Char('0'));
        lines << QStringLiteral("<pannel id=\"%1\">").arg(id)
              << QStringLiteral("<pannel id=\"%1\">").arg(id.toUpper());
        expected << id;
    }
    resetScan();
    doc.Lecture(lines.join(QLatin1Char('\n')));
    EXPECT_EQ(doc.Pannel, expected);
}

TEST_F(SkinDocumentTest, ANewDocumentStartsEmpty)
{
    EXPECT_TRUE(doc.Document.isEmpty());
    EXPECT_FALSE(doc.TextHasChanged());
    EXPECT_FALSE(doc.iRemote);
    EXPECT_TRUE(doc.Pages.isEmpty());
    EXPECT_EQ(doc.currentPage(), nullptr);
    EXPECT_EQ(doc.Skin_Width, 1);
    EXPECT_EQ(doc.Skin_Height, 1);
    EXPECT_FLOAT_EQ(doc.logo_width, 4.116279f);
    ASSERT_TRUE(doc.Constants.has_value());
    EXPECT_TRUE(doc.Constants->isEmpty());
    EXPECT_EQ(doc.RelativePos.size(), 8);

    // Two documents share nothing: what one scans, the other does not see.
    SkinDocument other;
    doc.Lecture(QStringLiteral("<skin version=\"700\" nbdecks=\"4\" width=\"640\" height=\"480\">\n"
                               "<pannel id=\"mixer\">"));
    doc.Constants->insert(QStringLiteral("W"), QStringLiteral("4"));
    doc.RelativePos[0].Enabled = true;
    EXPECT_EQ(doc.nbdecks, 4);
    EXPECT_EQ(other.nbdecks, 0);
    EXPECT_TRUE(other.SkinVersion.isEmpty());
    EXPECT_EQ(other.Skin_Width, 1);
    EXPECT_TRUE(other.Pannel.isEmpty());
    EXPECT_TRUE(other.Constants->isEmpty());
    EXPECT_FALSE(other.RelativePos[0].Enabled);
}

TEST_F(SkinDocumentTest, ChangesAreSignalledOnce)
{
    QSignalSpy changed(&doc, &SkinDocument::textHasChangedChanged);
    QSignalSpy scanned(&doc, &SkinDocument::scanned);
    QSignalSpy file(&doc, &SkinDocument::fileChanged);
    QSignalSpy pages(&doc, &SkinDocument::pagesChanged);

    // Only a change of the flag is told, with its new value.
    doc.setTextHasChanged(false);
    doc.setTextHasChanged(true);
    doc.setTextHasChanged(true);
    doc.setTextHasChanged(false);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(changed.at(1).at(0).toBool());

    // Every scan is told, even one that finds nothing new: the views read the values again.
    doc.Lecture(QStringLiteral("<skin version=\"8\">"));
    doc.Lecture(QStringLiteral("<skin version=\"8\">"));
    EXPECT_EQ(scanned.size(), 2);

    doc.notifyFileChanged();
    doc.notifyPagesChanged();
    EXPECT_EQ(file.size(), 1);
    EXPECT_EQ(pages.size(), 1);
}

TEST_F(SkinDocumentTest, CurrentPageIsThePageAtItsIndex)
{
    const auto first = std::make_shared<iRemotePage>(QStringLiteral("a.xml"), 0, 0);
    const auto second = std::make_shared<iRemotePage>(QStringLiteral("b.xml"), 1, 0);
    doc.Pages = {first, second};
    const struct
    {
        int index;
        iRemotePage* page;
    } cases[] = {{0, first.get()}, {1, second.get()}, {2, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        doc.CurrentPage = c.index;
        EXPECT_EQ(doc.currentPage(), c.page) << c.index;
    }
}

TEST_F(SkinDocumentTest, VersionMajorReadsTheLeadingNumber)
{
    const struct
    {
        const char* version;
        int major;
    } cases[] = {{"", 0},  {"580", 5}, {"600", 6}, {"2020", 20},
                 {"6", 6}, {"v7", 0},  {"7.5", 7}, {"99999999999", 1000000}};
    for (const auto& c : cases) {
        doc.SkinVersion = QString::fromLatin1(c.version);
        EXPECT_EQ(doc.VersionMajor(), c.major) << c.version;
    }
}

// The scan reads the editor's text where it lies, on both sides of its gap, in steps: wherever
// the text is cut (inside a line, inside a CR LF pair, inside the browser block) and however
// many lines a step reads, the values are those of one scan of the whole text.
TEST_F(SkinDocumentTest, AScanInStepsOverTwoPartsEqualsOneScanOfTheWhole)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\r\n<skin version=\"601\" nbdecks=\"4\" width=\"1024\" height=\"768\">\r\n"
        "<pannel id=\"b\" visible=\"yes\">\r<pannel id=\"a\">\n<browser x=\"1\">\r\n"
        "<text font=\"Arial\" size=\"9\" color=\"#FF0000\"/>\r\n</browser>\r\n<pannel id=\"c\">\r\n</skin>");
    resetScan();
    doc.Lecture(text);
    const QString version = doc.SkinVersion;
    const QStringList panels = doc.Pannel;
    const int width = doc.Skin_Width;
    const auto font = SkinModule::B_Text_Font;
    ASSERT_EQ(panels, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(font[0], QStringLiteral("Arial"));
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        for (int step : {1, 2, 100}) {
            resetScan();
            QSignalSpy scanned(&doc, &SkinDocument::scanned);
            SkinDocument::LectureScan scan(doc, QStringView(text).first(cut), QStringView(text).sliced(cut));
            int steps = 0;
            while (scan.step(step))
                ++steps;
            EXPECT_EQ(doc.SkinVersion, QString()) << "nothing changes before the scan is handed over";
            scan.finish();
            EXPECT_EQ(scanned.count(), 1);
            EXPECT_EQ(doc.SkinVersion, version) << cut;
            EXPECT_EQ(doc.Pannel, panels) << cut;
            EXPECT_EQ(doc.Skin_Width, width) << cut;
            EXPECT_EQ(SkinModule::B_Text_Font, font) << cut;
            EXPECT_GE(steps, step == 1 ? 9 : 0);
        }
    }
}
