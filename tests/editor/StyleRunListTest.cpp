/*
 * Tests the run list that holds a line as styled runs: neighbouring blanks of one style share a
 * run, a width sits beside each run, and a segment view expands the runs again. Two fixed cases
 * show the joining and the round trip through segments. Two seeded random tests then drive the
 * list next to a plain vector of ModelRun and compare both after each step. The model repeats the
 * list's rules for joining, shifting and forgetting widths, so a change to those rules has to be
 * made in both places.
 */
#include "editor/StyleRunList.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "editor/TextStyleTable.h"

#include "HighlightCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(StyleRunList, BlanksOfOneStyleShareARunAndComeBackOneByOne)
{
    // Equal colours and flags must give the same index, because runs are joined by comparing style
    // numbers.
    const auto red = TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, false, false, false);
    const auto bold = TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, true, false, false);
    EXPECT_EQ(TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, false, false, false), red);
    EXPECT_NE(red, bold);
    StyleRunList runs;
    runs.add(0, 2, TextSegment::TextRun, bold);
    runs.add(2, 1, TextSegment::Space, red);
    runs.add(3, 1, TextSegment::Space, red);
    runs.add(4, 1, TextSegment::Space, bold); // another style starts a run of its own
    runs.add(5, 1, TextSegment::Tab, red);
    runs.add(6, 1, TextSegment::Tab, red);
    runs.add(7, 0, TextSegment::TextRun, red); // empty: dropped
    runs.add(7, 2, TextSegment::LineEnd, red);
    // Seven non-empty adds leave five runs: the red spaces at 2 and 3 join, and so do the tabs at
    // 5 and 6. The segment view below shows seven pieces again.
    EXPECT_EQ(runs.size(), 5u);
    EXPECT_EQ(describeSegments(runs.segments(PlaceholderList())),
              "0(0,2)#FF0000b 1(2,1)#FF0000 1(3,1)#FF0000 1(4,1)#FF0000b 2(5,1)#FF0000 2(6,1)#FF0000 "
              "3(7,2)#FF0000");
    // A measured blank run shares its width among its characters.
    runs.setWidth(1, 10);
    // Run 1 covers two spaces, so its width of 10 comes back as 5 on each; run 0 was not measured
    // and stays at -1.
    const SegmentList view = runs.segments(PlaceholderList());
    EXPECT_EQ(view[1]->Width, 5.0);
    EXPECT_EQ(view[0]->Width, -1.0);
}

TEST(StyleRunList, SegmentsRoundTripWithPlaceholders)
{
    auto p = std::make_shared<TextPlaceholder>(2, 4, 3, 2, Qt::blue, Qt::black, false, false, false);
    const SegmentList given{
        std::make_shared<TextSegment>(0, 2, TextSegment::TextRun, Qt::green, QColor(1, 2, 3), false, true,
                                      true),
        p,
        std::make_shared<TextSegment>(6, 1, TextSegment::Space, Qt::green, Qt::black, false, false, false)};
    StyleRunList runs;
    PlaceholderList placeholders;
    // assign collects the placeholders in a separate list, and segments needs that list to put
    // them back in place.
    runs.assign(given, placeholders);
    ASSERT_EQ(placeholders.size(), 1u);
    EXPECT_EQ(placeholders[0], p);
    const SegmentList back = runs.segments(placeholders);
    EXPECT_EQ(describeSegments(back), describeSegments(given));
    EXPECT_EQ(back[1], p); // the placeholder itself, not a copy
    EXPECT_TRUE(back[0]->HasBackgroundColor);
    EXPECT_EQ(back[0]->BackgroundColor, QColor(1, 2, 3));
}

namespace {

// What a run list holds, run by run, with each run's width beside it.
struct ModelRun
{
    int start;
    int length;
    std::uint16_t style;
    int type;
    // Negative means not measured; 0 counts as a measured width.
    float width;
};

// Widths are compared exactly, since the list must keep them and not recompute them. A failing
// ASSERT leaves only this helper, so the callers look for failures themselves and stop.
void expectSame(const StyleRunList& runs, const std::vector<ModelRun>& model, int step)
{
    ASSERT_EQ(runs.size(), model.size()) << "step " << step;
    for (size_t k = 0; k < model.size(); ++k) {
        EXPECT_EQ(runs[k].start, model[k].start) << "step " << step << " run " << k;
        EXPECT_EQ(runs[k].length, model[k].length) << "step " << step << " run " << k;
        EXPECT_EQ(runs[k].style, model[k].style) << "step " << step << " run " << k;
        EXPECT_EQ(runs[k].type, model[k].type) << "step " << step << " run " << k;
        EXPECT_EQ(runs.width(k), model[k].width) << "step " << step << " run " << k;
    }
}

} // namespace

