// Random pointer traffic over a tab: after every step the states keep their invariants.
#include "platform/Graphics.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <random>
#include <vector>

namespace {

std::shared_ptr<RibbonButton> randomButton(int width, bool horizontal)
{
    auto b = std::make_shared<RibbonButton>(QStringLiteral("B%1").arg(width), QString(), Picture(), Picture(),
                                            width, horizontal, false, true, true, QString(), Picture());
    return b;
}

} // namespace

TEST(RibbonMouseRandomTest, StatesKeepTheirInvariants)
{
    // A fixed seed repeats the same walk on each run with the same standard library, so the step
    // number printed by a failing assertion is enough to find the case again.
    std::mt19937 random(20261214);
    RibbonTab tab(QStringLiteral("Home"), QString(), true, Picture(), QString());
    for (int s = 0; s < 4; ++s) {
        auto section =
            std::make_shared<RibbonSection>(QStringLiteral("S%1").arg(s), QStringLiteral("Section"), 0,
                                            s % 2 == 0, s, Picture(), s != 3, true, QString(), Picture());
        for (int b = 0; b < 5; ++b) {
            // Widths grow with the index (30, 37, 51, 58), and index 2 is the default-constructed
            // button that serves as the separator. Buttons 1 and 3 are horizontal, so a section
            // mixes both kinds of layout.
            auto item = b == 2 ? std::make_shared<RibbonButton>() : randomButton(30 + 7 * b, b % 2 == 1);
            item->Checkbox = b == 3;
            // Each section has a single radio button. With a second one, a press would deselect
            // its neighbour, whose State is not 2, and the State check at the end of the step
            // would fail.
            item->RadioButton = b == 4;
            item->Enabled = b != 1 || s != 0;
            section->Buttons.append(item);
        }
        tab.Sections.append(section);
    }
    tab.SetStyle(3, true);
    QImage surface(640, 120, QImage::Format_ARGB32);

    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<int> xs(-10, 650);
    std::uniform_int_distribution<int> ys(-5, 95);
    std::uniform_int_distribution<int> widths(150, 632);
    for (int step = 0; step < 3000; ++step) {
        const int a = action(random);
        // The snapshot is flat, in section order and then button order, so button 3 of section 2
        // is entry 2 * 5 + 3 = 13. The comparing loop must walk the same order, and no step may
        // add or remove a button.
        std::vector<bool> selectedBefore;
        for (const auto& section : tab.Sections)
            for (const auto& b : section->Buttons)
                selectedBefore.push_back(b->Selected);
        // Drawing is itself a random action, so pointer steps can come before the first drawing
        // and must keep the invariants there too.
        if (a == 0) {
            Graphics g(&surface);
            tab.Draw(g, 0, 24, 0, 0, widths(random), 0, step % 7 == 0);
        } else if (a <= 4) {
            const int hint = tab.MouseMove(xs(random), ys(random));
            ASSERT_TRUE(hint == 0 || hint == 4) << step;
        } else if (a <= 7) {
            const QString path = tab.MouseDown(xs(random), ys(random));
            ASSERT_TRUE(path == QLatin1String("-1") || path.count(QLatin1Char('.')) == 1) << step;
        } else if (a == 8) {
            const int hint = tab.ClearAllStates(false);
            ASSERT_TRUE(hint == 0 || hint == 4) << step;
        } else {
            // Visibility flips without clearing states or drawing again, so a hovered or held
            // button can end up in a hidden section. The checks below still cover it.
            tab.Sections[size_t(step) % 4]->Visible = !tab.Sections[size_t(step) % 4]->Visible;
        }

        ASSERT_TRUE(tab.LastMouseOver >= -1 && tab.LastMouseOver < tab.Sections.size()) << step;
        for (const auto& section : tab.Sections) {
            int active = 0;
            for (const auto& b : section->Buttons) {
                ASSERT_TRUE(b->State >= 0 && b->State <= 2) << step;
                active += b->State != 0;
                // Separators are never hovered or pressed.
                if (b->Separator) {
                    ASSERT_EQ(b->State, 0) << step;
                }
            }
            ASSERT_LE(active, 1) << step;
            ASSERT_TRUE(section->OptionsState >= 0 && section->OptionsState <= 2) << step;
            // The lower bound is -2 because -1 stands for nothing and -2 for the launcher.
            ASSERT_TRUE(section->LastMouseOver >= -2 && section->LastMouseOver < section->Buttons.size())
                << step;
            ASSERT_TRUE(section->LastMouseDown >= -2 && section->LastMouseDown < section->Buttons.size())
                << step;
            // A button and the launcher are never active together.
            if (section->OptionsState != 0) {
                ASSERT_EQ(active, 0) << step;
            }
        }
        // A check box or radio button switches only at a press that shows it pressed, and never
        // in a disabled section or when disabled itself.
        size_t k = 0;
        for (const auto& section : tab.Sections) {
            for (const auto& b : section->Buttons) {
                if (b->Selected != selectedBefore[k]) {
                    ASSERT_TRUE(a >= 5 && a <= 7) << step;
                    ASSERT_EQ(b->State, 2) << step;
                    ASSERT_TRUE(section->Enabled && b->Enabled) << step;
                    ASSERT_TRUE(b->Checkbox || b->RadioButton) << step;
                }
                ++k;
            }
        }
    }
}
