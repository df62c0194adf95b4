/*
 * Builds real About_Window objects and checks their captions, pixels and reactions to the pointer.
 * A test first writes the static settings that the window shows, such as the target application,
 * the language or the icon list, and only then constructs the window. Hovering and clicks arrive
 * as synthetic events, and their results are read from the captions, from the credits offset or
 * from the lists that the scripted host records. Tests that need an exact credits frame stop the
 * timer and call Timer1_Action themselves, so that one call is one pixel.
 */
#include "AboutWindowFixture.h"

#include "app/About_Window.h"
#include "controls/MarkupCaption.h"
#include "platform/BuildVersion.h"
#include "skin/IconsModule.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Adds a fixed version text, synthetic pointer events and a pixel probe to the base fixture.
class AboutFixture : public AboutWindowFixture
{
protected:
    void SetUp() override
    {
        AboutWindowFixture::SetUp();
        // Set after the base set-up, so that nothing done there can replace the text the version
        // test expects.
        App::VersionNumber = QStringLiteral("2.1.0 beta");
    }

    static void enter(QWidget* widget)
    {
        // sendEvent delivers the event before it returns, so a test can check the effect on its
        // next line without an event loop. The real cursor does not move.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget)
    {
        // A plain QEvent is enough here, since a leave event carries no position.
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    // Whether any pixel of a row band of the credits frame is dark: text is drawn there.
    static bool textIn(const QImage& frame, int top, int bottom)
    {
        // The band is clamped to the picture: rows outside it are skipped, and a band wholly
        // outside gives false instead of reading invalid pixels.
        for (int y = std::max(0, top); y <= std::min(frame.height() - 1, bottom); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (qGray(frame.pixel(x, y)) < 128)
                    return true;
        return false;
    }
};

} // namespace

// An empty application name must also drop the word "for", and a name with tags must appear with
// its tags as typed.
TEST_F(AboutFixture, VersionLineNamesTheTargetApplicationWhenThereIsOne)
{
    struct Case
    {
        const char* software;
        const char* expected;
    } cases[] = {
        {"", "Version: 2.1.0 beta"},
        {"VirtualDJ", "Version: 2.1.0 beta for VirtualDJ"},
        {"<b>PCDJ VJ</b>", "Version: 2.1.0 beta for <b>PCDJ VJ</b>"},
    };
    for (const Case& c : cases) {
        // Written before the window is built in each round, because the version line is checked
        // straight after construction.
        INI_Read_Write::Software_Version = QString::fromUtf8(c.software);
        About_Window window;
        EXPECT_EQ(window.Version_Text()->text(), QString::fromUtf8(c.expected));
        // With the plain text format QLabel does not interpret the tags of the third row, which
        // its automatic detection could take for rich text.
        EXPECT_EQ(window.Version_Text()->textFormat(), Qt::PlainText);
        EXPECT_GT(window.Version_Text()->height(), 0);
    }
}

TEST_F(AboutFixture, LinksFollowTheTargetApplication)
{
    // The match ignores case but needs both words: the second row, in small letters, still gives
    // true, while the last row, with the first word alone, gives false.
    struct Case
    {
        const char* software;
        bool pcdj;
    } cases[] = {{"PCDJ VJ", true}, {"pcdj vj", true}, {"VirtualDJ", false}, {"", false}, {"PCDJ", false}};
    for (const Case& c : cases) {
        INI_Read_Write::Software_Version = QString::fromUtf8(c.software);
        About_Window window;
        const QString pm = window.StaticText2()->Text();
        const QString forum = window.StaticText3()->Text();
        EXPECT_EQ(pm.contains(QLatin1String("pcdj.com")), c.pcdj) << c.software;
        EXPECT_EQ(forum.contains(QLatin1String("pcdj.com")), c.pcdj) << c.software;
        // The whole markup is compared because the order of its tags matters: the address opens
        // the link, the closing underline tag keeps the place that hovering later rewrites, and
        // the colour is the palette's link colour, so the caption follows the colour scheme.
        EXPECT_EQ(pm, QStringLiteral("[url=") +
                          About_Window::PrivateMessageAddress(INI_Read_Write::Software_Version) +
                          QStringLiteral("][/u][align=right][color=") +
                          window.palette().color(QPalette::Link).name() + QStringLiteral("]Send a PM"));
        EXPECT_EQ(forum, QStringLiteral("[url=") +
                             About_Window::ForumTopicAddress(INI_Read_Write::Software_Version) +
                             QStringLiteral("][/u][align=left][color=") +
                             window.palette().color(QPalette::Link).name() +
                             QStringLiteral("]Write on the forum"));
        EXPECT_TRUE(window.StaticText2()->StyledURL);
        EXPECT_TRUE(window.StaticText3()->StyledURL);
        // Drawn, each caption is one link to its address, with no tag left as text.
        window.show();
        for (MarkupCaption* link : {window.StaticText2(), window.StaticText3()}) {
            // grab() paints the caption at once, so the link positions read below belong to a
            // drawn text.
            link->grab();
            EXPECT_FALSE(link->RealText().contains(QLatin1Char('[')));
            // Without this check an empty list would let the loop below pass with nothing
            // compared.
            ASSERT_FALSE(link->urlPositions().isEmpty());
            for (const auto& position : link->urlPositions())
                EXPECT_EQ(position.UrlText,
                          link == window.StaticText2()
                              ? About_Window::PrivateMessageAddress(INI_Read_Write::Software_Version)
                              : About_Window::ForumTopicAddress(INI_Read_Write::Software_Version));
        }
    }
}

// Hovering works on the markup itself: the closing underline tag is swapped for an opening one,
// and leaving swaps it back.
TEST_F(AboutFixture, HoveringALinkUnderlinesItUntilThePointerLeaves)
{
    About_Window window;
    window.show();
    MarkupCaption* link = window.StaticText2();
    const QString plain = link->Text();
    enter(link);
    const QString hovered = link->Text();
    // The replacement is made on a copy, because replace() changes its string in place and the
    // plain text is needed again at the end.
    EXPECT_EQ(hovered, QString(plain).replace(QLatin1String("[/u]"), QLatin1String("[u]")));
    enter(link); // no "[/u]" is left to replace
    EXPECT_EQ(link->Text(), hovered);
    leave(link);
    // The text must come back exactly, so that repeated hovering cannot pile up changes in the
    // markup.
    EXPECT_EQ(link->Text(), plain);

    enter(window.StaticText3());
    // The tag is checked together with its neighbour, which shows that the swap happened in its
    // own place before the alignment.
    EXPECT_TRUE(window.StaticText3()->Text().contains(QLatin1String("][u][align=left]")));
    leave(window.StaticText3());
    EXPECT_TRUE(window.StaticText3()->Text().contains(QLatin1String("][/u][align=left]")));
}

// A translation is joined to the window's own markup, so its brackets must be shown as characters
// and neither end our link, open another nor offer an underline tag to the hover swap.
TEST_F(AboutFixture, TranslatedTextCannotAddMarkup)
{
    const QString hostile = QStringLiteral("Click [url=https://evil.example]here[/url] [u]");
    const QString escaped = About_Window::MarkupEscape(hostile);
    MarkupCaption caption;
    caption.resize(300, 20);
    caption.setText(QStringLiteral("[url=https://www.quorim.example][/u]") + escaped);
    // The text shows as typed (apart from invisible marks) and stays one link to our address.
    QString shown = caption.RealText();
    // The escaped text carries zero-width spaces, which are invisible but count as characters.
    // They are taken out before comparing with what was typed.
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown, hostile);
    QImage picture(300, 20, QImage::Format_ARGB32);
    caption.Redraw(nullptr);
    caption.render(&picture);
    for (const auto& link : caption.urlPositions())
        EXPECT_EQ(link.UrlText, QStringLiteral("https://www.quorim.example"));
    // The hover swap only ever finds the window's own tag.
    EXPECT_FALSE(escaped.contains(QLatin1String("[u]")));
}

// The first three rows and the fourth carry the same name in the credit, yet only the Deutsch row
// hides it, even though it is written there in capitals. The last row shows that Deutsch with
// another name keeps its credit, so neither the language nor the name decides alone.
TEST_F(AboutFixture, TranslatorLineShowsOnlyTheRightCredit)
{
    struct Case
    {
        const char* lang;
        const char* credit;
        bool shown;
    } cases[] = {
        {"English", "Translated by Quorim", true}, {"en", "Translated by Quorim", true},
        {"FRANÇAIS", "Traduit par Quorim", true},  {"Deutsch", "Übersetzt von QUORIM", false},
        {"Deutsch", "Übersetzt von Anna", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        INI_Read_Write::Lang = QString::fromUtf8(c.lang);
        // A new dictionary for each row leaves the credit as its only entry, so no other
        // translation can influence the result.
        Language::LangList = LangDictionary();
        Language::LangList->insert(QStringLiteral("TranslatedBy"), QString::fromUtf8(c.credit));
        About_Window window;
        EXPECT_EQ(window.StaticText1()->text(), c.shown ? QString::fromUtf8(c.credit) : QString());
        // The label keeps its left edge at 20 whether the credit is shown or left empty.
        EXPECT_EQ(window.StaticText1()->x(), 20);
    }
    // The dictionary is static and would otherwise stay, with its single entry, after this test.
    Language::LangList.reset();
}

TEST_F(AboutFixture, TitleShowsLogoGradientAndVersion)
{
    About_Window window;
    window.show();
    MarkupCaption* title = window.MarkupCaption1();
    const BuildVersion version = BuildVersion::Current();
    EXPECT_EQ(title->Text(),
              QStringLiteral("[align=center][b][Size=20][bevely=1]Vexlor\n[/size][color=#F0F0F0]Version ") +
                  QString::number(version.Major) + QLatin1Char('.') + QString::number(version.Minor));
    // Stops the test here if there is no logo, since the margin below is worked out from its
    // width.
    ASSERT_FALSE(title->Icon.isNull());
    // The fourth margin keeps the text clear of the logo: its width plus 10, so a logo 48 pixels
    // wide gives "5 5 5 58".
    EXPECT_EQ(title->Margins(), QStringLiteral("5 5 5 ") + QString::number(title->Icon.width() + 10));
    EXPECT_EQ(title->BackColor, (QList<QColor>{QColor(0xA4, 0xA4, 0xFF), QColor(0x3C, 0x3C, 0xFF)}));
    const QImage shot = title->grab().toImage();
    // Saving the picture is optional and its result is not checked, so the test passes or fails
    // the same with or without the variable.
    if (qEnvironmentVariableIsSet("VEXLOR_SCREENSHOT_DIR"))
        shot.save(qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR") + QStringLiteral("/about-title.png"));
    // The gradient runs from light at the top to deep blue at the bottom, beside the logo.
    const QColor top = shot.pixelColor(shot.width() - 20, 4);
    // Both samples lie 20 pixels in from the right edge, away from the logo, and four rows in from
    // the top and bottom rows.
    const QColor bottom = shot.pixelColor(shot.width() - 20, shot.height() - 5);
    // Red is the channel that tells the two colours apart: it falls from 0xA4 (164) to 0x3C (60),
    // while blue is 255 in both, which is why the bottom is checked for exactly 255.
    EXPECT_GT(top.red(), bottom.red());
    EXPECT_EQ(bottom.blue(), 255);
}

TEST_F(AboutFixture, AMissingLogoLeavesTheTitleWithoutAPicture)
{
    // Emptied before the window is built, so the title finds no logo from the start.
    IconsModule::IconList.clear();
    About_Window window;
    window.show();
    EXPECT_TRUE(window.MarkupCaption1()->Icon.isNull());
    // With no picture the fourth margin falls back to the 10 pixels of spacing, as if the logo had
    // width 0.
    EXPECT_EQ(window.MarkupCaption1()->Margins(), QStringLiteral("5 5 5 10"));
    EXPECT_FALSE(window.MarkupCaption1()->grab().isNull());
}

// Follows the offset and the picture through a whole round. The offset starts at 15 and drops by
// one at each tick, and the picture must move with it.
TEST_F(AboutFixture, CreditsScrollOnePixelATickAndRunRound)
{
    About_Window window;
    EXPECT_EQ(window.Thanks.size(), 11);
    // The first entry starts on the box's first line: the box is never shown empty.
    EXPECT_EQ(window.offset, 15);
    EXPECT_EQ(window.ThanksPicture.size(), QSize(271, 74));
    EXPECT_EQ(window.Timer1()->interval(), 50);
    EXPECT_TRUE(window.Timer1()->isActive());
    // From here only the explicit calls move the credits, so the offsets below can be exact
    // numbers.
    window.Timer1()->stop();

    window.Timer1_Action();
    EXPECT_EQ(window.offset, 14);
    EXPECT_TRUE(textIn(window.ThanksPicture, 0, 13));
    // Counting starts at 1 because one tick has already run: 29 more make 30, and 15 - 30 gives
    // -15.
    for (int tick = 1; tick < 30; ++tick)
        window.Timer1_Action();
    EXPECT_EQ(window.offset, -15);
    // One tick later every row of the frame has moved up by exactly one pixel.
    const QImage before = window.ThanksPicture.copy();
    window.Timer1_Action();
    // The last row is left out: it has just scrolled in and has no row below it in the earlier
    // frame to compare with.
    for (int y = 0; y + 1 < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            ASSERT_EQ(window.ThanksPicture.pixel(x, y), before.pixel(x, y + 1)) << x << "," << y;
    window.Timer1_Action();
    // The canvas shows the same frame.
    const QImage shown = window.ThanksCanvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // QImage compares the format as well as the pixels, so both sides are brought to the same
    // format first.
    EXPECT_EQ(shown, window.ThanksPicture.convertToFormat(QImage::Format_ARGB32));

    // Every frame of the round shows text; after a whole round (11 entries and a blank line of
    // 15 pixels each) the frames begin again, the last one already equal to the first.
    window.Timer1_Action();
    QImage first;
    // Writing the offset by hand and redrawing gives the first frame of a round without using up a
    // tick. It is the reference for the end of the round.
    window.offset = 15;
    window.RefreshThanks();
    first = window.ThanksPicture.copy();
    // From 15 down to -164 takes 179 ticks. The 180th, where -165 would come, brings the offset
    // back to 15, and 180 is 12 lines of 15 pixels.
    while (window.offset > -164) {
        window.Timer1_Action();
        // Rows 0 to 73 are the whole picture, which is 74 rows high.
        ASSERT_TRUE(textIn(window.ThanksPicture, 0, 73)) << window.offset;
    }
    window.Timer1_Action();
    EXPECT_EQ(window.ThanksPicture, first);
    EXPECT_EQ(window.offset, 15);
    // The round goes straight on to 14, so the starting frame is not held for a second tick.
    window.Timer1_Action();
    EXPECT_EQ(window.offset, 14);
}

// A window that opens under the pointer pauses the credits before their first tick: the box
// still shows the list from the start.
TEST_F(AboutFixture, TheCreditsShowBeforeTheFirstTickEvenUnderThePointer)
{
    About_Window window;
    // No event loop runs between the construction and this event, so the timer, though already
    // started, cannot have ticked.
    enter(window.ThanksCanvas());
    EXPECT_FALSE(window.Timer1()->isActive());
    EXPECT_EQ(window.offset, 15);
    const QImage shown = window.ThanksCanvas()->grab().toImage();
    // The canvas and the picture behind it are checked separately, since a filled picture does not
    // prove that it was painted.
    EXPECT_TRUE(textIn(shown, 0, shown.height() - 1));
    EXPECT_TRUE(textIn(window.ThanksPicture, 0, 13));
}

TEST_F(AboutFixture, CreditsPauseUnderThePointer)
{
    About_Window window;
    window.show();
    // Waits for a first real tick, so that the pause is tested on credits that are already moving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.offset < 15; }, 5000));
    enter(window.ThanksCanvas());
    EXPECT_FALSE(window.Timer1()->isActive());
    const int paused = window.offset;
    // At 50 ms a tick, 200 ms would have moved the offset by about four pixels if the timer still
    // ran.
    QTest::qWait(200);
    EXPECT_EQ(window.offset, paused);
    leave(window.ThanksCanvas());
    EXPECT_TRUE(window.Timer1()->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.offset < paused; }, 5000));
    // The credits must go on from where they stood. The bound of 40 leaves room for late ticks on
    // a slow machine but not for a jump further down the list.
    EXPECT_GE(window.offset, paused - 40);
}

// ShowWindow gives back the open window if there is one. The beep belongs to building it, so it
// sounds again only after the first window has been closed and deleted.
TEST_F(AboutFixture, OnlyOneWindowAndTheAlertOnlyWhenItIsBuilt)
{
    QWidget parent;
    About_Window* first = About_Window::ShowWindow(&parent);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(first->parentWidget(), &parent);
    EXPECT_EQ(first->size(), QSize(311, 354));
    EXPECT_TRUE(first->windowTitle().isEmpty());
    // With the timer stopped, the one tick below leaves the offset at 14. That differs from the
    // starting 15, so a second ShowWindow that restarted the credits would be noticed.
    first->Timer1()->stop();
    first->Timer1_Action();
    const int offset = first->offset;
    EXPECT_EQ(About_Window::ShowWindow(&parent), first);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(first->offset, offset);

    // QPointer turns null when the window is destroyed, which lets the test see the deletion
    // without touching a dead object.
    QPointer<About_Window> closed(first);
    first->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending delete events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    About_Window* second = About_Window::ShowWindow(&parent);
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(second->offset, 15);
    // Deleted while its parent still lives: Qt then takes it off the parent's list of children,
    // and the parent does not delete it a second time.
    delete second;
}

// A click on each link of the window, for each application the links lead to: with a browser
// the address is handed to it; without one the user is told, with the address, as Video
// Tutorial and Send Email tell it, instead of nothing happening.
TEST_F(AboutFixture, ALinkThatNoBrowserOpensSaysItsAddress)
{
    for (const char* software : {"VirtualDJ", "PCDJ VJ"})
        for (const bool browser : {true, false})
            for (const bool pm : {true, false}) {
                // Names the combination in a failure, as the same checks run for all eight: two
                // applications, with and without a browser, two links.
                SCOPED_TRACE(std::string(software) + (browser ? ", a browser" : ", no browser") +
                             (pm ? ", Send a PM" : ", Write on the forum"));
                INI_Read_Write::Software_Version = QString::fromUtf8(software);
                // One host serves all eight rounds, so what it recorded in the round before must
                // go before sizes are checked.
                host.openedUrls.clear();
                host.messages.clear();
                host.urlsOpen = browser;
                About_Window window;
                window.show();
                MarkupCaption* link = pm ? window.StaticText2() : window.StaticText3();
                const QString address =
                    pm ? About_Window::PrivateMessageAddress(INI_Read_Write::Software_Version)
                       : About_Window::ForumTopicAddress(INI_Read_Write::Software_Version);
                // The link is drawn first, because the click is aimed with the positions of the
                // drawn text.
                link->grab();
                ASSERT_FALSE(link->urlPositions().isEmpty());
                const UrlSelection& at = link->urlPositions().first();
                // The middle of the link's rectangle: edges at 10 and 70, for example, give 40.
                const QPoint point((at.X1 + at.X2) / 2, (at.Y1 + at.Y2) / 2);
                QTest::mouseMove(link, point);
                // urlOver gives the index of the link under the pointer, and 0 is the first entry
                // of urlPositions, the one aimed at.
                ASSERT_EQ(link->urlOver(), 0) << "the pointer over the link does not light it";
                if (!browser)
                    host.queueMessage(MessageAnswer::Action);
                QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, point);
                if (browser) {
                    ASSERT_EQ(host.openedUrls.size(), 1);
                    EXPECT_EQ(host.openedUrls.first(), QUrl(address));
                    EXPECT_TRUE(host.messages.isEmpty());
                } else {
                    EXPECT_TRUE(host.openedUrls.isEmpty());
                    ASSERT_EQ(host.messages.size(), 1);
                    // The expected text is built from the same language entry, with the address in
                    // place of %url.
                    EXPECT_EQ(host.messages.first().message,
                              Language::Lng(QStringLiteral("NoBrowser"))
                                  .replace(QStringLiteral("%url"), QUrl(address).toDisplayString()));
                    // This is not covered by the comparison above: a language text without %url
                    // would satisfy that one and still not tell the user the address.
                    EXPECT_TRUE(host.messages.first().message.contains(QUrl(address).toDisplayString()));
                    EXPECT_EQ(host.messages.first().parent, &window);
                }
            }
}