// Runs added, joined, cut, measured and forgotten in a seeded random order keep each width
// with its own run, through copies (packed or not) and the segment view.
TEST(StyleRunList, RandomEditsKeepEachWidthWithItsRun)
{
    // mt19937 gives the same numbers for the same seed on every platform, so a failing step can be
    // reproduced.
    std::mt19937 random(5305);
    const std::uint16_t styles[] = {
        TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, false, false, false),
        TextStyleTable::indexOf(QColor(0, 0x80, 0), Qt::black, true, false, false)};
    StyleRunList runs;
    std::vector<ModelRun> model;
    // The offset just past the last run. Each run is added here, which keeps the list free of
    // gaps.
    int end = 0;
    for (int step = 0; step < 4000; ++step) {
        const int what = static_cast<int>(random() % 10);
        if (what <= 3) {
            // Now and then a run longer than a coloured line can be, which a compact copy
            // cannot pack.
            const int length = random() % 300 == 0 ? 70000 : static_cast<int>(random() % 4); // 0 is dropped
            const int type = static_cast<int>(random() % 4);
            const std::uint16_t style = styles[random() % 2];
            runs.add(end, length, type, style);
            if (length > 0) {
                // Only types 1 and 2, space and tab, are joined. Three spaces added at 12 to a run
                // at 10 with length 2 and the same style make one run of length 5; its old width
                // covered two characters, so it is forgotten.
                if (!model.empty() && (type == 1 || type == 2) && model.back().type == type &&
                    model.back().style == style && model.back().start + model.back().length == end) {
                    model.back().length += length;
                    model.back().width = -1.0F;
                } else {
                    model.push_back(ModelRun{end, length, style, type, -1.0F});
                }
                end += length;
            }
        } else if (what <= 5 && !model.empty()) {
            const size_t k = random() % model.size();
            // Now and then a width is forgotten again.
            const float width = random() % 6 == 0 ? -1.0F : static_cast<float>(random() % 50);
            runs.setWidth(k, width);
            model[k].width = width;
        } else if (what == 6 && !model.empty()) {
            // The next run has to start where the removed one did, otherwise a gap would remain.
            end = model.back().start;
            runs.pop_back();
            model.pop_back();
        } else if (what == 7) {
            // The plain copy is checked first and then takes the original's place through
            // copyCompact, so later steps go on editing a list that may be packed.
            StyleRunList copy(runs);
            expectSame(copy, model, step);
            runs.clear();
            runs.copyCompact(copy);
        } else if (what == 8) {
            // The segment view and back again keep the widths each segment was given.
            const SegmentList view = runs.segments(PlaceholderList());
            PlaceholderList none;
            StyleRunList back;
            back.assign(view, none);
            size_t s = 0;
            for (size_t k = 0; k < model.size(); ++k) {
                // Unlike add, assign does not join blanks: a run of three spaces with width 12
                // comes back as three runs of width 4, while a text run stays one piece whatever
                // its length.
                const bool blank = model[k].type == 1 || model[k].type == 2;
                const int pieces = blank ? model[k].length : 1;
                for (int i = 0; i < pieces; ++i, ++s) {
                    ASSERT_LT(s, back.size()) << "step " << step;
                    EXPECT_EQ(back[s].start, model[k].start + (blank ? i : 0)) << "step " << step;
                    // Pieces of an unmeasured run must be unmeasured too. The others are compared
                    // with a tolerance, because a share such as 10 / 3 is rounded.
                    if (model[k].width < 0)
                        EXPECT_LT(back.width(s), 0) << "step " << step;
                    else
                        EXPECT_FLOAT_EQ(back.width(s), model[k].width / static_cast<float>(pieces))
                            << "step " << step;
                }
            }
            // No run may be left over beyond the pieces counted from the model.
            EXPECT_EQ(s, back.size()) << "step " << step;
        } else if (what == 9) {
            if (random() % 8 == 0) {
                runs.clear();
                model.clear();
                end = 0;
            } else {
                runs.forgetWidths();
                for (ModelRun& m : model)
                    m.width = -1.0F;
            }
        }
        expectSame(runs, model, step);
        // Stops at the first bad step; after that the list and the model differ, and each further
        // step would only repeat the failure.
        if (testing::Test::HasFailure())
            return;
    }
}

// Runs replaced in the middle of a list (a long plain line split again around a key) move the
// runs after them and keep every width with its own run, whether the list is packed (a line
// shorter than 65,536 characters), wide, or grows from one form into the other.
TEST(StyleRunList, SplicedRunsMoveTheRestAndKeepTheirWidths)
{
    std::mt19937 random(5353);
    const std::uint16_t style = TextStyleTable::indexOf(QColor(0, 0, 0xFF), Qt::black, false, false, false);
    // With 30 no extra run is added: 400 runs of at most 30 characters make at most 12,000, so the
    // list starts out short enough to pack. With 70000 one run too long to pack is appended, so
    // the list starts out wide.
    for (const int longest : {30, 70000}) {
        std::vector<ModelRun> model;
        StyleRunList scratch;
        int end = 0;
        for (int k = 0; k < 400; ++k) {
            const int length = 1 + static_cast<int>(random() % 30);
            // Types 0 and 3 are not blanks, so add joins nothing and list and model keep the same
            // indices.
            scratch.add(end, length, k % 2 == 0 ? 0 : 3, style);
            model.push_back(ModelRun{end, length, style, k % 2 == 0 ? 0 : 3, -1.0F});
            end += length;
        }
        if (longest > 0xFFFF) {
            scratch.add(end, longest, 0, style);
            model.push_back(ModelRun{end, longest, style, 0, -1.0F});
        }
        StyleRunList runs;
        runs.copyCompact(scratch);
        // Every third run gets its own index as width, so a width that slips to a neighbour shows
        // up as a wrong number.
        for (size_t k = 0; k < model.size(); k += 3) {
            model[k].width = static_cast<float>(k);
            runs.setWidth(k, model[k].width);
        }
        for (int step = 0; step < 600; ++step) {
            // first may equal the size, which appends, and first == last only inserts. Up to three
            // runs are removed, fewer near the end.
            const size_t first = random() % (model.size() + 1);
            const size_t last = std::min(model.size(), first + random() % 4);
            const int from =
                first < model.size() ? model[first].start : model.back().start + model.back().length;
            int removed = 0;
            for (size_t k = first; k < last; ++k)
                removed += model[k].length;
            // The new runs are numbered from 0 and splice moves them to from. With from = 100 and
            // pieces of 4 and 5, they start at 0 and 4 here and must end up at 100 and 104.
            StyleRunList with;
            std::vector<ModelRun> added;
            int length = 0;
            const int pieces = static_cast<int>(random() % 4);
            for (int i = 0; i < pieces; ++i) {
                // Now and then a piece too long to pack.
                const int n = random() % 200 == 0 ? 66000 : 1 + static_cast<int>(random() % 9);
                with.add(length, n, 3, style);
                added.push_back(ModelRun{from + length, n, style, 3, -1.0F});
                length += n;
            }
            // Replacing 12 characters by 9 gives -3, so a following run at 112 moves to 109.
            const int shift = length - removed;
            runs.splice(first, last, with, from, shift);
            // last still counts in the old indices, so the later runs must be shifted before the
            // erase and insert below.
            for (size_t k = last; k < model.size(); ++k)
                model[k].start += shift;
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(first),
                        model.begin() + static_cast<std::ptrdiff_t>(last));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(first), added.begin(), added.end());
            // Measures a run between splices, so that later ones also have to carry widths set
            // after the list was changed.
            if (step % 5 == 0 && !model.empty()) {
                const size_t k = random() % model.size();
                model[k].width = static_cast<float>(step);
                runs.setWidth(k, model[k].width);
            }
            expectSame(runs, model, step);
            if (testing::Test::HasFailure())
                return;
            // The next step would read model.back() to find its start offset, which an empty model
            // does not have.
            if (model.empty())
                break;
        }
    }
}
